#include "game/battle/hud/UIManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/hud/CameraController.h"
#include "game/battle/hud/WaveInfoManager.h"
#include "game/battle/state/GameData.h"
#include "game/battle/state/StartGameData.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"

namespace Gameplay {

namespace {
constexpr float kLockSeconds = 0.05f;

engine::Vec3 ToWorld(engine::Vec3 screen) {
  auto* camera = CameraController::Instance;
  engine::Camera* cam = camera ? camera->myCamera.Get() : nullptr;
  return cam ? cam->ScreenToWorldPoint(screen) : screen;
}

// A ray of no direction is a point test.
bool Hits(engine::Engine& e, engine::Vec3 p, uint32_t mask) {
  return e.Service<engine::PhysicsWorld>().OverlapPoint({p.x, p.y}, mask) != nullptr;
}
}  // namespace

void UIManager::Awake() {
  Instance = this;
  GameData::OnGoldChange.Add(this, &UIManager::HandleOnGoldChange);
  GameData::OnHealthChange.Add(this, &UIManager::HandleOnHealthChange);
  GameData::OnWaveChange.Add(this, &UIManager::HandleOnWaveChange);
  EventManager::SelectUnit.Add(this, &UIManager::HandleSelectUnit);
  EventManager::DeselectUnit.Add(this, &UIManager::HandleDeselectUnit);
  if (challengeGo) challengeGo->SetActive(StartGameData::selectedMode() == GameMode::CHALLENGE);
}

void UIManager::Start() {
  if (auto* camera = CameraController::Instance) {
    camera->OnTap.Add(this, &UIManager::CameraController_Instance_OnTap);
    camera->OnCameraMove.Add(this, &UIManager::CameraController_Instance_OnCameraMove);
    camera->OnCameraZoom.Add(this, &UIManager::CameraController_Instance_OnCameraZoom);
  }
  EventManager::RallyDone.Add(this, &UIManager::EventManager_RallyDone);
  EventManager::TargetDone.Add(this, &UIManager::EventManager_TargetDone);
}

void UIManager::OnDestroy() {
  LeaveCurrentUnit();
  GameData::OnGoldChange.Remove(this, &UIManager::HandleOnGoldChange);
  GameData::OnHealthChange.Remove(this, &UIManager::HandleOnHealthChange);
  GameData::OnWaveChange.Remove(this, &UIManager::HandleOnWaveChange);
  EventManager::SelectUnit.Remove(this, &UIManager::HandleSelectUnit);
  EventManager::DeselectUnit.Remove(this, &UIManager::HandleDeselectUnit);
  EventManager::RallyDone.Remove(this, &UIManager::EventManager_RallyDone);
  EventManager::TargetDone.Remove(this, &UIManager::EventManager_TargetDone);
  if (auto* camera = CameraController::Instance) {
    camera->OnTap.Remove(this, &UIManager::CameraController_Instance_OnTap);
    camera->OnCameraMove.Remove(this, &UIManager::CameraController_Instance_OnCameraMove);
    camera->OnCameraZoom.Remove(this, &UIManager::CameraController_Instance_OnCameraZoom);
  }
  if (Instance == this) Instance = nullptr;
}

void UIManager::SetUIState(UI_STATE state) {
  state_ = state;
  EventManager::OnUIStateChanged();
}

void UIManager::TryOpenUI(UIGameplay* ui) {
  if (isLock || !ui) return;
  CloseCurrentUI(false);
  currentUI = ui;
  SetUIState(ui->GetUIType());
  ui->Open();
}

void UIManager::CloseCurrentUI(bool isFree) {
  if (currentUI) currentUI->Close();
  if (isFree) SetUIState(UI_STATE::FREE);
  currentUI = nullptr;
}

void UIManager::CameraController_Instance_OnCameraMove() {
  if (state_ == UI_STATE::SOFT && currentUI) currentUI->Close();
}

void UIManager::CameraController_Instance_OnTap(engine::Vec3 screenPoint) {
  const engine::Vec3 p = ToWorld(screenPoint);
  bool lock = false;
  switch (state_) {
    case UI_STATE::SOFT:
    case UI_STATE::NORMAL:
      if (currentUI) currentUI->Close();
      break;
    case UI_STATE::RALLY: {
      const bool ok = Hits(engine(), p, terrain) && Hits(engine(), p, rallyRange);
      EventManager::OnRallyDone(p, ok);
      lock = true;
      break;
    }
    case UI_STATE::SELECT: EventManager::OnDeselectUnit(currentUnit); break;
    case UI_STATE::TARGET:
      EventManager::OnTargetDone(p, Hits(engine(), p, terrain));
      lock = true;
      break;
    default: break;
  }
  if (lock) {
    isLock = true;
    Invoke::InvokeCallbackUtils::EnsureInstance().Invoke(this, &UIManager::Unlock, kLockSeconds);
  }
  SetUIState(UI_STATE::FREE);
}

void UIManager::EventManager_RallyDone(engine::Vec3 position, bool isSuccess) {
  SetEffectOnMap(position, isSuccess ? flagID : invalidID);
}

void UIManager::EventManager_TargetDone(engine::Vec3 position, bool isSuccess) {
  SetEffectOnMap(position, isSuccess ? validID : invalidID);
}

void UIManager::SetEffectOnMap(engine::Vec3 position, int id) {
  if (BattleHooks::effects) BattleHooks::effects->ShowEffect(id, {position.x, position.y, position.y / 10}, 0);
}

void UIManager::LeaveCurrentUnit() {
  if (currentUnit && BattleHooks::units) BattleHooks::units->Unwatch(currentUnit, this);
  currentUnit = nullptr;
}

void UIManager::HandleSelectUnit(BaseUnit* unit) {
  // The panel follows one unit: the one shown before must not close it later.
  LeaveCurrentUnit();
  currentUnit = unit;
  if (unit && BattleHooks::units) BattleHooks::units->Watch(unit, this);
  if (unitInfo) unitInfo->SetActive(true);
}

void UIManager::HandleDeselectUnit(BaseUnit*) {
  LeaveCurrentUnit();
  if (unitInfo) unitInfo->SetActive(false);
}

void UIManager::OnWatchedUnitKilled(BaseUnit* unit) { EventManager::OnDeselectUnit(unit); }

void UIManager::HandleOnGoldChange() {
  if (textGold) textGold->SetText(std::to_string(GameData::Instance().Gold()));
}

void UIManager::HandleOnHealthChange() {
  if (textHealthStatus) textHealthStatus->SetText(std::to_string(GameData::Instance().CurrentHealth()));
}

void UIManager::HandleOnWaveChange() {
  if (GameController::Instance && GameController::Instance->IsEndGame()) return;
  if (!textWaveStatus) return;
  const GameData& data = GameData::Instance();
  const int w = data.CurrentWave() == 0 ? 1 : data.CurrentWave();
  switch (StartGameData::selectedMode()) {
    case GameMode::CAMPAIGN:
    case GameMode::HERO_TRIAL:
    case GameMode::CHALLENGE: textWaveStatus->SetText(std::to_string(w) + "/" + std::to_string(data.TotalWave)); break;
    case GameMode::TOURNAMENT: textWaveStatus->SetText(std::to_string(w)); break;
    default: break;
  }
}

void UIManager::ShowWaveInfo(engine::Vec3 screenPosition, const std::vector<int>& gates) {
  const auto& app = engine().app();
  const int W = app.screenWidth, H = app.screenHeight;
  float x = screenPosition.x, y = screenPosition.y;
  engine::Vec2 pivot;
  auto edge = [&](float px, float ex) {
    x = ex;
    if (y < 0.1f * H) {
      pivot = {px, 0};
      y = 0.1f * H;
    } else if (y < 0.9f * H) {
      pivot = {px, 0.5f};
    } else {
      pivot = {px, 1};
      y = 0.9f * H;
    }
  };
  if (x > 0.9f * W) {
    edge(1, 0.92f * W);
  } else if (x > 0.1f * W) {
    if (y < static_cast<float>(H / 2)) {
      pivot = {0.5f, 0};
      y += static_cast<float>(H / 10);
    } else {
      pivot = {0.5f, 1};
      y -= static_cast<float>(H / 10);
    }
  } else {
    edge(0, 0.08f * W);
  }
  waveInfoPosition = {x, y};
  waveInfoPivot = pivot;
  WaveInfoManager* panel = waveInfo.Get();
  if (!panel) return;
  if (auto* rect = panel->GetComponent<engine::RectTransform>()) {
    rect->SetPivot(pivot);
    rect->SetAnchoredPosition({x, y});
  }
  panel->gameObject().SetActive(true);
  panel->ShowWaveInfo(gates);
}

void UIManager::HideWaveInfo() {
  if (WaveInfoManager* panel = waveInfo.Get()) panel->gameObject().SetActive(false);
}

}  // namespace Gameplay
