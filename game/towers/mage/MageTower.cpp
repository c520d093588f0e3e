/*
 * Runs the mage towers and the mages that fight for them. A tower reads its row, copies its attack
 * values onto the mage through ArmMage and switches its animators; Mage::Init then arms the range
 * sensor. Sensor reports keep target and AIState up to date, and UpdateManually starts an attack
 * whenever CanStrike holds, storing the enemy in tempTarget. Animation events later release the
 * shot or skill at that stored enemy. DrStrange tries its learned skills first and falls back to
 * the plain attack.
 */
#include "game/towers/mage/MageTower.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/config/tables/BaseData.h"
#include "game/config/units/TowerData.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/towers/TowerHooks.h"
#include "game/towers/skills/TowerSkills.h"
#include "game/units/effects/BuffEffects.h"
#include "game/units/effects/DynamicEffect.h"
#include "game/units/effects/EffectSpawner.h"

namespace {
Invoke::IInvoke* Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }
constexpr int kSensorLayer = 11;

// Does nothing for an empty path, or while the engine or the sound manager does not exist.
void PlayClip(const std::string& path) {
  engine::Engine* engine = GameEngine::TryGet();
  if (path.empty() || !engine || !SoundManager::Instance) return;
  SoundManager::Instance->PlaySound(engine->resources().LoadClip(path));
}

bool IsBossOrCaster(const BaseUnit* unit) {
  return unit && (unit->HasType(UnitType::BOSS) || unit->HasType(UnitType::CASTER));
}
}  // namespace

// ---- MageTower ----

void MageTower::OnStunned() {
  if (Mage* mage = myMage.Get()) mage->SetStun(true);
}

void MageTower::OnStunExpired() {
  if (Mage* mage = myMage.Get()) mage->SetStun(false);
}

void MageTower::SetData(const BaseUnitData* data) {
  BaseUnit::SetData(data);
  // Cost and sell value come only with a mage row; data of another type leaves both as they were.
  if (const auto* row = dynamic_cast<const MageTowerData*>(data)) {
    cost = row->cost;
    sellValue = row->sellCost;
  }
}

void MageTower::InitData() {
  // The row id is the sum of branch and level, so branch 1 with level 2 reads row 3. A missing row
  // is logged and the values already on the object stay in use.
  auto row = Data::BaseData::Instance().GetLocalData<MageTowerData>(LocalDataType::Mage, branch + level);
  if (!row) {
    Log::Error("[Tower] no mage row " + std::to_string(branch + level) + "; template " + gameObject().name() +
               " unchanged");
    return;
  }
  InitBaseTowerData(row.get(), ResearchLevel(static_cast<int>(TowerType::Mage)));
  cost = row->cost;
  sellValue = row->sellCost;
}

// Switches the tower's own animator, those listed in subAnim, or both; handles that resolve to
// nothing are skipped.
void MageTower::EnableAnimators(bool own, bool sub, bool enabled) {
  if (own)
    if (auto* anim = myAnim.Get()) anim->SetEnabled(enabled);
  if (sub)
    for (auto& handle : subAnim)
      if (auto* anim = handle.Get()) anim->SetEnabled(enabled);
}

void MageTower::ArmMage() {
  Mage* mage = myMage.Get();
  if (!mage) return;
  // The values must be on the mage before Init, which sizes the range sensor from maxAttackRange.
  // They are copies, so changing the tower's values later does not by itself change the mage's.
  mage->minRangedDamage = minRangedDamage;
  mage->maxRangedDamage = maxRangedDamage;
  mage->maxAttackRange = maxAttackRange;
  mage->maxAttackSpeed = maxAttackSpeed;
  mage->maxCritChance = maxCritChance;
  mage->maxCritDamage = maxCritDamage;
  mage->Init();
}

void MageTower::SubInitTower() {
  // Undoes OnInactive, which switches the same animators off.
  EnableAnimators(true, true, true);
  ArmMage();
}

