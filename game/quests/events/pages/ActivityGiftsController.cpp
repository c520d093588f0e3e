/*
 * Shows the activity gifts tab and pays out a day's gifts. The controller fills one row per day,
 * keeps the chosen day in dayIndex and passes it to the quest list and the gift panel. A tap on
 * the claim button runs in the panel, which checks the day again, stores the claim and then calls
 * back, and the controller refills the whole tab from the updated quests. Bound widgets are tested
 * for null before use, so a layout may leave some of them out.
 */
#include "game/quests/events/pages/ActivityGiftsController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/meta/BaseItemData.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/ItemKind.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/BaseUser.h"
#include "game/profile/runes/RuneItem.h"
#include "game/profile/sections/Money.h"
#include "game/quests/events/EventRecords.h"
#include "game/quests/events/pages/EventPageWidgets.h"
#include "game/quests/manager/QuestManager.h"
#include "game/quests/model/BaseQuest.h"
#include "game/worldmap/hooks/WorldMapHooks.h"

using Quest::BaseQuest;

namespace GameEvent::UI {

namespace {

// The range check uses the gift table's own size, so a row or day without a table entry yields
// null and, through DayGifts, an empty gift list.
LocalData::GiftItemDataRef DayGiftRow(int day) {
  Data::BaseData& tables = Data::BaseData::Instance();
  if (day < 0 || day >= tables.GetNumberFromMap(LocalDataType::ACTIVITY_EVENT_GIFT)) return nullptr;
  return tables.GetLocalData<LocalData::GiftItemData>(LocalDataType::ACTIVITY_EVENT_GIFT, day);
}

std::vector<Data::BaseItemRef> DayGifts(int day) {
  const LocalData::GiftItemDataRef row = DayGiftRow(day);
  return row ? row->Gifts() : std::vector<Data::BaseItemRef>{};
}

// The star of a rune gift, or -1 for anything else.
int RuneStar(const Data::BaseItem& gift) {
  if (gift.Type != static_cast<int>(ItemKind::Rune)) return -1;
  // A gift typed as a rune but not of the RuneItem class also counts as having no star.
  const auto* rune = dynamic_cast<const Data::RuneItem*>(&gift);
  return rune ? rune->Star : -1;
}

QuestManager* Manager() { return QuestManager::Instance; }

}  // namespace

// ---- day row ----

void ActivityGiftsItemUI::SetData(int day, const std::string& title, bool claimed, bool claimable, bool open,
                                  std::function<void(int)> callback) {
  dayIndex = day;
  onClick = std::move(callback);
  // Both signs also need the day to be open, so a locked row shows the lock alone even if its
  // quests are claimed or claimable.
  if (engine::GameObject* sign = checkReceivedGo.Get()) sign->SetActive(claimed && open);
  if (engine::GameObject* badge = badgeCanReceiveGo.Get()) badge->SetActive(claimable && open);
  if (engine::GameObject* lock = lockDayGo.Get()) lock->SetActive(!open);
  if (engine::Image* bg = bgImg.Get()) {
    // Only the alpha changes; the colour set on the image is kept for both states.
    engine::Color color = bg->color();
    color.a = open ? 1.0f : 0.5f;
    bg->SetColor(color);
  }
  if (engine::Text* text = dayLb.Get()) text->SetText(title);
}

void ActivityGiftsItemUI::Select() {
  if (engine::GameObject* sign = selectGo.Get()) sign->SetActive(true);
}

void ActivityGiftsItemUI::Deselect() {
  if (engine::GameObject* sign = selectGo.Get()) sign->SetActive(false);
}

void ActivityGiftsItemUI::OnClickBtn() {
  // The visible lock itself decides whether a tap counts, so SetData must have set it for the
  // current day state. A row with no lock object bound lets each tap through.
  if (engine::GameObject* lock = lockDayGo.Get(); lock && lock->activeSelf()) return;
  if (onClick) onClick(dayIndex);
}

void ActivityGiftsItemUI::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("dayLb", dayLb);
  visitor.Field("selectGo", selectGo);
  visitor.Field("checkReceivedGo", checkReceivedGo);
  visitor.Field("badgeCanReceiveGo", badgeCanReceiveGo);
  visitor.Field("lockDayGo", lockDayGo);
  visitor.Field("bgImg", bgImg);
}

// ---- quest list ----

