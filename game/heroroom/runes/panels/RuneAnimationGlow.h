// What the player sees of a rune panel's skeletal animation (the stand-in
// player draws nothing itself): a halo behind the rune that breathes while an
// idle animation loops and flares while a result animation plays, gold for a
// success or a composed star, red for a failure.
#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Engine;
class GameObject;
class Image;
class SkeletonAnimation;
}  // namespace engine

namespace HeroRoom {

class RuneAnimationGlow final : public engine::ComponentT<RuneAnimationGlow> {
 public:
  engine::Handle<engine::SkeletonAnimation> skeleton;
  engine::Handle<engine::Image> halo;
  engine::Vec2 baseSize{200, 200};

  void LateUpdate() override;

  // The halo and its animation player on a new object under `parent`; the
  // player reads data/anims/<anims>.json.
  static RuneAnimationGlow& Build(engine::Engine& e, engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size,
                                  const char* anims);
};

}  // namespace HeroRoom
