/*
 * Keeps local position, rotation and scale as the source values and derives the world values from
 * them on demand. A local change marks the object and its subtree dirty, and RecomputeWorld later
 * works from the parent's world values down. Setting a world value converts it to a local one
 * through the parent. The parent, or the scene for a root, owns the object through a list of
 * unique_ptr, so reparenting and reordering move that pointer.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

}  // namespace

void Transform::SetLocalRotation(float degrees) {
  if (localRotation_ == degrees) return;  // nothing moves: caches below stay good
  localRotation_ = degrees;
  MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
  if (localScale_ == s) return;  // nothing moves: caches below stay good
  localScale_ = s;
  MarkDirty();
}

void Transform::CopyLocalFrom(const Transform& other) {
  localPosition_ = other.localPosition_;
  localRotation_ = other.localRotation_;
  localScale_ = other.localScale_;
  MarkDirty();
}

// A clean node always has clean ancestors, so a dirty node's subtree is dirty
// and marking can stop there.
void Transform::MarkDirty() {
  if (dirty_) return;
  dirty_ = true;
  for (const auto& child : owner_->children_) child->transform_.MarkDirty();
}

void Transform::RecomputeWorld() const {
  const GameObject* parent = owner_->parent_;
  Vec3 position = localPosition_;
  float rotation = localRotation_;
  Vec3 scale = localScale_;
  if (parent != nullptr) {
    const Transform& p = parent->transform_;
    // The parent must be current first, as its world rotation and scale are read directly below.
    p.UpdateWorld();
    position = p.TransformPoint(localPosition_);
    rotation = p.worldRotation_ + localRotation_;
    scale = Vec3::Scale(p.worldScale_, localScale_);
  }
  // Cleared before the early return too: MarkDirty stops at a dirty node, so a flag left set would
  // hide later changes from the children.
  dirty_ = false;
  // Marked but back where it was (a parent set to its own place, a move undone): the
  // version stays, so what was derived from the world values stays good.
  if (version_ != 0 && position == worldPosition_ && rotation == worldRotation_ && scale == worldScale_) return;
  // Sine and cosine are renewed only when the angle changes; version 0 forces the first
  // computation even for an angle of 0.
  if (version_ == 0 || rotation != worldRotation_) {
    float r = rotation * kDegToRad;
    cos_ = std::cos(r);
    sin_ = std::sin(r);
  }
  worldPosition_ = position;
  worldRotation_ = rotation;
  worldScale_ = scale;
  ++version_;
}

void Transform::SetPosition(Vec3 p) {
  const GameObject* parent = owner_->parent_;
  SetLocalPosition(parent ? parent->transform_.InverseTransformPoint(p) : p);
}

// With a parent at 30 degrees, a world rotation of 90 becomes a local 60.
void Transform::SetRotation(float degrees) {
  const GameObject* parent = owner_->parent_;
  SetLocalRotation(parent ? degrees - parent->transform_.rotation() : degrees);
}

// Undoes translation, rotation and scale in that order. For an object at (10, 0, 0), rotated 90
// degrees with scale 2, the world point (10, 4, 0) gives d = (0, 4, 0), r = (4, 0, 0) and the
// result (2, 0, 0). An axis with zero scale gives 0.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  UpdateWorld();
  Vec3 d = world - worldPosition_;
  Vec3 r{cos_ * d.x + sin_ * d.y, -sin_ * d.x + cos_ * d.y, d.z};
  auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {safeDiv(r.x, worldScale_.x), safeDiv(r.y, worldScale_.y), safeDiv(r.z, worldScale_.z)};
}

Transform* Transform::parent() const { return owner_->parent_ ? &owner_->parent_->transform_ : nullptr; }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  GameObject* newParent = parent ? &parent->gameObject() : nullptr;
  if (newParent == owner_->parent_) return;
  if (newParent && (newParent == owner_ || parent->IsChildOf(*this))) return;  // no cycles
  // World values and the scene are read while the old parent is still attached, because they
  // depend on it.
  Vec3 worldPos = position();
  float worldRot = rotation();
  Vec3 worldScale = lossyScale();

  Engine& engine = owner_->engine();
  Scene* scene = owner_->scene();
  auto self = engine.Detach(*owner_);
  if (newParent) {
    engine.AttachToParent(std::move(self), *newParent);
  } else {
    engine.AttachToScene(std::move(self), scene ? *scene : engine.CreationScene());
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // A world scale of 6 under a parent scale of 2 becomes a local 3; a root divides by 1.
    Vec3 ps = newParent ? newParent->transform_.lossyScale() : Vec3{1, 1, 1};
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    SetLocalScale(Vec3{safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
  }
  // The rotation and scale setters return early on equal values, yet the same local values under a
  // new parent give another world place.
  MarkDirty();
  engine.Reparented(*owner_);
}

int Transform::childCount() const { return static_cast<int>(owner_->children_.size()); }

// at throws for an index out of range, including a negative one, which the cast turns into a huge
// value.
Transform& Transform::GetChild(int index) const { return owner_->children_.at(static_cast<size_t>(index))->transform_; }

Transform* Transform::Find(std::string_view path) const {
  GameObject* found = owner_->Find(path);
  return found ? &found->transform_ : nullptr;
}

// An object counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const GameObject* o = owner_; o; o = o->parent_)
    if (o == ancestor.owner_) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  const auto* siblings = owner_->parent_ ? &owner_->parent_->children_ : nullptr;
  if (!siblings) {
    Scene* scene = owner_->scene_;
    if (!scene) return 0;
    siblings = &scene->roots_;
  }
  for (size_t i = 0; i < siblings->size(); ++i)
    if ((*siblings)[i].get() == owner_) return static_cast<int>(i);
  return 0;
}

// index is the final place, clamped to the list. Moving A to 2 in A, B, C, D first leaves B, C, D,
// then gives B, C, A, D.
void Transform::SetSiblingIndex(int index) {
  auto* siblings = owner_->parent_ ? &owner_->parent_->children_ : (owner_->scene_ ? &owner_->scene_->roots_ : nullptr);
  if (!siblings || siblings->empty()) return;
  int from = GetSiblingIndex();
  int to = std::clamp(index, 0, static_cast<int>(siblings->size()) - 1);
  if (from == to) return;
  auto item = std::move((*siblings)[from]);
  siblings->erase(siblings->begin() + from);
  siblings->insert(siblings->begin() + to, std::move(item));
}

// The clamp in SetSiblingIndex turns this large index into the last one.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

}  // namespace engine
