// The crystal mine's production and upgrades, and the shop's free rune wait,
// bundles and badge.
#include "ProfileTestSupport.h"
#include "game/config/meta/ModeData.h"
#include "game/foundation/widgets/HudWidgets.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/MineData.h"
#include "game/profile/sections/ShopData.h"

namespace {

// Checks crystal production against small level tables built in the test, then the shop's timers,
// bundles and badge on the plain profile fixture. Mine tests install a table with SetMine, after
// which production follows from the row of the current level, the time since lastCollect and the
// amount already banked. Elapsed time comes either from moving lastCollect back or from Advance.
// The fixture does not load by itself, so a test that depends on stored text calls Load after
// writing it.
class MineTest : public ProfileTest {
 protected:
  // Level rows: storage, production per hour, upgrade seconds.
  void SetMine(std::vector<std::array<int, 3>> levels) {
    std::string text = "level;storage;production_rate;gem_cost;time\n";
    // Levels are numbered from 1 in the order given, so the first row is the one a new mine uses.
    // The gem cost is a fixed 5, as these tests don't depend on it.
    int level = 1;
    for (auto& [storage, rate, time] : levels)
      text += std::to_string(level++) + ";" + std::to_string(storage) + ";" + std::to_string(rate) + ";5;" +
              std::to_string(time) + "\n";
    std::vector<std::shared_ptr<ResourcesMine::CrystalMineData>> rows;
    for (const TableRow& row : Rows(text)) rows.push_back(std::make_shared<ResourcesMine::CrystalMineData>(row));
    Data::BaseData::Instance().SetLocalData(MakeLocalTable(rows), LocalDataType::CrystalMine);
  }
  Data::MineData& Mine() { return User().CrystalMine(); }
};

TEST_F(MineTest, ProductionAndTimeToFull) {
  const struct {
    int storage, rate, banked;
    int64_t elapsed;
    int crystals;
    float raw;
    int64_t toFull;
  } cases[] = {
      {100, 60, 0, 90, 1, 1.5f, 5910},   {100, 60, 0, 36000, 100, 100, 0},
      {100, 3600, 40, 0, 40, 40, 60},    {100, 0, 10, 3600, 10, 10, std::numeric_limits<int64_t>::max()},
  };
  // At 60 an hour, 90 seconds make 1.5 crystals: 1 can be collected, and the missing 98.5 take
  // 98.5 x 60 = 5910 seconds. Ten hours would make 600 but stop at the storage of 100. With 40
  // banked at one a second, 60 seconds remain. A rate of 0 never fills the mine, which is reported
  // as the largest int64_t and avoids a division by zero.
  for (const auto& c : cases) {
    SetMine({{c.storage, c.rate, 60}});
    Mine().lastCollect = TimeManager::Instance().NowInSeconds() - c.elapsed;
    Mine().currentStorage = c.banked;
    EXPECT_EQ(Mine().GetCrystalToCollect(), c.crystals) << c.rate << " " << c.elapsed;
    EXPECT_FLOAT_EQ(Mine().GetRawCrystalToCollect(), c.raw) << c.rate << " " << c.elapsed;
    EXPECT_EQ(Mine().GetSecondsToFullMineStorage(), c.toFull) << c.rate << " " << c.elapsed;
  }
}

TEST_F(MineTest, StoredLevelsOutsideTheTableReadAnExistingRow) {
  SetMine({{100, 10, 60}, {200, 20, 60}, {300, 30, 60}});
  const struct {
    int stored, level, storage;
  } cases[] = {{0, 1, 100}, {-4, 1, 100}, {2, 2, 200}, {9, 9, 300}};
  // Levels below 1 are raised to 1 on loading. Level 9 is kept as stored, but its lookup falls
  // back to the last row, with storage 300.
  for (const auto& c : cases) {
    Data::BaseUser::ResetInstance();
    store_.SetString("crystal_mine", R"({"l":)" + std::to_string(c.stored) + "}");
    Load();
    EXPECT_EQ(Mine().level, c.level) << c.stored;
    EXPECT_EQ(Mine().GetDataByLevel()->storage, c.storage) << c.stored;
  }
  // An empty table has no row to fall back to, so the lookup gives null and the time to full must
  // cope with that by returning 0.
  Data::BaseData::Instance().SetLocalData({}, LocalDataType::CrystalMine);
  EXPECT_EQ(Mine().GetDataByLevel(), nullptr);
  EXPECT_EQ(Mine().GetSecondsToFullMineStorage(), 0);
}

TEST_F(MineTest, UpgradesFinishOnlyOnASyncedClock) {
  SetMine({{100, 3600, 7200}, {200, 3600, 7200}});
  Load();
  Mine().lastCollect = TimeManager::Instance().NowInSeconds();
  Mine().Upgrade(*Mine().GetDataByLevel());
  EXPECT_TRUE(Mine().IsUpgrading());
  Advance(3600);
  SyncClock(false);
  // Without a synced clock this may shorten the wait but must not complete the upgrade, so the
  // level stays at 1.
  Mine().DecreaseUpgradeTime();
  EXPECT_EQ(Mine().level, 1);
  SyncClock(true);
  // Just 3600 of the 7200 seconds have passed; the check succeeds because DecreaseUpgradeTime took
  // off the rest.
  EXPECT_TRUE(Mine().CheckUpgradeDone());
  EXPECT_EQ(Mine().level, 2);
  // An hour at one crystal a second would give 3600, but the amount is capped by level 1's storage
  // of 100 and not by the 200 of the new level.
  EXPECT_EQ(Mine().currentStorage, 100);  // production of the old level banked
  // The table ends at level 2, so asking for 7 leaves the level there.
  Mine().SetLevel(7);
  EXPECT_EQ(Mine().level, 2);
}

using ShopTest = ProfileTest;

TEST_F(ShopTest, FreeRuneWaitsFourHoursOfThisRun) {
  Load();
  Data::ShopData& shop = User().ShopData();
  const int64_t past = TimeManager::Instance().NowInSeconds() - 10;
  // The stored time has already passed, yet the rune is not free: setting it also starts a wait of
  // 14400 seconds in this run, which ends exactly at 14399 + 1.
  shop.SetTimeFreeOpenRune(past);
  EXPECT_FALSE(shop.CheckCanFreeOpenRune());
  Advance(14399);
  EXPECT_FALSE(shop.CheckCanFreeOpenRune());
  Advance(1);
  EXPECT_TRUE(shop.CheckCanFreeOpenRune());
  shop.SaveData();
  Data::BaseUser::ResetInstance();
  Load();
  EXPECT_TRUE(User().ShopData().CheckCanFreeOpenRune());  // a restart waits for the clock alone
  User().ShopData().SetTimeFreeOpenRune(TimeManager::Instance().NowInSeconds() + 60);
  EXPECT_FALSE(User().ShopData().CheckCanFreeOpenRune());
}

TEST_F(ShopTest, FreeRuneBadgeReachesTheShopBadge) {
  Load();
  engine::GameObject& dot = engine_.CreateObject("dot");
  engine::GameObject& holder = engine_.CreateObject("badge");
  // The holder stays inactive until Type and Go are set, so the badge has both when it becomes
  // active.
  holder.SetActive(false);
  BadgeUI& badge = holder.AddComponent<BadgeUI>();
  badge.Type = BadgeType::Shop;
  badge.Go = &dot;
  holder.SetActive(true);
  // Turned off by hand, so that the dot can be lit by nothing but the notification posted next.
  dot.SetActive(false);
  NotificationCenter::PostNotificationBadge(BadgeType::Shop, User().ShopData().GetCountNotifyBadge());
  EXPECT_TRUE(dot.activeSelf());
  User().ShopData().SetTimeFreeOpenRune(TimeManager::Instance().NowInSeconds() + 60);
  NotificationCenter::PostNotificationBadge(BadgeType::Shop, User().ShopData().GetCountNotifyBadge());
  EXPECT_FALSE(dot.activeSelf());
}

// An empty id adds no entry, while buying "pack" twice keeps one entry and counts 2.
TEST_F(ShopTest, PurchasesIgnoreEmptyIds) {
  Load();
  Data::ShopData& shop = User().ShopData();
  shop.AddItemPurchase("");
  shop.AddItemPurchase("pack");
  shop.AddItemPurchase("pack");
  EXPECT_EQ(shop.Items().size(), 1u);
  EXPECT_EQ(shop.Items().at("pack"), 2);
  EXPECT_FALSE(shop.CheckItemPurchased(""));
}

}  // namespace

