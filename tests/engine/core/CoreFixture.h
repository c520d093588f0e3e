// Shared helpers for the engine core tests: a fresh engine on a manual clock
// and a component that records its hooks into a journal.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "support/EngineFixture.h"

namespace coretest {

using Journal = std::vector<std::string>;

class Recorder : public engine::ComponentT<Recorder> {
 public:
  Recorder() = default;
  Recorder(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    ++updates;
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  int updates = 0;
  bool logUpdates = true;

 private:
  void Note(const char* hook) {
    if (!journal_) return;
    if (!logUpdates && (std::string(hook) == "Update" || std::string(hook) == "LateUpdate")) return;
    journal_->push_back(label_ + "." + hook);
  }
  Journal* journal_ = nullptr;
  std::string label_;
};

class CoreTest : public test_support::EngineFixture {
 protected:
  CoreTest() : EngineFixture(TD_DATA_DIR) {}
  Recorder& AddRecorder(engine::GameObject& o, std::string label) {
    return o.AddComponent<Recorder>(&journal_, std::move(label));
  }
  // The journal since the last call.
  Journal Take() { return std::exchange(journal_, {}); }

  std::vector<std::string> Errors() const { return LinesAtLeast(engine::LogLevel::Error); }

  // The engine shuts down in TearDown, before this goes: its hooks still write here.
  Journal journal_;
};

}  // namespace coretest
