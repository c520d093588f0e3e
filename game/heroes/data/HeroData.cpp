/*
 * Copies one table row into the stat record, driven by a list that pairs each column name with the
 * float field it fills.
 */
#include "game/heroes/data/HeroData.h"

#include <exception>
#include <string>

#include "game/config/tables/CSVReader.h"
#include "game/foundation/Log.h"

namespace Unit {

void HeroData::ParseData(const TableRow* row) {
  if (!row) {
    Log::Info("data hero null");
    return;
  }
  struct Column {
    const char* name;
    float HeroData::*field;
  };
  // A further float stat needs only an entry here, spelled as in the table's header. The order
  // matters only when a read fails.
  static constexpr Column kColumns[] = {
      {"health", &HeroData::health},
      {"move_speed", &HeroData::move_speed},
      {"attack_speed", &HeroData::attack_speed},
      {"armor", &HeroData::armor},
      {"regent_rate", &HeroData::regent_rate},
      {"resistance", &HeroData::resistance},
      {"min_damage", &HeroData::min_damage},
      {"max_damage", &HeroData::max_damage},
      {"min_ranged_damage", &HeroData::min_ranged_damage},
      {"max_ranged_damage", &HeroData::max_ranged_damage},
      {"attack_range", &HeroData::attack_range},
      {"crit_chance", &HeroData::crit_chance},
      {"crit_damage", &HeroData::crit_damage},
      {"exp_up_level", &HeroData::exp_up_level},
      {"time_revive", &HeroData::time_revive},
      {"time_cooldown_regent_rate", &HeroData::time_cooldown_regent_rate},
      {"detect_range", &HeroData::detect_range},
      {"move_speed_fast", &HeroData::move_speed_fast},
  };
  // A throw ends the loop, so the result can be mixed: if armor throws, health, move_speed and
  // attack_speed are already new, while regent_rate and all later entries keep their old values.
  try {
    row->ReadInt("id", id);
    for (const Column& c : kColumns) row->ReadFloat(c.name, this->*c.field);
  } catch (const std::exception& e) {
    Log::Error(std::string("[HeroData] bad stat row, the rest keeps its values: ") + e.what());
  }
}

}  // namespace Unit
