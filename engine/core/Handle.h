// Weak references to engine objects that can die: a handle names a slot of
// the engine's object table plus the slot's generation. Once the object is
// destroyed the slot's generation moves on and Get() returns null for ever,
// even after the slot is reused by a new object.
//
// Trap: a handle points into its engine's table; it must not outlive the engine.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

struct HandleSlot {
  Object* object = nullptr;
  uint32_t generation = 1;
  uint32_t nextFree = 0;
};

// Stable-address slot storage (chunks never move) with a free list.
class ObjectTable {
 public:
  ObjectTable() = default;
  ObjectTable(const ObjectTable&) = delete;
  ObjectTable& operator=(const ObjectTable&) = delete;

  HandleSlot* Acquire(Object* object);
  // Kills every handle to the slot's object and returns the slot for reuse.
  void Release(HandleSlot* slot);
  size_t liveCount() const { return live_; }
  // Objects released so far by every table: while it stands, no handle
  // anywhere has lost its object.
  static uint64_t releaseCount() { return releases_.load(std::memory_order_relaxed); }

 private:
  static constexpr uint32_t kChunk = 1024;
  std::vector<std::unique_ptr<HandleSlot[]>> chunks_;
  std::vector<HandleSlot*> free_;
  uint32_t used_ = 0;
  size_t live_ = 0;
  static inline std::atomic<uint64_t> releases_{0};
};

// Untyped part of a handle, used where fields are visited generically.
class HandleBase {
 public:
  HandleBase() = default;
  Object* GetObject() const { return slot_ && slot_->generation == generation_ ? slot_->object : nullptr; }
  bool IsDestroyed() const { return GetObject() == nullptr; }
  // True when the handle was never set (as opposed to set and then destroyed).
  bool IsEmpty() const { return slot_ == nullptr; }
  void Reset() { slot_ = nullptr; generation_ = 0; }
  bool operator==(const HandleBase& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }

 protected:
  HandleSlot* slot_ = nullptr;
  uint32_t generation_ = 0;
  void Assign(const Object* object);
  friend class FieldVisitor;
};

template <class T>
class Handle : public HandleBase {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT
  Handle(const T* object) { Assign(object); }  // NOLINT: a handle is made from what it refers to
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : HandleBase(other) {}  // NOLINT: upcast like a pointer

  T* Get() const { return static_cast<T*>(GetObject()); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return HandleBase::operator==(o); }
  bool operator==(const T* p) const { return Get() == p; }
};

}  // namespace engine
