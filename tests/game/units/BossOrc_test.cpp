// The orc boss on its shipped template and clips: its frame decisions, the
// walk stopped by a ready skill, the swing, the heal list and the summon.
#include <string>
#include <vector>

#include "PooledEnemyFixture.h"
#include "engine/anim/Animator.h"
#include "game/units/enemies/BossOrc.h"
#include "game/units/enemies/OrcEnemies.h"
#include "game/units/sensors/RangeUnit.h"

namespace {

using Unit::BossOrc;
using AI = BaseEnemy::AI_STATE;

// Region and ratio default to 0, so a summon's row needs just a cooldown and a count. The ratio is
// a percentage: 50 here reads back from the heal as 0.5.
LocalData::SkillData Row(float cooldown, float value, float region = 0, float ratio = 0) {
  LocalData::SkillData row;
  row.cooldown = cooldown;
  row.value = value;
  row.region = region;
  row.ratio = ratio;
  return row;
}

class BossOrcTest : public PooledEnemyFixture {
 protected:
  // Rows go in by skill index, heal first and summon second, ahead of Init. By default the heal
  // gives 20 health, lists up to four units and looks for one below half health, while the summon
  // brings two orcs.
  BossOrc& Boss(float increase = 0, std::vector<LocalData::SkillData> rows = {Row(10, 20, 3, 50), Row(14, 2)}) {
    auto* b = dynamic_cast<BossOrc*>(spawner->GetEnemy(9, increase, 0));
    EXPECT_NE(b, nullptr);
    b->SetSkillData(rows);
    b->Init(lane);
    return *b;
  }
  static Skill::BossOrcSkill0& Heal(BossOrc& b) { return *dynamic_cast<Skill::BossOrcSkill0*>(b.skills.at(0)); }
  static Skill::BossOrcSkill1& Summon(BossOrc& b) { return *dynamic_cast<Skill::BossOrcSkill1*>(b.skills.at(1)); }
  // A raised trigger is visible until a transition takes it, so this is read straight after
  // UpdateManually, with no Advance between.
  static bool Set(const BossOrc& b, const char* trigger) { return b.myAnim->IsTriggerSet(engine::AnimatorHash(trigger)); }
  static void ClearTriggers(BossOrc& b) {
    for (const char* t : {"idle", "move", "attack", "attack_range", "skill0", "skill1"}) b.myAnim->ResetTrigger(t);
  }
  static bool SwingOn(const BossOrc& b) { return b.rangeAttack->myCircle->enabled(); }
  LaneSoldier& Wounded(float health) {
    LaneSoldier& s = Soldier({30, 30, 0});
    s.health = health;
    return s;
  }
};

// Each row forces the state a decision depends on and runs a single frame. A ready skill outranks
// the swing, silence takes the skill away, and being challenged decides between swing and ball.
// With no target for the chosen attack the boss goes back to MOVE, while a stun, a special
// animation, a running interval or canAttack off leave it in ATTACK with nothing raised.
TEST_F(BossOrcTest, ItsFrameChoosesSkillThenSwingWhenEngagedElseTheBall) {
  struct Case {
    const char* name;
    bool canAttack, skillReady, silenced, stunned, anim, challenged, melee, ranged, ready;
    const char* trigger;  // the one trigger set, or null
    AI after;
    bool interval;  // the attack interval started
    bool swing;     // the swing circle switched on
  };
  const Case cases[] = {
      {"a ready skill first", true, true, false, false, false, true, true, true, true, "skill0", AI::ATTACK, true,
       false},
      {"silenced: the swing", true, true, true, false, false, true, true, false, true, "attack", AI::ATTACK, true,
       true},
      {"engaged swings even with someone in sight", true, false, false, false, false, true, true, true, true,
       "attack", AI::ATTACK, true, true},
      {"engaged, its opponent gone", true, false, false, false, false, true, false, true, true, nullptr, AI::MOVE,
       false, false},
      {"not engaged: the ball even with a melee target", true, false, false, false, false, false, true, true, true,
       "attack_range", AI::ATTACK, true, false},
      {"nobody in sight", true, false, false, false, false, false, false, false, true, nullptr, AI::MOVE, false,
       false},
      {"in a special animation", true, true, false, false, true, true, true, true, true, nullptr, AI::ATTACK, false,
       false},
      {"stunned", true, true, false, true, false, true, true, true, true, nullptr, AI::ATTACK, false, false},
      {"between attacks", true, true, false, false, false, true, true, true, false, nullptr, AI::ATTACK, false,
       false},
      {"not yet met", false, true, false, false, false, true, true, true, true, nullptr, AI::ATTACK, false, false},
  };
  LaneSoldier& soldier = Soldier({30, 30, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BossOrc& b = Boss();
    Advance(0.1f);
    b.AIState = AI::ATTACK;
    b.canAttack = c.canAttack;
    Heal(b).isReady = c.skillReady;
    Heal(b).checkSkill = c.skillReady;
    // The summon is held back in every row, so skill0 is the one skill trigger that can come up.
    Summon(b).isReady = false;
    b.SetSilent(c.silenced);
    b.SetStun(c.stunned);
    b.isAnim = c.anim;
    b.isChallenged = c.challenged;
    b.target = c.melee ? &soldier : nullptr;
    b.rangeTarget = c.ranged ? &soldier : nullptr;
    b.readyToAttack = c.ready;
    ClearTriggers(b);
    b.UpdateManually();
    // With a null trigger the && stops before a std::string is built from it, and false is
    // expected for all four names, so such a row proves that nothing was raised.
    for (const char* t : {"attack", "attack_range", "skill0", "skill1"})
      EXPECT_EQ(Set(b, t), c.trigger && std::string(c.trigger) == t) << t;
    EXPECT_EQ(b.AIState, c.after);
    // Counts as started when the flag went from true to false; the row between attacks begins with
    // false and so expects no start.
    EXPECT_EQ(!b.readyToAttack && c.ready, c.interval);
    EXPECT_EQ(SwingOn(b), c.swing);
    b.SetStun(false);
    b.gameObject().SetActive(false);
  }
}

// The clock runs 1, 5.5, 8 and 9.5 s. The summon comes ready at 5 s and ends the walk, its clip is
// over and has released isAnim by 8 s, and by 9.5 s the boss walks again. Nobody is wounded, so
// the heal doesn't interfere.
TEST_F(BossOrcTest, AReadySkillStopsTheWalkAndIsCastOnTheNextDecision) {
  BossOrc& b = Boss();
  Advance(1);
  ASSERT_EQ(b.AIState, AI::MOVE);
  EXPECT_FALSE(Summon(b).isReady) << "a new boss cannot summon in its first seconds";
  Advance(4.5f);
  EXPECT_EQ(b.AIState, AI::ATTACK) << "the summon became ready at 5 s";
  EXPECT_TRUE(b.canAttack);
  const float stopped = b.Position().x;
  Advance(2.5f);  // the summon clip plays through
  EXPECT_FALSE(Summon(b).isReady);
  EXPECT_FALSE(b.isAnim);
  Advance(1.5f);
  EXPECT_EQ(b.AIState, AI::MOVE) << "with nobody near, it walks on";
  EXPECT_GT(b.Position().x, stopped + 0.2f);
}

// Damage is drawn between 3 and 9 with crits off, so equal health on both soldiers points to one
// draw shared by everyone hit; a draw for each victim would usually differ.
TEST_F(BossOrcTest, TheSwingHitsEveryoneInItsCircleWithOneDrawAndSwitchesItOff) {
  BossOrc& b = Boss();
  b.minDamage = 3;
  b.maxDamage = 9;
  b.critChance = 0;
  Advance(0.1f);
  LaneSoldier& a = Soldier({30, 30, 0});
  LaneSoldier& c = Soldier({30, 30, 0});
  // Circle and list are set by hand, because no swing was started and the soldiers stand far
  // outside it.
  b.rangeAttack->myCircle->SetEnabled(true);
  b.rangeAttack->list = {&a, &c};
  b.Attack();
  EXPECT_LT(a.health, a.maxHealth);
  EXPECT_FLOAT_EQ(a.health, c.health);
  EXPECT_FALSE(SwingOn(b));
}

// CheckCondition asks for someone below the ratio, but PlaySkill lists any wounded unit. Going
// back from index 6 it takes 6, 5 and 4, passes over 3, which at 1000 is unhurt, and fills the
// fourth place with 2. Index 1 is wounded too, yet the list is full, so it stays at 900.
TEST_F(BossOrcTest, TheHealListsTheWoundedFromTheCircleEndAndSkipsTheDead) {
  BossOrc& b = Boss();
  Advance(0.1f);
  auto& heal = Heal(b);
  ASSERT_FLOAT_EQ(heal.ratio, 0.5f);
  std::vector<LaneSoldier*> units;
  for (float h : {40.f, 900.f, 40.f, 1000.f, 40.f, 40.f, 40.f}) units.push_back(&Wounded(h));
  heal.range->list.assign(units.begin(), units.end());
  heal.isReady = true;
  heal.checkSkill = false;
  heal.CheckReady();
  EXPECT_TRUE(heal.CheckCondition()) << "a fellow below half health, the boss itself healthy";
  heal.PlaySkill();
  // region 3: four units at most, from the end, any wound counting; the boss is not wounded.
  std::vector<BaseUnit*> listed;
  for (const auto& h : heal.list) listed.push_back(h.Get());
  EXPECT_EQ(listed, (std::vector<BaseUnit*>{units[6], units[5], units[4], units[2]}));
  // Kills a listed unit between the cast and the healing. ReadySkill0 must pass over it without
  // ending its loop, so the others still go from 40 to 60.
  units[5]->EventGetAttacked(1e6f, DamageType::DIRECT, AttackType::MELEE, nullptr, units[5]);
  ASSERT_TRUE(units[5]->isDead);
  b.isAnim = true;
  heal.ReadySkill0();
  EXPECT_FLOAT_EQ(units[6]->health, 60);
  EXPECT_FLOAT_EQ(units[4]->health, 60) << "the dead one is skipped, the rest still healed";
  EXPECT_FLOAT_EQ(units[2]->health, 60);
  EXPECT_FLOAT_EQ(units[1]->health, 900);
  EXPECT_FALSE(b.isAnim) << "the boss decides again";
}

// The circle's list is cleared, so the boss's own health is all that can meet the condition, and
// PlaySkill has to add the boss separately. The row's 20 takes it from 30 to 50.
TEST_F(BossOrcTest, AWoundedBossListsItselfFirstAndTheCheckRepeats) {
  BossOrc& b = Boss();
  Advance(0.1f);
  auto& heal = Heal(b);
  heal.range->list.clear();
  heal.isReady = true;
  EXPECT_FALSE(heal.CheckCondition());
  b.health = 30;
  Advance(0.4f);
  EXPECT_TRUE(heal.CheckCondition()) << "the check runs every 0.3 s";
  heal.PlaySkill();
  ASSERT_EQ(heal.list.size(), 1u);
  EXPECT_EQ(heal.list[0].Get(), &b);
  heal.ReadySkill0();
  EXPECT_FLOAT_EQ(b.health, 50);
}

TEST_F(BossOrcTest, TheHealCircleMeetsFellowEnemies) {
  BossOrc& b = Boss();
  BaseEnemy& footpad = Spawn<BaseEnemy>(1);
  footpad.transform().SetPosition({b.Position().x + 0.5f, 0, 0});
  footpad.maxMoveSpeed = footpad.moveSpeed = 0;
  Advance(0.2f);
  const auto& list = Heal(b).range->list;
  EXPECT_NE(std::find(list.begin(), list.end(), &footpad), list.end());
}

// The listener is added before the boss is taken from the spawner and the count is still exactly
// two, so taking a boss is not announced while each summoned orc is.
TEST_F(BossOrcTest, SummonedOrcsTakeItsIncreaseAndSegmentStandStillAndAreAnnounced) {
  std::vector<BaseEnemy*> spawned;
  EventManager::NewEnemySpawned.Add(
      Delegate<BaseEnemy*>(this, MethodId::Named("spawned"), [&](BaseEnemy* e) { spawned.push_back(e); }));
  BossOrc& b = Boss(0.5f);
  b.transform().SetPosition({5, 0, 0});
  // Points 2 and 3 give the orcs their segment, and x 5 the progress along it. A shift of up to
  // 0.3 on a segment 2 long moves an orc by up to 0.6; the 0.61 below leaves room for rounding.
  b.currentPoint = 2;
  b.nextPoint = 3;
  Summon(b).ReadySkill1();
  ASSERT_EQ(spawned.size(), 2u);
  for (BaseEnemy* e : spawned) {
    auto* orc = dynamic_cast<EnemyOrc*>(e);
    ASSERT_NE(orc, nullptr);
    EXPECT_FLOAT_EQ(orc->maxHealth, 150) << "the boss's increase";
    EXPECT_EQ(orc->currentPoint, 2);
    EXPECT_NEAR(orc->Position().x, 5, 0.61f) << "its segment at its progress, give or take 0.3";
    EXPECT_FALSE(orc->isControl);
  }
  const float x = spawned[0]->Position().x;
  Advance(0.8f);
  EXPECT_FLOAT_EQ(spawned[0]->Position().x, x) << "held for a second";
  Advance(1.5f);
  EXPECT_GT(spawned[0]->Position().x, x);
}

// A wrong kind must produce no unit, but isAnim has to be cleared on this path too, or the boss
// would stay in a special animation and decide nothing from then on.
TEST_F(BossOrcTest, ASummonOfAnotherKindIsLoggedAndSummonsNothing) {
  int spawned = 0;
  EventManager::NewEnemySpawned.Add(
      Delegate<BaseEnemy*>(this, MethodId::Named("spawned"), [&](BaseEnemy*) { ++spawned; }));
  BossOrc& b = Boss();
  Summon(b).target = 1;
  b.isAnim = true;
  Summon(b).ReadySkill1();
  EXPECT_EQ(spawned, 0);
  EXPECT_FALSE(b.isAnim);
}

}  // namespace
