// A body that the physics world moves: gravity (world gravity times the
// gravity scale), launch impulses and forces, linear drag. After each fixed
// step the world writes the body's position into the object's transform (x and
// y; z and the rotation stay as they are). Moving the transform yourself
// teleports the body there at the next step, keeping its velocity.
//
// A body that is not simulated stands still, keeps velocity zero and takes
// the colliders attached to it (on its object and on descendants without a
// body of their own) out of the world: their overlaps end at once, and they
// meet again at the first step after simulation is switched back on.
//
// Body types, as Box2D has them:
//   Dynamic    moved by gravity, forces, impulses and its velocity (the default);
//   Kinematic  moved by its velocity only: no gravity, forces and impulses are
//              ignored, nothing pushes it;
//   Static     does not move by itself: velocity stays zero and setting it,
//              forces and impulses are ignored. Moving its transform still
//              places it.
// Switching to static stops the body; switching between dynamic and kinematic
// keeps its velocity. Colliders on a body of any type report overlaps alike.
//
// The world is created on first use. Velocity and forces need an enabled
// component on an active object; a body woken again starts at rest.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Vector.h"

namespace engine {

class PhysicsWorld;

enum class ForceMode2D {
  Force,    // spread over the next step: velocity += force / mass * dt
  Impulse,  // at once: velocity += impulse / mass
};

// Stored in data as its number.
enum class RigidbodyType2D : uint8_t { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D final : public ComponentT<Rigidbody2D> {
 public:
  Rigidbody2D() = default;
  Rigidbody2D(const Rigidbody2D&) = default;
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);

  // Setters ignore values that are not finite.
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  // Mass in kilograms (default 1, so an impulse equals the launch velocity).
  // Values of 0 or less are ignored.
  float mass() const { return mass_; }
  void SetMass(float mass);
  // Linear damping per second (0: none).
  float drag() const { return drag_; }
  void SetDrag(float drag);

  bool simulated() const { return simulated_; }
  // Off: velocity zeroed, the body stands still, its colliders leave the world.
  void SetSimulated(bool simulated);

  // Zero while the body is not in the world, not simulated, or static.
  Vec2 velocity() const;
  // Ignored while the body is not in the world, not simulated, or static.
  void SetVelocity(Vec2 velocity);
  // Ignored unless the body is dynamic (and in the world and simulated).
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& visitor) override;

 private:
  friend class PhysicsWorld;
  float gravityScale_ = 1;
  float mass_ = 1;
  float drag_ = 0;
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  bool simulated_ = true;
  // Runtime state: a copy starts outside the world.
  struct Run {
    PhysicsWorld* world = nullptr;  // set while registered
    int32_t slot = -1;              // the world's body slot
    Vec2 lastPosition;              // where the world last put the transform
  };
  FreshOnCopy<Run> run_;
};

}  // namespace engine
