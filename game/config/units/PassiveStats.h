// Skill cooldowns after the hero's cooldown reduction, and the formulas of the
// passive skills that change a hero's stats.
//
// Each formula exists twice: against the hero row's stat cache (it fills the
// skill's cache layer, what the hero room shows and a hero unit starts with)
// and against a live hero unit, recomputed whenever an effect that changes the
// stats it reads comes or goes. Both keep the bonus they computed last in
// `_change`, so the live variant takes off exactly what was put on before.
//
// Units: in a cache layer crit chance is a fraction and attack speed a bonus
// fraction that divides the attack interval; on a live unit crit chance is in
// whole percent points and attackSpeed is the interval itself.
#pragma once

#include <memory>
#include <vector>

#include "game/config/units/SkillTables.h"

namespace LocalData {
class BaseHeroCacheData;
}
class BaseHeroData;

// The combat stats of a battle unit that the live passives read and write.
// The battle's unit class derives from it, so a live hero is passed as is.
struct UnitLiveStats {
  float resistance = 0;
  float minDamage = 0;
  float maxDamage = 0;
  float minRangedDamage = 0;
  float maxRangedDamage = 0;
  int critChance = 0;     // percent points
  float attackSpeed = 0;  // seconds between two attacks
  // The attack-speed bonus sum the interval stands for: interval = base / (1 + sum).
  // A hero starts with its cache's sum (BaseHeroData::GetTotalAttackSpeedBonus).
  float attackSpeedBonus = 0;
};

namespace LocalData {

// A skill's cooldown per level, as read and as shortened by the hero's
// cooldown reduction. Shared by a table and its clones.
class CooldownStats {
 public:
  // The "cooldown" column of the rows.
  explicit CooldownStats(const TableRows& rows);
  // Copies of the generic table's cooldown list (empty when it has none).
  explicit CooldownStats(const SkillAllLevelData& data);

  const FloatList& cooldowns() const { return cooldowns_; }
  void cooldowns(FloatList values) { cooldowns_ = std::move(values); }
  const FloatList& baseCooldowns() const { return baseCooldowns_; }

  // The table values again.
  void Reset() { cooldowns_ = baseCooldowns_; }
  // cooldown = max(1 s, (1 - reductionPercent) x table value); never compounds.
  void ApplyStats(float reductionPercent);
  // Entry level - 1, entry 0 for level 0; 0 outside the list.
  float GetCooldownForHeroRoom(int level) const;

 private:
  FloatList cooldowns_;
  FloatList baseCooldowns_;
};
using CooldownStatsRef = std::shared_ptr<CooldownStats>;

class IHasCooldown {
 public:
  virtual ~IHasCooldown() = default;
  virtual const CooldownStatsRef& GetCooldownStats() const = 0;
};

class IChangeStats {
 public:
  virtual ~IChangeStats() = default;
  // The skill's cache layer at a profile level (0 or less: not learned, all 0).
  virtual std::unique_ptr<BaseHeroCacheData> CalculateStatsChange(BaseHeroData& hero, int level) = 0;
  // Replaces the bonus put on the live unit last by the one of its current stats.
  virtual void CalculateStatsChange(UnitLiveStats& hero, int level) = 0;
};

// Attack bonus from the hero's total magic resistance.
class DamageChangeBaseOnTotalResistance {
 public:
  explicit DamageChangeBaseOnTotalResistance(const TableRows& rows);

  FloatList numberMagicResForBonusAtk;  // "number_magic_res_for_bonus_atk"
  FloatList atkBonusFromMagicRes;       // "atk_bonus_from_magic_res"
  float _change = 0;

  // resistance / divisor x bonus at the level; not made whole.
  float GetChange(float resistance, int level) const;
  static void ChangeDamage(UnitLiveStats& unit, float change);
  void CalculateDamageChange(BaseHeroData& hero, BaseHeroCacheData& layer, int level);
  void CalculateDamageChange(UnitLiveStats& unit, int level);
};

// Crit chance (percent points) from the hero's maximum ranged damage.
class CritChanceChangeBaseOnTotalMaxRangerAttack {
 public:
  explicit CritChanceChangeBaseOnTotalMaxRangerAttack(const TableRows& rows);

  FloatList numberAtkForChangeCritChance;  // "number_atk_for_bonus_crit_chance"
  FloatList critChanceChangeFromAtk;       // "crit_chance_bonus_from_atk" / 100
  int _change = 0;

  // Nearest whole number (halves to even) of attack / divisor x bonus x 100; kept in _change.
  int GetChange(float attack, int level);
  void CalculateCritChanceChange(BaseHeroData& hero, BaseHeroCacheData& layer, int level);
  void CalculateCritChanceChange(UnitLiveStats& unit, int level);
};

// Crit chance by skill level.
class CriticalChangeBaseOnSkillLevel {
 public:
  explicit CriticalChangeBaseOnSkillLevel(FloatList critChances) : critChances(std::move(critChances)) {}

  float _change = 0;
  FloatList critChances;  // "crit_chance"

  float GetChange(int level) const { return EntryAt(&critChances, level - 1); }
  // Adds the nearest whole number (halves to even) of change x 100 to the unit's points.
  static void ChangeCritical(UnitLiveStats& unit, float change);
  void CalculateCriticalChange(BaseHeroData& hero, BaseHeroCacheData& layer, int level);
  void CalculateCriticalChange(UnitLiveStats& unit, int level);
};

// The live unit's attack interval with one bonus fraction swapped, the way the
// cache divides the base interval by 1 + the sum L of all bonuses: interval x
// (1 + L) / (1 + L - old + new); L becomes L - old + new.
void ReplaceAttackSpeedBonus(UnitLiveStats& unit, float oldBonus, float newBonus);

// Attack-speed bonus by skill level.
class AttackSpeedChangeBaseOnSkillLevel : public SkillPropertyReader {
 public:
  static constexpr std::string_view ATTACK_SPEED_KEY = "attack_speed";
  explicit AttackSpeedChangeBaseOnSkillLevel(const TableRows& rows);

  float _change = 0;
  FloatListRef attackSpeeds;

  float GetChange(int level) const { return EntryAt(attackSpeeds, level - 1); }
  void CalculateAttackSpeedChange(BaseHeroData& hero, BaseHeroCacheData& layer, int level);
  void CalculateAttackSpeedChange(UnitLiveStats& unit, int level);
};

// Attack-speed bonus in whole steps of the hero's maximum ranged damage.
class AttackSpeedChangeBaseOnRangedDamage : public SkillPropertyReader {
 public:
  static constexpr std::string_view ATTACKSPEED_BONUS_PERCENT_FROM_ATTACK_RANGER_KEY =
      "attack_speed_bonus_percent_from_attack_ranger";
  static constexpr std::string_view NUMBER_ATTACK_FOR_BONUS_ATTACK_SPEED_KEY = "number_attack_for_bonus_attack_speed";
  explicit AttackSpeedChangeBaseOnRangedDamage(const TableRows& rows);

  float _change = 0;
  FloatListRef numberAttackForBonusAttackSpeed;
  FloatListRef attackSpeedBonusPercentFromAttackRanger;

  // trunc(attack / divisor) x bonus at the level.
  float GetChange(float attackDamge, int level) const;
  void CalculateAttackSpeedChange(BaseHeroData& hero, BaseHeroCacheData& layer, int level);
  void CalculateAttackSpeedChange(UnitLiveStats& unit, int level);
};

}  // namespace LocalData
