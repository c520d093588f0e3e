// The first map's lesson. It takes the battle over after the set-up: an
// opening, then speech dialogs, battle overlays and pointer screens, each
// step going on in the close callback of the one before. It doles out the
// gold each lesson needs, withholds kill gold until the golem lesson, keeps
// every tower built unsellable, hands out three guardians for the last
// lesson and raises hero 0 to level 2. It holds the battle's victory until
// its closing dialog is read, so that a field cleared early never cuts the
// last lessons short. Any dialog can skip it: the withheld gold comes back
// and the battle is won. Once the lesson counts as done the map is an
// ordinary battle.
//
// Layout fields, flattened: the ten dialogs share `characters`; the nine
// pointer lists are `stepCounts` long each, their steps read in order from
// `stepTypes`, `stepDirections` and `stepPositions`, `dontStopTime` per list.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector.h"
#include "game/battle/map/MapEvent.h"
#include "game/worldmap/tutorial/DialogPopupScene.h"
#include "game/worldmap/tutorial/TutorialScene.h"

class BaseEnemy;
class BaseTower;
class BaseUnit;
namespace Environments {
class Combat;
}

namespace MapScripts {

class MapEvent0 : public engine::ComponentT<MapEvent0, Map::MapEvent> {
 public:
  static constexpr int kDialogs = 10;
  static constexpr int kPointers = 9;
  static constexpr int kGuardianItem = 3;
  // The battle screen's four lesson overlays: skill, portrait, bag, guardian.
  static constexpr int kOverlays = 4;
  static engine::GameObject* OverlayObject(int k);
  // The one showing now, if any (what a player answers next).
  static Tutorial::TutorialOverlay* ShownOverlay();

  std::vector<std::string> characters;
  std::vector<int> stepCounts, stepTypes, stepDirections, dontStopTime;
  std::vector<engine::Vec3> stepPositions;
  engine::Handle<engine::GameObject> tutorial;
  engine::Vec3 startPoint, endPoint;
  // The royal guards: the soldiers under this object, with the numbers of barracks row `guardRow`.
  engine::Handle<engine::GameObject> royalGuards;
  int guardRow = 0;
  // From where a guard stands to its post, and its rally slot there (the post itself).
  static constexpr engine::Vec3 kGuardPost{2.17f, -2.31f, -0.231f};
  static constexpr int kGuardSlot = 3;

  std::vector<DialogPopupData> d_data;
  std::vector<Tutorial::TutorialData> t_data;
  int count = 0;
  int goldKillEnemy = 0;
  int gold = 0;
  bool isSelectInventoryIconTutorial = false;
  bool running = false;

  void Init() override;
  // Sends the royal guards to their posts; on every play of the map.
  void ReadyGuards();
  void OnDestroy() override;
  void SkipTutorial();
  void ShowSpeedButton();
  void HandlePopupDialogClosed();
  void OnPopUpTutorialClosed();
  void HandlePopupTutorClosed();
  void EventManager_UnitKillAnEnemy(BaseEnemy* enemy, BaseUnit* killer);
  void EventManager_NewTowerBuilt(BaseTower* tower);
  void HandleNewWaveStarted(int wave);
  void HandleFinishGame(bool victory);
  static void SetUpLevelHero();
  // The staged fights of the opening, under `tutorial`.
  std::vector<Environments::Combat*> Combats() const;

  // The dialog and pointer lists from the flattened fields; a list the fields
  // run short of is empty (logged).
  void ReadLists();

  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("characters", characters);
    v.Field("stepCounts", stepCounts);
    v.Field("stepTypes", stepTypes);
    v.Field("stepDirections", stepDirections);
    v.Field("stepPositions", stepPositions);
    v.Field("dontStopTime", dontStopTime);
    v.Field("startPoint", startPoint);
    v.Field("endPoint", endPoint);
    v.Field("tutorial", tutorial);
    v.Field("royalGuards", royalGuards);
    v.Field("guardRow", guardRow);
  }

 private:
  std::string Tag() const;
  void OpenDialog(int k);
  void OpenPointer(int k);
  void TurnOn(int overlay, const char* key, Tutorial::DIRECTION d);
  void Stop();
  void HoldVictory(bool hold);
  void LessonGold(int tableKind);
  engine::Routine Opening();
  engine::Routine AfterSkill();
  engine::Routine AfterWave(int wave);
  engine::Routine AfterGuardian();

  bool holdingVictory_ = false;
};

}  // namespace MapScripts
