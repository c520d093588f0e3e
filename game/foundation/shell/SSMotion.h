// Screen and popup transitions. A scene may carry one transition component
// below its root; the screen stack finds the first active one, calls
// Reset(kind), waits one frame, starts the kind's play operation, waits the
// kind's duration in real time and one more frame, then goes on. Every
// transition runs on real time, so it plays at the same speed whatever the
// game's time scale (a paused battle included).
//
// SSuGUIBaseAnimation and the slides move the object's RectTransform (0.25 s
// for every kind; a kind that moves nothing still lasts 0.25 s for the stack).
// SSuGUIScaleAnimation grows a popup in with an overshoot to 1.15 and shrinks
// it out. SSAnimation plays one animator state per kind (its length is the
// duration), sampled by hand on real time.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "game/foundation/shell/SSController.h"

namespace engine {
class Animator;
class RectTransform;
}  // namespace engine

class SSMotion : public engine::Component {
 public:
  AnimType m_State = AnimType::NO_ANIM;

  virtual void Reset(AnimType /*kind*/) {}
  virtual float TimeShow() { return 0; }
  virtual float TimeHide() { return 0; }
  virtual void PlayShow() {}
  virtual void PlayHide() {}
  virtual float TimeShowBack() { return 0; }
  virtual float TimeHideBack() { return 0; }
  virtual void PlayShowBack() {}
  virtual void PlayHideBack() {}

 protected:
  SSMotion() = default;
  SSMotion(const SSMotion& other) : engine::Component(other) {}
  // Real seconds since the engine started.
  double RealNow() const;
  // Whether no screen manager exists (the scene was opened on its own).
  static bool NoManager();
};

// Moves nothing itself; the slides below move the rect.
class SSuGUIBaseAnimation : public engine::ComponentT<SSuGUIBaseAnimation, SSMotion> {
 public:
  static constexpr float COMMON_TIME = 0.25f;

  engine::Vec2 m_Start;
  engine::Vec2 m_End;
  engine::Handle<engine::RectTransform> m_RectTrans;
  double m_Time = 0;
  float m_MaxTime = 0;

  void Awake() override;
  // Plays the show transition at once when no screen manager exists.
  void Start() override;
  void Update() override;

  void Reset(AnimType kind) override;
  float TimeShow() override { return COMMON_TIME; }
  float TimeHide() override { return COMMON_TIME; }
  float TimeShowBack() override { return COMMON_TIME; }
  float TimeHideBack() override { return COMMON_TIME; }

 protected:
  // Starts a move of the anchored position.
  void Play(AnimType kind, engine::Vec2 from, engine::Vec2 to);
  engine::RectTransform* Rect();
  // The device's screen size in pixels.
  engine::Vec2 ScreenSize() const;
  // Seconds into the running transition.
  float Elapsed() const { return static_cast<float>(RealNow() - m_Time); }
};

// Comes in from the right edge; the screen below slides half a screen left.
class SSuGUIHorizontalSlideAnimation final
    : public engine::ComponentT<SSuGUIHorizontalSlideAnimation, SSuGUIBaseAnimation> {
 public:
  void PlayShow() override;
  void PlayHide() override;
  void PlayShowBack() override;
  void PlayHideBack() override;
};

class SSuGUIVerticalSlideAnimation final
    : public engine::ComponentT<SSuGUIVerticalSlideAnimation, SSuGUIBaseAnimation> {
 public:
  enum class SSDirection { FROM_BOTTOM, FROM_TOP };
  SSDirection m_Direction = SSDirection::FROM_BOTTOM;

  void PlayShow() override;
  void PlayHide() override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  float Sign() const { return m_Direction == SSDirection::FROM_TOP ? 1.0f : -1.0f; }
};

class SSuGUIScaleAnimation final : public engine::ComponentT<SSuGUIScaleAnimation, SSuGUIBaseAnimation> {
 public:
  engine::Vec3 m_BeforeEnd{1.15f, 1.15f, 1};
  engine::Vec3 m_StartV3;
  engine::Vec3 m_EndV3;
  float m_BeforeEndTime = 0;
  bool m_Reposition = false;

  void Update() override;
  void Reset(AnimType kind) override;
  void PlayShow() override;
  void PlayHide() override;

 private:
  void PlayScale(AnimType kind, engine::Vec3 from, engine::Vec3 to, float overshootShare);
};

// Clip transitions: each kind names a state of the object's animator; the
// state's length is the kind's duration (0 when the name is empty or unknown).
// The animator is frozen and sampled by hand at accumulated real time /
// length, so the clip plays at the same speed under any time scale.
class SSAnimation final : public engine::ComponentT<SSAnimation, SSMotion> {
 public:
  std::string m_ShowClip, m_HideClip, m_ShowBackClip, m_HideBackClip;
  double m_TimeAtLastFrame = 0;
  double m_TimeAtCurrentFrame = 0;
  float m_DeltaTime = 0;
  float m_AccumTime = 0;
  std::string m_CurrState;
  bool m_IsPlaying = false;
  bool m_IsEndAnim = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  void Reset(AnimType kind) override;
  float TimeShow() override { return ClipLength(m_ShowClip); }
  float TimeHide() override { return ClipLength(m_HideClip); }
  float TimeShowBack() override { return ClipLength(m_ShowBackClip); }
  float TimeHideBack() override { return ClipLength(m_HideBackClip); }
  void PlayShow() override { Play(AnimType::SHOW, m_ShowClip); }
  void PlayHide() override { Play(AnimType::HIDE, m_HideClip); }
  void PlayShowBack() override { Play(AnimType::SHOW_BACK, m_ShowBackClip); }
  void PlayHideBack() override { Play(AnimType::HIDE_BACK, m_HideBackClip); }
  void VisitFields(engine::FieldVisitor& visitor) override;

  // The animator that plays the clips (null when the object has none).
  engine::Animator* animationCurrent() const;

 private:
  const std::string& ClipOf(AnimType kind) const;
  float ClipLength(const std::string& clip) const;
  // Freezes the animator on the clip at the normalised time.
  void Sample(const std::string& clip, float normalizedTime);
  void Play(AnimType kind, const std::string& clip);
};
