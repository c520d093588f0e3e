/*
 * Sends the HTTP requests of the network clients and brings their replies back. CreateGET and
 * CreatePOST pack the callback, the log options and a LogMask into a Sent, log the request with
 * its secrets masked, and pass both to Send. Its completion handler logs the reply, hides the
 * overlay and runs the callback. The ids in pending_ and the alive_ pointer tie open requests to
 * the client's lifetime. The constructor also builds the family clients and publishes itself and
 * two of them through global pointers, which the destructor withdraws.
 */
#include "game/profile/net/GameClient.h"

#include <chrono>
#include <optional>
#include <vector>

#include "engine/net/HttpService.h"
#include "engine/net/UrlEncode.h"
#include "engine/text/Redact.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/ServiceHooks.h"
#include "game/foundation/platform/DataEncryption.h"
#include "game/foundation/platform/LockScene.h"
#include "game/profile/net/BackUpHttpClient.h"
#include "game/profile/net/FamilyClients.h"
#include "game/profile/net/OverlayUse.h"
#include "game/profile/net/RegionHttpClient.h"

namespace {

// Read anew on each address lookup, so a change of IsTest takes effect with the next request;
// without a LockScene the live addresses are used.
bool IsTestBuild() { return LockScene::Instance != nullptr && LockScene::Instance->IsTest; }

// Values that are not strings go out as JSON text: {"vip": 2} gives the field vip=2. A null, as
// callers pass for "no header" or "no query", gives no fields.
engine::HttpFields ToFields(const engine::OrderedJson& object) {
  engine::HttpFields fields;
  if (!object.is_object()) return fields;
  for (const auto& [name, value] : object.items()) fields.push_back({name, GameClient::PlainText(value)});
  return fields;
}

engine::HttpClient& Http() { return GameEngine::Get().Service<engine::HttpService>().client(); }

// The members whose values are secrets: the login token (the gift-code
// claim sends the same credential as "user_id"), the client keys and the
// sealed security header.
constexpr std::string_view kSecretMembers[] = {"auth_token", "client_key", "data", "user_id"};

// Masks every member named in kSecretMembers that holds a plain value, at
// any depth; true when one was found.
template <class JsonT>
bool MaskSecretMembers(JsonT& json) {
  bool masked = false;
  if (json.is_object()) {
    for (auto& [name, value] : json.items()) {
      // A secret member that holds an object or list is not replaced whole; it takes the else
      // branch and is searched inside.
      if (engine::IsSecretName(name, kSecretMembers) && !value.is_structured()) {
        value = engine::RedactSecret(value.is_string() ? value.template get<std::string>() : engine::DumpJson(value));
        masked = true;
      } else {
        // The recursive call stands left of the ||, so it runs even when something was masked
        // before; swapped, the first hit would end the masking of all later members.
        masked = MaskSecretMembers(value) || masked;
      }
    }
  } else if (json.is_array()) {
    for (auto& element : json) masked = MaskSecretMembers(element) || masked;
  }
  return masked;
}

}  // namespace

// The request log's one rule: the values of the request's members named in
// kSecretMembers (header members, query parameters, form fields), and the
// client's own keys, are its secrets, and every text logged about the
// request (address, header, parameters, reply, error) has each of them
// masked wherever it stands, as sent or percent-encoded; a JSON text also has
// its secret members masked whatever their value.
class GameClient::LogMask {
 public:
  // The client's own keys and pass phrase are secrets of every request.
  explicit LogMask(const GameClientSettings& settings) {
    for (const std::string* secret : {&settings.ClientKey, &settings.BackUpClientKey, &settings.giftCodeClientKey,
                                      &settings.fakeAuthToken, &settings.passphrase, &settings.password,
                                      &settings.saltKey})
      Add(*secret);
  }
  // Has to run before a text about the request is logged, since Json and Text search for the
  // values collected so far.
  void Take(const engine::OrderedJson& object) {
    if (!object.is_object()) return;
    for (const auto& [name, value] : object.items())
      if (engine::IsSecretName(name, kSecretMembers)) Add(PlainText(value));
  }
  std::string Json(const engine::OrderedJson& object) const {
    if (object.is_null()) return "null";
    // Works on a copy, because the caller's object is still to be sent with its real values.
    engine::OrderedJson masked = object;
    MaskSecretMembers(masked);
    return engine::RedactValues(engine::DumpJson(masked), secrets_);
  }
  // A text that holds a JSON object or list is masked by member name too.
  std::string Text(std::string_view text) const {
    if (!text.empty() && (text.front() == '{' || text.front() == '[')) {
      std::string error;
      std::optional<engine::Json> json = engine::ParseJson(text, error);
      // The text is rebuilt from JSON just when a secret member was found; otherwise the original
      // spacing and number format stay in the log, masked by value alone.
      if (json && MaskSecretMembers(*json)) return engine::RedactValues(engine::DumpJson(*json), secrets_);
    }
    return engine::RedactValues(text, secrets_);
  }

