/*
 * Loads the three-level numbers of a skill from its table and hands out the shared skill objects.
 * ReadSkillData asks the virtual Columns for names paired with pointers into the skill's own
 * arrays, and ReadRows fills those arrays through them. Users then read a level's number with At.
 * The catalog finds the objects on one holder template, links them to slots by name and lists them
 * with the storage.
 */
#include "game/towers/skills/BaseSkill.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/config/tables/CSVReader.h"
#include "game/config/tables/TextAsset.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"

namespace Skill {

// Overrides refill the same `info` and return a reference to it, so a second call on a skill
// overwrites what the first one returned.
const SkillDetailsData& BaseSkill::GetDetails(int) { return info; }

// An array of the wrong size is replaced by zeroes even if the table is then refused; one of the
// right size keeps its values. A skill without columns loads no table.
void BaseSkill::ReadSkillData() {
  if (price.size() != kLevels) price.assign(kLevels, 0);
  if (cooldown.size() != kLevels) cooldown.assign(kLevels, 0.0f);
  if (Columns().empty()) return;
  ReadRows(CSVReader::Read(LoadTextAsset(skillData)), skillData);
}

void BaseSkill::PlaySkill(int, BaseUnit*) {}

// Only the first non-empty list is kept. If 100 is cached and the price then becomes 90, another
// call keeps 100, and SetPriceFromCached brings it back.
void BaseSkill::ReadPriceCached(const std::vector<int>& prices) {
  if (priceCached.empty() && !prices.empty()) priceCached = prices;
}

void BaseSkill::SetPriceFromCached() {
  if (!priceCached.empty()) price = priceCached;
}

// The sign is tested before the cast to size_t, so an unbought slot's level of -1 gives 0 instead
// of a huge index.
float BaseSkill::At(const std::vector<float>& values, int level) {
  return level >= 0 && static_cast<size_t>(level) < values.size() ? values[static_cast<size_t>(level)] : 0.0f;
}

int BaseSkill::At(const std::vector<int>& values, int level) {
  return level >= 0 && static_cast<size_t>(level) < values.size() ? values[static_cast<size_t>(level)] : 0;
}

bool BaseSkill::ReadRows(const std::vector<TableRow>& rows, std::string_view asset) {
  const std::vector<Column> columns = Columns();
  if (rows.size() < kLevels) {
    Log::Error("[TowerSkill] " + std::string(asset) + " has " + std::to_string(rows.size()) +
               " rows, three levels needed; the skill keeps its values");
    return false;
  }
  // Parsed aside first, so a bad cell changes nothing.
  std::vector<std::array<float, kLevels>> read(columns.size());
  try {
    for (size_t c = 0; c < columns.size(); ++c) {
      for (int level = 0; level < kLevels; ++level) {
        const TableRow& row = rows[static_cast<size_t>(level)];
        // Whole numbers pass through float here, which holds them exactly up to 16,777,216.
        read[c][static_cast<size_t>(level)] =
            columns[c].ints ? static_cast<float>(row.RequireInt(columns[c].name)) : row.RequireFloat(columns[c].name);
      }
    }
  } catch (const TableError& e) {
    Log::Error(std::string(e.what()) + "; the skill keeps its values");
    return false;
  }
  // Reached only when every cell was parsed. Resizing makes the writes fit even if the arrays had
  // another length, since ReadRows can be called without ReadSkillData.
  for (size_t c = 0; c < columns.size(); ++c) {
    for (size_t level = 0; level < kLevels; ++level) {
      const float v = read[c][level];
      if (columns[c].ints) {
        columns[c].ints->resize(kLevels);
        (*columns[c].ints)[level] = static_cast<int>(v);
      } else {
        // A percent column is stored as a fraction: 25 in the table becomes 0.25.
        columns[c].floats->resize(kLevels);
        (*columns[c].floats)[level] = columns[c].percent ? v / 100.0f : v;
      }
    }
  }
  return true;
}

void BaseSkill::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("myType", myType);
  visitor.Field("trigger", trigger);
  visitor.Field("cooldown", cooldown);
  visitor.Field("price", price);
  visitor.Field("icon", icon);
  visitor.Field("skillData", skillData);
}

namespace {
engine::GameObject* Holder() {
  engine::Engine* engine = GameEngine::TryGet();
  return engine ? engine->templates().Load(TowerSkillCatalog::kPath) : nullptr;
}
}  // namespace

// Slots that already have a skill object keep it along with their level and readiness. A name that
// was not found stays null and is looked up again on the next call.
void TowerSkillCatalog::FillSlots(const std::vector<std::string>& names, std::vector<Skills>& slots) {
  slots.resize(names.size());
  for (size_t i = 0; i < names.size(); ++i)
    if (!slots[i].skill) slots[i].skill = Find(names[i]);
}

BaseSkill* TowerSkillCatalog::Find(std::string_view name) {
  engine::GameObject* holder = Holder();
  engine::GameObject* child = holder ? holder->Find(name) : nullptr;
  BaseSkill* skill = child ? child->GetComponent<BaseSkill>() : nullptr;
  if (!skill) Log::Error("[TowerSkill] no skill object \"" + std::string(name) + "\" in " + std::string(kPath));
  return skill;
}

std::vector<BaseSkill*> TowerSkillCatalog::All() {
  std::vector<BaseSkill*> skills;
  if (engine::GameObject* holder = Holder()) holder->GetComponentsInChildren<BaseSkill>(skills, true);
  return skills;
}

void TowerSkillCatalog::RegisterWith(DataStorage& storage) {
  for (BaseSkill* skill : All()) {
    bool known = false;
    // Checking the list first lets this run again without a skill being listed, and so read,
    // twice.
    for (ITowerSkillData* listed : storage.skillData) known = known || listed == skill;
    if (!known) storage.skillData.push_back(skill);
  }
}

}  // namespace Skill
