/*
 * Reads a hero's row, holds its skills and rebuilds the stat cache that the totals are read from.
 * UpdateCacheHero is the way in: it takes level, runes and research from the registered player
 * records and hands them to UpdateCacheData for one hero or for the whole table. UpdateCacheData
 * stores the lower layers first, since the rune and rune-set steps read layers stored before them,
 * and sums them into Total at the end. Skill tables are shared objects whose cooldowns are changed
 * in place, so a change made here shows for other holders of the same table.
 */
#include "game/config/units/HeroData.h"

#include "game/config/ConfigHooks.h"
#include "game/config/tables/BaseData.h"
#include "game/config/units/PassiveStats.h"
#include "game/config/units/RuneRows.h"
#include "game/foundation/Log.h"

using LocalData::BaseHeroCacheData;
using LocalData::CacheType;
using LocalData::HeroStat;

namespace {

using Layer = std::unique_ptr<BaseHeroCacheData>;

Layer NewLayer() { return std::make_unique<BaseHeroCacheData>(); }

}  // namespace

BaseHeroData::BaseHeroData() {
  // Each slot starts with an all-0 layer, so HasLayer is true for a skill slot until a rebuild
  // stores null there. The growth row is not made here: it is a BaseHeroData too, and making one
  // in the constructor would recurse without end.
  for (auto& layer : statsCache) layer = NewLayer();
}

void BaseHeroData::ParseData(const TableRows& rows) {
  BaseUnitData::ParseData(rows);
  const TableRow& row = rows.front();
  row.ReadFloat("time_revive", respawnTime);
  row.ReadFloat("time_cooldown_regent_rate", cooldownRegenRate);
  row.ReadFloat("detect_range", detectRange);
  row.ReadFloat("move_speed_fast", moveSpeedFast);
  row.ReadFloat("life_steal", lifeSteal);
  // Both fields come from the unit part, so the division has to follow the base parse: a
  // critChance of 25 becomes 0.25. lifeSteal is not divided and stays as the row gives it.
  critChance /= 100.0f;
  critDamage /= 100.0f;
}

// Makes the empty growth row on first use and keeps it, so CalculateBaseStats can dereference the
// result unchecked.
std::shared_ptr<BaseHeroData> BaseHeroData::UpgradeLevelData() {
  if (!levelUpData) levelUpData = std::make_shared<BaseHeroData>();
  return levelUpData;
}

std::shared_ptr<LocalData::UpgradeHeroData> BaseHeroData::UpgradePassiveData() {
  // Looked up each time, so research attached after a first use is seen.
  if (auto typed = std::dynamic_pointer_cast<LocalData::UpgradeHeroData>(UpgradeUnitData())) return typed;
  // The fallback is made once and kept, so the result is non-null even when no research, or
  // research of another type, is attached.
  if (!upgradeData) upgradeData = std::make_shared<LocalData::UpgradeHeroData>();
  return upgradeData;
}

LocalData::ISkillDataRef BaseHeroData::GetSkill(int index) {
  if (index < 0 || index >= static_cast<int>(skills.size())) return nullptr;
  // Repeated on each access because GetSkillTrial may have reset the shared cooldowns since. It
  // covers all skills of the hero, not just the one asked for.
  CalculateSkillCooldownChange();
  return skills[static_cast<size_t>(index)];
}

LocalData::ISkillDataRef BaseHeroData::GetSkillTrial(int index) {
  if (index < 0 || index >= static_cast<int>(skills.size())) return nullptr;
  const LocalData::ISkillDataRef& skill = skills[static_cast<size_t>(index)];
  if (!skill) return nullptr;
  // The reset must come before Clone: a shallow copy points at the same CooldownStats, so the
  // clone reads whatever state those are in.
  if (auto* cooldown = dynamic_cast<LocalData::IHasCooldown*>(skill.get()); cooldown && cooldown->GetCooldownStats()) {
    cooldown->GetCooldownStats()->Reset();
  }
  return skill->Clone();
}

// ---- stat cache ----

