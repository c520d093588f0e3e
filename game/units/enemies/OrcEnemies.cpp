/*
 * Drives an orc that can be held in place and can rage, and a shaman that drains life. A rage
 * passes through several hands: EnemyOrc::UpdateManually picks the ready skill,
 * OrcSkill0::PlaySkill starts the switch clip, that clip's message calls ReadySkill to raise the
 * stats, and a timer calls Expire to lower them. The skill writes directly into the orc's stats,
 * so raging_ and the stored bonuses must stay in step with them. Death and a new Init both cancel
 * the timer.
 */
#include "game/units/enemies/OrcEnemies.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/foundation/Log.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/units/enemies/EnemyShots.h"

namespace {
Invoke::IInvoke* Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }

// Without an animator the answer is 1, which leaves a multiplication unchanged.
float FloatOf(engine::Animator* anim, const char* name) { return anim ? anim->GetFloat(name) : 1; }
}  // namespace

void EnemyOrc::OnEnable() {
  BaseEnemy::OnEnable();
  SetState(0);
  isAnim = false;
  isControl = true;
}

void EnemyOrc::SetState(int index) {
  auto* anim = myAnim.Get();
  if (!anim) return;
  if (index < 0 || index >= static_cast<int>(anims.size())) {
    // An orc with no looks listed at all is accepted silently; only an index outside a filled list
    // is logged.
    if (!anims.empty()) Log::Error("[Enemy] the orc has no look " + std::to_string(index));
    return;
  }
  if (auto controller = engine().Service<engine::AnimatorSystem>().LoadController(anims[static_cast<size_t>(index)]))
    anim->SetRuntimeAnimatorController(std::move(controller));
  ResetAnimMove();
  RefreshAnimState();
}

void EnemyOrc::Init(const Map::WayPoint& lane) {
  BaseEnemy::Init(lane);
  // Every spawn reads its stats afresh from the row, so the floors are this life's.
  minDamageCache = minDamage;
  maxDamageCache = maxDamage;
  attackSpeedCache = attackSpeed;
  isControl = true;
  // Reset copies its fallbacks from the orc's current stats, so it has to follow BaseEnemy::Init.
  // It also cancels an Expire still pending from the previous life.
  for (BaseSkillEnemy* skill : skills)
    if (auto* rage = dynamic_cast<OrcSkill0*>(skill)) rage->Reset();
}

void EnemyOrc::DeplayMove(float time) {
  isControl = false;
  SetTrigger("idle");
  ResetAnimMove();
  RefreshAnimState();
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &EnemyOrc::SetControl, time);
}

void EnemyOrc::SetControl() {
  isControl = true;
  if (AIState == AI_STATE::MOVE) SetTrigger("move");
  RefreshAnimState();
}

void EnemyOrc::UpdateManually() {
  if (isDead) return;
  if (AIState == AI_STATE::ATTACK) {
    if (!canAttack || isStun() || !isControl || !readyToAttack) return;
    BaseSkillEnemy* skill = GetSkillActiveReady();
    // The interval is spent before the choice, so a skill costs as much attack time as a blow. A
    // silenced or still animating orc falls back to the plain blow.
    readyToAttack = false;
    SetReadyAttack(attackSpeed);
    if (isSilent() || !skill || isAnim) {
      UpdateDirection();
      SetTrigger("attack");
    } else {
      isAnim = true;
      skill->PlaySkill();
    }
    return;
  }
  if (AIState == AI_STATE::MOVE && !isStun() && isControl) UpdateMove();
}

void EnemyOrc::HandleOnGetKilled(float d, DamageType t, AttackType a, BaseUnit* attacker, BaseUnit* victim) {
  BaseEnemy::HandleOnGetKilled(d, t, a, attacker, victim);
  // A hold still running at death must not wake the orc afterwards with a walk trigger.
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(this, &EnemyOrc::SetControl);
}

void EnemyOrc::VisitFields(engine::FieldVisitor& v) {
  BaseEnemy::VisitFields(v);
  v.Field("anims", anims);
}

EnemyOrc* OrcSkill0::Orc() const { return dynamic_cast<EnemyOrc*>(Owner()); }

void OrcSkill0::SetData(const LocalData::SkillData& row) {
  BaseSkillEnemy::SetData(row);
  // A ratio of 25 gives 1 / 1.25 = 0.8: a raging orc then waits 0.8 of its normal interval between
  // blows.
  ratioSpeed = 1 / (1 + row.ratio / 100);
  if (const BaseEnemy* orc = Owner()) {
    maxDamage = orc->maxDamage;
    minDamage = orc->minDamage;
    attackSpeed = orc->maxAttackSpeed;
  }
}

void OrcSkill0::Reset() {
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(this, &OrcSkill0::Expire);
  raging_ = false;
  if (const BaseEnemy* orc = Owner()) {
    maxDamage = orc->maxDamage;
    minDamage = orc->minDamage;
    attackSpeed = orc->maxAttackSpeed;
  }
}

void OrcSkill0::Start() {
  if (BaseEnemy* orc = Owner()) orc->OnGetKilled.Add(this, &OrcSkill0::HandleOnGetKilled);
}

bool OrcSkill0::CheckCondition() {
  const BaseEnemy* orc = Owner();
  // Strictly below: with a maxHealth of 200 the rage becomes possible under 160, not at 160.
  return isReady && !raging_ && orc && orc->health < 0.8f * orc->maxHealth;
}

void OrcSkill0::PlaySkill() {
  // The cooldown counts from the cast, not from the end of the rage, and runs even if the orc dies
  // before the clip's event arrives.
  StartCooldown();
  if (BaseEnemy* orc = Owner()) orc->SetTrigger("switch");
}

