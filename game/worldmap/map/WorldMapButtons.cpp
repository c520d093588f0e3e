// The world map's buttons, red-dot badges and sale offers.
#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "game/config/ConfigStatics.h"
#include "game/config/meta/BaseItemData.h"
#include "game/config/meta/ShopData.h"
#include "game/config/names/GameConstants.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/NotificationCenter.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/shell/SceneUtils.h"
#include "game/foundation/text/GlobalFunction.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/BaseUser.h"
#include "game/profile/PlayerPrefs.h"
#include "game/profile/net/DataService.h"
#include "game/profile/rewards/ProfileClaim.h"
#include "game/profile/rewards/RewardUtils.h"
#include "game/profile/sections/AnalyticsData.h"
#include "game/profile/sections/Daily.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/MineData.h"
#include "game/profile/sections/Money.h"
#include "game/profile/sections/ShopData.h"
#include "game/worldmap/hooks/WorldMapHooks.h"
#include "game/worldmap/map/WorldMapController.h"
#include "game/worldmap/widgets/SideItems.h"

using WorldMap::TimedEventKind;
using WorldMap::WorldMapHooks;

namespace {

SSSceneManager* Stack() { return SSSceneManager::Instance(); }

// Without a scene stack the request is dropped silently, so the button handlers need no check of
// their own.
void AddScreen(std::string_view scene, std::any value = {}) {
  if (SSSceneManager* stack = Stack()) stack->AddScreen(std::string(scene), std::move(value));
}

void PopUp(std::string_view scene, std::any value = {}) {
  if (SSSceneManager* stack = Stack()) stack->PopUp(std::string(scene), std::move(value));
}

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// Callers must test the result for null before they use the row.
std::shared_ptr<LocalData::SaleBundleItemData> SaleBundleRow(int row) {
  return Data::BaseData::Instance().GetLocalData<LocalData::SaleBundleItemData>(LocalDataType::ShopSaleBundle, row);
}

// A missing row counts as a limit of 0, so the badge count can still be computed.
int FacebookLimit(int row) {
  auto limit = Data::BaseData::Instance().GetLocalData<LocalData::BaseItemData>(LocalDataType::Facebook, row);
  return limit ? limit->Quantity() : 0;
}

}  // namespace

// ---- buttons ----

void WorldMapController::OnClickBtnSetting() {
  // The settings screen keeps this callback, which may run after the map is gone; the handle then
  // turns it into a no-op.
  engine::Handle<WorldMapController> self(this);
  WorldMapSettingData settings;
  settings.Callback = [self](Gameplay::PopupCallbackType type) {
    if (self) self->HandleReloadWorldmap(type);
  };
  AddScreen(SceneNameConstants::WORLD_MAP_SETTING, std::any(settings));
}

void WorldMapController::OnClickBtnFacebook() { PopUp(SceneNameConstants::FACEBOOK); }
void WorldMapController::OnClickBtnRune() { AddScreen(SceneNameConstants::RUNE); }
void WorldMapController::OnClickBtnShopScene() { SceneUtils::GoToShop(-1); }
void WorldMapController::OnClickBtnRollup() { PopUp(SceneNameConstants::ROLLUP_POPUP); }
void WorldMapController::OnClickBtnVip() { AddScreen(SceneNameConstants::VIP); }
void WorldMapController::OnClickMineBtn() { AddScreen(SceneNameConstants::CRYSTAL_MINE); }
void WorldMapController::OnClickBtnTrialHero() { AddScreen(SceneNameConstants::TRIAL_HERO); }
void WorldMapController::OnClickBtnRewardVideo() { AddScreen(SceneNameConstants::REWARD_VIDEO); }

// AddCountedScreen takes a plain char pointer, so the length is lost at data(): the scene
// constants used this way must be null-terminated, as a whole string literal is.
void WorldMapController::OnClickBtnHeroScene() {
  AddCountedScreen(SceneNameConstants::HERO_ROOM.data(), static_cast<int>(Data::SessionType::HeroScene));
}
void WorldMapController::OnClickBtnUpgradeScene() {
  AddCountedScreen(SceneNameConstants::UPGRADE.data(), static_cast<int>(Data::SessionType::UpgradeScene));
}
void WorldMapController::OnClickBtnQuestScene() {
  AddCountedScreen(SceneNameConstants::QUEST.data(), static_cast<int>(Data::SessionType::QuestScene));
}
void WorldMapController::OnClickBtnEncyclopediaScene() {
  AddCountedScreen(SceneNameConstants::ENCYCLOPEDIA.data(), static_cast<int>(Data::SessionType::EncyclopediaScene));
}

