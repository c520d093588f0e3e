/*
 * Carries out the hits, stats and effect removal that fighting units share. Each combat handler
 * does one step and then invokes the next event on the attacker or the victim, so a hit is
 * finished when the first Invoke returns. SetData copies configured numbers into the base values
 * and Init copies the bases into the current ones, so new data takes full effect only after Init.
 * TakeDamage changes health and isDead, while the handler around it measures the loss and reports
 * it.
 */
#include "game/units/BaseUnit.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/hud/UIManager.h"
#include "game/config/units/UnitData.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/units/UnitHooks.h"
#include "game/units/effects/DynamicEffect.h"

void BaseUnit::Awake() {
  OnAttack.Add(this, &BaseUnit::HandleOnAttack);
  OnGetAttacked.Add(this, &BaseUnit::HandleOnGetAttacked);
  OnDealDamage.Add(this, &BaseUnit::HandleOnDealDamage);
  OnTakeDamage.Add(this, &BaseUnit::HandleOnTakeDamage);
  OnGetKilled.Add(this, &BaseUnit::HandleOnGetKilled);
  OnKill.Add(this, &BaseUnit::HandleOnKill);
  OnCrit.Add(this, &BaseUnit::HandleOnCrit);
  // Room for a crowd in sight and a few effects up front: a pooled unit's first
  // fights do not grow them.
  enemyInSight.reserve(64);
  myEffects.reserve(8);
  removing_.reserve(8);  // as many as a unit carries before its list grows
  OnNewEffectAdded.Reserve(8);
  OnGetKilled.Reserve(16);  // its own handler, the effects it wears and the sensors that watch it
}

void BaseUnit::EventAttack(float d, DamageType t, AttackType a, BaseUnit* attacker, BaseUnit* victim) {
  OnAttack.Invoke(d, t, a, attacker, victim);
}
void BaseUnit::EventGetAttacked(float d, DamageType t, AttackType a, BaseUnit* attacker, BaseUnit* victim) {
  OnGetAttacked.Invoke(d, t, a, attacker, victim);
}
void BaseUnit::EventTakeDamage(float d, DamageType t, AttackType a, BaseUnit* attacker, BaseUnit* victim) {
  OnTakeDamage.Invoke(d, t, a, attacker, victim);
}
void BaseUnit::EventDealDamage(float d, DamageType t, AttackType a, BaseUnit* attacker, BaseUnit* victim) {
  OnDealDamage.Invoke(d, t, a, attacker, victim);
}
// Only tells the listeners: health and isDead stay as they are, since TakeDamage is what sets
// them.
void BaseUnit::EventGetKilled(float d, DamageType t, AttackType a, BaseUnit* attacker, BaseUnit* victim) {
  OnGetKilled.Invoke(d, t, a, attacker, victim);
}
void BaseUnit::EventKill(float d, DamageType t, AttackType a, BaseUnit* attacker, BaseUnit* victim) {
  OnKill.Invoke(d, t, a, attacker, victim);
}
void BaseUnit::EventOnCrit(float d, DamageType t, AttackType a, BaseUnit* attacker, BaseUnit* victim) {
  OnCrit.Invoke(d, t, a, attacker, victim);
}

// The raised damage goes both to OnCrit and to the victim: 40 with critDamage 50 becomes 40 + 40 *
// 50 / 100 = 60. Without a victim the crit is still announced, but no hit follows.
void BaseUnit::HandleOnAttack(float damage, DamageType t, AttackType a, BaseUnit* attacker, BaseUnit* victim) {
  const int roll = RandomUtils::Range(0, 100);
  if (roll < critChance) {
    damage += damage * critDamage / 100.0f;
    OnCrit.Invoke(damage, t, a, attacker, victim);
  }
  if (victim) victim->OnGetAttacked.Invoke(damage, t, a, attacker, victim);
}

void BaseUnit::HandleOnCrit(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
  if (UnitHooks::effects) UnitHooks::effects->ShowText(TEXT_TYPE::CRIT, Position() + effectHeadPoint);
}

void BaseUnit::HandleOnGetAttacked(float d, DamageType t, AttackType a, BaseUnit* attacker, BaseUnit* victim) {
  // A dead unit ends the chain here, so a late hit brings no second OnGetKilled.
  if (isDead) return;
  OnTakeDamage.Invoke(d, t, a, attacker, victim);
}

