/*
 * Extends the stun with changes to how the bearer looks, and with reasons to end early. The stun
 * kinds run StunEffect::Init first and stop if the arrival was refused; flags such as iced_ and
 * hidden_ then record which changes really happened, so that Expire reverses only those. The rope
 * polls its caster through the scheduler, and the soul bind checks its bearer in the manual
 * update. The two-part aura shares none of this and only sets its scales and an animator flag.
 */
#include "game/units/effects/StunKinds.h"

#include <cmath>
#include <numbers>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/units/effects/EffectSpawner.h"

namespace {
Invoke::IInvoke* Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }

// A short visual of the pool at the effect's place, flip and scale.
void ShowBreak(const BaseEffect& from, int id, float time) {
  // The visual is optional: without a spawner or a free effect, the caller's own expiry goes on
  // unchanged.
  if (!EffectSpawner::Instance) return;
  BaseEffect* e = EffectSpawner::Instance->GetEffect(id);
  if (!e) return;
  const auto* r = from.myRenderer.Get();
  e->SetData(time, from.transform().position(), r && r->flipX(), from.transform().localScale().x);
  e->Init();
}
}  // namespace

// Freeze

void FrozenEffect::Init() {
  // Reset before the parent's Init, so a refused freeze keeps no flag from an earlier use.
  onTower_ = iced_ = false;
  StunEffect::Init();
  if (!isAcceptable) return;
  BaseUnit& bearer = *target();
  onTower_ = dynamic_cast<ITowerUnit*>(&bearer) != nullptr;
  auto* anim = bearer.myAnim.Get();
  if (anim) {
    // Read before the speed is set to 0, since Expire puts this value back.
    animSpeed_ = anim->speed();
    anim->SetSpeed(0);
  }
  if (!onTower_) {
    if (auto* r = bearer.myRenderer.Get()) {
      defaultMat = r->material();
      r->SetMaterial(iceColor);
      // Set only after a real swap; otherwise Expire could put a stale defaultMat on the bearer.
      iced_ = true;
    }
  }
  const size_t picture = onTower_ ? 1 : 0;
  // If spr has no entry for the case, the effect keeps its current picture.
  if (auto* own = myRenderer.Get(); own && picture < spr.size()) own->SetSpritePath(spr[picture]);
}

void FrozenEffect::Expire() {
  if (BaseUnit* bearer = IsAttached() ? target() : nullptr) {
    if (iced_)
      if (auto* r = bearer->myRenderer.Get()) r->SetMaterial(defaultMat);
    // The speed it had, not 1: a freeze gives back what it took.
    if (auto* anim = bearer->myAnim.Get()) anim->SetSpeed(animSpeed_);
  }
  iced_ = false;
  animSpeed_ = 1;
  StunEffect::Expire();
}

void FrozenEffect::VisitFields(engine::FieldVisitor& v) {
  StunEffect::VisitFields(v);
  v.Field("iceColor", iceColor);
  v.Field("spr", spr);
}

// Rope

void RopeEffect::SetData(float t, engine::Vec3 position, bool isFlip, BaseUnit* unit, BaseUnit* caster, float size) {
  SetStunData(t, position, isFlip, unit, size);
  // A caster that cannot hold a rope is stored as null; Init then starts no watch and the rope
  // lasts its full time.
  shooter = LifeHandle<BaseUnit>(dynamic_cast<IRopeCaster*>(caster) ? caster : nullptr);
}

void RopeEffect::Init() {
  StunEffect::Init();
  if (!isAcceptable) return;
  isPush = false;
  watchSteps_ = 0;
  if (shooter) WatchCaster();
}

