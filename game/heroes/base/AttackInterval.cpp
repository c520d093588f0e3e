/*
 * Takes from, restores or overwrites a unit's attackSpeed; Divide works through Take, so one
 * GiveBack undoes either.
 */
#include "game/heroes/base/AttackInterval.h"

#include "game/units/BaseUnit.h"

namespace AttackInterval {

AttackIntervalChange Take(BaseUnit& unit, float seconds) {
  unit.attackSpeed -= seconds;
  return {seconds, true};
}

AttackIntervalChange Divide(BaseUnit& unit, float factor) {
  if (!(factor > 0)) return {0, true};
  // An interval of 1.2 with factor 1.5 loses 0.4 and becomes 0.8.
  return Take(unit, unit.attackSpeed - unit.attackSpeed / factor);
}

void GiveBack(BaseUnit& unit, AttackIntervalChange& change) {
  if (!change.active) return;
  unit.attackSpeed += change.taken;
  change = {};
}

void SetFromMaximum(BaseUnit& unit, float factor) {
  unit.attackSpeed = factor > 0 ? unit.maxAttackSpeed / factor : unit.maxAttackSpeed;
}

}  // namespace AttackInterval
