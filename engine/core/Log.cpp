#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
  }
  return "?";
}

Logger::Logger() : owner_(std::this_thread::get_id()) {}

void Logger::AdoptCurrentThread() { owner_ = std::this_thread::get_id(); }

void Logger::Write(LogLevel level, std::string_view text) {
  if (std::this_thread::get_id() != owner_) {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(LogLine{level, std::string(text)});
    return;
  }
  // The thread's lines reuse one buffer, so logging in a running battle does not
  // allocate; a line written while one is delivered (a sink logging) gets its own.
  thread_local LogLine scratch;
  thread_local bool inUse = false;
  if (inUse) {
    Deliver(LogLine{level, std::string(text)});
    return;
  }
  inUse = true;
  scratch.level = level;
  scratch.text.assign(text);
  try {
    Deliver(scratch);
  } catch (...) {
    inUse = false;
    throw;
  }
  inUse = false;
}

void Logger::Deliver(const LogLine& line) {
  if (echo_) std::fprintf(stderr, "[%s] %s\n", LogLevelName(line.level).data(), line.text.c_str());
  // A sink that logs again would recurse without end; such lines go to stderr only.
  if (delivering_) return;
  delivering_ = true;
  // Index loop: a sink may add or remove sinks while we deliver.
  for (size_t i = 0; i < sinks_.size(); ++i) {
    try {
      auto sink = sinks_[i].second;
      sink(line);
    } catch (...) {
    }
  }
  delivering_ = false;
}

Logger::SinkId Logger::AddSink(Sink sink) {
  SinkId id = nextId_++;
  sinks_.emplace_back(id, std::move(sink));
  return id;
}

void Logger::RemoveSink(SinkId id) {
  std::erase_if(sinks_, [id](const auto& entry) { return entry.first == id; });
}

void Logger::DrainThreadQueue() {
  std::vector<LogLine> lines;
  {
    std::lock_guard lock(queueMutex_);
    lines.swap(queue_);
  }
  for (const LogLine& line : lines) Deliver(line);
}

}  // namespace engine
