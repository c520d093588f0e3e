/*
 * Builds the VIP screen once per scene load and refills it from the player's profile on each
 * showing. RegisterScene creates the widgets and stores handles to them in VipScene; LoadUI later
 * reads points and level from the money section, copies the cell template once per level row, and
 * lets each VipItemUI fill itself. The position of a row in the table is its VIP level, so the
 * same index links the row, its cell and the name on it. Thresholds for the bar, the missing
 * points and the progress label come from VipService. Label handles are tested before use, so a
 * widget without one of them just skips that text.
 */
#include "game/shop/vip/VipScene.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/names/BuildLimits.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/foundation/shell/SceneUtils.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Money.h"
#include "game/profile/startup/CloseButton.h"
#include "game/shop/ShopWidgets.h"
#include "game/shop/vip/VipService.h"

namespace {

using LocalData::VipBuffItemData;
using LocalData::VipItemData;
namespace PW = Gameplay::PopupWidgets;

// Used both to build the cells and to compute the content width in LoadUI, so the two stay in step
// when it changes.
constexpr engine::Vec2 kCellSize{280, 410};
constexpr float kCellSpacing = 24;
// Room at both ends for the player's cell, drawn 1.1 times larger.
constexpr float kContentPadding = 60;

std::string NumberText(float value) { return engine::ToText(engine::FormatArg(value)); }

// Never below 0, because std::clamp in VipInfo::LoadUI is undefined when its upper bound is less
// than its lower one.
float LimitVip() { return static_cast<float>(std::max(BuildLimits().LimitNumberVip, 0)); }

// Returned by reference: VipScene::LoadUI writes WorldmapVipCurrent back through it.
Data::Money& PlayerMoney() { return BaseUser::Instance().MoneyData(); }

}  // namespace

// ---- small widgets ----

void VipInfo::LoadUI() {
  if (engine::Text* label = VipLb.Get()) label->SetText(NumberText(PlayerMoney().VipCurrent()));
}

// The screen passes the level after the player's. With a limit of 12, a player at 12 asks for 13
// and the label stays at 12.
void VipInfo::LoadUI(float vip) {
  if (engine::Text* label = VipLb.Get()) label->SetText(NumberText(std::clamp(vip, 0.0f, LimitVip())));
}

void VipInfo::VisitFields(engine::FieldVisitor& visitor) { visitor.Field("VipLb", VipLb); }

// Either label may be unset. The float overload ends here too, so the level label is refreshed
// whichever one is called.
void VipBonusUI::SetData(const std::string& bonus) {
  if (engine::Text* label = bonusLb.Get()) label->SetText(bonus);
  if (engine::Text* level = vipLb.Get()) level->SetText(NumberText(PlayerMoney().VipCurrent()));
}

void VipBonusUI::SetData(float bonus) { SetData(LocalizeUtils::GetText("social/get_name") + " " + NumberText(bonus)); }

void VipBonusUI::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("bonusLb", bonusLb);
  visitor.Field("bonusImg", bonusImg);
  visitor.Field("vipLb", vipLb);
}

void VipBuffItemUI::SetData(const std::string& text) {
  if (engine::Text* label = ContentLb.Get()) label->SetText(text);
}

void VipBuffItemUI::VisitFields(engine::FieldVisitor& visitor) { visitor.Field("ContentLb", ContentLb); }

// ---- a level's cell ----

std::string VipItemUI::GetText(const VipBuffItemData& buff) {
  const std::string_view key = VipService::BuffTextKey(buff.buffType);
  if (key.empty()) return {};
  // The same value is given for both arguments, so a text with two placeholders shows one number
  // in both.
  return LocalizeUtils::GetFormattedText(key, {buff.ValuePercent(), buff.ValuePercent()});
}

// Null rows are dropped here, but a row of an unknown kind still adds an empty string, which
// SetData skips. The result can therefore hold more entries than the cell shows.
std::vector<std::string> VipItemUI::GetTexts(const std::vector<std::shared_ptr<VipBuffItemData>>& buffs,
                                             int indexCurrent) {
  std::vector<std::string> texts;
  for (const auto& buff : buffs) {
    if (buff) texts.push_back(GetText(*buff));
  }
  const Data::BaseData& store = Data::BaseData::Instance();
  // The mine's table starts at level 1, so level 3 reads its row 2. Level 0 and levels past the
  // end of that table get no mine line; the checks come first so that no row outside the table is
  // requested.
  if (indexCurrent > 0 && store.HasLocalData(LocalDataType::VipCrystalMine) &&
      indexCurrent - 1 < store.GetNumberFromMap(LocalDataType::VipCrystalMine)) {
    const float percent = store.GetLocalData<float>(LocalDataType::VipCrystalMine, indexCurrent - 1);
    if (percent > 0) texts.push_back(LocalizeUtils::GetFormattedText("mainmenu/vip_bonus_crystal_mine", {percent}));
  }
  return texts;
}

