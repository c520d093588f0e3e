// Effects on a text or picture of the same object, drawn by the window
// backend: a drop shadow, an outline (the shadow drawn in four directions;
// an Outline is a Shadow, so code that switches "every shadow" off reaches
// outlines too) and a two-colour gradient multiplied over the graphic.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {

class Shadow : public ComponentT<Shadow> {
 public:
  Color effectColor() const { return effectColor_; }
  void SetEffectColor(Color c) { effectColor_ = c; }
  // Offset in canvas units (the outline uses it in all four directions).
  Vec2 effectDistance() const { return effectDistance_; }
  void SetEffectDistance(Vec2 d) { effectDistance_ = d; }
  // Whether the graphic's own alpha multiplies the effect's.
  bool useGraphicAlpha() const { return useGraphicAlpha_; }
  void SetUseGraphicAlpha(bool value) { useGraphicAlpha_ = value; }

  void VisitFields(FieldVisitor& visitor) override;

 private:
  Color effectColor_{0, 0, 0, 0.5f};
  Vec2 effectDistance_{1, -1};
  bool useGraphicAlpha_ = true;
};

class Outline final : public ComponentT<Outline, Shadow> {};

enum class GradientDirection { Vertical, Horizontal };

class Gradient final : public ComponentT<Gradient> {
 public:
  // Vertical: start at the top, end at the bottom; horizontal: left to right.
  GradientDirection direction() const { return direction_; }
  void SetDirection(GradientDirection d) { direction_ = d; }
  Color startColor() const { return startColor_; }
  Color endColor() const { return endColor_; }
  void SetColors(Color start, Color end) {
    startColor_ = start;
    endColor_ = end;
  }
  // The colour at t (0 start, 1 end), clamped.
  Color ColorAt(float t) const { return Color::Lerp(startColor_, endColor_, t < 0 ? 0 : (t > 1 ? 1 : t)); }

  void VisitFields(FieldVisitor& visitor) override;

 private:
  GradientDirection direction_ = GradientDirection::Vertical;
  Color startColor_ = Color::White();
  Color endColor_ = Color::Black();
};

}  // namespace engine
