/*
 * Runs the battle result popup from the incoming result to the choice that leaves the battle.
 * OnSet stores the result and clears the last opening's state, so it has to come before OnShow,
 * which reports the result and starts the winning or losing panel's animation. That animation
 * sends messages to the panel's SoundStarVictory, whose gem moment calls back into the popup to
 * count the gems and then stop time. OnClickBtn closes the popup, lets time run again and passes
 * the choice on. RegisterScene builds the widgets and wires these parts together.
 */
#include "game/battle/ui/RewardPopupScene.h"

#include <exception>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/battle/flow/GamePlayUtils.h"
#include "game/battle/hooks/BattleProfile.h"
#include "game/battle/hooks/BattleScreens.h"
#include "game/battle/hooks/ScreenHooks.h"
#include "game/battle/state/StartGameData.h"
#include "game/battle/ui/FBX_Effect.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/ItemKind.h"
#include "game/foundation/Log.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/RewardItemUI.h"

namespace Gameplay {

namespace {

constexpr int kRewardEndGame = 0;  // the ads placement of the result popup

// Without a sound manager the popup simply stays silent.
void PlayUi(SoundManager::UI_SOUND sound) {
  if (SoundManager::Instance) SoundManager::Instance->PlayUISound(sound);
}

std::string Plus(int value) {
  std::string text = "+";
  text += std::to_string(value);
  return text;
}

}  // namespace

// ---- a panel's moments ----

void SoundStarVictory::PlaySoundStar(int i) {
  // The index comes from the animation's message, so it is checked against the slots. Slots
  // switched off by LayOutStars are skipped too: with two stars won, a message for slot 2 makes no
  // sound and no burst.
  if (i < 0 || i >= static_cast<int>(ListStart.size())) return;
  engine::GameObject* star = ListStart[static_cast<size_t>(i)].Get();
  if (!star || !star->activeSelf()) return;
  PlayUi(SoundManager::UI_SOUND::STAR);
  if (playEffect) playEffect(0, star->transform().position());
}

// Shows one sparkle per frame, so three points take three frames. The loop runs over a copy
// because the routine is suspended between points, and a change to the member list meanwhile would
// invalidate the iteration.
engine::Routine SoundStarVictory::IShowEffectVictory() {
  const std::vector<engine::Vec3> points = listEfxVictory;
  for (const engine::Vec3& point : points) {
    if (playEffect) playEffect(1, point);
    co_await engine::WaitEndOfFrame{};
  }
}

void SoundStarVictory::ShowEffectGem() {
  if (ShowEffecGemCallback) ShowEffecGemCallback();
}

// Turns the animation's named messages into calls. The sparkles are a routine and have to be
// started as one; calling the function alone would not tie it to the component. Unknown messages
// go on to the base class.
bool SoundStarVictory::HandleMessage(engine::MessageId id, const engine::MessageArg& arg) {
  static const engine::MessageId kStar("PlaySoundStar"), kSparkles("IShowEffectVictory"), kGem("ShowEffectGem");
  if (id == kStar) {
    PlaySoundStar(arg.Int());
  } else if (id == kSparkles) {
    StartCoroutine(IShowEffectVictory());
  } else if (id == kGem) {
    ShowEffectGem();
  } else {
    return Component::HandleMessage(id, arg);
  }
  return true;
}

// ---- the popup ----

void RewardPopupScene::OnSet(const std::any& datum) {
  callbackType = PopupCallbackType::Quit;
  left_ = false;
  // A fresh bonus for each opening; otherwise a video paid out in an earlier result would keep the
  // button off.
  bonus_ = RewardVideoBonus();
  if (GemBonusGo) GemBonusGo->SetActive(false);
  if (GemGo) GemGo->SetActive(false);
  data = nullptr;
  if (const auto* shared = std::any_cast<std::shared_ptr<RewardGamePlayData>>(&datum); shared && *shared) {
    data = *shared;
  } else if (const auto* plain = std::any_cast<RewardGamePlayData>(&datum)) {
    data = std::make_shared<RewardGamePlayData>(*plain);
  } else {
    Log::Error("[GamePlay] result popup opened without a result; showing the empty result");
  }
  if (myAnimVictory) myAnimVictory->SetActive(false);
  if (myAnimLose) myAnimLose->SetActive(false);
  // The callbacks hold a handle instead of `this`, so a gem moment that arrives after the popup is
  // gone does nothing.
  engine::Handle<RewardPopupScene> self(this);
  auto gem = [self] {
    if (self) self->HandleShowEffecGemCallback();
  };
  if (effectLose) effectLose->ShowEffecGemCallback = gem;
  if (effectVictory) effectVictory->ShowEffecGemCallback = gem;
}

void RewardPopupScene::OnEnable() {
  SetCanProcessBackKey(true);  // routed to the handler that does nothing
  if (SoundManager::Instance) SoundManager::Instance->StopBGMMusic();
}

void RewardPopupScene::OnShow() {
  // Fixes the amount the video pays. Without a result it stays empty, which is different from
  // zero: the grant then neither opens the gift popup nor pays.
  giftRewardVideo = data ? std::optional<int>(data->gem) : std::nullopt;
  if (RewardItem && giftRewardVideo)
    RewardItem->SetData(RewardEntry{0, *giftRewardVideo, static_cast<int>(ItemKind::Gem)});
  LoadUI();
}

// Reports the result, then sets up the widgets and starts the matching panel. The gem row is
// hidden again here and appears at the animation's gem moment, so the total written into its label
// first is not seen until the counter takes over.
void RewardPopupScene::LoadUI() {
  ReportResult();
  const int gem = data ? data->gem : 0;
  if (lbGem) lbGem->SetText(Plus(gem));
  if (GemGo) GemGo->SetActive(false);
  const bool victory = data && data->isVictory;
  // Replay is switched off only for a victory in hero trial; a lost trial can be played again.
  if (startBtn) startBtn->SetInteractable(!(victory && StartGameData::selectedMode() == GameMode::HERO_TRIAL));
  engine::GameObject* shown = victory ? myAnimVictory.Get() : myAnimLose.Get();
  engine::GameObject* hidden = victory ? myAnimLose.Get() : myAnimVictory.Get();
  if (victory) {
    EventManager::OnCompleteMap(StartGameData::selectedMapId(), data->numberStar);
    LayOutStars(data->numberStar);
  }
  // The other panel goes off first, so two results do not show together. The trigger comes after
  // activation, when the animator's object is on.
  if (hidden) hidden->SetActive(false);
  if (shown) {
    shown->SetActive(true);
    if (auto* animator = shown->GetComponent<engine::Animator>()) animator->SetTrigger("idle");
  }
  PlayUi(victory ? SoundManager::UI_SOUND::VICTORY : SoundManager::UI_SOUND::DEFEAT);
}

void RewardPopupScene::LayOutStars(int stars) {
  const auto& config = Data::BaseData::Instance().configMap;
  const StarLayout layout = RewardPopupRules::LayOutStars(stars, config.MaxNumberStarNormal, config.MaxNumberStarHard);
  if (starFakeGo) starFakeGo->SetActive(layout.showFake);
  // An index outside the picture list gives an empty path instead of reading past its end.
  auto picture = [this](int i) {
    return i >= 0 && i < static_cast<int>(listSpriteStar.size()) ? listSpriteStar[static_cast<size_t>(i)]
                                                                 : std::string();
  };
  // Walks every slot, including those not won, so stars from an earlier result are switched off
  // again. The backgrounds have their own bounds check because the two lists are separate.
  for (size_t k = 0; k < listStar.size(); ++k) {
    if (engine::Image* star = listStar[k].Get()) {
      star->gameObject().SetActive(static_cast<int>(k) < layout.shown);
      star->SetSpritePath(picture(layout.starPicture));
    }
    if (k < listStarBg.size())
      if (engine::Image* background = listStarBg[k].Get()) background->SetSpritePath(picture(layout.backgroundPicture));
  }
}

// Sends the analytics and keeps the count of failed plays per map. Each hook may be unset and is
// skipped on its own, so missing analytics do not stop the session's count. A standard exception
// is logged here and goes no further, which lets LoadUI carry on and show the popup.
void RewardPopupScene::ReportResult() {
  if (!data) return;
  try {
    IBattleAnalytics* analytics = ScreenHooks::analytics;
    IBattleSession* session = ScreenHooks::session;
    const auto& config = Data::BaseData::Instance().configMap;
    const int mode = static_cast<int>(StartGameData::selectedMode());
    const DifficultyType difficulty = StartGameData::selectedDifficulty();
    const int mapId = data->mapId;
    if (data->isVictory) {
      if (analytics) analytics->CompleteMap(mode, static_cast<int>(difficulty), mapId, data->gem);
      if (RewardPopupRules::IsTutorialComplete(*data) && analytics) analytics->CompleteTutorial();
      if (RewardPopupRules::IsFirstVictory(*data, difficulty, config.MaxNumberStarNormal, config.MaxNumberStarHard)) {
        // The winning play counts as well: after 2 failed plays the first victory is reported with
        // 3. The count is then reset to 0 for the map.
        const int fails = session ? session->FailedPlays(mapId) : 0;
        if (analytics)
          analytics->WinPercentage(mapId, fails + 1, difficulty == DifficultyType::NIGHTMARE ? "hard" : "normal");
        if (session) session->SetFailedPlays(mapId, 0);
      }
      return;
    }
    if (analytics) analytics->FailMap(mode, static_cast<int>(difficulty), mapId);
    int stored = data->previousStar;
    // When the result lacks the earlier stars, the profile's count stands in. If that is missing
    // or negative too, the defeat is not counted, since it cannot be judged.
    if (stored < 0 && BattleProfile::profile) stored = BattleProfile::profile->MapStar(mapId);
    if (session && stored >= 0 && RewardPopupRules::CountsAsFailedPlay(difficulty, stored, config.MaxNumberStarNormal))
      session->SetFailedPlays(mapId, session->FailedPlays(mapId) + 1);
  } catch (const std::exception& e) {
    Log::Exception(std::string("[GamePlay] result report failed: ") + e.what());
  }
}

// Runs at the panel's gem moment. The video button appears only if there are gems to pay again, an
// ad can be shown and the bonus is neither waiting nor paid.
void RewardPopupScene::HandleShowEffecGemCallback() {
  const int gem = data ? data->gem : 0;
  const bool ads = ScreenHooks::ads && ScreenHooks::ads->IsCanShowAds();
  if (GemBonusGo) GemBonusGo->SetActive(gem > 0 && ads && bonus_.CanPress());
  if (bonusButton) bonusButton->SetInteractable(bonus_.CanPress());
  if (GemGo) GemGo->SetActive(true);
  PlayUi(SoundManager::UI_SOUND::GEM_COUNT);
  // With nothing to count, time stops at once; otherwise ICountGems stops it after the last step.
  if (gem <= 0) {
    engine().time().SetTimeScale(0);
    return;
  }
  StartCoroutine(ICountGems(gem));
}

// Shows each step for 0.1 s and then the exact total, so 25 gems run from +0 to +18 in about a
// second and end on +25. Time is stopped last, after the final wait. Reading the last text relies
// on GemCountSteps returning at least one.
engine::Routine RewardPopupScene::ICountGems(int gem) {
  counting_ = true;
  const std::vector<std::string> steps = RewardPopupRules::GemCountSteps(gem);
  for (size_t i = 0; i + 1 < steps.size(); ++i) {
    if (lbGem) lbGem->SetText(steps[i]);
    co_await engine::WaitSeconds(0.1);
  }
  if (lbGem) lbGem->SetText(steps.back());
  counting_ = false;
  engine().time().SetTimeScale(0);
}

void RewardPopupScene::OnClickBtn(int i) {
  // One answer per popup: a second tap while it closes would leave twice.
  if (left_) return;
  left_ = true;
  // The buttons pass a PopupCallbackType as an int, so `i` has to be one of its values.
  callbackType = static_cast<PopupCallbackType>(i);
  // In hero trial both Quit and Continue lead to the trial's reward; Replay keeps its own meaning.
  if (StartGameData::selectedMode() == GameMode::HERO_TRIAL &&
      (callbackType == PopupCallbackType::Quit || callbackType == PopupCallbackType::Continue))
    callbackType = PopupCallbackType::RewardTrialHero;
  PlayUi(SoundManager::UI_SOUND::CONFIRM);
  BattleScreens::Get().Close();
  // The gem count left time at 0, so it is set running again before the end-of-battle step. The
  // pointer passed there is null if the popup was opened without a result.
  engine().time().SetTimeScale(1);
  GamePlayUtils::SaveDataEndGame(callbackType, data.get());
}

void RewardPopupScene::OnClickRewardVideoBtn() {
  // The bonus is marked as waiting before the ad is requested. An answer that arrives inside
  // ShowAds is therefore accepted, and a second tap during the video is refused.
  if (!bonus_.Press()) return;
  if (bonusButton) bonusButton->SetInteractable(false);
  IBattleAds* ads = ScreenHooks::ads;
  if (!ads) {
    // Without an ads service the press is answered as a failed video, which shows the notice and
    // makes the button pressable again.
    OnVideoAnswer(0);
    return;
  }
  engine::Handle<RewardPopupScene> self(this);
  // The ad may answer after the popup has closed; the handle then turns the answer into nothing.
  ads->ShowAds(kRewardEndGame, [self](int result) {
    if (self) self->OnVideoAnswer(result);
  });
}

void RewardPopupScene::OnVideoAnswer(int result) {
  IBattleScreens& screens = BattleScreens::Get();
  // The bonus decides what the answer means, and only Grant pays. For a result of 25 gems it opens
  // the gift popup with 25 and grants the session 25 more. A repeated answer comes back as Nothing
  // and changes no balance.
  switch (bonus_.Answer(result)) {
    case RewardVideoBonus::Outcome::NoVideo:
      screens.ShowNotice(LocalizeUtils::GetText("popup/no_video"));
      break;
    case RewardVideoBonus::Outcome::Skipped:
      screens.ShowNotice(LocalizeUtils::GetText("popup/skip_video"));
      break;
    case RewardVideoBonus::Outcome::Grant:
      if (giftRewardVideo) {
        screens.PopUp("RewardGiftPopupScene",
                      std::any(std::vector<RewardEntry>{{0, *giftRewardVideo, static_cast<int>(ItemKind::Gem)}}));
        if (IBattleSession* session = ScreenHooks::session) session->GrantGems(*giftRewardVideo);
      }
      if (GemBonusGo) GemBonusGo->SetActive(false);
      break;
    case RewardVideoBonus::Outcome::Nothing:
      break;
  }
  // A failed or skipped video turns the button on again. After a grant CanPress stays false, so it
  // remains off.
  if (bonusButton) bonusButton->SetInteractable(bonus_.CanPress());
}

namespace {

// Builds three slots and enters each star in the popup's list and in the panel's list in the same
// order, so slot k of the layout is also star k of the sound messages. The star is a child of its
// background, and switching it off leaves the dim slot visible.
engine::GameObject& StarRow(engine::Engine& e, engine::GameObject& panel, RewardPopupScene& popup,
                            SoundStarVictory& moments) {
  engine::GameObject& row = engine::CreateUiObject(e, "Stars", &panel, {360, 110});
  row.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 70});
  for (int k = 0; k < 3; ++k) {
    const std::string name = "Star_" + std::to_string(k);
    // The slots sit at -110, 0 and 110 from the row's centre, with the middle one raised by 12.
    const engine::Vec2 at{-110.0f + 110.0f * static_cast<float>(k), k == 1 ? 12.0f : 0.0f};
    engine::GameObject& slot =
        PopupWidgets::Panel(e, (name + "_bg").c_str(), row, at, {92, 92}, {0.3f, 0.3f, 0.35f, 1});
    // The star in its own colours over a dim one, which shows where a star was not won.
    auto& star = PopupWidgets::Panel(e, name.c_str(), slot, {0, 0}, {80, 80}, {1, 1, 1, 1});
    star.GetComponent<engine::Image>()->SetRaycastTarget(false);
    popup.listStarBg.push_back(slot.GetComponent<engine::Image>());
    popup.listStar.push_back(star.GetComponent<engine::Image>());
    moments.ListStart.push_back(&star);
    // The sparkle points repeat the layout in reference units: the centre {640, 360}, plus 40 for
    // the panel and 70 for the row, gives 470. The three points are {530, 470}, {640, 482} and
    // {750, 470}. Moving the panel or the row means changing these numbers as well.
    moments.listEfxVictory.push_back({640 + at.x, 470 + at.y, 0});
  }
  return row;
}

