/*
 * Runs a hero's active skill button and the overlay that shows its waits. Init stores cleaned
 * skill data; a press opens aiming, and a successful ground tap hands the position to the hero.
 * The hero reports back through CompleteSkill, which spends a charge and schedules CanUseAgain.
 * Skills with several charges also run a repeating charge timer, with timeStackCurrent marking
 * when its present wait began. hasClick separates aiming from a cast already ordered, and most
 * ways of closing depend on it.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/battle/hud/HeroButton.h"
#include "game/battle/hud/UIManager.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"

namespace Gameplay {

namespace {

Invoke::InvokeCallbackUtils& Scheduler() { return Invoke::InvokeCallbackUtils::EnsureInstance(); }

void SetState(UI_STATE state) {
  if (UIManager::Instance) UIManager::Instance->SetUIState(state);
}

// A skill row of the heroes' side: fewer than one charge counts as one, a
// negative or broken wait as none.
SkillButtonData Sane(const SkillButtonData& d) {
  SkillButtonData s = d;
  // The negated comparisons here are also true for NaN, so a broken number is replaced as well. A
  // stack of 0 becomes 1.
  if (!(s.stack >= 1)) {
    Log::Warning("[GamePlay] skill with " + std::to_string(d.stack) + " charges; counted as one");
    s.stack = 1;
  }
  if (!(s.cooldown >= 0)) s.cooldown = 0;
  if (!(s.time_stack >= 0)) s.time_stack = 0;
  return s;
}

}  // namespace

// ---- the overlay ----

void SkillCooldown::OnDestroy() {
  fill_.Kill();
  flash_.Kill();
}

// Without an image there is no wait to measure, so the share left is 0.
float SkillCooldown::GetFillAmountCurrent() const { return img ? img->fillAmount() : 0; }

void SkillCooldown::SetSize(engine::Vec3 size) {
  if (auto* rect = GetComponent<engine::RectTransform>()) rect->SetSizeDelta({size.x, size.y});
}

void SkillCooldown::PlayCooldownAnimation(float time, float alpha, float fill) {
  if (!img) return;
  // Both tweens must stop: a flash still running would go on fading the new overlay's alpha.
  fill_.Kill();
  flash_.Kill();
  img->SetColor({0, 0, 0, alpha});
  img->SetFillAmount(fill);
  SetSize(cooldownSize);
  auto& tweens = engine().Service<engine::TweenManager>();
  engine::Handle<SkillCooldown> self(this);
  // Linear, so fill x the full wait is the time left (the cooldown cuts read it).
  fill_ = engine::TweenFillAmount(tweens, *img, 0, std::max(time, 0.0f));
  fill_.SetEase(engine::Ease::Linear);
  // The flash leaves the fill at 1 and only fades the alpha, so the fill measures time left just
  // while a wait is running.
  fill_.OnComplete([self] {
    if (!self || !self->img) return;
    engine::Image& image = *self->img;
    image.SetColor({1, 1, 1, 1});
    image.SetFillAmount(1);
    self->SetSize(cooldownFinishSize);
    self->flash_ = engine::TweenAlpha(self->engine().Service<engine::TweenManager>(), image, 0, 0.333f);
  });
}

// ---- setting up ----

void SkillButton::Awake() { OnButtonPressed.Add(this, &SkillButton::SkillButton_OnButtonPressed); }

void SkillButton::OnDestroy() {
  // Only this button's listeners go: the others of the battle keep theirs.
  OnButtonPressed.Remove(this, &SkillButton::SkillButton_OnButtonPressed);
  Listen(false);
  // Listen(false) merely lowers a flag, so the real unsubscribing has to happen here.
  EventManager::TargetDone.Remove(this, &SkillButton::EventManager_TargetDone);
  EventManager::UIStateChanged.Remove(this, &SkillButton::EventManager_UIStateChanged);
  if (Invoke::InvokeCallbackUtils::Instance) Invoke::InvokeCallbackUtils::Instance->CancelInvoke(this);
  hero = nullptr;
  hasData_ = false;
}

void SkillButton::Init(BaseUnit* myHero, const SkillButtonData& skillData) {
  // Data goes in first, because the private Init returns early without it.
  SetData(myHero, &skillData);
  Init();
}

void SkillButton::SetData(BaseUnit* myHero, const SkillButtonData* skillData) {
  isAvailable = true;
  isSelected = false;
  hero = myHero;
  hasData_ = skillData != nullptr;
  if (!skillData) return;
  data = Sane(*skillData);
  if (IHeroHud* view = Hud(); view && myImage) myImage->SetSpritePath(PathUtils::HeroSkillIcon(view->Id(), 0));
  if (selectedGo) selectedGo->SetActive(false);
  // Starts with full charges, so the UpdateStackUI call in Init writes the number without starting
  // an overlay.
  stackCurrent = data.stack;
  if (stackCurrent > 1) isFastCooldown = true;
  SetCooldown(data.cooldown);
}

void SkillButton::Init() {
  if (!hasData_) return;
  if (stackLb && stackLb->gameObject().parent()) stackLb->gameObject().parent()->SetActive(data.stack > 1);
  SetGreyIcon(false);
  isAvailable = true;
  UpdateStackUI(data.cooldown);
  isFirstInit = true;
}

// A deactivated button also ignores UpdateDead, which checks activeInHierarchy.
void SkillButton::SetCanSkill(bool canSkill) { gameObject().SetActive(canSkill); }

void SkillButton::SetImage(const std::string& sprite) {
  if (myImage) myImage->SetSpritePath(sprite);
}

// ---- selecting and casting ----

void SkillButton::OnPressed() {
  IHeroHud* view = Hud();
  if (!isAvailable || !hasData_ || !view) return;
  if (isSelected) {
    // Close stops the listening before the state turns FREE. A UIStateChanged raised by that
    // change is then ignored and does not cancel the selection a second time.
    Close();
    // After the tap the button stays selected until the hero completes the skill; a press in that
    // span cancels the cast itself.
    if (hasClick) UpdateCancelSkill();
    SetState(UI_STATE::FREE);
    view->CancelSelectSkillHero();
    return;
  }
  if (UIManager::Instance) UIManager::Instance->CloseCurrentUI(false);
  Open();
  // Makes the other skill buttons give up their aiming; this one ignores its own call.
  OnButtonPressed.Invoke(this);
}

void SkillButton::Open() {
  IHeroHud* view = Hud();
  if (!view) return;
  EventManager::OnDeselectUnit(UIManager::Instance ? UIManager::Instance->currentUnit : nullptr);
  hasClick = false;
  BaseSkillHero* skill = view->GetSkillCurrent();
  if (selectedGo) selectedGo->SetActive(true);
  isSelected = true;
  SetState(UI_STATE::TARGET);
  // Listening starts after the switch to TARGET, so that switch cannot close the button it belongs
  // to.
  Listen(true);
  view->SelectSkillHero();
  OnSelected.Invoke(skill);
}

void SkillButton::SkillButton_OnButtonPressed(SkillButton* button) {
  // A button whose target was already tapped is left alone, since its cast is under way.
  if (button != this && isSelected && !hasClick) Close();
}

void SkillButton::EventManager_TargetDone(engine::Vec3 position, bool isSuccess) {
  // A failed tap keeps the button aiming.
  if (!listening_ || !isSuccess) return;
  // Set before Skill, so that UpdateComplete sees the tap even if the hero completes the skill
  // inside that call.
  hasClick = true;
  Listen(false);
  if (IHeroHud* view = Hud()) view->Skill(position);
}

void SkillButton::EventManager_UIStateChanged() {
  if (!listening_ || hasClick) return;
  Close();
  if (IHeroHud* view = Hud()) view->CancelSelectSkillHero();
}

void SkillButton::Close() {
  // hasClick is deliberately not reset: OnPressed and UpdateDead read it after closing to tell
  // aiming from a cast.
  isSelected = false;
  if (selectedGo) selectedGo->SetActive(false);
  Listen(false);
}

void SkillButton::UpdateCancelSkill() {
  Close();
  if (IHeroHud* view = Hud()) view->CancelSkill();
  isFastCooldown = false;
}

// The handlers stay subscribed and heed `listening_`: the hubs copy their
// lists on every change, and the button reopens itself between charges. A
// battle's end clears the hubs; the next listen subscribes again.
void SkillButton::Listen(bool on) {
  listening_ = on;
  if (!on) return;
  EventManager::TargetDone.AddOnce(this, &SkillButton::EventManager_TargetDone);
  EventManager::UIStateChanged.AddOnce(this, &SkillButton::EventManager_UIStateChanged);
}

// ---- after a cast ----

void SkillButton::UpdateComplete() {
  if (!hasData_) return;
  isSelected = true;
  if (hasClick) Close();
  isAvailable = false;
  // Tested before the charge is taken, so more than 1 means another cast remains. The button then
  // waits the short time_stack and may select itself again.
  if (stackCurrent > 1) {
    isFastCooldown = true;
    SetCooldown(data.time_stack);
    CooldownComplete = Delegate<>(this, &SkillButton::HandleAutoSelectSkill);
  } else {
    SetCooldown(data.cooldown);
    CooldownComplete = nullptr;
  }
  // Take 3 charges, a cooldown of 10 and a time_stack of 1. The first two casts each wait 1
  // second. If the third comes 4 seconds after the first, it waits 10 - 4 = 6, until the charge
  // timer brings one back.
  if (data.stack > 1) {
    // The timer starts on a cast from full charges. Later casts leave it running, or the charge
    // already on its way would be delayed.
    if (data.stack <= stackCurrent) {
      timeStackCurrent = Now();
      Scheduler().CancelInvoke(this, &SkillButton::IEIncrementStack);
      Scheduler().InvokeRepeating(this, &SkillButton::IEIncrementStack, data.cooldown, data.cooldown);
    }
    // The last charge: wait for the charge timer, not a whole cooldown.
    if (cooldown > data.time_stack) SetCooldown(GetCooldownRemain(timeStackCurrent, cooldown));
  }
  stackCurrent = std::max(stackCurrent - 1, 0.0f);
  if (stackCurrent <= 0) isFastCooldown = false;
  UpdateStackUI(cooldown);
  // A leftover CanUseAgain would end this wait early.
  Scheduler().CancelInvoke(this, &SkillButton::CanUseAgain);
  Scheduler().Invoke(this, &SkillButton::CanUseAgain, cooldown);
  if (stackCurrent > 0) return;
  SetGreyIcon(true);
  if (IHeroHud* view = Hud()) view->UseAllSkillStack();
}

void SkillButton::IEIncrementStack() {
  // The timer keeps repeating when the charges are full; the clamp holds the count at the maximum.
  stackCurrent = std::clamp(stackCurrent + 1, 0.0f, data.stack);
  UpdateStackUI(data.cooldown);
  timeStackCurrent = Now();
}

void SkillButton::UpdateStackUI(float t) {
  if (stackLb) stackLb->SetText(std::to_string(static_cast<int>(stackCurrent)));
  // At full charges no overlay is started. Otherwise it begins full and runs down over t seconds.
  if (stackCurrent < data.stack) PlayCooldownAnim(t, stackCurrent > 0, 1);
}

float SkillButton::GetCooldownRemain(double since, float wait) const {
  // The subtraction is done in double and only the difference is narrowed, so precision does not
  // suffer as the clock grows. The wait must be at least 0 for the clamp, which Sane ensures for
  // the stored waits.
  return std::clamp(wait - static_cast<float>(Now() - since), 0.0f, wait);
}

void SkillButton::CanUseAgain() {
  // Must be set before the callback, because HandleAutoSelectSkill checks it.
  isAvailable = true;
  SetGreyIcon(false);
  if (CooldownComplete) CooldownComplete();
}

void SkillButton::HandleAutoSelectSkill() {
  IHeroHud* view = Hud();
  if (view && view->CheckCanAutoSelectSkill() && isAvailable) {
    // A completion without a tap leaves the button selected; it is then closed instead of opened
    // again.
    if (isSelected) {
      Close();
      SetState(UI_STATE::FREE);
    } else {
      if (UIManager::Instance) UIManager::Instance->CloseCurrentUI(false);
      Open();
      OnButtonPressed.Invoke(this);
    }
  }
  // The short wait is over, so the overlay now shows what is left of the charge timer.
  UpdateStackUI(GetCooldownRemain(timeStackCurrent, data.cooldown));
}

// ---- changed waits, death and stun ----

void SkillButton::UpdateTimeCooldownRemain(float time, float fillAmound) {
  // A ready button has no wait to change: the overlay just runs out in 0.2 seconds.
  if (isAvailable) {
    Scheduler().CancelInvoke(this, &SkillButton::CanUseAgain);
    PlayCooldownAnim(0.2f, stackCurrent > 0, fillAmound);
    return;
  }
  // A cut past zero ends the wait now.
  time = std::max(time, 0.0f);
  if (stackLb) stackLb->SetText(std::to_string(static_cast<int>(stackCurrent)));
  // The caller passes time and fill as a pair; the overlay starts at that share and empties over
  // that time. The charge timer is not touched.
  if (stackCurrent < data.stack) PlayCooldownAnim(time, stackCurrent > 0, fillAmound);
  Scheduler().CancelInvoke(this, &SkillButton::CanUseAgain);
  Scheduler().Invoke(this, &SkillButton::CanUseAgain, time);
}

void SkillButton::UpdateDead(float time) {
  if (!gameObject().activeInHierarchy() || !hero || !hasData_) return;
  isAvailable = false;
  if (selectedGo) selectedGo->SetActive(false);
  // Death and revival both give back the full set of charges.
  stackCurrent = data.stack;
  const bool wasSelected = isSelected;
  if (time > 0) {
    SetGreyIcon(true);
    UpdateCooldownDead(time, 1);
  } else {
    // Set before the call below, which then takes its ready branch: it cancels the CanUseAgain
    // left from the death and clears the overlay.
    isAvailable = true;
    SetGreyIcon(false);
    UpdateTimeCooldownRemain(0.1f, skillCooldown ? skillCooldown->GetFillAmountCurrent() : 0);
  }
  if (!wasSelected) return;
  Close();
  // A cast already ordered is cancelled through the hero, while plain aiming just frees the HUD.
  if (hasClick)
    UpdateCancelSkill();
  else
    SetState(UI_STATE::FREE);
}

void SkillButton::UpdateCooldownDead(float time, float fill) {
  // The charges were refilled by UpdateDead, so the charge timer has nothing left to bring back.
  Scheduler().CancelInvoke(this, &SkillButton::IEIncrementStack);
  if (stackLb) stackLb->SetText(std::to_string(static_cast<int>(stackCurrent)));
  Scheduler().CancelInvoke(this, &SkillButton::CanUseAgain);
  Scheduler().Invoke(this, &SkillButton::CanUseAgain, time);
  if (skillCooldown) skillCooldown->PlayCooldownAnimation(time, 0.7f, fill);
}

void SkillButton::UpdateLock() {
  if (lockGo) lockGo->SetActive(true);
  engine::Handle<SkillButton> self(this);
  // The handle is passed as a parameter, not captured: parameters live in the coroutine's frame,
  // while captures would vanish with the temporary lambda at the first suspension.
  StartCoroutine([](engine::Handle<SkillButton> button) -> engine::Routine {
    // The button can be destroyed between frames, so the handle is tested on each pass and once
    // more after the loop. Silence holds the lock as well as stun.
    while (button) {
      IHeroHud* view = button->Hud();
      if (!view || !(view->IsStun() || view->IsSilent())) break;
      co_await engine::WaitEndOfFrame();
    }
    if (!button) co_return;
    if (button->lockGo) button->lockGo->SetActive(false);
    if (button->btn) button->btn->SetInteractable(true);
  }(self));
}

void SkillButton::PlayCooldownAnim(float t, bool isActive, float fill) {
  // The overlay is lighter while a charge is left to cast and darker when none is.
  if (skillCooldown) skillCooldown->PlayCooldownAnimation(t, isActive ? 0.4f : 0.7f, fill);
}

void SkillButton::SetGreyIcon(bool grey) {
  if (myImage) myImage->SetGrey(grey);
}

double SkillButton::Now() const { return engine().time().time(); }

}  // namespace Gameplay
