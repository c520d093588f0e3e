/*
 * Supplies the steps in which a few melee enemies depart from BaseEnemy. The spiders' pause is a
 * pair of calls: DelayMove puts them in the idle pose and a timer later runs SetControl to end it.
 * The ice troll works in two stages: UpdateAttack rolls for the kind of blow and sets its trigger,
 * then the FreezeAttack message applies the effect to whoever is the target by then.
 */
#include "game/units/enemies/MeleeEnemies.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/units/UnitKinds.h"
#include "game/units/enemies/BaseSkillEnemy.h"
#include "game/units/enemies/EnemySkills.h"

void EnemyGoblin::Attack() {
  if (!target || target->gameObject().IsDestroyQueued()) return;
  // The roll is floored at zero before it is halved, so no hit is negative; a roll of 14 deals 7.
  const float damage = std::max(RandomUtils::Range(minDamage, maxDamage), 0.0f) * 0.5f;
  EventAttack(damage, damageType, AttackType::MELEE, this, target);
}

namespace {
void PlayWhenFightingASoldier(const BaseUnit* target, const EnemySounds& sounds) {
  if (!dynamic_cast<const ISoldierUnit*>(target)) return;
  if (auto clip = sounds.GetClip(-1); clip && SoundManager::Instance) SoundManager::Instance->PlaySound(clip);
}
}  // namespace

void EnemyBabySpider::PlayTakeDamageSound() { PlayWhenFightingASoldier(target, TakeDamageSound); }

void EnemyHatchSpider::PlayTakeDamageSound() { PlayWhenFightingASoldier(target, TakeDamageSound); }

void EnemyHatchSpider::Attack() {
  engine::Vec3 p = Position();
  p.z = p.y / 11;
  transform().SetPosition(p);
  BaseEnemy::Attack();
}

void EnemyHatchSpider::DelayMove(float time) {
  SetTrigger("idle");
  ResetAnimMove();
  RefreshAnimState();
  if (auto* invoke = Invoke::InvokeProxy::Iinvoke()) invoke->Invoke(this, &EnemyHatchSpider::SetControl, time);
}

void EnemyHatchSpider::SetControl() {
  // A spider that entered a fight during the wait gets no walk trigger, only the refresh.
  if (AIState == AI_STATE::MOVE) SetTrigger("move");
  RefreshAnimState();
}

void Icetroll::Init(const Map::WayPoint& lane) {
  BaseEnemy::Init(lane);
  if (!skills.empty() && skills.front()->HasData()) {
    freezeChance = skills.front()->GetData().ratio;
    freezeDuration = skills.front()->GetData().time;
  }
  for (BaseSkillEnemy* skill : skills) skill->isReady = false;
}

void Icetroll::UpdateAttack() {
  if (!canAttack || isStun() || isAnim || !readyToAttack) return;
  UpdateDirection();
  const float roll = RandomUtils::Range(0.0f, 100.0f);
  // With a freezeChance of 20, a roll of 12.5 picks the freezing blow and a roll of 20 or more the
  // plain one.
  SetTrigger(roll < freezeChance ? "skill0" : "attack");
  readyToAttack = false;
  SetReadyAttack(attackSpeed);
}

void Icetroll::FreezeAttack() {
  // The target can die or vanish between the trigger and this message; then there is neither
  // effect nor sound.
  if (target && !target->isDead) {
    if (auto* freeze = EnemyEffects::Take<DynamicEffect>(kFrozenEffect)) {
      const auto* renderer = myRenderer.Get();
      freeze->SetDirection(renderer && renderer->flipX());
      freeze->SetTarget(target);
      freeze->liveTime = freezeDuration;
      freeze->Init();
    }
    PlaySkillSound(0);
  }
}

bool Icetroll::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kFreezeAttack("FreezeAttack");
  if (msg != kFreezeAttack) return BaseEnemy::HandleMessage(msg, arg);
  FreezeAttack();
  return true;
}
