// The tournament's records: the configuration the server sends (and the
// device caches), the saved state (stored key "tournament_config_local"),
// the player's own ranking record, the rows of the ranking lists, and the
// result of one tournament battle. Server and cached records name their
// members by digits, the saved state by letters. They carry no behaviour
// beyond construction, copies and small clamps. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/profile/sections/IData.h"

namespace Tournament {

// A player's tier; None is for the screens only (a row shows its own tier).
enum class RankType { Bronze = 0, Silver, Gold, Platinum, Diamond, Elite, Master, King, None };

struct TournamentConstants {
  static constexpr int NUMBER_SEASON_PER_GRAND_SEASON = 4;
  // The place shown as "N/A".
  static constexpr std::int64_t kUnknownOrder = 9999999999LL;
};

struct TournamentConfig {
  struct Reward {
    int id = 0;
    int type = 0;  // ItemType
    int quantity = 0;
    template <class Fields>
    void JsonFields(Fields& f) {
      f.Field("0", id);
      f.Field("1", type);
      f.Field("2", quantity);
    }
  };
  struct Season {
    int duration = 0;
    int maintenance_duration = 0;
    int number_per_grand_season = 0;
    std::map<int, std::vector<Reward>> rewards;  // by RankType
    std::int64_t tournament_start = 0;
    template <class Fields>
    void JsonFields(Fields& f) {
      f.Field("0", duration);
      f.Field("1", maintenance_duration);
      f.Field("2", number_per_grand_season);
      f.Field("3", rewards);
      f.Field("4", tournament_start);
    }
  };
  struct Player {
    int required_map = 0;
    int number_lives = 0;
    int max_item_usage = 0;
    int map_to_play = 0;
    template <class Fields>
    void JsonFields(Fields& f) {
      f.Field("0", required_map);
      f.Field("1", number_lives);
      f.Field("2", max_item_usage);
      f.Field("3", map_to_play);
    }
  };
  struct Energy {
    int max = 0;
    int usage_per_play = 0;
    int price = 0;
    int reset_duration = 0;
    template <class Fields>
    void JsonFields(Fields& f) {
      f.Field("0", max);
      f.Field("1", usage_per_play);
      f.Field("2", price);
      f.Field("3", reset_duration);
    }
  };
  struct GroupRank {
    int max_player = 0;
    int number_player_rank_up = 0;
    template <class Fields>
    void JsonFields(Fields& f) {
      f.Field("0", max_player);
      f.Field("1", number_player_rank_up);
    }
  };
  struct Score {
    int score_per_second_call_wave_early = 0;
    std::map<int, int> enemy_score;
    template <class Fields>
    void JsonFields(Fields& f) {
      f.Field("0", score_per_second_call_wave_early);
      f.Field("1", enemy_score);
    }
  };
  struct GrandReward {
    std::vector<int> rate;
    std::map<int, std::vector<Reward>> rewards;  // 0 first place, 1 places 2-10, 100... the brackets
    template <class Fields>
    void JsonFields(Fields& f) {
      f.Field("0", rate);
      f.Field("1", rewards);
    }
  };

  int version = 0;
  std::optional<Season> season;
  std::optional<Player> player;
  std::optional<Energy> energy;
  std::map<int, GroupRank> groups;
  std::map<int, int> elos;
  std::int64_t current_time = 0;
  std::optional<Score> score;
  std::optional<GrandReward> grandReward;

  // The tournament map: player.map_to_play when below the table's map count, else 0.
  int GetMapId() const;
  // Writes the whole configuration under "tournament_config_data".
  void SaveData() const;
  std::string ToJsonText() const;

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("0", version);
    f.Field("1", season);
    f.Field("2", player);
    f.Field("3", energy);
    f.Field("4", groups);
    f.Field("5", elos);
    f.Field("6", current_time);
    f.Field("7", score);
    f.Field("8", grandReward);
  }
};

// The player's own record ("tournament/get-player-data").
struct PlayerRankingData {
  std::string player_id;
  std::string player_name;
  std::string country;
  std::string language;
  int rank = 0;
  int tournament_energy = 0;
  std::int64_t elo = 0;
  bool isUpdateName = false;
  int vip = 0;
  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("0", player_id);
    f.Field("1", player_name);
    f.Field("2", country);
    f.Field("3", language);
    f.Field("4", rank);
    f.Field("5", tournament_energy);
    f.Field("6", elo);
    f.Field("7", isUpdateName);
    f.Field("8", vip);
  }
};

// One row of the group or season ranking.
struct TournamentItem {
  std::int64_t order = 0;
  std::string player_name;
  std::string country;
  std::vector<int> used_heroes;
  int score = 0;
  int wave = 0;
  int rank = 0;

  void InsertData(const TournamentItem& other) { *this = other; }
  RankType GetRankType() const { return static_cast<RankType>(rank); }
  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("0", order);
    f.Field("1", player_name);
    f.Field("2", country);
    f.Field("3", used_heroes);
    f.Field("4", score);
    f.Field("5", wave);
    f.Field("6", rank);
  }
};

// One row of a grand-season ranking.
struct TournamentGrandItem {
  std::int64_t order = 0;
  std::string player_id;
  std::string player_name;
  std::string country;
  int rank = 0;
  std::int64_t elo = 0;
  std::vector<int> used_heroes;

