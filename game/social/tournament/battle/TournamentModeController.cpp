#include "game/social/tournament/battle/TournamentModeController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/hud/UIManager.h"
#include "game/battle/state/GameData.h"
#include "game/battle/state/StartGameData.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/shell/SSSceneManager.h"
#include "game/profile/net/GameClient.h"
#include "game/profile/net/OverlayUse.h"
#include "game/shop/ShopWidgets.h"
#include "game/social/tournament/service/TournamentService.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/worldmap/hooks/WorldMapHooks.h"

namespace Tournament {

namespace {

TournamentService& Service() { return TournamentService::Instance(); }

// The overlay's longest wait for the start reply: the client's own time-out and a little.
float StartOverlayTimeOut() {
  const float clientTimeOut = GameClient::Instance ? GameClient::Instance->TimeOut() : 10.0f;
  return std::clamp(clientTimeOut, 1.0f, 60.0f) + 2.0f;
}

}  // namespace

TournamentModeController::TournamentModeController()
    : alive_(std::make_shared<TournamentModeController*>(this)) {}

TournamentModeController::~TournamentModeController() {
  RemoveEvent();
  *alive_ = nullptr;
  if (startOverlay_) startOverlay_->Hide();
}

void TournamentModeController::SetScore(float value) {
  score = value;
  ShowScore();
}

void TournamentModeController::ShowScore() {
  ShopWidgets::TextBuffer text;
  text << static_cast<std::int64_t>(std::trunc(score));
  ShopWidgets::SetText(scoreLabel.Get(), text.view());
}

void TournamentModeController::ListenerEvent(bool isActive) {
  RemoveEvent();
  if (!isActive) return;
  EventManager::UnitKillAnEnemy.Add(this, &TournamentModeController::HandleKill);
  EventManager::IsNextWaveCalledEarly.Add(this, &TournamentModeController::HandleNextWave);
  EventManager::FinishGame.Add(this, &TournamentModeController::HandleFinish);
  EventManager::StartGame.Add(this, &TournamentModeController::HandleStart);
  listening_ = true;
}

void TournamentModeController::RemoveEvent() {
  if (!listening_) return;
  listening_ = false;
  EventManager::UnitKillAnEnemy.Remove(this, &TournamentModeController::HandleKill);
  EventManager::IsNextWaveCalledEarly.Remove(this, &TournamentModeController::HandleNextWave);
  EventManager::FinishGame.Remove(this, &TournamentModeController::HandleFinish);
  EventManager::StartGame.Remove(this, &TournamentModeController::HandleStart);
}

void TournamentModeController::Init(bool isActive) {
  if (!scoreLabel) {
    if (Gameplay::GameController* battle = Gameplay::GameController::Instance)
      if (Gameplay::UIManager* hud = battle->managerUI.Get()) scoreLabel = hud->scoreLb;
  }
  if (engine::Text* label = scoreLabel.Get())
    if (engine::GameObject* holder = label->gameObject().parent()) holder->SetActive(isActive);
  if (!isActive) return;
  const TournamentConfig& config = Service().Config();
  scoreCallWaveEarly = config.score ? static_cast<float>(config.score->score_per_second_call_wave_early) : 0.0f;
  listScore.clear();
  listEnemyKill.clear();
  ShopWidgets::SetText(scoreLabel.Get(), "0");
  const int enemies = std::max(0, Data::BaseData::Instance().configGuide.MaxNumberEnemy);
  listScore.reserve(static_cast<std::size_t>(enemies));
  listEnemyKill.reserve(static_cast<std::size_t>(enemies));
  for (int id = 0; id < enemies; ++id) {
    int points = 0;
    if (config.score) {
      auto found = config.score->enemy_score.find(id);
      if (found != config.score->enemy_score.end()) points = found->second;
    }
    listScore.push_back(points);
    listEnemyKill.push_back(0);
  }
}

void TournamentModeController::HandleStart() {
  Log::Info("[TOURNAMENT] Start game tournament");
  SetScore(0);
  timeNextWaveCalledEarly = 0;
  playTime = 0;
  wave = 0;
  canUpdateData = true;
  isEndGame = false;
  warnedUnknownEnemy_ = false;
  listHero = Gameplay::StartGameData::selectedHeroes();
  if (startOverlay_) startOverlay_->Hide();
  startOverlay_ = OverlayUse::Show(StartOverlayTimeOut());
  const bool refusedAtOnce = GameClient::Instance && GameClient::Instance->IsFakeUser();
  std::weak_ptr<TournamentModeController*> alive = alive_;
  std::weak_ptr<OverlayUse> overlay = startOverlay_;
  Service().StartGame(
      [alive, overlay](int status, const std::string& message) {
        if (auto use = overlay.lock()) use->Hide();
        auto self = alive.lock();
        if (!self || !*self || status == 200) return;
        if (SSSceneManager* stack = SSSceneManager::Instance()) stack->GoHome();
        if (!message.empty()) PopUpUtils::ShowNotifyPopup(message);
        else PopUpUtils::ShowNotifyError(status);
      },
      false);
  // The client drops the start of a fake user without a reply: nothing waits for it.
  if (refusedAtOnce && startOverlay_) startOverlay_->Hide();
  WorldMap::WorldMapHooks::LogEvent("tournament_play");
}

void TournamentModeController::Update(float deltaTime) {
  if (deltaTime > 0 && std::isfinite(deltaTime)) playTime += deltaTime;
}

void TournamentModeController::HandleNextWave(int secondsLeft) {
  if (isEndGame) return;
  timeNextWaveCalledEarly += secondsLeft;
  wave += 1;
  // Shown at once: a label that waited for the next kill told the player a stale total.
  SetScore(score + static_cast<float>(secondsLeft) * scoreCallWaveEarly);
}

void TournamentModeController::HandleKill(BaseEnemy* enemy, BaseUnit*) {
  if (!enemy) return;
  HandleKillOfId(enemy->Id());
}

void TournamentModeController::HandleKillOfId(int enemyId) {
  if (isEndGame) return;
  if (enemyId < 0 || enemyId >= static_cast<int>(listEnemyKill.size())) {
    if (!warnedUnknownEnemy_) {
      warnedUnknownEnemy_ = true;
      Log::Warning("[TOURNAMENT] Kill of enemy " + std::to_string(enemyId) + " outside the score table: no score");
    }
    return;
  }
  const auto index = static_cast<std::size_t>(enemyId);
  listEnemyKill[index] += 1;
  SetScore(score + static_cast<float>(listScore[index]));
}

void TournamentModeController::HandleFinish(bool) {
  isEndGame = true;
  if (!canUpdateData) return;
  canUpdateData = false;
  Log::Info("[TOURNAMENT] End game tournament time: " + std::to_string(playTime));
  WorldMap::WorldMapHooks::LogEvent("tournament_score_map", "score", static_cast<double>(score));
}

GamePlayData TournamentModeController::GetResultEndGameData() const {
  GamePlayData data;
  data.SetWave(wave);
  data.SetCallWaveEarlyTime(timeNextWaveCalledEarly);
  data.SetPlayTime(static_cast<int>(std::clamp(std::trunc(playTime), 0.0f, 2.0e9f)));
  data.used_heroes = listHero;
  const float whole = std::trunc(score);
  data.SetScore(whole);
  data.SetBestScore(std::trunc(std::max(Service().Data().BestScore(), whole)));
  int kills = 0;
  for (std::size_t id = 0; id < listEnemyKill.size(); ++id) {
    if (listEnemyKill[id] <= 0) continue;
    data.monster_killed[static_cast<int>(id)] = listEnemyKill[id];
    kills += listEnemyKill[id];
  }
  data.SetEnemyKill(kills);
  data.SetGem(Gameplay::GameData::HasInstance() ? Gameplay::GameData::Instance().gem : 0);
  data.serial = Service().NextRecordSerial();
  return data;
}

// ---- the battle's hook ----

void TournamentBattle::ListenerEvent(bool isActive) {
  if (current_) current_->RemoveEvent();
  if (!isActive) return;
  current_ = std::make_unique<TournamentModeController>();
  current_->ListenerEvent(true);
}

void TournamentBattle::Init(bool isActive) {
  if (current_) current_->Init(isActive);
}

void TournamentBattle::Clear() {
  if (current_) current_->Clear();
}

void TournamentBattle::Update(float deltaTime) {
  if (current_) current_->Update(deltaTime);
}

std::any TournamentBattle::GetResultEndGameData() const {
  if (!current_) return std::any(GamePlayData{});
  return std::any(current_->GetResultEndGameData());
}

}  // namespace Tournament
