/*
 * Builds the event screen in code and decides which of its four tabs can be seen. Showing it first
 * syncs the time, loads the events when needed and verifies the version; then each event's record
 * and claimable count set its tab's visibility, timer and badge. Selecting a tab makes its page
 * refill itself. The order triple, seven-day, online, activity is shared by the tab keys, the page
 * array, the controllers' indices and the badge switch, so they must change together. A lock panel
 * covers tabs and pages until an open event is found.
 */
#include "game/quests/events/pages/EventScene.h"

#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/EventDispatcher.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/RewardItemUI.h"
#include "game/foundation/widgets/ScrollWidgets.h"
#include "game/profile/net/DataService.h"
#include "game/profile/startup/CloseButton.h"
#include "game/quests/events/EventRecords.h"
#include "game/quests/events/EventService.h"
#include "game/quests/events/pages/ActivityGiftsController.h"
#include "game/quests/events/pages/ChallengeSevenDayController.h"
#include "game/quests/events/pages/EventPageWidgets.h"
#include "game/quests/events/pages/OnlineEventController.h"
#include "game/quests/events/pages/TripleEventController.h"
#include "game/quests/manager/QuestManager.h"
#include "game/shop/ShopWidgets.h"
#include "game/worldmap/widgets/TimeRemainUI.h"

