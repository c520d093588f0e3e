// The crystal mine popup by taps: production and the time to full, the VIP
// bonus and the doubled collection, collecting while upgrading, upgrades paid
// once however often the question is answered, the shop when gems are short,
// the speed-up, and each answer a video can give.
#include "ShopWorld.h"
#include "game/shop/mine/CrystalMineScene.h"

namespace {

// Records the tab the shop was asked to open on.
class ShopStandIn : public engine::ComponentT<ShopStandIn, SSController> {
 public:
  static inline std::vector<int> tabs;
  void OnSet(const std::any& data) override {
    if (const int* tab = std::any_cast<int>(&data)) tabs.push_back(*tab);
  }
};

class MineScreenTest : public ShopWorld {
 protected:
  MineScreenTest() {
    // Level 1: storage 100, 60 an hour; level 2 costs 50 gems and 2 h; level 3 costs 80 gems.
    SetMine({{100, 60, 0, 0}, {200, 120, 50, 7200}, {400, 240, 80, 3600}});
    ShopStandIn::tabs.clear();
    engine_.scenes().Register("ShopScene", [](engine::Engine& e, engine::Scene&) {
      auto& canvas = engine::CreateCanvas(e, "ShopScene");
      canvas.gameObject().AddComponent<SSRoot>();
      canvas.gameObject().AddComponent<ShopStandIn>();
    });
  }
  CrystalMineScene& Screen() { return *Controller<CrystalMineScene>(CrystalMineScene::kName); }
  Data::MineData& Mine() { return User().CrystalMine(); }
  void OpenMine() { Open("ButtonMine", CrystalMineScene::kName); }
  // Collects by the button and lets the gift popup show; the crystals it gave.
  float Collect(const char* button) {
    const float before = Money().Crystal();
    Tap(CrystalMineScene::kName, std::string("Panel/") + button);
    Run(1.5);  // a video shows for 1 s
    return Money().Crystal() - before;
  }
  void SetVipLevel(float points) {
    Money().SetVipPoint(points);
    Run(0.2);
    CloseNotices();
  }
};

TEST_F(MineScreenTest, ProductionTimeToFullAndTheFullStorage) {
  Boot();
  CollectedAgo(30 * 60);
  OpenMine();
  CrystalMineScene& screen = Screen();
  EXPECT_EQ(screen.currentStorage->text(), "30/100");
  EXPECT_EQ(screen.timeToFullMineStorage->text(), "01:10:00");  // 70 crystals at 60 an hour: 4,200 s
  EXPECT_EQ(screen.currentProductionRate->text(), "60/ 1h");
  EXPECT_EQ(screen.currentMaxStorage->text(), "100");
  EXPECT_EQ(screen.nextProductionRate->text(), "120/ 1h");
  EXPECT_EQ(screen.nextMaxStorage->text(), "200");
  EXPECT_EQ(screen.upgradePrice->text(), "50");
  EXPECT_EQ(screen.level->text(), "Level 1");
  EXPECT_FLOAT_EQ(screen.currentStorageProgress->transform().localScale().x, 0.3f);
  EXPECT_FALSE(Mine().IsMineStorageFull());
  // The popup follows the clock while open.
  Advance(2 * 3600);
  Run(0.1);
  EXPECT_EQ(screen.currentStorage->text(), "100/100");
  EXPECT_EQ(screen.timeToFullMineStorage->text(), "00:00:00");
  EXPECT_TRUE(Mine().IsMineStorageFull());  // the world map's badge
  EXPECT_FLOAT_EQ(screen.currentStorageProgress->transform().localScale().x, 1);
}

TEST_F(MineScreenTest, TheVipBonusRoundsHalvesToEvenAndTheVideoDoublesIt) {
  SetVipLevel(500);  // VIP 2: the mine's 10 %
  Boot();
  struct Case {
    int ready;
    const char* button;
    float given;
  };
  // 25 + 2.5 = 27.5 gives 28; 15 + 1.5 = 16.5 gives 16; doubled after a video: 56 and 32.
  const Case cases[] = {{25, "ButtonCollect", 28}, {15, "ButtonCollect", 16}, {25, "ButtonCollectDouble", 56},
                        {15, "ButtonCollectDouble", 32}};
  OpenMine();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button + std::to_string(c.ready));
    CollectedAgo(c.ready * 60);
    Run(0.1);
    EXPECT_EQ(Screen().vipBonus->text(), "Bonus +10%");
    EXPECT_EQ(Collect(c.button), c.given);
    EXPECT_EQ(Mine().GetCrystalToCollect(), 0);  // the storage emptied with the same claim
    EXPECT_EQ(store_.GetString("money"), Money().ToJsonText());
    EXPECT_EQ(store_.GetString("crystal_mine"), Mine().ToJsonText());
    CloseNotices();
  }
  EXPECT_EQ(hooks_.Count("crystal_mine_collect"), 2);
  EXPECT_EQ(hooks_.Count("crystal_mine_collect_double"), 2);
}

