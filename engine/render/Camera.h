// An orthographic 2D camera: it looks along +z from its object's position
// (turned by the object's z rotation) and shows orthographicSize world units
// above and below its centre; the width follows the screen's aspect
// (engine.app().screenWidth / screenHeight, times its viewport rect).
//
// Screen points are pixels with the origin at the bottom-left corner of the
// screen and y going up; a screen point's z is the distance in world units in
// front of the camera. Viewport points are the same in 0..1 of the camera's
// own rect. Cameras draw in ascending depth; Camera::main is the lowest-depth
// active camera tagged "MainCamera".
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {

class Engine;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A ray into the scene; for a 2D camera the origin is the world point under the
// screen point and the direction is +z, so a 2D point query at origin.xy()
// finds what lies under a tap.
struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera final : public ComponentT<Camera> {
 public:
  // Half of the visible height in world units. Values <= 0 are ignored.
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size);
  // Lower depths draw first; equal depths keep the order cameras were enabled.
  float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color color) { backgroundColor_ = color; }
  // Object layers this camera draws, one bit per layer (all by default).
  uint32_t cullingMask() const { return cullingMask_; }
  void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
  bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask_ >> layer) & 1u; }
  float nearClipPlane() const { return nearClip_; }
  void SetNearClipPlane(float distance) { nearClip_ = distance; }
  float farClipPlane() const { return farClip_; }
  void SetFarClipPlane(float distance) { farClip_ = distance; }
  // The part of the screen it draws to, in 0..1 (the whole screen by default).
  Rect rect() const { return rect_; }
  void SetRect(Rect viewport) { rect_ = viewport; }

  // Its rect in screen pixels, and width over height of that (1 when empty).
  Rect pixelRect() const;
  float aspect() const;
  // Half of the visible width in world units.
  float orthographicHalfWidth() const { return orthographicSize_ * aspect(); }

  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  // The ray through a screen point, starting on the near plane.
  Ray ScreenPointToRay(Vec3 screen) const;
  // The visible world rectangle (rotation ignored).
  Rect worldRect() const;

  // The lowest-depth enabled camera on an active object tagged "MainCamera"
  // (the first enabled of equal ones); null when there is none.
  static Camera* main(Engine& engine);
  // Every enabled camera on an active object, in drawing order.
  static void GetAllCameras(Engine& engine, std::vector<Camera*>& out);

  void OnEnable() override;
  void OnDisable() override;
  // "orthographicSize", "depth", "clearFlags", "backgroundColor",
  // "cullingMask", "nearClipPlane", "farClipPlane", "rect" ([x, y, w, h]).
  void VisitFields(FieldVisitor& visitor) override;

 private:
  friend class RenderSystem;

  float orthographicSize_ = 5;
  float depth_ = 0;
  CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
  Color backgroundColor_{0.19f, 0.3f, 0.47f, 1};
  uint32_t cullingMask_ = 0xFFFFFFFFu;
  float nearClip_ = 0.3f;
  float farClip_ = 1000;
  Rect rect_{0, 0, 1, 1};
  uint64_t enableSequence_ = 0;
};

}  // namespace engine