void MageTower::OnInactive() {
  // Makes CanStrike fail until the next Mage::Init sets canAttack again.
  if (Mage* mage = myMage.Get()) mage->canAttack = false;
  EnableAnimators(true, true, false);
  BaseTower::OnInactive();
}

void MageTower::VisitFields(engine::FieldVisitor& v) {
  BaseTower::VisitFields(v);
  v.Field("myMage", myMage);
  v.Field("subAnim", subAnim);
}

// ---- FireMasterTemple ----

void FireMasterTemple::InitDoctor() {
  EnableAnimators(false, true, true);
  // Ends in DrStrange::Init, which sets each skill level back to -1, so levels have to be raised
  // after this call.
  ArmMage();
}

void FireMasterTemple::OnUpgradeSkill(int slot) {
  if (!RaiseSkillLevel(slot)) return;
  auto* doctor = dynamic_cast<DrStrange*>(myMage.Get());
  // The doctor decides by its own copy of the level, so a skill raised only on the tower would
  // never be cast. The bounds check skips slots the doctor has no skill for.
  if (doctor && static_cast<size_t>(slot) < doctor->mySkills.size())
    doctor->mySkills[static_cast<size_t>(slot)].level = SlotLevel(slot);
}

void FireMasterTemple::OnInactive() {
  if (Mage* mage = myMage.Get()) mage->canAttack = false;
  MageTower::OnInactive();
}

// ---- Mage ----

void Mage::OnEnable() { ModuleUpdateManager::UpdateManager::Instance().Register(this); }

void Mage::OnDisable() {
  ModuleUpdateManager::UpdateManager::Instance().Unregister(this);
  // A pending interval of this life must not ready the next one early.
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(this);
  // Forgets targets and sight, so a reused mage does not start with enemies from its earlier life.
  AIState = TowerAIState::NONE;
  target = nullptr;
  tempTarget = nullptr;
  enemyInSight.clear();
}

void Mage::Init() {
  BaseUnit::Init();
  canAttack = readyToAttack = true;
  target = nullptr;
  tempTarget = nullptr;
  AIState = TowerAIState::NONE;
  // The attack is ready at once here; a ReadyToAttack left over from an earlier strike would cut
  // short the interval after the first new one.
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(this, &Mage::ReadyToAttack);
  BaseTower::ArmSensor(myRange.Get(), maxAttackRange, kSensorLayer);
}

void Mage::OnDetectEnemyInRange(BaseUnit* unit) {
  // TargetKeeping maintains the target and the sight list; its result only decides whether the
  // state changes.
  if (TargetKeeping::Enter(*this, unit)) AIState = TowerAIState::ATTACK;
}

void Mage::OnEnemyGetOutRange(BaseUnit* unit) {
  if (!TargetKeeping::Leave(*this, unit)) return;
  // Another enemy has taken the place of the one that left, so the attack goes on without passing
  // through idle.
  if (target) {
    AIState = TowerAIState::ATTACK;
    return;
  }
  AIState = TowerAIState::NONE;
  if (auto* anim = myAnim.Get()) anim->SetTrigger("idle");
}

// Picks one of four poses. 135 gives left and up, 45 right and up, -45 right and down, -135 left
// and down. On the borders, 90 is right and up, 0 right and down, -90 left and down, 180 left and
// up.
void Mage::Pose(float a, bool& left, bool& down) {
  if (a > 90) {
    left = true;
  } else if (a > 0) {
    left = false;
  } else {
    left = a <= -90;
  }
  down = a <= 0;
}

void Mage::FaceTarget() {
  if (!target) return;
  const engine::Vec3 from = Position(), to = target->Position();
  bool left = false, down = false;
  // atan2 yields radians while Pose expects degrees: a target one unit left and one unit up gives
  // 135.
  Pose(std::atan2(to.y - from.y, to.x - from.x) * 180.0f / std::numbers::pi_v<float>, left, down);
  if (auto* anim = myAnim.Get()) {
    anim->SetBool("left", left);
    anim->SetBool("down", down);
  }
}

