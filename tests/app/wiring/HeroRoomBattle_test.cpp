// The hero room's screens around real battles through the game's wiring and
// the live screen stack: a victory that brings a hero to its top level shows
// the level-up popup, then the result popup once; research bought on the
// upgrade screen is carried by the next battle's towers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "HeroTaps.h"
#include "LiveStack.h"
#include "game/battle/flow/HeroUtils.h"
#include "game/battle/hooks/BattleScreens.h"
#include "game/battle/hooks/PlayerBattleProfile.h"
#include "game/heroroom/HeroRoom.h"
#include "game/profile/PlayerPrefs.h"
#include "game/profile/sections/Money.h"

namespace {

// The live screens, with the battle's own calls on them recorded on the way through.
class ForwardingScreens final : public Gameplay::IBattleScreens {
 public:
  ForwardingScreens() : live_(Gameplay::BattleScreens::Get()) { Gameplay::BattleScreens::registered = this; }
  ~ForwardingScreens() override { Gameplay::BattleScreens::registered = nullptr; }
  void PopUp(const std::string& scene, std::any data) override {
    calls.push_back("PopUp " + scene);
    live_.PopUp(scene, std::move(data));
  }
  void PopUpWithCallbacks(const std::string& scene, std::any data, std::function<void()> active,
                          std::function<void()> deactive) override {
    calls.push_back("PopUp " + scene);
    live_.PopUpWithCallbacks(scene, std::move(data), std::move(active), std::move(deactive));
  }
  void Screen(const std::string& scene, std::any data) override { live_.Screen(scene, std::move(data)); }
  void Close() override { live_.Close(); }
  void Reset() override { live_.Reset(); }
  void GoHome() override { live_.GoHome(); }
  bool IsSceneInAnyStack(std::string_view scene) const override { return live_.IsSceneInAnyStack(scene); }
  void ShowLoading() override { live_.ShowLoading(); }
  void HideLoading(bool force) override { live_.HideLoading(force); }
  void ShowNotice(const std::string& text) override { live_.ShowNotice(text); }
  bool IsShowLoading() const override { return live_.IsShowLoading(); }
  void SetTagCameraMainTutorial(bool isMain) override { live_.SetTagCameraMainTutorial(isMain); }
  void HideCamera() override { live_.HideCamera(); }
  void Ask(const std::string& question, std::function<void(bool)> answer) override {
    live_.Ask(question, std::move(answer));
  }
  std::vector<std::string> calls;

 private:
  Gameplay::IBattleScreens& live_;
};

class HeroRoomBattleTest : public LiveStack<HeroTaps> {
 protected:
  // As the game starts: the battle's end writes to the player's profile, the hero room's screens are there.
  HeroRoomBattleTest() {
    Gameplay::BattleProfile::profile = &profile;
    HeroRoom::Install(engine());
  }
  ~HeroRoomBattleTest() override {
    // The saved profile outlives the fixture: the next test in this process starts a new player.
    PlayerPrefs::DeleteAll();
    HeroRoom::Uninstall();
    Gameplay::BattleProfile::profile = nullptr;
  }

  void OpenBattle(int map, std::vector<int> heroes) {
    chosenHeroes = std::move(heroes);
    Gameplay::StartGameData::ChooseMap(map);
    Gameplay::StartGameData::ChooseMode(Gameplay::GameMode::CAMPAIGN);
    Gameplay::StartGameData::ChooseHeroes(&chosenHeroes);
    stack->Screen(Gameplay::GamePlayScene::kName);
    Settle();
    auto* controller = Gameplay::GameController::Instance;
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->IsSetUp()) << controller->refusedReason;
  }

  Gameplay::PlayerBattleProfile profile;
};

