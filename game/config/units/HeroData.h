// The hero row: a hero's base stats (row 0 of its base table), its level
// growth row, the shared hero research, its skill tables (0 = the active
// skill, 1 to 3 the passives) and its ten-layer stat cache.
//
// The totals read the cache's Total layer (their level arguments are unused);
// the cache is rebuilt by BaseData::UpdateCacheHero whenever the player's hero
// level, skills, runes, research or VIP level change. Until the first rebuild
// every layer is 0.
//
// Total = Base + the bonus layers 2 to 9 (each sum clamped at 0), with the
// attack interval divided by 1 + the sum of the attack-speed bonuses, ranged
// damage and range only for a ranged hero (row attack range > 0), fast move
// speed only for a hero that has one, respawn time at least 1 s and cooldown
// reduction at most 0.7. The guardian (hero 1, summoned by a power-up) gets no
// research, rune, rune-set or VIP layer.
#pragma once

#include <memory>
#include <vector>

#include "game/config/ConfigHooks.h"
#include "game/config/units/HeroStatsCache.h"
#include "game/config/units/ResearchData.h"
#include "game/config/units/SkillTables.h"
#include "game/config/units/UnitData.h"

namespace LocalData {
class RuneItemData;
}

class BaseHeroData : public BaseUnitData {
 public:
  static constexpr int GUARDIAN_HERO_ID = 1;

  BaseHeroData();

  float respawnTime = 0;        // "time_revive", seconds
  float moveSpeedFast = 0;      // "move_speed_fast"; 0 for a hero without one
  float lifeSteal = 0;          // "life_steal", a fraction
  float cooldownRegenRate = 0;  // "time_cooldown_regent_rate", seconds before walking back to the rally point
  float detectRange = 0;        // "detect_range"

  using BaseUnitData::ParseData;
  // The multi-row unit parse, then the hero columns of row 0; crit chance and
  // crit damage become fractions (/ 100).
  void ParseData(const TableRows& rows) override;

  // The level growth row; an empty one when none was set.
  std::shared_ptr<BaseHeroData> UpgradeLevelData();
  void SetUpgradeLevelData(std::shared_ptr<BaseHeroData> data) { levelUpData = std::move(data); }
  // The hero research: the attached research when it is hero research, else an empty one.
  std::shared_ptr<LocalData::UpgradeHeroData> UpgradePassiveData();

  // The skill tables are shared with the hero room and the battle.
  const std::vector<LocalData::ISkillDataRef>& Skills() const { return skills; }
  void SetSkillsData(std::vector<LocalData::ISkillDataRef> skillsData) { skills = std::move(skillsData); }
  // Skill `index` itself, after re-applying the hero's cooldown reduction; null outside the list.
  LocalData::ISkillDataRef GetSkill(int index);
  // A clone of skill `index` with the table cooldowns (the shared cooldowns are
  // reset too, until the next GetSkill); null outside the list.
  LocalData::ISkillDataRef GetSkillTrial(int index);

  // ---- stat cache ----
  // Rebuilds the cache: Base, then (not for the guardian) research, runes,
  // rune sets and VIP, the skill cooldowns, the skill layers, then Total.
  // `player` gives the skill levels and the VIP bonus; none counts as all 0.
  void UpdateCacheData(int levelHero, int levelUpgrade, const std::vector<WornRune>& listRune,
                       const IHeroStatsSource* player);

  std::unique_ptr<LocalData::BaseHeroCacheData> CalculateBaseStats(int heroLevel);
  std::unique_ptr<LocalData::BaseHeroCacheData> CalculateUpgradeStats(int heroLevel, int upgradeLevel);
  // The worn runes' bonuses; a rune whose kind has no row is logged and skipped.
  std::unique_ptr<LocalData::BaseHeroCacheData> CalculateRuneStats(const std::vector<WornRune>* equippedRunes);
  std::unique_ptr<LocalData::BaseHeroCacheData> CalculateRuneSetStats(
      const LocalData::RuneItemData* runeBonus, const LocalData::BaseHeroCacheData* baseStats,
      const LocalData::BaseHeroCacheData* baseRuneStats);
  static std::unique_ptr<LocalData::BaseHeroCacheData> CalculateComposeStats(
      const std::vector<std::unique_ptr<LocalData::BaseHeroCacheData>>& stats);
  void CalculateSkillCooldownChange();
  std::unique_ptr<LocalData::BaseHeroCacheData> CalculateSkillStatsChange(const LocalData::ISkillDataRef& skill,
                                                                          int level);
  void CalculateSkillsStatsChange(const IHeroStatsSource* player);
  std::unique_ptr<LocalData::BaseHeroCacheData> CalculateTotalStats() const;
  void CalculateTotalStats(bool update);

