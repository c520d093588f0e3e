// An engine on the manual clock reading data/, with the game's scheduler, for
// the hero modules and skills.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/events/UpdateManager.h"
#include "game/units/PhysicsLayers.h"

// Builds a fresh engine for each test and puts the state shared by the whole process, meaning the
// log's test flag, the update manager and the event delegates, into a known condition around it.
// The constructor applies the physics layers and adds the invoke object before a derived fixture's
// own constructor runs. The destructor body clears the static managers while engine_ still exists.
class HeroesFixture : public ::testing::Test {
 protected:
  static engine::EngineConfig Config() {
    engine::EngineConfig c;
    c.dataRoot = TD_DATA_DIR;
    c.manualClock = true;
    return c;
  }
  HeroesFixture() : engine_(Config()), binding_(engine_) {
    Log::IsTest = true;
    ModuleUpdateManager::UpdateManager::Reset();
    std::string error;
    EXPECT_TRUE(PhysicsLayers::Apply(engine_, error)) << error;
    engine_.CreateObject("Invoke").AddComponent<Invoke::InvokeCallbackUtils>();
  }

  ~HeroesFixture() override {
    ModuleUpdateManager::UpdateManager::Reset();
    EventManager::ResetDelegate();
  }

  engine::Engine& engine() { return engine_; }
  // Frames of 0.02 s for `seconds`.
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so 0.1 s gives 5 steps even if the division lands
    // just under 5.
    for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) engine_.Step(0.02);
  }

 private:
  engine::Engine engine_;
  GameEngineBinding binding_;
};
