// Wukong from his shipped template: flights, the clones (how many, scaled
// once, no hero death, no experience), the skin, the guard's stacks across a
// revival, and casting without a skill button.
#include <algorithm>
#include <cmath>

#include "ShippedHeroBattle.h"
#include "engine/render/SpriteRenderer.h"
#include "game/heroes/wukong/Wukong.h"

namespace {

using heroes_test::ShippedHeroBattle;

// Runs Wukong in a battle and counts the hero deaths announced while a test lasts, to tell his own
// death from a clone's.
class WukongTest : public ShippedHeroBattle {
 protected:
  WukongTest() { EventManager::KillAnHero.Add(this, &WukongTest::OnHeroKilled); }
  // The event is static and outlives the fixture. Left in place, the handler would be called on a
  // destroyed object by a later test.
  ~WukongTest() override { EventManager::KillAnHero.Remove(this, &WukongTest::OnHeroKilled); }
  void OnHeroKilled(BaseUnit*) { ++heroDeaths; }

  // A level of -1 leaves a passive off. Tests put 0 in the slot they study: the second for
  // WukongSkill2, the third for WukongSkill3.
  Wukong& Spawn(std::vector<int> passives = {-1, -1, -1}) {
    return Shipped<Wukong>(3, {0, 0, 0}, {0}, std::move(passives));
  }
  // Looks through the active heroes only, so clones that are back in the pool are not counted.
  std::vector<Wukong*> Clones() const {
    std::vector<Wukong*> out;
    for (BaseHero* h : pool->listActiveHero)
      if (h->id == Wukong::kCloneId) out.push_back(dynamic_cast<Wukong*>(h));
    return out;
  }
  // Casts skill 0 with this table at (1, 0) and waits for the clones.
  void Cast(Wukong& wukong, const std::string& table) {
    // The table has to be in place before the cast that uses it. The second waited afterwards
    // counts against both the cooldown and the clones' time.
    SkillOf<WukongSkill0>(wukong).SetDataAllLevel(Table<LocalData::WukongSkillData0>(table));
    wukong.Skill({1, 0, 0});
    Seconds(1);
  }
  int heroDeaths = 0;
};

TEST_F(WukongTest, FarOrdersAreFlownAtTheFlightSpeedAndNearOnesWalked) {
  Wukong& wukong = Spawn();
  auto& move = *wukong.movementModule;
  ASSERT_GT(wukong.moveSpeedFast, 0);
  EXPECT_FLOAT_EQ(move.LimitMoveFast, wukong.moveSpeedFast);
  wukong.HandleOnSelectPosition({1, 0, 0});
  Seconds(0.1);
  EXPECT_EQ(move.moveType, MoveType::NORMAL);
  EXPECT_FLOAT_EQ(move.MoveSpeed, wukong.moveSpeed);
  Seconds(2);
  // He stands at x = 1, so this order is moveSpeedFast + 1 long, just over the limit that starts a
  // flight. The first order, 1 long, stayed under it.
  wukong.HandleOnSelectPosition({1 + wukong.moveSpeedFast + 1, 0, 0});
  Seconds(0.5);  // take-off
  EXPECT_EQ(move.moveType, MoveType::FLY);
  EXPECT_FLOAT_EQ(move.MoveSpeed, wukong.moveSpeedFast);
  EXPECT_EQ(wukong.myRenderer->sortingLayerName(), "bullet") << "drawn above the units";
  Seconds(3);
  EXPECT_NEAR(wukong.Position().x, 2 + wukong.moveSpeedFast, 0.03);
  EXPECT_EQ(wukong.myRenderer->sortingLayerName(), "unit");
  EXPECT_EQ(wukong.myState, StateUnit::IDLE);
  EXPECT_EQ(move.moveType, MoveType::NORMAL);
}

TEST_F(WukongTest, AFractionalValueRoundsTheClonesUpAndEachIsScaledOnce) {
  Wukong& wukong = Spawn();
  // Taken from Wukong before the cast; each clone is measured against these, with the ratio of 50
  // as one half.
  const float health = wukong.maxHealth, armor = wukong.maxArmor, damage = wukong.maxDamage;
  Cast(wukong, "cooldown;time;ratio;range;value\n1;2;50;3;2.5\n");
  std::vector<Wukong*> clones = Clones();
  ASSERT_EQ(clones.size(), 3u) << "n = 0, 1, 2 are below 2.5";
  for (Wukong* clone : clones) {
    EXPECT_FLOAT_EQ(clone->maxHealth, health * 0.5f);
    EXPECT_FLOAT_EQ(clone->health, health * 0.5f);
    EXPECT_FLOAT_EQ(clone->maxArmor, armor * 0.5f);
    EXPECT_FLOAT_EQ(clone->maxDamage, damage * 0.5f);
    EXPECT_FALSE(clone->movementModule->CanControl);
    EXPECT_FALSE(clone->skillModule->canSkill);
    EXPECT_EQ(clone->owner.Get(), &wukong);
  }
  // The clones' 2 s, then time for the dead bodies to leave. The cooldown of 1 s is long over by
  // then, so the next cast is accepted.
  Seconds(2 + 3.5);  // their time, then back in the pool
  EXPECT_TRUE(Clones().empty());
  Cast(wukong, "cooldown;time;ratio;range;value\n10;2;50;3;2\n");
  std::vector<Wukong*> again = Clones();
  ASSERT_EQ(again.size(), 2u);
  // A clone from the pool still has the halved stats of its last life. Scaling those again would
  // give a quarter, so each life must start from Wukong's own numbers.
  for (Wukong* clone : again) {
    EXPECT_NE(std::find(clones.begin(), clones.end(), clone), clones.end()) << "taken again from the pool";
    EXPECT_FLOAT_EQ(clone->maxHealth, health * 0.5f) << "not halved a second time";
    EXPECT_FLOAT_EQ(clone->health, health * 0.5f);
  }
}

TEST_F(WukongTest, AClonesDeathIsNoHeroDeathAndClonesGainNoExperience) {
  Wukong& wukong = Spawn();
  Cast(wukong, "cooldown;time;ratio;range;value\n10;20;50;3;1\n");
  ASSERT_EQ(Clones().size(), 1u);
  Wukong& clone = *Clones().front();
  BaseEnemy& enemy = Enemy({1, 0, 0}, 0, 10, 50);
  // The experience is offered directly, with an enemy worth 50, so the refusal does not depend on
  // a sensor.
  clone.SetExpEnemyKill(&enemy, true);
  EXPECT_EQ(clone.exp, 0);
  Kill(clone);
  EXPECT_TRUE(clone.isDead);
  EXPECT_EQ(heroDeaths, 0) << "the survival quest is left alone";
  EXPECT_FALSE(clone.IsFollowing());
  // The counter-check: the real hero's death does reach the handler, so the 0 above is not just a
  // missing subscription.
  Kill(wukong);
  EXPECT_EQ(heroDeaths, 1);
  EXPECT_EQ(Logged("-100"), 0);
}

TEST_F(WukongTest, ACloneFollowsOnlyAnOwnerGivenANewRallyPointAndFarAway) {
  Wukong& wukong = Spawn();
  Cast(wukong, "cooldown;time;ratio;range;value\n1;30;50;3;1\n");
  ASSERT_EQ(Clones().size(), 1u);
  Wukong& clone = *Clones().front();
  struct Case {
    const char* name;
    engine::Vec3 ownerAt;
    bool newRally;
    bool follows;
  };
  // The order of the cases matters. A rally point given to the owner stays with him, so the case
  // without one has to come first.
  for (const Case& c : {Case{"never moved, far", {8, 0, 0}, false, false},
                        Case{"new rally point, near", {2, 0, 0}, true, false},
                        Case{"new rally point, far", {8, 0, 0}, true, true}}) {
    SCOPED_TRACE(c.name);
    // Called before the owner is moved, so what it takes from him is his state before this case's
    // order.
    clone.SetPreviousPosition(wukong);
    // Moving the transform directly changes the distance without giving a rally point, which keeps
    // the two conditions apart.
    wukong.transform().SetPosition({c.ownerAt.x, c.ownerAt.y, 0});
    if (c.newRally) wukong.movementModule->SetRallyPoint(c.ownerAt);
    const engine::Vec3 before = clone.movementModule->RallyPoint;
    clone.FollowOwner(3);
    const engine::Vec3 rally = clone.movementModule->RallyPoint;
    EXPECT_EQ(rally != before, c.follows);
    if (c.follows) {
      EXPECT_EQ(clone.myState, StateUnit::MOVE);
      EXPECT_NEAR(std::hypot(rally.x - c.ownerAt.x, rally.y - c.ownerAt.y), 0.5f, 1e-3) << "half a step off the owner";
    }
  }
}

TEST_F(WukongTest, TheSkinTakesItsShareOfHitsButNotOfHealing) {
  Wukong& wukong = Spawn({-1, 0, -1});
  auto& skin = SkillOf<WukongSkill2>(wukong);
  skin.SetDataAllLevel(Table<LocalData::WukongSkillData2>("ratio\n30\n"));
  skin.SetData(0);
  // Leaves room above 500, so that the healing below is not cut off at the maximum.
  wukong.maxHealth = 1000;
  wukong.SetHealth(500, 0);
  wukong.TakeDamage(100, DamageType::DIRECT, AttackType::MELEE, nullptr, &wukong);
  // 30 % of 100 is kept off, so 70 gets through: 500 - 70 = 430.
  EXPECT_NEAR(wukong.health, 430, 1e-3);
  wukong.TakeDamage(-100, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, &wukong);
  // The healing arrives whole. With the share taken off it would be 70 and end at 500.
  EXPECT_NEAR(wukong.health, 530, 1e-3);
}

TEST_F(WukongTest, TheGuardsStacksComeBackAfterARevivalAndLeaveArmourAtBase) {
  Wukong& wukong = Spawn({-1, -1, 0});
  auto& guard = SkillOf<WukongSkill3>(wukong);
  guard.SetDataAllLevel(Table<LocalData::WukongSkillData3>("value;range;max_stacks\n5;1.2;3\n"));
  guard.SetData(0);
  Seconds(0.1);
  const float armor = wukong.maxArmor, resistance = wukong.maxResistance;
  std::vector<BaseEnemy*> near;
  // Four enemies at x = -0.3, -0.1, 0.1 and 0.3, all well inside the range of 1.2, against a limit
  // of three stacks worth 5 each.
  for (int i = 0; i < 4; ++i) near.push_back(&Enemy({0.2f * static_cast<float>(i) - 0.3f, 0.1f, 0}));
  Seconds(0.1);
  EXPECT_EQ(guard.numberStacks, 3) << "a fourth adds nothing";
  EXPECT_FLOAT_EQ(wukong.armor, armor + 15);
  EXPECT_FLOAT_EQ(wukong.resistance, resistance + 15);

  wukong.Dead();
  // The revival puts armour back to its base, but the enemies never left and will not enter again.
  // The bonus has to come from the stacks already counted.
  wukong.Revive();
  EXPECT_FLOAT_EQ(wukong.armor, armor + 15) << "the new life keeps the stacks counted";
  EXPECT_FLOAT_EQ(wukong.resistance, resistance + 15);

  for (BaseEnemy* e : near) e->transform().SetPosition({9, 9, 0.9f});
  Seconds(0.1);
  EXPECT_EQ(guard.numberStacks, 0);
  // Four enemies leave, but only three stacks were on. Taking 5 off for each departure would end 5
  // below the base.
  EXPECT_FLOAT_EQ(wukong.armor, armor) << "every departure took off only what was on";
  EXPECT_FLOAT_EQ(wukong.resistance, resistance);
}

TEST_F(WukongTest, WithoutAButtonTheSkillKeepsItsOwnCooldown) {
  Wukong& wukong = Spawn();
  Cast(wukong, "cooldown;time;ratio;range;value\n10;20;50;3;1\n");
  EXPECT_EQ(Clones().size(), 1u);
  // About 1 s into a cooldown of 10, so this order must make no clone.
  wukong.Skill({1, 0, 0});
  Seconds(1);
  EXPECT_EQ(Clones().size(), 1u) << "its cooldown still runs";
  // Brings the time since the first cast to about 11 s, past the cooldown. The first clone lives
  // 20 s, so the next cast makes a second beside it.
  Seconds(9);
  wukong.Skill({1, 0, 0});
  Seconds(1);
  EXPECT_EQ(Clones().size(), 2u);
}

}  // namespace

