// The sell panel: runes picked from the bag (in multiple selection) fill its
// slots, and the total of their worth (the star's sell price plus the level,
// in crystals) is paid when they are sold. A rune worn in any set is first
// taken off every set when the player agrees; near the top star or the
// enhance cap the sale asks once more. The sale tests its picks again when
// the answer comes, so a second question answered yes sells nothing twice.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "game/heroroom/runes/RuneContentUI.h"

namespace engine {
class Engine;
class GameObject;
class Text;
}  // namespace engine

namespace HeroRoom {

class RuneListItem;
class RuneSellItemUI;

class RuneSellRunesContent final : public engine::ComponentT<RuneSellRunesContent, RuneContentUI> {
 public:
  using Answer = std::function<void(bool, const Data::RuneItemRef&)>;
  static constexpr int kSlots = 8;

  engine::Handle<RuneListItem> runeListUI;
  engine::Handle<engine::Text> quantityLb;
  std::vector<engine::Handle<RuneSellItemUI>> ItemsUI;
  std::vector<Data::RuneItemRef> runes;
  int quantity = 0;

  void SetData(const Data::RuneItemRef& rune, RuneCallback onResult, int hero) override;
  void OnDisable() override;
  void OnClickItem(const Data::RuneItemRef& rune, Answer answer);
  void HandleOnClickSellItem(const Data::RuneItemRef& rune, int slot);
  void OnClickBtnSell();
  void OnClickBtnExit();
  bool CheckCanSell() const;
  bool CheckShowWarning() const;
  static bool CheckCanUnEquipRune(const Data::RuneItem* rune);
  void AddRuneSelect(const Data::RuneItemRef& rune);
  void RemoveRuneSelect(const Data::RuneItemRef& rune);
  int GetExitstDataIndex(const Data::RuneItemRef& rune) const;
  int GetSlotEmptyIndex() const;
  const std::vector<Data::RuneItemRef>& GetRunesSelect() const { return runes; }
  bool CheckFullSlot() const;
  void SetCanMultiChoice(bool multi);

  static RuneSellRunesContent& Build(engine::Engine& e, engine::GameObject& parent);

 private:
  void SellRune();
  void UpdateRewardData(const Data::RuneItem& rune, bool add);
  void UpdateRewardUI();
  void UpdateSellCompleteData(int total, const std::vector<Data::RuneItemRef>& list);
  void UpdateSellCompleteUI();
};

}  // namespace HeroRoom
