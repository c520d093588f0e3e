/*
 * Ties collider components to the physics world: enabling registers one, disabling removes it, and
 * changes in between are passed on. The world sets run_.world and clears it on leaving, so changes
 * to an unregistered collider notify nobody.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/Geometry.h"

namespace engine {

Collider2D::~Collider2D() {
  // Still set only if the collider was not removed first; Forget then ends its pairs without exit
  // callbacks.
  if (run_.world) run_.world->Forget(*this);
}

bool Collider2D::isInWorld() const { return run_.world && run_.world->Contains(*this); }

Rigidbody2D* Collider2D::attachedRigidbody() const {
  for (const GameObject* o = &gameObject(); o; o = o->parent()) {
    Rigidbody2D* body = o->GetComponent<Rigidbody2D>();
    // A disabled body does not end the search: an enabled one further up still counts.
    if (body && body->isActiveAndEnabled()) return body;
  }
  return nullptr;
}

void Collider2D::OnEnable() { engine().Service<PhysicsWorld>().Add(*this); }

void Collider2D::OnDisable() {
  if (run_.world) run_.world->Remove(*this);
}

void Collider2D::OnLayerChanged(int) {
  if (run_.world) run_.world->Relayer(*this);
}

void Collider2D::Changed() {
  if (run_.world) run_.world->Reshape(*this);
}

// Fields may be written through the visitor: the shape counts as changed.
void Collider2D::VisitFields(FieldVisitor& visitor) {
  visitor.Field("offset", offset_);
  Changed();
}

void CircleCollider2D::VisitFields(FieldVisitor& visitor) {
  // The base reports the change before radius is visited; that works because the world only marks
  // the cached shape stale.
  Collider2D::VisitFields(visitor);
  visitor.Field("radius", radius_);
}

void BoxCollider2D::VisitFields(FieldVisitor& visitor) {
  Collider2D::VisitFields(visitor);
  visitor.Field("size", size_);
}

void PolygonCollider2D::SetPoints(const std::vector<Vec2>& points) {
  coords_.clear();
  for (Vec2 p : points) coords_.insert(coords_.end(), {p.x, p.y});
  Rebuild();
  Changed();
}

bool PolygonCollider2D::Rebuild() {
  // pointCount() halves the float count, so an odd last coordinate is dropped: five floats give
  // two points.
  std::vector<Vec2> points(pointCount());
  for (size_t i = 0; i < points.size(); ++i) points[i] = point(i);
  return physics_detail::Triangulate(points, triangles_);
}

void PolygonCollider2D::VisitFields(FieldVisitor& visitor) {
  Collider2D::VisitFields(visitor);
  visitor.Field("points", coords_);
}

}  // namespace engine
