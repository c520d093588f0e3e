// Rows of the game modes and small tables: languages, hero trials, challenge
// maps, the pine-cone explosion settings, crystal-mine levels, and the fixed
// language-to-flag mapping.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/config/meta/BaseItemData.h"

enum class TrialHeroConditionType { NOT_BARRACK, FULL_LIFE, NOT_ARCHER, NOT_POWERITEM, NOT_GOLEM, WITHIN_MINUTE, NOT_MAGE, NONE };

enum class ChallengeConditionType {
  BARRACK, ARCHER, GOLEM, MAGE, POWER_UP, HERO_USE, HEART, ONLY_BARRACK, ONLY_ARCHER, ONLY_GOLEM, ONLY_MAGE, NONE,
};

namespace LocalData {

// One selectable language.
class LanguageData : public BaseItemData {
 public:
  static constexpr std::string_view DATA_CODE_KEY = "code";
  static constexpr std::string_view DATA_LANGUAGE_KEY = "language";
  std::string code;
  std::string language;
  // The base columns, then "code" and "language".
  void ParseData(const TableRow& row) override;
};

// The settings of the pine-cone explosion map object.
class PinealExplodeData : public BaseItemData {
 public:
  PinealExplodeData() = default;
  explicit PinealExplodeData(const TableRow& row) { PinealExplodeData::ParseData(row); }
  float Damage = 0;
  int damageType = 0;  // a DamageType number
  float StunTime = 0;  // seconds
  float Region = 0;    // radius
  float Cooldown = 0;  // seconds
  int GetDamageType() const { return damageType; }
  void ParseData(const TableRow& row) override;
};

// One hero-trial day with its rewards.
class TrialHeroData : public BaseItemData {
 public:
  int heroId = 0;
  TrialHeroConditionType conditionType = TrialHeroConditionType::NOT_BARRACK;
  int conditionValue = 0;
  int mapId = 0;
  int mapDataId = 0;  // which hero-trial wave text the battle reads
  std::vector<std::shared_ptr<RewardItemData>> listRewards;

  // The base columns, "hero_id", "condition_type", "condition_value",
  // "map_id", "map_data_id", then AddData(row). Never empties the rewards.
  void ParseData(const TableRow& row) override;
  // Appends the row's reward (id, quantity, type).
  void AddData(const TableRow& row) override;
  // Appends the item when it is a RewardItemData.
  void AddData(const BaseItemDataRef& item) override;
};

// One rule of a challenge map.
class ChallengeCondition {
 public:
  ChallengeCondition() = default;
  // "condition_type" and "condition_value" when present.
  explicit ChallengeCondition(const TableRow& row);
  ChallengeConditionType conditionType = ChallengeConditionType::BARRACK;
  int ConditionValue = 0;
  ChallengeConditionType ConditionType() const { return conditionType; }
};

// The challenge-mode record of one campaign map.
class ChallengeData : public BaseItemData {
 public:
  int mapId = 0;
  int MapId() const { return mapId; }
  std::vector<ChallengeCondition>& Conditions() { return conditions; }
  const std::vector<ChallengeCondition>& Conditions() const { return conditions; }
  // The base columns, "map_id", then one condition from the row.
  void ParseData(const TableRow& row) override;
  // One more condition from the row.
  void AddData(const TableRow& row) override;

 private:
  std::vector<ChallengeCondition> conditions;
};

}  // namespace LocalData

namespace ResourcesMine {

// One crystal-mine level; every column is required.
class CrystalMineData : public LocalData::RowObject {
 public:
  explicit CrystalMineData(const TableRow& row);
  int level = 0;
  int storage = 0;         // most crystals the mine holds
  int productionRate = 0;  // crystals per hour
  int gemCost = 0;
  int time = 0;  // upgrade duration in seconds
};

}  // namespace ResourcesMine

struct CountryConstants {
  // Language code -> the country code whose flag shows the language, in this order.
  static inline const std::vector<std::pair<std::string, std::string>> LanguageCountryCodes = {
      {"vi", "vn"}, {"en", "us"}, {"pt", "br"}, {"th", "th"}, {"zh", "cn"}, {"ko", "kr"}, {"ja", "jp"}, {"de", "at"},
      {"it", "it"}, {"es", "ar"}, {"fr", "ca"}, {"id", "id"}, {"ru", "ru"}, {"nl", "nl"}, {"tr", "tr"},
  };
  // The flag country of a language code, or "" for an unknown code.
  static std::string CountryOf(std::string_view languageCode);
};
