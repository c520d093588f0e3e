// Zelos from his template: the channel's pulses, its cooldown cut, the
// skeletons' cycle and count, the kill stacks, and a dead hero's waiting order.
#include "game/heroes/zelos/Zelos.h"

#include <string>
#include <vector>

#include "ShippedHeroes.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/heroes/zelos/ZelosSkeletons.h"

namespace heroes_test {
namespace {

class ZelosTest : public ShippedHeroes {
 protected:
  ZelosTest() : zelos(dynamic_cast<Zelos&>(Shipped(4))) {}
  ZelosSkill0& Aura() { return *SkillOf<ZelosSkill0>(zelos); }
  ZelosSkill1& Raise() { return *SkillOf<ZelosSkill1>(zelos); }
  // The channel table: cooldown 20, region 1.2, 10 a pulse, heal 50 %, slow 20 %, cut 1 s a new enemy.
  void Channel(float time, float period) {
    Give<LocalData::ZelosSkillData0>(
        Aura(), "cooldown;range;region;time;value_per_time;time_per_time;ratio;ratio1;cooldown_reduction_per_hit\n"
                "20;2.5;1.2;" + std::to_string(time) + ";10;" + std::to_string(period) + ";50;20;1\n");
  }
  void Cast() { zelos.Skill(zelos.Position()); }
  Zelos& zelos;
};

TEST_F(ZelosTest, AFullChannelPulsesCeilOfItsLengthOverThePeriodAndNoneForAShortOne) {
  struct Case {
    float time, period;
    int pulses;
  };
  for (const Case c : std::vector<Case>{{5, 0.5f, 8}, {6, 0.4f, 13}, {3.2f, 1, 3}, {1, 0.5f, 0}, {0.8f, 0.2f, 0}}) {
    SCOPED_TRACE(std::to_string(c.time) + " / " + std::to_string(c.period));
    Channel(c.time, c.period);
    EXPECT_EQ(Aura().PulseCount(), c.pulses);
    Cast();
    ASSERT_EQ(zelos.myState, StateUnit::SKILL);
    Seconds(c.time + 1.5);
    EXPECT_EQ(Aura().Pulses(), c.pulses);
    EXPECT_NE(zelos.myState, StateUnit::SKILL);
    EXPECT_TRUE(Aura().isEndSkill);
    Seconds(Aura().mySkill->cooldown());
  }
}

// The aura's flames fade out when it ends, before it goes back to its pool,
// and show in full again at the next cast.
TEST_F(ZelosTest, TheAuraFadesOutWhenItEndsAndShowsInFullAtTheNextCast) {
  Channel(2, 0.5f);
  for (int cast = 0; cast < 2; ++cast) {
    SCOPED_TRACE(cast);
    Cast();
    Seconds(1.2);
    ZelosReadySkill0* aura = Aura().efAura.Get();
    ASSERT_NE(aura, nullptr);
    ASSERT_NE(aura->auraAnim.Get(), nullptr);
    auto* flames = aura->auraAnim->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(flames, nullptr);
    EXPECT_FLOAT_EQ(flames->color().a, 1);
    for (int i = 0; i < 200 && !aura->Fading(); ++i) Frames(1);
    ASSERT_TRUE(aura->Fading());
    Seconds(0.8);
    ASSERT_TRUE(aura->gameObject().activeSelf()) << "still shown while it fades";
    EXPECT_LT(flames->color().a, 0.05f) << "the flames faded out";
    Seconds(Aura().mySkill->cooldown());
  }
}

TEST_F(ZelosTest, ANonPositivePeriodIsLoggedAndMakesNoPulse) {
  for (const float period : {0.0f, -0.5f}) {
    logged.clear();
    Channel(5, period);
    EXPECT_EQ(Logged("time_per_time"), 1);
    EXPECT_EQ(Aura().PulseCount(), 0);
    Cast();
    Seconds(6);
    EXPECT_EQ(Aura().Pulses(), 0);
    EXPECT_TRUE(Aura().isEndSkill);
    Seconds(Aura().mySkill->cooldown());
  }
}

TEST_F(ZelosTest, PulsesHurtAndHealAndEachNewEnemyCutsTheWaitOnce) {
  Channel(5, 0.5f);
  Gameplay::SkillButton& button = Button(zelos);
  zelos.health = 100;
  BaseEnemy& a = Enemy({0.5f, 0, 0});
  BaseEnemy& b = Enemy({-0.5f, 0.2f, 0});
  Cast();
  Seconds(1.5);  // two pulses: the second heals what the first dealt
  EXPECT_LT(a.health, 1000);
  EXPECT_LT(b.health, 1000);
  EXPECT_GT(zelos.health, 100);  // healed by half the damage counted
  // Two new enemies: 2 s off the 20 s wait, read from the button.
  const float left = button.skillCooldown->GetCooldownCurrent(20);
  EXPECT_NEAR(left, 20 - 1.5f - 2, 0.1);
  Seconds(2);  // more pulses on the same two: no more cuts
  EXPECT_NEAR(button.skillCooldown->GetCooldownCurrent(20), left - 2, 0.1);
}

TEST_F(ZelosTest, SkeletonsRiseSmallSmallSmallLargeAndCountOffOnce) {
  ZelosSkill1& raise = Raise();
  ASSERT_TRUE(raise.HasStats(0));
  ASSERT_TRUE(raise.HasStats(1));
  Give<LocalData::ZelosSkillData1>(raise, "region;ratio;max_value;time\n1.5;100;3;10\n");
  std::vector<int> kinds;
  for (int i = 0; i < 5; ++i) {
    ZelosReadySkill1* holder = raise.ReviveSkeleton({1, 1, 0});
    ASSERT_NE(holder, nullptr);
    kinds.push_back(holder->id);
    EXPECT_EQ(raise.currentSkeletonNumber, 1);
    Kill(*holder->skeleton);  // dies in a fight: counted off now
    EXPECT_EQ(raise.currentSkeletonNumber, 0);
    Seconds(4);  // its body goes; its holder waits for its time
  }
  EXPECT_EQ(kinds, (std::vector<int>{7, 7, 7, 8, 7}));
  Seconds(12);  // every holder's time is over: nobody is counted off twice
  EXPECT_EQ(raise.currentSkeletonNumber, 0);
  ASSERT_NE(raise.ReviveSkeleton({1, 1, 0}), nullptr);
  EXPECT_EQ(raise.currentSkeletonNumber, 1);
}

TEST_F(ZelosTest, AnImmortalSkeletonIsStillDismissedAndCountedOff) {
  ZelosSkill1& raise = Raise();
  Give<LocalData::ZelosSkillData1>(raise, "region;ratio;max_value;time\n1.5;100;1;2\n");
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    ZelosReadySkill1* holder = raise.ReviveSkeleton({1, 0, 0});
    ASSERT_NE(holder, nullptr);
    ZelosSkeleton* body = holder->skeleton.Get();
    ASSERT_NE(body, nullptr);
    body->SetImportal(true);  // as under a healing ward
    EXPECT_EQ(raise.ReviveSkeleton({1, 0, 0}), nullptr);  // the cap of one
    Seconds(2.1);
    EXPECT_TRUE(body->isDead);
    EXPECT_EQ(raise.currentSkeletonNumber, 0);
    Seconds(4);
  }
}

TEST_F(ZelosTest, ASkeletonRisenAgainSoonIsNotPutAwayByItsLastLifesDeactivation) {
  ZelosSkill1& raise = Raise();
  Give<LocalData::ZelosSkillData1>(raise, "region;ratio;max_value;time\n1.5;100;1;1\n");
  ZelosReadySkill1* first = raise.ReviveSkeleton({1, 0, 0});
  ASSERT_NE(first, nullptr);
  Seconds(2.2);  // dismissed at 1 s (its body would go at 4 s), the holder back in the pool at 2 s
  Give<LocalData::ZelosSkillData1>(raise, "region;ratio;max_value;time\n1.5;100;1;10\n");
  ZelosReadySkill1* again = raise.ReviveSkeleton({1, 0, 0});
  ASSERT_EQ(again, first);  // the same pooled holder and body
  Seconds(2.5);
  EXPECT_TRUE(again->skeleton->gameObject().activeSelf());
  EXPECT_FALSE(again->skeleton->isDead);
}

TEST_F(ZelosTest, AMissingStatTableOrHolderRaisesNothingAndKeepsTheCount) {
  ZelosSkill1& raise = Raise();
  raise.textData = {"config/tables/no_such_skeleton.csv", "config/tables/zelos_skeleton_large.csv"};
  raise.largeSkeleton = "SkillHeros/no_such_holder";
  logged.clear();
  Give<LocalData::ZelosSkillData1>(raise, "region;ratio;max_value;time\n1.5;100;1;5\n");
  EXPECT_GE(Logged("no_such_skeleton"), 1);
  EXPECT_EQ(raise.ReviveSkeleton({1, 0, 0}), nullptr);  // small: no stats
  EXPECT_EQ(raise.ReviveSkeleton({1, 0, 0}), nullptr);  // large: no holder
  EXPECT_EQ(raise.currentSkeletonNumber, 0);
  EXPECT_GE(Logged("none rises"), 2);
}

TEST_F(ZelosTest, KillStacksRaiseDamageUpToTheCapAndDeathTakesThemBack) {
  auto& stacks = *SkillOf<ZelosSkill3>(zelos);
  Give<LocalData::ZelosSkillData3>(stacks, "value;max_stacks;atk_bonus_from_hp_percent\n2;3;1\n");
  const float min = zelos.minDamage, max = zelos.maxDamage;
  const float b = 2 + 0.01f * zelos.maxHealth;
  BaseEnemy& foe = Enemy({3, 0, 0});
  for (int i = 0; i < 5; ++i) zelos.OnKill.Invoke(1, DamageType::PHYSICS, AttackType::MELEE, &zelos, &foe);
  EXPECT_EQ(stacks.currentStack, 3);
  EXPECT_NEAR(zelos.minDamage, min + 3 * b, 1e-3);
  EXPECT_NEAR(zelos.maxDamage, max + 3 * b, 1e-3);
  Kill(zelos);
  EXPECT_EQ(stacks.currentStack, 0);
  EXPECT_FLOAT_EQ(zelos.minDamage, min);
  EXPECT_FLOAT_EQ(zelos.maxDamage, max);
  zelos.Revive();
  EXPECT_FLOAT_EQ(zelos.maxDamage, max);
}

TEST_F(ZelosTest, AnOrderDuringTheSkillWaitsButDiesWithHimAndANewerOrderReplacesIt) {
  Channel(5, 0.5f);
  Cast();
  Seconds(0.3);
  zelos.HandleOnSelectPosition({3, 0, 0});
  EXPECT_TRUE(zelos.HasDeferredMove());
  Seconds(0.2);
  zelos.HandleOnSelectPosition({0, 2, 0});  // the newer order wins
  EXPECT_TRUE(zelos.HasDeferredMove());
  Seconds(3.5);
  EXPECT_NEAR(zelos.Position().y, 2, 0.1);
  EXPECT_NEAR(zelos.Position().x, 0, 0.1);

  Seconds(20);
  Cast();
  Seconds(0.3);
  zelos.HandleOnSelectPosition({3, 2, 0});
  ASSERT_TRUE(zelos.HasDeferredMove());
  Kill(zelos);
  EXPECT_FALSE(zelos.HasDeferredMove());
  Seconds(2);
  EXPECT_EQ(zelos.myState, StateUnit::DIE);
  EXPECT_NEAR(zelos.Position().x, 0, 1e-3);
  Seconds(zelos.timeRevive + 0.5);
  EXPECT_FALSE(zelos.isDead);  // the revival is not held up
}

}  // namespace
}  // namespace heroes_test
