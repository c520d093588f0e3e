/*
 * Builds and runs the crystal mine popup over the player's MineData. RegisterScene creates the
 * widgets and stores handles to them in the component; OnShow and then Update call Refresh, which
 * redraws them from the profile. A click on collect or upgrade first passes the time check, then
 * its own tests, and may then wait for a question or a video. Those answers come back through
 * callbacks holding a Handle to the scene, so one that arrives after the scene is gone does
 * nothing. The state in shown_ links the steps: whether the popup is open and which videos are
 * still owed an answer.
 */
#include "game/shop/mine/CrystalMineScene.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/text/Rounding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/meta/BaseItemData.h"
#include "game/config/meta/ItemType.h"
#include "game/config/meta/ModeData.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/shell/SceneUtils.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/BaseUser.h"
#include "game/profile/rewards/ProfileClaim.h"
#include "game/profile/rewards/RewardUtils.h"
#include "game/profile/sections/MineData.h"
#include "game/profile/sections/Money.h"
#include "game/profile/startup/CloseButton.h"
#include "game/shop/ShopWidgets.h"
#include "game/shop/ads/AdsManager.h"
#include "game/shop/hooks/ShopHooks.h"

namespace {

namespace PW = Gameplay::PopupWidgets;
using ShopWidgets::SetText;
using ShopWidgets::TextBuffer;

// This number just fills the confirmation text. The time really taken off is decided inside
// MineData::DecreaseUpgradeTime, which gets no argument, so a change here alone alters what the
// player is told and not what happens.
constexpr int kSpeedUpHours = 2;

Data::MineData& Mine() { return BaseUser::Instance().CrystalMine(); }

// Rows count from 0, and the callers pass the current level to reach the row of the next one: at
// level 3 they ask for index 3, the fourth row, which holds what the upgrade costs and gives.
std::shared_ptr<ResourcesMine::CrystalMineData> Row(int index) {
  const Data::BaseData& store = Data::BaseData::Instance();
  // An index outside the table, or a table that is not loaded, gives null, so each caller has to
  // test the result before reading it.
  if (index < 0 || !store.HasLocalData(LocalDataType::CrystalMine) ||
      index >= store.GetNumberFromMap(LocalDataType::CrystalMine))
    return nullptr;
  return store.GetLocalData<ResourcesMine::CrystalMineData>(LocalDataType::CrystalMine, index);
}

void Notice(const char* key) { PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText(key)); }

// Refresh calls this every frame, so SetActive is reached just when the state really changes. A
// null button is skipped, which lets callers pass a handle's Get() directly.
void Show(engine::Button* button, bool shown) {
  if (button && button->gameObject().activeSelf() != shown) button->gameObject().SetActive(shown);
}

void Show(engine::GameObject* object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

// The video notice of a result that is not a finished video.
void VideoNotice(AdShowResult result) {
  // A finished video matches neither test and shows no notice.
  if (result == AdShowResult::Failed) Notice("popup/no_video");
  if (result == AdShowResult::Skipped) Notice("popup/skip_video");
}

}  // namespace

float CrystalMineScene::VipMinePercent() {
  const int vip = static_cast<int>(BaseUser::Instance().MoneyData().VipCurrent());
  const Data::BaseData& store = Data::BaseData::Instance();
  // VIP level n reads row n - 1, so level 1 uses row 0. A level above the table earns no bonus
  // instead of the last row's: with 5 rows, level 6 gives 5 >= 5 and returns 0.
  if (vip <= 0 || !store.HasLocalData(LocalDataType::VipCrystalMine) ||
      vip - 1 >= store.GetNumberFromMap(LocalDataType::VipCrystalMine))
    return 0;
  return store.GetLocalData<float>(LocalDataType::VipCrystalMine, vip - 1);
}

int CrystalMineScene::WithVipBonus(int crystals, float percent) {
  if (percent <= 0) return crystals;
  // Multiplying before dividing keeps simple halves exact, and the rounding then decides them: 25
  // crystals at 10 percent make 27.5 and become 28, while 35 make 38.5 and become 38.
  const float raised = static_cast<float>(crystals) + static_cast<float>(crystals) * percent / 100.0f;
  return static_cast<int>(engine::RoundHalfToEven(raised));
}