namespace {

TEST_F(ShopTest, SaleBundlesAndTheChampionOffer) {
  Load();
  Data::ShopData& shop = User().ShopData();
  LocalData::SaleBundleItemData heroOffer, starter, pack;
  heroOffer.SetId(7);
  starter.SetId(0);
  pack.SetId(3);
  pack.productID = "pack";
  pack.consumable = 1;
  EXPECT_TRUE(shop.CheckOpenSalebundle(&heroOffer));  // hero 6 locked, whatever the stars
  EXPECT_FALSE(shop.CheckOpenSalebundle(&pack));      // map 4 not cleared
  EXPECT_FALSE(shop.CheckOpenSalebundleChampion());
  // One star on map 4 opens both the pack and the champion offer, and the champion offer in turn
  // hides the starter bundle.
  User().InfoData().Maps[4].Star = 1;
  EXPECT_TRUE(shop.CheckOpenSalebundleChampion());
  EXPECT_FALSE(shop.CheckOpenSalebundle(&starter));  // the champion offer is on show
  EXPECT_TRUE(shop.CheckOpenSalebundle(&pack));
  shop.AddItemPurchase("pack");
  EXPECT_FALSE(shop.CheckOpenSalebundle(&pack));
  // A deadline one second in the past ends the champion offer, which lets the starter bundle show
  // again.
  shop.SetTimeRemainSalebundleChampion(TimeManager::Instance().NowInSeconds() - 1);
  EXPECT_FALSE(shop.CheckOpenSalebundleChampion());
  EXPECT_TRUE(shop.CheckOpenSalebundle(&starter));
  // Owning hero 6 closes the bundle with id 7, whose purpose is gone.
  User().InfoData().Heroes[6].Unlock = 1;
  EXPECT_FALSE(shop.CheckOpenSalebundle(&heroOffer));
  EXPECT_FALSE(shop.CheckOpenSalebundle(nullptr));
}

}  // namespace