TEST_F(MineScreenTest, EachVideoAnswerOfTheDoubleCollection) {
  Boot();
  OpenMine();
  struct Case {
    const char* name;
    std::function<void()> script;
    float given;
    const char* notice;
  };
  const Case cases[] = {
      {"finished", [this] { placement_.result = engine::PlacementResult::Finished; }, 60, nullptr},
      {"failed", [this] { placement_.result = engine::PlacementResult::Failed; }, 30, "popup/no_video"},
      {"skipped", [this] { placement_.result = engine::PlacementResult::Skipped; }, 30, "popup/skip_video"},
      // The ad-unit network's video closed before its reward: Skipped, the single amount.
      {"closed early",
       [this] {
         placement_.ready = false;
         adUnit_.loadAnswer = engine::LocalAdUnitAds::LoadAnswer::Loaded;
         adUnit_.showEnd = engine::LocalAdUnitAds::ShowEnd::Closed;
         Manager().RequestAds();
         Run(0.2);
       },
       30, "popup/skip_video"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.script();
    CollectedAgo(30 * 60);
    Run(1.2);  // past the gap of the last video
    ASSERT_TRUE(Shown(CrystalMineScene::kName, "Panel/ButtonCollectDouble"));
    const float before = Money().Crystal();
    Tap(CrystalMineScene::kName, "Panel/ButtonCollectDouble");
    Run(1.3);
    if (c.notice) {
      EXPECT_TRUE(NoticeShows(c.notice));
    }
    EXPECT_EQ(Money().Crystal() - before, c.given);
    EXPECT_EQ(Mine().GetCrystalToCollect(), 0);
    CloseNotices();
  }
}

TEST_F(MineScreenTest, CollectingWhileUpgradingGivesNothing) {
  Money().SetGem(100);
  Boot();
  CollectedAgo(30 * 60);
  OpenMine();
  Tap(CrystalMineScene::kName, "Panel/ButtonUpgrade");
  Answer(true);
  ASSERT_TRUE(Mine().IsUpgrading());
  EXPECT_FALSE(Shown(CrystalMineScene::kName, "Panel/ButtonCollect"));
  EXPECT_TRUE(Shown(CrystalMineScene::kName, "Panel/Upgrading"));
  EXPECT_GT(Mine().GetRemainingUpgradeTime(), 7190);
  EXPECT_EQ(Screen().remainingUpgradeTime->text(), TimeManager::FormatSecondsToHHMMSS(Mine().GetRemainingUpgradeTime()));
  const float crystals = Money().Crystal();
  Screen().CollectCrystal();  // a tap that came in before the button hid
  Run(0.2);
  EXPECT_TRUE(NoticeShows("popup/crystal_mine_upgrading"));
  EXPECT_EQ(Money().Crystal(), crystals);
  EXPECT_EQ(Mine().GetCrystalToCollect(), 30);  // still there: produced at the old rate into the old storage
}

TEST_F(MineScreenTest, AnUpgradeIsPaidOnceHoweverOftenItsQuestionIsAnswered) {
  Money().SetGem(120);
  Boot();
  OpenMine();
  // A double tap asks twice; both questions come, one after the other.
  Screen().OnClickUpgradeButton();
  Screen().OnClickUpgradeButton();
  Run(0.5);
  ASSERT_TRUE(Stack().IsSceneActive("RequirePopupScene"));
  EXPECT_EQ(TextOf("RequirePopupScene", "Panel/Content"), "Upgrade the mine for 50 gems?");
  Answer(true);
  EXPECT_EQ(Money().Gem(), 70);
  const int64_t finish = Mine().finishUpgrade;
  EXPECT_NEAR(finish, TimeManager::Instance().NowInSeconds() + 7200, 3);
  ASSERT_TRUE(Stack().IsSceneActive("RequirePopupScene"));
  Answer(true);
  EXPECT_EQ(Money().Gem(), 70);  // the second yes finds the upgrade running
  EXPECT_EQ(Mine().finishUpgrade, finish);
  EXPECT_EQ(hooks_.Count("crystal_mine_upgrade"), 1);
  EXPECT_TRUE(NoticeShows("popup/crystal_mine_upgrading"));
  EXPECT_EQ(store_.GetString("money"), Money().ToJsonText());
  EXPECT_EQ(store_.GetString("crystal_mine"), Mine().ToJsonText());
  // A no pays nothing.
  CloseNotices();
  Advance(7200);
  Run(0.2);
  EXPECT_EQ(Mine().level, 2);
  Tap(CrystalMineScene::kName, "Panel/ButtonUpgrade");
  Answer(false);
  EXPECT_EQ(Money().Gem(), 70);
  EXPECT_FALSE(Mine().IsUpgrading());
}

TEST_F(MineScreenTest, TooFewGemsOffersTheShopsGemTab) {
  Money().SetGem(20);
  Boot();
  OpenMine();
  Tap(CrystalMineScene::kName, "Panel/ButtonUpgrade");
  Run(0.3);
  ASSERT_TRUE(Stack().IsSceneActive("RequirePopupScene"));
  EXPECT_EQ(TextOf("RequirePopupScene", "Panel/Content"), "Not enough gems. Visit the shop to get more?");
  Answer(true);
  Run(0.5);
  EXPECT_EQ(ShopStandIn::tabs, std::vector<int>{0});
  EXPECT_FALSE(Mine().IsUpgrading());
  EXPECT_EQ(Money().Gem(), 20);
  // Enough gems at the question but not at the answer: the shop again, nothing paid.
  Money().SetGem(60);
  Stack().Close();
  Run(0.5);
  OpenMine();
  Tap(CrystalMineScene::kName, "Panel/ButtonUpgrade");
  Money().SetGem(10);
  Answer(true);
  EXPECT_FALSE(Mine().IsUpgrading());
  EXPECT_EQ(Money().Gem(), 10);
}

TEST_F(MineScreenTest, ASpeedUpFinishesAnUpgradeWithAnHourLeft) {
  Money().SetGem(200);
  Boot();
  OpenMine();
  Tap(CrystalMineScene::kName, "Panel/ButtonUpgrade");
  Answer(true);
  Advance(3600);
  Run(1.2);  // the video gap has passed
  ASSERT_TRUE(Shown(CrystalMineScene::kName, "Panel/ButtonSpeedUp"));
  EXPECT_TRUE(Screen().decreaseTimeButton->interactable());
  // A skipped video shortens nothing.
  placement_.result = engine::PlacementResult::Skipped;
  Tap(CrystalMineScene::kName, "Panel/ButtonSpeedUp");
  EXPECT_EQ(TextOf("RequirePopupScene", "Panel/Content"), "Watch a video to finish the upgrade 2 hours sooner?");
  Answer(true);
  EXPECT_FALSE(Screen().decreaseTimeButton->interactable());  // during the show
  Run(1.2);
  EXPECT_TRUE(Mine().IsUpgrading());
  EXPECT_EQ(Mine().level, 1);
  CloseNotices();
  Run(1.2);
  placement_.result = engine::PlacementResult::Finished;
  Tap(CrystalMineScene::kName, "Panel/ButtonSpeedUp");
  Answer(true);
  Run(1.2);
  EXPECT_FALSE(Mine().IsUpgrading());
  EXPECT_EQ(Mine().level, 2);
  EXPECT_EQ(Screen().level->text(), "Level 2");
  EXPECT_EQ(hooks_.Count("crystal_mine_speed_up"), 2);
  EXPECT_EQ(store_.GetString("crystal_mine"), Mine().ToJsonText());
}

}  // namespace