// The state, permission to attack, no stun, a finished interval and a target must all hold; both
// UpdateManually versions rely on this for a non-null target.
bool Mage::CanStrike() const {
  return AIState == TowerAIState::ATTACK && canAttack && !isStun() && readyToAttack && target;
}

void Mage::UpdateManually() {
  if (!CanStrike()) return;
  readyToAttack = false;
  // The shot leaves later, from an animation event, and must go to the enemy this attack was
  // started for even if target has changed by then.
  tempTarget = target;
  if (SoundManager::Instance) SoundManager::Instance->PlayMageCast();
  FaceTarget();
  if (auto* anim = myAnim.Get()) anim->SetTrigger("attack");
  // attackSpeed is used as a delay, so a smaller value attacks more often. The interval runs from
  // the start of the attack, not from the release of the ball.
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &Mage::ReadyToAttack, attackSpeed);
}

// A negative draw becomes 0, so a shot cannot carry negative damage.
float Mage::DrawDamage() const { return std::max(0.0f, RandomUtils::Range(minRangedDamage, maxRangedDamage)); }

engine::Vec3 Mage::FirePosition() const {
  const engine::GameObject* fire = firePoint.Get();
  // Without a fire point, shots start at the mage's own position.
  return fire ? fire->transform().position() : Position();
}

void Mage::Attack() {
  BaseUnit* t = tempTarget.Get();
  // If the enemy is gone when the event arrives, no ball is thrown, and the interval already
  // started still runs.
  if (!t) return;
  if (ITowerShots* shots = TowerHooks::shots) shots->MagicBall(myMagicBall, FirePosition(), DrawDamage(), this, t);
}

// Raises the damage to make up for the part of the victim's resistance that is penetrated. With
// resistance 50 and penetration 0.4, reduced is 130, so 100 damage becomes 100 * 150 / 130, about
// 115. Penetration 0 leaves the damage as it is.
void Mage::HandleOnAttack(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim) {
  if (victim) {
    const float r = victim->resistance;
    const float reduced = r * (1 - resistPenetrate) + 100;
    // Reached as 0 by a resistance of -100 without penetration, for example; the damage then
    // passes on unscaled.
    if (reduced != 0) damage = damage * (r + 100) / reduced;
  }
  BaseUnit::HandleOnAttack(damage, type, attack, attacker, victim);
}

bool Mage::HandleMessage(engine::MessageId id, const engine::MessageArg& arg) {
  static const engine::MessageId kReady("ReadyToAttack");
  if (id != kReady) return BaseUnit::HandleMessage(id, arg);
  ReadyToAttack();
  return true;
}

void Mage::VisitFields(engine::FieldVisitor& v) {
  BaseUnit::VisitFields(v);
  v.Field("firePoint", firePoint);
  v.Field("myRange", myRange);
  v.Field("myMagicBall", myMagicBall);
}

// ---- DrStrange ----

void DrStrange::Awake() {
  Mage::Awake();
  ResolveSkills();
}

// Turns the skill names into skill slots, keeping their order, so a name's index is the slot
// number used everywhere else: 0 is the big fire ball, 1 the silence. The flag lets both Awake and
// Init call this while the work is done once.
void DrStrange::ResolveSkills() {
  if (skillsResolved_) return;
  skillsResolved_ = true;
  mySkills.resize(skillNames.size());
  for (size_t i = 0; i < skillNames.size(); ++i)
    if (!mySkills[i].skill) mySkills[i].skill = Skill::TowerSkillCatalog::Find(skillNames[i]);
}

void DrStrange::Init() {
  Mage::Init();
  ResolveSkills();
  isTargetFly = false;
  for (Skill::Skills& slot : mySkills) {
    slot.isReady = true;
    // -1 means not learned, and CheckSkillCondition refuses it; FireMasterTemple::OnUpgradeSkill
    // writes the real level.
    slot.level = -1;
  }
}

