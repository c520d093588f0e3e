/*
 * Turns a JSON object with a "pairs" list into the physics world's collision masks. Apply loads
 * the text and passes it to ApplyText, which checks the whole list before it touches the world.
 * Errors come back through the string, and Apply puts the path in front of those from ApplyText.
 */
#include "game/units/PhysicsLayers.h"

#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/json/Json.h"
#include "engine/physics/PhysicsWorld.h"

namespace {
constexpr int kLayers = 32;

bool IsLayer(const engine::Json& v) { return v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() < kLayers; }
}  // namespace

bool PhysicsLayers::Apply(engine::Engine& engine, std::string& error, std::string_view path) {
  std::optional<std::string> text = engine.resources().LoadText(path);
  if (!text) {
    error = "the layer table " + std::string(path) + " is missing";
    return false;
  }
  if (!ApplyText(engine, *text, error)) {
    error = std::string(path) + ": " + error;
    return false;
  }
  return true;
}

bool PhysicsLayers::ApplyText(engine::Engine& engine, std::string_view text, std::string& error) {
  std::optional<engine::Json> json = engine::ParseJson(text, error);
  if (!json) return false;
  // A root that is not an object gives end() here, so it fails with the same message as a missing
  // key.
  const auto pairs = json->is_object() ? json->find("pairs") : json->end();
  if (pairs == json->end() || !pairs->is_array()) {
    error = "no \"pairs\" list";
    return false;
  }
  // Read everything first: a bad entry changes nothing.
  std::vector<std::pair<int, int>> meet;
  for (const engine::Json& pair : *pairs) {
    // [3, 3] passes and makes a layer meet itself; [3, 32] is refused.
    if (!pair.is_array() || pair.size() != 2 || !IsLayer(pair[0]) || !IsLayer(pair[1])) {
      error = "a pair is not two layers from 0 to 31: " + engine::DumpJson(pair);
      return false;
    }
    meet.emplace_back(pair[0].get<int>(), pair[1].get<int>());
  }
  auto& world = engine.Service<engine::PhysicsWorld>();
  // Clearing first drops the pairs of an earlier call, so an empty list is valid and leaves no two
  // layers meeting.
  for (int layer = 0; layer < kLayers; ++layer) world.SetLayerCollisionMask(layer, 0);
  for (const auto& [a, b] : meet) world.SetLayersMeet(a, b, true);
  return true;
}
