/*
 * Sends a store receipt to the game server and turns the reply text into a typed answer. The
 * caller joins the two halves: VerifyReceipt hands it raw text and status, and it passes the text
 * to Read once the status is good.
 */
#include "game/shop/store/StoreHttpClient.h"

#include <optional>

#include "engine/json/Json.h"

void StoreHttpClient::VerifyReceipt(const std::string& receipt, GameClient::TextCallback callback,
                                    bool isShowLoading) {
  engine::OrderedJson form = engine::OrderedJson::object();
  form["receipt"] = receipt;
  client_.CreatePOST(ServerUrl(kVerifyPath),
                     PrepareSecurityHeader(PrepareHeader(client_.GetPlayerApiVersion(), client_.GetServerClientKey())),
                     form, std::move(callback), isShowLoading);
}

std::optional<ReceiptAnswer> ReceiptAnswer::Read(std::string_view text, std::string& error) {
  if (text.size() > 4096) {
    error = "the answer is " + std::to_string(text.size()) + " bytes";
    return std::nullopt;
  }
  std::string parseError;
  const std::optional<engine::Json> json = engine::ParseJson(text, parseError);
  if (!json || !json->is_object()) {
    error = "the answer is no JSON object" + (parseError.empty() ? std::string() : ": " + parseError);
    return std::nullopt;
  }
  const auto transaction = json->find("transaction");
  const auto product = json->find("product");
  const auto used = json->find("used");
  // Each lookup is compared with end() before its type is read, because end() must not be
  // dereferenced. Extra members are ignored, but one wrong type fails the whole answer: used given
  // as 1 is no boolean.
  if (transaction == json->end() || !transaction->is_string() || product == json->end() || !product->is_string() ||
      used == json->end() || !used->is_boolean()) {
    error = "the answer lacks its transaction, product or used mark";
    return std::nullopt;
  }
  return ReceiptAnswer{transaction->get<std::string>(), product->get<std::string>(), used->get<bool>()};
}
