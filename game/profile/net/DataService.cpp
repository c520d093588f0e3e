/*
 * Turns the server's version reply into a code kept in the DataService singleton, and lets online
 * features in or out by it. CheckVerifyVersion is the gate: it tests reachability, then the stored
 * code, and with None stored it asks through VerifyTournamentVersion and the GameClient. The reply
 * handler stores the code before it runs the callback, so the gate can read the singleton and
 * ignore the record.
 */
#include "game/profile/net/DataService.h"

#include "engine/core/Engine.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/ServiceHooks.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/net/FamilyClients.h"
#include "game/profile/PlayerPrefs.h"

namespace {

constexpr std::string_view kVerifyClientCodeKey = "verify_client_code";

void Notify(std::string_view key) {
  const std::string text = LocalizeUtils::GetText(key);
  if (ServiceHooks::noticePopup) ServiceHooks::noticePopup->ShowNotifyPopup(text);
  else Log::Info("[Notice] " + text);
}

bool IsOnline() {
  return GameEngine::Get().app().internetReachability != engine::NetworkReachability::NotReachable;
}

// ShouldUpdate still lets the player in, although CheckCanUpdateClient reports an update for it;
// ForceUpdate and None do not.
bool IsPlayable(VerifyResponseCode code) {
  return code == VerifyResponseCode::Normal || code == VerifyResponseCode::ShouldUpdate;
}

}  // namespace

void DataService::VerifyTournamentVersion(VerifyCallback callback, bool isShowLoading) {
  if (GameClient::Instance == nullptr) {
    Log::Error("[Version] No game client");
    if (callback) callback(nullptr);
    return;
  }
  // The service may be reset while the request is out: reach it afresh.
  auto onReply = [callback = std::move(callback)](const std::string& message, int code) {
    std::string error;
    std::optional<ParseVerifyGameVersion> record;
    if (code == 200 && !message.empty()) record = engine::FromJsonText<ParseVerifyGameVersion>(message, error);
    // Codes 0 to 2 pass; -1, 7 or 3 (None, also the record's default) count as unreadable and are
    // not stored.
    const bool known = record && static_cast<int>(record->code) >= 0 && record->code < VerifyResponseCode::None;
    if (!known) {
      // The stored answer stays; the caller still hears back.
      Log::Error("[Version] Unreadable version reply (code " + std::to_string(code) + ")" +
                 (error.empty() ? "" : ": " + error));
      if (callback) callback(nullptr);
      return;
    }
    Instance().clientVerifyResponseCode = record->code;
    PlayerPrefs::SetInt(kVerifyClientCodeKey, static_cast<int>(record->code));
    // The record lives inside this handler, so the pointer is valid just for the length of the
    // callback.
    if (callback) callback(&*record);
  };
  GameClient::Instance->dataClient().CheckGameVersion(std::move(onReply), isShowLoading);
}

void DataService::CheckVerifyVersion(std::function<void(bool)> callback) {
  if (!IsOnline()) {
    Notify("social/connect_internet");
    if (callback) callback(false);
    return;
  }
  // Any stored code ends the check here without a request, so a ForceUpdate goes on answering
  // false while it is stored.
  if (clientVerifyResponseCode != VerifyResponseCode::None) {
    if (callback) callback(CheckVerifySuccess());
    return;
  }
  VerifyTournamentVersion(
      [callback = std::move(callback)](const ParseVerifyGameVersion*) {
        const VerifyResponseCode stored = Instance().clientVerifyResponseCode;
        const bool playable = IsPlayable(stored);
        // None here means that no readable answer came, hence the connection text; the other
        // blocked code is ForceUpdate.
        if (!playable) Notify(stored == VerifyResponseCode::None ? "social/connect_internet" : "social/error");
        if (callback) callback(playable);
      },
      true);
}

bool DataService::CheckVerifySuccess() const { return IsPlayable(clientVerifyResponseCode); }

bool DataService::CheckCanUpdateClient() const {
  return clientVerifyResponseCode == VerifyResponseCode::ShouldUpdate ||
         clientVerifyResponseCode == VerifyResponseCode::ForceUpdate;
}
