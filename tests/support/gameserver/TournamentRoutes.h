// The tournament on the loopback game server: a configuration with its
// season clock on the server's clock, and per player the energy, VIP, tier,
// rating, season scores, the battle opened by "start", the ended seasons'
// rewards and what was claimed. Its nine paths answer as a real server
// would, after the server's login and security checks:
//
//   get-config          the whole configuration (or, switched, its bare time)
//   start               spends one energy, opens one battle (none: 400 1018)
//   update-ranking      closes the battle and scores it by the rules; no open
//                       battle 400 1019, values out of range 400 1022; the body
//                       of the battle just closed again: 200, counted once
//   get-ranking         type 0 group (the player's tier), 1 season, 2 and 3
//                       grand season; else 400 1021
//   get-player-data     the player's record; 404 for a login marked as another account
//   buy-energy          "energy" 1 to the bound (else 400 1024), or energy.max
//   get-unclaimed-ranking the ended seasons' reward ids (the season numbers)
//   claim-reward        pays each id once: ids already claimed or not the
//                       player's are left out; a claim key ("1") seen before
//                       answers that claim's rewards again without paying twice
//   set-vip             "vip" 0 to the limit, else 400 1025
//
// Settings come from a JSON file (TD_TOURNAMENT_SERVER names one for local
// play; local-tournament.json beside this file is the shipped one) or from
// the test; the players' state is kept in the server's database, so it
// outlives a restart on the same file.
// Every method may be called from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/LoopbackServer.h"

namespace test_support {

class ServerDatabase;

class GameServer;

struct TournamentReward {
  int id = 0;
  int type = 0;
  int quantity = 0;
};

struct TournamentServerSettings {
  int version = 1;
  std::int64_t start = 1000;  // seconds since 1970; a negative value counts back from now
  int duration = 600;
  int maintenance = 60;
  int energyMax = 5;
  int energyPrice = 20;
  int startEnergy = 3;
  int buyEnergyBound = 10;
  int vipLimit = 10;
  int maxItemUsage = 5;
  int mapToPlay = 0;
  int scorePerSecond = 10;
  int waveCountdown = 30;  // the most seconds a wave may be called early
  int maxEnemyId = 99;
  std::map<int, int> enemyScore;
  std::map<int, std::vector<TournamentReward>> seasonRewards;  // by tier
  std::vector<int> grandRate = {10, 30, 60};
  std::map<int, std::vector<TournamentReward>> grandRewards;
  int seededPlayers = 0;  // other players filling the lists

  // The tests' values (start 1000, duration 600, maintenance 60).
  static TournamentServerSettings ForTests();
  // A settings file; nullopt (with `error`) when unreadable.
  static std::optional<TournamentServerSettings> FromFile(const std::string& path, std::string& error);
};

class TournamentRoutes {
 public:
  using Clock = std::function<std::int64_t()>;  // milliseconds since 1970
  using NameOf = std::function<std::string(const std::string& token)>;

  TournamentRoutes(Clock clock, NameOf nameOf);

  // Made by the game server for its routes, found by tests through the server.
  static std::shared_ptr<TournamentRoutes> Attach(const std::string& root, Clock clock, NameOf nameOf,
                                                  ServerDatabase* database = nullptr);
  static std::shared_ptr<TournamentRoutes> Of(const GameServer& server);

  Reply Handle(const std::string& path, const RecordedRequest& request);

  // ---- knobs ----
  void Configure(TournamentServerSettings settings);
  TournamentServerSettings Settings() const;
  void SetConfigBareTime(bool bare);
  // Loads the players kept in the database and writes each change there; null keeps them in memory only.
  // The database outlives these routes.
  void SetDatabase(ServerDatabase* database);

  // ---- state ----
  struct Battle {
    int season = 0;
  };
  struct SeasonScore {
    int score = 0;
    int wave = 0;
    std::vector<int> heroes{};
  };
  struct Player {
    std::string name;
    std::string country = "vn";
    int energy = 0;
    int vip = 0;
    int tier = 0;
    std::int64_t elo = 0;
    bool otherAccount = false;
    std::optional<Battle> open{};
    std::string lastClosedBody{};
    std::map<int, SeasonScore> seasons{};         // by season number
    std::set<int> claimed{};                      // season numbers paid
    std::map<std::string, std::string> claims{};  // claim key -> reply
    int scoredBattles = 0;
  };
  void SetPlayer(const std::string& token, Player player);
  std::optional<Player> GetPlayer(const std::string& token) const;
  int CurrentSeason() const;

 private:
  Reply GetConfig(const RecordedRequest& r);
  Reply Start(const std::string& token);
  Reply UpdateRanking(const std::string& token, const RecordedRequest& r);
  Reply GetRanking(const std::string& token, const RecordedRequest& r);
  Reply GetPlayerData(const std::string& token);
  Reply BuyEnergy(const std::string& token, const RecordedRequest& r);
  Reply Unclaimed(const std::string& token);
  Reply Claim(const std::string& token, const RecordedRequest& r);
  Reply SetVip(const std::string& token, const RecordedRequest& r);

  Player& PlayerOf(const std::string& token);
  std::int64_t NowSeconds() const;
  std::int64_t Start() const;
  int SeasonAt(std::int64_t seconds) const;
  std::vector<int> UnclaimedOf(const Player& player) const;
  void Seed();
  void Save() const;
  void Load();

  mutable std::mutex mutex_;
  Clock clock_;
  NameOf nameOf_;
  TournamentServerSettings settings_;
  std::int64_t startedAt_ = 0;  // for a start counted back from now
  bool bareTime_ = false;
  ServerDatabase* database_ = nullptr;
  std::map<std::string, Player> players_;
};

}  // namespace test_support
