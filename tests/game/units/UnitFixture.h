// A fresh engine on the manual clock with a plain fighting unit kind and a
// recorder of what the unit base shows through the effect pool.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/units/BaseUnit.h"
#include "game/units/UnitHooks.h"

class TestUnit : public engine::ComponentT<TestUnit, BaseUnit> {};

class ShownEffects : public IUnitEffectShow {
 public:
  void ShowHit(engine::Vec3 position) override { hits.push_back(position); }
  void ShowText(TEXT_TYPE type, engine::Vec3 position) override { texts.push_back({type, position}); }

  struct Text {
    TEXT_TYPE type;
    engine::Vec3 position;
  };
  std::vector<engine::Vec3> hits;
  std::vector<Text> texts;
};

class UnitFixture : public ::testing::Test {
 protected:
  static engine::EngineConfig Config() {
    engine::EngineConfig c;
    c.dataRoot = TD_DATA_DIR;
    c.manualClock = true;
    return c;
  }
  UnitFixture() : engine_(Config()), binding_(engine_) {
    Log::IsTest = true;
    UnitHooks::effects = &shown;
  }
  ~UnitFixture() override { UnitHooks::effects = nullptr; }

  // A living unit with these stats, awake and initialised.
  TestUnit& MakeUnit(float health = 100, float armor = 0, float resistance = 0) {
    engine::GameObject& o = engine_.CreateObject("unit");
    TestUnit& u = o.AddComponent<TestUnit>();
    u.maxHealth = health;
    u.maxArmor = armor;
    u.maxResistance = resistance;
    u.Init();
    return u;
  }
  engine::Engine& engine() { return engine_; }

  ShownEffects shown;

 private:
  engine::Engine engine_;
  GameEngineBinding binding_;
};
