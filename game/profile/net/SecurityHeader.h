// The security header: a short record naming the client (version number,
// application id, request time, pass phrase). Every secured request carries
// its JSON text encrypted with the request cipher as header "data", and the
// same request time as header "time". Two headers built in the same second
// for the same client are identical (the cipher's IV is fixed).
#pragma once

#include <cstdint>
#include <string>

namespace SecurityHelper {

class SecurityHeader {
 public:
  // Filled now: GameClient's version and pass phrase, the engine's application
  // id, and TimeManager::NowInSeconds (also before the clock is synced).
  SecurityHeader();
  SecurityHeader(int versionCode, std::string bundleName, std::int64_t requestTime, std::string passphrase);

  int versionCode() const { return versionCode_; }
  const std::string& bundleName() const { return bundleName_; }
  std::int64_t requestTime() const { return requestTime_; }
  const std::string& passphrase() const { return passphrase_; }

  // Compact JSON, members "0" to "3" in that order: {"0":120,"1":"id","2":1700000000,"3":"..."}.
  std::string ToJsonText() const;

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("0", versionCode_);
    f.Field("1", bundleName_);
    f.Field("2", requestTime_);
    f.Field("3", passphrase_);
  }

 private:
  int versionCode_ = 0;
  std::string bundleName_;
  std::int64_t requestTime_ = 0;
  std::string passphrase_;
};

}  // namespace SecurityHelper
