// Localised texts by key ("category/term") in the current language, over the
// localisation store of the bound engine (LocalizationService). Adds a cache of
// looked-up and formatted texts, safe formatting whose failures are logged and
// reported to the server once per key and language, the keys of display
// names, and the refresh of the names held by the configuration rows.
// Main thread only.
#pragma once

#include <initializer_list>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/EngineService.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"

// The engine's localisation store of the game: every language's texts and
// the current language code. Made on first use; texts are loaded by start-up.
class LocalizationService : public engine::EngineService {
 public:
  explicit LocalizationService(engine::Engine& engine);
  engine::Localization store;
};

// A component type without fields or behaviour of its own.
class TextLocalize : public engine::ComponentT<TextLocalize> {};

class LocalizeUtils {
 public:
  // Cache key to text. Plain lookups are cached under their key; formatted
  // texts under a key that also encodes every argument's type and text.
  static inline std::unordered_map<std::string, std::string> cachedLocalizeTexts;

  // The store of the bound engine, or null when none is bound.
  static engine::Localization* Store();

  // The text of the key in the current language (the key itself when missing).
  static std::string GetText(std::string_view key);
  // The text with its "{0}", "{1}" ... placeholders filled. A text that does
  // not format is logged, reported to the server (once per key and language)
  // and answered unformatted, without caching.
  static std::string GetFormattedText(std::string_view key, std::span<const engine::FormatArg> input);
  static std::string GetFormattedText(std::string_view key, std::initializer_list<engine::FormatArg> input) {
    return GetFormattedText(key, std::span<const engine::FormatArg>(input.begin(), input.size()));
  }

  // "tower/tower_name_" + id + index; ids are the family prefixes "0_" to "4_".
  static std::string GetTowerName(std::string_view id, int index);
  static std::string GetHeroName(int index);
  static std::string GetPowerUpName(int index);
  static std::string GetEnemyName(int index);
  static std::string GetRuneName(int index);
  // DifficultyType: HELL (2) "map/map_mode_challenge", NIGHTMARE (1)
  // "map/map_mode_hard", anything else "map/map_mode_normal".
  static std::string GetDifficultyText(int difficulty);
  // The stat name of a RuneValueType (0 to 10); empty otherwise.
  static std::string GetRuneValueName(int runeValueType);

  // A reward line: the item's name, " x" and the quantity. Named types: Gem
  // (0), Power (1, by id), Crystal (9), Rune (12, by id); others have no name.
  static std::string GetItemName(int id, int quantity, int itemType);
  // The same for any item record with Id, Quantity and Type (fields or
  // accessors); a missing row gives the empty text.
  template <class Item>
    requires(!std::is_pointer_v<Item>)
  static std::string GetItemName(const Item& item) {
    return GetItemName(Value(item, [](const auto& i) -> decltype(i.Id) { return i.Id; },
                             [](const auto& i) -> decltype(i.Id()) { return i.Id(); }),
                       Value(item, [](const auto& i) -> decltype(i.Quantity) { return i.Quantity; },
                             [](const auto& i) -> decltype(i.Quantity()) { return i.Quantity(); }),
                       Value(item, [](const auto& i) -> decltype(i.Type) { return i.Type; },
                             [](const auto& i) -> decltype(i.Type()) { return i.Type(); }));
  }
  template <class Item>
  static std::string GetItemName(const Item* item) {
    return item ? GetItemName(*item) : std::string();
  }
  template <class Item>
  static std::string GetItemName(const std::shared_ptr<Item>& item) {
    return GetItemName(item.get());
  }

  // Writes fresh display names into the configuration rows (towers by family
  // prefix and row, enemies, power-ups, runes); missing tables are skipped.
  static void RefreshLocalize();
  static void ClearCachedLocalize();

  // Forgets which formatting failures were reported (tests).
  static void ResetReportedFailures() { reportedFailures_.clear(); }

 private:
  template <class Item, class Field, class Method>
  static int Value(const Item& item, Field field, Method method) {
    if constexpr (std::is_invocable_v<Method, const Item&>) return static_cast<int>(method(item));
    else return static_cast<int>(field(item));
  }
  static std::string CacheKey(std::string_view key, std::span<const engine::FormatArg> input);

  static inline std::set<std::pair<std::string, std::string>, std::less<>> reportedFailures_;
};
