/*
 * Passes triggers and bools on to the animator, if the handle still has one, and keeps one pending
 * wait in tagEnd, timeOut, timeOutCurrent and onComplete. SetTriggerAnimation arms the wait,
 * Update polls it, and PlayAnimationComplete disarms it before calling back.
 */
#include "game/heroes/anim/BaseHeroAnimationModule.h"

#include "engine/core/GameObject.h"
#include "game/foundation/platform/TimeManager.h"

void BaseHeroAnimationModule::SetTriggerAnimation(int animId, std::function<void()> complete, int tag,
                                                  float timeOutSeconds) {
  // A callback may call this while PlayAnimationComplete is still running it; the new serial tells
  // that method to leave the new onComplete alone.
  ++waitSerial_;
  tagEnd = tag;
  onComplete = std::move(complete);
  timeOut = timeOutSeconds;
  timeOutCurrent = 0;
  SetTrigger(animId);
}

void BaseHeroAnimationModule::ResetTriggerAnimation(int animId) { ResetTrigger(animId); }

void BaseHeroAnimationModule::SetTriggerAnimation(int animId) { SetTriggerAnimation(animId, nullptr, 0, 0); }

void BaseHeroAnimationModule::SetTrigger(int id) {
  if (auto* anim = myAnim.Get()) anim->SetTrigger(id);
}

void BaseHeroAnimationModule::ResetTrigger(int id) {
  if (auto* anim = myAnim.Get()) anim->ResetTrigger(id);
}

void BaseHeroAnimationModule::SetBool(int id, bool value) {
  if (auto* anim = myAnim.Get()) anim->SetBool(id, value);
}

int BaseHeroAnimationModule::GetTagHashCurrent() {
  // Without an animator the state read last is returned again.
  if (auto* anim = myAnim.Get()) infoAnim = anim->GetCurrentAnimatorStateInfo(0);
  return infoAnim.tagHash;
}

void BaseHeroAnimationModule::PlayAnimationComplete() {
  // The wait is reset before the callback runs, so a wait that the callback starts is not wiped
  // afterwards.
  tagEnd = 0;
  timeOut = DEFAULT_TIMEOUT;
  timeOutCurrent = 0;
  if (!onComplete) return;
  const uint64_t serial = waitSerial_;
  // A copy: the callback may replace onComplete while it runs.
  const std::function<void()> called = onComplete;
  called();
  if (waitSerial_ == serial) onComplete = nullptr;
}

void BaseHeroAnimationModule::StopAnimation() {
  // Emptied first, so the call below resets the fields and returns before any callback.
  onComplete = nullptr;
  PlayAnimationComplete();
}

void BaseHeroAnimationModule::Update() {
  if (tagEnd == 0) return;
  timeOutCurrent += TimeManager::GetDeltaTime();
  if (GetTagHashCurrent() == tagEnd || timeOutCurrent > timeOut) PlayAnimationComplete();
}

void BaseHeroAnimationModule::VisitFields(engine::FieldVisitor& v) { v.Field("myAnim", myAnim); }