namespace GameEvent {

namespace {

namespace PW = Gameplay::PopupWidgets;
using Pages::LeftLabel;
using ShopWidgets::kGold;
using ShopWidgets::Picture;

const std::string kName(SceneNameConstants::EventScene);
constexpr engine::Color kTabActive{0.2f, 0.45f, 0.8f, 1};
constexpr engine::Color kTabInactive{0.14f, 0.16f, 0.22f, 1};
constexpr engine::Vec2 kPageSize{980, 560};
// Indexed by tab number, in the same order as the pages and the cases in UpdateTabbarBtn.
constexpr std::array<const char*, 4> kTabKeys = {"event/tab_triple", "event/tab_seven_day", "event/tab_online",
                                                 "event/tab_activity"};

// A background panel that ignores raycasts, so it does not take taps meant for the controls around
// it.
engine::GameObject& Box(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 at,
                        engine::Vec2 size, engine::Color color = Pages::kRow) {
  engine::GameObject& box = PW::Panel(e, name, parent, at, size, color);
  box.GetComponent<engine::Image>()->SetRaycastTarget(false);
  return box;
}

engine::Text& Header(engine::Engine& e, engine::GameObject& page, const char* key) {
  engine::Text& text = PW::Label(e, "Info", page, {0, 248}, {940, 40}, LocalizeUtils::GetText(key), 22);
  text.SetColor({0.85f, 0.88f, 0.95f, 1});
  return text;
}

// ---- triple event ----

void BuildTriplePage(engine::Engine& e, engine::GameObject& page) {
  auto& controller = page.AddComponent<Control::TripleEventController>();
  controller.index = 0;
  controller.Sprites = {"Icons/star", "DailysIcons/rune_random_3_star", "DailysIcons/rune_random_5_star"};
  Header(e, page, "event/triple_info");
  for (int i = 0; i < 3; ++i) {
    // Rows are 148 high at a step of 160, leaving gaps of 12: their centres are 140, -20 and -180,
    // and the last one ends at -254, inside the page's lower edge of -280.
    engine::GameObject& row = Box(e, ("Goal" + std::to_string(i)).c_str(), page, {0, 140.0f - 160.0f * i}, {940, 148});
    auto& ui = row.AddComponent<TripleEventItemUI>();
    engine::GameObject& back = Box(e, "PictureBack", row, {-400, 0}, {116, 116}, Pages::kDark);
    ui.eventImg = &Picture(e, "Picture", back, {0, 0}, {96, 96}, "");
    ui.questLb = &LeftLabel(e, "Goal", row, {-90, 42}, {480, 40}, 26);
    engine::Text& gift = LeftLabel(e, "Gift", row, {-90, 6}, {480, 30}, 20);
    gift.SetColor(kGold);
    ui.giftLb = &gift;
    engine::Text* progress = nullptr;
    ui.fillAmound = &Pages::ProgressBar(e, row, {-100, -40}, {460, 30}, &progress);
    ui.processLb = progress;
    engine::GameObject* claimed = nullptr;
    // The button's callback holds a handle and tests it, so a tap after the row is gone does
    // nothing. The other pages' buttons follow the same pattern.
    engine::Handle<TripleEventItemUI> self(&ui);
    ui.claimBtn = &Pages::ClaimButton(e, row, {350, 0}, {200, 70}, [self] {
      if (self) self->OnClickBtn();
    }, &claimed);
    ui.claimedGo = claimed;
    controller.Items.emplace_back(&ui);
  }
}

// ---- seven-day challenge ----

void BuildSevenDayPage(engine::Engine& e, engine::GameObject& page) {
  auto& controller = page.AddComponent<Control::ChallengeSevenDayController>();
  // The controller compares this with the tab index it is sent, so it must stay equal to the tab's
  // place in the column.
  controller.index = 1;
  // By row: the gem ladder first, then the crystal ladder, as the controller assigns them.
  controller.sprites = {"SpentsIcons/gem_large", "SpentsIcons/crystal_large"};
  Header(e, page, "event/seven_day_info");
  constexpr std::array<const char*, 2> kTitles = {"event/gem_ladder", "event/crystal_ladder"};
  for (int r = 0; r < 2; ++r) {
    engine::GameObject& row = Box(e, ("Ladder" + std::to_string(r)).c_str(), page, {0, 105.0f - 255.0f * r}, {940, 236});
    auto& ui = row.AddComponent<ChallengeEventItemUI>();
    LeftLabel(e, "Title", row, {-200, 92}, {500, 40}, 26).SetText(LocalizeUtils::GetText(kTitles[static_cast<size_t>(r)]));
    engine::GameObject& back = Box(e, "PictureBack", row, {-400, 0}, {116, 116}, Pages::kDark);
    ui.eventImg = &Picture(e, "Picture", back, {0, 0}, {96, 96}, "");
    PW::Label(e, "SpendCaption", row, {-250, -78}, {130, 26}, LocalizeUtils::GetText("event/spend"), 18);
    ui.spentItemUI = &Pages::RewardTile(e, "Spend", row, {-250, 0}, {120, 126});
    PW::Label(e, "GiftCaption", row, {-110, -78}, {130, 26}, LocalizeUtils::GetText("event/gift"), 18);
    ui.giftItemUI = &Pages::RewardTile(e, "Gift", row, {-110, 0}, {120, 126});
    engine::Text* progress = nullptr;
    ui.fillAmoundImg = &Pages::ProgressBar(e, row, {222, 34}, {450, 32}, &progress);
    ui.processLb = progress;
    // Five labels spread under the bar: x runs from 40 to 404, whose middle, 222, is the bar's
    // centre. A ladder with more quests would show only its first five thresholds.
    for (int i = 0; i < 5; ++i) {
      engine::Text& threshold =
          PW::Label(e, "Threshold" + std::to_string(i), row, {40.0f + 91.0f * i, -6}, {90, 30}, 20);
      ui.textsUI.emplace_back(&threshold);
    }
    engine::GameObject* claimed = nullptr;
    engine::Handle<ChallengeEventItemUI> self(&ui);
    ui.claimBtn = &Pages::ClaimButton(e, row, {300, -70}, {220, 66}, [self] {
      if (self) self->OnClickBtn();
    }, &claimed);
    ui.claimedGo = claimed;
    controller.items.emplace_back(&ui);
  }
}

// ---- online event ----

template <class Row>
void ClaimParts(engine::Engine& e, Row& ui, engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size, int font) {
  engine::Text* caption = nullptr;
  engine::Handle<Row> self(&ui);
  engine::Button& button = ShopWidgets::Button(e, "ButtonClaim", parent, at, size, "", ShopWidgets::kGreen, [self] {
    if (self) self->Claim();
  }, &caption);
  if (caption) caption->SetFontSize(font);
  ui._claimButton = &button;
  ui._claimButtonImage = button.GetComponent<engine::Image>();
  ui._claimTitleText = caption;
}

void BuildOnlinePage(engine::Engine& e, engine::GameObject& page) {
  auto& controller = page.AddComponent<Control::OnlineEventController>();
  controller._index = 2;
  Header(e, page, "event/online_info");
  for (int i = 0; i < 7; ++i) {
    // Seven rows of 62 at a step of 68 run from y 190 down to -218. They sit left of centre to
    // leave room for the VIP panel on the right.
    engine::GameObject& row = Box(e, ("Step" + std::to_string(i)).c_str(), page, {-165, 190.0f - 68.0f * i}, {630, 62});
    auto& ui = row.AddComponent<OnlineEventItemUI>();
    ui._contentText = &LeftLabel(e, "Content", row, {-150, 0}, {310, 56}, 19);
    engine::Text* progress = nullptr;
    ui._progressImage = &Pages::ProgressBar(e, row, {70, 0}, {120, 28}, &progress);
    ui._progressText = progress;
    ui._rewardItems.emplace_back(&Pages::RewardTile(e, "Reward", row, {178, 0}, {76, 58}));
    ClaimParts(e, ui, row, {262, 0}, {92, 48}, 18);
    // Starts hidden, as does the VIP panel below, so no blank row is seen before there is data for
    // it.
    row.SetActive(false);
    controller._items.emplace_back(&ui);
  }
  engine::GameObject& panel = Box(e, "VipBonus", page, {330, -20}, {300, 470});
  auto& counter = panel.AddComponent<OnlineCheckInCountUI>();
  PW::Label(e, "Title", panel, {0, 200}, {280, 40}, LocalizeUtils::GetText("event/online_vip"), 28).SetColor(kGold);
  Picture(e, "Ring", panel, {0, 128}, {90, 90}, "ShopIcons/vip_ring");
  engine::Text& content = PW::Label(e, "Content", panel, {0, 50}, {280, 60}, 20);
  counter._contentText = &content;
  engine::Text* progress = nullptr;
  counter._progressImage = &Pages::ProgressBar(e, panel, {0, 0}, {240, 30}, &progress);
  counter._progressText = progress;
  for (int g = 0; g < 2; ++g)
    counter._rewardItems.emplace_back(&Pages::RewardTile(e, ("Reward" + std::to_string(g)).c_str(), panel,
                                                         {-62.0f + 124.0f * g, -100}, {110, 120}));
  ClaimParts(e, counter, panel, {0, -196}, {200, 58}, 24);
  panel.SetActive(false);
  controller._onlineCheckInCountUI = &counter;
}

// ---- activity gifts ----

void BuildActivityPage(engine::Engine& e, engine::GameObject& page) {
  auto& controller = page.AddComponent<Control::ActivityGiftsController>();
  controller.index = 3;
  Header(e, page, "event/activity_info");
  for (int d = 0; d < 8; ++d) {
    // The eighth tile, d = 7, gets the bronze colour; the seven before it share the common row
    // colour.
    const bool vip = d == Control::ActivityGiftsController::VIP_INDEX;
    // Tiles are 112 wide at a step of 121, so eight of them span x -423 to 424. The click handler
    // is empty here because the component it must call is added to the tile afterwards; the real
    // listener follows below.
    engine::Button& tile = PW::TextButton(e, ("Day" + std::to_string(d)).c_str(), page, {-423.0f + 121.0f * d, 168},
                                          {112, 92}, "", vip ? engine::Color{0.45f, 0.3f, 0.08f, 1} : Pages::kRow, [] {});
    auto& ui = tile.gameObject().AddComponent<UI::ActivityGiftsItemUI>();
    ui.bgImg = tile.GetComponent<engine::Image>();
    ui.dayLb = &PW::Label(e, std::string("Title"), tile.gameObject(), {0, 14}, {108, 36}, 22);
    engine::GameObject& select = Box(e, "Select", tile.gameObject(), {0, -40}, {104, 8}, kGold);
    select.SetActive(false);
    ui.selectGo = &select;
    engine::GameObject& check = PW::Part(e, "Claimed", tile.gameObject(), {0, -20}, {40, 40});
    Picture(e, "Check", check, {0, 0}, {38, 38}, "QuestIcons/check");
    check.SetActive(false);
    ui.checkReceivedGo = &check;
    ui.badgeCanReceiveGo = &Pages::BadgeDot(e, tile.gameObject(), {44, 34});
    engine::GameObject& lock = PW::Part(e, "Lock", tile.gameObject(), {0, -20}, {44, 44});
    Picture(e, "Picture", lock, {0, 0}, {42, 42}, "WorldMap/lock");
    lock.SetActive(false);
    ui.lockDayGo = &lock;
    engine::Handle<UI::ActivityGiftsItemUI> self(&ui);
    tile.onClick().AddListener([self] {
      if (self) self->OnClickBtn();
    });
    controller.ItemsUI.emplace_back(&ui);
  }
  engine::GameObject& list = Box(e, "Conditions", page, {-200, -95}, {560, 330});
  list.SetActive(false);
  auto& conditions = list.AddComponent<UI::ActivityGiftsConditionUI>();
  // Room for four quests at y 118, 42, -34 and -110.
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& item = Box(e, ("Quest" + std::to_string(i)).c_str(), list, {0, 118.0f - 76.0f * i}, {540, 68},
                                   Pages::kDark);
    auto& ui = item.AddComponent<UI::ActivityGiftsConditionItemUI>();
    engine::GameObject& done = PW::Part(e, "Complete", item, {-240, 0}, {40, 40});
    Picture(e, "Check", done, {0, 0}, {36, 36}, "QuestIcons/check");
    ui.completeGo = &done;
    ui.detailsLb = &LeftLabel(e, "Details", item, {-40, 14}, {360, 32}, 21);
    // No label is asked of the bar, which is only 18 high; the progress text stands to its right
    // instead.
    ui.processImg = &Pages::ProgressBar(e, item, {-40, -17}, {360, 18}, nullptr);
    engine::Text& progress = PW::Label(e, "Progress", item, {205, 0}, {110, 40}, 22);
    progress.SetColor(kGold);
    ui.processLb = &progress;
    conditions.ItemsUI.emplace_back(&ui);
  }
  controller.conditionUI = &conditions;

