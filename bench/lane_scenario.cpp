// The lane scenario (500 walking enemies, 100 tower ranges, 3,000 frames at
// 1/60 s after set-up): wall time per frame with the range entries and hits
// beside it, once with the trigger grid and once with Box2D's tree as the
// engine's broadphase. For reference, the same workload on a bare Box2D world
// (sensor bodies, contact begin and end, no engine objects at all).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "tests/engine/physics/LaneScenario.h"

namespace {

// Both benchmarks run this many frames and divide by it for ms_per_frame; at 1/60 s a frame it is
// 50 simulated seconds.
constexpr int kFrames = 3000;

// Times Run alone with its own clock: set-up and teardown fall outside seconds. The broadphase
// arrives as the integer the registration below cast from the enum.
void BM_LaneScenario(benchmark::State& state) {
  const auto broadphase = static_cast<engine::TriggerBroadphase>(state.range(0));
  lane::Stats last;
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto scenario = std::make_unique<lane::LaneScenario>(broadphase);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    scenario->Run(kFrames);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    // The counts must be read before the scenario is destroyed. They describe the last iteration
    // only, while seconds adds up over all iterations.
    last = scenario->stats();
    scenario.reset();
    state.ResumeTiming();
  }
  state.SetLabel(broadphase == engine::TriggerBroadphase::Grid ? "grid" : "box2d-tree");
  // With 5 iterations the divisor is 15,000 frames, so 30 s in total would give 2 ms per frame.
  state.counters["ms_per_frame"] = seconds * 1000.0 / (static_cast<double>(state.iterations()) * kFrames);
  state.counters["entries"] = static_cast<double>(last.entries);
  state.counters["hits"] = static_cast<double>(last.hits);
}
BENCHMARK(BM_LaneScenario)
    ->Arg(static_cast<int>(engine::TriggerBroadphase::Grid))
    ->Arg(static_cast<int>(engine::TriggerBroadphase::Box2DTree))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// --- the bare Box2D reference ------------------------------------------------

class RangeContacts final : public b2ContactListener {
 public:
  struct Change {
    bool begin;
    int tower, enemy;
  };
  void BeginContact(b2Contact* c) override { Note(c, true); }
  void EndContact(b2Contact* c) override { Note(c, false); }
  std::vector<Change> changes;

 private:
  // Box2D does not promise which fixture is A, so the pair is put in order by index. Enemies hold
  // indices 0 to 499 and towers start at 500: a pair (7, 512) is swapped and recorded as tower 12,
  // enemy 7. This relies on the filters letting only enemy-tower pairs touch.
  void Note(b2Contact* c, bool begin) {
    auto a = static_cast<int>(c->GetFixtureA()->GetUserData().pointer);
    auto b = static_cast<int>(c->GetFixtureB()->GetUserData().pointer);
    if (a < lane::kEnemyCount) std::swap(a, b);  // a: tower, b: enemy
    changes.push_back({begin, a - lane::kEnemyCount, b});
  }
};

