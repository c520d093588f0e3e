// Miria from her shipped template: teleports, the stance and its charges
// through the real skill button, the blast's aim, the marks and the slows.
#include <cmath>

#include "ShippedHeroBattle.h"
#include "game/heroes/miria/Miria.h"
#include "game/projectiles/carriers/Carriers.h"
#include "game/units/effects/StatusEffects.h"
#include "support/AllocationCounter.h"

namespace {

using heroes_test::ShippedHeroBattle;

// Levels count from 0, so {1} is the second level of skill 0, and -1 stands for a passive not
// learnt. The throw counter is opt-in: a test that wants it calls CountThrows before casting.
class MiriaTest : public ShippedHeroBattle {
 protected:
  // Skill 0 at its second level: three charges, 1 s apart.
  Miria& Spawn(std::vector<int> passives = {-1, -1, -1}) {
    return Shipped<Miria>(5, {0, 0, 0}, {1}, std::move(passives));
  }
  // HeroSkill is static and outlives the fixture, so a listener left in it would later be called
  // on a destroyed object. This also runs for tests that never subscribed, so Remove has to accept
  // a listener it does not know.
  ~MiriaTest() override { EventManager::HeroSkill.Remove(this, &MiriaTest::OnCast); }
  // Casts announced (one per throw).
  void CountThrows() { EventManager::HeroSkill.Add(this, &MiriaTest::OnCast); }
  void OnCast(int) { ++casts; }
  int casts = 0;
};

TEST_F(MiriaTest, FarOrdersTeleportAndNearOnesWalk) {
  Miria& miria = Spawn();
  auto& move = *miria.movementModule;
  Frames(2);
  miria.HandleOnSelectPosition({1, 0, 0});  // nearer than limitMoveFast (2.5)
  EXPECT_EQ(move.moveType, MoveType::NORMAL);
  Seconds(0.5);
  EXPECT_GT(miria.Position().x, 0.05f);
  EXPECT_LT(miria.Position().x, 0.95f) << "a walk takes its time";
  Seconds(2);
  EXPECT_NEAR(miria.Position().x, 1, 0.03) << "the agent stops within its stopping distance";

  // From about (1, 0) this is roughly 4.1 away, beyond the 2.5 limit for walking.
  miria.HandleOnSelectPosition({5, 1, 0});
  EXPECT_EQ(move.moveType, MoveType::TELEPORT);
  EXPECT_EQ(miria.myState, StateUnit::MOVE);
  Seconds(0.3);  // the move-start animation
  EXPECT_NEAR(miria.Position().x, 1, 0.03) << "still leaving";
  // An order during the teleport is a teleport too, however near.
  miria.HandleOnSelectPosition({5.5f, 1, 0});
  EXPECT_EQ(move.moveType, MoveType::TELEPORT);
  Seconds(1.0);
  // The tolerance is far tighter than the 0.03 after a walk, because a teleport sets the position
  // and has no stopping distance.
  EXPECT_NEAR(miria.Position().x, 5.5f, 1e-4) << "landed in one frame, not walked";
  EXPECT_NEAR(miria.Position().y, 1, 1e-4);
  // The depth follows the height: z is y / 10, here 1 / 10.
  EXPECT_NEAR(miria.Position().z, 0.1f, 1e-5);
  Seconds(1.0);
  EXPECT_EQ(miria.myState, StateUnit::IDLE);
  // The type must fall back to NORMAL after landing, otherwise the next near order would teleport
  // as well.
  EXPECT_EQ(move.moveType, MoveType::NORMAL);
  EXPECT_TRUE(InTag(miria, "idle"));
}

TEST_F(MiriaTest, ThreeChargesThrowThreeBallsAndTheThirdEndsTheStance) {
  Miria& miria = Spawn();
  Gameplay::SkillButton& button = Button(miria);
  CountThrows();
  ASSERT_EQ(button.data.stack, 3);
  Frames(2);
  // The press alone only enters the stance. The count of 1 after the first tap below shows that it
  // threw nothing.
  button.OnPressed();  // the stance
  Frames(10);
  EXPECT_EQ(miria.myState, StateUnit::SKILL);
  EXPECT_TRUE(InTag(miria, "skill0"));
  for (int charge = 1; charge <= 3; ++charge) {
    SCOPED_TRACE(charge);
    ASSERT_TRUE(button.isSelected) << "the button reopened itself for the next charge";
    TapTarget({1.5f, 0.5f, 0});
    Seconds(0.1);
    EXPECT_EQ(casts, charge);
    if (charge < 3) {
      EXPECT_EQ(miria.myState, StateUnit::SKILL);
      EXPECT_TRUE(InTag(miria, "skill0")) << "the stance holds between charges";
      // Slightly more than the 1 s between charges, so the button is open again when the loop asks
      // for it. After the third throw there is nothing to wait for.
      Seconds(1.1);  // time_stack
    }
  }
  EXPECT_EQ(button.stackCurrent, 0);
  Seconds(0.5);
  EXPECT_NE(miria.myState, StateUnit::SKILL);
  EXPECT_FALSE(InTag(miria, "skill0")) << "the third throw ended the stance";
  EXPECT_FALSE(button.isSelected);
  EXPECT_FALSE(miria.CheckUseAllSkillStack);
}

// The button reopens itself for each charge without subscribing again: the
// event hubs copy their lists on every change.
TEST_F(MiriaTest, TheButtonReopensForTheNextChargeWithoutAllocating) {
  Miria& miria = Spawn();
  Gameplay::SkillButton& button = Button(miria);
  Frames(2);
  button.OnPressed();
  Frames(10);
  TapTarget({1.5f, 0.5f, 0});
  // Half of the 1 s wait: the button must still be closed, so that its reopening falls inside the
  // loop below.
  Seconds(0.5);
  ASSERT_FALSE(button.isSelected);
  long made = 0;
  for (int i = 0; i < 40 && !button.isSelected; ++i) {
    // The counter starts anew each frame and only the frame that reopens the button is kept, so
    // allocations of the other frames do not matter. The check on isSelected after the loop makes
    // sure such a frame was measured.
    alloctest::Count count;
    Frames(1);
    if (button.isSelected) made = count.made();
  }
  ASSERT_TRUE(button.isSelected) << "the button reopened itself";
  EXPECT_EQ(made, 0);
  TapTarget({1.5f, 0.5f, 0});
  Seconds(0.1);
  // Three charges less two taps leave one.
  EXPECT_EQ(button.stackCurrent, 1) << "the reopened button took the tap";
}

TEST_F(MiriaTest, SelectingTheButtonOnAWalkStartsTheStanceOnArrival) {
  Miria& miria = Spawn();
  Gameplay::SkillButton& button = Button(miria);
  Frames(2);
  miria.HandleOnSelectPosition({1.5f, 0, 0});
  Seconds(0.3);
  button.OnPressed();
  EXPECT_EQ(miria.myState, StateUnit::MOVE) << "she keeps walking";
  // The press is remembered in this flag during the walk, and the stance follows when she arrives.
  EXPECT_TRUE(miria.skillModule->skillActiveReady);
  Seconds(3);
  EXPECT_NEAR(miria.Position().x, 1.5f, 0.03);
  EXPECT_EQ(miria.myState, StateUnit::SKILL);
  EXPECT_TRUE(InTag(miria, "skill0"));
}

TEST_F(MiriaTest, WithoutAButtonEachThrowEndsItsStanceAndTheSkillKeepsItsOwnCooldown) {
  Miria& miria = Spawn();
  CountThrows();
  Frames(2);
  // Skill is called directly, as no button was set up here: there are no charges, and one call is
  // stance, throw and end.
  miria.Skill({1, 0, 0});
  Seconds(0.5);
  EXPECT_EQ(casts, 1);
  EXPECT_NE(miria.myState, StateUnit::SKILL);
  miria.Skill({1, 0, 0});
  Seconds(0.5);
  EXPECT_EQ(casts, 1) << "its own cooldown still runs";
  // About 19 s after the first throw, when the cooldown is over and the third call may throw
  // again.
  Seconds(18);
  miria.Skill({1, 0, 0});
  Seconds(0.5);
  EXPECT_EQ(casts, 2);
}

TEST_F(MiriaTest, TheBlastAimsAcrossTheLaneButHitsOnTheEnemy) {
  Miria& miria = Spawn({0, -1, -1});
  auto& blast = SkillOf<MiriaSkill1>(miria);
  blast.SetDataAllLevel(Table<LocalData::MiriaSkillData1>("cooldown;value;region;damage_type\n8;40;1;1\n"));
  struct Case {
    Map::WayPoint::LANE lane;
    float sideways;  // along the walking direction turned by -90 degrees
  };
  // Walking right, a turn by -90 degrees points down. An enemy at y = 1 is therefore aimed at y =
  // 0.7 on the left lane, 1.3 on the right and 1 in the middle.
  for (const Case& c : {Case{Map::WayPoint::LANE::LEFT, 0.3f}, Case{Map::WayPoint::LANE::RIGHT, -0.3f},
                        Case{Map::WayPoint::LANE::MID, 0}}) {
    BaseEnemy& enemy = Enemy({2, 1, 0});
    // Enemy puts its lane at the end of lanes, so the last entry belongs to the enemy just made.
    lanes.back()->myLane = c.lane;
    const engine::Vec3 at = enemy.Position();
    const engine::Vec3 p = blast.BlastPoint(enemy);
    EXPECT_NEAR(p.x, at.x, 1e-4);
    EXPECT_NEAR(p.y, at.y - c.sideways, 1e-4);
  }
  // The area hit is centred on the enemy itself.
  BaseEnemy& enemy = Enemy({1, 0, 0});
  Frames(2);
  // The target is set by hand and the hit step called directly, which skips the choice of a target
  // and the animation. The skill must let go of the enemy afterwards.
  blast.enemy = &enemy;
  blast.ReadySkill1();
  Frames(3);
  EXPECT_LT(enemy.health, enemy.maxHealth);
  EXPECT_EQ(blast.enemy.Get(), nullptr);
}

TEST_F(MiriaTest, TheMarkComesOnlyWithTheLearnedSkill) {
  for (const int level : {-1, 0}) {
    SCOPED_TRACE(level);
    Miria& miria = Spawn({-1, level, -1});
    BaseEnemy& enemy = Enemy({3, 3, 0});
    enemy.EventGetAttacked(5, DamageType::MAGIC, AttackType::RANGED, &miria, &enemy);
    EXPECT_EQ(EffectsOn<MagicMarkEffect>(enemy), level >= 0 ? 1 : 0);
    // Switched off so that only the Miria of the next round is active when the next enemy is hit.
    miria.gameObject().SetActive(false);
  }
}

TEST_F(MiriaTest, KillsOpenASlowingWindowThatTheLastKillExtends) {
  Miria& miria = Spawn({-1, -1, 0});  // window 3 s, slow 15 % for 1 s
  // Prey with 10 health dies from one direct hit of 100 credited to her, which is what opens or
  // extends the window.
  auto kill = [&] {
    BaseEnemy& prey = Enemy({4, 4, 0}, 0, 10);
    prey.EventGetAttacked(100, DamageType::DIRECT, AttackType::RANGED, &miria, &prey);
  };
  // A new victim each time, so a slow from an earlier check cannot be counted. The hit of 1 must
  // not kill, since a kill would extend the window.
  auto slowsAHit = [&] {
    BaseEnemy& victim = Enemy({4, -4, 0});
    victim.EventGetAttacked(1, DamageType::MAGIC, AttackType::RANGED, &miria, &victim);
    return EffectsOn<SlowEffect>(victim) == 1;
  };
  EXPECT_FALSE(slowsAHit()) << "no kill yet";
  kill();
  Seconds(2);
  kill();
  // The first kill's window closed at 3 s, but the kill at 2 s keeps it open until 5 s: 4.6 s is
  // inside, 5.2 s outside.
  Seconds(2.6);  // t = 4.6
  EXPECT_TRUE(slowsAHit());
  Seconds(0.6);  // t = 5.2
  EXPECT_FALSE(slowsAHit());
}

}  // namespace
