/*
 * Fills the menu for one rune and turns its button taps into bag changes or reports to the owner.
 * SetData keeps the rune and redraws texts, buttons and set marks; the taps then act on that kept
 * rune, so SetData has to come first. Compose, enhance, sell and exit are only reported, while
 * equip and the two kinds of unequip change the bag here. Equip takes two taps, one to open the
 * slot picker and one that ends in OnClickSlotEquip. Paths that put a rune back in the bag ask for
 * room before they change anything.
 */
#include "game/heroroom/runes/panels/RuneMenuContent.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/names/BuildLimits.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/EventDispatcher.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/heroroom/HeroRoomWidgets.h"
#include "game/heroroom/panels/RuneItemUI.h"
#include "game/heroroom/runes/RuneScreenData.h"
#include "game/profile/rewards/ProfileClaim.h"
#include "game/profile/rewards/RewardUtils.h"
#include "game/profile/runes/RuneUtils.h"
#include "game/profile/sections/Money.h"

namespace HeroRoom {

using RuneScreenData::Bag;

namespace {

// Stands first in the && chains of the CheckCan methods, so a null rune is logged and the chain
// ends before the rune is read.
bool Present(const Data::RuneItem* rune) {
  if (rune) return true;
  Log::Error("Rune item is null");
  return false;
}

void Show(const engine::Handle<engine::GameObject>& object, bool on) {
  if (engine::GameObject* go = object.Get()) go->SetActive(on);
}

}  // namespace

// Either label may be missing: the lines built for this menu have no next-value label, so the
// empty text passed for it goes nowhere.
void RuneEnhanceDetailsItemUI::SetData(const std::string& current, const std::string& next) {
  if (engine::Text* pre = preValueLb.Get()) pre->SetText(current);
  if (engine::Text* after = nextValueLb.Get()) after->SetText(next);
}

void RuneMenuContent::SetData(const Data::RuneItemRef& rune, RuneCallback onResult, int hero) {
  RuneContentUI::SetData(rune, std::move(onResult), hero);
  // Closed even for a null rune, so a picker opened for the previous rune does not stay up for the
  // next one.
  ShowSelectSlotEquip(false);
  if (!rune) return;
  if (const auto row = RuneScreenData::KindRow(rune.get())) {
    // Hidden first because the last rune may have had more bonuses: going from two values to one
    // would otherwise leave the second line standing.
    for (auto& line : detailsItem)
      if (line) line->gameObject().SetActive(false);
    if (engine::Text* name = nameRuneLb.Get()) {
      // The name set in the row wins, and the localized name by Id is used only when it is empty.
      // A level 3 rune gets "+3" in lime after it.
      const std::string kind = row->MyName.empty() ? LocalizeUtils::GetRuneName(rune->Id) : row->MyName;
      name->SetText(kind + " <color=lime>+" + std::to_string(rune->Level) + "</color>");
    }
    const auto values = row->GetBonus(rune->Star, rune->Level);
    // Bounded by both lists: Build makes two lines, so a third value would not be shown.
    for (size_t i = 0; i < values.size() && i < detailsItem.size(); ++i)
      if (RuneEnhanceDetailsItemUI* line = detailsItem[i].Get()) {
        line->gameObject().SetActive(true);
        line->SetData(RuneUtils::GetDetails(values[i]), {});
      }
    if (engine::Text* set = detailsSetLb.Get()) {
      std::string text = LocalizeUtils::GetFormattedText("rune/rune_setof", {row->NumberBonus()});
      for (const RuneValueItem& value : row->GetBonusSet()) {
        text += '\n';
        text += RuneUtils::GetDetailsSet(value);
      }
      set->SetText(text);
      engine::Color color = set->color();
      // Only the alpha changes, so the label keeps its own colour: full when the bag reports the
      // set bonus for this hero, half when it does not.
      color.a = Bag().IsSetBonus(rune.get(), static_cast<int>(row->NumberBonus()), heroId) ? 1.0f : 0.5f;
      set->SetColor(color);
    }
  }
  if (RuneItemUI* cell = itemUI.Get()) cell->SetData(rune, nullptr, -1);
  SetStateBtn(rune);
  ShowSetEquip(rune);
}

// Runs on every SetData and again after UnEquipAllSet, as the answers depend on where the rune is
// worn at that moment. A rune worn by this hero keeps a visible sell button in its off state; one
// worn only elsewhere loses the sell button and gets unequip-all in the same place.
void RuneMenuContent::SetStateBtn(const Data::RuneItemRef& rune) {
  if (!rune) return;
  const BuildConfiguration& limits = BuildLimits();
  const bool onHero = Bag().CheckExistsRuneEquipUId(heroId, rune->UId());
  // Asked only when this hero does not wear the rune, so onHero and otherSets are never both true.
  const bool otherSets = !onHero && Bag().CheckExistsRuneEquipAnySet(rune.get());
  auto state = [&](int index, bool on) {
    if (engine::Button* button = buttons[static_cast<size_t>(index)].Get()) Widgets::SetState(*button, on);
  };
  auto show = [&](int index, bool on) {
    if (engine::Button* button = buttons[static_cast<size_t>(index)].Get()) button->gameObject().SetActive(on);
  };
  state(kCompose, rune->Star < limits.LimitMaxStarRune);
  state(kEnhance, rune->Level < limits.LimitMaxEnhanceRune);
  state(kSell, !onHero);
  show(kSell, !otherSets);
  show(kEquip, !Bag().CheckExistRuneEquipSetCurrent(rune->UId()));
  show(kUnEquip, onHero);
  Show(unEquipOtherSetGo, otherSets);
}

void RuneMenuContent::ShowSetEquip(const Data::RuneItemRef& rune) {
  const std::vector<int> sets = rune ? Bag().GetSetsRuneEquip(rune.get()) : std::vector<int>{};
  Show(runeSetGo, !sets.empty());
  if (sets.empty()) return;
  // Set numbers count from 0 and the marks are labelled from 1: sets {0, 2} light the marks "1"
  // and "3". With no sets the whole row is hidden and the marks need no update.
  for (size_t i = 0; i < listSets.size(); ++i)
    Show(listSets[i], std::find(sets.begin(), sets.end(), static_cast<int>(i)) != sets.end());
}

void RuneMenuContent::OnClickBtn(int type) {
  switch (type) {
    case kCompose: Report(RuneCallbackType::Compose, data); break;
    case kEnhance: Report(RuneCallbackType::Enhance, data); break;
    case kExit: Report(RuneCallbackType::Exit, data); break;
    case kSell:
      // Selling, equipping and unequipping are tested again at the tap, since the bag may have
      // changed after the buttons were last set.
      if (CheckCanSellItem(data.get())) Report(RuneCallbackType::Sell, data);
      break;
    case kEquip:
      if (CheckCanEquip(data.get())) ShowSelectSlotEquip(true);
      break;
    case kUnEquip:
      if (CheckCanUnEquip(data.get())) UnEquipItem(data);
      break;
    case kUnEquipOtherSet:
      if (CheckCanUnEquipOtherSet(data.get())) UnEquipAllSet(data);
      break;
    default: break;
  }
}

void RuneMenuContent::ShowSelectSlotEquip(bool on) { Show(equipSlotGo, on); }

void RuneMenuContent::OnClickSlotEquip(int slot) {
  if (slot < 0) {
    Log::Info("Deselect, slot index=" + std::to_string(slot));
    return;
  }
  ShowSelectSlotEquip(false);
  // A copy, so the write and the report below concern the same rune even if data is replaced on
  // the way.
  const Data::RuneItemRef rune = data;
  // Tested again: the picker may have stayed open while the rune changed hands.
  if (!CheckCanEquip(rune.get())) return;
  // Only an occupied slot sends a rune back to the bag, so only then is one free place needed; an
  // empty slot can be filled with a full bag.
  if (CheckExistsRuneEquip(heroId, slot) && Bag().CheckLimitNumber(1)) {
    RuneUtils::ExpandRuneBag(nullptr, false);
    return;
  }
  // The rune worn, the one it replaced back in the bag and the quests' count in one write.
  ProfileClaim::Run("rune equip", [&](ProfileClaim&) {
    Bag().EquipRune(rune, heroId, slot);
    RuneScreenData::SaveRunes();
    EventManager::RuneEquip(heroId, slot, rune.get());
  });
  Report(RuneCallbackType::UnEquip, rune);
}

void RuneMenuContent::UnEquipItem(const Data::RuneItemRef& rune) {
  if (!rune) return;
  // Room comes before the price, so a full bag leads to the expand offer and nothing has been
  // changed or paid.
  if (Bag().CheckLimitNumber(1)) {
    RuneUtils::ExpandRuneBag(nullptr, false);
    return;
  }
  const auto row = RuneScreenData::KindRow(rune.get());
  // A missing row and a row without a price for this star both end as a null price, which the next
  // test catches.
  const auto price = row ? row->GetUnEquipRequireItem(rune->Star) : nullptr;
  if (!price) {
    Log::Error("Data is null");
    return;
  }
  if (!CheckCanBuyUnEquip(price.get())) return;
  // The rune back in the bag and its price in one write.
  ProfileClaim::Run("rune unequip", [&](ProfileClaim&) {
    Bag().UnEquipRune(rune.get(), heroId);
    RuneScreenData::SaveRunes();
    RewardUtils::AddData(price, true);
  });
  Report(RuneCallbackType::Equip, rune);
}

void RuneMenuContent::UnEquipAllSet(const Data::RuneItemRef& rune) {
  if (!rune) return;
  if (Bag().CheckLimitNumber(1)) {
    RuneUtils::ExpandRuneBag(nullptr, false);
    return;
  }
  const auto row = RuneScreenData::KindRow(rune.get());
  const auto price = row ? row->GetUnEquipRequireItem(rune->Star) : nullptr;
  if (!price || !CheckCanBuyUnEquip(price.get())) return;
  Bag().UnEquipRuneAllSet(rune.get());
  RuneScreenData::SaveRunes();
  // Nothing is reported here, so the menu stays on the same rune and has to refresh itself. The
  // buttons and marks are read from the bag, hence after the runes are taken off.
  SetStateBtn(rune);
  ShowSetEquip(rune);
  if (EventDispatcher::Instance) EventDispatcherExtension::PostEvent(this, EventID::OnReloadBagRune);
}

// Strictly below the limit, the same comparison SetStateBtn uses for the button: a rune exactly at
// the top star is refused.
bool RuneMenuContent::CheckCanCompose(const Data::RuneItem* rune) const {
  return Present(rune) && rune->Star < BuildLimits().LimitMaxStarRune;
}
bool RuneMenuContent::CheckCanEnhance(const Data::RuneItem* rune) const {
  return Present(rune) && rune->Level < BuildLimits().LimitMaxEnhanceRune;
}
// Looks at this hero only; for a rune worn elsewhere, SetStateBtn hides the sell button.
bool RuneMenuContent::CheckCanSellItem(const Data::RuneItem* rune) const {
  return Present(rune) && !Bag().CheckExistsRuneEquipUId(heroId, rune->UId());
}
bool RuneMenuContent::CheckCanEquip(const Data::RuneItem* rune) const {
  return Present(rune) && !Bag().CheckExistRuneEquipSetCurrent(rune->UId());
}
bool RuneMenuContent::CheckCanUnEquip(const Data::RuneItem* rune) const {
  return Present(rune) && Bag().CheckExistsRuneEquipUId(heroId, rune->UId());
}
// The same condition as otherSets in SetStateBtn. A null rune gives false without a log entry.
bool RuneMenuContent::CheckCanUnEquipOtherSet(const Data::RuneItem* rune) const {
  return rune && !Bag().CheckExistsRuneEquipUId(heroId, rune->UId()) && Bag().CheckExistsRuneEquipAnySet(rune);
}
bool RuneMenuContent::CheckExistsRuneEquip(int hero, int slot) const { return Bag().CheckExistsRuneEquip(hero, slot); }

bool RuneMenuContent::CheckCanBuyUnEquip(const LocalData::RewardItemData* price) {
  return Data::BaseUser::Instance().MoneyData().CheckCanBuyItem(price, false);
}

RuneMenuContent& RuneMenuContent::Build(engine::Engine& e, engine::GameObject& parent) {
  namespace PW = Gameplay::PopupWidgets;
  engine::GameObject& menu = PW::Part(e, "Menu", parent, {0, 60}, {560, 420});
  auto& ui = menu.AddComponent<RuneMenuContent>();
  // The button callbacks capture this handle and test it, so a tap arriving after the menu is gone
  // does nothing.
  engine::Handle<RuneMenuContent> self(&ui);
  engine::Text& name = PW::Label(e, std::string("Name"), menu, {0, 185}, {540, 40}, 28);
  name.SetColor(Widgets::kGold);
  ui.nameRuneLb = &name;
  ui.itemUI = &RuneItemUI::Build(e, menu, {-190, 90}, {130, 130});
  for (int i = 0; i < 2; ++i) {
    engine::GameObject& line = PW::Part(e, RuneScreenData::Numbered("Bonus", i).c_str(), menu, {80, 130 - 36.0f * i}, {360, 34});
    auto& item = line.AddComponent<RuneEnhanceDetailsItemUI>();
    item.preValueLb = &PW::Label(e, std::string("Value"), line, {0, 0}, {360, 34}, 22);
    line.SetActive(false);
    ui.detailsItem.emplace_back(&item);
  }
  ui.detailsSetLb = &PW::Label(e, std::string("SetText"), menu, {80, 40}, {360, 80}, 18);
  // The sets the rune is worn in.
  engine::GameObject& sets = PW::Part(e, "Sets", menu, {-190, 5}, {150, 28});
  // Centres run from -60 to -60 + 30 * 4 = 60, and marks 26 wide leave gaps of 4.
  for (int i = 0; i < 5; ++i) {
    engine::GameObject& mark = PW::Panel(e, RuneScreenData::Numbered("Set", i).c_str(), sets, {-60 + 30.0f * i, 0}, {26, 26},
                                         Widgets::kBlue);
    PW::Label(e, "Number", mark, {0, 0}, {26, 26}, std::to_string(i + 1), 18);
    ui.listSets[static_cast<size_t>(i)] = &mark;
  }
  sets.SetActive(false);
  ui.runeSetGo = &sets;

  // Equip and unequip share one position, so SetStateBtn has to decide which is visible.
  const struct {
    int type;
    const char* name;
    const char* key;
    engine::Vec2 at;
    engine::Color color;
  } buttons[] = {
      {kCompose, "ButtonCompose", "rune/compose_name", {-180, -60}, Widgets::kBlue},
      {kEnhance, "ButtonEnhance", "rune/enhance_name", {0, -60}, Widgets::kBlue},
      {kSell, "ButtonSell", "rune/sell_name", {180, -60}, Widgets::kRed},
      {kEquip, "ButtonEquip", "rune/equip_name", {-90, -130}, Widgets::kGreen},
      {kUnEquip, "ButtonUnEquip", "rune/unequip_name", {-90, -130}, Widgets::kGold},
      {kExit, "ButtonExit", "rune/back_name", {90, -130}, Widgets::kGrey},
  };
  for (const auto& b : buttons) {
    // Copied for the lambda, which lives on after this local table is gone.
    const int type = b.type;
    engine::Button& button = Widgets::Button(e, b.name, menu, b.at, {170, 56}, LocalizeUtils::GetText(b.key), b.color,
                                             [self, type] {
                                               if (self) self->OnClickBtn(type);
                                             });
    // A type past the end of the array still gets a working button, but SetStateBtn has no handle
    // to it.
    if (type < static_cast<int>(ui.buttons.size())) ui.buttons[static_cast<size_t>(type)] = &button;
  }
  // Placed exactly over the sell button; SetStateBtn shows one of the two at a time, depending on
  // otherSets.
  engine::Button& all = Widgets::Button(e, "ButtonUnEquipAll", menu, {180, -60}, {170, 56},
                                        LocalizeUtils::GetText("rune/unequip_all_name"), Widgets::kGold, [self] {
                                          if (self) self->OnClickBtn(kUnEquipOtherSet);
                                        });
  all.gameObject().SetActive(false);
  ui.unEquipOtherSetGo = &all.gameObject();

  // The slot picker sits over the hero's six slots below the menu.
  engine::GameObject& picker = PW::Panel(e, "SlotPicker", menu, {0, -200}, {550, 44}, {0.05f, 0.3f, 0.1f, 0.9f});
  PW::Label(e, "Hint", picker, {0, 0}, {540, 40}, LocalizeUtils::GetText("rune/rune_slot_insert"), 20);
  // The offsets add up to the hero's slot row: 60 (menu) - 200 (picker) - 95 = -235. The x step of
  // 88 and the 80 by 80 size also match, so "+" number i covers slot i; move one row and the other
  // must follow.
  for (int i = 0; i < 6; ++i)
    Widgets::Button(e, RuneScreenData::Numbered("PickSlot", i).c_str(), picker, {-220 + 88.0f * i, -95}, {80, 80}, "+",
                    {0.15f, 0.55f, 0.25f, 0.85f}, [self, i] {
                      if (self) self->OnClickSlotEquip(i);
                    });
  picker.SetActive(false);
  ui.equipSlotGo = &picker;
  return ui;
}

}  // namespace HeroRoom
