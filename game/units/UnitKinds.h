// What the effects and auras ask of unit kinds built after this library:
// heroes, soldiers, towers and sound sets implement these, and the effects
// find them by dynamic_cast on the bearer. The empty markers tag the effect
// kinds that change a unit's magic resistance, attack damage or attack speed,
// for the upgrades that look for them.
#pragma once

#include "engine/core/Resources.h"
#include "engine/core/Vector.h"

class BaseUnit;
namespace engine {
class CircleCollider2D;
}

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

// What the freeze and the trueshot aura ask of a tower (towers implement it).
// Its mounted units and trained troops take the tower's critical chance; its
// attack circle (the archers' tower's, the mage's own, the elf wardens', the
// golem's; none for a plain barracks) follows the tower's attack range.
class ITowerUnit {
 public:
  virtual ~ITowerUnit() = default;
  virtual int MountedUnitCount() const = 0;
  virtual BaseUnit* MountedUnit(int index) const = 0;
  virtual engine::CircleCollider2D* AttackRangeCircle() const = 0;
};

// The caster holding a rope: true once it is dead, stunned or silenced.
class IRopeCaster {
 public:
  virtual ~IRopeCaster() = default;
  virtual bool CheckCancelSkill() = 0;
};

// A hero as the selection ring tints it.
class IHeroSelection {
 public:
  virtual ~IHeroSelection() = default;
  virtual engine::Color SelectedColor() const = 0;
};

// A unit's sound set: index -1 picks one at random, and may by its own chance
// give none.
class ISoundClips {
 public:
  virtual ~ISoundClips() = default;
  virtual engine::AudioClipRef GetClip(int index) = 0;
};
