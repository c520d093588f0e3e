/*
 * Builds the quest screen and runs it: four tabs with badges over a recycling list of quest rows,
 * each with a claim button. A tab change arrives as the OnTabbarChanged message; SetData then
 * filters listAll into questList, sorts it and reloads the list, whose rows GetCellView fills from
 * questList. A tap on a row stores the claim first and then advances the quest, and the row's
 * callback refreshes the current tab's badge. Both lists hold plain pointers to quests obtained
 * from QuestManager, so OnHide drops them and the next showing fetches them again.
 */
#include "game/quests/screen/QuestScene.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/meta/ItemType.h"
#include "game/config/names/GameConstants.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/shell/SceneUtils.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/BaseWidgets.h"
#include "game/foundation/widgets/HudWidgets.h"
#include "game/foundation/widgets/ScrollWidgets.h"
#include "game/profile/BaseUser.h"
#include "game/profile/rewards/ProfileClaim.h"
#include "game/profile/rewards/RewardUtils.h"
#include "game/profile/sections/Quest.h"
#include "game/profile/startup/CloseButton.h"
#include "game/quests/manager/QuestManager.h"
#include "game/shop/ShopWidgets.h"

using Quest::BaseQuest;
using Quest::QUEST_TYPE;
using Quest::TARGET_TYPE;

namespace {

namespace PW = Gameplay::PopupWidgets;

using ShopWidgets::kGold;
using ShopWidgets::kGreen;
using ShopWidgets::Picture;
constexpr engine::Color kDisabled{0.3f, 0.32f, 0.38f, 1};
constexpr engine::Color kTabActive{0.2f, 0.45f, 0.8f, 1};
constexpr engine::Color kTabInactive{0.14f, 0.16f, 0.22f, 1};
constexpr engine::Vec2 kRowSize{1080, 128};
// Indexed by tab number, so the order has to match QuestTabType, which CheckAddQuest casts the
// same number to.
constexpr std::array<const char*, 4> kTabKeys = {"quest/tab_battle", "quest/tab_map", "quest/tab_item",
                                                 "quest/tab_hero"};

const std::string kName(SceneNameConstants::QUEST);

engine::Text& LeftLabel(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 at,
                        engine::Vec2 size, int fontSize) {
  engine::Text& label = PW::Label(e, std::string(name), parent, at, size, fontSize);
  label.SetAlignment(engine::TextAnchor::MiddleLeft);
  return label;
}

// A red dot in a corner of its parent, shown by its badge.
BadgeUI& Badge(engine::Engine& e, engine::GameObject& parent, engine::Vec2 at) {
  engine::GameObject& holder = PW::Part(e, "Badge", parent, at, {28, 28});
  engine::GameObject& dot = PW::Part(e, "Dot", holder, {0, 0}, {28, 28});
  engine::Image& image = Picture(e, "Picture", dot, {0, 0}, {28, 28}, "QuestIcons/dot");
  image.SetColor({0.9f, 0.12f, 0.1f, 1});
  auto& badge = holder.AddComponent<BadgeUI>();
  badge.Go = &dot;
  dot.SetActive(false);
  return badge;
}

// Builds the row that the list copies. It wires the widget handles that Redraw relies on; the
// description, icon and amounts are filled in later by Redraw.
QuestItemUI& BuildRow(engine::Engine& e, engine::GameObject& parent) {
  engine::GameObject& row = PW::Panel(e, "QuestRow", parent, {0, 0}, kRowSize, ShopWidgets::kCell);
  row.GetComponent<engine::Image>()->SetRaycastTarget(false);
  auto& cell = row.AddComponent<QuestItemUI>();
  engine::GameObject& iconBack = PW::Panel(e, "IconBack", row, {-470, 0}, {104, 104}, {0.08f, 0.09f, 0.13f, 1});
  iconBack.GetComponent<engine::Image>()->SetRaycastTarget(false);
  cell.IconImg = &Picture(e, "Icon", iconBack, {0, 0}, {88, 88}, "");
  cell.lbDescription = &LeftLabel(e, "Description", row, {-120, 28}, {560, 44}, 26);
  engine::GameObject& track = PW::Panel(e, "Track", row, {-170, -26}, {460, 30}, {0.05f, 0.05f, 0.08f, 1});
  track.GetComponent<engine::Image>()->SetRaycastTarget(false);
  engine::Image& fill = Picture(e, "Fill", track, {0, 0}, {454, 24}, "");
  fill.SetPreserveAspect(false);
  fill.SetColor(kGold);
  // A horizontal fill from the left lets Redraw show progress through the fill amount alone,
  // without resizing the image.
  fill.SetType(engine::ImageType::Filled);
  fill.SetFillMethod(engine::FillMethod::Horizontal);
  fill.SetFillOrigin(engine::OriginHorizontal::Left);
  cell.LoadingImg = &fill;
  cell.lbCount = &PW::Label(e, std::string("Count"), track, {0, 0}, {440, 28}, 20);
  // The reward tile: its picture and quantity.
  engine::GameObject& tile = PW::Panel(e, "Reward", row, {200, 0}, {120, 104}, {0.08f, 0.09f, 0.13f, 1});
  tile.GetComponent<engine::Image>()->SetRaycastTarget(false);
  auto& gift = tile.AddComponent<QuestGiftItemUI>();
  gift.img = &Picture(e, "Picture", tile, {0, 12}, {64, 64}, "");
  gift.lbQuantity = &PW::Label(e, std::string("Quantity"), tile, {0, -34}, {110, 30}, 22);
  cell.listGiftGo.push_back(&gift);
  // Each row binds its own click when it is filled (a copied row would call the template).
  engine::Button& claim = ShopWidgets::Button(e, "ButtonReceive", row, {400, 0}, {190, 72},
                                              LocalizeUtils::GetText("quest/claim_state_0"), kGreen, [] {});
  cell.btnReceive = &claim;
  engine::GameObject& claimed = PW::Part(e, "Received", row, {400, 0}, {190, 72});
  engine::Text& claimedText = PW::Label(e, std::string("Text"), claimed, {18, 0}, {150, 60}, 26);
  claimedText.SetText(LocalizeUtils::GetText("quest/claim_state_1"));
  claimedText.SetColor(kGold);
  Picture(e, "Check", claimed, {-70, 0}, {44, 44}, "QuestIcons/check");
  cell.ReceiveGo = &claimed;
  return cell;
}

}  // namespace

