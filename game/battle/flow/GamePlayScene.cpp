/*
 * Builds the battle scene in code and runs the screen that lies over it. Build makes the camera,
 * the controller, the HUD canvas, the range circles and then the screen canvas; the order matters
 * because later steps take pointers that earlier ones stored. The GamePlayScene component then
 * handles pause, speed, the back key, a return from the background and the usage counts. The
 * battle starts either through the controller's playOnStart or through the first OnShow, and a
 * buildError left by a scene builder closes both ways and leads to Refuse. Button listeners reach
 * their component through a handle they test first.
 */
#include "game/battle/flow/GamePlayScene.h"

#include <algorithm>
#include <array>
#include <exception>
#include <iterator>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/nav/NavComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/flow/WaveController.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/hooks/BattleScreens.h"
#include "game/battle/hooks/ItemHooks.h"
#include "game/battle/hooks/ScreenHooks.h"
#include "game/battle/hud/CameraController.h"
#include "game/battle/hud/HeroButton.h"
#include "game/battle/hud/InventoryButton.h"
#include "game/battle/map/MapEvent.h"
#include "game/battle/hud/StartWaveButton.h"
#include "game/battle/hud/TowerOption.h"
#include "game/battle/hud/UIManager.h"
#include "game/battle/hud/WaveInfoManager.h"
#include "game/battle/map/LineController.h"
#include "game/battle/map/MapController.h"
#include "game/battle/map/TowerPointController.h"
#include "game/battle/state/GameData.h"
#include "game/battle/ui/PausePopupScene.h"
#include "game/battle/ui/RewardPopupScene.h"
#include "game/battle/ui/range.h"
#include "game/battle/ui/CheatUI.h"
#include "game/battle/ui/Instruction.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/battle/ui/notices/NewEnemyController.h"
#include "game/battle/ui/notices/NewEnemyScene.h"
#include "game/foundation/Log.h"
#include "game/foundation/ServiceHooks.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/shell/CommonPopups.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/text/LocalizeUtils.h"

namespace Gameplay {

namespace {

// OnBackKeyPressed both opens this popup and looks for it on the stack. The kBattlePopups list
// spells the same name out again, so the two must change together.
constexpr const char* kRequireQuitPopup = "RequireQuitPopupScene";
// The key under which BuildWavePreview registers BuildWaveRow and loads it again.
constexpr const char* kRowTemplate = "UI/Battle/wave_info_row";
constexpr const char* kPanel = "UI/Battle/panel";          // a dark panel in a gold frame, sliced
constexpr const char* kHighlight = "UI/Battle/highlight";  // a gold frame around what is selected
constexpr const char* kLock = "UI/Battle/lock";
const engine::Color kGold{1, 0.85f, 0.35f, 1};

using PopupWidgets::Hud;
using PopupWidgets::Part;
using PopupWidgets::Place;

// A HUD read-out or label on the canvas, anchored to its nearest corner.
engine::Text& HudLabel(engine::Engine& e, const char* name, engine::GameObject& hud, engine::Vec2 at,
                       engine::Vec2 size, int fontSize = 24) {
  // Labels let raycasts through, so a read-out does not take a tap meant for what lies under it.
  auto& text = Hud(e, name, hud, at, size).AddComponent<engine::Text>();
  text.SetFontSize(fontSize);
  text.SetAlignment(engine::TextAnchor::MiddleCenter);
  text.SetRaycastTarget(false);
  return text;
}

// A label inside a button or panel, placed by its centre from the parent's bottom-left corner.
engine::Text& Label(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 at, engine::Vec2 size,
                    int fontSize = 24) {
  // The position counts from the parent's corner, unlike Part, which counts from the parent's
  // centre: the middle of a 64 by 64 button is {32, 32} here and {0, 0} there.
  auto& text = Place(e, name, parent, at, size).AddComponent<engine::Text>();
  text.SetFontSize(fontSize);
  text.SetAlignment(engine::TextAnchor::MiddleCenter);
  text.SetRaycastTarget(false);
  return text;
}

// Adds a decorative image that ignores taps. A caller that wants it to catch them turns raycasts
// on again, as the item bar does.
engine::Image& Picture(engine::GameObject& object, const char* sprite) {
  auto& image = object.AddComponent<engine::Image>();
  image.SetSpritePath(sprite);
  image.SetRaycastTarget(false);
  return image;
}

// Sliced drawing stretches the middle and keeps the border's width, so one sprite frames both the
// 170 by 48 score and the 340 by 140 unit panel.
engine::Image& PanelPicture(engine::GameObject& object) {
  auto& image = Picture(object, kPanel);
  image.SetType(engine::ImageType::Sliced);
  return image;
}

// The cover of a stunned hero's or silenced skill's button: dimmed, with a lock in the corner.
engine::GameObject& LockCover(engine::Engine& e, engine::GameObject& button, engine::Vec2 size) {
  // The icon is a child of the cover, so one SetActive shows or hides both. For an 80 by 80 button
  // its centre is at (26, 26), and being 26 wide it ends at 39, just inside the edge at 40.
  engine::GameObject& lock = Part(e, "Lock", button, {0, 0}, size);
  lock.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.55f});
  Picture(Part(e, "Icon", lock, {size.x / 2 - 14, size.y / 2 - 14}, {26, 26}), kLock);
  lock.SetActive(false);
  return lock;
}

