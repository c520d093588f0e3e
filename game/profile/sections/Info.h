// What the player owns and has reached: one record per hero (level,
// experience, unlock, skill levels, skins), per campaign map (stars), per
// power item (count), the permanent upgrade levels of the five tower kinds
// and five power items, and the power-item upgrade unlocks (stored key
// "info"). Lists are sized by the configuration counts when a profile is
// made; a stored list that is shorter keeps the defaults of the rest, one
// that is longer loses its extras. Also the small section of selected hero
// skins ("skin_hero_data"), which Info owns and reads when it refreshes.
#pragma once

#include <memory>
#include <vector>

#include "game/profile/sections/IData.h"

namespace Data {

// One hero skill: level from 1 (0 = a passive not learned).
class Skill : public BaseItem {
 public:
  Skill() = default;
  explicit Skill(int id) { Id = id; }
  int level = 0;

  using BaseItem::InsertData;
  void InsertData(const BaseItem* data) override;
  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("level", level);
    BaseItem::JsonFields(f);
  }
};

class HeroItem : public BaseItem {
 public:
  HeroItem() = default;
  HeroItem(int heroId, int type) {
    Id = heroId;
    Type = type;
  }

  int Level = 0;
  float Exp = 0;
  float Unlock = 0;  // above 0 = owned
  std::vector<Skill> passives;
  std::vector<Skill> actives;
  std::vector<int> Skins;  // owned skin indexes

  std::vector<Skill>& Passives() { return passives; }
  std::vector<Skill>& Actives() { return actives; }
  const std::vector<Skill>& Passives() const { return passives; }
  const std::vector<Skill>& Actives() const { return actives; }
  bool IsUnlocked() const { return Unlock > 0; }

  // Three passives at level 0, one active at level 1, level 1, skin 0.
  void InitData() override;
  using BaseItem::InsertData;
  // Level (at least 1), experience, unlock, the skills present in both
  // lists and the stored skins.
  void InsertData(const BaseItem* data) override;

  // 0: the active skill; 1 and up: passive index - 1. Null outside the lists.
  Skill* GetSkill(int index);
  // The unspent skill points, computed first when not yet known; -1 for a
  // locked hero never computed.
  int GetPointSkill();
  // Level minus the sum of the skill levels, clamped to 0 .. the hero level
  // limit; 0 for a locked hero.
  int UpdatePointSkill();
  void ResetAllLevelSkill();
  void EnableAllSkill();
  int GetSkinSelect() const { return skinSelect; }
  // The skin when owned, else 0.
  void SetSkinSelect(int index);
  // Selects the skin and records it in the skin section, which is saved.
  void UpdateSelectSkin(int index);
  // Adds a skin not owned yet, selects it and saves Info and the skin section.
  void UpdateBuySkin(int indexSkin);

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("le", Level);
    f.Field("ex", Exp);
    f.Field("un", Unlock);
    f.Field("pa", passives);
    f.Field("ac", actives);
    f.Field("sk", Skins);
    BaseItem::JsonFields(f);
  }

 private:
  int pointCurrent = -1;
  int skinSelect = 0;
};

class MapItem : public BaseItem {
 public:
  int Star = 0;  // all stars won: 1-3 normal, 4-6 nightmare, 7-9 hell
  int RequireMapId = 0;

  using BaseItem::InsertData;
  // Keeps its own RequireMapId.
  void InsertData(const BaseItem* data) override;
  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("s", Star);
    f.Field("r", RequireMapId);
    BaseItem::JsonFields(f);
  }
};

class PowerItem : public BaseItem {
 public:
  template <class Fields>
  void JsonFields(Fields& f) {
    BaseItem::JsonFields(f);
  }
};

class Upgrade : public BaseItem {
 public:
  Upgrade() = default;
  Upgrade(int id, int level) : Level(level) { Id = id; }
  int Level = 0;

  using BaseItem::InsertData;
  void InsertData(const BaseItem* data) override;
  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("l", Level);
    BaseItem::JsonFields(f);
  }
};

// An encyclopedia entry: met when Unlock is above 0.
class UnitItem : public BaseItem {
 public:
  UnitItem() = default;
  UnitItem(int id, int unlock, int type) : Unlock(unlock) {
    Id = id;
    Type = type;
  }
  int Unlock = 0;

  using BaseItem::InsertData;
  void InsertData(const BaseItem* data) override;
  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("u", Unlock);
    BaseItem::JsonFields(f);
  }
};

// The selected skin index per hero id (stored key "skin_hero_data").
class HeroSkin : public SectionT<HeroSkin> {
 public:
  HeroSkin();
  std::vector<int> List;

  // One 0 per hero row.
  void InitData() override;
  void InsertData(const IChildrenData& data) override;
  // Entry idHero (ignored outside the list).
  void SetData(int idHero, int indexSkin);

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("li", List);
  }
};

enum class StarType { NORMAL, HARD, CHANGLLENGE };

class Info : public SectionT<Info> {
 public:
  static constexpr int kUpgradeCount = 5;

  Info();

  std::vector<HeroItem> Heroes;
  std::vector<MapItem> Maps;
  std::vector<PowerItem> Items;
  std::vector<Upgrade> TowerUpgrades;
  std::vector<Upgrade> PowerUpUpgrades;
  bool isUnlockLandMine = false;
  // One flag per power-item upgrade; always at least kUpgradeCount long once loaded.
  std::vector<bool> unlockPowerUpUpgrade;

  HeroSkin& GetHeroSkin() { return *heroSkin_; }

  void InitData() override;
  void InsertData(const IChildrenData& data) override;
  // Takes the stored skins over, then lowers levels above the build limits (logged).
  void RefreshData() override;

  HeroItem* GetHeroItem(int heroId);
  const HeroItem* GetHeroItem(int heroId) const;
  bool CheckUnlockHero(int heroId) const;
  MapItem* GetMap(int id);
  const MapItem* GetMap(int id) const;
  bool CheckUnlockMap(int mapId) const;
  // The Id of the last map with a star; -1 when none.
  int GetMapIdCurrent() const;
  PowerItem* GetItem(int itemId);
  // 0 for a type outside the records.
  int GetTowerUpgradeLevel(int type) const;
  int GetPowerUpUpgradeLevel(int type) const;
  int GetStarNormal() const;
  int GetStarHard() const;
  static int GetNumberStar(int star, StarType starType);
  // The hardest mode a star count has completed (a map's count grows by
  // three per difficulty step), so the world map can flag a newly finished mode.
  static StarType GetStarMode(int star);
  int GetNumberUnlockHero() const;
  int GetNumberHero() const;
  std::vector<HeroItem*> GetListHero();
  void UnlockLandMine() { isUnlockLandMine = true; }
  // A permanent upgrade can be bought with the stars left (the upgrade badge).
  bool CheckCanUpgrade() const;
  // Both upgrade lists back to five records at level 0; the unlocks stay.
  void ResetUpgrade();

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("he", Heroes);
    f.Field("ma", Maps);
    f.Field("it", Items);
    f.Field("up", TowerUpgrades);
    f.Field("po", PowerUpUpgrades);
    f.Field("lm", isUnlockLandMine);
    f.Field("ul", unlockPowerUpUpgrade);
  }

 private:
  std::unique_ptr<HeroSkin> heroSkin_;
};

}  // namespace Data
