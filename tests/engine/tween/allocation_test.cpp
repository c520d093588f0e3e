// A battle frame full of running tweens allocates nothing.
#include <gtest/gtest.h>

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

}  // namespace
