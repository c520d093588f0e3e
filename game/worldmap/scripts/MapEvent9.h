// The boss map's script. The figure on the map's edge is armed at the first
// wave; once the last wave is out and the field is clear (3 s after the last
// wave started at the earliest, 120 s after it at the latest) a cut scene
// stops time, the figure speaks and jumps down and the boss (enemy 16) takes
// gate 2's road. Its death plays a farewell cut scene.
//
// The script holds the battle's victory from Init until the boss is gone, so
// that no kill wins before it; the boss is an enemy like any other: counted
// when it spawns, paid once by its own death, and the battle is won once it
// and every other enemy are dead. A boss that walks out through the gate lets
// the victory go as well.
#pragma once

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector.h"
#include "game/battle/map/MapEvent.h"
#include "game/projectiles/mapobjects/MeteorCaller.h"
#include "game/units/LifeHandle.h"

class BaseEnemy;
class BaseUnit;
class DialogEffect;
namespace engine {
class GameObject;
}

namespace MapScripts {

class MapEvent9 : public engine::ComponentT<MapEvent9, Map::MapEvent> {
 public:
  static constexpr int kBossEnemy = 16;
  static constexpr int kGate = 2;
  static constexpr int kDialogEffect = 78;
  static constexpr float kArmAfter = 3, kForceAfter = 120;
  static constexpr float kCloseSize = 4, kWideSize = 5.76f;

  engine::Handle<Environments::BossNotaria> boss;
  engine::Color textColor = engine::Color::White();
  // Where the boss lands from the figure's jump, before it takes the road.
  engine::Vec3 landPoint;

  bool isLastWave = false;
  bool appeared = false;  // the cut scene has started (it runs once)
  LifeHandle<BaseEnemy> enemy;

  void Init() override;
  void Update() override;
  void OnDestroy() override;
  void EventManager_NewWaveStarted(int wave);
  void LastWave() { isLastWave = true; }
  void ForceAppear();
  void EventManager_UnitKillAnEnemy(BaseEnemy* killed, BaseUnit* killer);
  void EventManager_EnemyPassGate(BaseEnemy* passed);
  // Whether the script still holds the battle's victory.
  bool Holding() const { return holding_; }

  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("boss", boss);
    v.Field("textColor", textColor);
    v.Field("landPoint", landPoint);
  }

 private:
  std::string Tag() const;
  void StartAppear();
  void Release();
  void Unsubscribe();
  // A cut scene takes the HUD's panel and touch and locks the camera; its end
  // gives them back with the camera at its default place and time at 1.
  void BeginCutScene();
  void EndCutScene();
  DialogEffect* Bubble(engine::Vec3 at, const std::string& text, int position);
  engine::Routine BossAppear();
  engine::Routine BossVanish(LifeHandle<BaseEnemy> target);

  bool holding_ = false;
  bool cutScene_ = false;  // time may be stopped
};

}  // namespace MapScripts
