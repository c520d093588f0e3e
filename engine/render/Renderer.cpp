#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Renderer::SetSortingLayerName(std::string_view name) {
  int id = SortingLayer::NameToID(name);
  sortingLayer_ = id >= 0 ? id : SortingLayer::kDefault;
  unknownLayer_.clear();
  if (id < 0) engine().Service<RenderSystem>().WarnUnknownLayer(name, gameObject().name());
}

void Renderer::Awake() {
  if (unknownLayer_.empty()) return;
  engine().Service<RenderSystem>().WarnUnknownLayer(unknownLayer_, gameObject().name());
  unknownLayer_.clear();
}

void Renderer::OnEnable() { engine().Service<RenderSystem>().Add(*this); }

void Renderer::OnDisable() {
  if (auto* system = engine().FindService<RenderSystem>()) system->Remove(*this);
}

void Renderer::VisitFields(FieldVisitor& visitor) {
  // Visited through a copy: the reader may run before the renderer has an
  // object (and so a log), so an unknown name waits for Awake to be reported.
  std::string name = unknownLayer_.empty() ? std::string(sortingLayerName()) : unknownLayer_;
  visitor.Field("sortingLayer", name);
  int id = SortingLayer::NameToID(name);
  sortingLayer_ = id >= 0 ? id : SortingLayer::kDefault;
  unknownLayer_ = id >= 0 ? std::string() : name;
  visitor.Field("sortingOrder", sortingOrder_);
}

}  // namespace engine
