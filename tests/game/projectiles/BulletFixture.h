// Units, the effect pool, the scheduler, the battle loop and a bullet pool on
// a fresh engine, with the physics layer table of the battle. Time passes in
// frames of 0.02 s (one physics step each at time scale 1).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/foundation/PathUtils.h"
#include "game/projectiles/BaseBullet.h"
#include "game/projectiles/BattleBullets.h"
#include "game/projectiles/BulletSpawner.h"
#include "game/units/PhysicsLayers.h"
#include "game/units/effects/EffectSpawner.h"
#include "game/units/enemies/EnemyParts.h"
#include "game/units/EffectFixture.h"

// Counts what reaches a unit: hits, who they were credited to, crits.
struct HitLog {
  struct Hit {
    float damage;
    DamageType type;
    AttackType attack;
    BaseUnit* attacker;
  };
  std::vector<Hit> taken;
  void Watch(BaseUnit& u) {
    u.OnTakeDamage.Add(CombatEvent::Listener(this, MethodId::Named("HitLog"),
                                             [this](float d, DamageType t, AttackType a, BaseUnit* by, BaseUnit*) {
                                               taken.push_back({d, t, a, by});
                                             }));
  }
};

class BulletFixture : public EffectFixture {
 protected:
  BulletFixture() {
    BattleBullets::RegisterComponents(engine());
    std::string error;
    EXPECT_TRUE(PhysicsLayers::Apply(engine(), error)) << error;
    engine().Service<engine::PhysicsWorld>().SetGravity({0, -9.81f});
    spawner = &engine().CreateObject("BulletSpawner").AddComponent<BulletSpawner>();
  }
  ~BulletFixture() override { Gameplay::BattleHooks::Clear(); }

  // A unit with a body collider on its side's body layer, standing at `at`.
  template <class U = TestUnit>
  U& MakeTarget(engine::Vec3 at, float health = 100, bool enemySide = false) {
    engine::GameObject& o = engine().CreateObject("target");
    o.SetLayer(enemySide ? 8 : 10);
    U& u = o.AddComponent<U>();
    u.maxHealth = health;
    u.Init();
    engine::GameObject& body = engine().CreateObject("body", &o);
    body.SetLayer(enemySide ? 16 : 15);
    body.AddComponent<UnitBody>().myUnit = &u;
    body.AddComponent<engine::CircleCollider2D>(0.3f);
    o.AddComponent<engine::CircleCollider2D>(0.25f);
    o.transform().SetPosition(at);
    return u;
  }

  // Frames of 0.02 s of scaled time, the battle loop included.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine().Step(0.02);
      ModuleUpdateManager::UpdateManager::Instance().Update();
    }
  }
  void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }

  BulletSpawner* spawner = nullptr;
};
