// The guardian hero the guardian power-up summons belongs to the heroes part,
// which registers its source here. Without one the power-up does nothing.
#pragma once

#include "engine/core/Vector.h"
#include "game/foundation/events/Delegate.h"

namespace LocalData {
class GalioItemData;
}

namespace PowerUp {

// The pooled guardian hero as the power-up drives it.
class IGuardianHero {
 public:
  virtual ~IGuardianHero() = default;
  // How long it stays, in seconds.
  virtual void SetCooldown(float seconds) = 0;
  virtual void Activate() = 0;
  // Drops in at the point and takes the row's upgrades.
  virtual void Show(engine::Vec3 point, const LocalData::GalioItemData& row) = 0;
  // Raised each time it begins an attack.
  virtual MulticastDelegate<>& OnHeroBeginAttack() = 0;
};

class IGuardianSource {
 public:
  virtual ~IGuardianSource() = default;
  // Hero 1 of the hero pool when it is the guardian; null otherwise.
  virtual IGuardianHero* TakeGuardian() = 0;
};

struct GuardianHooks {
  static inline IGuardianSource* source = nullptr;
};

}  // namespace PowerUp
