// The engine's log: four levels, any thread may write, the main thread drains.
// Lines written on the main thread reach the sinks at once; lines from other
// threads are queued and delivered by DrainThreadQueue() during the frame loop,
// so sinks never run concurrently with game code.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

std::string_view LogLevelName(LogLevel level);

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
};

class Logger {
 public:
  using Sink = std::function<void(const LogLine&)>;
  using SinkId = int;

  Logger();
  Logger(const Logger&) = delete;
  Logger& operator=(const Logger&) = delete;

  // Writes a line. On the owning thread it reaches every sink now; elsewhere it
  // waits in the thread queue. Text is passed unchanged: callers redact secrets.
  void Write(LogLevel level, std::string_view text);
  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }
  void Exception(std::string_view text) { Write(LogLevel::Exception, text); }

  // A sink receives every line in order on the owning thread. A sink that throws
  // is skipped for that line; the others still get it.
  SinkId AddSink(Sink sink);
  void RemoveSink(SinkId id);

  // Delivers lines queued from other threads. Called once per frame.
  void DrainThreadQueue();

  // Makes the calling thread the owner (the one whose writes go straight to sinks).
  void AdoptCurrentThread();

  // Lines written to stderr as well (off in tests; the app turns it on).
  void SetEcho(bool echo) { echo_ = echo; }

 private:
  void Deliver(const LogLine& line);

  std::thread::id owner_;
  std::mutex queueMutex_;
  std::vector<LogLine> queue_;
  std::vector<std::pair<SinkId, Sink>> sinks_;
  SinkId nextId_ = 1;
  bool echo_ = false;
  bool delivering_ = false;
};

}  // namespace engine