  engine::GameObject& giftBox = Box(e, "Gifts", page, {290, -95}, {380, 330});
  giftBox.SetActive(false);
  auto& gifts = giftBox.AddComponent<UI::ActivityGiftsUI>();
  // The positions follow ActitivyGiftType: gem, crystal, rune key, then the 3, 4 and 5 star runes.
  // Reordering either one would put the wrong large picture on a gift.
  gifts.Sprites = {"SpentsIcons/gem_large",         "SpentsIcons/crystal_large",
                   "SpentsIcons/crystal_key_open_large", "DailysIcons/rune_random_3_star",
                   "DailysIcons/rune_random_4_star", "DailysIcons/rune_random_5_star"};
  PW::Label(e, "Title", giftBox, {0, 140}, {360, 40}, LocalizeUtils::GetText("event/activity_gift"), 26).SetColor(kGold);
  // Two tiles, at x -88 and 88. Two runes of one star are merged into a single tile for display,
  // so they need just one of these.
  for (int g = 0; g < 2; ++g) {
    engine::GameObject& item = Box(e, ("Gift" + std::to_string(g)).c_str(), giftBox, {-88.0f + 176.0f * g, 18},
                                   {160, 176}, Pages::kDark);
    auto& ui = item.AddComponent<UI::ActivityGiftsGiftItemUI>();
    ui.imgLarge = &Picture(e, "Large", item, {0, 22}, {112, 112}, "");
    ui.rewardItemUI = &Pages::RewardTile(e, "Reward", item, {0, -60}, {150, 50});
    gifts.ItemsUI.emplace_back(&ui);
  }
  engine::GameObject* claimed = nullptr;
  engine::Handle<UI::ActivityGiftsUI> self(&gifts);
  gifts.claimBtn = &Pages::ClaimButton(e, giftBox, {0, -124}, {220, 62}, [self] {
    if (self) self->OnClickBtn();
  }, &claimed);
  gifts.claimpGo = claimed;
  controller.giftUI = &gifts;
}

// ---- tabs ----

UI::EventTabbarButtonUI& BuildTab(engine::Engine& e, engine::GameObject& bar, int i, engine::GameObject& page) {
  // The holder is the object that gets shown and hidden, with the button, timer and badge inside
  // it, so one switch removes the whole tab from the column.
  engine::GameObject& holder = PW::Part(e, "Tab" + std::to_string(i), bar, {0, 0}, {250, 112});
  auto& ui = holder.AddComponent<UI::EventTabbarButtonUI>();
  ui.tabGo = &holder;
  engine::Button& button = PW::TextButton(e, "Button", holder, {0, 0}, {250, 112},
                                          LocalizeUtils::GetText(kTabKeys[static_cast<size_t>(i)]), kTabInactive, [] {});
  // Looked up before the time label is added, so the text found is the button's caption. It is
  // moved up to make room for the timer beneath it.
  if (auto* caption = button.gameObject().GetComponentInChildren<engine::Text>()) {
    caption->SetFontSize(20);
    caption->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 16});
    caption->GetComponent<engine::RectTransform>()->SetSizeDelta({236, 60});
  }
  auto& tab = button.gameObject().AddComponent<ShopTabbarTabWidget>();
  // Ties the tab to its page: the number is what the page controllers compare with, and the
  // container is the page it belongs to.
  tab.index = i;
  tab.contentContainer = &page;
  engine::Text& time = PW::Label(e, std::string("Time"), button.gameObject(), {0, -38}, {236, 28}, 18);
  time.SetColor(kGold);
  auto& remain = button.gameObject().AddComponent<TimeRemainUI>();
  remain.TimeLb = &time;
  ui.timeRemainUI = &remain;
  ui.badgeGo = &Pages::BadgeDot(e, button.gameObject(), {110, 42});
  return ui;
}

}  // namespace

