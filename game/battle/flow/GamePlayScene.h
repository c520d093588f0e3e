// The battle scene "GamePlay", built in C++: the battle camera, the battle
// controller with its wave scheduler, and the HUD at the reference 1280 x 720
// (read-outs, unit panel, wave preview, tower menu, start-wave buttons, hero
// buttons), all real UI objects. The values the scene leaves open (layers,
// effect ids, touch thresholds, button counts) come from
// data/config/battle-scene.json. The battle starts when the scene wakes.
#pragma once

namespace engine {
class Engine;
}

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

struct GamePlayScene {
  static constexpr const char* kName = "GamePlay";
  // Registers the scene builder and the layout components of the map templates.
  static void Register(engine::Engine& engine);
};

}  // namespace Gameplay
