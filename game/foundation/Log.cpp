/*
 * Sends each log call through one gate to the bound engine's log, and separately appends the text
 * held in builder to a file.
 */
#include "game/foundation/Log.h"

#include <fstream>

#include "engine/core/Engine.h"
#include "game/foundation/GameEngine.h"

namespace {

void Write(engine::LogLevel level, std::string_view content) {
  // With the switch off or no engine bound the line is dropped, not queued for later.
  if (!Log::IsTest) return;
  engine::Engine* e = GameEngine::TryGet();
  if (!e) return;
  e->log().Write(level, content);
}

}  // namespace

void Log::Info(std::string_view content) { Write(engine::LogLevel::Info, content); }
void Log::Warning(std::string_view content) { Write(engine::LogLevel::Warning, content); }
void Log::Error(std::string_view content) { Write(engine::LogLevel::Error, content); }
void Log::Exception(std::string_view content) { Write(engine::LogLevel::Exception, content); }
void Log::Exception(const std::exception& e) { Write(engine::LogLevel::Exception, e.what()); }

void Log::FlushToLogFile() {
  if (builder.empty()) return;
  std::ofstream out(dataPath, std::ios::app);
  // A failed open keeps the text in builder, so a later call can still write it.
  if (!out) return;
  out << builder;
  builder.clear();
}
