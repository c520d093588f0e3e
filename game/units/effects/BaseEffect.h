// The base of every pooled effect: it lives `liveTime` seconds (0 or less:
// until something ends it), may fade, and goes back to the effect pool.
// Callers take it from the pool, set its data and call Init last.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

class BaseEffect : public engine::Component {
 public:
  int id = 0;
  float liveTime = 0;
  bool isSingleton = false;
  bool hasFadeAnim = false;
  engine::Handle<engine::Animator> myAnim;
  engine::Handle<engine::SpriteRenderer> myRenderer;

  bool IsPushEffect() const { return isPush_; }
  void SetIsPush(bool isPush) { isPush_ = isPush; }

  // Starts the life: after liveTime it fades or goes back to the pool.
  virtual void Init();
  // Back to the effect pool (deactivated there).
  virtual void PushEffect();
  virtual void SetSize(float size);
  virtual void SetPosition(engine::Vec3 position);
  virtual void SetDirection(bool isFlip);
  virtual void SetTime(float time) { liveTime = time; }

  void SetData(float time, engine::Vec3 position, bool isFlip, float size);
  // The fade trigger, then back to the pool 0.5 s later.
  void Fade();
  // Another effect of the same template from the same pool.
  BaseEffect* Get();
  void PushToPool() { PushEffect(); }

  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  bool isPush_ = false;
};
