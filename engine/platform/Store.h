// The platform's store: products with the store's own price texts, and
// purchases that answer success (a transaction with its id and a signed
// receipt), cancelled, failed or pending (ending later). A successful
// transaction stays open until the game acknowledges it; open transactions
// are delivered again (DeliverOpenTransactions, at every start), so a game
// killed before it granted a purchase grants it at the next start. Answers
// come on the main thread, later than the call.
//
// LocalStore stands in for it: answers through the answer queue after the
// "store" block's delay, prices from the block in its currency, open
// transactions kept in a data-folder file (a file that does not read is set
// aside and the store starts empty), and each receipt signed with a key given
// by the application (never built in):
//   receipt = base64(JSON {"transaction", "product", "player", "time"}) "." hex(HMAC-SHA-256(key, base64 part))
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/AnswerQueue.h"
#include "engine/platform/StandInSettings.h"

namespace engine {

class Logger;

enum class PurchaseState { Success, Cancelled, Failed, Pending };

struct StoreProduct {
  std::string productId;
  std::string priceText;  // as the store shows it: "$0.99"
};

struct StoreTransaction {
  std::string transactionId;
  std::string productId;
  std::string playerId;
  std::string receipt;
  std::int64_t time = 0;  // seconds since 1970
};

struct PurchaseAnswer {
  PurchaseState state = PurchaseState::Failed;
  StoreTransaction transaction;  // Success; Pending: its id and product
  std::string message;           // Failed: the store's reason
};

class StoreClient {
 public:
  virtual ~StoreClient() = default;
  // The products the store sells among `productIds`, with their price texts.
  virtual void QueryProducts(const std::vector<std::string>& productIds,
                             std::function<void(std::vector<StoreProduct>)> done) = 0;
  virtual void Purchase(const std::string& productId, const std::string& playerId,
                        std::function<void(const PurchaseAnswer&)> done) = 0;
  // Receives open successful transactions: pending purchases as they end,
  // and those left open before, at DeliverOpenTransactions.
  virtual void SetTransactionListener(std::function<void(const StoreTransaction&)> listener) = 0;
  virtual void DeliverOpenTransactions() = 0;
  // Closes a transaction: it is never delivered again.
  virtual void Acknowledge(const std::string& transactionId) = 0;
};

// "$0.99", "0,99 €", "£0.99", "99 ₽", else "0.99 XYZ".
std::string FormatStorePrice(double price, const std::string& currency);

// The receipt signing key: $TD_STORE_RECEIPT_KEY when set, else the
// "signingKey" of the JSON file (the development key shared with the loopback
// server); empty (logged) when neither gives one.
std::string LoadStoreSigningKey(const std::filesystem::path& file, Logger& log);

// The stand-in's receipt of a transaction, signed with `key`.
std::string SignStoreReceipt(const StoreTransaction& transaction, const std::string& key);

class LocalStore final : public StoreClient {
 public:
  // Keeps its open transactions in `file`.
  LocalStore(Logger& log, AnswerQueue& answers, const std::filesystem::path& file, StoreSettings settings,
             std::string signingKey);

  void QueryProducts(const std::vector<std::string>& productIds,
                     std::function<void(std::vector<StoreProduct>)> done) override;
  void Purchase(const std::string& productId, const std::string& playerId,
                std::function<void(const PurchaseAnswer&)> done) override;
  void SetTransactionListener(std::function<void(const StoreTransaction&)> listener) override;
  void DeliverOpenTransactions() override;
  void Acknowledge(const std::string& transactionId) override;

  // Script.
  PurchaseState answer = PurchaseState::Success;
  double answerDelay = 0.5;
  double pendingDelay = 3;
  std::string currency = "USD";
  std::map<std::string, double> prices;  // the products sold
  // Record.
  std::vector<std::string> purchases;  // product ids asked for
  std::vector<std::string> acknowledged;
  std::vector<StoreTransaction> Open() const { return open_; }

 private:
  StoreTransaction NewTransaction(const std::string& productId, const std::string& playerId);
  void Load();
  void Keep();

  Logger& log_;
  AnswerQueue& answers_;
  std::filesystem::path file_;
  std::string key_;
  std::function<void(const StoreTransaction&)> listener_;
  std::vector<StoreTransaction> open_;
  std::int64_t next_ = 1;
};

}  // namespace engine