namespace {

// Adds nothing to the fixture; it gives the check of the shipped templates a suite name of its
// own.
class ShippedTemplatesTest : public heroes_test::ShippedHeroBattle {};

TEST_F(ShippedTemplatesTest, MiriaAndWukongLoadWiredAndPlayWithoutComplaint) {
  Wukong& wukong = Shipped<Wukong>(3, {0, 0, 0}, {0}, {0, 0, 0});
  BaseHero& miria = Shipped<BaseHero>(5, {0, 2, 0}, {0}, {0, 0, 0});
  for (BaseHero* hero : {static_cast<BaseHero*>(&wukong), &miria}) {
    SCOPED_TRACE(hero->id);
    EXPECT_NE(hero->movementModule.Get(), nullptr);
    EXPECT_NE(hero->animationModule.Get(), nullptr);
    EXPECT_NE(hero->soundModule.Get(), nullptr);
    // Stops the test if the module is absent, because the next lines read through it.
    ASSERT_NE(hero->skillModule.Get(), nullptr);
    EXPECT_EQ(hero->skillModule->ActiveCount(), 1u);
    EXPECT_EQ(hero->skillModule->PassiveCount(), 3u);
  }
  // Halfway between the two heroes in y, about 1.1 from each.
  BaseEnemy& enemy = Enemy({0.5f, 1, 0}, 0, 400);
  Seconds(6);
  EXPECT_LT(enemy.health, 400) << "they fight";
  // A line that matches none of the three accepted sources fails without ending the loop, so one
  // run shows them all.
  for (const std::string& line : logged)
    // Texts, records and art are not what these tests bring.
    if (line.find("[Localization]") == std::string::npos && line.find("[HeroCache]") == std::string::npos &&
        line.find("[Resources] missing") == std::string::npos)
      ADD_FAILURE() << line;
}

}  // namespace
