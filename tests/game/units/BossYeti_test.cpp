// The yeti boss on its shipped template and clips: its frame table, the ice
// age's stand and refusal window, clips cut short by a stun, a freeze or a
// new opponent, and where its areas are laid.
#include <string>
#include <vector>

#include "PooledEnemyFixture.h"
#include "engine/anim/Animator.h"
#include "game/units/effects/StunKinds.h"
#include "game/units/enemies/BossYeti.h"

namespace {

using Unit::BossYeti;
using AI = BaseEnemy::AI_STATE;
using T = DynamicEffect::EFFECT_TYPE;

// The skills read these slots differently: the ice age's 2.5 in range comes out as its freeze
// time, the smash's 1.2 as its flying time, and the roar's value and ratio are percentages.
LocalData::SkillData Row(float cooldown, float value, float time, float range, float ratio = 0) {
  LocalData::SkillData row;
  row.cooldown = cooldown;
  row.value = value;
  row.time = time;
  row.range = range;
  row.ratio = ratio;
  return row;
}

class BossYetiTest : public PooledEnemyFixture {
 protected:
  BossYetiTest() {
    for (auto [id, type] : {std::pair{12, T::STUN}, {19, T::SLOW}, {21, T::DOT}, {26, T::BUFF}})
      Template<TestEffect>(id, type, 0, true, 5);
    Template<StunEffect>(kStun, T::STUN, 1);
    Template<FrozenEffect>(kFreeze, T::STUN, 2);
  }
  static constexpr int kStun = 38, kFreeze = 4;
  // A real stun or freeze of `seconds` (a boss bears it half as long).
  void Stun(BossYeti& y, int id, float seconds) {
    // Both ids are fetched as StunEffect, so one helper serves stun and freeze. The data goes in
    // before Init, which attaches the effect. A failed ASSERT leaves this helper only; the calling
    // test runs on.
    auto& effect = Get<StunEffect>(id);
    effect.SetStunData(seconds, y.Position(), false, &y, 1);
    effect.Init();
    ASSERT_TRUE(effect.IsAttached());
  }
  // In a fight with `s`, with only skill `ready` (or none, -1) ready.
  void Fight(BossYeti& y, LaneSoldier& s, int ready) {
    y.target = &s;
    y.AIState = AI::ATTACK;
    y.canAttack = true;
    y.readyToAttack = true;
    // With ready at 1 only the smash is ready, and -1 matches no index. The cast to int keeps the
    // comparison with -1 signed.
    for (size_t i = 0; i < y.skills.size(); ++i) y.skills[i]->isReady = static_cast<int>(i) == ready;
  }
  static bool InState(const BossYeti& y, const char* state) {
    return y.myAnim->GetCurrentAnimatorStateInfo().IsName(state);
  }
  // Rows by skill index: ice age, smash, roar, which is also the order in which a frame looks for
  // a ready skill. With cooldowns of 12, 9 and 15 s, tests set isReady rather than wait.
  BossYeti& Yeti() {
    auto* y = dynamic_cast<BossYeti*>(spawner->GetEnemy(13));
    EXPECT_NE(y, nullptr);
    y->SetSkillData(std::vector<LocalData::SkillData>{Row(12, 80, 2, 2.5f), Row(9, 0, 0, 1.2f),
                                                      Row(15, 50, 6, 3, 30)});
    y->Init(lane);
    return *y;
  }
  static bool Set(const BossYeti& y, const char* t) { return y.myAnim->IsTriggerSet(engine::AnimatorHash(t)); }
  static void ClearTriggers(BossYeti& y) {
    for (const char* t : {"idle", "move", "attack", "skill0", "skill1", "skill2"}) y.myAnim->ResetTrigger(t);
  }
};

// The first four rows take ready skills away one by one: skill0 wins with all three, then skill1,
// then skill2, then the plain attack. The other rows keep all three ready, so only the silence,
// animation, stun, interval or canAttack flag can explain their outcome.
TEST_F(BossYetiTest, ItsFrameUsesTheFirstReadySkillInAFightAndHoldsBackInASpecialAnimation) {
  struct Case {
    const char* name;
    bool canAttack, ice, smash, roar, silenced, stunned, anim, ready;
    const char* trigger;
    bool interval;
  };
  const Case cases[] = {
      {"the ice age first", true, true, true, true, false, false, false, true, "skill0", true},
      {"then the smash", true, false, true, true, false, false, false, true, "skill1", true},
      {"then the roar", true, false, false, true, false, false, false, true, "skill2", true},
      {"none ready: a blow", true, false, false, false, false, false, false, true, "attack", true},
      {"silenced: a blow", true, true, true, true, true, false, false, true, "attack", true},
      {"in a special animation", true, true, true, true, false, false, true, true, nullptr, false},
      {"stunned", true, true, true, true, false, true, false, true, nullptr, false},
      {"between attacks", true, true, true, true, false, false, false, false, nullptr, false},
      {"not yet met", false, true, true, true, false, false, false, true, nullptr, false},
  };
  LaneSoldier& soldier = Soldier({30, 30, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BossYeti& y = Yeti();
    Advance(0.1f);
    y.AIState = AI::ATTACK;
    y.canAttack = c.canAttack;
    y.skills[0]->isReady = c.ice;
    y.skills[1]->isReady = c.smash;
    y.skills[2]->isReady = c.roar;
    y.SetSilent(c.silenced);
    y.SetStun(c.stunned);
    y.isAnim = c.anim;
    y.target = &soldier;
    y.readyToAttack = c.ready;
    ClearTriggers(y);
    y.UpdateManually();
    for (const char* t : {"attack", "skill0", "skill1", "skill2"})
      EXPECT_EQ(Set(y, t), c.trigger && std::string(c.trigger) == t) << t;
    EXPECT_EQ(!y.readyToAttack && c.ready, c.interval);
    y.SetStun(false);
    // Goes through the setter, not the field, because ending the animation also ends the refusal
    // an ice age cast begins, and that must be over before the yeti goes inactive.
    y.SetIsAnim(0);
    y.gameObject().SetActive(false);
  }
}

TEST_F(BossYetiTest, TheIceAgeCastStandsItStillAndRefusesAllButBuffsUntilItsClipEnds) {
  BossYeti& y = Yeti();
  LaneSoldier& s = Soldier({30, 30, 0});
  Advance(0.5f);
  y.target = &s;
  y.AIState = AI::ATTACK;
  // Called directly, so the cast begins at a known moment: the yeti must not have moved 2.8 s
  // later and must have moved by 3.2 s, as the clip ends at 3 s.
  y.skills[0]->PlaySkill();
  for (auto [id, takes] : {std::pair{12, false}, {19, false}, {21, false}, {26, true}}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Attach(id, y).isAcceptable, takes);
  }
  y.target = nullptr;  // its opponent dies
  // Without an opponent the yeti would walk on, so an unchanged x afterwards shows that the cast
  // itself holds it in place.
  y.OnCancelCombat();
  const float x = y.Position().x;
  Advance(2.8f);
  EXPECT_FLOAT_EQ(y.Position().x, x) << "stands through the cast";
  Advance(0.4f);
  EXPECT_FALSE(y.IceAgeSkill()->IsPlaySkill);
  EXPECT_GT(y.Position().x, x) << "walks on 3 s after the cast started";
  EXPECT_FALSE(y.IsRefusing()) << "the clip's end stopped the refusal";
  EXPECT_TRUE(Attach(19, y).isAcceptable);
}

TEST_F(BossYetiTest, CastsPileNoListenersAndAYetiKilledMidCastRefusesNothingInItsNextLife) {
  BossYeti& y = Yeti();
  Advance(0.2f);
  // If each call added a listener of its own, the single SetIsAnim(0) would leave one behind and
  // the stun below would be refused.
  y.RefuseEffects();
  y.RefuseEffects();
  y.SetIsAnim(0);
  EXPECT_TRUE(Attach(12, y).isAcceptable) << "one end undoes any number of casts";
  y.SetStun(false);
  y.RefuseEffects();
  y.EventGetAttacked(1e7f, DamageType::DIRECT, AttackType::MELEE, nullptr, &y);
  EXPECT_FALSE(y.IsRefusing());
  // Time for the dead yeti to return to the pool. The pointer check then makes sure the same
  // object is in use, since a fresh one could carry nothing over and the last check would show
  // nothing.
  Advance(3.2f);
  BossYeti& again = Yeti();
  ASSERT_EQ(&again, &y);
  Advance(0.1f);
  EXPECT_TRUE(Attach(19, again).isAcceptable);
}

// The stun pulls the animator out of the clip before its end event, which would have cleared
// isAnim. Left set, the flag would block every later decision, so the test goes on past the stun
// until a blow lands and a new cast begins.
TEST_F(BossYetiTest, AStunOrFreezeDuringTheSmashOrRoarLeavesItFightingOn) {
  struct Case {
    const char* name;
    int skill;
    const char* clip;
    int effect;
  };
  for (const Case& c : {Case{"stunned in the smash", 1, "smash", kStun}, Case{"frozen in the smash", 1, "smash", kFreeze},
                        Case{"stunned in the roar", 2, "roar", kStun}, Case{"frozen in the roar", 2, "roar", kFreeze}}) {
    SCOPED_TRACE(c.name);
    BossYeti& y = Yeti();
    LaneSoldier& s = Soldier({30, 30, 0});
    Advance(0.2f);
    Fight(y, s, c.skill);
    Advance(0.3f);
    ASSERT_TRUE(InState(y, c.clip));
    ASSERT_TRUE(y.isAnim);
    Stun(y, c.effect, 2);  // 1 s on a boss, long before the clip's end event
    Advance(1.5f);
    ASSERT_FALSE(y.isStun());
    EXPECT_FALSE(InState(y, c.clip)) << "the stun took it out of the clip";
    EXPECT_FALSE(y.isAnim) << "the cut clip still holds it";
    // Its next blows land, and its skills come back.
    const float before = s.health;
    Advance(3);
    EXPECT_LT(s.health, before) << "it never attacked again";
    // Forced, as the row's cooldown of 9 or 15 s would outlast the wait.
    y.skills[c.skill]->isReady = true;
    Advance(1.1f);
    EXPECT_TRUE(y.isAnim || InState(y, c.clip)) << "it never cast again";
    y.gameObject().SetActive(false);
    s.gameObject().SetActive(false);
  }
}

TEST_F(BossYetiTest, AnIceAgeCutShortByANewOpponentRefusesNothingAfterIt) {
  BossYeti& y = Yeti();
  LaneSoldier& first = Soldier({30, 30, 0});
  LaneSoldier& second = Soldier({31, 30, 0});
  Advance(0.2f);
  Fight(y, first, 0);
  Advance(0.5f);
  ASSERT_TRUE(InState(y, "ice_age"));
  ASSERT_TRUE(y.IsRefusing());
  EXPECT_FALSE(Attach(19, y).isAcceptable) << "refuses while it casts";
  y.GetChallenged(&second);  // a second soldier engages it mid-cast
  Advance(0.3f);
  EXPECT_FALSE(InState(y, "ice_age"));
  EXPECT_FALSE(y.IsRefusing()) << "the cut cast refuses on";
  EXPECT_TRUE(Attach(19, y).isAcceptable);
  // Goes beyond the 3 s the whole cast would have taken, so nothing left over from the cut cast
  // may bring back isAnim or the refusal.
  Advance(4);
  EXPECT_FALSE(y.isAnim);
  EXPECT_TRUE(Attach(12, y).isAcceptable);
}

// With no clip there is no end event, so the refusal must also end by the passing of the cast
// time: still on at 1 s, off at 3.2 s.
TEST_F(BossYetiTest, AnIceAgeWhoseClipNeverPlaysStopsRefusingWhenItsCastIsOver) {
  BossYeti& y = Yeti();
  LaneSoldier& s = Soldier({30, 30, 0});
  Advance(0.2f);
  Fight(y, s, -1);
  y.skills[0]->PlaySkill();
  y.myAnim->ResetTrigger("skill0");  // the clip is never entered
  Advance(1);
  EXPECT_TRUE(y.IsRefusing());
  Advance(2.2f);
  EXPECT_FALSE(y.IsRefusing());
  EXPECT_TRUE(Attach(19, y).isAcceptable);
}

TEST_F(BossYetiTest, ItsAreasLieOnTheSideItFacesWithTheirRowsNumbers) {
  BossYeti& y = Yeti();
  Advance(0.2f);
  y.transform().SetPosition({5, 1, 0});
  struct Case {
    engine::Vec3 facing;
    float side;
  };
  for (const Case& c : {Case{{1, 0, 0}, 1}, Case{{-1, 0, 0}, -1}}) {
    SCOPED_TRACE(c.side);
    // Shots are kept in call order, so 0 is the smash, 1 the ice age and 2 the roar; clearing
    // between facings keeps that true.
    recorder.shots.clear();
    y.SetFacing(c.facing);
    y.Smash();
    y.IceAge();
    y.Roar();
    ASSERT_EQ(recorder.shots.size(), 3u);
    const auto& smash = recorder.shots[0];
    EXPECT_EQ(smash.kind, Shot::BlowUp);
    EXPECT_EQ(smash.bulletId, 30);
    EXPECT_FLOAT_EQ(smash.from.x, 5 + 0.643f * c.side);
    EXPECT_FLOAT_EQ(smash.damage, c.side) << "thrown the way it faces";
    EXPECT_FLOAT_EQ(smash.timeFly, 1.2f);
    const auto& ice = recorder.shots[1];
    EXPECT_EQ(ice.kind, Shot::IceAge);
    EXPECT_EQ(ice.bulletId, 32);
    EXPECT_FLOAT_EQ(ice.from.x, 5);
    EXPECT_FLOAT_EQ(ice.damage, 80);
    EXPECT_FLOAT_EQ(ice.timeFly, 2);
    EXPECT_FLOAT_EQ(ice.freezeTime, 2.5f);
    EXPECT_EQ(recorder.shots[2].bulletId, 31);
    // The damage field holds the roar's range of 3 here, as it held the smash's direction above.
    // Its 50 and 30 percent arrive as 0.5 and 0.3, followed by the 6 s unscaled.
    EXPECT_FLOAT_EQ(recorder.shots[2].damage, 3);
    EXPECT_FLOAT_EQ(recorder.buffShares.x, 0.5f) << "percentages as fractions";
    EXPECT_FLOAT_EQ(recorder.buffShares.y, 0.3f);
    EXPECT_FLOAT_EQ(recorder.buffShares.z, 6);
  }
}

}  // namespace
