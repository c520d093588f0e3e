/*
 * Carries an effect from arrival to removal. Init has the bearer announce it, then links both
 * sides through the bearer's list and two event subscriptions. Whether a timer, a death, a rival
 * or the frame tick ends it, control reaches Expire, which cancels timers, detaches and pools it.
 * Two handles hold the bearer: target() follows a single life, while attachedTo_ lets Detach
 * unhook the unit even after that life is over.
 */
#include "game/units/effects/DynamicEffect.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/foundation/events/InvokeCallbackUtils.h"

void DynamicEffect::SetData(float time, engine::Vec3 position, BaseUnit* unit, float size) {
  liveTime = time;
  SetPosition(position);
  SetTarget(unit);
  SetSize(size);
}

void DynamicEffect::Init() {
  isAcceptable = true;
  BaseUnit* bearer = target();
  if (!bearer) {
    isAcceptable = false;
    PushEffect();
    return;
  }
  // The newcomer subscribes only further down, so the effects already present judge it and it does
  // not judge itself.
  bearer->EventNewEffectAdded(this);
  if (!isAcceptable) {
    PushEffect();
    return;
  }
  bearer->myEffects.push_back(this);
  attachedTo_ = engine::Handle<BaseUnit>(bearer);
  attached_ = true;
  bearer->OnNewEffectAdded.Add(this, &DynamicEffect::HandleOnNewEffectAdded);
  bearer->OnGetKilled.Add(this, &DynamicEffect::HandleOnGetKilled);
  SetPosition(AttachPoint(*bearer));
  ApplyLiveTime(liveTime);
  if (auto* anim = myAnim.Get()) anim->SetTrigger("idle");
  canCheckActive = true;
}

engine::Vec3 DynamicEffect::AttachPoint(const BaseUnit& bearer) const {
  switch (typePoint) {
    case EFFECT_POINT::HEAD:
      return bearer.Position() + bearer.effectHeadPoint;
    case EFFECT_POINT::BOT:
      return bearer.Position() + BOTTOM_POSITION;
    case EFFECT_POINT::CENTER:
      break;
  }
  return bearer.Position() + bearer.effectPoint;
}

void DynamicEffect::UpdateManually() {
  BaseUnit* bearer = target();
  if (!bearer) {
    // The bearer went into another life (or away) while this was attached.
    if (canCheckActive && WatchesBearer()) {
      // Cleared before the removal so that this check fires only once per attachment.
      canCheckActive = false;
      OnGetRemove();
    }
    return;
  }
  SetPosition(AttachPoint(*bearer));
  if (canCheckActive && WatchesBearer() && !bearer->gameObject().activeInHierarchy()) {
    canCheckActive = false;
    OnGetRemove();
  }
}

void DynamicEffect::HandleOnNewEffectAdded(DynamicEffect* newcomer) {
  if (!newcomer || newcomer == this || !newcomer->isAcceptable) return;
  // A stackable effect competes only with its own id; a non-stackable one competes with the same
  // myType whatever the id.
  if (isStackable && id != newcomer->id) return;
  if (myType != newcomer->myType) return;
  // At equal priority the newcomer wins: 2 against 2 replaces this effect, while 1 against 2 is
  // refused.
  if (newcomer->priority >= priority)
    OnGetRemove();
  else
    newcomer->isAcceptable = false;
}

void DynamicEffect::ApplyLiveTime(float t) {
  if (t <= 0) return;
  BaseUnit* bearer = target();
  // The test reads myType, not IsEffectBuff, so a kind that overrides the latter can still be
  // halved, from 6 seconds to 3.
  if (bearer && bearer->HasType(UnitType::BOSS) && myType != EFFECT_TYPE::BUFF) t *= 0.5f;
  // Expire is virtual, so the timer runs the derived kind's undo first.
  if (auto* invoke = Invoke::InvokeProxy::Iinvoke()) invoke->Invoke(this, &DynamicEffect::Expire, t);
}

void DynamicEffect::IncreaseTime(float) {
  if (gameObject().activeInHierarchy()) ApplyLiveTime(liveTime);
}

void DynamicEffect::HandleOnGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit*) { OnGetRemove(); }

void DynamicEffect::OnGetRemove() {
  if (auto* invoke = Invoke::InvokeProxy::Iinvoke()) invoke->CancelInvoke(this);
  Expire();
}

void DynamicEffect::Expire() {
  // Whatever ended it, no tick of this life may run on in the pool.
  if (auto* invoke = Invoke::InvokeProxy::Iinvoke()) invoke->CancelInvoke(this);
  Detach();
  canCheckActive = false;
  PushEffect();
}

void DynamicEffect::Detach() {
  BaseUnit* holder = attachedTo_.Get();
  // Emptied before the unhooking, so a second call finds no holder and does not send the removal
  // event again.
  attachedTo_.Reset();
  attached_ = false;
  if (!holder) return;
  holder->OnNewEffectAdded.Remove(this, &DynamicEffect::HandleOnNewEffectAdded);
  holder->OnGetKilled.Remove(this, &DynamicEffect::HandleOnGetKilled);
  auto& list = holder->myEffects;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // Sent after the list is updated, so listeners no longer find this effect in it.
  holder->EventEffectRemoved(holder, this);
}

void DynamicEffect::OnEnable() { ModuleUpdateManager::UpdateManager::Instance().Register(this); }

void DynamicEffect::OnDisable() { ModuleUpdateManager::UpdateManager::Instance().Unregister(this); }

void DynamicEffect::VisitFields(engine::FieldVisitor& v) {
  BaseEffect::VisitFields(v);
  v.Field("priority", priority);
  v.Field("myType", myType);
  v.Field("isStackable", isStackable);
  v.Field("typePoint", typePoint);
}