  // The layer of a type; an all-0 layer for an empty skill slot.
  const LocalData::BaseHeroCacheData& GetLayer(LocalData::CacheType type) const;
  bool HasLayer(LocalData::CacheType type) const { return statsCache[static_cast<size_t>(type)] != nullptr; }

  float GetTotalHealth(int, int) override { return Total().Health(); }
  float GetTotalMoveSpeed(int, int) override { return Total().MoveSpeed(); }
  float GetTotalAttackSpeed(int, int) override { return Total().AttackSpeed(); }
  float GetTotalArmor(int, int) override { return Total().Armor(); }
  float GetTotalResistance(int, int) override { return Total().Resistance(); }
  float GetTotalMaxDamage(int, int) override { return Total().MaxDamage(); }
  float GetTotalMinDamage(int, int) override { return Total().MinDamage(); }
  float GetTotalMaxRangeDamage(int, int) override { return Total().MaxRangedDamage(); }
  float GetTotalMinRangeDamage(int, int) override { return Total().MinRangedDamage(); }
  float GetTotalAttackRange(int, int) override { return Total().AttackRange(); }
  float GetTotalCritChance(int, int) override { return Total().CritChance(); }
  float GetTotalCritDamage(int, int) override { return Total().CritDamage(); }
  float GetTotalRegenRate(int, int) override { return Total().HpRegen(); }
  float GetTotalTimeRevive(int = 0, int = 0) const { return Total().RespawnTime(); }
  float GetTotalMoveSpeedFast(int = 0, int = 0) const { return Total().MoveSpeedFast(); }
  float GetTotalLifeSteal(int = 0, int = 0) const { return Total().LifeSteal(); }
  float GetTotalCooldownReduction(int = 0, int = 0) const { return Total().CooldownReductionPercent(); }
  // The sum of the attack-speed bonus fractions of every layer above Base: the
  // total interval is Base / (1 + this). A live hero starts with it.
  float GetTotalAttackSpeedBonus() const;

  float GetHealthByType(LocalData::CacheType t) const { return GetLayer(t).Health(); }
  float GetArmorByType(LocalData::CacheType t) const { return GetLayer(t).Armor(); }
  float GetResistanceByType(LocalData::CacheType t) const { return GetLayer(t).Resistance(); }
  float GetRepsawnTimeByType(LocalData::CacheType t) const { return GetLayer(t).RespawnTime(); }
  float GetMaxDamageByType(LocalData::CacheType t) const { return GetLayer(t).MaxDamage(); }
  float GetMinDamageByType(LocalData::CacheType t) const { return GetLayer(t).MinDamage(); }
  float GetMinRangeDamageByType(LocalData::CacheType t) const { return GetLayer(t).MinRangedDamage(); }
  float GetMaxRangeDamageByType(LocalData::CacheType t) const { return GetLayer(t).MaxRangedDamage(); }
  float GetMoveSpeedByType(LocalData::CacheType t) const { return GetLayer(t).MoveSpeed(); }
  float GetAttackSpeedByType(LocalData::CacheType t) const { return GetLayer(t).AttackSpeed(); }
  float GetAttackRangeByType(LocalData::CacheType t) const { return GetLayer(t).AttackRange(); }
  float GetCritChanceByType(LocalData::CacheType t) const { return GetLayer(t).CritChance(); }
  float GetCritDamageByType(LocalData::CacheType t) const { return GetLayer(t).CritDamage(); }
  float GetRegenRateByType(LocalData::CacheType t) const { return GetLayer(t).HpRegen(); }
  float GetTotalMoveSpeedFastByType(LocalData::CacheType t) const { return GetLayer(t).MoveSpeedFast(); }
  float GetLifeStealByType(LocalData::CacheType t) const { return GetLayer(t).LifeSteal(); }
  float GetCooldownReductionByType(LocalData::CacheType t) const { return GetLayer(t).CooldownReductionPercent(); }

 private:
  const LocalData::BaseHeroCacheData& Total() const { return GetLayer(LocalData::CacheType::Total); }
  double AttackSpeedBonusSum() const;
  void SetLayer(LocalData::CacheType type, std::unique_ptr<LocalData::BaseHeroCacheData> layer) {
    statsCache[static_cast<size_t>(type)] = std::move(layer);
  }

  std::shared_ptr<BaseHeroData> levelUpData;
  std::shared_ptr<LocalData::UpgradeHeroData> upgradeData;
  std::vector<LocalData::ISkillDataRef> skills;
  LocalData::HeroStatsCache statsCache;
};
using BaseHeroDataRef = std::shared_ptr<BaseHeroData>;
