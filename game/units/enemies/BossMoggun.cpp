/*
 * Drives one object through two lives, first the pair and then the rider alone. Init scales the
 * stats down for the pair; the first death pays nothing and schedules UpdateWolfDead, which swaps
 * the controller, scales the stats back up and schedules InitAlone. While isControl is false,
 * between the fall and InitAlone, the boss neither attacks nor walks. The skills below work in two
 * steps: PlaySkill sets an animation trigger and starts the cooldown, then a message sent by name
 * lands the effect through HandleMessage.
 */
#include "game/units/enemies/BossMoggun.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/foundation/Log.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/units/UnitTypes.h"
#include "game/units/effects/DynamicEffect.h"
#include "game/units/enemies/EnemySkills.h"
#include "game/units/sensors/RangeUnit.h"

namespace {
Invoke::IInvoke* Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }

// Gives null for a negative id or when no effect can be had. With start false the caller must call
// Init itself, after its own changes.
BaseEffect* ShowEffect(int id, engine::Vec3 at, bool start = true) {
  if (id < 0) return nullptr;
  auto* effect = EnemyEffects::Take<BaseEffect>(id);
  if (!effect) return nullptr;
  effect->SetPosition(at);
  if (start) effect->Init();
  return effect;
}
}  // namespace

namespace Unit {

void BossMoggun::Awake() {
  BaseEnemy::Awake();
  // Written as a negated range so that NaN fails it too. A ratio of 0 would make SetData divide by
  // zero when the rider rises.
  if (!(ratio > 0 && ratio <= 1)) {
    Log::Error("[Enemy] the wolf rider's ratio " + std::to_string(ratio) + " is outside (0, 1]; 0.5 is used");
    ratio = kDefaultRatio;
  }
}

// An object whose earlier life ended as the rider still has the rider's controller, so the pair's
// is loaded again and control is given back.
void BossMoggun::OnEnable() {
  BaseEnemy::OnEnable();
  UseController(0);
  isControl = true;
}

// A controller that fails to load leaves the present one in place. The animation state is
// refreshed in every case.
void BossMoggun::UseController(size_t index) {
  auto* anim = myAnim.Get();
  if (anim && index < anims.size()) {
    if (auto controller = engine().Service<engine::AnimatorSystem>().LoadController(anims[index]))
      anim->SetRuntimeAnimatorController(std::move(controller));
  } else if (anim && !anims.empty()) {
    Log::Error("[Enemy] the wolf rider has no controller " + std::to_string(index));
  }
  RefreshAnimState();
}

void BossMoggun::Init(const Map::WayPoint& lane) {
  BaseEnemy::Init(lane);
  if (auto* bar = healthBarModule.Get()) bar->Show();
  state = BossState::WOLF;
  SetData(BossState::WOLF);
  ShowHealthBar();
}

// Multiplies the maxima in place, so it must run once for each form: a second call for the same
// form would scale them again. With ratio 0.5 and a maxHealth of 1000 the pair gets 500, and the
// rider's factor 1 / 0.5 = 2 brings it back to 1000. Health, armour and resistance are filled to
// the new maxima.
void BossMoggun::SetData(BossState s) {
  const bool wolf = s == BossState::WOLF;
  if (!wolf && s != BossState::ALONE) return;
  const float k = wolf ? ratio : 1 / ratio;
  BeginNewForm();  // what was cut from the wolf is not given back to the rider
  maxHealth *= k;
  health = maxHealth;
  maxArmor *= k;
  armor = maxArmor;
  maxResistance *= k;
  resistance = maxResistance;
  // The pair starts with its skills not ready and the rider with all of his ready; the circle of
  // his area blow follows the same switch.
  for (BaseSkillEnemy* skill : skills) skill->isReady = !wolf;
  if (auto* circle = rangeAttack.Get()) circle->gameObject().SetActive(!wolf);
}

void BossMoggun::UpdateManually() {
  if (AIState == AI_STATE::ATTACK) {
    if (!canAttack || isStun() || !isControl || !readyToAttack) return;
    BaseSkillEnemy* skill = GetSkillActiveReady();
    // The wait begins before the choice is carried out, so a cast costs the same attackSpeed
    // interval as a blow.
    readyToAttack = false;
    SetReadyAttack(attackSpeed);
    // A special animation turns a skill into a plain blow; it holds nothing back.
    if (!isSilent() && skill && !isAnim) {
      skill->PlaySkill();
      return;
    }
    if (target) UpdateDirection();
    SetTrigger("attack");
    return;
  }
  if (AIState == AI_STATE::MOVE && !isStun() && isControl) UpdateMove();
}

// A dead boss, the falling wolf included, sends the challenger away at once. A rising rider
// accepts the fight, but without the idle trigger, which would cut into his rising animation.
void BossMoggun::GetChallenged(BaseUnit* challenger) {
  if (!challenger) return;
  if (isDead) {
    challenger->OnCancelCombat();
    return;
  }
  target = challenger;
  canAttack = false;
  if (AIState != AI_STATE::ATTACK && isControl) {
    ResetAnimMove();
    SetTrigger("idle");
  }
  AIState = AI_STATE::ATTACK;
}

void BossMoggun::OnCancelCombat() {
  AIState = isDead ? AI_STATE::DIE : AI_STATE::MOVE;
  target = nullptr;
  // Without control only the state and the target change. UpdateWolfDead relies on this to drop
  // the old fight without disturbing the rise.
  if (isDead || !isControl) return;
  RefreshAnimState();
  if (infoAnim.IsTag("move")) return;
  if (path && nextPoint >= 0 && nextPoint <= LastIndex()) FaceTowards(nextPoint);
}

void BossMoggun::Attack() {
  if (state == BossState::WOLF) {
    BaseUnit::Attack();
    return;
  }
  // The rider draws damage anew for each unit in his circle, and a negative draw counts as 0.
  if (auto* circle = rangeAttack.Get())
    for (BaseUnit* unit : circle->list)
      if (unit)
        EventAttack(std::max(RandomUtils::Range(minDamage, maxDamage), 0.0f), damageType, AttackType::MELEE, this,
                    unit);
}

void BossMoggun::HandleOnGetKilled(float d, DamageType t, AttackType a, BaseUnit* attacker, BaseUnit* victim) {
  // Calls BaseUnit's handler, not BaseEnemy's, because the first death must not count as a kill.
  // What a real death needs is done in the ALONE branch below.
  BaseUnit::HandleOnGetKilled(d, t, a, attacker, victim);
  ResetAnimMove();
  SetTrigger("die");
  gameObject().SetLayer(kLayerGone);
  auto* invoke = Scheduler();
  if (state == BossState::ALONE) {
    if (auto* bar = healthBarModule.Get()) bar->Hide();
    AIState = AI_STATE::DIE;
    EventManager::OnUnitKillAnEnemy(this, attacker);
    if (invoke) invoke->Invoke(this, &BaseEnemy::PushEnemy, kDeathTime);
    return;
  }
  // The wolf falls: no kill, the rider rises.
  isControl = false;
  if (invoke) invoke->Invoke(this, &BossMoggun::UpdateWolfDead, kFallTime);
}

// Turns the fallen pair into the rider. isDead must be cleared before OnCancelCombat, which would
// otherwise choose DIE instead of MOVE.
void BossMoggun::UpdateWolfDead() {
  UseController(1);
  distanceAttack = kRiderReach;
  ShowEffect(effectDead, Position());
  isDead = false;
  state = BossState::ALONE;
  SetData(BossState::ALONE);
  if (auto* bar = healthBarModule.Get()) bar->Show();
  ShowHealthBar();
  isControl = false;
  OnCancelCombat();
  // Counted from the wolf's death, the swap comes at 0.9, the sound at 0.9 + 1 = 1.9 and control
  // at 0.9 + 1.8 = 2.7.
  if (auto* invoke = Scheduler()) {
    invoke->Invoke(this, &BossMoggun::InitAlone, kRiseTime);
    invoke->Invoke(this, &BossMoggun::InitSound, kRiseSoundTime);
  }
  // Set after UseController has swapped the controller and refreshed the state, so that the
  // rider's controller receives it.
  SetTrigger("init_idle");
}

// Until now the object has stayed on the layer given at the wolf's death. Setting the direction
// again makes up for the facing that OnCancelCombat skipped; a rider challenged while rising is in
// ATTACK and keeps his facing.
void BossMoggun::InitAlone() {
  isControl = true;
  gameObject().SetLayer(kLayerAlive);
  if (AIState == AI_STATE::MOVE) SetDirection(direction());
}

void BossMoggun::ShowHealthBar() {
  if (auto* bar = healthBarModule.Get()) bar->SetBossHp(health, maxHealth);
}

void BossMoggun::PlayFrom(const EnemySounds& sounds, int first, int last) {
  // The ratio is a percentage compared with a draw from 0 to 99: 30 passes for 0 to 29, 0 never
  // passes and 100 always does.
  if (!sounds.HasClips() || !(sounds.ratio > static_cast<float>(RandomUtils::Range(0, 100)))) return;
  // The integer Range leaves out its upper bound, hence last + 1: for 0 and 2 it draws from 0, 1
  // and 2.
  const int index = first == last ? first : RandomUtils::Range(first, last + 1);
  if (index < 0 || index >= static_cast<int>(sounds.Audios.size())) return;  // past the list: silence
  const auto& clip = sounds.Audios[static_cast<size_t>(index)];
  if (clip && SoundManager::Instance) SoundManager::Instance->PlaySound(clip);
}

// Both forms share one list, so the order of its clips matters: 0 to 2 belong to the pair, 3 and 4
// to the rider.
void BossMoggun::PlayAttackSound() {
  if (state == BossState::WOLF)
    PlayFrom(AttackSound, 0, 2);
  else
    PlayFrom(AttackSound, 3, 4);
}

// The state changes only in UpdateWolfDead, so a sound asked for during the fall is still the
// wolf's.
void BossMoggun::PlayDieSound() {
  if (state == BossState::WOLF)
    PlayFrom(DieSound, 0, 0);
  else
    PlayFrom(DieSound, 1, 2);
}

void BossMoggun::VisitFields(engine::FieldVisitor& v) {
  BaseEnemy::VisitFields(v);
  v.Field("anims", anims);
  v.Field("effectDead", effectDead);
  v.Field("rangeAttack", rangeAttack);
  v.Field("ratio", ratio);
}

}  // namespace Unit

