/*
 * Looks up game texts in the current language, fills in their arguments and copies translated
 * names into the game's tables. The name getters build a key and go through GetText, which shares
 * one cache with GetFormattedText. Cache keys carry no language, so after a language change
 * ClearCachedLocalize has to run before RefreshLocalize or any getter, or old texts come back.
 * Without an engine there is no store, and the key itself serves as the text.
 */
#include "game/foundation/text/LocalizeUtils.h"

#include <array>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/ServiceHooks.h"
#include "game/foundation/text/StringUtils.h"

namespace {

// Item type numbers that GetItemName switches on.
constexpr int kGem = 0;
constexpr int kPower = 1;
constexpr int kCrystal = 9;
constexpr int kRune = 12;

// Indexed by the rune value type, so the order matters: 0 gives the "nameatk" key and 10 the
// "skill_cooldown_name" key.
constexpr std::array<std::string_view, 11> kRuneValueKeys = {
    "gameplay/nameatk",       "gameplay/namedef",         "gameplay/nameresistance", "gameplay/namehp",
    "gameplay/nameatk_speed", "gameplay/namecrit_rate",   "gameplay/namecrit_damage", "gameplay/name_lifesteal",
    "gameplay/namehp_regen",  "gameplay/respawn_name",    "gameplay/skill_cooldown_name"};

// One argument of a cache key: a type letter, the length and the exact text,
// so no two argument lists share a key ((1, 23) and (12, 3); 1 and "1").
void AppendArgument(std::string& out, const engine::FormatArg& arg) {
  // The type letter starts as 's' and stays so for the last branch, which takes the text as it is.
  std::string text;
  char type = 's';
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::int64_t>) {
          type = 'i';
          text = std::to_string(v);
        } else if constexpr (std::is_same_v<T, float>) {
          type = 'f';
          text = engine::ShortestText(v);
        } else if constexpr (std::is_same_v<T, double>) {
          type = 'd';
          text = engine::ShortestText(v);
        } else if constexpr (std::is_same_v<T, bool>) {
          type = 'b';
          text.assign(1, v ? '1' : '0');  // not = "1": GCC 12 warns falsely on that form
        } else {
          text = v;
        }
      },
      arg.value());
  // The integer 12 adds the separator and then "i2:12", while the string "12" adds "s2:12". The
  // length tells where a text ends, even one that contains the separator.
  out += '\x1f';
  out += type;
  out += std::to_string(text.size());
  out += ':';
  out += text;
}

}  // namespace

LocalizationService::LocalizationService(engine::Engine& engine) : store(engine.log()) {}

engine::Localization* LocalizeUtils::Store() {
  engine::Engine* e = GameEngine::TryGet();
  // The pointer leads into a service held by the engine, so callers fetch it for each use and
  // don't keep it.
  return e ? &e->Service<LocalizationService>().store : nullptr;
}

std::string LocalizeUtils::GetText(std::string_view key) {
  std::string cacheKey(key);
  if (auto it = cachedLocalizeTexts.find(cacheKey); it != cachedLocalizeTexts.end()) return it->second;
  engine::Localization* store = Store();
  // The key is returned without being cached; otherwise it would hide the real text once a store
  // exists.
  if (!store) return cacheKey;
  std::string text = store->GetText(key);
  cachedLocalizeTexts.emplace(std::move(cacheKey), text);
  return text;
}

std::string LocalizeUtils::CacheKey(std::string_view key, std::span<const engine::FormatArg> input) {
  std::string out(key);
  for (const engine::FormatArg& arg : input) AppendArgument(out, arg);
  return out;
}

std::string LocalizeUtils::GetFormattedText(std::string_view key, std::span<const engine::FormatArg> input) {
  // The key covers the arguments too, so each distinct argument list gets its own entry until the
  // cache is cleared.
  std::string cacheKey = CacheKey(key, input);
  if (auto it = cachedLocalizeTexts.find(cacheKey); it != cachedLocalizeTexts.end()) return it->second;
  engine::Localization* store = Store();
  if (!store) return std::string(key);

  std::string pattern = store->GetText(key);
  engine::FormatResult result = engine::TryFormat(pattern, input);
  if (result.ok()) {
    cachedLocalizeTexts.emplace(std::move(cacheKey), result.text);
    return result.text;
  }

  // A failed format is not cached, so each further call tries again and writes the log line again;
  // only the report to exceptionLog is limited to once per key and language.
  const std::string& language = store->CurrentLanguage();
  std::string message = "Key: " + std::string(key) + ", Language: " + language +
                        ", Exception: " + StringUtils::FlattenException(std::runtime_error(result.error));
  Log::Error(message);
  // A failing text is usually shown every frame (a countdown): report it once.
  if (ServiceHooks::exceptionLog && reportedFailures_.emplace(std::string(key), language).second)
    ServiceHooks::exceptionLog->SendExceptionLog(message);
  return pattern;
}

