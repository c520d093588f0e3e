// A hero's portrait in the HUD and its active skill's button. The portrait
// shows the hero's health and experience, a respawn mask while it is dead and
// a lock while it is stunned; pressing it aims the hero (the next ground tap
// sends it there). The hero's own code drives the displays by calling them.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/battle/hooks/HeroHudHooks.h"
#include "game/battle/hud/UIGameplay.h"
#include "game/foundation/events/Delegate.h"

class BaseSkillHero;
class BaseUnit;

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Gameplay {

class SkillButton : public engine::ComponentT<SkillButton> {
 public:
  // A skill picked for aiming (its area is shown until the target tap).
  static inline MulticastDelegate<BaseSkillHero*> OnSelected;
};

class HeroButton : public engine::ComponentT<HeroButton>, public UIGameplay {
 public:
  int id = -1;
  engine::Handle<engine::Image> heroIcon;
  engine::Handle<engine::Image> frame;
  std::string frameState[2];  // normal, selected
  engine::Handle<engine::Image> mask;
  engine::Handle<engine::Image> healthBar;
  engine::Handle<engine::Image> expBar;
  engine::Handle<engine::Text> level;
  engine::Handle<engine::GameObject> lockGo;
  engine::Handle<engine::Button> btn;
  BaseUnit* myHero = nullptr;
  engine::Handle<SkillButton> mySkill;
  bool isSelected = false;
  bool isAvailable = true;
  float expUpLevel = 0, expCurrent = 0, expRequireUpLevel = 0;

  // Binds the hero and listens for its selection.
  void SetHero(BaseUnit* hero);

  void OnDestroy() override;
  void Open() override;
  void Close() override;
  UI_STATE GetUIType() const override { return UI_STATE::TARGET; }

  void OnPressed();
  // Called by the hero.
  void Init();
  void UpdateDead(float time);
  void UpdateHealthUI(float healthAmount);
  void UpdateHealthUI();
  void UpdateExpUpLevel();
  void UpdateLock();

 private:
  void Hero_HeroSelected();
  void HandleOnUpExp();
  void EventManager_TargetDone(engine::Vec3 position, bool isSuccess);
  void EventManager_UIStateChanged();
  void CanUseAgain();
  void SetGreyPortrait(bool grey);
  void SetFrame(int state);
  void DropAimListeners();
  engine::Routine WatchStun();
  IHeroHud* Hud() const { return HeroHudHooks::Of(myHero); }
  BaseUnit* listenedHero_ = nullptr;  // whose HeroSelected and OnExpChange we hear
  bool aiming_ = false;
  engine::Tween maskFill_;
};

}  // namespace Gameplay
