// The caster boss on her shipped template and clips: her frame decisions,
// table by table, her refusals, the summon stop and the beam.
#include <cmath>
#include <string>
#include <vector>

#include "PooledEnemyFixture.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/units/effects/StunKinds.h"
#include "game/units/enemies/CasterSkills.h"
#include "game/units/enemies/Notaria.h"

namespace {

using Unit::Notaria;
using AI = BaseEnemy::AI_STATE;

// Time and range default to zero because the summon rows here give only a cooldown and a value.
LocalData::SkillData SkillRow(float cooldown, float value, float time = 0, float range = 0) {
  LocalData::SkillData row;
  row.cooldown = cooldown;
  row.value = value;
  row.time = time;
  row.range = range;
  return row;
}

class NotariaTest : public PooledEnemyFixture {
 protected:
  NotariaTest() {
    Template<SoulBindEffect>(72, DynamicEffect::EFFECT_TYPE::STUN, 0, true);
    // One plain effect per type, so the refusal test can tell by id which types she lets in.
    for (auto [id, type] : {std::pair{12, DynamicEffect::EFFECT_TYPE::STUN}, {21, DynamicEffect::EFFECT_TYPE::DOT},
                            {30, DynamicEffect::EFFECT_TYPE::SILENT}, {19, DynamicEffect::EFFECT_TYPE::SLOW},
                            {31, DynamicEffect::EFFECT_TYPE::DEBUFF}, {36, DynamicEffect::EFFECT_TYPE::BLEED}})
      Template<TestEffect>(id, type, 0, true, 5);
  }
  // Row order matters: the first row goes to the summon (skill0), the second to the soul bind
  // (skill1). The rows are set before Init, which starts her on the lane.
  Notaria& Spawn(std::vector<LocalData::SkillData> rows = {SkillRow(16, 2), SkillRow(20, 2, 3, 2.5f)}) {
    auto* n = dynamic_cast<Notaria*>(spawner->GetEnemy(16));
    EXPECT_NE(n, nullptr);
    n->SetSkillData(rows);
    n->Init(lane);
    return *n;
  }
  static bool Set(const Notaria& n, const char* trigger) {
    return n.myAnim->IsTriggerSet(engine::AnimatorHash(trigger));
  }
  // Spawning and advancing can leave triggers set. Tests clear them right before the frame they
  // examine, so whatever is set afterwards came from that frame.
  static void ClearTriggers(Notaria& n) {
    for (const char* t : {"idle", "move", "move_up", "move_down", "attack", "attack_range", "skill0", "skill1"})
      n.myAnim->ResetTrigger(t);
  }
};

// Each row forces her state by hand, runs a single UpdateManually and reads the triggers before
// the animator gets a frame to consume them.
TEST_F(NotariaTest, HerFrameDecidesBySummonFirstThenSoulBindThenMeleeOrBeam) {
  struct Case {
    const char* name;
    AI state;
    // melee and ranged say whether target and rangeTarget point at the soldier or are null; ready
    // is readyToAttack before the frame.
    bool canAttack, summonReady, bindReady, silenced, stunned, challenged, melee, ranged, ready;
    const char* trigger;  // the one trigger set, or null
    AI after;
    bool interval;  // the attack interval started
  };
  // Neighbouring rows differ by little, so each isolates one rule. With the soul bind ready and a
  // ranged target she sets skill1; the same row with silenced true falls back to attack_range, and
  // with stunned true she sets nothing and stays in ATTACK.
  const Case cases[] = {
      {"walking, summon ready", AI::MOVE, true, true, false, false, false, false, false, false, true, "skill0",
       AI::NONE, false},
      {"engaged, not yet met", AI::MOVE, false, true, false, false, false, false, false, false, true, nullptr, AI::MOVE,
       false},
      {"silenced walker", AI::MOVE, true, true, false, true, false, false, false, false, true, nullptr, AI::MOVE, false},
      {"soul bind in a fight", AI::ATTACK, true, false, true, false, false, false, false, true, true, "skill1",
       AI::ATTACK, true},
      {"silenced: the beam", AI::ATTACK, true, false, true, true, false, false, false, true, true, "attack_range",
       AI::ATTACK, true},
      {"engaged: a blow", AI::ATTACK, true, false, false, false, false, true, true, true, true, "attack", AI::ATTACK,
       true},
      {"engaged, nobody there", AI::ATTACK, true, false, false, false, false, true, false, false, true, nullptr,
       AI::MOVE, false},
      {"nobody in sight", AI::ATTACK, true, false, false, false, false, false, false, false, true, nullptr, AI::MOVE,
       false},
      {"stunned", AI::ATTACK, true, false, true, false, true, false, false, true, true, nullptr, AI::ATTACK, false},
      {"between attacks", AI::ATTACK, true, false, true, false, false, false, false, true, false, nullptr, AI::ATTACK,
       false},
  };
  LaneSoldier& soldier = Soldier({30, 30, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Notaria& n = Spawn();
    Advance(0.1f);
    // The inputs are written after Advance, since the frames it runs make decisions of their own
    // and could overwrite them.
    n.AIState = c.state;
    n.canAttack = c.canAttack;
    n.Summon()->isReady = c.summonReady;
    n.SoulBind()->isReady = c.bindReady;
    n.SetSilent(c.silenced);
    n.SetStun(c.stunned);
    n.isChallenged = c.challenged;
    n.target = c.melee ? &soldier : nullptr;
    n.rangeTarget = c.ranged ? &soldier : nullptr;
    n.readyToAttack = c.ready;
    ClearTriggers(n);
    n.UpdateManually();
    // Checks all four triggers, not just the expected one, so a frame that set two of them would
    // fail. A null trigger expects none.
    for (const char* t : {"attack", "attack_range", "skill0", "skill1"})
      EXPECT_EQ(Set(n, t), c.trigger && std::string(c.trigger) == t) << t;
    EXPECT_EQ(n.AIState, c.after);
    // The interval counts as started only if the frame itself turned readyToAttack off. Without
    // the c.ready test, the "between attacks" row, which begins with it off, would look like a
    // start.
    EXPECT_EQ(!n.readyToAttack && c.ready, c.interval);
    n.SetStun(false);
    // Switched off so that she takes no part in the frames run for later cases.
    n.gameObject().SetActive(false);
  }
}

TEST_F(NotariaTest, ASummonReadyInAFightIsCastWithoutLeavingIt) {
  Notaria& n = Spawn();
  LaneSoldier& soldier = Soldier({30, 30, 0});
  Advance(0.1f);
  n.AIState = AI::ATTACK;
  n.rangeTarget = &soldier;
  n.readyToAttack = true;
  n.Summon()->isReady = true;
  // With the soul bind unready, the attack half of the frame must choose the beam. That makes two
  // triggers in one frame: skill0 for the summon and attack_range for the fight.
  n.SoulBind()->isReady = false;
  ClearTriggers(n);
  n.UpdateManually();
  EXPECT_TRUE(Set(n, "skill0"));
  EXPECT_TRUE(Set(n, "attack_range"));
  // Ending the cast must leave ATTACK as it is; the walking case, by contrast, goes to NONE and
  // returns to MOVE.
  n.FinishCastingSkill();
  EXPECT_EQ(n.AIState, AI::ATTACK);
}

TEST_F(NotariaTest, StunsSilencesAndDamageOverTimeAreRefusedOtherEffectsTakeHold) {
  Notaria& n = Spawn();
  Advance(0.1f);
  for (auto [id, takes] : {std::pair{12, false}, {21, false}, {30, false}, {19, true}, {31, true}, {36, true}}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Attach(id, n).isAcceptable, takes);
  }
  // Beyond the refused attach, the stun must not have left its flag behind.
  EXPECT_FALSE(n.isStun());
}

TEST_F(NotariaTest, AReadySummonStopsHerWalkUntilTheClipEndsAndBringsHerWargs) {
  std::vector<BaseEnemy*> spawned;
  EventManager::NewEnemySpawned.Add(
      Delegate<BaseEnemy*>(this, MethodId::Named("spawned"), [&](BaseEnemy* e) { spawned.push_back(e); }));
  Notaria& n = Spawn();
  n.Summon()->isReady = false;  // walking first
  Advance(1);
  ASSERT_EQ(n.myAnimState, Notaria::ANIM_STATE::MOVE);
  const float walked = n.Position().x;
  EXPECT_GT(walked, 0.5f);
  // Made ready by hand instead of waiting out the 16 second cooldown. That cooldown also outlasts
  // the rest of the test, so a third warg could only come from a repeated cast.
  n.Summon()->isReady = true;
  Advance(0.1f);
  EXPECT_EQ(n.AIState, AI::NONE);
  const float stopped = n.Position().x;
  Advance(1);
  EXPECT_FLOAT_EQ(n.Position().x, stopped);
  EXPECT_FALSE(n.Summon()->isReady) << "the clip started the cooldown";
  EXPECT_EQ(spawned.size(), 2u);
  Advance(1);
  EXPECT_EQ(n.AIState, AI::MOVE);
  EXPECT_GT(n.Position().x, stopped + 0.3f) << "walks on after the clip";
  EXPECT_EQ(spawned.size(), 2u) << "one summon per ready skill";
}

TEST_F(NotariaTest, SheTurnsWithoutRestartingAWalkAndIsMirroredGoingRight) {
  Notaria& n = Spawn();
  Advance(0.3f);
  n.SetDirection({0, 1, 0});
  // Lets the animator enter move_up and use up the trigger; otherwise the check for a restart
  // would see the trigger from the first turn.
  Advance(0.1f);
  ASSERT_TRUE(n.myAnim->GetCurrentAnimatorStateInfo(0).IsName("move_up"));
  // Still mostly upward, so the walk clip stays the same and no trigger may be set again.
  n.SetDirection({0.1f, 1, 0});
  EXPECT_FALSE(Set(n, "move_up"));
  n.SetDirection({1, 0, 0});
  EXPECT_TRUE(n.myRenderer->flipX());
  n.SetDirection({-1, 0, 0});
  EXPECT_FALSE(n.myRenderer->flipX());
}

TEST_F(NotariaTest, TheBeamReachesItsTargetAndHitsForMagicAndWithoutOneDoesNothing) {
  Notaria& n = Spawn();
  // Equal minimum and maximum fix the damage roll at 12.
  n.minRangedDamage = n.maxRangedDamage = 12;
  n.transform().SetPosition({1, 0, 0});
  LaneSoldier& aimed = Soldier({4, 0, 0});
  aimed.effectPoint = {0, 0.5f, 0};
  // With neither target set, AttackRange must return without hurting the soldier standing nearby.
  n.tempRangeTarget = nullptr;
  n.rangeTarget = nullptr;
  n.AttackRange();
  EXPECT_FLOAT_EQ(aimed.health, aimed.maxHealth);
  n.rangeTarget = &aimed;
  n.AttackRange();
  EXPECT_FLOAT_EQ(aimed.health, aimed.maxHealth - 12);
  const BaseEffect* beam = nullptr;
  // Effects live as children of the pool, parked ones included, so the search takes only an active
  // one with the beam's id.
  for (size_t i = 0; i < pool->gameObject().childCount(); ++i) {
    engine::GameObject& o = pool->gameObject().child(i);
    const auto* e = o.GetComponent<BaseEffect>();
    if (e && o.activeSelf() && e->id == Notaria::kBeamEffect) beam = e;
  }
  ASSERT_NE(beam, nullptr);
  ASSERT_TRUE(n.myRenderer->flipX()) << "she faces right, down her lane";
  // The beam starts at an offset of (0.118, 2) from her position and ends at the soldier's effect
  // point, (4, 0.5). Its length is hypot(2.882, -1.5), about 3.249; the height stays 0.24 because
  // only the width is stretched.
  const engine::Vec3 start{1 + 0.118f, 2, 0};
  EXPECT_NEAR(beam->myRenderer->size().x, std::hypot(4 - start.x, 0.5f - start.y), 1e-4f);
  EXPECT_FLOAT_EQ(beam->myRenderer->size().y, 0.24f);
}

TEST_F(NotariaTest, SkillsOutOfOrderAreLoggedAndStayUnused) {
  // The soul bind is added before the summon, the reverse of the order she expects. Both accessors
  // must then return null, and neither SetSkillData, Init nor a frame may rely on them.
  engine().templates().Register("Enemies/notaria_swapped", [](engine::Engine&, engine::GameObject& root) {
    root.AddComponent<Skill::SoulBindSkill>();
    root.AddComponent<Skill::SummonWargSkill>();
    root.AddComponent<engine::Animator>().SetControllerPath("enemy_notaria.json");
    root.AddComponent<Notaria>().SetReferentNewEnemy();
  });
  engine::GameObject& o = engine().Instantiate(*engine().templates().Load("Enemies/notaria_swapped"));
  o.SetActive(true);
  auto& n = *o.GetComponent<Notaria>();
  EXPECT_EQ(n.Summon(), nullptr);
  EXPECT_EQ(n.SoulBind(), nullptr);
  n.SetSkillData(std::vector<LocalData::SkillData>{SkillRow(1, 2), SkillRow(1, 2, 3, 2)});
  // This one is instantiated directly, not through the spawner, so it has no enemy row to give it
  // health.
  n.maxHealth = 10;
  n.Init(lane);
  ClearTriggers(n);
  n.UpdateManually();
  EXPECT_FALSE(Set(n, "skill0"));
  EXPECT_EQ(n.AIState, AI::MOVE);
}

}  // namespace
