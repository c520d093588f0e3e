// Shared helpers for the engine core tests: a fresh engine on a manual clock
// and a component that records its hooks into a journal.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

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

class CoreTest : public ::testing::Test {
 protected:
  CoreTest() : engine_(MakeConfig()) {
    engine_.log().AddSink([this](const engine::LogLine& l) { lines_.push_back(l); });
  }

  static engine::EngineConfig MakeConfig() {
    engine::EngineConfig config;
    config.manualClock = true;
    config.dataRoot = TD_DATA_DIR;
    return config;
  }
  void Frame(double dt = 1.0 / 60) { engine_.Step(dt); }
  Recorder& AddRecorder(engine::GameObject& o, std::string label) {
    return o.AddComponent<Recorder>(&journal_, std::move(label));
  }
  // The journal since the last call.
  Journal Take() { return std::exchange(journal_, {}); }

  // Log lines of a level at least as high as the given one.
  std::vector<std::string> LinesAtLeast(engine::LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& l : lines_)
      if (l.level >= level) out.push_back(l.text);
    return out;
  }
  std::vector<std::string> Errors() const { return LinesAtLeast(engine::LogLevel::Error); }

  // Declared before the engine: its shutdown hooks still write here.
  Journal journal_;
  std::vector<engine::LogLine> lines_;
  engine::Engine engine_;
};

}  // namespace coretest
