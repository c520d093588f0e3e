/*
 * Resolves each state's sprite frames once at binding, then on each sample picks the frame for the
 * clip time and applies the curves to the renderer and its transform. Curves are applied relative
 * to what the previous sample left, so the last offset, turn, scale and tint are remembered
 * between calls. Bind has to come before Sample, which does nothing until some state has frames or
 * curves.
 */
#include "engine/anim/ClipVisual.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteFrames.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

// Interpolates between the last key at or before `time` and the one after it. With keys (0, 0) and
// (0.5, 90), time 0.25 gives f = 0.5 and the value 45. Outside the keys both pointers meet on the
// end key, so the span is 0 and its value is held. Without keys `out` stays untouched, which
// ApplyCurves relies on for its neutral defaults.
void ClipCurve::Sample(float time, float* out) const {
  const size_t stride = static_cast<size_t>(width) + 1;
  const size_t count = keys.size() / stride;
  if (count == 0) return;
  size_t next = 0;
  while (next < count && keys[next * stride] <= time) ++next;
  const float* a = &keys[(next == 0 ? 0 : next - 1) * stride];
  const float* b = &keys[(next == count ? count - 1 : next) * stride];
  const float span = b[0] - a[0];
  const float f = span > 0 ? std::clamp((time - a[0]) / span, 0.0f, 1.0f) : 0.0f;
  for (int i = 1; i <= width; ++i) out[i - 1] = a[i] + (b[i] - a[i]) * f;
}

void ClipVisualPlayer::Bind(Engine& engine, std::shared_ptr<const AnimatorController> bound,
                            const std::vector<std::string>& overrides, SpriteRenderer* renderer) {
  renderer_ = renderer;
  controller_ = std::move(bound);
  frames_.clear();
  showsAnything_ = false;
  if (!controller_) return;
  const AnimatorController* controller = controller_.get();
  auto& library = engine.Service<SpriteFrameLibrary>();
  const auto& states = controller->states();
  frames_.resize(states.size());
  for (size_t i = 0; i < states.size(); ++i) {
    const ClipVisual& v = states[i].visual;
    if (!v.frameList.empty()) frames_[i] = library.Find(v.frameList);
    if (!v.framePaths.empty()) frames_[i] = library.FromPaths(v.framePaths);
  }
  // Overrides come as pairs and replace what the controller named for that state; an unpaired last
  // entry is ignored.
  for (size_t i = 0; i + 1 < overrides.size(); i += 2) {
    const int state = controller->FindState(overrides[i]);
    if (state < 0) {
      engine.log().Warning("[Animator] clip frames for \"" + overrides[i] + "\", which " + controller->name() +
                           " does not have");
      continue;
    }
    frames_[static_cast<size_t>(state)] = library.Find(overrides[i + 1]);
  }
  // Decided last, because the overrides above can change which states have frames.
  for (size_t i = 0; i < states.size(); ++i) showsAnything_ = showsAnything_ || frames_[i] || states[i].visual.HasCurves();
}

// Timing is chosen in this order: the state's times, the state's rate, the list's times, the
// list's rate, then an even spread over the length. The list must not be empty, as the result is
// capped at n - 1.
size_t ClipVisualPlayer::Frame(const AnimatorState& s, const SpriteFrameList& list, double time) const {
  const size_t n = list.frames.size();
  const std::vector<float>& times = !s.visual.frameTimes.empty() ? s.visual.frameTimes : list.frameTimes;
  const float rate = s.visual.frameRate > 0 ? s.visual.frameRate : list.frameRate;
  size_t index = 0;
  if (!s.visual.frameTimes.empty() || (s.visual.frameRate <= 0 && !times.empty())) {
    while (index + 1 < times.size() && TimeReached(time, times[index + 1])) ++index;
  } else {
    // Four frames over 0.5 seconds give 8 a second, so time 0.3 yields 2.4 and frame 2. A length
    // of 0 without a rate stays on frame 0. The tolerance keeps a time that rounding left just
    // short of a boundary from showing the previous frame.
    const double fps = rate > 0 ? rate : (s.length > 0 ? static_cast<double>(n) / s.length : 0);
    index = static_cast<size_t>(std::max(0.0, std::floor(time * fps + kTimeTolerance)));
  }
  return std::min(index, n - 1);
}

void ClipVisualPlayer::Sample(const AnimatorState& s, int stateIndex, double time) {
  if (!showsAnything_) return;
  SpriteRenderer* renderer = renderer_.Get();
  if (!renderer || stateIndex < 0 || static_cast<size_t>(stateIndex) >= frames_.size()) return;
  // Holds a finished clip at its end, where the even spread gives n and the cap in Frame turns it
  // into the last frame.
  if (!s.loop && s.length > 0) time = std::min(time, static_cast<double>(s.length));
  const SpriteFrameList* list = frames_[static_cast<size_t>(stateIndex)].get();
  if (list && !list->frames.empty()) {
    const SpriteRef& frame = list->frames[Frame(s, *list, time)];
    if (renderer->sprite() != frame) renderer->SetSprite(frame);
  }
  // Called even for a state without curves, so that what the previous state applied is taken off
  // again.
  ApplyCurves(s.visual, static_cast<float>(time), *renderer);
}

void ClipVisualPlayer::ApplyCurves(const ClipVisual& v, float time, SpriteRenderer& renderer) {
  Vec2 offset;
  float turn = 0;
  float scale[2] = {1, 1};
  float tint[4] = {1, 1, 1, 1};
  float alpha = 1;
  // Writes two floats starting at x, so it depends on a curve width of 2 and on y following x
  // directly.
  v.position.Sample(time, &offset.x);
  v.rotation.Sample(time, &turn);
  v.scale.Sample(time, scale);
  v.color.Sample(time, tint);
  v.alpha.Sample(time, &alpha);
  // Both opacities multiply: a colour alpha of 0.5 with an alpha curve at 0.5 gives 0.25.
  tint[3] *= alpha;
  Transform& t = renderer.transform();
  if (offset != offset_) {
    // Adds only the difference from the last offset: going from 0.1 to 0.2 moves the object by 0.1
    // and keeps any movement made in between.
    t.SetLocalPosition(t.localPosition() + Vec3(offset - offset_));
    offset_ = offset;
  }
  if (turn != turn_) {
    t.SetLocalRotation(t.localRotation() + turn - turn_);
    turn_ = turn;
  }
  const Vec2 factor{scale[0], scale[1]};
  if (factor != scale_) {
    // Undo the last factor; a factor of 0 cannot be undone, so the object's own 1 is assumed.
    Vec3 local = t.localScale();
    // With a local scale of 2.4 under a last factor of 1.2, a new factor of 0.8 gives 2.4 / 1.2 *
    // 0.8 = 1.6. The z scale is left alone.
    local.x = (scale_.x != 0 ? local.x / scale_.x : 1) * factor.x;
    local.y = (scale_.y != 0 ? local.y / scale_.y : 1) * factor.y;
    t.SetLocalScale(local);
    scale_ = factor;
  }
  const Color c{tint[0], tint[1], tint[2], tint[3]};
  if (c != tint_) {
    // As with scale: a channel tinted to 0 cannot be undone, so 1 is assumed under it.
    Color base = renderer.color();
    auto undo = [](float value, float last) { return last != 0 ? value / last : 1.0f; };
    base = {undo(base.r, tint_.r) * c.r, undo(base.g, tint_.g) * c.g, undo(base.b, tint_.b) * c.b,
            undo(base.a, tint_.a) * c.a};
    renderer.SetColor(base);
    tint_ = c;
  }
}

}  // namespace engine
