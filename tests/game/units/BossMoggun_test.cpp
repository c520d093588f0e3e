// The wolf rider boss on its shipped template and clips: its frame table, the
// fall and the rise, one kill, the roar held back once, and the execution.
#include <string>
#include <vector>

#include "PooledEnemyFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "game/units/effects/StatusEffects.h"
#include "game/units/enemies/BossMoggun.h"
#include "game/units/sensors/RangeUnit.h"

namespace {

using Unit::BossMoggun;
using AI = BaseEnemy::AI_STATE;
using State = BossMoggun::BossState;

// Builds a skill row from the columns these tests use. Row(5, 30, 2, 1.6f) is the roar: cooldown
// 5, 30 damage and a circle of radius 1.6. Row(8) gives the execution its cooldown alone.
LocalData::SkillData Row(float cooldown, float value = 0, float time = 0, float range = 0) {
  LocalData::SkillData row;
  row.cooldown = cooldown;
  row.value = value;
  row.time = time;
  row.range = range;
  return row;
}

// A unit fighting the boss that records when it lets go.
class Fighter : public engine::ComponentT<Fighter, BaseUnit> {
 public:
  void OnCancelCombat() override {
    ++cancelled;
    // Read before the base handler runs, so it tells whether the stun had already landed when the
    // fight was let go.
    stunnedWhenCancelled = isStun();
    BaseUnit::OnCancelCombat();
  }
  int cancelled = 0;
  bool stunnedWhenCancelled = false;
};

class BossMoggunTest : public PooledEnemyFixture {
 protected:
  BossMoggunTest() {
    EventManager::UnitKillAnEnemy.Add(Delegate<BaseEnemy*, BaseUnit*>(
        this, MethodId::Named("killed"), [this](BaseEnemy*, BaseUnit*) { ++kills; }));
  }
  // Takes the boss from the pool and starts it as the pair. Armor and skills have to be set before
  // Init, which works from them: with an increase of 0.5 the armor is 40 * 1.5 = 60, and the pair
  // gets half of that, 30.
  BossMoggun& Boss(float increase = 0) {
    auto* b = dynamic_cast<BossMoggun*>(spawner->GetEnemy(8, increase, 0));
    EXPECT_NE(b, nullptr);
    b->maxArmor = 40 * (1 + increase);
    b->SetSkillData(std::vector<LocalData::SkillData>{Row(5, 30, 2, 1.6f), Row(8)});
    b->Init(lane);
    return *b;
  }
  static Skill::BossMoggunSkill0& Roar(BossMoggun& b) {
    return *dynamic_cast<Skill::BossMoggunSkill0*>(b.skills.at(0));
  }
  static Skill::BossMoggunSkill1& Execution(BossMoggun& b) {
    return *dynamic_cast<Skill::BossMoggunSkill1*>(b.skills.at(1));
  }
  static bool Set(const BossMoggun& b, const char* t) { return b.myAnim->IsTriggerSet(engine::AnimatorHash(t)); }
  // Triggers stay set until something consumes or resets them, so those left from the rise would
  // be mistaken for the outcome of the tested frame.
  static void ClearTriggers(BossMoggun& b) {
    for (const char* t : {"idle", "move", "attack", "skill0", "skill1"}) b.myAnim->ResetTrigger(t);
  }
  void Kill(BaseUnit& u, AttackType how = AttackType::MELEE) {
    // Direct damage passes armor by, and entering at EventGetAttacked runs the whole chain of
    // events down to the kill.
    u.EventGetAttacked(1e7f, DamageType::DIRECT, how, nullptr, &u);
  }
  // Killed as the pair, risen and in control again.
  BossMoggun& Rider() {
    BossMoggun& b = Boss();
    Advance(0.1f);
    Kill(b);
    // The rise comes 0.9 s after the fall and control 1.8 s after that, 2.7 s together; 2.8 s is
    // just past it.
    Advance(2.8f);
    return b;
  }
  int kills = 0;
};

// Each row sets the flags by hand, runs one frame and names the one trigger that may follow. A
// skill needs control, a met target, a finished interval and no stun; silence or a special
// animation turns it into an ordinary blow.
TEST_F(BossMoggunTest, ItsFrameLetsASpecialAnimationTurnASkillIntoABlowAndNeverHoldsBack) {
  struct Case {
    const char* name;
    bool control, canAttack, skillReady, silenced, stunned, anim, ready;
    const char* trigger;
    bool interval;
  };
  const Case cases[] = {
      {"a ready skill", true, true, true, false, false, false, true, "skill1", true},
      {"in a special animation: a blow", true, true, true, false, false, true, true, "attack", true},
      {"silenced: a blow", true, true, true, true, false, false, true, "attack", true},
      {"no skill: a blow", true, true, false, false, false, false, true, "attack", true},
      {"not in control", false, true, true, false, false, false, true, nullptr, false},
      {"stunned", true, true, true, false, true, false, true, nullptr, false},
      {"between attacks", true, true, true, false, false, false, false, nullptr, false},
      {"not yet met", true, false, true, false, false, false, true, nullptr, false},
  };
  LaneSoldier& soldier = Soldier({30, 30, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BossMoggun& b = Rider();
    b.AIState = AI::ATTACK;
    b.isControl = c.control;
    b.canAttack = c.canAttack;
    // Keeps the roar out of the choice, so that a skill can only mean the execution.
    Roar(b).isReady = false;
    Execution(b).isReady = c.skillReady;
    b.SetSilent(c.silenced);
    b.SetStun(c.stunned);
    b.isAnim = c.anim;
    b.target = &soldier;
    b.readyToAttack = c.ready;
    ClearTriggers(b);
    // Called directly instead of advancing the clock, so the animator gets no chance to consume
    // the trigger before it is read.
    b.UpdateManually();
    for (const char* t : {"attack", "skill0", "skill1"})
      EXPECT_EQ(Set(b, t), c.trigger && std::string(c.trigger) == t) << t;
    // An attack spends the interval by clearing readyToAttack. The row that starts with it already
    // cleared must not count as having spent it, hence the second condition.
    EXPECT_EQ(!b.readyToAttack && c.ready, c.interval);
    EXPECT_EQ(b.AIState, AI::ATTACK);
    b.SetStun(false);
    b.gameObject().SetActive(false);
  }
}

TEST_F(BossMoggunTest, ThePairHasHalfItsValuesTheRiderRisesWithAllOfThemAndOnlyHisDeathPays) {
  BossMoggun& b = Boss(0.5f);
  // The row's 100 health grows by 0.5 to 150, and the pair has half of it; the rider later gets
  // the full 150.
  EXPECT_FLOAT_EQ(b.maxHealth, 75);
  EXPECT_FLOAT_EQ(b.armor, 30);
  EXPECT_FALSE(Roar(b).isReady);
  EXPECT_FALSE(Execution(b).isReady);
  EXPECT_FALSE(b.rangeAttack->gameObject().activeSelf());
  Advance(0.5f);
  Kill(b, AttackType::AOE);
  EXPECT_TRUE(b.isDead);
  EXPECT_EQ(b.gameObject().layer(), BaseEnemy::kLayerGone);
  EXPECT_EQ(kills, 0) << "the wolf's fall pays nothing";
  Advance(0.8f);
  EXPECT_TRUE(b.isDead) << "still falling at 0.8 s";
  Advance(0.2f);
  EXPECT_FALSE(b.isDead) << "risen at 0.9 s";
  EXPECT_EQ(b.state, State::ALONE);
  EXPECT_FLOAT_EQ(b.health, 150) << "the full row with the spawn's increase";
  EXPECT_FLOAT_EQ(b.armor, 60);
  EXPECT_FLOAT_EQ(b.distanceAttack, 0.8f);
  EXPECT_TRUE(b.rangeAttack->gameObject().activeSelf());
  EXPECT_FALSE(b.isControl);
  EXPECT_EQ(b.gameObject().layer(), BaseEnemy::kLayerGone) << "unseen while rising";
  // Taken once he has risen, to show that he stands still until control returns.
  const float x = b.Position().x;
  Advance(1.7f);
  EXPECT_FLOAT_EQ(b.Position().x, x) << "no walk while rising";
  Advance(0.2f);
  EXPECT_TRUE(b.isControl) << "in control 1.8 s after the rise";
  EXPECT_EQ(b.gameObject().layer(), BaseEnemy::kLayerAlive);
  Advance(1);
  EXPECT_GT(b.Position().x, x) << "walks on";
  Kill(b);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(b.AIState, AI::DIE);
  Advance(4.8f);
  EXPECT_TRUE(b.gameObject().activeSelf());
  Advance(0.3f);
  EXPECT_FALSE(b.gameObject().activeSelf()) << "back to the pool 5 s later";
  EXPECT_EQ(kills, 1);
}

TEST_F(BossMoggunTest, ATakenAgainBossStartsAsThePairWithTheRowHalved) {
  BossMoggun& first = Rider();
  Kill(first);
  // Past the 5 s after which the dead boss returns to the pool, so the next request can hand out
  // the same object.
  Advance(5.2f);
  BossMoggun& again = Boss();
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(again.state, State::WOLF);
  // Half of the row's 100 again: neither the rider's full values nor an earlier halving may carry
  // over into the new life.
  EXPECT_FLOAT_EQ(again.maxHealth, 50);
  EXPECT_TRUE(again.isControl);
  // The rise changes the animation controller, so a reused boss has to be given the first one
  // back.
  auto wolf = engine().Service<engine::AnimatorSystem>().LoadController(again.anims[0]);
  EXPECT_EQ(again.myAnim->runtimeAnimatorController(), wolf);
}

TEST_F(BossMoggunTest, TheRoarIsHeldBackOnceThenHitsAndStunsTheGroundUnitsInItsCircle) {
  Template<StunEffect>(12, DynamicEffect::EFFECT_TYPE::STUN, 0, false, 0);
  BossMoggun& b = Rider();
  auto& roar = Roar(b);
  EXPECT_FLOAT_EQ(roar.range->myCircle->radius(), 1.6f);
  engine::GameObject& o = engine().CreateObject("fighter");
  auto& fighter = o.AddComponent<Fighter>();
  fighter.maxHealth = 1000;
  fighter.Init();
  LaneSoldier& bystander = Soldier({30, 30, 0});
  LaneSoldier& weak = Soldier({30, 30, 0});
  LaneSoldier& flyer = Soldier({30, 30, 0});
  weak.health = 10;
  flyer.myType = {UnitType::FLY};
  fighter.target = &b;
  // Filled by hand, since the units stand far off at (30, 30). Each covers one case: a unit
  // fighting the boss, one that is not, one that the 30 damage kills and a flyer.
  roar.range->list = {&fighter, &bystander, &weak, &flyer};
  // Only 2.9 s have passed since the spawn, less than the 5 s cooldown, so becoming the rider is
  // what made the roar ready.
  ASSERT_TRUE(roar.isReady);
  EXPECT_FALSE(roar.CheckCondition()) << "the first chance starts the cooldown";
  EXPECT_FALSE(roar.isReady);
  roar.isReady = true;
  EXPECT_TRUE(roar.CheckCondition());
  roar.ReadySkill0();
  EXPECT_FLOAT_EQ(fighter.health, 970);
  EXPECT_TRUE(fighter.isStun());
  EXPECT_EQ(fighter.cancelled, 1) << "let go of the boss first";
  // The order matters: the fighter lets go first and is stunned afterwards.
  EXPECT_EQ(fighter.stunnedWhenCancelled, false);
  EXPECT_TRUE(bystander.isStun());
  EXPECT_TRUE(weak.isDead);
  // The damage comes first, and a unit that dies from it is not stunned as well.
  EXPECT_FALSE(weak.isStun());
  EXPECT_FLOAT_EQ(flyer.health, 1000);
  EXPECT_FALSE(flyer.isStun());
}

TEST_F(BossMoggunTest, TheExecutionKillsTheOpponentMetAtItsStartAndNothingOnceItIsGone) {
  BossMoggun& b = Rider();
  LaneSoldier& opponent = Soldier({b.Position().x + 0.5f, 0, 0});
  b.target = &opponent;
  auto& execution = Execution(b);
  ASSERT_TRUE(execution.CheckCondition());
  execution.PlaySkill();
  EXPECT_TRUE(b.IsMirrored()) << "turned to its opponent on the right";
  execution.ReadySkill1_DealDamage();
  EXPECT_TRUE(opponent.isDead);
  LaneSoldier& other = Soldier({30, 30, 0});
  b.target = &other;
  execution.isReady = true;
  // The skill takes its own hold on the opponent here, at the start, and the strike later uses
  // that one.
  execution.PlaySkill();
  engine().Destroy(other.gameObject());
  // Lets the destruction take effect, so the strike finds its target gone and must do nothing.
  Advance(0.1f);
  execution.ReadySkill1_DealDamage();  // nothing left to strike
  EXPECT_FALSE(execution.target);
}

TEST_F(BossMoggunTest, TheRiderStrikesEveryoneInHisCircleAndTheWolfOnlyItsTarget) {
  BossMoggun& b = Boss();
  // Without crits each blow takes exactly 4, which keeps the sums below exact.
  b.critChance = 0;
  LaneSoldier& a = Soldier({30, 30, 0});
  LaneSoldier& c = Soldier({30, 30, 0});
  b.target = &a;
  b.Attack();
  EXPECT_FLOAT_EQ(a.health, 996);
  EXPECT_FLOAT_EQ(c.health, 1000);
  Advance(0.1f);
  Kill(b);
  Advance(2.8f);
  // Soldier a is both the target and in the circle, yet loses 4 only once, from 996 to 992.
  b.rangeAttack->list = {&a, &c};
  b.Attack();
  EXPECT_FLOAT_EQ(a.health, 992);
  EXPECT_FLOAT_EQ(c.health, 996);
}

TEST_F(BossMoggunTest, ADeadBossSendsItsChallengerBackWithoutTouchingItsSight) {
  BossMoggun& b = Boss();
  Advance(0.1f);
  // No time passes after this, so the boss is still in its fall when it is challenged.
  Kill(b);
  LaneSoldier& s = Soldier({30, 30, 0});
  s.enemyInSight.push_back(&b);
  s.target = &b;
  b.GetChallenged(&s);
  EXPECT_EQ(s.enemyInSight.size(), 1u);
  EXPECT_EQ(b.target, nullptr);
}

}  // namespace
