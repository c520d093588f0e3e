// Units, the effect pool, the scheduler, the battle loop and a bullet pool on
// a fresh engine with the battle's physics layers and gravity. Time passes in
// frames of 0.02 s of real time (one physics step at time scale 1). Shooters
// are plain units; enemies are real ones walking a straight lane.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/map/WayPoint.h"
#include "game/foundation/PathUtils.h"
#include "game/projectiles/BaseBullet.h"
#include "game/projectiles/BattleBullets.h"
#include "game/projectiles/BulletSpawner.h"
#include "game/units/EffectFixture.h"
#include "game/units/PhysicsLayers.h"
#include "game/units/effects/EffectSpawner.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/enemies/EnemyParts.h"

// What reaches a unit's damage rule: amount, kind, and who is credited.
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
  float Total() const {
    float sum = 0;
    for (const Hit& h : taken) sum += h.damage;
    return sum;
  }
  // Hits other than the ticks of poisons and burns.
  std::vector<Hit> Blows() const {
    std::vector<Hit> out;
    for (const Hit& h : taken)
      if (h.attack != AttackType::DAMAGE_OVER_TIME) out.push_back(h);
    return out;
  }
};

// The area hits the carriers set off.
class FakeAreaHit : public IAreaHit {
 public:
  struct Blast {
    int id;
    engine::Vec3 position;
    float damage, region;
    DamageType type;
    BaseUnit* shooter;
    float delay;
  };
  void Blast(int id, engine::Vec3 position, float damage, float region, DamageType type, AttackType, BaseUnit* shooter,
             BaseUnit*, float delay, float) override {
    blasts.push_back({id, position, damage, region, type, shooter, delay});
  }
  std::vector<struct Blast> blasts;
};

class BulletFixture : public EffectFixture {
 protected:
  BulletFixture() {
    engine().log().AddSink([this](const engine::LogLine& l) { lines_.push_back(l); });
    BattleBullets::RegisterComponents(engine());
    std::string error;
    EXPECT_TRUE(PhysicsLayers::Apply(engine(), error)) << error;
    engine().Service<engine::PhysicsWorld>().SetGravity({0, -9.81f});
    spawner = &engine().CreateObject("BulletSpawner").AddComponent<BulletSpawner>();
    UnitHooks::effects = &shown;  // the words bullets show, instead of the effect pool's
    lane.AddPoint(10, 0, 0);
    lane.AddPoint(-10, 0, 0);
  }
  ~BulletFixture() override {
    Gameplay::BattleHooks::Clear();
    AreaHooks::areaHit = nullptr;
  }

  // A unit with a body collider on its side's body layer, standing at `at`.
  template <class U>
  U& Place(U& u, engine::Vec3 at, bool enemySide) {
    engine::GameObject& o = u.gameObject();
    o.SetLayer(enemySide ? 8 : 10);
    engine::GameObject& body = engine().CreateObject("body", &o);
    body.SetLayer(enemySide ? 16 : 15);
    body.AddComponent<UnitBody>().myUnit = &u;
    body.AddComponent<engine::CircleCollider2D>(0.3f);
    o.AddComponent<engine::CircleCollider2D>(0.25f);
    o.transform().SetPosition(at);
    return u;
  }
  // A tower-side unit (or a shooter) standing at `at`.
  TestUnit& Ally(engine::Vec3 at, float health = 100) { return Place(MakeUnit(health), at, false); }
  // An enemy walking left along y = at.y from at.x at `speed` (0: standing).
  BaseEnemy& Enemy(engine::Vec3 at, float health = 100, float speed = 0) {
    engine::GameObject& o = engine().CreateObject("enemy");
    auto& e = o.AddComponent<BaseEnemy>();
    e.maxHealth = health;
    e.maxMoveSpeed = speed;
    lanes_.emplace_back();
    lanes_.back().AddPoint(at.x, at.y, 0);
    lanes_.back().AddPoint(at.x - 50, at.y, 0);
    e.Init(lanes_.back());
    return Place(e, at, true);
  }

  // Registers the bullet template of that id: T on a root with a dynamic body
  // and a trigger circle, wired by `wire` (body, circle, bullet).
  template <class T>
  void Define(int id, std::function<void(T&, engine::Rigidbody2D&, engine::CircleCollider2D&)> wire = {},
              float radius = 0.1f) {
    engine().templates().Register(PrefabPathUtils::Bullet(id), [=](engine::Engine&, engine::GameObject& root) {
      auto& body = root.AddComponent<engine::Rigidbody2D>();
      auto& circle = root.AddComponent<engine::CircleCollider2D>(radius);
      T& b = root.AddComponent<T>();
      b.id = id;
      if (wire) wire(b, body, circle);
    });
  }
  // The same without a body: bullets the battle loop moves.
  template <class T>
  void DefineStill(int id, std::function<void(T&, engine::CircleCollider2D&)> wire = {}, float radius = 0.1f) {
    engine().templates().Register(PrefabPathUtils::Bullet(id), [=](engine::Engine&, engine::GameObject& root) {
      auto& circle = root.AddComponent<engine::CircleCollider2D>(radius);
      T& b = root.AddComponent<T>();
      b.id = id;
      if (wire) wire(b, circle);
    });
  }
  template <class T>
  T& Take(int id, engine::Vec3 at = {}) {
    T* b = spawner->GetBullet<T>(id);
    EXPECT_NE(b, nullptr) << id;
    b->transform().SetPosition(at);
    return *b;
  }

  // Frames of 0.02 s, the battle loop included.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine().Step(0.02);
      ModuleUpdateManager::UpdateManager::Instance().Update();
    }
  }
  void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }
  void SetTimeScale(float scale) { engine().time().SetTimeScale(scale); }

  int CountLines(engine::LogLevel level, std::string_view fragment) const {
    int n = 0;
    for (const auto& l : lines_)
      if (l.level == level && l.text.find(fragment) != std::string::npos) ++n;
    return n;
  }

  std::vector<engine::LogLine> lines_;
  BulletSpawner* spawner = nullptr;
  Map::WayPoint lane;

 private:
  std::deque<Map::WayPoint> lanes_;
};
