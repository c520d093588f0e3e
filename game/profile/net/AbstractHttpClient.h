// Base of the message-family clients that carry the login: the four common
// headers (login provider and token, API version, client key) and the
// encrypted security header. While the fake user is on, the login is the
// configured fake one and every request that writes to the server is refused.
#pragma once

#include <string>
#include <string_view>

#include "engine/json/Json.h"

class GameClient;

class AbstractHttpClient {
 public:
  explicit AbstractHttpClient(GameClient& client) : client_(client) {}

  // {"auth_provider", "auth_token", "api_version", "client_key"} in this order.
  engine::OrderedJson PrepareHeader(int apiVersion, const std::string& clientKey) const;
  // Appends "data" (the encrypted security header) and "time" (its request time).
  engine::OrderedJson PrepareSecurityHeader(engine::OrderedJson header) const;

 protected:
  // While the fake user is on: logs the warning and returns true (send nothing, call nobody back).
  bool RefusedForFakeUser(std::string_view warning) const;
  std::string ServerUrl(std::string_view path) const;

  GameClient& client_;
};
