// Cloud backup and download of the whole profile, and the upload of exception
// reports. Each request keeps its own callback, so an automatic backup sent
// during a manual one never takes the manual caller's answer.
//
// Exception reports come from the engine's log (any thread: the engine hands
// the lines to the main thread) and are queued until the next frame's update
// phase, where they are throttled (none in the first 3 s, at most one per
// 3 s) and sent. A report that fails is only logged, never reported again.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "game/foundation/ServiceHooks.h"
#include "game/profile/net/AbstractHttpClient.h"
#include "game/profile/net/GameClient.h"

enum class BackUpType { AUTO = 0, MANUAL = 1 };

class BackUpHttpClient : public AbstractHttpClient, public IExceptionLogClient {
 public:
  // Real seconds between two reports, and from start to the first.
  static constexpr double kExceptionGapSeconds = 3.0;

  explicit BackUpHttpClient(GameClient& client);
  ~BackUpHttpClient() override;

  // Uploads the profile's cloud text. Refused (logged, no callback) for the
  // fake user; an AUTO backup without a login id stops silently. On 200
  // stores "time_backup".
  void SaveToCloud(BackUpType type, const std::string& description, GameClient::TextCallback callback,
                   bool isShowLoading);
  // SaveToCloud(AUTO) once map index 3 has a star.
  void AutoSaveToCloud(const std::string& description);
  // The plain profile JSON and 200; an empty 200 gives (empty, 200), which
  // means "no backup"; a text that does not decompress gives the general
  // error text and 500; other replies as they came.
  void LoadFromCloud(GameClient::TextCallback callback, bool isShowLoading);

  // Throttled upload of one error text to "data/exception/log" (main thread).
  void LogExceptionToServer(const std::string& errorLog);
  void SendExceptionLog(const std::string& message) override { LogExceptionToServer(message); }

  double lastLogExceptionToServer = 0;

 private:
  class ReportPump : public engine::EngineService {
   public:
    explicit ReportPump(BackUpHttpClient& owner) : owner_(owner) {}
    void OnPhase(engine::FramePhase phase) override;

   private:
    BackUpHttpClient& owner_;
  };

  engine::OrderedJson BackUpHeader() const;
  void OnLogLine(const engine::LogLine& line);

  ReportPump pump_;
  engine::Logger::SinkId sink_ = 0;
  std::deque<std::string> pendingReports_;
};
