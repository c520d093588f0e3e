// Waves by button and countdown, the early-call bonus, the watchdog, and the
// end of the battle: victory after the frame's kills and spawns, defeat at the
// gate, the first end of a frame counting, one end per battle, stars and gems.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleWorld.h"
#include "game/config/meta/ModeData.h"

namespace {

using Gameplay::GameMode;

constexpr const char* kHeader =
    "gold;health;time_show_button_next;time_auto_next_wave;rate_3_star;rate_2_star;tower_lock;wave;no;time;enemy_id;gate\n";

// A campaign-form wave file: settings, then rows "wave;no;time;enemy;gate".
std::string WaveFile(int autoNextWave, const std::vector<std::string>& rows, int health = 20) {
  std::string text = kHeader;
  text += "220;" + std::to_string(health) + ";10;" + std::to_string(autoNextWave) + ";18;10;;" + rows.front() + "\n";
  for (size_t i = 1; i < rows.size(); ++i) text += "x;;;;;;;" + rows[i] + "\n";
  return text;
}

class WavesTest : public BattleWorld {
 protected:
  void PlayFile(const std::string& text, int mapId = 0, GameMode mode = GameMode::CAMPAIGN) {
    Data::BaseData::Instance().map_data[static_cast<size_t>(mapId)] = MakeTextAsset("test_map", text);
    Play(mapId, mode);
    ASSERT_TRUE(Controller()->IsSetUp()) << Controller()->refusedReason;
    EventManager::FinishGame.Add(Delegate<bool>(this, MethodId::Named("end"), [this](bool v) { ends.push_back(v); }));
    EventManager::IsNextWaveCalledEarly.Add(
        Delegate<int>(this, MethodId::Named("early"), [this](int s) { early.push_back(s); }));
    EventManager::NewEnemySpawned.Add(Delegate<BaseEnemy*>(
        this, MethodId::Named("spawn"), [this](BaseEnemy*) { spawnTimes.push_back(engine().time().time()); }));
  }
  void StartByButton() {
    Map::StartWaveButton* button = ShownButton();
    ASSERT_NE(button, nullptr);
    TapButton(*button);
    TapButton(*button);
  }
  std::vector<bool> ends;
  std::vector<int> early;
  std::vector<double> spawnTimes;
  double orcDue = 0;
};

TEST_F(WavesTest, TwoTapsStartTheWaveTheFirstShowsThePreview) {
  PlayFile(WaveFile(20, {"0;0;1;3;0", "0;1;1;3;0", "0;2;1;5;0", "1;3;1;3;0"}));
  Map::StartWaveButton* button = ShownButton();
  ASSERT_NE(button, nullptr);
  TapButton(*button);
  EXPECT_TRUE(button->isSelected);
  ASSERT_TRUE(Hud().waveInfo->gameObject().activeSelf());
  const auto rows = Hud().waveInfo->ShownRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->id, 3);
  EXPECT_EQ(rows[0]->count, 2);
  EXPECT_EQ(Data().CurrentWave(), 0);
  TapButton(*button);
  EXPECT_EQ(Data().CurrentWave(), 1);
  EXPECT_EQ(Buttons().ActiveCount(), 0);
  EXPECT_FALSE(Hud().waveInfo->gameObject().activeSelf());
  EXPECT_EQ(early, std::vector<int>{0});  // no countdown before the first wave
  Seconds(3.5);
  EXPECT_EQ(spawnTimes.size(), 3u);
}

TEST_F(WavesTest, EntryDelaysCountFromTheGatesPreviousSpawn) {
  PlayFile(WaveFile(20, {"0;0;2;3;0", "0;1;0;3;0", "0;2;5;3;0"}));
  StartByButton();
  const double start = engine().time().time();
  Seconds(8);
  ASSERT_EQ(spawnTimes.size(), 3u);
  EXPECT_NEAR(spawnTimes[0] - start, 2, 0.05);
  EXPECT_NEAR(spawnTimes[1] - spawnTimes[0], kStep, 1e-6);  // the next step, not the same one
  EXPECT_NEAR(spawnTimes[2] - start, 7, 0.1);
}