// One row of the wave preview: the enemy's mini picture and how many come.
void BuildWaveRow(engine::Engine& e, engine::GameObject& root) {
  // Across the 150 units of the row, from -75 to 75, the picture takes -72 to -12 and the number
  // -17 to 73. The picture is 60 tall in a row of 52, so it reaches 4 units into the space above
  // and below.
  root.AddComponent<engine::RectTransform>().SetSizeDelta({150, 52});
  auto& row = root.AddComponent<WaveInfoUnit>();
  // The unit pictures leave room round their figure: drawn large enough for it to read.
  auto& icon = Picture(Part(e, "Icon", root, {-42, 0}, {60, 60}), "");
  // Enemy pictures of different shapes are fitted into the square instead of being stretched to
  // it.
  icon.SetPreserveAspect(true);
  row.icon = &icon;
  auto& quantity = Part(e, "Quantity", root, {28, 0}, {90, 36}).AddComponent<engine::Text>();
  quantity.SetFontSize(24);
  quantity.SetFontStyle(engine::FontStyle::Bold);
  quantity.SetColor(kGold);
  quantity.SetAlignment(engine::TextAnchor::MiddleLeft);
  quantity.SetRaycastTarget(false);
  row.quantity = &quantity;
}

// The wave preview: a framed column of rows under its title, as tall as its rows.
WaveInfoManager& BuildWavePreview(engine::Engine& e, engine::GameObject& hud) {
  engine::GameObject& preview = Place(e, "WaveInfo", hud, {640, 360}, {180, 100});
  PanelPicture(preview);
  auto& column = preview.AddComponent<engine::VerticalLayoutGroup>();
  // With 15 units at each side, the 180 wide panel leaves 150, the width of the title and of a
  // row. A wider row needs a wider panel.
  column.SetPadding({15, 15, 12, 14});
  column.SetSpacing(2);
  column.SetChildAlignment(engine::TextAnchor::UpperCenter);
  // Only the height follows the content: the 180 stays, while the 100 given above is just a
  // starting value.
  preview.AddComponent<engine::ContentSizeFitter>().SetFit(engine::ContentSizeFitter::FitMode::Unconstrained,
                                                          engine::ContentSizeFitter::FitMode::PreferredSize);
  auto& title = Part(e, "Title", preview, {0, 0}, {150, 28}).AddComponent<engine::Text>();
  title.SetFontSize(18);
  title.SetAlignment(engine::TextAnchor::MiddleCenter);
  title.SetRaycastTarget(false);
  title.SetText(LocalizeUtils::GetText("gameplay/next_wave"));
  auto& waveInfo = preview.AddComponent<WaveInfoManager>();
  // The template registry belongs to the engine, not to the scene, so a second battle finds the
  // row already there and must not register it again.
  if (!e.templates().Exists(kRowTemplate)) e.templates().Register(kRowTemplate, BuildWaveRow);
  waveInfo.rowTemplate = e.templates().Load(kRowTemplate);
  preview.SetActive(false);
  return waveInfo;
}

void BuildCamera(engine::Engine& e, engine::Scene& scene, const BattleSceneSettings& s) {
  engine::GameObject& object = e.CreateObject("BattleCamera", scene);
  object.SetTag("MainCamera");
  object.transform().SetPosition({0, 0, -10});
  object.AddComponent<engine::Camera>();
  // The zoom and tap limits come from BattleSceneSettings, so they are tuned in its config file
  // and not here.
  auto& camera = object.AddComponent<CameraController>();
  camera.orthoZoomSpeed = s.orthoZoomSpeed;
  camera.maxDeltaDistance = s.maxDeltaDistance;
  camera.maxTimeForTap = s.maxTimeForTap;
}

// Placed on its build point's screen point when it opens.
void BuildTowerMenu(engine::Engine& e, engine::GameObject& hud) {
  engine::GameObject& menu = Place(e, "TowerOption", hud, {640, 360}, {300, 300});
  auto& option = menu.AddComponent<TowerOption>();
  // Slots around the point: 0 top-left, 1 top-right, 2 left, 3 right, 4 top, 5 bottom.
  const engine::Vec2 at[6] = {{-80, 90}, {80, 90}, {-120, 0}, {120, 0}, {0, 120}, {0, -120}};
  for (int i = 0; i < 6; ++i) {
    const std::string name = "TowerButton_" + std::to_string(i);
    // Slots are 80 wide, so the top one spans -40 to 40 and the top-left one -120 to -40: they
    // meet without overlapping. A larger size needs new positions in the table above.
    engine::GameObject& b = Part(e, name, menu, at[i], {80, 80});
    b.AddComponent<engine::Image>().SetPreserveAspect(true);
    auto& button = b.AddComponent<TowerButton>();
    // The id is the index into the position table, and myButton is filled in the same order, so
    // myButton[i] has id i.
    button.id = i;
    button.icon = b.GetComponent<engine::Image>();
    auto& cost = Part(e, "Cost", b, {0, -48}, {80, 24}).AddComponent<engine::Text>();
    cost.SetFontSize(20);
    cost.SetFontStyle(engine::FontStyle::Bold);
    cost.SetRaycastTarget(false);
    button.cost = &cost;
    // The listener keeps a handle instead of a reference and tests it, so a click that comes after
    // the component is gone does nothing. The other buttons here follow the same pattern.
    engine::Handle<TowerButton> self(&button);
    b.AddComponent<engine::Button>().onClick().AddListener([self] {
      if (self) self->PressButton();
    });
    option.myButton.push_back(&button);
  }
}