std::string LocalizeUtils::GetTowerName(std::string_view id, int index) {
  // The id brings its own trailing underscore: "0_" with index 3 reads "tower/tower_name_0_3".
  return GetText("tower/tower_name_" + std::string(id) + std::to_string(index));
}

std::string LocalizeUtils::GetHeroName(int index) { return GetText("hero/hero_name" + std::to_string(index)); }
std::string LocalizeUtils::GetPowerUpName(int index) { return GetText("shop/item_name" + std::to_string(index)); }
std::string LocalizeUtils::GetEnemyName(int index) { return GetText("enemy/enemy_name" + std::to_string(index)); }
std::string LocalizeUtils::GetRuneName(int index) { return GetText("rune/runename_" + std::to_string(index)); }

std::string LocalizeUtils::GetDifficultyText(int difficulty) {
  if (difficulty == 2) return GetText("map/map_mode_challenge");
  if (difficulty == 1) return GetText("map/map_mode_hard");
  // Every number other than 1 and 2 reads as normal.
  return GetText("map/map_mode_normal");
}

std::string LocalizeUtils::GetRuneValueName(int runeValueType) {
  if (runeValueType < 0 || runeValueType >= static_cast<int>(kRuneValueKeys.size())) return {};
  return GetText(kRuneValueKeys[static_cast<size_t>(runeValueType)]);
}

std::string LocalizeUtils::GetItemName(int id, int quantity, int itemType) {
  std::string name;
  // Only kPower and kRune use the id; a kPower item with id 3 and quantity 5 reads the text
  // "shop/item_name3" and appends " x5".
  switch (itemType) {
    case kGem: name = GetText("quest/gem_name"); break;
    case kPower: name = GetText("shop/item_name" + std::to_string(id)); break;
    case kCrystal: name = GetText("crystal"); break;
    case kRune: name = GetText("rune/runename_" + std::to_string(id)); break;
    default: break;
  }
  return name + " x" + std::to_string(quantity);
}

void LocalizeUtils::RefreshLocalize() {
  ILocalizedRows* rows = ServiceHooks::localizedRows;
  if (!rows) return;
  struct Family {
    LocalizedTable table;
    const char* prefix;
  };
  // The prefix is the tower part of the name key and must match its table.
  for (Family f : {Family{LocalizedTable::Archer, "0_"}, Family{LocalizedTable::Barrack, "1_"},
                   Family{LocalizedTable::Mage, "2_"}, Family{LocalizedTable::Golem, "3_"},
                   Family{LocalizedTable::ElfBarrack, "4_"}}) {
    int count = rows->RowCount(f.table);
    for (int i = 0; i < count; ++i) rows->SetRowName(f.table, i, GetTowerName(f.prefix, i));
  }

  int normal = rows->RowCount(LocalizedTable::EnemyNormal);
  int hard = rows->RowCount(LocalizedTable::EnemyHard);
  // One loop writes both tables, so it runs only when their row counts agree; with different
  // counts no enemy table is touched.
  if (normal >= 0 && normal == hard) {
    int challenge = rows->RowCount(LocalizedTable::EnemyChallenge);
    for (int i = 0; i < normal; ++i) {
      std::string name = GetEnemyName(i);
      rows->SetRowName(LocalizedTable::EnemyNormal, i, name);
      rows->SetRowName(LocalizedTable::EnemyHard, i, name);
      // The challenge table may be shorter: with 40 normal and 30 challenge rows, rows 30 to 39 go
      // to the other two only.
      if (i < challenge) rows->SetRowName(LocalizedTable::EnemyChallenge, i, name);
    }
  }

  int items = rows->RowCount(LocalizedTable::Item);
  for (int i = 0; i < items; ++i) rows->SetRowName(LocalizedTable::Item, i, GetPowerUpName(i));
  int runes = rows->RowCount(LocalizedTable::RuneItem);
  for (int i = 0; i < runes; ++i) rows->SetRowName(LocalizedTable::RuneItem, i, GetRuneName(i));
}

// The next lookup of each text reads the store again.
void LocalizeUtils::ClearCachedLocalize() { cachedLocalizeTexts.clear(); }
