// Shared helpers for the physics tests: a fresh engine on a manual clock, its
// physics world, and a listener that journals the trigger callbacks of its
// object and fails the test on an exit without an enter.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/EngineFixture.h"

namespace phystest {

using Journal = std::vector<std::string>;

class Listener : public engine::ComponentT<Listener>, public engine::TriggerListener {
 public:
  Listener() = default;
  explicit Listener(Journal* journal) : journal_(journal) {}

  void OnTriggerEnter2D(engine::Collider2D& other) override {
    colliders_.push_back(&other);
    inside.push_back(other.name());
    if (journal_) journal_->push_back("enter " + name() + " " + other.name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit2D(engine::Collider2D& other) override {
    auto it = std::find(colliders_.begin(), colliders_.end(), &other);
    if (it == colliders_.end()) {
      ADD_FAILURE() << name() << " heard an exit of " << other.name() << " without its enter";
    } else {
      inside.erase(inside.begin() + (it - colliders_.begin()));
      colliders_.erase(it);
    }
    if (journal_) journal_->push_back("exit " + name() + " " + other.name());
    if (onExit) onExit(other);
  }

  std::vector<std::string> inside;  // names of the objects inside, in entry order
  std::function<void(engine::Collider2D&)> onEnter;
  std::function<void(engine::Collider2D&)> onExit;

 private:
  Journal* journal_ = nullptr;
  std::vector<engine::Collider2D*> colliders_;
};

class PhysicsTest : public test_support::EngineFixture {
 protected:
  PhysicsTest() : world_(engine_.Service<engine::PhysicsWorld>()) {}

  // An object with a listener and no collider yet.
  engine::GameObject& Object(const std::string& name, engine::Vec2 position, int layer = 0,
                             engine::GameObject* parent = nullptr) {
    engine::GameObject& o = engine_.CreateObject(name, parent);
    o.SetLayer(layer);
    o.transform().SetPosition(position);
    listeners_.push_back(&o.AddComponent<Listener>(&journal_));
    return o;
  }
  engine::GameObject& Circle(const std::string& name, engine::Vec2 position, float radius, int layer = 0,
                             engine::GameObject* parent = nullptr) {
    engine::GameObject& o = Object(name, position, layer, parent);
    o.AddComponent<engine::CircleCollider2D>(radius);
    return o;
  }
  Listener& ListenerOf(engine::GameObject& o) { return *o.GetComponent<Listener>(); }

  // One frame of exactly one fixed step.
  void StepPhysics(int steps = 1) {
    for (int i = 0; i < steps; ++i) engine_.Step(0.02);
  }
  Journal TakeJournal() {
    Journal j = std::move(journal_);
    journal_.clear();
    return j;
  }

  // The engine shuts down in TearDown, before these go: it still reports exits.
  Journal journal_;
  std::vector<Listener*> listeners_;
  engine::PhysicsWorld& world_;
};

}  // namespace phystest