void DrStrange::OnDetectEnemyInRange(BaseUnit* unit) {
  if (!unit) return;
  if (!target) {
    TargetKeeping::Enter(*this, unit);
    isTargetFly = unit->HasType(UnitType::FLY);
    AIState = TowerAIState::ATTACK;
    return;
  }
  TargetKeeping::Enter(*this, unit);
  // A boss or caster takes over from an ordinary target at once, but not from another boss or
  // caster, so the mage does not switch back and forth between them. An attack already started
  // keeps its tempTarget.
  if (IsBossOrCaster(unit) && !IsBossOrCaster(target)) target = unit;
}

bool DrStrange::CheckSkillCondition(int id) const {
  if (id < 0 || static_cast<size_t>(id) >= mySkills.size()) return false;
  const Skill::Skills& slot = mySkills[static_cast<size_t>(id)];
  if (slot.level < 0 || !slot.isReady) return false;
  // The big fire ball is not used on a flying target. The silence needs a boss or caster that is
  // not silenced yet; IsBossOrCaster is false for null, so target is dereferenced only when set.
  if (id == 0) return !isTargetFly;
  if (id == 1) return IsBossOrCaster(target) && !target->isSilent();
  return true;
}

void DrStrange::UpdateManually() {
  if (!CanStrike()) return;
  if (!isSilent()) {
    // The lowest usable slot wins and the method returns, so one strike casts at most one skill. A
    // silenced mage skips the loop and still has the plain attack.
    for (int id = 0; id < static_cast<int>(mySkills.size()); ++id) {
      if (!CheckSkillCondition(id)) continue;
      FaceTarget();
      if (auto* anim = myAnim.Get(); anim && mySkills[static_cast<size_t>(id)].skill)
        anim->SetTrigger(mySkills[static_cast<size_t>(id)].skill->trigger);
      StartCooldown(id);
      // No timer is set on this path, unlike in Mage::UpdateManually; the attack stays blocked
      // until the clip sends "ReadyToAttack".
      readyToAttack = false;
      tempTarget = target;
      return;
    }
  }
  Mage::UpdateManually();
}

void DrStrange::StartCooldown(int id) {
  Skill::Skills& slot = mySkills[static_cast<size_t>(id)];
  // Marked before the wait begins, so the slot cannot be chosen again in the meantime. The length
  // is read now, and raising the level later does not change a wait already running.
  slot.isReady = false;
  // Owned by the mage, which the pool deactivates with its tower.
  StartCoroutine(Cooldown(id, slot.Cooldown()));
}

engine::Routine DrStrange::Cooldown(int id, float seconds) {
  co_await engine::WaitSeconds(seconds);
  mySkills[static_cast<size_t>(id)].isReady = true;
}

void DrStrange::Attack() {
  BaseUnit* t = tempTarget.Get();
  ITowerShots* shots = TowerHooks::shots;
  if (!t || !shots) return;
  const engine::Vec3 from = FirePosition(), to = t->Position();
  // A negative value means not read yet; after the first throw the stored speed is reused.
  if (fireBallSpeed_ < 0) fireBallSpeed_ = shots->FireBallSpeed(myFireBall);
  const float speed = fireBallSpeed_;
  // Flight time is distance over speed: a target 3 across and 4 up at speed 10 takes 0.5. A speed
  // of 0 gives time 0 instead of a division by zero.
  const float time = speed > 0 ? std::hypot(to.x - from.x, to.y - from.y) / speed : 0.0f;
  shots->FireBall(myFireBall, from, DrawDamage(), time, this, t);
}