TEST_F(WavesTest, CountdownStartsTheNextWaveAndAnEarlyCallPaysThreeGoldASecond) {
  enemyLife = 0.5f;
  PlayFile(WaveFile(20, {"0;0;1;3;0", "1;1;1;3;0", "2;2;1;3;0"}));
  StartByButton();
  Seconds(1.2);  // wave 0 has spawned its only enemy: the wait begins
  EXPECT_EQ(Waves().timeRemain, 20);
  EXPECT_EQ(Buttons().ActiveCount(), 1);
  Seconds(1.0);
  EXPECT_EQ(Waves().timeRemain, 19);
  // Wave 1 starts by itself after 20 s; its buttons go at once, the early-call event says 0.
  Seconds(19.1);
  EXPECT_EQ(Data().CurrentWave(), 2);
  EXPECT_EQ(Buttons().ActiveCount(), 0);
  EXPECT_EQ(early, (std::vector<int>{0, 0}));
  // Wave 2 is called with 12 s left.
  Seconds(1.2);
  Seconds(8.0);
  ASSERT_EQ(Waves().timeRemain, 12);
  const int gold = Data().Gold();
  StartByButton();
  EXPECT_EQ(Data().Gold(), gold + 36);
  EXPECT_EQ(early.back(), 12);
  EXPECT_EQ(effects.shown.back().amount, 36);
  EXPECT_TRUE(effects.shown.back().isGold);
}

TEST_F(WavesTest, AConfirmOutOfTurnStartsNothing) {
  enemyLife = 100;
  PlayFile(WaveFile(0, {"0;0;1;3;0", "0;1;5;3;0", "1;2;1;3;0"}));
  StartByButton();
  Seconds(2);
  // Wave 0 still spawns: a button brought back by hand is ignored.
  Buttons().ShowButton(0, 0);
  StartByButton();
  EXPECT_EQ(Data().CurrentWave(), 1);
  Seconds(5);
  // With no pause the last wave starts by itself, and its start takes the buttons away.
  EXPECT_EQ(Data().CurrentWave(), 2);
  EXPECT_EQ(Buttons().ActiveCount(), 0);
  Seconds(2);
  // After the last wave a confirm has no wave to start.
  Buttons().ShowButton(0, 0);
  StartByButton();
  EXPECT_EQ(Data().CurrentWave(), 2);
  EXPECT_GE(CountLines(engine::LogLevel::Info, "start button ignored"), 2);
}

TEST_F(WavesTest, LeavingTheBattleMidWaveStopsItsSpawnersAndTheWait) {
  PlayFile(WaveFile(5, {"0;0;1;3;0", "0;1;5;3;0", "1;2;1;3;0"}));
  StartByButton();
  Seconds(2);
  const int taken = enemies.taken;
  engine().scenes().Register("empty", [](engine::Engine&, engine::Scene&) {});
  engine().scenes().LoadScene("empty");
  Seconds(30);
  EXPECT_EQ(enemies.taken, taken);
  EXPECT_EQ(Gameplay::GameController::Instance, nullptr);
  EXPECT_EQ(EventManager::NewEnemySpawned.Count(), 0u);
}

TEST_F(WavesTest, WatchdogEndsAStuckBattleUnlessABossIsLeft) {
  enemySpeed = 0;  // nobody walks: every enemy is stuck
  PlayFile(WaveFile(20, {"0;0;1;3;0", "0;1;1;8;0"}));
  StartByButton();
  Seconds(3);
  ASSERT_TRUE(Controller()->lastEnemy);
  Seconds(241);
  EXPECT_TRUE(ends.empty());  // the boss holds it
  for (auto& e : units.enemies())
    if (e.id == 8) e.Kill();
  Frames(3);
  EXPECT_TRUE(ends.empty());  // the ordinary enemy is still there
  Seconds(240);
  ASSERT_EQ(ends, std::vector<bool>{true});
  EXPECT_EQ(CountLines(engine::LogLevel::Info, "____enemies:_3:1"), 1);
}

