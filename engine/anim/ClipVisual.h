// What a clip shows: a sequence of sprite frames and simple curves for the
// position offset, rotation, scale and colour of the sprite's object. Read
// from a state of a controller file (AnimatorController.h) and sampled by the
// Animator after each tick into the SpriteRenderer it drives.
//
//   "frames": "orc_grunt/attack"              a frame list by name (SpriteFrames.h)
//   "frames": ["units/orc/a0", "units/orc/a1"]  or the frames' resource paths
//   "frameRate": 12                          frames a second, or
//   "frameTimes": [0, 0.1, 0.25]             the start of each frame in seconds
//   "curves": { "position": [[0, 0, 0], [0.3, 0, 0.2]],   [time, x, y] offsets
//               "rotation": [[0, 0], [0.5, 90]],          [time, degrees] added
//               "scale":    [[0, 1, 1], [0.5, 1.2, 0.8]], [time, x, y] factors
//               "color":    [[0, 1, 1, 1, 1]],            [time, r, g, b, a] tint
//               "alpha":    [[0, 1], [1, 0]] }            [time, a] opacity factor
//
// Without its own timing a clip takes the list's, else spreads the frames evenly
// over its length. Frames and curves loop as the clip loops; a clip that does
// not loop holds its last frame and values. Curve keys are in seconds,
// ascending; values are linear between keys and held outside them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Vector.h"

namespace engine {

class AnimatorController;
class Engine;
class SpriteRenderer;
struct AnimatorState;
struct Sprite;
struct SpriteFrameList;

struct ClipCurve {
  int width = 0;            // values per key
  std::vector<float> keys;  // per key: its time, then `width` values
  bool empty() const { return keys.empty(); }
  // The values at `time` into `out` (width of them).
  void Sample(float time, float* out) const;
};

struct ClipVisual {
  std::string frameList;                // a frame list name, or
  std::vector<std::string> framePaths;  // the frames' resource paths
  float frameRate = 0;
  std::vector<float> frameTimes;
  ClipCurve position, rotation, scale, color, alpha;
  bool HasFrames() const { return !frameList.empty() || !framePaths.empty(); }
  bool HasCurves() const {
    return !position.empty() || !rotation.empty() || !scale.empty() || !color.empty() || !alpha.empty();
  }
};

// An animator's view of its clips' visuals. What it applied last is undone
// before the next value goes on, so game code may move, turn, scale and tint
// the object meanwhile; a state without a curve leaves it at no change.
// Runtime state only: a copy starts unbound.
class ClipVisualPlayer {
 public:
  ClipVisualPlayer() = default;
  ClipVisualPlayer(const ClipVisualPlayer&) {}
  ClipVisualPlayer& operator=(const ClipVisualPlayer&) { return *this; }

  // Resolves the frames of every state: the controller's own, or those a
  // template names for a state (`overrides`: state name, list name, ...).
  void Bind(Engine& engine, std::shared_ptr<const AnimatorController> controller,
            const std::vector<std::string>& overrides, SpriteRenderer* renderer);
  // Forgets the binding (the next sample's owner binds again).
  void Unbind() { controller_ = nullptr; }
  // The controller bound last (null: none yet), and whether it shows anything.
  const AnimatorController* boundTo() const { return controller_.get(); }
  bool showsAnything() const { return showsAnything_; }
  // Shows the state at `time` seconds into its clip (within the loop).
  void Sample(const AnimatorState& state, int stateIndex, double time);

 private:
  size_t Frame(const AnimatorState& state, const SpriteFrameList& list, double time) const;
  void ApplyCurves(const ClipVisual& visual, float time, SpriteRenderer& renderer);

  // Read by every tick of its animator: first.
  std::shared_ptr<const AnimatorController> controller_;
  bool showsAnything_ = false;
  std::vector<std::shared_ptr<const SpriteFrameList>> frames_;  // by state index
  Handle<SpriteRenderer> renderer_;
  Vec2 offset_;
  float turn_ = 0;
  Vec2 scale_{1, 1};
  Color tint_ = Color::White();
};

}  // namespace engine