// The words are looked up once per showing so that the refresh of each frame can reuse them. The
// bonus label is also written just here, whereas a collection reads the percentage afresh, so a
// VIP level gained while the popup is open counts before it is displayed.
void CrystalMineScene::OnShow() {
  shown_.open = true;
  // -1 matches neither state 0 nor 1, so the first refresh that finds an upgrade running styles
  // the speed-up button.
  shown_.speedUpState = -1;
  shown_.levelWord = LocalizeUtils::GetText("gameplay/level");
  shown_.perHour = "/ 1h";
  const float percent = VipMinePercent();
  if (engine::Text* bonus = vipBonus.Get())
    bonus->SetText(percent > 0 ? LocalizeUtils::GetFormattedText("shop/bonus_name", {percent}) : std::string());
  Refresh();
}

// The awaiting flags stay as they are. A doubled collection answered while the popup is hidden is
// dropped by OnDoubleVideo, but a finished speed-up video still counts in OnSpeedUpVideo.
void CrystalMineScene::OnHide() { shown_.open = false; }

// The stock and the countdowns change with time and not through an event, so the popup polls them.
void CrystalMineScene::Update() {
  if (shown_.open) Refresh();
}

void CrystalMineScene::Refresh() {
  Data::MineData& mine = Mine();
  // A finished upgrade is kept as soon as it is seen.
  if (mine.CheckUpgradeDone()) mine.SaveData();
  // The row can be null; storage and production then show as 0 instead of stopping the refresh.
  const auto row = mine.GetDataByLevel();
  const int ready = mine.GetCrystalToCollect();
  const int storage = row ? row->storage : 0;
  // One buffer serves all the labels. Since << appends, each label after the first needs a Clear,
  // or it would begin with the text of the one before.
  TextBuffer text;
  SetText(currentStorage.Get(), (text << ready << "/" << storage).view());
  SetStorageFillAmount(static_cast<float>(ready), static_cast<float>(storage));
  text.Clear();
  SetText(currentProductionRate.Get(), (text << (row ? row->productionRate : 0) << shown_.perHour).view());
  text.Clear();
  SetText(currentMaxStorage.Get(), (text << storage).view());
  text.Clear();
  SetText(timeToFullMineStorage.Get(), text.Duration(mine.GetSecondsToFullMineStorage()).view());

  // The top level has no next row, so the whole panel is hidden and its labels are left alone.
  const bool last = mine.IsMaxLevel();
  Show(nextMineStatPanel.Get(), !last);
  if (!last) {
    // If the row is missing, the three labels keep their last text.
    if (const auto next = Row(mine.level)) {
      text.Clear();
      SetText(nextProductionRate.Get(), (text << next->productionRate << shown_.perHour).view());
      text.Clear();
      SetText(nextMaxStorage.Get(), (text << next->storage).view());
      text.Clear();
      SetText(upgradePrice.Get(), (text << next->gemCost).view());
    }
  }
  text.Clear();
  SetText(level.Get(), (text << shown_.levelWord << " " << mine.level).view());

  AdsManager* ads = AdsManager::Instance;
  const bool canShowAds = ads && ads->IsCanShowAds();
  // The flag picks one of two button sets. While upgrading, the speed-up button stands alone;
  // otherwise collecting is offered, with upgrading below the top level and doubling when an ad
  // can be shown and something is ready.
  const bool upgrading = mine.IsUpgrading();
  Show(upgradingPanel.Get(), upgrading);
  if (upgrading) {
    text.Clear();
    SetText(remainingUpgradeTime.Get(), text.Duration(mine.GetRemainingUpgradeTime()).view());
    Show(collectButton.Get(), false);
    Show(collectDoubleButton.Get(), false);
    Show(upgradeButton.Get(), false);
    Show(decreaseTimeButton.Get(), true);
    // State 1 needs both an ad that can be shown and a remaining time strictly above the interval;
    // a time equal to it gives 0. The && also keeps ads from being read when it is null.
    const int state = canShowAds && ads->GetRemainingTimeToViewAds() > AdsManager::VIEW_ADS_INTERVAL ? 1 : 0;
    // The last state is remembered so that the button is restyled on a change and not on every
    // frame.
    if (engine::Button* speedUp = decreaseTimeButton.Get(); speedUp && state != shown_.speedUpState) {
      shown_.speedUpState = state;
      SceneUtils::SetStateButton(*speedUp, state == 1, engine::Color::White());
    }
  } else {
    Show(collectButton.Get(), true);
    Show(decreaseTimeButton.Get(), false);
    Show(upgradeButton.Get(), !last);
    Show(collectDoubleButton.Get(), canShowAds && ready > 0);
  }
}