  void InsertData(const TournamentItem& row);
  void InsertData(const PlayerRankingData& player);
  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("0", order);
    f.Field("1", player_id);
    f.Field("2", player_name);
    f.Field("3", country);
    f.Field("4", rank);
    f.Field("5", elo);
    f.Field("6", used_heroes);
  }
};

// The group ranking's reply.
struct ParseGroupContent {
  std::vector<TournamentItem> player_list;
  int tournament_energy = 0;
  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("1", player_list);
    f.Field("2", tournament_energy);
  }
};

struct RankUserData {
  RankType Rank = RankType::None;
};

// The player's own rows as last shown; never saved.
class TournamentPlayerData {
 public:
  PlayerRankingData& playerData();
  std::shared_ptr<TournamentItem>& groupData();
  std::shared_ptr<TournamentItem>& seasonData();
  std::shared_ptr<TournamentGrandItem>& grandSeasonData();
  void SetPlayerData(PlayerRankingData data) { player_ = std::move(data); }
  void SetPlayerGroupData(std::shared_ptr<TournamentItem> row) { group_ = std::move(row); }
  void SetPlayerSeasonData(std::shared_ptr<TournamentItem> row) { season_ = std::move(row); }
  void SetPlayerGrandSeasonData(std::shared_ptr<TournamentGrandItem> row) { grand_ = std::move(row); }

  // The estimated place of a player below the shown rows; kUnknownOrder for a score of 0.
  static std::int64_t GetFakeOrder(std::int64_t scoreCurrent, std::int64_t scoreLate, std::int64_t orderLate);

 private:
  std::optional<PlayerRankingData> player_;
  std::shared_ptr<TournamentItem> group_;
  std::shared_ptr<TournamentItem> season_;
  std::shared_ptr<TournamentGrandItem> grand_;
};

// The saved state (stored key "tournament_config_local").
class TournamentData : public Data::SectionT<TournamentData> {
 public:
  TournamentData();

  std::int64_t _season_end_time = 0;
  bool _can_receive = false;
  int rank_current = static_cast<int>(RankType::None);
  float bestScore = 0;
  int _data_version = 0;  // not stored
  int Energy = 0;         // not stored: the server's count, changed locally

  int DataVersion() const { return _data_version; }
  int RankCurrent() const { return rank_current; }
  void SetRankCurrent(int rank) { rank_current = rank; }
  bool CanReceive() const { return _can_receive; }
  std::int64_t SeasonEndTime() const { return _season_end_time; }
  float BestScore() const { return bestScore; }
  void SetBestScore(float value) { bestScore = value; }
  TournamentPlayerData& PlayerData() { return playerData_; }

  void InitData() override;
  void InsertData(const IChildrenData& data) override;
  void RefreshData() override {}
  void SetDataVersion(int version) { _data_version = version; }
  void ResetVersionData() { _data_version = 0; }
  void SetCanReceived(bool isReceive) { _can_receive = isReceive; }
  void SetSeasonEndtime(std::int64_t seasonEnd);

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("s", _season_end_time);
    f.Field("g", _can_receive);
    f.Field("r", rank_current);
    f.Field("b", bestScore);
  }

 private:
  TournamentPlayerData playerData_;
};

// The result of one tournament battle; members "1" to "6" go to the server.
class GamePlayData {
 public:
  int season = 0;
  int wave = 0;
  int time_call_wave_early = 0;
  std::map<int, int> monster_killed;
  int play_time = 0;
  std::vector<int> used_heroes;
  // The battle's own number in this run (not sent): its gems are paid once.
  std::uint64_t serial = 0;

  float Score() const { return score_; }
  float BestScore() const { return bestScore_; }
  int EnemyKill() const { return enemyKill_; }
  int Gem() const { return gem_; }
  void SetSeason(int value) { season = value <= 0 ? 1 : value; }
  void SetWave(int value) { wave = value < 0 ? 0 : value; }
  void SetCallWaveEarlyTime(int value) { time_call_wave_early = value < 0 ? 0 : value; }
  void SetPlayTime(int value) { play_time = value < 0 ? 0 : value; }
  void SetScore(float value) { score_ = value < 0 ? 0 : value; }
  void SetBestScore(float value) { bestScore_ = value < 0 ? 0 : value; }
  void SetEnemyKill(int value) { enemyKill_ = value; }
  void SetGem(int value) { gem_ = value; }
  std::string ToJsonText() const;

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("1", season);
    f.Field("2", wave);
    f.Field("3", time_call_wave_early);
    f.Field("4", monster_killed);
    f.Field("5", play_time);
    f.Field("6", used_heroes);
  }

 private:
  float score_ = 0;
  float bestScore_ = 0;
  int enemyKill_ = 0;
  int gem_ = 0;
};

// Characters (not bytes) of a UTF-8 text, and a text without surrounding white space.
std::size_t CharacterCount(std::string_view text);
std::string Trim(std::string_view text);
// Names are 4 to 20 characters once trimmed.
inline constexpr std::size_t kMinNameLength = 4;
inline constexpr std::size_t kMaxNameLength = 20;

// The tier's name key and icon path.
std::string RankNameKey(int rank);
std::string RankIconPath(int rank);

}  // namespace Tournament
