/*
 * Tracks the enabled renderers and cameras, steps the renderers that change over time, and turns
 * the rest of the state into a sorted draw list per camera. Renderers and cameras enter and leave
 * through Add, Remove and their camera counterparts; the lists hold plain pointers, so whatever
 * was added must be removed before it dies. A renderer stores its own place in both renderer
 * lists, which lets Remove work without a search. OnPhase does the stepping in LateUpdate, and
 * BuildDrawList later reads the result through MakeItem.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

bool DrawsBefore(const DrawItem& a, const DrawItem& b) {
  if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
  if (a.position.z != b.position.z) return a.position.z > b.position.z;
  // Needed for a fixed order: std::sort isn't stable, and Remove shuffles renderers_.
  return a.renderer->GetInstanceID() < b.renderer->GetInstanceID();
}

}  // namespace

bool RenderSystem::CameraBefore(const Camera* a, const Camera* b) {
  if (a->depth() != b->depth()) return a->depth() < b->depth();
  return a->enableSequence_ < b->enableSequence_;
}

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) { engine_.SubscribePhase(FramePhase::LateUpdate, *this); }

RenderSystem::~RenderSystem() { engine_.UnsubscribePhase(FramePhase::LateUpdate, *this); }

void RenderSystem::Add(Renderer& renderer) {
  // A second Add is ignored, so a renderer can't be listed or ticked twice.
  if (renderer.drawIndex_ >= 0) return;
  renderer.drawIndex_ = static_cast<int32_t>(renderers_.size());
  renderers_.push_back(&renderer);
  if (!renderer.ticks()) return;
  renderer.tickIndex_ = static_cast<int32_t>(ticking_.size());
  ticking_.push_back(&renderer);
}

void RenderSystem::Remove(Renderer& renderer) {
  if (renderer.drawIndex_ >= 0) {
    size_t i = static_cast<size_t>(renderer.drawIndex_);
    // The last renderer fills the gap, so removal takes constant time but changes the order.
    renderers_[i] = renderers_.back();
    renderers_[i]->drawIndex_ = static_cast<int32_t>(i);
    renderers_.pop_back();
    // Must follow the swap: when the renderer is itself the last one, the line above has just
    // written its old index back.
    renderer.drawIndex_ = -1;
  }
  if (renderer.tickIndex_ >= 0) {
    // Only marked: the list may be walked right now (a stop action disabling its object).
    ticking_[static_cast<size_t>(renderer.tickIndex_)] = nullptr;
    renderer.tickIndex_ = -1;
    ++tickHoles_;
  }
}

// Walks by index up to the starting size, because a Tick may enable renderers and the push_back in
// Add can move the list's memory.
void RenderSystem::OnPhase(FramePhase phase) {
  if (phase != FramePhase::LateUpdate) return;
  float scaled = engine_.time().deltaTime(), unscaled = engine_.time().unscaledDeltaTime();
  // Renderers enabled during the walk wait for the next frame.
  for (size_t i = 0, n = ticking_.size(); i < n; ++i)
    if (Renderer* r = ticking_[i]) r->Tick(scaled, unscaled);
  if (tickHoles_ == 0) return;
  // Closes the holes once the walk is over, keeping the order: from A, null, C, the entry C moves
  // to index 1 and is told so.
  size_t kept = 0;
  for (Renderer* r : ticking_) {
    if (!r) continue;
    r->tickIndex_ = static_cast<int32_t>(kept);
    ticking_[kept++] = r;
  }
  ticking_.resize(kept);
  tickHoles_ = 0;
}

void RenderSystem::AddCamera(Camera& camera) {
  // A camera enabled again gets a new, higher number and so goes behind others of equal depth.
  camera.enableSequence_ = ++cameraSequence_;
  cameras_.push_back(&camera);
}

void RenderSystem::RemoveCamera(Camera& camera) {
  auto it = std::find(cameras_.begin(), cameras_.end(), &camera);
  if (it != cameras_.end()) cameras_.erase(it);
}

void RenderSystem::SortCameras() { std::sort(cameras_.begin(), cameras_.end(), CameraBefore); }

// Picks the first in drawing order among the tagged cameras, or null if there is none. It compares
// for itself because cameras_ is sorted only when a draw list is built.
Camera* RenderSystem::mainCamera() const {
  Camera* best = nullptr;
  for (Camera* c : cameras_)
    if (c->gameObject().CompareTag("MainCamera") && (!best || CameraBefore(c, best))) best = c;
  return best;
}

void RenderSystem::GetCameras(std::vector<Camera*>& out) const {
  out.assign(cameras_.begin(), cameras_.end());
  std::sort(out.begin(), out.end(), CameraBefore);
}

void RenderSystem::WarnUnknownLayer(std::string_view layer, std::string_view objectName) {
  // emplace reports false for a name already in the set, which silences repeats.
  if (!warnedLayers_.emplace(layer).second) return;
  engine_.log().Warning("[Render] unknown sorting layer \"" + std::string(layer) + "\" on \"" +
                        std::string(objectName) + "\"; drawn on \"default\"");
}

// False means there is nothing to draw; the item may then be half filled and must not be used.
bool RenderSystem::MakeItem(const Renderer& renderer, DrawItem& item) const {
  const Transform& t = renderer.transform();
  item.kind = renderer.drawKind();
  item.renderer = &renderer;
  item.sortingLayer = renderer.sortingLayerID();
  item.sortingOrder = renderer.sortingOrder();
  item.position = t.position();
  item.rotation = t.rotation();
  Vec3 s = t.lossyScale();
  item.scale = {s.x, s.y};
  // BuildDrawList reuses one item for all renderers, so what only some kinds set is reset here.
  // Otherwise a sprite's flip or a text's string would leak into the next item.
  item.flipX = item.flipY = false;
  item.text = {};
  item.pivot = {0.5f, 0.5f};
  item.bold = false;
  // The casts below are unchecked: drawKind() has to match the real type.
  switch (item.kind) {
    case DrawKind::Sprite: {
      const auto& sr = static_cast<const SpriteRenderer&>(renderer);
      const SpriteRef& sprite = sr.sprite();
      if (!sprite) return false;
      item.sprite = sprite.get();  // kept alive by the renderer and the resource cache
      item.size = sr.drawnSize();
      item.color = sr.color();
      item.flipX = sr.flipX();
      item.flipY = sr.flipY();
      return true;
    }
    case DrawKind::Trail: {
      const auto& tr = static_cast<const TrailRenderer&>(renderer);
      item.sprite = nullptr;
      item.size = {tr.startWidth(), tr.startWidth()};
      item.color = tr.startColor();
      return tr.positionCount() > 0;
    }
    case DrawKind::Particles: {
      const auto& ps = static_cast<const ParticleSystem&>(renderer);
      const SpriteRef& sprite = ps.sprite();
      item.sprite = sprite.get();
      // Unlike a sprite renderer, a particle system without a sprite is still listed, with a 1 by
      // 1 size.
      item.size = sprite ? sprite->size : Vec2{1, 1};
      item.color = ps.color();
      // Goes by the timing, so an item can be listed while particles() is empty.
      return ps.HasParticles();
    }
    case DrawKind::Text: {
      const auto& tr = static_cast<const TextRenderer&>(renderer);
      item.sprite = nullptr;
      item.text = tr.text();
      item.size = {tr.fontSize(), tr.fontSize()};
      item.pivot = tr.anchor();
      item.color = tr.color();
      item.bold = tr.bold();
      return !tr.text().empty();
    }
  }
  return false;
}

void RenderSystem::BuildDrawList(DrawList& out) {
  out.views.clear();
  out.items.clear();
  // Sorted on each build, since a camera's depth may have changed since the last one.
  SortCameras();
  for (const Camera* camera : cameras_) {
    CameraView view;
    view.camera = camera;
    view.pixelRect = camera->pixelRect();
    view.worldRect = camera->worldRect();
    view.rotation = camera->transform().rotation();
    view.clearFlags = camera->clearFlags();
    view.backgroundColor = camera->backgroundColor();
    // Views mark their items by index, as the vector may still grow. If the first camera sees 3
    // items and the second 2, the ranges are 0 to 2 and 3 to 4; a renderer seen by both has an
    // item in each.
    view.firstItem = out.items.size();
    DrawItem item;
    for (const Renderer* r : renderers_)
      if (camera->Sees(r->gameObject().layer()) && MakeItem(*r, item)) out.items.push_back(item);
    view.itemCount = out.items.size() - view.firstItem;
    // Taken only after the last push_back, which could have invalidated it. The sort covers this
    // view's items alone.
    auto first = out.items.begin() + static_cast<std::ptrdiff_t>(view.firstItem);
    std::sort(first, out.items.end(), DrawsBefore);
    out.views.push_back(view);
  }
}

}  // namespace engine
