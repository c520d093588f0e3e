/*
 * Translates labels by looking their texts up backwards: a map from old text to key is built from
 * the store, then each label found in it gets that key's text in the current language. The store
 * must already be switched, with the old code passed in; equal codes end the work at once.
 */
#include "game/worldmap/language/LanguageRedraw.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"

namespace LanguageRedraw {

int Retranslate(engine::GameObject& root, engine::Localization& store, std::string_view fromCode) {
  const std::string to = store.CurrentLanguage();
  if (to == fromCode) return 0;
  // Text -> key in the old language; the first key of a repeated text stands for all.
  std::unordered_map<std::string, std::string> keys;
  store.ForEachText(fromCode, [&](const std::string& key, const std::string& text) { keys.emplace(text, key); });
  if (fromCode != store.FallbackLanguage()) {
    // Runs second because emplace keeps the entry already there, so a text of the old language
    // wins over the same text in the fallback.
    store.ForEachText(store.FallbackLanguage(), [&](const std::string& key, const std::string& text) {
      if (!store.HasTextIn(fromCode, key)) keys.emplace(text, key);
    });
  }
  std::vector<engine::Text*> labels;
  root.GetComponentsInChildren<engine::Text>(labels, true);
  int changed = 0;
  for (engine::Text* label : labels) {
    const auto found = keys.find(label->text());
    if (found == keys.end()) continue;
    std::string next = store.GetTextIn(to, found->second);
    if (next == label->text()) continue;
    label->SetText(next);
    ++changed;
  }
  return changed;
}

}  // namespace LanguageRedraw
