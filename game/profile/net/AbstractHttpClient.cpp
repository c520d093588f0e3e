/*
 * Builds the headers that the derived clients send and keeps the fake user apart from the real
 * login. PrepareHeader() comes first; its result is then passed to PrepareSecurityHeader() by
 * requests that need the encrypted part.
 */
#include "game/profile/net/AbstractHttpClient.h"

#include "game/foundation/Log.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/UserInfo.h"
#include "game/foundation/platform/DataEncryption.h"
#include "game/profile/net/GameClient.h"
#include "game/profile/net/SecurityHeader.h"

engine::OrderedJson AbstractHttpClient::PrepareHeader(int apiVersion, const std::string& clientKey) const {
  engine::OrderedJson header = engine::OrderedJson::object();
  if (client_.IsFakeUser()) {
    header["auth_provider"] = client_.GetFakeAuthProvider();
    header["auth_token"] = client_.GetFakeAuthToken();
  } else {
    const Data::UserInfo& user = Data::BaseUser::Instance().UserInfoData();
    header["auth_provider"] = user.auth_provider;
    header["auth_token"] = user.token_id;
  }
  header["api_version"] = apiVersion;
  header["client_key"] = clientKey;
  return header;
}

engine::OrderedJson AbstractHttpClient::PrepareSecurityHeader(engine::OrderedJson header) const {
  // Anything but a JSON object is dropped and replaced by an empty one, so the named members below
  // can be added.
  if (!header.is_object()) header = engine::OrderedJson::object();
  // One object supplies both the encrypted text and the request time; do not make a second one for
  // "time".
  const SecurityHelper::SecurityHeader security;
  header["data"] = client_.dataEncryption().Encrypt(security.ToJsonText()).value_or(std::string());
  header["time"] = security.requestTime();
  return header;
}

bool AbstractHttpClient::RefusedForFakeUser(std::string_view warning) const {
  if (!client_.IsFakeUser()) return false;
  Log::Warning(warning);
  return true;
}

std::string AbstractHttpClient::ServerUrl(std::string_view path) const {
  const std::string& base = client_.GetServerUrl();
  // Without a configured base the result is empty, not a bare path, so callers can tell that there
  // is no server.
  return base.empty() ? std::string() : base + std::string(path);
}