TEST_F(HeroRoomBattleTest, AVictoryToTheTopLevelShowsTheLevelUpPopupThenTheResultOnce) {
  ASSERT_NE(LockScene::Instance, nullptr);
  const int cap = LockScene::Instance->LimitMaxLevelHero;
  ASSERT_GT(cap, 1);
  // One level short of the top, with all of that level's experience: the first kill takes it up.
  OwnHero(0, cap - 1, 1, 0);
  BaseUser::Instance().InfoData().Heroes[0].Exp = HeroUtils::GetExpHeroUpLevel(cap - 1);
  ForwardingScreens screens;
  OpenBattle(0, {0});
  BaseHero& hero = *HeroAt(0);
  ASSERT_EQ(hero.level, cap - 1);
  const std::vector<Gameplay::TowerPointController*> points = PointsByLane();
  ASSERT_GE(points.size(), 3u);
  for (size_t i = 0; i < 3; ++i) Order(*points[i], 0);
  MoveHero(0, Map::MapController::Instance->GetWayPoint(0, 0).points[1]);
  UntilStill(0, 20);
  engine().time().SetTimeScale(2);  // the battle at double speed
  PlayOut(900);
  ASSERT_EQ(ends, std::vector<bool>{true}) << "lives left " << Gameplay::GameData::Instance().CurrentHealth();
  EXPECT_EQ(hero.level, cap);
  Settle();
  for (int i = 0; i < 300 && screens.calls.empty(); ++i) Frames(1);
  Settle();

  EXPECT_EQ(screens.calls, std::vector<std::string>{"PopUp HeroLevelUpScene"});
  ASSERT_TRUE(stack->IsSceneActive("HeroLevelUpScene"));
  EXPECT_FALSE(stack->IsSceneActive("RewardPopupScene"));
  EXPECT_EQ(engine().time().timeScale(), 0);
  EXPECT_EQ(BaseUser::Instance().InfoData().GetHeroItem(0)->Level, cap) << "the battle's level is saved";

  PressIn("HeroLevelUpScene", "Panel/ButtonOk");
  EXPECT_EQ(screens.calls, (std::vector<std::string>{"PopUp HeroLevelUpScene", "PopUp RewardPopupScene"}));
  EXPECT_FALSE(stack->IsSceneActive("HeroLevelUpScene"));
  EXPECT_TRUE(stack->IsSceneActive("RewardPopupScene"));
  EXPECT_EQ(engine().time().timeScale(), 2);

  // Opened again without a record and closed: the battle's action does not run again.
  stack->PopUp("HeroLevelUpScene", std::any());
  Settle();
  ASSERT_TRUE(stack->IsSceneActive("HeroLevelUpScene"));
  PressIn("HeroLevelUpScene", "Panel/ButtonOk");
  EXPECT_EQ(screens.calls.size(), 2u);
  const auto popups = stack->StackPopUp();
  EXPECT_EQ(std::count(popups.begin(), popups.end(), "RewardPopupScene"), 1) << ::testing::PrintToString(popups);
  EXPECT_EQ(engine().time().timeScale(), 2);
}

// What research changes on an archer tower.
struct ArcherStats {
  int cost = 0;
  float range = 0, minDamage = 0, maxDamage = 0, attackSpeed = 0;
  explicit ArcherStats(const BaseTower& t)
      : cost(t.cost),
        range(t.maxAttackRange),
        minDamage(t.minRangedDamage),
        maxDamage(t.maxRangedDamage),
        attackSpeed(t.maxAttackSpeed) {}
  bool operator==(const ArcherStats&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ArcherStats& s) {
  return out << "cost " << s.cost << ", range " << s.range << ", damage " << s.minDamage << "-" << s.maxDamage
             << ", speed " << s.attackSpeed;
}

TEST_F(HeroRoomBattleTest, AResearchStepBoughtOnTheUpgradeScreenIsCarriedByTheNextBattlesTowers) {
  BaseTower* archer = TowerSpawner::LoadTemplate("Towers/tower_0_0_0");
  ASSERT_NE(archer, nullptr);
  const ArcherStats plain(*archer);
  Data::Info& info = BaseUser::Instance().InfoData();
  ASSERT_GE(info.Maps.size(), 3u);
  for (size_t m = 0; m < 3; ++m) info.Maps[m].Star = 3;
  BaseUser::Instance().MoneyData().RefreshData();

  stack->Screen("WorldMap");
  Settle();
  stack->AddScreen("UpgradeScene");  // as the world map's button opens it
  Settle();
  ASSERT_TRUE(stack->IsSceneActive("UpgradeScene"));
  PressIn("UpgradeScene", "Board/Towers/Level0_0");
  PressIn("UpgradeScene", "Details/ButtonUpgrade");
  ASSERT_EQ(info.GetTowerUpgradeLevel(0), 1);
  EXPECT_EQ(ArcherStats(*archer), plain) << "nothing applied before leaving";
  PressIn("UpgradeScene", "ButtonBack");
  EXPECT_FALSE(stack->IsSceneActive("UpgradeScene"));
  const ArcherStats researched(*archer);
  EXPECT_NE(researched, plain);

  OpenBattle(0, {});
  const std::vector<Gameplay::TowerPointController*> points = PointsByLane();
  ASSERT_FALSE(points.empty());
  const int gold = Gameplay::GameData::Instance().Gold();
  Order(*points[0], 0);
  ASSERT_NE(points[0]->myTower, nullptr);
  EXPECT_EQ(ArcherStats(*points[0]->myTower), researched);
  EXPECT_EQ(gold - Gameplay::GameData::Instance().Gold(), researched.cost) << "built, at the researched price";
}

}  // namespace
