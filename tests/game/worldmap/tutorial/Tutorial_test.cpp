// The guided sequences' devices on the booted game: the dialog popup's
// reading, closing and skip; the pointer screen's steps, tap radius and
// targets; the battle overlays; and the map script's call at the end of the
// battle set-up.
#include <gtest/gtest.h>

#include "WorldMapWorld.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiComponents.h"
#include "game/battle/map/MapController.h"
#include "game/battle/map/MapEvent.h"
#include "game/battle/ui/PopupWidgets.h"
#include "game/worldmap/tutorial/DialogPopupScene.h"
#include "game/worldmap/tutorial/TutorialScene.h"

namespace {

using Tutorial::TutorialScene;
using Slot = DialogPopupScene::SlotState;

class TutorialTest : public WorldMapWorld {
 protected:
  void SetUp() override { BootToMenu(); }

  void OpenDialog(DialogPopupData data) {
    Stack().PopUp(DialogPopupScene::kName, std::any(std::move(data)), {}, [this](SSController*) { ++dialogClosed; });
    ASSERT_TRUE(RunUntil([] { return DialogPopupScene::Instance && !DialogPopupScene::Instance->dialog.empty(); }, 3));
    Run(0.6);  // the first line comes half a second after the reading
  }
  DialogPopupScene& Dialog() { return *DialogPopupScene::Instance; }
  std::string DialogText() { return Dialog().dialogText->text(); }

  // A canvas under the popups with one button and one toggle.
  void MakeTargets() {
    engine::Canvas& canvas = engine::CreateCanvas(engine_, "Targets");
    targets = canvas.gameObject().GetComponent<engine::GraphicRaycaster>();
    engine::GameObject& b = Gameplay::PopupWidgets::Place(engine_, "Target", canvas.gameObject(), {300, 300}, {80, 80});
    b.AddComponent<engine::Image>();
    b.AddComponent<engine::Button>().onClick().AddListener([this] { ++clicks; });
    buttonAt = b.GetComponent<engine::RectTransform>()->worldCenter();
    engine::GameObject& t = Gameplay::PopupWidgets::Place(engine_, "Switch", canvas.gameObject(), {700, 300}, {80, 80});
    t.AddComponent<engine::Image>();
    toggle = &t.AddComponent<engine::Toggle>();
    toggle->onValueChanged().AddListener([this](bool on) { changes.push_back(on); });
    toggleAt = t.GetComponent<engine::RectTransform>()->worldCenter();
    TutorialScene::mainGraphicRaycaster = targets;
  }
  Tutorial::TutorialComponent Step(Tutorial::POINT_TYPE type, engine::Vec2 at) {
    Tutorial::TutorialComponent s;
    s.myType = type;
    s.position = {at.x, at.y, 0};
    s.description = "step";
    return s;
  }
  void OpenPointer(Tutorial::TutorialData data) {
    Stack().PopUp(TutorialScene::kName, std::any(std::move(data)), {}, [this](SSController*) { ++pointerClosed; });
    ASSERT_TRUE(RunUntil([this] { return Stack().IsSceneActive(TutorialScene::kName); }, 3));
    Run(0.5);
  }
  void TapAt(engine::Vec2 at) {
    engine_.Service<engine::InputSystem>().Tap(at);
    Run(0.2);
  }