// Placed on their screen edge, by their gate, when the map registers them.
void BuildStartButtons(engine::Engine& e, engine::GameObject& hud, const BattleSceneSettings& s) {
  // This object has no size and only carries the manager. The buttons are children of the HUD, so
  // hiding the holder would not hide them.
  engine::GameObject& holder = Place(e, "StartButtons", hud, {0, 0}, {0, 0});
  auto& manager = holder.AddComponent<StartButtonManager>();
  for (int i = 0; i < s.startButtons; ++i) {
    const std::string name = "StartWaveButton_" + std::to_string(i);
    engine::GameObject& b = Hud(e, name, hud, {60, 360}, {90, 90});
    auto& button = b.AddComponent<Map::StartWaveButton>();
    button.id = i;
    button.myImage = &b.AddComponent<engine::Image>();
    auto& arrow = Part(e, "Pointer", b, {0, 0}, {120, 30}).AddComponent<engine::Image>();
    // The pointer is 120 wide on a button of 90, so with raycasts on its ends would catch taps
    // outside the button.
    arrow.SetRaycastTarget(false);
    button.pointer = &arrow;
    button.myIcon = &Part(e, "Icon", b, {0, 0}, {50, 50}).AddComponent<engine::Image>();
    button.myIcon->SetRaycastTarget(false);
    auto& ring = Part(e, "Timer", b, {0, 0}, {96, 96}).AddComponent<engine::Image>();
    // A filled image is drawn only up to its fill amount, so the countdown can be shown by
    // changing one number.
    ring.SetType(engine::ImageType::Filled);
    ring.SetRaycastTarget(false);
    button.nextWaveTimer = &ring;
    engine::Handle<Map::StartWaveButton> self(&button);
    b.AddComponent<engine::Button>().onClick().AddListener([self] {
      if (self) self->OnPressed();
    });
    // Buttons are added in id order, so an index into btnInUsed is also the button's id.
    manager.btnInUsed.push_back(&button);
  }
}

// The portrait's pieces: icon, frame, respawn mask, health and experience
// bars, level and the stun lock over all of it.
void BuildHeroPortrait(engine::Engine& e, engine::GameObject& b, HeroButton& hero) {
  // Pieces made later are drawn over earlier ones: the mask has to follow the icon to darken it,
  // and the lock comes after all the pictures and texts to cover them.
  hero.heroIcon = &Part(e, "Icon", b, {0, 0}, {70, 70}).AddComponent<engine::Image>();
  hero.heroIcon->SetRaycastTarget(false);
  hero.frame = &Part(e, "Frame", b, {0, 0}, {80, 80}).AddComponent<engine::Image>();
  hero.frame->SetRaycastTarget(false);
  // Index 0 is the plain frame and index 1 the selected one.
  hero.frameState[0] = "UI/Battle/hero_frame";
  hero.frameState[1] = "UI/Battle/hero_frame_selected";
  // Makes the mask and the two bars, which change by fill amount and keep their size. The returned
  // pointer does not own the image; its game object does.
  const auto filled = [&](const char* name, engine::Vec2 at, engine::Vec2 size, engine::FillMethod method,
                          engine::Color color) {
    auto& image = Part(e, name, b, at, size).AddComponent<engine::Image>();
    image.SetType(engine::ImageType::Filled);
    image.SetFillMethod(method);
    image.SetRaycastTarget(false);
    image.SetColor(color);
    return &image;
  };
  hero.mask = filled("Mask", {0, 0}, {70, 70}, engine::FillMethod::Radial360, {0, 0, 0, 0.6f});
  // An empty mask leaves the portrait clear; any fill would look like a respawn under way.
  hero.mask->SetFillAmount(0);
  // A dark groove under each bar, so an emptying bar still shows its length.
  Part(e, "HealthBack", b, {0, -46}, {78, 10}).AddComponent<engine::Image>().SetColor({0.05f, 0.05f, 0.05f, 0.85f});
  Part(e, "ExpBack", b, {0, -56}, {78, 8}).AddComponent<engine::Image>().SetColor({0.05f, 0.05f, 0.05f, 0.85f});
  // Each bar is 2 units smaller than its groove both ways, which leaves a dark rim of 1 unit round
  // it. The grooves span -51 to -41 and -60 to -52, so they do not touch.
  hero.healthBar = filled("Health", {0, -46}, {76, 8}, engine::FillMethod::Horizontal, {0.3f, 0.85f, 0.3f, 1});
  hero.expBar = filled("Exp", {0, -56}, {76, 6}, engine::FillMethod::Horizontal, {0.35f, 0.65f, 1, 1});
  // Counted from the corner of the 80 by 80 portrait, {70, 70} lies near its top right, the point
  // Part would call {30, 30}.
  hero.level = &Label(e, "Level", b, {70, 70}, {30, 24}, 18);
  hero.level->SetFontStyle(engine::FontStyle::Bold);
  hero.level->SetColor(kGold);
  hero.lockGo = &LockCover(e, b, {80, 80});
  auto& button = b.AddComponent<engine::Button>();
  hero.btn = &button;
  engine::Handle<HeroButton> self(&hero);
  button.onClick().AddListener([self] {
    if (self) self->OnPressed();
  });
}

// The skill's icon, charge counter, cooldown overlay, highlight and lock.
void BuildSkillButton(engine::Engine& e, engine::GameObject& b, SkillButton& skill) {
  // The caller must have added the Image to this object already; BuildHeroButtons does so just
  // before the call.
  skill.myImage = b.GetComponent<engine::Image>();
  // The badge spans 14 to 42 from the button's centre, so it sticks out 2 units past the top-right
  // corner. The number is its child and is hidden along with it.
  engine::GameObject& counter = Part(e, "Stack", b, {28, 28}, {28, 28});
  counter.AddComponent<engine::Image>().SetColor({0.1f, 0.1f, 0.14f, 0.9f});
  skill.stackLb = &Label(e, "Count", counter, {14, 14}, {28, 28}, 18);
  counter.SetActive(false);
  engine::GameObject& overlay = Part(e, "Cooldown", b, {0, 0}, {90, 90});
  auto& fill = overlay.AddComponent<engine::Image>();
  fill.SetType(engine::ImageType::Filled);
  fill.SetRaycastTarget(false);
  // Starts empty, so a skill does not look as if it were cooling down before its first use.
  fill.SetFillAmount(0);
  skill.skillCooldown = &overlay.AddComponent<SkillCooldown>();
  // The cooldown component sits on the same object as the image it drives, so the two live and die
  // together.
  skill.skillCooldown->img = &fill;
  // While aiming the icon stays in sight inside a gold frame.
  engine::GameObject& selected = Part(e, "Selected", b, {0, 0}, {100, 100});
  Picture(selected, kHighlight);
  selected.SetActive(false);
  skill.selectedGo = &selected;
  skill.lockGo = &LockCover(e, b, {80, 80});
  auto& button = b.AddComponent<engine::Button>();
  skill.btn = &button;
  engine::Handle<SkillButton> self(&skill);
  button.onClick().AddListener([self] {
    if (self) self->OnPressed();
  });
}

