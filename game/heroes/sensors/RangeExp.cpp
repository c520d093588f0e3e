/*
 * Turns trigger enters and exits into subscriptions to enemies' killed events, and those deaths
 * into experience for the host. Follow changes the subscription and the followed list together, so
 * OnDisable can undo all of them from the list. Reaching the level limit switches the whole object
 * off.
 */
#include "game/heroes/sensors/RangeExp.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/foundation/platform/LockScene.h"
#include "game/heroes/base/BaseHero.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/sensors/RangeUnit.h"

namespace {
BaseEnemy* EnemyOf(engine::Collider2D& collider) { return dynamic_cast<BaseEnemy*>(Unit::UnitOfCollider(collider)); }
}  // namespace

void RangeExp::Start() { CheckLevelLimit(); }

void RangeExp::CheckLevelLimit() {
  const BaseHero* host = myHost.Get();
  // Without a lock scene the cap is 0, which means no limit. With a cap of 10, a level 9 host
  // keeps the sensor and a level 10 host loses it.
  const int cap = LockScene::Instance ? LockScene::Instance->LimitMaxLevelHero : 0;
  const bool capped = host && cap > 0 && host->level >= cap;
  gameObject().SetActive(!capped);
}

void RangeExp::Follow(BaseEnemy* enemy, bool on) {
  if (!enemy) return;
  // Removing first keeps one subscription per enemy however often it enters, so a death pays once.
  // The sweep also drops handles whose enemy is gone.
  enemy->OnGetKilled.Remove(this, &RangeExp::HandleOnEnemyKilled);
  std::erase_if(followed_, [enemy](const engine::Handle<BaseEnemy>& h) { return !h.Get() || h.Get() == enemy; });
  if (!on) return;
  enemy->OnGetKilled.Add(this, &RangeExp::HandleOnEnemyKilled);
  followed_.emplace_back(enemy);
}

void RangeExp::OnTriggerEnter2D(engine::Collider2D& other) { Follow(EnemyOf(other), true); }

void RangeExp::OnTriggerExit2D(engine::Collider2D& other) { Follow(EnemyOf(other), false); }

void RangeExp::OnDisable() {
  // A switched-off sensor hears no more deaths.
  for (const engine::Handle<BaseEnemy>& h : followed_)
    if (BaseEnemy* enemy = h.Get()) enemy->OnGetKilled.Remove(this, &RangeExp::HandleOnEnemyKilled);
  followed_.clear();
}

void RangeExp::OnDestroy() { OnDisable(); }

void RangeExp::HandleOnEnemyKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit* victim) {
  BaseHero* host = myHost.Get();
  if (!host) return;
  host->SetExpEnemyKill(victim, true);
  // Checked after the experience is given, so a level gained from this kill counts.
  const int cap = LockScene::Instance ? LockScene::Instance->LimitMaxLevelHero : 0;
  if (cap > 0 && host->level >= cap) gameObject().SetActive(false);
}
