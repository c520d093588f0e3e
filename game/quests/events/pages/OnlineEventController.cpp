/*
 * Fills the online event's page when its tab is selected, keeps the rows' progress current and
 * carries out claims. The controller binds quests to the step rows and the counter panel, which
 * share one base that paints the claim state and leaves progress and rewards to each kind. Every
 * frame a bound row repaints its progress until its quest completes. A claim runs from the row
 * through its callback back to the controller, which records it and then fills the page again.
 */
#include "game/quests/events/pages/OnlineEventController.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/Log.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/RewardItemUI.h"
#include "game/quests/events/EventRecords.h"
#include "game/quests/events/pages/EventPageWidgets.h"
#include "game/quests/manager/QuestManager.h"
#include "game/quests/model/BaseQuest.h"
#include "game/shop/ShopWidgets.h"

using Quest::BaseQuest;

namespace GameEvent {

namespace {

constexpr engine::Color kNormal{1, 1, 1, 1};

// A target of zero or less gives an empty bar instead of a division by zero; 150 of 300 gives 0.5.
float Ratio(int count, int target) {
  return target > 0 ? static_cast<float>(count) / static_cast<float>(target) : 0.0f;
}

// This runs every frame while a row is unfinished, so an equal value is not set again. An
// unchanged count gives exactly the same ratio, which makes the exact comparison enough.
void SetFillIfChanged(engine::Image* bar, float value) {
  if (bar && bar->fillAmount() != value) Pages::SetFill(bar, value);
}

}  // namespace

// ---- shared ----

BaseQuest* OnlineClaimUI::LiveQuest() {
  if (!_quest) return nullptr;
  // The stored pointer may outlive its quest, so it is only compared by address here and not
  // dereferenced until the manager's map is seen to hold it. Without a manager the pointer is
  // dropped as well.
  if (QuestManager::Instance)
    for (const Quest::BaseQuestRef& held : QuestManager::Instance->mapOnlineEvent.All())
      if (held.get() == _quest) return _quest;
  _quest = nullptr;  // the quests were built again; the next fill binds the new ones
  return nullptr;
}

void OnlineClaimUI::SetData(BaseQuest* quest, Callback callback) {
  if (!quest) return;  // a row without a quest keeps what it showed
  _quest = quest;
  _onClaim = std::move(callback);
  // Starts the per-frame progress again for the newly bound quest; UpdateProgress stops it at
  // completion.
  _done = false;
}

// Without a live quest this returns before activating the object, so an inactive row stays
// inactive.
void OnlineClaimUI::Show() {
  BaseQuest* quest = LiveQuest();
  if (!quest) return;
  gameObject().SetActive(true);
  ShowProgress();
  if (engine::Text* text = _contentText.Get())
    text->SetText(LocalizeUtils::GetText("quest/quest_content_" + std::to_string(quest->id)));
  ShowRewards();
  ShowClaimState();
}

void OnlineClaimUI::ShowClaimState() {
  BaseQuest* quest = LiveQuest();
  if (!quest) return;
  const bool claimed = quest->IsReceived();
  const bool can = quest->CanReceive();
  if (engine::Button* button = _claimButton.Get()) button->SetInteractable(can);
  // Claimed: the caption stays ("Claimed") without the button's face.
  if (engine::Image* picture = _claimButtonImage.Get()) {
    picture->SetEnabled(!claimed);
    picture->SetColor(can ? ShopWidgets::kGreen : Pages::kDisabled);
  }
  if (engine::Text* title = _claimTitleText.Get()) {
    // The caption follows completion, not claimability: a complete quest that cannot be claimed
    // has a bright caption on a disabled face.
    title->SetColor(quest->IsComplete() ? kNormal : engine::Color{0.6f, 0.62f, 0.68f, 1});
    title->SetText(LocalizeUtils::GetText(claimed ? "quest/claim_state_1" : "quest/claim_state_0"));
  }
}

void OnlineClaimUI::UpdateProgress() {
  BaseQuest* quest = LiveQuest();
  // A count of zero needs no repaint, since Show has already painted it when the row was filled.
  if (_done || !quest || quest->currentCount() <= 0) return;
  ShowProgress();
  if (!quest->IsComplete()) return;
  // On completion the whole row is painted once more, because the claim button changes as well as
  // the progress; _done then ends the per-frame work.
  Show();
  _done = true;
}

void OnlineClaimUI::Update() { UpdateProgress(); }

void OnlineClaimUI::Claim() {
  if (BaseQuest* quest = LiveQuest(); quest && _onClaim) _onClaim(quest);
}

void OnlineClaimUI::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("_claimButton", _claimButton);
  visitor.Field("_claimButtonImage", _claimButtonImage);
  visitor.Field("_claimTitleText", _claimTitleText);
  visitor.Field("_progressText", _progressText);
  visitor.Field("_progressImage", _progressImage);
  visitor.Field("_contentText", _contentText);
  visitor.Field("_rewardItems", _rewardItems);
}

// ---- step row ----

std::string_view OnlineEventItemUI::FormatProgress(int seconds, char (&buffer)[32]) {
  if (seconds < 0) seconds = 0;
  const int days = seconds / 86400;
  int n = 0;
  if (days > 0)
    n = std::snprintf(buffer, sizeof buffer, "%d.%02d:%02d:%02d", days, seconds / 3600 % 24, seconds / 60 % 60,
                      seconds % 60);
  else
    n = std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  if (n <= 3) return {};
  // The view points into the caller's buffer, so it is valid only as long as that buffer and until
  // the next call that reuses it.
  return std::string_view(buffer + 3, static_cast<size_t>(n - 3));
}

