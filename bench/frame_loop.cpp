// The frame loop's own cost: one frame over N active components whose Update
// does nothing, reported per component.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

struct Empty : engine::ComponentT<Empty> {
  void Update() override {}
};

struct Inert : engine::ComponentT<Inert> {};

void BM_FrameEmptyUpdates(benchmark::State& state) {
  engine::EngineConfig config;
  config.manualClock = true;
  engine::Engine engine(config);
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count / 10; ++i) {
    engine::GameObject& o = engine.CreateObject("unit");
    for (int c = 0; c < 10; ++c) o.AddComponent<Empty>();
  }
  engine.Step(1.0 / 60);  // run the Starts
  for (auto _ : state) engine.Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["ns_per_component"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
      benchmark::Counter::kIs1000);
}
BENCHMARK(BM_FrameEmptyUpdates)->Arg(10000);

// Components without Update must cost nothing per frame.
void BM_FrameInertComponents(benchmark::State& state) {
  engine::EngineConfig config;
  config.manualClock = true;
  engine::Engine engine(config);
  for (int i = 0; i < state.range(0); ++i) engine.CreateObject("prop").AddComponent<Inert>();
  engine.Step(1.0 / 60);
  for (auto _ : state) engine.Step(1.0 / 60);
}
BENCHMARK(BM_FrameInertComponents)->Arg(10000);

}  // namespace