// The screen counts one visit and the seconds it stayed open.
void WorldMapController::AddCountedScreen(const char* scene, int sessionType) {
  SSSceneManager* stack = Stack();
  if (!stack) return;
  // The first callback starts the time count and the second reads it back in seconds. sessionType
  // is captured by value because both run after this function has returned.
  stack->AddScreen(
      scene, {}, [](SSController*) { TimeManager::Instance().SetTimeCountCurrent(); },
      [sessionType](SSController*) {
        Data::AnalyticsData& analytics = BaseUser::Instance().AnalyticData();
        analytics.SetSession(1, static_cast<double>(TimeManager::Instance().GetTimeCountSeconds()),
                             static_cast<Data::SessionType>(sessionType));
        analytics.SaveData();
      });
}

void WorldMapController::OnClickBtnTournament() {
  // The map requirement is tested before the version, so a player who is not far enough gets the
  // notice without a version check. The constant is a zero-based map index, hence the + 1 in the
  // text.
  if (!WorldMapHooks::CheckOpenTournament()) {
    PopUpUtils::ShowNotifyPopup(
        LocalizeUtils::GetFormattedText("social/require_pass_map", {ConfigStatics::TOURNAMENT_REQUIRED_MAP + 1}));
    return;
  }
  // An earlier successful check opens the screen directly. Otherwise it opens from the callback,
  // and a failed check opens nothing. The callback captures nothing, so it does not depend on this
  // controller still existing.
  if (DataService::Instance().CheckVerifySuccess()) {
    AddScreen(SceneNameConstants::TOURNAMENT);
    return;
  }
  DataService::Instance().CheckVerifyVersion([](bool verified) {
    if (verified) AddScreen(SceneNameConstants::TOURNAMENT);
  });
}

// Ids 0 and 1 are the beginner and expert rows and open as they are. Any higher id stands for the
// champion offer, and the row is looked up again at the tap: id 2 tapped while row 5 is the open
// one shows row 5. Negative ids are ignored.
void WorldMapController::OnClickBtnSalebundle(int id) {
  if (id < 0) return;
  if (id <= 1) {
    if (auto row = SaleBundleRow(id)) AddScreen(SceneNameConstants::SHOP_SALE_BUNDLE, std::any(row));
    return;
  }
  const int index = GetOpenSaleBundlLimited();
  auto row = index >= 0 ? SaleBundleRow(index) : nullptr;
  // The offer may have closed since the badges were last refreshed, for example because the player
  // unlocked its hero. The stale button is hidden instead of opening a screen.
  if (!row) {
    SetActive(championBundle.Get(), false);
    return;
  }
  // The scene depends on the row. These four cases are the rows GetOpenSaleBundlLimited can
  // return, so a row added there needs a case here too, or its tap does nothing.
  switch (index) {
    case 3:
    case 4: OpenSalebundleRow(SceneNameConstants::SHOP_SALE_BUNDLE.data(), row); break;
    case 5: OpenSalebundleRow(SceneNameConstants::SHOP_SALE_BUNDLE_MULTI_HERO.data(), row); break;
    case 2: OpenSalebundleRow(SceneNameConstants::SHOP_SALE_BUNDLE_NOT_HERO.data(), row); break;
    default: break;
  }
}

void WorldMapController::OpenSalebundleRow(const char* scene,
                                           const std::shared_ptr<LocalData::SaleBundleItemData>& row) {
  // The any holds the shared pointer itself, not the row, so the receiving screen must cast to
  // exactly std::shared_ptr<LocalData::SaleBundleItemData>.
  AddScreen(scene, std::any(row));
}

