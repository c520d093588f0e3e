// Steady battle work allocates nothing: unit events that are subscribed and
// unsubscribed over and over, and enemies whose effects expire and come back.
#include <gtest/gtest.h>

#include <vector>

#include "EffectFixture.h"
#include "game/units/enemies/BaseEnemy.h"
#include "support/AllocationCounter.h"

namespace {

// Counts its calls and ignores the value, so the listener itself has nothing to allocate.
struct Bearer {
  int calls = 0;
  void Hit(int) { ++calls; }
};

TEST(UnitEventAllocationTest, SteadySubscribingAndInvokingAllocatesNothing) {
  UnitEvent<int> event;
  Bearer bearers[8];
  event.Reserve(8);
  // A full round of adding and removing before the count starts, so that first-time growth is not
  // held against the steady rounds.
  for (Bearer& b : bearers) event.Add(&b, &Bearer::Hit);
  for (Bearer& b : bearers) event.Remove(&b, &Bearer::Hit);
  alloctest::Count count;
  for (int round = 0; round < 100; ++round) {
    for (Bearer& b : bearers) event.Add(&b, &Bearer::Hit);
    event.Invoke(round);
    for (Bearer& b : bearers) event.Remove(&b, &Bearer::Hit);
  }
  EXPECT_EQ(count.made(), 0);
  // One call per round: each bearer is subscribed once when the event is invoked.
  EXPECT_EQ(bearers[3].calls, 100);
}

TEST_F(EffectFixture, EnemiesWithExpiringPoisonsAndSlowsRunSteadyFramesWithoutAllocating) {
  Template<PoisonEffect>(21, DynamicEffect::EFFECT_TYPE::DOT);
  Template<SlowEffect>(19, DynamicEffect::EFFECT_TYPE::SLOW);
  Map::WayPoint lane;
  lane.AddPoint(0, 0, 0);
  // 420 frames of 1/60 s are 7 s, and at a top speed of 0.5 nobody gets beyond 3.5, so no enemy
  // reaches the end of the lane.
  lane.AddPoint(1000, 0, 0);
  std::vector<BaseEnemy*> enemies;
  std::vector<DynamicEffect*> poisons, slows;
  for (int i = 0; i < 40; ++i) {
    BaseEnemy& e = engine().CreateObject("enemy").AddComponent<BaseEnemy>();
    e.maxHealth = 1e5f;
    e.maxMoveSpeed = 0.5f;
    // Room is set aside up front, so effects that come and go do not make these lists grow during
    // the count.
    e.myEffects.reserve(4);
    e.OnNewEffectAdded.Reserve(4);
    e.OnGetKilled.Reserve(4);
    e.Init(lane);
    enemies.push_back(&e);
  }
  poisons.assign(enemies.size(), nullptr);
  slows.assign(enemies.size(), nullptr);
  // One frame of battle: the engine steps, the update manager runs, then any enemy whose poison or
  // slow has gone gets a new one from the pool.
  auto frame = [&] {
    engine().Step(1.0 / 60);
    ModuleUpdateManager::UpdateManager::Instance().Update();
    for (size_t i = 0; i < enemies.size(); ++i) {
      // Null on the first frame, when no effect has been handed out; later the lost attachment is
      // the sign to renew.
      if (!poisons[i] || !poisons[i]->IsAttached()) {
        auto& p = Get<PoisonEffect>(21);
        p.SetData(0.5f, {}, enemies[i], 1, false, 1);
        p.Init();
        poisons[i] = &p;
      }
      if (!slows[i] || !slows[i]->IsAttached()) {
        auto& s = Get<SlowEffect>(19);
        s.SetSlowData(30, 0.4f, enemies[i]);
        s.Init();
        slows[i] = &s;
      }
    }
  };
  for (int i = 0; i < 300; ++i) frame();  // every pool and list at its size
  const float walked = enemies[0]->Position().x;
  alloctest::Count count;
  // Two seconds of frames under the count, after five seconds of warm-up.
  for (int i = 0; i < 120; ++i) frame();
  EXPECT_EQ(count.made(), 0);
  // Walking and lost health show that the frames did real work, so a count of zero means
  // something.
  EXPECT_GT(enemies[0]->Position().x, walked);
  EXPECT_LT(enemies[0]->health, enemies[0]->maxHealth);
}

}  // namespace
