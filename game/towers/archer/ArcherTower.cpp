/*
 * Runs the archer towers: enemies entering or leaving range set the target, and the per-frame
 * update turns target and cooldown into shots. An ArcherTower lets its archers take turns;
 * BeginAttack chooses the pose and animation, and a separate attack method later launches the
 * arrow through the registered shots pool. HighElfTower adds a timed combo state and NightElfTower
 * an aura placed by a coroutine, while WatchTower shoots by itself without archers. Cooldowns are
 * delayed calls on the shared scheduler, so they must be cancelled when a tower goes back to the
 * pool.
 */
#include "game/towers/archer/ArcherTower.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/anim/Animator.h"
#include "game/config/tables/BaseData.h"
#include "game/config/units/TowerData.h"
#include "game/foundation/Log.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/towers/TowerHooks.h"
#include "game/towers/skills/TowerSkills.h"
#include "game/towers/skills/TroopSkills.h"

namespace {
Invoke::IInvoke* Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }

constexpr int kSensorLayer = 11;

// Ranges from -180 to 180, with 0 pointing right and 90 up: from (0, 0) to (1, 1) gives 45.
float AngleDegrees(engine::Vec3 from, engine::Vec3 to) {
  return std::atan2(to.y - from.y, to.x - from.x) * 180.0f / std::numbers::pi_v<float>;
}

ITowerShots* Shots() {
  ITowerShots* shots = TowerHooks::shots;
  // Static, so the warning appears once for all towers together, not once per tower.
  static bool warned = false;
  if (!shots && !warned) {
    warned = true;
    Log::Warning("[Tower] no projectile pool registered; towers fire nothing");
  }
  return shots;
}

void Trigger(BaseUnit& unit, std::string_view name) {
  if (auto* anim = unit.myAnim.Get()) anim->SetTrigger(name);
}
}  // namespace

// ---- target keeping ----

bool TargetKeeping::Enter(BaseUnit& self, BaseUnit* unit) {
  if (!unit) return false;
  // Each unit is kept once, in order of arrival; a duplicate would survive the single erase in
  // Leave and could become the target after it had left.
  if (std::find(self.enemyInSight.begin(), self.enemyInSight.end(), unit) == self.enemyInSight.end())
    self.enemyInSight.push_back(unit);
  // A unit already aimed at is not dropped for a newcomer. The result is true only when the target
  // changed, and callers touch their state only then.
  if (self.target) return false;
  self.target = unit;
  return true;
}

bool TargetKeeping::Leave(BaseUnit& self, BaseUnit* unit) {
  if (!unit) return false;
  auto it = std::find(self.enemyInSight.begin(), self.enemyInSight.end(), unit);
  if (it != self.enemyInSight.end()) self.enemyInSight.erase(it);
  if (self.target != unit) return false;
  // The unit that has been in sight longest takes over. True is returned even when nobody is left,
  // so callers must check target for null.
  self.target = self.enemyInSight.empty() ? nullptr : self.enemyInSight.front();
  return true;
}

// ---- ArcherTower ----

void ArcherTower::OnEnable() { ModuleUpdateManager::UpdateManager::Instance().Register(this); }
void ArcherTower::OnDisable() { ModuleUpdateManager::UpdateManager::Instance().Unregister(this); }

void ArcherTower::SetData(const BaseUnitData* data) {
  BaseUnit::SetData(data);
  if (const auto* row = dynamic_cast<const ArcherTowerData*>(data)) {
    cost = row->cost;
    sellValue = row->sellCost;
  }
}

