/*
 * Connects the lessons to the game: Install registers the map scripts and lesson screens by name
 * and hooks two builders in, one for the battle screen and one for the world map's hints. The
 * names come into play later, when a layout or the screen stack asks for them, so Install has to
 * run before that. When a battle screen is built, BuildOverlays turns its placeholder objects into
 * overlays tied to their controls. Uninstall takes back the two hooks, while the registered names
 * remain.
 */
#include "game/worldmap/tutorial/Tutorials.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponents.h"
#include "game/battle/flow/GamePlayScene.h"
#include "game/battle/hud/UIManager.h"
#include "game/battle/hooks/ScreenHooks.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/worldmap/hooks/WorldMapHooks.h"
#include "game/worldmap/scripts/MapEvent0.h"
#include "game/worldmap/scripts/MapEvents.h"
#include "game/worldmap/scripts/MapEvent9.h"
#include "game/worldmap/tutorial/DialogPopupScene.h"
#include "game/worldmap/tutorial/Hints.h"
#include "game/worldmap/tutorial/TutorialScene.h"

namespace Tutorial {

namespace {

// Only its address matters: it is the key under which the scene builder is added and removed.
const int kOwner = 0;

// Covers the battle while the lesson's opening plays; the opening closes it.
class BlockPanelScene : public engine::ComponentT<BlockPanelScene, SSController> {
 public:
  void OnEnable() override {
    if (SSSceneManager* stack = SSSceneManager::Instance()) {
      auto& list = stack->m_ListNotOnKeyBack;
      const std::string name(SceneNameConstants::BLOCK_PANEL_SCENE);
      // Added once, since the stack's list is kept between openings of this panel.
      if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
    }
  }
};

void BuildBlockPanel(engine::Engine& e, engine::Scene&) {
  const std::string name(SceneNameConstants::BLOCK_PANEL_SCENE);
  engine::Canvas& canvas = engine::CreateCanvas(e, name);
  engine::GameObject& root = canvas.gameObject();
  root.AddComponent<SSRoot>();
  // Nearly invisible, yet it fills the canvas, so the battle stays visible beneath the panel.
  root.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.01f});
  root.AddComponent<BlockPanelScene>();
}

bool BuildOverlays(engine::Engine& e, engine::Scene&, engine::GameObject& screenRoot, std::string&) {
  auto* screen = screenRoot.GetComponent<Gameplay::GamePlayScene>();
  if (!screen) return true;
  // Each ringed control: hero 0's skill and portrait on the HUD, the bag and its guardian slot on this screen.
  engine::GameObject* hud = screen->managerUI ? &screen->managerUI->gameObject() : nullptr;
  // Pairs an overlay handle of the battle screen with the object to search from and the control's
  // path below it. Without a HUD the first two holders are null, and their overlays are built
  // without a target.
  struct Ring {
    engine::Handle<engine::GameObject>* overlay;
    engine::GameObject* holder;
    const char* control;
  } rings[] = {{&screen->selectJaveSkillTutorial, hud, "SkillButton_0"},
               {&screen->selectJaveIconTutorial, hud, "HeroButton_0"},
               {&screen->selectInventoryIconTutorial, &screenRoot, "InventoryButton"},
               {&screen->selectGalioIconTutorial, &screenRoot, "InventoryButton/ItemBar/ItemButton_3"}};
  for (const Ring& ring : rings) {
    engine::GameObject* object = ring.overlay->Get();
    // An object that already has an overlay is skipped, so running the builder again does not add
    // a second blocker and button.
    if (!object || object->GetComponent<TutorialOverlay>()) continue;
    TutorialOverlay& overlay = TutorialOverlay::Build(e, *object);
    // If the control is not found, target stays empty: the overlay still works but keeps its own
    // place and passes no tap on.
    if (engine::GameObject* control = ring.holder ? ring.holder->Find(ring.control) : nullptr)
      overlay.target = control->GetComponent<engine::Button>();
  }
  return true;
}

}  // namespace

void Install(engine::Engine& engine) {
  // The map scripts, by the names the layouts carry (replacing the battle's placeholders).
  auto& components = engine.components();
  components.Register<MapScripts::MapEvent0>("MapEvent0");
  components.Register<MapScripts::MapEvent1>("MapEvent1");
  components.Register<MapScripts::MapEvent2>("MapEvent2");
  components.Register<MapScripts::MapEvent3>("MapEvent3");
  components.Register<MapScripts::MapEvent4>("MapEvent4");
  components.Register<MapScripts::MapEvent7>("MapEvent7");
  components.Register<MapScripts::MapEvent9>("MapEvent9");
  DialogPopupScene::RegisterScene(engine);
  TutorialScene::RegisterScene(engine);
  const std::string block(SceneNameConstants::BLOCK_PANEL_SCENE);
  if (!engine.scenes().IsRegistered(block)) engine.scenes().Register(block, BuildBlockPanel);
  // Removed before being added, so a repeated Install leaves a single builder under this key.
  Gameplay::ScreenHooks::RemoveSceneBuilders(&kOwner);
  Gameplay::ScreenHooks::AddSceneBuilder(&kOwner, BuildOverlays);
  WorldMap::WorldMapHooks::buildHints = &BuildHints;
}

void Uninstall() {
  Gameplay::ScreenHooks::RemoveSceneBuilders(&kOwner);
  // Cleared only while it still holds this module's function, so a hook set by someone else in the
  // meantime survives.
  if (WorldMap::WorldMapHooks::buildHints == &BuildHints) WorldMap::WorldMapHooks::buildHints = nullptr;
}

}  // namespace Tutorial
