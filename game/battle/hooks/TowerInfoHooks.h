// What the tower info panel reads of towers and tower skills (classes of the
// towers' subsystem, reached through this view). None registered: the panel
// shows names and descriptions without stats and skill values.
#pragma once

#include <optional>

class BaseTower;
namespace Skill {
class BaseSkill;
}

namespace Gameplay {

// A tower skill's numbers at one level, the placeholders {0} to {4} of its description.
struct SkillDetailsData {
  float value = 0;
  float ratio = 0;
  float fixValue = 0;
  float time = 0;
  float ratio1 = 0;
};

// The stats a tower (or a tower template) shows before it is built.
struct TowerStats {
  float minRangedDamage = 0, maxRangedDamage = 0;
  float maxAttackRange = 0;
  float maxAttackSpeed = 0;  // seconds between attacks
  // The damage the panel shows (ranged, or a barracks' soldiers') is magic.
  bool magicDamage = false;
  // A barracks (or a kind derived from one) shows its soldier.
  bool isBarrack = false;
  float minDamage = 0, maxDamage = 0;
  float soldierHealth = 0, soldierArmor = 0, soldierResistance = 0;
};

class ITowerInfo {
 public:
  virtual ~ITowerInfo() = default;
  virtual std::optional<TowerStats> Stats(BaseTower* tower) const = 0;
  // The skill's details at a level 0 to 2, or none.
  virtual std::optional<SkillDetailsData> GetDetails(Skill::BaseSkill* skill, int level) const = 0;
};

struct TowerInfoHooks {
  static inline ITowerInfo* info = nullptr;
};

}  // namespace Gameplay
