// What the effects ask of unit kinds built after this library: heroes and
// soldiers implement these, and the effects find them by dynamic_cast on the
// bearer. The empty markers tag the effect kinds that change a unit's magic
// resistance, attack damage or attack speed, for the upgrades that look for them.
#pragma once

// A hero runs its own stun handling.
class IHeroStun {
 public:
  virtual ~IHeroStun() = default;
  virtual void SetStun(float time) = 0;
  virtual void ExpireStun() = 0;
};

// A tower's soldier (it takes the idle pose when stunned and shows no berserk glow).
class ISoldierUnit {
 public:
  virtual ~ISoldierUnit() = default;
};

class IMagicResistanceChange {
 public:
  virtual ~IMagicResistanceChange() = default;
};
class IAttackDamageChange {
 public:
  virtual ~IAttackDamageChange() = default;
};
class IAttackSpeedChange {
 public:
  virtual ~IAttackSpeedChange() = default;
};
