// Timed effects that raise or trade a bearer's stats, hold it in place of
// attacks or heal it. Like every status effect they act only when accepted,
// remember what they changed and give exactly that back once.
#pragma once

#include "game/units/UnitKinds.h"
#include "game/units/effects/DynamicEffect.h"

class ArmorUpEffect : public engine::ComponentT<ArmorUpEffect, DynamicEffect>, public IMagicResistanceChange {
 public:
  float armorBonus = 0, resisBonus = 0;

  void Init(BaseUnit* unit, float duration, float armor, float resistance);
  void Expire() override;
  bool IsEffectBuff() const override { return true; }

 private:
  using DynamicEffect::Init;
};

// More damage and a faster attack for less armour and resistance.
class BerserkEffect : public engine::ComponentT<BerserkEffect, DynamicEffect>,
                      public IAttackDamageChange,
                      public IAttackSpeedChange,
                      public IMagicResistanceChange {
 public:
  float damageBonus = 0, rangeDamageBonus = 0, speedBonus = 0, armorPenalty = 0, resistPenalty = 0;

  // Fractions of the bearer's base values; the duration in seconds.
  void Init(BaseUnit* unit, float damageFraction, float speedFraction, float penaltyFraction, float duration);
  void Expire() override;
  bool IsEffectBuff() const override { return true; }

 private:
  using DynamicEffect::Init;
  bool applied_ = false;
};

// Every damage stat lowered by a fraction. Counted as a buff: cleansing keeps it.
class WeakenEffect : public engine::ComponentT<WeakenEffect, DynamicEffect>, public IAttackDamageChange {
 public:
  float weakenAmount = 0;
  float damageMinReduce = 0, damageMaxReduce = 0, rangedMinDamageReduce = 0, rangeMaxDamageReduce = 0;

  void Init(BaseUnit* unit, float amount, float time);
  void Expire() override;
  bool IsEffectBuff() const override { return true; }

 private:
  using DynamicEffect::Init;
};

// Silences its bearer and lowers its armour and resistance by percents of their bases.
class SilentEffect : public engine::ComponentT<SilentEffect, DynamicEffect>, public IMagicResistanceChange {
 public:
  float armorReduced = 0, resistReduced = 0;

  void Init(float armorPercent, float resistPercent, float time, BaseUnit* unit);
  void Expire() override;

 private:
  using DynamicEffect::Init;
};

// The bearer hurts itself each time it attacks.
class BleedEffect : public engine::ComponentT<BleedEffect, DynamicEffect> {
 public:
  float damageBleed = 0;

  void SetData(float time, engine::Vec3 position, BaseUnit* unit, float size, float damagePerSec);
  void Init() override;
  void Expire() override;

 private:
  void HandleOnAttack(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
};

// Heals its bearer once a second, from a second after it took hold.
class HealingEffect : public engine::ComponentT<HealingEffect, DynamicEffect> {
 public:
  float healPerSec = 0;

  void Init() override;
  bool IsEffectBuff() const override { return true; }

 private:
  void Heal();
};

// Its bearer takes no damage while it lasts.
class ImmortalEffect : public engine::ComponentT<ImmortalEffect, DynamicEffect> {
 public:
  void Init() override;
  void Expire() override;
  bool IsEffectBuff() const override { return true; }

 private:
  void EndImmortal();
};
