// The key-value store on disk: one SQLite file, opened in WAL mode with
// synchronous=FULL.
//
// Writes go through at once: every SetString, SetInt, Delete and DeleteAll is
// its own committed transaction before the call returns, so nothing waits for
// Save() and a crash, kill or power cut leaves every key with either its old or
// its new value, never a torn one. Save() therefore has nothing left to write;
// it reports whether the store is on disk at all. (Each write costs one fsync:
// group writes outside battle frames where that matters.) WriteBatch is one
// such transaction for all its writes, so it costs one fsync too.
//
// Opening never fails. A file that is not a database, is damaged, or cannot be
// read is logged as an error and moved aside next to the original as
// "<name>.broken-<date>-<time>" (kept, never deleted), and a new empty store is
// started in its place. If no file can be used at all, the store runs in
// memory, logs that nothing will be kept, and Save() returns false.
// Main thread only.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/storage/KeyValueStore.h"

namespace engine {

class Logger;

// The usual file name inside the data folder (see DataFolder.h).
inline constexpr const char* kKeyValueStoreFileName = "prefs.sqlite";

class SqliteKeyValueStore final : public KeyValueStore {
 public:
  // Opens or creates `file`, creating missing folders on the way.
  SqliteKeyValueStore(std::filesystem::path file, Logger& log);
  ~SqliteKeyValueStore() override;
  SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
  SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  int GetInt(std::string_view key, int defaultValue = 0) const override;
  bool SetString(std::string_view key, std::string_view value) override;
  bool SetInt(std::string_view key, int value) override;
  bool Has(std::string_view key) const override;
  bool Delete(std::string_view key) override;
  bool DeleteAll() override;
  bool WriteBatch(std::span<const KeyValueWrite> writes) override;
  bool Save() override;

  const std::filesystem::path& File() const;
  // False while running on the in-memory fallback.
  bool IsPersistent() const;
  // Where a bad file found at open was moved; empty when none was.
  const std::filesystem::path& MovedAsideFile() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
