// The HUD's hero and skill buttons as the battle set-up binds them: a hero
// button carries its hero and its skill button. What they show and do is the
// hero HUD's own business.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/foundation/events/Delegate.h"

class BaseSkillHero;
class BaseUnit;

namespace Gameplay {

class SkillButton : public engine::ComponentT<SkillButton> {
 public:
  // A skill picked for aiming (its area is shown until the target tap).
  static inline MulticastDelegate<BaseSkillHero*> OnSelected;
};

class HeroButton : public engine::ComponentT<HeroButton> {
 public:
  BaseUnit* myHero = nullptr;
  engine::Handle<SkillButton> mySkill;
};

}  // namespace Gameplay
