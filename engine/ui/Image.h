// A picture widget: a sprite (by reference, or by resource path resolved on
// first use), drawn simple, sliced, tiled or filled. A filled image shows only
// fillAmount (0..1) of itself, cut horizontally, vertically or radially from
// an origin; cooldown masks and progress bars are filled images.
//
// The shape a filled image covers is given as a triangle fan (FillShape), so
// the window backend and tests agree on what is visible.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LazyResource.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Stored as integers in templates: the orders are part of the data format.
enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Fill origins, per method (Image::fillOrigin holds the integer).
enum class OriginHorizontal { Left, Right };
enum class OriginVertical { Bottom, Top };
enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
enum class Origin180 { Bottom, Left, Top, Right };
enum class Origin360 { Bottom, Right, Top, Left };

class Image final : public ComponentT<Image, Graphic> {
 public:
  // The sprite; a path set from data is loaded through the engine's
  // resources on first use (a missing picture gives null, logged once).
  SpriteRef sprite() const;
  void SetSprite(SpriteRef sprite) { sprite_.Set(std::move(sprite)); }
  const std::string& spritePath() const { return sprite_.path(); }
  void SetSpritePath(std::string_view path) { sprite_.SetPath(path); }

  ImageType type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  int fillOrigin() const { return fillOrigin_; }
  template <class E>
  void SetFillOrigin(E origin) {
    fillOrigin_ = static_cast<int>(origin);
  }
  // Clamped to 0..1.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool value) { fillClockwise_ = value; }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool value) { preserveAspect_ = value; }

  // The visible part of the image within `rect` as a triangle fan (point 0 is
  // the fan's centre); the whole rect unless the image is filled; empty when
  // nothing shows.
  void FillShape(const Rect& rect, std::vector<Vec2>& fan) const;

  void VisitFields(FieldVisitor& visitor) override;

 private:
  LazyResource<SpriteRef> sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  float fillAmount_ = 1;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
};

// The fan of a fill of `amount` over `rect` (see Image::FillShape).
void ComputeFillShape(const Rect& rect, FillMethod method, int origin, float amount, bool clockwise,
                      std::vector<Vec2>& fan);

}  // namespace engine
