/*
 * Keeps the tab bar, the set in use and the hero's rune slots in step when the player changes or
 * buys a rune set. A tab message arrives in HandleMessage and goes on to OnTabbarChanged, which
 * stores the new set in the bag before the item list is reloaded and the hero selected again. A
 * purchase runs from a tab's button through HandleOnClickUnlock and a popup to Unlock, which pays,
 * opens the set and redraws the tabs. The bag holds the lock states, so the tabs have to be
 * redrawn when those change.
 */
#include "game/heroroom/runes/panels/RuneSetController.h"

#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/ScrollWidgets.h"
#include "game/heroroom/HeroRoomWidgets.h"
#include "game/heroroom/runes/RuneListHero.h"
#include "game/heroroom/runes/RuneListItem.h"
#include "game/heroroom/runes/RuneScreenData.h"
#include "game/profile/rewards/ProfileClaim.h"
#include "game/profile/rewards/RewardUtils.h"
#include "game/profile/sections/Money.h"

namespace HeroRoom {

using RuneScreenData::Bag;

namespace {

// Selects the same hero again, which comes after the list reload of the same set change. The
// controller may be destroyed during the wait, so the handle is tested once the routine resumes.
engine::Routine ReselectHeroAtEndOfFrame(engine::Handle<RuneSetController> self) {
  co_await engine::WaitEndOfFrame();
  if (!self) co_return;
  if (RuneListHero* heroes = self->heros.Get()) heroes->HandleOnSelect(heroes->heroId);
}

void Show(const engine::Handle<engine::GameObject>& object, bool on) {
  if (engine::GameObject* go = object.Get()) go->SetActive(on);
}

}  // namespace

// Chooses among three looks stacked in one tab: the set, its unlock button, or the lock when
// neither flag is true.
void RuneSetTabItemUI::SetData(bool unlocked, bool showUnlock, std::function<void(int)> onUnlock) {
  onClickUnlock = std::move(onUnlock);
  Show(setGo, unlocked);
  Show(unlockGo, showUnlock);
  Show(lockedGo, !unlocked && !showUnlock);
}

void RuneSetTabItemUI::OnClickUnLock() {
  if (onClickUnlock) onClickUnlock(setIndex);
}

// Shows a set as selected without storing it in the bag; UpdateChangeSetsData is the method that
// stores the choice.
void RuneSetController::SetsIndex(int index) {
  runeSetIndex = index;
  if (ShopTabbarWidget* bar = tabbar.Get()) bar->SetSelected(index);
  CheckShowRuneSetUI();
}

// With sets 0 to 2 unlocked and a top of 2, tab 3 gets the unlock button and tab 4 the lock. With
// a top of 4 no tab matches 5, so no button appears.
void RuneSetController::CheckShowRuneSetUI() {
  const int top = Bag().GetSetIndexUnlockCurrent();
  engine::Handle<RuneSetController> self(this);
  for (int i = 0; i < kSets; ++i)
    if (RuneSetTabItemUI* tab = listRuneSet[static_cast<size_t>(i)].Get()) {
      tab->setIndex = i;
      tab->SetData(Bag().CheckUnlockRuneSet(i), i == top + 1, [self](int set) {
        if (self) self->HandleOnClickUnlock(set);
      });
    }
}

bool RuneSetController::HandleMessage(engine::MessageId id, const engine::MessageArg& arg) {
  static const engine::MessageId kTab("OnTabbarChanged");
  if (id == kTab) {
    OnTabbarChanged(arg.Int());
    return true;
  }
  return Component::HandleMessage(id, arg);
}

void RuneSetController::OnTabbarChanged(int index) {
  // A message for the set already in use ends here, so neither a second tap on its tab nor a
  // report caused by the SetSelected below starts another reload.
  if (index == Bag().SetsIndex()) return;
  if (!Bag().CheckUnlockRuneSet(index)) {
    // A locked set is never used for free: back to the tab of the set in use.
    Log::Info("[Rune] set " + std::to_string(index) + " is locked");
    if (ShopTabbarWidget* bar = tabbar.Get()) bar->SetSelected(Bag().SetsIndex());
    return;
  }
  UpdateChangeSetsData(index);
  UpdateChangeSetUI();
}

// Has to run before UpdateChangeSetUI, so that the reload and the hero selection work with the new
// set.
void RuneSetController::UpdateChangeSetsData(int index) {
  runeSetIndex = index;
  Bag().SetSetsIndex(index);
}

void RuneSetController::UpdateChangeSetUI() {
  if (RuneListItem* list = items.Get()) {
    // Multiple selection is switched off before the reload, so the list is rebuilt in single
    // selection.
    list->SetCanMultiSelect(false);
    list->ReloadData();
  }
  StartCoroutine(ReselectHeroAtEndOfFrame(engine::Handle<RuneSetController>(this)));
}

// Returns the price as a negative amount, ready to be added to the profile as a payment. Null
// stands for no price: a missing table or row, a set outside 2 to 4, or an empty amount.
std::shared_ptr<LocalData::RewardItemData> RuneSetController::UnlockPrice(int setIndex) {
  Data::BaseData& store = Data::BaseData::Instance();
  if (!store.HasLocalData(LocalDataType::RuneSummon)) return nullptr;
  const auto row = store.GetLocalData<LocalData::RuneSummomItemData>(LocalDataType::RuneSummon, 0);
  if (!row) return nullptr;
  std::shared_ptr<LocalData::RewardItemData> price;
  switch (setIndex) {
    // Set indices count from 0 and the columns from 1, so index 2 reads the price of set 3.
    case 2: price = row->ItemUnlockSet3(); break;
    case 3: price = row->ItemUnlockSet4(); break;
    case 4: price = row->ItemUnlockSet5(); break;
    default: return nullptr;
  }
  // An empty cell gives no price rather than a free set.
  if (!price || price->Quantity() == 0) return nullptr;
  // The sign in the table does not matter: 500 and -500 both come out as -500.
  return std::make_shared<LocalData::RewardItemData>(price->Id(), -std::abs(price->Quantity()), price->Type());
}

// Tests the lock, the price and the money before asking, so the question appears just for a set
// that could be bought at this moment.
void RuneSetController::HandleOnClickUnlock(int setIndex) {
  if (Bag().CheckUnlockRuneSet(setIndex)) return;
  const auto price = UnlockPrice(setIndex);
  if (!price) {
    Log::Error("[Rune] set " + std::to_string(setIndex) + " has no price");
    return;
  }
  if (!Data::BaseUser::Instance().MoneyData().CheckCanBuyItem(price.get(), true)) return;
  engine::Handle<RuneSetController> self(this);
  PopUpUtils::ShowRequireBuyItemPopup(LocalizeUtils::GetText("rune/require_unlock_set"), price, [self, setIndex](bool yes) {
    if (yes && self) self->Unlock(setIndex);
  });
}

// Insists on the next set in order as well: with a top of 2, index 3 passes and 4 does not. Once 3
// is bought the top is 3, and a second yes for it is turned away before any payment.
void RuneSetController::Unlock(int setIndex) {
  // Everything again at the answer: another answer may have bought the set.
  if (Bag().CheckUnlockRuneSet(setIndex) || setIndex != Bag().GetSetIndexUnlockCurrent() + 1) return;
  const auto price = UnlockPrice(setIndex);
  if (!price || !Data::BaseUser::Instance().MoneyData().CheckCanBuyItem(price.get(), true)) return;
  // The set and its price in one write.
  ProfileClaim::Run("rune set unlock", [&](ProfileClaim&) {
    RewardUtils::AddData(price, true);
    Bag().SetUnlockSet(setIndex);
  });
  // Moves the unlock button on to the following set. The new set is not selected; the one in use
  // stays until its tab is chosen.
  CheckShowRuneSetUI();
}

// Fills tabbar and listRuneSet, but leaves items and heros for the owner to set. No tab is given a
// look here, so SetsIndex or CheckShowRuneSetUI has to run before the tabs show their real state.
RuneSetController& RuneSetController::Build(engine::Engine& e, engine::GameObject& parent, engine::Vec2 at) {
  namespace PW = Gameplay::PopupWidgets;
  engine::GameObject& bar = PW::Part(e, "Sets", parent, at, {560, 48});
  auto& ui = bar.AddComponent<RuneSetController>();
  engine::Handle<RuneSetController> self(&ui);
  for (int i = 0; i < kSets; ++i) {
    // The step of 112 leaves a gap of 6 between tabs 106 wide and centres the five of them: x runs
    // from -224 through 0 to 224.
    engine::GameObject& tab = PW::Panel(e, RuneScreenData::Numbered("Tab", i).c_str(), bar, {-224 + 112.0f * i, 0}, {106, 46},
                                        Widgets::kBlue);
    tab.AddComponent<engine::Button>();
    auto& widget = tab.AddComponent<ShopTabbarTabWidget>();
    widget.index = i;
    auto& item = tab.AddComponent<RuneSetTabItemUI>();
    engine::GameObject& set = PW::Part(e, "Set", tab, {0, 0}, {106, 46});
    // Captions count from 1, so the tab with index 0 is labelled as set 1.
    PW::Label(e, "Caption", set, {0, 0}, {100, 44}, LocalizeUtils::GetFormattedText("rune/set_name", {i + 1}), 20);
    item.setGo = &set;
    engine::Button& unlock = Widgets::Button(e, "ButtonUnlock", tab, {0, 0}, {100, 40},
                                             LocalizeUtils::GetText("rune/unlock_set_name"), Widgets::kGold, [self, i] {
                                               if (self)
                                                 if (RuneSetTabItemUI* t = self->listRuneSet[static_cast<size_t>(i)].Get())
                                                   t->OnClickUnLock();
                                             });
    item.unlockGo = &unlock.gameObject();
    engine::GameObject& locked = PW::Part(e, "Locked", tab, {0, 0}, {106, 46});
    Widgets::Picture(e, "Lock", locked, {0, 0}, {30, 30}, "UI/Battle/lock");
    item.lockedGo = &locked;
    ui.listRuneSet[static_cast<size_t>(i)] = &item;
  }
  auto& tabs = bar.AddComponent<ShopTabbarWidget>();
  tabs.colorActive = Widgets::kBlue;
  tabs.colorInactive = {0.2f, 0.22f, 0.3f, 1};
  tabs.colorTextActive = engine::Color::White();
  tabs.colorTextInactive = {0.7f, 0.7f, 0.75f, 1};
  // The listener is the object that carries this controller, so the tab message reaches
  // HandleMessage above.
  tabs.OnTabClickedListeners.emplace_back(&bar);
  ui.tabbar = &tabs;
  return ui;
}

}  // namespace HeroRoom
