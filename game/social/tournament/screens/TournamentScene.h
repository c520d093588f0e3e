// The tournament's main screen ("TournamentScene", from the world map's
// tournament button) and its ranking lists. Opening it runs a chain before
// anything shows: the saved state, a connection, the client version, the
// platform login, a ranking name (the set-name popup) and the configuration;
// then it shows the tier, the season label and the time left, the energy,
// four ranking tabs (group, season, two grand-season lists) and the buttons
// Play, Collect, Rewards, Rules and Comments. Shown again within the same
// season it only reloads its lists. Main thread only.
//
// Each tab (TournamentContentUI) asks for its ranking when first chosen and
// keeps its rows; the player's own row is found by name, or for the season
// and grand lists estimated below the shown rows. Names and countries from
// the server are drawn as plain text; a country that is not two letters
// shows the placeholder flag.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RecyclingList.h"
#include "game/battle/hooks/BattleProfile.h"
#include "game/foundation/shell/SSController.h"
#include "game/social/tournament/records/TournamentRecords.h"

namespace engine {
class Engine;
class GameObject;
class Image;
class Text;
}  // namespace engine
class CheckWaitConnect;
class ShopTabbarWidget;

namespace Tournament {

// A flag drawn as a tile: the country code on a coloured badge.
class FlagTileUI final : public engine::ComponentT<FlagTileUI> {
 public:
  engine::Handle<engine::Text> code;
  engine::Handle<engine::Image> face;
  std::string country;  // the code shown; empty for the placeholder
  void SetCountry(const std::string& code);
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// One ranking row (and the own-row holder).
class TournamentItemUI final : public engine::ComponentT<TournamentItemUI, engine::RecyclingListCell> {
 public:
  engine::Handle<engine::Text> rankLb, nameLb, waveLb, scoreLb, eloLb;
  engine::Handle<FlagTileUI> countryImg;
  engine::Handle<engine::Image> RankImg;
  std::vector<engine::Handle<engine::Image>> heroImgs;
  engine::Handle<engine::GameObject> seasonGo, grandSeasonGo;

  void SetData(const TournamentItem& data, std::int64_t order);
  void SetData(const TournamentItem& data, std::int64_t order, RankType type);
  void SetData(const TournamentItem& data);
  void SetData(const TournamentGrandItem& data, std::int64_t order);
  void SetActive(bool isActiveSeason);
  static std::string OrderText(std::int64_t order);
  // Named so that a copied cell points at its own parts.
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void SetHeroes(const std::vector<int>& heroes);
  void SetRankIcon(int rank);
};

// One ranking tab.
class TournamentContentUI final : public engine::ComponentT<TournamentContentUI>, public engine::IRecyclingListSource {
 public:
  using Row = std::variant<TournamentItem, TournamentGrandItem>;

  int index = 0;
  std::function<void(const RankUserData&)> RankingCallback;
  engine::Handle<engine::RecyclingList> scroller;
  engine::Handle<TournamentItemUI> cellTemplate;
  engine::Handle<TournamentItemUI> OwnerItem;
  engine::Handle<engine::GameObject> listArea;
  float heightItem = 80;
  static inline int IndexCurrent = -1;
  std::optional<std::vector<Row>> data;
  RankType rankType = RankType::None;
  std::int64_t groupIndex = -1, seasonIndex = -1, grandseasonIndex = -1;

  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void OnTabbarChanged(int tab);
  void HandleRanking(const std::optional<std::string>& text);
  void LoadUI();
  void ReloadUI();
  void ClearData() { data.reset(); }
  static void ResetCacheIndex() { IndexCurrent = -1; }
  void SetPlayerGroupData(std::vector<TournamentItem>& rows);
  void SetPlayerSeasonData(std::vector<TournamentItem>* rows);
  void UpdatePlayerGrandSeasonData(std::vector<TournamentGrandItem>* rows);
  void ShowOwnerSeasonItem();
  void ShowOwnerGrandSeasonItem();
  void OnDisable() override;

  int GetNumberOfCells(engine::RecyclingList& list) override;
  float GetCellViewSize(engine::RecyclingList& list, int dataIndex) override;
  engine::RecyclingListCell& GetCellView(engine::RecyclingList& list, int dataIndex, int cellIndex) override;

 private:
  bool waiting_ = false;
};

class TournamentScene final : public engine::ComponentT<TournamentScene, SSController> {
 public:
  static constexpr const char* kName = "TournamentScene";

  engine::Handle<engine::Text> RankLb, SeasonLb, TimeReamainLb, EnergyLb;
  engine::Handle<engine::GameObject> fillAmountTimeRemainImg;
  engine::Handle<engine::Image> RankImg;
  engine::Handle<CheckWaitConnect> checkWaitConnect;
  engine::Handle<ShopTabbarWidget> tabbarWidget;
  std::vector<engine::Handle<TournamentContentUI>> Contents;
  bool isOpen = false;
  bool isRefreshData = false;
  int seasonCurrent = 0;
  std::string formatDay, formatHour, formatMinutes, formatSeconds;

  static void RegisterScene(engine::Engine& engine);

  void Start() override;
  void OnDestroy() override;
  void OnShow() override;
  void OnHide() override;

  void LoginStep();
  void NameStep();
  void RequestConfig();
  void LoadUI();
  void ShowTimeRemain();
  void IncrementTime() { ShowTimeRemain(); }
  void SetHeader(const RankUserData& rank);
  void GetAndUpdateNotifyReceive();
  void UpdateNotifyReceive();
  void ShowEnergyUI();
  void OnClickPlay();
  void OnClickCollect();
  void SetReward(const std::vector<int>& rewardsId);
  void OnClickRewards();
  void OnClickRules();
  void OnClickComments();
  void ReloadUI();
  void PlayGame(Gameplay::PopupCallbackType type);
  // Closes the screen; `then` runs once it is closed.
  void CloseThen(std::function<void()> then);

 private:
  void HandleRestoreData() { isRefreshData = true; }
  void Listen();
  void ShowClaimed(const std::vector<TournamentConfig::Reward>& rewards);
};

}  // namespace Tournament
