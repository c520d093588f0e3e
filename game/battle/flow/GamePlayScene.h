// The battle scene "GamePlay", built in C++: the battle camera, the battle
// controller with its wave scheduler, and the HUD at the reference 1280 x 720
// (read-outs, unit panel, wave preview, tower menu, start-wave buttons, hero
// buttons), all real UI objects. The values the scene leaves open (layers,
// effect ids, touch thresholds, button counts) come from
// data/config/battle-scene.json. Opened by the screen stack, the battle
// starts when the screen shows; loaded on its own (tests, tools) it starts as
// it wakes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/foundation/shell/SSController.h"

class BaseTower;

namespace engine {
class Engine;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Gameplay {

struct BattleSceneSettings {
  int terrainLayer = 22;
  int rallyLayer = 23;
  int rallyEffect = 70;
  int validEffect = 71;
  int invalidEffect = 72;
  float orthoZoomSpeed = 0.01f;
  float maxDeltaDistance = 10;
  float maxTimeForTap = 1;
  int startButtons = 4;
  int heroButtons = 3;

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("terrainLayer", terrainLayer);
    f.Field("rallyLayer", rallyLayer);
    f.Field("rallyEffect", rallyEffect);
    f.Field("validEffect", validEffect);
    f.Field("invalidEffect", invalidEffect);
    f.Field("orthoZoomSpeed", orthoZoomSpeed);
    f.Field("maxDeltaDistance", maxDeltaDistance);
    f.Field("maxTimeForTap", maxTimeForTap);
    f.Field("startButtons", startButtons);
    f.Field("heroButtons", heroButtons);
  }

  // The settings file, or the defaults above (logged) when it is missing or broken.
  static BattleSceneSettings Load(engine::Engine& engine);
};

class GameController;
class InventoryButton;
class UIManager;

// The root controller of the battle screen: starts the battle when the screen
// shows, owns the pause and speed buttons and the back key, pauses when the
// player comes back to the application, counts the power-ups used and towers
// built for analytics (reported when the screen goes) and, in test builds,
// takes the keys V (victory), L (defeat) and C (500 gold).
class GamePlayScene : public engine::ComponentT<GamePlayScene, SSController> {
 public:
  static constexpr const char* kName = "GamePlay";
  static inline GamePlayScene* Instance = nullptr;

  engine::Handle<UIManager> managerUI;
  engine::Handle<GameController> controler;
  engine::Handle<InventoryButton> inventory;
  engine::Handle<engine::GameObject> selectJaveSkillTutorial, selectJaveIconTutorial, selectInventoryIconTutorial,
      selectGalioIconTutorial;
  engine::Handle<engine::Image> speedImage;
  engine::Handle<engine::Text> speedLabel;
  // Pictures of the speed button: x1, then any faster speed; with none the
  // button keeps its colour and the "x1"/"x2" label says the speed.
  std::vector<std::string> speedSprites;
  bool isOpenPopupQuit = false;
  // Why a later part's scene builder refused this battle; empty when none did.
  std::string buildError;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnShow() override;
  void OnBackKeyPressed() override;

  void HandleUseItem(int id, int quantity);
  void HandleNewTowerBuilt(BaseTower* tower);
  void OnClickPause();
  void OnClickBtnSpeed() { SpeedUpButton(); }
  void SpeedUpButton();
  // The speed button shows its first picture at x1, the second otherwise.
  void UpdateUISpeedUp(int speed);
  void ReportAnalytics();

  // Registers the scene builder and the layout components of the map templates.
  static void Register(engine::Engine& engine);

 private:
  void Refuse();
  bool played_ = false;
};

}  // namespace Gameplay
