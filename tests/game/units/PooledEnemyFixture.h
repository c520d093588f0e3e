// Enemy kinds spawned from the pool on their shipped templates, with a
// recorder in place of the bullet pool and soldiers to stand by the lane.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "EffectFixture.h"
#include "engine/physics/Collider2D.h"
#include "game/config/units/UnitData.h"
#include "game/foundation/events/EventManager.h"
#include "game/units/BattleUnits.h"
#include "game/units/PhysicsLayers.h"
#include "game/units/enemies/EnemyShots.h"
#include "game/units/enemies/EnemySpawner.h"
#include "game/units/enemies/RangedEnemies.h"

enum class Shot { Arrow, Axe, Magic, Snow, LifeSteal, IceAge, BlowUp, BuffDamage, Silk, Egg };

// Stands in for the bullet pool: a call becomes one Release at the back of shots and reports
// success, so a test can read kinds, order and numbers afterwards. Release has one set of fields
// for all kinds, and some kinds store other values in them.
class RecordedShots : public IEnemyShots {
 public:
  struct Release {
    Shot kind;
    int bulletId;
    engine::Vec3 from;
    float damage;
    float timeFly;
    BaseUnit* target;
    bool freeze;
    float freezeTime;
  };
  bool Arrow(int id, engine::Vec3 from, float damage, float timeFly, BaseUnit*, BaseUnit* target) override {
    return Add({Shot::Arrow, id, from, damage, timeFly, target, false, 0});
  }
  bool Axe(int id, engine::Vec3 from, float damage, float timeFly, BaseUnit*, BaseUnit* target) override {
    return Add({Shot::Axe, id, from, damage, timeFly, target, false, 0});
  }
  bool MagicBall(int id, engine::Vec3 from, float damage, BaseUnit*, BaseUnit* target) override {
    return Add({Shot::Magic, id, from, damage, 0, target, false, 0});
  }
  bool SnowBall(int id, engine::Vec3 from, float damage, bool freeze, float freezeTime, float timeFly, BaseUnit*,
                BaseUnit* target) override {
    return Add({Shot::Snow, id, from, damage, timeFly, target, freeze, freezeTime});
  }
  bool LifeSteal(int id, engine::Vec3 from, float amount, int side, BaseUnit*, engine::Vec3 destination) override {
    // Borrows two fields: timeFly holds the side as a float and freezeTime the x of the
    // destination. The target stays null, so ShotsAt does not count these.
    return Add({Shot::LifeSteal, id, from, amount, static_cast<float>(side), nullptr, false, destination.x});
  }
  // Areas: `damage` the first number, `timeFly` the second, `freezeTime` the third.
  bool IceAge(int id, engine::Vec3 at, float damage, float time, float radius) override {
    return Add({Shot::IceAge, id, at, damage, time, nullptr, false, radius});
  }
  bool BlowUp(int id, engine::Vec3 at, int direction, float radius) override {
    // The direction sits in damage and the radius in timeFly, so a test has to read them back from
    // there.
    return Add({Shot::BlowUp, id, at, static_cast<float>(direction), radius, nullptr, false, 0});
  }
  bool BuffDamage(int id, engine::Vec3 at, float radius, float damageShare, float speedShare, float time) override {
    // Overwritten by the next call, so it describes the latest buff; the radius is kept per
    // release, in damage.
    buffShares = {damageShare, speedShare, time};
    return Add({Shot::BuffDamage, id, at, radius, 0, nullptr, false, 0});
  }
  // Silk: `damage` the time, `freeze` the mirroring. Egg: `timeFly`, from `from`
  // to `landing`; Land(i) is the i-th egg's landing.
  bool Silk(int id, float time, engine::Vec3 at, bool isFlip) override {
    return Add({Shot::Silk, id, at, time, 0, nullptr, isFlip, 0});
  }
  bool Egg(int id, float timeFly, engine::Vec3 from, engine::Vec3 to, Delegate<int> onLanded, int token) override {
    // Refuses before anything is stored: a refused egg appears neither in eggs nor in shots, and
    // its callback is dropped with the argument.
    if (refuseEggs) return false;
    eggs.push_back({to, std::move(onLanded), token});
    return Add({Shot::Egg, id, from, 0, timeFly, nullptr, false, 0});
  }
  // Keeps the callback and its token, so that a test decides when the egg lands.
  struct ThrownEgg {
    engine::Vec3 landing;
    Delegate<int> onLanded;
    int token;
  };
  // An index past the end throws from at(). An egg without a callback is passed over, and a landed
  // egg stays in the list, so the indices of the others do not shift.
  void Land(size_t i) const {
    if (eggs.at(i).onLanded) eggs.at(i).onLanded(eggs.at(i).token);
  }
  size_t Count(Shot kind) const {
    size_t n = 0;
    for (const auto& s : shots) n += s.kind == kind;
    return n;
  }
  std::vector<Release> shots;
  std::vector<ThrownEgg> eggs;
  bool refuseEggs = false;
  engine::Vec3 buffShares{};

