/*
 * Splits each cast between the boss and its skill components: the skill starts the cooldown and
 * the animation, and the boss answers the IceAge, Smash, Roar and Charge messages with sounds,
 * effects and shots, using the skill's numbers. isAnim blocks new attacks during a special
 * animation. It is cleared by SetIsAnim, by a skill's ReadyAttack, or by WatchClip when the
 * animator has left the clip early. The ice age also makes the boss refuse new effects other than
 * buffs, and that refusal must end with the cast, at death or at the next Init.
 */
#include "game/units/enemies/BossYeti.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/units/effects/DynamicEffect.h"
#include "game/units/enemies/EnemyShots.h"
#include "game/units/enemies/EnemySkills.h"

namespace {
Invoke::IInvoke* Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }

void ShowEffect(int id, engine::Vec3 at, bool mirrored) {
  auto* effect = EnemyEffects::Take<BaseEffect>(id);
  if (!effect) return;
  effect->SetPosition(at);
  if (auto* r = effect->myRenderer.Get()) r->SetFlipX(mirrored);
  effect->Init();
}
}  // namespace

namespace Unit {

void BossYeti::Awake() {
  BaseEnemy::Awake();
  // Each skill is recognised by its place in the list and its type. One in the wrong place gives
  // null, and the remaining ones still work.
  iceAge_ = skills.size() > 0 ? dynamic_cast<Skill::BossYetiSkill0*>(skills[0]) : nullptr;
  smash_ = skills.size() > 1 ? dynamic_cast<Skill::BossYetiSkill1*>(skills[1]) : nullptr;
  roar_ = skills.size() > 2 ? dynamic_cast<Skill::BossYetiSkill2*>(skills[2]) : nullptr;
  if (!iceAge_ || !smash_ || !roar_)
    Log::Error("[Enemy] the yeti's skills must be the ice age, the smash, the roar; the misplaced stay unused");
}

void BossYeti::Init(const Map::WayPoint& lane) {
  StopRefusing();  // nothing of an earlier life's cast refuses in this one
  clip_ = 0;
  BaseEnemy::Init(lane);
  if (auto* bar = healthBarModule.Get()) bar->Show();
  ShowHealthBar();
}

// The order is the priority: ice age, then smash, then roar. The first active one whose condition
// holds is taken.
BaseSkillEnemy* BossYeti::ReadySkill() const {
  for (BaseSkillEnemy* skill : {static_cast<BaseSkillEnemy*>(iceAge_), static_cast<BaseSkillEnemy*>(smash_),
                                static_cast<BaseSkillEnemy*>(roar_)})
    if (skill && skill->skillType == Skill::SKILL_TYPE::ACTIVE && skill->CheckCondition()) return skill;
  return nullptr;
}

bool BossYeti::Casting() const { return iceAge_ && iceAge_->IsPlaySkill; }

void BossYeti::UpdateManually() {
  // Runs before the decisions, so an animation that was cut short frees the boss on this same
  // frame.
  WatchClip();
  if (AIState == AI_STATE::ATTACK) {
    if (!canAttack || isStun() || isAnim || !readyToAttack) return;
    BaseSkillEnemy* skill = ReadySkill();
    // Used up before the choice, so skills and plain attacks cost the same interval. A silenced
    // boss makes a plain attack even if a skill is ready.
    readyToAttack = false;
    SetReadyAttack(attackSpeed);
    UpdateDirection();
    if (isSilent() || !skill)
      SetTrigger("attack");
    else
      skill->PlaySkill();
    return;
  }
  if (AIState == AI_STATE::MOVE && !isStun() && !Casting()) UpdateMove();
}

// A positive value opens a special animation and records its clip; any other value closes it and
// ends the refusal too. A clip_ of 0 means that nothing is being watched.
void BossYeti::SetIsAnim(int value) {
  isAnim = value > 0;
  if (value <= 0) {
    clip_ = 0;
    StopRefusing();
    return;
  }
  // Sent by the clip's first frame, so the animator is in the clip now.
  const auto* anim = myAnim.Get();
  clip_ = anim ? anim->GetCurrentAnimatorStateInfo().shortNameHash : 0;
}

void BossYeti::WatchClip() {
  if (clip_ == 0) return;
  if (!isAnim) {  // the smash's or roar's end came
    clip_ = 0;
    return;
  }
  const auto* anim = myAnim.Get();
  if (anim && anim->GetCurrentAnimatorStateInfo().shortNameHash == clip_) return;
  // The animator has left the clip while isAnim is still set, so no end message came. Closing it
  // here keeps the boss from being stuck.
  SetIsAnim(0);
}

// The flag keeps the handler subscribed at most once and lets StopRefusing be called from several
// places without harm.
void BossYeti::RefuseEffects() {
  if (refusing_) return;
  refusing_ = true;
  OnNewEffectAdded.Add(this, &BossYeti::BossYeti_OnNewEffectAdded);
}

void BossYeti::StopRefusing() {
  if (!refusing_) return;
  refusing_ = false;
  OnNewEffectAdded.Remove(this, &BossYeti::BossYeti_OnNewEffectAdded);
}

void BossYeti::BossYeti_OnNewEffectAdded(DynamicEffect* effect) {
  // The effect is only marked here; whoever raised the event reads the mark.
  if (effect && effect->myType != DynamicEffect::EFFECT_TYPE::BUFF) effect->isAcceptable = false;
}

void BossYeti::OnCancelCombat() {
  if (!isDead) {
    AIState = AI_STATE::MOVE;
    // During the ice age he keeps his facing; ReadyAttack calls this again after the cast if he
    // has no opponent.
    if (!Casting() && path && nextPoint >= 0 && nextPoint <= LastIndex()) FaceTowards(nextPoint);
  }
  target = nullptr;
}

void BossYeti::HandleOnGetKilled(float d, DamageType t, AttackType a, BaseUnit* attacker, BaseUnit* victim) {
  StopRefusing();
  BaseEnemy::HandleOnGetKilled(d, t, a, attacker, victim);
}

void BossYeti::ShowHealthBar() {
  if (auto* bar = healthBarModule.Get()) bar->SetBossHp(health, maxHealth);
}

void BossYeti::IceAge() {
  PlaySkillSound(1);
  const bool m = IsMirrored();
  // The effect appears even without the skill or the shot hooks; only the shot below needs both.
  ShowEffect(kIceAgeEffect, Position() + (m ? ICE_AGE_OFFSET_FLIP : ICE_AGE_OFFSET), m);
  if (!iceAge_ || !EnemyShotHooks::shots) return;
  const auto& d = iceAge_->GetData();
  EnemyShotHooks::shots->IceAge(kIceAge, Position(), d.value, d.time, d.range);
}

void BossYeti::Smash() {
  PlaySkillSound(2);
  if (!smash_ || !EnemyShotHooks::shots) return;
  const bool m = IsMirrored();
  // The blow's direction is 1 when mirrored and -1 otherwise, matching the choice of offset.
  EnemyShotHooks::shots->BlowUp(kBlowUp, Position() + (m ? SMASH_OFFSET_FLIP : SMASH_OFFSET), m ? 1 : -1,
                                smash_->GetData().range);
}

void BossYeti::Roar() {
  PlaySkillSound(3);
  const bool m = IsMirrored();
  ShowEffect(kRoarEffect, Position() + (m ? ROAR_OFFSET_FLIP : ROAR_OFFSET), m);
  if (!roar_ || !EnemyShotHooks::shots) return;
  const auto& d = roar_->GetData();
  // Value and ratio are percentages in the row and are passed on as shares: 25 becomes 0.25.
  EnemyShotHooks::shots->BuffDamage(kBuffDamage, Position(), d.range, d.value / 100, d.ratio / 100, d.time);
}

void BossYeti::Charge() {
  PlaySkillSound(0);
  ShowEffect(kChargeEffect, Position(), false);
  ShowEffect(kChargeGlow, Position() + effectPoint, false);
}

// Gives the index of the first skill with isReady set, or -1. Unlike ReadySkill it asks neither
// the type nor CheckCondition.
int BossYeti::GetReadySkill() const {
  for (size_t i = 0; i < skills.size(); ++i)
    if (skills[i]->isReady) return static_cast<int>(i);
  return -1;
}

bool BossYeti::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kIce("IceAge"), kSmash("Smash"), kRoar("Roar"), kCharge("Charge");
  if (msg == kIce)
    IceAge();
  else if (msg == kSmash)
    Smash();
  else if (msg == kRoar)
    Roar();
  else if (msg == kCharge)
    Charge();
  else
    return BaseEnemy::HandleMessage(msg, arg);
  return true;
}

}  // namespace Unit

