/*
 * Runs two guards on one pattern: sensor calls maintain a list of enemies in reach and a current
 * target, the per-frame update starts the attack animation and the cooldown, and a separate Attack
 * call sends the projectile. The target is kept until it leaves reach; then the front of the list,
 * the enemy longest in reach, takes over. Between update and Attack the shot's victim is held in
 * tempTarget, apart from the current target.
 */
#include "game/projectiles/mapobjects/Guards.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/projectiles/BulletSpawner.h"
#include "game/projectiles/ballistic/Arrow.h"
#include "game/projectiles/burst/BurstBullets.h"
#include "game/projectiles/mapobjects/EnvironmentTable.h"

namespace {
constexpr size_t kReserved = 32;

Invoke::IInvoke* Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }

// Keeps the order of the remaining units, on which FindTarget's choice of the longest in reach
// depends.
void Forget(std::vector<BaseUnit*>& list, BaseUnit* unit) {
  list.erase(std::remove(list.begin(), list.end(), unit), list.end());
}

// A guard without a fire point shoots from its own position.
engine::Vec3 FirePoint(const engine::Handle<engine::GameObject>& point, const engine::Transform& fallback) {
  const engine::GameObject* o = point.Get();
  return o ? o->transform().position() : fallback.position();
}
}  // namespace

namespace Environments {

// ---- catapult ----

void Catapult::Awake() {
  BaseUnit::Awake();
  // Room made up front, so the list need not grow in battle until more than 32 enemies are in
  // reach.
  enemyInSight.reserve(kReserved);
}

void Catapult::Start() {
  const auto row = ReadDifficultyRow(text, {"cooldown", "min_damage", "max_damage", "radius"}, "Catapult");
  armed_ = row.has_value();
  // Without a row the numbers stay as they were, and the false armed_ stops UpdateManually before
  // a throw can start.
  if (!row) return;
  attackSpeed = row->RequireFloat("cooldown");
  minRangedDamage = row->RequireFloat("min_damage");
  maxRangedDamage = row->RequireFloat("max_damage");
  radius = row->RequireFloat("radius");
}

void Catapult::OnEnable() { ModuleUpdateManager::UpdateManager::Instance().Register(this); }

void Catapult::OnDisable() { ModuleUpdateManager::UpdateManager::Instance().Unregister(this); }

void Catapult::OnDetectEnemyInRange(BaseUnit* unit) {
  // Flyers are kept out of the list as well as the target, so FindTarget cannot return one later.
  if (!unit || unit->HasType(UnitType::FLY)) return;
  if (std::find(enemyInSight.begin(), enemyInSight.end(), unit) == enemyInSight.end()) enemyInSight.push_back(unit);
  if (!target) {
    target = unit;
    AIState = AI_STATE::ATTACK;
  }
}

void Catapult::OnEnemyGetOutRange(BaseUnit* unit) {
  if (!unit || unit->HasType(UnitType::FLY)) return;
  // The leaver must go before FindTarget runs, or the front could be the very unit that left. With
  // A, B, C listed and A the target, A leaving makes B the target, while C leaving only shortens
  // the list.
  Forget(enemyInSight, unit);
  if (unit != target) return;
  target = FindTarget();
  AIState = target ? AI_STATE::ATTACK : AI_STATE::NONE;
}

void Catapult::UpdateManually() {
  if (!armed_ || AIState != AI_STATE::ATTACK || !readyToAttack || !target) return;
  if (SoundManager::Instance) SoundManager::Instance->PlayGolemCast();
  // The cooldown starts with the animation, not with the throw, so a shot that Attack drops still
  // costs the full wait.
  readyToAttack = false;
  // The shot gets its own handle because Attack comes later: a change of target in between does
  // not redirect it, and an emptied handle cancels it.
  tempTarget = LifeHandle<BaseUnit>(target);
  if (auto* a = myAnim.Get()) a->SetTrigger("attack");
  if (auto* s = Scheduler()) s->Invoke(this, &Catapult::ReadyToAttack, attackSpeed);
}

void Catapult::Attack() {
  BaseUnit* aim = tempTarget.Get();
  if (!aim) return;
  // A roll below zero counts as zero: a range of -5 to 10 that gives -2 throws a rock with damage
  // 0.
  const float damage = std::max(0.0f, RandomUtils::Range(minRangedDamage, maxRangedDamage));
  BulletSpawner* pool = BulletSpawner::Instance;
  auto* rock = pool ? pool->GetBullet<Bullet::RockThrow>(kRock) : nullptr;
  if (!rock) return;
  // Init is given no start point, so the rock is placed first.
  rock->transform().SetPosition(FirePoint(firePoint, transform()));
  rock->Init(damage, radius, kFlightTime, this, aim);
}

void Catapult::VisitFields(engine::FieldVisitor& v) {
  BaseUnit::VisitFields(v);
  v.Field("firePoint", firePoint);
  v.Field("text", text);
  v.Field("readyToAttack", readyToAttack);
}

}  // namespace Environments

namespace Unit {

// ---- elf archer ----

void ElfArcher::Awake() {
  BaseUnit::Awake();
  enemyInSight.reserve(kReserved);
}

void ElfArcher::OnEnable() { ModuleUpdateManager::UpdateManager::Instance().Register(this); }

void ElfArcher::OnDisable() { ModuleUpdateManager::UpdateManager::Instance().Unregister(this); }

void ElfArcher::OnDetectEnemyInRange(BaseUnit* unit) {
  if (!unit) return;
  if (std::find(enemyInSight.begin(), enemyInSight.end(), unit) == enemyInSight.end()) enemyInSight.push_back(unit);
  if (!target) target = unit;
}

void ElfArcher::OnEnemyGetOutRange(BaseUnit* unit) {
  if (!unit) return;
  Forget(enemyInSight, unit);
  // The archer has no attack state to update: a null from an empty list is enough to hold its
  // fire.
  if (unit == target) target = FindTarget();
}

void ElfArcher::UpdateManually() {
  if (!target || !readyToAttack) return;
  // Cleared before the next frame can fire again; the delayed ReadyToAttack opens it after
  // attackSpeed.
  readyToAttack = false;
  if (auto* s = Scheduler()) s->Invoke(this, &ElfArcher::ReadyToAttack, attackSpeed);
  tempTarget = LifeHandle<BaseUnit>(target);
  if (auto* a = myAnim.Get()) {
    // Aims down unless the target stands higher on the map.
    a->SetBool(AnimationConstants::SOLDIER_DOWN, !(target->Position().y > transform().position().y));
    a->SetTrigger("attack");
  }
}

void ElfArcher::Attack() {
  BaseUnit* aim = tempTarget.Get();
  // The victim was lost between the start of the animation and the release, so no arrow is taken
  // from the pool.
  if (!aim) return;
  const float damage = std::max(0.0f, RandomUtils::Range(minRangedDamage, maxRangedDamage));
  BulletSpawner* pool = BulletSpawner::Instance;
  auto* arrow = pool ? pool->GetBullet<Bullet::Arrow>(myArrow) : nullptr;
  if (!arrow) return;
  arrow->transform().SetPosition(FirePoint(firePoint, transform()));
  arrow->Init(damage, kFlightTime, this, aim);
}

void ElfArcher::VisitFields(engine::FieldVisitor& v) {
  BaseUnit::VisitFields(v);
  v.Field("myArrow", myArrow);
  v.Field("firePoint", firePoint);
  v.Field("attackSpeed", attackSpeed);
  v.Field("minRangedDamage", minRangedDamage);
  v.Field("maxRangedDamage", maxRangedDamage);
}

}  // namespace Unit
