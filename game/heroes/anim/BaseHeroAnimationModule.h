// Fires the hero animator's triggers and can wait for the animator to reach a
// state with a given tag, calling back when it does or when a time-out has
// passed (the hero's move end: "idle0", tag "idle", at most 2 s). One wait at
// a time: a new trigger replaces a wait without calling it back.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/heroes/base/HeroModuleBases.h"

class BaseHeroAnimationModule : public engine::ComponentT<BaseHeroAnimationModule, HeroAnimationModuleBase> {
 public:
  engine::Handle<engine::Animator> myAnim;
  std::function<void()> onComplete;
  int tagEnd = 0;  // the awaited tag's hash; 0 = no wait
  float timeOut = DEFAULT_TIMEOUT;
  float timeOutCurrent = 0;
  engine::AnimatorStateInfo infoAnim;

  void SetTriggerAnimation(int animId, std::function<void()> complete, int tag, float timeOutSeconds) override;
  void ResetTriggerAnimation(int animId) override;
  void SetTriggerAnimation(int animId) override;

  void SetTriggerAnimation(std::string_view anim) { SetTriggerAnimation(engine::Animator::StringToHash(anim)); }

  void SetTrigger(int id);
  void ResetTrigger(int id);
  void SetBool(int id, bool value);
  void SetBoolAnimation(int id, bool value) override { SetBool(id, value); }
  int GetTagHashCurrent();
  bool InfoIsTagHash(int tag) override { return GetTagHashCurrent() == tag; }

  // Ends the wait and calls back; a callback that starts a new wait keeps it.
  void PlayAnimationComplete();
  // Ends the wait without calling back.
  void StopAnimation() override;

  void Update() override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  uint64_t waitSerial_ = 0;  // tells a callback's own wait from one it started
};
