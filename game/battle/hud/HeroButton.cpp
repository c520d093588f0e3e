/*
 * Drives one hero's portrait through the hero view that Hud() looks up from myHero. SetHero binds
 * the hero and must come before Init, which resets the display and joins the experience updates. A
 * press asks the hero to select itself, and its HeroSelected event then opens the portrait and
 * starts listening for the ground tap. Close ends that aiming, and UpdateDead and UpdateLock block
 * the portrait for a time.
 */
#include "game/battle/hud/HeroButton.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/battle/flow/HeroUtils.h"
#include "game/battle/hud/UIManager.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"

namespace Gameplay {

namespace {

void SetFill(engine::Handle<engine::Image>& image, float amount) {
  if (image) image->SetFillAmount(amount);
}

}  // namespace

void HeroButton::SetHero(BaseUnit* hero) {
  // Unsubscribes through listenedHero_, not myHero: myHero is a public field and may hold a unit
  // that has no hero view.
  if (IHeroHud* old = HeroHudHooks::Of(listenedHero_)) {
    old->HeroSelected().Remove(this, &HeroButton::Hero_HeroSelected);
    old->OnExpChange().Remove(this, &HeroButton::HandleOnUpExp);
  }
  // Cleared before the early return, so a unit without a view leaves nothing to unsubscribe from
  // later.
  listenedHero_ = nullptr;
  myHero = hero;
  IHeroHud* view = Hud();
  if (!view) return;
  id = view->Id();
  view->HeroSelected().Add(this, &HeroButton::Hero_HeroSelected);
  listenedHero_ = hero;
}

void HeroButton::OnDestroy() {
  DropAimListeners();
  SetHero(nullptr);
  maskFill_.Kill();
}

// ---- binding ----

void HeroButton::Init() {
  IHeroHud* view = Hud();
  if (!view) {
    gameObject().SetActive(false);
    return;
  }
  gameObject().SetActive(true);
  if (mySkill) {
    const std::vector<SkillButtonData> skills = view->GetInfoSkillsActive();
    if (skills.empty()) {
      Log::Warning("[GamePlay] hero " + std::to_string(view->Id()) + " has no active skill; no skill button");
      mySkill->SetCanSkill(false);
    } else {
      mySkill->SetCanSkill(true);
      // The first active skill gets the button; further ones in the list are not used.
      mySkill->Init(myHero, skills.front());
    }
  }
  if (heroIcon) heroIcon->SetSpritePath(view->Icon());
  SetGreyPortrait(false);
  SetFrame(0);
  SetFill(healthBar, 1);
  // A revival still pending from an earlier death would otherwise refill the health bar in the
  // middle of the new run.
  Invoke::InvokeCallbackUtils::EnsureInstance().CancelInvoke(this, &HeroButton::CanUseAgain);
  maskFill_.Kill();
  SetFill(mask, 0);
  isSelected = false;
  isAvailable = true;
  // Removing first keeps a single subscription when Init runs again for the same hero.
  view->OnExpChange().Remove(this, &HeroButton::HandleOnUpExp);
  view->OnExpChange().Add(this, &HeroButton::HandleOnUpExp);
  UpdateExpUpLevel();
}

// ---- experience and health ----

void HeroButton::UpdateExpUpLevel() {
  // The bar spans the experience between two level thresholds. With thresholds of 100 for level 1
  // and 250 for level 2, a level 2 hero holding 175 shows (175 - 100) / 150 = 0.5.
  IHeroHud* view = Hud();
  if (!view) return;
  const int lv = view->Level();
  if (level) level->SetText(std::to_string(lv));
  expUpLevel = static_cast<float>(HeroUtils::GetExpHeroUpLevel(lv));
  expCurrent = static_cast<float>(HeroUtils::GetExpHeroUpLevel(lv - 1));
  expRequireUpLevel = expUpLevel - expCurrent;
  HandleOnUpExp();
}

void HeroButton::HandleOnUpExp() {
  IHeroHud* view = Hud();
  if (!view || !expBar) return;
  // A hero of level 0 or below has no span to fill: the bar stays empty.
  if (!(expRequireUpLevel > 0)) {
    expBar->SetFillAmount(0);
    return;
  }
  const float share = (view->Exp() - expCurrent) / expRequireUpLevel;
  expBar->SetFillAmount(std::isfinite(share) ? share : 0);
}

void HeroButton::UpdateHealthUI(float healthAmount) {
  SetFill(healthBar, std::isfinite(healthAmount) ? healthAmount : 0);
}

void HeroButton::UpdateHealthUI() {
  if (IHeroHud* view = Hud()) UpdateHealthUI(view->HealthFraction());
}

void HeroButton::HandleOnTakeDamage(float, DamageType, AttackType, BaseUnit*, BaseUnit* victim) {
  if (IHeroHud* view = HeroHudHooks::Of(victim)) UpdateHealthUI(view->HealthFraction());
}

// ---- selecting and aiming ----

void HeroButton::OnPressed() {
  // isSelected is not changed here: Open sets it once the hero has answered with HeroSelected. A
  // press while selected cancels the aiming.
  IHeroHud* view = Hud();
  if (!isAvailable || !view) return;
  if (!isSelected) {
    view->SelectUnit();
    return;
  }
  EventManager::OnDeselectUnit(myHero);
  if (UIManager::Instance) UIManager::Instance->CloseCurrentUI(true);
}

void HeroButton::Hero_HeroSelected() {
  // Opening comes before subscribing, so on a first selection a UIStateChanged raised meanwhile
  // does not reach this button and close it. aiming_ stops a repeated selection from subscribing
  // twice.
  if (UIManager::Instance) UIManager::Instance->TryOpenUI(this);
  if (aiming_) return;
  aiming_ = true;
  EventManager::TargetDone.Add(this, &HeroButton::EventManager_TargetDone);
  EventManager::UIStateChanged.Add(this, &HeroButton::EventManager_UIStateChanged);
}

void HeroButton::Open() {
  isSelected = true;
  SetFrame(1);
}

void HeroButton::EventManager_TargetDone(engine::Vec3 position, bool isSuccess) {
  IHeroHud* view = Hud();
  // Depth is taken from y and the tap's own z is dropped: a tap at (3, 5) sends the hero to (3, 5,
  // 0.5). A failed tap moves nobody but still deselects.
  if (isSuccess && view) view->HandleOnSelectPosition({position.x, position.y, position.y / 10});
  EventManager::OnDeselectUnit(myHero);
}

void HeroButton::EventManager_UIStateChanged() { Close(); }

void HeroButton::Close() {
  SetFrame(0);
  isSelected = false;
  DropAimListeners();
}

void HeroButton::DropAimListeners() {
  if (!aiming_) return;
  aiming_ = false;
  EventManager::TargetDone.Remove(this, &HeroButton::EventManager_TargetDone);
  EventManager::UIStateChanged.Remove(this, &HeroButton::EventManager_UIStateChanged);
}

// ---- death, revival and stun ----

void HeroButton::UpdateDead(float time) {
  // A positive time is a death: the full mask empties over the wait and the portrait turns grey.
  // Otherwise the overlay is cleared for a revival.
  isAvailable = false;
  SetFrame(0);
  const bool wasSelected = isSelected;
  maskFill_.Kill();
  if (time > 0) {
    SetFill(mask, 1);
    if (mask) maskFill_ = engine::TweenFillAmount(engine().Service<engine::TweenManager>(), *mask, 0, time);
    SetGreyPortrait(true);
  } else {
    SetFill(mask, 0);
    SetGreyPortrait(false);
  }
  // A zero wait runs at once: a revival makes the portrait usable now.
  Invoke::InvokeCallbackUtils::EnsureInstance().Invoke(this, &HeroButton::CanUseAgain, time);
  if (wasSelected && UIManager::Instance) UIManager::Instance->CloseCurrentUI(true);
}

void HeroButton::CanUseAgain() {
  isAvailable = true;
  // Shows full health without asking the hero for its value.
  SetFill(healthBar, 1);
  SetGreyPortrait(false);
}

void HeroButton::UpdateLock() {
  if (lockGo) lockGo->SetActive(true);
  StartCoroutine(WatchStun());
}

engine::Routine HeroButton::WatchStun() {
  // The view is looked up again each frame, so a hero that is gone ends the loop too and the lock
  // still comes off.
  while (IHeroHud* view = Hud()) {
    if (!view->IsStun()) break;
    co_await engine::WaitEndOfFrame();
  }
  if (lockGo) lockGo->SetActive(false);
  if (btn) btn->SetInteractable(true);
}

void HeroButton::SetGreyPortrait(bool grey) {
  if (heroIcon) heroIcon->SetGrey(grey);
}

void HeroButton::SetFrame(int state) {
  // The state indexes frameState unchecked, so it must be 0 or 1. An empty path keeps the current
  // sprite.
  if (frame && !frameState[state].empty()) frame->SetSpritePath(frameState[state]);
}

}  // namespace Gameplay