void BaseHeroData::UpdateCacheData(int levelHero, int levelUpgrade, const std::vector<WornRune>& listRune,
                                   const IHeroStatsSource* player) {
  // Base goes first because the rune and rune-set steps below read it through GetLayer.
  SetLayer(CacheType::Base, CalculateBaseStats(levelHero));
  // For the guardian these slots keep the all-0 layers made by the constructor, so they add
  // nothing to Total.
  if (Id != GUARDIAN_HERO_ID) {
    SetLayer(CacheType::Upgrade, CalculateUpgradeStats(levelHero, levelUpgrade));
    SetLayer(CacheType::Rune, CalculateRuneStats(&listRune));
    std::vector<Layer> setBonuses;
    for (const auto& bonus : LocalData::RuneItemData::GetRunesBonus(listRune)) {
      // The Rune layer is already stored here. Both pointers stay valid through the loop, as no
      // layer is replaced until the bonuses have been summed.
      setBonuses.push_back(CalculateRuneSetStats(bonus.get(), &GetLayer(CacheType::Base), &GetLayer(CacheType::Rune)));
    }
    SetLayer(CacheType::RuneSet, CalculateComposeStats(setBonuses));
    Layer vip = NewLayer();
    vip->SetRespawnTime(player ? player->RespawnTimeBonusFromVip() : 0.0f);
    SetLayer(CacheType::Vip, std::move(vip));
  }
  CalculateSkillCooldownChange();
  CalculateSkillsStatsChange(player);
  SetLayer(CacheType::Total, CalculateTotalStats());
}

std::unique_ptr<BaseHeroCacheData> BaseHeroData::CalculateBaseStats(int heroLevel) {
  Layer layer = NewLayer();
  layer->ApplyBaseStats(*this);
  layer->AddLevelUpStats(*UpgradeLevelData(), heroLevel);
  return layer;
}

std::unique_ptr<BaseHeroCacheData> BaseHeroData::CalculateUpgradeStats(int heroLevel, int upgradeLevel) {
  Layer layer = NewLayer();
  layer->ApplyUpgradeStats(*UpgradePassiveData(), heroLevel, upgradeLevel);
  return layer;
}

std::unique_ptr<BaseHeroCacheData> BaseHeroData::CalculateRuneStats(const std::vector<WornRune>* equippedRunes) {
  Layer layer = NewLayer();
  if (!equippedRunes) return layer;
  for (const WornRune& rune : *equippedRunes) {
    auto kind = Data::BaseData::Instance().GetLocalData<LocalData::RuneItemData>(LocalDataType::RuneItem, rune.Id);
    if (!kind) {
      Log::Error("[HeroCache] Hero " + std::to_string(Id) + " wears a rune of kind " + std::to_string(rune.Id) +
                 " that has no rune row; it adds nothing");
      continue;
    }
    // The same layer is handed to each rune's Equip in turn, so the result covers the whole worn
    // set.
    kind->Equip(*this, GetLayer(CacheType::Base), *layer, rune);
  }
  return layer;
}

std::unique_ptr<BaseHeroCacheData> BaseHeroData::CalculateRuneSetStats(const LocalData::RuneItemData* runeBonus,
                                                                       const BaseHeroCacheData* baseStats,
                                                                       const BaseHeroCacheData* baseRuneStats) {
  Layer layer = NewLayer();
  if (runeBonus && baseStats && baseRuneStats) runeBonus->AddSetBonus(*this, *baseStats, *layer);
  return layer;
}

// Adds the layers stat by stat and skips null ones. An empty list gives an all-0 layer, so storing
// the result also clears a set bonus left from an earlier rebuild.
std::unique_ptr<BaseHeroCacheData> BaseHeroData::CalculateComposeStats(const std::vector<Layer>& stats) {
  Layer sum = NewLayer();
  for (const Layer& layer : stats) {
    if (!layer) continue;
    for (int i = 0; i < LocalData::kHeroStatCount; ++i)
      sum->Add(static_cast<HeroStat>(i), layer->Get(static_cast<HeroStat>(i)));
  }
  return sum;
}

void BaseHeroData::CalculateSkillCooldownChange() {
  const float reduction = Total().CooldownReductionPercent();
  for (const auto& skill : skills) {
    auto* withCooldown = dynamic_cast<LocalData::IHasCooldown*>(skill.get());
    if (!withCooldown || !withCooldown->GetCooldownStats()) continue;
    // Back to the table values first; otherwise repeated calls, such as one per GetSkill, would
    // cut cooldowns that are already cut.
    withCooldown->GetCooldownStats()->Reset();
    withCooldown->GetCooldownStats()->ApplyStats(reduction);
  }
}

std::unique_ptr<BaseHeroCacheData> BaseHeroData::CalculateSkillStatsChange(const LocalData::ISkillDataRef& skill,
                                                                           int level) {
  auto* changer = dynamic_cast<LocalData::IChangeStats*>(skill.get());
  // A dynamic_cast of a null pointer gives null, so an empty skill entry leaves here like a skill
  // that changes no stats. The caller stores the null, and GetLayer then answers with zeros.
  if (!changer) return nullptr;
  return changer->CalculateStatsChange(*this, level);
}

