// The ranged enemies: when they see, what they release and where, and the rider's orc.
#include <string>
#include <vector>

#include "PooledEnemyFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "game/units/enemies/OrcEnemies.h"

namespace {

using RangedEnemiesTest = PooledEnemyFixture;

TEST_F(RangedEnemiesTest, ABowmanShootsNothingBeforeLanePointOneThenStopsToShoot) {
  auto& bow = Spawn<EnemyBow>(2);
  // Near the start of the lane, yet still in reach later: from point 1 at x = 2 it is about 1.34
  // away, within the row's attackRange of 2.
  LaneSoldier& byTheGate = Soldier({0.8f, 0.6f, 0});
  // At a speed of 1 the bowman is still short of point 1 at x = 2, though the soldier has been
  // close by all the while.
  Advance(1.8f);
  EXPECT_TRUE(recorder.shots.empty());
  EXPECT_FALSE(bow.IsDetecting());
  EXPECT_GT(bow.Position().x, 1.5f) << "walks past without stopping";
  Advance(1.5f);
  EXPECT_TRUE(bow.IsDetecting());
  EXPECT_EQ(bow.AIState, BaseEnemy::AI_STATE::ATTACK);
  ASSERT_GE(ShotsAt(byTheGate), 1u);
  const float standing = bow.Position().x;
  const size_t before = recorder.shots.size();
  Advance(2);
  EXPECT_FLOAT_EQ(bow.Position().x, standing) << "stands while it shoots";
  // The row's attackSpeed is 1, so two seconds hold two arrows.
  EXPECT_EQ(recorder.shots.size(), before + 2) << "one arrow per attack interval";
}

TEST_F(RangedEnemiesTest, WhenItsTargetLeavesItTurnsToTheNextOneAndWithNobodyLeftWalksOn) {
  auto& bow = Spawn<EnemyBow>(2);
  // Takes the bowman past point 1, so it is already looking when the first soldier appears.
  Advance(2.1f);
  LaneSoldier& first = Soldier({3.0f, 0.5f, 0});
  // Gives the first soldier time to become the target before the second one exists.
  Advance(0.2f);
  LaneSoldier& second = Soldier({3.2f, -0.5f, 0});
  Advance(0.2f);
  ASSERT_EQ(bow.rangeTarget, &first);
  // Moving it far away stands for leaving the range; the soldier stays alive and active, so the
  // distance alone makes the bowman let go.
  first.transform().SetPosition({30, 0, 0});
  Advance(0.1f);
  EXPECT_EQ(bow.rangeTarget, &second);
  EXPECT_EQ(bow.AIState, BaseEnemy::AI_STATE::ATTACK);
  // Counted after the switch, so that the check below needs a new arrow at the second soldier.
  const size_t before = ShotsAt(second);
  Advance(1.5f);
  EXPECT_GT(ShotsAt(second), before);
  second.transform().SetPosition({-30, 0, 0});
  Advance(0.1f);
  EXPECT_EQ(bow.rangeTarget, nullptr);
  EXPECT_EQ(bow.AIState, BaseEnemy::AI_STATE::MOVE);
  const float at = bow.Position().x;
  Advance(1);
  EXPECT_GT(bow.Position().x, at + 0.5f);
}

TEST_F(RangedEnemiesTest, AChallengedBowmanFightsInMeleeAndShootsAgainOnceTheFightEnds) {
  auto& bow = Spawn<EnemyBow>(2);
  Advance(2.1f);
  LaneSoldier& archer = Soldier({3.5f, 1.0f, 0});
  Advance(0.3f);
  ASSERT_EQ(bow.rangeTarget, &archer);
  // Placed just ahead of wherever the bowman stopped, within a blow's reach.
  LaneSoldier& blocker = Soldier({bow.Position().x + 0.3f, 0, 0});
  bow.GetChallenged(&blocker);
  // The fight is opened in two calls, the challenge and then the arrival of the opponent. After
  // both, the bowman has dropped its ranged target and stopped detecting.
  bow.OnTargetComeClose(&blocker);
  EXPECT_TRUE(bow.isChallenged);
  EXPECT_FALSE(bow.IsDetecting());
  EXPECT_EQ(bow.rangeTarget, nullptr);
  const size_t shots = recorder.shots.size();
  Advance(3);
  EXPECT_EQ(recorder.shots.size(), shots) << "no arrow while it fights";
  EXPECT_LT(blocker.health, blocker.maxHealth) << "melee blows instead";
  // The blocker is switched off before the fight is cancelled, which leaves the archer as the one
  // active soldier to aim at.
  blocker.gameObject().SetActive(false);
  bow.OnCancelCombat();
  EXPECT_FALSE(bow.isChallenged);
  EXPECT_TRUE(bow.IsDetecting());
  Advance(2);
  EXPECT_GT(ShotsAt(archer), 0u);
}

TEST_F(RangedEnemiesTest, EachKindReleasesItsProjectileFromItsOffsetByFacing) {
  // What a kind should release: the left-facing offset is not listed, because it is the right one
  // with x negated.
  struct Case {
    int id;
    Shot kind;
    int bulletId;
    engine::Vec3 right;  // offset when facing right (sprite mirrored)
    float timeFly;
    float maxDamage;
  };
  const Case cases[] = {
      {2, Shot::Arrow, 0, {0.183f, 0.29f, 0}, 0.4f, 8},
      {10, Shot::Arrow, 0, {0.2f, 0.334f, 0}, 0.3f, 8},
      {3, Shot::Magic, 8, {0.126f, 0.362f, 0}, 0, 8},
      {12, Shot::Snow, 29, {0.329f, 0.566f, 0}, 0.3f, 8},
  };
  // Far from the lane, so no enemy finds it unaided; the test sets it as the aim and calls
  // AttackRange directly.
  LaneSoldier& aimed = Soldier({20, 20, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto& enemy = Spawn(c.id);
    // Round numbers make the offset easy to read: the bowman with id 2 releases at x = 1.183
    // facing right and 0.817 facing left, at y = 1.29 both times.
    enemy.transform().SetPosition({1, 1, 0.1f});
    for (bool right : {true, false}) {
      recorder.shots.clear();
      enemy.myRenderer->SetFlipX(right);
      // An attack without an aimed unit comes first and must record nothing, so the single shot
      // counted below belongs to the second call.
      enemy.tempRangeTarget = nullptr;
      enemy.AttackRange();
      EXPECT_TRUE(recorder.shots.empty()) << "nothing without an aimed unit";
      enemy.tempRangeTarget = &aimed;
      enemy.AttackRange();
      ASSERT_EQ(recorder.shots.size(), 1u);
      const auto& s = recorder.shots[0];
      EXPECT_EQ(s.kind, c.kind);
      EXPECT_EQ(s.bulletId, c.bulletId);
      EXPECT_EQ(s.target, &aimed);
      EXPECT_NEAR(s.from.x, 1 + (right ? c.right.x : -c.right.x), 1e-4f);
      EXPECT_NEAR(s.from.y, 1 + c.right.y, 1e-4f);
      EXPECT_FLOAT_EQ(s.timeFly, c.timeFly);
      // The lower bound is the row's minRangedDamage; the upper one comes from the case.
      EXPECT_GE(s.damage, 6);
      EXPECT_LE(s.damage, c.maxDamage);
    }
  }
  // The rider is kept out of the table: it throws an axe, and its damage may go up to 9 where the
  // row ends at 8. Its offset is not checked here.
  auto& rider = Spawn<WargRider>(5);
  rider.transform().SetPosition({1, 1, 0.1f});
  rider.tempRangeTarget = &aimed;
  recorder.shots.clear();
  rider.AttackRange();
  ASSERT_EQ(recorder.shots.size(), 1u);
  EXPECT_EQ(recorder.shots[0].kind, Shot::Axe);
  EXPECT_EQ(recorder.shots[0].bulletId, 1);
  EXPECT_FLOAT_EQ(recorder.shots[0].timeFly, 0.3f);
  EXPECT_LE(recorder.shots[0].damage, 9);
}

TEST_F(RangedEnemiesTest, TheRangersSnowballFreezesByItsRowsChanceAndNeverCastsTheSkill) {
  LaneSoldier& aimed = Soldier({20, 20, 0});
  // The ratio is a percentage, and 0 and 100 leave nothing to luck, so five shots per chance give
  // a fixed answer.
  for (float chance : {0.0f, 100.0f}) {
    LocalData::SkillData row;
    row.ratio = chance;
    row.time = 2.5f;
    auto& ranger = Spawn<IceTrollRanger>(12);
    ranger.SetSkillData(std::vector<LocalData::SkillData>{row});
    // Spawn has already run Init, so it runs again now that the skill rows are set. The skill must
    // not be ready even then.
    ranger.Init(lane);
    EXPECT_FALSE(ranger.skills[0]->isReady);
    recorder.shots.clear();
    ranger.tempRangeTarget = &aimed;
    for (int i = 0; i < 5; ++i) ranger.AttackRange();
    for (const auto& s : recorder.shots) {
      EXPECT_EQ(s.freeze, chance > 0);
      // The row's time travels with the snowball even when the freeze flag is false.
      EXPECT_FLOAT_EQ(s.freezeTime, 2.5f);
    }
  }
}

TEST_F(RangedEnemiesTest, AKilledRiderLeavesItsOrcAtItsPlaceAnnouncedBeforeItsOwnKill) {
  std::vector<std::string> order;
  std::vector<BaseEnemy*> spawned;
  // Both listeners write into one list, which is what makes the order of the two events visible.
  EventManager::NewEnemySpawned.Add(Delegate<BaseEnemy*>(this, MethodId::Named("spawned"), [&](BaseEnemy* e) {
    order.push_back("spawned " + std::to_string(e->id));
    spawned.push_back(e);
  }));
  EventManager::UnitKillAnEnemy.Add(Delegate<BaseEnemy*, BaseUnit*>(
      this, MethodId::Named("killed"), [&](BaseEnemy* e, BaseUnit*) { order.push_back("killed " + std::to_string(e->id)); }));
  // The increase of 0.5 must pass to the orc: its row health of 100 becomes 150.
  auto& rider = Spawn<WargRider>(5, 0.5f);
  // Gate and lane points are set by hand to values a fresh spawn would not be expected to have, so
  // finding them on the orc shows they were handed over.
  rider.gate = 2;
  rider.currentPoint = 3;
  rider.nextPoint = 4;
  rider.transform().SetPosition({5, 0, 0});
  // A hit of 1000 kills at once, and both events are raised before the call returns.
  rider.EventGetAttacked(1000, DamageType::DIRECT, AttackType::RANGED, nullptr, &rider);
  EXPECT_EQ(order, (std::vector<std::string>{"spawned 4", "killed 5"}));
  ASSERT_EQ(spawned.size(), 1u);
  auto* orc = dynamic_cast<EnemyOrc*>(spawned[0]);
  ASSERT_NE(orc, nullptr);
  EXPECT_FLOAT_EQ(orc->Position().x, 5);
  EXPECT_EQ(orc->currentPoint, 3);
  EXPECT_EQ(orc->nextPoint, 4);
  EXPECT_EQ(orc->gate, 2);
  EXPECT_FLOAT_EQ(orc->StatIncrease(), 0.5f);
  EXPECT_FLOAT_EQ(orc->maxHealth, 150);
  // Point 4 lies at x = 8, so from x = 5 the orc has a clear second of walking ahead.
  Advance(1);
  EXPECT_GT(orc->Position().x, 5.5f) << "walks on towards point 4";
}

TEST_F(RangedEnemiesTest, ARiderWhoseOrcIsNoOrcLeavesNothing) {
  std::vector<BaseEnemy*> spawned;
  EventManager::NewEnemySpawned.Add(
      Delegate<BaseEnemy*>(this, MethodId::Named("spawned"), [&](BaseEnemy* e) { spawned.push_back(e); }));
  auto& rider = Spawn<WargRider>(5);
  // Id 2 is a bowman, not an orc.
  rider.myOrc = 2;
  rider.EventGetAttacked(1000, DamageType::DIRECT, AttackType::RANGED, nullptr, &rider);
  EXPECT_TRUE(spawned.empty());
  // The wrong enemy ends up parked in the pool, with no spawn announced, and the rider still dies.
  EXPECT_EQ(spawner->Parked(2), 1u);
  EXPECT_TRUE(rider.isDead);
}

}  // namespace
