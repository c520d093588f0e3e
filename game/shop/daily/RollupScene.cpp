/*
 * Builds the daily gift calendar and runs its claims. Opening the screen goes through a connection
 * check, then picks a tab; the tab number reaches the content as a message, which loads that
 * week's seven rows and hands one to each cell. A tap on a cell runs the claim against the
 * player's profile, tells the content through the callback, and then redraws the cell from the
 * changed profile. The cells, tabs and opening week all read the same rollup record, where
 * day_rollup is both the count of gifts taken and the zero-based index of the next one. Tab and
 * cell order in the content's lists must follow week and day order, because positions are turned
 * into day indexes.
 */
#include "game/shop/daily/RollupScene.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/text/Rounding.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/meta/ItemType.h"
#include "game/config/meta/QuestData.h"
#include "game/config/meta/ShopData.h"
#include "game/config/names/BuildLimits.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/NotificationCenter.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/shell/SceneUtils.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/HudWidgets.h"
#include "game/foundation/widgets/ScrollWidgets.h"
#include "game/profile/BaseUser.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/rewards/ProfileClaim.h"
#include "game/profile/rewards/RewardUtils.h"
#include "game/profile/runes/RuneItem.h"
#include "game/profile/sections/Daily.h"
#include "game/profile/startup/CheckWaitConnect.h"
#include "game/profile/startup/CloseButton.h"
#include "game/shop/ShopWidgets.h"
#include "game/shop/hooks/ShopHooks.h"

namespace {

namespace PW = Gameplay::PopupWidgets;
using LocalData::DailyGiftLocalData;

constexpr int kCalendarDays = DailyGiftContentUI::kDaysPerTab * DailyGiftContentUI::kTabs;
constexpr engine::Color kGrey{0.45f, 0.45f, 0.45f, 1};

// A reference into the live profile, not a copy: UpdateReceivedData changes the same record that
// the cells and tabs read.
Data::RollupData& Rollup() { return BaseUser::Instance().Daily().Rollup(); }

}  // namespace

// ---- a gift ----

int RollupItemUI::GetValueBonusFromVip(int quantity, VipBuffType type) {
  // A half goes to the even neighbour: a raised amount of 6.5 gives 6, while 7.5 gives 8.
  return static_cast<int>(engine::RoundHalfToEven(ProfileHooks::VipBonus(static_cast<float>(quantity), type)));
}

// Crystals and gems each have their own VIP buff; other item types keep the quantity of the table.
int RollupItemUI::GetValueBonusFromVip(const Data::BaseItem& item) {
  switch (static_cast<ItemType>(item.Type)) {
    case ItemType::Crystal:
      return GetValueBonusFromVip(item.Quantity, VipBuffType::BonusDailyGiftCrystal);
    case ItemType::Gem:
      return GetValueBonusFromVip(item.Quantity, VipBuffType::BonusDailyGiftGem);
    default:
      return item.Quantity;
  }
}

engine::SpriteRef RollupItemUI::GetSprite(int itemType, int id) const {
  // Looks at the gift member, not only at the arguments, so the calendar form must store gift
  // before it asks for the picture. With no gift the cast gives null and the ordinary icon is
  // used.
  const auto* rune = dynamic_cast<const Data::RuneItem*>(gift.get());
  // A rune at the star limit gets one shared picture in place of its own icon.
  if (rune && rune->Star == BuildLimits().LimitMaxStarRune)
    return Data::BaseData::Instance().GetImageFromResources("DailysIcons/rune_random_5_star", true);
  return PathUtils::GetIcon(itemType, id);
}

void RollupItemUI::SetData(const std::shared_ptr<DailyGiftLocalData>& row, int index,
                           std::function<void(bool)> callback) {
  // Without a row or an item the cell returns before anything is changed, so it keeps its former
  // gift, callback and look.
  if (!row) return;
  Data::BaseItemRef made = row->Gift();
  if (!made) return;
  gift = std::move(made);
  OnReceived = std::move(callback);
  // Kept zero-based for the claim checks and set before SetStateUI, which logs it; the label adds
  // one, so index 9 reads as day 10.
  index_ = index;
  if (engine::Text* quantity = lbQuantity.Get()) quantity->SetText(std::to_string(GetValueBonusFromVip(*gift)));
  if (engine::Text* day = lbDay.Get())
    day->SetText(LocalizeUtils::GetText("default/day_name") + " " + std::to_string(index + 1));
  if (engine::Image* picture = imgType.Get()) picture->SetSprite(GetSprite(gift->Type, gift->Id));
  const Data::RollupData& rollup = Rollup();
  // A snapshot for the look and the first test of a tap. The claim asks the profile again, since
  // this value can be out of date by then.
  canReceive = rollup.CheckCanReceive(index);
  isReceived = rollup.CheckReceived(index);
  SetStateUI(isReceived, canReceive);
}

