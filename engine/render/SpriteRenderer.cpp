/*
 * Resolves a renderer's picture lazily and works out the size and box it covers. The path, the
 * loaded sprite and the loaded flag change together: a new path only clears the flag, and sprite()
 * loads on the next request.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

const SpriteRef& SpriteRenderer::sprite() const {
  if (!spriteLoaded_) {
    // Set before loading, so a missing sprite is tried once, not on each call.
    spriteLoaded_ = true;
    sprite_ = spritePath_.empty() ? nullptr : engine().resources().LoadSprite(spritePath_);
  }
  return sprite_;
}

void SpriteRenderer::SetSprite(SpriteRef sprite) {
  // Assigned in place, so an animator flipping frames reuses the string's memory.
  if (sprite) {
    // The path is copied before the move below empties the argument.
    spritePath_ = sprite->path;
  } else {
    spritePath_.clear();
  }
  sprite_ = std::move(sprite);
  spriteLoaded_ = true;
}

void SpriteRenderer::SetSpritePath(std::string_view path) {
  if (path == spritePath_ && spriteLoaded_) return;
  spritePath_ = path;
  sprite_ = nullptr;
  spriteLoaded_ = false;
}

Vec2 SpriteRenderer::drawnSize() const {
  if (size_.x != 0 || size_.y != 0) return size_;
  if (const SpriteRef& s = sprite()) return s->size;
  return {1, 1};
}

Rect SpriteRenderer::bounds() const {
  const Transform& t = transform();
  Vec3 scale = t.lossyScale();
  Vec2 size = drawnSize();
  const SpriteRef& s = sprite();
  Vec2 pivot = s ? s->pivot : Vec2{0.5f, 0.5f};
  if (flipX_) pivot.x = 1 - pivot.x;
  if (flipY_) pivot.y = 1 - pivot.y;
  float w = size.x * scale.x, h = size.y * scale.y;
  Vec3 p = t.position();
  // With width 2, pivot x 0.25 flipped to 0.75, scale -1 and position 10, w is -2 and left 11.5;
  // the box then starts at 9.5 and is 2 wide.
  float left = p.x - pivot.x * w, bottom = p.y - pivot.y * h;
  // A negative scale mirrors the box; keep its width positive.
  return Rect{std::fmin(left, left + w), std::fmin(bottom, bottom + h), std::fabs(w), std::fabs(h)};
}

void SpriteRenderer::VisitFields(FieldVisitor& visitor) {
  Renderer::VisitFields(visitor);
  std::string path = spritePath_;
  visitor.Field("sprite", path);
  if (path != spritePath_) SetSpritePath(path);
  visitor.Field("color", color_);
  visitor.Field("flipX", flipX_);
  visitor.Field("flipY", flipY_);
  visitor.Field("size", size_);
  visitor.Field("material", material_);
}

}  // namespace engine
