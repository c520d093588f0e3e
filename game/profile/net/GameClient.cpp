#include "game/profile/net/GameClient.h"

#include <chrono>

#include "engine/net/HttpService.h"
#include "engine/text/Redact.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/ServiceHooks.h"
#include "game/foundation/platform/DataEncryption.h"
#include "game/foundation/platform/LockScene.h"
#include "game/profile/net/BackUpHttpClient.h"
#include "game/profile/net/FamilyClients.h"
#include "game/profile/net/RegionHttpClient.h"

namespace {

bool IsTestBuild() { return LockScene::Instance != nullptr && LockScene::Instance->IsTest; }

engine::HttpFields ToFields(const engine::OrderedJson& object) {
  engine::HttpFields fields;
  if (!object.is_object()) return fields;
  for (const auto& [name, value] : object.items()) fields.push_back({name, GameClient::PlainText(value)});
  return fields;
}

engine::HttpClient& Http() { return GameEngine::Get().Service<engine::HttpService>().client(); }

constexpr std::string_view kSecretMembers[] = {"auth_token", "client_key", "data"};

}  // namespace

struct GameClient::Sent {
  std::string method;  // "Get" or "Post"
  bool showedLoading = false;
  bool logBodyBySize = false;
  TextCallback text;
  RawCallback raw;
};

GameClient::GameClient(GameClientSettings settings) : settings_(std::move(settings)) {
  Instance = this;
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
  ServiceHooks::exceptionLog = backUpClient_.get();
  ServiceHooks::regionClient = regionHttpClient_.get();
}

GameClient::~GameClient() {
  alive_.reset();
  if (engine::Engine* engine = GameEngine::TryGet()) {
    engine::HttpClient& http = engine->Service<engine::HttpService>().client();
    for (std::uint64_t id : pending_) http.Cancel(id);
  }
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

std::string GameClient::PlainText(const engine::OrderedJson& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return {};
  return engine::DumpJson(value);
}

std::string GameClient::HeaderForLog(const engine::OrderedJson& header) {
  if (!header.is_object()) return "null";
  engine::OrderedJson masked = header;
  for (std::string_view name : kSecretMembers) {
    auto found = masked.find(std::string(name));
    if (found != masked.end()) *found = engine::RedactSecret(PlainText(*found));
  }
  return engine::DumpJson(masked);
}

void GameClient::CreateGET(const std::string& url, const engine::OrderedJson& header,
                           const engine::OrderedJson& param, TextCallback callback, bool isShowLoading,
                           bool logBodyBySize) {
  Log::Info("[Get] Url=" + url + " \nHeader=" + HeaderForLog(header));
  Send(engine::HttpRequest::Get(url, ToFields(param), ToFields(header)),
       Sent{"Get", isShowLoading, logBodyBySize, std::move(callback), {}});
}

void GameClient::CreateGET(const std::string& url, const engine::OrderedJson& header,
                           const engine::OrderedJson& param, RawCallback callback, bool isShowLoading) {
  Log::Info("[Get] Url=" + url + " \nHeader=" + HeaderForLog(header));
  Send(engine::HttpRequest::Get(url, ToFields(param), ToFields(header)),
       Sent{"Get", isShowLoading, false, {}, std::move(callback)});
}

void GameClient::CreatePOST(const std::string& url, const engine::OrderedJson& header, const std::string& rawBody,
                            TextCallback callback, bool isShowLoading, bool logBodyBySize) {
  const std::string param = logBodyBySize ? std::to_string(rawBody.size()) + " bytes" : rawBody;
  Log::Info("[Post] Url=" + url + " \nHeader=" + HeaderForLog(header) + " \nParam=" + param);
  Send(engine::HttpRequest::PostRaw(url, rawBody, "text/plain; charset=utf-8", ToFields(header)),
       Sent{"Post", isShowLoading, logBodyBySize, std::move(callback), {}});
}

void GameClient::CreatePOST(const std::string& url, const engine::OrderedJson& header,
                            const engine::OrderedJson& form, TextCallback callback, bool isShowLoading) {
  Log::Info("[Post] Url=" + url + " \nHeader=" + HeaderForLog(header) +
            " \nParam=" + (form.is_object() ? engine::DumpJson(form) : std::string("null")));
  engine::HttpRequest request = form.is_object() ? engine::HttpRequest::PostForm(url, ToFields(form), ToFields(header))
                                                 : engine::HttpRequest::PostEmpty(url, ToFields(header));
  Send(std::move(request), Sent{"Post", isShowLoading, false, std::move(callback), {}});
}

void GameClient::Send(engine::HttpRequest request, Sent sent) {
  if (request.url.empty() && !warnedNoServer_) {
    warnedNoServer_ = true;
    Log::Warning("[GameClient] No server address configured: playing offline");
  }
  sent.showedLoading = sent.showedLoading && ServiceHooks::screenStack != nullptr;
  if (sent.showedLoading) ServiceHooks::screenStack->ShowLoading(0, settings_.TimeOut, true, {});
  // The engine refuses an empty address or a header holding CR or LF: that
  // arrives at the next poll as "no reply", like every other failure.
  auto id = std::make_shared<engine::HttpRequestId>(0);
  std::weak_ptr<GameClient*> alive = alive_;
  auto onDone = [alive, id, sent = std::move(sent)](engine::HttpResponse response) {
    const std::shared_ptr<GameClient*> self = alive.lock();
    if (!self) return;
    GameClient& client = **self;
    client.pending_.erase(*id);
    client.LogRequest(sent, response);
    if (sent.showedLoading && ServiceHooks::screenStack != nullptr) ServiceHooks::screenStack->HideLoading(false);
    const engine::HttpResponse* reply = response.HasReply() ? &response : nullptr;
    if (sent.raw) sent.raw(reply);
    if (sent.text) {
      auto [message, code] = ParseResponse(reply);
      sent.text(message, code);
    }
  };
  *id = Http().Send(std::move(request), std::move(onDone));
  pending_.insert(*id);
}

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
          sent.logBodyBySize ? std::to_string(response.body.size()) + " bytes" : response.body;
      const std::string line = "[" + sent.method + "][Response] Url=" + response.url +
                               " \nCode=" + std::to_string(response.status) + ", \nData=" + body;
      if (response.status == 200) Log::Info(line);
      else Log::Error(line);
      return;
    }
    case engine::HttpError::Aborted: Log::Error("Request Aborted!"); return;
    case engine::HttpError::Timeout: Log::Error("Connection Timed Out!"); return;
    case engine::HttpError::Refused:
      if (response.url.empty()) return;  // no server configured: warned once when sent
      [[fallthrough]];
    case engine::HttpError::Network:
      Log::Error("Request Finished with Error! " +
                 (response.errorMessage.empty() ? std::string("No Exception") : response.errorMessage));
      return;
  }
}
