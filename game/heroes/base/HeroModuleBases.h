// The hero unit's views of the modules built beside it: the skill module and
// its skills, the animation module and the sound module. The concrete modules
// derive from these bases, so a hero template references them by these types
// and the hero core never needs the concrete classes. A hero without one of
// them skips what it would do (no sound, triggers straight on the animator).
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "game/battle/hooks/HeroHudHooks.h"
#include "game/config/units/SkillTables.h"
#include "game/heroes/base/HeroTypes.h"

class BaseSkillHero;
class BaseUnit;
namespace Gameplay {
class SkillButton;
}

// What the hero core and the data module ask of one skill.
class IHeroSkill {
 public:
  virtual ~IHeroSkill() = default;
  virtual BaseSkillHero* AsSkillHero() = 0;
  // The component itself (its object is what the skill-object pool parks).
  virtual engine::Component& SkillComponent() = 0;
  // The skill-object pool id it spawns, or -1 for none.
  virtual int SkillObjectId() const = 0;
  virtual bool SkillIsReady() const = 0;
  virtual int SkillLevel() const = 0;
  virtual float SkillRange() const = 0;
  virtual void SetDataAllLevel(LocalData::ISkillDataRef data) = 0;
  virtual void SetData(int level) = 0;
  // The cast at a point, and the automatic form.
  virtual void PlaySkill(engine::Vec3 position, const std::vector<BaseUnit*>& targets) = 0;
  virtual void PlaySkill() = 0;
  virtual Gameplay::SkillButtonData GetSkillButtonData() const = 0;
};

class HeroSkillModuleBase : public engine::Component {
 public:
  engine::Handle<Gameplay::SkillButton> btnSkillUI;
  engine::Vec3 NextPoint{};         // the pending or last cast point (depth y / 10)
  bool canSkill = true;             // casting allowed at all
  bool skillActiveReady = false;    // an active cast waits (walking there, or for a stun)
  bool IsPlaySkillFinish = true;    // no skill animation runs

  // Collects the skill components of the object, in component order.
  virtual void LoadSkill() = 0;
  virtual size_t ActiveCount() const = 0;
  virtual IHeroSkill* Active(size_t index) const = 0;
  virtual size_t PassiveCount() const = 0;
  virtual IHeroSkill* Passive(size_t index) const = 0;
  // The first active skill, or null.
  virtual BaseSkillHero* GetSkillCurrent() const = 0;
  virtual IHeroSkill* CurrentSkill() const = 0;
  // The automatic skill to cast now in place of an attack, or null.
  virtual IHeroSkill* GetSkillReadyAuto() const = 0;
  virtual bool CheckUseSkillInRange(engine::Vec3 position) const = 0;
  virtual engine::Vec3 GetPointSkill(engine::Vec3 position) const = 0;
  virtual std::vector<Gameplay::SkillButtonData> GetInfoSkillsActive() const = 0;
};

class HeroAnimationModuleBase : public engine::Component {
 public:
  static constexpr float DEFAULT_TIMEOUT = 2.0f;

  // Fires the trigger and waits for a state of tag `tagEnd` (at most
  // `timeOut` s), then calls `onComplete`.
  virtual void SetTriggerAnimation(int animId, std::function<void()> onComplete, int tagEnd, float timeOut) = 0;
  virtual void ResetTriggerAnimation(int animId) = 0;
  // Fires the trigger and drops a wait in progress without its callback.
  virtual void SetTriggerAnimation(int animId) = 0;
  virtual void SetBoolAnimation(int id, bool value) = 0;
  virtual bool InfoIsTagHash(int tag) = 0;
  // Ends a wait without its callback.
  virtual void StopAnimation() = 0;
};

class HeroSoundModuleBase : public engine::Component {
 public:
  // index -1: a random clip of the set.
  virtual void PlaySound(SoundType type, int index) = 0;
};
