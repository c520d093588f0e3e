/*
 * Runs the first map's lesson as a chain of dialogs, overlays and pointer lists laid over a live
 * battle. The counter count holds the current step: closing a dialog picks the overlay or pointer
 * list for it, and closing a pointer list raises it and leads to the next dialog, at once or
 * through a timed routine. After step 5 the chain waits for waves 1 to 3 to bring it on. Meanwhile
 * the lesson controls gold, camera, time scale and victory, and each way out has to hand these
 * back. Routines share one tag, so Stop can end them together.
 */
#include "game/worldmap/scripts/MapEvent0.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/flow/GamePlayScene.h"
#include "game/battle/flow/HeroUtils.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/hooks/BattleProfile.h"
#include "game/battle/hud/CameraController.h"
#include "game/battle/hud/InventoryButton.h"
#include "game/battle/hud/StartWaveButton.h"
#include "game/battle/hud/UIManager.h"
#include "game/battle/map/MapController.h"
#include "game/battle/state/GameData.h"
#include "game/config/names/GameConstants.h"
#include "game/config/tables/BaseData.h"
#include "game/config/units/TowerData.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/heroes/base/BaseHero.h"
#include "game/heroes/pools/HeroSpawner.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/TutorialData.h"
#include "game/projectiles/mapobjects/Creatures.h"
#include "game/social/AnalyticsEvents.h"
#include "game/towers/soldiers/Soldier.h"
#include "game/worldmap/hooks/WorldMapHooks.h"