void RopeEffect::WatchCaster() {
  // Time is counted in watch steps, not read from a clock: five steps stand for 1 second.
  const float elapsed = kWatchPeriod * static_cast<float>(watchSteps_);
  // A caster gone into another life counts as interrupted.
  auto* caster = dynamic_cast<IRopeCaster*>(shooter.Get());
  if (caster && !caster->CheckCancelSkill() && elapsed < liveTime) {
    if (auto* invoke = Scheduler()) invoke->Invoke(this, &RopeEffect::WatchStep, kWatchPeriod);
    return;
  }
  // Also reached when the time has simply run out, so an early break needs more than one period
  // left. With a liveTime of 2, a caster interrupted at 1.0 breaks the rope, while at 2.0 the
  // ending is left to the effect's own timer.
  if (!isPush && elapsed < liveTime - kWatchPeriod) OnGetRemove();
}

void RopeEffect::WatchStep() {
  ++watchSteps_;
  WatchCaster();
}

void RopeEffect::Expire() {
  // The watch ends with the effect: the base cancels every timer of it.
  if (IsAttached() && target()) ShowBreak(*this, kBreakEffect, 2);
  StunEffect::Expire();
}

void RopeEffect::PushEffect() {
  // Raised first, so a watch step that runs from now on does not ask for removal again.
  isPush = true;
  StunEffect::PushEffect();
}

// Silk

void SilkSpiderEffect::Init() {
  hidden_ = false;
  StunEffect::Init();
  if (!isAcceptable) return;
  if (auto* r = target()->myRenderer.Get()) {
    r->SetEnabled(false);
    // Remembers that this effect did the hiding; only then does Expire show the picture again.
    hidden_ = true;
  }
}

void SilkSpiderEffect::Expire() {
  if (BaseUnit* bearer = IsAttached() ? target() : nullptr) {
    ShowBreak(*this, kBreakEffect, 2);
    if (hidden_)
      if (auto* r = bearer->myRenderer.Get()) r->SetEnabled(true);
  }
  hidden_ = false;
  StunEffect::Expire();
}

// Soul bind

void SoulBindEffect::Init(engine::Vec3 startPoint, BaseUnit* unit) {
  SetTarget(unit);
  StunEffect::Init();
  if (!isAcceptable) return;
  const BaseUnit& bearer = *target();
  const engine::Vec3 at = bearer.Position() + bearer.effectPoint;
  SetPosition(at);
  // The beam runs from the bearer back to the start point. Offsets of 3 and 4 give a length of 5
  // and an angle of about 53 degrees.
  const float dx = startPoint.x - at.x, dy = startPoint.y - at.y;
  if (auto* beam = light.Get()) beam->transform().SetRotation(std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>);
  if (auto* r = lightRender.Get()) r->SetSize({std::sqrt(dx * dx + dy * dy), kBeamWidth});
}

void SoulBindEffect::UpdateManually() {
  if (!canCheckActive) return;
  BaseUnit* bearer = target();
  if (!bearer || !bearer->gameObject().activeInHierarchy()) {
    // Lowered before the request, so later updates do not repeat it.
    canCheckActive = false;
    OnGetRemove();
  }
}

void SoulBindEffect::Expire() {
  StunEffect::Expire();
  // Must follow the parent's Expire, which needs the target to release the stun.
  SetTarget(nullptr);
}

void SoulBindEffect::VisitFields(engine::FieldVisitor& v) {
  StunEffect::VisitFields(v);
  v.Field("light", light);
  v.Field("lightRender", lightRender);
}

// Two-part aura picture

void AboutUnderEffect::SetEffectSize(float aboutSize, float underSize, bool underTiny) {
  if (auto* about = aboutGo.Get()) about->transform().SetLocalScale({aboutSize, aboutSize, aboutSize});
  if (auto* under = underGo.Get()) under->transform().SetLocalScale({underSize, underSize, underSize});
  isUnderTiny = underTiny;
}

void AboutUnderEffect::Init() {
  // SetEffectSize has to run before Init for its flag to reach the animator.
  if (auto* anim = myAnim.Get()) anim->SetBool("is_tiny", isUnderTiny);
  DynamicEffect::Init();
}

void AboutUnderEffect::VisitFields(engine::FieldVisitor& v) {
  DynamicEffect::VisitFields(v);
  v.Field("aboutGo", aboutGo);
  v.Field("underGo", underGo);
  v.Field("isUnderTiny", isUnderTiny);
}
