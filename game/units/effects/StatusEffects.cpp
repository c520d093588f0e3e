/*
 * Applies timed changes to a unit and takes them back. DynamicEffect::Init decides first whether
 * the arrival is accepted; the stat and stun effects then change the bearer and note what is
 * needed to undo it. Their Expire reverses the change only while the effect is attached and the
 * target handle still resolves, and calls the base Expire last. Poison works through a repeating
 * tick instead, and the magic mark does its work in Expire, when the bearer has died.
 */
#include "game/units/effects/StatusEffects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "game/battle/flow/HeroUtils.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/units/UnitHooks.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/InvokeCallbackUtils.h"

namespace {
Invoke::IInvoke* Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }
}  // namespace

// Stun

void StunEffect::SetStunData(float t, engine::Vec3 position, bool isFlip, BaseUnit* unit, float size) {
  liveTime = t;
  SetPosition(position);
  SetTarget(unit);
  SetSize(size);
  SetDirection(isFlip);
}

void StunEffect::Init() {
  DynamicEffect::Init();
  // A refused effect must not touch the bearer; target() is dereferenced only after this check.
  if (!isAcceptable) return;
  BaseUnit& bearer = *target();
  auto* anim = bearer.myAnim.Get();
  if (auto* enemy = dynamic_cast<BaseEnemy*>(&bearer)) enemy->ResetAnimMove();
  if (anim && (dynamic_cast<BaseEnemy*>(&bearer) || dynamic_cast<ISoldierUnit*>(&bearer))) anim->SetTrigger("idle");
  bearer.SetStun(true);
  // Heroes also get the duration through their own interface, and Expire ends that part with
  // ExpireStun.
  if (auto* hero = dynamic_cast<IHeroStun*>(&bearer)) hero->SetStun(liveTime);
}

void StunEffect::Expire() {
  if (IsAttached()) {
    if (BaseUnit* bearer = target()) {
      bearer->SetStun(false);
      if (auto* hero = dynamic_cast<IHeroStun*>(bearer)) hero->ExpireStun();
      auto* enemy = dynamic_cast<BaseEnemy*>(bearer);
      // Only an enemy that was moving or has no target goes back to its walk animation; one
      // standing in a fight keeps its pose, and a dead one gets no trigger.
      const bool walks = enemy && (enemy->AIState == BaseEnemy::AI_STATE::MOVE || !enemy->target);
      if (walks && !enemy->isDead)
        if (auto* anim = enemy->myAnim.Get()) anim->SetTrigger("move");
    }
  }
  DynamicEffect::Expire();
}

// Armour cut

void ArmorReduceEffect::Init(BaseUnit* unit, float reduce, int most) {
  SetTarget(unit);
  armorReduce = reduce;
  // A limit below 1 is raised to 1, so the first cut always fits under it.
  maxStack = std::max(most, 1);
  // Must be zero before AddStack below, or stacks from an earlier use of this object would be
  // given back in Expire.
  stack = 0;
  DynamicEffect::Init();
  if (isAcceptable) AddStack();
}

void ArmorReduceEffect::HandleOnNewEffectAdded(DynamicEffect* newcomer) {
  // Newcomers with another id, or already refused, are left alone. The newcomer's own amount is
  // not read: each stack is worth this effect's armorReduce. With a reduce of 5 and a limit of 3,
  // the first three arrivals take 15 in all and a fourth is refused without taking more.
  if (!newcomer || newcomer == this || !newcomer->isAcceptable || newcomer->id != id) return;
  // Same cut again: one more stack at most, whether or not the template says stackable.
  newcomer->isAcceptable = false;
  if (stack < maxStack) AddStack();
}

void ArmorReduceEffect::AddStack() {
  BaseUnit* bearer = target();
  if (!bearer) return;
  // Not clamped at zero: the values may go negative, so that the sum added in Expire matches what
  // was taken.
  bearer->armor -= armorReduce;
  bearer->resistance -= armorReduce;
  ++stack;
}

void ArmorReduceEffect::Expire() {
  if (IsAttached()) {
    if (BaseUnit* bearer = target()) {
      bearer->armor += armorReduce * static_cast<float>(stack);
      bearer->resistance += armorReduce * static_cast<float>(stack);
    }
  }
  // Cleared only after the sum above has used it.
  stack = 0;
  DynamicEffect::Expire();
}

// Stat change

float AffectStatEffect::ClampMovespeed(float speed) { return HeroUtils::ClampMovespeed(speed); }

float AffectStatEffect::ClampAttackSpeed(float interval) { return HeroUtils::ClampAttackSpeed(interval); }

void AffectStatEffect::SetAffectData(float amount, bool percent, BaseUnit* source, BaseUnit* unit,
                                     EFFECT_TYPE effectType, StatType stat, bool increase, float duration) {
  value = amount;
  isPercent = percent;
  shooter = LifeHandle<BaseUnit>(source);
  SetTarget(unit);
  myType = effectType;
  statType = stat;
  isIncrease = increase;
  time = duration;
}

