/*
 * Drives a walking enemy whose one skill ropes ground units and heals the ent by the damage they
 * take. UpdateManually moves it and switches to ATTACK when the skill may be used; PlaySkill
 * starts the clip and the locks, and the ReadySkill0 message starts the drain routine. The range's
 * events keep listUnit current, and the drain works on its own copy in victims_. Stun, silence or
 * death, tested through CheckCancelSkill, ends the drain early.
 */
#include "game/units/enemies/CorruptedEnt.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/WaitUtils.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/units/effects/StunKinds.h"
#include "game/units/enemies/EnemySkills.h"
#include "game/units/sensors/RangeUnit.h"

namespace Unit {

void EnemyCorruptedEnt::Awake() {
  BaseEnemy::Awake();
  walkSound.ratio = 100;
  if (!walkSound.paths.empty()) walkSound.Load(engine().resources());
}

// A lock left running from the last life is stopped, so it can't change isCanUseSkill later, and
// the skill starts unlocked.
void EnemyCorruptedEnt::Init(const Map::WayPoint& lane) {
  BaseEnemy::Init(lane);
  if (lock_) StopCoroutine(lock_);
  lock_ = {};
  isCanUseSkill = true;
}

// Attacking and moving exclude each other within one update. A cast begins only after a step that
// really changed the position while the "move" animation played.
void EnemyCorruptedEnt::UpdateManually() {
  if (AIState == AI_STATE::ATTACK) {
    StrikeOrCast(true);
    return;
  }
  if (AIState != AI_STATE::MOVE || isStun()) return;
  const engine::Vec3 before = Position();
  UpdateMove();
  const engine::Vec3 after = Position();
  const bool stepped = (before.x != after.x || before.y != after.y) && infoAnim.IsTag("move");
  // AIState is tested again because UpdateMove may have changed it.
  if (stepped && AIState == AI_STATE::MOVE && isCanUseSkill && CheckCanUseSkill() && GetSkillActiveReady())
    AIState = AI_STATE::ATTACK;
}

// The old lock is stopped first, or it would open the new one early: a lock of 8 s renewed with 10
// s after 6 s would otherwise open 2 s later.
void EnemyCorruptedEnt::SetCooldownSkill(float time) {
  timeCooldownSkill = time;
  if (lock_) StopCoroutine(lock_);
  lock_ = StartCoroutine(IECanUseSkill());
}

engine::Routine EnemyCorruptedEnt::IECanUseSkill() {
  isCanUseSkill = false;
  co_await Wait::WaitUtils::Wait(timeCooldownSkill);
  isCanUseSkill = true;
  // Clears the finished routine's handle, so Init and SetCooldownSkill have nothing to stop.
  lock_ = {};
}

bool EnemyCorruptedEnt::CheckCancelSkill() { return isDead || isStun() || isSilent(); }

void EnemyCorruptedEnt::PlayWalkSound(int index) {
  if (auto clip = walkSound.GetClip(index); clip && SoundManager::Instance) SoundManager::Instance->PlaySound(clip);
}

void EnemyCorruptedEnt::VisitFields(engine::FieldVisitor& v) {
  BaseEnemy::VisitFields(v);
  v.Field("walkSound", walkSound.paths);
}

bool EnemyCorruptedEnt::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kWalk0("PlayWalkSound0"), kWalk1("PlayWalkSound1");
  if (msg == kWalk0) {
    PlayWalkSound0();
  } else if (msg == kWalk1) {
    PlayWalkSound1();
  } else {
    return BaseEnemy::HandleMessage(msg, arg);
  }
  return true;
}

}  // namespace Unit