// Both early returns come before any widget is touched, so a cell without a row or bonuses keeps
// whatever it showed before. The level is compared as a float: at player level 3, cells 1 to 3
// count as achieved, cell 3 alone is highlighted and enlarged, and cell 4 shows the points it
// needs.
void VipItemUI::SetData(const std::shared_ptr<VipItemData>& data, float vipCurrent, int indexCurrent) {
  if (!data) return;
  const auto buffs = data->GetBuffsItem();
  if (buffs.empty()) return;
  std::string details;
  for (const std::string& line : GetTexts(buffs, indexCurrent)) {
    // An unknown kind has no line.
    if (line.empty()) continue;
    // Each entry ends in a newline and each one after the first also starts with one, which leaves
    // a blank line between bonuses. Single-line entries thus give 2n - 1 newlines for n bonuses.
    details += (details.empty() ? "* " : "\n* ") + line + "\n";
  }
  const float index = static_cast<float>(indexCurrent);
  engine::Text* list = detailsLb.Get();
  if (list) {
    list->SetText(details);
    // The higher levels list up to eleven bonuses: a smaller, tighter font keeps them inside the cell.
    const size_t lines = static_cast<size_t>(std::count(details.begin(), details.end(), '\n'));
    // The thresholds count newlines, not bonuses: 5 single-line bonuses give 9 and keep size 18, 6
    // give 11 and get 16, and 8 give 15 and get 14 with the tighter spacing.
    list->SetFontSize(lines > 14 ? 14 : (lines > 10 ? 16 : 18));
    list->SetLineSpacing(lines > 14 ? 0.8f : 1.0f);
    list->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -4});
    list->SetColor(vipCurrent == index ? currentColor : normalColor);
  }
  std::string status = vipCurrent >= index
                           ? LocalizeUtils::GetText("mainmenu/vip_achieved")
                           : LocalizeUtils::GetFormattedText("mainmenu/vip_reach_to_unlock", {data->VipPoint()});
  if (engine::Text* buy = buyLb.Get()) buy->SetText(status);
  if (engine::GameObject* scaled = myTfScale.Get()) scaled->transform().SetLocalScale(vipCurrent == index ? 1.1f : 1.0f);
  if (engine::GameObject* achieved = achievedGo.Get()) achieved->SetActive(vipCurrent >= index);
  if (engine::GameObject* current = vipCurrentGo.Get()) current->SetActive(vipCurrent == index);
  const std::string name = LocalizeUtils::GetText("mainmenu/vip_name") + " " + std::to_string(indexCurrent);
  for (auto& label : vipIndexLb) {
    if (engine::Text* text = label.Get()) text->SetText(name);
  }
}

// Covers the colours as well as the handles, so a visitor sees every field that SetData reads.
void VipItemUI::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("vipCurrentGo", vipCurrentGo);
  visitor.Field("myTfScale", myTfScale);
  visitor.Field("contentGo", contentGo);
  visitor.Field("achievedGo", achievedGo);
  visitor.Field("detailsLb", detailsLb);
  visitor.Field("buyLb", buyLb);
  visitor.Field("vipIndexLb", vipIndexLb);
  visitor.Field("normalColor", normalColor);
  visitor.Field("currentColor", currentColor);
}

// ---- the screen ----

