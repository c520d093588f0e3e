// The night-elf tower's aura: towers inside get more critical chance and a
// longer reach, passed on to the units that shoot for them and to their
// attack circles.
#pragma once

#include "game/units/auras/BaseAura.h"

class TrueshotAuraInstance : public engine::ComponentT<TrueshotAuraInstance, BaseAuraInstance> {
 public:
  int critBonus = 0;
  float attackRangeBonus = 0;  // world units

  using BaseAuraInstance::Init;
  void Init(BaseUnit* unit, BaseAura* aura, int auraPriority) override;
  void Expire() override;

 private:
  // The tower's critical chance to its shooters, its range to its attack circle.
  static void Distribute(BaseUnit& bearer);
  bool applied_ = false;
};

class TrueshotAura : public engine::ComponentT<TrueshotAura, BaseAura> {
 public:
  int critBonus = 0;            // percent points
  float rangePercentBonus = 0;  // percent of the unit's base range

  using BaseAura::Init;
  void Init(BaseUnit* owner, float range, int auraPriority, int crit, float rangeBonus);
  void ApplyAura(BaseUnit* unit) override;
};