void ActivityGiftsConditionItemUI::SetData(const BaseQuest& quest) {
  gameObject().SetActive(true);
  if (engine::GameObject* sign = completeGo.Get()) sign->SetActive(quest.IsComplete());
  if (engine::Text* text = detailsLb.Get()) text->SetText(quest.description);
  const int target = quest.Count();
  // The text never runs past the goal: a count of 7 with a target of 5 reads 5/5.
  const int shown = std::min(quest.currentCount(), target);
  if (engine::Text* text = processLb.Get()) text->SetText(std::to_string(shown) + "/" + std::to_string(target));
  // A target of 0 gives an empty bar instead of a division by zero.
  Pages::SetFill(processImg.Get(), target > 0 ? static_cast<float>(quest.currentCount()) / static_cast<float>(target)
                                              : 0.0f);
}

void ActivityGiftsConditionItemUI::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("completeGo", completeGo);
  visitor.Field("detailsLb", detailsLb);
  visitor.Field("processLb", processLb);
  visitor.Field("processImg", processImg);
}

void ActivityGiftsConditionUI::SetData(const std::vector<BaseQuest*>& quests) {
  // Walks the slots, not the quests: with five slots and three quests the last two slots are
  // hidden, and quests beyond the last slot are not shown.
  for (size_t i = 0; i < ItemsUI.size(); ++i) {
    ActivityGiftsConditionItemUI* item = ItemsUI[i].Get();
    if (!item) continue;
    if (i < quests.size() && quests[i]) item->SetData(*quests[i]);
    else item->gameObject().SetActive(false);
  }
}

void ActivityGiftsConditionUI::VisitFields(engine::FieldVisitor& visitor) { visitor.Field("ItemsUI", ItemsUI); }

// ---- gift panel ----

void ActivityGiftsGiftItemUI::SetData(const std::string& picture, const RewardEntry& gift) {
  gameObject().SetActive(true);
  if (engine::Image* large = imgLarge.Get()) {
    large->gameObject().SetActive(!picture.empty());
    if (!picture.empty()) large->SetSpritePath(picture);
  }
  if (RewardItemUI* tile = rewardItemUI.Get()) {
    tile->SetData(gift);
    // These switches follow the tile's SetData so that they have the last word: the large picture
    // stands in for the small icon, and the quantity stays visible.
    if (engine::Image* icon = tile->image.Get()) icon->gameObject().SetActive(false);
    if (engine::Text* quantity = tile->lbQuantity.Get()) quantity->gameObject().SetActive(true);
  }
}

void ActivityGiftsGiftItemUI::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("imgLarge", imgLarge);
  visitor.Field("rewardItemUI", rewardItemUI);
}

// Two runes of equal star become one tile with quantity 2, since the panel shows a star picture
// and not the particular rune. Runes of stars 3 and 4 stay two tiles. This affects the display
// only; the claim pays the full list.
std::vector<ActivityGiftsUI::Shown> ActivityGiftsUI::CheckCanShowOneGift(const std::vector<Data::BaseItemRef>& gifts) {
  std::vector<Shown> shown;
  if (gifts.size() == 2 && gifts[0] && gifts[1]) {
    const int star = RuneStar(*gifts[0]);
    // The test for 0 or more keeps two gifts that are not runes, both -1, from being merged.
    if (star >= 0 && star == RuneStar(*gifts[1])) {
      shown.push_back({gifts[0], 2});
      return shown;
    }
  }
  for (const Data::BaseItemRef& gift : gifts)
    if (gift) shown.push_back({gift, gift->Quantity});
  return shown;
}

// Picks the large picture by the gift's kind. An empty result makes the tile hide its large image,
// which also happens when the Sprites list is too short for the type.
std::string ActivityGiftsUI::GetLargeIcon(const Data::BaseItem& gift) const {
  auto sprite = [this](ActitivyGiftType type) {
    const auto i = static_cast<size_t>(type);
    return i < Sprites.size() ? Sprites[i] : std::string();
  };
  switch (static_cast<ItemKind>(gift.Type)) {
    case ItemKind::Gem: return sprite(ActitivyGiftType::GEM);
    case ItemKind::Crystal: return sprite(ActitivyGiftType::CRYSTAL);
    case ItemKind::RuneKeyOpen: return sprite(ActitivyGiftType::KEY_OPEN_RUNE);
    case ItemKind::Rune: {
      const int star = RuneStar(gift);
      // Pictures are counted down from the highest star allowed. With a top of 4, star 4 takes the
      // RUNE_RANDOM_5_STAR sprite, 3 the next and 2 the last; star 1 has none.
      const int top = LockScene::Instance ? LockScene::Instance->LimitMaxStarRune : 4;
      if (star < 0) return {};
      if (star == top) return sprite(ActitivyGiftType::RUNE_RANDOM_5_STAR);
      if (star == top - 1) return sprite(ActitivyGiftType::RUNE_RANDOM_4_STAR);
      if (star == top - 2) return sprite(ActitivyGiftType::RUNE_RANDOM_3_STAR);
      return {};
    }
    case ItemKind::SpecialItem:
      switch (gift.Id) {
        case 3: return sprite(ActitivyGiftType::RUNE_RANDOM_5_STAR);
        case 2: return sprite(ActitivyGiftType::RUNE_RANDOM_4_STAR);
        case 1: return sprite(ActitivyGiftType::RUNE_RANDOM_3_STAR);
        default: return {};
      }
    default: return PathUtils::GuideUnknown();
  }
}

