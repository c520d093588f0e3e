// The boss map played through the game's wiring with the map's own script:
// every wave called as soon as its button shows and each enemy struck down
// as it comes (or held where it stands), the figure's cut scene, the boss on
// gate 2's road, its farewell and the battle's end.
#include <gtest/gtest.h>

#include <vector>

#include "WiringBattle.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/state/GameData.h"
#include "game/config/units/UnitData.h"
#include "game/projectiles/mapobjects/MeteorCaller.h"
#include "game/units/LifeHandle.h"
#include "game/units/enemies/EnemySpawner.h"
#include "game/worldmap/scripts/MapEvent9.h"
#include "game/worldmap/tutorial/Tutorials.h"

namespace {

using MapScripts::MapEvent9;

class BossMapBattleTest : public WiringBattle {
 protected:
  BossMapBattleTest() {
    Tutorial::Install(engine());
    EventManager::NewEnemySpawned.Add(Delegate<BaseEnemy*>(this, MethodId::Named("boss-map-spawned"), [this](BaseEnemy* e) {
      alive.emplace_back(e);
    }));
    EventManager::UnitKillAnEnemy.Add(Delegate<BaseEnemy*, BaseUnit*>(
        this, MethodId::Named("boss-map-killed"), [this](BaseEnemy* e, BaseUnit*) {
          if (e && e->id == MapEvent9::kBossEnemy) ++bossKills;
          if (e) killGold += e->goldDrop;
        }));
    EventManager::NewWaveStarted.Add(Delegate<int>(this, MethodId::Named("boss-map-wave"), [this](int wave) {
      if (wave + 1 == Gameplay::GameData::Instance().TotalWave) lastWaveAt = Now();
    }));
  }
  ~BossMapBattleTest() override { Tutorial::Uninstall(); }

  double Now() { return engine().time().unscaledTime(); }
  MapEvent9* Script() {
    auto* map = Map::MapController::Instance;
    return map ? map->gameObject().GetComponent<MapEvent9>() : nullptr;
  }
  Gameplay::GameController& Controller() { return *Gameplay::GameController::Instance; }
  static void Kill(BaseUnit& unit) {
    unit.EventGetAttacked(1e7f, DamageType::DIRECT, AttackType::MELEE, nullptr, &unit);
  }
  // Strikes down every enemy out, except those the test holds and the boss.
  void StrikeDown() {
    // A copy: a death may spawn enemies (a rider's orc, a spider's eggs) into `alive`.
    const std::vector<LifeHandle<BaseEnemy>> out = alive;
    for (const LifeHandle<BaseEnemy>& h : out) {
      BaseEnemy* e = h.Get();
      if (!e || e->isDead || e->id == MapEvent9::kBossEnemy || IsHeld(e)) continue;
      Kill(*e);
    }
    std::erase_if(alive, [](const LifeHandle<BaseEnemy>& h) { return !h || h->isDead; });
  }
  bool IsHeld(BaseEnemy* e) const {
    for (const LifeHandle<BaseEnemy>& h : held)
      if (h.Get() == e) return true;
    return false;
  }
  // Holds `n` enemies of the last wave where they stand (stunned, out of the way of the gate).
  void HoldSome(size_t n) {
    for (const LifeHandle<BaseEnemy>& h : alive) {
      if (held.size() >= n) return;
      BaseEnemy* e = h.Get();
      if (!e || e->isDead || IsHeld(e)) continue;
      e->SetStun(true);
      held.push_back(h);
    }
  }
  // Waves called early and struck down until the last has sent everything; `hold` of its enemies stay.
  void PlayToTheLastEnemy(size_t hold) {
    for (int i = 0; i < 40000 && ends.empty() && !Controller().lastEnemy; ++i) {
      Frames(5);
      if (lastWaveAt >= 0) HoldSome(hold);
      StrikeDown();
      if (i % 10 == 0) StartNextWave();
    }
    ASSERT_TRUE(ends.empty()) << "no end before the boss";
    ASSERT_TRUE(Controller().lastEnemy);
    ASSERT_GE(lastWaveAt, 0);
  }
  // Frames until the predicate holds; false when `seconds` of real time pass first.
  template <class F>
  bool Until(F done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep) + 1; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  BaseEnemy* Boss() { return Script() ? Script()->enemy.Get() : nullptr; }
  // The enemies out and alive (the boss and its summons among them), as the battle should count them.
  int Living() const {
    int n = 0;
    for (const LifeHandle<BaseEnemy>& h : alive)
      if (h && !h->isDead) ++n;
    return n;
  }
  bool HudTouchOn() {
    auto* screen = Gameplay::GamePlayScene::Instance;
    auto* raycaster = screen->managerUI->gameObject().GetComponentInParent<engine::GraphicRaycaster>();
    return raycaster && raycaster->enabled();
  }
  // The boss down on the road, once the cut scene has handed the battle back.
  void UntilTheBossWalks() {
    ASSERT_TRUE(Until([&] { return Boss() && engine().time().timeScale() == 1 && HudTouchOn(); }, 20));
    BaseEnemy* boss = Boss();
    EXPECT_EQ(boss->gate, MapEvent9::kGate);
    EXPECT_EQ(boss->path, &Map::MapController::Instance->GetWayPoint(MapEvent9::kGate, 0));
    EXPECT_EQ(boss->AIState, BaseEnemy::AI_STATE::MOVE);
    // With its own row's numbers, though no wave brings it.
    const auto& row = EnemySpawner::Instance->enemiesData.at(MapEvent9::kBossEnemy);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(boss->goldDrop, row->GoldDrop());
    EXPECT_GT(boss->goldDrop, 0);
    EXPECT_EQ(Gameplay::CameraController::Instance->cameraState, Gameplay::CameraController::CAMERA_STATE::FREE);
  }
  // The boss struck down: paid once, and the farewell played to its end.
  void KillTheBoss() {
    BaseEnemy* boss = Boss();
    ASSERT_NE(boss, nullptr);
    const int gold = Gameplay::GameData::Instance().Gold();
    // Each death reported pays its drop; the boss's summons may fall with it.
    killGold = 0;
    Kill(*boss);
    EXPECT_GE(killGold, boss->goldDrop);
    EXPECT_EQ(Gameplay::GameData::Instance().Gold(), gold + killGold);
    ASSERT_TRUE(Until([&] { return !Script()->Holding(); }, 30)) << "the farewell ends";
    Frames(2);
    EXPECT_EQ(bossKills, 1) << "one death, one report";
    EXPECT_EQ(Gameplay::GameData::Instance().Gold(), gold + killGold) << "its gold once";
    EXPECT_EQ(engine().time().timeScale(), 1);
    EXPECT_TRUE(HudTouchOn());
  }