void VipScene::LoadUI() {
  Data::Money& money = PlayerMoney();
  const float vipPoint = money.VipPoint();
  const float vipCurrent = money.VipCurrent();
  if (engine::Text* total = totalSpentLb.Get()) total->SetText(NumberText(vipPoint));

  // The rows are copied into list on the first showing only. Later showings reuse them, which
  // keeps list and listUI the same length and the cells alive between showings.
  if (!fetched_) {
    if (auto rows = Data::BaseData::Instance().GetAllLocalData<VipItemData>(LocalDataType::VipItem)) list = *rows;
    fetched_ = true;
  }
  engine::GameObject* content = contentGo.Get();
  // Cells are rebuilt only when their number differs from the rows, which normally means the first
  // showing. Without a template listUI stays empty, and the fill loop below has nothing to do.
  if (content && listUI.size() != list.size()) {
    listUI.clear();
    for (size_t i = 0; i < content->childCount(); ++i) {
      content->child(i).SetActive(false);  // out of the layout now; gone at the end of the frame
      engine().Destroy(content->child(i));
    }
    const VipItemUI* original = cellTemplate.Get();
    for (size_t i = 0; i < list.size() && original; ++i) {
      engine::GameObject& cell = engine().Instantiate(original->gameObject(), content);
      cell.SetActive(true);
      listUI.emplace_back(cell.GetComponent<VipItemUI>());
    }
    // One cell fewer shows (level 0 has none).
    const float cells = static_cast<float>(std::max<size_t>(list.size(), 1) - 1);
    // The width is set by hand and must agree with the spacing and padding given to the row in
    // RegisterScene. With 13 rows, 12 cells show: 12 * 304 - 24 + 120 = 3744. The last cell has no
    // gap after it, hence the subtraction.
    content->GetComponent<engine::RectTransform>()->SetSizeDelta(
        {cells * (kCellSize.x + kCellSpacing) - kCellSpacing + 2 * kContentPadding, kCellSize.y + 30});
  }
  for (size_t i = 0; i < listUI.size(); ++i) {
    VipItemUI* cell = listUI[i].Get();
    if (!cell) continue;
    // Level 0 keeps a hidden cell instead of being left out, so that an index into listUI is still
    // the level and list[i] is the matching row.
    cell->gameObject().SetActive(i != 0);
    if (i != 0) cell->SetData(list[i], vipCurrent, static_cast<int>(i));
  }

  const VipService& rules = VipService::Instance();
  // Past the last row GetVipPoint returns the last threshold, so at the top level next equals here
  // and the points still to collect are held at 0 by the max below.
  const float next = rules.GetVipPoint(vipCurrent + 1);
  const float here = rules.GetVipPoint(vipCurrent);
  // The bar measures total points against the next threshold, while the progress label counts from
  // the current one. With thresholds 100 and 300 and 150 points, the bar is half full and the
  // label reads 50/200.
  SetFillAmount(vipPoint, next);
  if (engine::Text* charge = chargeLb.Get())
    charge->SetText(LocalizeUtils::GetFormattedText("mainmenu/vip_charge_for", {std::max(next - vipPoint, 0.0f)}));
  if (VipInfo* info = vipInfo.Get()) info->LoadUI(vipCurrent + 1);
  if (!list.empty()) {
    if (engine::ScrollRect* scroll = scroller.Get()) {
      const float rows = static_cast<float>(list.size());
      // Level over row count approximates the cell's place: level 6 of 13 rows gives about 0.46.
      // At the limit one is added, so level 12 of 13 gives 1 and the row rests at its right end.
      const float position = vipCurrent >= LimitVip() ? (vipCurrent + 1) / rows : vipCurrent / rows;
      scroll->SetHorizontalNormalizedPosition(std::clamp(position, 0.0f, 1.0f));
    }
  }
  if (engine::Text* progress = progressLb.Get()) progress->SetText(NumberText(vipPoint - here) + "/" + NumberText(next - here));
  money.WorldmapVipCurrent = vipCurrent;
}

void VipScene::SetFillAmount(float current, float target) {
  Log::Guarded([&] { ShopWidgets::SetFill(fillAmountImg.Get(), current, target); });
}

void VipScene::GoToShop() { SceneUtils::GoToShop(-1); }

namespace {

// The cell template: a panel with the level's name and ring, the bonus list and the status line.
VipItemUI& BuildCell(engine::Engine& e, engine::GameObject& parent) {
  engine::GameObject& cell = PW::Part(e, "VipCell", parent, {0, 0}, kCellSize);
  auto& ui = cell.AddComponent<VipItemUI>();
  // SetData scales this body, not the root that the row lays out, so the player's cell grows
  // without pushing its neighbours. At 1.1 a width of 280 becomes 308, 14 more on each side, which
  // fits in the gap of 24.
  engine::GameObject& body = PW::Panel(e, "Body", cell, {0, 0}, kCellSize, ShopWidgets::kCell);
  ui.myTfScale = &body;
  ui.contentGo = &body;
  engine::GameObject& current =
      PW::Panel(e, "Current", body, {0, 0}, kCellSize + engine::Vec2{12, 12}, {1, 0.8f, 0.25f, 0.3f});
  // The highlight covers the whole cell, so it is kept from catching touches.
  current.GetComponent<engine::Image>()->SetRaycastTarget(false);
  ui.vipCurrentGo = &current;
  // Offsets run from the body's centre. With top at 205, the header spans 149 to 205, the status
  // line -205 to -153, and the details -144 to 136 between them.
  const float top = kCellSize.y / 2;
  engine::GameObject& header = PW::Panel(e, "Header", body, {0, top - 28}, {kCellSize.x, 56}, {0.32f, 0.2f, 0.45f, 1});
  ShopWidgets::Picture(e, "Ring", header, {-105, 0}, {44, 44}, "ShopIcons/vip_ring");
  ui.vipIndexLb.emplace_back(&PW::Label(e, std::string("Name"), header, {0, 0}, {150, 48}, 30));
  ui.achievedGo = &ShopWidgets::Picture(e, "Achieved", header, {105, 0}, {40, 40}, "ShopIcons/achieved").gameObject();
  engine::Text& details = PW::Label(e, std::string("Details"), body, {0, -4}, {kCellSize.x - 24, top * 2 - 130}, 18);
  details.SetAlignment(engine::TextAnchor::UpperLeft);
  ui.detailsLb = &details;
  engine::GameObject& status = PW::Panel(e, "Status", body, {0, 26 - top}, {kCellSize.x, 52}, {0, 0, 0, 0.35f});
  ui.buyLb = &PW::Label(e, std::string("StatusText"), status, {0, 0}, {kCellSize.x - 16, 48}, 19);
  return ui;
}

}  // namespace

