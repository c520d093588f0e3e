/*
 * Runs a loading screen on two independent tracks that share the pacing clock and the generation
 * number. IEProgress only draws the fake progress, while IETimeOut decides when the showing ends
 * and calls Complete, which hides the root and runs the caller's callback. A Show method must come
 * first, since it starts a new generation and resets the clock; UpdateProgress and
 * UpdateTimeRemain then adjust the running showing. When the lock scene asks to ignore loading,
 * both tracks are skipped and the showing completes straight away.
 */
#include "game/profile/startup/LoadingBar.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiTweens.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/events/WaitUtils.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/Setting.h"

namespace {

bool IgnoreLoading() { return LockScene::Instance && LockScene::Instance->IgnoreLoading; }

void SetActive(engine::Handle<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

template <class G>
void SetGraphicActive(engine::Handle<G>& graphic, bool active) {
  if (graphic) graphic->gameObject().SetActive(active);
}

}  // namespace

void LoadingHeroItemUI::SetData(int heroId) {
  if (heroId < 0) {
    if (heroGo) heroGo->SetActive(false);
    return;
  }
  if (heroGo) heroGo->SetActive(true);
  if (imgHero) imgHero->SetSprite(Data::BaseData::Instance().GetImageFromResources(PathUtils::HeroLargeIcon(heroId), true));
  // A hero the player does not own gives null here; the slot then keeps its picture but shows an
  // empty level.
  const Data::HeroItem* hero = BaseUser::Instance().InfoData().GetHeroItem(heroId);
  if (lbLevel) lbLevel->SetText(hero ? std::to_string(hero->Level) : std::string());
}

LoadingBar::~LoadingBar() {
  if (Instance == this) Instance = nullptr;
}

void LoadingBar::Awake() {
  // The newest bar takes over the singleton. That is why OnDestroy and the destructor clear
  // Instance only if it still points at themselves: an older bar going away must not unset a newer
  // one.
  Instance = this;
  engine().scenes().DontDestroyOnLoad(gameObject());
}

void LoadingBar::Start() {
  if (layoutHeroBg) colorBg = layoutHeroBg->color();
  // A showing asked for before the first frame stays shown.
  if (generation_ == 0) SetActive(rootGo, false);
}

void LoadingBar::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

bool LoadingBar::IsShowLoading() const { return rootGo && rootGo->activeSelf(); }

float LoadingBar::FillScale() const { return imgLoadingBar ? imgLoadingBar->transform().localScale().x : 0; }

void LoadingBar::BeginShowing(std::function<void()> onComplete) {
  // The number goes up before anything else happens, so waits left from the previous showing are
  // stale from here on. The first showing is 1, which leaves 0 to mean "never shown" in Start and
  // "nothing armed" in completionArmed_.
  ++generation_;
  OnLoadingComplete = std::move(onComplete);
}

void LoadingBar::ShowLoadingMainMenu(float pacing, float timeOut, std::function<void()> onComplete) {
  BeginShowing(std::move(onComplete));
  // In this mode the callback can run before the Show call returns, so a caller must have its own
  // state ready beforehand.
  if (IgnoreLoading()) return Complete(generation_);
  SetActive(rootGo, true);
  SetGraphicActive(lbInfo, false);
  SetGraphicActive(imageBg, false);
  SetActive(layoutHeroGo, false);
  StartProgress(pacing, timeOut, false);
  SetActive(logoGo, false);
}

void LoadingBar::ShowLoadingGamePlay(float pacing, float timeOut, std::function<void()> onComplete) {
  BeginShowing(std::move(onComplete));
  if (IgnoreLoading()) return Complete(generation_);
  SetActive(rootGo, true);
  SetGraphicActive(lbInfo, true);
  SetGraphicActive(imageBg, true);
  SetActive(layoutHeroGo, true);
  SetActive(logoGo, true);
  if (lbInfo) lbInfo->SetText(LocalizeUtils::GetText("tips/loading_" + std::to_string(RandomUtils::Range(0, 3))));
  // Complete fades this image to alpha 0, so each battle showing puts the alpha back to 1 over the
  // remembered colour.
  if (layoutHeroBg) layoutHeroBg->SetColor({colorBg.r, colorBg.g, colorBg.b, 1});
  if (layoutHeroGo) {
    std::vector<LoadingHeroItemUI*> items;
    // The true argument includes inactive objects. SetData hides a slot by deactivating the very
    // object its component sits on, so without it a slot hidden once would never be found and
    // filled again.
    layoutHeroGo->GetComponentsInChildren<LoadingHeroItemUI>(items, true);
    int slot = 0;
    for (LoadingHeroItemUI* item : items) item->SetData(BaseUser::Instance().SettingData().GetSelectedHero(slot++));
  }
  StartProgress(pacing, timeOut, false);
}

void LoadingBar::StartProgress(float pacing, float timeOut, bool showText) {
  if (IgnoreLoading()) return Complete(generation_);
  SetActive(rootGo, true);
  time = pacing;
  timeCurrent = 0;
  timeFake = 0;
  progressCurrent = 0;
  progressPrevious = 0;
  // This is the starting target; a caller that wants another one has to call UpdateProgress after
  // the Show method, or it is overwritten here.
  progress = 70;
  if (lbText) lbText->SetEnabled(showText);
  // Only the drawing routine is stopped. Old time-outs keep running and are turned away by their
  // generation.
  if (progressRoutine_) StopCoroutine(progressRoutine_);
  progressRoutine_ = StartCoroutine(IEProgress());
  ArmTimeOut(timeOut);
}

// Makes time - timeCurrent equal to remain by moving whichever side keeps the clock from running
// backwards. With time 15 and timeCurrent 4, a remain of 1 jumps timeCurrent to 14, while a remain
// of 20 stretches time to 24. The new time-out is added to those already armed for this showing
// and cancels none, so the first to end schedules the completion.
void LoadingBar::UpdateTimeRemain(float remain) {
  if (remain < time - timeCurrent)
    timeCurrent = time - remain;
  else
    time = timeCurrent + remain;
  timeCurrent = std::max(timeCurrent, 0.0f);
  ArmTimeOut(remain);
}

void LoadingBar::ArmTimeOut(float seconds) { StartCoroutine(IETimeOut(generation_, seconds)); }

void LoadingBar::ShowFill(float scale, int percent) {
  if (imgLoadingBar) {
    engine::Vec3 s = imgLoadingBar->transform().localScale();
    s.x = std::clamp(scale, 0.0f, 1.0f);
    imgLoadingBar->transform().SetLocalScale(s);
  }
  if (lbText) lbText->SetText(std::to_string(percent) + "%");
}

// Reads the clock and target afresh on each step, so changes by callers take effect at the next
// one. It keeps going past the pacing time while the target is below 100, and reaching the end
// only fills the bar: hiding it is left to the time-out.
engine::Routine LoadingBar::IEProgress() {
  // A pacing time of 0 or less ends the pacing at once instead of dividing by it.
  while ((timeCurrent < time || progress < 100) && time > 0) {
    // The upper bound follows the elapsed share of the target: target 60 at 5 of 15 seconds gives
    // 20. If the progress is already 20, the bound becomes 21, so the range never turns upside
    // down.
    maxRandomProgress = std::max(progressCurrent + 1, static_cast<int>(progress * timeCurrent / time));
    progressCurrent = RandomUtils::Range(progressCurrent, maxRandomProgress);
    timeFake = RandomUtils::Range(0.0f, 0.3f);
    timeCurrent += timeFake;
    if (progressPrevious <= static_cast<float>(progressCurrent)) {
      progressPrevious = static_cast<float>(progressCurrent);
      // The cap matters once the clock has passed the pacing time: target 70 at 30 of 15 seconds
      // gives a bound of 140, yet the text stops at 100% and ShowFill clamps the scale to 1.
      ShowFill(progressCurrent / 100.0f, std::min(progressCurrent, 100));
    }
    const Wait::WaitUtils::SharedWait step = Wait::WaitUtils::Wait(timeFake);
    co_await step;
  }
  ShowFill(1, 100);
  const Wait::WaitUtils::SharedWait last = Wait::WaitUtils::Wait(0.5f);
  co_await last;
}

// For example, if UpdateTimeRemain(1) is called 5 seconds into a showing with a longer time-out,
// this wait ends at 6 seconds and Complete runs at 7. The generation is tested again after the
// delay because a new showing may have begun during it.
engine::Routine LoadingBar::IETimeOut(uint32_t generation, float seconds) {
  const Wait::WaitUtils::SharedWait wait = Wait::WaitUtils::Wait(seconds);
  co_await wait;
  // A time-out of an earlier showing, one after the bar hid, or a second one
  // while the completion is already scheduled, does nothing.
  if (generation != generation_ || !IsShowLoading() || completionArmed_ == generation) co_return;
  completionArmed_ = generation;
  const Wait::WaitUtils::SharedWait delay = Wait::WaitUtils::Wait(kCompleteDelay);
  co_await delay;
  if (generation == generation_) Complete(generation);
}

void LoadingBar::Complete(uint32_t generation) {
  ShowFill(1, 100);
  // Shared by the immediate and the faded ending. The handle and generation are checked when it
  // runs, since the bar may be destroyed or shown again while the fade plays.
  auto finish = [self = engine::Handle<LoadingBar>(this), generation] {
    if (!self || generation != self->generation_) return;
    SetActive(self->rootGo, false);
    if (self->OnLoadingComplete) {
      std::function<void()> callback = self->OnLoadingComplete;  // it may start another showing
      callback();
    }
  };
  // The hero row is active only in a battle showing, so that one fades out first; a main menu
  // showing, which switches the row off, finishes at once.
  if (layoutHeroBg && layoutHeroBg->gameObject().activeInHierarchy()) {
    colorBg.a = 0;
    engine::TweenColor(engine().Service<engine::TweenManager>(), *layoutHeroBg, colorBg, kFadeSeconds)
        .OnComplete(finish);
    return;
  }
  finish();
}

LoadingBar& LoadingBar::Create(engine::Engine& e) {
  if (Instance) return *Instance;
  engine::Canvas& canvas = engine::CreateCanvas(e, "LoadingBar", 900);
  engine::GameObject& holder = canvas.gameObject();
  auto& bar = holder.AddComponent<LoadingBar>();

  // All visuals hang under this child while the component sits on the holder. Hiding the root
  // therefore leaves the bar itself active and able to run the routines of the next showing.
  engine::GameObject& root = engine::CreateUiObject(e, "Root", &holder);
  root.GetComponent<engine::RectTransform>()->StretchToParent();
  bar.rootGo = &root;
  engine::GameObject& background = engine::CreateUiObject(e, "Background", &root);
  background.GetComponent<engine::RectTransform>()->StretchToParent();
  bar.imageBg = &background.AddComponent<engine::Image>();
  bar.imageBg->SetColor({0.08f, 0.1f, 0.14f, 1});

  engine::GameObject& logo = engine::CreateUiObject(e, "Logo", &root, {400, 120});
  logo.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 220});
  logo.AddComponent<engine::Text>().SetText("Lane Defence");

  engine::GameObject& heroRow = engine::CreateUiObject(e, "LayoutHero", &root, {640, 220});
  heroRow.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 40});
  bar.layoutHeroBg = &heroRow.AddComponent<engine::Image>();
  bar.layoutHeroBg->SetColor({0.2f, 0.16f, 0.3f, 1});
  // Three slots of 180 with two gaps of 20 take 580 of the row's 640; a fourth would need 780.
  heroRow.AddComponent<engine::HorizontalLayoutGroup>().SetSpacing(20);
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& slot = engine::CreateUiObject(e, "Hero" + std::to_string(i), &heroRow, {180, 200});
    auto& item = slot.AddComponent<LoadingHeroItemUI>();
    item.heroGo = &slot;
    item.imgHero = &slot.AddComponent<engine::Image>();
    engine::GameObject& level = engine::CreateUiObject(e, "Level", &slot, {180, 40});
    level.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -80});
    item.lbLevel = &level.AddComponent<engine::Text>();
  }
  bar.layoutHeroGo = &heroRow;
  bar.logoGo = &logo;

  engine::GameObject& track = engine::CreateUiObject(e, "Track", &root, {800, 32});
  track.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -200});
  track.AddComponent<engine::Image>().SetColor({0.2f, 0.2f, 0.2f, 1});
  engine::GameObject& fill = engine::CreateUiObject(e, "Fill", &track, {800, 32});
  // Scaled from its left edge, so the fill grows rightwards with the progress.
  fill.GetComponent<engine::RectTransform>()->SetPivot({0, 0.5f});
  // Half of the track's width of 800, which puts the fill's left pivot on the track's left edge.
  // At scale 0.25 the fill covers 200 units, from -400 to -200. Change the two widths and this
  // offset together.
  fill.GetComponent<engine::RectTransform>()->SetAnchoredPosition({-400, 0});
  bar.imgLoadingBar = &fill.AddComponent<engine::Image>();
  bar.imgLoadingBar->SetColor({0.95f, 0.75f, 0.2f, 1});
  fill.transform().SetLocalScale(engine::Vec3{0, 1, 1});

  engine::GameObject& percent = engine::CreateUiObject(e, "Percent", &track, {120, 32});
  bar.lbText = &percent.AddComponent<engine::Text>();
  engine::GameObject& tip = engine::CreateUiObject(e, "Tip", &root, {900, 60});
  tip.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -260});
  bar.lbInfo = &tip.AddComponent<engine::Text>();
  return bar;
}
