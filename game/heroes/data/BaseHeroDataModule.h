// Fills a hero's level, experience, stats and skill levels at its first
// InitHero, by the battle's mode: the player's own hero in the normal modes
// (stored level, experience and skills; stat totals with upgrades, runes and
// VIP), a maximum-level hero with base stats in the hero trial, and the
// object's own values in hero defence.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/battle/state/StartGameData.h"

class BaseHero;
class BaseHeroData;
class HeroSkillModuleBase;
namespace Data {
class HeroItem;
}
namespace LocalData {
class BaseHeroCacheData;
}

class BaseHeroDataModule : public engine::ComponentT<BaseHeroDataModule> {
 public:
  std::shared_ptr<BaseHeroData> baseHeroData;

  BaseHeroDataModule() = default;
  // A copy has no row yet: each hero loads its own.
  BaseHeroDataModule(const BaseHeroDataModule& other) : engine::ComponentT<BaseHeroDataModule>(other) {}

  void LoadBaseData(int id, BaseHero& hero, const std::shared_ptr<BaseHeroData>& row);
  void LoadSkillData(int id, BaseHero& hero, const std::shared_ptr<BaseHeroData>& row);

  void SetLevelExp(const Data::HeroItem* record, BaseHero& hero) const;
  void SetBaseData(const std::shared_ptr<BaseHeroData>& row, BaseHero& hero);
  void SetSkillData(const Data::HeroItem* record, BaseHeroData* row, HeroSkillModuleBase& skills) const;
  void LoadHero(BaseHeroData& row, BaseHero& hero);
  void LoadHeroBase(BaseHeroData& row, BaseHero& hero);

  // The attack-speed bonus the loaded stats hold: the cache's sum for a hero
  // loaded from its totals, none for a trial hero (base stats only).
  float LoadedAttackSpeedBonus() const { return loadedAttackSpeedBonus_; }

  // Percent points of a crit-chance fraction, a half to the even neighbour.
  static int CritPercent(float fraction);

 private:
  void ApplyStats(const LocalData::BaseHeroCacheData& stats, BaseHeroData& row, BaseHero& hero);
  static Gameplay::GameMode Mode() { return Gameplay::StartGameData::selectedMode(); }
  float loadedAttackSpeedBonus_ = 0;
};
