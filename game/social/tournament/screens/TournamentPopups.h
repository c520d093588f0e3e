// The tournament's small screens:
// - "TournamentResultScene", at the end of a tournament battle: shows the
//   result, pays its gems once per battle (kept across retries and showings),
//   raises the best score and sends the result; freezes the battle behind it
//   and goes home when closed.
// - "TournamentRewardsScene": the season rewards by tier and the grand-season
//   rewards by place, in two tabs.
// - "TournamentSetNameScene": the ranking name (4 to 20 characters once
//   trimmed) and the country, the chosen code kept in a field.
// - "TournamentRules": the rules' texts.
// Main thread only.
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/foundation/shell/SSController.h"
#include "game/social/tournament/records/TournamentRecords.h"

namespace engine {
class Engine;
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace engine
class RewardItemUI;
class ShopTabbarWidget;

namespace Tournament {

class FlagTileUI;

struct TournamentSetNameData {
  std::function<void(bool isOk)> callback;
  std::string languageCode;
};

class TournamentResultScene final : public engine::ComponentT<TournamentResultScene, SSController> {
 public:
  static constexpr const char* kName = "TournamentResultScene";

  engine::Handle<engine::Text> WaveLb, EnemiesKilledLb, ScoreLb, BestScoreLb, gemLb;
  std::optional<GamePlayData> data;
  bool isUpdateGem = false;

  static void RegisterScene(engine::Engine& engine);
  void OnSet(const std::any& value) override;
  void OnShow() override;
  void OnHide() override;
  void UpdateData();
  void LoadUI();
  void OnClickBtn();
  // Whether this battle's gems were paid (here or at an earlier showing).
  bool GemsPaid() const;
};

// One reward row: a tier (season tab) or a place range (grand tab), and its tiles.
class TournamentRewardItemUI final : public engine::ComponentT<TournamentRewardItemUI> {
 public:
  std::vector<engine::Handle<RewardItemUI>> listGift;
  engine::Handle<engine::Text> RankNameLb;
  engine::Handle<engine::Image> RankImg;

  void SetData(const std::vector<TournamentConfig::Reward>& list, int rankType);
  void SetData(const std::vector<TournamentConfig::Reward>& list, int starRate, int endRate);
  static std::string PlaceText(int starRate, int endRate);

 private:
  void SetTiles(const std::vector<TournamentConfig::Reward>& list);
};

class TournamentRewardsScene final : public engine::ComponentT<TournamentRewardsScene, SSController> {
 public:
  static constexpr const char* kName = "TournamentRewardsScene";

  std::vector<engine::Handle<TournamentRewardItemUI>> UIItems;
  engine::Handle<engine::GameObject> layout;
  engine::Handle<ShopTabbarWidget> tabbar;
  int grandNumberGift = 8;
  std::optional<std::vector<std::vector<TournamentConfig::Reward>>> list;
  std::optional<std::map<int, std::vector<TournamentConfig::Reward>>> rewards;
  bool rewardsTaken = false;
  std::vector<int> listRate;

  static void RegisterScene(engine::Engine& engine);
  void OnShow() override;
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void LoadUI();
  void LoadGrandUI();
  // The grand-season rows from the configuration: lists by key and the rate bounds.
  static void BuildGrand(const TournamentConfig::GrandReward& grand, int rows,
                         std::vector<std::vector<TournamentConfig::Reward>>& lists, std::vector<int>& rates);

 private:
  bool grandBuilt_ = false;
};

class TournamentSetNameScene final : public engine::ComponentT<TournamentSetNameScene, SSController> {
 public:
  static constexpr const char* kName = "TournamentSetNameScene";

  engine::Handle<engine::InputField> inputField;
  engine::Handle<FlagTileUI> countryCodeImg;
  std::string countryCode;  // the chosen code; empty: the stored one
  std::function<void(bool)> OnClick;
  bool isOk = false;

  static void RegisterScene(engine::Engine& engine);
  void OnSet(const std::any& value) override;
  void OnShow() override;
  void OnHide() override;
  void OnClickCountry();
  void OnClickBtn(bool ok);
  void SetCountry(const std::string& code);

 private:
  bool sending_ = false;
};

class TournamentRules final : public engine::ComponentT<TournamentRules, SSController> {
 public:
  static constexpr const char* kName = "TournamentRules";

  engine::Handle<engine::Text> GrandSeasonLb, LimitItemLb, GroupLb;

  static void RegisterScene(engine::Engine& engine);
  void OnShow() override;
};

}  // namespace Tournament