void BaseHeroData::CalculateSkillsStatsChange(const IHeroStatsSource* player) {
  // The number of layers from Skill to the end of the cache. SetLayer does not check its index, so
  // this bound keeps a longer skill list from writing past the array: with 4 slots, skill 3 is the
  // last to get a layer.
  const int slots = LocalData::kCacheTypeCount - static_cast<int>(CacheType::Skill);
  for (int i = 0; i < static_cast<int>(skills.size()) && i < slots; ++i) {
    std::optional<int> level = player ? player->SkillLevel(Id, i) : std::nullopt;
    if (!level) {
      Log::Warning("[HeroCache] No skill record " + std::to_string(i) + " for hero " + std::to_string(Id) +
                   "; counted as not learned");
    }
    SetLayer(static_cast<CacheType>(static_cast<int>(CacheType::Skill) + i),
             CalculateSkillStatsChange(skills[static_cast<size_t>(i)], level.value_or(0)));
  }
}

std::unique_ptr<BaseHeroCacheData> BaseHeroData::CalculateTotalStats() const {
  const bool isRanged = attackRange > 0.0f;
  const bool hasFast = moveSpeedFast > 0.0f;
  const BaseHeroCacheData& base = GetLayer(CacheType::Base);
  Layer total = NewLayer();
  total->ApplyBaseStats(base);
  for (int i = static_cast<int>(CacheType::Upgrade); i < LocalData::kCacheTypeCount; ++i) {
    if (const BaseHeroCacheData* layer = statsCache[static_cast<size_t>(i)].get()) {
      total->AddStats(layer, isRanged, hasFast);
    }
  }
  // Base holds an interval while the layers above hold bonus fractions, so the summed value is
  // replaced by a quotient: an interval of 1.0 with bonuses 0.15 and 0.10 gives 1.0 / 1.25 = 0.8.
  total->SetAttackSpeed(static_cast<float>(base.AttackSpeed() / (AttackSpeedBonusSum() + 1.0)));
  // Clamping comes last so that the limits also see the new attack interval.
  total->ClampStatsLimit();
  return total;
}

double BaseHeroData::AttackSpeedBonusSum() const {
  double sum = 0.0;
  for (int i = static_cast<int>(CacheType::Upgrade); i < LocalData::kCacheTypeCount; ++i) {
    if (const BaseHeroCacheData* layer = statsCache[static_cast<size_t>(i)].get()) sum += layer->AttackSpeed();
  }
  return sum;
}

float BaseHeroData::GetTotalAttackSpeedBonus() const { return static_cast<float>(AttackSpeedBonusSum()); }

void BaseHeroData::CalculateTotalStats(bool update) {
  if (update) SetLayer(CacheType::Total, CalculateTotalStats());
}

const BaseHeroCacheData& BaseHeroData::GetLayer(CacheType type) const {
  // Stands in for a null slot or an index outside the cache, so callers get a reference in each
  // case. A reference to a real layer lasts only until SetLayer replaces that layer.
  static const BaseHeroCacheData empty;
  const auto index = static_cast<size_t>(type);
  if (index >= statsCache.size() || !statsCache[index]) return empty;
  return *statsCache[index];
}

// The store's rebuild of the hero caches lives with the hero rows, so the
// tables know no row type.
void Data::BaseData::UpdateCacheHero(int heroId) {
  const IHeroStatsSource* player = ConfigHooks::heroStats;
  if (!player) {
    Log::Error("[HeroCache] No player records registered; hero stats not rebuilt");
    return;
  }
  if (!HasLocalData(LocalDataType::Hero)) return;
  const int researchLevel = player->HeroResearchLevel();
  auto rebuild = [&](BaseHeroData& hero) {
    std::optional<int> level = player->HeroLevel(hero.Id);
    if (!level) Log::Warning("[HeroCache] No record of hero " + std::to_string(hero.Id) + "; rebuilt at level 0");
    hero.UpdateCacheData(level.value_or(0), researchLevel, player->HeroRunes(hero.Id), player);
  };
  // An id of 0 or more rebuilds that one hero, or nothing when it has no row; a negative id
  // rebuilds the whole table.
  if (heroId >= 0) {
    if (auto hero = GetLocalData<BaseHeroData>(LocalDataType::Hero, heroId)) rebuild(*hero);
    return;
  }
  const auto heroes = GetAllLocalData<BaseHeroData>(LocalDataType::Hero);
  for (const auto& hero : heroes.value_or(std::vector<std::shared_ptr<BaseHeroData>>{})) {
    if (hero) rebuild(*hero);
  }
}