// Puts one portrait and one skill button above it for each hero slot in the settings, and links
// them through hero.mySkill. Slots stand 100 apart: the first at x 80, the second at 180, the
// third at 280, with gaps of 20 between the buttons.
void BuildHeroButtons(engine::Engine& e, engine::GameObject& hud, UIManager& ui, const BattleSceneSettings& s) {
  for (int i = 0; i < s.heroButtons; ++i) {
    const float x = 80 + 100.0f * static_cast<float>(i);
    const std::string name = "HeroButton_" + std::to_string(i);
    // With its centre at 60, the portrait's lowest piece, the experience groove ending at -60,
    // rests exactly on the canvas's bottom edge. A lower centre would cut it off.
    engine::GameObject& b = Hud(e, name, hud, {x, 60}, {80, 80});
    b.AddComponent<engine::Image>().SetColor({0.1f, 0.1f, 0.14f, 0.9f});
    auto& hero = b.AddComponent<HeroButton>();
    BuildHeroPortrait(e, b, hero);
    const std::string skillName = "SkillButton_" + std::to_string(i);
    engine::GameObject& sb = Hud(e, skillName, hud, {x, 150}, {80, 80});
    // BuildSkillButton looks this image up, so it has to be added first.
    sb.AddComponent<engine::Image>();
    hero.mySkill = &sb.AddComponent<SkillButton>();
    BuildSkillButton(e, sb, *hero.mySkill);
    ui.listBtnHero.push_back(&hero);
  }
}

void BuildHud(engine::Engine& e, const BattleSceneSettings& s, GameController& controller) {
  // Sorting order 10 keeps the HUD under the screen's canvas, which uses 12.
  engine::Canvas& canvas = engine::CreateCanvas(e, "HUD", 10);
  PopupWidgets::ScaleWithScreen(canvas);
  engine::GameObject& hud = canvas.gameObject();
  auto& ui = hud.AddComponent<UIManager>();
  // The settings hold layer numbers while the HUD wants masks, so each number is turned into its
  // bit.
  ui.terrain = engine::LayerBit(s.terrainLayer);
  ui.rallyRange = engine::LayerBit(s.rallyLayer);
  ui.flagID = s.rallyEffect;
  ui.validID = s.validEffect;
  ui.invalidID = s.invalidEffect;
  // Positions count from the canvas's bottom left with y going up, so 690 is near the top and the
  // hero buttons' 60 near the bottom.
  ui.textGold = &HudLabel(e, "Gold", hud, {120, 690}, {160, 40});
  ui.textHealthStatus = &HudLabel(e, "Lives", hud, {280, 690}, {120, 40});
  ui.textWaveStatus = &HudLabel(e, "Wave", hud, {440, 690}, {160, 40});
  // The tournament's score: under the speed and pause buttons, above the new-enemy column, where no
  // start-wave button can stand (those slide along the top edge's middle and the sides).
  engine::GameObject& scoreHolder = Hud(e, "Score", hud, {1190, 595}, {170, 48});
  PanelPicture(scoreHolder);
  Picture(Place(e, "Icon", scoreHolder, {28, 24}, {36, 36}), "Tournament/elo").SetPreserveAspect(true);
  // In the 170 wide panel the icon covers 10 to 46 and the text's box 40 to 164; the box is
  // centred on 102 to leave the icon clear on its left.
  ui.scoreLb = &Label(e, "ScoreText", scoreHolder, {102, 24}, {124, 40});
  engine::GameObject& info = Hud(e, "UnitInfo", hud, {1100, 80}, {340, 140});
  PanelPicture(info);
  ui.unitName = &Label(e, "Name", info, {170, 118}, {320, 30});
  info.SetActive(false);
  ui.unitInfo = &info;
  engine::GameObject& challenge = Hud(e, "Challenge", hud, {1070, 670}, {60, 60});
  challenge.AddComponent<engine::Image>().SetColor({0.1f, 0.1f, 0.14f, 0.9f});
  // The hell rules' sign: a scroll on the dark button.
  auto& rules = Place(e, "Icon", challenge, {30, 30}, {50, 50}).AddComponent<engine::Image>();
  rules.SetSpritePath("UI/Battle/hud_challenge");
  rules.SetRaycastTarget(false);
  ui.challengeGo = &challenge;
  ui.BuildPanels(e);
  ui.waveInfo = &BuildWavePreview(e, hud);

  // Objects made later on this canvas are drawn above earlier ones, so the order of these calls is
  // the order of the layers.
  BuildStartButtons(e, hud, s);
  BuildHeroButtons(e, hud, ui, s);
  // Over the buttons it may open beside: a point by the screen's edge moves the ring over them.
  BuildTowerMenu(e, hud);
  // The new-enemy notices, the tower info panel and the test panel.
  NewEnemy::NewEnemyController::Build(e, hud);
  Instruction::Build(e, hud);
  CheatUI::Build(e, hud);
  // Build hands this pointer on to BuildScreen, so the HUD has to be built before the screen.
  controller.managerUI = &ui;
}