// ---- sort ----

int QuestSortOrder::GetScore(const BaseQuest& quest) {
  // A claimable quest scores about 3000, a claimed complete one about 2000, an unfinished
  // unclaimed one about 1000. Within a group a higher order goes first and a lower id breaks the
  // tie: order 3 and id 12 add 30 - 12 = 18, so that quest scores 3018 when claimable. The groups
  // stay apart only while 10 * order - id differs by less than 1000 between quests.
  return (quest.IsComplete() ? 2000 : 0) + (quest.IsReceived() ? 0 : 1000) + 10 * quest.order - quest.id;
}

int QuestSortOrder::Compare(const BaseQuest& x, const BaseQuest& y) {
  const int a = GetScore(x), b = GetScore(y);
  return a > b ? -1 : (a < b ? 1 : 0);
}

// ---- row ----

QuestImageType QuestItemUI::GetImageType(QUEST_TYPE type) {
  switch (type) {
    case QUEST_TYPE::USE:
    case QUEST_TYPE::BUY:
    case QUEST_TYPE::EQUIP_RUNE:
      return QuestImageType::Use;
    case QUEST_TYPE::BUILD:
    case QUEST_TYPE::PLAY:
    case QUEST_TYPE::COMPLETE:
    case QUEST_TYPE::CAST:
    case QUEST_TYPE::SELL:
      return QuestImageType::Play;
    default:
      return QuestImageType::Kill;
  }
}

void QuestItemUI::SetData(BaseQuest* quest, std::function<void(bool)> callback) {
  callback_ = std::move(callback);
  quest_ = quest;
  // A list cell is filled many times, so the click is bound only on the first fill; the handler
  // reads quest_ at the tap and so acts on the quest the row holds then.
  if (engine::Button* button = btnReceive.Get(); button && !clickBound_) {
    clickBound_ = true;
    engine::Handle<QuestItemUI> self(this);
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener([self] {
      if (self) self->OnClickBtnReceive();
    });
  }
  if (!quest) return;
  Redraw();
}

