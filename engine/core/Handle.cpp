/*
 * AttachIdentity takes a table slot for an object, Assign copies the slot's address and current
 * generation into a handle, and ReleaseIdentity frees it so those handles stop matching.
 */
#include "engine/core/Handle.h"

#include "engine/core/Object.h"

namespace engine {

HandleSlot* ObjectTable::Acquire(Object* object) {
  HandleSlot* slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    if (used_ == chunks_.size() * kChunk) chunks_.push_back(std::make_unique<HandleSlot[]>(kChunk));
    slot = &chunks_[used_ / kChunk][used_ % kChunk];
    ++used_;
  }
  slot->object = object;
  ++live_;
  return slot;
}

void ObjectTable::Release(HandleSlot* slot) {
  slot->object = nullptr;
  // A handle made at generation 1 no longer matches at 2, even when a new object takes the slot.
  ++slot->generation;
  free_.push_back(slot);
  --live_;
  releases_.fetch_add(1, std::memory_order_relaxed);
}

void HandleBase::Assign(const Object* object) {
  if (object == nullptr || object->slot_ == nullptr) {
    slot_ = nullptr;
    generation_ = 0;
    return;
  }
  slot_ = object->slot_;
  generation_ = slot_->generation;
}

void Object::AttachIdentity(ObjectTable& table, InstanceId id) {
  slot_ = table.Acquire(this);
  id_ = id;
}

void Object::ReleaseIdentity(ObjectTable& table) {
  // A repeated call must not put the slot on the free list twice.
  if (slot_ == nullptr) return;
  table.Release(slot_);
  slot_ = nullptr;
}

}  // namespace engine
