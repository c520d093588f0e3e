/*
 * Runs the rune screen: the hero list on one side, the bag on the other, and between them four
 * panels of which one is shown at a time. RuneScene loads both lists on show and passes hero and
 * rune taps to RuneComposeController. The controller opens a panel and gives it a callback; what
 * the panel reports through it decides which lists are refilled and which panel comes next.
 * RegisterScene builds the whole layout in code and links the parts to each other. Callbacks hold
 * handles, so one that fires after its target is destroyed does nothing.
 */
#include "game/heroroom/runes/RuneScene.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/text/Parse.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/config/names/BuildLimits.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/shell/SceneUtils.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/ScrollWidgets.h"
#include "game/foundation/widgets/UiBuild.h"
#include "game/heroroom/HeroRoomWidgets.h"
#include "game/heroroom/heroes/HeroItemUI.h"
#include "game/heroroom/runes/RuneCells.h"
#include "game/heroroom/runes/RuneListHero.h"
#include "game/heroroom/runes/RuneListItem.h"
#include "game/heroroom/runes/RuneScreenData.h"
#include "game/heroroom/runes/panels/RuneComposeContent.h"
#include "game/heroroom/runes/panels/RuneEnhanceContent.h"
#include "game/heroroom/runes/panels/RuneHeroContent.h"
#include "game/heroroom/runes/panels/RuneSellRunesContent.h"
#include "game/heroroom/runes/panels/RuneSetController.h"