// Called by the animation event of skill slot 0. The cast sound plays even if the enemy has gone
// since; the ball itself needs the enemy, the skill and the shot hook.
void DrStrange::ThrowBigFireBall() {
  if (!castFireballSound.empty())
    PlayClip(castFireballSound[static_cast<size_t>(RandomUtils::Range(0, static_cast<int>(castFireballSound.size())))]);
  BaseUnit* t = tempTarget.Get();
  auto* skill = mySkills.empty() ? nullptr : dynamic_cast<Skill::BigFireBallSkill*>(mySkills[0].skill);
  ITowerShots* shots = TowerHooks::shots;
  if (!t || !skill || !shots) return;
  const int l = mySkills[0].level;
  using Skill::BaseSkill;
  // Aims at where the enemy is expected to be, not at where it stands. The 1.0f given to the shot
  // and the one given to GetFuturePosition belong together and should change together.
  shots->BigFireBall(bigFireBall, FirePosition(), BaseSkill::At(skill->initDamage, l),
                     BaseSkill::At(skill->damageRadius, l), BaseSkill::At(skill->duration, l),
                     BaseSkill::At(skill->slowAmount, l), BaseSkill::At(skill->burnDamage, l), 1.0f, this,
                     t->GetFuturePosition(1.0f));
}

void DrStrange::Silent() {
  BaseUnit* t = tempTarget.Get();
  // An enemy that died during the cast gets neither the sound nor the effect, though the cooldown
  // has already begun.
  if (!t || t->isDead) return;
  PlayClip(silentSound);
  auto* skill = mySkills.size() > 1 ? dynamic_cast<Skill::SilentSkill*>(mySkills[1].skill) : nullptr;
  BaseEffect* taken = EffectSpawner::Instance ? EffectSpawner::Instance->GetEffect(silentEffect) : nullptr;
  // The leading :: is needed because inside this class the plain name SilentEffect means the
  // method below, not the effect type.
  auto* effect = dynamic_cast<::SilentEffect*>(taken);
  if (!effect || !skill) {
    // An effect already taken goes back to the spawner when it has the wrong type or the skill is
    // missing.
    if (taken) EffectSpawner::Instance->PushEffect(taken);
    return;
  }
  const int l = mySkills[1].level;
  effect->transform().SetPosition(t->Position());
  effect->Init(Skill::BaseSkill::At(skill->armorReducedPercent, l), Skill::BaseSkill::At(skill->resistanceReducedPercent, l),
               Skill::BaseSkill::At(skill->duration, l), t);
}

// Shows the circle on the stored enemy and changes none of its values; the silence itself is
// applied by Silent, on a separate event.
void DrStrange::SilentEffect() {
  BaseUnit* t = tempTarget.Get();
  BaseEffect* taken = t && EffectSpawner::Instance ? EffectSpawner::Instance->GetEffect(magicCircle) : nullptr;
  auto* effect = dynamic_cast<DynamicEffect*>(taken);
  if (!effect) {
    if (taken) EffectSpawner::Instance->PushEffect(taken);
    return;
  }
  // The effect keeps its own live time; place and unit are set before Init starts it.
  effect->SetData(effect->liveTime, t->Position(), t, 1);
  effect->Init();
}

bool DrStrange::HandleMessage(engine::MessageId id, const engine::MessageArg& arg) {
  static const engine::MessageId kBig("ThrowBigFireBall"), kSilent("Silent"), kCircle("SilentEffect");
  // Handles the skill events here and passes the rest to Mage, which is where "ReadyToAttack"
  // re-arms the attack.
  if (id == kBig) ThrowBigFireBall();
  else if (id == kSilent) Silent();
  else if (id == kCircle) SilentEffect();
  else return Mage::HandleMessage(id, arg);
  return true;
}

void DrStrange::VisitFields(engine::FieldVisitor& v) {
  Mage::VisitFields(v);
  v.Field("myFireBall", myFireBall);
  v.Field("bigFireBall", bigFireBall);
  v.Field("magicCircle", magicCircle);
  v.Field("silentEffect", silentEffect);
  // The key "mySkills" fills skillNames; the mySkills vector itself is built from those names by
  // ResolveSkills, so the names have to be loaded before it first runs.
  v.Field("mySkills", skillNames);
  v.Field("silentSound", silentSound);
  v.Field("castFireballSound", castFireballSound);
}
