// The objects of "SelectHeroScene": the map on the left (picture, name,
// stars, difficulties, description or hell rules), the heroes on the right
// (the grid with its arrows, the three battle slots, Play).
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/ScrollWidgets.h"
#include "game/worldmap/selection/HeroButtons.h"
#include "game/worldmap/hooks/WorldMapHooks.h"
#include "game/worldmap/selection/SelectHeroScene.h"
#include "game/worldmap/widgets/WorldMapWidgets.h"

namespace {

namespace PW = Gameplay::PopupWidgets;
namespace W = WorldMapWidgets;

// Width of one hero's place in the row. Buttons are 96 wide, which leaves a gap of 8 between
// neighbours.
constexpr float kHeroCell = 104;
constexpr engine::Vec2 kHeroSize{96, 112};
// The order is normal, nightmare, hell, because ShowStarMode picks the picture by difficulty
// number.
const char* const kStarPictures[] = {"UI/Battle/star_normal", "UI/Battle/star_nightmare", "UI/Battle/star_hell"};
// Labels and colours share the index of the difficulty button, so both arrays must keep the same
// order and length as the loop that builds those buttons.
const char* const kModeKeys[] = {"map/map_mode_normal", "map/map_mode_hard", "map/map_mode_challenge"};
const engine::Color kModeColors[] = {{0.25f, 0.45f, 0.25f, 1}, {0.3f, 0.35f, 0.6f, 1}, {0.6f, 0.2f, 0.18f, 1}};

// One hero of the grid, at its place in the row.
ButtonHeroUI& HeroButton(engine::Engine& e, engine::GameObject& grid, int index) {
  // x is the centre of the cell: index 2 gives 104 * 2 + 52 = 260. The button spans 212 to 308
  // there, within the cell from 208 to 312.
  engine::GameObject& object = PW::Place(e, "Hero_" + std::to_string(index), grid,
                                         {kHeroCell * static_cast<float>(index) + kHeroCell / 2, 62}, kHeroSize);
  object.AddComponent<engine::Image>().SetColor(W::kPlate);
  object.AddComponent<engine::Button>();
  auto& button = object.AddComponent<ButtonHeroUI>();
  button.img = &W::Picture(e, "Portrait", object, {0, 8}, {86, 86}, "");
  engine::GameObject& level = W::Frame(e, "LevelPlate", object, {0, -44}, {60, 22}, {0, 0, 0, 0.75f});
  button.lbLevel = &W::Caption(e, "Level", level, {0, 0}, {60, 22}, "1", 16);
  engine::Image& tick = W::Picture(e, "Check", object, {32, 38}, {30, 30}, "WorldMap/check");
  button.checkGo = &tick.gameObject();
  // The mark starts hidden, matching a button that sits in no slot yet.
  tick.gameObject().SetActive(false);
  // The grid grows with its heroes.
  if (auto* rect = grid.GetComponent<engine::RectTransform>())
    rect->SetSizeDelta({kHeroCell * static_cast<float>(index + 1), rect->sizeDelta().y});
  // The component belongs to the object under the grid; the caller gets a reference and keeps a
  // handle, so destroying the grid's children ends the button's life.
  return button;
}

}  // namespace

