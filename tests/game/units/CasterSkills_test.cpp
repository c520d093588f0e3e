// The soul bind and the warg summon on a caster built here, with the shipped
// warg, a closing clip that calls CloseSkill, and soldiers and a hero by the lane.
#include <cmath>
#include <string>
#include <vector>

#include "PooledEnemyFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "game/units/UnitKinds.h"
#include "game/units/effects/StunKinds.h"
#include "game/units/enemies/CasterSkills.h"
#include "game/units/enemies/MeleeEnemies.h"
#include "game/units/sensors/RangeUnit.h"

namespace {

using Skill::SoulBindSkill;
using Skill::SummonWargSkill;

// Implements IHeroStun with empty bodies, so a stun sent through that interface changes nothing
// and the hero's listing and death can be checked alone.
class FakeHero : public engine::ComponentT<FakeHero, BaseUnit>, public IHeroStun {
 public:
  void SetStun(float) override {}
  void ExpireStun() override {}
};

// A caster whose "skill0_end" plays a short closing clip that calls CloseSkill.
constexpr const char* kCasterController = R"({
  "parameters": { "idle": "trigger", "move": "trigger", "move_up": "trigger", "move_down": "trigger",
                  "attack": "trigger", "die": "trigger", "skill0_end": "trigger" },
  "default": "idle",
  "states": [
    { "name": "idle", "length": 1, "loop": true },
    { "name": "walk", "tag": "move", "length": 1, "loop": true },
    { "name": "close", "length": 0.3, "then": "idle", "events": [ { "time": 0.1, "name": "CloseSkill" } ] },
    { "name": "die", "length": 1 }
  ],
  "transitions": [
    { "from": "any", "to": "die", "when": ["die"], "self": false },
    { "from": "any", "to": "close", "when": ["skill0_end"] }
  ]
})";

// The value is how many tethers are cast and the time how long they last. The default range of 2
// takes in victims placed half a unit away.
LocalData::SkillData Bind(float value, float time, float range = 2) {
  LocalData::SkillData row;
  row.cooldown = 10;
  row.value = value;
  row.time = time;
  row.range = range;
  return row;
}
LocalData::SkillData Summon(float value) {
  LocalData::SkillData row;
  row.cooldown = 10;
  row.value = value;
  return row;
}

class CasterSkillsTest : public PooledEnemyFixture {
 protected:
  CasterSkillsTest() {
    Template<SoulBindEffect>(72, DynamicEffect::EFFECT_TYPE::STUN, 0, true);
    Template<TestEffect>(71, DynamicEffect::EFFECT_TYPE::NONE, 0, true);
    Template<TestEffect>(73, DynamicEffect::EFFECT_TYPE::NONE, 0, true, 0.5f);
    engine().Service<engine::AnimatorSystem>().LoadControllerFromText("test_caster", kCasterController);
    engine::GameObject& o = engine().CreateObject("caster");
    o.SetLayer(BaseEnemy::kLayerAlive);
    // The summon is added before the bind, matching the row order in Start; change one without the
    // other and a skill may get the wrong row.
    summon = &o.AddComponent<SummonWargSkill>();
    bind = &o.AddComponent<SoulBindSkill>();
    auto& anim = o.AddComponent<engine::Animator>();
    anim.SetControllerPath("test_caster");
    caster = &o.AddComponent<BaseEnemy>();
    caster->SetReferentNewEnemy();
    summon->effectOrc = 73;
    engine::GameObject& circle = engine().CreateObject("bind_range", &o);
    auto& c = circle.AddComponent<engine::CircleCollider2D>(1);
    auto& range = circle.AddComponent<RangeUnit>();
    range.myCircle = &c;
    bind->soulBindRange = &range;
  }
  // A caster on the lane, both skills with rows, her first frame run.
  void Start(LocalData::SkillData bindRow, LocalData::SkillData summonRow = Summon(2), float increase = 0) {
    caster->maxHealth = 100;
    // Speed 0 keeps her where Init puts her, so victims placed at x 0.5 and -0.5 stay in reach.
    caster->maxMoveSpeed = 0;
    caster->SetUpgradeData(increase, increase);
    caster->SetSkillData(std::vector<LocalData::SkillData>{summonRow, bindRow});
    caster->Init(lane);
    Advance(0.1f);
  }
  void KillCaster() { caster->EventGetAttacked(1e6f, DamageType::DIRECT, AttackType::RANGED, nullptr, caster); }
  // Counts rather than searches, because a unit may be listed more than once; each match adds 1.
  size_t Listed(const BaseUnit& u) const {
    size_t n = 0;
    for (const auto& v : bind->soulBindVictim) n += v.Get() == &u;
    return n;
  }

