// A map from small keys (ids, pointers) to positions in a caller's list, kept
// in one flat array: open addressing with linear probing, at most half full.
// Inserting allocates only when the array doubles, never per key, so tables
// that meet new keys in a running battle stay off the heap once they have room.
// Keys are never erased one by one: the owner clears and re-adds after a compaction.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

template <class Key>
class FlatIndex {
 public:
  // The position stored for key, or null.
  const size_t* Find(Key key) const {
    if (slots_.empty()) return nullptr;
    const Slot& slot = slots_[SlotOf(key)];
    return slot.used ? &slot.value : nullptr;
  }
  // Stores key's position (replacing one stored before).
  void Set(Key key, size_t value) {
    if ((count_ + 1) * 2 > slots_.size()) Grow(slots_.empty() ? 64 : slots_.size() * 2);
    Slot& slot = slots_[SlotOf(key)];
    if (!slot.used) ++count_;
    slot = Slot{key, value, true};
  }
  // Room for that many keys without growing.
  void Reserve(size_t keys) {
    size_t size = slots_.empty() ? 64 : slots_.size();
    while (size < keys * 2) size *= 2;
    if (size > slots_.size()) Grow(size);
  }
  // Empties it, keeping its room.
  void Clear() {
    for (Slot& s : slots_) s.used = false;
    count_ = 0;
  }
  size_t size() const { return count_; }

 private:
  struct Slot {
    Key key{};
    size_t value = 0;
    bool used = false;
  };
  size_t SlotOf(Key key) const {
    const size_t mask = slots_.size() - 1;
    size_t i = (std::hash<Key>{}(key) * 0x9E3779B97F4A7C15ull >> 17) & mask;
    while (slots_[i].used && !(slots_[i].key == key)) i = (i + 1) & mask;
    return i;
  }
  void Grow(size_t size) {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(size, Slot{});
    count_ = 0;
    for (const Slot& s : old)
      if (s.used) Set(s.key, s.value);
  }

  std::vector<Slot> slots_;
  size_t count_ = 0;
};

}  // namespace engine