void ActivityGiftsUI::SetData(int day, bool canClaim, bool claimed, std::function<void()> callback) {
  dayIndex = day;
  onReceive = std::move(callback);
  const std::vector<Shown> shown = CheckCanShowOneGift(DayGifts(day));
  for (size_t i = 0; i < ItemsUI.size(); ++i) {
    ActivityGiftsGiftItemUI* tile = ItemsUI[i].Get();
    if (!tile) continue;
    if (i >= shown.size()) {
      tile->gameObject().SetActive(false);
      continue;
    }
    RewardEntry entry = RewardEntry::From(*shown[i].item);
    // Overrides the item's own quantity, because a merged pair must show 2.
    entry.Quantity = shown[i].quantity;
    tile->SetData(GetLargeIcon(*shown[i].item), entry);
  }
  if (engine::Button* button = claimBtn.Get()) {
    Pages::SetClaimState(*button, canClaim);
    // A claimed day swaps the button for the received sign; canClaim only changes the state of a
    // button that is still shown.
    button->gameObject().SetActive(!claimed);
  }
  if (engine::GameObject* sign = claimpGo.Get()) sign->SetActive(claimed);
}

void ActivityGiftsUI::OnClickBtn() {
  QuestManager* manager = Manager();
  // Asked again at the tap, because the state may have changed since the panel was filled.
  if (!manager || !manager->ActivityEventCheckCanReceive(dayIndex)) return;
  // Taken afresh: random runes are drawn now.
  const std::vector<Data::BaseItemRef> gifts = DayGifts(dayIndex);
  const int day = dayIndex;
  // If the claim is not stored, neither the callback nor the popup follows. Otherwise the popup
  // gets the same list that was paid, so it names the runes really drawn.
  if (!UpdateReceiveData(day, gifts)) return;
  if (onReceive) onReceive();
  UpdateReceiveUI(day, gifts);
}

bool ActivityGiftsUI::UpdateReceiveData(int day, const std::vector<Data::BaseItemRef>& gifts) {
  QuestManager* manager = Manager();
  Data::GameEventData* events = Data::Events();
  if (!manager || !events) return false;
  const std::vector<BaseQuest*> quests = manager->GetActivityQuests(day);
  // Pairs each live quest with its saved entry before the claim starts. The records sit in a
  // std::map, whose elements do not move when others are added, so pointers taken early in the
  // loop stay valid.
  std::vector<std::pair<BaseQuest*, Data::QuestItem*>> entries;
  for (BaseQuest* quest : quests)
    if (quest) entries.emplace_back(quest, &Pages::EnsureEntry(events->ActivityGift().Quest(), *quest));
  // The marking is handed over as a function together with the gifts, so that ClaimEventGifts
  // handles both. It captures entries by reference and must therefore run before this method
  // returns.
  const bool stored = Pages::ClaimEventGifts(
      "activity day " + std::to_string(day),
      [&entries] {
        for (auto& [quest, entry] : entries) entry->SetReceived();
      },
      gifts, [day] { WorldMap::WorldMapHooks::LogEvent("event_activity_receive_day_" + std::to_string(day)); });
  if (!stored) return false;
  // The live quests take over the marked entries only once the claim is stored, so a failed claim
  // does not reach them here.
  for (auto& [quest, entry] : entries) quest->SetData(entry);
  return true;
}

void ActivityGiftsUI::UpdateReceiveUI(int, const std::vector<Data::BaseItemRef>& gifts) { Pages::ShowGiftPopup(gifts); }

