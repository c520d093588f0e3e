/*
 * Each call first looks at held_. While it points to a claim's map, writes become entries in that
 * map and report success without touching the store, and reads try the map before the store.
 * Otherwise the call goes to Store(), which chooses between the bound store and the private one
 * anew each time, so a change of binding takes effect at once.
 */
#include "game/profile/PlayerPrefs.h"

#include "engine/storage/KeyValueStore.h"
#include "game/foundation/Log.h"

namespace {

engine::KeyValueStore* bound = nullptr;

// The private store lives until the program ends. What was written before Bind() stays in it, is
// not copied to the bound store, and is seen again after Bind(nullptr).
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
  if (held_) {
    // A held entry settles the answer alone: a key held as a number or as removed gives the
    // default, even when the store still has a text for it.
    if (const auto it = held_->find(key); it != held_->end()) {
      const auto* text = std::get_if<std::string>(&it->second);
      return text ? *text : std::string(defaultValue);
    }
  }
  return Store().GetString(key, defaultValue);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  if (held_) {
    // With 5 in the store and a held removal, GetInt(key, 7) returns 7, not 5.
    if (const auto it = held_->find(key); it != held_->end()) {
      const auto* number = std::get_if<int>(&it->second);
      return number ? *number : defaultValue;
    }
  }
  return Store().GetInt(key, defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
  if (held_) {
    if (const auto it = held_->find(key); it != held_->end()) return !std::holds_alternative<Removed>(it->second);
  }
  return Store().Has(key);
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  if (held_) {
    held_->insert_or_assign(std::string(key), std::string(value));
    return true;
  }
  if (Store().SetString(key, value)) return true;
  Log::Error("[Data] Could not store \"" + std::string(key) + "\"; it is written again with its next save");
  return false;
}

bool PlayerPrefs::SetInt(std::string_view key, int value) {
  if (held_) {
    held_->insert_or_assign(std::string(key), value);
    return true;
  }
  if (Store().SetInt(key, value)) return true;
  Log::Error("[Data] Could not store \"" + std::string(key) + "\"");
  return false;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  if (held_) {
    // The removal must be an entry of its own. Merely erasing the key from the map would let reads
    // fall through to the old stored value.
    held_->insert_or_assign(std::string(key), Removed{});
    return;
  }
  if (!Store().Delete(key)) Log::Error("[Data] Could not delete \"" + std::string(key) + "\"");
}

void PlayerPrefs::DeleteAll() {
  if (held_) {
    Log::Error("[Data] The stored profile is not wiped inside a claim");
    return;
  }
  if (!Store().DeleteAll()) Log::Error("[Data] Could not delete the stored profile");
}

void PlayerPrefs::Save() {
  // Nothing is flushed inside a claim, since its writes have not reached the store yet.
  if (!held_) Store().Save();
}

bool PlayerPrefs::WriteBatch(std::span<const engine::KeyValueWrite> writes) {
  if (held_) {
    // Taken in order, so a later write to the same key replaces an earlier one.
    for (const engine::KeyValueWrite& write : writes) {
      switch (write.kind) {
        case engine::KeyValueWrite::Kind::SetString:
          held_->insert_or_assign(write.key, write.text);
          break;
        case engine::KeyValueWrite::Kind::SetInt:
          held_->insert_or_assign(write.key, write.number);
          break;
        case engine::KeyValueWrite::Kind::Delete:
          held_->insert_or_assign(write.key, Removed{});
          break;
      }
    }
    return true;
  }
  if (Store().WriteBatch(writes)) return true;
  Log::Error("[Data] Could not store a batch of " + std::to_string(writes.size()) + " writes; none of them is kept");
  return false;
}
