/*
 * Runs the living scenery of a map: a griffin that pins an enemy, leaps on it, carries it off and
 * kills it, a hawk that flies a curve, and sheep and fighting pairs that just play animations.
 * Delayed steps go through the shared invoke scheduler, and whoever books them cancels them in
 * OnDestroy. Griffin and hawk also move in UpdateManually, for which they are registered between
 * OnEnable and OnDisable. In the griffin, timers lead from the catch to the end of the leap, and
 * reaching a point ends each later stage.
 */
#include "game/projectiles/mapobjects/Creatures.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "game/battle/flow/GamePlayUtils.h"
#include "game/foundation/Log.h"
#include "game/foundation/MathUtils.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/projectiles/BaseBullet.h"
#include "game/projectiles/areas/AreaParts.h"
#include "game/projectiles/curved/Bezier.h"
#include "game/units/effects/StatusEffects.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/enemies/EnemyParts.h"
#include "game/units/enemies/RangedEnemies.h"
#include "game/units/sensors/RangeUnit.h"

namespace Environments {

namespace {
// Asked for at each use and not kept, and callers must expect null.
Invoke::IInvoke* Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }

// A missing point reads as the origin, which is why the griffin and the hawk check their points
// before they start.
engine::Vec3 At(const engine::Handle<engine::GameObject>& point) {
  const engine::GameObject* o = point.Get();
  return o ? o->transform().position() : engine::Vec3{};
}

void Trigger(const engine::Handle<engine::Animator>& anim, std::string_view name) {
  if (auto* a = anim.Get()) a->SetTrigger(name);
}

// Moves `t` towards `goal` by `step`; true (and there) when closer than the step.
bool Approach(engine::Transform& t, engine::Vec3 goal, float step) {
  const engine::Vec3 at = t.position();
  // Snapping to the goal prevents overshooting: with a step of 0.3 and 0.2 left it lands exactly,
  // with 1.0 left it moves 0.3 along the line.
  if (MathUtils::IsSmallerThanRange(at, goal, step)) {
    t.SetPosition(goal);
    return true;
  }
  const engine::Vec3 d = goal - at;
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // Guards the division when the object already stands on the goal.
  if (length > 0) t.SetPosition(at + d * (step / length));
  return false;
}
}  // namespace

// ---- griffin ----

bool Griffin::complete() const {
  // The animator is not required, because Trigger does nothing without one.
  return myTransform && preyPoint && flyOutPoint && returnPoint1 && returnPoint2 && myRigidbody;
}

void Griffin::Start() {
  if (!complete()) {
    Log::Error("[Griffin] " + gameObject().name() + " lacks a point or its body; it never hunts");
    return;
  }
  // Physics moves the body during the leap only; on the perch and in flight the transform is set
  // directly.
  if (auto* body = myRigidbody.Get()) body->SetSimulated(false);
  // Both numbers are drawn once, so each griffin keeps its own fixed idle rhythm of 5 to 10 s.
  if (auto* s = Scheduler())
    s->InvokeRepeating(this, &Griffin::Idle2, static_cast<float>(RandomUtils::Range(5, 10)),
                       static_cast<float>(RandomUtils::Range(5, 10)));
}

void Griffin::OnEnable() { ModuleUpdateManager::UpdateManager::Instance().Register(this); }

void Griffin::OnDisable() { ModuleUpdateManager::UpdateManager::Instance().Unregister(this); }

void Griffin::OnDestroy() {
  if (auto* s = Scheduler()) s->CancelInvoke(this);
}

// The repeating call goes on during a hunt, so the state is checked to keep the idle animation out
// of the leap and the flight. While the prey is merely pinned the state is still IDLE.
void Griffin::Idle2() {
  if (myAIState == AIState::IDLE) Trigger(myAnimator, "idle1");
}

