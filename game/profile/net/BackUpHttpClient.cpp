/*
 * Uploads the profile as compressed text, downloads it again, and reports logged exceptions to the
 * backup server. A download only hands the plain text to the callback; replacing the profile with
 * it is left to the caller. Exceptions take a longer path: the log sink queues their text, the
 * pump empties the queue in the update phase, and LogExceptionToServer() decides whether each one
 * is sent.
 */
#include "game/profile/net/BackUpHttpClient.h"

#include "game/config/names/GameConstants.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/profile/BaseUser.h"
#include "game/profile/PlayerPrefs.h"
#include "game/profile/sections/Info.h"
#include "game/profile/net/GameAPI.h"
#include "game/profile/net/NetHooks.h"
#include "game/profile/net/StringCompressor.h"

namespace {

std::string LoginUserId() { return NetHooks::login ? NetHooks::login->GetUserID() : std::string(); }

std::string Size(const std::string& text) { return std::to_string(text.size()) + " bytes"; }

std::string BackUpAddress(const GameClient& client, std::string_view path) {
  const std::string& base = client.GetBackUpUrl();
  return base.empty() ? std::string() : base + std::string(path);
}

// Nothing for the player to read in a reply that failed on our side.
constexpr int kUnusableReplyCode = 500;

}  // namespace

// The pump and the log sink both refer to this object, so the engine must exist before it is made
// and both must be taken back before it goes.
BackUpHttpClient::BackUpHttpClient(GameClient& client) : AbstractHttpClient(client), pump_(*this) {
  engine::Engine& engine = GameEngine::Get();
  engine.SubscribePhase(engine::FramePhase::Update, pump_);
  sink_ = engine.log().AddSink([this](const engine::LogLine& line) { OnLogLine(line); });
}

BackUpHttpClient::~BackUpHttpClient() {
  // The engine may already be gone at shutdown; then there is nothing left to unsubscribe from.
  if (engine::Engine* engine = GameEngine::TryGet()) {
    engine->log().RemoveSink(sink_);
    engine->UnsubscribePhase(engine::FramePhase::Update, pump_);
  }
}

engine::OrderedJson BackUpHttpClient::BackUpHeader() const {
  return PrepareHeader(client_.GetBackUpApiVersion(), client_.GetBackUpClientKey());
}

void BackUpHttpClient::SaveToCloud(BackUpType type, const std::string& description,
                                   GameClient::TextCallback callback, bool isShowLoading) {
  // Neither early return calls the callback, so a caller must not wait for it. The fake user stops
  // both kinds of backup, while a missing login stops only the automatic one here.
  if (RefusedForFakeUser("Can't save data to cloud: fake user is turned on")) return;
  if (type == BackUpType::AUTO && LoginUserId().empty()) return;

  const std::string plain = Data::BaseUser::Instance().GetDataCloud();
  Log::Info("[SAVE TO CLOUD] Plain data: " + Size(plain));
  const std::string compressed = StringCompressor::CompressString(plain);
  Log::Info("[SAVE TO CLOUD] Compressed data: " + Size(compressed));

  engine::OrderedJson header = PrepareSecurityHeader(BackUpHeader());
  header["game_version"] = GameEngine::Get().app().version;
  header["type"] = static_cast<int>(type);
  header["description"] = description;
  header["game_id"] = client_.GetBackUpGameId();

  // The reply handler holds the callback and not this client, so it touches no member when the
  // reply arrives later.
  auto onReply = [callback = std::move(callback)](const std::string& message, int code) {
    Log::Info("[SAVE TO CLOUD] code=" + std::to_string(code));
    // The backup time moves only on code 200; a failed upload leaves the time of the last good one
    // in place.
    if (code == 200) PlayerPrefs::SetString(PlayerPrefsConstants::TIME_BACKUP, TimeManager::Instance().Now().ToString());
    if (callback) callback(message, code);
  };
  client_.CreatePOST(BackUpAddress(client_, GameAPI::BACK_UP_SAVE), header, compressed, std::move(onReply),
                     isShowLoading, true);
}

