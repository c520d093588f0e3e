/*
 * Implements the store on one ordered map whose values are either a text or an int. The type held
 * in the variant decides which getter answers, and a batch runs through the same setters as single
 * writes.
 */
#include "engine/storage/KeyValueStore.h"

namespace engine {

std::string MemoryKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return std::string(defaultValue);
  // get_if yields null when the key holds a number, which leads to the default instead of a
  // conversion.
  const auto* text = std::get_if<std::string>(&it->second);
  return text ? *text : std::string(defaultValue);
}

int MemoryKeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return defaultValue;
  const auto* number = std::get_if<int>(&it->second);
  return number ? *number : defaultValue;
}

bool MemoryKeyValueStore::SetString(std::string_view key, std::string_view value) {
  // Replaces the whole variant, type included: after SetInt("a", 3), SetString("a", "x") makes
  // GetInt("a") return its default.
  entries_.insert_or_assign(std::string(key), std::string(value));
  return true;
}

bool MemoryKeyValueStore::SetInt(std::string_view key, int value) {
  entries_.insert_or_assign(std::string(key), value);
  return true;
}

bool MemoryKeyValueStore::Has(std::string_view key) const { return entries_.find(key) != entries_.end(); }

bool MemoryKeyValueStore::Delete(std::string_view key) {
  // Finds by string_view and erases by iterator, so no std::string is built for the key.
  if (const auto it = entries_.find(key); it != entries_.end()) entries_.erase(it);
  return true;
}

bool MemoryKeyValueStore::WriteBatch(std::span<const KeyValueWrite> writes) {
  // Nothing here can refuse a write, so applying them in order is the whole batch.
  for (const KeyValueWrite& write : writes) {
    switch (write.kind) {
      case KeyValueWrite::Kind::SetString:
        SetString(write.key, write.text);
        break;
      case KeyValueWrite::Kind::SetInt:
        SetInt(write.key, write.number);
        break;
      case KeyValueWrite::Kind::Delete:
        Delete(write.key);
        break;
    }
  }
  return true;
}

bool MemoryKeyValueStore::DeleteAll() {
  entries_.clear();
  return true;
}

}  // namespace engine