void CrystalMineScene::SetStorageFillAmount(float current, float target) {
  ShopWidgets::SetFill(currentStorageProgress.Get(), current, target);
}

// The work is handed over as a callback, so it captures a Handle instead of this and checks it
// before the call.
void CrystalMineScene::OnClickCollectButton() {
  engine::Handle<CrystalMineScene> self(this);
  TimeManager::Instance().ExecuteIfSyncedTime([self] {
    if (self) self->CollectCrystal();
  });
}

void CrystalMineScene::OnClickCollectDoubleButton() {
  engine::Handle<CrystalMineScene> self(this);
  TimeManager::Instance().ExecuteIfSyncedTime([self] {
    if (self) self->CollectDoubleCrystal();
  });
}

// Changes nothing in the mine; it spares the player a pointless video or claim.
// ShowPopUpAndSaveReward repeats both tests because time can pass between this check and the
// reward.
bool CrystalMineScene::TryCollectCrystal() {
  Data::MineData& mine = Mine();
  if (mine.IsUpgrading()) {
    Notice("popup/crystal_mine_upgrading");
    return false;
  }
  if (mine.GetCrystalToCollect() <= 0) {
    Notice("social/not_reward");
    return false;
  }
  return true;
}

void CrystalMineScene::CollectCrystal() {
  if (!TryCollectCrystal()) return;
  // Logged after the test and before the claim, so the event counts accepted requests, including
  // one whose claim then fails to store.
  Shop::ShopHooks::LogEvent("crystal_mine_collect");
  ShowPopUpAndSaveReward(false);
}

void CrystalMineScene::CollectDoubleCrystal() {
  if (!TryCollectCrystal()) return;
  Shop::ShopHooks::LogEvent("crystal_mine_collect_double");
  // Set before the video is requested, because OnDoubleVideo ignores an answer that finds the flag
  // down, even one that comes at once.
  shown_.awaitingDouble = true;
  // Without an ads manager the request is answered as a failed video, which still pays the single
  // amount.
  if (!AdsManager::Instance) {
    OnDoubleVideo(AdShowResult::Failed);
    return;
  }
  engine::Handle<CrystalMineScene> self(this);
  AdsManager::Instance->ShowAds(AdsPlacementType::DOUBLE_REWARD_MINE, [self](AdShowResult result) {
    if (self) self->OnDoubleVideo(result);
  });
}

// A video that fails or is skipped costs the player nothing but the doubling: with 30 crystals
// due, a finished one gives 60 and the other results give 30.
void CrystalMineScene::OnDoubleVideo(AdShowResult result) {
  // Once per video asked for, and only while the popup is open.
  if (!std::exchange(shown_.awaitingDouble, false)) return;
  // The flag is already lowered here, so an answer dropped because the popup is closed cannot be
  // used after it opens again.
  if (!shown_.open) return;
  VideoNotice(result);
  ShowPopUpAndSaveReward(result == AdShowResult::Finished);
}

// The claim's body reports through given: it stays 0 when there was nothing to collect, which ends
// without a popup. Storing is tested first, because after a failed claim given may already hold an
// amount.
void CrystalMineScene::ShowPopUpAndSaveReward(bool isDouble) {
  Data::MineData& mine = Mine();
  int given = 0;
  const bool stored = ProfileClaim::Run("crystal mine collection", [&](ProfileClaim&) {
    // What is ready now: a second answer or a late one finds the storage emptied.
    if (mine.IsUpgrading()) return;
    // The bonus is rounded before doubling, so the doubled gift is exactly twice the single one:
    // 25 ready at 10 percent become 28 and then 56, where doubling first would make 55. The amount
    // has to be read before mine.CollectCrystal empties the storage.
    const int ready = WithVipBonus(mine.GetCrystalToCollect(), VipMinePercent());
    if (ready <= 0) return;
    given = isDouble ? 2 * ready : ready;
    const LocalData::RewardItemData crystals(0, given, ItemType::Crystal);
    RewardUtils::AddData(&crystals, true);
    mine.CollectCrystal();
  });
  if (!stored) {
    PopUpUtils::ShowNotifyError();
  } else if (given > 0) {
    Log::Info("Collected crystal: " + std::to_string(given));
    // Shown after the claim is stored, so the player is not promised crystals that were not kept.
    PopUpUtils::ShowGiftPopup(std::any(std::vector<RewardEntry>{{0, given, static_cast<int>(ItemType::Crystal)}}));
  }
  Refresh();
}

