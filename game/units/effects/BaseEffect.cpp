/*
 * Runs the life of a pooled effect: it is placed and sized, Init arms one timer, and that timer
 * ends in PushEffect, directly or by way of Fade. The lifetime must be set before Init, because
 * the delay is read there and a later change leaves the armed timer as it is.
 */
#include "game/units/effects/BaseEffect.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/units/effects/EffectSpawner.h"

void BaseEffect::Init() {
  if (liveTime > 0) {
    if (auto* invoke = Invoke::InvokeProxy::Iinvoke()) {
      if (hasFadeAnim)
        invoke->Invoke(this, &BaseEffect::Fade, liveTime);
      else
        invoke->Invoke(this, &BaseEffect::PushEffect, liveTime);
    }
  }
  if (auto* anim = myAnim.Get()) anim->SetTrigger("idle");
}

void BaseEffect::PushEffect() {
  // Without a spawner the object is only switched off, so an effect can still end when no pool
  // exists.
  if (EffectSpawner::Instance)
    EffectSpawner::Instance->PushEffect(this);
  else
    gameObject().SetActive(false);
}

void BaseEffect::SetSize(float size) {
  engine::Transform& t = transform();
  // Only x is compared, which is enough while the scale is uniform, as this method leaves it.
  if (t.localScale().x != size) t.SetLocalScale({size, size, size});
}

void BaseEffect::SetPosition(engine::Vec3 position) { transform().SetPosition(position); }

void BaseEffect::SetDirection(bool isFlip) {
  if (auto* r = myRenderer.Get()) r->SetFlipX(isFlip);
}

void BaseEffect::SetData(float time, engine::Vec3 position, bool isFlip, float size) {
  liveTime = time;
  SetPosition(position);
  SetSize(size);
  SetDirection(isFlip);
}

void BaseEffect::Fade() {
  if (auto* anim = myAnim.Get()) anim->SetTrigger("fade");
  // With a liveTime of 2 the effect returns to the pool 2.5 seconds after Init.
  if (auto* invoke = Invoke::InvokeProxy::Iinvoke()) invoke->Invoke(this, &BaseEffect::PushEffect, 0.5f);
}

BaseEffect* BaseEffect::Get() { return EffectSpawner::Instance ? EffectSpawner::Instance->GetEffect(id) : nullptr; }

void BaseEffect::VisitFields(engine::FieldVisitor& v) {
  v.Field("id", id);
  v.Field("liveTime", liveTime);
  v.Field("isSingleton", isSingleton);
  v.Field("hasFadeAnim", hasFadeAnim);
  v.Field("myAnim", myAnim);
  v.Field("myRenderer", myRenderer);
}