// Chooses the prey and pins it. Dead units, bosses and fliers are passed over, as is everything
// that enters while canAttack is false.
void Griffin::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!canAttack || !complete()) return;
  auto* enemy = dynamic_cast<BaseEnemy*>(Unit::UnitOfCollider(other));
  if (!enemy || enemy->isDead || enemy->HasType(UnitType::BOSS) || enemy->HasType(UnitType::FLY)) return;
  target = LifeHandle<BaseEnemy>(enemy);
  enemy->gameObject().SetLayer(kHidden);
  if (auto* ranged = dynamic_cast<BaseRangedEnemy*>(enemy))
    if (auto* circle = ranged->myRange.Get()) circle->SetRadius(0);
  // Has to come before the stun is applied, since it would remove that as well.
  enemy->RemoveAllEffect();
  if (auto* stun = Bullet::TakeEffect<StunEffect>(kStunEffect)) {
    stun->SetPosition(enemy->Position() + enemy->effectHeadPoint);
    // No duration is set here; FinishJump ends the stun when the prey is picked up.
    stun->liveTime = 0;
    stun->SetTarget(enemy);
    stun->Init();
  }
  if (auto* bar = enemy->healthBarModule.Get()) bar->Hide();
  enemy->AIState = BaseEnemy::AI_STATE::NONE;
  // Closes the trigger for the whole hunt. It opens again in PrepareJump if the prey has died,
  // otherwise after the cooldown booked by FinishFly.
  canAttack = false;
  if (auto* s = Scheduler()) s->Invoke(this, &Griffin::PrepareJump, kPinTime);
}

// Runs kPinTime after the catch, so the prey is looked up anew: it may have died or gone in
// between.
void Griffin::PrepareJump() {
  BaseEnemy* prey = target.Get();
  if (!prey || prey->isDead) {
    // Killed while pinned: the griffin stays on its perch, ready.
    target.Reset();
    canAttack = true;
    return;
  }
  StartJump();
}

void Griffin::StartJump() {
  BaseEnemy* prey = target.Get();
  auto* body = myRigidbody.Get();
  if (!prey || !body) return;
  // The body must be simulated before the launch, or the force would not move it.
  body->SetSimulated(true);
  myAIState = AIState::JUMP;
  engine::Transform& me = Body();
  // The throw is reckoned to reach the prey's head point after kLeapTime, the same delay that
  // books FinishJump below, so the two must stay equal.
  Gameplay::GamePlayUtils::AddForceBullet(&me, body, me.position(), prey->Position() + prey->effectHeadPoint,
                                          kLeapTime);
  Trigger(myAnimator, "move");
  if (auto* s = Scheduler()) {
    s->Invoke(this, &Griffin::Pound, kPoundTime);
    s->Invoke(this, &Griffin::FinishJump, kLeapTime);
  }
}

void Griffin::Pound() { Trigger(myAnimator, "attack"); }

void Griffin::FinishJump() {
  // Stops the body and takes it out of physics, because UpdateManually steers the transform from
  // here on.
  if (auto* body = myRigidbody.Get()) {
    body->SetVelocity({0, 0});
    body->SetSimulated(false);
  }
  myAIState = AIState::FLY;
  // Undoes the tilt that the leap gave the body.
  Body().SetRotation(0);
  Trigger(myAnimator, "move0");
  BaseEnemy* prey = target.Get();
  if (!prey) return;
  engine::Transform& t = prey->transform();
  engine::Transform* parent = t.parent();
  // Kept as a handle because the parent may be destroyed during the flight. A prey without a
  // parent leaves it null.
  preyParent_ = parent ? engine::Handle<engine::GameObject>(&parent->gameObject()) : nullptr;
  if (auto* hang = preyPoint.Get()) t.SetParent(&hang->transform(), false);
  // Hangs the prey by its head: a head point of (0, 1.2, 0) puts its origin at (0, -1.2, 0), so
  // the head meets preyPoint.
  t.SetLocalPosition(engine::Vec3{} - prey->effectHeadPoint);
  t.SetLocalRotation(0);
  prey->RemoveAllEffect();  // ends the stun
  // Switched off while carried, so it does not act on its own; FinishFly switches it on again
  // before the kill.
  prey->SetEnabled(false);
}

void Griffin::FinishFly() {
  if (BaseEnemy* prey = target.Get()) {
    prey->SetEnabled(true);
    engine::GameObject* home = preyParent_.Get();
    // Detached before the griffin jumps to returnPoint1, or the prey would be dragged along. World
    // position is kept, and a parent that has gone leaves the prey at the root.
    prey->transform().SetParent(home ? &home->transform() : nullptr, true);
    prey->transform().SetLocalRotation(0);
    // An ordinary death with no killer.
    prey->EventGetAttacked(kKillDamage, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, prey);
  }
  target.Reset();
  preyParent_ = nullptr;
  Body().SetPosition(At(returnPoint1));
  myAIState = AIState::RETURN;
  // The cooldown counts from the end of the carry, not from the landing on the perch.
  if (auto* s = Scheduler()) s->Invoke(this, &Griffin::ReadyToAttack, cooldown);
}

