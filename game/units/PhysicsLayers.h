// Which physics layers meet in a battle: data/config/physics_layers.json lists
// the pairs; every other pair never meets. The battle applies it at set-up and
// refuses to start when the file is missing or broken (Apply says why).
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Engine;
}

class PhysicsLayers {
 public:
  static constexpr std::string_view kPath = "config/physics_layers.json";

  // True when applied; false leaves the matrix unchanged and sets `error`.
  static bool Apply(engine::Engine& engine, std::string& error, std::string_view path = kPath);
  // The same from a text (tests, tools).
  static bool ApplyText(engine::Engine& engine, std::string_view text, std::string& error);
};