// A tap ends in one of three ways: the purchase screen while the plan can be bought, the plan's
// own screen when nothing can be collected now, or the payout itself. The last two go through
// ExecuteIfSyncedTime, as the payout hangs on a daily flag.
void WorldMapController::OnClickBtnInvest() {
  if (BaseUser::Instance().ShopData().CheckCanBuyInvest()) {
    AddScreen(SceneNameConstants::REQUIRE_BUY_INVEST);
    return;
  }
  engine::Handle<WorldMapController> self(this);
  TimeManager::Instance().ExecuteIfSyncedTime([self] {
    Data::ShopData& shop = BaseUser::Instance().ShopData();
    if (!shop.CheckCanReceiveInvest()) {
      AddScreen(SceneNameConstants::INVEST);
      return;
    }
    // Read once, before the claim lowers the stored number. Both calls below need this same value
    // to find the same gift row.
    const int left = shop.NumberInvestRemain();
    UpdateInvestReceiveData(left);
    // The claim above works on the profile and needs no controller; the popup and badge do, so
    // they are skipped when the map has gone.
    if (self) self->UpdateInvestReceiveUI(left);
  });
}

// Stores one payout; left is the number remaining before it. The row is the number of payouts
// already made: with left equal to INVEST_MAX_NUMBER_DAY it is row 0, with left 1 the last row.
// The clamp keeps a count outside that range on an existing index, so left 0 also gives the last
// row.
void WorldMapController::UpdateInvestReceiveData(int left) {
  auto row = Data::BaseData::Instance().GetLocalData<LocalData::InvestItemData>(
      LocalDataType::GiftInvest, std::clamp(ConfigStatics::INVEST_MAX_NUMBER_DAY - left, 0,
                                            ConfigStatics::INVEST_MAX_NUMBER_DAY - 1));
  Data::BaseUser& user = BaseUser::Instance();
  // One claim: the day's flag, the payouts left and the gifts are stored together.
  ProfileClaim::Run("invest payout", [&](ProfileClaim& claim) {
    user.Daily().SetCanReceiveInvest(false);
    user.ShopData().SetNumberInvestRemain(left - 1);
    if (row) RewardUtils::AddData(row->GetGifts(), true);
    else Log::Error("[WorldMap] no invest payout row for " + std::to_string(left) + " payouts left");
    claim.Write(user.Daily());
    claim.Write(user.ShopData());
  });
}

// Takes the count from before the claim, like UpdateInvestReceiveData. Passing the lowered one
// would show the next payout's gifts. Call it after the data is stored, because the badge refresh
// reads the daily flag and the remaining count back from the profile.
void WorldMapController::UpdateInvestReceiveUI(int left) {
  auto row = Data::BaseData::Instance().GetLocalData<LocalData::InvestItemData>(
      LocalDataType::GiftInvest, std::clamp(ConfigStatics::INVEST_MAX_NUMBER_DAY - left, 0,
                                            ConfigStatics::INVEST_MAX_NUMBER_DAY - 1));
  if (row) PopUpUtils::ShowGiftPopup(std::any(row->GetGifts()));
  UpdateBadgeInvest();
}

void WorldMapController::OnClickBtnEvent() {
  WorldMapHooks::LogEvent("click_event_btn");
  // A connection is demanded just while the event data is not up to date. The click is logged
  // before this test, so blocked taps are counted too.
  if (!WorldMapHooks::IsUpdateEvent() && !GlobalFunction::IsConnect()) {
    PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("social/connect_internet"));
    return;
  }
  // Two gates in a row: synced time first, then the version check. The screen opens if both pass.
  TimeManager::Instance().ExecuteIfSyncedTime([] {
    DataService::Instance().CheckVerifyVersion([](bool verified) {
      if (verified) AddScreen(SceneNameConstants::EventScene);
    });
  });
}

// ---- badges ----

void WorldMapController::UpdateBadge() {
  // The crystal mine's badge is not in this list; UpdateBadgeCrystalMine has to be called on its
  // own.
  UpdateBadgeQuest();
  UpdateBadgeHero();
  UpdateBadgeUpgrade();
  UpdateBadgeFacebook();
  UpdateBadgeSalebundle();
  UpdateBadgeTournament();
  UpdateBadgeRewardVideo();
  UpdateBadgeShop();
  UpdateBadgeInvest();
  UpdateBadgeVip();
  UpdateBadgeTrialHero();
  UpdateBadgeEvent();
}

void WorldMapController::UpdateBadgeQuest() {
  NotificationCenter::PostNotificationBadge(BadgeType::Quest, WorldMapHooks::HasQuestToReceive() ? 1 : 0);
}

// The badge is a sum over unlocked heroes: two of them returning 1 and 3 give 4, and locked heroes
// add nothing.
void WorldMapController::UpdateBadgeHero() {
  int points = 0;
  for (Data::HeroItem& hero : BaseUser::Instance().InfoData().Heroes)
    if (hero.IsUnlocked()) points += hero.UpdatePointSkill();
  NotificationCenter::PostNotificationBadge(BadgeType::HeroRoom, points);
}

