// Tower and troop skills: a long-lived skill object per skill holds its three
// levels of numbers, read from its own table (rows 0 to 2 = levels 0 to 2); a
// tower or soldier keeps a slot record `Skills` per skill with the level bought
// and a readiness flag. The skill objects live on the template
// "Towers/tower_skills" (one child per skill, named as the slots name
// them), which the pool never instantiates: every tower reads the same numbers.
//
// Reading is all or nothing: a table with fewer than three rows, a missing
// column or a cell that is not a number is logged with asset, row and column,
// and the skill keeps the values it had.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/config/loading/DataStorage.h"

class BaseUnit;
class TableRow;

namespace Skill {

enum class SKILL_TYPE { PASSIVE = 0, ACTIVE_NO_TARGET = 1, ACTIVE_TARGET = 2 };

// What the tower menu formats into a skill's description, arguments {0} to {4}.
struct SkillDetailsData {
  float value = 0, ratio = 0, fixValue = 0, time = 0, ratio1 = 0;
};

class BaseSkill : public engine::Component, public ITowerSkillData {
 public:
  static constexpr int kLevels = 3;

  SKILL_TYPE myType = SKILL_TYPE::PASSIVE;
  std::string trigger;  // the animator trigger that starts the skill on its user
  std::vector<float> cooldown = std::vector<float>(kLevels, 0.0f);
  std::vector<int> price = std::vector<int>(kLevels, 0);
  std::string icon;
  std::string skillData;  // the table's path below the data root
  std::vector<int> priceCached;
  SkillDetailsData info;

  // The level's numbers for the tooltip; the base gives `info` as it stands.
  virtual const SkillDetailsData& GetDetails(int level);
  // Makes price and cooldown arrays of three, then reads the skill's columns from its table.
  void ReadSkillData() override;
  // Reads the skill's columns of levels 0 to 2 from table rows, all or nothing; false (logged) when refused.
  bool ReadRows(const std::vector<TableRow>& rows, std::string_view asset);
  // Acts on the caster (soldiers' self-cast skills); nothing here.
  virtual void PlaySkill(int level, BaseUnit* caster);

  void ReadPriceCached(const std::vector<int>& prices);
  void ReadPriceCached() override { ReadPriceCached(price); }
  void SetPriceFromCached();

  // The level's value of a per-level array, 0 outside 0 to 2.
  static float At(const std::vector<float>& values, int level);
  static int At(const std::vector<int>& values, int level);

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  // One column of the table and where its three values go.
  struct Column {
    std::string_view name;
    std::vector<float>* floats = nullptr;
    std::vector<int>* ints = nullptr;
    bool percent = false;  // divided by 100 on reading
  };
  // The columns the skill reads, in table order; none in the base.
  virtual std::vector<Column> Columns() { return {}; }
  static Column F(std::string_view name, std::vector<float>& values, bool percent = false) {
    return {name, &values, nullptr, percent};
  }
  static Column I(std::string_view name, std::vector<int>& values) { return {name, nullptr, &values, false}; }
  Column Cooldown() { return F("cooldown", cooldown); }
  Column Price() { return I("price", price); }
  static std::vector<float> Levels() { return std::vector<float>(kLevels, 0.0f); }
};

// A skill slot of a tower or soldier.
struct Skills {
  BaseSkill* skill = nullptr;
  bool isReady = true;
  int level = -1;  // -1 not bought, then 0 to 2

  // Active, bought and ready.
  bool IsReadyToCast() const { return skill && skill->myType != SKILL_TYPE::PASSIVE && level >= 0 && isReady; }
  float Cooldown() const { return skill ? BaseSkill::At(skill->cooldown, level) : 0.0f; }
};

// The kept holder of the skill objects.
class TowerSkillCatalog {
 public:
  static constexpr std::string_view kPath = "Towers/tower_skills";
  // The skill object of that name, or null (logged) when the holder lacks it.
  static BaseSkill* Find(std::string_view name);
  // Sizes the slots to the names and fills each empty slot's skill object.
  static void FillSlots(const std::vector<std::string>& names, std::vector<Skills>& slots);
  // Every skill object of the holder, in its order.
  static std::vector<BaseSkill*> All();
  // Lists every skill object as a table the storage reads after its loaders.
  static void RegisterWith(DataStorage& storage);
};

}  // namespace Skill