void ArcherTower::InitTower(Gameplay::TowerPointController& point) {
  BaseTower::InitTower(point);
  canAttack = readyToAttack = true;
  target = nullptr;
  AIState = TowerAIState::NONE;
  currentArcher = 0;
  // A call still pending from before would otherwise cut short the first cooldown after this
  // start.
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(this, &ArcherTower::ReadyToAttack);
  ArmSensor(myRange.Get(), maxAttackRange, kSensorLayer);
  // Archers fight with the tower's numbers, so these are copied before Init runs on each of them.
  // Empty handles are skipped.
  for (auto& handle : myArchers) {
    Archer* a = handle.Get();
    if (!a) continue;
    a->minRangedDamage = minRangedDamage;
    a->maxRangedDamage = maxRangedDamage;
    a->maxAttackRange = maxAttackRange;
    a->maxCritChance = maxCritChance;
    a->maxCritDamage = maxCritDamage;
    // With two archers taking turns, each one shoots only every second interval: a tower value of
    // 0.8 gives its archers 1.6.
    a->maxAttackSpeed = maxAttackSpeed * 2;
    // The archer finds its skills and their levels through this pointer.
    a->myTower = this;
    a->Init();
  }
}

void ArcherTower::InitData() {
  // Branch and level add up to the row number: level 3 on branch 1 reads row 4.
  auto row = Data::BaseData::Instance().GetLocalData<ArcherTowerData>(LocalDataType::Archer, branch + level);
  if (!row) {
    Log::Error("[Tower] no archer row " + std::to_string(branch + level) + "; template " + gameObject().name() +
               " unchanged");
    return;
  }
  const int up = ResearchLevel(static_cast<int>(TowerType::Archer));
  InitBaseTowerData(row.get(), up);
  cost = row->GetTotalCost(row->Id, up);
  sellValue = row->GetTotalSellCost(row->Id, up);
  CutSkillPrices(row->GetCostReducedPercent(up));
}

void ArcherTower::OnUpgradeSkill(int slot) { RaiseSkillLevel(slot); }

void ArcherTower::OnInactive() {
  // A cooldown or interval of this life must not ready the next one early.
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(this);
  AIState = TowerAIState::NONE;
  target = nullptr;
  enemyInSight.clear();
  BaseTower::OnInactive();
}

void ArcherTower::OnDetectEnemyInRange(BaseUnit* unit) {
  // The state changes only together with the target, so a second enemy in range does not disturb a
  // running attack.
  if (TargetKeeping::Enter(*this, unit)) AIState = TowerAIState::ATTACK;
}

void ArcherTower::OnEnemyGetOutRange(BaseUnit* unit) {
  if (TargetKeeping::Leave(*this, unit)) AIState = target ? TowerAIState::ATTACK : TowerAIState::NONE;
}

Archer* ArcherTower::ArcherAt(int index) const {
  return index >= 0 && static_cast<size_t>(index) < myArchers.size() ? myArchers[static_cast<size_t>(index)].Get()
                                                                     : nullptr;
}

void ArcherTower::UpdateManually() {
  if (AIState != TowerAIState::ATTACK || !canAttack || isStun() || !readyToAttack) return;
  Shoot();
}

void ArcherTower::Shoot() {
  // This only starts the animation; the arrow leaves later, in Attack or one of the special
  // attacks.
  if (Archer* a = ArcherAt(currentArcher)) a->BeginAttack(target);
  // Two archers give the turn order 0, 1, 0, 1. The check keeps the modulo from dividing by zero.
  if (!myArchers.empty()) currentArcher = (currentArcher + 1) % static_cast<int>(myArchers.size());
  readyToAttack = false;
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &ArcherTower::ReadyToAttack, attackSpeed);
}

void ArcherTower::VisitFields(engine::FieldVisitor& v) {
  BaseTower::VisitFields(v);
  v.Field("myArchers", myArchers);
  v.Field("myRange", myRange);
}

// ---- HighElfTower ----

void HighElfTower::OnDetectEnemyInRange(BaseUnit* unit) {
  if (!TargetKeeping::Enter(*this, unit)) return;
  // During the combo the state must stay SKILL, or ordinary shots would start in the middle of it;
  // only the shooting archer is given the new target.
  if (AIState == TowerAIState::SKILL) {
    if (Archer* a = ArcherAt(currentArcher)) a->target = target;
  } else {
    AIState = TowerAIState::ATTACK;
  }
}

