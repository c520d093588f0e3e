// The engine's list of what is drawn, and the frame step of renderers that
// change over time. Get it with engine.Service<RenderSystem>().
//
// BuildDrawList is what a window backend reads once per frame: one view per
// active, enabled camera in ascending depth (equal depths in the order they
// were enabled), each with the items it sees (its culling mask against the
// object's layer), drawn in order. Items are sorted back to front by sorting
// layer, then order in layer, then world z (larger z is farther from the
// camera, so drawn first; the battle places things at z = y / 10), then by
// instance id so the order never flickers. Sprites without a sprite, trails
// without points, particle systems without particles and empty texts are left
// out. World texts (TextRenderer) sort with the sprites by the same rules.
// Particle systems and trails advance in the LateUpdate phase.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

struct Sprite;

struct DrawItem {
  DrawKind kind = DrawKind::Sprite;
  // A SpriteRenderer, TrailRenderer, ParticleSystem or TextRenderer, as `kind`
  // says. The pointers and the text hold until game code runs again: draw the
  // list, then drop it.
  const Renderer* renderer = nullptr;
  // Null for trails and texts. Particle systems: the sprite of each of their
  // particles() (ParticleSystem.h), which carry their own place, size and colour.
  const Sprite* sprite = nullptr;
  Vec3 position;     // world position of the object (the sprite's pivot)
  float rotation = 0;  // degrees about z
  Vec2 scale{1, 1};  // world scale of the object
  Vec2 size{1, 1};   // world units at scale 1; texts: the line height in both
  Color color;
  bool flipX = false;
  bool flipY = false;
  // Texts: the string, the point of its box on `position`, and the weight.
  std::string_view text;
  Vec2 pivot{0.5f, 0.5f};
  bool bold = false;
  int sortingLayer = SortingLayer::kDefault;
  int sortingOrder = 0;
};

struct CameraView {
  const Camera* camera = nullptr;
  Rect pixelRect;      // where on the screen, in pixels (origin bottom-left)
  Rect worldRect;      // what part of the world (rotation ignored)
  float rotation = 0;  // the camera's z rotation, degrees
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor;
  size_t firstItem = 0;
  size_t itemCount = 0;
};

struct DrawList {
  std::vector<CameraView> views;
  std::vector<DrawItem> items;
};

class RenderSystem final : public EngineService {
 public:
  explicit RenderSystem(Engine& engine);
  ~RenderSystem() override;

  void OnPhase(FramePhase phase) override;

  // Fills `out` (its memory is reused from frame to frame).
  void BuildDrawList(DrawList& out);

  Camera* mainCamera() const;
  // Enabled cameras on active objects in drawing order.
  void GetCameras(std::vector<Camera*>& out) const;
  size_t rendererCount() const { return renderers_.size(); }

  // Logs a warning for a sorting-layer name no layer has, once per name.
  void WarnUnknownLayer(std::string_view layer, std::string_view objectName);

 private:
  friend class Renderer;
  friend class Camera;
  void Add(Renderer& renderer);
  void Remove(Renderer& renderer);
  void AddCamera(Camera& camera);
  void RemoveCamera(Camera& camera);
  void SortCameras();
  static bool CameraBefore(const Camera* a, const Camera* b);
  bool MakeItem(const Renderer& renderer, DrawItem& out) const;

  Engine& engine_;
  std::vector<Renderer*> renderers_;  // unordered: the draw list sorts
  std::vector<Renderer*> ticking_;    // in the order enabled; null = removed
  size_t tickHoles_ = 0;
  std::vector<Camera*> cameras_;  // in drawing order
  uint64_t cameraSequence_ = 0;
  std::unordered_set<std::string> warnedLayers_;
};

}  // namespace engine
