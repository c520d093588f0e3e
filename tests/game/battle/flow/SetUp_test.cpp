// The battle set-up on the shipped layouts: step by step on map 0 and on a
// three-gate map, heroes on their points, and the battles that must not start.
#include <gtest/gtest.h>

#include "BattleWorld.h"
#include "game/foundation/text/LocalizeUtils.h"

namespace {

using Gameplay::GameMode;

using SetUpTest = BattleWorld;

TEST_F(SetUpTest, MapZeroSetsUpOneStepPerFrame) {
  int starts = 0;
  // Subscribed before the scene loads, because the event already comes in the first frame.
  EventManager::StartGame.Add(Delegate<>(&starts, MethodId::Named("start"), [&] { ++starts; }));
  Gameplay::StartGameData::ChooseMap(0);
  Gameplay::StartGameData::ChooseMode(GameMode::CAMPAIGN);
  engine().scenes().LoadScene(Gameplay::GamePlayScene::kName);
  Frames(1);
  EXPECT_EQ(starts, 1);
  EXPECT_FALSE(Map::MapController::Instance);  // the map comes in a later frame
  Frames(3);
  ASSERT_TRUE(Map::MapController::Instance);
  EXPECT_EQ(Data().TotalWave, 6);
  EXPECT_EQ(Data().Gold(), 220);
  EXPECT_EQ(Data().CurrentHealth(), 20);
  // Four frames in, the map and its numbers are there but the set-up still has steps to run.
  EXPECT_FALSE(Controller()->IsSetUp());
  // The limit of 30 frames only keeps a stuck set-up from looping forever; the exact number of
  // frames is left open.
  for (int i = 0; i < 30 && !Controller()->IsSetUp(); ++i) Frames(1);
  ASSERT_TRUE(Controller()->IsSetUp());
  EXPECT_EQ(Map().path.size(), 1u);
  // The enemies preloaded are exactly those the map's waves list.
  EXPECT_EQ(enemies.preloaded, Data().GetListEnemyMap());
  EXPECT_EQ(enemies.setEnemyTypeCalls, 1);
  EXPECT_EQ(Buttons().ActiveCount(), 1);
  EXPECT_EQ(Camera().cameraState, Gameplay::CameraController::CAMERA_STATE::FREE);
  EXPECT_EQ(screens.Count("HideLoading"), 1);
  EXPECT_EQ(effects.preloads, 1);
  EXPECT_EQ(Data().CurrentWave(), 0);  // the first wave waits for its button
}

TEST_F(SetUpTest, ThreeGateMapShowsTheFirstWavesGates) {
  Play(7);
  ASSERT_TRUE(Controller()->IsSetUp());
  EXPECT_EQ(Map().path.size(), 3u);
  for (const auto& p : Map().path)
    for (const auto& lane : p.wayPoint) {
      // A lane needs a start and an end to be walked, hence two points at least. Depth follows
      // height: a point at y = 5 has z = 0.5.
      EXPECT_GE(lane.points.size(), 2u);
      for (const auto& pt : lane.points) EXPECT_FLOAT_EQ(pt.z, pt.y / 10);
    }
  // One start button for each gate in use, which need not be all three of the map's gates.
  EXPECT_EQ(Buttons().ActiveCount(), static_cast<int>(Data().usedGate.size()));
}

TEST_F(SetUpTest, ThreeHeroesOnTwoPointsAllGetButtons) {
  Play(2, GameMode::CAMPAIGN, {0, 2, 5});
  ASSERT_TRUE(Controller()->IsSetUp());
  engine::GameObject* p0 = Map().gameObject().Find("hero_point_0");
  engine::GameObject* p1 = Map().gameObject().Find("hero_point_1");
  ASSERT_TRUE(p0 && p1);
  ASSERT_EQ(units.heroes().size(), 3u);
  // With two points for three heroes the choice wraps round, so the third hero shares point 0 with
  // the first.
  const engine::Vec3 expected[3] = {p0->transform().position(), p1->transform().position(), p0->transform().position()};
  for (size_t i = 0; i < 3; ++i) {
    const auto& hero = units.heroes()[i];
    EXPECT_TRUE(hero.active);
    EXPECT_EQ(hero.initCount, 1);
    // A hero may stand up to 0.3 to the right of its point, so x is checked as a range, while z
    // must still follow y.
    EXPECT_GE(hero.position.x, expected[i].x);
    EXPECT_LE(hero.position.x, expected[i].x + 0.3f);
    EXPECT_FLOAT_EQ(hero.position.z, hero.position.y / 10);
    EXPECT_NE(hero.heroButton, nullptr);
  }
  for (auto* button : Hud().listBtnHero) EXPECT_TRUE(button->gameObject().activeSelf());
}

TEST_F(SetUpTest, UnchosenHeroButtonsAndAMissingHeroAreLeftOut) {
  // Hero 4 is chosen but cannot be found. It is skipped with one warning and the battle still
  // starts.
  heroes.missing = {4};
  Play(0, GameMode::CAMPAIGN, {4, 3});
  ASSERT_TRUE(Controller()->IsSetUp());
  ASSERT_EQ(units.heroes().size(), 1u);
  EXPECT_EQ(units.heroes()[0].id, 3);
  // Hero 3 was chosen second but takes the first button, as no gap is left for the missing hero.
  // The second button is hidden along with its skill.
  EXPECT_TRUE(Hud().listBtnHero[0]->gameObject().activeSelf());
  EXPECT_FALSE(Hud().listBtnHero[1]->gameObject().activeSelf());
  EXPECT_FALSE(Hud().listBtnHero[1]->mySkill->gameObject().activeSelf());
  EXPECT_EQ(CountLines(engine::LogLevel::Warning, "no hero 4"), 1);
}

TEST_F(SetUpTest, AnUnplayableBattleDoesNotStartAndGoesHome) {
  struct Case {
    const char* what;
    int mapId;
    std::string waveText;  // replaces the map's wave file when set
    const char* reason;
  };
  // Gates count from 0, so a wave naming gate 1 does not fit a layout with one gate.
  const Case cases[] = {
      {"no layout", 40, "", "no map layout Maps/map_40"},
      {"rejected wave file", 0, "gold;health\n1;2\n", "refused"},
      {"a gate the layout lacks", 0,
       "gold;health;time_show_button_next;time_auto_next_wave;rate_3_star;rate_2_star;tower_lock;wave;no;time;enemy_id;gate\n"
       "220;20;10;30;18;10;;0;0;1;0;1\n",
       "the waves use gate 1 but the layout has 1 gate(s)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    screens.calls.clear();
    // Replaces map 0's wave file before Play reads it; the third case overwrites the text of the
    // second.
    if (!c.waveText.empty()) Data::BaseData::Instance().map_data[0] = MakeTextAsset("campaign_0", c.waveText);
    Play(c.mapId);
    ASSERT_TRUE(Controller());
    // Looks for a part of the message, so the reason may carry more text around it.
    EXPECT_NE(Controller()->refusedReason.find(c.reason), std::string::npos) << Controller()->refusedReason;
    EXPECT_FALSE(Controller()->IsSetUp());
    EXPECT_EQ(screens.Count("HideLoading"), 1);
    EXPECT_EQ(screens.Count("GoHome"), 1);
    EXPECT_EQ(screens.Count("Notice social/error"), 1);
    // Long enough for a countdown left running to show itself: a refused battle must not reach an
    // end later on.
    Seconds(300);
    EXPECT_FALSE(Controller()->IsEndGame());
  }
}

TEST_F(SetUpTest, TheBuildChoicesAreNamedInThePlayersLanguage) {
  // The texts are held statically and outlast the test, so they are cleared before and after to
  // keep these names out of other tests.
  LocalizeUtils::ClearCachedLocalize();
  const char* names[4] = {"Bowman Post", "Barracks", "Mage Tower", "Golem"};
  // The names are stored before Play, since the set-up is what copies them to the tower templates.
  for (int kind = 0; kind < 4; ++kind)
    LocalizeUtils::Store()->SetText("en", "tower/tower_name_" + std::to_string(kind) + "_0", names[kind]);
  Play(0);
  for (int kind = 0; kind < 4; ++kind)
    EXPECT_EQ(reinterpret_cast<battle_fakes::FakeTower*>(towers.Template(kind, 0, 0))->name, names[kind]);
  LocalizeUtils::ClearCachedLocalize();
}

}  // namespace
