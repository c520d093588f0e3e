// The encyclopedia's objects, built in code at the reference 1280 x 720: the
// page menu, the tab bar and the three page contents.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiComponents.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/ScrollWidgets.h"
#include "game/worldmap/encyclopedia/EncyclopediaScene.h"
#include "game/worldmap/encyclopedia/GameplayTipsContent.h"
#include "game/worldmap/encyclopedia/GuideContentRune.h"
#include "game/worldmap/encyclopedia/GuideContentUnit.h"
#include "game/worldmap/encyclopedia/GuideTowerVoices.h"
#include "game/worldmap/widgets/WorldMapWidgets.h"

namespace Encyclopedia {

namespace {

namespace W = WorldMapWidgets;
namespace PW = Gameplay::PopupWidgets;

// Tabs are built in the inactive colour; BuildTabs hands both colours to the tab bar widget, which
// takes over from there.
const engine::Color kTabActive{0.55f, 0.38f, 0.12f, 1};
const engine::Color kTabInactive{0.2f, 0.17f, 0.13f, 1};
// The low alpha keeps the tile's plate visible through the highlight.
const engine::Color kSelected{0.95f, 0.8f, 0.35f, 0.45f};
const engine::Color kBlue{0.2f, 0.4f, 0.7f, 1};
// With kPageAt a page covers y -290 to 210 in the Pages area. The tab bar's lower edge is at 250 -
// 30 = 220, so 10 units stay free between them.
constexpr engine::Vec2 kPageSize{1220, 500};
constexpr engine::Vec2 kPageAt{0, -40};
// Lists and detail panels are 10 units shorter than the page, which leaves 5 above and 5 below.
constexpr float kListHeight = 490;

// The lookup runs while the scene is being built, so the captions made here hold the text found at
// that moment.
std::string Text(const char* key) { return LocalizeUtils::GetText(key); }

// Sets alignment and text on top of the shared label builder. Labels that a page fills later leave
// the text argument out and start empty.
engine::Text& Label(engine::Engine& e, const std::string& name, engine::GameObject& parent, engine::Vec2 at,
                    engine::Vec2 size, int fontSize, engine::TextAnchor anchor, const std::string& text = {}) {
  engine::Text& label = PW::Label(e, name, parent, at, size, fontSize);
  label.SetAlignment(anchor);
  label.SetText(text);
  return label;
}

// A highlight the toggle shows while on.
engine::Image& Highlight(engine::Engine& e, engine::GameObject& parent, engine::Vec2 size) {
  engine::GameObject& glow = W::Frame(e, "Selected", parent, {0, 0}, size, kSelected);
  auto* image = glow.GetComponent<engine::Image>();
  // The highlight covers the whole tile, so it must not catch the taps meant for the toggle
  // beneath it.
  image->SetRaycastTarget(false);
  return *image;
}

// A masked area whose content lays its children out in a grid.
engine::GameObject& GridView(engine::Engine& e, engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size,
                             engine::Vec2 cell, int columns, UI::BaseScrollView*& view) {
  // The frame is mask, viewport and scroll object in one. Callers ignore the returned frame and
  // take the scroll view through the last parameter.
  engine::GameObject& frame = W::Frame(e, "List", parent, at, size, W::kPlate);
  frame.AddComponent<engine::RectMask>();
  engine::GameObject& content = PW::Part(e, "Content", frame, {0, 0}, size);
  auto& grid = content.AddComponent<engine::GridLayoutGroup>();
  // Cell, spacing and padding have to fit the view's width. Six unit columns need 6 * 88 + 5 * 8 +
  // 2 * 10 = 588 of 600; three rune columns need 3 * 110 + 2 * 8 + 2 * 10 = 366 of 400. Check this
  // sum when changing a size or a column count.
  grid.SetCellSize(cell);
  grid.SetSpacing({8, 8});
  grid.SetPadding({10, 10, 10, 10});
  grid.SetConstraint(engine::GridConstraint::FixedColumnCount);
  grid.SetConstraintCount(columns);
  auto& scroll = frame.AddComponent<engine::ScrollRect>();
  scroll.SetViewport(frame.GetComponent<engine::RectTransform>());
  scroll.SetContent(content.GetComponent<engine::RectTransform>());
  scroll.SetHorizontal(false);
  scroll.SetMovementType(engine::ScrollMovement::Clamped);
  view = &frame.AddComponent<UI::BaseScrollView>();
  return frame;
}

// A tile template (inactive) with a toggle, its click feedback and a highlight.
engine::GameObject& ToggleTile(engine::Engine& e, engine::GameObject& parent, const char* name, engine::Vec2 size,
                               engine::Toggle*& toggle) {
  engine::GameObject& tile = W::Frame(e, name, parent, {0, 0}, size, W::kPlate);
  // Switched off before the components go on, here and in the callers, so that the Awake of the
  // item components, which hooks up the toggle, does not run on the template itself.
  tile.SetActive(false);
  toggle = &tile.AddComponent<engine::Toggle>();
  // The highlight becomes the toggle's graphic, so the toggle shows and hides it with its own
  // state and the item classes need no code for it.
  toggle->SetGraphic(&Highlight(e, tile, size));
  tile.AddComponent<BaseToggleUI>();
  return tile;
}

// Builds the four large entry buttons. The position in the table is the page number passed to
// EncyclopediaScene::SetData, so the rows must stay in the same order as the tab keys in
// BuildTabs.
void BuildMenu(engine::Engine& e, engine::GameObject& root, EncyclopediaScene& scene) {
  engine::GameObject& menu = PW::Part(e, "Menu", root, {0, -20}, {1200, 420});
  scene.contentMenuGo = &menu;
  struct Entry {
    const char* name;
    const char* picture;
    const char* title;
  };
  const Entry entries[] = {{"ButtonTips", "WorldMap/icon_quest", "default/guide_name_gameplaytips"},
                           {"ButtonEnemies", "GuideEnemies/guide_8", "default/guide_name_enemys"},
                           {"ButtonTowers", "TowerIcons/tower_0_3", "default/guide_name_towers"},
                           {"ButtonRunes", "WorldMap/icon_rune", "default/guide_name_runes"}};
  // The click handlers hold a handle rather than a pointer, and test it, because a handler may
  // still exist when the scene component is gone.
  engine::Handle<EncyclopediaScene> self(&scene);
  for (int page = 0; page < 4; ++page) {
    const Entry& entry = entries[page];
    // Centres fall at x -435, -145, 145 and 435. A step of 290 with buttons 260 wide leaves gaps
    // of 30, and the row of 1130 fits the 1200 wide menu.
    W::PictureButton(e, entry.name, menu, {-435.0f + 290.0f * static_cast<float>(page), 0}, {260, 320}, entry.picture,
                     "", [self, page] {
                       if (self) self->SetData(page);
                     });
    // Find looks up the button just made by its name, so the names in the table must differ from
    // one another.
    W::Caption(e, "Title", *menu.Find(entry.name), {0, -135}, {250, 40}, Text(entry.title), 26).SetColor(W::kGold);
  }
}

// Builds the bar that switches between pages. Tab indices 0 to 3 follow the same order as the menu
// entries: tips, enemies, towers, runes.
ShopTabbarWidget& BuildTabs(engine::Engine& e, engine::GameObject& area, engine::GameObject& root) {
  engine::GameObject& bar = PW::Part(e, "Tabbar", area, {0, 250}, {1200, 60});
  bar.SetActive(false);  // its tabs are collected when it wakes
  const char* keys[] = {"default/guide_name_gameplaytips", "default/guide_name_enemys", "default/guide_name_towers",
                        "default/guide_name_runes"};
  for (int i = 0; i < 4; ++i) {
    // Centres fall at x -450, -150, 150 and 450; tabs 284 wide leave gaps of 16. The click
    // callback is empty because the tab bar widget reports the clicks to its listeners.
    engine::Button& tab = PW::TextButton(e, ("Tab" + std::to_string(i)).c_str(), bar,
                                         {-450.0f + 300 * static_cast<float>(i), 0}, {284, 56}, Text(keys[i]),
                                         kTabInactive, [] {});
    tab.gameObject().AddComponent<ShopTabbarTabWidget>().index = i;
  }
  // Added after the tabs and while the bar is still off, so the tabs, colours and listener are all
  // in place when SetActive(true) wakes it.
  auto& tabbar = bar.AddComponent<ShopTabbarWidget>();
  tabbar.colorActive = kTabActive;
  tabbar.colorInactive = kTabInactive;
  tabbar.colorTextInactive = {0.75f, 0.72f, 0.65f, 1};
  // The listener is the root object, which is also the one that carries the EncyclopediaScene
  // component.
  tabbar.OnTabClickedListeners.push_back(&root);
  bar.SetActive(true);
  return tabbar;
}

// A property row: its label and (returned) its value.
engine::Text& PropertyRow(engine::Engine& e, engine::GameObject& rows, const char* name, const char* key) {
  // The position is zero because the grid of the parent places the row. The value must stay a
  // direct child of the row: GuideContentUnit hides a property by switching off the parent of its
  // value text.
  engine::GameObject& row = PW::Part(e, name, rows, {0, 0}, {281, 36});
  Label(e, "Name", row, {-70, 0}, {140, 36}, 17, engine::TextAnchor::MiddleLeft, Text(key))
      .SetColor({0.8f, 0.78f, 0.7f, 1});
  return Label(e, "Value", row, {65, 0}, {150, 36}, 17, engine::TextAnchor::MiddleRight);
}

// Builds the page used for both enemies and towers; GuideContentUnit decides from the type of the
// chosen row which parts to show.
void BuildUnitPage(engine::Engine& e, engine::GameObject& area, EncyclopediaScene& scene) {
  engine::GameObject& page = PW::Part(e, "Units", area, kPageAt, kPageSize);
  auto& unit = page.AddComponent<GuideContentUnit>();
  scene.unitsContent = &unit;
  UI::BaseScrollView* view = nullptr;
  // The list covers x -605 to -5 and the info panel 5 to 605, which leaves a gap of 10 in the
  // middle.
  GridView(e, page, {-305, 0}, {600, kListHeight}, {88, 88}, 6, view);
  unit.ScrollView = view;
  // The group sits on the page and not on the tiles; GuideContentUnit::SetData puts the toggle of
  // each icon into it so that one icon is selected at a time.
  unit._unitsToglgeGroup = &page.AddComponent<engine::ToggleGroup>();

  engine::Toggle* toggle = nullptr;
  engine::GameObject& tile = ToggleTile(e, page, "IconTemplate", {88, 88}, toggle);
  auto& icon = tile.AddComponent<GuideUnitItemUI>();
  icon.toggle = toggle;
  icon.guideIcon = &W::Picture(e, "Icon", tile, {0, 0}, {78, 78}, "");
  // The mark spans the whole tile. Its object is stored rather than its text, since
  // GuideUnitItemUI::SetData shows or hides it as a whole for locked and unlocked units.
  engine::Text& mark = W::Caption(e, "Question", tile, {0, 0}, {88, 88}, "?", 46);
  mark.SetColor(W::kGold);
  icon.questionMark = &mark.gameObject();
  // The page keeps the item component as its prefab, so the tile's picture, mark and toggle must
  // be assigned to that component.
  unit.ItemPrefab = &icon;

  engine::GameObject& info = W::Frame(e, "Info", page, {305, 0}, {600, kListHeight});
  // The picture ends at x -115 and the text column starts at 90 - 200 = -110, so widening either
  // one makes them overlap.
  unit._iconImage = &W::Picture(e, "Picture", info, {-200, 140}, {170, 170}, "");
  unit._nameText = &Label(e, "Name", info, {90, 205}, {400, 44}, 28, engine::TextAnchor::MiddleLeft);
  unit._nameText->SetColor(W::kGold);
  unit._skillText = &Label(e, "Skill", info, {90, 153}, {400, 56}, 17, engine::TextAnchor::UpperLeft);
  unit._skillText->SetColor({0.7f, 0.85f, 1, 1});

  // The arrows and the text share one parent so that the page can hide them together: it shows the
  // panel for an enemy and hides it for a tower.
  engine::GameObject& difficulty = PW::Part(e, "Difficulty", info, {90, 90}, {400, 50});
  engine::Handle<GuideContentUnit> self(&unit);
  W::TextButton(e, "ButtonPrev", difficulty, {-170, 0}, {56, 46}, "<", kBlue, [self] {
    if (self) self->OnClickPrevDifficulty();
  });
  W::TextButton(e, "ButtonNext", difficulty, {170, 0}, {56, 46}, ">", kBlue, [self] {
    if (self) self->OnClickNextDifficulty();
  });
  unit.difficultyText = &W::Caption(e, "Text", difficulty, {0, 0}, {260, 46}, "", 24);
  unit.difficultyPanel = &difficulty;

  unit._descriptionText = &Label(e, "Description", info, {0, 5}, {560, 100}, 18, engine::TextAnchor::UpperLeft);

  // Two columns of 281 with a spacing of 8 fill the width of 570. Nine properties make five rows,
  // 5 * 36 + 4 * 2 = 188 of the 190 available, so a sixth row would not fit.
  engine::GameObject& rows = PW::Part(e, "Properties", info, {0, -145}, {570, 190});
  auto& grid = rows.AddComponent<engine::GridLayoutGroup>();
  grid.SetCellSize({281, 36});
  grid.SetSpacing({8, 2});
  grid.SetConstraint(engine::GridConstraint::FixedColumnCount);
  grid.SetConstraintCount(2);
  unit._hpText = &PropertyRow(e, rows, "Health", "gameplay/namehp");
  unit._atkText = &PropertyRow(e, rows, "Attack", "gameplay/nameatk");
  unit._defText = &PropertyRow(e, rows, "Armor", "gameplay/namedef");
  unit._resText = &PropertyRow(e, rows, "Resistance", "gameplay/nameresistance");
  unit._moveSpdText = &PropertyRow(e, rows, "MoveSpeed", "encyclopedia/move_speed");
  unit._atkSpdText = &PropertyRow(e, rows, "AttackSpeed", "gameplay/nameatk_speed");
  unit._rangeText = &PropertyRow(e, rows, "Range", "gameplay/range");
  unit._critRateText = &PropertyRow(e, rows, "CritRate", "gameplay/namecrit_rate");
  unit._critDamageText = &PropertyRow(e, rows, "CritDamage", "gameplay/namecrit_damage");
}

// Gives the four star and level buttons of the rune page one shared size, colour and font size.
engine::Button& SmallButton(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 at,
                            const char* caption, std::function<void()> onClick) {
  return W::TextButton(e, name, parent, at, {52, 44}, caption, kBlue, std::move(onClick), 26);
}

// Builds the rune list on the left, x -610 to -210, and the preview on the right, x -200 to 610.
// GuideContentRune fills both.
void BuildRunePage(engine::Engine& e, engine::GameObject& area, EncyclopediaScene& scene) {
  engine::GameObject& page = PW::Part(e, "Runes", area, kPageAt, kPageSize);
  auto& runes = page.AddComponent<GuideContentRune>();
  scene.runesContent = &runes;
  UI::BaseScrollView* view = nullptr;
  GridView(e, page, {-410, 0}, {400, kListHeight}, {110, 110}, 3, view);
  runes.ScrollView = view;
  // GuideContentRune::SetData adds the toggles of the entries to this group.
  runes._toggleGroup = &page.AddComponent<engine::ToggleGroup>();

  engine::Toggle* toggle = nullptr;
  engine::GameObject& tile = ToggleTile(e, page, "RuneTemplate", {110, 110}, toggle);
  auto& entry = tile.AddComponent<GuideRuneItem>();
  entry._toggle = toggle;
  entry._icon = &W::Picture(e, "Icon", tile, {0, 0}, {94, 94}, "");
  runes.ItemPrefab = &entry;

  engine::GameObject& preview = W::Frame(e, "Preview", page, {205, 0}, {810, kListHeight});
  engine::GameObject& rune = W::Frame(e, "Rune", preview, {-250, 90}, {220, 250}, W::kPlate);
  rune.AddComponent<engine::Button>();
  auto& target = rune.AddComponent<RuneItem>();
  target._iconImage = &W::Picture(e, "Icon", rune, {0, 20}, {170, 170}, "");
  target._levelText = &W::Caption(e, "Level", rune, {70, 100}, {80, 36}, "", 24);
  target._levelText->SetColor(W::kGold);
  // The track is 180 x 18 and the fill 176 x 14 at the same centre, so a dark rim of 2 units shows
  // around the bar.
  W::Frame(e, "StarTrack", rune, {0, -100}, {180, 18}, {0.05f, 0.05f, 0.05f, 0.9f})
      .GetComponent<engine::Image>()
      ->SetRaycastTarget(false);
  engine::Image& fill = W::Picture(e, "StarFill", rune, {0, -100}, {176, 14}, "");
  // The picture has to stretch to the thin bar instead of keeping its own proportions.
  fill.SetPreserveAspect(false);
  fill.SetColor(W::kGold);
  // RuneItem::Init sets the fill amount, which needs the filled image type. With a top star of 5,
  // star 2 gives (2 + 1) / 6 = 0.5, so half the bar is shown.
  fill.SetType(engine::ImageType::Filled);
  fill.SetFillMethod(engine::FillMethod::Horizontal);
  target._starImage = &fill;
  runes._targetRune = &target;

  engine::Handle<GuideContentRune> self(&runes);
  runes._runeNameText = &Label(e, "Name", preview, {130, 215}, {500, 44}, 30, engine::TextAnchor::MiddleCenter);
  runes._runeNameText->SetColor(W::kGold);

  // The stars: a dim slot per star (a tap sets that star) under the bright stars of _starsRoot.
  const int stars = GuideContentRune::MaxStar() + 1;
  const float starStep = 52;
  // Centres the row of stars on x 130, the axis of the texts below it. With a top star of 5 there
  // are 6 stars: the first is at 130 - 52 * 5 / 2 = 0 and the last at 260. The count is read once,
  // when the page is built.
  const float firstStar = 130 - starStep * static_cast<float>(stars - 1) / 2;
  // Both layers have the same place and size, so one position puts a slot and its bright star
  // exactly on top of each other.
  engine::GameObject& slots = PW::Part(e, "StarSlots", preview, {0, 0}, {810, kListHeight});
  engine::GameObject& bright = PW::Part(e, "Stars", preview, {0, 0}, {810, kListHeight});
  for (int i = 0; i < stars; ++i) {
    const engine::Vec2 at{firstStar + starStep * static_cast<float>(i), 150};
    engine::Image& slot = W::Picture(e, "Slot" + std::to_string(i), slots, at, {46, 46}, "UI/Battle/star_normal");
    slot.SetColor({0.3f, 0.3f, 0.3f, 1});
    // The slot has to receive raycasts for its button to be tapped.
    slot.SetRaycastTarget(true);
    slot.gameObject().AddComponent<engine::Button>().onClick().AddListener([self, i] {
      if (self) self->OnChangeRuneStarButtonClick(i);
    });
    // The child index in this layer is the star number: GuideContentRune::ShowStars switches child
    // i by comparing i with the chosen star. Keep other objects out of the layer and the stars in
    // order.
    W::Picture(e, "Star" + std::to_string(i), bright, at, {46, 46}, "UI/Battle/star_normal");
  }
  runes._starsRoot = &bright;
  // The star buttons stand 60 units beyond the centres of the first and last star, so they move
  // outwards with the number of stars. Six stars put them at x -60 and 320.
  SmallButton(e, "ButtonStarDown", preview, {firstStar - 60, 150}, "-", [self] {
    if (self) self->OnAddRuneStarButtonClick(-1);
  });
  SmallButton(e, "ButtonStarUp", preview, {firstStar + starStep * static_cast<float>(stars - 1) + 60, 150}, "+",
              [self] {
                if (self) self->OnAddRuneStarButtonClick(1);
              });
  // The level buttons stand 150 units to either side of x 130. The level text between them covers
  // 10 to 250, and the buttons end at 6 and start at 254.
  SmallButton(e, "ButtonLevelDown", preview, {-20, 90}, "-", [self] {
    if (self) self->OnAddRuneLevelButtonClick(-1);
  });
  SmallButton(e, "ButtonLevelUp", preview, {280, 90}, "+", [self] {
    if (self) self->OnAddRuneLevelButtonClick(1);
  });
  runes._runeLevelText = &W::Caption(e, "LevelText", preview, {130, 90}, {240, 44}, "", 24);

  // No handle to this heading is stored, so it stays visible when GuideContentRune hides its texts
  // because no rune is chosen.
  Label(e, "BonusTitle", preview, {130, 20}, {500, 34}, 22, engine::TextAnchor::MiddleCenter,
        Text("encyclopedia/rune_bonus"))
      .SetColor(W::kGold);
  // Two lines for the rune's own bonus and two for the set bonus match ShowValues, which displays
  // at most two values and hides the second line when there is one.
  runes._bonusValueText = &Label(e, "Bonus", preview, {130, -18}, {520, 32}, 20, engine::TextAnchor::MiddleCenter);
  runes._bonusValueText2 = &Label(e, "Bonus2", preview, {130, -52}, {520, 32}, 20, engine::TextAnchor::MiddleCenter);
  runes._bonusSetTitleText = &Label(e, "SetTitle", preview, {130, -110}, {520, 34}, 22, engine::TextAnchor::MiddleCenter);
  runes._bonusSetTitleText->SetColor(W::kGold);
  runes._bonusSetValueText = &Label(e, "Set", preview, {130, -148}, {520, 32}, 20, engine::TextAnchor::MiddleCenter);
  runes._bonusSetValueText2 = &Label(e, "Set2", preview, {130, -182}, {520, 32}, 20, engine::TextAnchor::MiddleCenter);
}

// Builds the tip page. Unlike the other two it uses a recycling list, which asks
// GameplayTipsContent for its cells.
void BuildTipPage(engine::Engine& e, engine::GameObject& area, EncyclopediaScene& scene) {
  engine::GameObject& page = PW::Part(e, "Tips", area, kPageAt, kPageSize);
  auto& tips = page.AddComponent<GameplayTipsContent>();
  scene.tipsContent = &tips;
  engine::GameObject& viewport = W::Frame(e, "List", page, {-410, 0}, {400, kListHeight}, W::kPlate);
  viewport.AddComponent<engine::RectMask>();
  engine::GameObject& content = engine::CreateUiObject(e, "Content", &viewport, {400, kListHeight});
  auto& scroll = viewport.AddComponent<engine::ScrollRect>();
  scroll.SetViewport(viewport.GetComponent<engine::RectTransform>());
  scroll.SetContent(content.GetComponent<engine::RectTransform>());
  scroll.SetHorizontal(false);
  scroll.SetMovementType(engine::ScrollMovement::Clamped);
  // The recycling list goes on the object that already has the ScrollRect with its viewport and
  // content set.
  auto& list = viewport.AddComponent<engine::RecyclingList>();
  list.SetPadding(6, 6);
  tips.Scroller = &list;

  // The cell is 65 - 6 = 59 units high while the list reserves kCellSize = 65 per row, which
  // leaves a gap of 6 between tips.
  engine::GameObject& cell = W::Frame(e, "TipTemplate", page, {0, 0}, {380, GameplayTipsContent::kCellSize - 6});
  // Off before its components are added, for the same reason as the toggle tiles.
  cell.SetActive(false);
  // GameplayTipItemUI::Awake looks for this button and gives up without it, so a cell that lacks
  // it would not react to taps.
  cell.AddComponent<engine::Button>();
  auto& item = cell.AddComponent<GameplayTipItemUI>();
  item.NameLb = &Label(e, "Name", cell, {0, 0}, {350, 50}, 20, engine::TextAnchor::MiddleLeft);
  tips.cellTemplate = &item;

  engine::GameObject& detail = W::Frame(e, "Detail", page, {205, 0}, {810, kListHeight});
  engine::Image& picture = W::Picture(e, "Picture", detail, {0, 120}, {420, 250}, "");
  // Hidden until a tip is tapped; GameplayTipsContent::HandleOnClickItem sets the sprite and then
  // switches the object on.
  picture.gameObject().SetActive(false);
  tips.TipImg = &picture;
  tips.TipNameLb = &Label(e, "Name", detail, {0, -40}, {760, 44}, 30, engine::TextAnchor::MiddleCenter);
  tips.TipNameLb->SetColor(W::kGold);
  tips.TipLb = &Label(e, "Text", detail, {0, -160}, {740, 180}, 22, engine::TextAnchor::UpperCenter);
}

}  // namespace

// Registers a builder under the scene's name; the objects are made when that builder runs. The
// check lets a repeated call return without registering twice. The lambda captures nothing and
// works with the engine passed to it.
void EncyclopediaScene::RegisterScene(engine::Engine& engine) {
  if (engine.scenes().IsRegistered(kName)) return;
  engine.scenes().Register(kName, [](engine::Engine& e, engine::Scene&) {
    engine::Canvas& canvas = engine::CreateCanvas(e, kName, 30);
    engine::GameObject& root = canvas.gameObject();
    root.AddComponent<SSRoot>();
    // Background and shade are the first children, so they lie behind all that follows, with the
    // 60 percent black shade over the picture.
    engine::GameObject& background = engine::CreateUiObject(e, "Background", &root);
    background.GetComponent<engine::RectTransform>()->StretchToParent();
    background.AddComponent<engine::Image>().SetSpritePath("Backgrounds/worldmap_0_0");
    engine::GameObject& shade = engine::CreateUiObject(e, "Shade", &root);
    shade.GetComponent<engine::RectTransform>()->StretchToParent();
    shade.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.6f});

    // Loads the tower voices that GuideUnitItemUI plays when an unlocked tower is selected.
    root.AddComponent<GuideTowerVoices>().Load(e);
    // The scene component comes first because the builders below write the objects they make into
    // its fields.
    auto& scene = root.AddComponent<EncyclopediaScene>();
    scene.titleLb = &W::Caption(e, "Title", root, {0, 322}, {700, 56}, Text("worldmap/btn_guide"), 38);
    scene.titleLb->SetColor(W::kGold);
    BuildMenu(e, root, scene);

    // The tab bar and the three pages share this parent, so the scene can show or hide them as
    // one, apart from the menu.
    engine::GameObject& area = PW::Part(e, "Pages", root, {0, -20}, {1280, 640});
    scene.contentInfoGo = &area;
    scene.tabbarWidget = &BuildTabs(e, area, root);
    BuildUnitPage(e, area, scene);
    BuildRunePage(e, area, scene);
    BuildTipPage(e, area, scene);
    // The callback is left empty because the button type, UI::ButtonExit, brings the exit
    // behaviour.
    W::TextButton<UI::ButtonExit>(e, "ButtonClose", root, {590, 322}, {64, 56}, "X", W::kRed, {}, 28);
  });
}

}  // namespace Encyclopedia
