// Base of every drawn widget (pictures, texts). A graphic has a colour, a
// raycast-target flag (whether it catches touches, even when fully
// transparent) and a grey flag (drawn desaturated, the game's "disabled"
// material). Selectables tint their target graphic and toggles fade their
// check mark through two run-time multipliers that are not part of the data.
//
// One graphic per object; it needs a RectTransform on the same object and an
// enabled canvas above it to be drawn or hit.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Vector.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  void SetAlpha(float a) { color_.a = a; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }
  bool grey() const { return grey_; }
  void SetGrey(bool value) { grey_ = value; }

  // Run-time multipliers (not saved, not cloned).
  Color tint() const { return run_.tint; }
  void SetTint(Color c) { run_.tint = c; }
  float crossFadeAlpha() const { return run_.crossFadeAlpha; }
  void SetCrossFadeAlpha(float a) { run_.crossFadeAlpha = a; }
  // The colour to draw with: colour x tint, alpha x cross-fade alpha.
  Color drawColor() const;

  RectTransform* rectTransform() const;
  // The nearest canvas at or above this object, or null.
  Canvas* canvas() const;

  void VisitFields(FieldVisitor& visitor) override;

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;

 private:
  Color color_ = Color::White();
  bool raycastTarget_ = true;
  bool grey_ = false;
  // Runtime state: a copy starts without it.
  struct Run {
    Color tint = Color::White();
    float crossFadeAlpha = 1;
  };
  FreshOnCopy<Run> run_;
};

}  // namespace engine
