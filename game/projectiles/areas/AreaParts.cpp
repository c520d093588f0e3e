#include "game/projectiles/areas/AreaParts.h"

#include "engine/core/GameObject.h"
#include "game/units/BaseUnit.h"
#include "game/units/sensors/RangeUnit.h"

namespace Bullet {

BaseUnit* UnitMet(engine::Collider2D& other) { return Unit::UnitOfCollider(other); }

void AreaTriggerRelay::OnTriggerEnter2D(engine::Collider2D& other) {
  if (auto* listener = dynamic_cast<engine::TriggerListener*>(host.Get())) listener->OnTriggerEnter2D(other);
}

void AreaTriggerRelay::OnTriggerExit2D(engine::Collider2D& other) {
  if (auto* listener = dynamic_cast<engine::TriggerListener*>(host.Get())) listener->OnTriggerExit2D(other);
}

}  // namespace Bullet
