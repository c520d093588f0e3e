/*
 * Runs a boss whose decisions and deeds are split between the frame update and her animation
 * clips. UpdateManually chooses what to do and sets triggers or walks; the clips answer with
 * messages, which HandleMessage turns into skill casts, sounds and state reports. A summon halts a
 * walking boss by setting AIState to NONE, and FinishCastingSkill puts MOVE back. Awake resolves
 * the two skill pointers this relies on, and either may stay null.
 */
#include "game/units/enemies/Notaria.h"

#include <cmath>
#include <numbers>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/Log.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/units/effects/DynamicEffect.h"
#include "game/units/enemies/CasterSkills.h"
#include "game/units/enemies/EnemySkills.h"

namespace Unit {

namespace {
void Play(const engine::AudioClipRef& clip) {
  if (clip && SoundManager::Instance) SoundManager::Instance->PlaySound(clip);
}
}  // namespace

void Notaria::Awake() {
  BaseRangedEnemy::Awake();
  for (EnemySounds* list : {&prepareFireSound, &smokeSound}) {
    list->ratio = 100;
    if (!list->paths.empty()) list->Load(engine().resources());
  }
  // The cast gives null when the skill at that position is of another type, so two swapped skills
  // leave both pointers null and she fights with her plain attacks alone.
  summon_ = skills.size() > 0 ? dynamic_cast<Skill::SummonWargSkill*>(skills[0]) : nullptr;
  soulBind_ = skills.size() > 1 ? dynamic_cast<Skill::SoulBindSkill*>(skills[1]) : nullptr;
  if (!summon_ || !soulBind_)
    Log::Error("[Enemy] the caster's skills must be the warg summon, then the soul bind; the misplaced stay unused");
}

void Notaria::Start() { OnNewEffectAdded.Add(this, &Notaria::Notaria_OnNewEffectAdded); }

void Notaria::Notaria_OnNewEffectAdded(DynamicEffect* effect) {
  if (!effect) return;
  using T = EFFECT_TYPE;
  // Clearing isAcceptable is how an effect is refused; other types pass through untouched. This
  // works only after Start has subscribed the handler.
  if (effect->myType == T::DOT || effect->myType == T::STUN || effect->myType == T::SILENT)
    effect->isAcceptable = false;
}

void Notaria::Init(const Map::WayPoint& lane) {
  if (auto* anim = myAnim.Get()) anim->Play("idle_left");
  BaseRangedEnemy::Init(lane);
  ShowHealthBar();
}

void Notaria::SetDirection(engine::Vec3 value) {
  StoreDirection(value);
  auto* anim = myAnim.Get();
  if (anim) anim->ResetTrigger("idle");
  const engine::AnimatorStateInfo state = anim ? anim->GetCurrentAnimatorStateInfo(0) : engine::AnimatorStateInfo{};
  // Sets a trigger only if its clip is not already playing. A trigger set during its own clip
  // could stay pending and start that clip again later.
  auto unless = [&](const char* current, const char* trigger) {
    if (!state.IsName(current)) SetTrigger(trigger);
  };
  // The angle is in degrees, from -180 to 180, with 0 pointing right. A direction of (1, 1) gives
  // 45 and uses the side clip mirrored, (0, 1) gives 90 and walks up, and (-1, 1) gives 135 and
  // uses the side clip unmirrored. Left spans both ends of the range, hence the first and the last
  // branch.
  const float a = std::atan2(value.y, value.x) * 180.0f / std::numbers::pi_v<float>;
  if (a > 128) {
    SetMirrored(false);
    unless("move_left", "move");
  } else if (a > 52) {
    unless("move_up", "move_up");
  } else if (a > -52) {
    SetMirrored(true);
    unless("move_left", "move");
  } else if (a > -128) {
    unless("move_down", "move_down");
  } else {
    SetMirrored(false);
    unless("move_left", "move");
  }
}

void Notaria::UpdateManually() {
  // The summon comes first, whatever she is doing.
  if (canAttack && summon_ && summon_->isReady && !isSilent()) {
    if (myAnimState == ANIM_STATE::MOVE)
      if (auto* anim = myAnim.Get()) anim->Play("idle_left");
    SetTrigger("skill0");
    // Only a walk is suspended. In a fight AIState stays ATTACK, and the attack branch below still
    // runs in this frame.
    if (AIState == AI_STATE::MOVE) AIState = AI_STATE::NONE;
  }
  if (AIState == AI_STATE::ATTACK) {
    if (!canAttack || isStun() || !readyToAttack) return;
    // The soul bind takes the place of a blow: it comes before either kind of attack, needs no
    // target here and uses up the same attack interval.
    if (soulBind_ && soulBind_->isReady && !isSilent()) {
      SetTrigger("skill1");
    } else if (isChallenged) {
      if (!target) {
        OnCancelCombat();
        return;
      }
      UpdateDirection();
      SetTrigger("attack");
    } else {
      if (!rangeTarget) {
        // Leaving before readyToAttack is cleared means that a lost target costs her no attack
        // interval.
        tempRangeTarget = nullptr;
        OnCancelCombat();
        return;
      }
      BeginRangedAttack();
    }
    readyToAttack = false;
    SetReadyAttack(attackSpeed);
    return;
  }
  if (AIState == AI_STATE::MOVE && !isStun() && myAnimState == ANIM_STATE::MOVE) Walk();
}

void Notaria::Walk() {
  if (!path || nextPoint < 0 || nextPoint > LastIndex()) return;
  const float step = TimeManager::GetDeltaTime() * moveSpeed;
  const engine::Vec3 point = LanePoint(nextPoint), here = Position();
  const float dx = point.x - here.x, dy = point.y - here.y;
  const float distance = std::hypot(dx, dy);
  // A step longer than the remaining distance would overshoot, so she lands exactly on the point
  // and the arrival handler takes over. Otherwise she moves along the unit direction: with dx 3,
  // dy 4 and a step of 0.1 she advances by 0.06 and 0.08.
  if (distance < step) {
    transform().SetPosition(point);
    if (nextPoint == LastIndex())
      OnGetLastPoint();
    else if (isReverseMove)
      OnReverseStepComplete();
    else
      OnStepComplete();
    return;
  }
  engine::Vec3 next{here.x + dx / distance * step, here.y + dy / distance * step, 0};
  next.z = next.y / 10;
  transform().SetPosition(next);
}

void Notaria::FinishCastingSkill() {
  // Only a walk halted by the summon is resumed; a fight keeps its state.
  if (AIState == AI_STATE::NONE) {
    AIState = AI_STATE::MOVE;
    if (path && nextPoint >= 0 && nextPoint <= LastIndex()) FaceTowards(nextPoint);
  }
  if (auto* anim = myAnim.Get()) {
    // Attack triggers left over from before or during the cast would otherwise fire a late blow
    // once the skill clip ends.
    anim->ResetTrigger("attack");
    anim->ResetTrigger("attack_range");
  }
}

void Notaria::PlaySkillSummonWarg() {
  if (summon_) summon_->PlaySkill();
  // Set every frame while the summon was ready; the clip that started must not start again.
  if (auto* anim = myAnim.Get()) anim->ResetTrigger("skill0");
}

void Notaria::PlaySkillSoulBind() {
  if (soulBind_) soulBind_->PlaySkill();
  if (auto* anim = myAnim.Get()) anim->ResetTrigger("skill1");
}

void Notaria::Attack() {
  BaseUnit::Attack();
  PlayAttackSound();
}

void Notaria::AttackRange() {
  // When rangeTarget is already gone, the unit remembered earlier is kept.
  if (rangeTarget) tempRangeTarget = rangeTarget;
  BaseUnit* aimed = AimedUnit();
  if (!aimed) return;  // no beam without anyone to hit
  PlayAttackRangeSound();
  engine::Vec3 start = Position() + (IsMirrored() ? ATTACK_RANGE_OFFSET_FLIP : ATTACK_RANGE_OFFSET);
  if (auto* point = firePoint.Get()) point->transform().SetPosition(start);
  const engine::Vec3 end = aimed->Position() + aimed->effectPoint;
  // The beam is one sprite turned and stretched from start to end: dx 3 and dy 4 give a length of
  // 5 and a rotation of about 53 degrees. It is only the picture; the damage is dealt below in the
  // same call, even if no effect could be taken.
  const float dx = end.x - start.x, dy = end.y - start.y;
  if (auto* beam = EnemyEffects::Take<BaseEffect>(kBeamEffect)) {
    beam->SetPosition(start);
    beam->transform().SetRotation(std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>);
    if (auto* r = beam->myRenderer.Get()) r->SetSize({std::hypot(dx, dy), kBeamWidth});
    beam->Init();
  }
  if (auto* hit = EnemyEffects::Take<BaseEffect>(kBeamHitEffect)) {
    hit->SetPosition(end);
    hit->Init();
  }
  EventAttack(RandomUtils::Range(minRangedDamage, maxRangedDamage), DamageType::MAGIC, AttackType::RANGED, this, aimed);
}

void Notaria::ShowHealthBar() {
  auto* bar = healthBarModule.Get();
  if (!bar) return;
  // The boss bar stands while she lives, full or not.
  if (health > 0 && maxHealth > 0) bar->Show();
  // Also runs at zero health, so the bar still receives the final value.
  bar->SetBossHp(health, maxHealth);
}

void Notaria::PlayPrepareFireSound() { Play(prepareFireSound.GetClip(-1)); }

void Notaria::PlaySmokeSound(int index) {
  const auto& clips = smokeSound.Audios;
  if (index >= 0 && index < static_cast<int>(clips.size())) Play(clips[static_cast<size_t>(index)]);
}

void Notaria::VisitFields(engine::FieldVisitor& v) {
  BaseRangedEnemy::VisitFields(v);
  // Awake loads the clips from these paths, so they must be filled in before it runs.
  v.Field("prepareFireSound", prepareFireSound.paths);
  v.Field("smokeSound", smokeSound.paths);
}

bool Notaria::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kSetAnimState("SetAnimState"), kSummon("PlaySkillSummonWarg"),
      kSoulBind("PlaySkillSoulBind"), kFinish("FinishCastingSkill"), kPrepare("PlayPrepareFireSound"),
      kSmoke("PlaySmokeSound");
  if (msg == kSetAnimState) {
    SetAnimState(arg.Int());
  } else if (msg == kSummon) {
    PlaySkillSummonWarg();
  } else if (msg == kSoulBind) {
    PlaySkillSoulBind();
  } else if (msg == kFinish) {
    FinishCastingSkill();
  } else if (msg == kPrepare) {
    PlayPrepareFireSound();
  } else if (msg == kSmoke) {
    PlaySmokeSound(arg.Int());
  } else {
    return BaseRangedEnemy::HandleMessage(msg, arg);
  }
  return true;
}

}  // namespace Unit
