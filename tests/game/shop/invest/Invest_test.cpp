// The invest plan on the real world map: its button's label, the payouts by
// taps (one claim each), the screen's days and the offer while no plan runs;
// a payout killed at its store write pays the day once.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "engine/storage/SqliteKeyValueStore.h"
#include "game/profile/sections/Daily.h"
#include "game/profile/sections/Money.h"
#include "game/profile/sections/ShopData.h"
#include "game/shop/Shop.h"
#include "game/shop/invest/InvestScene.h"
#include "game/worldmap/WorldMapWorld.h"
#include "support/StoreWrites.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

// Drives the world map's invest button by taps and checks what the player's profile, the labels
// and the scene stack hold afterwards. A test begins with OpenMap, which seeds the profile during
// boot and brings up the map; TapInvest then acts on that state while Label, TextOf and Ticks read
// the result. Expectations go through User(), and Load() fills it again from the store PlayerPrefs
// is bound to. The last test binds a SQLite file instead and lets a forked child die during the
// payout, so there the order of binding, resetting and loading matters.
class InvestTest : public WorldMapWorld {
 protected:
  InvestTest() {
    engine_.Service<LocalizationService>().store.LoadFolder(std::filesystem::path(TD_DATA_DIR) / "texts");
    engine_.Service<LocalizationService>().store.SetCurrentLanguage("en");
    Shop::Install(engine_);
  }
  ~InvestTest() override { Shop::Uninstall(); }

