// The scripted player's strategy as data (data/playthrough/campaign.json):
// the research order, the heroes it prefers among those owned, and a battle
// plan per map over shared defaults. A member a map leaves out is the
// defaults'; a broken file is refused with its error, never half read.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/playthrough/BattleBot.h"

namespace Playthrough {

// One map's changes to the defaults (or the defaults themselves, with no map).
struct PlanRecord {
  int map = -1;
  std::optional<std::string> kinds;
  std::optional<int> core;
  std::optional<int> maxTowers;
  std::optional<bool> callEarly;
  std::optional<bool> powerUps;
  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("map", map);
    f.Field("kinds", kinds);
    f.Field("core", core);
    f.Field("maxTowers", maxTowers);
    f.Field("callEarly", callEarly);
    f.Field("powerUps", powerUps);
  }
};

struct Strategy {
  std::vector<int> research{0, 2, 3, 4, 1};  // research lines, in the order stars go to them
  bool researchWhole = false;  // each line to its top before the next (else level by level over the lines)
  std::vector<int> heroes{0, 2, 8, 3, 4, 5, 6, 7, 9, 1};  // preferred among the owned, first first
  int team = 3;  // heroes bought (when affordable) until the player owns this many
  bool buyLevels = true;  // hero levels bought with gems at once (else only once the team is whole)
  PlanRecord defaults;
  std::vector<PlanRecord> maps;
  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("research", research);
    f.Field("researchWhole", researchWhole);
    f.Field("heroes", heroes);
    f.Field("team", team);
    f.Field("buyLevels", buyLevels);
    f.Field("defaults", defaults);
    f.Field("maps", maps);
  }

  // The plan for `map`: the built-in plan, the defaults over it, then the map's own entry.
  BattlePlan For(int map) const;

  // Reads a strategy text; nothing (and `error`) when it does not parse, a
  // value is out of range, or a map appears twice.
  static std::optional<Strategy> Parse(std::string_view text, std::string& error);
  static std::optional<Strategy> Load(const std::filesystem::path& file, std::string& error);
};

}  // namespace Playthrough