void ActivityGiftsUI::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("ItemsUI", ItemsUI);
  visitor.Field("Sprites", Sprites);
  visitor.Field("claimBtn", claimBtn);
  visitor.Field("claimpGo", claimpGo);
}

}  // namespace GameEvent::UI

namespace GameEvent::Control {

bool ActivityGiftsController::HandleMessage(engine::MessageId id, const engine::MessageArg& arg) {
  if (id != engine::MessageId("OnTabbarChanged")) return false;
  OnTabbarChanged(arg.Int());
  return false;
}

void ActivityGiftsController::OnTabbarChanged(int tabIndex) {
  // Other tabs' messages are ignored; each switch to this tab refills it from the current quest
  // state.
  if (tabIndex == index) SetData();
}

void ActivityGiftsController::SetData() {
  QuestManager* manager = QuestManager::Instance;
  Data::GameEventData* events = Data::Events();
  if (!manager || !events) return;
  const Data::ActivityGifts& record = events->ActivityGift();
  const bool vip = BaseUser::Instance().MoneyData().IsVip();
  // The rows keep the tap callback, so it holds a handle that is tested at each call instead of a
  // bare pointer to the controller.
  engine::Handle<ActivityGiftsController> self(this);
  auto tap = [self](int day) {
    if (self) self->HandleOnClick(day);
  };
  const int rows = static_cast<int>(ItemsUI.size());
  for (int r = 0; r < rows; ++r) {
    UI::ActivityGiftsItemUI* row = ItemsUI[static_cast<size_t>(r)].Get();
    if (!row || manager->GetActivityQuests(r).empty()) continue;  // a day without quests keeps its look
    const bool claimed = manager->ActivityEventCheckReceived(r);
    // The VIP row has no day of its own: it opens together with the row before it, and its badge
    // also needs VIP status.
    if (r == VIP_INDEX)
      row->SetData(r, LocalizeUtils::GetText("quest/vip_only"), claimed, manager->ActivityEventCheckCanReceive(r) && vip,
                   record.CheckTimeOpenDay(VIP_INDEX - 1), tap);
    else
      row->SetData(r, LocalizeUtils::GetText("default/day_name") + " " + std::to_string(r + 1), claimed,
                   manager->ActivityEventCheckCanReceive(r), record.CheckTimeOpenDay(r), tap);
  }
  // A negative dayIndex means no day is chosen yet, so later refills keep the player's choice. The
  // last row is never the starting one: with 8 rows, a current day of 9 starts at 6. The inner max
  // keeps the upper bound at 0 when there are fewer than two rows, as std::clamp needs ordered
  // bounds.
  if (dayIndex < 0) dayIndex = std::clamp(record.GetDayIndexCurrent(), 0, std::max(0, rows - 2));
  Select(dayIndex);
}

// Moves the list, the panel and the row highlight to one day together. It does not check whether
// the day is open; the rows stop taps on locked days before they get here.
void ActivityGiftsController::Select(int day) {
  QuestManager* manager = QuestManager::Instance;
  if (!manager) return;
  dayIndex = day;
  if (UI::ActivityGiftsConditionUI* list = conditionUI.Get()) {
    list->gameObject().SetActive(true);
    list->SetData(manager->GetActivityQuests(day));
  }
  if (UI::ActivityGiftsUI* panel = giftUI.Get()) {
    panel->gameObject().SetActive(true);
    engine::Handle<ActivityGiftsController> self(this);
    panel->SetData(day, manager->ActivityEventCheckCanReceive(day), manager->ActivityEventCheckReceived(day), [self] {
      if (self) self->HandleOnReceive();
    });
  }
  // Visits all rows, so the earlier choice loses its highlight without being remembered.
  for (size_t r = 0; r < ItemsUI.size(); ++r)
    if (UI::ActivityGiftsItemUI* row = ItemsUI[r].Get()) {
      if (static_cast<int>(r) == day) row->Select();
      else row->Deselect();
    }
}

void ActivityGiftsController::HandleOnReceive() {
  // Refills the rows and, through Select, the panel for the same day, so the received sign
  // replaces the button before the tab notice is posted.
  SetData();
  Pages::PostReloadNotifyTab(*this);
}

void ActivityGiftsController::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("index", index);
  visitor.Field("conditionUI", conditionUI);
  visitor.Field("giftUI", giftUI);
  visitor.Field("ItemsUI", ItemsUI);
}

}  // namespace GameEvent::Control
