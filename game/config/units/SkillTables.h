// The per-level skill tables of heroes and enemies: one table row per skill
// level. A column list holds, in row order, the cell of every row that has the
// column (rows without it add nothing); entry i is skill level i + 1.
//
// Sharing: column lists, cooldowns and stat formulas are held by shared
// pointer on purpose. A per-hero table keeps the very list objects of the
// generic table it was read into (scaling a column in place is seen by both),
// a clone shares everything with its source but its level, and one table
// object is used by the hero row, the hero room and the battle alike.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/tables/CSVReader.h"
#include "game/foundation/text/DescriptionUtils.h"

using FloatList = std::vector<float>;
using FloatListRef = std::shared_ptr<FloatList>;

// Hero kinds; the value is the hero id.
enum class HeroType { Jarvan, Galio, Arryn, Wukong, Zelos, Miria, Thraldin, Leon, Aarendel, Lyna, None };

namespace LocalData {

// The column list of a column (column-list rule); an empty cell under a
// present column throws TableError.
FloatList ReadColumn(const TableRows& rows, std::string_view column);
// The entry of a list at a 0-based index; 0 for no list or outside it.
float EntryAt(const FloatList* list, int index);
inline float EntryAt(const FloatListRef& list, int index) { return EntryAt(list.get(), index); }

// Base of every per-hero skill table.
class ISkillData {
 public:
  virtual ~ISkillData() = default;

  // The level the per-level getters read, counted from 0 (profile level - 1;
  // -1 for a skill not learned).
  int GetLevel() const { return level; }
  void SetLevel(int value) { level = value; }

  // A shallow copy: its own level, every list, cooldown and formula shared.
  virtual std::shared_ptr<ISkillData> Clone() const = 0;
  // The text of placeholder {type} (0 to 10) of the skill's description at a
  // profile level (1-based); empty here.
  virtual std::string GetDetails(int type, int level) const;
  // Reads the table rows; nothing for none.
  virtual void ParseData(const TableRows* rows) = 0;

  // Appends the column list of `tag` to `values`.
  static void InitValues(const TableRows& dataList, std::string_view tag, FloatList& values);

 protected:
  ISkillData() = default;
  ISkillData(const ISkillData&) = default;
  ISkillData& operator=(const ISkillData&) = default;

  int level = 0;
};
using ISkillDataRef = std::shared_ptr<ISkillData>;

// Base of the formula classes that read their own columns.
class SkillPropertyReader {
 public:
  static FloatListRef ReadProperties(const TableRows& dataList, std::string_view key);
};

// The values of one level of a skill table, 0 until parsed.
class SkillData {
 public:
  float region1 = 0, cooldown = 0, value = 0, value1 = 0, max_value = 0, value_per_time = 0, time_per_time = 0,
        range = 0, time = 0, time1 = 0, region = 0, ratio = 0, ratio1 = 0, active = 0, damageType = 0, stack = 0,
        time_stack = 0;

  float Cooldown() const { return cooldown; }
  float Value() const { return value; }
  float Value1() const { return value1; }
  float MaxValue() const { return max_value; }
  float ValuePerTime() const { return value_per_time; }
  float TimePerTime() const { return time_per_time; }
  float Range() const { return range; }
  float Time() const { return time; }
  float Time1() const { return time1; }
  float Region() const { return region; }
  float Region1() const { return region1; }
  float Ratio() const { return ratio; }
  float Ratio1() const { return ratio1; }
  float Active() const { return active; }
  float Stack() const { return stack; }
  float TimeStack() const { return time_stack; }
  // The fraction dropped.
  int DamageType() const { return static_cast<int>(damageType); }

  // Each of the 17 column keys present in the row, as a float.
  void ParseData(const TableRow* data);
};

// The generic table with the 17 standard columns (NameConstants). A list is
// null until the first row that has its column.
class SkillAllLevelData {
 public:
  FloatListRef cooldown, value, value1, max_value, value_per_time, time_per_time, range, time, time1, region, region1,
      ratio, ratio1, stack, time_stack, damageType, active;

  // Reads the rows in order; "active" and "damage_type" take an integer and
  // skip an empty cell (the list is still created); the other columns need a
  // number in every cell they have.
  void ParseData(const TableRows* dataList);

  // The values of a level (0-based); all 0 outside 0 .. LimitMaxSkillHero - 1.
  SkillData GetSkillData(int index) const;
  // The generic description values for placeholders 0 to 10; empty otherwise.
  std::string GetDetailsFrom(int index, int level) const;
  // Entry level - 1 of the list; 0 when absent or outside it.
  static float GetValueFloat(int level, const FloatListRef& list);

  std::string GetValueFormat(int level) const { return DescriptionUtils::GetSkillValueDesc(level, value.get()); }
  std::string GetRatioFormat(int level) const { return DescriptionUtils::GetSkillValueDesc(level, ratio.get()); }
  std::string GetTimeFormat(int level) const { return DescriptionUtils::GetSkillValueDesc(level, time.get()); }
  std::string GetRatio1Format(int level) const { return DescriptionUtils::GetSkillValueDesc(level, ratio1.get()); }
  std::string GetMaxValueFormat(int level) const { return DescriptionUtils::GetSkillValueDesc(level, max_value.get()); }
  std::string GetTimePerTimeFormat(int level) const {
    return DescriptionUtils::GetSkillValueDesc(level, time_per_time.get());
  }
  std::string GetValue1Format(int level) const { return DescriptionUtils::GetSkillValueDesc(level, value1.get()); }
  std::string GetTime1Format(int level) const { return DescriptionUtils::GetSkillValueDesc(level, time1.get()); }

  // The list of a standard column key, or null for another key.
  FloatListRef Column(std::string_view key) const;
};
using SkillAllLevelDataRef = std::shared_ptr<SkillAllLevelData>;

}  // namespace LocalData

namespace Skill {

// The per-level numbers of an enemy skill.
class SkillData : public LocalData::SkillData {
 public:
  // Copies level row `index` of the table; nothing for no table or an index
  // outside 0 .. LimitMaxSkillHero - 1.
  void ParseData(const LocalData::SkillAllLevelData* data, int index);
};

}  // namespace Skill
