/*
 * Translates collider contacts into unit reports. Both sensor styles find the unit through
 * UnitOfCollider; the host sensors pass it straight on, null included, while RangeUnit filters it,
 * keeps it in a list and raises an event.
 */
#include "game/units/sensors/RangeUnit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/units/BaseUnit.h"
#include "game/units/enemies/EnemyParts.h"

namespace Unit {

BaseUnit* UnitOfCollider(engine::Collider2D& collider) {
  engine::GameObject& object = collider.gameObject();
  // A hit body's link wins over a unit on the same object; with neither the result is null.
  if (auto* body = object.GetComponent<UnitBody>(); body && body->myUnit) return body->myUnit.Get();
  return object.GetComponent<BaseUnit>();
}

void SetRangeSensorsOn(BaseUnit& unit, bool on) {
  // Main thread only; the list keeps its room, so a spawn allocates nothing.
  static std::vector<range*> sensors;
  sensors.clear();
  unit.gameObject().GetComponentsInChildren<range>(sensors, true);
  for (range* s : sensors)
    if (auto* c = s->myCircle.Get()) c->SetEnabled(on);
  sensors.clear();
}

// The cast is done once here. If it gives null, the trigger callbacks do nothing.
void range::Awake() { myHostInterface = dynamic_cast<HasRangeUnit*>(myHost.Get()); }

void range::OnTriggerEnter2D(engine::Collider2D& other) {
  // The interface is a plain pointer kept since Awake, so the myHost handle is checked as well
  // before it is used.
  if (myHostInterface && myHost) myHostInterface->OnDetectEnemyInRange(UnitOfCollider(other));
}

void range::OnTriggerExit2D(engine::Collider2D& other) {
  if (myHostInterface && myHost) myHostInterface->OnEnemyGetOutRange(UnitOfCollider(other));
}

void range::VisitFields(engine::FieldVisitor& v) {
  v.Field("myHost", myHost);
  v.Field("myCircle", myCircle);
}

void AllyRange::Awake() { myHostInterface = dynamic_cast<HasAllyRangeUnit*>(myHost.Get()); }

void AllyRange::OnTriggerEnter2D(engine::Collider2D& other) {
  if (myHostInterface && myHost) myHostInterface->OnDetectAllyInRange(UnitOfCollider(other));
}

void AllyRange::OnTriggerExit2D(engine::Collider2D& other) {
  if (myHostInterface && myHost) myHostInterface->OnAllyGetOutRange(UnitOfCollider(other));
}

void AllyRange::VisitFields(engine::FieldVisitor& v) {
  v.Field("myHost", myHost);
  v.Field("myCircle", myCircle);
}

}  // namespace Unit

void RangeUnit::OnTriggerEnter2D(engine::Collider2D& other) {
  BaseUnit* unit = Unit::UnitOfCollider(other);
  // A unit already listed is neither added nor announced twice.
  if (!unit || !Accepts(*unit) || std::find(list.begin(), list.end(), unit) != list.end()) return;
  // A sensor made in code, not copied from a template, gets its room here.
  if (list.capacity() == 0) list.reserve(kCrowd);
  // The list changes before the event is raised, here and on exit, so listeners see it up to date.
  list.push_back(unit);
  EnemyInRange.Invoke(unit);
}

void RangeUnit::OnTriggerExit2D(engine::Collider2D& other) {
  BaseUnit* unit = Unit::UnitOfCollider(other);
  auto it = std::find(list.begin(), list.end(), unit);
  // A unit that Accepts refused was never listed, so its exit raises no event.
  if (!unit || it == list.end()) return;
  list.erase(it);
  EnemyOutRange.Invoke(unit);
}

bool RangeMelleAttackUnit::Accepts(const BaseUnit& unit) const { return !unit.HasType(UnitType::FLY); }
