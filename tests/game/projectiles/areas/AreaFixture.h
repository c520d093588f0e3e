// The bullet fixture with the area bullets' templates read from data, the
// effects they start built in code, and fake enemies and allies: plain
// units on their side's layers, and walking enemies on a lane.
#pragma once

#include <vector>

#include "BulletFixture.h"
#include "game/battle/map/WayPoint.h"
#include "game/projectiles/areas/AreaBullets.h"
#include "game/units/effects/BuffEffects.h"
#include "game/units/effects/StatusEffects.h"
#include "game/units/effects/VisualEffects.h"
#include "engine/render/SpriteRenderer.h"
#include "game/units/enemies/BaseEnemy.h"

// A stand-in for the visual effects the areas start (freeze, throw, blast).
class MarkEffect : public engine::ComponentT<MarkEffect, DynamicEffect> {};

class AreaFixture : public BulletFixture {
 protected:
  AreaFixture() {
    Template<StunEffect>(38, DynamicEffect::EFFECT_TYPE::STUN);
    Template<StunEffect>(102, DynamicEffect::EFFECT_TYPE::STUN);
    Template<SlowEffect>(19, DynamicEffect::EFFECT_TYPE::SLOW, 0, true);
    Template<BerserkEffect>(26, DynamicEffect::EFFECT_TYPE::BUFF);
    Template<MarkEffect>(4, DynamicEffect::EFFECT_TYPE::STUN);
    Template<MarkEffect>(64, DynamicEffect::EFFECT_TYPE::NONE, 0, true);
    // The thrown picture is the shipped kind, a plain effect: a stand-in of another kind hid
    // that the smash asked the pool for the wrong one.
    engine().templates().Register(PrefabPathUtils::Effect(68), [](engine::Engine&, engine::GameObject& root) {
      root.AddComponent<engine::SpriteRenderer>();
      auto& fly = root.AddComponent<FlyAwayEffect>();
      fly.id = 68;
      fly.myRenderer = root.GetComponent<engine::SpriteRenderer>();
    });
    Template<ImmortalEffect>(70, DynamicEffect::EFFECT_TYPE::IMMORTAL);
    Template<ArmorReduceEffect>(71, DynamicEffect::EFFECT_TYPE::DEBUFF);
    Template<ArmorUpEffect>(72, DynamicEffect::EFFECT_TYPE::BUFF);
    road.AddPoint(-4, 0, 0);
    road.AddPoint(-2, 0, 0);
    road.AddPoint(4, 0, 0);
    shortRoad.AddPoint(-4, 0, 0);
    shortRoad.AddPoint(4, 0, 0);
  }
  ~AreaFixture() override { AreaBullets::Uninstall(); }

  template <class T>
  T& Take(int id) {
    T* t = spawner->GetBullet<T>(id);
    EXPECT_NE(t, nullptr) << id;
    return *t;
  }
  // A plain enemy or ally standing at (x, y).
  TestEnemy& Enemy(float x, float y = 0, float health = 100) {
    TestEnemy& e = engine().CreateObject("enemy").AddComponent<TestEnemy>();
    e.maxHealth = health;
    e.Init();
    return Place(e, {x, y, 0}, true);
  }
  TestUnit& Ally(float x, float y = 0, float health = 100) { return Place(MakeUnit(health), {x, y, 0}, false); }
  // A real enemy on `path`, standing (speed 0) at (x, 0) unless given a speed.
  BaseEnemy& Walker(float x, const Map::WayPoint& path, float speed = 0, float health = 100) {
    engine::GameObject& o = engine().CreateObject("walker");
    o.SetLayer(BaseEnemy::kLayerAlive);
    o.AddComponent<engine::CircleCollider2D>(0.25f);
    BaseEnemy& e = o.AddComponent<BaseEnemy>();
    e.maxHealth = health;
    e.maxMoveSpeed = speed;
    e.Init(path);
    o.transform().SetPosition({x, 0, 0});
    return e;
  }
  // Takes effect `id` and puts it on the unit.
  DynamicEffect& Put(int id, BaseUnit& unit, float liveTime = 0) {
    auto& e = Get<DynamicEffect>(id);
    e.liveTime = liveTime;
    e.SetTarget(&unit);
    e.Init();
    return e;
  }
  static bool Has(const BaseUnit& u, EFFECT_TYPE type) {
    for (const DynamicEffect* e : u.myEffects)
      if (e->myType == type) return true;
    return false;
  }
  static float Lost(const BaseUnit& u) { return u.maxHealth - u.health; }

  Map::WayPoint road;       // three points: the hole sends walkers to (-2, 0)
  Map::WayPoint shortRoad;  // two points
};