void BM_LaneScenarioBareBox2D(benchmark::State& state) {
  int64_t entries = 0, hits = 0;
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    b2World world(b2Vec2(0, 0));
    RangeContacts contacts;
    world.SetContactListener(&contacts);
    world.SetAllowSleeping(false);  // SetTransform does not wake a sleeping body
    std::vector<b2Body*> bodies;
    std::vector<float> speed;
    std::vector<int> segment(lane::kEnemyCount, 0);
    std::vector<std::vector<int>> inside(lane::kTowerCount);
    // Each fixture carries its body's index, read before the push, so the enemies must be added
    // before the towers for Note to tell them apart.
    auto add = [&](engine::Vec2 p, float radius, uint16_t category, uint16_t mask) {
      b2BodyDef def;
      // Box2D creates contacts only when at least one of the two bodies is dynamic.
      def.type = b2_dynamicBody;
      def.gravityScale = 0;
      def.position.Set(p.x, p.y);
      b2Body* body = world.CreateBody(&def);
      b2CircleShape circle;
      circle.m_radius = radius;
      b2FixtureDef fixture;
      fixture.shape = &circle;
      fixture.isSensor = true;
      // A pair is kept only if each side's mask holds the other's category. Enemies (1, mask 2)
      // and towers (2, mask 1) therefore meet each other but never their own kind.
      fixture.filter.categoryBits = category;
      fixture.filter.maskBits = mask;
      fixture.userData.pointer = bodies.size();
      body->CreateFixture(&fixture);
      bodies.push_back(body);
    };
    for (int i = 0; i < lane::kEnemyCount; ++i) {
      add(lane::LanePoint(0) + engine::Vec2{0, 0.1f * static_cast<float>(i % 25)}, 0.3f, 1, 2);
      speed.push_back(0.5f + 0.1f * static_cast<float>(i % 7));
    }
    // Ten towers a row, 4 apart, with rows 2.5 apart: tower 37 is column 7 of row 3, at (8, -4.5).
    for (int i = 0; i < lane::kTowerCount; ++i)
      add({4.0f * static_cast<float>(i % 10) - 20, 2.5f * static_cast<float>(i / 10) - 12}, 2.5f, 2, 1);
    entries = hits = 0;
    double accumulator = 0;
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kFrames; ++frame) {
      const float dt = static_cast<float>(lane::kFrame);
      accumulator += dt;
      // Physics advances in fixed 0.02 s steps, whatever the frame length. The first 1/60 s frame
      // is too short for a step, and after that six frames yield five steps. The 1e-7 stops a
      // rounding error from delaying a step that is due.
      while (accumulator + 1e-7 >= 0.02f) {
        accumulator -= 0.02f;
        world.Step(0.02f, 8, 3);
        // The listener only records during Step; the changes are applied here in the order they
        // came, then cleared so the next step does not count them again.
        for (const auto& c : contacts.changes) {
          auto& list = inside[static_cast<size_t>(c.tower)];
          if (c.begin) {
            list.push_back(c.enemy);
            ++entries;
          } else if (auto it = std::find(list.begin(), list.end(), c.enemy); it != list.end()) {
            list.erase(it);
          }
        }
        contacts.changes.clear();
      }
      // Enemies move after physics, so their new positions show up as contacts only at the next
      // world step.
      for (int i = 0; i < lane::kEnemyCount; ++i) {
        b2Body* body = bodies[static_cast<size_t>(i)];
        const b2Vec2 here = body->GetPosition();
        const engine::Vec2 target = lane::LanePoint(segment[static_cast<size_t>(i)] + 1);
        const engine::Vec2 delta = target - engine::Vec2{here.x, here.y};
        const float step = speed[static_cast<size_t>(i)] * dt, distance = delta.Magnitude();
        // An enemy that would reach or pass the point is put exactly on it and the rest of its
        // step is dropped. This branch also takes a distance of zero, which keeps the division
        // below valid.
        if (distance <= step) {
          body->SetTransform(b2Vec2(target.x, target.y), 0);
          int& s = segment[static_cast<size_t>(i)];
          // Segments run from 0 to kPointCount - 2. With 5 points, finishing segment 3 returns to
          // 0, and the enemy then heads for point 1 from where it stands.
          s = s + 1 == lane::kPointCount - 1 ? 0 : s + 1;
        } else {
          const engine::Vec2 next = engine::Vec2{here.x, here.y} + delta * (step / distance);
          body->SetTransform(b2Vec2(next.x, next.y), 0);
        }
      }
      // A tower scores at most one hit per round, however many enemies are in its range.
      if (frame % lane::kHitEvery == 0)
        for (const auto& list : inside) hits += list.empty() ? 0 : 1;
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.SetLabel("bare box2d world");
  state.counters["ms_per_frame"] = seconds * 1000.0 / (static_cast<double>(state.iterations()) * kFrames);
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_LaneScenarioBareBox2D)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
