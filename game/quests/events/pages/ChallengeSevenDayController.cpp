/*
 * Fills the two spending ladders and pays their thresholds. A tab message reaches the controller,
 * which sorts the manager's quests by currency and hands each row its list and a callback. The row
 * remembers one claimable quest, and a tap sends it back through that callback to be checked
 * against the saved entry, paid in one profile claim, and followed by a refill of both rows. The
 * tile and the payment take their amounts from the same bonus function, so the player gets what
 * was shown. Quest order matters, since rows search their lists from the front.
 */
#include "game/quests/events/pages/ChallengeSevenDayController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/meta/BaseItemData.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/ItemKind.h"
#include "game/foundation/Log.h"
#include "game/foundation/widgets/RewardItemUI.h"
#include "game/quests/events/EventRecords.h"
#include "game/quests/events/pages/EventPageWidgets.h"
#include "game/quests/manager/QuestManager.h"
#include "game/quests/model/BaseQuest.h"
#include "game/shop/ShopWidgets.h"
#include "game/worldmap/hooks/WorldMapHooks.h"

using Quest::BaseQuest;
using Quest::QUEST_TYPE;
using Quest::TARGET_TYPE;

namespace GameEvent {

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};

// The quest's id doubles as the row number in the gift table. An id outside 0 to count - 1 yields
// null, which callers treat as no bonus row.
LocalData::GiftItemDataRef BonusRow(int questId) {
  Data::BaseData& tables = Data::BaseData::Instance();
  if (questId < 0 || questId >= tables.GetNumberFromMap(LocalDataType::CHALLENGE_SEVEN_EVENT_GIFT)) return nullptr;
  return tables.GetLocalData<LocalData::GiftItemData>(LocalDataType::CHALLENGE_SEVEN_EVENT_GIFT, questId);
}

bool IsSpentLadder(const BaseQuest& quest) {
  return quest.questType == QUEST_TYPE::SPENT &&
         (quest.targetType == TARGET_TYPE::GEM || quest.targetType == TARGET_TYPE::CRYSTAL);
}

}  // namespace

// ---- row ----

BaseQuest* ChallengeEventItemUI::GetChallengeSeventQuestCurrent(const std::vector<BaseQuest*>& quests) {
  // Takes the first incomplete quest in list order, so the list must run from the lowest threshold
  // up. With the first two of five complete, the third is returned; null means the ladder is
  // finished.
  for (BaseQuest* quest : quests)
    if (quest && !quest->IsComplete()) return quest;
  return nullptr;
}

// Without a usable row, or for a gift that is neither gems nor crystals, the same reference comes
// back. A raised gift is a new GiftItem, so the quest's own gift keeps its base quantity and a
// second call cannot add the bonus twice.
Data::BaseItemRef ChallengeEventItemUI::GetBonusFromVip(const Data::BaseItemRef& gift, int questId) {
  if (!gift) return gift;
  const LocalData::GiftItemDataRef row = BonusRow(questId);
  if (!row || row->ItemsData.empty() || !row->ItemsData.front()) return gift;
  const auto type = static_cast<ItemKind>(gift->Type);
  if (type != ItemKind::Gem && type != ItemKind::Crystal) return gift;
  const float percent = row->ItemsData.front()->vip_bonus_percent;
  return std::make_shared<GiftItem>(gift->Id, Control::ChallengeSevenDayController::BonusQuantity(gift->Quantity, percent),
                                    gift->Type);
}

// Draws the threshold's price and the first gift only. A quest outside the two ladders is logged
// and leaves both tiles as they were.
void ChallengeEventItemUI::ShowSpentItem(const BaseQuest& quest) {
  if (!IsSpentLadder(quest)) {
    Log::Error("[ChallengeSevent] event quest not found");
    return;
  }
  const ItemKind spent = quest.targetType == TARGET_TYPE::GEM ? ItemKind::Gem : ItemKind::Crystal;
  if (RewardItemUI* tile = spentItemUI.Get()) tile->SetData(RewardEntry{0, quest.Count(), static_cast<int>(spent)});
  const auto& gifts = quest.gifts();
  if (!gifts.empty() && gifts.front())
    if (Data::BaseItemRef gift = GetBonusFromVip(gifts.front(), quest.id)) Pages::ShowGift(giftItemUI.Get(), *gift);
}

