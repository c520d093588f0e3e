/*
 * Fills the rows of the event page from the quest manager and carries a claim from tap to stored
 * gift. A row's position ties everything together: it picks the quest, the saved entry, the sprite
 * and the goal number. A tap goes from the row's callback to HandleOnClick, which asks
 * EventService about redeemed codes, and the reply comes back to ApplySearch, which stores the
 * claim and redraws. One searching flag serves the whole page, so a running search blocks the
 * claims of the other rows too.
 */
#include "game/quests/events/pages/TripleEventController.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/meta/BaseItemData.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/BaseUser.h"
#include "game/profile/net/GameClient.h"
#include "game/profile/sections/UserInfo.h"
#include "game/quests/events/EventService.h"
#include "game/quests/events/pages/EventPageWidgets.h"
#include "game/quests/manager/QuestManager.h"
#include "game/worldmap/hooks/WorldMapHooks.h"

using Quest::BaseQuest;

namespace GameEvent {

namespace {

// Gives the log a readable goal. A number past the table falls back to its digits, so 7 gives "7",
// and a negative one does too because the cast to size_t makes it huge.
std::string MemberName(TripleEventType type) {
  static constexpr std::array<const char*, 4> kNames = {"COMPLETE_MAP_5_3_STAR", "EQUIP_6_RUNE_3_STAR_ANY_HERO",
                                                        "EQUIP_6_RUNE_5_STAR_ANY_HERO", "NONE"};
  const auto i = static_cast<size_t>(type);
  return i < kNames.size() ? kNames[i] : std::to_string(static_cast<int>(type));
}

// Finds the row whose id equals the goal's number. A missing table and a missing row both give
// null, which callers treat as "no gift".
LocalData::GiftItemDataRef GiftRow(TripleEventType type) {
  auto rows = Data::BaseData::Instance().GetAllLocalData<LocalData::GiftItemData>(LocalDataType::TRIPLE_EVENT_GIFT);
  if (!rows) return nullptr;
  for (const auto& row : *rows)
    if (row && row->Id() == static_cast<int>(type)) return row;
  return nullptr;
}

}  // namespace

// ---- row ----

void TripleEventItemUI::SetData(BaseQuest* quest, Data::QuestItem* item, const std::string& sprite,
                                TripleEventType goal, Callback callback) {
  // Stored ahead of the null check, so after a null quest a tap passes null on and HandleOnClick
  // drops it.
  baseQuest = quest;
  questItem = item;
  type = goal;
  onClick = std::move(callback);
  if (!quest) return;
  if (engine::Image* image = eventImg.Get(); image && !sprite.empty()) image->SetSpritePath(sprite);
  if (engine::Text* text = questLb.Get()) text->SetText(quest->description);
  const int target = quest->Count();
  const int current = quest->currentCount();
  // A target of 0 shows an empty bar instead of dividing by zero; 2 of 4 gives 0.5.
  Pages::SetFill(fillAmound.Get(), target > 0 ? static_cast<float>(current) / static_cast<float>(target) : 0.0f);
  if (engine::Text* text = processLb.Get()) text->SetText(std::to_string(current) + "/" + std::to_string(target));
  const bool claimed = quest->IsReceived();
  if (engine::Button* button = claimBtn.Get()) {
    Pages::SetClaimState(*button, quest->CanReceive());
    // Button and claimed sign exclude each other: once the gift is received, the sign takes the
    // button's place.
    button->gameObject().SetActive(!claimed);
  }
  if (engine::GameObject* sign = claimedGo.Get()) sign->SetActive(claimed);
  // The goal's gift row describes the whole gift (the quest holds its items one by one).
  std::string gift;
  if (!quest->gifts().empty())
    if (const LocalData::GiftItemDataRef row = GiftRow(goal)) gift = row->GetDescription(goal);
  // Set even when no gift was found, so a reused row doesn't keep its former gift text.
  if (engine::Text* text = giftLb.Get()) text->SetText(gift);
}

void TripleEventItemUI::OnClickBtn() {
  if (onClick) onClick(type, questItem, baseQuest);
}

void TripleEventItemUI::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("eventImg", eventImg);
  visitor.Field("questLb", questLb);
  visitor.Field("giftLb", giftLb);
  visitor.Field("fillAmound", fillAmound);
  visitor.Field("processLb", processLb);
  visitor.Field("claimBtn", claimBtn);
  visitor.Field("claimedGo", claimedGo);
}

// ---- page ----