void HighElfTower::OnEnemyGetOutRange(BaseUnit* unit) {
  if (!TargetKeeping::Leave(*this, unit)) return;
  if (AIState == TowerAIState::SKILL) {
    if (Archer* a = ArcherAt(currentArcher)) a->target = target;
    return;
  }
  AIState = target ? TowerAIState::ATTACK : TowerAIState::NONE;
}

void HighElfTower::UpdateManually() {
  if (AIState != TowerAIState::ATTACK || !canAttack || isStun()) return;
  // Slot 1 must be learned (level 0 or higher) and off cooldown. Silence blocks just this branch,
  // so a silenced tower still shoots normally.
  if (mySkills.size() > 1 && mySkills[1].level >= 0 && mySkills[1].isReady && !isSilent()) {
    auto* combo = SkillOf<Skill::ComboShotSkill>(1);
    AIState = TowerAIState::SKILL;
    mySkills[1].isReady = false;
    if (Archer* a = ArcherAt(currentArcher)) {
      a->target = target;
      if (target) a->SetMirrored(target->Position().x > Position().x);
      Trigger(*a, "skill");
    }
    const int lvl = mySkills[1].level;
    if (auto* invoke = Scheduler()) {
      // Both delays start now, so the cooldown includes the combo's duration: 2 seconds of combo
      // with a cooldown of 10 leave 8 seconds before the next. Without the skill component the
      // combo stops after a delay of 0.
      invoke->Invoke(this, &HighElfTower::StopSkill, combo ? Skill::BaseSkill::At(combo->duration, lvl) : 0.0f);
      invoke->Invoke(this, &HighElfTower::ReadyToSkill, mySkills[1].Cooldown());
    }
    return;
  }
  if (readyToAttack) Shoot();
}

void HighElfTower::StopSkill() {
  // Shoot, which passes the turn on, is not reached in the SKILL state, so currentArcher is still
  // the one who began the combo.
  if (Archer* a = ArcherAt(currentArcher)) Trigger(*a, "idle");
  AIState = target ? TowerAIState::ATTACK : TowerAIState::NONE;
}

void HighElfTower::ReadyToSkill() {
  if (mySkills.size() > 1) mySkills[1].isReady = true;
}

// ---- NightElfTower ----

void NightElfTower::InitTower(Gameplay::TowerPointController& point) {
  ArcherTower::InitTower(point);
  currentAura = nullptr;
}

void NightElfTower::OnUpgradeSkill(int slot) {
  const int before = SlotLevel(slot);
  ArcherTower::OnUpgradeSkill(slot);
  // Goes on only if slot 1 really rose; a refused upgrade leaves the present aura and routine
  // untouched.
  if (slot != 1 || SlotLevel(slot) == before) return;
  // Two upgrades within the half second would otherwise leave two routines, each placing an aura.
  if (auraRoutine_) StopCoroutine(auraRoutine_);
  // Owned by the tower: a sale or return to the pool ends it with the tower.
  auraRoutine_ = StartCoroutine(PlaceAura());
}

engine::Routine NightElfTower::PlaceAura() {
  RemoveAura();
  co_await engine::WaitSeconds(0.5);
  // Checked after the wait, because the tower may have lost its ability to attack meanwhile; it
  // then stays without an aura, as the old one is already gone.
  if (!canAttack) co_return;
  auto* skill = SkillOf<Skill::TrueshotAuraSkill>(1);
  const int l = SlotLevel(1);
  if (!skill || l < 0 || !TowerHooks::auras) co_return;
  const float rangeBonus = Skill::BaseSkill::At(skill->rangePercentBonus, l);
  // The bonus is a percentage on top of the tower's range: range 3 with a bonus of 20 gives a
  // radius of 3.6. The skill level doubles as the aura's priority.
  currentAura = TowerHooks::auras->TrueshotAura(myAura, Position(), this, maxAttackRange * (1 + rangeBonus / 100), l,
                                                Skill::BaseSkill::At(skill->critChanceBonus, l), rangeBonus);
}

