/*
 * Reads configuration texts through the bound engine and wraps each in a shared, read-only asset;
 * file and in-memory texts both pass through MakeTextAsset, which strips the byte-order mark.
 */
#include "game/config/tables/TextAsset.h"

#include "engine/core/Engine.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"

std::string_view StripByteOrderMark(std::string_view text) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  // substr clips to the text's length, so a text shorter than the mark compares unequal and stays
  // whole.
  if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
  return text;
}

TextAssetRef LoadTextAsset(std::string_view path) {
  engine::Engine* e = GameEngine::TryGet();
  if (!e) {
    Log::Error("[ReadData] No engine to read " + std::string(path));
    return nullptr;
  }
  std::optional<std::string> text = e->resources().LoadText(path);
  if (!text) {
    Log::Error("[ReadData] Missing asset " + std::string(path));
    return nullptr;
  }
  return MakeTextAsset(std::string(path), *text);
}

TextAssetRef MakeTextAsset(std::string name, std::string_view text) {
  return std::make_shared<const TextAsset>(std::move(name), std::string(StripByteOrderMark(text)));
}