  BaseEnemy* caster = nullptr;
  SoulBindSkill* bind = nullptr;
  SummonWargSkill* summon = nullptr;
};

// Heroes fill the first places, then the rest come from the front of the circle's list, where the
// hero stands again because it entered first. Value 3 gives hero, hero, soldier; 2 gives the hero
// twice; 1 gives the hero once.
TEST_F(CasterSkillsTest, HeroesAreTakenFirstThenTheFirstInSoAHeroMayBeTetheredTwice) {
  struct Case {
    float value;
    size_t heroTimes, soldierTimes;
  };
  for (const Case c : {Case{3, 2, 1}, Case{2, 2, 0}, Case{1, 1, 0}}) {
    SCOPED_TRACE(c.value);
    Start(Bind(c.value, 2));
    engine::GameObject& h = engine().CreateObject("hero");
    h.SetLayer(10);
    h.AddComponent<engine::CircleCollider2D>(0.2f);
    auto& hero = h.AddComponent<FakeHero>();
    hero.maxHealth = 100;
    hero.Init();
    h.transform().SetPosition({0.5f, 0.2f, 0});
    // Lets the hero enter the circle before the soldier exists, which fixes the order of the
    // circle's list.
    Advance(0.1f);
    LaneSoldier& soldier = Soldier({-0.5f, 0, 0});
    Advance(0.1f);
    ASSERT_TRUE(bind->CheckCondition());
    bind->CastSkill();
    EXPECT_EQ(Listed(hero), c.heroTimes);
    EXPECT_EQ(Listed(soldier), c.soldierTimes);
    // Covers the 2 s tether and the 0.1 s until the clip's CloseSkill event, after which the
    // tethered are dead.
    Advance(2.5f);  // the closing clip
    EXPECT_TRUE(hero.isDead);
    EXPECT_EQ(soldier.isDead, c.soldierTimes > 0);
    h.SetActive(false);
    soldier.gameObject().SetActive(false);
    Advance(0.1f);
  }
}

// The cast is called although its condition fails, so CastSkill must cope with an empty circle by
// itself: no victims, and the caster still alive after the 1 s tether time.
TEST_F(CasterSkillsTest, NobodyInTheCircleMeansNoCastAndNobodyKilled) {
  Start(Bind(3, 1));
  EXPECT_FALSE(bind->CheckCondition());
  bind->CastSkill();
  EXPECT_TRUE(bind->soulBindVictim.empty());
  Advance(1.5f);
  EXPECT_FALSE(caster->isDead);
}

TEST_F(CasterSkillsTest, AVictimThatDiesDuringTheTetherIsDroppedAndNotHitAgain) {
  Start(Bind(2, 2));
  LaneSoldier& a = Soldier({0.5f, 0, 0});
  LaneSoldier& b = Soldier({-0.5f, 0, 0});
  Advance(0.1f);
  // Taken before the cast adds its own listener; the same count after the victim's death shows
  // that it was removed again.
  const size_t listeners = a.OnGetKilled.Count();
  bind->CastSkill();
  ASSERT_EQ(bind->soulBindVictim.size(), 2u);
  a.EventGetAttacked(1e6f, DamageType::DIRECT, AttackType::RANGED, nullptr, &a);
  EXPECT_EQ(Listed(a), 0u);
  EXPECT_EQ(a.OnGetKilled.Count(), listeners) << "no listener left on it";
  Advance(2.5f);
  EXPECT_TRUE(b.isDead);
}

// She dies 1 s into a 2 s tether and starts her next life 0.5 s later, so the old tether would
// close during that life. Her death must therefore cancel the pending close as well as empty the
// victim list.
TEST_F(CasterSkillsTest, TheCastersDeathSavesTheTetheredAndAReusedCasterKillsNobody) {
  Start(Bind(2, 2));
  LaneSoldier& a = Soldier({0.5f, 0, 0});
  Advance(0.1f);
  bind->CastSkill();
  ASSERT_EQ(Listed(a), 1u);
  Advance(1);
  KillCaster();
  EXPECT_TRUE(bind->soulBindVictim.empty());
  Advance(0.5f);
  Start(Bind(2, 2));  // her next life, alive when the first tether would have closed
  Advance(2);
  EXPECT_FALSE(a.isDead);
}

