// The game's log facade: four levels, passed unchanged to the engine's log
// while IsTest is on, silent otherwise. Callers tag their text with the
// component in brackets ("[Time] ..."). Safe from any thread (the engine's log
// queues lines from other threads). Never give it secrets in the clear.
#pragma once

#include <atomic>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/GuardedCall.h"

class Log {
 public:
  // Output switch: on from start-up until the first scene is set up, then it
  // follows LockScene::ShowLog.
  static inline std::atomic<bool> IsTest{true};
  // The file FlushToLogFile appends to.
  static inline std::string dataPath = "./Log_halvex.txt";
  // Text waiting for FlushToLogFile; the log calls do not write to it.
  static inline std::string builder;

  static void Info(std::string_view content);
  static void Warning(std::string_view content);
  static void Error(std::string_view content);
  static void Exception(std::string_view content);
  static void Exception(const std::exception& e);

  // Runs user code through the engine's guarded call: whatever it throws
  // becomes one Exception line with its message. False when it threw.
  template <class F>
  static bool Guarded(F&& call) {
    return engine::GuardedCall([](std::string_view what) { Exception(what); }, std::forward<F>(call));
  }

  // Appends the buffer to dataPath when it holds any text, then empties it.
  static void FlushToLogFile();
};
