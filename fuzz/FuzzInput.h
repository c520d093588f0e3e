// Helpers shared by the fuzz targets: the input as text, and a quiet engine
// for the parsers that need one (templates, animators). A target must stay
// deterministic and keep nothing from one input to the next that could grow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string_view>

#include "engine/core/Engine.h"

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// One engine for the whole run, on a manual clock, with no log sink.
inline engine::Engine& QuietEngine() {
  static engine::Engine* engine = [] {
    engine::EngineConfig config;
    config.manualClock = true;
    config.dataRoot = "/nonexistent";
    return new engine::Engine(config);  // lives for the process, as libFuzzer does
  }();
  return *engine;
}

// A property of the parser that does not hold: report the input as a crash.
inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz property broken: %s\n", what);
  std::abort();
}

}  // namespace fuzz
