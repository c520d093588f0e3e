#include "engine/platform/Store.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/crypto/Crypto.h"
#include "engine/json/Json.h"
#include "engine/platform/StandInFile.h"

namespace engine {

namespace {

std::string Fixed(double value, int decimals, char point) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  if (point != '.')
    for (char& c : text)
      if (c == '.') c = point;
  return text;
}

std::int64_t NowSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

std::string FormatStorePrice(double price, const std::string& currency) {
  if (!std::isfinite(price) || price < 0) price = 0;
  if (currency == "USD") return "$" + Fixed(price, 2, '.');
  if (currency == "GBP") return "£" + Fixed(price, 2, '.');
  if (currency == "EUR") return Fixed(price, 2, ',') + " €";
  if (currency == "RUB") return Fixed(price, 0, '.') + " ₽";
  return Fixed(price, 2, '.') + " " + currency;
}

std::string LoadStoreSigningKey(const std::filesystem::path& file, Logger& log) {
  if (const char* env = std::getenv("TD_STORE_RECEIPT_KEY"); env && *env) return env;
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  const std::optional<Json> json = ParseJson(text.str(), error);
  if (json && json->is_object()) {
    const auto key = json->find("signingKey");
    if (key != json->end() && key->is_string() && !key->get<std::string>().empty()) return key->get<std::string>();
  }
  log.Error("[Store] No receipt signing key in " + file.string());
  return {};
}

std::string SignStoreReceipt(const StoreTransaction& t, const std::string& key) {
  OrderedJson body = OrderedJson::object();
  body["transaction"] = t.transactionId;
  body["product"] = t.productId;
  body["player"] = t.playerId;
  body["time"] = t.time;
  const std::string payload = Base64Encode(DumpJson(body));
  return payload + "." + HmacSha256Hex(AsBytes(key), AsBytes(payload));
}

LocalStore::LocalStore(Logger& log, AnswerQueue& answers, const std::filesystem::path& file, StoreSettings settings,
                       std::string signingKey)
    : log_(log), answers_(answers), file_(file), key_(std::move(signingKey)) {
  answer = static_cast<PurchaseState>(
      AnswerWord(settings.answer, {"success", "cancelled", "failed", "pending"}, 0, log));
  answerDelay = settings.answerDelay;
  pendingDelay = settings.pendingDelay;
  currency = settings.currency;
  prices = std::move(settings.prices);
  if (key_.empty()) log_.Warning("[Store] No receipt signing key: receipts will not be accepted");
  Load();
}

void LocalStore::Load() {
  std::optional<Json> stored = ReadStandInFile(file_, log_);
  if (!stored) return;
  const auto next = stored->find("next");
  if (next != stored->end() && next->is_number_integer()) next_ = std::max<std::int64_t>(1, next->get<std::int64_t>());
  const auto open = stored->find("open");
  if (open == stored->end() || !open->is_array()) return;
  for (const Json& entry : *open) {
    if (!entry.is_object()) continue;
    StoreTransaction t;
    t.transactionId = entry.value("transaction", std::string());
    t.productId = entry.value("product", std::string());
    t.playerId = entry.value("player", std::string());
    t.time = entry.value("time", std::int64_t{0});
    t.receipt = entry.value("receipt", std::string());
    if (t.transactionId.empty() || t.productId.empty()) {
      log_.Error("[Store] An open transaction without id or product is dropped");
      continue;
    }
    open_.push_back(std::move(t));
  }
}

void LocalStore::Keep() {
  OrderedJson stored = OrderedJson::object();
  stored["next"] = next_;
  OrderedJson open = OrderedJson::array();
  for (const StoreTransaction& t : open_) {
    OrderedJson entry = OrderedJson::object();
    entry["transaction"] = t.transactionId;
    entry["product"] = t.productId;
    entry["player"] = t.playerId;
    entry["time"] = t.time;
    entry["receipt"] = t.receipt;
    open.push_back(std::move(entry));
  }
  stored["open"] = std::move(open);
  WriteStandInFile(file_, DumpJson(stored), log_);
}

StoreTransaction LocalStore::NewTransaction(const std::string& productId, const std::string& playerId) {
  StoreTransaction t;
  t.time = NowSeconds();
  // The counter orders them; the random part keeps ids apart when the store's file was lost.
  char random[9];
  std::snprintf(random, sizeof random, "%08x", static_cast<unsigned>(std::random_device{}()));
  t.transactionId = "local-" + std::to_string(t.time) + "-" + std::to_string(next_++) + "-" + random;
  t.productId = productId;
  t.playerId = playerId;
  t.receipt = SignStoreReceipt(t, key_);
  return t;
}

void LocalStore::QueryProducts(const std::vector<std::string>& productIds,
                               std::function<void(std::vector<StoreProduct>)> done) {
  std::vector<StoreProduct> products;
  for (const std::string& id : productIds) {
    const auto found = prices.find(id);
    if (found != prices.end()) products.push_back({id, FormatStorePrice(found->second, currency)});
  }
  answers_.Post(answerDelay, [done = std::move(done), products = std::move(products)]() mutable {
    if (done) done(std::move(products));
  });
}

void LocalStore::Purchase(const std::string& productId, const std::string& playerId,
                          std::function<void(const PurchaseAnswer&)> done) {
  purchases.push_back(productId);
  PurchaseAnswer reply;
  reply.state = answer;
  if (!prices.contains(productId)) {
    reply.state = PurchaseState::Failed;
    reply.message = "The product is not sold";
  } else if (answer == PurchaseState::Success || answer == PurchaseState::Pending) {
    // Open from now on: a kill before the game acknowledges it delivers it again.
    reply.transaction = NewTransaction(productId, playerId);
    open_.push_back(reply.transaction);
    Keep();
  } else if (answer == PurchaseState::Failed) {
    reply.message = "The payment was declined";
  }
  if (reply.state == PurchaseState::Pending) {
    const StoreTransaction ended = reply.transaction;
    reply.transaction.receipt.clear();
    answers_.Post(answerDelay + pendingDelay, [this, ended] {
      if (listener_) listener_(ended);
    });
  }
  answers_.Post(answerDelay, [done = std::move(done), reply = std::move(reply)] {
    if (done) done(reply);
  });
}

void LocalStore::SetTransactionListener(std::function<void(const StoreTransaction&)> listener) {
  listener_ = std::move(listener);
}

void LocalStore::DeliverOpenTransactions() {
  for (const StoreTransaction& t : open_) {
    answers_.Post(answerDelay, [this, t] {
      if (listener_) listener_(t);
    });
  }
}

void LocalStore::Acknowledge(const std::string& transactionId) {
  acknowledged.push_back(transactionId);
  std::erase_if(open_, [&](const StoreTransaction& t) { return t.transactionId == transactionId; });
  Keep();
}

}  // namespace engine
