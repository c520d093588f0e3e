/*
 * Turns strategy JSON into a checked Strategy and builds the battle plan for one map from it. Load
 * reads a file and passes its text to Parse, which refuses the whole strategy at the first broken
 * rule. For layers the records over a freshly built plan and checks nothing again.
 */
#include "app/playthrough/Strategy.h"

#include <fstream>
#include <set>
#include <sstream>

#include "engine/json/Json.h"

namespace Playthrough {

namespace {

// Tests presence, not value, so a map entry with core 0 or callEarly false still overrides
// defaults of 12 and true.
void Apply(const PlanRecord& r, BattlePlan& plan) {
  if (r.kinds) plan.kinds = *r.kinds;
  if (r.core) plan.core = *r.core;
  if (r.maxTowers) plan.maxTowers = *r.maxTowers;
  if (r.callEarly) plan.callEarly = *r.callEarly;
  if (r.powerUps) plan.powerUps = *r.powerUps;
}

std::string Check(const PlanRecord& r) {
  const std::string where = r.map < 0 ? "defaults" : "map " + std::to_string(r.map);
  if (r.kinds && (r.kinds->empty() || r.kinds->find_first_not_of("0123") != std::string::npos))
    return where + ": kinds must be build slots 0-3";
  if (r.core && (*r.core < 0 || *r.core > 30)) return where + ": core must be 0-30";
  if (r.maxTowers && (*r.maxTowers < 0 || *r.maxTowers > 30)) return where + ": maxTowers must be 0-30";
  return {};
}

}  // namespace

BattlePlan Strategy::For(int map) const {
  BattlePlan plan;
  Apply(defaults, plan);
  for (const PlanRecord& r : maps)
    if (r.map == map) Apply(r, plan);
  return plan;
}

std::optional<Strategy> Strategy::Parse(std::string_view text, std::string& error) {
  std::optional<Strategy> s = engine::FromJsonText<Strategy>(text, error);
  if (!s) return std::nullopt;
  // Replaces whatever the caller left in error; from here an empty string means no rule is broken
  // yet, and later checks keep the first message.
  error = Check(s->defaults);
  std::set<int> seen;
  for (const PlanRecord& r : s->maps) {
    if (!error.empty()) break;
    // Runs before Check because an entry without a number keeps map -1, which Check would report
    // as "defaults".
    if (r.map < 0 || r.map > 99) error = "a map entry needs its map number (0-99)";
    else if (!seen.insert(r.map).second) error = "map " + std::to_string(r.map) + " appears twice";
    else error = Check(r);
  }
  for (int line : s->research)
    if (error.empty() && (line < 0 || line > 4)) error = "research lines are 0-4";
  for (int hero : s->heroes)
    if (error.empty() && (hero < 0 || hero > 9)) error = "heroes are 0-9";
  if (error.empty() && (s->team < 0 || s->team > 3)) error = "team is 0-3 heroes";
  if (!error.empty()) return std::nullopt;
  return s;
}

std::optional<Strategy> Strategy::Load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::optional<Strategy> s = Parse(text.str(), error);
  if (!s) error = file.string() + ": " + error;
  return s;
}

}  // namespace Playthrough