void NightElfTower::RemoveAura() {
  if (currentAura) currentAura->DestroyAura();
  // Forgetting the pointer makes a repeated call harmless, as when OnSell is followed by
  // OnInactive.
  currentAura = nullptr;
}

void NightElfTower::OnSell() {
  RemoveAura();
  ArcherTower::OnSell();
}

void NightElfTower::OnInactive() {
  // The routine is stopped before the aura is removed, so it cannot place a new one on a parked
  // tower.
  if (auraRoutine_) StopCoroutine(auraRoutine_);
  auraRoutine_ = 0;
  RemoveAura();
  ArcherTower::OnInactive();
}

void NightElfTower::VisitFields(engine::FieldVisitor& v) {
  ArcherTower::VisitFields(v);
  v.Field("myAura", myAura);
}

// ---- Archer ----

void Archer::Init() {
  BaseUnit::Init();
  Trigger(*this, "idle");
}

void Archer::SetMirrored(bool mirrored) {
  // Remembered as well as drawn, because PlaceFirePoint needs the side even when there is no
  // renderer.
  mirrored_ = mirrored;
  if (auto* r = myRenderer.Get()) r->SetFlipX(mirrored);
}

void Archer::BeginAttack(BaseUnit* unit) {
  if (SoundManager::Instance) SoundManager::Instance->PlayArcherCast();
  target = unit;
  if (!unit) return;
  // The angle picks one of four poses: 120 is up and unmirrored, 45 up and mirrored, -30 down and
  // mirrored, -120 down and unmirrored. Exactly 0 counts as down and mirrored.
  const float a = AngleDegrees(Position(), unit->Position());
  if (a > 90) {
    SetMirrored(false);
    down_ = false;
  } else if (a > 0) {
    SetMirrored(true);
    down_ = false;
  } else {
    SetMirrored(a > -90);
    down_ = true;
  }
  engine::Animator* anim = myAnim.Get();
  if (anim) anim->SetBool("down", down_);
  if (myRace == ElfRace::HIGH_ELF) {
    auto* skill = myTower ? myTower->SkillOf<Skill::DamageIgnoreAmor>(0) : nullptr;
    const int l = myTower ? myTower->SlotLevel(0) : -1;
    // The special shot is rolled here, before the animation starts: with a chance of 30 a roll of
    // 29 succeeds and 30 does not. The flag is written on both outcomes, so an earlier success
    // does not linger.
    const bool dead = skill && l >= 0 && RandomUtils::Range(0, 100) < Skill::BaseSkill::At(skill->chance, l);
    if (anim) anim->SetBool("dead", dead);
  } else if (myRace == ElfRace::NIGHT_ELF) {
    auto* skill = myTower ? myTower->SkillOf<Skill::SleepArrowSkill>(0) : nullptr;
    const int l = myTower ? myTower->SlotLevel(0) : -1;
    const bool sleep = skill && l >= 0 && RandomUtils::Range(0, 100) < Skill::BaseSkill::At(skill->sleepChance, l);
    if (anim) anim->SetBool("sleep", sleep);
  }
  Trigger(*this, "attack");
}

engine::Vec3 Archer::PlaceFirePoint(engine::Vec3 local) {
  engine::GameObject* fire = firePoint.Get();
  if (!fire) return Position();
  // Mirroring flips only the drawn sprite, so the fire point's x must be negated by hand: 0.3
  // becomes -0.3. The result is a world position.
  fire->transform().SetLocalPosition({mirrored_ ? -local.x : local.x, local.y, local.z});
  return fire->transform().position();
}

