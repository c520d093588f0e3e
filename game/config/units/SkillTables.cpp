/*
 * Reads skill tables in two forms: one list per column with an entry per level, or a single
 * level's values in plain fields. SkillAllLevelData gathers the lists from all rows, and
 * GetSkillData cuts one level out of them, which Skill::SkillData then takes over. Two tables of
 * column keys and member pointers drive this, so the parsing loops name no field. Indexes count
 * from 0, while the levels given to GetValueFloat count from 1.
 */
#include "game/config/units/SkillTables.h"

#include <array>
#include <utility>

#include "engine/text/Format.h"
#include "game/config/names/BuildLimits.h"
#include "game/config/names/GameConstants.h"

namespace LocalData {

namespace {

std::string Plain(float value) { return engine::TryFormatValue(engine::FormatArg(value), "").text; }

// The slot of each standard column in SkillAllLevelData, in reading order.
using ListMember = FloatListRef SkillAllLevelData::*;
struct StandardColumn {
  std::string_view key;
  ListMember list;
  bool integer;  // "active" and "damage_type" skip an empty cell
};
// Holds the same keys as kLevelColumns below, and a new column needs an entry in both. With one
// only in kLevelColumns, Column finds no list and GetSkillData leaves the field at its default;
// with one only here, the list is read but never reaches a SkillData.
constexpr std::array<StandardColumn, 17> kStandardColumns = {{
    {NameConstants::COOLDOWN, &SkillAllLevelData::cooldown, false},
    {NameConstants::VALUE, &SkillAllLevelData::value, false},
    {NameConstants::VALUE1, &SkillAllLevelData::value1, false},
    {NameConstants::MAX_VALUE, &SkillAllLevelData::max_value, false},
    {NameConstants::VALUE_PER_TIME, &SkillAllLevelData::value_per_time, false},
    {NameConstants::TIME_PER_TIME, &SkillAllLevelData::time_per_time, false},
    {NameConstants::RANGE, &SkillAllLevelData::range, false},
    {NameConstants::TIME, &SkillAllLevelData::time, false},
    {NameConstants::TIME1, &SkillAllLevelData::time1, false},
    {NameConstants::REGION, &SkillAllLevelData::region, false},
    {NameConstants::REGION1, &SkillAllLevelData::region1, false},
    {NameConstants::RATIO, &SkillAllLevelData::ratio, false},
    {NameConstants::RATIO1, &SkillAllLevelData::ratio1, false},
    {NameConstants::STACK, &SkillAllLevelData::stack, false},
    {NameConstants::TIME_STACK, &SkillAllLevelData::time_stack, false},
    {NameConstants::ACTIVE, &SkillAllLevelData::active, true},
    {NameConstants::DAMAGE_TYPE, &SkillAllLevelData::damageType, true},
}};

using ValueMember = float SkillData::*;
constexpr std::array<std::pair<std::string_view, ValueMember>, 17> kLevelColumns = {{
    {NameConstants::COOLDOWN, &SkillData::cooldown},
    {NameConstants::VALUE, &SkillData::value},
    {NameConstants::VALUE1, &SkillData::value1},
    {NameConstants::MAX_VALUE, &SkillData::max_value},
    {NameConstants::VALUE_PER_TIME, &SkillData::value_per_time},
    {NameConstants::TIME_PER_TIME, &SkillData::time_per_time},
    {NameConstants::RANGE, &SkillData::range},
    {NameConstants::TIME, &SkillData::time},
    {NameConstants::TIME1, &SkillData::time1},
    {NameConstants::REGION, &SkillData::region},
    {NameConstants::REGION1, &SkillData::region1},
    {NameConstants::RATIO, &SkillData::ratio},
    {NameConstants::RATIO1, &SkillData::ratio1},
    {NameConstants::ACTIVE, &SkillData::active},
    {NameConstants::DAMAGE_TYPE, &SkillData::damageType},
    {NameConstants::STACK, &SkillData::stack},
    {NameConstants::TIME_STACK, &SkillData::time_stack},
}};

// With a limit of 5 the accepted indexes are 0 to 4.
bool InLevelRange(int index) { return index >= 0 && index <= BuildLimits().LimitMaxSkillHero - 1; }

}  // namespace

// Rows without a value add nothing, so an entry's position equals its row number only when every
// row before it has the column.
FloatList ReadColumn(const TableRows& rows, std::string_view column) {
  FloatList values;
  for (const TableRow& row : rows) {
    if (auto value = row.Float(column)) values.push_back(*value);
  }
  return values;
}

// Counts from 0, unlike GetValueFloat, and gives 0 for a null list or an index outside it.
float EntryAt(const FloatList* list, int index) {
  if (!list || index < 0 || index >= static_cast<int>(list->size())) return 0.0f;
  return (*list)[static_cast<size_t>(index)];
}

// ---- ISkillData ----

std::string ISkillData::GetDetails(int /*type*/, int /*level*/) const { return {}; }

// Appends to what values already holds, so a caller that wants only this column must pass an empty
// list.
void ISkillData::InitValues(const TableRows& dataList, std::string_view tag, FloatList& values) {
  FloatList column = ReadColumn(dataList, tag);
  values.insert(values.end(), column.begin(), column.end());
}

// The result is never null: a column that no row has gives an empty list, whereas
// SkillAllLevelData leaves its list null in that case.
FloatListRef SkillPropertyReader::ReadProperties(const TableRows& dataList, std::string_view key) {
  return std::make_shared<FloatList>(ReadColumn(dataList, key));
}

// ---- SkillData ----

void SkillData::ParseData(const TableRow* data) {
  if (!data) return;
  for (const auto& [key, member] : kLevelColumns) {
    // A field whose column gives no value keeps what it held before, so parsing into a used object
    // mixes old and new values.
    if (auto parsed = data->Float(key)) this->*member = *parsed;
  }
}

// ---- SkillAllLevelData ----

void SkillAllLevelData::ParseData(const TableRows* dataList) {
  // Entries are appended in row order, so row n is meant to be level n + 1. A second call on the
  // same object adds its rows after the first ones.
  if (!dataList) return;
  for (const TableRow& row : *dataList) {
    for (const StandardColumn& column : kStandardColumns) {
      const std::string* cell = row.Find(column.key);
      if (!cell) continue;
      FloatListRef& list = this->*column.list;
      // The list is created at the first cell found, so a null list means that no row had the
      // column.
      if (!list) list = std::make_shared<FloatList>();
      if (!column.integer) {
        list->push_back(*row.Float(column.key));
      } else if (!TrimSpace(*cell).empty()) {
        list->push_back(static_cast<float>(*row.Int(column.key)));
      }
    }
  }
}

// Starts from a fresh SkillData, so a column that is absent or too short leaves its field at the
// default. With cooldowns 10, 8 and 6, index 1 gives 8.
SkillData SkillAllLevelData::GetSkillData(int index) const {
  SkillData data;
  if (!InLevelRange(index)) return data;
  for (const auto& [key, member] : kLevelColumns) {
    const FloatListRef list = Column(key);
    if (list && static_cast<int>(list->size()) > index) data.*member = (*list)[static_cast<size_t>(index)];
  }
  return data;
}

FloatListRef SkillAllLevelData::Column(std::string_view key) const {
  for (const StandardColumn& column : kStandardColumns) {
    if (column.key == key) return this->*column.list;
  }
  return nullptr;
}

// Level 1 reads the first entry: from 10, 8 and 6, level 3 gives 6, while levels 0 and 4 give 0.
float SkillAllLevelData::GetValueFloat(int level, const FloatListRef& list) {
  if (!list || level < 1 || level > static_cast<int>(list->size())) return 0.0f;
  return (*list)[static_cast<size_t>(level - 1)];
}

// The case numbers follow no column order and are what callers pass in, so renumbering them would
// show the wrong value. An unknown index gives an empty text.
std::string SkillAllLevelData::GetDetailsFrom(int index, int level) const {
  switch (index) {
    case 0:
      return DescriptionUtils::GetSkillValueDesc(level, value.get());
    case 1:
      return DescriptionUtils::GetSkillValueDesc(level, ratio.get());
    case 2:
      return DescriptionUtils::GetSkillValueDesc(level, time1.get());
    case 3:
      return DescriptionUtils::GetSkillValueDesc(level, time.get());
    case 4:
      return DescriptionUtils::GetSkillDPSDesc(level, time.get(), value_per_time.get(), time_per_time.get());
    case 5:
      return DescriptionUtils::GetSkillValueDesc(level, ratio1.get());
    case 6:
      return DescriptionUtils::GetSkillValueDesc(level, max_value.get());
    case 7:
      return DescriptionUtils::GetSkillValueDesc(level, time_per_time.get());
    case 8:
      return DescriptionUtils::GetSkillValueDesc(level, value1.get());
    case 9:
      return DescriptionUtils::GetSkillValueDesc(level, stack.get());
    case 10:
      // Shows the gap between the two times at this level: time1 of 8 and time of 5 give 3. A
      // missing entry counts as 0 in the subtraction.
      return Plain(GetValueFloat(level, time1) - GetValueFloat(level, time));
    default:
      return {};
  }
}

}  // namespace LocalData

namespace Skill {

// With null data or an index out of range the object stays as it was.
void SkillData::ParseData(const LocalData::SkillAllLevelData* data, int index) {
  if (!data || !LocalData::InLevelRange(index)) return;
  // Assigns only the inherited part, so members declared in Skill::SkillData itself are kept. All
  // inherited fields are replaced, and those without a value in the lists return to their
  // defaults.
  static_cast<LocalData::SkillData&>(*this) = data->GetSkillData(index);
}

}  // namespace Skill
