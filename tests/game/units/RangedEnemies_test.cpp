// The ranged enemies on their shipped templates, with a recorder in place of
// the bullet pool and soldiers standing by the lane: when they see, what they
// release and where, and the rider's orc.
#include <memory>
#include <string>
#include <vector>

#include "EffectFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/config/units/UnitData.h"
#include "game/foundation/events/EventManager.h"
#include "game/units/BattleUnits.h"
#include "game/units/PhysicsLayers.h"
#include "game/units/enemies/EnemyShots.h"
#include "game/units/enemies/EnemySpawner.h"
#include "game/units/enemies/OrcEnemies.h"
#include "game/units/enemies/RangedEnemies.h"

namespace {

enum class Shot { Arrow, Axe, Magic, Snow, LifeSteal };

class RecordedShots : public IEnemyShots {
 public:
  struct Release {
    Shot kind;
    int bulletId;
    engine::Vec3 from;
    float damage;
    float timeFly;
    BaseUnit* target;
    bool freeze;
    float freezeTime;
  };
  bool Arrow(int id, engine::Vec3 from, float damage, float timeFly, BaseUnit*, BaseUnit* target) override {
    return Add({Shot::Arrow, id, from, damage, timeFly, target, false, 0});
  }
  bool Axe(int id, engine::Vec3 from, float damage, float timeFly, BaseUnit*, BaseUnit* target) override {
    return Add({Shot::Axe, id, from, damage, timeFly, target, false, 0});
  }
  bool MagicBall(int id, engine::Vec3 from, float damage, BaseUnit*, BaseUnit* target) override {
    return Add({Shot::Magic, id, from, damage, 0, target, false, 0});
  }
  bool SnowBall(int id, engine::Vec3 from, float damage, bool freeze, float freezeTime, float timeFly, BaseUnit*,
                BaseUnit* target) override {
    return Add({Shot::Snow, id, from, damage, timeFly, target, freeze, freezeTime});
  }
  bool LifeSteal(int id, engine::Vec3 from, float amount, int side, BaseUnit*, engine::Vec3 destination) override {
    return Add({Shot::LifeSteal, id, from, amount, static_cast<float>(side), nullptr, false, destination.x});
  }
  std::vector<Release> shots;

 private:
  bool Add(Release r) {
    shots.push_back(r);
    return true;
  }
};

class TestSoldier : public engine::ComponentT<TestSoldier, BaseUnit> {};

std::shared_ptr<BaseEnemyData> Row(int id, float health, float move = 1) {
  auto row = std::make_shared<BaseEnemyData>();
  row->Id = id;
  row->health = health;
  row->moveSpeed = move;
  row->attackSpeed = 1;
  row->attackRange = 2;
  row->minDamage = row->maxDamage = 4;
  row->minRangedDamage = 6;
  row->maxRangedDamage = 8;
  row->life = 1;
  return row;
}

// The lane outlives the engine, as a map's lanes outlive its enemies.
struct LaneHolder {
  Map::WayPoint lane;
};

class RangedEnemiesTest : public LaneHolder, public EffectFixture {
 protected:
  RangedEnemiesTest() {
    BattleUnits::RegisterComponents(engine());
    std::string error;
    EXPECT_TRUE(PhysicsLayers::Apply(engine(), error)) << error;
    EnemyShotHooks::shots = &recorder;
    spawner = &engine().CreateObject("EnemySpawner").AddComponent<EnemySpawner>();
    for (int id = 0; id <= 12; ++id) spawner->enemiesData.push_back(Row(id, 100));
    lane.AddPoint(0, 0, 0);
    lane.AddPoint(2, 0, 0);
    for (int x = 4; x <= 14; x += 2) lane.AddPoint(static_cast<float>(x), 0, 0);
  }
  ~RangedEnemiesTest() override {
    EventManager::ResetDelegate();
    EventManager::UnitKillAnEnemy.Remove(Delegate<BaseEnemy*, BaseUnit*>(this, MethodId::Named("killed"), nullptr));
    EnemyShotHooks::shots = nullptr;
    Gameplay::BattleHooks::Clear();
  }

  template <class Kind = BaseRangedEnemy>
  Kind& Spawn(int id, float increase = 0) {
    BaseEnemy* e = spawner->GetEnemy(id, increase, 0);
    EXPECT_NE(e, nullptr);
    auto* kind = dynamic_cast<Kind*>(e);
    EXPECT_NE(kind, nullptr) << id;
    kind->Init(lane);
    return *kind;
  }
  TestSoldier& Soldier(engine::Vec3 at) {
    engine::GameObject& o = engine().CreateObject("soldier");
    o.SetLayer(10);
    o.transform().SetPosition(at);
    o.AddComponent<engine::CircleCollider2D>(0.2f);
    TestSoldier& u = o.AddComponent<TestSoldier>();
    u.maxHealth = 1000;
    u.Init();
    return u;
  }
  size_t ShotsAt(const BaseUnit& u) const {
    size_t n = 0;
    for (const auto& s : recorder.shots) n += s.target == &u;
    return n;
  }

