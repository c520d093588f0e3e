// The hero portraits by taps on the real HUD: aiming and sending a hero, the
// experience bar per level, death and revival on scaled time, and the stun.
#include <gtest/gtest.h>

#include <cmath>

#include "BattleWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/hud/HeroButton.h"
#include "support/battle/FakeHeroHud.h"

namespace {

using Gameplay::HeroButton;
using Gameplay::UI_STATE;

class HeroButtonTest : public BattleWorld {
 protected:
  void SetUp() override {
    Play(0);
    ASSERT_TRUE(Controller()->IsSetUp());
    ASSERT_FALSE(units.heroes().empty());
    button = Hud().listBtnHero.at(0);
    ASSERT_EQ(button->myHero, units.heroes().front().key());
    button->Init();
  }
  battle_fakes::FakeHeroHud& View() { return huds.For(units.heroes().front()); }
  void TapPortrait() { Tap(button->GetComponent<engine::RectTransform>()->worldCenter()); }
  engine::Vec3 Road() { return Map().path[0].wayPoint[0].points[1]; }

  battle_fakes::FakeHeroHuds huds{units};
  HeroButton* button = nullptr;
};

TEST_F(HeroButtonTest, PortraitAimsTheHeroAndAGroundTapSendsIt) {
  TapPortrait();
  EXPECT_TRUE(button->isSelected);
  EXPECT_EQ(Hud().myUIState(), UI_STATE::TARGET);
  Tap(ScreenOf(Road()));
  ASSERT_EQ(View().moves.size(), 1u);
  EXPECT_NEAR(View().moves[0].x, Road().x, 0.05f);
  EXPECT_NEAR(View().moves[0].z, View().moves[0].y / 10, 1e-5);
  EXPECT_FALSE(button->isSelected);
  EXPECT_EQ(Hud().myUIState(), UI_STATE::FREE);

  // Off the ground: no move, but the aim ends all the same.
  Seconds(0.2);
  TapPortrait();
  // What the HUD does with a tap off the terrain.
  EventManager::OnTargetDone(Road(), false);
  Hud().SetUIState(UI_STATE::FREE);
  EXPECT_EQ(View().moves.size(), 1u);
  EXPECT_FALSE(button->isSelected);
  EXPECT_EQ(Hud().myUIState(), UI_STATE::FREE);

  // A second press on the selected portrait drops the aim.
  Seconds(0.2);
  TapPortrait();
  TapPortrait();
  EXPECT_FALSE(button->isSelected);
  EXPECT_EQ(Hud().myUIState(), UI_STATE::FREE);
}

TEST_F(HeroButtonTest, ExperienceBarPerLevel) {
  struct Case {
    int level;
    float exp, bar;
  } cases[] = {{1, 0, 0}, {1, 16, 0.5f}, {2, 97, 0.5f}, {3, 162, 0}, {0, 10, 0}, {-2, 5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    View().hero->level = c.level;
    View().hero->exp = 0;
    button->UpdateExpUpLevel();
    View().GainExp(c.exp);
    EXPECT_EQ(button->level->text(), std::to_string(c.level));
    const float fill = button->expBar->fillAmount();
    EXPECT_FALSE(std::isnan(fill));
    EXPECT_NEAR(fill, c.bar, 1e-4);
  }
}

TEST_F(HeroButtonTest, DeathWaitsTheReviveTimeOnScaledTimeAndLeavesTheAim) {
  TapPortrait();
  ASSERT_EQ(Hud().myUIState(), UI_STATE::TARGET);
  button->UpdateDead(4);
  EXPECT_EQ(Hud().myUIState(), UI_STATE::FREE);
  EXPECT_FALSE(button->isAvailable);
  EXPECT_TRUE(button->heroIcon->grey());
  EXPECT_EQ(button->mask->fillAmount(), 1);
  Seconds(0.3);
  const size_t presses = View().calls.size();
  TapPortrait();
  EXPECT_EQ(View().calls.size(), presses);  // a dead hero's portrait does nothing

  engine().time().SetTimeScale(0);
  Seconds(5);
  EXPECT_FALSE(button->isAvailable);
  engine().time().SetTimeScale(2);
  Seconds(1.5);  // 3 s of battle time: 3.3 in all
  EXPECT_FALSE(button->isAvailable);
  EXPECT_GT(button->mask->fillAmount(), 0);
  Seconds(0.5);
  EXPECT_TRUE(button->isAvailable);
  EXPECT_FALSE(button->heroIcon->grey());
  EXPECT_EQ(button->mask->fillAmount(), 0);
  engine().time().SetTimeScale(1);

  button->UpdateDead(6);
  button->UpdateDead(0);  // revived at once
  EXPECT_TRUE(button->isAvailable);
  EXPECT_EQ(button->mask->fillAmount(), 0);
  Seconds(7);
  EXPECT_TRUE(button->isAvailable);
}

TEST_F(HeroButtonTest, StunLockStaysWhileTheHeroIsStunned) {
  View().stun = true;
  button->UpdateLock();
  Frames(5);
  EXPECT_TRUE(button->lockGo->activeSelf());
  View().stun = false;
  Frames(2);
  EXPECT_FALSE(button->lockGo->activeSelf());
}

TEST_F(HeroButtonTest, ButtonsWithoutAHeroStayHidden) {
  HeroButton* spare = Hud().listBtnHero.size() > 1 ? Hud().listBtnHero[1] : nullptr;
  ASSERT_NE(spare, nullptr);
  EXPECT_FALSE(spare->gameObject().activeSelf());
  spare->Init();
  EXPECT_FALSE(spare->gameObject().activeSelf());
}

}  // namespace

namespace {

TEST_F(HeroButtonTest, TakeDamageHandlerFollowsTheHitHerosHealth) {
  const auto physics = static_cast<DamageType>(0);
  const auto melee = static_cast<AttackType>(0);
  View().health = 0.25f;
  button->HandleOnTakeDamage(10, physics, melee, nullptr, units.heroes().front().key());
  EXPECT_FLOAT_EQ(button->healthBar->fillAmount(), 0.25f);
  // A hit unit without a hero view leaves the bar alone.
  button->HandleOnTakeDamage(10, physics, melee, nullptr, reinterpret_cast<BaseUnit*>(units.AddEnemy(3).key()));
  EXPECT_FLOAT_EQ(button->healthBar->fillAmount(), 0.25f);
}

}  // namespace