void BaseUnit::HandleOnTakeDamage(float d, DamageType t, AttackType a, BaseUnit* attacker, BaseUnit* victim) {
  // The event's target is this unit whenever the chain started it; a caller
  // passing another target is read as it stands.
  BaseUnit* hit = victim ? victim : this;
  // The loss is read from health, not from the damage passed in, so armour, immortality and the
  // limits on health are already counted. A direct hit of 50 on 30 health reports 30; a direct
  // heal of -20 at 90 of 100 health reports -10.
  const float before = hit->health;
  TakeDamage(d, t, a, attacker, victim);
  const float lost = before - hit->health;
  // The attacker hears of the damage before the death is announced, though isDead is already set
  // on a unit this hit killed.
  if (attacker) attacker->OnDealDamage.Invoke(lost, t, a, attacker, victim);
  if (isDead) OnGetKilled.Invoke(lost, t, a, attacker, victim);
}

void BaseUnit::HandleOnDealDamage(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {}

void BaseUnit::HandleOnKill(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {}

void BaseUnit::HandleOnGetKilled(float d, DamageType t, AttackType a, BaseUnit* attacker, BaseUnit* victim) {
  if (attacker) attacker->OnKill.Invoke(d, t, a, attacker, victim);
  const int roll = RandomUtils::Range(0, 100);
  // Kills by area or by damage over time show no word, and the others only on a roll under 50. The
  // roll is drawn before this test, so each call uses one random number whatever the attack.
  if (a == AttackType::DAMAGE_OVER_TIME || a == AttackType::AOE || roll >= 50) return;
  // Also the word for a ranged kill that is neither PHYSICS nor MAGIC, as neither test below
  // matches it.
  TEXT_TYPE text = TEXT_TYPE::MELEE;
  if (a == AttackType::RANGED && t == DamageType::PHYSICS) text = TEXT_TYPE::BOW;
  if (a == AttackType::RANGED && t == DamageType::MAGIC) text = TEXT_TYPE::MAGIC;
  if (UnitHooks::effects) UnitHooks::effects->ShowText(text, Position() + effectHeadPoint);
}

float BaseUnit::EffectiveDamage(float damage, DamageType type, float armorValue, float resistanceValue,
                                float ignoreShare) {
  // The floor keeps the divisor at 1 or more; a defence of -100 would otherwise divide by zero.
  const float a = std::max(armorValue, kLowestDefence);
  const float r = std::max(resistanceValue, kLowestDefence);
  const float share = std::clamp(ignoreShare, 0.0f, 1.0f);
  switch (type) {
    case DamageType::PHYSICS:
      // Armour 25 turns 100 damage into 80, while armour -50 raises it to 200.
      return damage * 100.0f / (a + 100.0f);
    case DamageType::MAGIC:
      return damage * 100.0f / (r + 100.0f);
    case DamageType::DIRECT_IGNORE_RESISTANCE:
      // With resistance 100 and a share of 0.5, 90 damage gives 9000 / 150 = 60, where a plain
      // MAGIC hit would give 45. A negative resistance shrinks in the same way, which lowers the
      // damage.
      return damage * 100.0f / (r - r * share + 100.0f);
    case DamageType::DIRECT:
      break;
  }
  return damage;
}

float BaseUnit::GetDealDamage(float damage, DamageType type, AttackType attack) {
  if (!std::isfinite(damage)) return 0;
  if (type == DamageType::PHYSICS && attack == AttackType::MELEE && UnitHooks::effects)
    UnitHooks::effects->ShowHit(Position() + effectPoint);
  // The ignore share is read but not used up, so asking here does not take it from the coming hit.
  return EffectiveDamage(damage, type, armor, resistance, ignoreResistance_);
}

void BaseUnit::TakeDamage(float damage, DamageType type, AttackType attack, BaseUnit*, BaseUnit*) {
  if (!std::isfinite(damage) || isDead) return;
  // Negative damage passes, so an immortal unit can still be healed.
  if (isImportal_ && damage >= 0) return;
  const float effective = GetDealDamage(damage, type, attack);
  // Cleared only after the damage was worked out with it; hits of other types leave the share
  // waiting.
  if (type == DamageType::DIRECT_IGNORE_RESISTANCE) ignoreResistance_ = 0;
  health -= effective;
  // The cap at maxHealth is tried only on a living unit, and healing cannot undo a death, since
  // the dead are turned away above; Init starts a new life.
  if (health <= 0) {
    health = 0;
    isDead = true;
  } else if (health > maxHealth) {
    health = maxHealth;
  }
}

void BaseUnit::Attack() {
  if (!target || target->gameObject().IsDestroyQueued()) return;
  // The floor at zero keeps a negative damage range from healing the target.
  const float damage = std::max(RandomUtils::Range(minDamage, maxDamage), 0.0f);
  OnAttack.Invoke(damage, damageType, AttackType::MELEE, this, target);
}

void BaseUnit::Init() {
  health = maxHealth;
  moveSpeed = maxMoveSpeed;
  attackSpeed = maxAttackSpeed;
  armor = maxArmor;
  resistance = maxResistance;
  attackRange = maxAttackRange;
  critChance = maxCritChance;
  critDamage = maxCritDamage;
  regenRate = maxRegenRate;
  lifeSteal = MaxLifeSteal;
  enemyInSight.clear();
  canAttack = true;
  // Goes through SetStun, so OnStunExpired runs on every Init, even for a unit that was not
  // stunned; overrides must cope with that.
  SetStun(false);
  isSilent_ = false;
  isDead = false;
  ignoreResistance_ = 0;
  isImportal_ = false;
}

void BaseUnit::SetData(const BaseUnitData* data) {
  if (!data) return;
  id = data->Id;
  maxHealth = data->health;
  maxMoveSpeed = data->moveSpeed;
  maxAttackSpeed = data->attackSpeed;
  maxArmor = data->armor;
  maxResistance = data->resistance;
  minDamage = data->minDamage;
  maxDamage = data->maxDamage;
  minRangedDamage = data->minRangedDamage;
  maxRangedDamage = data->maxRangedDamage;
  // The current range is set along with its base, so it is right even before Init runs.
  maxAttackRange = attackRange = data->attackRange;
  // The fraction is cut off: 12.7 becomes 12 percent.
  maxCritChance = static_cast<int>(data->critChance);
  maxCritDamage = data->critDamage;
  maxRegenRate = data->hpRegen;
  myName = data->MyName;
  damageType = static_cast<DamageType>(data->DamageType());
  damageRangeType = static_cast<DamageType>(data->DamageRangeType());
}

void BaseUnit::SelectUnit() {
  auto* ui = Gameplay::UIManager::Instance;
  if (isDead || (ui && ui->isLock)) return;
  // Without a UI manager the selection is still announced; only the change of UI state is left
  // out.
  EventManager::OnSelectUnit(this);
  if (ui) ui->SetUIState(Gameplay::UI_STATE::SELECT);
}

engine::Vec3 BaseUnit::GetFuturePosition(float) { return Position(); }

std::string BaseUnit::GetUnitTagKey() const { return std::to_string(id); }

std::string BaseUnit::GetUnitTag() const { return LocalizeUtils::GetText(GetUnitTagKey()); }

void BaseUnit::SetStun(bool stun) {
  // The flag changes before the hook runs, so an override reads the new state. The hook runs on
  // repeated calls too, even when the state stays the same.
  isStun_ = stun;
  if (stun)
    OnStunned();
  else
    OnStunExpired();
}

void BaseUnit::SetIgnoreResistance(float share) {
  ignoreResistance_ = std::isfinite(share) ? std::clamp(share, 0.0f, 1.0f) : 0.0f;
}

void BaseUnit::SetAttackAnimationSpeed(float ratio) {
  // A ratio of 0 means the unit's normal speed, not a stopped animation.
  if (auto* anim = myAnim.Get()) anim->SetFloat("attack_speed", ratio == 0 ? AttackAnimationSpeed : AttackAnimationSpeed * ratio);
}

void BaseUnit::SetMoveAnimationSpeed(float ratio) {
  if (auto* anim = myAnim.Get()) anim->SetFloat("move_speed", ratio == 0 ? MoveAnimationSpeed : MoveAnimationSpeed * ratio);
}

bool BaseUnit::HasType(UnitType type) const { return std::find(myType.begin(), myType.end(), type) != myType.end(); }

engine::Vec3 BaseUnit::Position() const { return transform().position(); }

engine::Vec3 BaseUnit::CombatPointBeside(const BaseUnit& enemy, float side, float jitter) const {
  const engine::Vec3 e = enemy.Position();
  // With an enemy at x = 2, both reaches 0.3 and side -1, the spot is x = 2 - 0.6 = 1.4.
  float x = e.x + side * (distanceAttack + enemy.distanceAttack);
  float y = e.y;
  if (jitter > 0) {
    x += RandomUtils::Range(-jitter, jitter);
    y += RandomUtils::Range(-jitter, jitter);
  }
  return {x, y, y / 10};
}

bool BaseUnit::StepTowards(engine::Vec3 goal, float step) {
  const engine::Vec3 p = Position();
  const float d = std::hypot(goal.x - p.x, goal.y - p.y);
  // The zero test guards the division below when step is 0. On arrival the goal is taken whole,
  // including its z, so the caller must already have set the depth by the y / 10 rule.
  if (d < step || d == 0) {
    transform().SetPosition(goal);
    return true;
  }
  // A goal 3 right and 4 up is 5 away, so a step of 1 moves 0.6 right and 0.8 up.
  engine::Vec3 next{p.x + (goal.x - p.x) / d * step, p.y + (goal.y - p.y) / d * step, 0};
  next.z = next.y / 10;
  transform().SetPosition(next);
  return false;
}

template <class Pred>
void BaseUnit::RemoveEffectsWhere(Pred pred) {
  // A removal may re-enter (a removed effect's undo removes another), so each
  // pass keeps its own part of the shared list.
  const size_t start = removing_.size();
  for (DynamicEffect* e : myEffects)
    if (pred(*e)) removing_.push_back(e);
  // An index is used because a nested pass may grow the list and move its storage. IsAttached
  // skips an effect that an earlier removal in this walk has already taken off.
  for (size_t i = start; i < removing_.size(); ++i)
    if (removing_[i]->IsAttached()) removing_[i]->OnGetRemove();
  // Drops only this pass's entries; those of an outer pass lie before start and stay.
  removing_.resize(start);
}

void BaseUnit::RemoveAllEffect() {
  RemoveEffectsWhere([](const DynamicEffect&) { return true; });
}

void BaseUnit::RemoveAllEffectDebuff() {
  RemoveEffectsWhere([](const DynamicEffect& e) { return !e.IsEffectBuff(); });
}

void BaseUnit::RemoveEffect(EFFECT_TYPE effectTyppe) {
  RemoveEffectsWhere([effectTyppe](const DynamicEffect& e) { return e.myType == effectTyppe; });
}

void BaseUnit::RemoveAllEffectDebuff(int effectIgnoreId) {
  RemoveEffectsWhere([effectIgnoreId](const DynamicEffect& e) { return !e.IsEffectBuff() && e.id != effectIgnoreId; });
}

bool BaseUnit::CheckIsEffectBuff(const DynamicEffect* effect) const { return effect && effect->IsEffectBuff(); }

void BaseUnit::VisitFields(engine::FieldVisitor& v) {
  v.Field("id", id);
  v.Field("cost", cost);
  v.Field("distanceAttack", distanceAttack);
  v.Field("mySize", mySize);
  // Kinds travel as their numbers ([0, 5] is a ground boss).
  std::vector<int> kinds(myType.size());
  std::transform(myType.begin(), myType.end(), kinds.begin(), [](UnitType t) { return static_cast<int>(t); });
  v.Field("myType", kinds);
  // The visitor may have changed the number of kinds, so the list takes the new length before it
  // is written back.
  myType.resize(kinds.size());
  std::transform(kinds.begin(), kinds.end(), myType.begin(), [](int k) { return static_cast<UnitType>(k); });
  v.Field("effectPoint", effectPoint);
  v.Field("effectHeadPoint", effectHeadPoint);
  v.Field("myAnim", myAnim);
  v.Field("myRenderer", myRenderer);
}

bool BaseUnit::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kAttack("Attack");
  if (msg != kAttack) return Component::HandleMessage(msg, arg);
  // Attack is virtual, so the animation event reaches a subclass's own version of the hit.
  Attack();
  return true;
}