void Griffin::UpdateManually() {
  const float step = flySpeed * TimeManager::GetDeltaTime();
  switch (myAIState) {
    case AIState::JUMP:
      if (auto* body = myRigidbody.Get()) {
        const engine::Vec2 v = body->velocity();
        // Converts radians to degrees and adds half a turn, so a leap straight to the left, (-1,
        // 0), gives 180 + 180 = 360 and leaves the griffin upright.
        Body().SetRotation(std::atan2(v.y, v.x) * 57.29578f + 180);
      }
      break;
    case AIState::FLY:
      // A prey that is gone (its object destroyed) ends the carry where it is.
      if (Approach(Body(), At(flyOutPoint), step)) FinishFly();
      break;
    case AIState::RETURN:
      // FinishFly has put the griffin at returnPoint1, so this glides it from there to its perch
      // at returnPoint2.
      if (Approach(Body(), At(returnPoint2), step)) {
        Trigger(myAnimator, "idle");
        myAIState = AIState::IDLE;
      }
      break;
    case AIState::IDLE:
      break;
  }
}

void Griffin::VisitFields(engine::FieldVisitor& v) {
  v.Field("myTransform", myTransform);
  v.Field("preyPoint", preyPoint);
  v.Field("flyOutPoint", flyOutPoint);
  v.Field("returnPoint1", returnPoint1);
  v.Field("returnPoint2", returnPoint2);
  v.Field("myAnimator", myAnimator);
  v.Field("flySpeed", flySpeed);
  v.Field("cooldown", cooldown);
  v.Field("myRigidbody", myRigidbody);
  v.Field("canAttack", canAttack);
}

// ---- hawk ----

int Hawk::StepsFor(float timeFly, float step, int targetFrameRate) {
  // A frame time of zero falls back to the target rate, then to 60 per second: 2 s at a rate of 50
  // gives 100 steps.
  if (step <= 0) step = targetFrameRate > 0 ? 1.0f / static_cast<float>(targetFrameRate) : 1.0f / 60;
  const float steps = timeFly / step;
  // At least 1, because UpdateManually divides by it. A NaN fails the comparison and infinity the
  // finite check.
  return steps >= 1 && std::isfinite(steps) ? static_cast<int>(steps) : 1;
}

void Hawk::Start() {
  if (!startPoint || !endPoint || !tempPoint) {
    Log::Error("[Hawk] " + gameObject().name() + " lacks a point of its curve; it never flies");
    return;
  }
  transform().SetPosition(At(startPoint));
  const int rate = engine().app().targetFrameRate;
  // Fixed once from the frame time at start. Each update then advances one step, so 100 steps last
  // 2 s at 50 updates per second but 4 s at 25.
  numOfStep = StepsFor(timeFly, TimeManager::GetDeltaTime(), rate);
  if (auto* s = Scheduler())
    s->InvokeRepeating(this, &Hawk::Fly, 2, static_cast<float>(RandomUtils::Range(minTime, maxTime)));
}

void Hawk::OnEnable() { ModuleUpdateManager::UpdateManager::Instance().Register(this); }

void Hawk::OnDisable() { ModuleUpdateManager::UpdateManager::Instance().Unregister(this); }

void Hawk::OnDestroy() {
  if (auto* s = Scheduler()) s->CancelInvoke(this);
}

// Resetting the count means a call that comes during a flight starts the curve over.
void Hawk::Fly() {
  isFlying = true;
  count = 0;
  Trigger(myAnim, "idle");
}

void Hawk::FinishFlying() {
  transform().SetPosition(At(startPoint));
  isFlying = false;
}