float Archer::DrawDamage() const { return std::max(0.0f, RandomUtils::Range(minRangedDamage, maxRangedDamage)); }

void Archer::Attack() {
  const engine::Vec3 from = PlaceFirePoint(down_ ? a_d_point : a_u_point);
  // The target can leave between the start of the animation and this moment; the shot is then
  // dropped.
  if (!target) return;
  if (ITowerShots* shots = Shots()) shots->Arrow(myArrow, from, DrawDamage(), kFlight, this, target);
}

void Archer::SleepAttack() {
  const engine::Vec3 from = PlaceFirePoint(a_d_point);
  if (!target) return;
  auto* skill = myTower ? myTower->SkillOf<Skill::SleepArrowSkill>(0) : nullptr;
  // The level is read at launch, so an upgrade made during the animation already counts. Without
  // the skill the sleep time is 0 and the arrow is an ordinary one.
  const float sleep = skill ? Skill::BaseSkill::At(skill->duration, myTower->SlotLevel(0)) : 0.0f;
  if (ITowerShots* shots = Shots()) shots->Arrow(kSleepArrow, from, DrawDamage(), kFlight, this, target, sleep);
}

void Archer::DeadAttack() {
  const engine::Vec3 from = PlaceFirePoint(a_d_point);
  if (!target) return;
  auto* skill = myTower ? myTower->SkillOf<Skill::DamageIgnoreAmor>(0) : nullptr;
  const float percent = skill ? Skill::BaseSkill::At(skill->resistancePercent, myTower->SlotLevel(0)) : 0.0f;
  // Damage comes from the victim's maximum resistance, not from the archer's damage range: 40
  // percent of 50 gives 20.
  const float damage = std::max(0.0f, percent / 100 * target->maxResistance);
  if (ITowerShots* shots = Shots()) shots->Arrow(kPiercingArrow, from, damage, timeFly, this, target);
  engine::Handle<BaseUnit> marked;
  marked = target;
  // The routine gets a handle instead of a raw pointer and looks the unit up again after its wait,
  // since the target may be gone by then.
  StartCoroutine(ShowPiercingMark(marked));
}

engine::Routine Archer::ShowPiercingMark(engine::Handle<BaseUnit> unit) {
  co_await engine::WaitSeconds(0.4);
  BaseUnit* u = unit.Get();
  if (u && Gameplay::BattleHooks::effects)
    Gameplay::BattleHooks::effects->ShowEffect(kPiercingEffect, u->Position() + u->effectPoint, 0);
}

void Archer::QuickAttack() {
  const engine::Vec3 from = PlaceFirePoint(a_d_point);
  if (!target) return;
  SetMirrored(target->Position().x > from.x);
  auto* skill = myTower ? myTower->SkillOf<Skill::ComboShotSkill>(1) : nullptr;
  // Each quick arrow deals the skill's fixed damage per shot; without the skill it still flies,
  // with damage 0.
  const float damage = skill ? std::max(0.0f, Skill::BaseSkill::At(skill->damagePerShot, myTower->SlotLevel(1))) : 0.0f;
  if (ITowerShots* shots = Shots()) shots->Arrow(kQuickArrow, from, damage, kFlight, this, target);
}

void Archer::ExplodeAttack() {
  // The exploding arrow is the elf sentinel tower's slot 0.
  const engine::Vec3 from = PlaceFirePoint(a_d_point);
  if (!target) return;
  SetMirrored(target->Position().x > from.x);
  auto* skill = myTower ? myTower->SkillOf<Skill::ExplodeArrowSkill>(0) : nullptr;
  // Unlike the other special shots, this one fires nothing when the tower lacks the skill.
  if (!skill) return;
  const int l = myTower->SlotLevel(0);
  if (ITowerShots* shots = Shots())
    shots->ExplodeArrow(kExplodeArrow, from, std::max(0.0f, Skill::BaseSkill::At(skill->damage, l)),
                        Skill::BaseSkill::At(skill->aoe, l), timeFly, this, target);
}