void CrystalMineScene::OnClickUpgradeButton() {
  engine::Handle<CrystalMineScene> self(this);
  TimeManager::Instance().ExecuteIfSyncedTime([self] {
    if (self) self->UpgradeCrystalMine();
  });
}

// Spends nothing itself: it rules out the cases that cannot go ahead and then asks. The payment
// happens in OnUpgradeAnswer.
void CrystalMineScene::UpgradeCrystalMine() {
  Data::MineData& mine = Mine();
  if (mine.IsUpgrading()) {
    Notice("popup/crystal_mine_upgrading");
    return;
  }
  if (mine.IsMaxLevel()) {
    Notice("popup/crystal_mine_max_level");
    return;
  }
  const auto row = Row(mine.level);
  if (!row) {
    PopUpUtils::ShowNotifyError();
    return;
  }
  // Holding exactly the price is enough, since just a smaller sum is turned away.
  if (BaseUser::Instance().MoneyData().Gem() < static_cast<float>(row->gemCost)) {
    PopUpUtils::ShowRequirePopup(LocalizeUtils::GetFormattedText("popup/require_buy_gem", {row->gemCost}),
                                 [](bool yes) {
                                   if (yes) SceneUtils::GoToShop(0);
                                 });
    return;
  }
  engine::Handle<CrystalMineScene> self(this);
  // The level is copied into the callback so the answer can be tied to its question. If it was
  // asked at level 3 and the mine has since reached 4, the yes no longer matches and buys nothing.
  const int asked = mine.level;
  PopUpUtils::ShowRequirePopup(LocalizeUtils::GetFormattedText("popup/crystal_mine_upgrade_confirm", {row->gemCost}),
                               [self, asked](bool yes) {
                                 if (self) self->OnUpgradeAnswer(yes, asked);
                               });
}

void CrystalMineScene::OnUpgradeAnswer(bool yes, int askedLevel) {
  if (!yes) return;
  Data::MineData& mine = Mine();
  // The answer is tested again: an upgrade started or a level reached since the question pays nothing.
  if (mine.IsUpgrading() || mine.level != askedLevel || mine.IsMaxLevel()) {
    Notice(mine.IsUpgrading() ? "popup/crystal_mine_upgrading" : "popup/crystal_mine_max_level");
    Refresh();
    return;
  }
  // The level is known to equal the one asked about, so this is the same row whose price the
  // question named.
  const auto row = Row(mine.level);
  if (!row) return;
  Data::Money& money = BaseUser::Instance().MoneyData();
  // Gems may have been spent while the question was open, so the balance is read again before
  // paying.
  if (money.Gem() < static_cast<float>(row->gemCost)) {
    PopUpUtils::ShowRequirePopup(LocalizeUtils::GetFormattedText("popup/require_buy_gem", {row->gemCost}),
                                 [](bool go) {
                                   if (go) SceneUtils::GoToShop(0);
                                 });
    return;
  }
  Shop::ShopHooks::LogEvent("crystal_mine_upgrade");
  const bool stored = ProfileClaim::Run("crystal mine upgrade", [&](ProfileClaim&) {
    mine.Upgrade(*row);
    // The price goes through the reward path as a negative amount: a cost of 50 is added as -50
    // gems. It shares the claim with Upgrade so that the level work and its payment are stored
    // together.
    const LocalData::RewardItemData price(0, -row->gemCost, ItemType::Gem);
    RewardUtils::AddData(&price, true);
  });
  if (!stored) PopUpUtils::ShowNotifyError();
  Refresh();
}

void CrystalMineScene::OnClickUpgradeDecreaseTimeButton() {
  // The upgrade may have ended between the last refresh and the tap, which leaves nothing to
  // shorten.
  if (!Mine().IsUpgrading()) {
    PopUpUtils::ShowNotifyError();
    return;
  }
  engine::Handle<CrystalMineScene> self(this);
  PopUpUtils::ShowRequirePopup(LocalizeUtils::GetFormattedText("popup/crystal_mine_speed_up_confirm", {kSpeedUpHours}),
                               [self](bool yes) {
                                 if (!yes || !self) return;
                                 Shop::ShopHooks::LogEvent("crystal_mine_speed_up");
                                 // Raised after the yes, so a declined question leaves no flag
                                 // behind for OnSpeedUpVideo.
                                 self->shown_.awaitingSpeedUp = true;
                                 if (!AdsManager::Instance) {
                                   self->OnSpeedUpVideo(AdShowResult::Failed);
                                   return;
                                 }
                                 AdsManager::Instance->ShowAds(AdsPlacementType::SPEED_UP_UPGRADE_MINE,
                                                               [self](AdShowResult result) {
                                                                 if (self) self->OnSpeedUpVideo(result);
                                                               });
                               });
}