void BackUpHttpClient::AutoSaveToCloud(const std::string& description) {
  // Until map 3 is unlocked, an automatic backup does nothing.
  if (!Data::BaseUser::Instance().InfoData().CheckUnlockMap(3)) return;
  SaveToCloud(BackUpType::AUTO, description, {}, false);
}

void BackUpHttpClient::LoadFromCloud(GameClient::TextCallback callback, bool isShowLoading) {
  auto onReply = [callback = std::move(callback)](const std::string& message, int code) {
    Log::Info("[LOAD FROM CLOUD] Compressed data: " + Size(message));
    Log::Info("[LOAD FROM CLOUD] data=" + Size(message) + ", code=" + std::to_string(code));
    std::string text = message;
    // Only a successful, non-empty reply is decompressed. Other codes and an empty text reach the
    // callback as they came, so the caller has to check both.
    if (code == 200 && !text.empty()) {
      std::string error;
      std::optional<std::string> plain = StringCompressor::DecompressString(text, error);
      if (!plain) {
        Log::Error("[LOAD FROM CLOUD] Unusable cloud text: " + error);
        // The server said 200 but the text cannot be used. The callback gets an error code
        // instead, so that a caller going by the code does not take the message for a profile.
        if (callback) callback(Data::BaseData::DefaultMessage(), kUnusableReplyCode);
        return;
      }
      text = std::move(*plain);
      Log::Info("[LOAD FROM CLOUD] Plain data: " + Size(text));
    }
    if (callback) callback(text, code);
  };
  client_.CreateGET(BackUpAddress(client_, GameAPI::BACK_UP_LOAD), PrepareSecurityHeader(BackUpHeader()), {},
                    GameClient::TextCallback(std::move(onReply)), isShowLoading, true);
}

void BackUpHttpClient::LogExceptionToServer(const std::string& errorLog) {
  const double now = GameEngine::Get().time().realtimeSinceStartup();
  const bool tooSoon = now - lastLogExceptionToServer < kExceptionGapSeconds;
  // The time moves on with every call, also one that is dropped or refused below. So the gap
  // counts from the last attempt, not the last report sent: with a gap of 10 seconds, calls at
  // 100, 106 and 112 send at most the first, and the next needs 10 quiet seconds.
  lastLogExceptionToServer = now;
  if (tooSoon) return;
  if (client_.IsFakeUser() || LoginUserId().empty()) {
    Log::Warning("Can't log exception to cloud: fake user is turned on");
    return;
  }
  engine::OrderedJson header = BackUpHeader();
  header["game_version"] = GameEngine::Get().app().version;
  header["type"] = "Exception";
  header["game_id"] = client_.GetBackUpGameId();
  header["device_model"] = GameEngine::Get().app().deviceModel;
  client_.CreatePOST(BackUpAddress(client_, GameAPI::LOG_EXCEPTION_ROUTE), header, errorLog, {}, false, true);
}

// Sinks run while the log delivers a line, when our own log lines would be
// lost: keep the text and send it from the update phase.
void BackUpHttpClient::OnLogLine(const engine::LogLine& line) {
  // The lines this class logs itself are Info, Warning and Error, so they never queue a report of
  // their own.
  if (line.level != engine::LogLevel::Exception) return;
  // Without a lock scene, or with its switch off, the exception is dropped here and not kept for
  // later.
  if (LockScene::Instance == nullptr || !LockScene::Instance->LogExceptionToServer) return;
  pendingReports_.push_back(line.text + ":\n ");
}

void BackUpHttpClient::ReportPump::OnPhase(engine::FramePhase phase) {
  if (phase != engine::FramePhase::Update) return;
  while (!owner_.pendingReports_.empty()) {
    // The text is moved out and its entry removed before sending, so an exception logged meanwhile
    // can join the queue without disturbing this one. The loop empties the queue within one
    // update, and since the first report restarts the gap, others queued with it are normally
    // dropped.
    std::string report = std::move(owner_.pendingReports_.front());
    owner_.pendingReports_.pop_front();
    owner_.LogExceptionToServer(report);
  }
}