// The number of slots in the item bar, with ids 0 to 4. The bar's width and the first slot's
// offset are laid out for five, and kPowerNames lists five names by the same ids, so a sixth item
// touches all of them.
constexpr int kPowerUps = 5;

// Puts the picture and the button on one object and returns the button, so a caller can add a
// listener at once or reach the picture through its game object.
engine::Button& RoundButton(engine::Engine& e, const char* name, engine::GameObject& parent, engine::Vec2 at,
                            engine::Vec2 size, const char* sprite) {
  engine::GameObject& object = Hud(e, name, parent, at, size);
  object.AddComponent<engine::Image>().SetSpritePath(sprite);
  return object.AddComponent<engine::Button>();
}

// The bag at the bottom right; its bar of slots opens to the left of it.
InventoryButton& BuildInventory(engine::Engine& e, engine::GameObject& root) {
  engine::GameObject& bag = Hud(e, "InventoryButton", root, {1220, 215}, {84, 84});
  auto& image = bag.AddComponent<engine::Image>();
  image.SetPreserveAspect(true);
  auto& inventory = bag.AddComponent<InventoryButton>();
  inventory.myImage = &image;
  // While an item is aimed its picture sits on the bag inside a gold frame.
  engine::GameObject& selected = Part(e, "Selected", bag, {0, 0}, {96, 96});
  Picture(selected, kHighlight);
  selected.SetActive(false);
  inventory.selectedImage = &selected;
  // The badge spans 16 to 48 from the bag's centre, a little past the bag's corner at 42.
  engine::GameObject& badge = Part(e, "Counter", bag, {32, 32}, {32, 32});
  badge.AddComponent<engine::Image>().SetColor({0.75f, 0.15f, 0.15f, 1});
  inventory.ItemLb = &Label(e, "Count", badge, {16, 16}, {32, 32}, 18);
  // The bar reaches from -440 to -40 from the bag's centre, so its right end meets the bag's left
  // edge at -42.
  engine::GameObject& bar = Part(e, "ItemBar", bag, {-240, 0}, {400, 80});
  // PanelPicture turned raycasts off; here they are needed, so that a tap between two slots stops
  // at the bar and does not go through to what lies behind it.
  PanelPicture(bar).SetRaycastTarget(true);
  for (int id = 0; id < kPowerUps; ++id) {
    const std::string name = "ItemButton_" + std::to_string(id);
    // Slot 0 stands at -160, slot 2 at 0 and slot 4 at 160. At 66 wide they leave gaps of 14, and
    // the outer edges at 193 stay within the bar's half width of 200.
    engine::GameObject& b = Part(e, name, bar, {-160.0f + 80.0f * static_cast<float>(id), 0}, {66, 66});
    auto& icon = b.AddComponent<engine::Image>();
    icon.SetPreserveAspect(true);
    auto& slot = b.AddComponent<ItemButton>();
    slot.id = id;
    slot.myImage = &icon;
    // Slot and bag know each other: the slot points back here, and the bag lists its slots in id
    // order in myItemButton.
    slot.inventoryButton = &inventory;
    auto& mask = Part(e, "Mask", b, {0, 0}, {66, 66}).AddComponent<engine::Image>();
    mask.SetType(engine::ImageType::Filled);
    mask.SetFillMethod(engine::FillMethod::Radial360);
    mask.SetColor({0, 0, 0, 0.6f});
    mask.SetFillAmount(0);
    mask.SetRaycastTarget(false);
    slot.mask = &mask;
    slot.quantity = &Label(e, "Quantity", b, {54, 13}, {30, 22}, 18);
    slot.cooldownLb = &Label(e, "Cooldown", b, {35, 35}, {70, 24}, 16);
    engine::Handle<ItemButton> self(&slot);
    b.AddComponent<engine::Button>().onClick().AddListener([self] {
      if (self) self->OnPressed();
    });
    inventory.myItemButton.push_back(&slot);
  }
  // The slots are children of the bar, so the whole bar closes and opens with this one object.
  bar.SetActive(false);
  inventory.itemBar = &bar;
  auto& button = bag.AddComponent<engine::Button>();
  inventory.button = &button;
  engine::Handle<InventoryButton> self(&inventory);
  button.onClick().AddListener([self] {
    if (self) self->OnPressed();
  });
  return inventory;
}