namespace HeroRoom {

using RuneScreenData::Bag;

namespace {

// Returns a slice of the given text, so the result lives no longer than that text. " 7 " gives
// "7", and text of blanks alone gives an empty view.
std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

// ---- the panel switcher ----

RuneCallback RuneComposeController::Router() {
  // The returned callback sends a report back into SetData(type, rune), so whatever the panel
  // reports is handled by the switch there.
  engine::Handle<RuneComposeController> self(this);
  return [self](RuneCallbackType type, const Data::RuneItemRef& rune) {
    if (self) self->SetData(type, rune);
  };
}

// The enum value doubles as the index into Items: Menu is 0, Compose 1, Enhance 2 and Sell 3. A
// later value, such as Equip at 4, would hide all four panels and return null. An empty slot is
// skipped, so null also comes back when the wanted panel is missing.
RuneContentUI* RuneComposeController::SetActive(RuneCallbackType type) {
  const int index = static_cast<int>(type);
  RuneContentUI* shown = nullptr;
  for (int i = 0; i < static_cast<int>(Items.size()); ++i) {
    RuneContentUI* panel = Items[static_cast<size_t>(i)].Get();
    if (!panel) continue;
    panel->gameObject().SetActive(i == index);
    if (i == index) shown = panel;
  }
  return shown;
}

// Shows the hero view: the Menu panel filled with a hero id and no rune. The id is kept, since the
// other paths come back here with it.
void RuneComposeController::SetData(int hero) {
  heroId = hero;
  if (RuneContentUI* panel = SetActive(RuneCallbackType::Menu)) panel->SetData(hero, Router());
}

// Opens the panel for a request, or passes a finished action to its handler. The first four types
// show a panel; Equip, UnEquip and the Complete types go to handlers that refresh the lists; Exit
// returns to the hero view.
void RuneComposeController::SetData(RuneCallbackType type, const Data::RuneItemRef& rune) {
  engine::Handle<RuneComposeController> self(this);
  // Wraps a member handler as a panel callback that tests the handle before the call, so each
  // action panel reports to its own handler and not to this switch.
  auto bound = [self](void (RuneComposeController::*handler)(RuneCallbackType, const Data::RuneItemRef&)) {
    return [self, handler](RuneCallbackType t, const Data::RuneItemRef& r) {
      if (self) ((*self).*handler)(t, r);
    };
  };
  switch (type) {
    case RuneCallbackType::Menu:
      // The menu may ask for different actions, so its callback is the router, which accepts all
      // types.
      if (RuneContentUI* panel = SetActive(RuneCallbackType::Menu)) panel->SetData(rune, Router(), heroId);
      break;
    case RuneCallbackType::Compose:
      if (RuneContentUI* panel = SetActive(type)) panel->SetData(rune, bound(&RuneComposeController::HandleComposeSucess), heroId);
      break;
    case RuneCallbackType::Enhance:
      if (RuneContentUI* panel = SetActive(type)) panel->SetData(rune, bound(&RuneComposeController::HandleEnhanceSucess), heroId);
      break;
    case RuneCallbackType::Sell:
      if (RuneContentUI* panel = SetActive(type)) panel->SetData(rune, bound(&RuneComposeController::HandleSellSuccess), heroId);
      break;
    case RuneCallbackType::Equip: HandleEquipSucess(type, rune); break;
    case RuneCallbackType::UnEquip: HandleUnEquipSuccess(type, rune); break;
    case RuneCallbackType::Exit: SetData(heroId); break;
    case RuneCallbackType::ComposeComplete: HandleComposeSucess(type, rune); break;
    case RuneCallbackType::EnhanceComplete: HandleEnhanceSucess(type, rune); break;
    case RuneCallbackType::SellComplete: HandleSellSuccess(type, rune); break;
    // Nothing on display has to change here, so the current panel stays.
    case RuneCallbackType::UnEquipOtherSet: break;
  }
}

void RuneComposeController::HandleEquipSucess(RuneCallbackType, const Data::RuneItemRef&) {
  // Equipping changes which runes the bag lists, so it is refilled before the hero view comes
  // back.
  if (RuneListItem* bag = runeContent.Get()) bag->ReloadData();
  SetData(heroId);
}

void RuneComposeController::HandleUnEquipSuccess(RuneCallbackType, const Data::RuneItemRef&) {
  // The rune taken off can now belong in the bag, so the same refill is needed here.
  if (RuneListItem* bag = runeContent.Get()) bag->ReloadData();
  SetData(heroId);
}

// Receives the compose panel's reports. Menu leads back to the menu of the given rune. Any other
// type refreshes the bag and the hero panel; the compose panel then stays open if a rune came with
// the report, and a null rune returns to the hero view.
void RuneComposeController::HandleComposeSucess(RuneCallbackType type, const Data::RuneItemRef& rune) {
  if (type == RuneCallbackType::Menu) {
    SetData(RuneCallbackType::Menu, rune);
    return;
  }
  if (RuneListItem* bag = runeContent.Get()) bag->ReloadData();
  if (RuneHeroContent* hero = runeHeroContent.Get()) hero->ReloadData();
  if (!rune) SetData(heroId);
}

// Receives the enhance panel's reports. Menu leads back to the rune's menu; otherwise a rune
// reopens the panel with that rune, and null returns to the hero view.
void RuneComposeController::HandleEnhanceSucess(RuneCallbackType type, const Data::RuneItemRef& rune) {
  if (type == RuneCallbackType::Menu) {
    SetData(RuneCallbackType::Menu, rune);
    return;
  }
  if (rune)
    SetData(RuneCallbackType::Enhance, rune);
  else
    SetData(heroId);
}

// Receives the sell panel's reports: Exit leaves selling, SellComplete refills the bag, and other
// types are ignored.
void RuneComposeController::HandleSellSuccess(RuneCallbackType type, const Data::RuneItemRef&) {
  RuneListItem* bag = runeContent.Get();
  if (type == RuneCallbackType::Exit) {
    SetData(heroId);
    // The null click makes the bag forget its last tapped rune; it comes after the switch, once
    // the hero view is up.
    if (bag) bag->SetOnClickItem(nullptr);
    return;
  }
  if (type != RuneCallbackType::SellComplete || !bag) return;
  engine::Handle<RuneComposeController> self(this);
  // The callback runs later, at the end of a frame, if a rune was selected, so both the controller
  // and the bag are looked up again. When the list has nothing left to sell, the hero view
  // replaces the sell panel.
  bag->ReloadAndSelectData([self] {
    if (!self) return;
    const RuneListItem* list = self->runeContent.Get();
    if (list && list->listData.empty()) self->SetData(self->heroId);
  });
}

// ---- the screen ----

void RuneScene::SetUp() {
  // SetUp can run more than once, from Awake and again from OnEnable; removing first keeps a
  // single subscription.
  EventManager::OnRestoreData.Remove(this, &RuneScene::HandleOnRestoreData);
  EventManager::OnRestoreData.Add(this, &RuneScene::HandleOnRestoreData);
  // The test panel shows only when a LockScene exists and is in test mode.
  if (engine::GameObject* test = testGo.Get()) test->SetActive(LockScene::Instance && LockScene::Instance->IsTest);
  if (RuneSetController* sets = runeSetController.Get()) sets->SetsIndex(Bag().SetsIndex());
}

void RuneScene::Awake() { SetUp(); }

void RuneScene::OnEnable() {
  // With isRefreshData set, the screen starts over: clearing isLoadHeroData makes the next LoadUI
  // hand the hero list its callback again, and the selection goes back to hero id 0.
  if (isRefreshData) {
    isRefreshData = false;
    isLoadHeroData = false;
    heroId = 0;
    SetUp();
  }
  if (engine::SkeletonAnimation* animation = skeletonAnimation.Get()) animation->SetEnabled(false);
}

// The subscription lasts while the screen is merely disabled, so a restore still reaches it then;
// it has to end here, before the object is gone.
void RuneScene::OnDestroy() { EventManager::OnRestoreData.Remove(this, &RuneScene::HandleOnRestoreData); }

void RuneScene::OnSet(const std::any& data) {
  // The pointer form of any_cast gives null for an empty value or another type, so heroId then
  // keeps its value.
  if (const int* id = std::any_cast<int>(&data)) heroId = *id;
}

void RuneScene::OnShow() { LoadUI(); }

// Fills the screen from the profile. The set index comes first, because the bag lists the runes
// that no hero wears in the set in use. The hero selection comes last and takes effect at the end
// of the frame, when it reaches HandleOnClickHero and so fills the panels.
void RuneScene::LoadUI() {
  if (RuneSetController* sets = runeSetController.Get()) sets->SetsIndex(Bag().SetsIndex());
  engine::Handle<RuneScene> self(this);
  if (RuneListItem* bag = runeContent.Get())
    bag->LoadData([self](const Data::RuneItemRef& rune) {
      if (self) self->HandleOnClickBagRune(rune);
    });
  if (RuneListHero* heroes = heroContent.Get()) {
    // The first load gives the hero list its callback; later loads reuse it and just read the ids
    // again.
    if (!isLoadHeroData) {
      heroes->SetData([self](int id) {
        if (self) self->HandleOnClickHero(id);
      });
      isLoadHeroData = true;
    } else {
      heroes->ReloadData();
    }
    heroes->SelectHero(heroId);
  }
}

void RuneScene::OnHide() { Data::BaseData::Instance().UpdateCacheHero(-1); }

// Remembers the hero, so that a later LoadUI selects it again, and opens the hero view for it.
void RuneScene::HandleOnClickHero(int id) {
  heroId = id;
  if (RuneComposeController* panels = composeController.Get()) panels->SetData(id);
}

// A rune opens its menu. Null means no rune is chosen, so the current hero is selected again,
// which leads back to the hero view through HandleOnClickHero.
void RuneScene::HandleOnClickBagRune(const Data::RuneItemRef& rune) {
  if (rune) {
    if (RuneComposeController* panels = composeController.Get()) panels->SetData(RuneCallbackType::Menu, rune);
    return;
  }
  if (RuneListHero* heroes = heroContent.Get()) heroes->SelectHero(heroId);
}

void RuneScene::OnClickBuyRuneBtn() { SceneUtils::GoToShop(2); }

void RuneScene::OnClickScrollBtn(int direction) {
  RuneListHero* heroes = heroContent.Get();
  engine::RecyclingList* list = heroes ? heroes->scroller.Get() : nullptr;
  if (!list || direction == 0 || list->numberOfCells() == 0) return;
  const int last = list->numberOfCells() - 1;
  // With 12 cells the last index is 11: going down with a limit of 8 jumps to 8, with a limit of
  // 20 to 11. Going up jumps to 0.
  const int target = direction > 0 ? std::min(Data::BaseData::Instance().configHero.MaxNumberHero, last) : 0;
  list->JumpToDataIndex(std::max(target, 0), 0, 0, 0.2f);
}

void RuneScene::OnClickTestAddRune() {
  int values[3] = {0, 0, 0};
  // The fields are kind, star and level, in that order. All of them must parse before a rune is
  // made, so one bad entry leaves the bag untouched.
  for (size_t i = 0; i < testFields.size(); ++i) {
    const engine::InputField* field = testFields[i].Get();
    const std::optional<int> number = field ? engine::ParseInt(Trimmed(field->text())) : std::nullopt;
    if (!number) {
      Log::Warning("[Rune] test rune: \"" + (field ? field->text() : std::string()) + "\" is no whole number");
      return;
    }
    values[i] = *number;
  }
  const BuildConfiguration& limits = BuildLimits();
  // Values out of range are pulled to the nearest bound: a kind of -5 becomes 0. The inner max
  // keeps a negative limit from putting the upper bound below the lower one, which std::clamp does
  // not allow.
  auto rune = std::make_shared<Data::RuneItem>(std::clamp(values[0], 0, kRuneKindCount - 1), 1, 12,
                                               std::clamp(values[1], 0, std::max(limits.LimitMaxStarRune, 0)),
                                               std::clamp(values[2], 0, std::max(limits.LimitMaxEnhanceRune, 0)));
  Bag().AddRune(rune);
  LoadUI();
}

// Null entries are skipped, and the save comes once after the loop, not once per rune.
void RuneScene::UpdateData(const std::vector<Data::RuneItemRef>& runes) {
  for (const auto& rune : runes)
    if (rune) Bag().AddRune(rune);
  RuneScreenData::SaveRunes();
}

// The runes passed in are not read; the list is refilled from the bag, so UpdateData has to run
// first for new ones to show.
void RuneScene::UpdateUI(const std::vector<Data::RuneItemRef>&) {
  if (RuneListItem* bag = runeContent.Get()) bag->ReloadData();
}

// ---- the layout ----

namespace {

namespace PW = Gameplay::PopupWidgets;

// A scrolling view with a recycling list over its content.
engine::RecyclingList& ScrollingList(engine::Engine& e, engine::GameObject& view, float spacing) {
  view.AddComponent<engine::RectMask>();
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  // The view scrolls up and down only, and without inertia it stops when the drag does; clamping
  // keeps the content from being pulled past its ends.
  scroll.SetHorizontal(false);
  scroll.SetInertia(false);
  scroll.SetMovementType(engine::ScrollMovement::Clamped);
  engine::GameObject& content = engine::CreateUiObject(e, "Content", &view);
  scroll.SetContent(content.GetComponent<engine::RectTransform>());
  auto& list = view.AddComponent<engine::RecyclingList>();
  list.SetPadding(4, 4);
  list.SetSpacing(spacing);
  return list;
}

// Builds the template from which the list gets its hero cells. With a row of 105 the cell is 97
// high and the frame 103, so the frame shows 3 units past each edge of the cell yet stays inside
// the row.
engine::GameObject& HeroCell(engine::Engine& e, engine::GameObject& parent) {
  engine::GameObject& cell = PW::Panel(e, "HeroCell", parent, {0, 0}, {120, RuneListHero::kRowSize - 8}, Widgets::kCell);
  auto& ui = cell.AddComponent<HeroItemUI>();
  ui.btn = &cell.AddComponent<engine::Button>();
  engine::GameObject& frame = PW::Panel(e, "Selected", cell, {0, 0}, {126, RuneListHero::kRowSize - 2}, {1, 0.8f, 0.25f, 0.45f});
  // The frame lies over the button, so it must let taps through.
  frame.GetComponent<engine::Image>()->SetRaycastTarget(false);
  frame.SetActive(false);
  ui.IsSelectedGo = &frame;
  ui.img = &Widgets::Picture(e, "Icon", cell, {0, 4}, {86, 86}, PathUtils::GuideUnknown());
  engine::GameObject& level = PW::Panel(e, "Level", cell, {-36, -34}, {40, 26}, {0, 0, 0, 0.7f});
  level.GetComponent<engine::Image>()->SetRaycastTarget(false);
  ui.lbLevel = &PW::Label(e, std::string("LevelText"), level, {0, 0}, {40, 26}, 18);
  ui.imgLock = &Widgets::Picture(e, "Lock", cell, {36, -30}, {32, 32}, "UI/Battle/tower_lock");
  engine::GameObject& badge = PW::Panel(e, "Badge", cell, {44, 38}, {18, 18}, {0.9f, 0.15f, 0.15f, 1});
  badge.GetComponent<engine::Image>()->SetRaycastTarget(false);
  badge.SetActive(false);
  ui.ImgBadge = badge.GetComponent<engine::Image>();
  // The template itself stays hidden.
  cell.SetActive(false);
  return cell;
}

engine::GameObject& BagRow(engine::Engine& e, engine::GameObject& parent) {
  engine::GameObject& row = PW::Part(e, "RuneRow", parent, {0, 0}, {520, RuneListItem::kRowSize});
  auto& ui = row.AddComponent<RuneRowItemUI>();
  for (int i = 0; i < RuneRowItemUI::kCells; ++i) {
    // The cells sit 126.67 apart, from -190 for the first to about 190 for the fourth, so a row of
    // four is centred.
    RuneItemUI& cell = RuneItemUI::Build(e, row, {-190 + 126.67f * i, 0}, {110, 110});
    cell.gameObject().SetName(RuneScreenData::Numbered("Cell", i));
    ui.ListUI.emplace_back(&cell);
  }
  row.SetActive(false);
  return row;
}

engine::InputField& TestField(engine::Engine& e, engine::GameObject& parent, const char* name, engine::Vec2 at,
                              const char* value) {
  engine::GameObject& box = PW::Panel(e, name, parent, at, {90, 30}, {0.9f, 0.9f, 0.9f, 1});
  engine::Text& text = PW::Label(e, std::string("Text"), box, {0, 0}, {86, 28}, 18);
  text.SetColor({0.1f, 0.1f, 0.1f, 1});
  auto& field = box.AddComponent<engine::InputField>();
  field.SetTextComponent(&text);
  field.SetText(value);
  return field;
}

}  // namespace

// Registers the scene once per engine; a further call returns early. The builder runs when the
// scene is created, not here, so it uses the engine it is given and captures nothing.
void RuneScene::RegisterScene(engine::Engine& engine) {
  // The build fails if the scene name here and the shared constant drift apart.
  static_assert(SceneNameConstants::RUNE == std::string_view(kName));
  if (engine.scenes().IsRegistered(kName)) return;
  engine.scenes().Register(kName, [](engine::Engine& e, engine::Scene&) {
    engine::GameObject& root = Widgets::ScreenRoot(e, kName, 30, "Backgrounds/world_map", 0.6f);
    auto& scene = root.AddComponent<RuneScene>();
    // The buttons below capture this handle by value, since a raw pointer could outlive the
    // screen.
    engine::Handle<RuneScene> self(&scene);
    scene.skeletonAnimation = &root.AddComponent<engine::SkeletonAnimation>();

    UiBuild::AddButton(e, root, "ButtonBack", {-590, 322}, {80, 50}, UiBuild::ButtonRole::Exit, "<", nullptr, 34);
    engine::Text& title = PW::Label(e, "Title", root, {-200, 322}, {500, 56}, LocalizeUtils::GetText("rune/screen_title"), 40);
    title.SetColor(Widgets::kGold);

    // The hero list, with a button to each end.
    engine::GameObject& heroView = PW::Panel(e, "HeroList", root, {-565, -40}, {136, 580}, {0, 0, 0, 0.35f});
    auto& heroes = heroView.AddComponent<RuneListHero>();
    heroes.scroller = &ScrollingList(e, heroView, 0);
    // The template hangs under the root and not in the list's content, so it is not mixed with the
    // rows.
    heroes.cellView = &HeroCell(e, root);
    scene.scrollView = &heroView.AddComponent<UI::BaseScrollView>();
    scene.heroContent = &heroes;
    Widgets::Button(e, "ButtonListUp", root, {-565, 268}, {136, 30}, "^", Widgets::kBlue, [self] {
      if (self) self->OnClickScrollBtn(-1);
    });
    Widgets::Button(e, "ButtonListDown", root, {-565, -347}, {136, 30}, "v", Widgets::kBlue, [self] {
      if (self) self->OnClickScrollBtn(1);
    });

    // The bag.
    engine::GameObject& bagPanel = PW::Panel(e, "Bag", root, {360, -10}, {540, 600}, Widgets::kPanel);
    auto& bag = bagPanel.AddComponent<RuneListItem>();
    engine::GameObject& bagView = PW::Part(e, "List", bagPanel, {0, -30}, {530, 530});
    bag.scroller = &ScrollingList(e, bagView, 0);
    bag.cellView = &BagRow(e, root);
    PW::Label(e, "Caption", bagPanel, {-200, 275}, {120, 36}, LocalizeUtils::GetText("rune/bag_title"), 22);
    bag.numberItemLb = &PW::Label(e, std::string("Count"), bagPanel, {-90, 275}, {110, 36}, 24);
    engine::Text& empty = PW::Label(e, "Empty", bagPanel, {0, 0}, {480, 60}, LocalizeUtils::GetText("rune/bag_empty"), 26);
    bag.emptyLb = &empty;
    engine::Handle<RuneListItem> bagHandle(&bag);
    engine::Button& reverse = Widgets::Button(e, "ButtonReverse", bagPanel, {40, 275}, {60, 40}, "", Widgets::kBlue, [bagHandle] {
      if (bagHandle) bagHandle->OnClickReverseBtn();
    });
    engine::Text& arrow = PW::Label(e, "Arrow", reverse.gameObject(), {0, 0}, {40, 36}, "v", 26);
    bag.reverseTf = &arrow.gameObject();
    Widgets::Button(e, "ButtonExpand", bagPanel, {120, 275}, {80, 40}, "+", Widgets::kGreen, [bagHandle] {
      if (bagHandle) bagHandle->OnClickExpandBtn();
    });
    // The button passes its caption back through this pointer, which is tested before use.
    engine::Text* buyCaption = nullptr;
    Widgets::Button(e, "ButtonBuyRune", bagPanel, {205, 275}, {110, 40}, LocalizeUtils::GetText("rune/buy_name"),
                    Widgets::kGold, [self] {
                      if (self) self->OnClickBuyRuneBtn();
                    },
                    &buyCaption);
    if (buyCaption) buyCaption->SetFontSize(18);
    scene.runeContent = &bag;

    // The four panels, in RuneCallbackType order, under the set tabs.
    engine::GameObject& panels = PW::Panel(e, "Panels", root, {-200, -50}, {560, 560}, Widgets::kPanel);
    auto& switcher = panels.AddComponent<RuneComposeController>();
    RuneHeroContent& hero = RuneHeroContent::Build(e, panels);
    RuneComposeContent& compose = RuneComposeContent::Build(e, panels);
    RuneEnhanceContent& enhance = RuneEnhanceContent::Build(e, panels);
    RuneSellRunesContent& sell = RuneSellRunesContent::Build(e, panels);
    // These links are set after all four panels exist, because the parts refer to each other: the
    // sell panel reads the bag, and the bag asks the sell panel for its picks.
    hero.runeListItem = &bag;
    enhance.heroContent = &hero;
    enhance.runeListItem = &bag;
    sell.runeListUI = &bag;
    bag.sellRuneContent = &sell;
    // SetActive picks a panel by its enum value, so a change to this order or to the first four
    // types must be made in both places.
    switcher.Items = {engine::Handle<RuneContentUI>(&hero), engine::Handle<RuneContentUI>(&compose),
                      engine::Handle<RuneContentUI>(&enhance), engine::Handle<RuneContentUI>(&sell)};
    switcher.runeContent = &bag;
    switcher.runeHeroContent = &hero;
    // Init comes after Items and both links are filled in.
    switcher.Init();
    scene.composeController = &switcher;

    RuneSetController& sets = RuneSetController::Build(e, root, {-200, 258});
    sets.items = &bag;
    sets.heros = &heroes;
    scene.runeSetController = &sets;

    // The test panel: kind, star and level of a rune to add.
    engine::GameObject& test = PW::Panel(e, "TestPanel", root, {360, -338}, {540, 40}, {0.3f, 0.1f, 0.1f, 0.9f});
    // OnClickTestAddRune reads these by position, so kind, star and level must keep this order.
    scene.testFields = {&TestField(e, test, "Kind", {-200, 0}, "0"), &TestField(e, test, "Star", {-100, 0}, "0"),
                        &TestField(e, test, "Level", {0, 0}, "0")};
    Widgets::Button(e, "ButtonAdd", test, {170, 0}, {160, 34}, LocalizeUtils::GetText("rune/test_add_name"),
                    Widgets::kGreen, [self] {
                      if (self) self->OnClickTestAddRune();
                    });
    test.SetActive(false);
    scene.testGo = &test;
  });
}

}  // namespace HeroRoom
