// Draws one sprite at its object's transform: tinted by a colour (alpha is
// opacity), optionally mirrored on x or y, on a sorting layer. Nothing is drawn
// without a sprite. The sprite may be given as a resource path (from data);
// it is loaded on first use.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/LazyResource.h"
#include "engine/core/Vector.h"
#include "engine/render/Renderer.h"

namespace engine {

class SpriteRenderer final : public ComponentT<SpriteRenderer, Renderer> {
 public:
  DrawKind drawKind() const override { return DrawKind::Sprite; }

  // The sprite, loaded from spritePath() on first use; null when none or missing.
  const SpriteRef& sprite() const;
  void SetSprite(SpriteRef sprite) { sprite_.Set(std::move(sprite)); }
  const std::string& spritePath() const { return sprite_.path(); }
  void SetSpritePath(std::string_view path) { sprite_.SetPath(path); }
  // A renderer that swaps among known pictures makes room for the longest path once.
  void ReserveSpritePath(size_t length) { sprite_.ReservePath(length); }

  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }
  // Drawn size in world units at scale 1; (0, 0) means the sprite's own size.
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }
  // A material name the backend may use for special looks ("" = plain).
  const std::string& material() const { return material_; }
  void SetMaterial(std::string_view name) { material_ = name; }

  // The size actually drawn at scale 1: size(), else the sprite's, else 1 x 1.
  Vec2 drawnSize() const;
  // World-space box around the drawn sprite (rotation ignored).
  Rect bounds() const;

  // "sprite" (path), "color", "flipX", "flipY", "size", "material" and the
  // sorting fields.
  void VisitFields(FieldVisitor& visitor) override;

 private:
  LazyResource<SpriteRef> sprite_;
  Color color_ = Color::White();
  bool flipX_ = false;
  bool flipY_ = false;
  Vec2 size_{};
  std::string material_;
};

}  // namespace engine
