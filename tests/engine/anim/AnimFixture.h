// Shared helpers for the animation tests: a fresh engine on a manual clock that
// steps by a fixed delta, and a component that journals the animation events
// it receives with the frame they arrived in.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "support/EngineFixture.h"

namespace animtest {

struct Received {
  std::string name;
  int frame = 0;
  std::string arg;
  bool operator==(const Received&) const = default;
};

inline std::string ArgText(const engine::MessageArg& arg) {
  if (arg.IsNone()) return "";
  if (!arg.String().empty()) return arg.String();
  return std::to_string(arg.Float());
}

// Journals every message; a hook may act on one (set a trigger, disable...).
class EventLog : public engine::ComponentT<EventLog> {
 public:
  EventLog() = default;
  EventLog(std::vector<Received>* out, const int* frame) : out_(out), frame_(frame) {}

  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override {
    out_->push_back({std::string(id.name()), *frame_, ArgText(arg)});
    if (hook) hook(std::string(id.name()));
    return true;
  }

  std::function<void(const std::string&)> hook;

 private:
  std::vector<Received>* out_ = nullptr;
  const int* frame_ = nullptr;
};

class AnimTest : public test_support::EngineFixture {
 protected:
  AnimTest() : EngineFixture(TD_DATA_DIR) {}

  engine::AnimatorSystem& system() { return engine_.Service<engine::AnimatorSystem>(); }

  // An object with an EventLog and an Animator playing the given controller text.
  engine::Animator& MakeAnimator(std::string_view json, std::string name = "unit") {
    auto controller = system().LoadControllerFromText(name, json);
    EXPECT_NE(controller, nullptr) << "controller text did not parse";
    engine::GameObject& o = engine_.CreateObject(std::move(name));
    log_ = &o.AddComponent<EventLog>(&received_, &frame_);
    engine::Animator& a = o.AddComponent<engine::Animator>();
    a.SetRuntimeAnimatorController(controller);
    return a;
  }

  void Frame(double dt) {
    ++frame_;
    engine_.Step(dt);
  }
  void Frames(int count, double dt) {
    for (int i = 0; i < count; ++i) Frame(dt);
  }
  // The events since the last call.
  std::vector<Received> Take() { return std::exchange(received_, {}); }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const Received& r : Take()) names.push_back(r.name);
    return names;
  }
  std::vector<Received> received_;
  int frame_ = 0;
  EventLog* log_ = nullptr;
};

}  // namespace animtest
