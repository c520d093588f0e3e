// The device's key-value store as the profile reaches it: the application
// hands its store over at start (the SQLite file), each test an in-memory one.
// Before any store is bound the profile writes into a private in-memory store
// (logged once), so nothing crashes and nothing is kept. Main thread only.
//
// While a claim is open (ProfileClaim.h) every write through here is held by
// the claim instead of reaching the store, and reads see the held writes; the
// claim stores them all in one batch when it ends.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {
class KeyValueStore;
struct KeyValueWrite;
}  // namespace engine

class PlayerPrefs {
 public:
  // The store in use; never null. Writing to it directly skips an open claim.
  static engine::KeyValueStore& Store();
  // Binds a store that outlives its use; null goes back to the private one.
  static void Bind(engine::KeyValueStore* store);

  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static int GetInt(std::string_view key, int defaultValue = 0);
  static bool HasKey(std::string_view key);
  // False (logged with the key) when the store refused the value.
  static bool SetString(std::string_view key, std::string_view value);
  static bool SetInt(std::string_view key, int value);
  static void DeleteKey(std::string_view key);
  // Refused (logged) inside a claim: a wipe is no part of a grant.
  static void DeleteAll();
  static void Save();
  // The writes as one change, all kept or none (engine::KeyValueStore::WriteBatch);
  // false (logged) when the store refused them. Inside a claim they join it.
  static bool WriteBatch(std::span<const engine::KeyValueWrite> writes);

 private:
  friend class ProfileClaim;
  // A held write: a text, a number, or a removal.
  struct Removed {};
  using HeldValue = std::variant<std::string, int, Removed>;
  using HeldWrites = std::map<std::string, HeldValue, std::less<>>;
  // The open claim's writes, or null.
  static inline HeldWrites* held_ = nullptr;
};

// Binds a store for a scope (tests, the application's main).
class PlayerPrefsBinding {
 public:
  explicit PlayerPrefsBinding(engine::KeyValueStore& store) { PlayerPrefs::Bind(&store); }
  ~PlayerPrefsBinding() { PlayerPrefs::Bind(nullptr); }
  PlayerPrefsBinding(const PlayerPrefsBinding&) = delete;
  PlayerPrefsBinding& operator=(const PlayerPrefsBinding&) = delete;
};