void OnlineEventItemUI::ShowProgessTime() {
  BaseQuest* quest = LiveQuest();
  if (!quest) return;
  char buffer[32];
  ShopWidgets::SetText(_progressText.Get(), FormatProgress(quest->currentCount(), buffer));
  SetFillIfChanged(_progressImage.Get(), Ratio(quest->currentCount(), quest->Count()));
}

void OnlineEventItemUI::ShowRewards() {
  BaseQuest* quest = LiveQuest();
  if (!quest || _rewardItems.empty()) return;
  const auto& gifts = quest->gifts();
  // A step row shows only its quest's first gift, in its first tile.
  if (!gifts.empty() && gifts.front()) Pages::ShowGift(_rewardItems.front().Get(), *gifts.front());
}

// ---- counter panel ----

void OnlineCheckInCountUI::ShowProgessCount() {
  BaseQuest* quest = LiveQuest();
  if (!quest) return;
  ShopWidgets::TextBuffer text;
  text << quest->currentCount() << "/" << quest->Count();
  ShopWidgets::SetText(_progressText.Get(), text.view());
  SetFillIfChanged(_progressImage.Get(), Ratio(quest->currentCount(), quest->Count()));
}

void OnlineCheckInCountUI::ShowRewards() {
  BaseQuest* quest = LiveQuest();
  if (!quest) return;
  const auto& gifts = quest->gifts();
  for (size_t i = 0; i < _rewardItems.size(); ++i) {
    RewardItemUI* tile = _rewardItems[i].Get();
    if (!tile) continue;
    // Tiles beyond the gift list, or whose gift is null, are hidden: with three tiles and two
    // gifts the third disappears.
    const bool shows = i < gifts.size() && gifts[i];
    tile->gameObject().SetActive(shows);
    if (shows) Pages::ShowGift(tile, *gifts[i]);
  }
}

// ---- page ----

namespace Control {

bool OnlineEventController::HandleMessage(engine::MessageId id, const engine::MessageArg& arg) {
  if (id != engine::MessageId("OnTabbarChanged")) return false;
  OnTabbarChanged(arg.Int());
  // The result is false for a handled message too.
  return false;
}

void OnlineEventController::OnTabbarChanged(int tabIndex) {
  if (tabIndex == _index) SetData();
}

BaseQuest* OnlineEventController::GetQuest(const std::vector<BaseQuest*>& quests, int id) {
  for (BaseQuest* quest : quests)
    if (quest && quest->id == id) return quest;
  return nullptr;
}

void OnlineEventController::SetData() {
  const std::vector<BaseQuest*> quests =
      QuestManager::Instance ? QuestManager::Instance->GetOnlineEventQuests() : std::vector<BaseQuest*>{};
  // The callbacks outlive this call inside the rows, so they hold a handle instead of this and do
  // nothing once the page is gone.
  engine::Handle<OnlineEventController> self(this);
  auto claim = [self](BaseQuest* quest) {
    if (self) self->HandleOnClick(quest);
  };
  for (size_t i = 0; i < _items.size(); ++i) {
    OnlineEventItemUI* row = _items[i].Get();
    if (!row) continue;
    // Row i takes the quest whose id is i, so the order of _items must follow the ids from 0.
    // Where no quest matches, the row keeps its earlier binding.
    row->SetData(GetQuest(quests, static_cast<int>(i)), claim);
    row->Show();
  }
  ShowVipBonus();
}

void OnlineEventController::ShowVipBonus() {
  OnlineCheckInCountUI* panel = _onlineCheckInCountUI.Get();
  if (!panel || !QuestManager::Instance) return;
  engine::Handle<OnlineEventController> self(this);
  for (BaseQuest* quest : QuestManager::Instance->GetOnlineEventQuests()) {
    // The first quest with this target type becomes the counter; later ones are ignored because
    // the loop stops there.
    if (!quest || quest->targetType != Quest::TARGET_TYPE::QUEST) continue;
    panel->SetData(quest, [self](BaseQuest* q) {
      if (self) self->HandleOnClick(q);
    });
    break;
  }
  panel->Show();
}

void OnlineEventController::HandleOnClick(BaseQuest* quest) {
  Data::GameEventData* events = Data::Events();
  if (!quest || !events) return;
  Data::QuestItem* entry = events->OnlineEvent().GetQuest(quest->id);
  // Both the saved entry and the live quest must allow the claim, so a second click after a
  // successful one ends here. A missing entry and an unfinished quest take the same exit.
  if (!entry || entry->IsReceived() || !quest->CanReceive()) {
    Log::Error("[OnlineEvent] quest is received id: " + std::to_string(quest->id));
    return;
  }
  // A copy, which the callback below copies again, so the popup does not depend on the quest still
  // existing.
  const std::vector<Data::BaseItemRef> gifts = quest->gifts();
  engine::Handle<OnlineEventController> self(this);
  const bool stored = Pages::ClaimEventGifts("online event quest " + std::to_string(quest->id),
                                             [entry] { entry->SetReceived(); }, gifts, [self, gifts] {
                                               Pages::ShowGiftPopup(gifts);
                                               // The popup appears even if the page is gone; only
                                               // the reload notice needs the page as its sender.
                                               if (self) Pages::PostReloadNotifyTab(*self);
                                             });
  if (!stored) return;
  // The quest takes over the entry's received state before the refill, since the rows paint from
  // the quest and not from the entry.
  quest->SetData(entry);
  SetData();
}

void OnlineEventController::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("_index", _index);
  visitor.Field("_items", _items);
  visitor.Field("_onlineCheckInCountUI", _onlineCheckInCountUI);
}

}  // namespace Control
}  // namespace GameEvent