void OrcSkill0::ReadySkill() {
  EnemyOrc* orc = Orc();
  if (!orc || orc->isDead || raging_) return;
  raging_ = true;
  orc->SetState(1);
  if (auto* anim = orc->myAnim.Get()) {
    anim->SetFloat("attack_speed", FloatOf(anim, "attack_speed") / ratioSpeed);
    anim->SetFloat("move_speed", FloatOf(anim, "move_speed") / ratioSpeed);
  }
  // The bonuses are kept as amounts, so that Expire can take back exactly what was added even if a
  // stat changed meanwhile. With ratioSpeed 0.8 an interval of 1.0 loses 0.2 and later regains
  // 0.2; with ratioDamage 0.5 a maxDamage of 20 rises by 10 to 30.
  bonusAtkSpeed = (1 - ratioSpeed) * orc->attackSpeed;
  bonusMaxDamage = orc->maxDamage * ratioDamage;
  bonusMinDamage = orc->minDamage * ratioDamage;
  bonusMoveSpeed = (1 - ratioSpeed) * orc->moveSpeed;
  orc->maxDamage += bonusMaxDamage;
  orc->minDamage += bonusMinDamage;
  orc->attackSpeed -= bonusAtkSpeed;
  orc->moveSpeed += bonusMoveSpeed;
  if (orc->attackSpeed <= 0) orc->attackSpeed = attackSpeed;
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &OrcSkill0::Expire, data.time);
  // UpdateManually set isAnim when it cast the skill; while it stays set, no further skill is
  // chosen.
  orc->isAnim = false;
  if (!orc->target || orc->AIState == BaseEnemy::AI_STATE::MOVE) orc->OnCancelCombat();
}

void OrcSkill0::TakeBackDamage() {
  // Callers must have checked that Owner is not null.
  BaseEnemy* orc = Owner();
  orc->maxDamage -= bonusMaxDamage;
  orc->minDamage -= bonusMinDamage;
  if (orc->maxDamage <= 0) orc->maxDamage = maxDamage;
  if (orc->minDamage <= 0) orc->minDamage = minDamage;
}

void OrcSkill0::Expire() {
  EnemyOrc* orc = Orc();
  if (!orc || !raging_) return;
  // Cleared before the stats are restored, so a second call returns early and cannot subtract the
  // bonuses twice.
  raging_ = false;
  TakeBackDamage();
  orc->attackSpeed += bonusAtkSpeed;
  orc->moveSpeed -= bonusMoveSpeed;
  if (orc->attackSpeed <= 0) orc->attackSpeed = attackSpeed;
  if (auto* anim = orc->myAnim.Get()) {
    anim->SetFloat("attack_speed", FloatOf(anim, "attack_speed") * ratioSpeed);
    anim->SetFloat("move_speed", FloatOf(anim, "move_speed") * ratioSpeed);
  }
  // A dead orc gets its stats back but keeps its present look.
  if (orc->isDead) return;
  orc->SetState(0);
  if (!orc->target || orc->AIState == BaseEnemy::AI_STATE::MOVE) orc->OnCancelCombat();
}

void OrcSkill0::HandleOnGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(this, &OrcSkill0::Expire);
  BaseEnemy* orc = Owner();
  if (!orc) return;
  // The bonus fields keep their values after a rage, so taking them back without one running would
  // cut the damage below normal.
  if (raging_) TakeBackDamage();
  raging_ = false;
  orc->attackSpeed = orc->maxAttackSpeed;
}

bool OrcSkill0::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kReadySkill("ReadySkill");
  if (msg != kReadySkill) return BaseSkillEnemy::HandleMessage(msg, arg);
  ReadySkill();
  return true;
}

void OrcSkill0::VisitFields(engine::FieldVisitor& v) {
  BaseSkillEnemy::VisitFields(v);
  v.Field("ratioDamage", ratioDamage);
}

void OrcShaman::Init(const Map::WayPoint& lane) {
  BaseRangedEnemy::Init(lane);
  // The row holds a percentage: 30 becomes 0.3. Without a row the present value stays.
  if (!skills.empty() && skills.front()->HasData()) vampireEffectiveness = skills.front()->GetData().ratio / 100;
  for (BaseSkillEnemy* skill : skills) skill->isReady = false;
}

void OrcShaman::AttackRange() {
  BaseUnit* aimed = AimedUnit();
  if (!aimed) return;
  const engine::Vec3 offset = FacesRight() ? ATTACK_RANGE_OFFSET_FLIP : ATTACK_RANGE_OFFSET;
  engine::Vec3 destination = Position() + offset;
  if (auto* point = firePoint.Get()) {
    point->transform().SetLocalPosition(offset);
    // The offset is set in local space and read back in world space, so the orbs fly to where the
    // fire point really is.
    destination = point->transform().position();
  }
  const float damage = RangedDamage();
  const engine::Vec3 from = aimed->Position() + aimed->effectPoint;
  // Each of the two orbs is given the full share: 20 damage at 0.3 hands 6 to both. The hit itself
  // does not wait for them and lands even without a shot hook.
  if (EnemyShotHooks::shots)
    for (int side : {1, -1})
      EnemyShotHooks::shots->LifeSteal(myBullet, from, damage * vampireEffectiveness, side, this, destination);
  EventAttack(damage, DamageType::MAGIC, AttackType::RANGED, this, aimed);
}

void OrcShaman::VisitFields(engine::FieldVisitor& v) {
  BaseRangedEnemy::VisitFields(v);
  v.Field("myBullet", myBullet);
}
