/*
 * Works out how much of a view's leading run can come from the kept picture: it compares this
 * frame's entries with last frame's and with the held ones, and asks for a redraw only when more
 * have settled.
 */
#include "engine/window/Backdrop.h"

#include <algorithm>

namespace engine {

size_t BackdropPlan::CommonPrefix(std::span<const BackdropEntry> a, std::span<const BackdropEntry> b) {
  const size_t n = std::min(a.size(), b.size());
  return static_cast<size_t>(std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), b.begin()).first -
                             a.begin());
}

size_t BackdropPlan::Plan(const BackdropView& view, std::span<const BackdropEntry> run, bool& redraw) {
  redraw = false;
  // Sprites that stood still since the last frame, counted from the back.
  const size_t settled = view == lastView_ ? CommonPrefix(run, last_) : 0;
  const bool held = !held_.empty() && view == heldView_ && held_.size() <= run.size() &&
                    CommonPrefix(run, held_) == held_.size();
  size_t used = held ? held_.size() : 0;
  // With 5 held and 8 settled the picture is redrawn to hold 8; with 5 settled it stays.
  if (settled > used) {
    held_.assign(run.begin(), run.begin() + static_cast<std::ptrdiff_t>(settled));
    heldView_ = view;
    used = settled;
    redraw = true;
  } else if (!held) {
    held_.clear();
  }
  last_.assign(run.begin(), run.end());
  lastView_ = view;
  return used;
}

}  // namespace engine
