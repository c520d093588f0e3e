// The battle level: every map layout template carries one. It turns the
// layout's gate lines into paths (one per gate, three lanes each), places the
// map's preset towers, starts the ambience and music, registers one
// start-wave button per gate and shows the first wave's buttons. Enemies get
// a lane of their gate from GetWayPoint. It also holds the camera bounds and
// map limits of the level and the delay before the result is processed.
//
// The layout is checked (CheckLayout) before SetUp; SetUp assumes a layout
// that passed.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/battle/map/WayPoint.h"

namespace Gameplay {
class TowerPointController;
}

namespace Map {

class LineController;

class MapController : public engine::ComponentT<MapController> {
 public:
  static constexpr float DISTANCE_ENEMY_TO_BORDER = 0.2f;
  static inline MapController* Instance = nullptr;

  float timeDeplayEndGame = 2;
  std::string environmentSound;
  std::string musicSound;
  // Map edges in world units: left, right, top, bottom.
  std::vector<float> cameraBounds;
  // Half width and half height of the playable area (heroes stay inside).
  engine::Vec2 mapLimits;
  std::vector<Path> path;

  void Awake() override;
  void OnDestroy() override;

  // Lines to paths, preset towers, sound, start buttons, then the first wave's buttons.
  void SetUp();

  // A random lane of the gate; lane MID of the last path for a gate out of range.
  const WayPoint& GetWayPoint(int id) const;
  const WayPoint& GetWayPoint(int id, int lane) const;
  engine::Vec3 GetPositionByPercent(int pathID, int laneID, float percent) const;
  int GateCount() const;

  // Shows the coming wave's gate buttons, with a countdown when duration > 0.
  void ShowStartWaveButton(float duration);
  void HideStartButton();

  // The gate lines of the layout, in gate order (child "gate_<i>").
  std::vector<LineController*> Lines() const;
  std::vector<Gameplay::TowerPointController*> BuildPoints() const;

  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("endDelay", timeDeplayEndGame);
    v.Field("ambience", environmentSound);
    v.Field("music", musicSound);
    v.Field("cameraBounds", cameraBounds);
    v.Field("mapLimits", mapLimits);
  }

 private:
  void BuildPaths();
  void PlacePresetTowers();
};

// Why a layout cannot carry a battle (empty when it can): a gate without its
// three lanes, a lane under two points, camera bounds narrower than the 16:9
// view. `file` names the layout in the reason.
std::string CheckLayout(const MapController& map, const std::string& file);
// Why a wave table cannot be played on a layout of `gateCount` gates.
std::string CheckWaveGates(const std::vector<int>& gatesInUse, int gateCount, const std::string& file);

}  // namespace Map