void WorldMapController::UpdateBadgeUpgrade() {
  NotificationCenter::PostNotificationBadge(BadgeType::Upgrade, BaseUser::Instance().InfoData().CheckCanUpgrade() ? 1 : 0);
}

void WorldMapController::UpdateBadgeFacebook() {
  // The limits go in by position and not in row order: rows 2, 1, 0, 3. Swapping two would compare
  // a counter with another one's limit.
  const int count = BaseUser::Instance().GetCountNotifyFacebook(FacebookLimit(2), FacebookLimit(1), FacebookLimit(0),
                                                                FacebookLimit(3));
  NotificationCenter::PostNotificationBadge(BadgeType::Facebook, count);
}

void WorldMapController::UpdateBadgeSalebundle() {
  Data::ShopData& shop = BaseUser::Instance().ShopData();
  auto beginner = SaleBundleRow(0);
  auto expert = SaleBundleRow(1);
  SetActive(beginnerPack.Get(), beginner && shop.CheckOpenSalebundle(beginner.get()));
  SetActive(expertPack.Get(), expert && shop.CheckOpenSalebundle(expert.get()));
  const bool champion = shop.CheckOpenSalebundleChampion();
  SetActive(championBundle.Get(), champion);
  // While the offer is closed its stored time and type stay untouched.
  if (!champion) return;
  const int saleType = GetOpenSaleBundlLimited();
  // A new period starts when the old one has run out or another row has become the open one. If
  // type 5 is stored and the player unlocks a hero of row 5, the lookup may return 3; the types
  // differ, so the full duration starts again for row 3.
  if (shop.TimeRemainSalebundleChampion() <= 0 || shop.SalebundleChampionType() != saleType) {
    // The setter is given the end moment, now plus the duration, while the getter is read as the
    // time left.
    shop.SetTimeRemainSalebundleChampion(TimeManager::Instance().NowInSeconds() +
                                         ConfigStatics::SALE_BUNDLE_CHAMPION_DURATION);
    shop.SetTypeSalebundleChampion(saleType);
    shop.SaveData();
  }
  WorldMapHooks::UpdateChampionTimeRemain(championBundle.Get(), shop.TimeRemainSalebundleChampion());
}

// The order of the list is the priority: row 5 wins over 3, then 4, then 2. If a hero of row 5 is
// already unlocked and row 3 qualifies, the result is 3. With no open row it is -1, which callers
// must handle.
int WorldMapController::GetOpenSaleBundlLimited() {
  for (int row : {5, 3, 4, 2})
    if (CheckOpenSaleBundleLimited(row)) return row;
  return -1;
}

bool WorldMapController::CheckOpenSaleBundleLimited(int rowIndex) {
  auto row = SaleBundleRow(rowIndex);
  if (!row) return false;
  const Data::Info& info = BaseUser::Instance().InfoData();
  // One hero already owned rules out the whole row. Empty entries are skipped, and a row without
  // heroes depends on the champion offer alone.
  for (const auto& hero : row->GetHeros())
    if (hero && info.CheckUnlockHero(hero->Id())) return false;
  return BaseUser::Instance().ShopData().CheckOpenSalebundleChampion();
}

void WorldMapController::UpdateBadgeTournament() {
  // A preference not yet written reads as 0, so the badge invites the player once the required map
  // is unlocked. Together with a waiting reward the count is 2.
  const bool firstOpen = PlayerPrefs::GetInt(PlayerPrefsConstants::TOURNAMENT_FIRST_OPEN_DATA, 0) == 0 &&
                         BaseUser::Instance().InfoData().CheckUnlockMap(ConfigStatics::TOURNAMENT_REQUIRED_MAP);
  const int count = (WorldMapHooks::CanReceiveTournamentReward() ? 1 : 0) + (firstOpen ? 1 : 0);
  NotificationCenter::PostNotificationBadge(BadgeType::TournamentReward, count);
  // The lock sign stays while the tournament is closed.
  if (WorldmapTournamentItemUI* item = tournamentItem.Get()) SetActive(item->lockGo.Get(), !WorldMapHooks::CheckOpenTournament());
}