 private:
  // The true that comes back tells the enemy its shot was released.
  bool Add(Release r) {
    shots.push_back(r);
    return true;
  }
};

class LaneSoldier : public engine::ComponentT<LaneSoldier, BaseUnit> {};

// One row shape for all ids: a melee blow is exactly 4, a ranged hit lies between 6 and 8. The
// projectile tests check against these numbers, so a change here moves their bounds.
inline std::shared_ptr<BaseEnemyData> EnemyRow(int id, float health, float move = 1) {
  auto row = std::make_shared<BaseEnemyData>();
  row->Id = id;
  row->health = health;
  row->moveSpeed = move;
  row->attackSpeed = 1;
  row->attackRange = 2;
  row->minDamage = row->maxDamage = 4;
  row->minRangedDamage = 6;
  row->maxRangedDamage = 8;
  row->life = 1;
  return row;
}

// The lane outlives the engine, as a map's lanes outlive its enemies.
struct LaneHolder {
  Map::WayPoint lane;
};

// The order of the bases matters: bases are destroyed in reverse, so EffectFixture is torn down
// while the lane in LaneHolder still exists.
class PooledEnemyFixture : public LaneHolder, public EffectFixture {
 protected:
  PooledEnemyFixture() {
    BattleUnits::RegisterComponents(engine());
    std::string error;
    EXPECT_TRUE(PhysicsLayers::Apply(engine(), error)) << error;
    // A global pointer to a member of this fixture. The destructor sets it back to null, because
    // the recorder is gone before the base fixtures are torn down.
    EnemyShotHooks::shots = &recorder;
    spawner = &engine().CreateObject("EnemySpawner").AddComponent<EnemySpawner>();
    // Ids 0 to 22 are pushed in order, so a row's index equals its id.
    for (int id = 0; id <= 22; ++id) spawner->enemiesData.push_back(EnemyRow(id, 100));
    lane.AddPoint(0, 0, 0);
    lane.AddPoint(2, 0, 0);
    // Together with the two points above this makes eight, with point i at x = 2i: point 1 at x =
    // 2, point 4 at x = 8.
    for (int x = 4; x <= 14; x += 2) lane.AddPoint(static_cast<float>(x), 0, 0);
  }
  ~PooledEnemyFixture() override {
    EventManager::ResetDelegate();
    // Built with an empty body because it serves as a key: the owner and the name "killed" are the
    // ones the rider test subscribes under.
    EventManager::UnitKillAnEnemy.Remove(Delegate<BaseEnemy*, BaseUnit*>(this, MethodId::Named("killed"), nullptr));
    EnemyShotHooks::shots = nullptr;
    Gameplay::BattleHooks::Clear();
  }

  // Takes an enemy from the spawner, checks that it is of the asked Kind and starts it on the
  // lane. Kind has to fit the template registered for the id, or the cast yields null and the
  // check fails.
  template <class Kind = BaseRangedEnemy>
  Kind& Spawn(int id, float increase = 0) {
    BaseEnemy* e = spawner->GetEnemy(id, increase, 0);
    EXPECT_NE(e, nullptr);
    auto* kind = dynamic_cast<Kind*>(e);
    EXPECT_NE(kind, nullptr) << id;
    kind->Init(lane);
    return *kind;
  }
  LaneSoldier& Soldier(engine::Vec3 at) {
    engine::GameObject& o = engine().CreateObject("soldier");
    o.SetLayer(10);
    o.transform().SetPosition(at);
    o.AddComponent<engine::CircleCollider2D>(0.2f);
    LaneSoldier& u = o.AddComponent<LaneSoldier>();
    // Far above the blow of 4 and the shot of 8 in EnemyRow, so a soldier outlasts the few seconds
    // of a fight.
    u.maxHealth = 1000;
    u.Init();
    return u;
  }
  // Compares addresses of targets. Areas, silk, eggs and life steals are recorded with a null
  // target and so never count.
  size_t ShotsAt(const BaseUnit& u) const {
    size_t n = 0;
    for (const auto& s : recorder.shots) n += s.target == &u;
    return n;
  }

  RecordedShots recorder;
  EnemySpawner* spawner = nullptr;
};