// Unlike a doubled collection, a failed or skipped video gives nothing here beyond its notice.
void CrystalMineScene::OnSpeedUpVideo(AdShowResult result) {
  if (!std::exchange(shown_.awaitingSpeedUp, false)) return;
  VideoNotice(result);
  if (result != AdShowResult::Finished) return;
  // Once per finished video, and only on an upgrade still running.
  Data::MineData& mine = Mine();
  if (mine.IsUpgrading()) mine.DecreaseUpgradeTime();
  // The shortened time counts even if the popup was closed meanwhile; just the redraw needs it
  // open. If the cut ends the upgrade, this refresh settles it through CheckUpgradeDone.
  if (shown_.open) Refresh();
}

void CrystalMineScene::RegisterScene(engine::Engine& engine) {
  // A second call returns early, so the scene is registered once per engine.
  if (engine.scenes().IsRegistered(kName)) return;
  engine.scenes().Register(kName, [](engine::Engine& e, engine::Scene&) {
    engine::GameObject& root = ShopWidgets::ScreenRoot(e, kName, 40, "Backgrounds/world_map", 0.6f);
    auto& scene = root.AddComponent<CrystalMineScene>();
    engine::Handle<CrystalMineScene> self(&scene);
    // Turns a member function into a click handler. The inner lambda copies the handle and the
    // method pointer, so it stays valid after this builder returns and does nothing once the scene
    // is gone.
    auto on = [self](void (CrystalMineScene::*method)()) {
      return [self, method] {
        if (CrystalMineScene* s = self.Get()) (s->*method)();
      };
    };

    engine::GameObject& panel = PW::Panel(e, "Panel", root, {0, 30}, {1040, 560}, ShopWidgets::kPanel);
    engine::GameObject& header = PW::Panel(e, "Header", panel, {0, 238}, {1040, 84}, {0.32f, 0.2f, 0.45f, 1});
    PW::Label(e, "Title", header, {-160, 0}, {520, 70}, LocalizeUtils::GetText("mine/title"), 40);
    engine::Text& levelText = PW::Label(e, std::string("Level"), header, {300, 0}, {300, 60}, 32);
    levelText.SetColor(ShopWidgets::kGold);
    scene.level = &levelText;

    // The mine and what it holds.
    ShopWidgets::Picture(e, "Mine", panel, {-330, 90}, {260, 200}, "ShopIcons/crystal_mine");
    engine::Text& bonus = PW::Label(e, std::string("VipBonus"), panel, {-330, -25}, {300, 40}, 26);
    bonus.SetColor(ShopWidgets::kGold);
    scene.vipBonus = &bonus;
    ShopWidgets::Picture(e, "Crystal", panel, {-472, -85}, {96, 96}, "SpentsIcons/crystal_large");
    engine::GameObject& bar = ShopWidgets::Bar(e, "Storage", panel, {-300, -85}, {300, 44}, {0.8f, 0.35f, 0.85f, 1});
    scene.currentStorageProgress = &bar;
    // The text hangs on the bar's parent and not on the bar itself, whose fill changes with the
    // stock.
    scene.currentStorage = &PW::Label(e, std::string("StorageText"), *bar.parent(), {0, 0}, {290, 40}, 26);
    PW::Label(e, "TimeCaption", panel, {-330, -140}, {320, 36}, LocalizeUtils::GetText("mine/time_to_full"), 22);
    scene.timeToFullMineStorage = &PW::Label(e, std::string("TimeToFull"), panel, {-330, -176}, {320, 40}, 30);

    // This level and the next.
    engine::GameObject& stats = PW::Panel(e, "Stats", panel, {230, 80}, {520, 210}, ShopWidgets::kCell);
    PW::Label(e, "HereCaption", stats, {-130, 80}, {240, 36}, LocalizeUtils::GetText("mine/this_level"), 22);
    PW::Label(e, "RateCaption", stats, {-130, 35}, {240, 34}, LocalizeUtils::GetText("mine/production"), 20);
    scene.currentProductionRate = &PW::Label(e, std::string("Rate"), stats, {-130, 2}, {240, 40}, 30);
    PW::Label(e, "MaxCaption", stats, {-130, -40}, {240, 34}, LocalizeUtils::GetText("mine/max_storage"), 20);
    scene.currentMaxStorage = &PW::Label(e, std::string("MaxStorage"), stats, {-130, -73}, {240, 40}, 30);
    // Everything about the next level sits under this one part, so Refresh can hide it all at the
    // top level with a single call.
    engine::GameObject& next = PW::Part(e, "Next", stats, {130, 0}, {250, 210});
    PW::Label(e, "NextCaption", next, {0, 80}, {240, 36}, LocalizeUtils::GetText("mine/next_level"), 22);
    PW::Label(e, "NextRateCaption", next, {0, 35}, {240, 34}, LocalizeUtils::GetText("mine/production"), 20);
    engine::Text& nextRate = PW::Label(e, std::string("NextRate"), next, {0, 2}, {240, 40}, 30);
    nextRate.SetColor({0.5f, 0.95f, 0.5f, 1});
    scene.nextProductionRate = &nextRate;
    PW::Label(e, "NextMaxCaption", next, {0, -40}, {240, 34}, LocalizeUtils::GetText("mine/max_storage"), 20);
    engine::Text& nextMax = PW::Label(e, std::string("NextMaxStorage"), next, {0, -73}, {240, 40}, 30);
    nextMax.SetColor({0.5f, 0.95f, 0.5f, 1});
    scene.nextMaxStorage = &nextMax;
    scene.nextMineStatPanel = &next;

    engine::GameObject& upgrading = PW::Panel(e, "Upgrading", panel, {230, -45}, {520, 56}, {0.45f, 0.3f, 0.1f, 1});
    PW::Label(e, "UpgradingCaption", upgrading, {-110, 0}, {280, 50}, LocalizeUtils::GetText("mine/upgrading"), 24);
    scene.remainingUpgradeTime = &PW::Label(e, std::string("RemainingTime"), upgrading, {140, 0}, {200, 50}, 30);
    scene.upgradingPanel = &upgrading;

    // The buttons.
    scene.collectButton = &ShopWidgets::Button(e, "ButtonCollect", panel, {90, -150}, {200, 70},
                                               LocalizeUtils::GetText("mine/button_collect"), ShopWidgets::kGreen,
                                               on(&CrystalMineScene::OnClickCollectButton));
    scene.collectDoubleButton = &ShopWidgets::Button(e, "ButtonCollectDouble", panel, {310, -150}, {220, 70},
                                                     LocalizeUtils::GetText("mine/button_collect_double"),
                                                     ShopWidgets::kOrange,
                                                     on(&CrystalMineScene::OnClickCollectDoubleButton));
    engine::Button& upgrade = ShopWidgets::Button(e, "ButtonUpgrade", panel, {200, -232}, {300, 70},
                                                  LocalizeUtils::GetText("mine/button_upgrade"), ShopWidgets::kBlue,
                                                  on(&CrystalMineScene::OnClickUpgradeButton));
    // Looked up before the price label joins the button, so that label cannot be found in its
    // place. The caption moves 50 to the left to make room for the gem and the price.
    engine::Text* upgradeCaption = upgrade.gameObject().GetComponentInChildren<engine::Text>(true);
    if (upgradeCaption) upgradeCaption->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-50, 0});
    ShopWidgets::Picture(e, "Gem", upgrade.gameObject(), {60, 0}, {72, 72}, "SpentsIcons/gem_large");
    scene.upgradePrice = &PW::Label(e, std::string("Price"), upgrade.gameObject(), {110, 0}, {80, 50}, 26);
    scene.upgradeButton = &upgrade;
    // It covers x from 50 to 350 in the same row as the two collect buttons, which span -10 to 190
    // and 200 to 420. Refresh must therefore keep them from being visible together.
    scene.decreaseTimeButton = &ShopWidgets::Button(e, "ButtonSpeedUp", panel, {200, -150}, {300, 70},
                                                    LocalizeUtils::GetText("mine/button_speed_up"),
                                                    ShopWidgets::kOrange,
                                                    on(&CrystalMineScene::OnClickUpgradeDecreaseTimeButton));
    AddCloseButton(e, root, {540, -318});
  });
}
