// The crystal mine popup ("CrystalMinePopUp"): the crystals ready out of the
// storage with a bar, the production, the time to full, the next level's
// production and storage with the upgrade price, and the buttons to collect,
// collect double after a video, upgrade with gems and speed a running upgrade
// up by a video. It refreshes every frame while open (a steady frame sets no
// label and allocates nothing).
//
// Every answer is tested again when it comes: a collection takes what is
// ready then (nothing while upgrading or with nothing ready), an upgrade's
// yes pays only when the mine is still at the level asked about, not
// upgrading and the gems are there, so a double tap's second question or a
// late answer pays nothing twice. A collection and its emptied storage, and
// an upgrade and its price, are each one claim (ProfileClaim.h).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/shell/SSController.h"

namespace engine {
class Button;
class Engine;
class GameObject;
class Text;
}  // namespace engine
namespace ResourcesMine {
class CrystalMineData;
}
enum class AdShowResult;

class CrystalMineScene final : public engine::ComponentT<CrystalMineScene, SSController> {
 public:
  // The name the world map and the settings open it by.
  static constexpr const char* kName = SceneNameConstants::CRYSTAL_MINE.data();

  engine::Handle<engine::Text> currentStorage, currentProductionRate, currentMaxStorage, nextProductionRate,
      nextMaxStorage, level, remainingUpgradeTime, upgradePrice, vipBonus, timeToFullMineStorage;
  engine::Handle<engine::GameObject> currentStorageProgress, nextMineStatPanel, upgradingPanel;
  engine::Handle<engine::Button> upgradeButton, decreaseTimeButton, collectButton, collectDoubleButton;

  void OnShow() override;
  void OnHide() override;
  void Update() override;
  void Refresh();
  void SetStorageFillAmount(float current, float target);

  void OnClickCollectButton();
  void OnClickCollectDoubleButton();
  void OnClickUpgradeButton();
  void OnClickUpgradeDecreaseTimeButton();

  void CollectCrystal();
  void CollectDoubleCrystal();
  // False (with its notice) while upgrading or with nothing ready.
  bool TryCollectCrystal();
  // Gives what is ready now (with the VIP bonus; twice when doubled) and empties the storage, as one claim.
  void ShowPopUpAndSaveReward(bool isDouble);
  void UpgradeCrystalMine();

  // The VIP mine percentage of the player's level; 0 at level 0.
  static float VipMinePercent();
  // n with the percentage: n + n x p / 100 in single precision, rounded half to even.
  static int WithVipBonus(int crystals, float percent);

  static void RegisterScene(engine::Engine& engine);

 private:
  void OnUpgradeAnswer(bool yes, int askedLevel);
  void OnSpeedUpVideo(AdShowResult result);
  void OnDoubleVideo(AdShowResult result);
  // What a showing keeps: the words of its labels, the speed-up button's
  // state, and the videos asked for and not answered yet.
  struct Shown {
    std::string levelWord, perHour;
    int speedUpState = -1;
    bool open = false;
    bool awaitingDouble = false;
    bool awaitingSpeedUp = false;
  };
  engine::FreshOnCopy<Shown> shown_;
};
