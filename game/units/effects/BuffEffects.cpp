/*
 * Changes a bearer's stats or state for a while and, where there is something to undo, takes the
 * change back. The usual path is to set the target and lifetime, run DynamicEffect::Init, stop if
 * the effect was refused, and only then touch the bearer. Expire reverses the change and hands
 * over to the base, which detaches and pools the effect. Stat amounts are stored in the effect, so
 * what is returned equals what was taken even if other effects moved the same stat meanwhile.
 */
#include "game/units/effects/BuffEffects.h"

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/events/InvokeCallbackUtils.h"

namespace {
Invoke::IInvoke* Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }
}  // namespace

void ArmorUpEffect::Init(BaseUnit* unit, float duration, float armor, float resistance) {
  SetTarget(unit);
  liveTime = duration;
  armorBonus = armor;
  resisBonus = resistance;
  DynamicEffect::Init();
  // The base Init has already pooled a refused effect, and target() may be null, so the bearer
  // must not be touched.
  if (!isAcceptable) return;
  target()->armor += armorBonus;
  target()->resistance += resisBonus;
}

void ArmorUpEffect::Expire() {
  // IsAttached is false for an effect that was refused or has already left, so the bonus cannot
  // come off twice. target() is null once the bearer is in another life, which never received the
  // bonus.
  if (BaseUnit* bearer = IsAttached() ? target() : nullptr) {
    bearer->armor -= armorBonus;
    bearer->resistance -= resisBonus;
  }
  DynamicEffect::Expire();
}

void BerserkEffect::Init(BaseUnit* unit, float damageFraction, float speedFraction, float penaltyFraction,
                         float duration) {
  SetTarget(unit);
  liveTime = duration;
  applied_ = false;
  // The amounts below read the unit, so a null one goes straight to the base Init, which refuses
  // and pools the effect.
  if (!unit) {
    DynamicEffect::Init();
    return;
  }
  // Minimum and maximum rise by the same share of their average: 10 to 20 with a fraction of 0.5
  // gains 7.5 on both ends, giving 17.5 to 27.5.
  damageBonus = (unit->maxDamage + unit->minDamage) * 0.5f * damageFraction;
  rangeDamageBonus = (unit->maxRangedDamage + unit->minRangedDamage) * 0.5f * damageFraction;
  // A lower attackSpeed is a faster attack. With a base of 1 and a fraction of 0.25 the cut is
  // 0.2, leaving 0.8; 1 / 0.8 is 1.25, the same factor the animator gets below.
  speedBonus = unit->maxAttackSpeed * speedFraction / (speedFraction + 1);
  armorPenalty = unit->maxArmor * penaltyFraction;
  resistPenalty = unit->maxResistance * penaltyFraction;
  DynamicEffect::Init();
  if (!isAcceptable) return;
  BaseUnit& b = *target();
  b.minDamage += damageBonus;
  b.maxDamage += damageBonus;
  b.minRangedDamage += rangeDamageBonus;
  b.maxRangedDamage += rangeDamageBonus;
  b.attackSpeed -= speedBonus;
  b.armor -= armorPenalty;
  b.resistance -= resistPenalty;
  if (auto* anim = b.myAnim.Get()) anim->SetFloat("attack_speed", speedFraction + 1);
  SetSize(UnitSizeConstants::GetUnitSize(b.mySize));
  // Set both ways, since a pooled effect may have been hidden on a soldier in its last use.
  if (auto* r = myRenderer.Get()) r->SetEnabled(!dynamic_cast<ISoldierUnit*>(&b));
  applied_ = true;
}

void BerserkEffect::Expire() {
  BaseUnit* b = IsAttached() && applied_ ? target() : nullptr;
  if (b) {
    b->minDamage -= damageBonus;
    b->maxDamage -= damageBonus;
    b->minRangedDamage -= rangeDamageBonus;
    b->maxRangedDamage -= rangeDamageBonus;
    b->attackSpeed += speedBonus;
    b->armor += armorPenalty;
    b->resistance += resistPenalty;
    if (auto* anim = b->myAnim.Get()) {
      anim->SetFloat("attack_speed", 1);
      // Only soldiers' controllers have the flag (their own skill raises it); an area's
      // buff also reaches units whose controllers lack it.
      if (const int berserk = engine::AnimatorHash("berserk"); anim->HasParameter(berserk)) anim->SetBool(berserk, false);
    }
  }
  applied_ = false;
  DynamicEffect::Expire();
}

