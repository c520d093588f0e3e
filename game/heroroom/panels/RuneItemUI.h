// One rune cell: the rune's icon, its star strip (a fill of star + 1 over the
// top star + 1), its enhance level ("+L", shown above 0), the selection and
// multi-selection ticks and the worn badge. A tap reports the rune and the
// cell's index to its callback.
#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/foundation/widgets/BaseWidgets.h"
#include "game/profile/runes/RuneItem.h"

namespace engine {
class Engine;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace HeroRoom {

class RuneItemUI : public engine::ComponentT<RuneItemUI, BaseButtonUI> {
 public:
  engine::Handle<engine::Image> img, imgStar;
  engine::Handle<engine::Text> enhanceLb;
  engine::Handle<engine::GameObject> checkGo, multiSelectGo, runeEquipGo;
  int dataIndex = -1;
  std::function<void(const Data::RuneItemRef&, int)> OnClick;
  Data::RuneItemRef data;
  bool isMulti = false;

  void OnClickBtn() override;
  // Calls the callback with the rune and the index.
  void Report();
  virtual void SetData(const Data::RuneItemRef& rune, std::function<void(const Data::RuneItemRef&, int)> callback,
                       int index);
  void SetActiveCheck(bool on);
  void SetMultiSelect(bool on);
  // Hides the worn badge of a rune that is not worn (never shows it).
  void UpdateEquip();
  void VisitFields(engine::FieldVisitor& visitor) override;

  // A cell of `size` with every part.
  static RuneItemUI& Build(engine::Engine& e, engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size);
  // The same for a variant: the cell's frame and button, the variant, then its parts.
  template <class Cell>
  static Cell& BuildAs(engine::Engine& e, engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size) {
    engine::GameObject& cell = Frame(e, parent, at, size);
    auto& ui = cell.template AddComponent<Cell>();
    AddParts(e, ui, size);
    return ui;
  }

 private:
  static engine::GameObject& Frame(engine::Engine& e, engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size);
  static void AddParts(engine::Engine& e, RuneItemUI& ui, engine::Vec2 size);
};

}  // namespace HeroRoom
