/*
 * Covers the damage circle from its delay, through the short window in which newcomers are still
 * hit, to its return to the pool, and the ways other code sets one off: a marked enemy's death, a
 * landing magic ball and the Blast hook. Most tests go through Arm, whose callbacks fill `struck`
 * and `completed`. Tests that rely on the hooks call AreaBullets::Install themselves, and the
 * fixture's destructor undoes it.
 */
#include <vector>

#include "AreaFixture.h"
#include "game/projectiles/areas/DamageCircle.h"
#include "game/projectiles/carriers/Carriers.h"

namespace {

using Bullet::DamageCircle;

class DamageCircleTest : public AreaFixture {
 protected:
  // A circle of radius 1 at the origin dealing 10 magic AOE.
  DamageCircle& Arm(float delay, BaseUnit* shooter = nullptr, bool canCrit = false) {
    DamageCircle& c = Take<DamageCircle>(37);
    c.Init(10, 1, DamageType::MAGIC, AttackType::AOE, {0, 0, 0}, shooter, nullptr,
           [this](BaseUnit* u) { struck.push_back(u); }, delay, canCrit, [this] { ++completed; });
    return c;
  }
  // Units in the order they were hit. A unit hit twice would be listed twice.
  std::vector<BaseUnit*> struck;
  // How often the circle reported its end, which must be once even when nobody was hit.
  int completed = 0;
};

// With a 0.18 s delay the window runs to about 0.28 s. The walker is moved in at 0.22 s and
// checked at 0.26 s, still in time, while the late one arrives at 0.46 s, when the circle is
// parked.
TEST_F(DamageCircleTest, HitsWhoIsInsideWhenItsDelayEndsAndWhoWalksInDuringTheNextTenthOnce) {
  TestEnemy& inside = Enemy(0.5f);
  TestEnemy& walker = Enemy(3);
  TestEnemy& late = Enemy(4);
  Arm(0.18f);
  Frames(8);  // 0.16 s: still dormant
  EXPECT_EQ(Lost(inside), 0);
  Frames(3);
  EXPECT_EQ(Lost(inside), 10);
  walker.transform().SetPosition({0.3f, 0.3f, 0});
  Frames(2);
  EXPECT_EQ(Lost(walker), 10);
  Frames(10);
  EXPECT_EQ(spawner->Parked(37), 1u);
  late.transform().SetPosition({0, 0, 0});
  Frames(3);
  EXPECT_EQ(Lost(late), 0);
  EXPECT_EQ(Lost(inside), 10);  // once per entry
  EXPECT_EQ(struck, (std::vector<BaseUnit*>{&inside, &walker}));
  EXPECT_EQ(completed, 1);
}

TEST_F(DamageCircleTest, CompletesOnceWithNobodyHitAndSkipsTheDeadAndCollidersWithoutUnits) {
  TestEnemy& dead = Enemy(0.2f);
  dead.EventGetAttacked(1000, DamageType::DIRECT, AttackType::MELEE, nullptr, &dead);
  engine::GameObject& rock = engine().CreateObject("rock");
  rock.SetLayer(8);
  rock.AddComponent<engine::CircleCollider2D>(0.3f);
  Arm(0);
  Seconds(0.5f);
  EXPECT_TRUE(struck.empty());
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(spawner->Parked(37), 1u);
}

// Crit and credit are separate: without canCrit the shooter is still named as attacker, but the
// damage stays 10. A shooter that has begun a new life loses both, even if the circle was armed to
// crit.
TEST_F(DamageCircleTest, CritsOnlyThroughAShooterOfTheSameLifeWhenArmedToCrit) {
  struct Case {
    bool canCrit;
    bool reuseShooter;
    bool crit;
    bool credited;
  } cases[] = {{true, false, true, true}, {false, false, false, true}, {true, true, false, false}};
  for (const Case& c : cases) {
    TestUnit& shooter = Ally(-5);
    shooter.maxCritChance = 100;
    shooter.maxCritDamage = 100;
    shooter.Init();
    TestEnemy& victim = Enemy(0.5f);
    HitLog log;
    log.Watch(victim);
    Arm(0, &shooter, c.canCrit);
    // The new life begins after arming but before any frame runs, so the circle has to compare
    // lives when it hits and not only when it is armed.
    if (c.reuseShooter) shooter.gameObject().BeginNewLife();
    Seconds(0.2f);
    ASSERT_EQ(log.taken.size(), 1u) << c.canCrit << c.reuseShooter;
    EXPECT_FLOAT_EQ(log.taken[0].damage, c.crit ? 20 : 10) << c.canCrit << c.reuseShooter;
    EXPECT_EQ(log.taken[0].attacker, c.credited ? &shooter : nullptr) << c.canCrit << c.reuseShooter;
    // The next victim stands at the same spot, so this one has to go or it would be hit as well.
    victim.gameObject().SetActive(false);
    shooter.gameObject().SetActive(false);
  }
}

TEST_F(DamageCircleTest, AMarkedEnemyThatDiesSetsOffACircleOnItsNeighbours) {
  AreaBullets::Install();
  engine().templates().Register(PrefabPathUtils::Effect(73), [](engine::Engine&, engine::GameObject& root) {
    MagicMarkEffect& m = root.AddComponent<MagicMarkEffect>();
    m.id = 73;
    // The id of the bullet that the mark sets off, here the damage circle.
    m.damageEffect = 37;
  });
  TestEnemy& marked = Enemy(0);
  TestEnemy& neighbour = Enemy(0.6f);
  auto& mark = Get<MagicMarkEffect>(73);
  mark.SetData(30, 1, 5, 0.5f, DamageType::MAGIC, AttackType::AOE, nullptr, &marked);
  mark.Init();
  marked.EventGetAttacked(1000, DamageType::DIRECT, AttackType::MELEE, nullptr, &marked);
  Frames(8);  // the blast waits 0.18 s
  EXPECT_EQ(Lost(neighbour), 0);
  Frames(4);
  EXPECT_EQ(Lost(neighbour), 30);
}

TEST_F(DamageCircleTest, AStoppedBattleHoldsTheDelayAndTheWindow) {
  TestEnemy& inside = Enemy(0.5f);
  Arm(0.1f);
  // A full second at time scale 0 is ten times the delay, so a timer running on unscaled time
  // would fire here.
  SetTimeScale(0);
  Seconds(1);
  EXPECT_EQ(Lost(inside), 0);
  EXPECT_EQ(completed, 0);
  SetTimeScale(1);
  Seconds(0.3f);
  EXPECT_EQ(Lost(inside), 10);
  EXPECT_EQ(completed, 1);
}

TEST_F(DamageCircleTest, TheBigMagicBallLandsIntoACircleOfThePool) {
  AreaBullets::Install();
  TestEnemy& near = Enemy(4.3f);
  TestEnemy& far = Enemy(7);
  auto* ball = spawner->GetBullet<Bullet::BigMagicBall>(15);
  ASSERT_NE(ball, nullptr);
  ball->Init(0.5f, {0, 0, 0}, {4, 0, 0}, 25, 1, DamageType::MAGIC);
  Seconds(0.9f);
  // The ball lands at x = 4, so the near enemy is 0.3 away, within the radius of 1, and the far
  // one is 3 away. The parked circle 37 below shows that the damage came through the pool.
  EXPECT_EQ(Lost(near), 25);
  EXPECT_EQ(Lost(far), 0);
  EXPECT_EQ(spawner->Parked(37), 1u);
}

TEST_F(DamageCircleTest, ABlastOfABulletThatIsNoCircleGivesNothingAndOneLine) {
  AreaBullets::Install();
  TestEnemy& enemy = Enemy(0);
  // Bullet 42 is a StunCircle, so the pool refuses it as a damage circle and the blast must cope
  // with getting null.
  AreaHooks::areaHit->Blast(42, {0, 0, 0}, 30, 1, DamageType::MAGIC, AttackType::AOE, nullptr, &enemy, 0, 0);
  Seconds(0.3f);
  EXPECT_EQ(Lost(enemy), 0);
  EXPECT_EQ(CountLines(engine::LogLevel::Error, "bullet_42"), 1);
}

}  // namespace