// ---- tab button ----

namespace UI {

// Reads the tab's own flag, not whether its parents are active, so the answer does not depend on
// the bar being visible.
bool EventTabbarButtonUI::IsActive() const { return tabGo && tabGo->activeSelf(); }

void EventTabbarButtonUI::SetActive(bool active) {
  if (engine::GameObject* tab = tabGo.Get()) tab->SetActive(active);
}

// An open event shows its tab even with nothing to claim; claimable affects the badge alone. A
// positive time starts the countdown, zero shows a stopped timer and a negative one shows the
// limited-time text.
void EventTabbarButtonUI::SetData(bool claimable, bool open, std::int64_t timeRemain) {
  SetActive(open);
  if (engine::GameObject* badge = badgeGo.Get()) badge->SetActive(claimable);
  TimeRemainUI* label = timeRemainUI.Get();
  if (!label) return;
  if (timeRemain > 0) {
    label->SetTimeRemain(timeRemain, TimeRemainFormatType::DDHHMMSS);
  } else if (timeRemain == 0) {
    label->StopUpdateTimeRemain();
    label->formatType = TimeRemainFormatType::DDHHMMSS;
    // One second is set and a single update is run by hand, so the label takes the normal format
    // at zero without a running countdown.
    label->timeRemain = 1;
    label->UpdateTimeRemain();  // shows 0
  } else {
    label->StopUpdateTimeRemain();
    label->SetText(LocalizeUtils::GetText("quest/time_limited"));
  }
}

void EventTabbarButtonUI::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("badgeGo", badgeGo);
  visitor.Field("timeRemainUI", timeRemainUI);
  visitor.Field("tabGo", tabGo);
}

}  // namespace UI

