// A game server on 127.0.0.1 that speaks the game client's protocol for real,
// for tests and local play (never installed). Every base address is a path
// under one root: game server "game/" (test twin "game-test/"), region
// "region", version check "version" ("version-test"), gift codes
// "giftcode/", backup "backup/" ("backup-test/").
//
// It checks what a real server would: the login fields (provider 0 to 3, a
// token, the family's API version and client key), the security header
// (digest; "0" version, "1" app id, "2" equal to "time" and within five
// minutes of its clock, "3" pass phrase) and the backup headers, answering
// 400 or 403 with a table code: 1007 wrong key, 1008 wrong API version,
// 1012 bad login or header, 1001 bad body. It stores cloud saves per
// (provider, token), decoding them strictly, and player names in its database
// (PlayerRecords.h, kept across a restart on the same file), records
// exception reports and every request, and fails on demand per path.
//
//   GameServer server(GameServerSettings::FromDataRoot(TD_DATA_DIR));
//   GameClientSettings settings = ...; server.PointClientAt(settings);
//   server.FailNext("game/tournament/start", test_support::Failure::Drop);
//
// Every method may be called from any thread while the server runs.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/LoopbackServer.h"

namespace test_support {

class CommentRoutes;

// The values the game's own settings files give the client.
struct GameServerSettings {
  int tournamentApiVersion = 0;
  int playerApiVersion = 0;
  int socialApiVersion = 0;
  int backUpApiVersion = 0;
  int giftCodeApiVersion = 0;
  int versionForCheck = 0;
  int backUpGameId = 0;
  int giftCodeGameId = 0;
  std::string clientKey;
  std::string backUpClientKey;
  std::string giftCodeClientKey;
  std::string passphrase;
  std::string password;
  std::string salt;
  std::string appId = "com.lanedefence.game";
  // The SQLite file of the server's stored records; empty keeps them in memory.
  std::string databaseFile;
  // The store's receipt signing key and the products the game sells.
  std::string storeSigningKey;
  std::set<std::string> storeProducts;

  // config/game-client.json and config/server-cipher.json below the data root;
  // throws std::runtime_error when either is missing or unreadable.
  static GameServerSettings FromDataRoot(const std::string& dataRoot);
};

// One timed event the server runs ("event/get"); times in seconds since 1970.
struct ServerEvent {
  std::string id;
  int type = 0;
  std::int64_t start = 0;
  std::int64_t end = 0;
  std::string name;
  std::string data;
};

struct ExceptionReport {
  std::string text;
  std::string deviceModel;
};

class GiftCodeRoutes;
class StoreRoutes;

class GameServer {
 public:
  static constexpr std::int64_t kAllowedClockSkewSeconds = 300;

  explicit GameServer(GameServerSettings settings);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  const GameServerSettings& settings() const { return settings_; }
  std::string Root() const;  // "http://127.0.0.1:<port>/"
  // The client settings JSON members that point a game at this server:
  // {"RegionServerUrl": ..., "ServerUrl": ..., ...} (all eight addresses).
  std::string AddressesJson() const;

  // ---- knobs ----
  // The server's clock in ms since 1970; nullopt follows the system clock.
  void SetClock(std::optional<std::int64_t> unixMilliseconds);
  std::int64_t NowMilliseconds() const;
  void SetCountry(std::string code, std::string name);
  // Version checks below `shouldUpdateBelow` answer 1, below `forceUpdateBelow` 2.
  void SetMinimumVersions(int shouldUpdateBelow, int forceUpdateBelow);
  // "data/load" without a save: 200 with an empty body (default), or 404 {"code":1004}.
  void SetLoadMissingAsNotFound(bool notFound);
  // Replaces the region reply's plain JSON, or (corruptDigest) its digest.
  void SetRegionPlainText(std::optional<std::string> plainJson);
  void SetRegionDigestCorrupt(bool corrupt);
  // The next `options.count` requests on `path` (below the root, e.g.
  // "game/tournament/start") fail this way. Trap: a Drop applies to the next
  // requests whatever their path (the connection is closed before routing).
  void FailNext(std::string path, Failure failure, FailureOptions options = {});

  // ---- state ----
  void StoreProfile(int provider, const std::string& token, std::string plainJson);
  std::optional<std::string> SavedProfile(int provider, const std::string& token) const;
  void SetPlayerName(const std::string& token, std::string name);
  // The events "event/get" answers, in order, as an array of digit-named
  // records (none by default: "[]"); a body, when set, is sent instead as it
  // stands (null, an unreadable text).
  void SetEvents(std::vector<ServerEvent> events);
  void SetEventsBody(std::optional<std::string> body);
  std::vector<ExceptionReport> ExceptionReports() const;
  // The gift-code family's codes and claims (GiftCodeRoutes.h).
  GiftCodeRoutes& GiftCodes();
  // The store's receipt checks and recorded transactions (StoreRoutes.h).
  StoreRoutes& Store();
  // The map comments' store (CommentRoutes.h).
  CommentRoutes& Comments();

  // Every request received, in order; paths as sent (root-relative with "/").
  std::vector<RecordedRequest> Requests() const;
  std::size_t RequestCount() const;
  bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;
  void ClearRequests();

  // The server's own cipher and cloud-text codec (built from the primitives,
  // not from the game's classes), for tests that build replies by hand.
  std::string Encrypt(const std::string& plain) const;
  std::optional<std::string> Decrypt(const std::string& encrypted) const;
  static std::optional<std::string> DecodeCloudText(const std::string& text);
  static std::string EncodeCloudText(const std::string& plain);

 private:
  struct Impl;
  GameServerSettings settings_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace test_support