void QuestItemUI::Redraw() {
  BaseQuest* quest = quest_;
  if (!quest) return;
  if (engine::Text* text = lbDescription.Get()) text->SetText(quest->description);
  const int target = quest->Count();
  // A count past the target is shown as the target: 14 of 10 reads 10/10 with a full bar. A level
  // without a target gives 0 here, and the check below avoids dividing by it.
  const int shown = std::min(quest->currentCount(), target);
  if (engine::Text* text = lbCount.Get()) text->SetText(std::to_string(shown) + "/" + std::to_string(target));
  if (engine::Image* bar = LoadingImg.Get())
    bar->SetFillAmount(target > 0 ? std::clamp(static_cast<float>(shown) / static_cast<float>(target), 0.0f, 1.0f)
                                  : 0.0f);
  const bool claimed = quest->IsReceived();
  if (engine::Button* button = btnReceive.Get()) {
    const bool can = quest->IsComplete() && !claimed;
    // The caption follows the state; the face keeps a colour of its own.
    SceneUtils::SetStateButton(*button, can, engine::Color::White());
    if (auto* face = button->GetComponent<engine::Image>()) face->SetColor(can ? kGreen : kDisabled);
    button->gameObject().SetActive(!claimed);
  }
  if (engine::GameObject* sign = ReceiveGo.Get()) sign->SetActive(claimed);
  const auto& gifts = quest->gifts();
  for (size_t i = 0; i < listGiftGo.size(); ++i) {
    QuestGiftItemUI* tile = listGiftGo[i].Get();
    if (!tile) continue;
    // Only the first gift of the level is drawn; an empty list or a null entry hides the tile,
    // since the gift is dereferenced below.
    const bool shows = i == 0 && !gifts.empty() && gifts.front();
    tile->gameObject().SetActive(shows);
    if (!shows) continue;
    tile->SetData(*gifts.front());
    // Gems have no picture set of their own yet: the large gem.
    if (gifts.front()->Type == static_cast<int>(ItemType::Gem) && tile->img &&
        !Data::BaseData::Instance().GetImage(ImageType::Gem, gifts.front()->Id))
      tile->img->SetSpritePath("SpentsIcons/gem_large");
  }
  if (engine::Image* icon = IconImg.Get())
    icon->SetSprite(Data::BaseData::Instance().GetImage(ImageType::QuestIcon,
                                                        static_cast<int>(GetImageType(quest->questType))));
}

// Claims the current level's reward. The callback gets true only after the claim was stored and
// the quest advanced; every other way out reports false.
void QuestItemUI::OnClickBtnReceive() {
  BaseQuest* quest = quest_;
  auto done = [this](bool ok) {
    if (callback_) callback_(ok);
  };
  if (!quest) return done(false);
  Data::BaseUser& user = BaseUser::Instance();
  Data::QuestItem* record = user.QuestData().GetQuest(quest->id);
  // Decided at the tap: a second tap, or a level claimed meanwhile, pays nothing.
  if (!record || record->IsReceived() || !quest->IsComplete()) return done(false);
  // Copied, as gifts() returns a reference into the quest and the entry it picks depends on the
  // current level.
  const std::vector<Data::BaseItemRef> gifts = quest->gifts();
  const Data::BaseItem* first = gifts.empty() ? nullptr : gifts.front().get();
  // Made before the claim, from the gift of the level being claimed. Types other than Power and
  // Gem leave it empty, and then no notice is queued.
  std::string notice;
  if (first && first->Type == static_cast<int>(ItemType::Power))
    notice = LocalizeUtils::GetText("shop/item_name" + std::to_string(first->Id));
  else if (first && first->Type == static_cast<int>(ItemType::Gem))
    notice = LocalizeUtils::GetText("quest/gem_name") + " x" + std::to_string(first->Quantity);
  const int id = quest->id;
  const bool stored = ProfileClaim::Run("quest " + std::to_string(id), [&](ProfileClaim& claim) {
    record->SetReceived();
    claim.Write(user.QuestData());
    RewardUtils::AddData(gifts, true);
    if (!notice.empty())
      claim.AfterCommit([notice] {
        if (HudTextManager::Instance) HudTextManager::Instance->ShowGiftText(notice);
      });
  });
  if (!stored) {
    // The profile was read back from the store: bind the quests to what it holds.
    if (QuestManager::Instance) QuestManager::Instance->Init();
    // Init may have replaced the quest, so the row lets go of it; another tap before the row is
    // refilled then ends at the null check.
    quest_ = nullptr;
    return done(false);
  }
  // With the claim mark set, the level step inside advances rather than reporting a finish:
  // targets {10, 25} at count 10 give level 1, and the redraw shows 0/25.
  quest->SetData(record);  // advances: the next level, a loop, or finished for good
  Redraw();
  done(true);
}

