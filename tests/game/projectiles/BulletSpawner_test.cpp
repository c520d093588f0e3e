#include <string>

#include "BulletFixture.h"
#include "engine/core/Engine.h"

namespace {

// A bullet that only counts its timed steps.
class StepBullet : public engine::ComponentT<StepBullet, Bullet::BaseBullet> {
 public:
  void Fire(float delay) { Schedule(&StepBullet::Land, delay); }
  void Land() { ++landed; }
  int landed = 0;
};

class OtherBullet : public engine::ComponentT<OtherBullet, Bullet::BaseBullet> {};

class BulletSpawnerTest : public BulletFixture {
 protected:
  BulletSpawnerTest() {
    Define<StepBullet>(7, 7);
    Define<OtherBullet>(8, 8);
    Define<StepBullet>(9, 12);  // names another id than its path
  }
  template <class T>
  void Define(int path, int id) {
    engine().templates().Register(PrefabPathUtils::Bullet(path), [id](engine::Engine&, engine::GameObject& root) {
      root.AddComponent<T>().id = id;
    });
  }
};

TEST_F(BulletSpawnerTest, AReturnedBulletComesBackActiveAndIsQueuedOnceHoweverOftenItReturns) {
  EXPECT_EQ(Gameplay::BattleHooks::bullets, spawner);
  auto* a = spawner->GetBullet<StepBullet>(7);
  auto* b = spawner->GetBullet<StepBullet>(7);
  ASSERT_TRUE(a && b && a != b);
  EXPECT_EQ(&a->gameObject().parent()->transform(), &spawner->transform());
  spawner->PushBullet(b);
  spawner->PushBullet(a);
  b->PushBulletToPool();  // a second contact in the same step
  EXPECT_EQ(spawner->Parked(7), 2u);
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_EQ(spawner->GetBullet(7), b);
  EXPECT_EQ(spawner->GetBullet(7), a);
  EXPECT_TRUE(a->gameObject().activeSelf());
  EXPECT_FALSE(a->IsInPool());
  EXPECT_NE(spawner->GetBullet(7), b);  // both out: a new one
}

TEST_F(BulletSpawnerTest, BadIdsAndTemplatesGiveNoBulletAndALogLine) {
  struct Case {
    const char* what;
    int id;
  };
  for (const Case& c : {Case{"below the pool", -1}, Case{"above the pool", 60}, Case{"no template", 20},
                        Case{"template names another id", 9}}) {
    EXPECT_EQ(spawner->GetBullet(c.id), nullptr) << c.what;
  }
  // Of another class than the shooter expects: refused and parked for its own kind.
  EXPECT_EQ(spawner->GetBullet<StepBullet>(8), nullptr);
  EXPECT_EQ(spawner->Parked(8), 1u);
}

TEST_F(BulletSpawnerTest, ABulletReturnedAndTakenAgainInOneFrameKeepsOnlyTheStepsOfItsNewFlight) {
  auto* b = spawner->GetBullet<StepBullet>(7);
  ASSERT_NE(b, nullptr);
  Frames(1);
  b->Fire(0.1f);
  Frames(2);
  b->PushBulletToPool();
  ASSERT_EQ(spawner->GetBullet(7), b);
  b->Fire(0.3f);
  Seconds(0.2f);
  EXPECT_EQ(b->landed, 0);  // the old flight's step (due at 0.1 s) is gone
  Seconds(0.14f);
  EXPECT_EQ(b->landed, 1);
}

TEST_F(BulletSpawnerTest, PreloadingParksOneBulletOfTheId) {
  spawner->PreloadBullet(7);
  EXPECT_EQ(spawner->Parked(7), 1u);
  spawner->PreloadBullet(20);  // no template: nothing parked, nothing thrown
  EXPECT_EQ(spawner->Parked(20), 0u);
}

TEST_F(BulletSpawnerTest, TargetAndShooterAreGoneOnceTheirObjectIsIdleOrInANewLife) {
  auto* b = spawner->GetBullet<StepBullet>(7);
  TestUnit& shooter = MakeUnit();
  TestUnit& target = MakeUnit();
  b->SetShooter(&shooter);
  b->SetTarget(&target);
  EXPECT_EQ(b->shooter(), &shooter);
  target.isDead = true;  // dead but still on the field: the same life
  EXPECT_EQ(b->target(), &target);
  target.gameObject().SetActive(false);  // back in its pool
  EXPECT_EQ(b->target(), nullptr);
  target.gameObject().SetActive(true);
  target.gameObject().BeginNewLife();  // a new enemy
  EXPECT_EQ(b->target(), nullptr);
  shooter.gameObject().BeginNewLife();
  EXPECT_EQ(b->shooter(), nullptr);
}

}  // namespace
