// Trigger colliders: circle, box and polygon areas on a game object that report
// when they start and stop overlapping the colliders of other objects. The
// physics world (PhysicsWorld.h) finds the overlaps once per fixed step from
// the objects' transforms and delivers the callbacks after the step.
//
// Every collider is a trigger: colliders report overlaps and never push each
// other. A collider takes part while its component is enabled and its object
// active, unless its object (or the nearest ancestor with one) carries an
// enabled Rigidbody2D that is not simulated. Two colliders meet when their
// objects differ, they are not attached to the same body, and their objects'
// layers meet in the world's layer matrix. Which body a collider is attached
// to is decided when it or a body under or on its object joins or leaves the
// world (re-parenting alone does not change it).
//
// Callbacks go to every component of the collider's object that implements
// TriggerListener, naming the other collider. They reach a listener as long as
// it is alive, even when it is disabled or its object is being deactivated, so
// a pooled object's bookkeeping empties as it goes back to its pool.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Vector.h"

namespace engine {

class PhysicsWorld;
class Collider2D;
class Rigidbody2D;
class CircleCollider2D;
class BoxCollider2D;
class PolygonCollider2D;

// Implemented by components that want the trigger callbacks of their object.
// Enter always comes before the exit of the same overlap, and each overlap is
// reported to both objects. `other` may be leaving the world when an exit
// arrives (disabled, deactivated, destroyed): read it, don't keep it.
class TriggerListener {
 public:
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

 protected:
  ~TriggerListener() = default;
};

enum class ColliderShape : uint8_t { Circle, Box, Polygon };

// The shared part of the three collider kinds below (the only ones: the world
// trusts shape() to tell which of them a collider is).
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  virtual ColliderShape shape() const = 0;

  // The shape's centre in the object's local space (scaled and turned with it).
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset) {
    offset_ = offset;
    Changed();
  }

  // True while the collider takes part in the simulation and the queries.
  bool isInWorld() const;

  // The enabled Rigidbody2D on this object or its nearest ancestor that has
  // one, or null.
  Rigidbody2D* attachedRigidbody() const;

  void OnEnable() final;
  void OnDisable() final;
  void OnLayerChanged(int oldLayer) final;
  void VisitFields(FieldVisitor& visitor) override;

 protected:
  // A setting of the shape changed: the world works its shape out afresh.
  void Changed();

 private:
  friend class PhysicsWorld;
  friend class ComponentT<CircleCollider2D, Collider2D>;
  friend class ComponentT<BoxCollider2D, Collider2D>;
  friend class ComponentT<PolygonCollider2D, Collider2D>;
  Collider2D() = default;
  Collider2D(const Collider2D&) = default;

  Vec2 offset_;
  // Runtime state: a copy starts outside the world.
  struct Run {
    PhysicsWorld* world = nullptr;  // set while registered
    int32_t proxy = -1;             // the world's slot for it while registered
  };
  FreshOnCopy<Run> run_;
};

// A circle of `radius` local units; the world radius is radius times the
// larger absolute axis of the object's lossy scale.
class CircleCollider2D final : public ComponentT<CircleCollider2D, Collider2D> {
 public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(float radius) { SetRadius(radius); }

  ColliderShape shape() const override { return ColliderShape::Circle; }
  float radius() const { return radius_; }
  // Negative radii count as 0. Overlaps follow at the next step.
  void SetRadius(float radius) {
    radius_ = radius < 0 ? 0 : radius;
    Changed();
  }

  void VisitFields(FieldVisitor& visitor) override;

 private:
  float radius_ = 0.5f;
};

// A rectangle of `size` local units centred on the offset, turned and scaled
// with the object.
class BoxCollider2D final : public ComponentT<BoxCollider2D, Collider2D> {
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(Vec2 size) { SetSize(size); }

  ColliderShape shape() const override { return ColliderShape::Box; }
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size) {
    size_ = {size.x < 0 ? -size.x : size.x, size.y < 0 ? -size.y : size.y};
    Changed();
  }

  void VisitFields(FieldVisitor& visitor) override;

 private:
  Vec2 size_{1, 1};
};

// A simple polygon (convex or not, either winding) in local units, plus the
// offset. In data the points are a flat list "points": [x0, y0, x1, y1, ...].
// Points that cross themselves are logged and covered by a fan from the first
// point instead.
class PolygonCollider2D final : public ComponentT<PolygonCollider2D, Collider2D> {
 public:
  PolygonCollider2D() = default;
  explicit PolygonCollider2D(const std::vector<Vec2>& points) { SetPoints(points); }

  ColliderShape shape() const override { return ColliderShape::Polygon; }
  size_t pointCount() const { return coords_.size() / 2; }
  Vec2 point(size_t index) const { return {coords_[2 * index], coords_[2 * index + 1]}; }
  void SetPoints(const std::vector<Vec2>& points);

  // Local triangles (three points each) covering the polygon.
  const std::vector<Vec2>& triangles() const { return triangles_; }

  void VisitFields(FieldVisitor& visitor) override;

 private:
  friend class PhysicsWorld;
  // Rebuilds the triangles from the points; false when they are not simple.
  bool Rebuild();
  std::vector<float> coords_;
  std::vector<Vec2> triangles_;
};

}  // namespace engine