  // The map with `left` payouts left and today's payout open or taken.
  void OpenMap(int left, bool today) {
    SetOnline(true);
    // The values are set while booting, so they stand before the map is shown. A `left` of 30 with
    // `today` true is a plan that has paid nothing yet.
    BootToMenu([&](Data::BaseUser& user) {
      StarMaps(user, 1);
      user.Daily().Rollup().received = true;  // no calendar over the map
      user.Daily().SetCanReceiveInvest(today);
      user.ShopData().SetNumberInvestRemain(left);
    });
    Stack().CloseAllPopUp();
    Run(0.5);
    SyncClock(true);
    PressPlay();
    ASSERT_TRUE(WorldMapShown());
    Map().UpdateBadge();
    Run(0.2);
  }
  std::string Label(const char* child) {
    // A missing object and one hidden by itself or by a parent give the same "<hidden>", so an
    // expectation of it does not tell the cases apart.
    engine::GameObject* object = Find(WorldMapController::kName, std::string("Bottom/ButtonInvest/InvestLabel/") + child);
    if (!object || !object->activeInHierarchy()) return "<hidden>";
    return object->GetComponent<engine::Text>()->text();
  }
  std::string TextOf(const char* scene, const std::string& path) {
    engine::GameObject* object = Find(scene, path);
    engine::Text* text = object ? object->GetComponentInChildren<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  // What the tap does follows from the profile: it pays when today is open, shows the plan's
  // screen when today is taken, and shows the offer when no payouts are left.
  void TapInvest() {
    Tap(WorldMapController::kName, "Bottom/ButtonInvest");
    Run(0.8);
  }
  int Ticks() {
    int ticks = 0;
    for (int i = 0; i < InvestPayout::kDays; ++i) {
      engine::GameObject* check = Find(InvestScene::kName, "Panel/Day" + std::to_string(i) + "/Check");
      // activeSelf reads the tick's own switch, whatever its parents do; a missing tick counts as
      // 0.
      ticks += check && check->activeSelf();
    }
    return ticks;
  }
};

TEST_F(InvestTest, ABegunPlanPaysDayOneThenCountsDownToUtcMidnightAndTicksIt) {
  OpenMap(30, true);
  EXPECT_EQ(Label("NumberDay"), "30/30");
  const float gems = User().MoneyData().Gem();
  const auto day1 = InvestPayout::Package(0);
  ASSERT_TRUE(day1);
  TapInvest();
  EXPECT_EQ(User().ShopData().NumberInvestRemain(), 29);
  EXPECT_FALSE(User().Daily().IsCanReceiveInvest());
  EXPECT_FLOAT_EQ(User().MoneyData().Gem(), gems + day1->GetGifts().front()->Quantity());
  EXPECT_TRUE(Stack().IsSceneActive("RewardGiftPopupScene"));
  Stack().CloseAllPopUp();
  Run(0.4);
  // 10:00:00 UTC and the frames since: just under 14 hours to the end of the UTC day.
  EXPECT_EQ(Label("TimeRemain").substr(0, 7), "13:59:5");
  // Stored together.
  Load();
  EXPECT_EQ(User().ShopData().NumberInvestRemain(), 29);
  EXPECT_FALSE(User().Daily().IsCanReceiveInvest());

  TapInvest();  // taken today: the plan's screen
  ASSERT_TRUE(Stack().IsSceneActive(InvestScene::kName));
  // 29 of 30 left means one day paid, so one tick and "Day 2" as today.
  EXPECT_EQ(Ticks(), 1);
  EXPECT_TRUE(Find(InvestScene::kName, "Panel/Day0/Check")->activeSelf());
  EXPECT_EQ(TextOf(InvestScene::kName, "Panel/Today/Day"), "Day 2");
}

TEST_F(InvestTest, TheLastPayoutEndsThePlanAndZeroLeftShowsDayOneAndOffersItAgain) {
  OpenMap(1, true);
  EXPECT_EQ(Label("NumberDay"), "1/30");
  TapInvest();
  EXPECT_EQ(User().ShopData().NumberInvestRemain(), 0);
  Stack().CloseAllPopUp();
  Run(0.4);
  Map().UpdateBadge();
  Run(0.2);
  EXPECT_EQ(Label("NumberDay"), "<hidden>");
  TapInvest();  // no plan: the offer
  ASSERT_TRUE(Stack().IsSceneActive(RequireBuyInvestScene::kName));
  EXPECT_EQ(TextOf(RequireBuyInvestScene::kName, "Panel/ButtonBuy"), "$4.99");
  Stack().CloseAllPopUp();
  Run(0.4);
  // Opened directly, because with no plan the button leads to the offer.
  Stack().AddScreen(InvestScene::kName);
  Run(0.8);
  // Zero left is not shown as thirty paid days: 30 - 0 would tick the whole plan.
  EXPECT_EQ(Ticks(), 0);
  EXPECT_EQ(TextOf(InvestScene::kName, "Panel/Today/Day"), "Day 1");
}

TEST_F(InvestTest, APayoutKilledAtAnyOfItsWritesPaysTheDayOnce) {
  OpenMap(30, true);
  const float day1 = static_cast<float>(InvestPayout::Package(0)->GetGifts().front()->Quantity());
  // With a payout of one write, round 1 dies before it and round 2 runs through and ends the loop.
  // A payout of two writes would first survive in round 3 and fail the check on `at`.
  for (int at = 1; at <= 3; ++at) {
    SCOPED_TRACE("killed before write " + std::to_string(at));
    engine::TempFolder folder;
    const std::filesystem::path file = folder.path() / "prefs.sqlite";
    float gems = 0;
    {
      // This connection closes with its block, before the fork, since an open SQLite connection
      // must not be carried into a child process.
      engine::SqliteKeyValueStore stored(file, engine_.log());
      PlayerPrefs::Bind(&stored);
      User().Daily().SetCanReceiveInvest(true);
      User().ShopData().SetNumberInvestRemain(30);
      User().SaveData();
      gems = User().MoneyData().Gem();
      // PlayerPrefs holds a pointer to the local store, so it is pointed back before that store is
      // destroyed.
      PlayerPrefs::Bind(&store_);
    }
    // Empties the stdio buffers, or the child would inherit a copy of output still waiting in
    // them.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      ::alarm(60);
      {
        engine::SqliteKeyValueStore stored(file, engine_.log());
        test_support::StoreWrites writes(stored);
        writes.killAt = at;
        PlayerPrefs::Bind(&writes);
        // Drops the profile inherited through the fork, so Load() fills a new one from the file.
        Data::BaseUser::ResetInstance();
        Load();
        TapInvest();
        PlayerPrefs::Bind(&store_);
      }
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Only SIGKILL counts as the planned death; a child ended by its alarm or by _exit is not
    // `killed`.
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    engine::SqliteKeyValueStore stored(file, engine_.log());
    PlayerPrefs::Bind(&stored);
    Data::BaseUser::ResetInstance();
    Load();
    // The next start: a tap takes the day only if it is still open.
    Stack().CloseAllPopUp();
    Run(0.3);
    Map().UpdateBadge();
    TapInvest();
    Stack().CloseAllPopUp();
    Run(0.3);
    // Resets once more so that the checks see what was stored, not what the tap left in memory.
    Data::BaseUser::ResetInstance();
    Load();
    EXPECT_EQ(User().ShopData().NumberInvestRemain(), 29);
    EXPECT_FLOAT_EQ(User().MoneyData().Gem(), gems + day1);
    PlayerPrefs::Bind(&store_);
    if (!killed) {
      EXPECT_EQ(at, 2);  // the whole payout is one write
      break;
    }
  }
}

}  // namespace
