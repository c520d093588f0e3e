// The battle HUD's controller: the input state that gives the next
// battlefield tap its meaning (close the open panel, drop the shown unit,
// place a rally point, aim), the one open panel, the short lock after a rally
// or target tap, the gold, lives and wave read-outs, the shown unit's panel
// with its stat rows, the placement of the wave preview, the speed-up
// button's picture and the challenge-rules popup.
//
// Every tap on the battlefield ends in FREE. Opening a panel replaces the
// open one; there is no stack.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/hud/UIGameplay.h"

namespace engine {
class Engine;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Gameplay {

class HeroButton;
class WaveInfoManager;

class UIManager : public engine::ComponentT<UIManager>, public IUnitWatcher {
 public:
  static inline UIManager* Instance = nullptr;

  uint32_t terrain = 0;     // layer mask of the walkable ground
  uint32_t rallyRange = 0;  // layer mask of the rally areas
  int flagID = 0, validID = 0, invalidID = 0;
  engine::Handle<engine::Text> textWaveStatus, textHealthStatus, textGold, unitName, scoreLb;
  engine::Handle<engine::GameObject> unitInfo;
  engine::Handle<engine::Image> unitIcon;
  engine::Handle<engine::Text> unitTag;
  // The stat rows (shown or hidden) and their texts.
  engine::Handle<engine::GameObject> health, damage, magicDamage, attackSpeed, range, armor, magicArmor, moveSpeed;
  engine::Handle<engine::Text> healthText, damageText, magicDamageText, attackSpeedText, rangeText, armorText,
      magicArmorText, moveSpeedText;
  // The close (damage) and ranged (magicDamage) rows' pictures: a blade for
  // physical damage, a bolt for magic.
  engine::Handle<engine::Image> damageIcon, magicDamageIcon;
  // The battle screen's speed button picture, set by whoever builds the
  // button, and its pictures for normal speed (0) and any other (1).
  engine::Handle<engine::Image> ImgSpeedUp;
  std::vector<std::string> ListSpriteSpeedUp{"UI/Battle/speed_x1", "UI/Battle/speed_x2"};
  engine::Handle<WaveInfoManager> waveInfo;
  std::vector<HeroButton*> listBtnHero;
  BaseUnit* currentUnit = nullptr;
  engine::Handle<engine::GameObject> challengeGo;
  bool isLock = false;
  UIGameplay* currentUI = nullptr;

  UI_STATE myUIState() const { return state_; }
  // Stores and posts the change (also when unchanged); opens and closes nothing.
  void SetUIState(UI_STATE state);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Builds the unit panel's icon, tag and stat rows inside unitInfo and gives
  // challengeGo its tap; the scene calls it once it has set both.
  void BuildPanels(engine::Engine& engine);

  void TryOpenUI(UIGameplay* ui);
  void CloseCurrentUI(bool isFree);
  void Unlock() { isLock = false; }
  void SetEffectOnMap(engine::Vec3 position, int id);
  void ShowWaveInfo(engine::Vec3 screenPosition, const std::vector<int>& gates);
  void HideWaveInfo();
  void SetHideBtnSpeedUp(bool isEnable);
  void UpdateUISpeedUp(int speed);
  // The map's challenge rules, each with whether the battle keeps it so far.
  void OnButtonChallengeClick();
  void CheckShowChallengeButton();

  // Tap routing (the camera's events).
  void CameraController_Instance_OnTap(engine::Vec3 screenPoint);
  void CameraController_Instance_OnCameraMove();
  void CameraController_Instance_OnCameraZoom() { CameraController_Instance_OnCameraMove(); }
  void EventManager_RallyDone(engine::Vec3 position, bool isSuccess);
  void EventManager_TargetDone(engine::Vec3 position, bool isSuccess);
  void HandleSelectUnit(BaseUnit* unit);
  void HandleDeselectUnit(BaseUnit* unit);
  void HandleOnGoldChange();
  void HandleOnHealthChange();
  void HandleOnWaveChange();
  void OnWatchedUnitKilled(BaseUnit* unit) override;
  // A hit taken or dealt by the shown unit: its health, armour, resistance and damage again.
  void OnWatchedUnitChanged(BaseUnit* unit) override;
  // The tower info panel covers the unit panel while it shows, so one panel
  // speaks at a time; uncovered, the shown unit's panel comes back.
  void SetUnitPanelCovered(bool covered);

  // Where the preview panel went and which corner it hangs from.
  engine::Vec2 waveInfoPosition;
  engine::Vec2 waveInfoPivot;

 private:
  void LeaveCurrentUnit();
  void ShowStats(bool setVisibility);
  void ShowUnitPanel(bool shown);
  UI_STATE state_ = UI_STATE::FREE;
  bool panelCovered_ = false;
  UnitPanelStats panel_;  // reused: a refresh in a fight allocates nothing
};

}  // namespace Gameplay
