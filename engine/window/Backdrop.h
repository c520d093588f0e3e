// The still back of a camera view, drawn once into a picture of its own and
// then copied each frame without blending: the camera's background and the
// leading run of the view's draw list made of sprites on the "map" layer with
// a picture that does not animate (ground, road, scenery, anything laid down
// and left). The copy looks exactly like drawing those sprites again, because
// it holds the same pixels in the same order; what draws after it draws as
// before.
//
// BackdropPlan decides, frame by frame, how many of those leading sprites the
// picture holds. A sprite that moves, turns, is scaled, tinted, flipped or
// given another picture, appears or goes away since the picture was drawn
// ends what the picture may be used for; the picture is drawn again from the
// sprites that stood still since the last frame, so one sprite that changes
// every frame ends the backdrop where it sorts and never makes it redraw
// each frame. A view that moves or resizes draws directly until it rests.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Vector.h"

struct SDL_Texture;

namespace engine {

struct Sprite;

// What decides a sprite's pixels in the view.
struct BackdropEntry {
  int instanceId = 0;
  const Sprite* sprite = nullptr;
  const SDL_Texture* texture = nullptr;  // null for a placeholder
  Vec3 position;
  float rotation = 0;
  Vec2 scale{1, 1};
  Vec2 size{1, 1};
  Color color;
  bool flipX = false;
  bool flipY = false;
  bool operator==(const BackdropEntry&) const = default;
};

// What decides where the view's pixels go and what is under its sprites.
struct BackdropView {
  const void* camera = nullptr;
  Rect pixelRect;
  Rect worldRect;
  float rotation = 0;
  Color background;
  int outputWidth = 0, outputHeight = 0;
  bool operator==(const BackdropView&) const = default;
};

class BackdropPlan {
 public:
  // Call once a frame with the view and its leading run of still candidates
  // (in drawing order). Returns how many of them the picture holds this frame
  // (0: draw the view directly); `redraw` is set when the picture must be
  // drawn again first, from that many.
  size_t Plan(const BackdropView& view, std::span<const BackdropEntry> run, bool& redraw);
  // Forget the picture (its pixels were lost or it was never drawn).
  void Invalidate() { held_.clear(); }

 private:
  static size_t CommonPrefix(std::span<const BackdropEntry> a, std::span<const BackdropEntry> b);

  BackdropView heldView_;
  std::vector<BackdropEntry> held_;  // what the picture holds
  BackdropView lastView_;
  std::vector<BackdropEntry> last_;  // last frame's run
};

}  // namespace engine