// The screen's own layer above the HUD: pause, speed, the bag and the
// tutorial overlays (named, inactive until the first level's script shows them).
void BuildScreen(engine::Engine& e, engine::Scene& scene, GameController& controller, UIManager* hud) {
  engine::Canvas& canvas = engine::CreateCanvas(e, GamePlayScene::kName, 12);
  PopupWidgets::ScaleWithScreen(canvas);
  engine::GameObject& root = canvas.gameObject();
  root.AddComponent<SSRoot>();
  auto& screen = root.AddComponent<GamePlayScene>();
  screen.controler = &controller;
  screen.managerUI = hud;
  engine::Handle<GamePlayScene> self(&screen);
  RoundButton(e, "ButtonPause", root, {1230, 670}, {64, 64}, "UI/Battle/pause").onClick().AddListener([self] {
    if (self) self->OnClickPause();
  });
  // UpdateUISpeedUp picks by index: 0 for normal speed, 1 for anything else.
  screen.speedSprites = {"UI/Battle/speed_x1", "UI/Battle/speed_x2"};
  engine::Button& speed = RoundButton(e, "ButtonSpeed", root, {1155, 670}, {64, 64}, "UI/Battle/speed_x1");
  speed.onClick().AddListener([self] {
    if (self) self->OnClickBtnSpeed();
  });
  // RoundButton put the image on the button's own object, so it is found there.
  screen.speedImage = speed.gameObject().GetComponent<engine::Image>();
  if (hud) hud->ImgSpeedUp = screen.speedImage;  // the HUD shows and hides it and swaps its picture
  screen.speedLabel = &Label(e, "Speed", speed.gameObject(), {32, 32}, {64, 64}, 26);
  screen.speedLabel->SetFontStyle(engine::FontStyle::Bold);
  // The same text and picture that UpdateUISpeedUp would set for speed 1.
  screen.speedLabel->SetText("x1");
  screen.inventory = &BuildInventory(e, root);
  // The handles, names and positions below are read by the same index, so a new overlay needs an
  // entry in each and a higher loop bound.
  engine::Handle<engine::GameObject>* overlays[4] = {&screen.selectJaveSkillTutorial, &screen.selectJaveIconTutorial,
                                                     &screen.selectInventoryIconTutorial,
                                                     &screen.selectGalioIconTutorial};
  const char* names[4] = {"SelectJaveSkillTutorial", "SelectJaveIconTutorial", "SelectInventoryIconTutorial",
                          "SelectGalioIconTutorial"};
  // {80, 150} and {80, 60} are the centres of the first hero's skill button and portrait, and
  // {1220, 215} is the bag's. Moving one of those means moving its ring here.
  const engine::Vec2 at[4] = {{80, 150}, {80, 60}, {1220, 215}, {1100, 215}};
  for (int i = 0; i < 4; ++i) {
    // The tutorial rings what it asks the player to tap.
    engine::GameObject& overlay = Hud(e, names[i], root, at[i], {110, 110});
    Picture(overlay, kHighlight);
    overlay.SetActive(false);
    *overlays[i] = &overlay;
  }
  // Later parts add theirs (the units' pools and layer pairs); a refusal keeps the battle from starting.
  const std::vector<ScreenHooks::OwnedBuilder> builders = ScreenHooks::sceneBuilders;
  // The loop runs over a copy, so a builder that adds to or removes from
  // ScreenHooks::sceneBuilders does not disturb it; its change counts from the next build.
  for (const ScreenHooks::OwnedBuilder& builder : builders) {
    std::string error;
    bool ok = false;
    if (!builder.build) continue;
    // A builder that throws never gets to assign ok, which stays false, so a throw is handled as a
    // refusal.
    if (!Log::Guarded([&] { ok = builder.build(e, scene, root, error); })) error = "a scene builder threw";
    // Only the first error is kept, but the remaining builders still run. If the second refuses
    // with a reason and the third throws, buildError holds the second's reason.
    if (!ok && screen.buildError.empty()) screen.buildError = error.empty() ? "a scene builder refused" : error;
  }
  // This closes the path where the controller starts by itself; OnShow tests buildError for the
  // other one.
  if (!screen.buildError.empty()) controller.playOnStart = false;
}

// Puts the scene together when it is loaded under its registered name. The controller must exist
// before the HUD, which stores itself in it, and the HUD before the screen, which takes it from
// there.
void Build(engine::Engine& e, engine::Scene& scene) {
  const BattleSceneSettings s = BattleSceneSettings::Load(e);
  BuildCamera(e, scene, s);
  engine::GameObject& object = e.CreateObject("GameController", scene);
  auto& waves = object.AddComponent<WaveController>();
  auto& controller = object.AddComponent<GameController>();
  controller.waveController = &waves;
  // Opened by the screen stack the screen starts it when it shows; loaded alone it starts as it wakes.
  controller.playOnStart = ServiceHooks::screenStack == nullptr;
  BuildHud(e, s, controller);
  range::BuildCircles(e, scene);
  BuildScreen(e, scene, controller, controller.managerUI.Get());
  // After the later parts' builders, which may have made the tower pool of this battle.
  for (int kind = 0; kind < 4; ++kind)
    controller.basicTower.push_back(BattleHooks::towerPool ? BattleHooks::towerPool->Template(kind, 0, 0) : nullptr);
}

}  // namespace

// Does not fail: a missing or unreadable file is logged and the defaults are returned. A parse
// error drops the whole file, so the values that were right in it are not used either.
BattleSceneSettings BattleSceneSettings::Load(engine::Engine& engine) {
  const char* path = "config/battle-scene.json";
  std::optional<std::string> text = engine.resources().LoadText(path);
  if (!text) {
    Log::Error(std::string("[GamePlay] ") + path + " not found; scene defaults used");
    return {};
  }
  std::string error;
  std::optional<BattleSceneSettings> settings = engine::FromJsonText<BattleSceneSettings>(*text, error);
  if (!settings) {
    Log::Error(std::string("[GamePlay] ") + path + ": " + error + "; scene defaults used");
    return {};
  }
  return *settings;
}

// ---- the screen ----

namespace {

// Without a LockScene the answer is false, so the test keys and the third speed stay off.
bool IsTestBuild() { return LockScene::Instance && LockScene::Instance->IsTest; }

// Read by item id in ReportAnalytics, so the order is part of the meaning: the item with id 3 is
// reported as "Galio".
constexpr const char* kPowerNames[] = {"Meteor", "Frozen", "HealingWard", "Galio", "LandMine"};
// Read by the index of TowerUsage's entries, so new names belong at the end.
constexpr const char* kTowerNames[] = {"Archer", "Barrack", "Mage", "Golem", "ElfBarrack"};
// The popups a battle opens.
constexpr const char* kBattlePopups[] = {"PausePopupScene",    "RewardPopupScene",   "RequireQuitPopupScene",
                                         "ChallengeRuleScene", "NewEnemyScene",      "NewTowerPopupScene",
                                         "HeroLevelUpScene"};

}  // namespace

