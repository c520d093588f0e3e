// A wave's burst: 1,000 pooled enemies, each with a rigid body, a hit circle
// and a child foot circle, handed out at once into a lane that already holds
// 500 walking enemies and 100 tower ranges; then the steady frame that follows
// (1,500 enemies on the lane) and the return of the 1,000 to their pool.
// Reports the wall time of the hand-out, of the return and of one steady frame
// (the mean of 30).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/LaneScenario.h"

namespace {

constexpr int kBurst = 1000;
constexpr int kSteadyFrames = 30;

class Burst {
 public:
  Burst() {
    lane_.Run(2);
    engine::Engine& engine = lane_.engine();
    for (int i = 0; i < kBurst; ++i) {
      engine::GameObject& enemy = engine.CreateObject("pooled");
      enemy.SetActive(false);
      enemy.SetLayer(lane::kEnemyLayer);
      enemy.transform().SetPosition(lane::LanePoint(i % lane::kPointCount) +
                                    engine::Vec2{0, 0.05f * static_cast<float>(i % 40)});
      enemy.AddComponent<engine::CircleCollider2D>(0.3f);
      enemy.AddComponent<engine::Rigidbody2D>().SetGravityScale(0);
      enemy.AddComponent<lane::Mover>(0.5f + 0.1f * static_cast<float>(i % 7));
      engine::GameObject& feet = engine.CreateObject("feet", &enemy);
      feet.SetLayer(lane::kEnemyLayer);
      feet.AddComponent<engine::CircleCollider2D>(0.15f);
      pool_.push_back(&enemy);
    }
    // Once out and back, as a pool is after its first wave.
    HandOut();
    lane_.Run(1);
    Return();
    lane_.Run(1);
  }

  void HandOut() {
    for (engine::GameObject* e : pool_) e->SetActive(true);
  }
  void Return() {
    for (engine::GameObject* e : pool_) e->SetActive(false);
  }
  void Frame() { lane_.Run(1); }

 private:
  lane::LaneScenario lane_;
  std::vector<engine::GameObject*> pool_;
};

template <class F>
double Seconds(F&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_BurstWithBodies(benchmark::State& state) {
  double handOut = 0, frame = 0, back = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto burst = std::make_unique<Burst>();
    state.ResumeTiming();
    handOut += Seconds([&] { burst->HandOut(); });
    burst->Frame();  // the frame the burst lands in
    frame += Seconds([&] {
               for (int i = 0; i < kSteadyFrames; ++i) burst->Frame();
             }) /
             kSteadyFrames;
    back += Seconds([&] { burst->Return(); });
    state.PauseTiming();
    burst.reset();
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["hand_out_ms"] = handOut * 1000 / n;
  state.counters["steady_frame_ms"] = frame * 1000 / n;
  state.counters["return_ms"] = back * 1000 / n;
  state.counters["us_per_enemy_out_and_back"] = (handOut + back) * 1e6 / (n * kBurst);
}
BENCHMARK(BM_BurstWithBodies)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
