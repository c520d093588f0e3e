// A hero skill, active or passive: a component on the hero's object, or on a
// pooled skill object that a skill spawns. The hero's skill module sorts the
// hero's skills into the button list and the automatic list; the hero classes
// override the virtual operations below, which stay in this order.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "game/battle/hooks/HeroHudHooks.h"
#include "game/config/units/SkillTables.h"
#include "game/heroes/base/HeroModuleBases.h"
#include "game/heroes/base/HeroTypes.h"

class BaseHero;
class BaseUnit;

namespace Skill {
// Passives that need the skill levels set before they start.
class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual void Initialize() = 0;
};
}  // namespace Skill

class BaseSkillHero : public engine::Component, public IHeroSkill {
 public:
  static constexpr float kEndSkillLimit = 2.0f;

  AutoSkillType myType = AutoSkillType::PASSIVE;
  engine::Handle<BaseHero> myHero;
  SkillType typeSkill = SkillType::AUTO;
  std::vector<engine::Handle<BaseUnit>> victim;
  LocalData::ISkillDataRef dataAllLevelNew;
  int Level = -1;
  float range = 0;  // 0 = no range limit
  bool IsReady = false;
  int id = -1;  // the skill-object pool's id; -1 = none

  void SetData(int level) override;
  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  virtual void SetDataAllLevel(LocalData::ISkillDataRef data, int level);
  virtual void Show() {}
  virtual void Init() {}
  virtual void Stop() {}
  virtual void Hide() {}
  virtual bool CheckCondition() { return IsReady; }
  // Announces the cast; skill classes do their work and call this.
  void PlaySkill(engine::Vec3 position, const std::vector<BaseUnit*>& targets) override;
  // The automatic skills' form.
  void PlaySkill() override {}
  Gameplay::SkillButtonData GetSkillButtonData() const override { return {}; }

  // Not ready, then ready again after `cooldown` seconds of game time.
  void StartCooldown(float cooldown);
  // Game time left on the StartCooldown wait (0 when ready).
  float CooldownLeft() const;
  void SetReady(bool flag) { IsReady = flag; }
  void IReady() { IsReady = true; }
  // Stops the end routine of every skill of the hero, then watches this cast:
  // the skill animation is over when the hero's animation state has the tag
  // "idle", or after 2 s (timeOut is not used).
  void StartEndSkillRoutine(float timeOut);
  void StopEndSkillRoutine();
  bool HasEndSkillRoutine() const { return run_.endRoutine != 0; }

  // The hero core's view.
  BaseSkillHero* AsSkillHero() override { return this; }
  engine::Component& SkillComponent() override { return *this; }
  int SkillObjectId() const override { return id; }
  bool SkillIsReady() const override { return IsReady; }
  int SkillLevel() const override { return Level; }
  float SkillRange() const override { return range; }

  int GetLevel() const { return Level; }
  float GetRange() const { return range; }
  bool GetIsReady() const { return IsReady; }
  BaseHero* Hero() const;

  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  // Stops the end-of-skill watch of every skill of this skill's hero.
  void StopHeroSkillRoutines();

 private:
  struct Run {
    engine::RoutineId endRoutine = 0;
    double readyAt = 0;  // battle time the StartCooldown wait ends
  };
  engine::FreshOnCopy<Run> run_;
  friend class EndSkillWatch;
};
