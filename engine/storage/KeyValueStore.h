// The device's persistent key-value store: texts and whole numbers under text
// keys, as the saved profile uses it (one JSON text per section, a few plain
// numbers). Two stores implement it: SqliteKeyValueStore (on disk) and
// MemoryKeyValueStore (tests, and the fallback when no file can be used).
//
// Contract shared by every store:
// - One value per key. Setting a text replaces a number under the same key and
//   the other way round: the last type written wins. GetInt of a key holding a
//   text (or GetString of a number) returns the default, never a conversion.
// - Set and Delete take effect at once (a later Get sees them). Whether they
//   are already on disk when they return is the store's documented choice;
//   Save() returns once everything set so far is kept, and false if it is not.
// - Keys and values are arbitrary UTF-8 (any bytes, in fact), empty included.
// - WriteBatch applies several writes as one: all of them or none, also when
//   the process dies in the middle (a reward and the mark that it was given).
// - Main thread only; no method throws.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One write of a batch: a text or a number under a key, or its removal.
struct KeyValueWrite {
  enum class Kind { SetString, SetInt, Delete };
  Kind kind = Kind::SetString;
  std::string key;
  std::string text;
  int number = 0;

  static KeyValueWrite String(std::string key, std::string value) {
    return {Kind::SetString, std::move(key), std::move(value), 0};
  }
  static KeyValueWrite Int(std::string key, int value) { return {Kind::SetInt, std::move(key), {}, value}; }
  static KeyValueWrite Remove(std::string key) { return {Kind::Delete, std::move(key), {}, 0}; }
};

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  // False when the value could not be stored (logged by the store).
  virtual bool SetString(std::string_view key, std::string_view value) = 0;
  virtual bool SetInt(std::string_view key, int value) = 0;
  // Whether the key holds a value of either type.
  virtual bool Has(std::string_view key) const = 0;
  // Deleting a missing key succeeds.
  virtual bool Delete(std::string_view key) = 0;
  virtual bool DeleteAll() = 0;
  // The writes in order as one change: true once all of them are stored (and
  // kept as a Set would be); false (logged by the store) when any is refused,
  // and then none of them is. A key written twice keeps the later write.
  virtual bool WriteBatch(std::span<const KeyValueWrite> writes) = 0;
  // Flushes: true once every earlier Set and Delete is kept across a restart.
  virtual bool Save() = 0;
};

// Keeps everything in memory; Save() reports false because nothing survives
// the process. For tests and for running when no file can be used.
class MemoryKeyValueStore final : public KeyValueStore {
 public:
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  int GetInt(std::string_view key, int defaultValue = 0) const override;
  bool SetString(std::string_view key, std::string_view value) override;
  bool SetInt(std::string_view key, int value) override;
  bool Has(std::string_view key) const override;
  bool Delete(std::string_view key) override;
  bool DeleteAll() override;
  bool WriteBatch(std::span<const KeyValueWrite> writes) override;
  bool Save() override { return false; }

 private:
  std::map<std::string, std::variant<std::string, int>, std::less<>> entries_;
};

}  // namespace engine