  std::vector<LifeHandle<BaseEnemy>> alive, held;
  double lastWaveAt = -1;
  int bossKills = 0, killGold = 0;
};

TEST_F(BossMapBattleTest, AFieldClearedAtOnceBringsTheBossAfterThreeSecondsAndItsDeathWins) {
  LoadCampaign(9);
  ASSERT_NE(Script(), nullptr) << "map 9's layout carries the script";
  Environments::BossNotaria* figure = Script()->boss.Get();
  ASSERT_NE(figure, nullptr) << "and its figure";
  EXPECT_TRUE(Script()->Holding());
  PlayToTheLastEnemy(0);
  ASSERT_TRUE(Until([&] { return Controller().activeEnemy == 0; }, 2));
  const double clearAt = Now();
  ASSERT_TRUE(Until([&] { return Script()->appeared; }, 10));
  EXPECT_GE(Now() - lastWaveAt, MapEvent9::kArmAfter - kStep) << "not before the 3 s";
  EXPECT_LE(Now() - std::max(clearAt, lastWaveAt + MapEvent9::kArmAfter), 2.0) << "once the figure is idle";
  // The cut scene: time stopped, the HUD untouchable, the figure gone, the boss counted.
  ASSERT_TRUE(Until([&] { return engine().time().timeScale() == 0; }, 5));
  EXPECT_FALSE(HudTouchOn());
  EXPECT_EQ(Gameplay::CameraController::Instance->cameraState, Gameplay::CameraController::CAMERA_STATE::LOCK);
  UntilTheBossWalks();
  EXPECT_EQ(Script()->boss.Get(), nullptr) << "the figure jumped down";
  EXPECT_EQ(Controller().activeEnemy, Living()) << "the boss (and what it summons), counted like any enemy";
  EXPECT_TRUE(ends.empty());
  KillTheBoss();
  Frames(5);
  EXPECT_EQ(ends, std::vector<bool>{true});
}

TEST_F(BossMapBattleTest, AFigureBusyCastingFinishesFirst) {
  LoadCampaign(9);
  PlayToTheLastEnemy(1);
  ASSERT_TRUE(Until([&] { return Now() - lastWaveAt > MapEvent9::kArmAfter + 0.5; }, 10));
  EXPECT_FALSE(Script()->appeared) << "an enemy is left";
  // The figure starts a cast as the last enemy falls.
  engine::Animator* anim = Script()->boss->myAnim.Get();
  anim->SetTrigger("skill0");
  Frames(2);
  ASSERT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("cast"));
  for (const LifeHandle<BaseEnemy>& h : held)
    if (BaseEnemy* e = h.Get()) Kill(*e);
  held.clear();
  Frames(5);
  EXPECT_EQ(Controller().activeEnemy, 0);
  EXPECT_FALSE(Script()->appeared) << "the cast goes on";
  ASSERT_TRUE(Until([&] { return Script()->appeared; }, 3));
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsTag("idle"));
  UntilTheBossWalks();
  KillTheBoss();
  Frames(5);
  EXPECT_EQ(ends, std::vector<bool>{true});
}

TEST_F(BossMapBattleTest, ForcedAfterTwoMinutesOtherKillsNeverWinAndTheLastDeathDoes) {
  LoadCampaign(9);
  PlayToTheLastEnemy(3);
  ASSERT_EQ(held.size(), 3u);
  ASSERT_TRUE(Until([&] { return Script()->appeared; }, MapEvent9::kForceAfter + 5));
  EXPECT_GE(Now() - lastWaveAt, MapEvent9::kForceAfter - kStep) << "forced, with enemies still out";
  UntilTheBossWalks();
  EXPECT_EQ(Controller().activeEnemy, Living()) << "the three held, the boss and its summons";
  EXPECT_GE(Living(), 4);
  // Others struck down while the boss walks: no end.
  Kill(*held[0].Get());
  Kill(*held[1].Get());
  Frames(10);
  EXPECT_TRUE(ends.empty());
  // The boss down first: its farewell, still no end while one is left.
  KillTheBoss();
  StrikeDown();  // whatever it summoned
  Frames(10);
  EXPECT_TRUE(ends.empty()) << "one enemy still out";
  EXPECT_EQ(Controller().activeEnemy, 1);
  ASSERT_EQ(Living(), 1);
  Kill(*held[2].Get());
  Frames(5);
  EXPECT_EQ(ends, std::vector<bool>{true});
}

}  // namespace
