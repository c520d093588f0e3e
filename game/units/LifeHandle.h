// A reference to a pooled component for one of its lives. Pools call
// BeginNewLife() on the object when they hand it out again; from then on the
// handle answers null, as it does once the object is destroyed. Use it for
// whatever can outlive a life: an effect's shooter, a skill's victim.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

template <class T>
class LifeHandle {
 public:
  LifeHandle() = default;
  LifeHandle(std::nullptr_t) {}  // NOLINT: like a null pointer
  explicit LifeHandle(T* component) : handle_(component), life_(component ? component->gameObject().life() : 0) {}

  // The component in the life it was taken in, or null.
  T* Get() const {
    T* t = handle_.Get();
    return t && t->gameObject().life() == life_ ? t : nullptr;
  }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { *this = LifeHandle(); }

 private:
  engine::Handle<T> handle_;
  uint32_t life_ = 0;
};