void AffectStatEffect::Init() {
  // Cleared before anything is applied, because Apply leaves an amount untouched when it skips a
  // damage stat, and GiveBack subtracts all four.
  affectValue = minDamageValue = maxDamageValue = minRangeDamageValue = maxRangeDamageValue = 0;
  liveTime = 0;  // `time` is the whole duration
  DynamicEffect::Init();
  if (!isAcceptable) return;
  Apply(*target());
  // Without a positive duration no timer is armed here, so the change stays until something else
  // calls Expire.
  if (time <= 0) {
    Log::Warning("[Effect] effect time:" + std::to_string(time));
    return;
  }
  // Its own duration: armed directly, so a boss does not halve it.
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &DynamicEffect::Expire, time);
}

void AffectStatEffect::Apply(BaseUnit& u) {
  const float a = isIncrease ? value : -value;
  // Used for the four damage stats. A stat at 0 or below is skipped, so a unit without ranged
  // damage gains none. A 0.5 percent increase on 40 remembers 20 and leaves 60.
  auto grow = [&](float& stat, float& remembered) {
    if (stat <= 0) return;
    remembered = isPercent ? a * stat : a;
    stat += remembered;
  };
  switch (statType) {
    case StatType::HEALTH: {
      affectValue = isPercent ? a * u.health : a;
      // A lowering never takes the last point: a timed effect does not kill.
      if (u.health + affectValue < 1) affectValue = std::min(0.0f, 1 - u.health);
      u.health += affectValue;
      break;
    }
    case StatType::MOVE_SPEED: {
      const float before = u.moveSpeed;
      u.moveSpeed = ClampMovespeed(before + (isPercent ? before * a : a));
      // The difference after clamping is stored, not the requested amount; otherwise a change cut
      // short by the limit would be given back too large.
      affectValue = u.moveSpeed - before;
      break;
    }
    case StatType::ATTACK_SPEED: {
      const float before = u.attackSpeed;
      // attackSpeed is an interval, so a smaller number means faster attacks. A percent value of
      // 0.25 gives 1 - 1 / 1.25 = 0.2: an interval of 2 drops by 0.4 to 1.6, if the clamp allows
      // it.
      const float change = isPercent ? before * (1 - 1 / (1 + std::fabs(value))) : a;
      u.attackSpeed = ClampAttackSpeed(before - change);
      affectValue = u.attackSpeed - before;
      break;
    }
    case StatType::ARMOR:
      affectValue = isPercent ? a * u.armor : a;
      u.armor += affectValue;
      break;
    case StatType::RESISTANCE:
      affectValue = isPercent ? a * u.resistance : a;
      u.resistance += affectValue;
      break;
    case StatType::DAMAGE:
      grow(u.minDamage, minDamageValue);
      grow(u.maxDamage, maxDamageValue);
      grow(u.minRangedDamage, minRangeDamageValue);
      grow(u.maxRangedDamage, maxRangeDamageValue);
      break;
    case StatType::CRIT_RATE:
      // Turns a fraction into whole points, since critChance is changed by an int: 0.125 gives
      // 12.5, which rounds to 13. The rounded figure is stored, so the same 13 comes off later.
      affectValue = std::round(a * 100);
      u.critChance += static_cast<int>(affectValue);
      break;
    case StatType::CRIT_DAMAGE:
      // A flat amount is a fraction scaled to points, so 0.5 adds 50; a percent is taken from the
      // current value.
      affectValue = isPercent ? u.critDamage * a : a * 100;
      u.critDamage += affectValue;
      break;
    case StatType::LIFE_STEAL:
      affectValue = a;
      u.lifeSteal += a;
      break;
  }
}

void AffectStatEffect::GiveBack(BaseUnit& u) {
  switch (statType) {
    case StatType::HEALTH:
      // The dead keep their 0; the living keep at least their last point.
      if (!u.isDead) u.health = std::max(u.health - affectValue, std::min(u.health, 1.0f));
      break;
    case StatType::MOVE_SPEED:
      u.moveSpeed -= affectValue;
      break;
    case StatType::ATTACK_SPEED:
      u.attackSpeed -= affectValue;
      break;
    case StatType::ARMOR:
      u.armor -= affectValue;
      break;
    case StatType::RESISTANCE:
      u.resistance -= affectValue;
      break;
    case StatType::DAMAGE:
      // Always back, even a stat this cut to 0.
      u.minDamage -= minDamageValue;
      u.maxDamage -= maxDamageValue;
      u.minRangedDamage -= minRangeDamageValue;
      u.maxRangedDamage -= maxRangeDamageValue;
      break;
    case StatType::CRIT_RATE:
      u.critChance -= static_cast<int>(std::round(affectValue));
      break;
    case StatType::CRIT_DAMAGE:
      u.critDamage -= affectValue;
      break;
    case StatType::LIFE_STEAL:
      u.lifeSteal -= affectValue;
      break;
  }
}

void AffectStatEffect::Expire() {
  if (IsAttached())
    if (BaseUnit* bearer = target()) GiveBack(*bearer);
  // Once zeroed, the same amounts cannot be given back again.
  affectValue = minDamageValue = maxDamageValue = minRangeDamageValue = maxRangeDamageValue = 0;
  DynamicEffect::Expire();
}