namespace Skill {

Unit::EnemyCorruptedEnt* EnemyCorruptedEntSkill0::Ent() const { return dynamic_cast<Unit::EnemyCorruptedEnt*>(Owner()); }

// Takes a new row, and forgets the units listed so far. The radius follows every row, while the
// range's events are hooked once.
void EnemyCorruptedEntSkill0::SetData(const LocalData::SkillData& row) {
  BaseSkillEnemy::SetData(row);
  ratio = 1;
  listUnit.clear();
  RangeUnit* range = rangeSkill.Get();
  if (!range) return;
  if (auto* circle = range->myCircle.Get()) circle->SetRadius(row.range);
  // A second hook would list each arriving unit twice, and leaving would remove just one of the
  // entries.
  if (listening_) return;
  listening_ = true;
  range->EnemyInRange.Add(this, &EnemyCorruptedEntSkill0::HandleEnemyInRange);
  range->EnemyOutRange.Add(this, &EnemyCorruptedEntSkill0::HandleEnemyOutRange);
}

void EnemyCorruptedEntSkill0::HandleEnemyInRange(BaseUnit* unit) {
  if (unit && !unit->HasType(UnitType::FLY)) listUnit.push_back(unit);
}

// A flying unit was never listed, so its leaving finds nothing and changes nothing.
void EnemyCorruptedEntSkill0::HandleEnemyOutRange(BaseUnit* unit) {
  auto it = std::find(listUnit.begin(), listUnit.end(), unit);
  if (it != listUnit.end()) listUnit.erase(it);
}

// With ratio at 1 the ent must be hurt: 400 of 400 gives 1 and fails, 300 of 400 gives 0.75 and
// passes. The maxHealth test comes first to avoid dividing by zero.
bool EnemyCorruptedEntSkill0::CheckCondition() {
  const BaseEnemy* ent = Owner();
  return isReady && !listUnit.empty() && ent && ent->maxHealth > 0 && ent->health / ent->maxHealth < ratio;
}

// Starts the clip and the cooldowns only; damage waits for the ReadySkill0 message.
void EnemyCorruptedEntSkill0::PlaySkill() {
  StartCooldown();
  Unit::EnemyCorruptedEnt* ent = Ent();
  if (!ent) return;
  ent->SetTrigger("skill0");
  ent->RefreshAnimState();
  ent->SetCooldownSkill(data.cooldown);
  ent->SetReadyAttack(data.time);
  ent->PlaySkillSound(0);
}

void EnemyCorruptedEntSkill0::ReadySkill0() {
  Unit::EnemyCorruptedEnt* ent = Ent();
  if (!ent) return;
  ent->RefreshAnimState();
  StartCoroutine(IEReadySkill0());
}

// Ropes up to data.value1 listed units, then hits them at intervals until data.time has passed,
// the ent is cancelled or no victim is left.
engine::Routine EnemyCorruptedEntSkill0::IEReadySkill0() {
  Unit::EnemyCorruptedEnt* ent = Ent();
  float elapsed = 0;
  // Starting at the full interval makes the first frame of the loop hit at once.
  float tick = data.value_per_time;
  const size_t most = data.value1 > 0 ? static_cast<size_t>(data.value1) : 0;
  const DamageType type = static_cast<DamageType>(data.DamageType());
  victims_.clear();
  // Handles are copied because units can enter, leave or be destroyed while the routine waits
  // between frames.
  for (size_t i = 0; i < std::min(listUnit.size(), most); ++i) victims_.emplace_back(listUnit[i]);
  // Walks backwards, so erasing an entry doesn't shift those still to be visited.
  for (size_t i = victims_.size(); i-- > 0;) {
    BaseUnit* victim = victims_[i].Get();
    if (!victim || victim->isDead || victim->HasType(UnitType::FLY)) {
      victims_.erase(victims_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    auto* rope = EnemyEffects::Take<RopeEffect>(kRopeEffect);
    const auto* renderer = victim->myRenderer.Get();
    if (rope) {
      rope->SetData(data.time, victim->Position(), renderer && renderer->flipX(), victim, ent,
                    UnitSizeConstants::GetUnitSize(victim->mySize));
      rope->Init();
    }
    // isAcceptable is read after Init. A victim without an accepted rope is dropped, so damage
    // goes only to roped units.
    if (!rope || !rope->isAcceptable) victims_.erase(victims_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  while (elapsed < data.time && !ent->CheckCancelSkill() && !victims_.empty()) {
    co_await engine::NextFrame{};
    // Tested again after the wait, since the ent may have been stunned, silenced or killed during
    // the frame.
    if (ent->CheckCancelSkill()) break;
    const float dt = TimeManager::GetDeltaTime();
    // The frame that hits adds nothing to tick. With an interval of 0.5 and frames of 0.25, hits
    // fall on frames 1, 4 and 7.
    if (tick >= data.value_per_time) {
      tick = 0;
      for (size_t i = victims_.size(); i-- > 0;) {
        BaseUnit* victim = victims_[i].Get();
        if (!victim || victim->isDead) {
          victims_.erase(victims_.begin() + static_cast<std::ptrdiff_t>(i));
          continue;
        }
        victim->EventGetAttacked(data.value, type, AttackType::DAMAGE_OVER_TIME, ent, victim);
        const float dealt = victim->GetDealDamage(data.value, type, AttackType::DAMAGE_OVER_TIME);
        if (!victim->isDead)
          if (auto* hit = EnemyEffects::Take<BaseEffect>(kHitEffect)) {
            hit->SetPosition(victim->Position() + victim->effectPoint);
            hit->Init();
          }
        if (dealt > 0) {
          // The heal is sent as negative damage, so 12 dealt arrives as -12. It is done per
          // victim, so three victims heal the ent three times in one tick.
          ent->EventTakeDamage(-dealt, type, AttackType::DAMAGE_OVER_TIME, nullptr, ent);
          if (auto* heal = EnemyEffects::Take<DynamicEffect>(kHealEffect)) {
            heal->SetData(1, ent->Position(), ent, UnitSizeConstants::GetUnitSize(ent->mySize));
            heal->Init();
          }
        }
      }
    } else {
      tick += dt;
    }
    elapsed += dt;
  }
  // Reached however the loop ended, even with no victims. PlaySkill passed the whole data.time;
  // this passes a short 0.1 and has the AI state worked out anew.
  ent->SetReadyAttack(0.1f);
  ent->UpdateAIState();
}

bool EnemyCorruptedEntSkill0::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kReady("ReadySkill0");
  if (msg != kReady) return BaseSkillEnemy::HandleMessage(msg, arg);
  ReadySkill0();
  return true;
}

void EnemyCorruptedEntSkill0::VisitFields(engine::FieldVisitor& v) {
  BaseSkillEnemy::VisitFields(v);
  v.Field("rangeSkill", rangeSkill);
}

}  // namespace Skill
