// The grid and Box2D's tree find the same overlaps: two worlds fed the same
// random crowd of shapes, layers and moves hear the same callbacks. The grid
// keeps its cells from step to step and looks again only at the pairs of
// colliders that moved or changed, so in each step most of the crowd stands
// still while the rest moves, jumps across many cells and out of the region
// the cells cover, switches colliders and bodies off and on, changes layer,
// size and scale, and the layer matrix changes; a zone is too large for the
// cells.
#include <algorithm>
#include <cmath>
#include <random>

#include "PhysicsFixture.h"
#include "engine/physics/detail/TriggerGrid.h"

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
    if (i % 10 == 5) {
      o.AddComponent<engine::Rigidbody2D>().SetGravityScale(0);
      // A part on the same body, which meets its parent only while the body is off.
      GameObject& part = crowd.engine.CreateObject("p" + std::to_string(i));
      part.transform().SetParent(&o.transform());
      part.transform().SetLocalPosition({0.2f, 0.1f, 0});
      part.AddComponent<Listener>(&crowd.journal);
      part.AddComponent<engine::CircleCollider2D>(1.0f);
    }
    crowd.objects.push_back(&o);
  }
  GameObject& zone = crowd.engine.CreateObject("zone");
  zone.AddComponent<Listener>(&crowd.journal);
  zone.AddComponent<engine::BoxCollider2D>(Vec2{80, 3});
  crowd.objects.push_back(&zone);
}

void Shake(Crowd& crowd, std::mt19937& rng) {
  std::uniform_real_distribution<float> move(-0.6f, 0.6f), jump(-10, 10), size(0.05f, 2.5f);
  // Now and then the matrix changes under pairs that stand.
  if (rng() % 25 == 0) {
    engine::PhysicsWorld& world = crowd.engine.Service<engine::PhysicsWorld>();
    world.SetLayersMeet(0, 2, !world.LayersMeet(0, 2));
  }
  for (GameObject* o : crowd.objects) {
    const uint32_t roll = rng() % 40;
    auto* collider = o->GetComponent<engine::Collider2D>();
    auto* body = o->GetComponent<engine::Rigidbody2D>();
    // What was switched off comes back a few steps later.
    if (!o->activeSelf() || !collider->enabled() || o->transform().localScale().x == 0) {
      if (roll < 10) {
        o->SetActive(true);
        collider->SetEnabled(true);
        o->transform().SetLocalScale(1.0f);
      }
      continue;
    }
    switch (roll) {
      case 0: o->SetActive(false); break;
      case 1: o->SetLayer(static_cast<int>(rng() % 4)); break;
      case 2: o->transform().SetPosition(Vec2{jump(rng), jump(rng)}); break;
      case 3: collider->SetEnabled(false); break;
      case 4:
        if (body) body->SetSimulated(!body->simulated());
        break;
      case 5:  // past what the cells may cover, now and then
        if (rng() % 4 == 0) o->transform().SetPosition(Vec2{jump(rng) * 100, 0});
        break;
      case 6: o->transform().SetPosition(o->transform().position()); break;  // worked out afresh, the same
      case 7:
        if (auto* circle = o->GetComponent<engine::CircleCollider2D>()) circle->SetRadius(size(rng));
        if (auto* box = o->GetComponent<engine::BoxCollider2D>()) box->SetSize(Vec2{size(rng), size(rng)});
        break;
      case 8: o->transform().SetLocalScale(0.0f); break;  // no area
      case 9: o->transform().SetLocalScale(1.0f); break;  // worked out afresh, the same
      case 10:  // off and on between two steps: its pairs end and begin again
        if (body && body->simulated()) {
          body->SetSimulated(false);
          body->SetSimulated(true);
        } else {
          collider->SetEnabled(false);
          collider->SetEnabled(true);
        }
        break;
      case 11:
        if (body) body->SetEnabled(!body->enabled());  // its part meets the object, or stops
        break;
      default:
        // Most of a crowd stands still in a step, as towers and fighting units do.
        if (roll < 18) o->transform().Translate(Vec2{move(rng), move(rng)});
    }
  }
}

