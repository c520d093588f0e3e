// Every source that changes a unit's attack interval (seconds between
// attacks) goes through here. Each keeps the record it is given and takes
// back exactly the seconds it took, so sources that overlap compose: a war
// cry, a power-up inside it and their ends in any order leave the interval
// where it was. Setting from the maximum (kill stacks) overrides the rest.
#pragma once

class BaseUnit;

// One source's change of one unit's interval.
struct AttackIntervalChange {
  float taken = 0;  // seconds taken off the interval
  bool active = false;
};

namespace AttackInterval {
// Takes `seconds` off the interval (the war cry: a share of it, stored).
AttackIntervalChange Take(BaseUnit& unit, float seconds);
// The interval divided by `factor` (a power-up, an upgrade); a factor of 0
// or less changes nothing.
AttackIntervalChange Divide(BaseUnit& unit, float factor);
// Gives back what the change took; a change given back is spent.
void GiveBack(BaseUnit& unit, AttackIntervalChange& change);
// The interval = the unit's maximum / factor; a factor of 0 or less leaves
// the maximum.
void SetFromMaximum(BaseUnit& unit, float factor);
}  // namespace AttackInterval