  int dialogClosed = 0, pointerClosed = 0, clicks = 0;
  std::vector<bool> changes;
  engine::Handle<engine::GraphicRaycaster> targets;
  engine::Toggle* toggle = nullptr;
  engine::Vec2 buttonAt, toggleAt;
};

TEST(DialogParse, LinesAndFields) {
  struct Case {
    std::string text;
    std::vector<DialogComponent> lines;
  } cases[] = {
      {"0_1_Hello", {{0, 1, "Hello"}}},
      {"0_0_A@1_1_B", {{0, 0, "A"}, {1, 1, "B"}}},
      {"2_0_cut_here", {{2, 0, "cut"}}},   // a "_" ends the spoken text
      {"0_0", {{0, 0, ""}}},               // too few fields: an empty line
      {"x_1_no number", {{0, 0, ""}}},     // fields that are no numbers: an empty line
      {"tutorial/dialog_9_9", {{0, 0, ""}}},  // a missing text's key
  };
  for (const Case& c : cases) EXPECT_EQ(DialogPopupScene::Parse(c.text), c.lines) << c.text;
}

TEST_F(TutorialTest, DialogSaysListensAndClosesOnce) {
  OpenDialog({0, 0, {"HerosIcons/Hero_0/hero_large_0", "HerosIcons/Hero_2/hero_large_2"}});
  ASSERT_EQ(Dialog().dialog.size(), 2u);
  EXPECT_EQ(DialogText(), Dialog().dialog[0].text);
  EXPECT_EQ(Dialog().slot[0], Slot::DIALOG_APPEAR);
  EXPECT_EQ(Dialog().slot[1], Slot::INIT);
  EXPECT_TRUE(Dialog().gamePlayGo->activeSelf());  // the lesson is not done: skip offered
  Tap(DialogPopupScene::kName, "TouchArea");
  EXPECT_EQ(DialogText(), Dialog().dialog[1].text);
  EXPECT_EQ(Dialog().slot[1], Slot::DIALOG_APPEAR);
  EXPECT_EQ(Dialog().slot[0], Slot::DIALOG_LISTEN);
  Tap(DialogPopupScene::kName, "TouchArea");  // after the last line: closing
  EXPECT_TRUE(Dialog().isClosing);
  EXPECT_EQ(Dialog().slot[0], Slot::DIALOG_DISAPPEAR);
  Tap(DialogPopupScene::kName, "TouchArea");  // ignored while closing
  Dialog().OnClickSkipButton();               // so is the skip
  EXPECT_FALSE(Stack().IsSceneActive("RequirePopupScene"));
  ASSERT_TRUE(RunUntil([this] { return !Stack().IsSceneActive(DialogPopupScene::kName); }, 3));
  Run(0.5);
  EXPECT_EQ(dialogClosed, 1);
}

TEST_F(TutorialTest, DialogSameSpeakerAndUnknownCharacter) {
  OpenDialog({0, 0, {}});
  // Two lines of one speaker: the second re-triggers nothing while it speaks.
  Dialog().dialog = {{0, 0, "a"}, {0, 0, "b"}, {7, 1, "c"}};
  Dialog().counter = 0;
  Dialog().charID = {-1, -1};
  Dialog().isSaying = {false, false};
  Dialog().OnTap();
  Dialog().slot[0] = Slot::INIT;  // marks what the next tap plays
  Dialog().OnTap();
  EXPECT_EQ(Dialog().slot[0], Slot::INIT);
  Dialog().OnTap();  // character 7 has no portrait: its text shows without one
  EXPECT_EQ(DialogText(), "c");
  EXPECT_FALSE(Dialog().portraits[1]->gameObject().activeSelf());
  EXPECT_EQ(Dialog().slot[0], Slot::DIALOG_LISTEN);
}

TEST_F(TutorialTest, DialogSkipAnswers) {
  for (const bool yes : {false, true}) {
    for (const int mapId : {0, 3}) {
      User().TutorialData().skipMap0 = 0;
      dialogClosed = 0;
      OpenDialog({mapId, 0, {}});
      Tap(DialogPopupScene::kName, "GamePlayGo/ButtonSkip");
      ASSERT_TRUE(RunUntil([this] { return Stack().IsSceneActive("RequirePopupScene"); }, 3));
      Run(0.5);
      Tap("RequirePopupScene", yes ? "Panel/ButtonYes" : "Panel/ButtonNo");
      Run(1.5);
      EXPECT_EQ(User().TutorialData().skipMap0, yes && mapId == 0 ? 1 : 0) << yes << " " << mapId;
      EXPECT_EQ(Stack().IsSceneActive(DialogPopupScene::kName), !yes) << yes << " " << mapId;
      if (!yes) {
        Dialog().OnSkip();
        RunUntil([this] { return !Stack().IsSceneActive(DialogPopupScene::kName); }, 3);
      }
      Run(0.5);
      EXPECT_EQ(dialogClosed, 1);
    }
  }
}

TEST_F(TutorialTest, PointerOneStepActsOnceAndClosesItself) {
  MakeTargets();
  Tutorial::TutorialData data;
  data.data = {Step(Tutorial::POINT_TYPE::BUTTON, buttonAt)};
  OpenPointer(data);
  EXPECT_EQ(engine_.time().timeScale(), 0);
  engine::Vec3 p;
  ASSERT_TRUE(Gameplay::BattleHooks::tutorial && Gameplay::BattleHooks::tutorial->PointerScreenPosition(p));
  EXPECT_FLOAT_EQ(p.x, buttonAt.x);
  TapAt(buttonAt + engine::Vec2{50, 0});  // 50 units off: nothing
  EXPECT_EQ(clicks, 0);
  TapAt(buttonAt + engine::Vec2{30, 30});  // within the radius
  EXPECT_EQ(clicks, 1);
  TutorialScene::Instance ? TutorialScene::Instance->OnClickBtn() : void();  // a double tap does nothing more
  Run(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(pointerClosed, 1);
  EXPECT_FALSE(Stack().IsSceneActive(TutorialScene::kName));
  EXPECT_EQ(engine_.time().timeScale(), 1);
  EXPECT_EQ(Gameplay::BattleHooks::tutorial, nullptr);
}

TEST_F(TutorialTest, PointerStepsTargets) {
  MakeTargets();
  toggle->SetIsOnWithoutNotify(true);
  Tutorial::TutorialData data;
  data.dontStopTime = true;
  data.data = {Step(Tutorial::POINT_TYPE::RAY_CAST, toggleAt), Step(Tutorial::PointType(9), {}),
               Step(Tutorial::POINT_TYPE::BUTTON, buttonAt)};
  OpenPointer(data);
  EXPECT_EQ(engine_.time().timeScale(), 1);
  TapAt(toggleAt);  // a toggle already on: off, then on
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  ASSERT_EQ(TutorialScene::Instance->count, 1);
  TapAt(toggleAt);  // an unknown type acts as a world button: the arrow stays, nothing happens
  EXPECT_EQ(TutorialScene::Instance->count, 2);
  TapAt(buttonAt);
  Run(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(pointerClosed, 1);
}

TEST_F(TutorialTest, PointerWithoutRaycasterCloses) {
  MakeTargets();
  TutorialScene::mainGraphicRaycaster = {};
  Tutorial::TutorialData data;
  data.data = {Step(Tutorial::POINT_TYPE::BUTTON, buttonAt), Step(Tutorial::POINT_TYPE::BUTTON, buttonAt)};
  OpenPointer(data);
  TapAt(buttonAt);
  Run(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(pointerClosed, 1);
  EXPECT_EQ(engine_.time().timeScale(), 1);
}

// The script the battle calls last: once, after the set-up.
struct ProbeScript : engine::ComponentT<ProbeScript, Map::MapEvent> {
  static inline int inits = 0;
  static inline bool setUpFirst = false;
  void Init() override {
    ++inits;
    setUpFirst = Gameplay::GameController::Instance && Gameplay::GameController::Instance->IsSetUp();
  }
};

TEST_F(TutorialTest, BattleCallsTheMapScriptLastAndOverlaysWork) {
  engine::GameObject* layout = engine_.templates().Load("Maps/map_0");
  ASSERT_NE(layout, nullptr);
  // The probe in place of the layout's own script: a map carries one.
  if (auto* lesson = layout->GetComponent<Map::MapEvent>()) engine_.Destroy(*lesson);
  Run(0.1);
  ASSERT_EQ(layout->GetComponent<Map::MapEvent>(), nullptr);
  layout->AddComponent<ProbeScript>();
  ProbeScript::inits = 0;
  PressPlay();  // a fresh profile goes straight into map 0
  WaitForBattle();
  EXPECT_EQ(ProbeScript::inits, 1);
  EXPECT_TRUE(ProbeScript::setUpFirst);

  auto* screen = Gameplay::GamePlayScene::Instance;
  ASSERT_NE(screen, nullptr);
  auto* overlay = screen->selectJaveSkillTutorial->GetComponent<Tutorial::TutorialOverlay>();
  ASSERT_NE(overlay, nullptr);
  EXPECT_FALSE(overlay->gameObject().activeSelf());
  int calls = 0;
  overlay->TurnOff();  // off already: nothing
  overlay->TurnOn("hello", Tutorial::DIRECTION::LEFT, [&] { ++calls; });
  EXPECT_EQ(overlay->guideText->text(), "hello");
  engine::GameObject* spot = overlay->gameObject().Find("Button");
  TapObject(*spot);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(overlay->gameObject().activeSelf());
  overlay->TurnOff();  // the world map's repeated turn-off runs nothing again
  EXPECT_EQ(calls, 1);
}

}  // namespace
