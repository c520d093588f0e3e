// A hero's skill button by taps on the real HUD: aiming and casting, the
// charge timeline at a fixed step, death and revival, cut cooldowns, and
// skill rows out of range.
#include <gtest/gtest.h>

#include "BattleWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/hud/HeroButton.h"
#include "support/battle/FakeHeroHud.h"

namespace {

using Gameplay::HeroButton;
using Gameplay::SkillButton;
using Gameplay::SkillButtonData;
using Gameplay::UI_STATE;

class SkillButtonTest : public BattleWorld {
 protected:
  void SetUp() override {
    Play(0);
    ASSERT_TRUE(Controller()->IsSetUp());
    hero = Hud().listBtnHero.at(0);
    ASSERT_NE(hero->myHero, nullptr);
  }
  void Bind(std::vector<SkillButtonData> skills) {
    View().skills = std::move(skills);
    hero->Init();
    skill = hero->mySkill.Get();
  }
  battle_fakes::FakeHeroHud& View() { return huds.For(units.heroes().front()); }
  void TapSkill() { Tap(skill->GetComponent<engine::RectTransform>()->worldCenter()); }
  engine::Vec3 Road() { return Map().path[0].wayPoint[0].points[1]; }
  // A ground tap while aimed, then the hero's cast.
  void CastByTap() {
    Tap(ScreenOf(Road()));
    skill->CompleteSkill();
  }
  float Overlay() { return skill->skillCooldown->GetFillAmountCurrent(); }
  float OverlayAlpha() { return skill->skillCooldown->img->color().a; }

