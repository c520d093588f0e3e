// The client-version check: asks the version server whether this build may
// play online, keeps the answer for the run and in "verify_client_code", and
// answers the online features (tournament, events, gift codes) before they
// start. An unreadable reply still answers (with no record), leaving the
// stored code as it was.
#pragma once

#include <functional>
#include <string>

#include "engine/json/Json.h"
#include "game/foundation/Singleton.h"

enum class VerifyResponseCode { Normal = 0, ShouldUpdate = 1, ForceUpdate = 2, None = 3 };

// The version-check reply; only "code" is used.
struct ParseVerifyGameVersion {
  struct Data {
    std::string message;
    std::string storeUrl;
    std::string dateTime;
    template <class Fields>
    void JsonFields(Fields& f) {
      f.Field("message", message);
      f.Field("storeUrl", storeUrl);
      f.Field("dateTime", dateTime);
    }
  };
  VerifyResponseCode code = VerifyResponseCode::None;
  Data data;
  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("code", code);
    f.Field("data", data);
  }
};

class DataService : public Singleton<DataService> {
 public:
  // Null when the reply could not be read (or no request could be sent).
  using VerifyCallback = std::function<void(const ParseVerifyGameVersion* record)>;

  void VerifyTournamentVersion(VerifyCallback callback, bool isShowLoading);
  // Offline: "social/connect_internet" and false. No answer yet: asks, then
  // true for Normal and ShouldUpdate, else a notice and false. Answered
  // before: CheckVerifySuccess at once, without a notice.
  void CheckVerifyVersion(std::function<void(bool)> callback);
  bool CheckVerifySuccess() const;
  bool CheckCanUpdateClient() const;
  VerifyResponseCode GameVerifyResponseCode() const { return clientVerifyResponseCode; }

  VerifyResponseCode clientVerifyResponseCode = VerifyResponseCode::None;

 private:
  friend class Singleton<DataService>;
  DataService() = default;
};
