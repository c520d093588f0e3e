/*
 * Ages and extends the trail once per tick. Points are appended in time order, so the expired ones
 * form a run at the front.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

void TrailRenderer::Tick(float /*scaledDelta*/, float /*unscaledDelta*/) {
  double now = engine().time().time();
  // The first point still young enough to keep.
  auto expired = std::find_if(points_.begin(), points_.end(),
                              [&](const TrailPoint& p) { return !TimeReached(now - p.time, time_); });
  // Runs before the emitting check, so a trail that stopped emitting still fades out.
  points_.erase(points_.begin(), expired);
  if (!emitting_) return;
  Vec3 here = transform().position();
  // The comparison is strict: with a distance of 0, a resting object adds a point every tick.
  if (!points_.empty() && Vec3::Distance(points_.back().position, here) < minVertexDistance_) return;
  // Dropping the oldest first keeps the size within the reserved kMaxPoints.
  if (points_.size() == kMaxPoints) points_.erase(points_.begin());
  points_.push_back(TrailPoint{here, now});
}

void TrailRenderer::OnDisable() {
  points_.clear();
  Renderer::OnDisable();
}

void TrailRenderer::VisitFields(FieldVisitor& visitor) {
  Renderer::VisitFields(visitor);
  visitor.Field("time", time_);
  visitor.Field("emitting", emitting_);
  visitor.Field("minVertexDistance", minVertexDistance_);
  visitor.Field("startWidth", startWidth_);
  visitor.Field("endWidth", endWidth_);
  visitor.Field("startColor", startColor_);
  visitor.Field("endColor", endColor_);
  SetTime(time_);
  SetMinVertexDistance(minVertexDistance_);
}

}  // namespace engine