void RollupItemUI::SetData(const std::shared_ptr<LocalData::InvestItemData>& package, int index) {
  index_ = index;
  // A missing package or one without gifts gives null: the quantity is then blank and the picture
  // stays as it was.
  const auto* first = package && !package->Gifts().empty() ? package->Gifts().front().get() : nullptr;
  if (engine::Text* quantity = lbQuantity.Get()) quantity->SetText(first ? std::to_string(first->Quantity()) : "");
  if (engine::Text* day = lbDay.Get())
    day->SetText(LocalizeUtils::GetText("default/day_name") + " " + std::to_string(index + 1));
  if (engine::Image* picture = imgType.Get(); picture && first) picture->SetSprite(GetSprite(first->Type(), first->Id()));
  SetStateUI(false, true);
}

// Greys and ticks a received gift, and shows the turning badge on a claimable one. A cell without
// a badge object stops after the first part, so it neither animates nor logs.
void RollupItemUI::SetStateUI(bool isReceive, bool isShowNotify) {
  if (engine::Image* picture = imgType.Get()) picture->SetColor(isReceive ? kGrey : engine::Color::White());
  if (engine::GameObject* mark = check.Get()) mark->SetActive(isReceive);
  engine::GameObject* badge = BadgeImg.Get();
  if (!badge) return;
  badge->SetActive(isShowNotify);
  auto& tweens = engine().Service<engine::TweenManager>();
  // The old rotation is ended before a new one can start; otherwise repeated calls would stack
  // endless tweens on one badge.
  tweens.Kill(*badge);
  if (!isShowNotify) return;
  const float z = badge->transform().localRotation();
  // Half a turn per second from the present angle, without end: from 0 it runs to -180, then
  // restarts at 0.
  tweens.LocalRotate(*badge, z - 180, 1).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Restart);
  // Each time a claimable gift is set up.
  Shop::ShopHooks::LogOpenDailyGift(index_);
}

// The claim must succeed before any feedback: a false result leaves the callback, the cell's look
// and the log untouched.
void RollupItemUI::OnClickBtn() {
  BaseButtonUI::OnClickBtn();
  if (!canReceive || !OnReceived || !gift) return;
  // The item, index and callback are copied first, so the steps below still work on the tapped
  // gift if SetData refills the cell in the meantime.
  const Data::BaseItemRef claimed = gift;
  const int index = index_;
  auto received = OnReceived;
  if (!UpdateReceivedData(claimed)) return;
  received(true);
  UpdateReceiveUI(*claimed);
  Shop::ShopHooks::LogReceiveDailyGift(index);
}

// Needs both flags for success: the claim has to be stored, and the test inside it has to have
// passed. A refused test gives false without the error popup, which is kept for a failed store.
bool RollupItemUI::UpdateReceivedData(const Data::BaseItemRef& item) {
  bool given = false;
  const int index = index_;
  const bool stored = ProfileClaim::Run("calendar gift", [&](ProfileClaim& claim) {
    Data::Daily& daily = BaseUser::Instance().Daily();
    Data::RollupData& rollup = daily.Rollup();
    // Tested again at the tap: a second tap, or a day claimed meanwhile, gives nothing.
    if (!rollup.CheckCanReceive(index)) return;
    // Both values move together: received closes today, and day_rollup points to the next gift.
    // Claiming index 6, the seventh day, sets day_rollup to 7, which is the first gift of the
    // second tab.
    rollup.received = true;
    rollup.day_rollup = index + 1;
    claim.Write(daily);
    const int quantity = GetValueBonusFromVip(*item);
    // A copy is made only when the bonus changes the amount. Other gifts are passed on as the
    // original object, which keeps subclass data such as a rune's stars.
    if (quantity != item->Quantity) {
      // Gems and crystals with the bonus; the cell keeps the table's amount.
      Data::BaseItem raised(item->Id, quantity, item->Type);
      RewardUtils::AddData(&raised, false, true);
    } else {
      RewardUtils::AddData(item.get(), false, true);
    }
    given = true;
  });
  if (!stored) PopUpUtils::ShowNotifyError();
  return stored && given;
}