namespace Skill {

void BossMoggunSkill0::Start() {
  if (auto* circle = range.Get())
    if (auto* collider = circle->myCircle.Get()) collider->SetRadius(data.range);
  isRoar = false;
}

// This check has a side effect: the first call that finds the skill ready uses up that readiness.
// Later an empty circle only returns false, so the skill stays ready until someone steps in.
bool BossMoggunSkill0::CheckCondition() {
  if (!isReady) return false;
  if (isRoar) {
    const auto* circle = range.Get();
    return circle && !circle->list.empty();
  }
  // The first chance only starts the cooldown.
  isRoar = true;
  StartCooldown();
  return false;
}

void BossMoggunSkill0::PlaySkill() {
  StartCooldown();
  BaseEnemy* boss = Owner();
  if (!boss) return;
  boss->SetTrigger("skill0");
  if (auto* circle = range.Get()) circle->gameObject().SetActive(true);
  boss->PlaySkillSound(0);
}

void BossMoggunSkill0::ReadySkill0() {
  BaseEnemy* boss = Owner();
  if (!boss) return;
  ShowEffect(effect, boss->Position());
  auto* circle = range.Get();
  if (!circle) return;
  // Damage comes first, and a unit it kills gets no stun. A survivor fighting the boss is released
  // from combat before the stun is put on it, and flying units are passed over entirely.
  for (BaseUnit* unit : circle->list) {
    if (!unit || unit->HasType(UnitType::FLY)) continue;
    unit->EventGetAttacked(data.value, DamageType::PHYSICS, AttackType::MELEE, nullptr, unit);
    if (unit->isDead) continue;
    if (unit->target == boss) unit->OnCancelCombat();
    if (auto* stun = EnemyEffects::Take<DynamicEffect>(stunEffect)) {
      // Target, duration and attachment point are set before Init starts the effect.
      stun->SetTarget(unit);
      stun->liveTime = data.time;
      stun->typePoint = DynamicEffect::EFFECT_POINT::HEAD;
      stun->gameObject().SetActive(true);
      stun->Init();
    }
  }
}

bool BossMoggunSkill0::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kRoar("ReadySkill0");
  if (msg != kRoar) return BaseSkillEnemy::HandleMessage(msg, arg);
  ReadySkill0();
  return true;
}

