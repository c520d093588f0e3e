// The rune bag list: the bag (runes no hero wears in the set in use) in rows
// of four, sorted by star, kind and level (highest first, or reversed), with
// the count against the bag limit, an empty-bag text, the reverse and expand
// buttons. In single selection a tap opens the rune's menu; in multiple
// selection (while selling) a tap picks or drops the rune in the sell panel.
// It listens to OnReloadBagRune (refill) and OnReloadLimitNumberRune (count)
// while enabled.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/RecyclingList.h"
#include "game/config/units/RuneType.h"
#include "game/foundation/events/Delegate.h"
#include "game/profile/runes/RuneItem.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace HeroRoom {

class RuneRowItemUI;
class RuneSellRunesContent;

// The list's filter; any field at its "any" value matches every rune.
struct RuneSortTypeData {
  int Star = -1;
  int Level = -1;
  ::RuneType RuneType = ::RuneType::None;

  void Clear() { *this = RuneSortTypeData{}; }
  void SetSortByStar(int star) {
    Clear();
    Star = star;
  }
  void SetSortByRuneType(::RuneType type) {
    Clear();
    RuneType = type;
  }
  void SetSortByLevel(int) {}
  bool CheckConditionSort(const Data::RuneItem* rune) const;
};

class RuneListItem final : public engine::ComponentT<RuneListItem>, public engine::IRecyclingListSource {
 public:
  static constexpr float DELAY_JUMP_TO_FIRST_ITEM = 0.2f;
  static constexpr int splitsCount = 4;
  static constexpr float kRowSize = 119;

  engine::Handle<engine::RecyclingList> scroller;
  engine::Handle<engine::GameObject> cellView;
  engine::Handle<engine::Text> numberItemLb, emptyLb;
  engine::Handle<engine::GameObject> reverseTf;
  engine::Handle<RuneSellRunesContent> sellRuneContent;

  MulticastDelegate<Data::RuneItemRef> OnClickItem;
  MulticastDelegate<Data::RuneItemRef> OnReloadItem;
  std::function<void(const Data::RuneItemRef&)> OnClick;
  Data::RuneItemRef runeSelect;
  int dataIndex = -1;
  std::vector<Data::RuneItemRef> listData;
  std::vector<std::vector<Data::RuneItemRef>> listScrollerData;
  std::vector<engine::Handle<RuneRowItemUI>> mapRuneUI;
  RuneSortTypeData sortType;
  bool isReverse = false;
  bool isMultiSelect = false;

  void OnEnable() override;
  void OnDisable() override;

  void LoadData(std::function<void(const Data::RuneItemRef&)> onClick);
  void ReloadData();
  void SetData(const std::vector<Data::RuneItemRef>* runes, bool isSort);
  void SetOnClickItem(const Data::RuneItemRef& rune);
  void SetOnClickFromHero(const Data::RuneItemRef& rune);
  void HandleOnSelectSellRune(bool accepted, const Data::RuneItemRef& rune);
  void SetCanMultiSelect(bool multi);
  void ReloadItemData(const Data::RuneItemRef& rune);
  // Refills, then (at the end of the frame) jumps to the row of the rune
  // before the one last tapped and taps it; `onComplete` runs after the jump starts.
  void ReloadAndSelectData(std::function<void()> onComplete);
  void OnClickReverseBtn();
  void OnClickExpandBtn();
  // A tap on a cell of a row.
  void HandleOnClick(const Data::RuneItemRef& rune, int index);
  // The sell panel's picks, or none.
  const std::vector<Data::RuneItemRef>* SellSelection() const;
  // The row in view showing the rune, or none.
  RuneRowItemUI* GetRowItem(const Data::RuneItemRef& rune) const;

  int GetNumberOfCells(engine::RecyclingList& list) override;
  float GetCellViewSize(engine::RecyclingList& list, int dataIndex) override;
  engine::RecyclingListCell& GetCellView(engine::RecyclingList& list, int dataIndex, int cellIndex) override;

 private:
  void ClearSelect();
  void SetLimitNumberUI(int shown);
  void HandleOnReloadBagRune();
  void HandleOnReloadShowNumberRune();
  void SelectAfterReload();
  void Listen(bool on);
  bool isSource_ = false;
};

}  // namespace HeroRoom