  RecordedShots recorder;
  EnemySpawner* spawner = nullptr;
};

TEST_F(RangedEnemiesTest, ABowmanShootsNothingBeforeLanePointOneThenStopsToShoot) {
  auto& bow = Spawn<EnemyBow>(2);
  TestSoldier& byTheGate = Soldier({0.8f, 0.6f, 0});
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
  EXPECT_EQ(recorder.shots.size(), before + 2) << "one arrow per attack interval";
}

TEST_F(RangedEnemiesTest, WhenItsTargetLeavesItTurnsToTheNextOneAndWithNobodyLeftWalksOn) {
  auto& bow = Spawn<EnemyBow>(2);
  Advance(2.1f);
  TestSoldier& first = Soldier({3.0f, 0.5f, 0});
  Advance(0.2f);
  TestSoldier& second = Soldier({3.2f, -0.5f, 0});
  Advance(0.2f);
  ASSERT_EQ(bow.rangeTarget, &first);
  first.transform().SetPosition({30, 0, 0});
  Advance(0.1f);
  EXPECT_EQ(bow.rangeTarget, &second);
  EXPECT_EQ(bow.AIState, BaseEnemy::AI_STATE::ATTACK);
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
  TestSoldier& archer = Soldier({3.5f, 1.0f, 0});
  Advance(0.3f);
  ASSERT_EQ(bow.rangeTarget, &archer);
  TestSoldier& blocker = Soldier({bow.Position().x + 0.3f, 0, 0});
  bow.GetChallenged(&blocker);
  bow.OnTargetComeClose(&blocker);
  EXPECT_TRUE(bow.isChallenged);
  EXPECT_FALSE(bow.IsDetecting());
  EXPECT_EQ(bow.rangeTarget, nullptr);
  const size_t shots = recorder.shots.size();
  Advance(3);
  EXPECT_EQ(recorder.shots.size(), shots) << "no arrow while it fights";
  EXPECT_LT(blocker.health, blocker.maxHealth) << "melee blows instead";
  blocker.gameObject().SetActive(false);
  bow.OnCancelCombat();
  EXPECT_FALSE(bow.isChallenged);
  EXPECT_TRUE(bow.IsDetecting());
  Advance(2);
  EXPECT_GT(ShotsAt(archer), 0u);
}

TEST_F(RangedEnemiesTest, EachKindReleasesItsProjectileFromItsOffsetByFacing) {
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
  TestSoldier& aimed = Soldier({20, 20, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto& enemy = Spawn(c.id);
    enemy.transform().SetPosition({1, 1, 0.1f});
    for (bool right : {true, false}) {
      recorder.shots.clear();
      enemy.myRenderer->SetFlipX(right);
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
      EXPECT_GE(s.damage, 6);
      EXPECT_LE(s.damage, c.maxDamage);
    }
  }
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
  TestSoldier& aimed = Soldier({20, 20, 0});
  for (float chance : {0.0f, 100.0f}) {
    LocalData::SkillData row;
    row.ratio = chance;
    row.time = 2.5f;
    auto& ranger = Spawn<IceTrollRanger>(12);
    ranger.SetSkillData(std::vector<LocalData::SkillData>{row});
    ranger.Init(lane);
    EXPECT_FALSE(ranger.skills[0]->isReady);
    recorder.shots.clear();
    ranger.tempRangeTarget = &aimed;
    for (int i = 0; i < 5; ++i) ranger.AttackRange();
    for (const auto& s : recorder.shots) {
      EXPECT_EQ(s.freeze, chance > 0);
      EXPECT_FLOAT_EQ(s.freezeTime, 2.5f);
    }
  }
}

TEST_F(RangedEnemiesTest, AKilledRiderLeavesItsOrcAtItsPlaceAnnouncedBeforeItsOwnKill) {
  std::vector<std::string> order;
  std::vector<BaseEnemy*> spawned;
  EventManager::NewEnemySpawned.Add(Delegate<BaseEnemy*>(this, MethodId::Named("spawned"), [&](BaseEnemy* e) {
    order.push_back("spawned " + std::to_string(e->id));
    spawned.push_back(e);
  }));
  EventManager::UnitKillAnEnemy.Add(Delegate<BaseEnemy*, BaseUnit*>(
      this, MethodId::Named("killed"), [&](BaseEnemy* e, BaseUnit*) { order.push_back("killed " + std::to_string(e->id)); }));
  auto& rider = Spawn<WargRider>(5, 0.5f);
  rider.gate = 2;
  rider.currentPoint = 3;
  rider.nextPoint = 4;
  rider.transform().SetPosition({5, 0, 0});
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
  Advance(1);
  EXPECT_GT(orc->Position().x, 5.5f) << "walks on towards point 4";
}

TEST_F(RangedEnemiesTest, ARiderWhoseOrcIsNoOrcLeavesNothing) {
  std::vector<BaseEnemy*> spawned;
  EventManager::NewEnemySpawned.Add(
      Delegate<BaseEnemy*>(this, MethodId::Named("spawned"), [&](BaseEnemy* e) { spawned.push_back(e); }));
  auto& rider = Spawn<WargRider>(5);
  rider.myOrc = 2;
  rider.EventGetAttacked(1000, DamageType::DIRECT, AttackType::RANGED, nullptr, &rider);
  EXPECT_TRUE(spawned.empty());
  EXPECT_EQ(spawner->Parked(2), 1u);
  EXPECT_TRUE(rider.isDead);
}

}  // namespace
