// The rune menu of the hero panel: the rune's name and level, its bonus
// values and set bonus (bright when it completes a set bonus on the selected
// hero), the sets it is worn in, and its actions: compose, enhance and sell
// hand over to their panels; equip (into a chosen slot, free), unequip from
// this hero (at the star's unequip price) and unequip from every set (the
// price only required) happen here. Both need bag room when a rune goes back
// into the bag; without it the bag expansion is offered instead.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/heroroom/runes/RuneContentUI.h"

namespace LocalData {
class RewardItemData;
}

namespace engine {
class Button;
class Engine;
class GameObject;
class Text;
}  // namespace engine

namespace HeroRoom {

class RuneItemUI;

// One bonus line: the value now and after the next enhance (either label may be absent).
class RuneEnhanceDetailsItemUI final : public engine::ComponentT<RuneEnhanceDetailsItemUI> {
 public:
  engine::Handle<engine::Text> preValueLb, nextValueLb;
  void SetData(const std::string& current, const std::string& next);
};

class RuneMenuContent final : public engine::ComponentT<RuneMenuContent, RuneContentUI> {
 public:
  enum Button { kCompose = 1, kEnhance, kSell, kEquip, kUnEquip, kExit, kUnEquipOtherSet = 10 };

  engine::Handle<engine::Text> nameRuneLb, detailsSetLb;
  engine::Handle<RuneItemUI> itemUI;
  std::vector<engine::Handle<RuneEnhanceDetailsItemUI>> detailsItem;
  std::array<engine::Handle<engine::Button>, 6> buttons;
  engine::Handle<engine::GameObject> unEquipOtherSetGo, equipSlotGo, runeSetGo;
  std::array<engine::Handle<engine::GameObject>, 5> listSets;

  void SetData(const Data::RuneItemRef& rune, RuneCallback onResult, int hero) override;
  void SetHeroId(int id) { heroId = id; }
  void SetStateBtn(const Data::RuneItemRef& rune);
  void ShowSetEquip(const Data::RuneItemRef& rune);
  void OnClickBtn(int type);
  void OnClickSlotEquip(int slot);
  void UnEquipItem(const Data::RuneItemRef& rune);
  void UnEquipAllSet(const Data::RuneItemRef& rune);
  void ShowSelectSlotEquip(bool on);

  bool CheckCanCompose(const Data::RuneItem* rune) const;
  bool CheckCanEnhance(const Data::RuneItem* rune) const;
  bool CheckCanSellItem(const Data::RuneItem* rune) const;
  bool CheckCanEquip(const Data::RuneItem* rune) const;
  bool CheckCanUnEquip(const Data::RuneItem* rune) const;
  bool CheckCanUnEquipOtherSet(const Data::RuneItem* rune) const;
  bool CheckExistsRuneEquip(int hero, int slot) const;
  static bool CheckCanBuyUnEquip(const LocalData::RewardItemData* price);

  static RuneMenuContent& Build(engine::Engine& e, engine::GameObject& parent);
};

}  // namespace HeroRoom
