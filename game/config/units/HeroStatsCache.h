// One layer of a hero's stat cache: 17 single-precision stats. In the Base and
// Total layers they are the hero's values; in the other layers they are
// bonuses (added; respawn time is a reduction, subtracted; attack speed is a
// bonus fraction that divides the attack interval).
//
// Every setter stores max(value, 0); the bulk copies ApplyBaseStats and
// ApplyUpgradeStats store their inputs as they are.
#pragma once

#include <array>
#include <memory>
#include <vector>
#include "game/config/units/HeroBounds.h"

class BaseHeroData;

namespace LocalData {

class UpgradeHeroData;

// The layers of a hero's cache; the value is the layer's index.
enum class CacheType { Total, Base, Upgrade, Rune, RuneSet, Vip, Skill, Skill1, Skill2, Skill3 };
inline constexpr int kCacheTypeCount = 10;

// The stats of a layer, in declaration order.
enum class HeroStat {
  Health,
  Armor,
  Resistance,
  MoveSpeed,
  MoveSpeedFast,
  MinDamage,
  MaxDamage,
  MinRangedDamage,
  MaxRangedDamage,
  AttackSpeed,
  AttackRange,
  CritChance,
  CritDamage,
  RespawnTime,
  HpRegen,
  LifeSteal,
  CooldownReductionPercent,
};
inline constexpr int kHeroStatCount = 17;

class BaseHeroCacheData {
 public:
  float Get(HeroStat stat) const { return stats_[static_cast<size_t>(stat)]; }
  void Set(HeroStat stat, float value) { stats_[static_cast<size_t>(stat)] = value < 0.0f ? 0.0f : value; }
  void Add(HeroStat stat, float value) { Set(stat, Get(stat) + value); }

  float Health() const { return Get(HeroStat::Health); }
  float Armor() const { return Get(HeroStat::Armor); }
  float Resistance() const { return Get(HeroStat::Resistance); }
  float MoveSpeed() const { return Get(HeroStat::MoveSpeed); }
  float MoveSpeedFast() const { return Get(HeroStat::MoveSpeedFast); }
  float MinDamage() const { return Get(HeroStat::MinDamage); }
  float MaxDamage() const { return Get(HeroStat::MaxDamage); }
  float MinRangedDamage() const { return Get(HeroStat::MinRangedDamage); }
  float MaxRangedDamage() const { return Get(HeroStat::MaxRangedDamage); }
  float AttackSpeed() const { return Get(HeroStat::AttackSpeed); }
  float AttackRange() const { return Get(HeroStat::AttackRange); }
  float CritChance() const { return Get(HeroStat::CritChance); }
  float CritDamage() const { return Get(HeroStat::CritDamage); }
  float RespawnTime() const { return Get(HeroStat::RespawnTime); }
  float HpRegen() const { return Get(HeroStat::HpRegen); }
  float LifeSteal() const { return Get(HeroStat::LifeSteal); }
  float CooldownReductionPercent() const { return Get(HeroStat::CooldownReductionPercent); }

  void SetHealth(float v) { Set(HeroStat::Health, v); }
  void SetArmor(float v) { Set(HeroStat::Armor, v); }
  void SetResistance(float v) { Set(HeroStat::Resistance, v); }
  void SetMoveSpeed(float v) { Set(HeroStat::MoveSpeed, v); }
  void SetMoveSpeedFast(float v) { Set(HeroStat::MoveSpeedFast, v); }
  void SetMinDamage(float v) { Set(HeroStat::MinDamage, v); }
  void SetMaxDamage(float v) { Set(HeroStat::MaxDamage, v); }
  void SetMinRangedDamage(float v) { Set(HeroStat::MinRangedDamage, v); }
  void SetMaxRangedDamage(float v) { Set(HeroStat::MaxRangedDamage, v); }
  void SetAttackSpeed(float v) { Set(HeroStat::AttackSpeed, v); }
  void SetAttackRange(float v) { Set(HeroStat::AttackRange, v); }
  void SetCritChance(float v) { Set(HeroStat::CritChance, v); }
  void SetCritDamage(float v) { Set(HeroStat::CritDamage, v); }
  void SetRespawnTime(float v) { Set(HeroStat::RespawnTime, v); }
  void SetHpRegen(float v) { Set(HeroStat::HpRegen, v); }
  void SetLifeSteal(float v) { Set(HeroStat::LifeSteal, v); }
  void SetCooldownReductionPercent(float v) { Set(HeroStat::CooldownReductionPercent, v); }

  // The 16 stats but the cooldown reduction, copied as they are.
  void ApplyBaseStats(const BaseHeroData& heroData);
  void ApplyBaseStats(const BaseHeroCacheData& other);
  // The research bonuses at (hero level, bought steps), stored as they are.
  void ApplyUpgradeStats(const UpgradeHeroData& upgradeData, int heroLevel, int upgradeLevel);
  // Each stat + heroLevel x the level-up row's value; attack interval and
  // respawn time shrink instead. Clamped at 0 per stat.
  void AddLevelUpStats(const BaseHeroData& levelUpData, int heroLevel);
  // Adds a bonus layer (respawn time subtracted); ranged damage and range only
  // for a ranged hero, fast move speed only for one that has it; attack speed
  // is left out (the total divides by it). Nothing for no layer.
  void AddStats(const BaseHeroCacheData* stats, bool isRangedUnit, bool hasDifferentMoveSpeed);
  // Respawn time at least 1 s, cooldown reduction at most 0.7.
  void ClampStatsLimit();

  static constexpr float MIN_RESPAWN_TIME = HeroBounds::kMinRespawnTime;
  static constexpr float MAX_COOLDOWN_REDUCTION = HeroBounds::kMaxSkillCooldownReductionPercent;

 private:
  std::array<float, kHeroStatCount> stats_{};
};

// A hero's ten layers, indexed by CacheType; the skill slots 6 to 9 are null
// for a skill that does not change stats. The hero row owns them; a rebuild
// replaces layers by new ones.
using HeroStatsCache = std::array<std::unique_ptr<BaseHeroCacheData>, kCacheTypeCount>;

}  // namespace LocalData
