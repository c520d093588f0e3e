#include "game/shop/invest/InvestScene.h"

#include <algorithm>
#include <any>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/RewardItemUI.h"
#include "game/profile/BaseUser.h"
#include "game/profile/rewards/ProfileClaim.h"
#include "game/profile/rewards/RewardUtils.h"
#include "game/profile/sections/Daily.h"
#include "game/profile/sections/ShopData.h"
#include "game/profile/startup/CloseButton.h"
#include "game/shop/ShopWidgets.h"
#include "game/shop/daily/RollupScene.h"
#include "game/shop/store/StorePriceText.h"
#include "game/shop/store/StoreService.h"

namespace {

namespace PW = Gameplay::PopupWidgets;
using InvestPayout::kDays;

std::vector<std::shared_ptr<LocalData::InvestItemData>> AllPackages() {
  std::vector<std::shared_ptr<LocalData::InvestItemData>> rows;
  if (auto all = Data::BaseData::Instance().GetAllLocalData<LocalData::InvestItemData>(LocalDataType::GiftInvest))
    for (auto& row : *all) rows.push_back(row);
  return rows;
}

std::shared_ptr<LocalData::ShopItemData> PlanRow() {
  return Data::BaseData::Instance().GetLocalData<LocalData::ShopItemData>(LocalDataType::ShopInvest, 0);
}

RewardItemUI& Tile(engine::Engine& e, engine::GameObject& parent, const std::string& name, engine::Vec2 at, float size) {
  engine::GameObject& tile = PW::Part(e, name, parent, at, {size, size});
  auto& reward = tile.AddComponent<RewardItemUI>();
  reward.image = &ShopWidgets::Picture(e, "Picture", tile, {0, 6}, {size - 8, size - 8}, "SpentsIcons/item_unknown");
  engine::Text& quantity = PW::Label(e, std::string("Quantity"), tile, {0, -size / 2 + 4}, {size + 20, 24}, 18);
  quantity.SetColor(ShopWidgets::kGold);
  reward.lbQuantity = &quantity;
  return reward;
}

}  // namespace

// ---- the payout ----

int InvestPayout::DayIndex(int left) { return std::clamp(kDays - left, 0, kDays - 1); }

std::shared_ptr<LocalData::InvestItemData> InvestPayout::Package(int dayIndex) {
  return Data::BaseData::Instance().GetLocalData<LocalData::InvestItemData>(LocalDataType::GiftInvest, dayIndex);
}

// ---- a day ----

void InvestItemUI::SetData(const std::vector<std::shared_ptr<LocalData::RewardItemData>>& gifts, int index,
                           bool isCheck) {
  for (std::size_t k = 0; k < ItemsUI.size(); ++k) {
    RewardItemUI* tile = ItemsUI[k].Get();
    if (!tile) continue;
    const bool shown = k < gifts.size() && gifts[k];
    tile->gameObject().SetActive(shown);
    if (shown) tile->SetData(*gifts[k]);
  }
  if (gifts.size() > ItemsUI.size())
    Log::Warning("[Invest] Day " + std::to_string(index + 1) + " has more gifts than its cell shows");
  if (engine::Text* day = dayLb.Get())
    day->SetText(LocalizeUtils::GetText("default/day_name") + " " + std::to_string(index + 1));
  if (engine::GameObject* check = checkGo.Get()) check->SetActive(isCheck);
}

void InvestItemUI::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("ItemsUI", ItemsUI);
  visitor.Field("layout", layout);
  visitor.Field("dayLb", dayLb);
  visitor.Field("checkGo", checkGo);
}

// ---- the plan's screen ----

void InvestScene::SetUp() {
  EventManager::OnRestoreData.Remove(this, &InvestScene::HandleRestoreData);
  EventManager::OnRestoreData.Add(this, &InvestScene::HandleRestoreData);
}

void InvestScene::Start() { SetUp(); }

void InvestScene::OnDestroy() { EventManager::OnRestoreData.Remove(this, &InvestScene::HandleRestoreData); }

void InvestScene::OnEnable() {
  if (isReload) {
    isReload = false;
    list.clear();
    SetUp();
  }
  if (engine::Text* details = DetailsLb.Get())
    details->SetText(LocalizeUtils::GetFormattedText("worldmap/invest_allday_details", {kDays}));
  if (engine::Text* next = DetailsNextDayLb.Get()) next->SetText(LocalizeUtils::GetText("worldmap/invest_nextday_details"));
  LoadUI();
}

void InvestScene::LoadUI() {
  const int left = BaseUser::Instance().ShopData().NumberInvestRemain();
  indexCurrent = left >= 1 && left <= kDays ? kDays - left : 0;
  if (list.empty()) list = AllPackages();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    InvestItemUI* cell = cells[i].Get();
    if (!cell) continue;
    const bool shown = i < list.size() && list[i];
    cell->gameObject().SetActive(shown);
    if (shown) cell->SetData(list[i]->GetGifts(), static_cast<int>(i), static_cast<int>(i) < indexCurrent);
  }
  const int today = left <= 0 ? 0 : InvestPayout::DayIndex(left);
  if (RollupItemUI* item = rollupItem.Get(); item && today < static_cast<int>(list.size()))
    item->SetData(list[today], today);
}