// Both results share this frame, 40 above the popup's centre. The controller path names the
// animation that drives the panel's moments.
engine::GameObject& ResultPanel(engine::Engine& e, engine::GameObject& root, const char* name, const char* title,
                                const char* controller, engine::Color color) {
  engine::GameObject& panel = PopupWidgets::Panel(e, name, root, {0, 40}, {620, 380}, color);
  PopupWidgets::Label(e, "Title", panel, {0, 150}, {560, 60}, LocalizeUtils::GetText(title), 44);
  panel.AddComponent<engine::Animator>().SetControllerPath(controller);
  return panel;
}

}  // namespace

// Registers the builder once; a second call returns early. The widgets are made when the builder
// runs, and the popup keeps handles to those it changes later.
void RewardPopupScene::RegisterScene(engine::Engine& engine) {
  if (engine.scenes().IsRegistered(kName)) return;
  engine.scenes().Register(kName, [](engine::Engine& e, engine::Scene&) {
    using namespace PopupWidgets;
    engine::Canvas& canvas = engine::CreateCanvas(e, kName, 40);
    PopupWidgets::ScaleWithScreen(canvas);
    engine::GameObject& root = canvas.gameObject();
    root.AddComponent<SSRoot>();
    auto& popup = root.AddComponent<RewardPopupScene>();
    engine::Handle<RewardPopupScene> self(&popup);

    engine::GameObject& victory =
        ResultPanel(e, root, "Victory", "battle/victory", "result_victory", {0.12f, 0.16f, 0.12f, 0.96f});
    auto& victoryMoments = victory.AddComponent<SoundStarVictory>();
    engine::GameObject& fake = Panel(e, "StarFake", victory, {0, 70}, {380, 124}, {0.45f, 0.2f, 0.5f, 0.8f});
    fake.SetActive(false);
    popup.starFakeGo = &fake;
    StarRow(e, victory, popup, victoryMoments);
    popup.myAnimVictory = &victory;
    popup.effectVictory = &victoryMoments;
    // The stars' bursts and the victory sparkles.
    engine::Handle<FBX_Effect> effects(&FBX_Effect::Build(e, &root));
    // Only the victory panel gets particle effects and a star list. The defeat panel has the same
    // component but neither of these, so star or sparkle messages do nothing there and its gem
    // moment still works.
    victoryMoments.playEffect = [effects](int index, engine::Vec3 at) {
      if (effects) effects->Show(index, at);
    };

    engine::GameObject& lose =
        ResultPanel(e, root, "Defeat", "battle/defeat", "result_defeat", {0.2f, 0.1f, 0.1f, 0.96f});
    popup.effectLose = &lose.AddComponent<SoundStarVictory>();
    popup.myAnimLose = &lose;

    // The gem counter and its tile, shown at the gem moment.
    engine::GameObject& gems = Panel(e, "Gems", root, {0, -60}, {360, 70}, {0, 0, 0, 0.35f});
    gems.GetComponent<engine::Image>()->SetRaycastTarget(false);
    engine::GameObject& tile = Panel(e, "GemTile", gems, {-120, 0}, {60, 60}, {0.25f, 0.6f, 0.9f, 1});
    auto& reward = tile.AddComponent<RewardItemUI>();
    // The tile's own image is handed to the reward widget before OnShow gives it the gem entry.
    reward.image = tile.GetComponent<engine::Image>();
    popup.RewardItem = &reward;
    popup.lbGem = &Label(e, "GemText", gems, {40, 0}, {220, 60}, "+0", 36);
    gems.SetActive(false);
    popup.GemGo = &gems;

    engine::Button& bonus = TextButton(e, "ButtonVideoBonus", root, {0, -120}, {420, 56},
                                       LocalizeUtils::GetText("battle/video_bonus"), {0.85f, 0.55f, 0.1f, 1}, [self] {
                                         if (self) self->OnClickRewardVideoBtn();
                                       });
    // Finds the caption that TextButton placed under the button.
    popup.GemBonusLb = bonus.gameObject().GetComponentInChildren<engine::Text>();
    popup.bonusButton = &bonus;
    // Hidden until the gem moment decides whether a video can be offered.
    bonus.gameObject().SetActive(false);
    popup.GemBonusGo = &bonus.gameObject();

    const engine::Color blue{0.2f, 0.45f, 0.8f, 1}, red{0.72f, 0.25f, 0.22f, 1}, green{0.2f, 0.6f, 0.3f, 1};
    // Makes a click action for each way of leaving, so the three buttons differ only in the type
    // they pass to OnClickBtn.
    auto leave = [self](PopupCallbackType type) {
      return [self, type] {
        if (self) self->OnClickBtn(static_cast<int>(type));
      };
    };
    TextButton(e, "ButtonQuit", root, {-200, -200}, {180, 64}, LocalizeUtils::GetText("battle/button_quit"), red,
               leave(PopupCallbackType::Quit));
    // Replay is the one leaving button the popup keeps a handle to, because LoadUI may switch it
    // off.
    popup.startBtn =
        &TextButton(e, "ButtonReplay", root, {0, -200}, {180, 64}, LocalizeUtils::GetText("battle/button_replay"), blue,
                    leave(PopupCallbackType::Replay));
    TextButton(e, "ButtonContinue", root, {200, -200}, {180, 64}, LocalizeUtils::GetText("battle/button_continue"),
               green, leave(PopupCallbackType::Continue));
  });
}

}  // namespace Gameplay
