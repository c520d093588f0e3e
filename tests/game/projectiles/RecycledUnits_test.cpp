// Bullets against moving and recycled units: whatever happens to the target
// or the shooter in flight, a bullet hits the right unit, credits the right
// shooter and goes back to the pool.
#include "BulletFixture.h"
#include "game/projectiles/ballistic/Arrow.h"
#include "game/projectiles/ballistic/ThrownBullets.h"
#include "game/projectiles/curved/CurvedBullets.h"
#include "game/projectiles/homing/MagicBall.h"

namespace {

// The values double as template ids: the constructor registers 0 to 3 in this order and Fire casts
// the enumerator to the id it asks the pool for. Reordering one side alone makes the static_casts
// in Fire wrong.
enum class Family { ARROW, FIRE_BALL, MAGIC_BALL, LIGHT_BALL };
// What befalls a unit 0.1 s into the flight. POOLED only switches the target off, while REUSED
// also begins a new life and initialises it again, so the same address then stands for another
// unit. SHOOTER_REUSED leaves the target alone.
enum class Fate { ALIVE, DIED, POOLED, REUSED, SHOOTER_REUSED };

class RecycledUnitsTest : public BulletFixture {
 protected:
  RecycledUnitsTest() {
    // These templates are built in code, so the reference to the rigid body has to be set by hand.
    auto wire = [](auto& b, engine::Rigidbody2D& body, auto&) { b.myRigidbody = &body; };
    Define<Bullet::Arrow>(0, wire);
    Define<Bullet::FireBall>(1, wire);
    DefineStill<Bullet::MagicBall>(2, [](Bullet::MagicBall& b, auto&) { b.speed = 6; });
    DefineStill<Bullet::LightBall>(3, [](Bullet::LightBall& b, auto&) { b.speed = 6; });
    Frames(1);
  }

  Bullet::BaseBullet* Fire(Family f, BaseUnit& shooter, BaseUnit& target) {
    Bullet::BaseBullet* b = spawner->GetBullet(static_cast<int>(f));
    b->transform().SetPosition({0, 0, 0});
    switch (f) {
      case Family::ARROW: static_cast<Bullet::Arrow*>(b)->Init(10, 0.5f, &shooter, &target); break;
      case Family::FIRE_BALL: static_cast<Bullet::FireBall*>(b)->Init(10, 0.5f, &shooter, &target); break;
      case Family::MAGIC_BALL: static_cast<Bullet::MagicBall*>(b)->Init(10, &shooter, &target); break;
      case Family::LIGHT_BALL: static_cast<Bullet::LightBall*>(b)->Init(10, 1, &shooter, &target); break;
    }
    return b;
  }
};

TEST_F(RecycledUnitsTest, EachFamilyHitsCreditsAndReturnsAsTheUnitsFatesSay) {
  struct Case {
    Family family;
    Fate fate;
    size_t hits;      // on the unit standing at the target's place afterwards
    bool credited;    // to the shooter, with its crit
  };
  std::vector<Case> cases;
  for (Family f : {Family::ARROW, Family::FIRE_BALL, Family::MAGIC_BALL, Family::LIGHT_BALL}) {
    cases.push_back({f, Fate::ALIVE, 1, true});
    cases.push_back({f, Fate::DIED, 0, false});
    cases.push_back({f, Fate::POOLED, 0, false});
    cases.push_back({f, Fate::REUSED, 0, false});
    cases.push_back({f, Fate::SHOOTER_REUSED, 1, false});
  }
  for (const Case& c : cases) {
    const std::string what = std::to_string(static_cast<int>(c.family)) + "/" + std::to_string(static_cast<int>(c.fate));
    TestUnit& shooter = Ally({0, 0, 0});
    // A certain crit of +100 % makes the damage itself tell whether the shooter was still
    // recognised: 10 becomes 20 with it and stays 10 without.
    shooter.critChance = 100;
    shooter.critDamage = 100;
    BaseEnemy& target = Enemy({3, 0, 0}, 100);
    Bullet::BaseBullet* b = Fire(c.family, shooter, target);
    ASSERT_NE(b, nullptr) << what;
    // The fate must strike while the bullet is under way. A ball at speed 6 has covered about 0.6
    // of the 3 units by now.
    Seconds(0.1f);
    switch (c.fate) {
      case Fate::ALIVE: break;
      case Fate::DIED: target.EventGetAttacked(1000, DamageType::DIRECT, AttackType::MELEE, nullptr, &target); break;
      case Fate::POOLED: target.gameObject().SetActive(false); break;
      case Fate::REUSED:
        target.gameObject().SetActive(false);
        target.gameObject().BeginNewLife();
        target.gameObject().SetActive(true);
        target.Init();
        break;
      case Fate::SHOOTER_REUSED: shooter.gameObject().BeginNewLife(); break;
    }
    // Watching starts only after the fate, so the killing blow of 1000 in the DIED case is not
    // counted as a hit of the bullet.
    HitLog log;
    log.Watch(target);
    Seconds(3);
    // All twenty cases share one world and the same two places, so both units leave before the
    // next pair arrives.
    target.gameObject().SetActive(false);
    shooter.gameObject().SetActive(false);
    EXPECT_TRUE(b->IsInPool()) << what;
    ASSERT_EQ(log.taken.size(), c.hits) << what;
    if (c.hits == 0) continue;
    EXPECT_EQ(log.taken[0].attacker, c.credited ? &shooter : nullptr) << what;
    EXPECT_FLOAT_EQ(log.taken[0].damage, c.credited ? 20 : 10) << what;
  }
}

}  // namespace
