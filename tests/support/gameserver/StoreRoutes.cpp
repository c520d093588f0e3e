/*
 * Checks signed store receipts and records each accepted transaction once. ShippedProducts and
 * SigningKey read the product ids and the key from the data root, in the form the constructor
 * takes. Sign builds the receipt that Verify takes apart: Verify tests the shape, then the
 * signature, the JSON fields, the product and the player, and touches the table last. Transactions
 * reads the recorded rows back in the order they were added.
 */
#include "support/gameserver/StoreRoutes.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/crypto/Crypto.h"
#include "support/gameserver/ServerDatabase.h"

namespace test_support {

namespace {

using nlohmann::json;

Reply Code(int status, int code) { return Reply{.status = status, .body = "{\"code\":" + std::to_string(code) + "}"}; }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// getline yields no cell after a final separator, so "a;b;" would give two cells; the extra empty
// one makes it three and keeps the columns aligned. An empty line gives no cells.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream in(line);
  std::string cell;
  while (std::getline(in, cell, ';')) cells.push_back(cell);
  if (!line.empty() && line.back() == ';') cells.emplace_back();
  return cells;
}

}  // namespace

StoreRoutes::StoreRoutes(ServerDatabase& database, std::string signingKey, std::set<std::string> products,
                         std::function<std::int64_t()> nowMs)
    : database_(database), key_(std::move(signingKey)), products_(std::move(products)), nowMs_(std::move(nowMs)) {
  // seq keeps the order of recording even when two transactions share a millisecond or the clock
  // steps back.
  database_.Run(
      "CREATE TABLE IF NOT EXISTS store_transactions(transaction_id TEXT PRIMARY KEY NOT NULL, "
      "product TEXT NOT NULL, player TEXT NOT NULL, verified_at_ms INTEGER NOT NULL, seq INTEGER NOT NULL)");
}

// The first line that is neither blank nor a ';' comment is the header, and product_id is found
// there by name, so its position may differ between tables. A file that cannot be opened reads as
// empty and adds nothing.
std::set<std::string> StoreRoutes::ShippedProducts(const std::string& dataRoot) {
  std::set<std::string> products;
  for (const char* table : {"shop_gem.csv", "sale_bundle.csv", "invest_bundle.csv"}) {
    std::stringstream text(ReadFile(dataRoot + "/config/tables/" + table));
    std::string line;
    int column = -1;
    while (std::getline(text, line)) {
      // With CRLF line ends the last cell would keep the '\r', and a final "product_id" header
      // would not match.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == ';') continue;
      const std::vector<std::string> cells = Split(line);
      if (column < 0) {
        for (std::size_t i = 0; i < cells.size(); ++i)
          if (cells[i] == "product_id") column = static_cast<int>(i);
        if (column < 0) break;
        continue;
      }
      // Rows too short to reach the column, or empty in it, add no product.
      if (static_cast<std::size_t>(column) < cells.size() && !cells[column].empty()) products.insert(cells[column]);
    }
  }
  return products;
}

std::string StoreRoutes::SigningKey(const std::string& dataRoot) {
  // A variable that is set but empty counts as unset, and the file is read instead.
  if (const char* env = std::getenv("TD_STORE_RECEIPT_KEY"); env && *env) return env;
  const json file = json::parse(ReadFile(dataRoot + "/config/store-receipt.json"), nullptr, false);
  if (file.is_object() && file.contains("signingKey") && file["signingKey"].is_string())
    return file["signingKey"].get<std::string>();
  // Without a key Verify answers kBadReceipt to each receipt.
  return {};
}

std::string StoreRoutes::Sign(const std::string& transaction, const std::string& product, const std::string& player,
                              std::int64_t time) const {
  // ordered_json keeps the members in this order, so equal arguments give the same receipt. The
  // signature covers the base64 text, not the JSON inside it.
  nlohmann::ordered_json body = {{"transaction", transaction}, {"product", product}, {"player", player}, {"time", time}};
  const std::string payload = engine::Base64Encode(body.dump());
  return payload + "." + engine::HmacSha256Hex(engine::AsBytes(key_), engine::AsBytes(payload));
}

