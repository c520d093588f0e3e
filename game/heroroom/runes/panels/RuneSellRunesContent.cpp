/*
 * Turns clicks on runes into a group of picks, shown in slots with a running crystal total, and
 * pays that total out. Picks go through OnClickItem, which puts a new rune into a free slot and
 * takes a picked one out again; a click on a filled slot is handed to the rune list instead. The
 * slots and the runes vector describe the same picks and have to change together, while quantity
 * follows runes through UpdateRewardData. SellRune writes the sale through ProfileClaim, then
 * starts the panel over and reports SellComplete.
 */
#include "game/heroroom/runes/panels/RuneSellRunesContent.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/meta/ItemType.h"
#include "game/config/names/BuildLimits.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/heroroom/HeroRoomWidgets.h"
#include "game/heroroom/runes/RuneCells.h"
#include "game/heroroom/runes/RuneListItem.h"
#include "game/heroroom/runes/RuneScreenData.h"
#include "game/profile/rewards/ProfileClaim.h"
#include "game/profile/rewards/RewardUtils.h"

namespace HeroRoom {

using RuneScreenData::Bag;

// Starts the panel over with no picks; it also runs after a sale, with a null rune. The rune is
// handed to the list last, once the total is zero and the slots are empty, so a pick that follows
// from it starts from an empty panel.
void RuneSellRunesContent::SetData(const Data::RuneItemRef& rune, RuneCallback onResult, int hero) {
  RuneContentUI::SetData(rune, std::move(onResult), hero);
  heroId = hero;
  SetCanMultiChoice(true);
  runes.clear();
  quantity = 0;
  UpdateRewardUI();
  for (size_t i = 0; i < ItemsUI.size(); ++i)
    if (RuneSellItemUI* slot = ItemsUI[i].Get()) {
      slot->ResetData();
      slot->dataIndex = static_cast<int>(i);
    }
  if (RuneListItem* list = runeListUI.Get()) list->SetOnClickItem(rune);
}

// Undoes the multiple selection that SetData switched on, so the list does not keep it after this
// panel is hidden.
void RuneSellRunesContent::OnDisable() { SetCanMultiChoice(false); }

void RuneSellRunesContent::SetCanMultiChoice(bool multi) {
  if (RuneListItem* list = runeListUI.Get()) list->SetCanMultiSelect(multi);
}

bool RuneSellRunesContent::CheckCanUnEquipRune(const Data::RuneItem* rune) {
  return rune && Bag().CheckExistsRuneEquipAnySet(rune);
}

// Works as a toggle: a picked rune is taken out, another goes into the lowest free slot. A null
// rune changes no pick but is still answered with true.
void RuneSellRunesContent::OnClickItem(const Data::RuneItemRef& rune, Answer answer) {
  if (!rune) {
    if (answer) answer(true, rune);
    return;
  }
  if (CheckCanUnEquipRune(rune.get())) {
    // The popup answers later, when the panel may be gone, so the callback holds a handle and
    // tests it before use. A no leaves the rune worn and the picks as they were.
    engine::Handle<RuneSellRunesContent> self(this);
    RequirePopupData question;
    question.details = LocalizeUtils::GetText("rune/notify_unequip_all_rune");
    question.title = LocalizeUtils::GetText("popup/title_require");
    question.btnExitName = LocalizeUtils::GetText("button/btnno");
    question.btnOkName = LocalizeUtils::GetText("rune/unequip_all_name");
    question.callback = [self, rune, answer](bool yes) {
      if (answer) answer(yes, rune);
      if (!yes || !self) return;
      Bag().UnEquipRuneAllSet(rune.get());
      self->OnClickItem(rune, answer);
    };
    PopUpUtils::ShowRequirePopup(std::move(question));
    return;
  }
  const int shown = GetExitstDataIndex(rune);
  if (shown >= 0) {
    // The slot and the runes vector are cleared as a pair; dropping one of the two would leave a
    // rune that is shown but not sold, or sold but not shown.
    if (RuneSellItemUI* slot = ItemsUI[static_cast<size_t>(shown)].Get()) slot->ResetData();
    RemoveRuneSelect(rune);
  } else if (const int free = GetSlotEmptyIndex(); free >= 0) {
    engine::Handle<RuneSellRunesContent> self(this);
    if (RuneSellItemUI* slot = ItemsUI[static_cast<size_t>(free)].Get())
      slot->SetData(rune,
                    [self](const Data::RuneItemRef& picked, int index) {
                      if (self) self->HandleOnClickSellItem(picked, index);
                    },
                    free);
    AddRuneSelect(rune);
  }
  if (answer) answer(true, rune);
}

// The slot is not emptied here: the click goes to the list, and the slot index is not needed
// because OnClickItem looks the rune up itself.
void RuneSellRunesContent::HandleOnClickSellItem(const Data::RuneItemRef& rune, int) {
  if (RuneListItem* list = runeListUI.Get()) list->SetOnClickItem(rune);
}

int RuneSellRunesContent::GetExitstDataIndex(const Data::RuneItemRef& rune) const {
  // Empty slots hold null data, so a null rune would match the first of them without this test.
  if (!rune) return -1;
  for (size_t i = 0; i < ItemsUI.size(); ++i)
    if (const RuneSellItemUI* slot = ItemsUI[i].Get(); slot && slot->data == rune) return static_cast<int>(i);
  return -1;
}

// Returns the lowest free slot, so gaps are filled first: with slots 0 to 3 taken and slot 1 then
// cleared, the next pick goes into 1 and not 4.
int RuneSellRunesContent::GetSlotEmptyIndex() const {
  for (size_t i = 0; i < ItemsUI.size(); ++i)
    if (const RuneSellItemUI* slot = ItemsUI[i].Get(); slot && !slot->data) return static_cast<int>(i);
  return -1;
}

bool RuneSellRunesContent::CheckFullSlot() const { return runes.size() >= ItemsUI.size(); }

void RuneSellRunesContent::AddRuneSelect(const Data::RuneItemRef& rune) {
  // Refuses null and repeated runes. A repeat would count its worth twice, and the other methods
  // dereference the entries of runes without a null test.
  if (!rune || std::find(runes.begin(), runes.end(), rune) != runes.end()) return;
  runes.push_back(rune);
  UpdateRewardData(*rune, true);
  UpdateRewardUI();
}

// A rune that is not picked leaves the total alone. The argument must not refer to an element of
// runes itself, because the erase comes before it is dereferenced.
void RuneSellRunesContent::RemoveRuneSelect(const Data::RuneItemRef& rune) {
  auto it = std::find(runes.begin(), runes.end(), rune);
  if (it == runes.end()) return;
  runes.erase(it);
  UpdateRewardData(*rune, false);
  UpdateRewardUI();
}

void RuneSellRunesContent::UpdateRewardData(const Data::RuneItem& rune, bool add) {
  const auto row = RuneScreenData::KindRow(rune.Id);
  const auto reward = row ? row->GetSellReward(rune.Star, rune.Level) : nullptr;
  if (!reward) return;  // no price row: worth nothing
  // Summed in 64 bits so that the clamp sees the true result before it goes back into an int. With
  // a total of 120 and a reward of 50, adding gives 170 and removing gives 120 again; a result of
  // -20 would become 0.
  const int64_t total = static_cast<int64_t>(quantity) + (add ? 1 : -1) * static_cast<int64_t>(reward->Quantity());
  quantity = static_cast<int>(std::clamp<int64_t>(total, 0, 2147483647));
}

void RuneSellRunesContent::UpdateRewardUI() {
  if (engine::Text* total = quantityLb.Get()) total->SetText(std::to_string(quantity));
}

// The total has to be positive too, so picks that have no price row cannot be sold on their own;
// beside a priced rune they go along for nothing.
bool RuneSellRunesContent::CheckCanSell() const { return !runes.empty() && quantity > 0; }

// One rune near either limit is enough. With a star limit of 6 and a level limit of 20, for
// instance, a rune of star 5 or of level 15 brings up the question.
bool RuneSellRunesContent::CheckShowWarning() const {
  const BuildConfiguration& limits = BuildLimits();
  return std::any_of(runes.begin(), runes.end(), [&](const Data::RuneItemRef& rune) {
    return rune->Star >= limits.LimitMaxStarRune - 1 || rune->Level >= limits.LimitMaxEnhanceRune - 5;
  });
}

void RuneSellRunesContent::OnClickBtnSell() {
  if (!CheckCanSell()) return;
  if (!CheckShowWarning()) {
    SellRune();
    return;
  }
  engine::Handle<RuneSellRunesContent> self(this);
  PopUpUtils::ShowRequirePopup(LocalizeUtils::GetText("rune/notify_warning_sell_rune"), [self](bool yes) {
    if (yes && self) self->SellRune();
  });
}

void RuneSellRunesContent::SellRune() {
  // Tested again at the answer: an earlier answer may have sold these runes.
  if (!CheckCanSell()) return;
  // A copy of the picks, so the list being sold does not depend on the member, which SetData
  // clears afterwards.
  const std::vector<Data::RuneItemRef> sold = runes;
  UpdateSellCompleteData(quantity, sold);
  UpdateSellCompleteUI();
}

void RuneSellRunesContent::UpdateSellCompleteData(int total, const std::vector<Data::RuneItemRef>& list) {
  // The runes gone and their worth in one write.
  ProfileClaim::Run("rune sale", [&](ProfileClaim&) {
    Bag().RemoveRune(list);
    RuneScreenData::SaveRunes();
    RewardUtils::AddData(std::make_shared<LocalData::RewardItemData>(0, total, ItemType::Crystal), true);
  });
}

void RuneSellRunesContent::UpdateSellCompleteUI() {
  // The reset reuses the stored callback and hero. It comes before the report, so whoever receives
  // SellComplete finds the panel already empty.
  SetData(nullptr, callback, heroId);
  Report(RuneCallbackType::SellComplete, nullptr);
}

void RuneSellRunesContent::OnClickBtnExit() { Report(RuneCallbackType::Exit, data); }

// Builds the widgets and fills ItemsUI and quantityLb. runeListUI is left unset; until it is
// assigned, the selection mode and the forwarded clicks have no effect.
RuneSellRunesContent& RuneSellRunesContent::Build(engine::Engine& e, engine::GameObject& parent) {
  namespace PW = Gameplay::PopupWidgets;
  engine::GameObject& panel = PW::Part(e, "SellPanel", parent, {0, 0}, {560, 540});
  auto& ui = panel.AddComponent<RuneSellRunesContent>();
  engine::Handle<RuneSellRunesContent> self(&ui);
  engine::Text& title = PW::Label(e, "Title", panel, {0, 240}, {540, 40}, LocalizeUtils::GetText("rune/sell_title"), 30);
  title.SetColor(Widgets::kGold);
  PW::Label(e, "Details", panel, {0, 195}, {540, 40},
            LocalizeUtils::GetFormattedText("rune/sell_details", {kSlots}), 20);
  for (int i = 0; i < kSlots; ++i) {
    // Four slots to a row, using integer division for the row: slot 5 is column 1 of row 1, at x
    // -65 and y -35.
    const engine::Vec2 at{-195 + 130.0f * (i % 4), 95 - 130.0f * (i / 4)};
    RuneSellItemUI& slot = RuneSellItemUI::Build(e, panel, at, {112, 112});
    slot.gameObject().SetName(RuneScreenData::Numbered("Slot", i));
    slot.ResetData();
    ui.ItemsUI.emplace_back(&slot);
  }
  PW::Label(e, "TotalCaption", panel, {-90, -150}, {220, 44}, LocalizeUtils::GetText("rune/sell_total"), 24);
  ui.quantityLb = &PW::Label(e, "Total", panel, {60, -150}, {100, 44}, std::to_string(0), 30);
  Widgets::Picture(e, "Currency", panel, {130, -150}, {48, 48}, PathUtils::CrystalIcon());
  Widgets::Button(e, "ButtonSell", panel, {-110, -225}, {190, 60}, LocalizeUtils::GetText("rune/sell_name"),
                  Widgets::kGreen, [self] {
                    if (self) self->OnClickBtnSell();
                  });
  Widgets::Button(e, "ButtonExit", panel, {110, -225}, {190, 60}, LocalizeUtils::GetText("rune/back_name"),
                  Widgets::kBlue, [self] {
                    if (self) self->OnClickBtnExit();
                  });
  return ui;
}

}  // namespace HeroRoom