namespace Control {

bool TripleEventController::HandleMessage(engine::MessageId id, const engine::MessageArg& arg) {
  if (id != engine::MessageId("OnTabbarChanged")) return false;
  OnTabbarChanged(arg.Int());
  return false;
}

// The page redraws only when its own tab is chosen; index is the tab number it compares with.
void TripleEventController::OnTabbarChanged(int tabIndex) {
  if (tabIndex == index) SetData();
}

void TripleEventController::SetData() {
  const std::vector<BaseQuest*> quests =
      QuestManager::Instance ? QuestManager::Instance->GetTripleEventQuests() : std::vector<BaseQuest*>{};
  Data::GameEventData* events = Data::Events();
  // The rows keep this callback, so it holds a handle and not a bare this: a tap after the page is
  // gone does nothing.
  engine::Handle<TripleEventController> self(this);
  for (size_t i = 0; i < Items.size(); ++i) {
    TripleEventItemUI* row = Items[i].Get();
    if (!row) continue;
    // Rows beyond the quest list, or at a null quest, are hidden and keep their old data.
    const bool shows = i < quests.size() && quests[i];
    row->gameObject().SetActive(shows);
    if (!shows) continue;
    Data::QuestItem* item = events ? events->TripleEvent().GetQuest(static_cast<int>(i)) : nullptr;
    // The position is cast to the goal, so the manager's quest order has to follow the enum's.
    // Otherwise a row would pair one goal's quest with another goal's gift.
    row->SetData(quests[i], item, i < Sprites.size() ? Sprites[i] : std::string(), static_cast<TripleEventType>(i),
                 [self](TripleEventType type, Data::QuestItem* entry, BaseQuest* quest) {
                   if (self) self->HandleOnClick(type, entry, quest);
                 });
  }
}

void TripleEventController::HandleOnClick(TripleEventType type, Data::QuestItem*, BaseQuest* quest) {
  if (searching_ || !quest) return;
  // Checked before the server is asked, since without a gift row there would be nothing to pay
  // out.
  if (!GiftRow(type)) {
    Log::Error("[Event] Triple event gift empty: " + MemberName(type));
    return;
  }
  if (!quest->CanReceive()) return;
  // Set before the call because the service can answer inside it: with no GameClient the callback
  // runs at once. Setting the flag afterwards would leave it on and block further claims.
  searching_ = true;
  const int gameId = GameClient::Instance ? GameClient::Instance->GetGiftCodeGameId() : 0;
  const std::string loginId = BaseUser::Instance().UserInfoData().token_id;
  engine::Handle<TripleEventController> self(this);
  // Shared on the heap so that copies of the callback see the same flag.
  auto answered = std::make_shared<bool>(false);
  // Only the id crosses the wait; ApplySearch looks the quest up again instead of relying on this
  // pointer.
  const int questId = quest->id;
  EventService::Instance().CheckReceivedTripleEvent(type, gameId, loginId,
                                                    [self, answered, type, questId](bool give, int status) {
                                                      if (*answered || !self) return;
                                                      *answered = true;
                                                      // Cleared before the answer is applied, so the early
                                                      // returns in ApplySearch leave the page ready for
                                                      // another tap.
                                                      self->searching_ = false;
                                                      self->ApplySearch(type, questId, give, status);
                                                    });
}

void TripleEventController::ApplySearch(TripleEventType type, int questId, bool give, int status) {
  if (status != 200) return;  // the search showed its notice; the goal stays claimable
  BaseQuest* quest = QuestManager::Instance ? QuestManager::Instance->mapTripleEvent.Find(questId) : nullptr;
  Data::GameEventData* events = Data::Events();
  const LocalData::GiftItemDataRef row = GiftRow(type);
  if (!quest || !events || !row) return;
  // Read again: the saved entry as it is now, made when missing.
  Data::QuestItem& entry = Pages::EnsureEntry(events->TripleEvent().Quest(), *quest);
  // The goal may have been claimed or reset while the search ran; then nothing is paid and the
  // rows are just redrawn.
  if (entry.IsReceived() || !quest->IsComplete()) return SetData();
  // With give false the claim runs with an empty list: the entry is still marked received, but no
  // item is added.
  const std::vector<Data::BaseItemRef> gifts = give ? row->Gifts() : std::vector<Data::BaseItemRef>{};
  engine::Handle<TripleEventController> self(this);
  auto after = [self, give, gifts, type] {
    if (give) Pages::ShowGiftPopup(gifts);
    else PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("worldmap/giftcode_received"));
    // The popup doesn't need the page, but the tab's notification reload does, hence the test of
    // the handle.
    if (self) Pages::PostReloadNotifyTab(*self);
    if (give) WorldMap::WorldMapHooks::LogEvent("event_triple_receive_" + std::to_string(static_cast<int>(type)));
  };
  const bool stored = Pages::ClaimEventGifts("triple event goal " + std::to_string(questId),
                                             [&entry] { entry.SetReceived(); }, gifts, std::move(after));
  if (!stored) return;
  // The quest takes over the changed entry first; SetData reads the quest, so the other order
  // would draw the row as unclaimed.
  quest->SetData(&entry);
  SetData();
}

void TripleEventController::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("Items", Items);
  visitor.Field("Sprites", Sprites);
  visitor.Field("index", index);
}

}  // namespace Control
}  // namespace GameEvent
