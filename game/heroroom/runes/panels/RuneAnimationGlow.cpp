/*
 * Reads the first track of a skeleton player after the frame's updates and turns its name and
 * progress into the colour and size of a halo image. Build puts image, player and glow on one
 * object and hides the image, which appears once LateUpdate finds an enabled player with a running
 * track.
 */
#include "game/heroroom/runes/panels/RuneAnimationGlow.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/ui/PopupWidgets.h"

namespace HeroRoom {

void RuneAnimationGlow::LateUpdate() {
  engine::Image* image = halo.Get();
  if (!image) return;
  engine::SkeletonAnimation* player = skeleton.Get();
  engine::SkeletonTrackEntry entry;
  // A track without length is turned away here too, since the progress below divides by the
  // duration.
  if (!player || !player->enabled() || !player->GetCurrent(0, entry) || entry.duration <= 0) {
    image->SetEnabled(false);
    return;
  }
  image->SetEnabled(true);
  const float t = std::clamp(entry.trackTime / entry.duration, 0.0f, 1.0f);
  const std::string_view name = entry.animationName;
  engine::Color color{0.55f, 0.75f, 1, 0.35f};
  float scale = 1;
  if (name.starts_with("idle")) {
    // One full wave per track length: a quarter in, the wave is 1, so alpha is 0.5 and the size is
    // full; three quarters in they fall to 0.25 and 0.9.
    const float wave = 0.5f + 0.5f * std::sin(t * 6.2831853f);
    color.a = 0.25f + 0.25f * wave;
    scale = 0.9f + 0.1f * wave;
  } else {
    const bool failed = name == "enhance_failure";
    color = failed ? engine::Color{1, 0.25f, 0.2f, 1} : engine::Color{1, 0.85f, 0.3f, 1};
    // Up to the peak two thirds in, then fading.
    const float peak = t < 0.66f ? t / 0.66f : (1 - t) / 0.34f;
    // At t 0.33 the peak is 0.5, which gives alpha 0.65 and scale 1.25; at 0.66 they reach 1 and
    // 1.7.
    color.a = 0.3f + 0.7f * peak;
    scale = 0.8f + 0.9f * peak;
  }
  image->SetColor(color);
  if (auto* rect = image->GetComponent<engine::RectTransform>()) rect->SetSizeDelta(baseSize * scale);
}

RuneAnimationGlow& RuneAnimationGlow::Build(engine::Engine& e, engine::GameObject& parent, engine::Vec2 at,
                                            engine::Vec2 size, const char* anims) {
  engine::GameObject& object = Gameplay::PopupWidgets::Part(e, "Animation", parent, at, size);
  auto& image = object.AddComponent<engine::Image>();
  image.SetSpritePath("RunesIcons/glow");
  image.SetRaycastTarget(false);
  image.SetEnabled(false);
  auto& player = object.AddComponent<engine::SkeletonAnimation>();
  player.SetSkeletonDataPath(anims);
  auto& glow = object.AddComponent<RuneAnimationGlow>();
  glow.skeleton = &player;
  glow.halo = &image;
  glow.baseSize = size;
  return glow;
}

}  // namespace HeroRoom