 private:
  void Add(const std::string& plain) {
    if (plain.empty()) return;
    secrets_.push_back(plain);
    // The encoded form is added when it differs, so that a secret is also found inside an address;
    // a key such as "abc123" is stored once.
    if (std::string encoded = engine::PercentEncode(plain); encoded != plain) secrets_.push_back(std::move(encoded));
  }

  std::vector<std::string> secrets_;
};

// What one request needs after its Create call has returned; it is moved into the completion
// handler. The Create calls fill either `text` or `raw`, and Send adds `overlay` when showLoading
// is set.
struct GameClient::Sent {
  std::string method;  // "Get" or "Post"
  bool showLoading = false;
  bool logBodyBySize = false;
  TextCallback text = {};
  RawCallback raw = {};
  LogMask mask;
  std::shared_ptr<OverlayUse> overlay = {};
};

GameClient::GameClient(GameClientSettings settings) : settings_(std::move(settings)) {
  Instance = this;
  // Settings made in code skip Read: bound here too, before the integer cast.
  settings_.TimeOut = GameClientSettings::BoundTimeOut(settings_.TimeOut);
  // TimeOut is in seconds: 2.5 becomes 2500 ms. It is set on the engine's shared HTTP client, not
  // per request.
  Http().SetTimeout(std::chrono::milliseconds(static_cast<long long>(settings_.TimeOut * 1000)));
  regionHttpClient_ = std::make_unique<RegionHttpClient>(*this);
  tournamentClient_ = std::make_unique<TournamentHttpClient>(*this);
  playerClient_ = std::make_unique<PlayerHttpClient>(*this);
  socialClient_ = std::make_unique<SocialHttpClient>(*this);
  dataClient_ = std::make_unique<DataHttpClient>(*this);
  backUpClient_ = std::make_unique<BackUpHttpClient>(*this);
  giftCodeClient_ = std::make_unique<GiftCodeHttpClient>(*this);
  eventClient_ = std::make_unique<EventHttpClient>(*this);
  dataEncryption_ = std::make_unique<SecurityHelper::DataEncryption>(settings_.password, settings_.saltKey);
  // These hooks are plain pointers to objects owned here, so the destructor has to take them back.
  ServiceHooks::exceptionLog = backUpClient_.get();
  ServiceHooks::regionClient = regionHttpClient_.get();
}

GameClient::~GameClient() {
  // Comes first so that a completion running from here on fails to lock and returns. One that ran
  // during Cancel would otherwise erase from pending_ while the loop below walks it.
  alive_.reset();
  // The engine may already be gone when the client is destroyed; then there is no HTTP client left
  // to cancel on.
  if (engine::Engine* engine = GameEngine::TryGet()) {
    engine::HttpClient& http = engine->Service<engine::HttpService>().client();
    for (std::uint64_t id : pending_) http.Cancel(id);
  }
  // Each pointer is cleared just when it is still this client's own, so a newer client that has
  // already registered keeps its place.
  if (ServiceHooks::exceptionLog == backUpClient_.get()) ServiceHooks::exceptionLog = nullptr;
  if (ServiceHooks::regionClient == regionHttpClient_.get()) ServiceHooks::regionClient = nullptr;
  if (Instance == this) Instance = nullptr;
}

