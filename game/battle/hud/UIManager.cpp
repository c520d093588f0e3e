/*
 * Turns camera taps, battle events and unit selection into HUD changes. One state value decides
 * what a tap means: the tap handler acts on it and then returns it to FREE, while opening a panel
 * sets it from that panel's own type. Rally and target taps also start a short lock during which
 * no panel opens. The shown unit is watched through the unit hook, so its changes refresh one
 * reused stats record and its death comes back as a deselect event. Awake joins the data and
 * selection events, Start the camera's, and OnDestroy leaves them again.
 */
#include "game/battle/hud/UIManager.h"

#include <algorithm>
#include <any>
#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/hooks/BattleScreens.h"
#include "game/battle/hud/CameraController.h"
#include "game/battle/hud/WaveInfoManager.h"
#include "game/battle/state/CheckConditionService.h"
#include "game/battle/state/GameData.h"
#include "game/battle/state/StartGameData.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/text/DescriptionUtils.h"
#include "game/foundation/text/LocalizeUtils.h"

namespace Gameplay {

namespace {
constexpr float kLockSeconds = 0.05f;
constexpr const char* kDamageIcon = "UI/Battle/stat_damage";
constexpr const char* kMagicDamageIcon = "UI/Battle/stat_magic_damage";

// Without a camera the point comes back unchanged, still in screen units.
engine::Vec3 ToWorld(engine::Vec3 screen) {
  auto* camera = CameraController::Instance;
  engine::Camera* cam = camera ? camera->myCamera.Get() : nullptr;
  return cam ? cam->ScreenToWorldPoint(screen) : screen;
}

// The whole part of a stat, toward zero (kept inside the integer range).
long long Whole(float v) {
  // Only NaN differs from itself. It would fail both range tests below and reach the cast, which
  // is undefined for it.
  if (!(v == v)) return 0;
  // Casting a float beyond the range of long long is undefined. That range ends near 9.22e18, so
  // larger values are pinned before the cast.
  if (v >= 9.0e18f) return 9'000'000'000'000'000'000LL;
  if (v <= -9.0e18f) return -9'000'000'000'000'000'000LL;
  return static_cast<long long>(v);
}

// The panel's texts change in fights: they are formatted on the stack and
// copied into the text's own buffer, which keeps its capacity.
template <class... Args>
void Write(engine::Text* text, const char* format, Args... args) {
  if (!text) return;
  char buffer[64];
  const int n = std::snprintf(buffer, sizeof buffer, format, args...);
  if (n < 0) return;
  // snprintf returns the length the full text would have had. For a 70-character result the min
  // gives 63, the characters that fit before the terminator, so the view stays inside the buffer.
  text->SetText(std::string_view(buffer, static_cast<size_t>(std::min<int>(n, sizeof buffer - 1))));
}

bool IsTestBuild() { return LockScene::Instance && LockScene::Instance->IsTest; }

void Show(engine::GameObject* row, bool shown) {
  if (row) row->SetActive(shown);
}

// A ray of no direction is a point test.
bool Hits(engine::Engine& e, engine::Vec3 p, uint32_t mask) {
  return e.Service<engine::PhysicsWorld>().OverlapPoint({p.x, p.y}, mask) != nullptr;
}
}  // namespace

// Each Add here or in Start has its Remove in OnDestroy; a new subscription needs both.
void UIManager::Awake() {
  Instance = this;
  GameData::OnGoldChange.Add(this, &UIManager::HandleOnGoldChange);
  GameData::OnHealthChange.Add(this, &UIManager::HandleOnHealthChange);
  GameData::OnWaveChange.Add(this, &UIManager::HandleOnWaveChange);
  EventManager::SelectUnit.Add(this, &UIManager::HandleSelectUnit);
  EventManager::DeselectUnit.Add(this, &UIManager::HandleDeselectUnit);
  CheckShowChallengeButton();
}

void UIManager::Start() {
  // The camera must have set its Instance by now, as this is the one place that subscribes to it.
  if (auto* camera = CameraController::Instance) {
    camera->OnTap.Add(this, &UIManager::CameraController_Instance_OnTap);
    camera->OnCameraMove.Add(this, &UIManager::CameraController_Instance_OnCameraMove);
    camera->OnCameraZoom.Add(this, &UIManager::CameraController_Instance_OnCameraZoom);
  }
  EventManager::RallyDone.Add(this, &UIManager::EventManager_RallyDone);
  EventManager::TargetDone.Add(this, &UIManager::EventManager_TargetDone);
}

void UIManager::OnDestroy() {
  // Ends the watch on the shown unit, which was registered with this object as the watcher.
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
  // Cleared only while it still points here, so a newer manager that has taken the slot keeps it.
  if (Instance == this) Instance = nullptr;
}

void UIManager::SetUIState(UI_STATE state) {
  // Stored before the event goes out, so listeners that read myUIState see the new value.
  state_ = state;
  EventManager::OnUIStateChanged();
}

// A locked HUD or a null panel leaves the open one alone. Otherwise the old panel is closed
// without posting FREE, and currentUI and the state are set before Open runs, so code inside Open
// already sees both.
void UIManager::TryOpenUI(UIGameplay* ui) {
  if (isLock || !ui) return;
  CloseCurrentUI(false);
  currentUI = ui;
  SetUIState(ui->GetUIType());
  ui->Open();
}

// With isFree false the state is left for the caller to set. currentUI is cleared last and still
// names the closed panel while Close and the state event run.
void UIManager::CloseCurrentUI(bool isFree) {
  if (currentUI) currentUI->Close();
  if (isFree) SetUIState(UI_STATE::FREE);
  currentUI = nullptr;
}

void UIManager::CameraController_Instance_OnCameraMove() {
  // Only a SOFT panel yields to camera movement; a NORMAL one stays. Neither the state nor
  // currentUI changes here, so the next move may call Close on the same panel again, which
  // UIGameplay requires to work.
  if (state_ == UI_STATE::SOFT && currentUI) currentUI->Close();
}

void UIManager::CameraController_Instance_OnTap(engine::Vec3 screenPoint) {
  const engine::Vec3 p = ToWorld(screenPoint);
  bool lock = false;
  switch (state_) {
    case UI_STATE::SOFT:
    case UI_STATE::NORMAL:
      // currentUI keeps pointing at the closed panel, and TryOpenUI closes it once more before
      // opening the next.
      if (currentUI) currentUI->Close();
      break;
    case UI_STATE::RALLY: {
      // A rally point needs both walkable ground and a rally area under the same spot. The event
      // goes out either way and carries the verdict.
      const bool ok = Hits(engine(), p, terrain) && Hits(engine(), p, rallyRange);
      EventManager::OnRallyDone(p, ok);
      lock = true;
      break;
    }
    case UI_STATE::SELECT: EventManager::OnDeselectUnit(currentUnit); break;
    case UI_STATE::TARGET:
      // Aiming asks for ground only; rally areas play no part.
      EventManager::OnTargetDone(p, Hits(engine(), p, terrain));
      lock = true;
      break;
    default: break;
  }
  if (lock) {
    isLock = true;
    // Until the timer calls Unlock, TryOpenUI returns early, so a touch that also lands on
    // something that opens a panel opens nothing.
    Invoke::InvokeCallbackUtils::EnsureInstance().Invoke(this, &UIManager::Unlock, kLockSeconds);
  }
  // Comes after the events above: their listeners still read RALLY, SELECT or TARGET, and a state
  // they set themselves is overwritten here.
  SetUIState(UI_STATE::FREE);
}

void UIManager::EventManager_RallyDone(engine::Vec3 position, bool isSuccess) {
  // A refused spot is marked too, with the same effect as a refused target.
  SetEffectOnMap(position, isSuccess ? flagID : invalidID);
}

void UIManager::EventManager_TargetDone(engine::Vec3 position, bool isSuccess) {
  SetEffectOnMap(position, isSuccess ? validID : invalidID);
}

void UIManager::SetEffectOnMap(engine::Vec3 position, int id) {
  // The point's own z is dropped and depth follows y, as for the road points in MapController: y =
  // 2.5 gives z = 0.25.
  if (BattleHooks::effects) BattleHooks::effects->ShowEffect(id, {position.x, position.y, position.y / 10}, 0);
}

void UIManager::LeaveCurrentUnit() {
  if (currentUnit && BattleHooks::units) BattleHooks::units->Unwatch(currentUnit, this);
  currentUnit = nullptr;
}

void UIManager::HandleSelectUnit(BaseUnit* unit) {
  // The panel follows one unit: the one shown before must not close it later.
  LeaveCurrentUnit();
  // Stored before Watch, since OnWatchedUnitChanged ignores reports about a unit other than
  // currentUnit.
  currentUnit = unit;
  if (unit && BattleHooks::units) BattleHooks::units->Watch(unit, this);
  ShowUnitPanel(true);
  // PanelStats fills panel_ and tells whether it could. The null tests come first, so it is asked
  // only about a real unit.
  if (!unit || !BattleHooks::units || !BattleHooks::units->PanelStats(unit, panel_)) {
    // Nothing to show of it: no rows, and nothing left of the unit shown before.
    for (engine::GameObject* row : {health.Get(), damage.Get(), magicDamage.Get(), attackSpeed.Get(), range.Get(),
                                    armor.Get(), magicArmor.Get(), moveSpeed.Get()})
      Show(row, false);
    if (unitName) unitName->SetText({});
    if (unitTag) unitTag->SetText({});
    if (unitIcon) unitIcon->SetSpritePath({});
    return;
  }
  if (unitIcon) unitIcon->SetSpritePath(panel_.avatar);
  if (unitName) unitName->SetText(panel_.name);
  if (unitTag) unitTag->SetText(panel_.tag);
  ShowStats(true);
}

// Writes panel_ into the rows. On selection (true) it also picks the visible rows and icons and
// writes the values that a fight refresh leaves alone; a refresh (false) rewrites only health,
// armour, resistance and close damage.
void UIManager::ShowStats(bool setVisibility) {
  const UnitPanelStats& s = panel_;
  const bool body = s.kind != UnitPanelStats::Kind::Tower;
  if (setVisibility) {
    for (engine::GameObject* row : {health.Get(), armor.Get(), magicArmor.Get(), moveSpeed.Get()}) Show(row, body);
    // The close and the ranged damage each on their row when the unit deals it (the close one at least),
    // pictured by its kind: an archer's arrows are physical damage, a mage's bolts magic.
    Show(damage.Get(), s.maxDamage > 0 || !(s.maxRangedDamage > 0));
    // With close damage 0 and ranged damage up to 12 only this row shows; with both above 0 both
    // show; with both at 0 the close row stands alone.
    Show(magicDamage.Get(), s.maxRangedDamage > 0);
    for (engine::GameObject* row : {attackSpeed.Get(), range.Get()}) Show(row, true);
    if (damageIcon) damageIcon->SetSpritePath(s.magicDamage ? kMagicDamageIcon : kDamageIcon);
    if (magicDamageIcon) magicDamageIcon->SetSpritePath(s.magicRangedDamage ? kMagicDamageIcon : kDamageIcon);
  }
  // A barracks shows its soldier's full values, so no "of" in the health.
  if (s.kind == UnitPanelStats::Kind::Barracks)
    Write(healthText.Get(), "%lld", Whole(s.maxHealth));
  else
    Write(healthText.Get(), "%lld/%lld", Whole(s.health), Whole(s.maxHealth));
  Write(armorText.Get(), "%lld", Whole(s.armor));
  Write(magicArmorText.Get(), "%lld", Whole(s.resistance));
  // Fractions are cut, not rounded: 7.9 and 12.4 read "7 - 12".
  Write(damageText.Get(), "%lld - %lld", Whole(s.minDamage), Whole(s.maxDamage));
  // A refresh stops here, so ranged damage, move speed, range and attack speed keep their texts
  // from the selection.
  if (!setVisibility) return;
  Write(magicDamageText.Get(), "%lld - %lld", Whole(s.minRangedDamage), Whole(s.maxRangedDamage));
  if (IsTestBuild()) {
    Write(moveSpeedText.Get(), "%.2f", static_cast<double>(s.moveSpeed));
    Write(rangeText.Get(), "%.2f", static_cast<double>(s.attackRange));
    Write(attackSpeedText.Get(), "%.2f", static_cast<double>(s.attackSpeed));
  } else {
    if (moveSpeedText) moveSpeedText->SetText(DescriptionUtils::GetMoveText(s.moveSpeed));
    if (rangeText) rangeText->SetText(DescriptionUtils::GetRangeText(s.attackRange));
    if (attackSpeedText) attackSpeedText->SetText(DescriptionUtils::GetAttackSpeedText(s.attackSpeed));
  }
}

// A report about a unit no longer shown is dropped. The rows are not chosen again, so a refresh
// relies on the unit keeping its kind and its types of damage.
void UIManager::OnWatchedUnitChanged(BaseUnit* unit) {
  if (!currentUnit || unit != currentUnit || !BattleHooks::units) return;
  if (BattleHooks::units->PanelStats(currentUnit, panel_)) ShowStats(false);
}

// The argument is ignored: a deselect clears whichever unit is shown.
void UIManager::HandleDeselectUnit(BaseUnit*) {
  LeaveCurrentUnit();
  ShowUnitPanel(false);
}

void UIManager::ShowUnitPanel(bool shown) {
  // A unit may be selected while the panel is covered: its rows are filled all the same and appear
  // once the cover goes.
  if (unitInfo) unitInfo->SetActive(shown && !panelCovered_);
}

void UIManager::SetUnitPanelCovered(bool covered) {
  panelCovered_ = covered;
  // The selection decides, not the earlier visibility, so uncovering with no unit selected keeps
  // the panel hidden.
  ShowUnitPanel(currentUnit != nullptr);
}

void UIManager::OnWatchedUnitKilled(BaseUnit* unit) { EventManager::OnDeselectUnit(unit); }

void UIManager::SetHideBtnSpeedUp(bool isEnable) {
  if (ImgSpeedUp) ImgSpeedUp->gameObject().SetActive(isEnable);
}

void UIManager::UpdateUISpeedUp(int speed) {
  const size_t index = speed == 1 ? 0 : 1;
  // A list too short for the index leaves the picture as it was.
  if (ImgSpeedUp && index < ListSpriteSpeedUp.size()) ImgSpeedUp->SetSpritePath(ListSpriteSpeedUp[index]);
}

void UIManager::CheckShowChallengeButton() {
  // Awake calls this too, but with challengeGo still unset it does nothing, and a later call has
  // to set the visibility.
  if (challengeGo) challengeGo->SetActive(StartGameData::selectedMode() == GameMode::CHALLENGE);
}

// The popup opens in each case; without battle data or rules for the map it gets an empty list and
// a warning is logged.
void UIManager::OnButtonChallengeClick() {
  std::vector<ChallengeRuleItem> items;
  const auto row = FindChallengeData(StartGameData::selectedMapId());
  MapDataUse use;
  if (!CheckConditionService::Instance().GetConditionData(use)) {
    Log::Warning("[Challenge] data check condition null");
  } else if (!row) {
    Log::Warning("[Challenge] no rules for map " + std::to_string(StartGameData::selectedMapId()));
  } else {
    for (const auto& condition : row->Conditions()) {
      const ChallengeConditionType type = condition.ConditionType();
      // The key holds the enum's number, so type 3 looks up "map/challenge_condition_type_3".
      // Renumbering the enum would change which text is found.
      const std::string key = "map/challenge_condition_type_" + std::to_string(static_cast<int>(type));
      ChallengeRuleItem item;
      item.text = type == ChallengeConditionType::POWER_UP || type == ChallengeConditionType::HERO_USE
                      ? LocalizeUtils::GetFormattedText(key, {condition.ConditionValue})
                      : LocalizeUtils::GetText(key);
      item.isPass = IsPass(condition, use);
      item.type = type;
      items.push_back(std::move(item));
    }
  }
  // std::any matches the exact type: the popup has to cast back to std::vector<ChallengeRuleItem>.
  BattleScreens::Get().PopUp("ChallengeRuleScene", std::any(std::move(items)));
}

void UIManager::HandleOnGoldChange() {
  if (textGold) textGold->SetText(std::to_string(GameData::Instance().Gold()));
}

void UIManager::HandleOnHealthChange() {
  if (textHealthStatus) textHealthStatus->SetText(std::to_string(GameData::Instance().CurrentHealth()));
}

void UIManager::HandleOnWaveChange() {
  // After the battle has ended the read-out stays at its last text.
  if (GameController::Instance && GameController::Instance->IsEndGame()) return;
  if (!textWaveStatus) return;
  const GameData& data = GameData::Instance();
  // The counter is 0 before the first wave and is shown as 1, so a ten-wave map reads "1/10" both
  // before and during that wave.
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
  // Serves the left and right borders: px is the horizontal pivot, ex the new x. On a screen 720
  // high, y = 30 moves to 72 with pivot 0, y = 700 moves to 648 with pivot 1, and y = 360 stays,
  // centred.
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
  // At a width of 1280 the right border starts beyond 1152, and the panel is then placed at x =
  // 1177.6 by its right side.
  if (x > 0.9f * W) {
    edge(1, 0.92f * W);
  } else if (x > 0.1f * W) {
    // Away from the side borders the panel moves a tenth of the height toward the middle: of 720,
    // y = 200 becomes 272 and y = 500 becomes 428.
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
  // Kept before the panel test, so the placement can be read even when no panel is set.
  waveInfoPosition = {x, y};
  waveInfoPivot = pivot;
  WaveInfoManager* panel = waveInfo.Get();
  if (!panel) return;
  if (auto* rect = panel->GetComponent<engine::RectTransform>()) {
    rect->SetPivot(pivot);
    rect->SetScreenPosition({x, y});
  }
  panel->gameObject().SetActive(true);
  panel->ShowWaveInfo(gates);
}

void UIManager::HideWaveInfo() {
  if (WaveInfoManager* panel = waveInfo.Get()) panel->gameObject().SetActive(false);
}

}  // namespace Gameplay