// ---- screen ----

namespace Control {

// Runs once, on the first show. Tabs are hidden and the lock is up before any event data is asked
// for, so the player does not see tabs that may turn out closed.
void EventScene::FirstCreate() {
  created_ = true;
  const Delegate<> restore(this, &EventScene::HandleOnRestoreData);
  // Removed before it is added, so the handler is registered once. Unlike the badge listener it
  // stays until OnDestroy, and so hears a restore while the screen is disabled.
  EventManager::OnRestoreData.Remove(restore);
  EventManager::OnRestoreData.Add(restore);
  for (auto& item : Items)
    if (item) item->SetActive(false);
  if (engine::GameObject* lock = lockGo.Get()) lock->SetActive(true);
  EventService::Instance().SetNotifyOpenEventScene(false);
}

void EventScene::OnEnable() {
  if (EventDispatcher* bus = EventDispatcher::Instance) {
    // Removing first keeps a single registration if the screen is enabled twice in a row.
    bus->RemoveListener(EventID::OnReloadNotifyTabEventScene, this, &EventScene::HandleReloadNotifyTab);
    bus->RegisterListener(EventID::OnReloadNotifyTabEventScene, this, &EventScene::HandleReloadNotifyTab);
  }
}

void EventScene::OnDisable() {
  if (EventDispatcher* bus = EventDispatcher::Instance)
    bus->RemoveListener(EventID::OnReloadNotifyTabEventScene, this, &EventScene::HandleReloadNotifyTab);
}

void EventScene::OnDestroy() {
  EventManager::OnRestoreData.Remove(Delegate<>(this, &EventScene::HandleOnRestoreData));
  OnDisable();
}

// Nothing is redrawn here. Clearing the flag makes the next OnShow go through the time, event and
// version steps again with the restored data.
void EventScene::HandleOnRestoreData() { isOpen = false; }

// Refreshes the tabs without selecting one, so a claim does not refill the page that has just
// updated itself.
void EventScene::HandleReloadNotifyTab(engine::Component*, const std::any&) { UpdateTabbarBtn(); }

// Once opened, later shows just refill. Otherwise the steps run in sequence, each from the
// callback of the one before: synced time, then the event list unless IsUpdateEvent() holds, then
// the version check. Each callback tests the handle, as the screen may be destroyed while waiting.
void EventScene::OnShow() {
  if (!created_) FirstCreate();
  if (isOpen) {
    SetData();
    return;
  }
  engine::Handle<EventScene> self(this);
  TimeManager::Instance().ExecuteIfSyncedTime([self] {
    if (!self) return;
    if (EventService::Instance().IsUpdateEvent()) {
      DataService::Instance().CheckVerifyVersion([self](bool ok) {
        if (self) self->HandleCheckVerifyVersion(ok);
      });
      return;
    }
    EventService::Instance().GetAllEvent(
        [self](bool ok) {
          if (self) self->HandleGetAllEvent(ok);
        },
        true);
  });
}

// A failed load leaves isOpen false and the lock up, so the next show tries again.
void EventScene::HandleGetAllEvent(bool ok) {
  if (!ok) {
    isOpen = false;
    HideAllEvent();
    return;
  }
  engine::Handle<EventScene> self(this);
  DataService::Instance().CheckVerifyVersion([self](bool verified) {
    if (self) self->HandleCheckVerifyVersion(verified);
  });
}

// The one place that sets isOpen. A failed check returns before that, and the tabs stay hidden.
void EventScene::HandleCheckVerifyVersion(bool ok) {
  if (!ok) {
    HideAllEvent();
    return;
  }
  isOpen = true;
  SetData();
}

void EventScene::SetData() {
  // Must come first: the checks below ask whether tabs are active, and this call is what shows or
  // hides them.
  UpdateTabbarBtn();
  ShopTabbarWidget* bar = tabbar.Get();
  if (!bar) return;
  if (tabIndex >= 0 && CheckTabIndexActive(tabIndex)) {
    // The player's tab again (its page refills), unless its event closed meanwhile.
    bar->SetSelected(CheckTabIndexActive(bar->activeIndex) ? bar->activeIndex : tabIndex);
    return;
  }
  // Reached on the first fill or when the remembered tab has closed. The first visible tab is
  // taken; -1 selects nothing and makes the next call search again. For example, with tabs 1 and 2
  // open, tab 1 is selected.
  tabIndex = GetTabIndexActive();
  if (tabIndex >= 0) bar->SetSelected(tabIndex);
}

namespace {

// Returns whether the event is open, which UpdateTabbarBtn uses to decide on the lock. Without a
// record the tab is hidden and the time passed is 0.
bool UpdateBadge(UI::EventTabbarButtonUI& button, const Data::BaseEventItemData* record, int claimable) {
  const bool open = record && record->IsOpenEvent();
  button.SetData(claimable > 0, open, record ? record->TimeRemain() : 0);
  return open;
}

const QuestManager* Manager() { return QuestManager::Instance; }

}  // namespace

// Like the three methods after it, pairs one event's record with its own claimable count. Without
// a quest manager the count is 0, so an open tab simply has no badge.
bool EventScene::UpdateBadgeTripleEvent(UI::EventTabbarButtonUI& button) {
  Data::GameEventData* events = Data::Events();
  return UpdateBadge(button, events ? &events->TripleEvent() : nullptr,
                     Manager() ? Manager()->GetCountTripleEventCanReceive() : 0);
}

bool EventScene::UpdateBadgeChallengeSevenEvent(UI::EventTabbarButtonUI& button) {
  Data::GameEventData* events = Data::Events();
  return UpdateBadge(button, events ? &events->ChallengeSevenEvent() : nullptr,
                     Manager() ? Manager()->GetCountChallengeSeventEventCanReceive() : 0);
}

bool EventScene::UpdateBadgeOnlineEvent(UI::EventTabbarButtonUI& button) {
  Data::GameEventData* events = Data::Events();
  return UpdateBadge(button, events ? &events->OnlineEvent() : nullptr,
                     Manager() ? Manager()->GetCountOnlineEventCanReceive() : 0);
}

bool EventScene::UpdateBadgeActivityEvent(UI::EventTabbarButtonUI& button) {
  Data::GameEventData* events = Data::Events();
  return UpdateBadge(button, events ? &events->ActivityGift() : nullptr,
                     Manager() ? Manager()->GetCountActivityEventCanReceive() : 0);
}

void EventScene::UpdateTabbarBtn() {
  bool any = false;
  for (size_t i = 0; i < Items.size() && i < 4; ++i) {
    UI::EventTabbarButtonUI* button = Items[i].Get();
    if (!button) continue;
    switch (i) {
      // The |= on bool evaluates its right side even when any is already true, so the remaining
      // tabs are still updated. A short-circuiting || would leave them stale.
      case 0: any |= UpdateBadgeTripleEvent(*button); break;
      case 1: any |= UpdateBadgeChallengeSevenEvent(*button); break;
      case 2: any |= UpdateBadgeOnlineEvent(*button); break;
      default: any |= UpdateBadgeActivityEvent(*button); break;
    }
  }
  if (any) HideLockEvent();
  else HideAllEvent();
}

void EventScene::HideAllEvent() {
  Log::Info("[Event] Hide all event");
  // Hides the holders that tabGo points to, so IsActive() turns false and GetTabIndexActive()
  // finds no tab.
  for (auto& item : Items)
    if (item) item->gameObject().SetActive(false);
  if (engine::GameObject* lock = lockGo.Get()) lock->SetActive(true);
}

void EventScene::HideLockEvent() {
  if (engine::GameObject* lock = lockGo.Get()) lock->SetActive(false);
}

// The lowest visible position, which is the topmost tab in the column, or -1 when none is shown.
int EventScene::GetTabIndexActive() const {
  for (size_t i = 0; i < Items.size(); ++i)
    if (Items[i] && Items[i]->IsActive()) return static_cast<int>(i);
  return -1;
}

// Accepts any number, including the bar's activeIndex before a selection: out of range counts as
// not active.
bool EventScene::CheckTabIndexActive(int index) const {
  return index >= 0 && index < static_cast<int>(Items.size()) && Items[static_cast<size_t>(index)] &&
         Items[static_cast<size_t>(index)]->IsActive();
}

void EventScene::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("Items", Items);
  visitor.Field("tabbar", tabbar);
  visitor.Field("lockGo", lockGo);
}

