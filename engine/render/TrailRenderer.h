// A trail behind a moving object: while emitting it drops a point wherever
// the object has moved at least minVertexDistance, and each point fades out
// `time` seconds (scaled) after it was dropped. The backend draws the points
// from oldest to newest and on to the object's current position, with the
// width and colour going from start (the head) to end (the tail).
// Clear drops every point, as a pooled bullet needs after it jumps.
#pragma once

#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/Renderer.h"

namespace engine {

struct TrailPoint {
  Vec3 position;
  double time = 0;  // scaled time at which it was dropped
};

class TrailRenderer final : public ComponentT<TrailRenderer, Renderer> {
 public:
  static constexpr size_t kMaxPoints = 64;

  DrawKind drawKind() const override { return DrawKind::Trail; }

  float time() const { return time_; }
  void SetTime(float seconds) { time_ = seconds > 0 ? seconds : 0; }
  bool emitting() const { return emitting_; }
  void SetEmitting(bool emitting) { emitting_ = emitting; }
  float minVertexDistance() const { return minVertexDistance_; }
  void SetMinVertexDistance(float distance) { minVertexDistance_ = distance > 0 ? distance : 0; }
  float startWidth() const { return startWidth_; }
  void SetStartWidth(float width) { startWidth_ = width; }
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float width) { endWidth_ = width; }
  Color startColor() const { return startColor_; }
  void SetStartColor(Color color) { startColor_ = color; }
  Color endColor() const { return endColor_; }
  void SetEndColor(Color color) { endColor_ = color; }

  void Clear() { points_.clear(); }
  // Oldest first; at most kMaxPoints (the oldest go first when full).
  const std::vector<TrailPoint>& points() const { return points_; }
  size_t positionCount() const { return points_.size(); }

  void OnDisable() override;
  // "time", "emitting", "minVertexDistance", "startWidth", "endWidth",
  // "startColor", "endColor" and the sorting fields.
  void VisitFields(FieldVisitor& visitor) override;

 protected:
  bool ticks() const override { return true; }
  void Tick(float scaledDelta, float unscaledDelta) override;

 private:
  float time_ = 5;
  bool emitting_ = true;
  float minVertexDistance_ = 0.1f;
  float startWidth_ = 0.1f;
  float endWidth_ = 0;
  Color startColor_ = Color::White();
  Color endColor_ = Color{1, 1, 1, 0};
  // Room for every point comes with the trail and with each copy (a copy
  // starts without points): a pooled bullet's first flight grows nothing.
  struct Points : std::vector<TrailPoint> {
    Points() { reserve(kMaxPoints); }
    Points(const Points&) : Points() {}
    Points& operator=(const Points&) {
      clear();
      return *this;
    }
  };
  Points points_;
};

}  // namespace engine
