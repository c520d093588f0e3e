// The two reach circles on the real battle scene: the selection and its
// hero that walks, skill aiming, the rally area until the rally tap, and the
// upgrade preview of a boosted tower.
#include <gtest/gtest.h>

#include "BattleWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/hud/HeroButton.h"
#include "game/battle/ui/range.h"
#include "support/battle/FakeReach.h"

namespace {

using Gameplay::range;
using Gameplay::TowerButton;
using Gameplay::TowerOption;

// Sends unit events, skill selections and tower menu taps into a loaded battle and reads the
// visibility, scale, place and colour of two circles. RangeSelection serves selected units and
// aimed skills, RangePreview the rally area and the upgrade preview. Their sizes come from the
// tables in reach, which a test fills before the event that shows the circle. SetUp loads map 0
// and takes its first build point as the site for towers.
class RangeTest : public BattleWorld {
 protected:
  void SetUp() override {
    Play(0);
    ASSERT_TRUE(Controller()->IsSetUp());
    point = Map().BuildPoints().front();
  }
  range& Circle(const char* name) {
    engine::GameObject* o = engine().scenes().Find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o->GetComponent<range>();
  }
  range& Primary() { return Circle("RangeSelection"); }
  range& Preview() { return Circle("RangePreview"); }
  // Turns the scale back into a radius: at scale 1 the picture reaches kPictureRadius.
  static float Radius(range& c) { return c.transform().localScale().x * range::kPictureRadius; }
  void TapPoint() { Tap(ScreenOf(point->transform().position())); }
  void TapSlot(int i) {
    Tap(TowerOption::Instance->myButton[static_cast<size_t>(i)]->GetComponent<engine::RectTransform>()->worldCenter());
  }
  // Needs a standing tower made by the fakes, since the cast checks nothing.
  battle_fakes::FakeTower& Standing() { return *reinterpret_cast<battle_fakes::FakeTower*>(point->myTower); }
  void Build(int slot) {
    TapPoint();
    TapSlot(slot);
    // The first tap only previews the slot; this one builds.
    TapSlot(slot);
    ASSERT_NE(point->myTower, nullptr);
  }

