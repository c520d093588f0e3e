// The one way the game talks to its servers. GameClient holds the server
// settings, the request cipher and one client per message family, and offers
// three request builders: GET answered as (text, code), GET answered with the
// raw reply (the region request), and POST. Every request sent with a
// callback gets exactly one call, on the main thread: a reply of any status
// gives (text, HTTP status), with the server-message text for the reply's
// "code" when the status is not 200; no reply (refused, dropped, timed out,
// no server configured) gives the network-unavailable text and 500.
//
// Requests go through the engine's HttpService with one time-out (TimeOut)
// and no retries. Query and form values are percent-encoded; a header value
// holding CR or LF is refused (500). A request shown with the loading
// overlay holds its own use of it (OverlayUse). Logs mask by one rule: the
// values of members named auth_token, client_key, data or user_id (header,
// query or form) and the client's own keys are masked in every line about
// the request, wherever they stand, and so are such members of a JSON reply. Create one after the engine is bound; it
// registers itself as Instance and as the foundation's exception-log and
// region client, and unregisters when destroyed. Trap: destroying it cancels
// its pending requests, whose callbacks are then never called.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/json/Json.h"
#include "game/profile/net/GameClientSettings.h"

namespace engine {
struct HttpResponse;
struct HttpRequest;
}  // namespace engine

namespace SecurityHelper {
class DataEncryption;
}

class RegionHttpClient;
class TournamentHttpClient;
class PlayerHttpClient;
class SocialHttpClient;
class DataHttpClient;
class BackUpHttpClient;
class GiftCodeHttpClient;
class EventHttpClient;

class GameClient {
 public:
  using TextCallback = std::function<void(const std::string& message, int code)>;
  // The raw reply, or null when none came.
  using RawCallback = std::function<void(const engine::HttpResponse* response)>;

  static inline GameClient* Instance = nullptr;

  explicit GameClient(GameClientSettings settings);
  ~GameClient();
  GameClient(const GameClient&) = delete;
  GameClient& operator=(const GameClient&) = delete;

  // `header` and `param` are JSON objects, or null for none; values go out in
  // their plain text form (numbers in decimal, texts without quotes).
  // `logBodyBySize` keeps profile and cloud texts out of the log (only their
  // size is written).
  void CreateGET(const std::string& url, const engine::OrderedJson& header, const engine::OrderedJson& param,
                 TextCallback callback, bool isShowLoading, bool logBodyBySize = false);
  void CreateGET(const std::string& url, const engine::OrderedJson& header, const engine::OrderedJson& param,
                 RawCallback callback, bool isShowLoading);
  // The raw body is sent as its UTF-8 bytes.
  void CreatePOST(const std::string& url, const engine::OrderedJson& header, const std::string& rawBody,
                  TextCallback callback, bool isShowLoading, bool logBodyBySize = false);
  // One form field per member, in member order; a null `form` sends no body.
  void CreatePOST(const std::string& url, const engine::OrderedJson& header, const engine::OrderedJson& form,
                  TextCallback callback, bool isShowLoading);

  // (message, code) of a finished request; a null response is "no reply".
  static std::pair<std::string, int> ParseResponse(const engine::HttpResponse* response);
  // Plain text form of a header, query or form value.
  static std::string PlainText(const engine::OrderedJson& value);

  const GameClientSettings& settings() const { return settings_; }
  float TimeOut() const { return settings_.TimeOut; }
  const std::string& GetRegionServerUrl() const { return settings_.RegionServerUrl; }
  const std::string& GetServerUrl() const;
  const std::string& GetServerClientKey() const { return settings_.ClientKey; }
  int GetTournamentApiVersion() const { return settings_.TournamentApiVersion; }
  int GetPlayerApiVersion() const { return settings_.PlayerApiVersion; }
  int GetSocialApiVersion() const { return settings_.SocialApiVersion; }
  const std::string& GetCheckVersionUrl() const;
  int GetVersionForCheck() const { return settings_.VersionForCheck; }
  const std::string& GetGiftCodeUrl() const { return settings_.GiftCodeUrl; }
  int GetGiftCodeGameId() const { return settings_.GiftCodeGameId; }
  int GetCheckFeatureApiVersion() const { return settings_.CheckFeatureApiVersion; }
  const std::string& GetBackUpUrl() const;
  const std::string& GetBackUpClientKey() const { return settings_.BackUpClientKey; }
  int GetBackUpApiVersion() const { return settings_.BackUpApiVersion; }
  int GetBackUpGameId() const { return settings_.BackUpGameId; }
  bool IsFakeUser() const { return settings_.isFakeUser; }
  int GetFakeAuthProvider() const { return settings_.fakeAuthProvider; }
  const std::string& GetFakeAuthToken() const { return settings_.fakeAuthToken; }
  const std::string& GetPassphrase() const { return settings_.passphrase; }
  const std::string& GiftCodeClientKey() const { return settings_.giftCodeClientKey; }
  int GiftCodeAPIVersion() const { return settings_.giftCodeApiVersion; }

  RegionHttpClient& regionHttpClient() { return *regionHttpClient_; }
  TournamentHttpClient& tournamentClient() { return *tournamentClient_; }
  PlayerHttpClient& playerClient() { return *playerClient_; }
  SocialHttpClient& socialClient() { return *socialClient_; }
  DataHttpClient& dataClient() { return *dataClient_; }
  BackUpHttpClient& backUpClient() { return *backUpClient_; }
  GiftCodeHttpClient& giftCodeClient() { return *giftCodeClient_; }
  EventHttpClient& eventClient() { return *eventClient_; }
  const SecurityHelper::DataEncryption& dataEncryption() const { return *dataEncryption_; }

 private:
  class LogMask;
  struct Sent;
  void SendGet(const std::string& url, const engine::OrderedJson& header, const engine::OrderedJson& param, Sent sent);
  void Send(engine::HttpRequest request, Sent sent);
  void LogRequest(const Sent& sent, const engine::HttpResponse& response) const;

  GameClientSettings settings_;
  bool warnedNoServer_ = false;
  // Completions check it, so none reaches a destroyed client.
  std::shared_ptr<GameClient*> alive_ = std::make_shared<GameClient*>(this);
  std::set<std::uint64_t> pending_;
  std::unique_ptr<RegionHttpClient> regionHttpClient_;
  std::unique_ptr<TournamentHttpClient> tournamentClient_;
  std::unique_ptr<PlayerHttpClient> playerClient_;
  std::unique_ptr<SocialHttpClient> socialClient_;
  std::unique_ptr<DataHttpClient> dataClient_;
  std::unique_ptr<BackUpHttpClient> backUpClient_;
  std::unique_ptr<GiftCodeHttpClient> giftCodeClient_;
  std::unique_ptr<EventHttpClient> eventClient_;
  std::unique_ptr<SecurityHelper::DataEncryption> dataEncryption_;
};
