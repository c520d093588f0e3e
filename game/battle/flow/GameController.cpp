/*
 * Runs one battle from loading to its result. IPlayGame sets it up over several frames: it
 * subscribes the handlers, reads the map and waves, preloads units and places the heroes. From
 * then on events drive it, with handlers changing gold, lives and the count of enemies on the
 * field in GameData and activeEnemy. Possible ends are noted as they happen and decided in
 * LateUpdate, and EndOnce lets a single one through. IEEndGame then fills the result record, and
 * IEShowRewardScene saves hero progress and opens the screen for the mode.
 */
#include "game/battle/flow/GameController.h"

#include <algorithm>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/battle/flow/GamePlayUtils.h"
#include "game/battle/flow/WaveController.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/hooks/BattleProfile.h"
#include "game/battle/hooks/BattleScreens.h"
#include "game/battle/hud/CameraController.h"
#include "game/battle/hud/HeroButton.h"
#include "game/battle/hud/StartWaveButton.h"
#include "game/battle/hud/UIManager.h"
#include "game/battle/map/MapController.h"
#include "game/battle/map/MapEvent.h"
#include "game/battle/map/TowerPointController.h"
#include "game/battle/state/CheckConditionService.h"
#include "game/battle/state/GameData.h"
#include "game/battle/state/StartGameData.h"
#include "game/config/loading/ReadMapData.h"
#include "game/config/meta/ModeData.h"
#include "game/config/names/GameConstants.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/EventDispatcher.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/UpdateManager.h"
#include "game/foundation/events/WaitUtils.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/startup/LoadingBar.h"

