/*
 * Guards the text's size and anchor, passing visited values through the same setters as code does,
 * so bad data leaves the old value.
 */
#include "engine/render/TextRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TextRenderer::SetFontSize(float size) {
  if (size > 0 && std::isfinite(size)) fontSize_ = size;
}

void TextRenderer::SetAnchor(Vec2 anchor) {
  // std::clamp would let NaN through, so it is refused first.
  if (!std::isfinite(anchor.x) || !std::isfinite(anchor.y)) return;
  anchor_ = {std::clamp(anchor.x, 0.0f, 1.0f), std::clamp(anchor.y, 0.0f, 1.0f)};
}

void TextRenderer::VisitFields(FieldVisitor& visitor) {
  Renderer::VisitFields(visitor);
  visitor.Field("text", text_);
  float size = fontSize_;
  visitor.Field("fontSize", size);
  SetFontSize(size);
  visitor.Field("color", color_);
  Vec2 anchor = anchor_;
  visitor.Field("anchor", anchor);
  SetAnchor(anchor);
  visitor.Field("bold", bold_);
}

}  // namespace engine
