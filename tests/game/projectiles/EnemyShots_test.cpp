// The spider's web and eggs served from the bullet pool on their shipped
// templates: where the web lies, when an egg calls back, and that a lost
// egg never calls.
#include <limits>
#include <vector>

#include "BulletFixture.h"
#include "game/projectiles/EnemyShots.h"
#include "game/projectiles/areas/fields/FieldBullets.h"
#include "game/projectiles/carriers/Carriers.h"

namespace {

constexpr int kSilk = 49, kEgg = 50;

class EnemyShotsTest : public BulletFixture {
 public:
  void Landed(int token) { landed.push_back(token); }

 protected:
  bool Throw(int token, float timeFly = 0.5f) {
    return shots.Egg(kEgg, timeFly, {0, 1, 0}, {2, 0, 0}, Delegate<int>(this, &EnemyShotsTest::Landed), token);
  }
  PooledEnemyShots& shots = PooledEnemyShots::Shared();
  std::vector<int> landed;
};

TEST_F(EnemyShotsTest, TheWebLiesWhereItIsLaidDrawnAsAskedAndBindsForItsTime) {
  ASSERT_TRUE(shots.Silk(kSilk, 3, {1, 2, 0.21f}, true));
  ASSERT_EQ(spawner->Parked(kSilk), 0u);
  // The pool hands it out again once it is back: the one just laid.
  Seconds(2.1f);
  auto& web = *spawner->GetBullet<Bullet::SilkSpiderBullet>(kSilk);
  EXPECT_FLOAT_EQ(web.time, 3);
  EXPECT_EQ(web.transform().position(), (engine::Vec3{1, 2, 0.21f}));
  ASSERT_NE(web.spriteRenderer.Get(), nullptr);
  EXPECT_TRUE(web.spriteRenderer->flipX());
}

TEST_F(EnemyShotsTest, EachEggCallsBackWithItsTokenOnceWhenItLands) {
  ASSERT_TRUE(Throw(7));
  Seconds(0.2f);
  ASSERT_TRUE(Throw(8));
  Seconds(0.26f);
  EXPECT_TRUE(landed.empty());
  Seconds(0.06f);
  EXPECT_EQ(landed, std::vector<int>{7});
  Seconds(0.5f);
  EXPECT_EQ(landed, (std::vector<int>{7, 8}));
  EXPECT_EQ(spawner->Parked(kEgg), 2u);
}

TEST_F(EnemyShotsTest, AnEggThatCannotFlyOrIsLostNeverCallsAndLaterEggsStillDo) {
  auto& first = Take<Bullet::EggSpiderBullet>(kEgg);
  spawner->PushBullet(&first);
  EXPECT_FALSE(Throw(1, std::numeric_limits<float>::quiet_NaN())) << "no flight of no known length";
  EXPECT_EQ(spawner->Parked(kEgg), 1u);
  ASSERT_TRUE(Throw(2));
  ASSERT_FALSE(first.IsInPool());
  Seconds(0.2f);
  spawner->PushBullet(&first);  // taken back before it lands: lost
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Throw(10 + i));
    Seconds(0.1f);
  }
  Seconds(1);
  EXPECT_EQ(landed, (std::vector<int>{10, 11, 12}));
}

TEST_F(EnemyShotsTest, AThrowerDestroyedBeforeItsEggLandsIsNotCalled) {
  struct Thrower : engine::ComponentT<Thrower> {
    int calls = 0;
    void Landed(int) { ++calls; }
  };
  auto& thrower = engine().CreateObject("thrower").AddComponent<Thrower>();
  ASSERT_TRUE(shots.Egg(kEgg, 0.5f, {}, {1, 0, 0}, Delegate<int>(&thrower, &Thrower::Landed), 3));
  engine().Destroy(thrower.gameObject());
  Seconds(0.7f);
  EXPECT_EQ(spawner->Parked(kEgg), 1u) << "the egg still lands and goes back";
}

}  // namespace

#include "engine/physics/PhysicsWorld.h"
#include "game/units/PooledEnemyFixture.h"
#include "game/units/enemies/EnemyMinibossSpider.h"

namespace {

// The Broodmother's eggs through the real pool, on the shipped templates.
class BroodEggsTest : public PooledEnemyFixture {
 protected:
  BroodEggsTest() {
    BattleBullets::RegisterComponents(engine());
    engine().Service<engine::PhysicsWorld>().SetGravity({0, -9.81f});
    bullets = &engine().CreateObject("BulletSpawner").AddComponent<BulletSpawner>();
    EnemyShotHooks::shots = &PooledEnemyShots::Shared();
    EventManager::NewEnemySpawned.Add(
        Delegate<BaseEnemy*>(this, MethodId::Named("spawned"), [this](BaseEnemy* e) {
          spawned.push_back(e);
          at.push_back(e->Position());
        }));
  }
  BulletSpawner* bullets = nullptr;
  std::vector<BaseEnemy*> spawned;
  std::vector<engine::Vec3> at;  // where each was when announced
};

TEST_F(BroodEggsTest, ThrownEggsFlyLandAndHatchOnTheLane) {
  auto* spider = dynamic_cast<Unit::EnemyMinibossSpider*>(spawner->GetEnemy(21));
  ASSERT_NE(spider, nullptr);
  LocalData::SkillData silk, eggs;
  silk.cooldown = 9;
  eggs.cooldown = 30;
  eggs.value = 3;
  spider->SetSkillData(std::vector<LocalData::SkillData>{silk, eggs});
  spider->Init(lane);
  Advance(0.1f);
  spider->transform().SetPosition({9, 0, 0});
  spider->currentPoint = 4;
  spider->nextPoint = 5;
  spider->moveSpeed = spider->maxMoveSpeed = 0;
  auto& skill = *dynamic_cast<Skill::EnemyMinibossSpiderSkill1*>(spider->skills.at(1));
  skill.PlaySkill();
  Advance(1.1f);  // all three thrown, the first landed a frame ago and hatched
  EXPECT_EQ(skill.EggsPending(), 2u);
  EXPECT_EQ(spawned.size(), 1u);
  Advance(0.5f);
  ASSERT_EQ(spawned.size(), 3u);
  EXPECT_EQ(skill.EggsPending(), 0u);
  for (size_t i = 0; i < spawned.size(); ++i) {
    EXPECT_TRUE(spawned[i]->id == 17 || spawned[i]->id == 18);
    EXPECT_EQ(spawned[i]->currentPoint, 3);
    // Segment 3 runs from x 6 to x 8; the spider stood half-way along its own.
    EXPECT_NEAR(at[i].x, 7, 0.61f);
    EXPECT_FLOAT_EQ(at[i].y, 0);
  }
  EXPECT_EQ(bullets->Parked(50), 3u) << "every egg back in the pool";
}

}  // namespace
