// Purchases through the platform's store (engine::StoreClient): gem packs,
// sale bundles and the invest plan, each a table row with a product id.
//
// A purchase the store answers with success is checked by the game server
// (StoreHttpClient); only an answer for the very transaction the store
// delivered (same id and product) counts. Its goods, its VIP points, the
// purchase count and the transaction id are written in one claim, then the
// transaction is acknowledged. The store delivers unacknowledged
// transactions again at every start: a recorded id is only acknowledged, and
// a "used" answer (checked before, killed before the claim) grants only a
// transaction the record lacks. So a purchase is granted exactly once
// whatever the store, the server or a kill repeats. Cancelled gives nothing;
// failed shows why; pending shows the wait and grants when the store delivers
// it. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/config/meta/ShopData.h"

namespace engine {
class StoreClient;
struct StoreTransaction;
struct StoreProduct;
}  // namespace engine

class StoreService {
 public:
  // Stored with each grant: the ids of the transactions granted.
  static constexpr const char* kGrantedKey = "store_granted_transactions";
  using Callback = std::function<void(bool granted)>;

  // The platform's store; none: the store is closed (a notice, nothing sold).
  static inline engine::StoreClient* Platform = nullptr;
  static StoreService& Instance();

  // Listens to the store and asks it for the transactions left open (checked
  // and granted once the tables are loaded). The price texts are asked for at
  // the first PriceText.
  void Start();
  void Stop();
  // The store's price text of a product; the table's price as "$0.99" until the store answered.
  std::string PriceText(const std::string& productId, float tablePrice) const;
  // Buys the row through the store; `done` when the purchase was granted or ended without.
  void Buy(const LocalData::ShopItemData& row, Callback done = {});
  // A transaction the store delivered: checked, granted once, acknowledged.
  void OnTransaction(const engine::StoreTransaction& transaction, Callback done = {});

  bool IsGranted(const std::string& transactionId) const;
  bool IsBuying() const { return buying_; }
  // The sold row of a product id (gem packs, sale bundles, the invest plan), or null.
  static std::shared_ptr<LocalData::ShopItemData> RowOf(const std::string& productId);

 private:
  // The goods, points and marks of one transaction; true once stored.
  bool Grant(const engine::StoreTransaction& transaction, const LocalData::ShopItemData& row);
  void Acknowledge(const std::string& transactionId);

  void QueryPrices() const;

  mutable std::map<std::string, std::string> prices_;
  mutable bool queried_ = false;
  std::set<std::string> checking_;
  bool buying_ = false;
  bool started_ = false;
};
