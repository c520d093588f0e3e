/*
 * Tests the meteor's fall, its damage circle and its burn. A meteor is taken from the pool, given
 * a target, a start point and damage by Init, and moved by stepping time. It lands, stays harmful
 * for half a second and returns to the pool, so later cases may get a used one.
 */
#include "BulletFixture.h"
#include "game/projectiles/meteor/Meteor.h"
#include "game/units/effects/StatusEffects.h"

namespace {

using Bullet::Meteor;
constexpr int kMeteor = 3, kBurn = 21;

class MeteorTest : public BulletFixture {
 protected:
  MeteorTest() {
    DefineStill<Meteor>(kMeteor, [](Meteor& m, engine::CircleCollider2D& circle) {
      m.speed = 20;
      m.myCollider = &circle;
      m.poisonEffectPrefab = kBurn;
    });
    Template<PoisonEffect>(kBurn, DynamicEffect::EFFECT_TYPE::DOT);
  }
};

TEST_F(MeteorTest, AMeteorFallsAtGameSpeedAndHitsEveryoneInItsCircleOnceForHalfASecond) {
  BaseEnemy& inside = Enemy({0.5f, 0, 0});
  BaseEnemy& late = Enemy({3, 0, 0});
  BaseEnemy& outside = Enemy({5, 0, 0});
  HitLog in, walkIn, out;
  in.Watch(inside);
  walkIn.Watch(late);
  out.Watch(outside);
  auto& m = Take<Meteor>(kMeteor);
  m.Init({0, 0, 0}, {0, 10, 0}, 30, 1, 11);
  SetTimeScale(0);
  Frames(5);
  EXPECT_FLOAT_EQ(m.transform().position().y, 10);  // paused: held in the air
  SetTimeScale(1);
  // The fall takes 10 / 20 = 0.5 s, and 0.04 s is left as margin.
  Seconds(0.54f);  // 10 units at 20 a second
  EXPECT_FALSE(m.isFlying);
  Frames(1);
  ASSERT_EQ(in.taken.size(), 1u);
  EXPECT_EQ(in.taken[0].type, DamageType::DIRECT_IGNORE_RESISTANCE);
  EXPECT_EQ(in.taken[0].attacker, nullptr);
  // Moved in after the landing and still hit, while the first enemy is not hit again.
  late.transform().SetPosition({0, 0.2f, 0});
  Seconds(0.2f);
  EXPECT_EQ(walkIn.taken.size(), 1u);
  EXPECT_EQ(in.taken.size(), 1u);
  // Over 0.6 s since the landing, so the harmful half second has run out.
  Seconds(0.4f);
  EXPECT_TRUE(m.IsInPool());
  EXPECT_TRUE(out.taken.empty());
}

TEST_F(MeteorTest, OnlyThePowerUpsMeteorBurnsAndOnlyTheSurvivors) {
  struct Case {
    const char* what;
    float health, damagePercent;
    bool burnt;
  };
  // The order matters: the last case follows meteors with a burn, so the short Init must not keep
  // theirs. In the second, 30 damage kills an enemy with 20 health.
  for (const Case& c : {Case{"burns", 100, 0.1f, true}, Case{"killed: no burn", 20, 0.1f, false},
                        Case{"boss meteor after a power-up one", 100, 0, false}}) {
    BaseEnemy& e = Enemy({0, 0, 0}, c.health);
    auto& m = Take<Meteor>(kMeteor);
    if (c.damagePercent > 0)
      m.Init({0, 0, 0}, {0, 10, 0}, 30, 1, 11, 0.5f, c.damagePercent, 3);
    else
      m.Init({0, 0, 0}, {0, 10, 0}, 30, 1, 11);
    Seconds(1.2f);
    EXPECT_TRUE(m.IsInPool()) << c.what;
    EXPECT_EQ(pool->Parked(kBurn) == 0 && !e.myEffects.empty(), c.burnt) << c.what;
    e.gameObject().SetActive(false);
  }
}

TEST_F(MeteorTest, ACircleWithoutAUnitIsIgnored) {
  engine::GameObject& rock = engine().CreateObject("rock");
  // On the layer where living enemies stand, so the meteor finds its circle but no unit behind it.
  rock.SetLayer(8);
  rock.AddComponent<engine::CircleCollider2D>(0.5f);
  auto& m = Take<Meteor>(kMeteor);
  m.Init({0, 0, 0}, {0, 10, 0}, 30, 1, 11);
  Seconds(1.2f);
  EXPECT_TRUE(m.IsInPool());
}

}  // namespace