void QuestItemUI::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("lbDescription", lbDescription);
  visitor.Field("lbCount", lbCount);
  visitor.Field("listGiftGo", listGiftGo);
  visitor.Field("btnReceive", btnReceive);
  visitor.Field("ReceiveGo", ReceiveGo);
  visitor.Field("IconImg", IconImg);
  visitor.Field("LoadingImg", LoadingImg);
}

// ---- screen ----

bool QuestScene::CheckAddQuest(const BaseQuest* quest, int tab) {
  if (!quest) return false;
  const QUEST_TYPE type = quest->questType;
  const bool hero = quest->targetType == TARGET_TYPE::HERO;
  // The tabs do not overlap: USE and BUY quests go to the hero tab when they target a hero and to
  // the item tab otherwise, and the other types belong to one tab at most. A CAST quest without a
  // hero target, for one, appears on none.
  switch (static_cast<QuestTabType>(tab)) {
    case QuestTabType::BATTLE: return type == QUEST_TYPE::KILL || type == QUEST_TYPE::KILL_BY;
    case QuestTabType::MAP: return type == QUEST_TYPE::PLAY || type == QUEST_TYPE::COMPLETE;
    case QuestTabType::ITEM: return (type == QUEST_TYPE::USE || type == QUEST_TYPE::BUY) && !hero;
    case QuestTabType::HERO:
      return (type == QUEST_TYPE::USE || type == QUEST_TYPE::CAST || type == QUEST_TYPE::BUY) && hero;
  }
  return false;
}

// Sets the badges of all tabs and returns the first tab with something to claim, or -1. Claimable
// quests on tabs 1 and 3, one each, give counts {0, 1, 0, 1} and the result 1.
int QuestScene::UpdateBadgeAll(const std::vector<BaseQuest*>& list) {
  std::array<int, 4> counts{};
  for (const BaseQuest* quest : list) {
    if (!quest || !quest->CanReceive()) continue;
    for (int tab = 0; tab < 4; ++tab) {
      if (!CheckAddQuest(quest, tab)) continue;
      ++counts[static_cast<size_t>(tab)];
      break;
    }
  }
  int first = -1;
  for (size_t i = 0; i < listBadgeUI.size() && i < counts.size(); ++i) {
    const bool show = counts[i] > 0;
    if (BadgeUI* badge = listBadgeUI[i].Get()) badge->UpdateBadge(show);
    if (show && first < 0) first = static_cast<int>(i);
  }
  return first;
}

// Expects a list already filtered to that tab; one claimable quest in it is enough to light the
// badge.
void QuestScene::UpdateBadgeUI(const std::vector<BaseQuest*>& list, int tab) {
  if (tab < 0 || tab >= static_cast<int>(listBadgeUI.size())) return;
  const bool show = std::any_of(list.begin(), list.end(), [](const BaseQuest* q) { return q && q->CanReceive(); });
  if (BadgeUI* badge = listBadgeUI[static_cast<size_t>(tab)].Get()) badge->UpdateBadge(show);
}

int QuestScene::GetCountBadge(const std::vector<BaseQuest*>& list) {
  return static_cast<int>(std::count_if(list.begin(), list.end(),
                                        [](const BaseQuest* q) { return q && q->IsComplete() && !q->IsReceived(); }));
}