const std::string& GameClient::GetServerUrl() const {
  return IsTestBuild() ? settings_.ServerTestUrl : settings_.ServerUrl;
}

const std::string& GameClient::GetCheckVersionUrl() const {
  return IsTestBuild() ? settings_.CheckVersionTestUrl : settings_.CheckVersionUrl;
}

const std::string& GameClient::GetBackUpUrl() const {
  return IsTestBuild() ? settings_.BackUpTestUrl : settings_.BackUpUrl;
}

// A string gives its bare characters, null an empty text, and 5 or true their JSON form. Both
// ToFields and LogMask use it, so the mask looks for exactly the text that was sent.
std::string GameClient::PlainText(const engine::OrderedJson& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return {};
  return engine::DumpJson(value);
}

void GameClient::CreateGET(const std::string& url, const engine::OrderedJson& header,
                           const engine::OrderedJson& param, TextCallback callback, bool isShowLoading,
                           bool logBodyBySize) {
  SendGet(url, header, param,
          Sent{.method = "Get",
               .showLoading = isShowLoading,
               .logBodyBySize = logBodyBySize,
               .text = std::move(callback),
               .mask = LogMask(settings_)});
}

// The raw overload skips ParseResponse: the callback gets the response itself, or null when there
// was no reply.
void GameClient::CreateGET(const std::string& url, const engine::OrderedJson& header,
                           const engine::OrderedJson& param, RawCallback callback, bool isShowLoading) {
  SendGet(url, header, param,
          Sent{.method = "Get", .showLoading = isShowLoading, .raw = std::move(callback), .mask = LogMask(settings_)});
}

void GameClient::SendGet(const std::string& url, const engine::OrderedJson& header, const engine::OrderedJson& param,
                         Sent sent) {
  sent.mask.Take(header);
  // The query is not logged here, but its secrets are needed later, when LogRequest masks the
  // reply's address and body.
  sent.mask.Take(param);
  Log::Info("[Get] Url=" + sent.mask.Text(url) + " \nHeader=" + sent.mask.Json(header));
  Send(engine::HttpRequest::Get(url, ToFields(param), ToFields(header)), std::move(sent));
}

void GameClient::CreatePOST(const std::string& url, const engine::OrderedJson& header, const std::string& rawBody,
                            TextCallback callback, bool isShowLoading, bool logBodyBySize) {
  Sent sent{.method = "Post",
            .showLoading = isShowLoading,
            .logBodyBySize = logBodyBySize,
            .text = std::move(callback),
            .mask = LogMask(settings_)};
  sent.mask.Take(header);
  // With logBodyBySize a large body leaves a note such as "2048 bytes" instead of its contents.
  const std::string param = logBodyBySize ? std::to_string(rawBody.size()) + " bytes" : sent.mask.Text(rawBody);
  Log::Info("[Post] Url=" + sent.mask.Text(url) + " \nHeader=" + sent.mask.Json(header) + " \nParam=" + param);
  Send(engine::HttpRequest::PostRaw(url, rawBody, "text/plain; charset=utf-8", ToFields(header)), std::move(sent));
}

void GameClient::CreatePOST(const std::string& url, const engine::OrderedJson& header,
                            const engine::OrderedJson& form, TextCallback callback, bool isShowLoading) {
  Sent sent{.method = "Post", .showLoading = isShowLoading, .text = std::move(callback), .mask = LogMask(settings_)};
  sent.mask.Take(header);
  sent.mask.Take(form);
  Log::Info("[Post] Url=" + sent.mask.Text(url) + " \nHeader=" + sent.mask.Json(header) +
            " \nParam=" + (form.is_object() ? sent.mask.Json(form) : std::string("null")));
  // An empty object still goes out as a form; any JSON that is not an object becomes a POST
  // without a body.
  engine::HttpRequest request = form.is_object() ? engine::HttpRequest::PostForm(url, ToFields(form), ToFields(header))
                                                 : engine::HttpRequest::PostEmpty(url, ToFields(header));
  Send(std::move(request), std::move(sent));
}

