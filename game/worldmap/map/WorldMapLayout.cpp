/*
 * Supplies the places of the map nodes, the start marker and the theme backgrounds, read from a
 * JSON file and checked piece by piece. Load hands the text to FromText, which swaps each unusable
 * part for its default and logs most of these swaps, so a damaged file still yields a complete
 * layout. The checks assume the controller's scrolling, where each of the first 20 maps has its
 * own scroll step.
 */
#include "game/worldmap/map/WorldMapLayout.h"

#include <cmath>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/json/Json.h"
#include "game/foundation/Log.h"

namespace {

constexpr const char* kPath = "config/worldmap-layout.json";
// Half a node plus the side menus: a node's centre stays this far inside the view.
constexpr float kMargin = 170;

bool Finite(float v) { return std::isfinite(v); }

}  // namespace

engine::Vec2 WorldMapLayout::DefaultNode(int map) {
  // Along a winding road: the first theme one step of the scroll per map, the second in one view.
  const float wave = std::sin(static_cast<float>(map) * 1.3f);
  if (map < 20) {
    const float step = (5120 - kViewWidth) / 20;
    // The x sways by up to 120 around 430 from the left edge of that map's view, and y stays
    // within 190 to 530. Map 0 lands at (550, 360).
    return {step * static_cast<float>(map) + 430 + 120 * std::cos(static_cast<float>(map) * 0.9f), 360 + 170 * wave};
  }
  return {260 + 190 * static_cast<float>(map - 20), 360 + 170 * wave};
}

WorldMapLayout WorldMapLayout::Defaults() {
  WorldMapLayout layout;
  for (int map = 0; map < kNodes; ++map) {
    const engine::Vec2 at = DefaultNode(map);
    layout.nodes.push_back({at.x, at.y});
  }
  layout.startHere = {DefaultNode(0).x, DefaultNode(0).y + 120};
  layout.themes = {Theme{{"Backgrounds/worldmap_0_0", "Backgrounds/worldmap_0_1", "Backgrounds/worldmap_0_2",
                          "Backgrounds/worldmap_0_3"}},
                   Theme{{"Backgrounds/worldmap_1_0", "Backgrounds/worldmap_1_1", "Backgrounds/worldmap_1_2",
                          "Backgrounds/worldmap_1_3"}}};
  return layout;
}

engine::Vec2 WorldMapLayout::Node(int map) const {
  // Reading at[0] and at[1] needs two coordinates per entry; FromText ensures this by replacing
  // entries of any other size.
  if (map >= 0 && map < static_cast<int>(nodes.size())) {
    const auto& at = nodes[static_cast<size_t>(map)];
    return {at[0], at[1]};
  }
  return DefaultNode(map);
}

engine::Vec2 WorldMapLayout::StartHere() const { return {startHere[0], startHere[1]}; }

WorldMapLayout WorldMapLayout::FromText(const std::string& text, const std::string& source) {
  WorldMapLayout defaults = Defaults();
  std::string error;
  std::optional<WorldMapLayout> read = engine::FromJsonText<WorldMapLayout>(text, error);
  if (!read) {
    Log::Error("[WorldMap] " + source + ": " + error + "; default places used");
    return defaults;
  }
  WorldMapLayout layout = *read;
  const float minWidth = kViewWidth;
  // The finite test is needed because NaN compares false with everything and would pass the width
  // check. This correction must come before step is computed from the width.
  if (!Finite(layout.contentWidth) || layout.contentWidth < minWidth) {
    Log::Error("[WorldMap] " + source + ": contentWidth must be at least " + std::to_string(minWidth) +
               "; the default used");
    layout.contentWidth = defaults.contentWidth;
  }
  const float step = (layout.contentWidth - kViewWidth) / 20;
  if (layout.nodes.size() != static_cast<size_t>(kNodes))
    Log::Error("[WorldMap] " + source + ": " + std::to_string(layout.nodes.size()) + " nodes for " +
               std::to_string(kNodes) + " maps; the missing ones at their default places");
  // Extra entries are dropped and missing ones become empty, which the loop fills with defaults
  // without logging each, as the count was reported above.
  layout.nodes.resize(kNodes);
  for (int map = 0; map < kNodes; ++map) {
    auto& at = layout.nodes[static_cast<size_t>(map)];
    // A node must lie in the view that scrolling to its map shows.
    const float left = map < 20 ? step * static_cast<float>(map) : 0;
    // The size test comes first so that at[0] and at[1] are read only when they exist. The view of
    // map 10 starts at half the scroll range, matching the 0.5 that ScrollToMapId sets.
    const bool fits = at.size() == 2 && Finite(at[0]) && Finite(at[1]) && at[0] >= left + kMargin &&
                      at[0] <= left + kViewWidth - kMargin && at[1] >= 100 && at[1] <= kViewHeight - 100;
    if (fits) continue;
    if (!at.empty()) Log::Error("[WorldMap] " + source + ": node " + std::to_string(map) + " lies outside its view; the default place used");
    const engine::Vec2 d = DefaultNode(map);
    at = {d.x, d.y};
  }
  // Runs after the loop, when node 0 is known to hold a usable place to put the marker by.
  if (layout.startHere.size() != 2 || !Finite(layout.startHere[0]) || !Finite(layout.startHere[1]))
    layout.startHere = {layout.nodes[0][0], layout.nodes[0][1] + 120};
  if (layout.themes.size() < 2) {
    Log::Error("[WorldMap] " + source + ": two themes expected; the default scenery used");
    layout.themes = defaults.themes;
  }
  return layout;
}

WorldMapLayout WorldMapLayout::Load(engine::Engine& engine) {
  std::optional<std::string> text = engine.resources().LoadText(kPath);
  if (!text) {
    Log::Error(std::string("[WorldMap] ") + kPath + " not found; default places used");
    return Defaults();
  }
  return FromText(*text, kPath);
}
