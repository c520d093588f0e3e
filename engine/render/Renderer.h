// Base of everything that draws in the world (sprites, trails, particles, text):
// its sorting layer and its order inside that layer. While active and enabled
// a renderer is listed by the RenderSystem, which sorts the frame's draw list.
//
// Trap: derived types that override OnEnable, OnDisable, Awake or VisitFields
// must call the Renderer versions, which keep that listing and the fields.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/SortingLayer.h"

namespace engine {

class RenderSystem;

enum class DrawKind : uint8_t { Sprite, Trail, Particles, Text };

class Renderer : public Component {
 public:
  Renderer() = default;
  Renderer(const Renderer& other);

  virtual DrawKind drawKind() const = 0;

  int sortingLayerID() const { return sortingLayer_; }
  std::string_view sortingLayerName() const { return SortingLayer::IDToName(sortingLayer_); }
  // An unknown name puts the renderer on "default" and logs a warning (once
  // per name and engine).
  void SetSortingLayerName(std::string_view name);
  // An id out of range puts the renderer on "default".
  void SetSortingLayerID(int id) { sortingLayer_ = SortingLayer::IsValid(id) ? id : SortingLayer::kDefault; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // "sortingLayer" (name) and "sortingOrder".
  void VisitFields(FieldVisitor& visitor) override;

 protected:
  // Renderers that change over time (particles, trails) get Tick calls.
  virtual bool ticks() const { return false; }
  virtual void Tick(float /*scaledDelta*/, float /*unscaledDelta*/) {}

 private:
  friend class RenderSystem;

  int sortingLayer_ = SortingLayer::kDefault;
  int sortingOrder_ = 0;
  // A layer name read from data that no layer has; reported at Awake.
  std::string unknownLayer_;
  int32_t drawIndex_ = -1;
  int32_t tickIndex_ = -1;
};

}  // namespace engine
