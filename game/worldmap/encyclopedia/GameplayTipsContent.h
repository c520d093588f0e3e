// The encyclopedia's tip page: a list of numbered tips ("tips/tip_name_<i>")
// and, once one is tapped, its name, text ("tips/tip_description_<i>") and
// picture. The page is the list's data source while it is enabled, and half
// a second after each enabling jumps the list back to the first tip.
#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/RecyclingList.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Encyclopedia {

// One cell: the tip's name; a tap calls back with the tip's index.
class GameplayTipItemUI final : public engine::ComponentT<GameplayTipItemUI, engine::RecyclingListCell> {
 public:
  engine::Handle<engine::Text> NameLb;
  std::function<void(int)> callback;
  int index = 0;

  void Awake() override;
  void SetData(int tip, std::function<void(int)> onClick);
  void OnClickBtn();
  void VisitFields(engine::FieldVisitor& visitor) override;
};

class GameplayTipsContent final : public engine::ComponentT<GameplayTipsContent>, public engine::IRecyclingListSource {
 public:
  static constexpr float DELAY_JUMP_TO_FIRST_ITEM = 0.5f;
  static constexpr float kCellSize = 65;

  engine::Handle<engine::Text> TipLb, TipNameLb;
  engine::Handle<engine::Image> TipImg;
  engine::Handle<engine::RecyclingList> Scroller;
  engine::Handle<GameplayTipItemUI> cellTemplate;
  int NumberTips = 8;

  void OnEnable() override;
  void OnDisable() override;
  // Becomes the list's data source and shows the cells.
  void SetData();
  void HandleOnClickItem(int index);

  int GetNumberOfCells(engine::RecyclingList& list) override;
  float GetCellViewSize(engine::RecyclingList& list, int dataIndex) override;
  engine::RecyclingListCell& GetCellView(engine::RecyclingList& list, int dataIndex, int cellIndex) override;

 private:
  engine::Routine JumpToFirst();
};

}  // namespace Encyclopedia
