#include "game/profile/PlayerPrefs.h"

#include "engine/storage/KeyValueStore.h"
#include "game/foundation/Log.h"

namespace {

engine::KeyValueStore* bound = nullptr;

engine::KeyValueStore& Fallback() {
  static engine::MemoryKeyValueStore store;
  static bool warned = false;
  if (!warned) {
    warned = true;
    Log::Warning("[Data] No key-value store bound; the profile is kept in memory only");
  }
  return store;
}

}  // namespace

engine::KeyValueStore& PlayerPrefs::Store() { return bound ? *bound : Fallback(); }
void PlayerPrefs::Bind(engine::KeyValueStore* store) { bound = store; }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
bool PlayerPrefs::HasKey(std::string_view key) { return Store().Has(key); }

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  if (Store().SetString(key, value)) return true;
  Log::Error("[Data] Could not store \"" + std::string(key) + "\"; it is written again with its next save");
  return false;
}

bool PlayerPrefs::SetInt(std::string_view key, int value) {
  if (Store().SetInt(key, value)) return true;
  Log::Error("[Data] Could not store \"" + std::string(key) + "\"");
  return false;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  if (!Store().Delete(key)) Log::Error("[Data] Could not delete \"" + std::string(key) + "\"");
}
void PlayerPrefs::DeleteAll() {
  if (!Store().DeleteAll()) Log::Error("[Data] Could not delete the stored profile");
}
void PlayerPrefs::Save() { Store().Save(); }