// Registering again is a no-op. The builder runs when the scene is created, not here, and leaves
// the texts that depend on the player to LoadUI.
void VipScene::RegisterScene(engine::Engine& engine) {
  if (engine.scenes().IsRegistered(kName)) return;
  engine.scenes().Register(kName, [](engine::Engine& e, engine::Scene&) {
    engine::GameObject& root = ShopWidgets::ScreenRoot(e, kName, 30, "Backgrounds/world_map", 0.55f);
    auto& scene = root.AddComponent<VipScene>();
    // The button's callback keeps this handle and tests it, instead of holding a raw pointer to a
    // component that may be gone by then.
    engine::Handle<VipScene> self(&scene);

    engine::GameObject& top = PW::Panel(e, "Top", root, {0, 262}, {1220, 160}, ShopWidgets::kPanel);
    ShopWidgets::Picture(e, "VipRing", top, {-540, 10}, {110, 110}, "ShopIcons/vip_ring");
    // The number is the level to reach, not the one held: its caption says so.
    PW::Label(e, "NextName", top, {-390, 40}, {180, 44}, LocalizeUtils::GetText("vip/next_level"), 22);
    engine::Text& next = PW::Label(e, std::string("NextLevel"), top, {-390, -20}, {160, 70}, 56);
    next.SetColor(ShopWidgets::kGold);
    // VipLb is set only after the component is added, so an OnEnable before that finds no label
    // and does nothing. OnEnable writes the player's own level; the next level appears once
    // VipScene::LoadUI has run.
    scene.vipInfo = &next.gameObject().AddComponent<VipInfo>();
    scene.vipInfo->VipLb = &next;
    PW::Label(e, "TotalCaption", top, {-170, 40}, {260, 40}, LocalizeUtils::GetText("mainmenu/vip_total_spent"), 24);
    scene.totalSpentLb = &PW::Label(e, std::string("TotalSpent"), top, {-170, -10}, {260, 56}, 40);
    engine::GameObject& bar = ShopWidgets::Bar(e, "Progress", top, {190, 20}, {420, 40}, ShopWidgets::kGold);
    scene.fillAmountImg = &bar;
    // Attached to the bar's parent because SetFillAmount scales the bar in x, which would squash a
    // label placed inside it.
    scene.progressLb = &PW::Label(e, std::string("ProgressText"), *bar.parent(), {0, 0}, {400, 36}, 22);
    scene.chargeLb = &PW::Label(e, std::string("Charge"), top, {190, -40}, {520, 40}, 22);
    ShopWidgets::Button(e, "ButtonShop", top, {500, 0}, {170, 70}, LocalizeUtils::GetText("vip/button_shop"),
                        ShopWidgets::kGreen, [self] {
                          if (self) self->GoToShop();
                        });

    engine::GameObject& viewport = PW::Panel(e, "Viewport", root, {0, -42}, {1220, 456}, {0, 0, 0, 0.25f});
    viewport.AddComponent<engine::RectMask>();
    engine::GameObject& content = engine::CreateUiObject(e, "Content", &viewport, {1220, 450});
    auto* contentRect = content.GetComponent<engine::RectTransform>();
    // Anchor and pivot sit at the left edge, so the width set in LoadUI extends to the right and
    // level 1 stays at the start.
    contentRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    contentRect->SetPivot({0, 0.5f});
    auto& row = content.AddComponent<engine::HorizontalLayoutGroup>();
    row.SetSpacing(kCellSpacing);
    row.SetPadding({kContentPadding, kContentPadding, 0, 0});
    row.SetChildAlignment(engine::TextAnchor::MiddleLeft);
    auto& scroll = viewport.AddComponent<engine::ScrollRect>();
    scroll.SetViewport(viewport.GetComponent<engine::RectTransform>());
    scroll.SetContent(contentRect);
    scroll.SetVertical(false);
    scroll.SetMovementType(engine::ScrollMovement::Clamped);
    scene.scroller = &scroll;
    scene.contentGo = &content;

    // Placed under the root and not under the content, whose children LoadUI destroys before it
    // makes copies. It stays inactive; LoadUI activates the copies.
    VipItemUI& cell = BuildCell(e, root);
    cell.gameObject().SetActive(false);
    scene.cellTemplate = &cell;
    AddCloseButton(e, root, {540, -318});
  });
}