// Registers the builder once; a repeated call returns early. The builder creates the object tree
// and stores handles to its parts in the popup, which SelectHeroScene later fills. The list sizes
// and their order set here are what its loops work on.
void SelectHeroScene::RegisterScene(engine::Engine& engine) {
  if (engine.scenes().IsRegistered(kName)) return;
  engine.scenes().Register(kName, [](engine::Engine& e, engine::Scene&) {
    engine::Canvas& canvas = engine::CreateCanvas(e, kName, 30);
    engine::GameObject& root = canvas.gameObject();
    root.AddComponent<SSRoot>();
    auto& popup = root.AddComponent<SelectHeroScene>();
    // The button actions capture this handle instead of a reference and test it before use, so a
    // tap that arrives after the popup is gone does nothing.
    engine::Handle<SelectHeroScene> self(&popup);
    engine::GameObject& panel = W::Frame(e, "Panel", root, {0, 0}, {1140, 640});

    // ---- the map ----
    popup.lbTitle = &W::Caption(e, "Title", panel, {-290, 280}, {520, 50}, "", 32);
    popup.lbTitle->SetColor(W::kGold);
    engine::GameObject& picture = W::Frame(e, "MapFrame", panel, {-290, 140}, {420, 220}, {0, 0, 0, 1});
    popup.imgMap = &W::Picture(e, "MapPicture", picture, {0, 0}, {412, 212}, "");
    popup.imgMap->SetPreserveAspect(false);
    // The stars stand at x -362, -290 and -218, centred under the map picture. They are added from
    // left to right, and ShowStarMode lights them in that order.
    for (int i = 0; i < 3; ++i) {
      engine::Image& star =
          W::Picture(e, "Star_" + std::to_string(i), panel, {-362.0f + 72.0f * static_cast<float>(i), 2}, {64, 64}, "");
      popup.listStarsGo.emplace_back(&star);
    }
    for (const char* path : kStarPictures) popup.listSpriteStar.emplace_back(path);
    for (int i = 0; i < 3; ++i) {
      const engine::Vec2 at{-430.0f + 140.0f * static_cast<float>(i), -66};
      engine::GameObject& holder = PW::Part(e, "Mode_" + std::to_string(i), panel, at, {130, 54});
      // Ten units larger than the button in both directions, which leaves a golden rim of 5 on
      // each side.
      engine::Image& outline = W::Picture(e, "Outline", holder, {0, 0}, {140, 64}, "");
      outline.SetColor(W::kGold);
      engine::Button& button =
          W::TextButton<ButtonSelectModeUI>(e, "Button", holder, {0, 0}, {130, 54}, "", kModeColors[i], {}, 20);
      // The component is the one named in the TextButton template argument. The result is
      // dereferenced unchecked, so the two types must stay the same.
      auto& mode = *button.gameObject().GetComponent<ButtonSelectModeUI>();
      mode.btn = &button;
      mode.outlineGo = &outline.gameObject();
      // The true argument includes inactive children. The next line uses the label without a
      // check, so the button must have a text child.
      mode.lbText = button.gameObject().GetComponentInChildren<engine::Text>(true);
      mode.lbText->SetText(LocalizeUtils::GetText(kModeKeys[i]));
      engine::Image& selected = W::Picture(e, "Selected", button.gameObject(), {0, -34}, {36, 18}, "WorldMap/selected");
      mode.selectGo = &selected.gameObject();
      engine::Image& lock = W::Picture(e, "Lock", button.gameObject(), {50, 14}, {28, 28}, "WorldMap/lock");
      mode.lockGo = &lock.gameObject();
      // i is captured by value and serves as the difficulty number, which must equal this button's
      // position in listMode.
      mode.onTap = [self, i] {
        if (self) self->ClickBtnSelectMode(i);
      };
      popup.listMode.emplace_back(&mode);
    }
    engine::GameObject& description = W::Frame(e, "Description", panel, {-290, -200}, {520, 170}, W::kPlate);
    popup.lbDetailsMap = &PW::Label(e, "Details", description, {0, 0}, {490, 150}, 20);
    popup.lbDetailsMap->SetAlignment(engine::TextAnchor::MiddleLeft);
    popup._description = &description;
    // Has the same place and size as the description, so only one of the two may be active;
    // LoadLocalize switches them together.
    engine::GameObject& rules = W::Frame(e, "ChallengeRules", panel, {-290, -200}, {520, 170}, {0.25f, 0.06f, 0.05f, 0.9f});
    W::Caption(e, "RulesTitle", rules, {0, 60}, {480, 30}, LocalizeUtils::GetText("worldmap/challenge_rules"), 22)
        .SetColor(W::kGold);
    // The number of lines here caps the rules that can be read: ShowConditions walks these lines,
    // so a fourth rule of a map would not appear.
    for (int i = 0; i < 3; ++i) {
      engine::Text& line = PW::Label(e, "Rule_" + std::to_string(i), rules, {0, 20.0f - 36.0f * static_cast<float>(i)},
                                     {480, 32}, 20);
      popup._challengeCondition.emplace_back(&line);
    }
    // Starts hidden so that it does not overlap the description before the first LoadLocalize.
    rules.SetActive(false);
    popup._challengeDescriptions = &rules;

    // ---- the heroes ----
    W::Caption(e, "HeroesTitle", panel, {280, 280}, {520, 40}, LocalizeUtils::GetText("worldmap/heroes"), 26)
        .SetColor(W::kGold);
    engine::GameObject& view = W::Frame(e, "HeroScroll", panel, {280, 170}, {500, 128}, W::kPlate);
    // Clips the hero row to this frame, since the content becomes wider than the view: at 104 per
    // hero, five heroes need 520 against 500.
    view.AddComponent<engine::RectMask>();
    // Starts one cell wide; HeroButton sets the width anew for each hero it adds, so buttons must
    // be made in rising index order for the last one to leave the full width.
    engine::GameObject& content = PW::Place(e, "Grid", view, {0, 0}, {kHeroCell, 128});
    auto* contentRect = content.GetComponent<engine::RectTransform>();
    // Anchors and pivot both sit at the lower left corner, so a wider row extends to the right and
    // the first hero keeps its place.
    contentRect->SetAnchors({0, 0}, {0, 0});
    contentRect->SetPivot({0, 0});
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.SetContent(contentRect);
    scroll.SetVertical(false);
    scroll.SetMovementType(engine::ScrollMovement::Clamped);
    auto& scrollView = view.AddComponent<UI::BaseScrollView>();
    scrollView.scrollType = UI::ScrollType::HORIZONTAL;
    popup.scrollView = &scrollView;
    popup.grid = &content;
    // The function keeps a reference to the engine and is called again whenever LoadUI rebuilds
    // the grid, so the engine must outlive the popup.
    popup.heroTemplate = [&e](engine::GameObject& grid, int index) -> ButtonHeroUI& { return HeroButton(e, grid, index); };
    W::TextButton(e, "ScrollLeft", panel, {1, 170}, {44, 90}, "<", W::kPlate, [self] {
      if (self) self->OnClickScrollBtn(-1);
    }, 30);
    W::TextButton(e, "ScrollRight", panel, {559, 170}, {44, 90}, ">", W::kPlate, [self] {
      if (self) self->OnClickScrollBtn(1);
    }, 30);

    W::Caption(e, "SlotsTitle", panel, {280, 70}, {520, 30}, LocalizeUtils::GetText("worldmap/battle_slots"), 20);
    // The slots stand at x 160, 280 and 400. Their order in listChoiceGo is the slot number under
    // which PlayGame saves the hero and OnShow finds it again.
    for (int i = 0; i < 3; ++i) {
      const engine::Vec2 at{160.0f + 120.0f * static_cast<float>(i), -30};
      engine::GameObject& frame = W::Frame(e, "SlotFrame_" + std::to_string(i), panel, at, {104, 120}, W::kPlate);
      // Belongs to the frame, not to the slot object, so it remains visible while the slot is
      // inactive.
      W::Caption(e, "Empty", frame, {0, 0}, {100, 40}, "+", 36).SetColor({1, 1, 1, 0.35f});
      engine::GameObject& slotObject = PW::Part(e, "Slot", frame, {0, 0}, {104, 120});
      slotObject.AddComponent<engine::Image>().SetColor({0.18f, 0.15f, 0.1f, 1});
      slotObject.AddComponent<engine::Button>();
      auto& slot = slotObject.AddComponent<ButtonSelectHeroUI>();
      slot.img = &W::Picture(e, "Portrait", slotObject, {0, 8}, {90, 90}, "");
      slot.lbLevel = &W::Caption(e, "Level", slotObject, {0, -46}, {60, 22}, "", 16);
      // A child of the frame beside the slot object, so hiding the slot does not hide it. That is
      // why HideSlots switches off both.
      engine::Image& border = W::Picture(e, "Border", frame, {0, 0}, {112, 128}, "UI/Battle/hero_frame_selected");
      border.SetPreserveAspect(false);
      slot.border = &border.gameObject();
      // Both start inactive: a new slot is free and shows just the frame with its plus sign.
      slotObject.SetActive(false);
      border.gameObject().SetActive(false);
      popup.listChoiceGo.emplace_back(&slot);
    }

    W::TextButton(e, "ButtonPlay", panel, {280, -200}, {240, 80}, LocalizeUtils::GetText("worldmap/play"), W::kGreen,
                  [self] {
                    if (self) self->PlayGame();
                  }, 34);
    W::TextButton(e, "ButtonComment", panel, {480, -200}, {120, 56}, LocalizeUtils::GetText("worldmap/comments"),
                  W::kPlate, [self] {
                    if (self) self->OnClickBtnComment();
                  }, 18);
    // No action is passed here. A close that does not go through PlayGame leaves callbackType at
    // Exit, and that is what the opener receives.
    W::TextButton<UI::ButtonExit>(e, "ButtonClose", panel, {540, 290}, {54, 54}, "X", W::kRed, {}, 28);
    WorldMap::WorldMapHooks::BuildHints(e, kName, root);
  });
}