void ChallengeEventItemUI::SetData(const std::vector<BaseQuest*>& quests, const std::string& sprite,
                                   Callback callback) {
  gameObject().SetActive(true);
  if (engine::Image* image = eventImg.Get(); image && !sprite.empty()) image->SetSpritePath(sprite);
  onClick = std::move(callback);
  // The bar's full length is the largest threshold, found by comparison and not by position.
  int top = 0;
  for (const BaseQuest* quest : quests)
    if (quest) top = std::max(top, quest->Count());
  BaseQuest* current = GetChallengeSeventQuestCurrent(quests);
  auto threshold = [&](size_t i, std::string_view text, bool yellow) {
    if (engine::Text* label = textsUI[i].Get()) {
      ShopWidgets::SetText(label, text);
      label->SetColor(yellow ? Pages::kYellow : kWhite);
    }
  };
  if (current) {
    ShowSpentItem(*current);
    for (size_t i = 0; i < textsUI.size(); ++i) {
      if (i < quests.size() && quests[i]) threshold(i, std::to_string(quests[i]->Count()), quests[i]->CanReceive());
      else threshold(i, "0", false);
    }
    // Spending is capped at the current threshold but measured against the top one. With
    // thresholds 100, 300 and 500 and 150 spent, the current quest is 300, the label reads 150/500
    // and the fill is 0.3.
    const int shown = std::min(current->currentCount(), current->Count());
    if (engine::Text* text = processLb.Get()) text->SetText(std::to_string(shown) + "/" + std::to_string(top));
    Pages::SetFill(fillAmoundImg.Get(), top > 0 ? static_cast<float>(shown) / static_cast<float>(top) : 0.0f);
  } else {
    // With no incomplete quest left the bar is full, the labels turn yellow, claimed or not, and
    // the last quest stays on the tiles.
    for (size_t i = 0; i < textsUI.size(); ++i)
      threshold(i, i < quests.size() && quests[i] ? std::to_string(quests[i]->Count()) : "0", true);
    if (engine::Text* text = processLb.Get()) text->SetText(std::to_string(top) + "/" + std::to_string(top));
    Pages::SetFill(fillAmoundImg.Get(), 1);
    if (!quests.empty() && quests.back()) ShowSpentItem(*quests.back());
  }
  // Chosen afresh on each refill, so a tap cannot claim the quest picked before. The first
  // claimable one in list order wins; two waiting thresholds therefore take two taps.
  baseQuestReceive = nullptr;
  bool allClaimed = true;
  for (BaseQuest* quest : quests) {
    if (!quest) continue;
    if (!baseQuestReceive && quest->CanReceive()) baseQuestReceive = quest;
    allClaimed = allClaimed && quest->IsReceived();
  }
  if (engine::Button* button = claimBtn.Get()) {
    Pages::SetClaimState(*button, baseQuestReceive != nullptr);
    button->gameObject().SetActive(!allClaimed);
  }
  if (engine::GameObject* sign = claimedGo.Get()) sign->SetActive(allClaimed);
}

void ChallengeEventItemUI::OnClickBtn() {
  if (onClick && baseQuestReceive) onClick(baseQuestReceive);
}

void ChallengeEventItemUI::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("claimBtn", claimBtn);
  visitor.Field("claimedGo", claimedGo);
  visitor.Field("spentItemUI", spentItemUI);
  visitor.Field("giftItemUI", giftItemUI);
  visitor.Field("processLb", processLb);
  visitor.Field("fillAmoundImg", fillAmoundImg);
  visitor.Field("textsUI", textsUI);
  visitor.Field("eventImg", eventImg);
}

// ---- page ----