void RollupItemUI::UpdateReceiveUI(const Data::BaseItem& item) {
  if (SoundManager::Instance) SoundManager::Instance->PlayUISound(SoundManager::UI_SOUND::POPUP_OPEN);
  if (HudTextManager::Instance) HudTextManager::Instance->ShowGiftText(item);
  // Read again after the claim, so the cell turns grey from the stored state and not from the
  // flags set before the tap.
  const Data::RollupData& rollup = Rollup();
  canReceive = rollup.CheckCanReceive(index_);
  isReceived = rollup.CheckReceived(index_);
  SetStateUI(isReceived, canReceive);
  if (engine::GameObject* badge = BadgeImg.Get()) engine().Service<engine::TweenManager>().Kill(*badge);
  // The calendar opens as a popup over the map, which stays enabled: its badge would keep its dot until the next visit.
  NotificationCenter::PostNotificationBadge(BadgeType::DailyGift, rollup.CheckCanReceiveRollup() ? 1 : 0);
  SceneUtils::PostNotificationUpdateData();
}

void RollupItemUI::VisitFields(engine::FieldVisitor& visitor) {
  // The base button's fields come first. The gift, index, flags and callback are not visited;
  // SetData fills them at run time.
  BaseButtonUI::VisitFields(visitor);
  visitor.Field("lbQuantity", lbQuantity);
  visitor.Field("lbDay", lbDay);
  visitor.Field("imgType", imgType);
  visitor.Field("check", check);
  visitor.Field("BadgeImg", BadgeImg);
}

// ---- a tab ----

void DailyGiftTabUI::SetTabName(const std::string& name) {
  if (engine::Text* label = Namelb.Get()) label->SetText(name);
}

void DailyGiftTabUI::SetNotify(bool shown) {
  if (engine::GameObject* badge = NotifyGo.Get()) badge->SetActive(shown);
}

void DailyGiftTabUI::VisitFields(engine::FieldVisitor& visitor) {
  BaseButtonUI::VisitFields(visitor);
  visitor.Field("Namelb", Namelb);
  visitor.Field("NotifyGo", NotifyGo);
}

// ---- the content ----

void DailyGiftContentUI::OnEnable() {
  const std::string week = LocalizeUtils::GetText("default/week_name");
  for (size_t t = 0; t < Tabs.size(); ++t) {
    if (DailyGiftTabUI* tab = Tabs[t].Get()) tab->SetTabName(week + " " + std::to_string(t + 1));
  }
  // Shows the tab held in indexTab again, so enabling the content also refreshes its cells from
  // the profile.
  OnTabbarChanged(indexTab);
}

bool DailyGiftContentUI::HandleMessage(engine::MessageId id, const engine::MessageArg& arg) {
  static const engine::MessageId kTabbarChanged("OnTabbarChanged");
  // Messages with another id go on to the base class; only the tab change is consumed here, with
  // the tab index as its argument.
  if (id != kTabbarChanged) return ComponentT::HandleMessage(id, arg);
  OnTabbarChanged(arg.Int());
  return true;
}

void DailyGiftContentUI::OnTabbarChanged(int index) {
  indexTab = index;
  std::vector<std::shared_ptr<DailyGiftLocalData>> rows;
  const Data::BaseData& store = Data::BaseData::Instance();
  // A table that is not loaded counts as zero rows, so the range test below fails and no row is
  // fetched.
  const int count = store.HasLocalData(LocalDataType::DailyGift) ? store.GetNumberFromMap(LocalDataType::DailyGift) : 0;
  // Tab 3 starts at 21 and needs rows 21 to 27, so at least 28 in the table.
  const int start = kDaysPerTab * index;
  // A week whose seven rows are not all there shows nothing.
  if (start >= 0 && start + kDaysPerTab <= count) {
    for (int i = start; i < start + kDaysPerTab; ++i)
      rows.push_back(store.GetLocalData<DailyGiftLocalData>(LocalDataType::DailyGift, i));
  }
  SetData(rows, start);
}