TEST(Broadphase, GridAndTreeHearTheSameCallbacks) {
  Crowd grid(engine::TriggerBroadphase::Grid);
  Crowd tree(engine::TriggerBroadphase::Box2DTree);
  Populate(grid, 7);
  Populate(tree, 7);
  std::mt19937 rngGrid(11), rngTree(11);
  for (int step = 0; step < 150; ++step) {
    if (step == 75) grid.engine.Service<engine::PhysicsWorld>().SetGridCellSize(1.9f);
    Shake(grid, rngGrid);
    Shake(tree, rngTree);
    grid.engine.Step(0.02);
    tree.engine.Step(0.02);
    ASSERT_EQ(grid.journal, tree.journal) << "step " << step;
  }
  EXPECT_GT(grid.journal.size(), 5000u);
}

// A crowd packed into one cell, every one over every other: each search meets
// its partners youngest first, the reverse of the order the pairs are kept
// in, and many of them; the pairs still come out the same as the tree's, as
// the crowd shuffles within the cell and a part of it steps out and back.
TEST(Broadphase, APackedCrowdHearsTheSameAsTheTree) {
  Crowd grid(engine::TriggerBroadphase::Grid);
  Crowd tree(engine::TriggerBroadphase::Box2DTree);
  for (Crowd* crowd : {&grid, &tree}) {
    for (int i = 0; i < 60; ++i) {
      GameObject& o = crowd->engine.CreateObject("c" + std::to_string(i));
      o.transform().SetPosition(Vec2{0.3f + 0.002f * static_cast<float>(i % 7), 0.3f});
      o.AddComponent<Listener>(&crowd->journal);
      o.AddComponent<engine::CircleCollider2D>(0.2f);
      crowd->objects.push_back(&o);
    }
  }
  for (int step = 0; step < 8; ++step) {
    for (Crowd* crowd : {&grid, &tree}) {
      for (size_t i = 0; i < crowd->objects.size(); ++i) {
        const float x = 0.3f + 0.002f * static_cast<float>((i + static_cast<size_t>(step)) % 7);
        // Every third one leaves for a step now and then.
        const float y = step % 3 == 1 && i % 3 == 0 ? 5.0f : 0.3f;
        crowd->objects[i]->transform().SetPosition(Vec2{x, y});
      }
      crowd->engine.Step(0.02);
    }
    ASSERT_EQ(grid.journal, tree.journal) << "step " << step;
  }
  EXPECT_GT(grid.journal.size(), 60u * 59u);
}

