// The grid and Box2D's tree find the same overlaps: two worlds fed the same
// random crowd of shapes, layers and moves hear the same callbacks.
#include <random>

#include "PhysicsFixture.h"

namespace phystest {
namespace {

using engine::GameObject;
using engine::Vec2;

struct Crowd {
  explicit Crowd(engine::TriggerBroadphase broadphase) : engine(Config()) {
    engine::PhysicsWorld& world = engine.Service<engine::PhysicsWorld>();
    world.SetTriggerBroadphase(broadphase);
    world.SetGridCellSize(0.75f);
    world.SetLayersMeet(1, 1, false);
    world.SetLayersMeet(2, 3, false);
  }
  static engine::EngineConfig Config() {
    engine::EngineConfig config;
    config.manualClock = true;
    return config;
  }
  Journal journal;
  engine::Engine engine;
  std::vector<GameObject*> objects;
};

void Populate(Crowd& crowd, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> pos(-10, 10), size(0.05f, 2.5f);
  for (int i = 0; i < 120; ++i) {
    GameObject& o = crowd.engine.CreateObject("o" + std::to_string(i));
    o.SetLayer(static_cast<int>(rng() % 4));
    o.transform().SetPosition(Vec2{pos(rng), pos(rng)});
    o.transform().SetRotation(pos(rng) * 18);
    o.AddComponent<Listener>(&crowd.journal);
    switch (rng() % 3) {
      case 0:
        o.AddComponent<engine::CircleCollider2D>(size(rng));
        break;
      case 1:
        o.AddComponent<engine::BoxCollider2D>(Vec2{size(rng), size(rng)});
        break;
      default: {
        const float s = size(rng);
        o.AddComponent<engine::PolygonCollider2D>(
            std::vector<Vec2>{{0, 0}, {2 * s, 0}, {2 * s, s}, {s, s}, {s, 2 * s}, {0, 2 * s}});
      }
    }
    crowd.objects.push_back(&o);
  }
}

void Shake(Crowd& crowd, std::mt19937& rng) {
  std::uniform_real_distribution<float> move(-0.6f, 0.6f);
  for (GameObject* o : crowd.objects) {
    const uint32_t roll = rng() % 40;
    if (roll == 0) o->SetActive(!o->activeSelf());
    if (roll == 1) o->SetLayer(static_cast<int>(rng() % 4));
    o->transform().Translate(Vec2{move(rng), move(rng)});
  }
}

TEST(Broadphase, GridAndTreeHearTheSameCallbacks) {
  Crowd grid(engine::TriggerBroadphase::Grid);
  Crowd tree(engine::TriggerBroadphase::Box2DTree);
  Populate(grid, 7);
  Populate(tree, 7);
  std::mt19937 rngGrid(11), rngTree(11);
  for (int step = 0; step < 150; ++step) {
    Shake(grid, rngGrid);
    Shake(tree, rngTree);
    grid.engine.Step(0.02);
    tree.engine.Step(0.02);
    ASSERT_EQ(grid.journal, tree.journal) << "step " << step;
  }
  EXPECT_GT(grid.journal.size(), 500u);
}

}  // namespace
}  // namespace phystest
