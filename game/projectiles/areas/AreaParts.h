// Small parts the area bullets share: an effect of the pool by id and of the
// kind a caller expects, and a relay that hands a child collider's trigger
// reports to a bullet on another object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider2D.h"
#include "game/projectiles/BaseBullet.h"
#include "game/units/effects/EffectSpawner.h"

namespace Bullet {

// A ready effect of that id from the battle's effect pool when it is of kind
// T; null (the pool logs a missing template) otherwise. A wrong kind goes back.
template <class T>
T* TakeEffect(int id) {
  if (id < 0 || !EffectSpawner::Instance) return nullptr;
  BaseEffect* effect = EffectSpawner::Instance->GetEffect(id);
  if (!effect) return nullptr;
  if (auto* t = dynamic_cast<T*>(effect)) return t;
  EffectSpawner::Instance->PushEffect(effect);
  return nullptr;
}

// Passes the trigger reports of its own object's colliders to `host`, a
// bullet on a parent object whose trigger sits on a child (the shock wave's
// range). A host that is not a TriggerListener hears nothing.
class AreaTriggerRelay : public engine::ComponentT<AreaTriggerRelay>, public engine::TriggerListener {
 public:
  engine::Handle<BaseBullet> host;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& visitor) override { visitor.Field("host", host); }
};

}  // namespace Bullet
