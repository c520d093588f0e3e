// The skills of the regular enemies: the troll's slam that stuns what stands
// around it, the warg's bleeding bite, and the spiders' poison and bleeding
// hits. The bite and the hits are passive: they hook the enemy's dealt damage.
#pragma once

#include <string>
#include <vector>

#include "game/foundation/Log.h"
#include "game/units/effects/DynamicEffect.h"
#include "game/units/effects/EffectSpawner.h"
#include "game/units/enemies/BaseSkillEnemy.h"
#include "game/units/UnitTypes.h"

class BaseUnit;
class RangeUnit;

namespace EnemyEffects {
// An effect of that id and kind from the pool; null (logged) when there is
// none or its template is of another kind.
template <class T>
T* Take(int id) {
  EffectSpawner* pool = EffectSpawner::Instance;
  if (!pool) return nullptr;
  BaseEffect* effect = pool->GetEffect(id);
  if (!effect) return nullptr;
  auto* kind = dynamic_cast<T*>(effect);
  if (!kind) {
    Log::Error("[Enemy] effect " + std::to_string(id) + " is not of the kind a skill needs");
    effect->PushEffect();
  }
  return kind;
}
}  // namespace EnemyEffects

// Active: a stun on every ground unit inside its circle at the slam's impact.
class EnemyTrollSkill0 : public engine::ComponentT<EnemyTrollSkill0, BaseSkillEnemy> {
 public:
  int stunEffect = 12;   // StunEffect id in the effect pool
  int skillEffect = 60;  // the slam's visual
  engine::Handle<RangeUnit> range;
  std::vector<BaseUnit*> list;  // emptied on each cast; nothing reads it

  // The circle takes the row's region and is switched off until a cast.
  void SetData(const LocalData::SkillData& row) override;
  // Starts the cooldown and the slam; the circle is switched on and stays on.
  void PlaySkill() override;
  // Animation events: the slam's visual, then its impact.
  void PlayEffect();
  void ReadySkill();
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// Passive: a melee hit that takes health makes the victim bleed, then cools down.
class EnemyWargSkill0 : public engine::ComponentT<EnemyWargSkill0, BaseSkillEnemy> {
 public:
  int bleedEffect = 36;

  // Subscribes once the enemy has wired its own handlers.
  void Start() override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void HandleOnDealDamage(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
};

// Passive: any dealt hit poisons the victim (effect 21), then cools down.
class EnemyGreenSpiderSkill0 : public engine::ComponentT<EnemyGreenSpiderSkill0, BaseSkillEnemy> {
 public:
  static constexpr int kPoisonEffect = 21;

  // Also subscribes to the enemy's dealt damage, once however often it is called.
  void SetData(const LocalData::SkillData& row) override;

 protected:
  virtual void Afflict(BaseUnit& victim);

 private:
  void HandleOnDealDamage(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
};

// Passive: as the green spider's, with a bleeding (effect 36).
class EnemyRedSpiderSkill0 : public engine::ComponentT<EnemyRedSpiderSkill0, EnemyGreenSpiderSkill0> {
 public:
  static constexpr int kBleedEffect = 36;

 protected:
  void Afflict(BaseUnit& victim) override;
};
