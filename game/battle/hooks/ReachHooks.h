// What the battle's range circles read of towers, heroes and hero skills
// (classes of later subsystems, reached through this view). None registered:
// the circles stay hidden.
#pragma once

#include "engine/core/Vector.h"

class BaseTower;
class BaseUnit;
class BaseSkillHero;

namespace Gameplay {

class IUnitReach {
 public:
  virtual ~IUnitReach() = default;
  virtual float AttackRange(BaseUnit* unit) const = 0;
  // The unboosted range; a larger attackRange means a boost is active.
  virtual float MaxAttackRange(BaseUnit* unit) const = 0;
  virtual engine::Vec3 Position(BaseUnit* unit) const = 0;
  // Of a tower template (the upgrade preview).
  virtual float TemplateMaxAttackRange(BaseTower* tower) const = 0;
  virtual float RallyRange(BaseTower* tower) const = 0;
  virtual float SkillRange(BaseSkillHero* skill) const = 0;
  virtual engine::Vec3 SkillPosition(BaseSkillHero* skill) const = 0;
  virtual BaseUnit* SkillHero(BaseSkillHero* skill) const = 0;
};

struct ReachHooks {
  static inline IUnitReach* reach = nullptr;
};

}  // namespace Gameplay
