/*
 * Follows one cast order from the tap to the cast, with a fake skill that records the points it
 * was cast at. An order within range casts at once; one beyond it, or given during a stun, stays
 * pending in skillActiveReady until the hero arrives or the stun ends. A move order in between
 * clears that flag, and with it the cast.
 */
#include <cmath>

#include "FakeHeroSkills.h"
#include "HeroFixture.h"

namespace heroes_test {
namespace {

class HeroSkillFlow : public HeroFixture {
 protected:
  HeroSkillFlow() : hero(Spawn(0)) {
    module = &hero.gameObject().AddComponent<FakeSkillModule>();
    skill = &hero.gameObject().AddComponent<FakeSkill>();
    skill->level = 0;
    skill->range = 2;
    module->actives.push_back(skill);
    hero.skillModule = module;
  }
  // Takes two calls: the one through BaseUnit sets the flag, the hero's own takes the duration.
  // EndStun mirrors the pair, clearing the flag before ExpireStun.
  void Stun(float time) {
    static_cast<BaseUnit&>(hero).SetStun(true);
    hero.SetStun(time);
  }
  void EndStun() {
    static_cast<BaseUnit&>(hero).SetStun(false);
    hero.ExpireStun();
  }
  BaseHero& hero;
  FakeSkillModule* module = nullptr;
  FakeSkill* skill = nullptr;
};

// The range counts as inclusive: the point is 2 away and the skill's range is 2. The cast also
// uses up the basic attack, which is ready again one attack interval later.
TEST_F(HeroSkillFlow, APointExactlyAtRangeIsCastAtOnceWhereTheHeroStands) {
  hero.Skill({2, 0, 0});
  ASSERT_EQ(skill->casts.size(), 1u);
  EXPECT_FLOAT_EQ(skill->casts[0].x, 2);
  EXPECT_EQ(hero.myState, StateUnit::SKILL);
  EXPECT_FALSE(module->skillActiveReady);
  EXPECT_FALSE(hero.attackModule.Get()->ReadyToAttack);
  Seconds(hero.attackSpeed + 0.05);
  EXPECT_TRUE(hero.attackModule.Get()->ReadyToAttack);
}

TEST_F(HeroSkillFlow, APointBeyondRangeIsReachedRangeShortThenCast) {
  hero.Skill({5, 0, 0});
  EXPECT_TRUE(skill->casts.empty());
  EXPECT_TRUE(module->skillActiveReady);
  // The hero has 5 - 2 = 3 units to walk before the point is in range.
  EXPECT_EQ(hero.myState, StateUnit::MOVE);
  Seconds(3.5);
  ASSERT_EQ(skill->casts.size(), 1u);
  EXPECT_FLOAT_EQ(skill->casts[0].x, 5);  // at the tapped point
  EXPECT_NEAR(hero.Position().x, 3, 0.05f);  // from range short of it
  // The rally point moves along to where he cast, so he has no old post to walk back to.
  EXPECT_NEAR(hero.movementModule.Get()->RallyPoint.x, hero.Position().x, 1e-5f);
}

TEST_F(HeroSkillFlow, AMoveOrderOnTheWayCancelsTheCast) {
  hero.Skill({5, 0, 0});
  Seconds(0.5);
  hero.HandleOnSelectPosition({0, 1, 0});
  EXPECT_FALSE(module->skillActiveReady);
  // Long enough for the cancelled walk to have reached casting range, so an empty list shows that
  // the cast is really gone.
  Seconds(3);
  EXPECT_TRUE(skill->casts.empty());
  EXPECT_NEAR(hero.Position().y, 1, 0.05f);
}

TEST_F(HeroSkillFlow, ACastAskedForDuringAStunComesWhenItEnds) {
  Stun(1);
  hero.Skill({1, 0, 0});
  EXPECT_TRUE(module->skillActiveReady);
  EXPECT_TRUE(skill->casts.empty());
  hero.HandleOnSelectPosition({0, 2, 0});  // an order cancels the pending cast
  EXPECT_FALSE(module->skillActiveReady);
  hero.Skill({1, 0, 0});  // and a new cast wins again
  EndStun();
  EXPECT_EQ(skill->casts.size(), 1u);
  EXPECT_EQ(hero.myState, StateUnit::SKILL);
}

// A refused order is dropped, not kept: nothing is pending after the hero's death that could be
// cast later.
TEST_F(HeroSkillFlow, NoCastWhileDeadOrBarred) {
  module->canSkill = false;
  hero.Skill({1, 0, 0});
  EXPECT_TRUE(skill->casts.empty());
  module->canSkill = true;
  Kill(hero);
  hero.Skill({1, 0, 0});
  EXPECT_TRUE(skill->casts.empty());
  EXPECT_FALSE(module->skillActiveReady);
}

}  // namespace
}  // namespace heroes_test
