// Areas that change units for a time instead of damaging them. The armour
// cut and the fright act on a list the caller hands over; the buff circle
// and the cleanse collect their own list in their first 0.1 s. Every unit is
// kept for the life it had when listed: one whose object was handed out
// again gets nothing back and is not touched.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "game/projectiles/BaseBullet.h"

class BaseEnemy;
class DynamicEffect;

namespace Bullet {

// Lowers each listed living enemy's armour and resistance after `timeDelay`
// and gives the same amounts back `time` later to those still alive, in the
// form they were cut in: a unit that was not cut, or has taken a new form
// since (its stats set afresh), gets nothing back.
class RedureAmorResistance : public engine::ComponentT<RedureAmorResistance, BaseBullet> {
 public:
  float timeDelay = 0;
  float time = 0;
  float armorRedure = 0;
  float resistanceRedure = 0;
  std::vector<LifeHandle<BaseUnit>> victims;

  RedureAmorResistance() = default;
  RedureAmorResistance(const RedureAmorResistance& other);

  // Copies the list and starts at once.
  void SetData(float armorRedure, float resistanceRedure, const std::vector<BaseEnemy*>& victims, float time,
               float timeDelay);
  // Cuts (isRedure) or gives back one living unit's armour and resistance; nothing for none or the dead.
  static void Apply(float armorRedure, float resistanceRedure, BaseUnit* unit, bool isRedure);
  void Awake() override;

 private:
  engine::Routine IEInit();
  struct Cut {
    LifeHandle<BaseUnit> unit;
    uint32_t form = 0;
  };
  std::vector<Cut> cut_;  // who was cut, and in which form
};

// Makes each listed enemy walk backwards after `delay` for `time`.
class Frighten : public engine::ComponentT<Frighten, BaseBullet> {
 public:
  float delay = 0;
  float time = 0;
  std::vector<LifeHandle<BaseEnemy>> victims;

  Frighten() = default;
  Frighten(const Frighten& other);

  void SetData(const std::vector<BaseEnemy*>& victims, BaseUnit* shooter, float timeDelay, float time);

 private:
  engine::Routine IEInit();
};

// Raises the armour and resistance of the units it meets in its first 0.1 s
// for `liveTime`, then takes exactly that raise back (also when ended early
// by Expire) and calls onComplete once.
class CircleBuff : public engine::ComponentT<CircleBuff, BaseBullet>, public engine::TriggerListener {
 public:
  static constexpr float kCollect = 0.1f;
  engine::Handle<engine::CircleCollider2D> myCircle;
  float resistanceBuff = 0;
  float region = 0;
  float armorBuff = 0;
  float liveTime = 0;
  std::vector<LifeHandle<BaseUnit>> targets;
  std::function<void()> onComplete;

  CircleBuff() = default;
  CircleBuff(const CircleBuff& other);

  void SetData(float time, float region, float armorBuff, float resistanceBuff, int layer, engine::Vec3 position,
               std::function<void()> onComplete);
  void Init();
  // Ends it now: the raise is taken back, onComplete runs, the area returns.
  void Expire();

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  engine::Routine IEPush();
  void TakeBack();
  void Finish();

  engine::RoutineId routine_ = 0;
  bool raised_ = false;
};

// Strips the debuffs of the units it meets in its first 0.1 s and makes them
// refuse new non-buff effects for `liveTime` (with `effect` shown on each).
class RemoveDebuff : public engine::ComponentT<RemoveDebuff, BaseBullet>, public engine::TriggerListener {
 public:
  static constexpr float kCollect = 0.1f;
  int effect = -1;  // effect id shown on each cleansed unit; -1 none
  engine::Handle<engine::CircleCollider2D> myCircle;
  std::vector<LifeHandle<BaseUnit>> targets;
  float region = 0;
  float liveTime = 0;

  RemoveDebuff() = default;
  RemoveDebuff(const RemoveDebuff& other);

  void SetData(float time, float region, int layer, engine::Vec3 position);
  void Init();
  // The listener hooked to each cleansed unit: refuses what is not a buff.
  void HandleOnNewEffectAdded(DynamicEffect* effect);

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  engine::Routine IEPush();
  void Unhook();

  std::vector<engine::Handle<BaseUnit>> hooked_;  // whatever life they are in now
};

}  // namespace Bullet