void BossMoggunSkill0::VisitFields(engine::FieldVisitor& v) {
  BaseSkillEnemy::VisitFields(v);
  v.Field("range", range);
  v.Field("stunEffect", stunEffect);
  v.Field("effect", effect);
}

bool BossMoggunSkill1::CheckCondition() {
  const BaseEnemy* boss = Owner();
  return isReady && boss && boss->target;
}

void BossMoggunSkill1::PlaySkill() {
  StartCooldown();
  BaseEnemy* boss = Owner();
  if (!boss) return;
  boss->SetTrigger("skill1");
  // The victim is fixed here, so the blow falls on this unit even if the boss has another target
  // by then.
  target = LifeHandle<BaseUnit>(boss->target);
  if (boss->target) {
    const engine::Vec3 here = boss->Position(), there = boss->target->Position();
    engine::Vec3 d{there.x - here.x, there.y - here.y, 0};
    const float length = std::sqrt(d.SqrMagnitude());
    // Two units on the same spot give length 0 and no direction, so the facing stays. An offset of
    // (3, 4) has length 5 and gives (0.6, 0.8).
    if (length > 0) boss->SetFacing(d / length);
  }
  boss->PlaySkillSound(RandomUtils::Range(1, 3));
}

void BossMoggunSkill1::ReadySkill1() {
  BaseEnemy* boss = Owner();
  if (!boss) return;
  // Taken unstarted, so the scale can be mirrored before Init.
  BaseEffect* slash = ShowEffect(effect, boss->Position(), false);
  if (!slash) return;
  engine::Vec3 scale = slash->transform().localScale();
  // The absolute value comes first, so an effect whose scale is already negative is not flipped
  // back by a second mirroring.
  scale.x = boss->IsMirrored() ? -std::fabs(scale.x) : std::fabs(scale.x);
  slash->transform().SetLocalScale(scale);
  slash->Init();
}

// The kill goes through the ordinary hit event with a huge damage value. Clearing the target
// afterwards makes a repeated message harmless.
void BossMoggunSkill1::ReadySkill1_DealDamage() {
  if (BaseUnit* victim = target.Get())
    victim->EventGetAttacked(kKillingDamage, DamageType::PHYSICS, AttackType::MELEE, nullptr, victim);
  target = {};
}

bool BossMoggunSkill1::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kSlash("ReadySkill1"), kBlow("ReadySkill1_DealDamage");
  if (msg == kSlash)
    ReadySkill1();
  else if (msg == kBlow)
    ReadySkill1_DealDamage();
  else
    return BaseSkillEnemy::HandleMessage(msg, arg);
  return true;
}

void BossMoggunSkill1::VisitFields(engine::FieldVisitor& v) {
  BaseSkillEnemy::VisitFields(v);
  v.Field("effect", effect);
}

}  // namespace Skill
