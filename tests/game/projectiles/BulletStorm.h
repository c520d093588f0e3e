// A steady battle of bullets for the benchmark and the allocation test:
// 300 enemies walking a long lane, shot at by plain shooters with 200 arrows,
// 50 homing balls and 20 bursting rocks a second (60 frames a second). Every
// bullet template is built in code; no effect is shown.
#pragma once

#include <deque>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/map/WayPoint.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/events/UpdateManager.h"
#include "game/projectiles/BattleBullets.h"
#include "game/projectiles/BulletSpawner.h"
#include "game/projectiles/ballistic/Arrow.h"
#include "game/projectiles/burst/BurstBullets.h"
#include "game/projectiles/homing/MagicBall.h"
#include "game/units/PhysicsLayers.h"
#include "game/units/UnitHooks.h"
#include "game/units/effects/EffectSpawner.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/enemies/EnemyParts.h"

namespace storm {

class Shooter : public engine::ComponentT<Shooter, BaseUnit> {};

constexpr int kEnemies = 300;
constexpr double kDt = 1.0 / 60;
constexpr int kArrow = 0, kBall = 8, kRock = 2;

inline engine::EngineConfig Config() {
  engine::EngineConfig c;
  c.dataRoot = TD_DATA_DIR;
  c.manualClock = true;
  return c;
}

struct World {
  World() : engine(Config()), binding(engine) {
    Log::IsTest = true;
    ModuleUpdateManager::UpdateManager::Reset();
    Invoke::InvokeCallbackUtils::EnsureInstance();
    BattleBullets::RegisterComponents(engine);
    std::string error;
    PhysicsLayers::Apply(engine, error);
    engine.Service<engine::PhysicsWorld>().SetGravity({0, -9.81f});
    engine.CreateObject("EffectSpawner").AddComponent<EffectSpawner>();
    UnitHooks::effects = nullptr;  // no combat words: their templates are not part of this
    pool = &engine.CreateObject("BulletSpawner").AddComponent<BulletSpawner>();
    Templates();
    lane.AddPoint(0, 0, 0);
    lane.AddPoint(1000, 0, 0);
    for (int i = 0; i < kEnemies; ++i) {
      engine::GameObject& o = engine.CreateObject("enemy");
      o.SetLayer(8);
      BaseEnemy& e = o.AddComponent<BaseEnemy>();
      e.maxHealth = 1e6f;  // never dies, and a hit of 1 still shows
      e.maxMoveSpeed = 0.5f;
      e.effectPoint = {0, 0.3f, 0};
      e.Init(lane);
      o.transform().SetPosition({static_cast<float>(i % 60) * 0.5f, static_cast<float>(i / 60) * 0.8f, 0});
      o.AddComponent<engine::CircleCollider2D>(0.25f);
      engine::GameObject& body = engine.CreateObject("body", &o);
      body.SetLayer(16);
      body.AddComponent<UnitBody>().myUnit = &e;
      body.AddComponent<engine::CircleCollider2D>(0.3f);
      enemies.push_back(&e);
    }
    for (int i = 0; i < 10; ++i) {
      Shooter& s = engine.CreateObject("tower").AddComponent<Shooter>();
      s.transform().SetPosition({static_cast<float>(i) * 3, -4, 0});
      s.Init();
      shooters.push_back(&s);
    }
    Prime();
  }
  ~World() { ModuleUpdateManager::UpdateManager::Reset(); }

  // Takes and returns more bullets than are ever out at once, as the battle
  // preloads, so the queues are at their size before the first shot.
  void Prime() {
    for (auto [id, n] : {std::pair{kArrow, 160}, std::pair{kBall, 60}, std::pair{kRock, 30}}) {
      std::vector<Bullet::BaseBullet*> out;
      for (int i = 0; i < n; ++i) out.push_back(pool->GetBullet(id));
      for (auto* b : out) pool->PushBullet(b);
    }
  }

  void Templates() {
    engine.templates().Register(PrefabPathUtils::Bullet(kArrow), [](engine::Engine&, engine::GameObject& root) {
      auto& body = root.AddComponent<engine::Rigidbody2D>();
      body.SetGravityScale(2);
      root.AddComponent<engine::CircleCollider2D>(0.08f);
      auto& a = root.AddComponent<Bullet::Arrow>();
      a.id = kArrow;
      a.myRigidbody = &body;
    });
    engine.templates().Register(PrefabPathUtils::Bullet(kBall), [](engine::Engine&, engine::GameObject& root) {
      auto& b = root.AddComponent<Bullet::MagicBall>();
      b.id = kBall;
      b.speed = 9;
    });
    engine.templates().Register(PrefabPathUtils::Bullet(kRock), [](engine::Engine&, engine::GameObject& root) {
      auto& body = root.AddComponent<engine::Rigidbody2D>();
      body.SetGravityScale(3);
      auto& c = root.AddComponent<engine::CircleCollider2D>(1.0f);
      auto& r = root.AddComponent<Bullet::RockThrow>();
      r.id = kRock;
      r.myRigidbody = &body;
      r.myRange = &c;
    });
  }

  BaseEnemy& NextTarget() { return *enemies[static_cast<size_t>(next++ % kEnemies)]; }
  Shooter& NextShooter() { return *shooters[static_cast<size_t>(next % shooters.size())]; }

  // Fires what the rates ask for this frame.
  void Shoot() {
    arrows += 200 * kDt;
    balls += 50 * kDt;
    rocks += 20 * kDt;
    for (; arrows >= 1; arrows -= 1) {
      Shooter& s = NextShooter();
      auto* a = pool->GetBullet<Bullet::Arrow>(kArrow);
      a->transform().SetPosition(s.Position());
      a->Init(1, 0.4f, &s, &NextTarget());
    }
    for (; balls >= 1; balls -= 1) {
      Shooter& s = NextShooter();
      auto* b = pool->GetBullet<Bullet::MagicBall>(kBall);
      b->transform().SetPosition(s.Position());
      b->Init(1, &s, &NextTarget());
    }
    for (; rocks >= 1; rocks -= 1) {
      Shooter& s = NextShooter();
      auto* r = pool->GetBullet<Bullet::RockThrow>(kRock);
      r->transform().SetPosition(s.Position());
      r->Init(1, 1.0f, 0.8f, &s, &NextTarget());
    }
  }
  // Enemies that walked past the field start over at its left end, so the
  // flights keep their lengths and the number in flight stays steady.
  void Wrap() {
    for (BaseEnemy* e : enemies) {
      const engine::Vec3 p = e->transform().position();
      if (p.x > 30) e->transform().SetPosition({p.x - 30, p.y, p.z});
    }
  }
  void Frame() {
    Wrap();
    Shoot();
    engine.Step(kDt);
    ModuleUpdateManager::UpdateManager::Instance().Update();
  }

  engine::Engine engine;
  GameEngineBinding binding;
  BulletSpawner* pool = nullptr;
  Map::WayPoint lane;
  std::vector<BaseEnemy*> enemies;
  std::vector<Shooter*> shooters;
  long next = 0;
  double arrows = 0, balls = 0, rocks = 0;
};

}  // namespace storm
