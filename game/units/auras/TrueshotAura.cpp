/*
 * Turns an aura's percentages into flat bonuses for one unit, adds them to it and later takes the
 * same amounts off. ApplyAura fills in an instance and then calls its Init, which adds the bonuses
 * if the base accepts it; Expire reverses that. After either change Distribute copies the new
 * totals onward.
 */
#include "game/units/auras/TrueshotAura.h"

#include "engine/physics/Collider2D.h"
#include "game/units/UnitKinds.h"

void TrueshotAuraInstance::Init(BaseUnit* unit, BaseAura* aura, int auraPriority) {
  applied_ = false;
  BaseAuraInstance::Init(unit, aura, auraPriority);
  if (!isAcceptable) return;
  BaseUnit& bearer = *target();
  bearer.critChance += critBonus;
  bearer.attackRange += attackRangeBonus;
  applied_ = true;
  Distribute(bearer);
}

void TrueshotAuraInstance::Expire() {
  // applied_ keeps a refused instance from subtracting bonuses it never added.
  if (BaseUnit* bearer = IsAttached() && applied_ ? target() : nullptr) {
    bearer->critChance -= critBonus;
    bearer->attackRange -= attackRangeBonus;
    Distribute(*bearer);
  }
  applied_ = false;
  BaseAuraInstance::Expire();
}

void TrueshotAuraInstance::Distribute(BaseUnit& bearer) {
  auto* tower = dynamic_cast<ITowerUnit*>(&bearer);
  if (!tower) return;
  for (int i = 0, n = tower->MountedUnitCount(); i < n; ++i)
    if (BaseUnit* shooter = tower->MountedUnit(i)) shooter->critChance = bearer.critChance;
  if (auto* circle = tower->AttackRangeCircle()) circle->SetRadius(bearer.attackRange);
}

void TrueshotAura::Init(BaseUnit* owner, float range, int auraPriority, int crit, float rangeBonus) {
  BaseAura::Init(owner, range, auraPriority);
  critBonus = crit;
  rangePercentBonus = rangeBonus;
}

void TrueshotAura::ApplyAura(BaseUnit* unit) {
  if (!unit) return;
  auto* instance = TakeInstance(*unit);
  if (auto* trueshot = dynamic_cast<TrueshotAuraInstance*>(instance)) {
    trueshot->critBonus = critBonus;
    // Taken from the base range, so other range changes do not compound: 4 at 25 percent gives 1.
    // Init adds it, so it must be set first.
    trueshot->attackRangeBonus = unit->maxAttackRange * rangePercentBonus / 100;
  }
  if (instance) instance->Init(unit, this, priority);
}
