// A battle's animators: 1,000 units walking a looping 1 s clip with two step
// events, each attacking every 2 s (a trigger into a 0.6 s attack with a hit
// event, back to walking at its end). Reports the cost of a whole engine frame
// and the animation events delivered per frame.
#include <benchmark/benchmark.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

namespace {

constexpr const char* kUnit = R"({
  "parameters": { "attack": "trigger", "die": "trigger", "attack_speed": 1.0, "move_speed": 1.0 },
  "default": "walk",
  "states": [
    { "name": "walk", "tag": "move", "length": 1.0, "loop": true, "speedParam": "move_speed",
      "events": [ { "time": 0.25, "name": "Step", "arg": 0 }, { "time": 0.75, "name": "Step", "arg": 1 } ] },
    { "name": "attack", "length": 0.6, "speedParam": "attack_speed", "then": "walk",
      "events": [ { "time": 0.4, "name": "Attack" } ] },
    { "name": "die", "length": 1.0 } ],
  "transitions": [
    { "from": "any", "to": "die", "when": ["die"], "self": false },
    { "from": "walk", "to": "attack", "when": ["attack"] } ] })";

// What a unit does with its animation events: a couple of integer compares.
struct UnitEvents : engine::ComponentT<UnitEvents> {
  const engine::MessageId step{"Step"};
  const engine::MessageId attack{"Attack"};
  int steps = 0;
  int hits = 0;
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override {
    if (id == step) {
      steps += 1 + arg.Int();
      return true;
    }
    if (id == attack) {
      ++hits;
      return true;
    }
    return false;
  }
};

void BM_AnimatorFrame(benchmark::State& state) {
  engine::EngineConfig config;
  config.manualClock = true;
  engine::Engine engine(config);
  auto& system = engine.Service<engine::AnimatorSystem>();
  auto controller = system.LoadControllerFromText("bench_unit", kUnit);
  const int count = static_cast<int>(state.range(0));
  std::vector<engine::Animator*> units;
  for (int i = 0; i < count; ++i) {
    engine::GameObject& o = engine.CreateObject("unit");
    o.AddComponent<UnitEvents>();
    auto& a = o.AddComponent<engine::Animator>();
    a.SetRuntimeAnimatorController(controller);
    a.SetFloat("move_speed", 0.9f + 0.2f * static_cast<float>(i % 7) / 7);  // spread the step frames
    units.push_back(&a);
  }
  constexpr double kStep = 1.0 / 60;
  constexpr int kAttackEvery = 120;  // frames: every 2 s per unit
  const int attackHash = engine::Animator::StringToHash("attack");
  engine.Step(kStep);
  long frame = 0;
  const uint64_t eventsBefore = system.eventsSent();
  for (auto _ : state) {
    // A staggered slice of the units starts an attack this frame.
    for (size_t i = static_cast<size_t>(frame % kAttackEvery); i < units.size(); i += kAttackEvery)
      units[i]->SetTrigger(attackHash);
    engine.Step(kStep);
    ++frame;
  }
  state.counters["events_per_frame"] =
      static_cast<double>(system.eventsSent() - eventsBefore) / static_cast<double>(frame);
}
BENCHMARK(BM_AnimatorFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same number of running tweens, for comparison: moves, scales and values.
void BM_TweenFrame(benchmark::State& state) {
  engine::EngineConfig config;
  config.manualClock = true;
  engine::Engine engine(config);
  auto& tweens = engine.Service<engine::TweenManager>();
  float sink = 0;
  for (int i = 0; i < state.range(0); ++i) {
    engine::GameObject& o = engine.CreateObject("unit");
    switch (i % 3) {
      case 0: tweens.Move(o, {5, 5, 0}, 1.5f).SetLoops(-1, engine::LoopType::Yoyo); break;
      case 1: tweens.Scale(o, 1.2f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine); break;
      default: tweens.FromTo<float>(&sink, 0.0f, 1.0f, 2.0f, [&sink](float v) { sink = v; }).SetLoops(-1); break;
    }
  }
  engine.Step(1.0 / 60);
  for (auto _ : state) engine.Step(1.0 / 60);
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_TweenFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
