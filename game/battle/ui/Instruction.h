// The tower info panel beside the tower menu. The preview tap on a build or
// upgrade button (or a tap on one the player cannot afford) shows the tower's
// name, description and stats; on a skill button the skill's name and its
// description filled with the values of the level the next purchase gives.
// Sell and rally buttons hide it; it hides with the menu.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "game/battle/hud/TowerOption.h"

class BaseTower;

namespace engine {
class Engine;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Gameplay {

class Instruction : public engine::ComponentT<Instruction> {
 public:
  static constexpr float kReferenceWidth = 1280;
  static inline Instruction* Instance = nullptr;

  engine::Handle<engine::Text> title, body;
  engine::Handle<engine::GameObject> stats;
  engine::Handle<engine::GameObject> health, armor, resist, damage, speed, range;
  engine::Handle<engine::Text> healthText, armorText, resistText, damageText, speedText, rangeText;
  // The damage row's picture: a blade for physical damage, a bolt for magic.
  engine::Handle<engine::Image> damageIcon;
  // The panel (the component's object stays up to keep listening).
  engine::Handle<engine::RectTransform> myTransform;
  // Screen pixels at the reference width, scaled to the screen at start (and
  // again when the window's width has changed since).
  float topLimit = 490, botLimit = 221, leftLimit = 202, rightLimit = 1078;
  engine::Vec3 distance{317, 0, 0};

  void Start() override;
  void OnDisable() override { Reset(); }
  void OnDestroy() override;

  void HandleOnPress(TowerButton* button, TowerButton::ACTION action);
  void HandleOnHide();
  bool IsShown() const;

  // The holder and its hidden panel on the HUD; after the tower menu.
  static Instruction& Build(engine::Engine& engine, engine::GameObject& hud);

 private:
  void Show(bool shown);
  void Reset();
  void ShowTower(BaseTower* tower);
  void ShowSkill(int slot);
  void SetStat(BaseTower* tower);
  void AutoSetPosition(int buttonId);
  void ScaleToScreen();
  void FitBody();
  bool subscribed_ = false;
  int scaledWidth_ = 0;  // the screen width the limits and distance are scaled for
};

}  // namespace Gameplay
