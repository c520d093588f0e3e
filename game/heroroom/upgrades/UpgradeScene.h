// The upgrade screen ("UpgradeScene"): permanent research bought with the
// stars won on the maps, on two tabs (towers and heroes with normal stars,
// power-ups with nightmare stars). The stars left are always the stars
// earned less the levels bought; each tab's label reads left " / " earned.
// Leaving the screen rebuilds every hero's stat cache, and after a purchase
// or reset of this visit also re-applies the research to the next battle's
// towers and power-ups.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/foundation/shell/SSController.h"

namespace engine {
class Button;
class Engine;
class GameObject;
class Image;
class Text;
class ToggleGroup;
}  // namespace engine

namespace HeroRoom {

class IUpgradePanel;
class UpgradePanel;
class UpgradePowerUpPanel;
class UpgradeTowerPanel;

class UpgradeScene final : public engine::ComponentT<UpgradeScene, SSController> {
 public:
  static constexpr const char* kName = "UpgradeScene";
  static constexpr const char* silverStar = "UI/Battle/star_normal";
  static constexpr const char* goldenStar = "UI/Battle/star_nightmare";

  engine::Handle<engine::ToggleGroup> toggleGroup;
  engine::Handle<engine::Image> upgradeIcon, totalStarIcon, upgradeStarIcon;
  engine::Handle<engine::Text> upgradeStarLb, upgradeNameLb, upgradeDetailLb, totalStarLb, unlockPriceLb, crystalLb;
  engine::Handle<engine::Text> starSourceLb;  // what victories the star count is of
  engine::Handle<engine::Button> btnUpgrade, btnReset, btnUnlock;
  engine::Handle<engine::GameObject> starPanel, crystalPanel;
  engine::Handle<UpgradeTowerPanel> upgradeTowerPanel;
  engine::Handle<UpgradePowerUpPanel> upgradePowerUpPanel;
  engine::Handle<engine::GameObject> towerTab, powerTab;

  int selectedTab = 0;
  int countClick = 0;
  bool isRefreshData = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnShow() override;
  void HandleOnRestoreData() {
    isRefreshData = true;
    countClick = 0;
  }

  void SelectTab(int tab);
  void OnCLickBtnUpgrade();
  void OnClickBtnReset();
  void UpdateShowStar();
  void ShowUnlock(int price);
  void HideUnlock();
  UpgradePanel* SelectedPanel() const;

  static void RegisterScene(engine::Engine& engine);

 private:
  void Subscribe();
  bool enabled_ = false;
};

}  // namespace HeroRoom
