// The region and clock request: the server's encrypted reply carries its time
// and the player's country. A good reply syncs TimeManager with the server;
// anything else (no reply, failure status, empty body, bad digest, missing
// members, a time outside 2020-2100) sets the clock up from the device,
// unsynced, and answers failure with "us". A country that is not two letters
// is ignored (answered as the empty text, which SetCountryCode skips).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/foundation/ServiceHooks.h"

class GameClient;

struct RegionInfo {
  std::int64_t timeInMiliseconds = 0;
  std::string countryCode;
  std::string countryName;

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("0", timeInMiliseconds);
    f.Field("1", countryCode);
    f.Field("2", countryName);
  }
};

class RegionHttpClient : public IRegionClient {
 public:
  using RegionCallback = std::function<void(bool success, const std::string& countryCode)>;

  explicit RegionHttpClient(GameClient& client) : client_(client) {}

  // Always calls back exactly once (when the callback is not empty).
  void GetRegion(RegionCallback callback);
  void RequestRegion(std::function<void(bool success)> onDone) override;

 private:
  GameClient& client_;
};
