// Units with an effect pool, the game's scheduler and the battle update loop.
// Effect templates are built in code under their pool paths.
#pragma once

#include "UnitFixture.h"
#include "engine/core/Templates.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/events/UpdateManager.h"
#include "game/units/effects/DynamicEffect.h"
#include "game/units/effects/EffectSpawner.h"
#include "game/units/effects/StatusEffects.h"

// An enemy as the effects see it: a unit that is also the battle's enemy view.
class TestEnemy : public engine::ComponentT<TestEnemy, BaseUnit>, public Gameplay::IBattleEnemy {
 public:
  int Id() const override { return id; }
  int Cost() const override { return cost; }
  int GoldDrop() const override { return 0; }
  int GemDrop() const override { return 0; }
  int ChanceDropGem() const override { return 0; }
  engine::Vec3 Position() const override { return BaseUnit::Position(); }
  engine::Vec3 EffectPoint() const override { return effectPoint; }
  void Init(const Map::WayPoint&) override {}
  void SetGate(int) override {}
  using BaseUnit::Init;
};

// What the marks set off.
class RecordedBlasts : public IAreaHit {
 public:
  void Blast(int, engine::Vec3 position, float damage, float, DamageType, AttackType, BaseUnit*, BaseUnit* target,
             float delay, float) override {
    blasts.push_back({position, damage, target, delay});
  }
  struct Shot {
    engine::Vec3 position;
    float damage;
    BaseUnit* target;
    float delay;
  };
  std::vector<Shot> blasts;
};

// A plain attached effect with no change of its own.
class TestEffect : public engine::ComponentT<TestEffect, DynamicEffect> {};

class EffectFixture : public UnitFixture {
 protected:
  EffectFixture() {
    ModuleUpdateManager::UpdateManager::Reset();
    Invoke::InvokeCallbackUtils::EnsureInstance();
    pool = &engine().CreateObject("EffectSpawner").AddComponent<EffectSpawner>();
  }
  ~EffectFixture() override { ModuleUpdateManager::UpdateManager::Reset(); }

  // Registers the template of that id with a component of kind T.
  TestEnemy& MakeEnemy(float health = 100, float speed = 1) {
    TestEnemy& e = engine().CreateObject("enemy").AddComponent<TestEnemy>();
    e.maxHealth = health;
    e.maxMoveSpeed = speed;
    e.Init();
    return e;
  }

  template <class T>
  void Template(int id, DynamicEffect::EFFECT_TYPE type = DynamicEffect::EFFECT_TYPE::DEBUFF, int priority = 0,
                bool stackable = false, float liveTime = 0, int templateId = -1) {
    engine().templates().Register(PrefabPathUtils::Effect(id), [=](engine::Engine&, engine::GameObject& root) {
      T& e = root.AddComponent<T>();
      e.id = templateId < 0 ? id : templateId;
      e.myType = type;
      e.priority = priority;
      e.isStackable = stackable;
      e.liveTime = liveTime;
    });
  }
  template <class T>
  T& Get(int id) {
    BaseEffect* e = pool->GetEffect(id);
    EXPECT_NE(e, nullptr) << id;
    auto* t = dynamic_cast<T*>(e);
    EXPECT_NE(t, nullptr) << id;
    return *t;
  }
  // Takes effect `id`, attaches it to the unit and says whether it took hold.
  DynamicEffect& Attach(int id, BaseUnit& unit) {
    auto& e = Get<DynamicEffect>(id);
    e.SetTarget(&unit);
    e.Init();
    return e;
  }
  // Game time passes in frames of 0.1 s, the battle update loop included.
  void Advance(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 0.1f) {
      engine().Step(0.1);
      ModuleUpdateManager::UpdateManager::Instance().Update();
    }
  }

  EffectSpawner* pool = nullptr;
};
