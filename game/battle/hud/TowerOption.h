// The radial tower menu of a build point: four build buttons on an empty
// point; on a tower its upgrade buttons (one or two branches) or, at the last
// level, its two skill buttons, a rally button for troop towers and a sell
// button. A first tap on a button previews, the second confirms (the rally
// button acts at once). Confirmations post the battle events that move the
// gold; the menu itself only refuses what the player cannot afford.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "game/battle/hud/UIGameplay.h"
#include "game/foundation/events/Delegate.h"

class BaseTower;

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Gameplay {

class TowerPointController;

class TowerButton : public engine::ComponentT<TowerButton> {
 public:
  enum class ACTION { BUILD = 0, UPGRADE = 1, SELL = 2, RALLY = 3, SKILL = 4 };
  using ButtonEvent = MulticastDelegate<TowerButton*, ACTION>;
  static inline ButtonEvent OnPressed;
  static inline ButtonEvent OnConfirmed;
  static inline ButtonEvent OnNotEnoughGold;

  int id = 0;
  bool isLock = false;
  bool isConfirm = false;
  bool notEnough = false;
  int iCost = 0;
  ACTION myAction = ACTION::BUILD;
  std::string OriginImage;
  engine::Handle<engine::Image> icon;
  engine::Handle<engine::Text> cost;
  float skillFill = 0;  // the skill-level ring, (level + 1) / 3

  void Awake() override;
  void OnDestroy() override;
  void Init(BaseTower* tower, ACTION action);
  void PressButton();
  void HandleOnGoldChange();
  void HandleOnPressed(TowerButton* button, ACTION action);
  bool Grey() const { return notEnough; }

 private:
  void SetAffordable(bool affordable);
};

class TowerOption : public engine::ComponentT<TowerOption>, public UIGameplay {
 public:
  static inline TowerOption* Instance = nullptr;
  TowerPointController* tpc = nullptr;
  std::vector<TowerButton*> myButton;  // six slots, see CallOptionAtPoint
  MulticastDelegate<> HideEvent;

  void Awake() override;
  // Built shown so that its buttons wake with it; hidden until a point opens it.
  void Start() override;
  void OnDestroy() override;
  void Open() override;
  void Close() override;
  UI_STATE GetUIType() const override { return UI_STATE::SOFT; }

  // How far the ring's buttons and prices reach from its centre, in HUD units.
  static constexpr engine::Vec2 kRingReach{165, 175};

  void CallOptionAtPoint(TowerPointController* point);
  // The ring's centre for a point's screen position: the point itself, or the
  // nearest place that keeps the whole ring on screen.
  engine::Vec2 InsideScreen(engine::Vec2 point);
  void HandleOnPressed(TowerButton* button, TowerButton::ACTION action);
  void HandleOnConfirmed(TowerButton* button, TowerButton::ACTION action);

 private:
  void InitSlot(size_t slot, BaseTower* tower, TowerButton::ACTION action);
  float rectScale();
  void HandleRallyDone(engine::Vec3 position, bool isSuccess);
  void HandleRallyCancel();
  BaseTower* rallying_ = nullptr;
};

}  // namespace Gameplay
