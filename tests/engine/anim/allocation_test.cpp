// A battle frame full of animators firing events allocates nothing.
#include <gtest/gtest.h>

#include "support/AllocationCounter.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"

namespace {

struct Hits : engine::ComponentT<Hits> {
  int* count = nullptr;
  bool HandleMessage(engine::MessageId, const engine::MessageArg& arg) override {
    *count += 1 + arg.Int();
    return true;
  }
};

TEST(AnimatorAllocationTest, TickingAnimatorsWithEventsAndTransitionsAllocatesNothing) {
  engine::EngineConfig config;
  config.manualClock = true;
  engine::Engine engine(config);
  auto& system = engine.Service<engine::AnimatorSystem>();
  auto controller = system.LoadControllerFromText("walker", R"({
    "parameters": { "attack": "trigger" },
    "states": [ { "name": "walk", "length": 0.2, "loop": true,
                  "events": [ { "time": 0, "name": "Step", "arg": "left" }, { "at": 0.5, "name": "Step", "arg": 1 } ] },
                { "name": "attack", "length": 0.1, "then": "walk", "events": [ { "at": 1, "name": "Attack" } ] } ],
    "transitions": [ { "from": "walk", "to": "attack", "when": ["attack"] } ] })");
  ASSERT_NE(controller, nullptr);
  int hits = 0;
  std::vector<engine::Animator*> animators;
  for (int i = 0; i < 100; ++i) {
    engine::GameObject& o = engine.CreateObject("unit");
    o.AddComponent<Hits>().count = &hits;
    auto& a = o.AddComponent<engine::Animator>();
    a.SetRuntimeAnimatorController(controller);
    animators.push_back(&a);
  }
  engine.RunFrames(2, 1.0 / 30);
  alloctest::Count count;
  for (int frame = 0; frame < 90; ++frame) {
    if (frame % 7 == 0)
      for (auto* a : animators) a->SetTrigger(engine::Animator::StringToHash("attack"));
    system.OnPhase(engine::FramePhase::Animation);
  }
  EXPECT_EQ(count.made(), 0);
  EXPECT_GT(hits, 100 * 90 / 3);
}

}  // namespace
