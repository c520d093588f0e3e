#include "engine/render/Camera.h"

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

struct Turn {
  float c, s;
  explicit Turn(float degrees) {
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    c = std::cos(r);
    s = std::sin(r);
  }
  Vec2 Apply(Vec2 v) const { return {v.x * c - v.y * s, v.x * s + v.y * c}; }
  Vec2 Undo(Vec2 v) const { return {v.x * c + v.y * s, -v.x * s + v.y * c}; }
};

}  // namespace

void Camera::SetOrthographicSize(float size) {
  if (size > 0 && std::isfinite(size)) orthographicSize_ = size;
}

Rect Camera::pixelRect() const {
  const Application& app = engine().app();
  float w = static_cast<float>(app.screenWidth), h = static_cast<float>(app.screenHeight);
  // Never empty: the conversions divide by the rect's size.
  return Rect{rect_.x * w, rect_.y * h, std::fmax(rect_.width * w, 1.0f), std::fmax(rect_.height * h, 1.0f)};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.width / r.height;
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  const Transform& t = transform();
  Vec3 centre = t.position();
  Vec2 local{(viewport.x - 0.5f) * 2 * orthographicHalfWidth(), (viewport.y - 0.5f) * 2 * orthographicSize_};
  Vec2 offset = Turn(t.rotation()).Apply(local);
  return {centre.x + offset.x, centre.y + offset.y, centre.z + viewport.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Transform& t = transform();
  Vec3 centre = t.position();
  Vec2 local = Turn(t.rotation()).Undo(Vec2{world.x - centre.x, world.y - centre.y});
  return {local.x / (2 * orthographicHalfWidth()) + 0.5f, local.y / (2 * orthographicSize_) + 0.5f, world.z - centre.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
  Rect r = pixelRect();
  return {(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
  Rect r = pixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Ray Camera::ScreenPointToRay(Vec3 screen) const {
  return Ray{ScreenToWorldPoint(Vec3{screen.x, screen.y, nearClip_}), Vec3{0, 0, 1}};
}

Rect Camera::worldRect() const {
  Vec3 c = transform().position();
  float hw = orthographicHalfWidth();
  return Rect{c.x - hw, c.y - orthographicSize_, 2 * hw, 2 * orthographicSize_};
}

Camera* Camera::main(Engine& engine) {
  auto* system = engine.FindService<RenderSystem>();
  return system ? system->mainCamera() : nullptr;
}

void Camera::GetAllCameras(Engine& engine, std::vector<Camera*>& out) {
  out.clear();
  if (auto* system = engine.FindService<RenderSystem>()) system->GetCameras(out);
}

void Camera::OnEnable() { engine().Service<RenderSystem>().AddCamera(*this); }

void Camera::OnDisable() {
  if (auto* system = engine().FindService<RenderSystem>()) system->RemoveCamera(*this);
}

void Camera::VisitFields(FieldVisitor& visitor) {
  float size = orthographicSize_;
  visitor.Field("orthographicSize", size);
  SetOrthographicSize(size);
  visitor.Field("depth", depth_);
  visitor.Field("clearFlags", clearFlags_);
  visitor.Field("backgroundColor", backgroundColor_);
  int mask = static_cast<int>(cullingMask_);
  visitor.Field("cullingMask", mask);
  cullingMask_ = static_cast<uint32_t>(mask);
  visitor.Field("nearClipPlane", nearClip_);
  visitor.Field("farClipPlane", farClip_);
  std::vector<float> r{rect_.x, rect_.y, rect_.width, rect_.height};
  visitor.Field("rect", r);
  if (r.size() == 4) rect_ = Rect{r[0], r[1], r[2], r[3]};
}

}  // namespace engine
