// A flat reach circle under the units. The primary circle shows the selected
// tower's or hero's attack range and the area of a hero skill being aimed;
// the secondary one previews a troop tower's rally area or a tower's range
// after an upgrade around the open build point. Both only listen to events;
// each mode ends on the event that closes it. Hidden is the resting state.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "game/battle/hud/TowerOption.h"
#include "game/foundation/events/UpdateManager.h"

class BaseSkillHero;
class BaseUnit;

namespace engine {
class Engine;
class Scene;
class SpriteRenderer;
}  // namespace engine

namespace Gameplay {

class range : public engine::ComponentT<range>, public ModuleUpdateManager::IUpdatable {
 public:
  // The radius the circle picture covers at scale 1.
  static constexpr float kPictureRadius = 3.3174f;
  // Its order in the "map" sorting layer: above the ground's pictures.
  static constexpr int kSortingOrder = 50;

  engine::Handle<engine::SpriteRenderer> myRenderer;
  engine::Color rallyColor{0.35f, 0.85f, 1, 0.9f};
  engine::Color rangeColor{1, 1, 0.85f, 0.8f};
  bool isPrimary = true;
  BaseUnit* tranformTarget = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void UpdateManually() override;

  // The battle's two circles; built after the tower menu, whose own rally
  // handler must switch the HUD's state before the rally circle listens.
  static void BuildCircles(engine::Engine& engine, engine::Scene& scene);

  bool IsShown() const;
  static float GetTotalRange(float rangePrevious, float maxRangePrevious, float maxRangeCurrent);

  void EventManager_SelectUnit(BaseUnit* unit);
  void EventManager_DeselectUnit(BaseUnit* unit);
  void SkillButton_OnSelected(BaseSkillHero* skill);
  void HandleOnPressed(TowerButton* button, TowerButton::ACTION action);

 private:
  void Show(engine::Vec3 at, float radius, engine::Color color);
  void Hide();
  void EndSkillAim(engine::Vec3, bool);
  void EndSkillAimOnState();
  void EndRally(engine::Vec3, bool);
  void EndRallyOnState();
  void HandleTowerOptionHide();
  void DropModeListeners();
  bool aimingSkill_ = false, rallying_ = false, upgrading_ = false;
};

}  // namespace Gameplay
