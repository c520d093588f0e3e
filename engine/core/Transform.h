// The position, rotation (degrees about z) and scale of a game object, local
// to its parent, with world values derived on demand and cached. Part of the
// game object (not a separate component); children are ordered by sibling
// index, which also orders UI drawing.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Vector.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    if (localPosition_ == p) return;  // nothing moves: caches below stay good
    localPosition_ = p;
    MarkDirty();
  }
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  void SetLocalScale(float uniform) { SetLocalScale(Vec3{uniform, uniform, uniform}); }

  Vec3 position() const {
    UpdateWorld();
    return worldPosition_;
  }
  void SetPosition(Vec3 p);
  float rotation() const {
    UpdateWorld();
    return worldRotation_;
  }
  void SetRotation(float degrees);
  // Product of the scales up the tree.
  Vec3 lossyScale() const {
    UpdateWorld();
    return worldScale_;
  }
  void Translate(Vec3 delta) { SetPosition(position() + delta); }

  // Changes whenever the world values are worked out afresh after a change
  // here or above, so a cache of something derived from them can tell it is
  // still good.
  uint32_t worldVersion() const {
    UpdateWorld();
    return version_;
  }

  // Unit vectors of the local x and y axes in world space.
  Vec3 right() const {
    UpdateWorld();
    return {cos_, sin_, 0};
  }
  Vec3 up() const {
    UpdateWorld();
    return {-sin_, cos_, 0};
  }

  Vec3 TransformPoint(Vec3 local) const {
    UpdateWorld();
    const Vec3 s = Vec3::Scale(worldScale_, local);
    return {worldPosition_.x + cos_ * s.x - sin_ * s.y, worldPosition_.y + sin_ * s.x + cos_ * s.y,
            worldPosition_.z + s.z};
  }
  Vec3 InverseTransformPoint(Vec3 world) const;

  Transform* parent() const;
  // Re-parents (null = scene root of the parent's scene, or of its own scene).
  // worldPositionStays keeps the world position, rotation and scale; otherwise
  // the local values are kept as they are.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform& GetChild(int index) const;
  // A child by name, or a path of names joined by "/".
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;

  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

 private:
  friend class GameObject;
  friend class Engine;
  void CopyLocalFrom(const Transform& other);
  void MarkDirty();
  // The world values are read often and worked out rarely: only the check is inline.
  void UpdateWorld() const {
    if (dirty_) RecomputeWorld();
  }
  void RecomputeWorld() const;

  GameObject* owner_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};

  mutable bool dirty_ = true;
  mutable uint32_t version_ = 0;
  mutable Vec3 worldPosition_{};
  mutable float worldRotation_ = 0;
  mutable Vec3 worldScale_{1, 1, 1};
  mutable float cos_ = 1, sin_ = 0;  // of the world rotation
};

}  // namespace engine