// Poison

void PoisonEffect::SetData(float t, engine::Vec3 position, BaseUnit* unit, float size, bool burn, float damage) {
  DynamicEffect::SetData(t, position, unit, size);
  isBurn = burn;
  damagePerSec = damage;
}

void PoisonEffect::Init() {
  DynamicEffect::Init();
  if (!isAcceptable) return;
  // Until here damagePerSec holds a share for a burn; from here on it holds points. A share of
  // 0.02 on 500 maximum health becomes 10 a tick. SetData must supply the share anew before
  // another Init, or the points would be multiplied again.
  if (isBurn) damagePerSec = target()->maxHealth * damagePerSec;
  // The first tick has no delay, and the next ones follow one second apart.
  if (auto* invoke = Scheduler()) invoke->InvokeRepeating(this, &PoisonEffect::Tick, 0, 1);
}

void PoisonEffect::Tick() {
  BaseUnit* bearer = target();
  // A dead or lost bearer only skips the tick; the repeating timer is not stopped here.
  if (!bearer || bearer->isDead) return;
  bearer->EventGetAttacked(damagePerSec, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, shooter.Get(), bearer);
}

// Slow

void SlowEffect::SetSlowData(float slowAmount, float duration, BaseUnit* enemy) {
  slowAmount_ = slowAmount;
  liveTime = duration;
  SetTarget(enemy);
}

void SlowEffect::Init() {
  // Zeroed ahead of both early returns, so a refused slow, or one on a unit that is not an enemy,
  // has nothing to give back.
  taken_ = 0;
  DynamicEffect::Init();
  if (!isAcceptable) return;
  // A slow of 30 gives a ratio of 0.7: a speed of 2 loses 0.6 and becomes 1.4.
  ratio = std::fabs(1 - slowAmount_ * 0.01f);
  BaseUnit& bearer = *target();
  if (!dynamic_cast<Gameplay::IBattleEnemy*>(&bearer)) return;
  taken_ = bearer.moveSpeed - bearer.moveSpeed * ratio;
  bearer.moveSpeed -= taken_;
  if (auto* anim = bearer.myAnim.Get()) anim->SetFloat("move_speed", anim->speed() * ratio);
}

void SlowEffect::Expire() {
  BaseUnit* bearer = IsAttached() ? target() : nullptr;
  if (bearer && dynamic_cast<Gameplay::IBattleEnemy*>(bearer)) {
    auto* anim = bearer->myAnim.Get();
    // The animation parameter goes back to 1 rather than to a remembered value; only the movement
    // speed is restored by amount.
    if (anim && bearer->gameObject().activeInHierarchy()) anim->SetFloat("move_speed", 1);
    bearer->moveSpeed += taken_;
  }
  taken_ = 0;
  DynamicEffect::Expire();
}

// Magic mark

void MagicMarkEffect::SetData(float amount, float radius, float duration, float explodeTime, DamageType type,
                              AttackType attack, BaseUnit* source, BaseUnit* enemy) {
  damage = amount;
  region = radius;
  time = duration;
  liveTime = duration;
  timeExplode = explodeTime;
  damageType = type;
  attackType = attack;
  shooter = LifeHandle<BaseUnit>(source);
  SetTarget(enemy);
}

void MagicMarkEffect::Init() {
  DynamicEffect::Init();
  timePrevious = engine().time().time();
}

engine::Vec3 MagicMarkEffect::AttachPoint(const BaseUnit& bearer) const {
  if (typePoint == EFFECT_POINT::BOT) return bearer.Position();
  return DynamicEffect::AttachPoint(bearer);
}

void MagicMarkEffect::Expire() {
  // target() is null once the bearer is in another life: a mark never blasts there.
  BaseUnit* bearer = IsAttached() ? target() : nullptr;
  // Guards against a late removal: a mark of 5 seconds set at 100 can still blast at 104, but not
  // at 106. If the bearer is alive when the mark ends, there is no blast either.
  const bool inTime = engine().time().time() - timePrevious <= static_cast<double>(time);
  if (bearer && bearer->isDead && inTime && AreaHooks::areaHit) {
    AreaHooks::areaHit->Blast(damageEffect, bearer->Position(), damage, region, damageType, attackType, shooter.Get(),
                              bearer, 0.18f, timeExplode);
    if (!explodeSound.empty() && SoundManager::Instance) {
      // The upper bound is exclusive, so three sounds give an index from 0 to 2.
      const int pick = RandomUtils::Range(0, static_cast<int>(explodeSound.size()));
      SoundManager::Instance->PlaySound(explodeSound[static_cast<size_t>(pick)]);
    }
  }
  DynamicEffect::Expire();
  // Cleared last, because the attachment check and the blast above need the target.
  SetTarget(nullptr);
}

void MagicMarkEffect::VisitFields(engine::FieldVisitor& v) {
  DynamicEffect::VisitFields(v);
  v.Field("damageEffect", damageEffect);
}