void EventScene::RegisterScene(engine::Engine& engine) {
  // Makes a repeated call harmless, as the scene is registered under this name once.
  if (engine.scenes().IsRegistered(kName)) return;
  engine.scenes().Register(kName, [](engine::Engine& e, engine::Scene&) {
    engine::GameObject& root = ShopWidgets::ScreenRoot(e, kName.c_str(), 30, "Backgrounds/world_map", 0.55f);
    auto& scene = root.AddComponent<EventScene>();
    PW::Label(e, "Title", root, {0, 318}, {600, 60}, LocalizeUtils::GetText("event/title"), 40).SetColor(kGold);

    engine::GameObject& pages = Box(e, "Pages", root, {130, -40}, kPageSize, ShopWidgets::kPanel);
    std::array<engine::GameObject*, 4> page{};
    constexpr std::array<const char*, 4> kPageNames = {"TriplePage", "SevenDayPage", "OnlinePage", "ActivityPage"};
    for (size_t i = 0; i < page.size(); ++i) page[i] = &PW::Part(e, kPageNames[i], pages, {0, 0}, kPageSize);
    // Each builder adds its page's controller, and the tabs and the listener list below refer to
    // these same page objects, so the pages have to exist first.
    BuildTriplePage(e, *page[0]);
    BuildSevenDayPage(e, *page[1]);
    BuildOnlinePage(e, *page[2]);
    BuildActivityPage(e, *page[3]);

    // The tab column: its shown tabs stack from the top.
    engine::GameObject& bar = PW::Part(e, "Tabbar", root, {-505, -40}, {250, 560});
    bar.SetActive(false);  // its tabs are collected when it wakes
    auto& column = bar.AddComponent<engine::VerticalLayoutGroup>();
    column.SetSpacing(14);
    for (int i = 0; i < 4; ++i) scene.Items.emplace_back(&BuildTab(e, bar, i, *page[static_cast<size_t>(i)]));
    auto& tabbar = bar.AddComponent<ShopTabbarWidget>();
    tabbar.colorActive = kTabActive;
    tabbar.colorInactive = kTabInactive;
    tabbar.colorTextInactive = {0.75f, 0.78f, 0.85f, 1};
    // Every page hears every tab change and filters by its own index, so the bar needs to know
    // nothing about the controllers.
    for (engine::GameObject* listener : page) tabbar.OnTabClickedListeners.emplace_back(listener);
    bar.SetActive(true);
    scene.tabbar = &tabbar;

    // The lock over tabs and pages while no event can be shown.
    engine::GameObject& lock = PW::Panel(e, "Lock", root, {0, -40}, {1250, 580}, {0.05f, 0.06f, 0.09f, 0.94f});
    Picture(e, "Picture", lock, {0, 60}, {110, 110}, "WorldMap/lock");
    PW::Label(e, "Text", lock, {0, -40}, {900, 60}, LocalizeUtils::GetText("quest/event_not_found"), 30);
    scene.lockGo = &lock;
    AddCloseButton(e, root, {560, 318});
  });
}

}  // namespace Control
}  // namespace GameEvent
