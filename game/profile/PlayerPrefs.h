// The device's key-value store as the profile reaches it: the application
// hands its store over at start (the SQLite file), each test an in-memory one.
// Before any store is bound the profile writes into a private in-memory store
// (logged once), so nothing crashes and nothing is kept. Main thread only.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class KeyValueStore;
}

class PlayerPrefs {
 public:
  // The store in use; never null.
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
  static void DeleteAll();
  static void Save();
};

// Binds a store for a scope (tests, the application's main).
class PlayerPrefsBinding {
 public:
  explicit PlayerPrefsBinding(engine::KeyValueStore& store) { PlayerPrefs::Bind(&store); }
  ~PlayerPrefsBinding() { PlayerPrefs::Bind(nullptr); }
  PlayerPrefsBinding(const PlayerPrefsBinding&) = delete;
  PlayerPrefsBinding& operator=(const PlayerPrefsBinding&) = delete;
};