void WeakenEffect::Init(BaseUnit* unit, float amount, float time) {
  SetTarget(unit);
  liveTime = time;
  weakenAmount = amount;
  // Cleared first so that a refused effect keeps no amounts from an earlier use.
  damageMinReduce = damageMaxReduce = rangedMinDamageReduce = rangeMaxDamageReduce = 0;
  DynamicEffect::Init();
  if (!isAcceptable) return;
  BaseUnit& b = *target();
  // Measured on the current damage, not the base: 20 with an amount of 0.3 loses 6 and becomes 14,
  // and Expire gives back that 6.
  damageMinReduce = b.minDamage * amount;
  damageMaxReduce = b.maxDamage * amount;
  rangedMinDamageReduce = b.minRangedDamage * amount;
  rangeMaxDamageReduce = b.maxRangedDamage * amount;
  b.minDamage -= damageMinReduce;
  b.maxDamage -= damageMaxReduce;
  b.minRangedDamage -= rangedMinDamageReduce;
  b.maxRangedDamage -= rangeMaxDamageReduce;
}

void WeakenEffect::Expire() {
  if (BaseUnit* b = IsAttached() ? target() : nullptr) {
    b->minDamage += damageMinReduce;
    b->maxDamage += damageMaxReduce;
    b->minRangedDamage += rangedMinDamageReduce;
    b->maxRangedDamage += rangeMaxDamageReduce;
  }
  damageMinReduce = damageMaxReduce = rangedMinDamageReduce = rangeMaxDamageReduce = 0;
  DynamicEffect::Expire();
}

void SilentEffect::Init(float armorPercent, float resistPercent, float time, BaseUnit* unit) {
  SetTarget(unit);
  liveTime = time;
  // A percent of the base armour: 40 at 25 percent gives 10. This runs before the base Init has
  // refused a null unit, hence the check.
  armorReduced = unit ? unit->maxArmor * armorPercent / 100 : 0;
  resistReduced = unit ? unit->maxResistance * resistPercent / 100 : 0;
  DynamicEffect::Init();
  if (!isAcceptable) return;
  target()->armor -= armorReduced;
  target()->resistance -= resistReduced;
  target()->SetSilent(true);
}

void SilentEffect::Expire() {
  if (BaseUnit* b = IsAttached() ? target() : nullptr) {
    b->armor += armorReduced;
    b->resistance += resistReduced;
    b->SetSilent(false);
  }
  DynamicEffect::Expire();
}

void BleedEffect::SetData(float time, engine::Vec3 position, BaseUnit* unit, float size, float damagePerSec) {
  DynamicEffect::SetData(time, position, unit, size);
  damageBleed = damagePerSec;
}

void BleedEffect::Init() {
  DynamicEffect::Init();
  if (isAcceptable) target()->OnAttack.Add(this, &BleedEffect::HandleOnAttack);
}

void BleedEffect::HandleOnAttack(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
  BaseUnit* b = target();
  // The damage is dealt once per attack of the bearer, and the null attacker names no unit as its
  // source.
  if (b) b->OnGetAttacked.Invoke(damageBleed, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, b);
}

void BleedEffect::Expire() {
  // Unsubscribing comes before the base Expire, which clears the attachment this check relies on.
  if (BaseUnit* b = IsAttached() ? target() : nullptr) b->OnAttack.Remove(this, &BleedEffect::HandleOnAttack);
  DynamicEffect::Expire();
}

void HealingEffect::Init() {
  DynamicEffect::Init();
  if (!isAcceptable) return;
  // No Expire override is needed: the base cancels this repeating timer, and health already given
  // stays.
  if (auto* invoke = Scheduler()) invoke->InvokeRepeating(this, &HealingEffect::Heal, 1, 1);
}

void HealingEffect::Heal() {
  BaseUnit* b = target();
  if (!b || b->isDead || b->health >= b->maxHealth) return;
  // Healing travels as negative damage: a healPerSec of 5 is sent as -5.
  b->EventTakeDamage(-healPerSec, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, b);
  if (auto* anim = myAnim.Get()) anim->SetTrigger("idle");
}

void ImmortalEffect::Init() {
  DynamicEffect::Init();
  if (!isAcceptable) return;
  BaseUnit* b = target();
  // Without a positive lifetime the base arms no expiry, so the flag would have no timer to end
  // it; such an effect is removed at once.
  if (b->isDead || liveTime <= 0) {
    OnGetRemove();
    return;
  }
  b->SetImportal(true);
  // If the base halved the expiry on a boss, Expire comes first and its CancelInvoke drops this
  // timer.
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &ImmortalEffect::EndImmortal, liveTime);
}

void ImmortalEffect::EndImmortal() {
  if (BaseUnit* b = target()) b->SetImportal(false);
}

void ImmortalEffect::Expire() {
  if (BaseUnit* b = IsAttached() ? target() : nullptr) b->SetImportal(false);
  DynamicEffect::Expire();
}