// Also called from OnShow, so the handler is removed before it is added and is not held twice.
void QuestScene::Start() {
  const Delegate<> restore(this, &QuestScene::HandleRestoreData);
  EventManager::OnRestoreData.Remove(restore);
  EventManager::OnRestoreData.Add(restore);
}

void QuestScene::OnDestroy() { EventManager::OnRestoreData.Remove(Delegate<>(this, &QuestScene::HandleRestoreData)); }

void QuestScene::OnEnable() {
  if (Invoke::InvokeCallbackUtils* invoke = Invoke::InvokeCallbackUtils::Instance)
    invoke->Invoke(this, &QuestScene::JumpToFirst, DELAY_JUMP_TO_FIRST_ITEM);
}

void QuestScene::JumpToFirst() {
  // The call comes after a delay, so the list may be gone or empty by now; in both cases nothing
  // happens.
  if (engine::RecyclingList* list = scroller.Get(); list && list->numberOfCells() > 0) list->JumpToDataIndex(0);
}

void QuestScene::OnShow() {
  if (isRefreshData) {
    isRefreshData = false;
    Start();
  }
  // Fetched only while empty, as it is after OnHide.
  if (listAll.empty() && QuestManager::Instance) listAll = QuestManager::Instance->GetQuests();
  const int tab = UpdateBadgeAll(listAll);
  // Opens on the first tab with something to claim. That branch leaves filling the list to the
  // OnTabbarChanged message; when no tab has a claim, the active tab is filled directly.
  if (tab >= 0 && tabbar) tabbar->SetSelected(tab);
  else SetData(tabbar ? tabbar->activeIndex : 0);
}

void QuestScene::OnHide() {
  // Detached before questList is emptied, so the list does not ask for rows that are gone.
  // Clearing sourceSet_ makes the next SetData attach it again.
  if (engine::RecyclingList* list = scroller.Get()) list->SetDataSource(nullptr);
  sourceSet_ = false;
  listAll.clear();
  questList.clear();
}

bool QuestScene::HandleMessage(engine::MessageId id, const engine::MessageArg& arg) {
  // The tab bar reports to this object because RegisterScene adds the root to its listeners; other
  // messages go to the base class.
  if (id != engine::MessageId("OnTabbarChanged")) return SSController::HandleMessage(id, arg);
  OnTabbarChanged(arg.Int());
  return true;
}

void QuestScene::SetData(int tab) {
  if (listAll.empty() && QuestManager::Instance) listAll = QuestManager::Instance->GetQuests();
  questList.clear();
  for (BaseQuest* quest : listAll)
    if (CheckAddQuest(quest, tab)) questList.push_back(quest);
  // A stable sort keeps the order from QuestManager for equal scores, as with order 1, id 5 and
  // order 2, id 15 in the same state: both add 5.
  std::stable_sort(questList.begin(), questList.end(),
                   [](const BaseQuest* a, const BaseQuest* b) { return QuestSortOrder::Compare(*a, *b) < 0; });
  engine::RecyclingList* list = scroller.Get();
  if (!list) return;
  if (!sourceSet_) {
    list->SetDataSource(this);
    sourceSet_ = true;
  }
  // Has to follow the filter and the sort, since the list reads its row count and rows from
  // questList.
  list->ReloadData();
  if (Invoke::InvokeCallbackUtils* invoke = Invoke::InvokeCallbackUtils::Instance)
    invoke->Invoke(this, &QuestScene::JumpToFirst, 0.02f);
}

void QuestScene::OnTabbarChanged(int index) {
  SetData(index);
  // By now questList holds just this tab's quests, which is what the badge check expects.
  UpdateBadgeUI(questList, index);
}

// The outcome is not used: the badge is worked out again from the quests either way. The rows are
// not sorted again here, so a claimed row keeps its place until the next SetData.
void QuestScene::OnReceiveFinish(bool) {
  UpdateBadgeUI(questList, tabbar ? tabbar->activeIndex : 0);
}

int QuestScene::GetNumberOfCells(engine::RecyclingList&) { return static_cast<int>(questList.size()); }

