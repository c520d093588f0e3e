/*
 * Runs the base start-up before the shadow is switched on and the base death handling before it is
 * switched off, so the next Init brings back a shadow that a death hid.
 */
#include "game/units/enemies/BaseFlyEnemy.h"

void BaseFlyEnemy::Init(const Map::WayPoint& lane) {
  BaseEnemy::Init(lane);
  if (auto* shadow = shadowTf.Get()) shadow->SetActive(true);
}

void BaseFlyEnemy::HandleOnGetKilled(float d, DamageType t, AttackType a, BaseUnit* attacker, BaseUnit* victim) {
  BaseEnemy::HandleOnGetKilled(d, t, a, attacker, victim);
  if (auto* shadow = shadowTf.Get()) shadow->SetActive(false);
}

void BaseFlyEnemy::VisitFields(engine::FieldVisitor& v) {
  BaseEnemy::VisitFields(v);
  v.Field("bofyTf", bofyTf);
  v.Field("shadowTf", shadowTf);
}