TEST_F(CasterSkillsTest, WargsComeOnHerSegmentWithHerIncreaseStandAMomentAndDieWithHer) {
  std::vector<BaseEnemy*> spawned;
  EventManager::NewEnemySpawned.Add(
      Delegate<BaseEnemy*>(this, MethodId::Named("spawned"), [&](BaseEnemy* e) { spawned.push_back(e); }));
  spawner->enemiesData[7] = EnemyRow(7, 100);
  Start(Bind(1, 1), Summon(3), 0.5f);
  caster->gate = 1;
  caster->currentPoint = 3;  // from x 6 to x 8
  caster->nextPoint = 4;
  // Halfway from 6 to 8. A shift of up to 0.3 on that length of 2 gives 6.4 to 7.6, and the checks
  // below leave 0.01 on each side.
  caster->transform().SetPosition({7, 0, 0.7f});
  caster->isAnim = true;
  summon->ReadySkill1();
  EXPECT_FALSE(caster->isAnim);
  ASSERT_EQ(spawned.size(), 3u);
  ASSERT_EQ(summon->minions.size(), 3u);
  for (BaseEnemy* warg : spawned) {
    EXPECT_NE(dynamic_cast<EnemyWarg*>(warg), nullptr);
    EXPECT_FLOAT_EQ(warg->maxHealth, 150);
    EXPECT_EQ(warg->gate, 1);
    EXPECT_EQ(warg->currentPoint, 3);
    EXPECT_GE(warg->Position().x, 6.39f);
    EXPECT_LE(warg->Position().x, 7.61f);
    EXPECT_FLOAT_EQ(warg->moveSpeed, 0);
  }
  const float at = spawned[0]->Position().x;
  Advance(0.4f);
  EXPECT_FLOAT_EQ(spawned[0]->Position().x, at);
  // At 0.4 s the wargs still stand, at 0.7 s they have their full speed back.
  Advance(0.3f);
  EXPECT_FLOAT_EQ(spawned[0]->moveSpeed, spawned[0]->maxMoveSpeed);
  // Her death deals each warg 9999 damage instead of killing it outright: 150 health is far below
  // that, while 20000 leaves 10001.
  spawned[2]->maxHealth = spawned[2]->health = 20000;
  KillCaster();
  EXPECT_TRUE(spawned[0]->isDead);
  EXPECT_TRUE(spawned[1]->isDead);
  EXPECT_FALSE(spawned[2]->isDead) << "more than 9999 health survives";
  EXPECT_FLOAT_EQ(spawned[2]->health, 20000 - 9999);
}

// A pooled object keeps its address, so the minion list must drop a warg when it dies; an entry
// left behind would reach its next life and kill it along with the caster.
TEST_F(CasterSkillsTest, AWargBackInThePoolAndTakenAgainIsNoLongerHers) {
  spawner->enemiesData[7] = EnemyRow(7, 100);
  Start(Bind(1, 1), Summon(1));
  summon->ReadySkill1();
  ASSERT_EQ(summon->minions.size(), 1u);
  BaseEnemy* warg = summon->minions[0].Get();
  warg->EventGetAttacked(1e6f, DamageType::DIRECT, AttackType::RANGED, nullptr, warg);
  EXPECT_TRUE(summon->minions.empty());
  // Time for the body to get back to the pool. The ASSERT below insists on the same object, as
  // another one would prove nothing.
  Advance(3.5f);
  BaseEnemy* again = spawner->GetEnemy(7);
  ASSERT_EQ(again, warg);
  again->Init(lane);
  KillCaster();
  EXPECT_FALSE(again->isDead);
}

TEST_F(CasterSkillsTest, ASummonOfNoWargOrOnAPointlessSegmentStaysSound) {
  Start(Bind(1, 1), Summon(2));
  summon->target = 2;  // a bowman
  summon->ReadySkill1();
  EXPECT_TRUE(summon->minions.empty());
  summon->target = 7;
  Map::WayPoint flat;
  // The first two points coincide, so the segment has length 0, and taking progress as a share of
  // it would divide by zero. Both wargs must still come, at a finite x.
  flat.AddPoint(1, 0, 0);
  flat.AddPoint(1, 0, 0);
  flat.AddPoint(5, 0, 0);
  caster->SetPath(flat);
  caster->currentPoint = 0;
  caster->nextPoint = 1;
  summon->ReadySkill1();
  ASSERT_EQ(summon->minions.size(), 2u);
  for (const auto& w : summon->minions) EXPECT_TRUE(std::isfinite(w->Position().x));
  caster->SetPath(lane);
}

}  // namespace