  battle_fakes::FakeHeroHuds huds{units};
  HeroButton* hero = nullptr;
  SkillButton* skill = nullptr;
};

TEST_F(SkillButtonTest, AimCastAndAOneChargeWait) {
  Bind({{6, 1, 0}});
  int selections = 0;
  SkillButton::OnSelected.Add(Delegate<BaseSkillHero*>(&selections, MethodId::Named("s"), [&](BaseSkillHero*) { ++selections; }));
  TapSkill();
  EXPECT_TRUE(skill->isSelected);
  EXPECT_EQ(Hud().myUIState(), UI_STATE::TARGET);
  EXPECT_EQ(selections, 1);
  EXPECT_EQ(View().calls.back(), "SelectSkillHero");
  CastByTap();
  ASSERT_EQ(View().casts.size(), 1u);
  EXPECT_FALSE(skill->isSelected);
  EXPECT_FALSE(skill->isAvailable);
  EXPECT_EQ(Hud().myUIState(), UI_STATE::FREE);
  EXPECT_NEAR(OverlayAlpha(), 0.7f, 1e-4);
  Seconds(3);
  const float left = skill->skillCooldown->GetCooldownCurrent(6);
  EXPECT_GT(left, 0);
  EXPECT_LT(left, 6);
  engine().time().SetTimeScale(0);
  Seconds(10);
  EXPECT_FALSE(skill->isAvailable);
  EXPECT_EQ(skill->skillCooldown->GetCooldownCurrent(6), left);  // paused, the overlay waits too
  engine().time().SetTimeScale(2);
  Seconds(1.4);  // 2.8 s of battle time
  EXPECT_FALSE(skill->isAvailable);
  Seconds(0.2);
  EXPECT_TRUE(skill->isAvailable);
  EXPECT_EQ(View().calls.back(), "UseAllSkillStack");
}

TEST_F(SkillButtonTest, ThreeChargesAtAFixedStep) {
  Bind({{10, 3, 1}});
  ASSERT_TRUE(skill->stackLb->gameObject().parent()->activeSelf());
  TapSkill();
  CastByTap();  // t = 0, from full charges
  EXPECT_EQ(skill->stackLb->text(), "2");
  EXPECT_FALSE(skill->isAvailable);
  EXPECT_NEAR(OverlayAlpha(), 0.4f, 1e-4);
  Seconds(1.1);  // the short wait, then it selects itself
  EXPECT_TRUE(skill->isAvailable);
  EXPECT_TRUE(skill->isSelected);
  EXPECT_EQ(Hud().myUIState(), UI_STATE::TARGET);
  CastByTap();
  EXPECT_EQ(skill->stackLb->text(), "1");
  Seconds(1.1);
  ASSERT_TRUE(skill->isSelected);
  CastByTap();  // the last charge
  EXPECT_EQ(skill->stackLb->text(), "0");
  EXPECT_EQ(View().calls.back(), "UseAllSkillStack");
  EXPECT_TRUE(skill->myImage->grey());
  EXPECT_FALSE(skill->isSelected);
  // The wait is what is left on the charge timer (10 s from the first cast).
  const double sinceFirst = 2.2 + 0.18;  // the two short waits and the taps' frames
  Seconds(10 - sinceFirst - 0.5);
  EXPECT_FALSE(skill->isAvailable);
  Seconds(1);
  EXPECT_TRUE(skill->isAvailable);
  EXPECT_EQ(skill->stackLb->text(), "1");
  EXPECT_FALSE(skill->myImage->grey());
  Seconds(10);
  EXPECT_EQ(skill->stackLb->text(), "2");
}

TEST_F(SkillButtonTest, DeathReturnsTheChargesAndRevivalFinishesTheWait) {
  Bind({{10, 3, 1}});
  TapSkill();
  CastByTap();
  skill->UpdateDead(5);
  EXPECT_EQ(skill->stackCurrent, 3);
  EXPECT_FALSE(skill->isAvailable);
  EXPECT_NEAR(OverlayAlpha(), 0.7f, 1e-4);
  Seconds(4.5);
  EXPECT_FALSE(skill->isAvailable);
  Seconds(0.7);
  EXPECT_TRUE(skill->isAvailable);

  skill->UpdateDead(8);
  Seconds(1);
  skill->UpdateDead(0);
  EXPECT_TRUE(skill->isAvailable);
  Seconds(0.5);
  EXPECT_TRUE(skill->isAvailable);
  EXPECT_NEAR(Overlay(), 1, 1e-4);  // the finishing flash shows the full overlay, fading
}

TEST_F(SkillButtonTest, DeathWhileAimingEndsTheAimAndASecondPressCancelsAnAcceptedCast) {
  Bind({{4, 1, 0}});
  TapSkill();
  skill->UpdateDead(3);
  EXPECT_FALSE(skill->isSelected);
  EXPECT_EQ(Hud().myUIState(), UI_STATE::FREE);
  Seconds(3.2);
  TapSkill();
  Tap(ScreenOf(Road()));  // accepted; the hero walks into range
  ASSERT_TRUE(skill->hasClick);
  Seconds(0.2);
  EXPECT_TRUE(skill->isSelected);  // the highlight stays until the cast
  TapSkill();
  EXPECT_EQ(View().calls.back(), "CancelSelectSkillHero");
  EXPECT_NE(std::find(View().calls.begin(), View().calls.end(), "CancelSkill"), View().calls.end());
}

TEST_F(SkillButtonTest, ACutPastZeroEndsTheWaitAtOnce) {
  Bind({{20, 1, 0}});
  TapSkill();
  CastByTap();
  Seconds(2);
  skill->UpdateTimeCooldownRemain(-3, 0);
  Frames(2);
  EXPECT_TRUE(skill->isAvailable);
}

TEST_F(SkillButtonTest, RowsOutOfRange) {
  // No active skill: no skill button.
  Bind({});
  EXPECT_FALSE(skill->gameObject().activeSelf());
  // Fewer than one charge counts as one; a negative wait as none.
  Bind({{-4, 0, -1}});
  EXPECT_TRUE(skill->gameObject().activeSelf());
  EXPECT_EQ(skill->data.stack, 1);
  EXPECT_EQ(skill->data.cooldown, 0);
  EXPECT_FALSE(skill->stackLb->gameObject().parent()->activeSelf());
  TapSkill();
  CastByTap();
  Frames(2);
  EXPECT_TRUE(skill->isAvailable);
  EXPECT_GE(CountLines(engine::LogLevel::Warning, "no active skill"), 1);
}

}  // namespace
