#include "game/heroes/galio/GalioGuardian.h"

#include "engine/core/GameObject.h"
#include "game/config/units/SkillTables.h"
#include "game/heroes/galio/Galio.h"
#include "game/heroes/pools/HeroSpawner.h"

PowerUp::IGuardianHero* GalioGuardian::TakeGuardian() {
  galio_ = nullptr;
  constexpr int kId = static_cast<int>(HeroType::Galio);
  // A parked Galio or a new one, never one still standing: a summon made
  // while an earlier Galio fights brings a second one.
  if (HeroSpawner* pool = HeroSpawner::Instance) galio_ = dynamic_cast<Galio*>(pool->GetHeroUnit(kId));
  return galio_ ? this : nullptr;
}

void GalioGuardian::SetCooldown(float seconds) {
  if (galio_) galio_->cooldown = seconds;
}

void GalioGuardian::Activate() {
  if (galio_) galio_->gameObject().SetActive(true);
}

void GalioGuardian::Show(engine::Vec3 point, const LocalData::GalioItemData& row) {
  if (galio_) galio_->Show(point, row);
}

MulticastDelegate<>& GalioGuardian::OnHeroBeginAttack() { return galio_ ? galio_->OnHeroBeginAttack : none_; }