// The list takes row heights from this value while BuildRow sizes rows by kRowSize, so change both
// together.
float QuestScene::GetCellViewSize(engine::RecyclingList&, int) { return kRowHeight; }

engine::RecyclingListCell& QuestScene::GetCellView(engine::RecyclingList& list, int dataIndex, int) {
  // The cast holds as long as cellview, the template handed to the list, is a QuestItemUI.
  auto& cell = static_cast<QuestItemUI&>(list.GetCellView(cellview->gameObject()));
  BaseQuest* quest = dataIndex >= 0 && dataIndex < static_cast<int>(questList.size())
                         ? questList[static_cast<size_t>(dataIndex)]
                         : nullptr;
  // A handle rather than a plain pointer: the row keeps the callback, and the screen may be gone
  // when it runs.
  engine::Handle<QuestScene> self(this);
  cell.SetData(quest, [self](bool ok) {
    if (self) self->OnReceiveFinish(ok);
  });
  return cell;
}

void QuestScene::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("scroller", scroller);
  visitor.Field("cellview", cellview);
  visitor.Field("tabbar", tabbar);
  visitor.Field("listBadgeUI", listBadgeUI);
}

void QuestScene::RegisterScene(engine::Engine& engine) {
  if (engine.scenes().IsRegistered(kName)) return;
  engine.scenes().Register(kName, [](engine::Engine& e, engine::Scene&) {
    engine::GameObject& root = ShopWidgets::ScreenRoot(e, kName.c_str(), 30, "Backgrounds/world_map", 0.55f);
    auto& scene = root.AddComponent<QuestScene>();

    PW::Label(e, "Title", root, {0, 318}, {600, 60}, LocalizeUtils::GetText("quest/quest_title"), 40).SetColor(kGold);

    // The tab bar: four tabs, each with its badge.
    engine::GameObject& bar = PW::Part(e, "Tabbar", root, {0, 248}, {1120, 72});
    bar.SetActive(false);  // its tabs are collected when it wakes
    for (int i = 0; i < 4; ++i) {
      engine::Button& tab = PW::TextButton(e, ("Tab" + std::to_string(i)).c_str(), bar, {-420.0f + 280 * i, 0},
                                           {260, 64}, LocalizeUtils::GetText(kTabKeys[static_cast<size_t>(i)]),
                                           kTabInactive, [] {});
      tab.gameObject().AddComponent<ShopTabbarTabWidget>().index = i;
      // Pushed in tab order, so position i in listBadgeUI belongs to tab i, as UpdateBadgeAll
      // assumes.
      scene.listBadgeUI.push_back(&Badge(e, tab.gameObject(), {116, 24}));
    }
    auto& tabbar = bar.AddComponent<ShopTabbarWidget>();
    // Set while the bar is still inactive, so the colours and the listener are in place when it
    // wakes.
    tabbar.colorActive = kTabActive;
    tabbar.colorInactive = kTabInactive;
    tabbar.colorTextInactive = {0.75f, 0.78f, 0.85f, 1};
    tabbar.OnTabClickedListeners.push_back(&root);
    bar.SetActive(true);
    scene.tabbar = &tabbar;

    // The list.
    engine::GameObject& viewport = PW::Panel(e, "Viewport", root, {0, -60}, {1120, 500}, ShopWidgets::kPanel);
    viewport.AddComponent<engine::RectMask>();
    engine::GameObject& content = engine::CreateUiObject(e, "Content", &viewport, {1100, 500});
    auto& scroll = viewport.AddComponent<engine::ScrollRect>();
    scroll.SetViewport(viewport.GetComponent<engine::RectTransform>());
    scroll.SetContent(content.GetComponent<engine::RectTransform>());
    scroll.SetHorizontal(false);
    scroll.SetMovementType(engine::ScrollMovement::Clamped);
    auto& list = viewport.AddComponent<engine::RecyclingList>();
    list.SetPadding(8, 8);
    scene.scroller = &list;

    // The template itself stays inactive under the root; the list works from it through cellview.
    QuestItemUI& row = BuildRow(e, root);
    row.gameObject().SetActive(false);
    scene.cellview = &row;
    AddCloseButton(e, root, {560, 318});
  });
}
