// The rune screen's cell variants and the bag list's row: the compose and
// enhance panels' cell, which shows a stand-by rune greyed while it has none;
// the sell panel's slot, tapped without the button's click; and a row of four
// cells of the bag list, which redraws its ticks when the list broadcasts a
// selection and one cell when the list asks for a rune to be redrawn.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/RecyclingList.h"
#include "game/heroroom/panels/RuneItemUI.h"

namespace HeroRoom {

class RuneListItem;

class RuneComposeItemUI final : public engine::ComponentT<RuneComposeItemUI, RuneItemUI> {
 public:
  // The stand-by rune shown greyed while the cell has none.
  Data::RuneItemRef tempData;

  void SetTempData(const Data::RuneItemRef& rune) { tempData = rune; }
  void SetData(const Data::RuneItemRef& rune, std::function<void(const Data::RuneItemRef&, int)> callback,
               int index) override;
  bool IsGrey() const { return grey_; }

  static RuneComposeItemUI& Build(engine::Engine& e, engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size);

 private:
  bool grey_ = false;
};

class RuneSellItemUI final : public engine::ComponentT<RuneSellItemUI, RuneItemUI> {
 public:
  // No sound, animation or double-tap block: the callback at once.
  void OnClickBtn() override;
  // Empty: no callback, no rune, the star background of star 0.
  void ResetData();

  static RuneSellItemUI& Build(engine::Engine& e, engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size);
};

class RuneRowItemUI final : public engine::ComponentT<RuneRowItemUI, engine::RecyclingListCell> {
 public:
  static constexpr int kCells = 4;

  std::vector<engine::Handle<RuneItemUI>> ListUI;
  std::function<void(const Data::RuneItemRef&, int)> OnClick;
  bool isListenDelegate = false;
  bool isMultiSelect = false;
  // The sell panel's picks while the list is in multi-selection mode.
  const std::vector<Data::RuneItemRef>* runesSelect = nullptr;
  engine::Handle<RuneItemUI> runeCache;
  engine::Handle<RuneListItem> owner;

  void SetData(const std::vector<Data::RuneItemRef>& runes, std::function<void(const Data::RuneItemRef&, int)> callback,
               int rowIndex, RuneListItem& list, bool multi);
  void HandleOnClickItem(Data::RuneItemRef rune);
  void HandleActiveMultiItem(const std::vector<Data::RuneItemRef>& list);
  void HandleOnReloadItem(Data::RuneItemRef rune) { ReloadItem(rune); }
  void ReloadItem(const Data::RuneItemRef& rune);
  // A tap on the cell showing the rune, as the player's.
  void Select(const Data::RuneItemRef& rune);
  Data::RuneItemRef GetExistsChildRowIndex(const Data::RuneItemRef& rune) const;
  void SetMulti(bool multi);
  void SetActive(const Data::RuneItemRef& rune);
  void SetActive(const std::vector<Data::RuneItemRef>* list);
  void SetRunesSelect(const std::vector<Data::RuneItemRef>* list) { runesSelect = list; }
  void OnDestroy() override;
  // The cells, so that a row made from the template holds its own.
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void Unsubscribe();
  RuneItemUI* CellOf(const Data::RuneItemRef& rune) const;
};

}  // namespace HeroRoom