std::vector<StoreTransactionRecord> StoreRoutes::Transactions() const {
  std::vector<StoreTransactionRecord> records;
  for (const ServerDatabase::Row& row : database_.Rows(
           "SELECT transaction_id, product, player, verified_at_ms FROM store_transactions ORDER BY seq"))
    records.push_back({ServerDatabase::Text(row[0]), ServerDatabase::Text(row[1]), ServerDatabase::Text(row[2]),
                       ServerDatabase::Int(row[3])});
  return records;
}

Reply StoreRoutes::Verify(const RecordedRequest& request) {
  std::string receipt;
  int fields = 0;
  for (const auto& [name, value] : request.Form())
    if (name == "receipt") receipt = value, ++fields;
  if (fields != 1 || receipt.empty() || receipt.size() > kMaxReceiptBytes || key_.empty())
    return Code(400, kBadReceipt);
  const std::size_t dot = receipt.find('.');
  // Exactly one dot is allowed; a second one would leave the split between payload and signature
  // ambiguous.
  if (dot == std::string::npos || receipt.find('.', dot + 1) != std::string::npos) return Code(400, kBadReceipt);
  const std::string payload = receipt.substr(0, dot);
  const std::string expected = engine::HmacSha256Hex(engine::AsBytes(key_), engine::AsBytes(payload));
  // The signature is tested before the payload is decoded, so the JSON parser below sees only text
  // signed with this key.
  if (!engine::ConstantTimeEqual(expected, std::string_view(receipt).substr(dot + 1))) return Code(400, kBadReceipt);
  const std::optional<engine::Bytes> plain = engine::Base64Decode(payload);
  if (!plain) return Code(400, kBadReceipt);
  const json body = json::parse(engine::AsText(*plain), nullptr, false);
  if (!body.is_object() || !body.contains("transaction") || !body["transaction"].is_string() ||
      !body.contains("product") || !body["product"].is_string() || !body.contains("player") ||
      !body["player"].is_string() || !body.contains("time") || !body["time"].is_number_integer())
    return Code(400, kBadReceipt);
  const std::string transaction = body["transaction"].get<std::string>();
  const std::string product = body["product"].get<std::string>();
  const std::string player = body["player"].get<std::string>();
  if (transaction.empty()) return Code(400, kBadReceipt);
  if (!products_.contains(product)) return Code(400, kNotSold);
  // A receipt that is correctly signed still fails under another login. An empty player is refused
  // even when the header is empty too.
  if (player.empty() || player != request.Header("auth_token")) return Code(400, kOtherPlayer);

  Reply reply;
  // Lookup and insert share one transaction, so two simultaneous requests for the same id cannot
  // both be answered "used": false.
  database_.InTransaction([&] {
    const auto found =
        database_.Rows("SELECT product, player FROM store_transactions WHERE transaction_id = ?", {transaction});
    bool used = false;
    if (!found.empty()) {
      if (ServerDatabase::Text(found[0][1]) != player || ServerDatabase::Text(found[0][0]) != product) {
        reply = Code(400, kOtherPlayer);
        // Leaves only the lambda: the transaction commits with nothing written, and the refusal in
        // reply is returned below.
        return;
      }
      used = true;
    } else {
      // Rows are not deleted by this class, so the count gives the next number: with 3 rows
      // recorded, the new one gets seq 4.
      const auto count = database_.Rows("SELECT COUNT(*) FROM store_transactions");
      database_.Run(
          "INSERT INTO store_transactions(transaction_id, product, player, verified_at_ms, seq) VALUES (?, ?, ?, ?, ?)",
          {transaction, product, player, nowMs_(), ServerDatabase::Int(count[0][0]) + 1});
    }
    json answer = {{"transaction", transaction}, {"product", product}, {"used", used}};
    reply = Reply{.status = 200, .body = answer.dump()};
  });
  return reply;
}

}  // namespace test_support
