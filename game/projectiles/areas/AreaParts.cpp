/*
 * Forwards trigger reports from one object's colliders to the bullet in host, looking the handle
 * up afresh on every report.
 */
#include "game/projectiles/areas/AreaParts.h"

#include "engine/core/GameObject.h"

namespace Bullet {

void AreaTriggerRelay::OnTriggerEnter2D(engine::Collider2D& other) {
  // A host that is gone gives null, the cast keeps it null, and the report is dropped.
  if (auto* listener = dynamic_cast<engine::TriggerListener*>(host.Get())) listener->OnTriggerEnter2D(other);
}

void AreaTriggerRelay::OnTriggerExit2D(engine::Collider2D& other) {
  if (auto* listener = dynamic_cast<engine::TriggerListener*>(host.Get())) listener->OnTriggerExit2D(other);
}

}  // namespace Bullet
