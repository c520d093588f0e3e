// The game server's receipt check of the store's purchases, sent with the
// player family's login and security headers: POST "store/verify-receipt"
// with the form field "receipt"; the reply is (text, HTTP status) as the
// server client delivers it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/profile/net/AbstractHttpClient.h"
#include "game/profile/net/GameClient.h"

class StoreHttpClient : public AbstractHttpClient {
 public:
  static constexpr const char* kVerifyPath = "store/verify-receipt";
  using AbstractHttpClient::AbstractHttpClient;
  void VerifyReceipt(const std::string& receipt, GameClient::TextCallback callback, bool isShowLoading);
};

// The server's answer, read strictly: {"transaction": text, "product": text, "used": bool}.
struct ReceiptAnswer {
  std::string transaction;
  std::string product;
  bool used = false;
  static std::optional<ReceiptAnswer> Read(std::string_view text, std::string& error);
};
