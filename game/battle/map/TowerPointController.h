// A build point of the map (tag "tower_point"): the tower standing on it, the
// default rally point of the troops of a tower built here, and the gold the
// standing tower has taken so far (build, upgrades, skills), which a sale
// before the first wave gives back whole.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Vector.h"

class BaseTower;

namespace Gameplay {

class TowerPointController : public engine::ComponentT<TowerPointController> {
 public:
  BaseTower* myTower = nullptr;  // the tower, a build preview, or none
  engine::Vec3 defaultPos;       // default rally point, in world units
  std::string preset;            // "id_level_branch" of a tower the map places here; empty for none
  int spent = 0;

  // Depth from height; the rally offset becomes a world point.
  void Awake() override;
  // Opens the tower menu at this point (nothing while the HUD is locked).
  void OnPressed();
  // The empty-plot picture, hidden while a tower stands on the point.
  void ShowPlot(bool visible);
  bool PlotVisible() const { return plotVisible_; }

  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("rally", defaultPos);
    v.Field("preset", preset);
  }

 private:
  bool plotVisible_ = true;
};

}  // namespace Gameplay
