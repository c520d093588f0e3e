// A hero's portrait in the HUD and its active skill's button. The portrait
// shows the hero's health and experience, a respawn mask while it is dead and
// a lock while it is stunned; pressing it aims the hero (the next ground tap
// sends it there). The hero's own code drives the displays by calling them.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"
#include "game/battle/hooks/HeroHudHooks.h"
#include "game/battle/hud/UIGameplay.h"
#include "game/foundation/events/Delegate.h"

class BaseSkillHero;
class BaseUnit;
// The units' combat enumerations (their values travel as int).
enum class DamageType;
enum class AttackType;

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Gameplay {

// The radial overlay of a skill's wait: its fill is the share still to go.
class SkillCooldown : public engine::ComponentT<SkillCooldown> {
 public:
  static constexpr engine::Vec3 cooldownSize{90, 90, 0};
  static constexpr engine::Vec3 cooldownFinishSize{112, 112, 0};
  engine::Handle<engine::Image> img;

  void OnDestroy() override;
  // Runs the fill from `fill` to 0 over `time` seconds of battle time, black
  // at `alpha`, then a short white flash.
  void PlayCooldownAnimation(float time, float alpha, float fill);
  float GetFillAmountCurrent() const;
  // The callers' measure of the time left on a wait of t seconds.
  float GetCooldownCurrent(float cooldown) const { return GetFillAmountCurrent() * cooldown; }

 private:
  void SetSize(engine::Vec3 size);
  engine::Tween fill_, flash_;
};

// A hero's active skill: a press selects it for aiming, the next ground tap
// casts it, then its wait runs. Skills with several charges get one back
// every cooldown and are usable again after a short wait, selecting
// themselves again when the hero allows.
class SkillButton : public engine::ComponentT<SkillButton> {
 public:
  // A skill picked for aiming (its area is shown until the target tap).
  static inline MulticastDelegate<BaseSkillHero*> OnSelected;
  static inline MulticastDelegate<SkillButton*> OnButtonPressed;

  engine::Handle<engine::Text> stackLb;
  engine::Handle<engine::Image> myImage;
  engine::Handle<engine::GameObject> lockGo;
  engine::Handle<engine::Button> btn;
  engine::Handle<engine::GameObject> selectedGo;
  engine::Handle<SkillCooldown> skillCooldown;
  bool isAvailable = true;
  BaseUnit* hero = nullptr;
  SkillButtonData data;
  bool isSelected = false;
  bool hasClick = false;
  bool isFastCooldown = false;
  float cooldown = 0;
  float stackCurrent = 0;
  double timeStackCurrent = 0;
  Delegate<> CooldownComplete;
  bool isFirstInit = false;

  void Awake() override;
  void OnDestroy() override;

  void Init(BaseUnit* myHero, const SkillButtonData& skillData);
  void OnPressed();
  // Called by the hero.
  void CompleteSkill() { UpdateComplete(); }
  void CancelSkill() { UpdateCancelSkill(); }
  void UpdateDead(float time);
  void UpdateLock();
  void SetCanSkill(bool canSkill);
  void SetImage(const std::string& sprite);
  void UpdateTimeCooldownRemain(float time, float fillAmound);
  bool HasData() const { return hasData_; }

 private:
  void SetData(BaseUnit* myHero, const SkillButtonData* skillData);
  void Init();
  void SetCooldown(float t) { cooldown = t; }
  void Open();
  void Close();
  void UpdateComplete();
  void UpdateCancelSkill();
  void IEIncrementStack();
  void UpdateStackUI(float t);
  void CanUseAgain();
  void HandleAutoSelectSkill();
  float GetCooldownRemain(double since, float wait) const;
  void PlayCooldownAnim(float t, bool isActive, float fill);
  void UpdateCooldownDead(float time, float fill);
  void SkillButton_OnButtonPressed(SkillButton* button);
  void EventManager_TargetDone(engine::Vec3 position, bool isSuccess);
  void EventManager_UIStateChanged();
  void SetGreyIcon(bool grey);
  void Listen(bool on);
  double Now() const;
  IHeroHud* Hud() const { return HeroHudHooks::Of(hero); }
  bool hasData_ = false, listening_ = false;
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
  // A combat handler (a unit's OnTakeDamage): the bar shows the hit unit's
  // health share. Nothing binds it; a unit without a hero view is ignored.
  void HandleOnTakeDamage(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);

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
