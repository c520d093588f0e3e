// The loopback server's store receipt check, "store/verify-receipt" of the
// game-server family (its login and security headers), form field "receipt".
// A receipt is base64(JSON {"transaction", "product", "player", "time"}) "."
// hex HMAC-SHA-256 of the base64 part under the store's signing key. The
// server checks the signature, that the product is one the game ships, and
// that the player is the request's login; it records each transaction once:
//   200 {"transaction": id, "product": id, "used": false}  the first time
//   200 {... "used": true}   the same player's repeat of a recorded transaction
//   400 {"code":1106} a receipt that does not read or whose signature fails
//   400 {"code":1107} a product the game does not sell
//   400 {"code":1108} another player's receipt or transaction
// Transactions are kept in the server's database.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/LoopbackServer.h"

namespace test_support {

class ServerDatabase;

struct StoreTransactionRecord {
  std::string transaction;
  std::string product;
  std::string player;
  std::int64_t verifiedAtMs = 0;
};

class StoreRoutes {
 public:
  static constexpr int kBadReceipt = 1106;
  static constexpr int kNotSold = 1107;
  static constexpr int kOtherPlayer = 1108;
  static constexpr std::size_t kMaxReceiptBytes = 4096;

  StoreRoutes(ServerDatabase& database, std::string signingKey, std::set<std::string> products,
              std::function<std::int64_t()> nowMs);

  // The product ids of the shipped tables (gem packs, sale bundles, the invest plan) below the data root.
  static std::set<std::string> ShippedProducts(const std::string& dataRoot);
  // The signing key: $TD_STORE_RECEIPT_KEY, else config/store-receipt.json's "signingKey".
  static std::string SigningKey(const std::string& dataRoot);
  // A receipt signed with this server's key (for tests that forge or replay).
  std::string Sign(const std::string& transaction, const std::string& product, const std::string& player,
                   std::int64_t time) const;

  std::vector<StoreTransactionRecord> Transactions() const;
  Reply Verify(const RecordedRequest& request);

 private:
  ServerDatabase& database_;
  std::string key_;
  std::set<std::string> products_;
  std::function<std::int64_t()> nowMs_;
};

}  // namespace test_support