TEST_F(WavesTest, VictoryWaitsForTheOrcOfAKilledRiderAndTheEggsOfASpider) {
  enemyLife = 0.3f;
  PlayFile(WaveFile(20, {"0;0;1;6;0", "0;1;1;7;0"}));
  auto* controller = Controller();
  for (auto& e : units.enemies()) e.onKilled = nullptr;
  enemies.setUp = [this, controller](battle_fakes::FakeEnemy& e) {
    // Riders and spiders die soon; what they leave behind stays on the road.
    e.speed = 0;
    e.lifeTime = e.id == 6 || e.id == 7 ? 0.3f : 0;
    e.onKilled = nullptr;
    if (e.id == 6) {  // a rider: its orc comes a second later
      e.onKilled = [this, controller](battle_fakes::FakeEnemy&) {
        controller->HoldVictory();
        orcDue = engine().time().time() + 1;
      };
    }
    if (e.id == 7) {  // a spider: two eggs hatch in the same frame
      e.onKilled = [this](battle_fakes::FakeEnemy& spider) {
        for (int i = 0; i < 2; ++i) {
          BaseEnemy* egg = enemies.GetEnemy(9 + 1, Gameplay::EnemySpawnInfo());
          auto* view = Gameplay::BattleHooks::Enemy(egg);
          view->Init(Map().GetWayPoint(0));
          reinterpret_cast<battle_fakes::FakeEnemy*>(egg)->position = spider.position;
          EventManager::OnNewEnemySpawned(egg);
        }
      };
    }
  };
  StartByButton();
  for (int i = 0; i < 200 && ends.empty(); ++i) {
    Frames(1);
    if (orcDue > 0 && engine().time().time() >= orcDue) {
      orcDue = 0;
      BaseEnemy* orc = enemies.GetEnemy(11, Gameplay::EnemySpawnInfo());
      Gameplay::BattleHooks::Enemy(orc)->Init(Map().GetWayPoint(0));
      EventManager::OnNewEnemySpawned(orc);
      controller->ReleaseVictory();
    }
  }
  EXPECT_TRUE(ends.empty()) << "victory before the orc and eggs were dealt with";
  EXPECT_EQ(Controller()->activeEnemy, 3);
  KillAll();
  Frames(3);
  EXPECT_EQ(ends, std::vector<bool>{true});
}

// Two enemies on the road (cost 2, 2 lives) after the last wave; in one frame
// things happen in the case's order, and the first end of the frame counts.
enum class Step { KillA, PassA, KillB, PassB, SpawnC, PassC };
struct FirstEnd {
  const char* name;
  std::vector<Step> steps;
  bool victory;
};

class FirstEndTest : public WavesTest, public ::testing::WithParamInterface<FirstEnd> {};

TEST_P(FirstEndTest, TheFirstEndOfAFrameCountsAndTheBattleEndsOnce) {
  const FirstEnd& c = GetParam();
  PlayFile(WaveFile(20, {"0;0;1;3;0", "0;1;0;3;0"}, 2));
  enemies.setUp = [](battle_fakes::FakeEnemy& e) {
    e.speed = 0;
    e.cost = 2;
  };
  StartByButton();
  Seconds(1.5);
  ASSERT_TRUE(Controller()->lastEnemy);
  ASSERT_EQ(Controller()->activeEnemy, 2);
  auto& a = units.enemies()[units.enemies().size() - 2];
  auto& b = units.enemies().back();
  battle_fakes::FakeEnemy* newcomer = nullptr;
  for (Step step : c.steps) {
    switch (step) {
      case Step::KillA: a.Kill(); break;
      case Step::PassA: a.PassGate(); break;
      case Step::KillB: b.Kill(); break;
      case Step::PassB: b.PassGate(); break;
      case Step::SpawnC: {
        BaseEnemy* spawned = enemies.GetEnemy(4, Gameplay::EnemySpawnInfo());
        Gameplay::BattleHooks::Enemy(spawned)->Init(Map().GetWayPoint(0));
        EventManager::OnNewEnemySpawned(spawned);
        newcomer = reinterpret_cast<battle_fakes::FakeEnemy*>(spawned);
        break;
      }
      case Step::PassC: newcomer->PassGate(); break;
    }
  }
  Frames(4);
  if (c.steps.back() == Step::SpawnC) {
    EXPECT_TRUE(ends.empty()) << "won with an enemy on the road";
    newcomer->Kill();  // the newcomer dealt with: now it is won
    Frames(4);
  }
  ASSERT_EQ(ends, std::vector<bool>{c.victory});
  Seconds(3);
  EXPECT_EQ(screens.Count("PopUp RewardPopupScene"), 1);
  const auto* result = Controller()->Result();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->isVictory, c.victory);
  // Ended: a later end changes nothing.
  Controller()->UpdateUI(!c.victory);
  Frames(4);
  EXPECT_EQ(ends.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, FirstEndTest,
    ::testing::Values(
        FirstEnd{"AKillThenTheLastEnemyThroughTheGateWithTheLastLives", {Step::KillA, Step::PassB}, false},
        FirstEnd{"TheLastLivesLostAtTheGateThenTheLastKill", {Step::PassA, Step::KillB}, false},
        FirstEnd{"TheLastKillThenAnEnemyComeAfterItThroughTheGate",
                 {Step::KillA, Step::KillB, Step::SpawnC, Step::PassC}, true},
        FirstEnd{"TheLastKillThenANewcomerStillOnTheRoad", {Step::KillA, Step::KillB, Step::SpawnC}, true}),
    [](const ::testing::TestParamInfo<FirstEnd>& info) { return std::string(info.param.name); });

