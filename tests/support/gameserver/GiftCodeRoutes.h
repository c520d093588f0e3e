// The loopback gift-code server: "giftcode/claim" and "giftcode/admin/search"
// over codes and claims kept in the server's database.
//
// Claim (POST form): "game_id" (the server's gift-code game id), "code" (4 to
// 32 characters), "login_provider" (0 to 3), "user_id" (1 to 128 characters).
// A code gives its items once to each player allowed by its rule; the claim is
// recorded before the reply, so a repeated form changes nothing. Replies:
//   200 {"item":[{"id":..,"number":..,"type":..,"star":..,"level":..}, ...]}
//   400 {"code":1001} a form that is not whole or not well formed
//   400 {"code":1101} no such code        400 {"code":1102} used up
//   400 {"code":1103} expired             400 {"code":1104} not issued to this player
//   400 {"code":1105} claimed before by this player
// Claims are kept per (provider, user id).
//
// Search (GET, the gift-code search family's login and security headers):
// "?game_id=<id>&query=<user id>&type=1" answers 200 with a JSON array, in
// claim order, of {"code", "login_provider", "user_id", "claimed_at"} for the
// claims whose user id is the query, whatever the provider; a wrong game id,
// an empty query or another type: 400 {"code":1001}; a query that is not the
// request's own login ("auth_token"): 403 {"code":1030}.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/LoopbackServer.h"

namespace test_support {

class ServerDatabase;

enum class GiftCodeRule {
  OncePerPlayer = 0,  // every player once
  OnceInAll = 1,      // the first claim only
  IssuedOnly = 2,     // once by each player it was issued to
};

struct ServerGiftCode {
  std::string code;
  std::string itemsJson = "[]";  // the reply's "item" array as it is sent
  GiftCodeRule rule = GiftCodeRule::OncePerPlayer;
  std::optional<std::int64_t> endsAtMs;              // claims from then on are refused
  std::vector<std::pair<int, std::string>> issuedTo;  // (provider, user id)
};

struct GiftCodeClaim {
  std::string code;
  int provider = 0;
  std::string userId;
  std::int64_t claimedAtMs = 0;
};

class GiftCodeRoutes {
 public:
  static constexpr int kUnknownCode = 1101;
  static constexpr int kUsedUp = 1102;
  static constexpr int kExpired = 1103;
  static constexpr int kNotIssued = 1104;
  static constexpr int kClaimedBefore = 1105;
  static constexpr int kNotThisLogin = 1030;
  static constexpr std::size_t kMaxUserIdCharacters = 128;

  GiftCodeRoutes(ServerDatabase& database, int gameId, std::function<std::int64_t()> nowMs);

  // Adds or replaces a code (its issued list replaced too; its claims kept).
  void AddCode(const ServerGiftCode& code);
  // Adds the codes of a JSON file (an array of {"code", "items", "rule":
  // "per_player"|"once"|"issued", "ends_at_ms", "issued_to": [[provider, "user"]]})
  // that are not there yet; throws std::runtime_error on a bad file. A code
  // marked "local_player": true is also issued to `localPlayer` (provider 0,
  // the guest login of local play) when one is given.
  void SeedFromFile(const std::string& path, const std::string& localPlayer = {});
  // Issues a known code to one more player (kept with the code's list).
  void Issue(const std::string& code, int provider, const std::string& userId);
  // Records a claim as if it had been made (for tests of the search).
  void RecordClaim(const GiftCodeClaim& claim);
  std::vector<GiftCodeClaim> Claims() const;
  // Forgets every claim (codes kept), so a test can claim the same code again.
  void ClearClaims();

  Reply Claim(const RecordedRequest& request);
  Reply Search(const RecordedRequest& request) const;

 private:
  ServerDatabase& database_;
  int gameId_;
  std::function<std::int64_t()> nowMs_;
};

}  // namespace test_support