void GamePlayScene::Awake() {
  Instance = this;
  isOpenPopupQuit = false;
  // Lets this screen receive OnBackKeyPressed.
  SetCanProcessBackKey(true);
  // Never kept after the battle: a cached battle screen would be shown again
  // for the next battle instead of loading its scene.
  SetIsCache(false);
}

// BuildScreen fills buildError only after it has added this component, so the test is made here
// and not in Awake.
void GamePlayScene::Start() {
  if (!buildError.empty()) Refuse();
}

void GamePlayScene::OnDestroy() {
  // Another battle screen may have set Instance in its Awake by now; only this screen's own entry
  // is cleared.
  if (Instance == this) Instance = nullptr;
  // The battle's popups go with it (those still on the stack close by themselves).
  SSSceneManager* stack = SSSceneManager::Instance();
  if (!stack) return;
  // Popups that are on no stack would otherwise outlive the battle, since nothing is left to close
  // them.
  for (const char* popup : kBattlePopups)
    if (!stack->IsSceneInAnyStack(popup)) stack->DestroyScene(popup);
}

void GamePlayScene::OnEnable() {
  // Removing before adding keeps one subscription per event even if OnEnable runs twice in a row;
  // with two, one used item would be counted twice.
  EventManager::UseItem.Remove(this, &GamePlayScene::HandleUseItem);
  EventManager::UseItem.Add(this, &GamePlayScene::HandleUseItem);
  EventManager::NewTowerBuilt.Remove(this, &GamePlayScene::HandleNewTowerBuilt);
  EventManager::NewTowerBuilt.Add(this, &GamePlayScene::HandleNewTowerBuilt);
}

void GamePlayScene::OnDisable() {
  EventManager::UseItem.Remove(this, &GamePlayScene::HandleUseItem);
  EventManager::NewTowerBuilt.Remove(this, &GamePlayScene::HandleNewTowerBuilt);
  // Gives back the camera tag that OnShow took away.
  BattleScreens::Get().SetTagCameraMainTutorial(true);
  if (auto* camera = CameraController::Instance) camera->cameraState = CameraController::CAMERA_STATE::NONE;
  // The usage is sent whenever the screen goes off, whichever way the battle ended.
  // ReportAnalytics clears the counts, so a second call has nothing more to send.
  ReportAnalytics();
}

void GamePlayScene::Refuse() {
  Log::Error("[GamePlay] the battle does not start: " + buildError);
  IBattleScreens& screens = BattleScreens::Get();
  // The loading overlay goes first, so it does not stay over the notice and the way home.
  screens.HideLoading(true);
  screens.ShowNotice(LocalizeUtils::GetText("social/error"));
  screens.GoHome();
}

void GamePlayScene::OnShow() {
  BattleScreens::Get().SetTagCameraMainTutorial(false);
  // The screen can be shown more than once, so played_ keeps PlayGame to a single call. With
  // playOnStart set the controller starts the battle itself, and a call from here would start it
  // twice.
  if (!buildError.empty() || played_ || !controler || controler->playOnStart) return;
  played_ = true;
  controler->PlayGame();
}

void GamePlayScene::HandleUseItem(int id, int quantity) {
  if (IBattleSession* session = ScreenHooks::session) session->CountPowerItem(id, quantity);
}

// Counts the tower in the session by type and branch. Nothing is counted without a session or when
// the event's tower gives no battle tower.
void GamePlayScene::HandleNewTowerBuilt(BaseTower* tower) {
  const IBattleTower* t = BattleHooks::Tower(tower);
  IBattleSession* session = ScreenHooks::session;
  if (!t || !session) return;
  // Elf barracks are barracks; anything unknown counts as an archer tower.
  int type = 0;
  // For example, ids 1 and 4 both give type 1, and an id of 7 gives 0.
  switch (t->Id()) {
    case 1:
    case 4:
      type = 1;
      break;
    case 2:
      type = 2;
      break;
    case 3:
      type = 3;
      break;
    default:
      type = 0;
      break;
  }
  // Below level 3 a tower has no branch yet and is counted with -1; a level 3 tower on branch 1 is
  // counted with 1.
  session->CountTower(type, t->Level() < 3 ? -1 : t->Branch());
}

// Sends what the session counted and then empties it. Standard exceptions are caught and logged
// here, because this runs inside OnDisable and must not break off the closing of the battle.
void GamePlayScene::ReportAnalytics() {
  IBattleSession* session = ScreenHooks::session;
  if (!session) return;
  try {
    // May be null. The counts are cleared even then, so they do not run over into the next battle.
    IBattleAnalytics* analytics = ScreenHooks::analytics;
    const std::vector<int> power = session->PowerUsage();
    // Stops at the shorter of the two lists, so an id without a name is passed over and never read
    // past the end.
    for (size_t i = 0; i < power.size() && i < std::size(kPowerNames); ++i)
      if (power[i] > 0 && analytics) analytics->UsePowerItem(static_cast<int>(i), kPowerNames[i], power[i]);
    // The first of the three numbers decides whether a tower is reported at all; the other two are
    // passed along with it.
    const std::vector<std::array<int, 3>> towers = session->TowerUsage();
    for (size_t i = 0; i < towers.size() && i < std::size(kTowerNames); ++i)
      if (towers[i][0] > 0 && analytics)
        analytics->UseTower(static_cast<int>(i), kTowerNames[i], towers[i][0], towers[i][1], towers[i][2]);
    session->ClearUsage();
  } catch (const std::exception& e) {
    Log::Exception(std::string("[GamePlay] usage report failed: ") + e.what());
  }
}

void GamePlayScene::OnClickPause() { BattleScreens::Get().PopUp(PausePopupScene::kName, {}); }