// A dense layer of bodies, every one moving every step, meets a sparse layer
// of shots (circles, a box, one that stops now and then); a layer of sensors
// meets a layer that is empty but for a visitor now and then. The grid leaves
// a search out when nothing it could find is there, or when every mover it
// meets looks from its own side; the pairs still come out as the tree's.
TEST(Broadphase, DenseAndSparseLayersHearTheSameAsTheTree) {
  Crowd grid(engine::TriggerBroadphase::Grid);
  Crowd tree(engine::TriggerBroadphase::Box2DTree);
  constexpr int kBodies = 4, kShots = 5, kSensors = 6, kVisitors = 7;
  auto add = [](Crowd& crowd, const std::string& name, int layer, Vec2 at, bool box) -> GameObject& {
    GameObject& o = crowd.engine.CreateObject(name);
    o.SetLayer(layer);
    o.transform().SetPosition(at);
    o.AddComponent<Listener>(&crowd.journal);
    if (box) o.AddComponent<engine::BoxCollider2D>(Vec2{0.5f, 0.3f});
    else o.AddComponent<engine::CircleCollider2D>(0.3f);
    crowd.objects.push_back(&o);
    return o;
  };
  for (Crowd* crowd : {&grid, &tree}) {
    engine::PhysicsWorld& world = crowd->engine.Service<engine::PhysicsWorld>();
    world.SetLayerCollisionMask(kBodies, engine::LayerBit(kShots));
    world.SetLayerCollisionMask(kShots, engine::LayerBit(kBodies));
    world.SetLayerCollisionMask(kSensors, engine::LayerBit(kVisitors));
    world.SetLayerCollisionMask(kVisitors, engine::LayerBit(kSensors));
    for (int i = 0; i < 40; ++i)
      add(*crowd, "b" + std::to_string(i), kBodies, Vec2{0.4f * static_cast<float>(i % 10), 0.5f * static_cast<float>(i / 10)}, false);
    for (int i = 0; i < 4; ++i) add(*crowd, "s" + std::to_string(i), kShots, Vec2{-1.0f, 0.6f * static_cast<float>(i)}, i == 3);
    for (int i = 0; i < 5; ++i) add(*crowd, "n" + std::to_string(i), kSensors, Vec2{0.8f * static_cast<float>(i), 3.0f}, false);
  }
  GameObject* visitor[2] = {nullptr, nullptr};
  size_t journalAtReturn = 0;
  for (int step = 0; step < 60; ++step) {
    Crowd* crowds[2] = {&grid, &tree};
    for (int c = 0; c < 2; ++c) {
      Crowd& crowd = *crowds[c];
      for (size_t i = 0; i < crowd.objects.size(); ++i) {
        GameObject& o = *crowd.objects[i];
        const float t = static_cast<float>(step);
        if (o.layer() == kBodies) {
          o.transform().Translate(Vec2{0.05f * std::sin(t + static_cast<float>(i)), 0.04f});
        } else if (o.layer() == kShots && !(i % 2 == 0 && step % 5 == 2)) {
          o.transform().Translate(Vec2{0.12f, 0.02f * static_cast<float>(i % 3)});
        } else if (o.layer() == kSensors && step % 7 == 0) {
          o.transform().Translate(Vec2{0.1f, 0});
        }
        // With no visitor about, the sensors cannot meet anything; they move
        // across several cells all the same.
        if (o.layer() == kSensors && step > 40 && step < 50) o.transform().Translate(Vec2{0.3f, 0.2f});
      }
      // A visitor on the empty layer comes for a while, moves through the sensors and leaves.
      if (step == 10) visitor[c] = &add(crowd, "v", kVisitors, Vec2{-0.5f, 3.0f}, false);
      if (visitor[c] && step > 10 && step < 40) visitor[c]->transform().Translate(Vec2{0.15f, 0});
      if (visitor[c] && step == 40) visitor[c]->SetActive(false);
      // It comes back onto the last sensor where that is now, not where it was.
      if (visitor[c] && step == 50) {
        for (GameObject* o : crowd.objects)
          if (o->name() == "n4") visitor[c]->transform().SetPosition(o->transform().position());
        visitor[c]->SetActive(true);
      }
      crowd.engine.Step(0.02);
    }
    ASSERT_EQ(grid.journal, tree.journal) << "step " << step;
    if (step == 49) journalAtReturn = grid.journal.size();
  }
  EXPECT_GT(grid.journal.size(), 100u);
  const std::vector<std::string> after(grid.journal.begin() + static_cast<std::ptrdiff_t>(journalAtReturn),
                                       grid.journal.end());
  EXPECT_NE(std::find(after.begin(), after.end(), "enter v n4"), after.end());
}