  // units belongs to the base class, so it is already constructed when reach takes it.
  battle_fakes::FakeReach reach{units};
  Gameplay::TowerPointController* point = nullptr;
};

TEST_F(RangeTest, SelectionShowsTheRangeKeepsItForOtherUnitsAndFollowsAHero) {
  auto& tower = units.AddTower(0);
  tower.position = {2, 1, 0.1f};
  // The three values are the attack range, the maximum range without boosts and the radius of the
  // rally area.
  reach.of[units.AsUnit(tower.key())] = {2.5f, 2.5f, 0};
  EventManager::OnSelectUnit(units.AsUnit(tower.key()));
  ASSERT_TRUE(Primary().IsShown());
  EXPECT_FALSE(Preview().IsShown());
  EXPECT_NEAR(Radius(Primary()), 2.5f, 1e-4);
  EXPECT_EQ(Primary().transform().position(), tower.position);
  EXPECT_EQ(Primary().myRenderer->color(), Primary().rangeColor);

  // An enemy tapped meanwhile leaves the tower's circle as it was.
  auto& enemy = units.AddEnemy(3);
  EventManager::OnSelectUnit(reinterpret_cast<BaseUnit*>(enemy.key()));
  EXPECT_TRUE(Primary().IsShown());
  EXPECT_NEAR(Radius(Primary()), 2.5f, 1e-4);
  EventManager::OnDeselectUnit(nullptr);
  EXPECT_FALSE(Primary().IsShown());

  auto& hero = units.AddHero(1);
  hero.position = {-1, 0, 0};
  reach.of[hero.key()] = {1.8f, 1.8f, 0};
  EventManager::OnSelectUnit(hero.key());
  // Moved only after the selection, so the circle can match this place only by following the hero.
  hero.position = {-3, 2, 0.2f};
  Frames(2);
  EXPECT_EQ(Primary().transform().position(), hero.position);
  EventManager::OnDeselectUnit(hero.key());
  // This move would reveal a circle still tied to the hero after the deselection.
  hero.position = {0, 0, 0};
  Frames(2);
  EXPECT_FALSE(Primary().IsShown());
  EXPECT_EQ(Primary().tranformTarget, nullptr);
}

TEST_F(RangeTest, SkillAimShowsItsAreaUntilTheTargetTapOrAStateChange) {
  auto& hero = units.AddHero(1);
  // Only the addresses of these two numbers matter: they give two distinct keys for the skill
  // table.
  int zeroSkill = 0, skill = 0;
  auto* none = reinterpret_cast<BaseSkillHero*>(&zeroSkill);
  auto* aimed = reinterpret_cast<BaseSkillHero*>(&skill);
  // An entry holds the radius, the place and the owning hero. A radius of 0 shows no circle.
  reach.skills[none] = {0, {}, hero.key()};
  reach.skills[aimed] = {3, {1, 1, 0.1f}, hero.key()};

  Gameplay::SkillButton::OnSelected.Invoke(none);
  EXPECT_FALSE(Primary().IsShown());

  // Counted before aiming, so that a TargetDone listener left behind by either way of ending the
  // aim would show as a higher number.
  const size_t listening = EventManager::TargetDone.Count();
  for (bool byTap : {true, false}) {
    SCOPED_TRACE(byTap ? "target tap" : "state change");
    Gameplay::SkillButton::OnSelected.Invoke(aimed);
    ASSERT_TRUE(Primary().IsShown());
    EXPECT_NEAR(Radius(Primary()), 3, 1e-4);
    EXPECT_EQ(Primary().myRenderer->color(), Primary().rallyColor);
    hero.position = {4, 0, 0};
    Frames(1);
    // The circle has left the place given in the entry, (1, 1, 0.1), and moves with the hero who
    // owns the skill.
    EXPECT_EQ(Primary().transform().position(), hero.position);
    if (byTap)
      EventManager::OnTargetDone({0, 0, 0}, false);
    else
      EventManager::OnUIStateChanged();
    EXPECT_FALSE(Primary().IsShown());
    EXPECT_EQ(Primary().tranformTarget, nullptr);
    EXPECT_EQ(EventManager::TargetDone.Count(), listening);
  }
  EXPECT_FALSE(Preview().IsShown());
}

TEST_F(RangeTest, RallyAreaStaysUpUntilTheRallyTap) {
  Build(1);  // barracks
  // Only the 2.2 belongs to the rally area; the two 1s would show up if an attack range were drawn
  // instead.
  reach.of[point->myTower] = {1, 1, 2.2f};
  for (bool onRoad : {true, false}) {
    SCOPED_TRACE(onRoad ? "on the road" : "off the road");
    TapPoint();
    TapSlot(3);
    ASSERT_EQ(Hud().myUIState(), Gameplay::UI_STATE::RALLY);
    ASSERT_TRUE(Preview().IsShown());
    EXPECT_NEAR(Radius(Preview()), 2.2f, 1e-4);
    EXPECT_EQ(Preview().transform().position(), point->transform().position());
    EXPECT_EQ(Preview().myRenderer->color(), Preview().rallyColor);
    EXPECT_FALSE(Primary().IsShown());
    Frames(3);
    EXPECT_TRUE(Preview().IsShown());
    // One tap lands on the second point of the first lane, the other away from the road. Both must
    // take the area down.
    Tap(onRoad ? ScreenOf(Map().path[0].wayPoint[0].points[1]) : engine::Vec2{1000, 650});
    EXPECT_FALSE(Preview().IsShown());
    Seconds(0.2);  // past the HUD's lock after the rally tap
  }
}

TEST_F(RangeTest, UpgradePreviewCarriesTheBoostAndShowsWhenUnaffordable) {
  Build(0);  // archer
  BaseTower* next = Standing().next.at(0);
  // The next tower's maximum range of 3 is the base that the boost is applied to.
  reach.of[next] = {0, 3, 0};
  struct Case {
    const char* what;
    float attack, max, expected;
    int gold;
  };
  // The preview keeps the standing tower's ratio of attack range to maximum: 2.4 / 2 is 1.2, and
  // 1.2 times 3 gives 3.6. An unboosted 2 / 2 leaves 3. With a maximum of 0 there is no ratio, so
  // the next tower's 3 is used as it is.
  const Case cases[] = {
      {"boosted by 20 %", 2.4f, 2, 3.6f, 1000},
      {"unboosted", 2, 2, 3, 1000},
      {"no base range", 2, 0, 3, 1000},
      {"unaffordable", 2.4f, 2, 3.6f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Data().SetGold(c.gold);
    reach.of[point->myTower] = {c.attack, c.max, 0};
    TapPoint();
    TapSlot(4);
    ASSERT_TRUE(Preview().IsShown());
    EXPECT_NEAR(Radius(Preview()), c.expected, 1e-4);
    EXPECT_EQ(Preview().myRenderer->color(), Preview().rangeColor);
    Tap({640, 700});  // elsewhere: the menu closes
    EXPECT_FALSE(Preview().IsShown());
    // A single tap only previews, so the tower is still at level 0 for the next case.
    EXPECT_EQ(Standing().level, 0);
    Seconds(0.2);
  }
}

TEST(RangeRule, TotalRangeKeepsTheRatio) {
  // The comparison is exact, so the expected value is worked out by multiplying first and dividing
  // second.
  EXPECT_EQ(range::GetTotalRange(2.4f, 2, 3), 2.4f * 3 / 2);
  // A base of 0 cannot be divided by; the new range comes back unchanged and the 5 plays no part.
  EXPECT_EQ(range::GetTotalRange(5, 0, 3), 3);
}

}  // namespace