namespace Skill {

namespace {
Unit::BossYeti* YetiOf(BaseEnemy* e) { return dynamic_cast<Unit::BossYeti*>(e); }
}  // namespace

// Clears a cast left over from an earlier life, so its timer cannot end a cast in this one.
void BossYetiSkill0::OnEnable() {
  IsPlaySkill = false;
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(this);
}

void BossYetiSkill0::PlaySkill() {
  StartCooldown();
  IsPlaySkill = true;
  BaseEnemy* owner = Owner();
  // The refusal starts with the cast, before the animation is triggered, so it does not depend on
  // the clip's first message.
  if (auto* yeti = YetiOf(owner)) yeti->RefuseEffects();
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &BossYetiSkill0::ReadyAttack, kCastTime);
  if (owner) owner->SetTrigger("skill0");
}

void BossYetiSkill0::ReadyAttack() {
  // Cleared first, because OnCancelCombat below turns the boss to his path only when he is no
  // longer casting.
  IsPlaySkill = false;
  BaseEnemy* owner = Owner();
  if (!owner) return;
  // A cast whose clip never played has no end event to stop the refusal.
  if (auto* yeti = YetiOf(owner); yeti && !yeti->InClip()) yeti->StopRefusing();
  owner->isAnim = false;
  // A boss left without an opponent during the cast goes back to walking; one with a target stays
  // in the fight.
  if (!owner->isDead && !owner->target) owner->OnCancelCombat();
}

// Unlike the ice age, the smash has no timer. Its end is the ReadyAttack1 message, or WatchClip if
// the clip is cut short.
void BossYetiSkill1::PlaySkill() {
  StartCooldown();
  if (BaseEnemy* owner = Owner()) owner->SetTrigger("skill1");
}

void BossYetiSkill1::ReadyAttack() {
  if (BaseEnemy* owner = Owner()) owner->isAnim = false;
}

// Every component hears a clip's event, so each skill's end has a name of its own.
bool BossYetiSkill1::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kEnd("ReadyAttack1");
  if (msg != kEnd) return BaseSkillEnemy::HandleMessage(msg, arg);
  ReadyAttack();
  return true;
}

void BossYetiSkill2::PlaySkill() {
  StartCooldown();
  if (BaseEnemy* owner = Owner()) owner->SetTrigger("skill2");
}

// Frees the boss to choose again; the roar's buff has its own duration and is not touched.
void BossYetiSkill2::ReadyAttack() {
  if (BaseEnemy* owner = Owner()) owner->isAnim = false;
}

bool BossYetiSkill2::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kEnd("ReadyAttack2");
  if (msg != kEnd) return BaseSkillEnemy::HandleMessage(msg, arg);
  ReadyAttack();
  return true;
}

}  // namespace Skill
