// The lane scenario: 500 enemies walking a ten-point lane past 100 towers
// whose range circles keep the enemies inside in entry order; every 60 frames
// each tower with someone in range hits the first of them. Built from engine
// objects and components on a real engine stepped at 1/60 s. Shared by the
// benchmark (bench/lane_scenario.cpp) and the determinism test.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace lane {

inline constexpr int kEnemyLayer = 8;
inline constexpr int kRangeLayer = 13;
inline constexpr int kPointCount = 10;
inline constexpr int kEnemyCount = 500;
inline constexpr int kTowerCount = 100;
inline constexpr int kHitEvery = 60;
inline constexpr double kFrame = 1.0 / 60;

struct Stats {
  int64_t frame = 0;
  int64_t entries = 0;
  int64_t hits = 0;
};

inline engine::Vec2 LanePoint(int i) {
  return {-20.0f + 4.0f * static_cast<float>(i), 8.0f * std::sin(static_cast<float>(i))};
}

// Walks the lane: segment s heads for point s + 1; after point 9 it heads for
// point 1 again from where it stands.
class Mover : public engine::ComponentT<Mover> {
 public:
  Mover() = default;
  explicit Mover(float speed) : speed_(speed) {}

  void Update() override {
    const float step = speed_ * engine().time().deltaTime();
    engine::Transform& t = transform();
    const engine::Vec3 here = t.position();
    const engine::Vec2 target = LanePoint(segment_ + 1);
    const engine::Vec2 delta = target - here.xy();
    const float distance = delta.Magnitude();
    if (distance <= step) {
      t.SetPosition(engine::Vec3{target.x, target.y, here.z});
      segment_ = segment_ + 1 == kPointCount - 1 ? 0 : segment_ + 1;
      return;
    }
    t.SetPosition(here + engine::Vec3(delta * (step / distance)));
  }

  int health = 1000000;

 private:
  float speed_ = 1;
  int segment_ = 0;
};

class TowerRange : public engine::ComponentT<TowerRange>, public engine::TriggerListener {
 public:
  TowerRange() = default;
  explicit TowerRange(Stats* stats) : stats_(stats) { inside_.reserve(kEnemyCount); }

  void OnTriggerEnter2D(engine::Collider2D& other) override {
    Mover* enemy = other.gameObject().GetComponent<Mover>();
    if (!enemy) return;
    inside_.push_back(enemy);
    ++stats_->entries;
  }
  void OnTriggerExit2D(engine::Collider2D& other) override {
    auto it = std::find(inside_.begin(), inside_.end(), other.gameObject().GetComponent<Mover>());
    if (it != inside_.end()) inside_.erase(it);
  }
  void Update() override {
    if (stats_->frame % kHitEvery != 0 || inside_.empty()) return;
    inside_.front()->health -= 10;
    ++stats_->hits;
  }

 private:
  Stats* stats_ = nullptr;
  std::vector<Mover*> inside_;
};

class LaneScenario {
 public:
  explicit LaneScenario(engine::TriggerBroadphase broadphase = engine::TriggerBroadphase::Grid) : engine_(Config()) {
    engine::PhysicsWorld& world = engine_.Service<engine::PhysicsWorld>();
    world.SetTriggerBroadphase(broadphase);
    world.SetLayerCollisionMask(kEnemyLayer, engine::LayerBit(kRangeLayer));
    world.SetLayerCollisionMask(kRangeLayer, engine::LayerBit(kEnemyLayer));
    for (int i = 0; i < kEnemyCount; ++i) {
      engine::GameObject& enemy = engine_.CreateObject("enemy");
      enemy.SetLayer(kEnemyLayer);
      enemy.transform().SetPosition(LanePoint(0) + engine::Vec2{0, 0.1f * static_cast<float>(i % 25)});
      enemy.AddComponent<engine::CircleCollider2D>(0.3f);
      enemy.AddComponent<Mover>(0.5f + 0.1f * static_cast<float>(i % 7));
    }
    for (int i = 0; i < kTowerCount; ++i) {
      engine::GameObject& tower = engine_.CreateObject("tower");
      tower.SetLayer(kRangeLayer);
      tower.transform().SetPosition(
          engine::Vec2{4.0f * static_cast<float>(i % 10) - 20, 2.5f * static_cast<float>(i / 10) - 12});
      tower.AddComponent<engine::CircleCollider2D>(2.5f);
      tower.AddComponent<TowerRange>(&stats_);
    }
  }

  engine::Engine& engine() { return engine_; }
  engine::PhysicsWorld& world() { return engine_.Service<engine::PhysicsWorld>(); }
  const Stats& stats() const { return stats_; }

  // Runs frames 0, 1, ... count - 1 (continuing the count on later calls).
  void Run(int count) {
    for (int i = 0; i < count; ++i) {
      engine_.Step(kFrame);
      ++stats_.frame;
    }
  }

 private:
  static engine::EngineConfig Config() {
    engine::EngineConfig config;
    config.manualClock = true;
    return config;
  }

  Stats stats_;
  engine::Engine engine_;
};

}  // namespace lane