void GameClient::Send(engine::HttpRequest request, Sent sent) {
  // The warning comes once per client, but the request goes on regardless, so the caller still
  // receives its failure through the callback.
  if (request.url.empty() && !warnedNoServer_) {
    warnedNoServer_ = true;
    Log::Warning("[GameClient] No server address configured: playing offline");
  }
  // Its own use of the overlay: a completion after the overlay's time-out
  // gives back nothing, so it never closes an overlay shown since.
  if (sent.showLoading) sent.overlay = OverlayUse::Show(settings_.TimeOut);
  // The engine refuses an empty address or a header holding CR or LF: that
  // arrives at the next poll as "no reply", like every other failure.
  auto id = std::make_shared<engine::HttpRequestId>(0);
  // Captured weakly: a strong copy would outlive the destructor's reset, and the handler would
  // then reach a destroyed client.
  std::weak_ptr<GameClient*> alive = alive_;
  auto onDone = [alive, id, sent = std::move(sent)](engine::HttpResponse response) {
    const std::shared_ptr<GameClient*> self = alive.lock();
    if (!self) return;
    GameClient& client = **self;
    // Removed before the callbacks run, so the destructor does not try to cancel a request that
    // has finished.
    client.pending_.erase(*id);
    client.LogRequest(sent, response);
    // Hidden before the callbacks, so one that starts another loading request shows its overlay
    // after this one is gone.
    if (sent.overlay) sent.overlay->Hide();
    const engine::HttpResponse* reply = response.HasReply() ? &response : nullptr;
    // The pointer refers to the handler's own response, so a raw callback must copy whatever it
    // wants to keep.
    if (sent.raw) sent.raw(reply);
    if (sent.text) {
      auto [message, code] = ParseResponse(reply);
      sent.text(message, code);
    }
  };
  *id = Http().Send(std::move(request), std::move(onDone));
  // Relies on completions arriving at a later poll. Run inside Send, the handler would erase id 0
  // and this line would then leave a finished id in the set.
  pending_.insert(*id);
}

// Just status 200 passes the body through; a 404, and also a 204, gives BaseData's text for the
// body with the status unchanged. No reply at all gives 500, which a caller cannot tell from a
// server's own 500.
std::pair<std::string, int> GameClient::ParseResponse(const engine::HttpResponse* response) {
  const Data::BaseData& data = Data::BaseData::Instance();
  if (response == nullptr) return {data.GetServerMessage(ServerMessageKey::NETWORK_UNAVAILABLE), 500};
  if (response->status == 200) return {response->body, 200};
  return {data.GetServerMessageFromeServerResponse(response->body), response->status};
}

void GameClient::LogRequest(const Sent& sent, const engine::HttpResponse& response) const {
  switch (response.error) {
    case engine::HttpError::None: {
      const std::string body =
          sent.logBodyBySize ? std::to_string(response.body.size()) + " bytes" : sent.mask.Text(response.body);
      const std::string line = "[" + sent.method + "][Response] Url=" + sent.mask.Text(response.url) +
                               " \nCode=" + std::to_string(response.status) + ", \nData=" + body;
      // Any other status is logged as an error, although a reply did arrive.
      if (response.status == 200) Log::Info(line);
      else Log::Error(line);
      return;
    }
    case engine::HttpError::Aborted: Log::Error("Request Aborted!"); return;
    case engine::HttpError::Timeout: Log::Error("Connection Timed Out!"); return;
    case engine::HttpError::Refused:
      // A refusal that does have an address, for instance over a bad header, falls through and is
      // logged like a network error.
      if (response.url.empty()) return;  // no server configured: warned once when sent
      [[fallthrough]];
    case engine::HttpError::Network:
      Log::Error("Request Finished with Error! " +
                 (response.errorMessage.empty() ? std::string("No Exception") : sent.mask.Text(response.errorMessage)));
      return;
  }
}
