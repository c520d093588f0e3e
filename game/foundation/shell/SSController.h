// The base of the root component of every screen and popup. The screen stack
// (SSSceneManager) calls its hooks in this order when it opens the scene:
// OnActive (one-shot, if set) -> OnSet(data) -> show transition -> OnShow;
// and when it closes it: OnHide -> hide transition -> OnDeactive (one-shot).
// The back key reaches OnBackKeyPressed only while CanProcessBackKey is set;
// otherwise it closes the top popup or screen.
#pragma once

#include <any>
#include <functional>

#include "engine/core/Component.h"

class SSController;

// Receives the controller of the scene the stack (de)activated.
using SSCallBackDelegate = std::function<void(SSController*)>;
using NoParamCallback = std::function<void()>;

// The argument of the loading overlay's time-out routine.
struct CallbackData {
  float TimeOut = 0;
  std::function<void()> Callback;
};

// Transition kinds, in this order.
enum class AnimType { NO_ANIM, SHOW, SHOW_BACK, HIDE, HIDE_BACK };

class SSController : public engine::Component {
 public:
  // One-shot callbacks, cleared after they ran.
  SSCallBackDelegate OnActive;
  SSCallBackDelegate OnDeactive;

  // Whether the scene may stay loaded (cached) after it closes. True from
  // creation (a screen may clear it to be destroyed whenever it closes); AddScreen sets it again on every added screen.
  bool IsCache() const { return isCache_; }
  void SetIsCache(bool value) { isCache_ = value; }
  bool CanProcessBackKey() const { return canProcessBackKey_; }
  void SetCanProcessBackKey(bool value) { canProcessBackKey_ = value; }

  virtual void OnSet(const std::any& /*data*/) {}
  virtual void OnShow() {}
  virtual void OnHide() {}
  virtual void OnBackKeyPressed() {}

 protected:
  SSController() = default;
  // A copy keeps the switches, not the pending callbacks.
  SSController(const SSController& other)
      : engine::Component(other), isCache_(other.isCache_), canProcessBackKey_(other.canProcessBackKey_) {}

 private:
  bool isCache_ = true;
  bool canProcessBackKey_ = false;
};