// Fills the cells by position and hides those without a row; an empty list therefore hides the
// whole week.
void DailyGiftContentUI::SetData(const std::vector<std::shared_ptr<DailyGiftLocalData>>& rows, int startIndex) {
  data = rows;
  // The cells keep the callback, so it holds a handle and not a bare pointer: once the content is
  // destroyed, the call does nothing.
  engine::Handle<DailyGiftContentUI> self(this);
  for (size_t k = 0; k < GiftsUI.size(); ++k) {
    RollupItemUI* cell = GiftsUI[k].Get();
    if (!cell) continue;
    const bool shown = k < rows.size() && rows[k];
    cell->gameObject().SetActive(shown);
    // The position in the week becomes the calendar index: the third cell of the second tab is 7 +
    // 2 = 9.
    if (shown) cell->SetData(rows[k], startIndex + static_cast<int>(k), [self](bool received) {
        if (self) self->HandleOnReceived(received);
      });
  }
  SetStateTab();
}

void DailyGiftContentUI::SetStateTab() {
  const Data::RollupData& rollup = Rollup();
  // Integer division finds the week: 13 gives tab 1. After today's claim the value is -1, and
  // after all 28 gifts it is 4; neither matches a tab, so no badge shows.
  const int current = rollup.received ? -1 : rollup.day_rollup / kDaysPerTab;
  for (size_t j = 0; j < Tabs.size(); ++j) {
    if (DailyGiftTabUI* tab = Tabs[j].Get()) tab->SetNotify(static_cast<int>(j) == current);
  }
}

void DailyGiftContentUI::HandleOnReceived(bool /*received*/) {
  SetStateTab();
  for (auto& handle : Tabs) {
    if (DailyGiftTabUI* tab = handle.Get()) tab->SetNotify(false);
  }
}

void DailyGiftContentUI::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("Tabs", Tabs);
  visitor.Field("GiftsUI", GiftsUI);
  visitor.Field("indexTab", indexTab);
}

// ---- the screen ----

int RollupScene::TabOfNextGift() {
  // Unlike the badge, this ignores whether today's gift is taken. A count of 28 would give tab 4,
  // so the second clamp brings it back to 3, the last week.
  const int day = std::clamp(Rollup().day_rollup, 0, kCalendarDays);
  return std::clamp(day / DailyGiftContentUI::kDaysPerTab, 0, DailyGiftContentUI::kTabs - 1);
}

void RollupScene::OnSet(const std::any& /*data*/) {
  CheckWaitConnect* wait = checkWait.Get();
  // Without a connection checker the calendar loads at once.
  if (!wait) {
    LoadData();
    return;
  }
  // The answer can arrive after the screen is gone, so the callback tests this handle before it
  // touches the scene.
  engine::Handle<RollupScene> self(this);
  wait->CheckConnect([self](bool connected) {
    if (!self) return;
    if (connected) {
      self->LoadData();
    } else if (SSSceneManager* stack = SSSceneManager::Instance()) {
      stack->Close();
    }
  });
}

void RollupScene::LoadData() {
  // Only the bar is told; the content follows through the listener set up in RegisterScene.
  if (ShopTabbarWidget* bar = tabbar.Get()) bar->SetSelected(TabOfNextGift());
}

namespace {

// Builds one cell and links its parts to the handles that SetData and SetStateUI fill. The centres
// run from -480 for k = 0 to 480 for k = 6, with a gap of 10 between cells 150 wide.
RollupItemUI& BuildGift(engine::Engine& e, engine::GameObject& parent, int k) {
  const engine::Vec2 size{150, 250};
  engine::GameObject& cell =
      PW::Panel(e, ("Gift" + std::to_string(k)).c_str(), parent, {-480.0f + 160.0f * k, -75}, size, ShopWidgets::kCell);
  cell.AddComponent<engine::Button>();
  auto& ui = cell.AddComponent<RollupItemUI>();
  engine::GameObject& badge = engine::CreateUiObject(e, "Badge", &cell, {150, 150});
  badge.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 10});
  auto& halo = badge.AddComponent<engine::Image>();
  halo.SetSpritePath("ShopIcons/gift_halo");
  halo.SetColor({1, 0.8f, 0.2f, 0.85f});
  // The halo is wide enough to cover the cell, so it is kept out of hit testing and leaves taps to
  // the button.
  halo.SetRaycastTarget(false);
  ui.BadgeImg = &badge;
  ui.lbDay = &PW::Label(e, std::string("Day"), cell, {0, 100}, {140, 40}, 24);
  engine::Image& picture = ShopWidgets::Picture(e, "Picture", cell, {0, 10}, {120, 120}, "SpentsIcons/item_unknown");
  ui.imgType = &picture;
  engine::Text& quantity = PW::Label(e, std::string("Quantity"), cell, {0, -80}, {140, 44}, 30);
  quantity.SetColor(ShopWidgets::kGold);
  ui.lbQuantity = &quantity;
  engine::Image& mark = ShopWidgets::Picture(e, "Check", cell, {40, -30}, {64, 64}, "ShopIcons/achieved");
  ui.check = &mark.gameObject();
  return ui;
}

}  // namespace

