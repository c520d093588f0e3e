/*
 * Holds two kinds of map script. The notice script readies a map's guards and then, if the
 * player's record and the game mode allow it, opens a popup whose two callbacks lock and free the
 * camera. The herald script listens to wave starts until its gate is in use, shows its animator's
 * object for a while and then destroys both that object and itself.
 */
#include "game/worldmap/scripts/MapEvents.h"

#include <algorithm>
#include <any>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/battle/hud/CameraController.h"
#include "game/battle/state/GameData.h"
#include "game/battle/state/StartGameData.h"
#include "game/battle/ui/notices/NewEnemyScene.h"
#include "game/config/names/GameConstants.h"
#include "game/config/tables/BaseData.h"
#include "game/config/units/TowerData.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Info.h"
#include "game/towers/soldiers/Soldier.h"

namespace MapScripts {

namespace {

using CameraState = Gameplay::CameraController::CAMERA_STATE;

void SetCamera(CameraState state) {
  if (auto* camera = Gameplay::CameraController::Instance) camera->cameraState = state;
}

// Written as a list of exceptions, so a mode added later shows the notice unless it is named here.
bool NoticeMode() {
  using Gameplay::GameMode;
  const GameMode mode = Gameplay::StartGameData::selectedMode();
  return mode != GameMode::HERO_TRIAL && mode != GameMode::TOURNAMENT && mode != GameMode::CHALLENGE;
}

}  // namespace

void NewTowerNotice::Init() {
  // On every play: the guards hold their post, with the elf barracks' numbers (a soldier of no
  // barracks has none of its own, and one with no health falls at its first regeneration).
  if (engine::GameObject* guards = elfGuard.Get()) {
    guards->SetActive(true);
    auto row = Data::BaseData::Instance().GetLocalData<ElfSentinelTowerData>(LocalDataType::ElfBarrack, 0);
    if (!row) Log::Warning("[MapEvent] no elf barracks row for the elf guards");
    std::vector<Soldier*> soldiers;
    guards->GetComponentsInChildren(soldiers);
    for (Soldier* s : soldiers) {
      // Without the row the guards keep the numbers they have, but are still initialised and set
      // idle.
      if (row) {
        const int kind = s->id;  // the row would write its own
        s->InitBaseTowerData(row.get(), 0);
        s->id = kind;
      }
      // The qualified call runs BaseUnit's own Init even where Soldier overrides it. It follows
      // the row's numbers, so that the unit starts with them in place.
      s->BaseUnit::Init();
      s->SetState(Soldier::AI_STATE::NONE);
    }
  }
  const Data::MapItem* map = Data::BaseUser::Instance().InfoData().GetMap(MapIndex());
  // A map with no record counts like one with 0 stars and shows the notice; from the first star on
  // it stays away. This check has to follow the guards' part, which must not depend on it.
  if ((map && map->Star > 0) || !NoticeMode()) return;
  SSSceneManager* stack = SSSceneManager::Instance();
  if (!stack) return;
  Tutorial::NewTowerData data;
  data.key = newTowerKey;
  for (const std::string& path : newTowerPictures) data.towers.push_back(engine().resources().LoadSprite(path));
  // The popup may outlast this script, so its callbacks hold a handle and do nothing once the
  // script is gone.
  engine::Handle<NewTowerNotice> self(this);
  shown = true;
  stack->PopUp(
      std::string(SceneNameConstants::NEW_TOWER_SCENE), std::any(std::move(data)),
      [self](SSController*) {
        if (self) self->HandleSSCallBackDelegate();
      },
      [self](SSController*) {
        if (self) self->HandleSSCallBackDelegate1();
      });
}

void NewTowerNotice::HandleSSCallBackDelegate() { SetCamera(CameraState::LOCK); }

void NewTowerNotice::HandleSSCallBackDelegate1() { SetCamera(CameraState::FREE); }

void MapEvent7::Init() {
  // Init may run again on the same object; removing first keeps the handler from being called
  // twice for one wave.
  EventManager::NewWaveStarted.Remove(this, &MapEvent7::EventManager_NewWaveStarted);
  EventManager::NewWaveStarted.Add(this, &MapEvent7::EventManager_NewWaveStarted);
  listening = true;
}

void MapEvent7::OnDestroy() {
  EventManager::NewWaveStarted.Remove(this, &MapEvent7::EventManager_NewWaveStarted);
  // A StopAnim still waiting would otherwise be called on a destroyed script.
  if (auto* scheduler = Invoke::InvokeCallbackUtils::Instance) scheduler->CancelInvoke(this);
}

void MapEvent7::EventManager_NewWaveStarted(int) {
  const std::vector<int>& gates = Gameplay::GameData::Instance().usedGate;
  // The wave's number does not matter, just the gates in use: with gates 0 and 1 the script goes
  // on listening, with 0 and 2 the herald appears.
  if (std::find(gates.begin(), gates.end(), kGate) == gates.end()) return;
  if (engine::Animator* anim = myAnim.Get()) {
    anim->gameObject().SetActive(true);
    anim->SetEnabled(true);
    if (auto* scheduler = Invoke::InvokeCallbackUtils::Instance) scheduler->Invoke(this, &MapEvent7::StopAnim, kShowSeconds);
  }
  // One showing is enough. Staying subscribed would schedule StopAnim again with the next wave
  // that finds the gate in use.
  EventManager::NewWaveStarted.Remove(this, &MapEvent7::EventManager_NewWaveStarted);
  listening = false;
}

void MapEvent7::StopAnim() {
  if (engine::Animator* anim = myAnim.Get()) engine().Destroy(anim->gameObject());
  // The script goes last, since nothing here may touch its members afterwards.
  engine().Destroy(*this);
}

}  // namespace MapScripts
