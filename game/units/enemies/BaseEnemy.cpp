#include "game/units/enemies/BaseEnemy.h"

#include "game/units/enemies/EnemySpawner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/config/units/UnitData.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/platform/TimeManager.h"

namespace {
Invoke::IInvoke* Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }

// Walking happens on the ground plane; depth follows from height (z = y / 10).
engine::Vec3 UnitVector(engine::Vec3 from, engine::Vec3 to) {
  const engine::Vec3 d{to.x - from.x, to.y - from.y, 0};
  const float length = std::sqrt(d.SqrMagnitude());
  return length > 0 ? d / length : engine::Vec3{};
}

float Distance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(b.x - a.x, b.y - a.y); }

engine::Vec3 Along(engine::Vec3 from, engine::Vec3 unit, float distance) {
  engine::Vec3 p = from + unit * distance;
  p.z = p.y / 10;
  return p;
}
}  // namespace

void BaseEnemy::Awake() { BaseUnit::Awake(); }

void BaseEnemy::OnEnable() {
  RefreshAnimState();
  if (auto* anim = myAnim.Get()) {
    anim->SetFloat("attack_speed", 1);
    anim->SetFloat("move_speed", 1);
  }
  ModuleUpdateManager::UpdateManager::Instance().Register(this);
}

void BaseEnemy::OnDisable() { ModuleUpdateManager::UpdateManager::Instance().Unregister(this); }

void BaseEnemy::SetData(const BaseUnitData* data) {
  const auto* row = dynamic_cast<const BaseEnemyData*>(data);
  if (data && !row) {
    Log::Error("[Enemy] the row of enemy " + std::to_string(data->Id) + " is no enemy row");
    return;
  }
  BaseUnit::SetData(data);
  if (!row) return;
  goldDrop = row->GoldDrop();
  cost = row->Life();
  gemDrop = row->GemDrop();
  chanceDropGem = row->ChanceDropGem();
  expGain = row->ExpGain();
}

void BaseEnemy::SetUpgradeData(float increase, float moveIncrease) {
  const float k = 1 + increase;
  maxHealth *= k;
  maxDamage *= k;
  minDamage *= k;
  maxRangedDamage *= k;
  minRangedDamage *= k;
  maxArmor *= k;
  maxResistance *= k;
  maxMoveSpeed *= 1 + moveIncrease;
  statIncrease_ = increase;
  moveSpeedIncrease_ = moveIncrease;
}

void BaseEnemy::Init(const Map::WayPoint& lane) {
  BaseUnit::Init();
  if (auto* bar = healthBarModule.Get()) bar->Hide();
  canAttack = true;
  readyToAttack = true;
  gameObject().SetLayer(kLayerAlive);
  ShowHealthBar();
  path = &lane;
  currentPoint = 0;
  nextPoint = 1;
  if (auto* anim = myAnim.Get()) anim->ResetTrigger("idle");
  ResetAnimMove();
  if (LastIndex() >= 1) {
    transform().SetPosition(LanePoint(0));
    SetDirection(UnitVector(LanePoint(0), LanePoint(1)));
  } else {
    Log::Error("[Enemy] a lane needs two points");
  }
  AIState = AI_STATE::MOVE;
  isAnim = false;
  target = nullptr;
  isReverseMove = false;
}

void BaseEnemy::SetDirection(engine::Vec3 value) {
  direction_ = value;
  const float angle = std::atan2(value.y, value.x) * 180.0f / std::numbers::pi_v<float>;
  const char* trigger = "move";
  if (angle > 128) {
    mirrored_ = false;
  } else if (angle > 52) {
    trigger = "move_up";
  } else if (angle > -52) {
    mirrored_ = true;
  } else if (angle > -128) {
    trigger = "move_down";
  } else {
    mirrored_ = false;
  }
  if (auto* r = myRenderer.Get()) r->SetFlipX(mirrored_);
  SetTrigger(trigger);
}

void BaseEnemy::UpdateDirection() {
  if (!target) return;
  direction_ = UnitVector(Position(), target->Position());
  mirrored_ = direction_.x > 0;
  if (auto* r = myRenderer.Get()) r->SetFlipX(mirrored_);
}

void BaseEnemy::FaceTowards(int index) { SetDirection(UnitVector(Position(), LanePoint(index))); }

void BaseEnemy::UpdateManually() {
  if (AIState == AI_STATE::ATTACK) {
    UpdateAttack();
    return;
  }
  if (AIState == AI_STATE::MOVE && !isStun()) UpdateMove();
}

void BaseEnemy::UpdateAttack() {
  if (!canAttack || isStun() || isAnim || !readyToAttack) return;
  readyToAttack = false;
  SetReadyAttack(attackSpeed);
  UpdateDirection();
  SetTrigger("attack");
}

void BaseEnemy::UpdateMove() {
  if (!path || nextPoint < 0 || nextPoint > LastIndex()) {
    Log::Error("[Enemy] enemy " + std::to_string(id) + " walks off its lane");
    return;
  }
  const float step = TimeManager::GetDeltaTime() * moveSpeed;
  const engine::Vec3 point = LanePoint(nextPoint);
  const engine::Vec3 here = Position();
  if (Distance(here, point) < step) {
    transform().SetPosition(point);
    if (nextPoint == LastIndex())
      OnGetLastPoint();
    else if (isReverseMove)
      OnReverseStepComplete();
    else
      OnStepComplete();
    return;
  }
  if (myAnim && !infoAnim.IsTag("move")) {
    RefreshAnimState();  // walks once the walking animation plays
    return;
  }
  transform().SetPosition(Along(here, UnitVector(here, point), step));
}