// A collider listed in the cells its bounds touch, on its layer, keeps its
// entries while it stays in them, moves them when it crosses an edge or
// changes layer, and gives them all back when it leaves, however often a pool
// sends it round.
TEST(TriggerGrid, CellsFollowTheirCollidersAndAreGivenBackWhenTheyLeave) {
  using engine::physics_detail::Aabb;
  engine::physics_detail::TriggerGrid grid;
  grid.Reset(1);
  auto younger = [&grid](uint32_t slot, uint32_t layers = engine::kAllLayers) {
    std::vector<uint32_t> seen;
    grid.VisitYounger(slot, layers, [&seen](uint32_t other) { seen.push_back(other); });
    return seen;
  };
  grid.Place(0, 10, 0, Aabb{0.5f, 0.5f, 1.5f, 1.5f});  // four cells
  grid.Place(1, 11, 0, Aabb{1.2f, 1.2f, 1.4f, 1.4f});  // one of them
  grid.Place(2, 9, 0, Aabb{1.1f, 0.1f, 1.3f, 0.3f});   // another, and older than both
  EXPECT_EQ(grid.cellEntryCount(), 6u);
  EXPECT_EQ(younger(0), std::vector<uint32_t>{1});
  EXPECT_EQ(younger(2), (std::vector<uint32_t>{0}));
  EXPECT_EQ(younger(1), std::vector<uint32_t>{});
  EXPECT_EQ(younger(2, engine::LayerBit(3)), std::vector<uint32_t>{});  // only the lists of the layers asked
  grid.Place(0, 10, 3, Aabb{0.5f, 0.5f, 1.5f, 1.5f});
  EXPECT_EQ(younger(2, engine::LayerBit(3)), std::vector<uint32_t>{0});
  EXPECT_EQ(younger(2, engine::LayerBit(0)), std::vector<uint32_t>{});
  grid.Place(0, 10, 0, Aabb{0.5f, 0.5f, 1.5f, 1.5f});

  grid.Place(1, 11, 0, Aabb{1.25f, 1.3f, 1.45f, 1.5f});  // the same cell
  EXPECT_EQ(grid.cellEntryCount(), 6u);
  grid.Place(1, 11, 0, Aabb{1.8f, 1.2f, 2.2f, 1.4f});  // across an edge, into a new cell outside the first four
  EXPECT_EQ(grid.cellEntryCount(), 7u);
  EXPECT_EQ(younger(0), std::vector<uint32_t>{1});
  // Crossing any one edge alone moves it, on either side of zero (cells are floors).
  for (const Aabb& across : {Aabb{0.9f, 1.2f, 1.4f, 1.4f}, Aabb{1.2f, 0.9f, 1.4f, 1.4f},
                             Aabb{1.2f, 1.2f, 2.1f, 1.4f}, Aabb{1.2f, 1.2f, 1.4f, 2.1f}}) {
    grid.Place(1, 11, 0, Aabb{1.2f, 1.2f, 1.4f, 1.4f});
    EXPECT_EQ(grid.cellEntryCount(), 6u);
    grid.Place(1, 11, 0, across);
    EXPECT_EQ(grid.cellEntryCount(), 7u) << across.minX << " " << across.minY << " " << across.maxX;
  }
  grid.Place(2, 9, 0, Aabb{-0.3f, 0.1f, -0.1f, 0.3f});  // cell -1: off the four
  EXPECT_EQ(younger(2), std::vector<uint32_t>{});
  grid.Place(2, 9, 0, Aabb{-0.3f, 0.1f, 0.6f, 0.3f});  // back over the edge into cell 0
  EXPECT_EQ(younger(2), std::vector<uint32_t>{0});
  grid.Place(2, 9, 0, Aabb{1.1f, 0.1f, 1.3f, 0.3f});
  grid.Place(1, 11, 0, Aabb{1.8f, 1.2f, 2.2f, 1.4f});
  grid.Place(1, 11, 0, Aabb{3e8f, 0, 3e8f + 1, 1});  // too far out for the cells: still met
  EXPECT_TRUE(grid.IsOutsize(1));
  EXPECT_EQ(grid.cellEntryCount(), 5u);
  EXPECT_EQ(younger(0), std::vector<uint32_t>{1});

  for (int round = 0; round < 50; ++round) {
    grid.Remove(0);
    grid.Place(0, 10, 0, Aabb{-3.5f + round, 0.5f, -2.5f + round, 1.5f});
  }
  grid.Remove(0);
  grid.Remove(1);
  grid.Remove(2);
  grid.Remove(2);
  EXPECT_EQ(grid.cellEntryCount(), 0u);
  EXPECT_FALSE(grid.IsOutsize(1));
}

}  // namespace
}  // namespace phystest