namespace MapScripts {

namespace {

using Gameplay::CameraController;
using CameraState = CameraController::CAMERA_STATE;

// The pointer lists' texts, by list and step.
const std::vector<std::vector<const char*>> kStepTexts = {
    {"tutorial/hero_use_skill"},
    {"tutorial/hero_move"},
    {"tutorial/tower_build_barrack", "tutorial/tower_select_barrack", "tutorial/tower_tabagain"},
    {"tutorial/barrack_select", "tutorial/barrack_select_flag", "tutorial/barrack_move"},
    {"tutorial/tower_build_mage", "tutorial/tower_select_mage", "tutorial/tower_tabagain"},
    {"tutorial/tower_see_enemy", "tutorial/tower_tabagain_startway"},
    {"tutorial/tower_build_archer", "tutorial/tower_select_archer", "tutorial/tower_tabagain"},
    {"tutorial/tower_build_golem", "tutorial/tower_select_golem", "tutorial/tower_tabagain"},
    {"tutorial/item_summon_guardian"},
};

// Without a profile the lesson counts as done, so such a battle runs as a plain one.
bool LessonDone() {
  const Gameplay::IBattleProfile* profile = Gameplay::BattleProfile::profile;
  return !profile || profile->IsCompleteTutorial();
}

SSSceneManager* Stack() { return SSSceneManager::Instance(); }

void SetCamera(CameraState state) {
  if (CameraController* camera = CameraController::Instance) camera->cameraState = state;
}

// Returns the camera to its default place and locks it there, so that overlay and pointer
// positions match what is on screen.
void CameraHome() {
  if (CameraController* camera = CameraController::Instance) {
    camera->SetToDefaultPosition();
    camera->cameraState = CameraState::LOCK;
  }
}

void CloseTop() {
  if (SSSceneManager* stack = Stack()) stack->Close();
}

// Null both when there is no gameplay scene and when its inventory handle is empty, so callers
// test the result before use.
Gameplay::InventoryButton* Bag() {
  auto* screen = Gameplay::GamePlayScene::Instance;
  return screen ? screen->inventory.Get() : nullptr;
}

// The level-0 cost of a tower kind's table, or -1 when the row is missing.
int LevelZeroCost(LocalDataType type) {
  auto& data = Data::BaseData::Instance();
  // Each tower kind has its own row class, so the typed lookup needs a separate case per kind.
  switch (type) {
    case LocalDataType::Barrack:
      if (auto row = data.GetLocalData<BarrackTowerData>(type, 0)) return row->cost;
      break;
    case LocalDataType::Mage:
      if (auto row = data.GetLocalData<MageTowerData>(type, 0)) return row->cost;
      break;
    case LocalDataType::Archer:
      if (auto row = data.GetLocalData<ArcherTowerData>(type, 0)) return row->cost;
      break;
    case LocalDataType::Golem:
      if (auto row = data.GetLocalData<GolemTowerData>(type, 0)) return row->cost;
      break;
    default: break;
  }
  // Reached by a missing row and also by a table kind outside the four above.
  Log::Warning("[Lesson] no level-0 row of a tower table; the gold stays");
  return -1;
}

}  // namespace

// The instance id keeps the routines of this component apart from those of others when Stop kills
// by tag.
std::string MapEvent0::Tag() const { return std::to_string(GetInstanceID()); }

// Rebuilds the dialog and pointer lists from the component's flat arrays. The steps of all pointer
// lists lie end to end in stepPositions, stepTypes and stepDirections, and stepCounts tells how
// many belong to each list.
void MapEvent0::ReadLists() {
  d_data.clear();
  for (int k = 0; k < kDialogs; ++k) d_data.push_back({0, k, characters});
  t_data.assign(kPointers, {});
  // Runs on across the lists and is not reset per list. With counts 1, 1, 3 the third list starts
  // at 2 and takes steps 2, 3 and 4.
  size_t at = 0;
  for (int k = 0; k < kPointers; ++k) {
    const int n = k < static_cast<int>(stepCounts.size()) ? stepCounts[static_cast<size_t>(k)] : 0;
    if (n <= 0) Log::Warning("[Lesson] pointer list " + std::to_string(k) + " has no steps");
    Tutorial::TutorialData& list = t_data[static_cast<size_t>(k)];
    list.dontStopTime = k < static_cast<int>(dontStopTime.size()) && dontStopTime[static_cast<size_t>(k)] != 0;
    for (int i = 0; i < n; ++i, ++at) {
      // Positions decide how many steps exist. A missing type falls back to -1 and a missing
      // direction to 0, but a step without a position ends its list.
      if (at >= stepPositions.size()) {
        Log::Error("[Lesson] pointer list " + std::to_string(k) + " runs past the steps given");
        break;
      }
      Tutorial::TutorialComponent step;
      step.myType = Tutorial::PointType(at < stepTypes.size() ? stepTypes[at] : -1);
      step.direction = Tutorial::Direction(at < stepDirections.size() ? stepDirections[at] : 0);
      step.position = stepPositions[at];
      // kStepTexts needs a row for every k below kPointers, as this index is not checked; steps
      // beyond the row's texts just get no description.
      const auto& texts = kStepTexts[static_cast<size_t>(k)];
      if (static_cast<size_t>(i) < texts.size()) step.description = LocalizeUtils::GetText(texts[static_cast<size_t>(i)]);
      list.data.push_back(std::move(step));
    }
  }
}

// Puts the royal guards at their posts. Init calls it before looking at the lesson, so they stand
// on the map even when the lesson is already done.
void MapEvent0::ReadyGuards() {
  engine::GameObject* guards = royalGuards.Get();
  if (!guards) return;
  guards->SetActive(true);
  auto row = Data::BaseData::Instance().GetLocalData<BarrackTowerData>(LocalDataType::Barrack, guardRow);
  if (!row) Log::Warning("[Lesson] no barracks row " + std::to_string(guardRow) + " for the royal guards");
  std::vector<Soldier*> soldiers;
  guards->GetComponentsInChildren(soldiers);
  for (Soldier* s : soldiers) {
    if (row) {
      const int kind = s->id;  // the soldier's own kind, which the row would overwrite
      s->InitBaseTowerData(row.get(), 0);
      s->id = kind;
    }
    // Runs even when the row is missing: the soldier is still placed, only without the row's data.
    // The post is an offset from where each soldier stands in the scene.
    s->Init(nullptr, s->transform().position() + kGuardPost, kGuardSlot);
  }
}

// Decides between a plain battle and the lesson. Everything the lesson takes over is set here,
// before the first dialog can open.
void MapEvent0::Init() {
  ReadyGuards();
  if (LessonDone()) {
    engine().time().SetTimeScale(1);
    if (engine::GameObject* staging = tutorial.Get()) engine().Destroy(*staging);
    // Leaves before any subscription or routine is started, so no event brings the lesson to life
    // later.
    SetEnabled(false);
    return;
  }
  running = true;
  // Asks the controller to hold back victory while the lesson runs; it is released when dialog 9
  // closes or in OnDestroy.
  HoldVictory(true);
  if (engine::GameObject* staging = tutorial.Get()) staging->SetActive(true);
  if (CameraController* camera = CameraController::Instance) camera->SetCanZoomCamera(false);
  WorldMap::WorldMapHooks::LogEvent(AnalyticsEvents::TutorialStart);
  // Passed false while the lesson runs; ShowSpeedButton passes true when it is over.
  if (Gameplay::UIManager* hud = Gameplay::UIManager::Instance) hud->SetHideBtnSpeedUp(false);
  goldKillEnemy = 0;
  // Remembers the battle's normal starting gold, because the lesson keeps overwriting the purse.
  // SkipTutorial pays it back.
  gold = Gameplay::GameData::Instance().StartGold;
  ReadLists();
  count = 0;
  if (auto* screen = Gameplay::GamePlayScene::Instance)
    if (screen->managerUI) Tutorial::TutorialScene::mainGraphicRaycaster = screen->managerUI->gameObject().GetComponentInParent<engine::GraphicRaycaster>();
  engine().routines().Run(Opening(), Tag());
  // NewWaveStarted is not subscribed here: it joins only after pointer list 5, when waves begin to
  // matter to the lesson.
  EventManager::UnitKillAnEnemy.Add(this, &MapEvent0::EventManager_UnitKillAnEnemy);
  EventManager::NewTowerBuilt.Add(this, &MapEvent0::EventManager_NewTowerBuilt);
  EventManager::FinishGame.Add(this, &MapEvent0::HandleFinishGame);
  // Covers the screen during the opening; Opening closes it just before the first dialog.
  if (SSSceneManager* stack = Stack()) stack->PopUp(std::string(SceneNameConstants::BLOCK_PANEL_SCENE));
  // The bag stays hidden until wave 3 or the guardian step, or until the lesson is skipped.
  if (Gameplay::InventoryButton* bag = Bag()) bag->HideButton();
}

// Prepares the battlefield while input is blocked: wave buttons off, gold set, hero walking in.
// Three seconds later the blocking panel gives way to dialog 0.
engine::Routine MapEvent0::Opening() {
  if (auto* starts = Gameplay::StartButtonManager::Instance)
    for (Map::StartWaveButton* b : starts->btnInUsed)
      if (b) b->gameObject().SetActive(false);
  const int barracks = LevelZeroCost(LocalDataType::Barrack);
  const int mage = LevelZeroCost(LocalDataType::Mage);
  // Exactly enough for one barracks and one mage tower: costs of 70 and 100 would give 170. Both
  // must be known, since a -1 would distort the sum.
  if (barracks >= 0 && mage >= 0) Gameplay::GameData::Instance().SetGold(barracks + mage);
  SetCamera(CameraState::LOCK);
  if (auto* pool = HeroSpawner::Instance)
    if (BaseHero* hero = pool->GetHeroActive(0)) {
      // The hero is placed at startPoint and then ordered to endPoint, so he walks in during the
      // wait below.
      hero->SetPosition(startPoint);
      hero->HandleOnSelectPosition(endPoint);
    }
  co_await engine::WaitSeconds(3);
  CloseTop();
  OpenDialog(0);
}

// The dialog's closing is what moves the lesson on. A number outside the list therefore counts as
// a dialog closed at once, so that the lesson does not stall.
void MapEvent0::OpenDialog(int k) {
  SSSceneManager* stack = Stack();
  if (!stack) return;
  if (k < 0 || k >= static_cast<int>(d_data.size())) {
    Log::Error("[Lesson] no dialog " + std::to_string(k) + "; the lesson goes on");
    HandlePopupDialogClosed();
    return;
  }
  // The popup's closing callback may outlive this component, so it holds a handle and tests it.
  engine::Handle<MapEvent0> self(this);
  stack->PopUp(DialogPopupScene::kName, std::any(d_data[static_cast<size_t>(k)]), {}, [self](SSController*) {
    if (self) self->HandlePopupDialogClosed();
  });
}

// Works like OpenDialog, but closing leads to HandlePopupTutorClosed, which raises count.
void MapEvent0::OpenPointer(int k) {
  SSSceneManager* stack = Stack();
  if (!stack) return;
  if (k < 0 || k >= static_cast<int>(t_data.size())) {
    Log::Error("[Lesson] no pointer list " + std::to_string(k) + "; the lesson goes on");
    HandlePopupTutorClosed();
    return;
  }
  engine::Handle<MapEvent0> self(this);
  stack->PopUp(Tutorial::TutorialScene::kName, std::any(t_data[static_cast<size_t>(k)]), {}, [self](SSController*) {
    if (self) self->HandlePopupTutorClosed();
  });
}

// The order of this array gives the overlay numbers used by TurnOn: 0 and 1 belong to the hero
// steps, 2 and 3 to the inventory steps.
engine::GameObject* MapEvent0::OverlayObject(int k) {
  auto* screen = Gameplay::GamePlayScene::Instance;
  if (!screen || k < 0 || k >= kOverlays) return nullptr;
  const engine::Handle<engine::GameObject>* objects[kOverlays] = {
      &screen->selectJaveSkillTutorial, &screen->selectJaveIconTutorial, &screen->selectInventoryIconTutorial,
      &screen->selectGalioIconTutorial};
  return objects[k]->Get();
}

// Returns the first overlay visible on screen in array order, or null when none is.
Tutorial::TutorialOverlay* MapEvent0::ShownOverlay() {
  for (int k = 0; k < kOverlays; ++k)
    if (engine::GameObject* object = OverlayObject(k); object && object->activeInHierarchy())
      return object->GetComponent<Tutorial::TutorialOverlay>();
  return nullptr;
}

void MapEvent0::TurnOn(int overlay, const char* key, Tutorial::DIRECTION d) {
  engine::GameObject* object = OverlayObject(overlay);
  auto* o = object ? object->GetComponent<Tutorial::TutorialOverlay>() : nullptr;
  if (!o) {
    // A missing overlay is treated as already answered. At step 8 with both overlays missing, the
    // calls nest: 2 leads to 3, and 3 leads to pointer list 8.
    Log::Warning("[Lesson] overlay " + std::to_string(overlay) + " missing; its step is skipped");
    OnPopUpTutorialClosed();
    return;
  }
  engine::Handle<MapEvent0> self(this);
  o->TurnOn(LocalizeUtils::GetText(key), d, [self] {
    if (self) self->OnPopUpTutorialClosed();
  });
}

// Chooses what follows a dialog from count. Steps 0, 1 and 8 show an overlay first, 2 to 7 go
// straight to their pointer list, and 9 ends the lesson.
void MapEvent0::HandlePopupDialogClosed() {
  if (!running) return;
  if (LessonDone()) {
    SkipTutorial();
    // Sends the switch below into its final case, so skipping ends through the same path as
    // finishing. SetUpLevelHero is then called twice, but the second call finds the hero at level
    // 2 and returns.
    count = 9;
    if (auto* controller = Gameplay::GameController::Instance) controller->UpdateUI(true);
    SetUpLevelHero();
    if (Gameplay::InventoryButton* bag = Bag()) bag->ShowButton();
  }
  switch (count) {
    case 0: TurnOn(0, "tutorial/hero_select_skill", Tutorial::DIRECTION::DOWN); break;
    case 1: TurnOn(1, "tutorial/hero_select_icon", Tutorial::DIRECTION::LEFT); break;
    case 8: TurnOn(2, "tutorial/item_open", Tutorial::DIRECTION::RIGHT); break;
    case 9:
      engine().time().SetTimeScale(1);
      SetCamera(CameraState::FREE);
      SetUpLevelHero();
      // Clearing running lets a later FinishGame pass through HandleFinishGame without touching
      // the battle.
      running = false;
      HoldVictory(false);
      ShowSpeedButton();
      break;
    default:
      if (count >= 2 && count <= 7) OpenPointer(count);
      break;
  }
}

// Continues after an overlay was answered. Step 8 comes through here twice: the first time it
// shows the bag and asks for the guardian icon, the second time it opens pointer list 8.
void MapEvent0::OnPopUpTutorialClosed() {
  if (count == 0 || count == 1) {
    OpenPointer(count);
  } else if (count == 8) {
    if (Gameplay::InventoryButton* bag = Bag()) bag->ShowButton();
    if (!isSelectInventoryIconTutorial) {
      isSelectInventoryIconTutorial = true;
      TurnOn(3, "tutorial/item_select_guardian", Tutorial::DIRECTION::RIGHT);
    } else {
      OpenPointer(8);
    }
  }
}

void MapEvent0::HandlePopupTutorClosed() {
  // was is the step just finished and count already names the next one, so anything opened from
  // here on sees the new step.
  const int was = count++;
  switch (was) {
    case 0: engine().routines().Run(AfterSkill(), Tag()); break;
    case 5:
      SetCamera(CameraState::FREE);
      // Removing first keeps one subscription at most, so a wave cannot start AfterWave twice.
      EventManager::NewWaveStarted.Remove(this, &MapEvent0::HandleNewWaveStarted);
      EventManager::NewWaveStarted.Add(this, &MapEvent0::HandleNewWaveStarted);
      break;
    case 6: SetCamera(CameraState::FREE); break;
    case 7:
      SetCamera(CameraState::FREE);
      // From here on kills keep their gold; until now each one emptied the purse.
      EventManager::UnitKillAnEnemy.Remove(this, &MapEvent0::EventManager_UnitKillAnEnemy);
      break;
    case 8:
      SetCamera(CameraState::FREE);
      engine().routines().Run(AfterGuardian(), Tag());
      break;
    default:
      // List 1 opens dialog 2, and so on up to list 4 with dialog 5. Lists 6 and 7 open nothing,
      // because the next wave does that.
      if (was >= 1 && was <= 4) OpenDialog(was + 1);
      break;
  }
}

// Collects the staged fights afresh on each call; the result is empty once the staging is
// destroyed.
std::vector<Environments::Combat*> MapEvent0::Combats() const {
  std::vector<Environments::Combat*> out;
  if (engine::GameObject* staging = tutorial.Get()) staging->GetComponentsInChildren(out);
  return out;
}

engine::Routine MapEvent0::AfterSkill() {
  co_await engine::WaitSeconds(1.4);
  // The skill ends the staged fights: the raiders fall, the soldiers stand, then leave.
  for (Environments::Combat* fight : Combats()) {
    if (auto* enemy = fight->enemyAnim.Get()) enemy->SetTrigger("die");
    if (auto* soldier = fight->soldierAnim.Get()) soldier->SetTrigger("idle");
    // Cancels what is still scheduled for this fight, so it does not go on after its ending has
    // been set.
    if (auto* scheduler = Invoke::InvokeCallbackUtils::Instance) scheduler->CancelInvoke(fight);
  }
  co_await engine::WaitSeconds(2);
  // The fights are collected again instead of being kept across the wait, since the staging may be
  // gone by then.
  for (Environments::Combat* fight : Combats()) {
    // The fallen raiders leave the road (their pictures have no death frames).
    if (auto* enemy = fight->enemyAnim.Get()) enemy->gameObject().SetActive(false);
    if (auto* soldier = fight->soldierAnim.Get()) soldier->SetTrigger("die");
  }
  if (Map::MapController* map = Map::MapController::Instance) map->ShowStartWaveButton(0);
  CloseTop();
  OpenDialog(1);
  co_await engine::WaitSeconds(2);
  // Dialog 1 is already open; the staging gets two more seconds for the soldiers' last animation
  // before it is removed.
  if (engine::GameObject* staging = tutorial.Get()) engine().Destroy(*staging);
}

// Sets the purse to the price of one tower and does not add to it. If the price is unknown, the
// gold is left alone.
void MapEvent0::LessonGold(int tableKind) {
  const int cost = LevelZeroCost(static_cast<LocalDataType>(tableKind));
  if (cost >= 0) Gameplay::GameData::Instance().SetGold(cost);
}

void MapEvent0::HandleNewWaveStarted(int wave) {
  // Later waves are ignored, so the subscription can stay in place after the third.
  if (wave >= 1 && wave <= 3) engine().routines().Run(AfterWave(wave), Tag());
}

// Lets the wave run for five seconds, then freezes the battle and prepares what the next dialog
// teaches: archer gold after wave 1, golem gold after wave 2, guardians after wave 3.
engine::Routine MapEvent0::AfterWave(int wave) {
  co_await engine::WaitSeconds(5);
  if (wave == 3) {
    if (Gameplay::InventoryButton* bag = Bag()) bag->ShowButton();
  }
  engine().time().SetTimeScale(0);
  CameraHome();
  if (wave == 1) LessonGold(static_cast<int>(LocalDataType::Archer));
  if (wave == 2) LessonGold(static_cast<int>(LocalDataType::Golem));
  if (wave == 3) {
    Data::BaseUser& user = Data::BaseUser::Instance();
    if (Data::PowerItem* item = user.InfoData().GetItem(kGuardianItem)) {
      // Worked out before Quantity changes: with 1 guardian owned, added is 2 and the bag's total
      // rises by 2.
      const int added = std::max(0, 3 - item->Quantity);
      item->Quantity = 3;
      user.InfoData().SaveData();
      // The bag counted its items when the battle began: the guardians join that count.
      if (Gameplay::InventoryButton* bag = Bag()) {
        bag->NumberItem += added;
        bag->ShowNumberItem();
        if (Gameplay::ItemButton* slot = bag->Slot(kGuardianItem)) slot->RefreshQuantity();
      }
    }
  }
  CloseTop();
  // The dialog number equals count at this point: 6, 7 and 8 for waves 1, 2 and 3.
  OpenDialog(wave == 1 ? 6 : wave == 2 ? 7 : 8);
}

// Gives the summoned guardian two seconds of play, then freezes the battle for the closing dialog
// 9.
engine::Routine MapEvent0::AfterGuardian() {
  co_await engine::WaitSeconds(2);
  engine().time().SetTimeScale(0);
  CameraHome();
  CloseTop();
  OpenDialog(9);
}

void MapEvent0::EventManager_UnitKillAnEnemy(BaseEnemy* enemy, BaseUnit*) {
  // The battle controller, subscribed first, has paid the drop; the lesson takes it back.
  if (const Gameplay::IBattleEnemy* e = Gameplay::BattleHooks::Enemy(enemy)) goldKillEnemy += e->GoldDrop();
  Gameplay::GameData::Instance().SetGold(0);
}

void MapEvent0::EventManager_NewTowerBuilt(BaseTower* tower) {
  // With gold limited to the price of the tower being taught, selling one would upset the lesson's
  // purse.
  if (Gameplay::IBattleTower* t = Gameplay::BattleHooks::Tower(tower)) t->SetUnsellable(true);
}

void MapEvent0::HandleFinishGame(bool) {
  // Once the lesson has ended normally there is nothing left to clear away.
  if (!running) return;
  // Won or lost mid-lesson: no overlay may stay over the result, no routine go on.
  running = false;
  for (int k = 0; k < kOverlays; ++k)
    if (engine::GameObject* object = OverlayObject(k); object && object->activeSelf()) {
      // The callback is dropped before the overlay is hidden, so nothing the overlay does
      // afterwards can advance the lesson.
      if (auto* overlay = object->GetComponent<Tutorial::TutorialOverlay>()) overlay->callback = nullptr;
      object->SetActive(false);
    }
  Stop();
  SetCamera(CameraState::FREE);
}

// Pairs each hold with one release. holdingVictory_ filters out repeated calls, so OnDestroy may
// release without knowing how the lesson ended. Without a controller the flag stays as it was.
void MapEvent0::HoldVictory(bool hold) {
  if (hold == holdingVictory_) return;
  Gameplay::GameController* controller = Gameplay::GameController::Instance;
  if (!controller) return;
  holdingVictory_ = hold;
  if (hold)
    controller->HoldVictory();
  else
    controller->ReleaseVictory();
}

// Ends all that could still drive the lesson: the four subscriptions and every routine under its
// tag. The time scale returns to 1 because a routine may have left the battle frozen at 0.
void MapEvent0::Stop() {
  EventManager::FinishGame.Remove(this, &MapEvent0::HandleFinishGame);
  EventManager::UnitKillAnEnemy.Remove(this, &MapEvent0::EventManager_UnitKillAnEnemy);
  EventManager::NewTowerBuilt.Remove(this, &MapEvent0::EventManager_NewTowerBuilt);
  EventManager::NewWaveStarted.Remove(this, &MapEvent0::HandleNewWaveStarted);
  engine().routines().KillRoutines(Tag());
  engine().time().SetTimeScale(1);
}

// The lesson plays at its own speed; once it is over or skipped the player has the button back.
void MapEvent0::ShowSpeedButton() {
  if (Gameplay::UIManager* hud = Gameplay::UIManager::Instance) hud->SetHideBtnSpeedUp(true);
}

void MapEvent0::SkipTutorial() {
  // With 300 starting gold and 40 earned from kills the player goes on with 340, whatever the
  // lesson had left in the purse.
  Gameplay::GameData::Instance().SetGold(goldKillEnemy + gold);
  ShowSpeedButton();
  Stop();
  SetCamera(CameraState::FREE);
  WorldMap::WorldMapHooks::LogEvent(AnalyticsEvents::TutorialSkipMap0);
}

// Also runs on a map whose lesson never started, so it must cope with nothing being held or
// running.
void MapEvent0::OnDestroy() {
  Stop();
  HoldVictory(false);
  if (CameraController* camera = CameraController::Instance) camera->SetCanZoomCamera(true);
}

void MapEvent0::SetUpLevelHero() {
  Data::BaseUser& user = Data::BaseUser::Instance();
  Data::HeroItem* hero = user.InfoData().GetHeroItem(0);
  // Only an unlocked hero still at level 1 or below is raised, so a hero already further on loses
  // nothing and repeated calls change nothing.
  if (!hero || hero->Unlock <= 0 || hero->Level > 1) return;
  hero->Level = 2;
  // Experience is set along with the level, so the saved pair stays consistent.
  hero->Exp = static_cast<float>(HeroUtils::GetExpHeroUpLevel(1));
  user.InfoData().SaveData();
}

}  // namespace MapScripts
