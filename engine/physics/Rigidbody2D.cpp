/*
 * Keeps a body's settings and passes changes to the physics world, which does the moving. A setter
 * checks its value, stores it and, while the component is registered (run_.world is set), has
 * SyncBody push it into the live body. Before that it only stores, and OnEnable repairs the
 * settings and registers the component with AddBody. Velocity and forces are not kept here:
 * without a world, or while not simulated, velocity reads zero and changes are dropped.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody2D::~Rigidbody2D() {
  // Still registered here means OnDisable has not taken the body out; unlike there, refresh is
  // passed as false.
  if (run_.world) run_.world->RemoveBody(*this, false);
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (!std::isfinite(scale)) return;
  gravityScale_ = scale;
  if (run_.world) run_.world->SyncBody(*this, false);
}

void Rigidbody2D::SetMass(float mass) {
  // The negated test also refuses NaN, for which mass > 0 is false; infinity needs the second
  // test.
  if (!(mass > 0) || !std::isfinite(mass)) return;
  mass_ = mass;
  if (run_.world) run_.world->SyncBody(*this, false);
}

void Rigidbody2D::SetDrag(float drag) {
  if (!std::isfinite(drag)) return;
  // A negative drag is stored as 0, where SetMass would leave the old value in place.
  drag_ = drag < 0 ? 0 : drag;
  if (run_.world) run_.world->SyncBody(*this, false);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  if (run_.world) run_.world->SyncBody(*this, false);
}

void Rigidbody2D::SetSimulated(bool simulated) {
  if (simulated_ == simulated) return;
  simulated_ = simulated;
  if (run_.world) run_.world->SyncBody(*this, true);
}

Vec2 Rigidbody2D::velocity() const { return run_.world && simulated_ ? run_.world->BodyVelocity(*this) : Vec2{}; }

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  if (run_.world && simulated_) run_.world->SetBodyVelocity(*this, velocity);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (run_.world && simulated_) run_.world->AddBodyForce(*this, force, mode);
}

// Settings from data bypass the setters: bad ones are logged and defaulted
// before they reach the body.
void Rigidbody2D::OnEnable() {
  if (!(mass_ > 0) || !std::isfinite(mass_)) {
    engine().log().Error("[Physics] Rigidbody2D \"" + name() + "\": mass " + std::to_string(mass_) +
                         " is not positive; using 1");
    mass_ = 1;
  }
  if (!(drag_ >= 0) || !std::isfinite(drag_)) {
    engine().log().Error("[Physics] Rigidbody2D \"" + name() + "\": drag " + std::to_string(drag_) +
                         " is not usable; using 0");
    drag_ = 0;
  }
  // The type is read from data as a number, so it can hold a value such as 7 that matches no
  // enumerator.
  if (bodyType_ != RigidbodyType2D::Dynamic && bodyType_ != RigidbodyType2D::Kinematic &&
      bodyType_ != RigidbodyType2D::Static) {
    engine().log().Error("[Physics] Rigidbody2D \"" + name() + "\": body type " +
                         std::to_string(static_cast<int>(bodyType_)) + " is unknown; using dynamic");
    bodyType_ = RigidbodyType2D::Dynamic;
  }
  if (!std::isfinite(gravityScale_)) {
    engine().log().Error("[Physics] Rigidbody2D \"" + name() + "\": gravity scale is not finite; using 1");
    gravityScale_ = 1;
  }
  engine().Service<PhysicsWorld>().AddBody(*this);
}

void Rigidbody2D::OnDisable() {
  if (run_.world) run_.world->RemoveBody(*this);
}

void Rigidbody2D::VisitFields(FieldVisitor& visitor) {
  visitor.Field("gravityScale", gravityScale_);
  visitor.Field("mass", mass_);
  visitor.Field("drag", drag_);
  visitor.Field("simulated", simulated_);
  visitor.Field("bodyType", bodyType_);
}

}  // namespace engine
