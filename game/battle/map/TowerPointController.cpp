/*
 * Turns a build point's layout data into world positions when it wakes, then passes a press on the
 * point to the shared tower menu and shows or hides the empty-plot child.
 */
#include "game/battle/map/TowerPointController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/battle/hud/TowerOption.h"
#include "game/battle/hud/UIManager.h"

namespace Gameplay {

void TowerPointController::Awake() {
  // With the point at (2, 3) and a rally offset of (1, -1), the rally becomes (3, 2, 0.2) and the
  // point's own z becomes 0.3.
  engine::Vec3 p = transform().position();
  // The layout gives the rally point relative to the build point.
  defaultPos = {p.x + defaultPos.x, p.y + defaultPos.y, (p.y + defaultPos.y) / 10};
  p.z = p.y / 10;
  transform().SetPosition(p);
}

void TowerPointController::OnPressed() {
  TowerOption* menu = TowerOption::Instance;
  if (!menu) return;
  menu->tpc = this;
  if (UIManager::Instance) UIManager::Instance->TryOpenUI(menu);
}

void TowerPointController::ShowPlot(bool visible) {
  plotVisible_ = visible;
  if (engine::GameObject* plot = gameObject().Find("plot")) plot->SetActive(visible);
}

}  // namespace Gameplay
