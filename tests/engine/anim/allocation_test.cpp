// A battle frame full of animators firing events allocates nothing.
#include <gtest/gtest.h>

#include "support/AllocationCounter.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteFrames.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// Each test object carries one and writes into a counter the test owns. HandleMessage dereferences
// the pointer without a check, so count must be set before the first animation event arrives.
struct Hits : engine::ComponentT<Hits> {
  int* count = nullptr;
  // The argument is added on top of the hit itself, so the second Step event, with argument 1,
  // adds 2. Reading it also puts argument access inside the counted frames.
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
    // Set before the animator exists, so no event can reach a null count.
    o.AddComponent<Hits>().count = &hits;
    auto& a = o.AddComponent<engine::Animator>();
    a.SetRuntimeAnimatorController(controller);
    animators.push_back(&a);
  }
  // Entering the first state and other first-time work happens in these two frames, ahead of the
  // counter.
  engine.RunFrames(2, 1.0 / 30);
  alloctest::Count count;
  for (int frame = 0; frame < 90; ++frame) {
    // The trigger is set on frames 0, 7, 14 and so on up to 84, 13 times in all. An attack of 0.1
    // s lasts about three frames at 1/30 s, so each unit is back in walk before the next trigger.
    if (frame % 7 == 0)
      for (auto* a : animators) a->SetTrigger(engine::Animator::StringToHash("attack"));
    // Only the animation phase is driven here, which keeps the rest of the engine's frame out of
    // the count.
    system.OnPhase(engine::FramePhase::Animation);
  }
  EXPECT_EQ(count.made(), 0);
  // At least 3000 hits, an average of one per animator every three frames, so the zero above can't
  // come from events that never fired.
  EXPECT_GT(hits, 100 * 90 / 3);
}

// A trigger the controller does not have is warned about once; setting it
// again, every attack as a unit may, builds no warning text.
TEST(AnimatorAllocationTest, AnUnknownTriggerSetAgainAndAgainAllocatesNothing) {
  engine::EngineConfig config;
  config.manualClock = true;
  engine::Engine engine(config);
  int warnings = 0;
  engine.log().AddSink([&](const engine::LogLine& line) { warnings += line.level == engine::LogLevel::Warning; });
  auto& system = engine.Service<engine::AnimatorSystem>();
  auto controller = system.LoadControllerFromText("plain", R"({
    "parameters": { "fade": "trigger", "speed": "float" }, "states": [ { "name": "idle", "length": 1, "loop": true } ] })");
  ASSERT_NE(controller, nullptr);
  engine::GameObject& o = engine.CreateObject("aura");
  auto& a = o.AddComponent<engine::Animator>();
  a.SetRuntimeAnimatorController(controller);
  engine.RunFrames(1, 1.0 / 30);
  // Neither can be set as a trigger: hide is not a parameter at all, and speed is declared as a
  // float. Hashing ahead of the loop leaves only the SetTrigger calls to be counted.
  const int hide = engine::Animator::StringToHash("hide"), speed = engine::Animator::StringToHash("speed");
  a.SetTrigger(hide);
  a.SetTrigger(speed);
  // One warning for each hash. Their text may allocate, so both are drawn out before counting
  // starts.
  EXPECT_EQ(warnings, 2);
  alloctest::Count count;
  for (int i = 0; i < 50; ++i) {
    a.SetTrigger(hide);
    a.SetTrigger(speed);
  }
  EXPECT_EQ(count.made(), 0);
  EXPECT_EQ(warnings, 2);
}

// Clips that show frames and curves: once each clip has played, sampling them
// into the renderers allocates nothing either.
TEST(AnimatorAllocationTest, SamplingClipVisualsAllocatesNothing) {
  engine::EngineConfig config;
  config.manualClock = true;
  engine::Engine engine(config);
  std::vector<std::string> walk, attack;
  for (int i = 0; i < 6; ++i) {
    for (auto* list : {&walk, &attack}) {
      engine::Sprite s;
      // The attack paths are 26 characters against 12 for walk, too long for the inline buffer of
      // common std::string implementations, so copying one per frame would show up as an
      // allocation.
      s.path = (list == &walk ? "units/walk_" : "units/attack_longer_name_") + std::to_string(i);
      engine.resources().RegisterSprite(s);
      list->push_back(s.path);
    }
  }
  // The two clips get their frames by different routes: walk lists its paths in the controller
  // text, while attack has none there and finds these through SetClipFrames.
  engine.Service<engine::SpriteFrameLibrary>().RegisterPaths("unit/attack", attack, 30);
  auto& system = engine.Service<engine::AnimatorSystem>();
  std::string json = R"({ "parameters": { "attack": "trigger" }, "states": [
    { "name": "walk", "length": 0.2, "loop": true, "frames": [)";
  for (size_t i = 0; i < walk.size(); ++i) json += (i ? ", \"" : "\"") + walk[i] + "\"";
  json += R"(], "curves": { "position": [[0, 0, 0], [0.1, 0, 0.1], [0.2, 0, 0]], "alpha": [[0, 1], [0.2, 0.5]] } },
    { "name": "attack", "length": 0.2, "then": "walk", "curves": { "rotation": [[0, 0], [0.2, 30]] } } ],
    "transitions": [ { "from": "walk", "to": "attack", "when": ["attack"] } ] })";
  auto controller = system.LoadControllerFromText("visual", json);
  ASSERT_NE(controller, nullptr);
  std::vector<engine::Animator*> animators;
  for (int i = 0; i < 100; ++i) {
    engine::GameObject& o = engine.CreateObject("unit");
    o.AddComponent<engine::SpriteRenderer>();
    auto& a = o.AddComponent<engine::Animator>();
    a.SetClipFrames({"attack", "unit/attack"});
    a.SetRuntimeAnimatorController(controller);
    animators.push_back(&a);
  }
  auto cycle = [&] {
    for (auto* a : animators) a->SetTrigger(engine::Animator::StringToHash("attack"));
    // Thirty frames make about one second, enough for the 0.2 s attack, the return to walk and
    // several walk loops.
    for (int frame = 0; frame < 30; ++frame) system.OnPhase(engine::FramePhase::Animation);
  };
  engine.RunFrames(1, 1.0 / 30);
  // An uncounted round, so that both clips have been sampled once.
  cycle();
  alloctest::Count count;
  cycle();
  cycle();
  EXPECT_EQ(count.made(), 0);
  // With a start position of 0, rfind matches only a prefix. It shows that a frame really reached
  // the renderer, so the zero count covers real sampling.
  EXPECT_EQ(animators[0]->GetComponent<engine::SpriteRenderer>()->sprite()->path.rfind("units/", 0), 0u);
}

}  // namespace
