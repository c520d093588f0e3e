/*
 * Formats text, words value lists and answers two questions about the running application. Each
 * function works from its arguments or the current engine, and a missing engine or table leads to
 * a plain fallback, not an error.
 */
#include "game/foundation/text/GlobalFunction.h"

#include "engine/core/Engine.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"

std::string GlobalFunction::Format(std::string_view text, std::span<const engine::FormatArg> args) {
  engine::FormatResult result = engine::TryFormat(text, args);
  if (result.ok()) return result.text;
  Log::Exception("[String] " + result.error);
  Log::Error("[String] Format string error:" + std::string(text));
  return std::string(text);
}

std::string GlobalFunction::GetVersionText() {
  engine::Engine* e = GameEngine::TryGet();
  // Without an engine the identifier can't be compared, so the free text is returned.
  bool premium = e && e->app().identifier == PremiumIdentifier;
  return premium ? "PREMIUM VERSION" : "FREE VERSION";
}

std::string GlobalFunction::GetDetailsFrom(int type, int level, const std::map<int, std::vector<float>>* table) {
  if (!table) return {};
  auto it = table->find(type);
  if (it == table->end() || it->second.empty()) return {};
  const std::vector<float>& values = it->second;
  auto text = [](float v) { return engine::ToText(engine::FormatArg(v)); };

  // Lists shorter than three compare the values they have.
  bool allEqual = true;
  // A single value never enters the loop, so it counts as equal and is shown alone; 5, 5, 5, 8
  // also gives just "5".
  for (size_t i = 1; i < values.size() && i < 3; ++i) allEqual = allEqual && values[i] == values[0];
  if (allEqual) return text(values[0]);

  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += "/";
    bool highlighted = static_cast<int>(i) == level - 1;
    if (highlighted) out += "<color=red>";
    out += text(values[i]);
    if (highlighted) out += "</color>";
  }
  return out;
}

bool GlobalFunction::IsConnect() {
  engine::Engine* e = GameEngine::TryGet();
  // This reads the reported reachability only; no request is sent.
  return e && e->app().internetReachability != engine::NetworkReachability::NotReachable;
}