void RollupScene::RegisterScene(engine::Engine& engine) {
  // A second call changes nothing. The lambda below captures nothing and builds the objects from
  // the engine it is given.
  if (engine.scenes().IsRegistered(kName)) return;
  engine.scenes().Register(kName, [](engine::Engine& e, engine::Scene&) {
    engine::GameObject& root = ShopWidgets::ScreenRoot(e, kName, 40, "Backgrounds/world_map", 0.6f);
    auto& scene = root.AddComponent<RollupScene>();
    engine::GameObject& panel = PW::Panel(e, "Panel", root, {0, 40}, {1200, 500}, ShopWidgets::kPanel);
    engine::GameObject& header = PW::Panel(e, "Header", panel, {0, 208}, {1200, 84}, {0.32f, 0.2f, 0.45f, 1});
    ShopWidgets::Picture(e, "Chest", header, {-260, 0}, {96, 96}, "ShopIcons/daily_chest");
    PW::Label(e, "Title", header, {0, 0}, {400, 70}, LocalizeUtils::GetText("dailygift/title"), 40);

    // The content's object gets the tab bar's message.
    engine::GameObject& content = PW::Part(e, "Content", panel, {0, 0}, {1200, 560});
    auto& gifts = content.AddComponent<DailyGiftContentUI>();
    engine::GameObject& bar = PW::Part(e, "Tabbar", content, {0, 120}, {1000, 70});
    auto& tabbar = bar.AddComponent<ShopTabbarWidget>();
    tabbar.colorActive = {0.85f, 0.55f, 0.15f, 1};
    tabbar.colorInactive = {0.25f, 0.27f, 0.36f, 1};
    tabbar.OnTabClickedListeners.emplace_back(&content);
    for (int t = 0; t < DailyGiftContentUI::kTabs; ++t) {
      // Four tabs centred on the bar, at -375, -125, 125 and 375, with a gap of 20 between them.
      engine::GameObject& tab = PW::Panel(e, ("Tab" + std::to_string(t)).c_str(), bar, {-375.0f + 250.0f * t, 0},
                                          {230, 64}, tabbar.colorInactive);
      tab.AddComponent<engine::Button>();
      // This index must equal the tab's place in gifts.Tabs: the index selects the rows, while
      // SetStateTab places the badge by list position.
      tab.AddComponent<ShopTabbarTabWidget>().index = t;
      auto& ui = tab.AddComponent<DailyGiftTabUI>();
      ui.Namelb = &PW::Label(e, std::string("Name"), tab, {0, 0}, {220, 56}, 28);
      engine::GameObject& dot = PW::Panel(e, "Notify", tab, {100, 26}, {22, 22}, {0.9f, 0.15f, 0.15f, 1});
      dot.GetComponent<engine::Image>()->SetRaycastTarget(false);
      ui.NotifyGo = &dot;
      gifts.Tabs.emplace_back(&ui);
    }
    // Added in day order, as the content derives each gift's calendar index from its place in this
    // list.
    for (int k = 0; k < DailyGiftContentUI::kDaysPerTab; ++k) gifts.GiftsUI.emplace_back(&BuildGift(e, content, k));
    scene.tabbar = &tabbar;

    // The no-connection overlay.
    engine::GameObject& waiting = engine::CreateUiObject(e, "CheckWait", &root);
    waiting.GetComponent<engine::RectTransform>()->StretchToParent();
    waiting.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.85f});
    PW::Label(e, "Text", waiting, {0, 0}, {900, 80}, LocalizeUtils::GetText("social/connect_internet"), 32);
    scene.checkWait = &waiting.AddComponent<CheckWaitConnect>();
    // Starts hidden, so the calendar is not covered before a connection check has run.
    waiting.SetActive(false);
    AddCloseButton(e, root, {540, -318});
  });
}