void Archer::HandleOnAttack(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim) {
  if (victim) {
    const float a = victim->armor;
    // Raises the damage to make up for the ignored share of armor: with armor 50 and penetration
    // 0.4, 100 damage becomes 100 * 150 / 130, about 115. Armor 0 changes nothing, and a zero
    // divisor leaves the damage as it was.
    const float reduced = a * (1 - armorPenetrate) + 100;
    if (reduced != 0) damage = damage * (a + 100) / reduced;
  }
  BaseUnit::HandleOnAttack(damage, type, attack, attacker, victim);
}

bool Archer::HandleMessage(engine::MessageId id, const engine::MessageArg& arg) {
  static const engine::MessageId kSleep("SleepAttack"), kDead("DeadAttack"), kQuick("QuickAttack"),
      kExplode("ExplodeAttack");
  // The four special shots arrive as messages by name, so renaming a method does not change what
  // triggers it. True means the message was recognised, even if no arrow flew for want of a
  // target; other messages go to BaseUnit.
  if (id == kSleep) SleepAttack();
  else if (id == kDead) DeadAttack();
  else if (id == kQuick) QuickAttack();
  else if (id == kExplode) ExplodeAttack();
  else return BaseUnit::HandleMessage(id, arg);
  return true;
}

void Archer::VisitFields(engine::FieldVisitor& v) {
  BaseUnit::VisitFields(v);
  v.Field("firePoint", firePoint);
  v.Field("myArrow", myArrow);
  v.Field("a_d_point", a_d_point);
  v.Field("a_u_point", a_u_point);
  v.Field("myRace", myRace);
  v.Field("timeFly", timeFly);
}

// ---- WatchTower ----

void WatchTower::Awake() {
  BaseTower::Awake();
  readyToAttack = true;
}

void WatchTower::OnEnable() { ModuleUpdateManager::UpdateManager::Instance().Register(this); }
void WatchTower::OnDisable() { ModuleUpdateManager::UpdateManager::Instance().Unregister(this); }

void WatchTower::UpdateManually() {
  // Unlike ArcherTower, this goes by the target itself and does not consult AIState.
  if (!canAttack || !readyToAttack || !target) return;
  if (SoundManager::Instance) SoundManager::Instance->PlayArcherCast();
  readyToAttack = false;
  // The side is chosen by where the target will be in 0.2 seconds: 1 for the right or straight
  // ahead, 0 for the left. Attack uses it as an index into firePoint, so it must be set first.
  dir = target->GetFuturePosition(0.2f).x >= Position().x ? 1 : 0;
  Attack();
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &WatchTower::ReadyToAttack, attackSpeed);
}

void WatchTower::Attack() {
  if (!target) return;
  // With fewer than two fire points, or an empty handle, the arrow starts from the tower's own
  // position.
  engine::GameObject* fire = static_cast<size_t>(dir) < firePoint.size() ? firePoint[static_cast<size_t>(dir)].Get()
                                                                         : nullptr;
  const engine::Vec3 from = fire ? fire->transform().position() : Position();
  const float damage = std::max(0.0f, RandomUtils::Range(minRangedDamage, maxRangedDamage));
  if (ITowerShots* shots = Shots()) shots->Arrow(myArrow, from, damage, kFlight, this, target);
}

void WatchTower::VisitFields(engine::FieldVisitor& v) {
  BaseTower::VisitFields(v);
  v.Field("myArrow", myArrow);
  v.Field("firePoint", firePoint);
  v.Field("myRange", myRange);
  v.Field("canAttack", canAttack);
  v.Field("maxAttackSpeed", maxAttackSpeed);
  v.Field("attackSpeed", attackSpeed);
  v.Field("minRangedDamage", minRangedDamage);
  v.Field("maxRangedDamage", maxRangedDamage);
  v.Field("maxAttackRange", maxAttackRange);
}
