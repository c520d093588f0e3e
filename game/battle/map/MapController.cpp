/*
 * Turns the markers of a map layout into road paths, preset towers, sounds and start-wave buttons,
 * then answers requests for lanes and positions. SetUp builds the paths first because the buttons
 * take their places from them, and destroys the markers once both are done. From then on path is
 * the source for gates and lanes. Two free functions check a layout and the gates its waves use,
 * and return an empty string when they find no problem.
 */
#include "game/battle/map/MapController.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/hud/StartWaveButton.h"
#include "game/battle/map/LineController.h"
#include "game/battle/map/TowerPointController.h"
#include "game/battle/state/GameData.h"
#include "game/foundation/Log.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/EventManager.h"

namespace Map {

namespace {

// The largest view of the battle camera (half-height 5.76 on a 16:9 screen).
constexpr float kViewHalfHeight = 5.76f;
// 5.76 * 16 / 9 = 10.24, so the whole view is 20.48 wide and 11.52 high, the least CheckLayout
// accepts as camera bounds.
constexpr float kViewHalfWidth = kViewHalfHeight * 16.0f / 9.0f;

bool ParsePreset(const std::string& text, int& id, int& level, int& branch) {
  char tail = 0;
  // The last %c catches leftovers: "3_2_1" converts three values and passes, "3_2_1x" converts
  // four and "3_2" two, and both are refused.
  return std::sscanf(text.c_str(), "%d_%d_%d%c", &id, &level, &branch, &tail) == 3;
}

}  // namespace

void MapController::Awake() { Instance = this; }

void MapController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

std::vector<LineController*> MapController::Lines() const {
  std::vector<LineController*> lines;
  for (int i = 0;; ++i) {
    engine::GameObject* gate = gameObject().Find("gate_" + std::to_string(i));
    LineController* line = gate ? gate->GetComponent<LineController>() : nullptr;
    // The first gap ends the search: gate_0, gate_1 and gate_3 give two lines. An index in the
    // result is therefore the gate's number.
    if (!line) break;
    lines.push_back(line);
  }
  return lines;
}

std::vector<Gameplay::TowerPointController*> MapController::BuildPoints() const {
  std::vector<Gameplay::TowerPointController*> points;
  gameObject().GetComponentsInChildren<Gameplay::TowerPointController>(points, true);
  return points;
}

void MapController::SetUp() {
  BuildPaths();
  PlacePresetTowers();
  if (SoundManager* sound = SoundManager::Instance) {
    auto& resources = engine().resources();
    if (!environmentSound.empty()) sound->PlayEnvironmentSound(resources.LoadClip(environmentSound));
    if (!musicSound.empty()) sound->PlayMusicMap(resources.LoadClip(musicSound));
  }
  std::vector<LineController*> lines = Lines();
  if (auto* buttons = Gameplay::StartButtonManager::Instance) {
    for (size_t i = 0; i < lines.size(); ++i) {
      // path[i] belongs to lines[i], as BuildPaths walks the same Lines(). front() needs at least
      // one MID point; CheckLayout asks for two in each lane.
      const engine::Vec3 entry = path[i].wayPoint[0].points.front();
      buttons->RegisterButton(entry.x, entry.y, entry.z, static_cast<int>(i));
    }
  }
  // The markers are read; nothing looks at them again.
  for (LineController* line : lines) engine().Destroy(line->gameObject());
  ShowStartWaveButton(0);
}

void MapController::BuildPaths() {
  // Cleared first, so building again does not add the gates twice.
  path.clear();
  for (LineController* line : Lines()) {
    Path p;
    // This order fixes the lane numbers used by GetWayPoint: 0 MID, 1 RIGHT, 2 LEFT.
    const std::vector<engine::Vec3>* lanes[3] = {&line->line1, &line->line2, &line->line3};
    for (int lane = 0; lane < 3; ++lane)
      for (const engine::Vec3& m : *lanes[lane]) p.wayPoint[static_cast<size_t>(lane)].AddPoint(m.x, m.y, m.y / 10);
    path.push_back(std::move(p));
  }
}

void MapController::PlacePresetTowers() {
  for (Gameplay::TowerPointController* point : BuildPoints()) {
    // An empty preset is an ordinary free point. A bad one is logged and skipped, and the
    // remaining points are still handled.
    if (point->preset.empty()) continue;
    int id = 0, level = 0, branch = 0;
    if (!ParsePreset(point->preset, id, level, branch)) {
      Log::Error("[MapController] preset tower \"" + point->preset + "\" is not id_level_branch; point left empty");
      continue;
    }
    Gameplay::ITowerPool* pool = Gameplay::BattleHooks::towerPool;
    BaseTower* tower = pool ? pool->GetTower(id, level, branch) : nullptr;
    Gameplay::IBattleTower* view = Gameplay::BattleHooks::Tower(tower);
    if (!view) {
      Log::Warning("[MapController] no tower " + point->preset + " for a preset point; point left empty");
      continue;
    }
    point->ShowPlot(false);
    view->SetPosition(point->transform().position());
    view->InitTower(*point);
    EventManager::OnTowerObjectCreated(tower);
    point->myTower = tower;
    point->spent = view->Cost();
  }
}

const WayPoint& MapController::GetWayPoint(int id) const {
  if (id < 0 || id >= static_cast<int>(path.size())) return path.back().wayPoint[0];
  // The lane is drawn anew on each call, so a caller that must stay on one lane uses the overload
  // below. The upper bound 3 has to be exclusive, as there are three lanes.
  return path[static_cast<size_t>(id)].wayPoint[static_cast<size_t>(RandomUtils::Range(0, 3))];
}

const WayPoint& MapController::GetWayPoint(int id, int lane) const {
  // A bad index is not clamped: with three gates, gate 0 and lane 5 give the MID lane of gate 2,
  // not of gate 0.
  if (id < 0 || id >= static_cast<int>(path.size()) || lane < 0 || lane > 2) return path.back().wayPoint[0];
  return path[static_cast<size_t>(id)].wayPoint[static_cast<size_t>(lane)];
}

engine::Vec3 MapController::GetPositionByPercent(int pathID, int laneID, float percent) const {
  return GetWayPoint(pathID, laneID).GetPositionByPercent(percent);
}

// Before BuildPaths the markers are counted; after SetUp they are gone and only path still knows
// the number.
int MapController::GateCount() const { return static_cast<int>(path.empty() ? Lines().size() : path.size()); }

void MapController::ShowStartWaveButton(float duration) {
  auto* buttons = Gameplay::StartButtonManager::Instance;
  if (!buttons) return;
  for (int gate : Gameplay::GameData::Instance().usedGate) buttons->ShowButton(gate, duration);
  buttons->SortAllBtn();
}

void MapController::HideStartButton() {
  if (auto* buttons = Gameplay::StartButtonManager::Instance) buttons->HideAllBtn();
}

// Reports the first problem found, so a layout with several needs a check after each correction.
std::string CheckLayout(const MapController& map, const std::string& file) {
  const std::vector<LineController*> lines = map.Lines();
  if (lines.empty()) return file + ": no gate line (gate_0)";
  static const char* kLaneNames[3] = {"MID", "RIGHT", "LEFT"};
  for (size_t g = 0; g < lines.size(); ++g) {
    const std::vector<engine::Vec3>* lanes[3] = {&lines[g]->line1, &lines[g]->line2, &lines[g]->line3};
    for (int lane = 0; lane < 3; ++lane) {
      const size_t n = lanes[lane]->size();
      if (n == 0) return file + ": gate " + std::to_string(g) + " has no lane " + kLaneNames[lane];
      if (n < 2)
        return file + ": gate " + std::to_string(g) + " lane " + kLaneNames[lane] + " has " + std::to_string(n) +
               " point, needs at least two";
    }
  }
  const auto& b = map.cameraBounds;
  if (b.size() != 4) return file + ": cameraBounds needs left, right, top, bottom";
  // The order is left, right, top, bottom, with top above bottom. Bounds of -10, 10, 6, -6 are
  // high enough at 12 but fail at 20 wide, below 20.48.
  if (b[1] - b[0] < 2 * kViewHalfWidth || b[2] - b[3] < 2 * kViewHalfHeight)
    return file + ": camera bounds are smaller than the 16:9 view";
  return {};
}

// Gates count from 0: with two gates, 0 and 1 pass while 2 and -1 are reported.
std::string CheckWaveGates(const std::vector<int>& gatesInUse, int gateCount, const std::string& file) {
  for (int gate : gatesInUse)
    if (gate < 0 || gate >= gateCount)
      return file + ": the waves use gate " + std::to_string(gate) + " but the layout has " +
             std::to_string(gateCount) + " gate(s)";
  return {};
}

}  // namespace Map
