// Sensors: a trigger circle on a child object that reports the units coming
// into and going out of it. What it meets is decided by its object's layer.
// `Unit::range` reports to a host unit (towers, soldiers, ranged enemies);
// `RangeUnit` keeps its own list and raises two events (heroes' sensors).
// Built here once; towers and heroes reuse them.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider2D.h"
#include "game/units/UnitEvent.h"

class BaseUnit;

namespace Unit {

// The host of a `range` sensor.
class HasRangeUnit {
 public:
  virtual ~HasRangeUnit() = default;
  // `unit` is null when the collider that came in carries no unit.
  virtual void OnDetectEnemyInRange(BaseUnit* unit) = 0;
  virtual void OnEnemyGetOutRange(BaseUnit* unit) = 0;
};

// The host of an `AllyRange` sensor.
class HasAllyRangeUnit {
 public:
  virtual ~HasAllyRangeUnit() = default;
  virtual void OnDetectAllyInRange(BaseUnit* unit) = 0;
  virtual void OnAllyGetOutRange(BaseUnit* unit) = 0;
};

// The unit a collider belongs to: its hit body's unit, or the unit on its object.
BaseUnit* UnitOfCollider(engine::Collider2D& collider);

// Switches the circles of every `range` sensor under the unit off or on (an
// indoor area blinds a ranged enemy; a new life gives it its sight back).
void SetRangeSensorsOn(BaseUnit& unit, bool on);

class range : public engine::ComponentT<range>, public engine::TriggerListener {
 public:
  engine::Handle<BaseUnit> myHost;
  engine::Handle<engine::CircleCollider2D> myCircle;

  // Takes the host as a HasRangeUnit (none when it is not one).
  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  HasRangeUnit* myHostInterface = nullptr;
};

class AllyRange : public engine::ComponentT<AllyRange>, public engine::TriggerListener {
 public:
  engine::Handle<BaseUnit> myHost;
  engine::Handle<engine::CircleCollider2D> myCircle;

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  HasAllyRangeUnit* myHostInterface = nullptr;
};

}  // namespace Unit

// A sensor that keeps the units inside, in entry order, and tells its listeners.
class RangeUnit : public engine::ComponentT<RangeUnit>, public engine::TriggerListener {
 public:
  UnitEvent<BaseUnit*> EnemyInRange;
  UnitEvent<BaseUnit*> EnemyOutRange;
  engine::Handle<engine::CircleCollider2D> myCircle;
  std::vector<BaseUnit*> list;

  RangeUnit() = default;
  // A copy starts empty: what was inside the original is not inside the copy.
  // It has room for a crowd from the start, so the list never grows in battle.
  RangeUnit(const RangeUnit& other) : engine::ComponentT<RangeUnit>(other), myCircle(other.myCircle) {
    list.reserve(kCrowd);
  }
  static constexpr size_t kCrowd = 64;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& visitor) override { visitor.Field("myCircle", myCircle); }

 protected:
  virtual bool Accepts(const BaseUnit&) const { return true; }
};

// A melee sensor: flying units are out of its reach.
class RangeMelleAttackUnit : public engine::ComponentT<RangeMelleAttackUnit, RangeUnit> {
 protected:
  bool Accepts(const BaseUnit& unit) const override;
};
