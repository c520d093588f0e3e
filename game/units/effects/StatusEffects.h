// Timed effects that change their bearer. Each acts only when its arrival was
// accepted, remembers what it changed, and gives exactly that back in Expire
// (which runs once, whether by its timer or by a removal).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "game/units/UnitKinds.h"
#include "game/units/effects/DynamicEffect.h"

// Stuns its bearer for its lifetime.
class StunEffect : public engine::ComponentT<StunEffect, DynamicEffect> {
 public:
  void SetStunData(float time, engine::Vec3 position, bool isFlip, BaseUnit* unit, float size);
  void Init() override;
  void Expire() override;
};

// Lowers armour and resistance by `armorReduce` a stack; a newcomer of the
// same id is folded in as one more stack, up to `maxStack`, never as a second cut.
class ArmorReduceEffect : public engine::ComponentT<ArmorReduceEffect, DynamicEffect>, public IMagicResistanceChange {
 public:
  float armorReduce = 0;
  int maxStack = 1;
  int stack = 0;

  void Init(BaseUnit* unit, float reduce, int most);
  void HandleOnNewEffectAdded(DynamicEffect* newcomer) override;
  void Expire() override;

 private:
  using DynamicEffect::Init;
  void AddStack();
};

// Changes one stat of its bearer for `time` seconds (not halved on bosses).
class AffectStatEffect : public engine::ComponentT<AffectStatEffect, DynamicEffect>,
                         public IMagicResistanceChange,
                         public IAttackDamageChange,
                         public IAttackSpeedChange {
 public:
  float value = 0;
  LifeHandle<BaseUnit> shooter;
  StatType statType = StatType::HEALTH;
  bool isIncrease = true;
  bool isPercent = false;
  float time = 0;
  float affectValue = 0;
  float minDamageValue = 0, maxDamageValue = 0, minRangeDamageValue = 0, maxRangeDamageValue = 0;

  void SetAffectData(float amount, bool percent, BaseUnit* source, BaseUnit* unit, EFFECT_TYPE effectType,
                     StatType stat, bool increase, float duration);
  void Init() override;
  void Expire() override;
  bool IsEffectBuff() const override { return isIncrease; }

  static float ClampMovespeed(float speed);
  static float ClampAttackSpeed(float interval);

 private:
  void Apply(BaseUnit& bearer);
  void GiveBack(BaseUnit& bearer);
};

// Hurts its bearer once a second; a burn hurts by a share of its maximum health.
class PoisonEffect : public engine::ComponentT<PoisonEffect, DynamicEffect> {
 public:
  float damagePerSec = 0;
  bool isBurn = false;
  LifeHandle<BaseUnit> shooter;  // credited with the damage; set before Init

  void SetData(float time, engine::Vec3 position, BaseUnit* unit, float size, bool burn, float damage);
  void Init() override;

 private:
  void Tick();
};

// Slows an enemy bearer by a percent; gives back exactly the speed it took,
// so a rage or another stat change running meanwhile keeps its own share.
class SlowEffect : public engine::ComponentT<SlowEffect, DynamicEffect> {
 public:
  float ratio = 1;

  void SetSlowData(float slowAmount, float duration, BaseUnit* enemy);
  void Init() override;
  void Expire() override;

 private:
  float slowAmount_ = 0;
  float taken_ = 0;
};

// A mark on an enemy: when the bearer dies while marked, in the life it was
// marked in, an area hit goes off where it fell. It leaves with the bearer's
// deactivation like every attached effect.
class MagicMarkEffect : public engine::ComponentT<MagicMarkEffect, DynamicEffect> {
 public:
  int damageEffect = 0;  // id of the area hit in the bullet pool
  float damage = 0;
  float region = 0;
  float time = 0;
  DamageType damageType = DamageType::MAGIC;
  AttackType attackType = AttackType::AOE;
  LifeHandle<BaseUnit> shooter;
  double timePrevious = 0;
  float timeExplode = 0;
  std::vector<engine::AudioClipRef> explodeSound;

  void SetData(float amount, float radius, float duration, float explodeTime, DamageType type, AttackType attack,
               BaseUnit* source, BaseUnit* enemy);
  void Init() override;
  void Expire() override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  engine::Vec3 AttachPoint(const BaseUnit& bearer) const override;
};
