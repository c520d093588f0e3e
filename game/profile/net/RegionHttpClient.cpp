/*
 * Turns one raw server reply into a clock setting and a country code. ReadRegion takes the reply
 * through status, decryption, parsing and range checks, and the first failure yields nothing.
 * GetRegion then sets up TimeManager on either path before it calls back, so a callback can
 * already read the clock.
 */
#include "game/profile/net/RegionHttpClient.h"

#include <cctype>
#include <optional>

#include "engine/json/Json.h"
#include "engine/net/HttpClient.h"
#include "game/foundation/Log.h"
#include "game/foundation/platform/DataEncryption.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/profile/net/GameClient.h"

namespace {

// A server clock outside these years is broken, not a time zone away.
constexpr std::int64_t kEarliestMs = 1577836800000;  // 2020-01-01
// Both limits are milliseconds since 1970 and are themselves accepted. A time sent in seconds,
// such as 1700000000, falls below the lower one and is refused.
constexpr std::int64_t kLatestMs = 4102444800000;    // 2100-01-01

constexpr const char* kFallbackCountry = "us";

// The casts matter: std::isalpha is undefined for a negative char, which a byte above 127 can be.
bool IsCountryCode(const std::string& code) {
  return code.size() == 2 && std::isalpha(static_cast<unsigned char>(code[0])) &&
         std::isalpha(static_cast<unsigned char>(code[1]));
}

std::optional<RegionInfo> ReadRegion(const GameClient& client, const engine::HttpResponse* response) {
  if (response == nullptr || response->status < 200 || response->status >= 300 || response->body.empty()) {
    Log::Error("[Region] No usable region reply");
    return std::nullopt;
  }
  std::optional<std::string> plain = client.dataEncryption().Decrypt(response->body);
  if (!plain) {
    Log::Error("[Region] The region reply does not decrypt");
    return std::nullopt;
  }
  Log::Info("Region: " + *plain);
  std::string error;
  std::optional<engine::Json> json = engine::ParseJson(*plain, error);
  // Only "0" is demanded here, as the clock can't be set without it.
  if (!json || !json->is_object() || !json->contains("0")) {
    Log::Error("[Region] The region reply has no server time" + (error.empty() ? "" : ": " + error));
    return std::nullopt;
  }
  std::optional<RegionInfo> info = engine::FromJson<RegionInfo>(*json, error);
  if (!info) {
    Log::Error("[Region] Unreadable region reply: " + error);
    return std::nullopt;
  }
  if (info->timeInMiliseconds < kEarliestMs || info->timeInMiliseconds > kLatestMs) {
    Log::Error("[Region] Implausible server time " + std::to_string(info->timeInMiliseconds));
    return std::nullopt;
  }
  return info;
}

}  // namespace

void RegionHttpClient::GetRegion(RegionCallback callback) {
  // Capturing this relies on GameClient owning this object and cancelling its pending requests
  // when destroyed.
  auto onReply = [this, callback = std::move(callback)](const engine::HttpResponse* response) {
    std::optional<RegionInfo> info = ReadRegion(client_, response);
    TimeManager& clock = TimeManager::Instance();
    if (!info) {
      clock.Setup(TimeManager::DeviceUtcNow(), false);
      if (callback) callback(false, kFallbackCountry);
      return;
    }
    clock.Setup(TimeManager::ToDateTimeFromMiliseconds(info->timeInMiliseconds), true);
    // A bad country does not spoil a good time: the clock stays synced and the caller gets success
    // with an empty code.
    if (!IsCountryCode(info->countryCode)) {
      Log::Warning("[Region] Ignoring country code \"" + info->countryCode + "\"");
      info->countryCode.clear();
    }
    if (callback) callback(true, info->countryCode);
  };
  client_.CreateGET(client_.GetRegionServerUrl(), {}, {}, GameClient::RawCallback(std::move(onReply)), false);
}

void RegionHttpClient::RequestRegion(std::function<void(bool success)> onDone) {
  GetRegion([onDone = std::move(onDone)](bool success, const std::string&) {
    if (onDone) onDone(success);
  });
}
