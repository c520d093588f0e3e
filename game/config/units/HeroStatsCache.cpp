/*
 * Fills single layers of a hero's stat cache from table rows and research bonuses, and adds bonus
 * layers into a total. Rows are first flattened into an array that lines up with HeroStat, so the
 * loops can treat an index as a stat. A total needs its base stats first, then the bonus layers,
 * then the limits: the base copy overwrites what is there, and a later addition could pass a limit
 * again.
 */
#include "game/config/units/HeroStatsCache.h"

#include "game/config/units/HeroData.h"
#include "game/config/units/ResearchData.h"

namespace LocalData {

namespace {

// The 16 stats a hero row carries, in layer order (no cooldown reduction).
std::array<float, kHeroStatCount - 1> RowStats(const BaseHeroData& row) {
  // Position i must be the HeroStat with value i, since AddLevelUpStats casts the index.
  // CooldownReductionPercent is last in the enum, so these 16 values fill slots 0 to 15.
  return {row.health,     row.armor,           row.resistance,      row.moveSpeed,   row.moveSpeedFast, row.minDamage,
          row.maxDamage,  row.minRangedDamage, row.maxRangedDamage, row.attackSpeed, row.attackRange,   row.critChance,
          row.critDamage, row.respawnTime,     row.hpRegen,         row.lifeSteal};
}

}  // namespace

void BaseHeroCacheData::ApplyBaseStats(const BaseHeroData& heroData) {
  const auto values = RowStats(heroData);
  for (size_t i = 0; i < values.size(); ++i) stats_[i] = values[i];
}

void BaseHeroCacheData::ApplyBaseStats(const BaseHeroCacheData& other) {
  for (int i = 0; i < kHeroStatCount; ++i) {
    if (static_cast<HeroStat>(i) != HeroStat::CooldownReductionPercent)
      stats_[static_cast<size_t>(i)] = other.stats_[static_cast<size_t>(i)];
  }
}

void BaseHeroCacheData::ApplyUpgradeStats(const UpgradeHeroData& upgradeData, int heroLevel, int upgradeLevel) {
  const int h = heroLevel;
  const int u = upgradeLevel;
  const float damage = upgradeData.GetDamageBonus(h, u);
  const float armorResistance = upgradeData.GetArmorResistanceBonus(h, u);
  // Replaces all 17 slots, setting the cooldown reduction to 0, whereas ApplyBaseStats leaves that
  // slot alone. The initialisers must follow HeroStat order.
  stats_ = {upgradeData.GetHealthBonus(h, u),
            armorResistance,
            armorResistance,
            upgradeData.GetMoveSpeedBonus(h, u),
            upgradeData.GetMoveSpeedFastBonus(h, u),
            damage,
            damage,
            damage,
            damage,
            upgradeData.GetAttackSpeedBonus(h, u),
            upgradeData.GetAttackRangeBonus(h, u),
            upgradeData.GetCritChanceBonus(h, u),
            upgradeData.GetCritDamageBonus(h, u),
            upgradeData.GetTimeReviveBonus(h, u),
            upgradeData.GetRegenRateBonus(h, u),
            upgradeData.GetLifeStealBonus(h, u),
            0.0f};
}

void BaseHeroCacheData::AddLevelUpStats(const BaseHeroData& levelUpData, int heroLevel) {
  const auto growth = RowStats(levelUpData);
  const float level = static_cast<float>(heroLevel);
  for (size_t i = 0; i < growth.size(); ++i) {
    const auto stat = static_cast<HeroStat>(i);
    const bool shrinks = stat == HeroStat::AttackSpeed || stat == HeroStat::RespawnTime;
    // At level 5, a growth of 0.5 turns a respawn time of 20 into 17.5, but 20 health into 22.5.
    Add(stat, shrinks ? -level * growth[i] : level * growth[i]);
  }
}

void BaseHeroCacheData::AddStats(const BaseHeroCacheData* stats, bool isRangedUnit, bool hasDifferentMoveSpeed) {
  if (!stats) return;
  for (int i = 0; i < kHeroStatCount; ++i) {
    const auto stat = static_cast<HeroStat>(i);
    switch (stat) {
      case HeroStat::AttackSpeed:
        continue;
      case HeroStat::MoveSpeedFast:
        if (!hasDifferentMoveSpeed) continue;
        break;
      case HeroStat::MinRangedDamage:
      case HeroStat::MaxRangedDamage:
      case HeroStat::AttackRange:
        if (!isRangedUnit) continue;
        break;
      default:
        break;
    }
    // Add floors at 0 after each layer, so a reduction of 12 on a respawn time of 10 stores 0 and
    // the excess is lost.
    Add(stat, stat == HeroStat::RespawnTime ? -stats->Get(stat) : stats->Get(stat));
  }
}

void BaseHeroCacheData::ClampStatsLimit() {
  if (RespawnTime() < MIN_RESPAWN_TIME) SetRespawnTime(MIN_RESPAWN_TIME);
  if (CooldownReductionPercent() > MAX_COOLDOWN_REDUCTION) SetCooldownReductionPercent(MAX_COOLDOWN_REDUCTION);
}

}  // namespace LocalData