void InvestScene::RegisterScene(engine::Engine& engine) {
  if (engine.scenes().IsRegistered(kName)) return;
  engine.scenes().Register(kName, [](engine::Engine& e, engine::Scene&) {
    engine::GameObject& root = ShopWidgets::ScreenRoot(e, kName, 40, "Backgrounds/world_map", 0.6f);
    auto& scene = root.AddComponent<InvestScene>();
    engine::GameObject& panel = PW::Panel(e, "Panel", root, {0, 20}, {1180, 600}, ShopWidgets::kPanel);
    engine::GameObject& header = PW::Panel(e, "Header", panel, {0, 258}, {1180, 84}, {0.32f, 0.2f, 0.45f, 1});
    PW::Label(e, "Title", header, {0, 0}, {700, 70}, LocalizeUtils::GetText("worldmap/invest_name"), 40);

    // Today's package, in front.
    engine::GameObject& today = PW::Panel(e, "Today", panel, {-440, 20}, {220, 300}, ShopWidgets::kCell);
    today.AddComponent<engine::Button>();
    auto& item = today.AddComponent<RollupItemUI>();
    item.lbDay = &PW::Label(e, std::string("Day"), today, {0, 115}, {200, 40}, 28);
    item.imgType = &ShopWidgets::Picture(e, "Picture", today, {0, 10}, {150, 150}, "SpentsIcons/item_unknown");
    engine::Text& quantity = PW::Label(e, std::string("Quantity"), today, {0, -100}, {200, 50}, 36);
    quantity.SetColor(ShopWidgets::kGold);
    item.lbQuantity = &quantity;
    scene.rollupItem = &item;
    scene.DetailsLb = &PW::Label(e, std::string("Details"), panel, {-440, -180}, {260, 80}, 22);
    scene.DetailsNextDayLb = &PW::Label(e, std::string("NextDay"), panel, {-440, -240}, {260, 60}, 20);

    // The 30 days.
    std::size_t tiles = 1;
    for (const auto& row : AllPackages())
      if (row) tiles = std::max(tiles, row->GetGifts().size());
    constexpr engine::Vec2 kCell{140, 104};
    for (int i = 0; i < kDays; ++i) {
      const engine::Vec2 at{-205.0f + 145.0f * static_cast<float>(i % 6), 170.0f - 110.0f * static_cast<float>(i / 6)};
      engine::GameObject& cellObject = PW::Panel(e, ("Day" + std::to_string(i)).c_str(), panel, at, kCell, ShopWidgets::kCell);
      auto& cell = cellObject.AddComponent<InvestItemUI>();
      cell.dayLb = &PW::Label(e, std::string("DayText"), cellObject, {0, 38}, {130, 26}, 18);
      engine::GameObject& layout = PW::Part(e, "Gifts", cellObject, {0, -10}, {130, 70});
      cell.layout = &layout;
      const float size = std::min(56.0f, (130.0f - 6.0f * static_cast<float>(tiles - 1)) / static_cast<float>(tiles));
      for (std::size_t k = 0; k < tiles; ++k) {
        const float x = (static_cast<float>(k) - static_cast<float>(tiles - 1) / 2) * (size + 6);
        cell.ItemsUI.emplace_back(&Tile(e, layout, "Gift" + std::to_string(k), {x, 0}, size));
      }
      engine::Image& check = ShopWidgets::Picture(e, "Check", cellObject, {50, 16}, {36, 36}, "ShopIcons/achieved");  // below the day's name, not over it
      check.SetRaycastTarget(false);
      cell.checkGo = &check.gameObject();
      scene.cells.emplace_back(&cell);
    }
    AddCloseButton(e, root, {520, 278});  // in the header, clear of the last row
  });
}

// ---- the offer ----

void RequireBuyInvestScene::Update() {
  if (bought && ShopWidgets::CloseScreenWhenOnTop(kName)) bought = false;
}

void RequireBuyInvestScene::OnShow() {
  bought = false;
  if (const auto row = PlanRow()) StorePriceText::Show(priceLb.Get(), *row);
}

void RequireBuyInvestScene::OnClickBuy() {
  const auto row = PlanRow();
  if (!row) {
    Log::Error("[Invest] No invest plan row: not sold");
    return;
  }
  if (!BaseUser::Instance().ShopData().CheckCanBuyInvest()) return;  // bought meanwhile
  engine::Handle<RequireBuyInvestScene> self(this);
  StoreService::Instance().Buy(*row, [self](bool granted) {
    if (granted && self) self->bought = true;
  });
}

