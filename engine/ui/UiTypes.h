// Small vocabulary shared by the UI widgets: text alignment, font style and
// the rectangle helpers the widgets and the window backend use. Rects are in
// screen pixels, origin bottom-left, y up; (x, y) is the bottom-left corner.
#pragma once

#include <algorithm>

#include "engine/core/Vector.h"

namespace engine {

// Stored as integers in templates: the order is part of the data format.
// clang-format off
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
// clang-format on
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// Horizontal share of an anchor: 0 left, 0.5 centre, 1 right.
constexpr float AnchorX(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// Vertical share from the top: 0 upper, 0.5 middle, 1 lower.
constexpr float AnchorFromTop(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

constexpr Vec2 RectMin(const Rect& r) { return {r.x, r.y}; }
constexpr Vec2 RectMax(const Rect& r) { return {r.x + r.width, r.y + r.height}; }
constexpr Vec2 RectCenter(const Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }
constexpr Rect RectFromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
// The overlap of two rects; empty (zero size) when they do not overlap.
inline Rect IntersectRects(const Rect& a, const Rect& b) {
  Vec2 min{std::max(a.x, b.x), std::max(a.y, b.y)};
  Vec2 max{std::min(a.x + a.width, b.x + b.width), std::min(a.y + a.height, b.y + b.height)};
  if (max.x < min.x) max.x = min.x;
  if (max.y < min.y) max.y = min.y;
  return RectFromMinMax(min, max);
}

}  // namespace engine
