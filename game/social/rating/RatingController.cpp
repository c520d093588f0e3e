/*
 * Builds the rating prompt and decides when its panel is visible. The holder carrying the
 * controller stays separate from the veil that go points to, so hiding the panel does not disable
 * the controller. Enabling the holder leads to SetData, at once or after the delay, which asks
 * RatingService whether this kind is due. The buttons and OnDisable then settle the prompt, with
 * canResetRating marking one that was shown but not answered.
 */
#include "game/social/rating/RatingController.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/foundation/events/EventDispatcher.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/quests/events/EventRecords.h"
#include "game/shop/ShopWidgets.h"
#include "game/social/SocialUtils.h"

namespace {

namespace PW = Gameplay::PopupWidgets;

}  // namespace

RatingController& RatingController::Build(engine::GameObject& parent, RatingType type, float delay, bool switchOn) {
  engine::Engine& e = parent.engine();
  engine::GameObject& holder = PW::Part(e, "RatingPrompt", parent, {0, 0}, {1280, 720});
  holder.SetActive(false);  // enabled once its panel is there
  auto& rating = holder.AddComponent<RatingController>();
  rating.ratingType = type;
  rating.timeDelay = delay;
  // The buttons capture a handle and test it, so a click after the controller is gone does
  // nothing.
  engine::Handle<RatingController> self(&rating);
  // A dark veil over the screen holds the panel, so taps stay on it.
  engine::GameObject& veil = PW::Panel(e, "RatingPanel", holder, {0, 0}, {1280, 720}, {0, 0, 0, 0.55f});
  engine::GameObject& panel = PW::Panel(e, "Panel", veil, {0, 0}, {640, 300}, ShopWidgets::kPanel);
  for (int i = 0; i < 3; ++i)
    ShopWidgets::Picture(e, ("Star" + std::to_string(i)).c_str(), panel, {-70.0f + 70.0f * i, 100}, {60, 60},
                         "UI/Battle/star_normal");
  engine::Text& question =
      PW::Label(e, "Question", panel, {0, 20}, {580, 80}, LocalizeUtils::GetText("social/require_rating"), 28);
  question.SetColor(ShopWidgets::kGold);
  ShopWidgets::Button(e, "ButtonYes", panel, {-200, -90}, {180, 64}, LocalizeUtils::GetText("rating/yes"),
                      ShopWidgets::kGreen, [self] {
                        if (self) self->OnClickBtnYes();
                      });
  ShopWidgets::Button(e, "ButtonLater", panel, {0, -90}, {180, 64}, LocalizeUtils::GetText("rating/later"),
                      ShopWidgets::kBlue, [self] {
                        if (self) self->OnClickBtnLater();
                      });
  ShopWidgets::Button(e, "ButtonNo", panel, {200, -90}, {180, 64}, LocalizeUtils::GetText("rating/no"),
                      ShopWidgets::kOrange, [self] {
                        if (self) self->OnClickBtnNo();
                      });
  veil.SetActive(false);
  // Must be set before the holder is switched on: OnEnable may call Show at once, and Show does
  // nothing without go.
  rating.go = &veil;
  holder.SetActive(switchOn);
  return rating;
}

void RatingController::Show(bool shown) {
  if (engine::GameObject* panel = go.Get()) panel->SetActive(shown);
}

void RatingController::OnEnable() {
  if (ratingType == RatingType::REWARD_VIDEO && EventDispatcher::Instance) {
    // Removing first keeps a single registration however often this runs.
    EventDispatcher::Instance->RemoveListener(EventID::REWARD_VIDEO, this, &RatingController::OnRewardVideo);
    EventDispatcher::Instance->RegisterListener(EventID::REWARD_VIDEO, this, &RatingController::OnRewardVideo);
  }
  Invoke::InvokeCallbackUtils* invoke = Invoke::InvokeCallbackUtils::Instance;
  if (timeDelay <= 0 || !invoke) {
    SetData();
    return;
  }
  Show(false);
  // Leaving the screen during the delay must not count as Later, since the player has seen no
  // prompt yet.
  canResetRating = false;
  invoke->Invoke(this, &RatingController::SetData, timeDelay);
}

void RatingController::OnDisable() {
  if (EventDispatcher::Instance)
    EventDispatcher::Instance->RemoveListener(EventID::REWARD_VIDEO, this, &RatingController::OnRewardVideo);
  // Without the cancel, a delayed check could still show the panel after the screen was left.
  if (Invoke::InvokeCallbackUtils* invoke = Invoke::InvokeCallbackUtils::Instance)
    invoke->CancelInvoke(this, &RatingController::SetData);
  if (canResetRating) OnClickBtnLater();
}

void RatingController::OnApplicationPause(bool paused) {
  // Coming back runs the check at once, even while the start delay is still pending.
  if (!paused && isActiveAndEnabled()) SetData();
}

// The gift just claimed on this screen may be the day's third.
void RatingController::OnRewardVideo(engine::Component*, const std::any&) { SetData(); }

void RatingController::SetData() {
  RatingService& service = RatingService::Instance();
  bool shown = RatingService::IsCanRate() && service.CheckShowPopup(ratingType);
  // The extra condition for videos is asked before SetShowPopupRewardVideo(false), which runs even
  // if the panel stays hidden. Swapping the two would clear the state before it is used.
  if (ratingType == RatingType::REWARD_VIDEO) {
    shown = shown && service.IsShowPopupGiftRewardVideo();
    service.SetShowPopupRewardVideo(false);
  }
  Show(shown);
  if (shown) canResetRating = true;
}

void RatingController::OnClickBtnYes() {
  canResetRating = false;
  // The record is updated before IsCanRate is asked again, so the panel follows the new state.
  // With no event record IsCanRate is false and the panel hides.
  if (Data::GameEventData* events = Data::Events()) events->SetRate();
  Show(RatingService::IsCanRate());
  SocialUtils::OpenStoreLink();
}

void RatingController::OnClickBtnNo() {
  canResetRating = false;
  if (Data::GameEventData* events = Data::Events())
    events->SetTimeCanRating(TimeManager::Instance().NowInSeconds() + kWaitAfterNoSeconds);
  Show(RatingService::IsCanRate());
}

// Also reached from OnDisable for an unanswered prompt. It touches only this kind's count, not the
// event record, so other kinds can still be due.
void RatingController::OnClickBtnLater() {
  canResetRating = false;
  Show(false);
  RatingService::Instance().ResetEvent(ratingType);
}

void RatingController::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("ratingType", ratingType);
  visitor.Field("go", go);
  visitor.Field("timeDelay", timeDelay);
}
