// What the hero and skill buttons read of and ask of their hero (a class of
// the heroes' subsystem, reached through this view). None registered: the
// buttons of a hero stay hidden.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "game/foundation/events/Delegate.h"

class BaseSkillHero;
class BaseUnit;

namespace Gameplay {

// Made by a hero skill: seconds until a used charge comes back, the number
// of charges, and the short wait after a cast while others remain.
struct SkillButtonData {
  float cooldown = 0;
  float stack = 1;
  float time_stack = 0;
};

class IHeroHud {
 public:
  virtual ~IHeroHud() = default;
  virtual int Id() const = 0;
  virtual int Level() const = 0;
  virtual float Exp() const = 0;
  virtual std::string Icon() const = 0;
  virtual float HealthFraction() const = 0;  // health / maximum health
  virtual bool IsStun() const = 0;
  virtual bool IsSilent() const = 0;
  virtual std::vector<SkillButtonData> GetInfoSkillsActive() const = 0;
  virtual MulticastDelegate<>& OnExpChange() = 0;
  virtual MulticastDelegate<>& HeroSelected() = 0;
  // Posts the selection (unless the HUD is locked) and runs HeroSelected.
  virtual void SelectUnit() = 0;
  virtual void HandleOnSelectPosition(engine::Vec3 position) = 0;

  virtual BaseSkillHero* GetSkillCurrent() const = 0;
  virtual void SelectSkillHero() = 0;
  virtual void CancelSelectSkillHero() = 0;
  // Casts at the point, walking into range first when needed.
  virtual void Skill(engine::Vec3 position) = 0;
  virtual void CancelSkill() = 0;
  virtual void UseAllSkillStack() = 0;
  virtual bool CheckCanAutoSelectSkill() const = 0;
};

class IHeroHuds {
 public:
  virtual ~IHeroHuds() = default;
  virtual IHeroHud* Of(BaseUnit* hero) const = 0;
};

struct HeroHudHooks {
  static inline IHeroHuds* heroes = nullptr;
  static IHeroHud* Of(BaseUnit* hero) { return heroes && hero ? heroes->Of(hero) : nullptr; }
};

}  // namespace Gameplay
