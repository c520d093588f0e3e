/*
 * Wraps widget getters and setters as tweens whose target is the widget itself. The fill, colour
 * and alpha tweens capture a plain reference and so rely on the tween ending with its target,
 * while the scroll tween looks its view up through a handle on each call.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

Tween TweenFillAmount(TweenManager& tweens, Image& image, float to, float duration) {
  return tweens.To<float>(
      image, [&image] { return image.fillAmount(); }, [&image](float v) { image.SetFillAmount(v); }, to, duration);
}

Tween TweenColor(TweenManager& tweens, Graphic& graphic, Color to, float duration) {
  return tweens.To<Color>(
      graphic, [&graphic] { return graphic.color(); }, [&graphic](Color c) { graphic.SetColor(c); }, to, duration);
}

Tween TweenAlpha(TweenManager& tweens, Graphic& graphic, float to, float duration) {
  return tweens.To<float>(
      graphic, [&graphic] { return graphic.color().a; }, [&graphic](float a) { graphic.SetAlpha(a); }, to, duration);
}

Tween TweenNormalizedPosition(TweenManager& tweens, ScrollRect& scroll, int axis, float to, float duration,
                              bool blockDrag) {
  const bool vertical = axis != 0;
  Handle<ScrollRect> handle(&scroll);
  Tween tween = tweens.To<float>(
      scroll,
      [handle, vertical] {
        ScrollRect* s = handle.Get();
        if (!s) return 0.0f;
        return vertical ? s->verticalNormalizedPosition() : s->horizontalNormalizedPosition();
      },
      [handle, vertical, blockDrag](float v) {
        ScrollRect* s = handle.Get();
        // Without blockDrag, writes are dropped while a drag is on, so the content does not jump
        // before the update callback below kills the tween.
        if (!s || (!blockDrag && s->isDragging())) return;
        s->StopMovement();
        vertical ? s->SetVerticalNormalizedPosition(v) : s->SetHorizontalNormalizedPosition(v);
      },
      to, duration);
  if (!blockDrag) {
    // The lambda holds its own copy of the tween handle and is mutable so that it can call Kill on
    // it.
    tween.OnUpdate([handle, tween]() mutable {
      if (ScrollRect* s = handle.Get(); s && s->isDragging()) tween.Kill();
    });
  }
  return tween;
}

}  // namespace engine
