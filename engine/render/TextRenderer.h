// Text placed in the world (a boss's health, a speech bubble): a UTF-8 string
// drawn at its object's transform, so it follows the object, and sorted with
// sprites by sorting layer and order. The window backend lays it out and draws
// it; there is no font here. Nothing is drawn for an empty string.
//
// `fontSize` is the height of a line in world units at scale 1; the object's
// world scale scales it. `anchor` is the point of the text's box that sits on
// the object's position: (0, 0) bottom-left, (0.5, 0.5) centre, (1, 1) top-right.
// Lines are aligned within the box by the anchor's x (left, centre, right).
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Vector.h"
#include "engine/render/Renderer.h"

namespace engine {

class TextRenderer final : public ComponentT<TextRenderer, Renderer> {
 public:
  DrawKind drawKind() const override { return DrawKind::Text; }

  const std::string& text() const { return text_; }
  void SetText(std::string_view text) { text_ = text; }
  // Sizes of 0 or less (or not finite) are ignored.
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  Vec2 anchor() const { return anchor_; }
  void SetAnchor(Vec2 anchor);
  bool bold() const { return bold_; }
  void SetBold(bool bold) { bold_ = bold; }

  // "text", "fontSize", "color", "anchor", "bold" and the sorting fields.
  void VisitFields(FieldVisitor& visitor) override;

 private:
  std::string text_;
  float fontSize_ = 0.3f;
  Color color_ = Color::White();
  Vec2 anchor_{0.5f, 0.5f};
  bool bold_ = false;
};

}  // namespace engine
