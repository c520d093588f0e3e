// A key-value store in front of another that counts the writes reaching it
// (a batch counts once) and can end the process at one of them: SIGKILL just
// before write number `killAt` (1 is the first), so that a test's child
// process dies where a crash would leave the store.
#pragma once

#include <csignal>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/KeyValueStore.h"

namespace test_support {

class StoreWrites final : public engine::KeyValueStore {
 public:
  explicit StoreWrites(engine::KeyValueStore& inner) : inner_(inner) {}

  int killAt = 0;  // 0: never
  bool refuse = false;
  int writes = 0;  // writes that reached the store
  // The keys of each write, in order (a batch lists all of its keys).
  std::vector<std::vector<std::string>> keys;

  std::string GetString(std::string_view k, std::string_view d = {}) const override { return inner_.GetString(k, d); }
  int GetInt(std::string_view k, int d = 0) const override { return inner_.GetInt(k, d); }
  bool Has(std::string_view k) const override { return inner_.Has(k); }
  bool SetString(std::string_view k, std::string_view v) override { return Next({std::string(k)}) && inner_.SetString(k, v); }
  bool SetInt(std::string_view k, int v) override { return Next({std::string(k)}) && inner_.SetInt(k, v); }
  bool Delete(std::string_view k) override { return Next({std::string(k)}) && inner_.Delete(k); }
  bool DeleteAll() override { return Next({"*"}) && inner_.DeleteAll(); }
  bool WriteBatch(std::span<const engine::KeyValueWrite> batch) override {
    std::vector<std::string> named;
    for (const auto& write : batch) named.push_back(write.key);
    return Next(std::move(named)) && inner_.WriteBatch(batch);
  }
  bool Save() override { return inner_.Save(); }

 private:
  bool Next(std::vector<std::string> named) {
    if (killAt > 0 && writes + 1 == killAt) std::raise(SIGKILL);
    if (refuse) return false;
    ++writes;
    keys.push_back(std::move(named));
    return true;
  }
  engine::KeyValueStore& inner_;
};

}  // namespace test_support
