/*
 * Checks how a hero's skill module sorts its skills, picks one to cast and finds where to stand
 * for it, and how a single skill handles level, cooldown and the end of its animation. The tests
 * put TestSkill components on a bare hero object; the module sees them only after LoadSkill, so
 * that call follows the adding. Readiness comes from SetData and StartCooldown, and the end
 * routine reports back through the module's IsPlaySkillFinish.
 */
#include <memory>

#include "HeroesFixture.h"
#include "game/config/units/HeroSkillData.h"
#include "game/heroes/anim/BaseHeroAnimationModule.h"
#include "game/heroes/skills/BaseHeroSkillModule.h"
#include "game/heroes/skills/BaseSkillHero.h"

namespace {

class TestSkill : public engine::ComponentT<TestSkill, BaseSkillHero> {
 public:
  bool condition = true;
  // Two separate gates: a test can block a skill that is ready, or leave the condition open on one
  // that is not.
  bool CheckCondition() override { return condition && IsReady; }
};

class SkillModuleTest : public HeroesFixture {
 protected:
  SkillModuleTest() : hero(engine().CreateObject("hero")) {
    module = &hero.AddComponent<BaseHeroSkillModule>();
    // Off the origin, so that the depth of y / 10 = 0.2 shows up in the walk points.
    hero.transform().SetPosition({1, 2, 0});
  }
  TestSkill& Add(SkillType type, AutoSkillType kind = AutoSkillType::PASSIVE, float range = 0) {
    auto& s = hero.AddComponent<TestSkill>();
    s.typeSkill = type;
    s.myType = kind;
    s.range = range;
    return s;
  }
  engine::GameObject& hero;
  BaseHeroSkillModule* module = nullptr;
};

TEST_F(SkillModuleTest, SkillsAreSortedInComponentOrderAndAskedByIndex) {
  auto& auto0 = Add(SkillType::AUTO);
  auto& button = Add(SkillType::CONTROL);
  auto& auto1 = Add(SkillType::AUTO, AutoSkillType::ACTIVE);
  Add(static_cast<SkillType>(5));  // neither list
  module->LoadSkill();
  module->LoadSkill();  // again: no doubles

  ASSERT_EQ(module->ActiveCount(), 1u);
  ASSERT_EQ(module->PassiveCount(), 2u);
  EXPECT_EQ(module->GetSkillCurrent(), &button);
  // The button skill takes index 0 although it was added second; the automatic ones follow from 1.
  EXPECT_EQ(module->GetSkill(0), &button);
  EXPECT_EQ(module->GetSkill(1), &auto0);
  EXPECT_EQ(module->GetSkill(2), &auto1);
  EXPECT_EQ(module->GetSkill(3), nullptr);
  EXPECT_EQ(module->GetSkill(-1), nullptr);
}

TEST_F(SkillModuleTest, OnlyAReadyActiveAutomaticSkillIsCast) {
  auto& passive = Add(SkillType::AUTO);
  auto& blocked = Add(SkillType::AUTO, AutoSkillType::ACTIVE);
  auto& active = Add(SkillType::AUTO, AutoSkillType::ACTIVE);
  auto& button = Add(SkillType::CONTROL, AutoSkillType::ACTIVE);
  // All four become ready, so each refusal below has another cause: the kind, the condition or the
  // type.
  for (TestSkill* s : {&passive, &blocked, &active, &button}) s->SetData(0);
  blocked.condition = false;
  module->LoadSkill();

  EXPECT_EQ(module->GetSkillReady(SkillType::AUTO), &active);
  // Ready and marked ACTIVE, the button skill is still not offered for automatic casting.
  EXPECT_EQ(module->GetSkillReady(SkillType::CONTROL), nullptr);
  active.SetData(-1);
  EXPECT_EQ(module->GetSkillReady(SkillType::AUTO), nullptr);  // the PASSIVE one never
}

TEST_F(SkillModuleTest, RangeAndTheWalkPointCountDepthAsYOverTen) {
  // No active skill: everywhere in range, the walk point is the hero's spot.
  module->LoadSkill();
  EXPECT_TRUE(module->CheckUseSkillInRange({50, 50, 0}));
  EXPECT_EQ(module->GetPointSkill({50, 50, 0}), (engine::Vec3{1, 2, 0.2f}));

  // The hero stands at x = 1, so range 3 ends at x = 4. The z of 99 in the first check does not
  // count, because depth is worked out from y.
  Add(SkillType::CONTROL, AutoSkillType::PASSIVE, 3);
  module->LoadSkill();
  // Straight along x: depth equal, exactly at range casts.
  EXPECT_TRUE(module->CheckUseSkillInRange({4, 2, 99}));
  EXPECT_FALSE(module->CheckUseSkillInRange({4.01f, 2, 0}));
  // The target is 10 away, and the walk point lies on the line to it, 3 short: 11 - 3 = 8.
  const engine::Vec3 walk = module->GetPointSkill({11, 2, 0});
  EXPECT_NEAR(walk.x, 8, 1e-5);
  EXPECT_NEAR(walk.y, 2, 1e-5);
  EXPECT_NEAR(walk.z, 0.2f, 1e-5);

  // Along y the depth adds to the distance: 3 up is 3.015 away.
  EXPECT_FALSE(module->CheckUseSkillInRange({1, 5, 0}));
  EXPECT_TRUE(module->CheckUseSkillInRange({1, 4.98f, 0}));
}

TEST_F(SkillModuleTest, LevelsReadinessAndTheTablesLevel) {
  auto& s = Add(SkillType::CONTROL);
  auto table = LocalData::GetSkillHero(HeroType::Jarvan, 0);
  ASSERT_TRUE(table);
  s.SetDataAllLevel(table);
  s.SetData(2);
  EXPECT_TRUE(s.IsReady);
  // The skill passes its level on to the table it was given, so both must agree after each change.
  EXPECT_EQ(table->GetLevel(), 2);
  s.SetData(-1);
  EXPECT_FALSE(s.IsReady);

  // Set by hand, since SetData(-1) has just cleared it; loading a table at level -1 must not clear
  // it again.
  s.IsReady = true;
  s.SetDataAllLevel(table, -1);  // readiness untouched
  EXPECT_TRUE(s.IsReady);
  EXPECT_EQ(s.Level, -1);
  EXPECT_EQ(table->GetLevel(), -1);

  const Gameplay::SkillButtonData button = s.GetSkillButtonData();
  EXPECT_EQ(button.stack, 1);
  EXPECT_EQ(button.time_stack, 0);
  EXPECT_EQ(button.cooldown, 0);
}

TEST_F(SkillModuleTest, ACooldownKeepsTheSkillUnreadyForItsGameTime) {
  auto& s = Add(SkillType::CONTROL);
  s.SetData(0);
  s.StartCooldown(1);
  EXPECT_FALSE(s.IsReady);
  Run(0.96);
  EXPECT_FALSE(s.IsReady);
  Run(0.1);
  EXPECT_TRUE(s.IsReady);
}

TEST_F(SkillModuleTest, OnlyTheNewestEndRoutineEndsTheSkillAnimation) {
  auto& first = Add(SkillType::CONTROL);
  auto& second = Add(SkillType::AUTO, AutoSkillType::ACTIVE);
  module->LoadSkill();
  first.StartEndSkillRoutine(5);
  EXPECT_FALSE(module->IsPlaySkillFinish);
  Run(1);
  // The argument is not in seconds: this routine, begun at 1 s, still runs 1.5 s later and has
  // ended after 2.1 s. Starting it cancels the first skill's routine, which would otherwise end
  // the newer animation early.
  second.StartEndSkillRoutine(5);
  EXPECT_FALSE(first.HasEndSkillRoutine());
  Run(1.5);  // the first would have ended by now
  EXPECT_FALSE(module->IsPlaySkillFinish);
  Run(0.6);
  EXPECT_TRUE(module->IsPlaySkillFinish);
  EXPECT_FALSE(second.HasEndSkillRoutine());
}

}  // namespace