namespace Control {

// The percent is a fraction: 0.5 adds half. A quantity of 5 gives 7.5 and rounds to 8, while 3
// gives 4.5 and rounds to 4.
int ChallengeSevenDayController::BonusQuantity(int quantity, float percent) {
  const float q = static_cast<float>(quantity);
  const float raised = q + q * percent;
  // The default rounding mode takes halves to the even neighbour.
  return static_cast<int>(std::nearbyintf(raised));
}

bool ChallengeSevenDayController::HandleMessage(engine::MessageId id, const engine::MessageArg& arg) {
  if (id != engine::MessageId("OnTabbarChanged")) return false;
  OnTabbarChanged(arg.Int());
  return false;
}

void ChallengeSevenDayController::OnTabbarChanged(int tabIndex) {
  // The index has to equal this page's tab position in EventScene, or the page would fill on
  // another tab's selection.
  if (tabIndex == index) SetData();
}

// Keeps the order of the source list, which the row's search for the current quest depends on.
std::vector<BaseQuest*> ChallengeSevenDayController::GetQuest(const std::vector<BaseQuest*>& quests, QUEST_TYPE type,
                                                             TARGET_TYPE target) {
  std::vector<BaseQuest*> out;
  for (BaseQuest* quest : quests)
    if (quest && quest->questType == type && quest->targetType == target) out.push_back(quest);
  return out;
}

void ChallengeSevenDayController::SetData() {
  const std::vector<BaseQuest*> all =
      QuestManager::Instance ? QuestManager::Instance->GetChallengeSeventEventQuests() : std::vector<BaseQuest*>{};
  engine::Handle<ChallengeSevenDayController> self(this);
  for (size_t row = 0; row < 2 && row < items.size(); ++row) {
    ChallengeEventItemUI* ui = items[row].Get();
    if (!ui) continue;
    // Row 0 is GEM and row 1 the enum value after it, so CRYSTAL must directly follow GEM in
    // TARGET_TYPE.
    const auto target = static_cast<TARGET_TYPE>(static_cast<int>(TARGET_TYPE::GEM) + static_cast<int>(row));
    ui->SetData(GetQuest(all, QUEST_TYPE::SPENT, target), row < sprites.size() ? sprites[row] : std::string(),
                [self](BaseQuest* quest) {
                  if (self) self->HandleOnClick(quest);
                });
  }
}

std::vector<Data::BaseItemRef> ChallengeSevenDayController::GetGiftFromBonusVip(
    const std::vector<Data::BaseItemRef>& gifts, int questId) {
  std::vector<Data::BaseItemRef> out;
  if (gifts.empty() || !BonusRow(questId)) return out;
  for (const Data::BaseItemRef& gift : gifts)
    if (gift) out.push_back(ChallengeEventItemUI::GetBonusFromVip(gift, questId));
  return out;
}

// Pays one threshold. The saved entry decides whether it was already received, not the row's
// picture of it; the mark is set inside the claim so that it is stored together with the gifts.
void ChallengeSevenDayController::HandleOnClick(BaseQuest* quest) {
  Data::GameEventData* events = Data::Events();
  if (!quest || !events) return;
  Data::QuestItem* entry = events->ChallengeSevenEvent().GetQuest(quest->id);
  // Decided at the tap: a second tap, or a threshold not reached, pays nothing.
  if (!entry || entry->IsReceived() || !quest->IsComplete()) {
    Log::Error("[ChallengeSevenEvent] quest is received id: " + std::to_string(quest->id));
    return;
  }
  const std::vector<Data::BaseItemRef> gifts = GetGiftFromBonusVip(quest->gifts(), quest->id);
  // Built before the claim and captured by value, so the callback needs no quest pointer. A gem
  // threshold of 500 logs event_challenge_gem_500.
  std::string event(quest->targetType == TARGET_TYPE::GEM ? "event_challenge_gem_" : "event_challenge_crystal_");
  event.append(std::to_string(quest->Count()));
  engine::Handle<ChallengeSevenDayController> self(this);
  const bool stored = Pages::ClaimEventGifts(
      "seven-day challenge quest " + std::to_string(quest->id), [entry] { entry->SetReceived(); }, gifts,
      [self, gifts, event] {
        Pages::ShowGiftPopup(gifts);
        if (self) Pages::PostReloadNotifyTab(*self);
        WorldMap::WorldMapHooks::LogEvent(event);
      });
  // After a refusal the quest pointer must not be used again, because ClaimEventGifts has had the
  // manager build its quests anew.
  if (!stored) return;
  // Binds the quest to the marked entry before the refill, so the row moves on to the next
  // claimable threshold.
  quest->SetData(entry);
  SetData();
}

void ChallengeSevenDayController::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("index", index);
  visitor.Field("items", items);
  visitor.Field("sprites", sprites);
}

}  // namespace Control
}  // namespace GameEvent