// Steps to the next speed and goes back to 1 after the highest. Normally that is 1, 2, 1; in a
// test build 1, 2, 3, 1. From a stopped clock, scale 0, it goes to 1.
void GamePlayScene::SpeedUpButton() {
  auto& time = engine().time();
  const float scale = time.timeScale();
  const float top = IsTestBuild() ? 3.0f : 2.0f;
  float next = 1;
  // The cap matters only for scales between the steps: 2.5 in a test build gives 3 and not 3.5.
  if (scale < top && scale != 0) next = IsTestBuild() ? std::min(scale + 1, 3.0f) : 2.0f;
  time.SetTimeScale(next);
  UpdateUISpeedUp(static_cast<int>(next));
}

// Updates the HUD and this screen's own button together. There are only two pictures, so speed 3
// shows the second one with the label "x3".
void GamePlayScene::UpdateUISpeedUp(int speed) {
  if (UIManager* hud = managerUI.Get()) hud->UpdateUISpeedUp(speed);
  if (speedImage && speedSprites.size() >= 2) speedImage->SetSpritePath(speedSprites[speed == 1 ? 0 : 1]);
  if (speedLabel) speedLabel->SetText("x" + std::to_string(speed));
}

void GamePlayScene::OnBackKeyPressed() {
  IBattleScreens& screens = BattleScreens::Get();
  // With no session there is no tutorial to protect, so the normal rules apply.
  const bool tutorialDone = !ScreenHooks::session || ScreenHooks::session->IsCompleteTutorial();
  if (tutorialDone) {
    // Once the battle has ended, the back key does nothing here, so no pause popup opens over the
    // result.
    if (controler && controler->IsEndGame()) return;
    // A running clock means the battle is in play, so the key pauses it; a stopped one is taken as
    // a popup being open, and the key closes it.
    if (engine().time().timeScale() > 0)
      OnClickPause();
    else
      screens.Close();
    return;
  }
  // The flag covers the time between asking for the popup and its showing up on the stack, so two
  // quick presses open one question.
  if (isOpenPopupQuit || screens.IsSceneInAnyStack(kRequireQuitPopup)) return;
  isOpenPopupQuit = true;
  // The popup may answer after this screen is gone, so the callback holds a handle and checks it
  // before touching anything.
  engine::Handle<GamePlayScene> self(this);
  RequirePopupData question;
  question.details = LocalizeUtils::GetText("popup/require_exit");
  question.callback = [self](bool yes) {
    if (!self) return;
    self->isOpenPopupQuit = false;
    // Leaving during the tutorial ends the battle as a victory. The controller ends a battle only
    // once, so an answer that comes after the end changes nothing.
    if (yes && self->controler) self->controler->UpdateUI(true);
  };
  // std::any keeps the exact type, so the popup has to read the data as RequirePopupData.
  screens.PopUp(kRequireQuitPopup, std::any(std::move(question)));
}

// Acts on the return to the game, not on leaving it: the player comes back to the pause popup and
// not to a running battle.
void GamePlayScene::OnApplicationPause(bool paused) {
  Log::Info(std::string("Pause game: ") + (paused ? "True" : "False"));
  // A clock already at 0 means the battle is stopped, so there is nothing to pause.
  if (engine().time().timeScale() <= 0 || paused) return;
  IBattleScreens& screens = BattleScreens::Get();
  const bool loading = screens.IsShowLoading();
  if (loading || screens.IsSceneInAnyStack(PausePopupScene::kName) ||
      screens.IsSceneInAnyStack(RewardPopupScene::kName) || screens.IsSceneInAnyStack("FeedbackBetaScene") ||
      screens.IsSceneInAnyStack("TournamentResultScene")) {
    // While loading, no popup opens; the speed is only set back to normal, for example from 2 to
    // 1.
    if (loading) engine().time().SetTimeScale(1);
    return;
  }
  // Before the tutorial is complete the pause popup stays closed and the battle goes on.
  if (!ScreenHooks::session || ScreenHooks::session->IsCompleteTutorial()) OnClickPause();
}

// Keys for test builds: V wins the battle, L loses it and C adds 500 gold. The first line keeps
// them out of other builds.
void GamePlayScene::Update() {
  if (!IsTestBuild()) return;
  auto& input = engine().Service<engine::InputSystem>();
  if (input.GetKeyUp(engine::KeyCode::V) && controler) controler->UpdateUI(true);
  if (input.GetKeyUp(engine::KeyCode::L) && controler) controler->UpdateUI(false);
  if (input.GetKeyUp(engine::KeyCode::C)) {
    GameData& data = GameData::Instance();
    data.SetGold(data.Gold() + 500);
  }
}

// Makes the component names and scenes known to the engine; it has to run before the battle scene
// or a map layout is loaded by name. The checks let it be called again without registering those
// names twice.
void GamePlayScene::Register(engine::Engine& engine) {
  auto& components = engine.components();
  // This one name stands for the whole physics set, which is registered in a single call;
  // "NavRegion" below does the same for the path components.
  if (!components.IsRegistered("BoxCollider2D")) engine::RegisterPhysicsComponents(components);
  // The layouts carry their walkable region for the heroes' path agents.
  if (!components.IsRegistered("NavRegion")) engine::RegisterNavComponents(components);
  if (!components.IsRegistered("MapController")) components.Register<Map::MapController>("MapController");
  if (!components.IsRegistered("LineController")) components.Register<Map::LineController>("LineController");
  Map::MapEvent::RegisterPlaceholders(components);
  if (!components.IsRegistered("TowerPointController"))
    components.Register<TowerPointController>("TowerPointController");
  // Only the function is stored here; Build runs when the scene is loaded, once for each battle.
  if (!engine.scenes().IsRegistered(kName)) engine.scenes().Register(kName, Build);
  PausePopupScene::RegisterScene(engine);
  RewardPopupScene::RegisterScene(engine);
  RegisterNoticeScenes(engine);
}

}  // namespace Gameplay
