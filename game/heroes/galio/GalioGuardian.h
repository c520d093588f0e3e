// The guardian power-up summons Galio, hero 1 of the battle's hero pool: each
// summon takes one that is not on the field.
#pragma once

#include "game/projectiles/items/GuardianHooks.h"

class Galio;

class GalioGuardian final : public PowerUp::IGuardianSource, public PowerUp::IGuardianHero {
 public:
  PowerUp::IGuardianHero* TakeGuardian() override;
  void SetCooldown(float seconds) override;
  void Activate() override;
  void Show(engine::Vec3 point, const LocalData::GalioItemData& row) override;
  MulticastDelegate<>& OnHeroBeginAttack() override;

 private:
  Galio* galio_ = nullptr;  // the one taken last; the item drives it at once
  MulticastDelegate<> none_;
};
