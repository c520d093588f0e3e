// The stat row of summoned hero-like units, read from one table row.
#pragma once

#include <string>

class TableRow;

namespace Unit {

struct HeroData {
  int id = 0;
  std::string name;
  float health = 0, move_speed = 0, move_speed_fast = 0, attack_speed = 0, armor = 0, regent_rate = 0;
  float resistance = 0, min_damage = 0, max_damage = 0, min_ranged_damage = 0, max_ranged_damage = 0;
  float attack_range = 0, crit_chance = 0, crit_damage = 0, exp_up_level = 0;
  std::string description;
  float distance_attack = 0, time_revive = 0, time_cooldown_regent_rate = 0, detect_range = 0;

  // Columns the row has overwrite their fields; the others stay. No row: logged, nothing changes.
  void ParseData(const TableRow* row);
};

// One record, one float; nothing reads it.
struct UpgradeHeroData {
  float value = 0;
};

}  // namespace Unit