void WorldMapController::UpdateBadgeRewardVideo() {
  const bool waiting = WorldMapHooks::IsRewardVideoGiftWaiting();
  const bool left = BaseUser::Instance().Daily().Ads().IsCanReward();
  // Equals one point for a waiting gift plus one for a video still available: neither gives 0,
  // either one gives 1, both give 2. At 0 the side item is hidden as well.
  const int count = !left ? (waiting ? 1 : 0) : (waiting ? 2 : 1);
  NotificationCenter::PostNotificationBadge(BadgeType::AdsRewardVideo, count);
  SetActive(adsItem.Get(), count != 0);
}

void WorldMapController::UpdateBadgeShop() {
  NotificationCenter::PostNotificationBadge(BadgeType::Shop, BaseUser::Instance().ShopData().GetCountNotifyBadge());
}

void WorldMapController::UpdateBadgeInvest() {
  Data::BaseUser& user = BaseUser::Instance();
  // Both conditions are needed: the daily flag alone would still light the badge after the last
  // payout.
  const bool payout = user.Daily().IsCanReceiveInvest() && user.ShopData().NumberInvestRemain() > 0;
  NotificationCenter::PostNotificationBadge(BadgeType::Invest, payout ? 1 : 0);
  WorldMapHooks::RefreshInvest(investItem.Get());
}

void WorldMapController::UpdateBadgeVip() {
  NotificationCenter::PostNotificationBadge(BadgeType::Vip, BaseUser::Instance().MoneyData().GetBadgeVip() ? 1 : 0);
}

void WorldMapController::UpdateBadgeTrialHero() {
  NotificationCenter::PostNotificationBadge(BadgeType::TrialHero,
                                            BaseUser::Instance().Daily().TrialHero().CheckCanReceive() ? 1 : 0);
}

void WorldMapController::UpdateBadgeEvent() {
  static constexpr TimedEventKind kKinds[] = {TimedEventKind::Triple, TimedEventKind::ChallengeSeven,
                                              TimedEventKind::Online, TimedEventKind::Activity};
  int open = 0;
  for (TimedEventKind kind : kKinds) open += WorldMapHooks::IsOpenEvent(kind) ? 1 : 0;
  // Open events count themselves only while the notice is on; their collectable rewards are added
  // below in either case. With two events open and 3 rewards waiting, the badge shows 5 with the
  // notice and 3 without.
  int count = WorldMapHooks::IsNotifyOpenEventScene() ? open : 0;
  // Until the event data is up to date the button keeps its current state, so a zero from data not
  // yet loaded doesn't hide it.
  if (WorldMapHooks::IsUpdateEvent()) SetActive(eventBtnGo.Get(), open > 0);
  for (TimedEventKind kind : kKinds)
    if (WorldMapHooks::IsOpenEvent(kind)) count += WorldMapHooks::CountEventCanReceive(kind);
  NotificationCenter::PostNotificationBadge(BadgeType::Event, count);
}

void WorldMapController::UpdateBadgeCrystalMine() {
  const int full = BaseUser::Instance().CrystalMine().IsMineStorageFull() ? 1 : 0;
  // Posts on a change only, so frequent calls are cheap. crystalMineBadge_ has to match the last
  // posted value: posting this badge elsewhere without setting it would suppress a needed update.
  if (full == crystalMineBadge_) return;
  crystalMineBadge_ = full;
  NotificationCenter::PostNotificationBadge(BadgeType::CrystalMine, full);
}

// ---- timed events ----

void WorldMapController::UpdateAllEvent() {
  // Removing before adding keeps a single subscription however often this is called; otherwise one
  // restore would run the handler several times.
  EventManager::OnRestoreData.Remove(this, &WorldMapController::HandleOnRestoreData);
  EventManager::OnRestoreData.Add(this, &WorldMapController::HandleOnRestoreData);
  restoreSubscribed_ = true;
  engine::Handle<WorldMapController> self(this);
  // The reply may arrive after the map has closed, hence the handle. Its flag is ignored, so the
  // badge is refreshed on success and failure alike.
  WorldMapHooks::GetAllEvent(
      [self](bool) {
        if (self) self->UpdateBadgeEvent();
      },
      false);
}

// Restored data makes the loaded event state out of date. Clearing the flag brings back the
// connection test in OnClickBtnEvent and stops UpdateBadgeEvent from changing the button; it does
// not request the events again.
void WorldMapController::HandleOnRestoreData() { WorldMapHooks::SetUpdateEvent(false); }
