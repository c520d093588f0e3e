// The screen "WorldMap", the game's home: one node per campaign map on two
// scrollable theme holders, the side menus to every meta screen, red-dot
// badges and the sale offers. A node tap writes the map and mode into
// StartGameData and opens "SelectHeroScene"; when that closes with Play the
// battle scene loads. The battle's result popup opens "WorldMap" again with
// the battle's RewardGamePlayData: the nodes are redrawn from the profile
// and, after a victory, the view scrolls to the map just played and plays
// its stars. While the first map is neither won nor skipped the world map
// starts the first battle at once (map 0, heroes 0 and 2). GoHome of the
// screen stack returns here.
//
// The badges, buttons and offers are WorldMapButtons.cpp; the scene's
// objects are built by WorldMapScene.cpp from data/config/worldmap-layout.json.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector.h"
#include "game/battle/state/RewardGamePlayData.h"
#include "game/battle/state/StartGameData.h"
#include "game/foundation/shell/SSController.h"

namespace engine {
class Canvas;
class Engine;
class GameObject;
class ScrollRect;
}  // namespace engine
namespace LocalData {
class SaleBundleItemData;
}

class ButtonMapUI;
class WorldmapThemeController;
class WorldmapOtherItemUI;
class WorldmapTournamentItemUI;

class WorldMapController final : public engine::ComponentT<WorldMapController, SSController> {
 public:
  static constexpr const char* kName = "WorldMap";
  static constexpr int kNodesPerTheme = 20;
  static constexpr float kDailyGiftDelay = 0.5f;
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr const char* kDevelopingText = "We are developing new contents. Please wait for new updates!";

  static inline WorldMapController* Instance = nullptr;

  // ---- editor-set objects ----
  engine::Handle<engine::GameObject> btnMapContents0, btnMapContents1;
  engine::Handle<engine::GameObject> startHereGo;
  std::vector<engine::Handle<engine::GameObject>> listMoveLeft, listMoveRight, listMoveTop, listMoveBot;
  engine::Handle<engine::Canvas> worldMapCanvas;
  engine::Handle<engine::ScrollRect> scroll;
  engine::Handle<WorldmapThemeController> themes;
  engine::Handle<WorldmapOtherItemUI> otherItems;
  engine::Handle<engine::GameObject> beginnerPack, expertPack, championBundle;
  engine::Handle<engine::GameObject> adsItem;
  engine::Handle<engine::GameObject> investItem;
  engine::Handle<engine::GameObject> eventBtnGo;  // may be absent
  engine::Handle<WorldmapTournamentItemUI> tournamentItem;

  // ---- state ----
  std::vector<engine::Handle<ButtonMapUI>> listBtnMap;
  engine::Handle<ButtonMapUI> currentMap, newMap;
  std::optional<Gameplay::RewardGamePlayData> data;
  bool isShowCheckIn = true;
  bool canReloadMapUI = true;
  double timeGame = 0;
  int idMapCurrent = -1;
  std::vector<engine::Vec3> _leftPos, _rightPos, _topPos, _botPos;
  bool _initUIPos = false;

  // ---- screen hooks ----
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void OnSet(const std::any& value) override;
  // Slides the side menus in.
  void OnShow() override;
  void OnHide() override;
  void OnBackKeyPressed() override;

  // ---- the road into battle ----
  // The selection popup's close callback: only Play starts the battle.
  void PlayGame(Gameplay::PopupCallbackType type);
  void SelectMap(int id, Gameplay::GameMode mode);
  void OnClickBtnMap(ButtonMapUI& node);

  // ---- nodes and scrolling ----
  void SetMapUI();
  void ScrollToMapId(int idMap);
  void ReloadMapUI(int idMap);
  void ReloadWorldMap();
  // The settings popup's result.
  void HandleReloadWorldmap(Gameplay::PopupCallbackType type);
  void PlayAnimCompleteMap(Gameplay::RewardGamePlayData result);
  void PlayAnimNewMap(Gameplay::PopupCallbackType type);
  // The node of a map index, or null.
  ButtonMapUI* Node(int index) const;

  // ---- side menus ----
  void InitUIPosition();
  void TweenUI();
  void ReSetUI();

  // ---- buttons (WorldMapButtons.cpp) ----
  void OnClickBtnSetting();
  void OnClickBtnFacebook();
  void OnClickBtnRune();
  void OnClickBtnShopScene();
  void OnClickBtnHeroScene();
  void OnClickBtnUpgradeScene();
  void OnClickBtnQuestScene();
  void OnClickBtnEncyclopediaScene();
  void OnClickBtnRollup();
  void OnClickBtnTournament();
  void OnClickBtnSalebundle(int id);
  void OnClickBtnInvest();
  void OnClickBtnVip();
  void OnClickMineBtn();
  void OnClickBtnTrialHero();
  void OnClickBtnEvent();
  void OnClickBtnRewardVideo();

  // ---- badges and offers (WorldMapButtons.cpp) ----
  void UpdateBadge();
  void UpdateBadgeQuest();
  void UpdateBadgeHero();
  void UpdateBadgeUpgrade();
  void UpdateBadgeFacebook();
  void UpdateBadgeSalebundle();
  void UpdateBadgeTournament();
  void UpdateBadgeRewardVideo();
  void UpdateBadgeShop();
  void UpdateBadgeInvest();
  void UpdateBadgeVip();
  void UpdateBadgeTrialHero();
  void UpdateBadgeEvent();
  // Every frame, posted when the value changes (and at each enable), so a steady frame posts nothing.
  void UpdateBadgeCrystalMine();
  void UpdateAllEvent();
  void HandleOnRestoreData();
  // The first of the limited champion rows 5, 3, 4, 2 that is open; -1 when none.
  static int GetOpenSaleBundlLimited();
  static bool CheckOpenSaleBundleLimited(int row);
  // Today's invest payout with `left` payouts left: the row's gifts, saved.
  static void UpdateInvestReceiveData(int left);
  void UpdateInvestReceiveUI(int left);

  static void RegisterScene(engine::Engine& engine);

 private:
  engine::Routine IEReloadMapUI();
  engine::Routine IEFirstFrame();
  void GATournament();
  // The home shield behind added screens sits at the map's canvas order.
  void UpdateHomeShieldOrder();
  void AddCountedScreen(const char* scene, int sessionType);
  void OpenSalebundleRow(const char* scene, const std::shared_ptr<LocalData::SaleBundleItemData>& row);

  int crystalMineBadge_ = -1;
  bool centredResult_ = false;  // this instance's first frame leaves the scroll where a result put it
  bool restoreSubscribed_ = false;
};