namespace Gameplay {

namespace {

constexpr int kSelectEffect = 2;
constexpr int kKillEffect = 69;
constexpr int kPowerUpBullets[] = {3, 4, 5};  // meteor, frost nova, healing ward

GameMode Mode() { return StartGameData::selectedMode(); }

// Modes in which a missing layout refuses the battle and kills may drop gems. PvP is left out
// although ReadData has a path for it, so a PvP map that fails to load gives a notice and an empty
// battle.
bool PlaysAMap(GameMode mode) {
  return mode == GameMode::CAMPAIGN || mode == GameMode::HERO_TRIAL || mode == GameMode::CHALLENGE ||
         mode == GameMode::TOURNAMENT;
}

// Adds the root before its children and follows child order. HandleFinishLoadHeroData relies on
// that order, since hero i takes point i.
void CollectTagged(engine::GameObject& root, std::string_view tag, std::vector<engine::GameObject*>& out) {
  if (root.CompareTag(tag)) out.push_back(&root);
  for (size_t i = 0; i < root.childCount(); ++i) CollectTagged(root.child(i), tag, out);
}

}  // namespace

void GameController::Awake() {
  Instance = this;
  // The build menu shows the level-0 towers by name in the player's language.
  for (size_t i = 0; i < basicTower.size(); ++i) {
    // The index is part of the name key, so the tower at index 2 is looked up as "2_" at level 0.
    // Entries that give no tower are skipped without shifting the others; reordering basicTower
    // changes the names.
    if (IBattleTower* tower = BattleHooks::Tower(basicTower[i]))
      tower->SetName(LocalizeUtils::GetTowerName(std::to_string(i) + "_", 0));
  }
}

void GameController::Start() {
  if (playOnStart) PlayGame();
}

void GameController::OnDestroy() {
  ModuleUpdateManager::UpdateManager::Instance().OnDestroy();
  // Wave routines run on the engine's scheduler and are stopped there by tag. The wait tag is a
  // constant, so the countdown is stopped even when waveController is already gone.
  if (waveController) engine().routines().KillRoutines(waveController->Tag());
  engine().routines().KillRoutines(WaveController::kWaitTag);
  if (BattleHooks::tournament) BattleHooks::tournament->Clear();
  StopAllCoroutines();
  ResetDelegate();
  // Another controller may have taken Instance in its Awake before this one is destroyed; its
  // pointer must be left alone.
  if (Instance == this) Instance = nullptr;
}

// Detaches this controller from events that outlive it; a handler left behind would be called on a
// destroyed object. The battle state is reset last, after the handlers that use it are off.
void GameController::ResetDelegate() {
  EventManager::ResetDelegate();
  EventManager::UnitKillAnEnemy.Remove(this, &GameController::HandleUnitKillAnEnemy);
  Map::StartWaveButton::WhenStartButtonPressed.Remove(this, &GameController::HandleWhenButtonPressed);
  Map::StartWaveButton::WhenStartButtonConfirmed.Remove(this, &GameController::HandleWhenStartButtonConfirmed);
  Map::StartWaveButton::WhenStartButtonUnconfirmed.Remove(this, &GameController::HandleWhenStartButtonUnconfirmed);
  GameData::Reset();
}

void GameController::PlayGame() {
  // Time scale outlives a battle, so it is put back to 1 before the set-up starts.
  engine().time().SetTimeScale(1);
  StartCoroutine(IPlayGame());
}

void GameController::Update() {
  ModuleUpdateManager::UpdateManager::Instance().Update();
  if (Mode() == GameMode::TOURNAMENT && BattleHooks::tournament)
    BattleHooks::tournament->Update(engine().time().deltaTime());
}

void GameController::LateUpdate() {
  NoteVictory();
  DecideEnd();
}

// Stamps the first moment at which victory holds. Stamps come from a counter shared with
// NoteDefeat, so they give the order of the two within a frame, and 0 means nothing noted. Calling
// it again while a stamp stands changes nothing.
void GameController::NoteVictory() {
  if (victoryAt_ == 0 && VictoryHolds()) victoryAt_ = ++endMoments_;
}

void GameController::NoteDefeat() {
  // The first defeat keeps its place in the order; once the battle has ended, further lost lives
  // are not noted.
  if (defeatAt_ == 0 && !isEndGame_) defeatAt_ = ++endMoments_;
}

// Turns the noted moments into at most one end. If the last life goes at stamp 7 and the last
// enemy dies at stamp 8, the battle is lost; with the stamps swapped it is won, provided
// VictoryHolds is still true now.
void GameController::DecideEnd() {
  // A victory noted earlier stands only if nothing came onto the field since.
  const bool won = victoryAt_ != 0 && VictoryHolds();
  const bool lost = defeatAt_ != 0;
  const bool victoryFirst = won && (!lost || victoryAt_ < defeatAt_);
  // Both stamps are cleared whatever the outcome, so a victory that no longer holds has to be
  // noted afresh.
  victoryAt_ = defeatAt_ = 0;
  if (victoryFirst)
    EndOnce(true);
  else if (lost)
    EndOnce(false);
}

void GameController::SetLastEnemy() {
  // The flag goes up before the check. Noting at once, not in LateUpdate, keeps this moment in its
  // true order against a defeat in the same frame.
  lastEnemy = true;
  NoteVictory();
}

// ---- set-up ----

void GameController::SubscribeBattleEvents() {
  EventManager::FinishReadingMapData.Add(this, &GameController::OnFinishReadingMapData);
  EventManager::EnemyPassGate.Add(this, &GameController::HandleEnemyPassGate);
  EventManager::NewEnemySpawned.Add(this, &GameController::HandleNewEnemySpawned);
  // Removing first keeps the handler registered once; registered twice, a kill would pay its gold
  // twice and lower activeEnemy by 2.
  EventManager::UnitKillAnEnemy.Remove(this, &GameController::HandleUnitKillAnEnemy);
  EventManager::UnitKillAnEnemy.Add(this, &GameController::HandleUnitKillAnEnemy);
  EventManager::NewTowerBuilt.Add(this, &GameController::HandleNewTowerBuilt);
  EventManager::SellTower.Add(this, &GameController::HandleSellTower);
  EventManager::UpgradeSkill.Add(this, &GameController::HandleUpgradeSkill);
  Map::StartWaveButton::WhenStartButtonPressed.Add(this, &GameController::HandleWhenButtonPressed);
  Map::StartWaveButton::WhenStartButtonConfirmed.Add(this, &GameController::HandleWhenStartButtonConfirmed);
  Map::StartWaveButton::WhenStartButtonUnconfirmed.Add(this, &GameController::HandleWhenStartButtonUnconfirmed);
}

// Sets the battle up in steps, giving up the frame between them so that loading is spread out. The
// order matters: battle handlers are attached before the map is read, and hero handlers before the
// heroes are announced. If ReadData refuses, the routine stops there and no later step runs.
engine::Routine GameController::IPlayGame() {
  const GameMode mode = Mode();
  // 0: scoring, the heroes' start, the battle start, events.
  if (BattleHooks::tournament) BattleHooks::tournament->ListenerEvent(mode == GameMode::TOURNAMENT);
  SetHeroPrevious();
  EventManager::OnStartGame();
  if (auto* camera = CameraController::Instance) camera->SetCanZoomCamera(false);
  SubscribeBattleEvents();
  co_await Wait::WaitUtils::WAIT_FOR_END_OF_FRAME;

  // 1: heroes' events and the selection ring.
  EventManager::NewHeroSpawned.Add(this, &GameController::HandleNewHeroSpawned);
  // Step 4 raises this event, and its handler in turn raises NewHeroSpawned for each hero it
  // finds, so both must be attached by then.
  EventManager::FinishLoadHeroData.Add(this, &GameController::HandleFinishLoadHeroData);
  if (BattleHooks::effects) BattleHooks::effects->ShowEffect(kSelectEffect, {0, 10, 1}, 0);
  co_await Wait::WaitUtils::WAIT_FOR_END_OF_FRAME;

  // 2: the map and its waves.
  if (!ReadData()) co_return;
  co_await Wait::WaitUtils::WAIT_FOR_END_OF_FRAME;

  // 3: heroes, then enemies, one per frame.
  const std::vector<int> enemies = GameData::Instance().GetListEnemyMap();
  for (int id : StartGameData::selectedHeroes()) {
    if (BattleHooks::heroPool) BattleHooks::heroPool->PreloadHero(id);
    co_await Wait::WaitUtils::WAIT_FOR_END_OF_FRAME;
  }
  if (BattleHooks::enemyPool) BattleHooks::enemyPool->SetEnemyType();
  for (int id : enemies) {
    if (BattleHooks::enemyPool) BattleHooks::enemyPool->PreLoadEnemy(id);
    co_await Wait::WaitUtils::WAIT_FOR_END_OF_FRAME;
  }

  // 4: power-ups, then the heroes take their places.
  if (BattleHooks::effects) BattleHooks::effects->PreloadPowerUps();
  if (BattleHooks::bullets)
    for (int id : kPowerUpBullets) BattleHooks::bullets->PreloadBullet(id);
  EventManager::OnFinishLoadHeroData();
  isEndGame_ = false;
  // Drops any moment noted during set-up and not yet decided, so it cannot end the battle that is
  // about to begin.
  victoryAt_ = defeatAt_ = 0;
  co_await Wait::WaitUtils::WAIT_FOR_END_OF_FRAME;

  // 5, 6: input on, overlay off.
  if (auto* camera = CameraController::Instance) camera->cameraState = CameraController::CAMERA_STATE::FREE;
  co_await Wait::WaitUtils::WAIT_FOR_END_OF_FRAME;
  // The battle loading bar the world map showed finishes a second after the set-up.
  if (LoadingBar* bar = LoadingBar::Instance) {
    bar->UpdateProgress(100);
    bar->UpdateTimeRemain(1);
  }
  BattleScreens::Get().HideLoading(true);
  co_await Wait::WaitUtils::WAIT_FOR_END_OF_FRAME;

  // 7: ready; the first wave waits for its button.
  if (auto* camera = CameraController::Instance) camera->SetCanZoomCamera(true);
  if (waveController) waveController->ClearEnemyLog();
  // Reached only after ReadData has succeeded and the heroes were announced; a refused battle
  // never gets here.
  setUp_ = true;

  // 8: the map's script, when its layout carries one, takes over from here.
  if (Map::MapController* map = Map::MapController::Instance)
    if (auto* script = map->gameObject().GetComponent<Map::MapEvent>()) script->Init();
}

// Takes the heroes' experience and level before the battle, for GetHeroMaxLevelUpInGame to compare
// with at the end. Without a profile the entries stay at 0, so any level above 0 later counts as a
// rise.
void GameController::SetHeroPrevious() {
  heroesPrevious.clear();
  IBattleProfile* profile = BattleProfile::profile;
  for (int id : StartGameData::selectedHeroes()) {
    HeroProgress item{id, 0, 0};
    if (profile) profile->GetHero(id, item.Exp, item.Level);
    heroesPrevious.push_back(item);
  }
}

// Ends a set-up that cannot go on. The precise reason goes to refusedReason and the log, while the
// player sees a general notice and is sent home. It does not stop the caller, which must return by
// itself.
void GameController::RefuseBattle(const std::string& reason) {
  refusedReason = reason;
  Log::Error("[GamePlay] the battle does not start: " + reason);
  IBattleScreens& screens = BattleScreens::Get();
  screens.HideLoading(true);
  screens.ShowNotice(LocalizeUtils::GetText("social/error"));
  screens.GoHome();
}

// Loads the layout and the wave table and checks one against the other. False means RefuseBattle
// has already been called, so the caller just stops. The map's SetUp comes after all the checks,
// so it runs on a layout and waves that fit together.
bool GameController::ReadData() {
  const GameMode mode = Mode();
  const int mapId = StartGameData::selectedMapId();
  std::string path;
  if (mode == GameMode::CAMPAIGN || mode == GameMode::HERO_TRIAL || mode == GameMode::CHALLENGE)
    path = PrefabPathUtils::Map(mapId);
  else if (mode == GameMode::TOURNAMENT)
    path = PrefabPathUtils::EndlessMap(mapId);
  else if (mode == GameMode::PvP)
    path = PrefabPathUtils::PvPMap(mapId);
  // Modes without a path leave it empty and skip the load, ending in the same branch as a layout
  // that fails to load.
  engine::GameObject* layout = path.empty() ? nullptr : engine().templates().Load(path);
  if (!layout) {
    if (PlaysAMap(mode)) {
      RefuseBattle("no map layout " + path);
      return false;
    }
    // Modes no screen chooses get an empty battle, as before.
    BattleScreens::Get().ShowNotice(LocalizeUtils::GetText("social/error"));
    return true;
  }
  engine::GameObject& map = engine().Instantiate(*layout);
  auto* controller = map.GetComponent<Map::MapController>();
  if (!controller) {
    RefuseBattle(path + ": no MapController");
    return false;
  }
  if (std::string why = Map::CheckLayout(*controller, path); !why.empty()) {
    RefuseBattle(why);
    return false;
  }
  // Bounds are applied only when exactly four numbers are given; with any other count the camera
  // keeps the bounds it has.
  if (controller->cameraBounds.size() == 4) {
    const auto& b = controller->cameraBounds;
    if (auto* camera = CameraController::Instance) camera->SetBounds(b[0], b[1], b[2], b[3]);
  }
  limitWidth = controller->mapLimits.x;
  limitHeight = controller->mapLimits.y;
  if (!ReadDataMap()) {
    RefuseBattle("wave table of map " + std::to_string(mapId) + " refused: " + ReadMapData::Instance().LastError());
    return false;
  }
  GameData& data = GameData::Instance();
  // The layout's line count is the number of gates the map offers. The gates in use come from the
  // wave table, so this check has to follow ReadDataMap.
  const int gates = static_cast<int>(controller->Lines().size());
  if (std::string why = Map::CheckWaveGates(data.GatesInUse(), gates, path); !why.empty()) {
    RefuseBattle(why);
    return false;
  }
  // With 0 waves, the start handler's test CurrentWave >= TotalWave would hold from the outset and
  // no press could start anything.
  if (data.TotalWave <= 0) {
    RefuseBattle(path + ": no wave to play");
    return false;
  }
  data.CreateWaveStatistic(0);
  if (waveController) waveController->PrepareWaits();
  controller->SetUp();
  if (mode == GameMode::TOURNAMENT && BattleHooks::tournament) {
    BattleHooks::tournament->Init(true);
  } else if (managerUI && managerUI->scoreLb) {
    // The label's parent is hidden, which takes the label with it. A tournament without a scorer
    // also comes here.
    if (engine::GameObject* holder = managerUI->scoreLb->gameObject().parent()) holder->SetActive(false);
  }
  return true;
}

// Picks the wave table by mode. Campaign and tournament pass the map id to the reader, while hero
// trial and challenge use the data id as an index into their own lists. Other modes have nothing
// to read and succeed.
bool GameController::ReadDataMap() {
  auto& reader = ReadMapData::Instance();
  auto& store = Data::BaseData::Instance();
  const int id = StartGameData::selectedMapId();
  const int dataId = StartGameData::selectedMapDataId();
  auto at = [](const std::vector<TextAssetRef>& list, int i) {
    // An index outside the list gives an empty reference in place of a read past the end: with 5
    // tables, both -1 and 5 do so. Accepting or refusing it is left to the reader.
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : TextAssetRef();
  };
  GameData::Instance();  // the reader writes into this battle's state
  switch (Mode()) {
    case GameMode::CAMPAIGN: return reader.StartReadMap(id);
    case GameMode::TOURNAMENT: return reader.ReadMapTournament(id);
    case GameMode::HERO_TRIAL: return reader.StartReadMap(at(store.trialhero_map_data, dataId));
    case GameMode::CHALLENGE: return reader.StartReadMap(at(store.chanllenge_map_data, dataId));
    default: return true;
  }
}

void GameController::OnFinishReadingMapData() { GameData::Instance().Init(); }

// Announces each selected hero, places it and activates it, then hides the buttons that got no
// hero. Without a HUD it returns before placing any.
void GameController::HandleFinishLoadHeroData() {
  std::vector<engine::GameObject*> points;
  if (auto* map = Map::MapController::Instance) CollectTagged(map->gameObject(), TagConstants::HERO_POINT, points);
  UIManager* hud = managerUI.Get();
  if (!hud) return;
  const auto& heroes = StartGameData::selectedHeroes();
  for (size_t i = 0; i < heroes.size(); ++i) {
    BaseUnit* hero = BattleHooks::heroPool ? BattleHooks::heroPool->GetHero(heroes[i]) : nullptr;
    IBattleHero* view = BattleHooks::Hero(hero);
    if (!view) {
      Log::Warning("[GamePlay] no hero " + std::to_string(heroes[i]) + "; slot skipped");
      continue;
    }
    // Raised before the hero is placed. HandleNewHeroSpawned takes the first free button for it,
    // so buttons fill in selection order.
    EventManager::OnNewHeroSpawned(hero);
    if (!points.empty()) {
      // Heroes beyond the number of points share point 0: with 3 heroes and 2 points, the third
      // stands there. The random shift of up to 0.3 on each axis keeps them from standing on
      // exactly the same spot.
      const engine::Vec3 p = points[i < points.size() ? i : 0]->transform().position();
      const float a = RandomUtils::Range(0.0f, 0.3f), b = RandomUtils::Range(0.0f, 0.3f);
      // Depth is a tenth of the height, shift included: a hero at y 5 gets z 0.5. Changing y
      // without z would break that relation.
      view->SetPosition({p.x + a, p.y + b, (p.y + b) / 10});
    }
    view->SetActive(true);
    view->InitHero(true);
  }
  for (HeroButton* button : hud->listBtnHero) {
    if (!button || button->myHero) continue;
    button->gameObject().SetActive(false);
    if (button->mySkill) button->mySkill->gameObject().SetActive(false);
  }
}

void GameController::HandleNewHeroSpawned(BaseUnit* unit) {
  IBattleHero* view = BattleHooks::Hero(unit);
  UIManager* hud = managerUI.Get();
  if (!view || !hud) return;
  for (HeroButton* button : hud->listBtnHero) {
    // A button with a hero is taken. The loop returns after filling one, and when none is free the
    // hero simply gets no button.
    if (!button || button->myHero) continue;
    button->SetHero(unit);
    view->BindButtons(button, button->mySkill.Get());
    button->gameObject().SetActive(true);
    return;
  }
}

// ---- gold, lives, kills ----

void GameController::HandleNewEnemySpawned(BaseEnemy* enemy) {
  // Counted before the enemy is looked up. The gate and kill handlers lower the count before their
  // lookup too, so an enemy the hooks do not recognise still balances out.
  ++activeEnemy;
  const IBattleEnemy* e = BattleHooks::Enemy(enemy);
  // An id outside the table is counted in activeEnemy but not by type; the range test guards the
  // index.
  if (e && waveController && e->Id() >= 0 && e->Id() < static_cast<int>(waveController->mapCheckEnemy.size()))
    ++waveController->mapCheckEnemy[static_cast<size_t>(e->Id())];
}

void GameController::HandleEnemyPassGate(BaseEnemy* enemy) {
  --activeEnemy;
  const IBattleEnemy* e = BattleHooks::Enemy(enemy);
  GameData& data = GameData::Instance();
  // Lives fall by the enemy's cost, not by one: 2 lives less a cost of 3 is a defeat. If lives
  // remain, the enemy leaving may have emptied the field, hence the victory check in the other
  // branch.
  data.SetCurrentHealth(data.CurrentHealth() - (e ? e->Cost() : 0));
  if (data.CurrentHealth() <= 0)
    NoteDefeat();
  else
    NoteVictory();
  if (e && waveController && e->Id() >= 0 && e->Id() < static_cast<int>(waveController->mapCheckEnemy.size()))
    --waveController->mapCheckEnemy[static_cast<size_t>(e->Id())];
}

void GameController::HandleUnitKillAnEnemy(BaseEnemy* enemy, BaseUnit*) {
  --activeEnemy;
  // Follows the decrement, so the check sees the field without this enemy, and precedes the
  // lookup, so it also happens for an enemy the hooks do not know.
  NoteVictory();
  const IBattleEnemy* e = BattleHooks::Enemy(enemy);
  if (!e) return;
  GameData& data = GameData::Instance();
  data.SetGold(data.Gold() + e->GoldDrop());
  if (PlaysAMap(Mode()) && RandomUtils::Range(0, 100) < e->ChanceDropGem()) {
    // A drop is never negative: the table's centre may sit at 0 or 1.
    const int n = std::max(0, RandomUtils::Range(e->GemDrop() - 2, e->GemDrop() + 2));
    // With a GemDrop of 1 the range starts at -1, and such a draw counts as 0. The sum stays in
    // GameData until IEEndGame copies it into the record.
    data.gem += n;
    if (n > 0 && BattleHooks::effects) {
      const engine::Vec3 p = e->Position(), o = e->EffectPoint();
      BattleHooks::effects->ShowCounter({p.x + o.x, p.y + o.y, p.z + o.z}, n, false);
    }
  }
  if (BattleHooks::effects) BattleHooks::effects->ShowEffect(kKillEffect, e->Position(), 0);
  if (waveController && e->Id() >= 0 && e->Id() < static_cast<int>(waveController->mapCheckEnemy.size()))
    --waveController->mapCheckEnemy[static_cast<size_t>(e->Id())];
}

void GameController::HandleNewTowerBuilt(BaseTower* tower) {
  const IBattleTower* t = BattleHooks::Tower(tower);
  if (!t) return;
  GameData& data = GameData::Instance();
  // Takes the price without comparing it with the gold held; whether the player can afford the
  // tower must be settled before the event is raised.
  data.SetGold(data.Gold() - t->Cost());
  if (SoundManager::Instance) SoundManager::Instance->PlayTowerBuild();
}

void GameController::HandleSellTower(BaseTower* tower) {
  const IBattleTower* t = BattleHooks::Tower(tower);
  if (!t) return;
  GameData& data = GameData::Instance();
  // Before the first wave a sale gives back all the tower took, upgrades and skills included.
  const TowerPointController* point = t->Point();
  // A tower built for 70 and upgraded for 110 returns 180 before the first wave, and its SellValue
  // afterwards. Without a point there is no record of the spending, so the tower's own cost is
  // used.
  const int refund = data.CurrentWave() <= 0 ? (point ? point->spent : t->Cost()) : t->SellValue();
  data.SetGold(data.Gold() + refund);
  if (SoundManager::Instance) SoundManager::Instance->PlayTowerSell();
}

void GameController::HandleUpgradeSkill(Skill::BaseSkill* skill, int level) {
  IBattleUnits* units = BattleHooks::units;
  if (!units || !skill) return;
  GameData& data = GameData::Instance();
  data.SetGold(data.Gold() - units->SkillPrice(skill, level));
}

// ---- start-wave buttons ----

void GameController::HandleWhenButtonPressed(Map::StartWaveButton* button) {
  if (!button || !managerUI) return;
  const engine::Vec2 s = button->ScreenPosition();
  // The first press only shows what comes through this button's gates; the wave starts on
  // confirmation.
  managerUI->ShowWaveInfo({s.x, s.y, 0}, button->Gates);
}

void GameController::HandleWhenStartButtonUnconfirmed(Map::StartWaveButton*) {
  if (managerUI) managerUI->HideWaveInfo();
}

// Starts the next wave and pays for the seconds the player did not wait. The wave number is raised
// before StartWave, so code that runs inside it already sees the new one.
void GameController::HandleWhenStartButtonConfirmed(Map::StartWaveButton* button) {
  GameData& data = GameData::Instance();
  WaveController* waves = waveController.Get();
  if (!waves) return;
  // No wave out of turn: none after the last, none while one still spawns.
  if (data.CurrentWave() >= data.TotalWave || !waves->IsOutOfEnemyAllGate()) {
    Log::Info("[GamePlay] start button ignored: no wave to start now");
    return;
  }
  // The countdown has to go first, or it could go on to start a wave on top of this one.
  engine().routines().KillRoutines(WaveController::kWaitTag);
  // CurrentWave counts waves started while StartWave takes an index from 0: on the first start w
  // is 0, CurrentWave becomes 1 and wave 0 is sent.
  const int w = data.CurrentWave();
  data.SetCurrentWave(w + 1);
  waves->StartWave(w);
  if (managerUI) managerUI->HideWaveInfo();
  const int remain = waves->timeRemain;
  if (remain >= 1) {
    // With 12 seconds left and a bonus of 2 per second, the player gets 24 gold. The payment does
    // not depend on the button or the effects being present; only the counter does.
    data.SetGold(data.Gold() + remain * goldBonusPerSec);
    if (BattleHooks::effects && button) {
      const engine::Vec2 s = button->ScreenPosition();
      engine::Vec3 at{s.x, s.y, 0};
      // The counter is placed in the world, so the button's screen position is converted when a
      // camera exists and used as it is otherwise.
      if (auto* camera = CameraController::Instance; camera && camera->myCamera)
        at = camera->myCamera->ScreenToWorldPoint(at);
      BattleHooks::effects->ShowCounter(at, remain * goldBonusPerSec, true);
    }
  }
  EventManager::OnIsNextWaveCalledEarly(remain);
}

// ---- the end ----

void GameController::UpdateUI(bool isVictory) {
  DecideEnd();  // an end the frame already had came first
  EndOnce(isVictory);
}

void GameController::EndOnce(bool isVictory) {
  if (isEndGame_ || BattleScreens::Get().IsSceneInAnyStack("RewardPopupScene")) return;
  // Set before the coroutine starts, because its first act is to wait a frame and another end
  // could be asked for in the meantime.
  isEndGame_ = true;
  StartCoroutine(IEEndGame(isVictory));
}

int GameController::GetStars(bool isVictory) const {
  if (Mode() == GameMode::CHALLENGE) return GetChallengeStar(isVictory);
  const GameData& data = GameData::Instance();
  const int lives = data.CurrentHealth();
  // Thresholds are tried from the higher down, and the lowest result is 1. Difficulty then shifts
  // the result by 3 per step: enough lives for 2 stars at difficulty value 1 gives 2 + 3 = 5.
  const int stars = lives >= data.rate3Star ? 3 : lives >= data.rate2Star ? 2 : 1;
  return stars + static_cast<int>(StartGameData::selectedDifficulty()) * 3;
}

// Starts from the full count for the difficulty and takes one star off per condition missed. With
// a maximum of 3, difficulty value 1 and two misses, that is 3 * 2 - 2 = 4. A defeat gives 0, and
// a map without a challenge row keeps the full count.
int GameController::GetChallengeStar(bool isVictory) const {
  if (!isVictory) return 0;
  int stars = Data::BaseData::Instance().configMap.MaxNumberStarNormal *
              (1 + static_cast<int>(StartGameData::selectedDifficulty()));
  auto row = FindChallengeData(StartGameData::selectedMapId());
  MapDataUse use;
  CheckConditionService::Instance().GetConditionData(use);
  if (row) {
    for (const auto& condition : row->Conditions())
      if (!IsPass(condition, use)) --stars;
  } else {
    Log::Warning("[Chalenge] Condition not found");
  }
  Log::Info("[Challenge] star is: " + std::to_string(stars));
  return stars;
}

// Announces the end, lets listeners have a frame, and only then reads stars, heroes and gems into
// the record.
engine::Routine GameController::IEEndGame(bool isVictory) {
  co_await engine::NextFrame{};
  EventManager::OnFinishGame(isVictory);
  co_await engine::NextFrame{};
  auto record = std::make_shared<RewardGamePlayData>();
  record->numberStar = GetStars(isVictory);
  record->isVictory = isVictory;
  if (UIManager* hud = managerUI.Get()) {
    for (HeroButton* button : hud->listBtnHero) {
      const IBattleHero* hero = button ? BattleHooks::Hero(button->myHero) : nullptr;
      // Heroes are collected through their buttons, so one that got no button is absent from the
      // record and its progress is not saved.
      if (hero) record->listHero.push_back({hero->Id(), hero->Exp(), hero->Level()});
    }
  }
  record->gem = GameData::Instance().gem;
  record->mapId = StartGameData::selectedMapId();
  // The record owns this callback, so capturing a shared pointer would make it keep itself alive
  // for good. If the record is gone when the callback runs, SaveDataEndGame receives null.
  std::weak_ptr<RewardGamePlayData> weak = record;
  record->callback = [weak](PopupCallbackType type) {
    auto data = weak.lock();
    GamePlayUtils::SaveDataEndGame(type, data.get());
  };
  result_ = record;
  engine().routines().Run(IEShowRewardScene());
}

engine::Routine GameController::IEShowRewardScene() {
  // Runs on the tagged scheduler: it must not touch this controller after a wait
  // without checking that the battle scene is still there.
  engine::Handle<GameController> self(this);
  // The routine holds its own share, so the record survives the wait even if the controller and
  // its result_ do not.
  std::shared_ptr<RewardGamePlayData> record = result_;
  const GameMode mode = Mode();
  IBattleScreens& screens = BattleScreens::Get();
  screens.Close();
  screens.ShowLoading();
  // Progress made in a hero trial is not written to the profile.
  if (mode != GameMode::HERO_TRIAL) SaveHeroData(*record);
  if (IBattleProfile* profile = BattleProfile::profile) record->previousStar = profile->MapStar(record->mapId);
  // A raw pointer is handed over, so the record stays valid through the shared pointers held here,
  // in result_ and later by the popup.
  GamePlayUtils::SetData(record.get());
  const float delay = Map::MapController::Instance ? Map::MapController::Instance->timeDeplayEndGame : 2;
  co_await Wait::WaitUtils::Wait(delay);
  // If the battle scene went away during the delay, no result screen is opened over whatever
  // replaced it.
  if (!self) co_return;
  IBattleScreens& after = BattleScreens::Get();
  after.HideLoading(false);
  if (auto* camera = CameraController::Instance) camera->SetCanZoomCamera(false);
  switch (mode) {
    case GameMode::CAMPAIGN: {
      // Listeners get a copy of the record, while the popup below gets the shared one.
      EventDispatcherExtension::PostEvent(self.Get(), EventID::FINISH_CAMPAIGN, std::any(*record));
      const auto levelled = GetHeroMaxLevelUpInGame(record->listHero, self->heroesPrevious);
      if (levelled.empty()) {
        after.PopUp("RewardPopupScene", std::any(record));
        break;
      }
      // The level-up screen receives the reward screen as its next step. Capturing the record by
      // value keeps it alive until that step runs.
      std::function<void()> then = [record] { BattleScreens::Get().PopUp("RewardPopupScene", std::any(record)); };
      after.PopUp("HeroLevelUpScene", std::any(std::make_pair(levelled, then)));
      break;
    }
    case GameMode::TOURNAMENT: {
      ITournamentMode* scorer = BattleHooks::tournament;
      if (!scorer) {
        Log::Warning("[GamePlay] no tournament scorer; no tournament result");
        after.GoHome();
        break;
      }
      const std::any result = scorer->GetResultEndGameData();
      EventDispatcherExtension::PostEvent(self.Get(), EventID::TOURNAMENT_RESULT, result);
      after.PopUp("TournamentResultScene", result);
      break;
    }
    case GameMode::HERO_TRIAL:
    case GameMode::CHALLENGE: after.PopUp("RewardPopupScene", std::any(record)); break;
    default: break;
  }
}

void GameController::SaveHeroData(const RewardGamePlayData& data) {
  IBattleProfile* profile = BattleProfile::profile;
  if (!profile) return;
  for (const HeroProgress& hero : data.listHero) {
    float exp = 0;
    int level = 0;
    if (!profile->GetHero(hero.id, exp, level)) {
      Log::Warning("[GamePlay] the profile has no hero " + std::to_string(hero.id) + "; not saved");
      continue;
    }
    // Experience and level each keep the higher value, so a battle cannot lower the profile: a
    // stored level 7 stays 7 when the record says 6.
    profile->SetHero(hero.id, std::max(exp, hero.Exp), std::max(level, hero.Level));
  }
}

// Picks the heroes that reached the level cap in this battle. With a cap of 10, going from 9 to 10
// counts, but 8 to 9 and 10 to 10 do not. A hero missing from the earlier list is never picked.
std::vector<HeroProgress> GameController::GetHeroMaxLevelUpInGame(const std::vector<HeroProgress>& listHero,
                                                                 const std::vector<HeroProgress>& previous) {
  std::vector<HeroProgress> levelled;
  // Without a LockScene the cap is 0, which no hero that rose from level 0 or higher can equal, so
  // the list is empty.
  const int cap = LockScene::Instance ? LockScene::Instance->LimitMaxLevelHero : 0;
  for (const HeroProgress& hero : listHero) {
    const bool rose = std::any_of(previous.begin(), previous.end(), [&](const HeroProgress& p) {
      return p.id == hero.id && p.Level < hero.Level;
    });
    if (rose && hero.Level == cap) levelled.push_back(hero);
  }
  return levelled;
}

}  // namespace Gameplay