void BaseEnemy::OnStepComplete() {
  ++currentPoint;
  ++nextPoint;
  if (isDead || nextPoint > LastIndex()) return;
  if (nextPoint <= 0) nextPoint = 1;
  FaceTowards(nextPoint);
}

void BaseEnemy::OnReverseStepComplete() {
  currentPoint = std::max(currentPoint - 1, 0);
  nextPoint = std::max(nextPoint - 1, 0);
  if (isDead || currentPoint > LastIndex() || nextPoint > LastIndex()) return;
  if (nextPoint == 0) {
    currentPoint = 0;
    nextPoint = 1;
    FaceTowards(0);
    return;
  }
  FaceTowards(nextPoint);
}

void BaseEnemy::SetReverseMove(bool isReverse) {
  isReverseMove = isReverse;
  ResetAnimMove();
  if (isReverse)
    OnReverseStepComplete();
  else
    OnStepComplete();
}

void BaseEnemy::OnGetLastPoint() {
  AIState = AI_STATE::NONE;
  isDead = true;
  EventManager::OnEnemyPassGate(this);
  gameObject().SetLayer(kLayerGone);
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &BaseEnemy::PushEnemy, 0.1f);
}

void BaseEnemy::GetChallenged(BaseUnit* challenger) {
  if (!challenger) return;
  if (isDead) {
    challenger->OnCancelCombat();
    auto& seen = challenger->enemyInSight;
    seen.erase(std::remove(seen.begin(), seen.end(), this), seen.end());
    return;
  }
  target = challenger;
  canAttack = false;
  ResetAnimMove();
  SetTrigger("idle");
  AIState = AI_STATE::ATTACK;
}

void BaseEnemy::OnCancelCombat() {
  if (!isDead) {
    AIState = AI_STATE::MOVE;
    if (path && nextPoint >= 0 && nextPoint <= LastIndex()) FaceTowards(nextPoint);
  }
  target = nullptr;
}

void BaseEnemy::UpdateAIState() {
  if (target && target->target == this) target->OnCancelCombat();
  OnCancelCombat();
  RefreshAnimState();
}

void BaseEnemy::SetReadyAttack(float time) {
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &BaseEnemy::ReadyToAttack, time);
}

void BaseEnemy::ResetAnimMove() {
  auto* anim = myAnim.Get();
  if (!anim) return;
  anim->ResetTrigger("move");
  anim->ResetTrigger("move_up");
  anim->ResetTrigger("move_down");
}

void BaseEnemy::SetTrigger(std::string_view name) {
  if (auto* anim = myAnim.Get()) anim->SetTrigger(name);
}

void BaseEnemy::RefreshAnimState() {
  if (auto* anim = myAnim.Get()) infoAnim = anim->GetCurrentAnimatorStateInfo(0);
}

engine::Vec3 BaseEnemy::GetFuturePosition(float time) {
  if (AIState != AI_STATE::MOVE || isStun() || !path) return Position();
  float budget = moveSpeed * time;
  engine::Vec3 p = Position();
  for (int i = std::max(nextPoint, 0); i <= LastIndex(); ++i) {
    const float d = Distance(p, LanePoint(i));
    if (d >= budget) return Along(p, UnitVector(p, LanePoint(i)), budget);
    budget -= d;
    p = LanePoint(i);
  }
  return LastIndex() >= 0 ? LanePoint(LastIndex()) : p;
}

float BaseEnemy::GetProgress() const {
  if (!path || path->length <= 0 || currentPoint > LastIndex()) return 0;
  float walked = Distance(Position(), LanePoint(currentPoint));
  for (int i = 1; i <= currentPoint; ++i) walked += Distance(LanePoint(i), LanePoint(i - 1));
  return walked / path->length;
}

void BaseEnemy::HandleOnGetKilled(float d, DamageType t, AttackType a, BaseUnit* attacker, BaseUnit* victim) {
  BaseUnit::HandleOnGetKilled(d, t, a, attacker, victim);
  if (auto* bar = healthBarModule.Get()) bar->Hide();
  AIState = AI_STATE::DIE;
  ResetAnimMove();
  SetTrigger("die");
  gameObject().SetLayer(kLayerGone);
  EventManager::OnUnitKillAnEnemy(this, attacker);
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &BaseEnemy::PushEnemy, 3.0f);
}

void BaseEnemy::PushEnemy() {
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(this, &BaseEnemy::PushEnemy);
  if (EnemySpawner::Instance)
    EnemySpawner::Instance->PushEnemy(this);
  else
    gameObject().SetActive(false);
}

std::string BaseEnemy::GetUnitTagKey() const { return "enemy/enemy_tag_" + std::to_string(id); }

void BaseEnemy::ShowHealthBar() {
  if (auto* bar = healthBarModule.Get()) bar->SetMinionHp(health, maxHealth);
}

void BaseEnemy::TakeDamage(float d, DamageType t, AttackType a, BaseUnit* attacker, BaseUnit* victim) {
  BaseUnit::TakeDamage(d, t, a, attacker, victim);
  ShowHealthBar();
}

void BaseEnemy::VisitFields(engine::FieldVisitor& v) {
  BaseUnit::VisitFields(v);
  v.Field("healthBarModule", healthBarModule);
}

bool BaseEnemy::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kSetIsAnim("SetIsAnim");
  if (msg != kSetIsAnim) return BaseUnit::HandleMessage(msg, arg);
  SetIsAnim(arg.Int());
  return true;
}
