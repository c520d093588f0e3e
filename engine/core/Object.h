// Base of everything the engine hands out handles to: game objects and
// components. Carries the unique instance id and the handle slot.
#pragma once

#include <cstdint>

#include "engine/core/Handle.h"

namespace engine {

class Engine;
using InstanceId = int64_t;

class Object {
 public:
  Object() = default;
  // Copies get their own identity when they are attached to an engine.
  Object(const Object&) {}
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  InstanceId GetInstanceID() const { return id_; }
  // False once destroyed (the memory may still be valid until the frame ends).
  bool IsAlive() const { return slot_ != nullptr; }

 protected:
  void AttachIdentity(ObjectTable& table, InstanceId id);
  void ReleaseIdentity(ObjectTable& table);

 private:
  friend class HandleBase;
  friend class Engine;
  HandleSlot* slot_ = nullptr;
  InstanceId id_ = 0;
};

}  // namespace engine