void Hawk::UpdateManually() {
  if (!isFlying) return;
  // Runs from 0 to 1 inclusive, so 4 steps visit 0, 0.25, 0.5, 0.75 and 1. The update that reaches
  // 1 also sends the hawk back to its start.
  const float t = static_cast<float>(count) / static_cast<float>(numOfStep);
  transform().SetPosition(Bezier::GetPoint(At(startPoint), At(tempPoint), At(endPoint), t));
  if (count >= numOfStep)
    FinishFlying();
  else
    ++count;
}

void Hawk::VisitFields(engine::FieldVisitor& v) {
  v.Field("startPoint", startPoint);
  v.Field("endPoint", endPoint);
  v.Field("tempPoint", tempPoint);
  v.Field("myAnim", myAnim);
  v.Field("timeFly", timeFly);
  v.Field("minTime", minTime);
  v.Field("maxTime", maxTime);
}

// ---- sheep ----

void Sheep::Start() {
  if (auto* s = Scheduler()) s->Invoke(this, &Sheep::Idle, RandomUtils::Range(min, max));
}

void Sheep::OnDestroy() {
  if (auto* s = Scheduler()) s->CancelInvoke(this);
}

void Sheep::Idle() {
  Trigger(myAnim, "idle");
  // Books itself with a fresh random delay each time, so the pauses vary, unlike the hawk's fixed
  // interval.
  if (auto* s = Scheduler()) s->Invoke(this, &Sheep::Idle, RandomUtils::Range(min, max));
}

void Sheep::OnMouseUpAsButton() { Trigger(myAnim, "attack"); }

void Sheep::VisitFields(engine::FieldVisitor& v) {
  v.Field("myAnim", myAnim);
  v.Field("min", min);
  v.Field("max", max);
}

// ---- skirmish ----

void Combat::Start() {
  engine::Vec3 p = transform().position();
  // Depth follows height on the map: y = 5 gives z = 0.5, so pairs further down get a smaller z.
  p.z = p.y / 10;
  transform().SetPosition(p);
  // Removed first so that a repeated Start cannot subscribe twice.
  EventManager::FinishGame.Remove(this, &Combat::EventManager_FinishGame);
  EventManager::FinishGame.Add(this, &Combat::EventManager_FinishGame);
  if (auto* s = Scheduler()) {
    // Each side runs its own chain of random delays, so the two do not strike in step.
    s->Invoke(this, &Combat::SoldierAttack, RandomUtils::Range(0.0f, 2.0f));
    s->Invoke(this, &Combat::EnemyAttack, RandomUtils::Range(0.0f, 2.0f));
  }
}

void Combat::OnDestroy() {
  // The event is global and outlives this object, so the subscription must end with it.
  EventManager::FinishGame.Remove(this, &Combat::EventManager_FinishGame);
  if (auto* s = Scheduler()) s->CancelInvoke(this);
}

void Combat::SoldierAttack() {
  Trigger(soldierAnim, "attack");
  if (auto* s = Scheduler()) s->Invoke(this, &Combat::SoldierAttack, RandomUtils::Range(0.0f, 2.0f));
}

void Combat::EnemyAttack() {
  Trigger(enemyAnim, "attack");
  if (auto* s = Scheduler()) s->Invoke(this, &Combat::EnemyAttack, RandomUtils::Range(0.0f, 2.0f));
}

// After a defeat the pair fights on. After a victory both chains are cancelled, so no later attack
// trigger interrupts the final animations.
void Combat::EventManager_FinishGame(bool isVictory) {
  if (!isVictory) return;
  Trigger(soldierAnim, "idle");
  Trigger(enemyAnim, "die");
  if (auto* s = Scheduler()) s->CancelInvoke(this);
}

void Combat::VisitFields(engine::FieldVisitor& v) {
  v.Field("soldierAnim", soldierAnim);
  v.Field("enemyAnim", enemyAnim);
}

void Combatant::PlayDieSound() { Bullet::PlayClip(engine(), dieSound); }

// The id is built once and compared on each call. Other messages go to the base class, and true
// reports this one as handled.
bool Combatant::HandleMessage(engine::MessageId id, const engine::MessageArg& arg) {
  static const engine::MessageId kDie("PlayDieSound");
  if (id != kDie) return engine::ComponentT<Combatant>::HandleMessage(id, arg);
  PlayDieSound();
  return true;
}

void Combatant::VisitFields(engine::FieldVisitor& v) { dieSound.VisitField(v, "dieSound"); }

}  // namespace Environments
