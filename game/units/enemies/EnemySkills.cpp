/*
 * Gives regular enemies their skills: a stun slam run by animation messages, and on-hit effects
 * run by the enemy's damage event. The slam switches its sensor on at the cast and reads the units
 * it holds when the impact message comes. The on-hit skills check readiness, start the cooldown
 * and then take an effect from the pool, which they fill before Init.
 */
#include "game/units/enemies/EnemySkills.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/units/effects/BuffEffects.h"
#include "game/units/effects/StatusEffects.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/sensors/RangeUnit.h"

void EnemyTrollSkill0::SetData(const LocalData::SkillData& row) {
  BaseSkillEnemy::SetData(row);
  auto* sensor = range.Get();
  if (!sensor) return;
  if (auto* circle = sensor->myCircle.Get()) circle->SetRadius(data.region);
  sensor->gameObject().SetActive(false);
}

void EnemyTrollSkill0::PlaySkill() {
  StartCooldown();
  list.clear();
  if (auto* owner = Owner()) owner->SetTrigger("skill0");
  // Switched on at the cast so that the sensor can gather units before the impact reads its list.
  if (auto* sensor = range.Get()) sensor->gameObject().SetActive(true);
}

void EnemyTrollSkill0::PlayEffect() {
  BaseEnemy* owner = Owner();
  if (!owner) return;
  if (auto* effect = EnemyEffects::Take<BaseEffect>(skillEffect)) {
    effect->SetPosition(owner->Position());
    effect->gameObject().SetActive(true);
    effect->Init();
  }
  owner->PlaySkillSound(0);
}

void EnemyTrollSkill0::ReadySkill() {
  if (auto* sensor = range.Get()) {
    for (BaseUnit* unit : sensor->list) {
      // Flying units are skipped; when the pool has no stun to give, that unit goes without and
      // the rest are still tried.
      if (!unit || unit->HasType(UnitType::FLY)) continue;
      auto* stun = EnemyEffects::Take<DynamicEffect>(stunEffect);
      if (!stun) continue;
      stun->SetTarget(unit);
      stun->liveTime = data.time;
      stun->typePoint = DynamicEffect::EFFECT_POINT::HEAD;
      stun->Init();
    }
  }
  // Stands outside the sensor check, so the animation flag is cleared even when there is no sensor
  // or nobody was hit.
  if (auto* owner = Owner()) owner->isAnim = false;
}

bool EnemyTrollSkill0::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kPlayEffect("PlayEffect");
  static const engine::MessageId kReadySkill("ReadySkill");
  if (msg == kPlayEffect) {
    PlayEffect();
    return true;
  }
  if (msg == kReadySkill) {
    ReadySkill();
    return true;
  }
  return BaseSkillEnemy::HandleMessage(msg, arg);
}

void EnemyTrollSkill0::VisitFields(engine::FieldVisitor& v) {
  BaseSkillEnemy::VisitFields(v);
  v.Field("stunEffect", stunEffect);
  v.Field("skillEffect", skillEffect);
  v.Field("range", range);
}

void EnemyWargSkill0::Start() {
  if (auto* owner = Owner()) owner->OnDealDamage.Add(this, &EnemyWargSkill0::HandleOnDealDamage);
}

void EnemyWargSkill0::HandleOnDealDamage(float, DamageType, AttackType attack, BaseUnit*, BaseUnit* victim) {
  // These tests come before the cooldown starts, so a ranged hit or a dead victim does not use up
  // the skill.
  if (!victim || victim->isDead || attack != AttackType::MELEE || !isReady) return;
  StartCooldown();
  auto* bleed = EnemyEffects::Take<BleedEffect>(bleedEffect);
  if (!bleed) return;
  bleed->SetTarget(victim);
  bleed->liveTime = data.time;
  bleed->damageBleed = data.value;
  bleed->Init();
}

void EnemyWargSkill0::VisitFields(engine::FieldVisitor& v) {
  BaseSkillEnemy::VisitFields(v);
  v.Field("bleedEffect", bleedEffect);
}

void EnemyGreenSpiderSkill0::SetData(const LocalData::SkillData& row) {
  BaseSkillEnemy::SetData(row);
  BaseEnemy* owner = Owner();
  if (!owner) return;
  // Removing first leaves a single subscription when a reused enemy is given its row again.
  owner->OnDealDamage.Remove(this, &EnemyGreenSpiderSkill0::HandleOnDealDamage);
  owner->OnDealDamage.Add(this, &EnemyGreenSpiderSkill0::HandleOnDealDamage);
}

void EnemyGreenSpiderSkill0::HandleOnDealDamage(float, DamageType, AttackType, BaseUnit*, BaseUnit* victim) {
  if (!isReady || !victim || victim->isDead) return;
  StartCooldown();
  // The red spider overrides only this step and keeps the readiness check, the cooldown and the
  // subscription.
  Afflict(*victim);
}

void EnemyGreenSpiderSkill0::Afflict(BaseUnit& victim) {
  auto* poison = EnemyEffects::Take<PoisonEffect>(kPoisonEffect);
  if (!poison) return;
  poison->SetData(data.time, victim.Position(), &victim, 1, false, data.value_per_time);
  poison->Init();
}

void EnemyRedSpiderSkill0::Afflict(BaseUnit& victim) {
  auto* bleed = EnemyEffects::Take<BleedEffect>(kBleedEffect);
  if (!bleed) return;
  bleed->SetData(data.time, victim.Position(), &victim, 1, data.value_per_time);
  bleed->Init();
}
