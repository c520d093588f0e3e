// What the unit base shows through the effect pool: the melee hit splash and
// the floating combat words. The effect pool registers itself here when it is
// set up; with none registered the combat chain runs and shows nothing.
#pragma once

#include "engine/core/Vector.h"
#include "game/units/UnitTypes.h"

class BaseUnit;

class IUnitEffectShow {
 public:
  virtual ~IUnitEffectShow() = default;
  // The splash of a physical melee hit (effect 5) at that point.
  virtual void ShowHit(engine::Vec3 position) = 0;
  // A floating word (effect 14) at that point.
  virtual void ShowText(TEXT_TYPE type, engine::Vec3 position) = 0;
};

struct UnitHooks {
  static inline IUnitEffectShow* effects = nullptr;
};

// The area hit a magic mark sets off; the projectiles part implements it with
// its damage circle and registers it. With none registered a mark never blasts.
class IAreaHit {
 public:
  virtual ~IAreaHit() = default;
  // Area `damageEffect` of the bullet pool at `position`, hitting after `delay`
  // seconds, never critical, with its explosion visual lasting `timeExplode`.
  virtual void Blast(int damageEffect, engine::Vec3 position, float damage, float region, DamageType damageType,
                     AttackType attackType, BaseUnit* shooter, BaseUnit* target, float delay, float timeExplode) = 0;
};

struct AreaHooks {
  static inline IAreaHit* areaHit = nullptr;
};