TEST_F(WavesTest, StarsByLivesLeftDifficultyAndChallengeRules) {
  PlayFile(WaveFile(20, {"0;0;1;3;0"}));
  struct Case {
    int lives;
    Gameplay::DifficultyType difficulty;
    int stars;
  };
  const Case cases[] = {{18, Gameplay::DifficultyType::NORMAL, 3},   {17, Gameplay::DifficultyType::NORMAL, 2},
                        {9, Gameplay::DifficultyType::NORMAL, 1},    {18, Gameplay::DifficultyType::NIGHTMARE, 6},
                        {17, Gameplay::DifficultyType::NIGHTMARE, 5}, {9, Gameplay::DifficultyType::NIGHTMARE, 4}};
  for (const Case& c : cases) {
    Data().SetCurrentHealth(c.lives);
    Gameplay::StartGameData::SetSelectedDifficulty(c.difficulty);
    EXPECT_EQ(Controller()->GetStars(true), c.stars) << c.lives;
  }
  // Hell rules of map 0: at most 3 power-ups, at most 3 heroes, at least 15 lives; the heroes rule fails.
  auto row = std::make_shared<LocalData::ChallengeData>();
  row->mapId = 0;
  for (auto [kind, value] : {std::pair{ChallengeConditionType::POWER_UP, 3}, std::pair{ChallengeConditionType::HERO_USE, 3},
                             std::pair{ChallengeConditionType::HEART, 15}}) {
    LocalData::ChallengeCondition rule;
    rule.conditionType = kind;
    rule.ConditionValue = value;
    row->Conditions().push_back(rule);
  }
  Data::BaseData::Instance().SetLocalData(MakeLocalTable(std::vector<std::shared_ptr<LocalData::ChallengeData>>{row}),
                                          LocalDataType::ChallengeMode);
  Gameplay::StartGameData::SetSelectedMode(GameMode::CHALLENGE);
  Gameplay::StartGameData::SetSelectedDifficulty(Gameplay::DifficultyType::HELL);
  Gameplay::CheckConditionService::Instance().HeroUse = 4;
  Data().SetCurrentHealth(16);
  EXPECT_EQ(Controller()->GetStars(true), 8);
  EXPECT_EQ(Controller()->GetStars(false), 0);
}

TEST_F(WavesTest, GemDropsAreNeverNegativeAndAZeroDropShowsNothing) {
  PlayFile(WaveFile(20, {"0;0;1;3;0"}));
  struct Case {
    int centre, min, max;
  };
  for (Case c : {Case{0, 0, 1}, Case{3, 1, 4}}) {
    auto& e = units.AddEnemy(3);
    e.gemDrop = c.centre;
    e.chanceDropGem = 100;
    for (int i = 0; i < 200; ++i) {
      Data().gem = 0;
      const size_t shown = effects.shown.size();
      e.walking = true;
      ModuleUpdateManager::UpdateManager::Instance().Register(&e);
      e.Kill();
      EXPECT_GE(Data().gem, c.min);
      EXPECT_LE(Data().gem, c.max);
      const bool counter = effects.shown.size() > shown && effects.shown[shown].id == 18;
      EXPECT_EQ(counter, Data().gem > 0);
    }
  }
}

}  // namespace