void RequireBuyInvestScene::RegisterScene(engine::Engine& engine) {
  if (engine.scenes().IsRegistered(kName)) return;
  engine.scenes().Register(kName, [](engine::Engine& e, engine::Scene&) {
    engine::GameObject& root = ShopWidgets::ScreenRoot(e, kName, 45, "Backgrounds/world_map", 0.6f);
    auto& scene = root.AddComponent<RequireBuyInvestScene>();
    engine::Handle<RequireBuyInvestScene> self(&scene);
    engine::GameObject& panel = PW::Panel(e, "Panel", root, {0, 20}, {900, 520}, ShopWidgets::kPanel);
    engine::GameObject& header = PW::Panel(e, "Header", panel, {0, 218}, {900, 84}, {0.32f, 0.2f, 0.45f, 1});
    PW::Label(e, "Title", header, {0, 0}, {700, 70}, LocalizeUtils::GetText("worldmap/invest_name"), 40);
    PW::Label(e, "Details", panel, {0, 130}, {820, 50},
              LocalizeUtils::GetFormattedText("worldmap/invest_allday_details", {kDays}), 28);
    // The first days' gifts as a taste of the plan, then the total of its gems.
    const auto packages = AllPackages();
    int gems = 0;
    for (const auto& row : packages)
      if (row)
        for (const auto& gift : row->GetGifts())
          if (gift && gift->Type() == static_cast<int>(ItemType::Gem)) gems += gift->Quantity();
    for (int d = 0; d < 5 && d < static_cast<int>(packages.size()); ++d) {
      engine::GameObject& day =
          PW::Panel(e, ("Day" + std::to_string(d)).c_str(), panel, {-320.0f + 160.0f * d, 10}, {140, 150}, ShopWidgets::kCell);
      PW::Label(e, "DayText", day, {0, 55}, {130, 30},
                LocalizeUtils::GetText("default/day_name") + " " + std::to_string(d + 1), 20);
      if (packages[d] && !packages[d]->GetGifts().empty() && packages[d]->GetGifts().front())
        Tile(e, day, "Gift", {0, -10}, 80).SetData(*packages[d]->GetGifts().front());
    }
    PW::Label(e, "Total", panel, {0, -110}, {820, 44},
              LocalizeUtils::GetFormattedText("invest/total_gems", {gems, kDays}), 26)
        .SetColor(ShopWidgets::kGold);
    engine::Text* caption = nullptr;
    ShopWidgets::Button(e, "ButtonBuy", panel, {0, -190}, {280, 80}, "", ShopWidgets::kGreen,
                        [self] {
                          if (self) self->OnClickBuy();
                        },
                        &caption);
    scene.priceLb = caption;
    AddCloseButton(e, root, {540, -318});
  });
}

// ---- the world map's button ----

WorldmapInvestItemUI& WorldmapInvestItemUI::On(engine::GameObject& button) {
  if (auto* ui = button.GetComponent<WorldmapInvestItemUI>()) return *ui;
  engine::Engine& e = button.engine();
  auto& ui = button.AddComponent<WorldmapInvestItemUI>();
  engine::GameObject& plate = PW::Panel(e, "InvestLabel", button, {0, 58}, {110, 30}, {0.05f, 0.06f, 0.1f, 0.85f});
  plate.GetComponent<engine::Image>()->SetRaycastTarget(false);
  engine::Text& days = PW::Label(e, std::string("NumberDay"), plate, {0, 0}, {110, 30}, 20);
  days.SetColor(ShopWidgets::kGold);
  days.SetRaycastTarget(false);
  engine::Text& remain = PW::Label(e, std::string("TimeRemain"), plate, {0, 0}, {110, 30}, 20);
  remain.SetRaycastTarget(false);
  ui.numberDayLb = &days;
  ui.timeRemain = &remain;
  return ui;
}

void WorldmapInvestItemUI::SetData() {
  BaseUser& user = BaseUser::Instance();
  const int left = user.ShopData().NumberInvestRemain();
  engine::Text* days = numberDayLb.Get();
  engine::Text* remain = timeRemain.Get();
  engine::GameObject* plate = days ? days->gameObject().parent() : nullptr;
  shown_.counting = false;
  shown_.lastSeconds = -1;
  if (left <= 0) {
    if (plate) plate->SetActive(false);
    return;
  }
  if (plate) plate->SetActive(true);
  if (user.ShopData().CheckCanReceiveInvest()) {
    if (days) {
      days->gameObject().SetActive(true);
      days->SetText(std::to_string(left) + "/" + std::to_string(kDays));
    }
    if (remain) remain->gameObject().SetActive(false);
    return;
  }
  if (days) days->gameObject().SetActive(false);
  if (remain) remain->gameObject().SetActive(true);
  shown_.counting = true;
  Update();
}

void WorldmapInvestItemUI::Update() {
  if (!shown_.counting) return;
  const TimeManager& time = TimeManager::Instance();
  const std::int64_t seconds =
      std::max<std::int64_t>(0, (TimeManager::ToMiliseconds(time.EndTimeOfDay()) - TimeManager::ToMiliseconds(time.Now())) / 1000);
  if (seconds == shown_.lastSeconds) return;
  shown_.lastSeconds = seconds;
  ShopWidgets::TextBuffer text;
  ShopWidgets::SetText(timeRemain.Get(), text.Duration(seconds).view());
}
