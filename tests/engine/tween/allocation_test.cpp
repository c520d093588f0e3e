// A battle frame full of running tweens allocates nothing, and once the
// manager is warm neither does making new ones (value tweens of small
// callables, punches and shakes on whatever record they land).
#include <gtest/gtest.h>

#include <vector>

#include "support/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

namespace {

TEST(TweenAllocationTest, RunningTweensAllocateNothingPerFrame) {
  engine::EngineConfig config;
  config.manualClock = true;
  engine::Engine engine(config);
  auto& tweens = engine.Service<engine::TweenManager>();
  float sink = 0;
  int updates = 0;
  for (int i = 0; i < 50; ++i) {
    engine::GameObject& o = engine.CreateObject("unit");
    tweens.Move(o, {5, 5, 0}, 2).SetLoops(-1, engine::LoopType::Yoyo).OnUpdate([&updates] { ++updates; });
    tweens.Scale(o, 2.0f, 0.7f).SetLoops(-1, engine::LoopType::Restart).SetEase(engine::Ease::OutElastic);
    tweens.ShakePosition(o, 30, {0.3f, 0.3f, 0});
    tweens.FromTo<float>(&sink, 0.0f, 1.0f, 0.5f, [&sink](float v) { sink = v; }).SetLoops(-1).SetUpdate(true);
  }
  engine.RunFrames(2, 1.0 / 60);  // the tweens take their start values
  alloctest::Count count;
  for (int i = 0; i < 60; ++i) tweens.OnPhase(engine::FramePhase::Update);
  EXPECT_EQ(count.made(), 0);
  EXPECT_GT(updates, 0);
}

TEST(TweenAllocationTest, MakingTweensOnceWarmAllocatesNothing) {
  engine::EngineConfig config;
  config.manualClock = true;
  engine::Engine engine(config);
  auto& tweens = engine.Service<engine::TweenManager>();
  std::vector<engine::GameObject*> units;
  for (int i = 0; i < 8; ++i) units.push_back(&engine.CreateObject("unit"));
  float fill = 0;
  int done = 0;
  // One round: plain value tweens first, so the punches and shakes take
  // records that never held offsets before.
  auto round = [&](int valueTweens) {
    for (int i = 0; i < valueTweens; ++i)
      tweens.To<float>(&fill, [&fill] { return fill; }, [&fill](float v) { fill = v; }, 1.0f, 0.2f)
          .OnComplete([&done] { ++done; });
    for (engine::GameObject* u : units) {
      tweens.PunchScale(*u, {0.2f, 0.2f, 0}, 0.3f);
      tweens.ShakePosition(*u, 0.4f, {0.1f, 0.1f, 0});
    }
    engine.RunFrames(40, 1.0 / 60);  // every tween of the round ends
  };
  round(0);
  round(12);
  ASSERT_EQ(tweens.activeCount(), 0u);
  alloctest::Count count;
  round(24);
  EXPECT_EQ(count.made(), 0);
  EXPECT_EQ(done, 36);
}

}  // namespace
