// Tweens of widget values through the engine's tween manager: an image's
// fill, a graphic's colour or alpha, and a scroll view's normalised position.
// Each tween's target is the widget component, so Kill(widget) stops it and a
// destroyed widget ends it silently. The returned handle takes the usual
// settings (ease, delay, unscaled time, completion).
#pragma once

#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"

namespace engine {

class Graphic;
class Image;
class ScrollRect;

Tween TweenFillAmount(TweenManager& tweens, Image& image, float to, float duration);
Tween TweenColor(TweenManager& tweens, Graphic& graphic, Color to, float duration);
Tween TweenAlpha(TweenManager& tweens, Graphic& graphic, float to, float duration);

// Moves the scroll view's normalised position on one axis (0 horizontal,
// 1 vertical). With blockDrag the tween holds the content against drags
// until it ends; without, a drag that starts ends the tween and the finger
// takes over.
Tween TweenNormalizedPosition(TweenManager& tweens, ScrollRect& scroll, int axis, float to, float duration,
                              bool blockDrag = true);

}  // namespace engine
