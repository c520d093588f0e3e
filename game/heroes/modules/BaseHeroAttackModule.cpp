/*
 * Chooses how a hero fights from the contents of two range sensors, and works out where the hero
 * stands for it. ListenAttack decides whether a fight can start and stores melee or ranged in
 * AttackTypeUnit; the two enemy getters pick a target from the matching sensor's list, and
 * GetPointEnemyAttack turns a melee target into a standing point. A missing sensor counts as one
 * that holds nobody.
 */
#include "game/heroes/modules/BaseHeroAttackModule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/battle/flow/GameController.h"
#include "game/foundation/MathUtils.h"
#include "game/foundation/RandomUtils.h"
#include "game/heroes/base/BaseHero.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/sensors/RangeUnit.h"

namespace {
// An enemy that fights at range (it stops to shoot, so a hero does not walk to it first).
bool IsRangedEnemy(const BaseUnit& unit) {
  return dynamic_cast<const BaseEnemy*>(&unit) && unit.maxRangedDamage > 0;
}
}  // namespace

bool BaseHeroAttackModule::OutsideMap(engine::Vec3 p) {
  auto* game = Gameplay::GameController::Instance;
  return game && MathUtils::CheckLimitPositionMap(p, game->limitWidth, game->limitHeight);
}

float BaseHeroAttackModule::MeleeRadius() const {
  RangeUnit* sensor = myDetectAttack.Get();
  auto* circle = sensor ? sensor->myCircle.Get() : nullptr;
  return circle ? circle->radius() : 0;
}

// AttackTypeUnit is written just before a true result, so after a false one it keeps the earlier
// choice. Melee is tested first and wins when both sensors hold units. The map test covers the
// melee list alone.
bool BaseHeroAttackModule::ListenAttack(bool canAttack, bool isDead, bool isSkillFinish, StateUnit state) {
  if (!canAttack || isDead || state == StateUnit::SKILL || !isSkillFinish) return false;
  if (RangeUnit* melee = myDetectAttack.Get()) {
    for (BaseUnit* unit : melee->list)
      if (unit && !OutsideMap(unit->Position())) {
        AttackTypeUnit = AttackType::MELEE;
        return true;
      }
  }
  if (RangeUnit* ranged = myDetectRange.Get(); ranged && !ranged->list.empty()) {
    AttackTypeUnit = AttackType::RANGED;
    return true;
  }
  return false;
}

engine::Vec3 BaseHeroAttackModule::GetPointEnemyAttack(BaseUnit* unit) {
  IsSecondTarget = false;
  const engine::Vec3 self = transform().position();
  auto* enemy = dynamic_cast<BaseEnemy*>(unit);
  if (!enemy) return self;
  // The two reaches are added, then held 0.05 inside the melee circle: 0.3 + 0.4 with a radius of
  // 0.6 gives 0.55, not 0.7. The inner max keeps the upper bound at 0 or more when the radius is
  // 0, since clamp needs ordered bounds.
  const float d = std::clamp(distanceAttack + enemy->distanceAttack, 0.0f, std::max(MeleeRadius() - 0.05f, 0.0f));
  const float side = enemy->direction().x >= 0 ? 1.0f : -1.0f;
  engine::Vec3 p = enemy->Position();
  const BaseHero* hero = myHero.Get();
  // An enemy at x = 2 facing right, with d = 0.5, is met in front at 2.5. If it already targets
  // another unit, the hero goes behind it, between 1.4 and 1.6; the jitter spreads out helpers
  // that would share one spot.
  if (enemy->target && enemy->target != hero) {
    IsSecondTarget = true;
    p.x -= side * d;
    p.x += RandomUtils::Range(-kJitter, kJitter);
    p.y += RandomUtils::Range(-kJitter, kJitter);
  } else {
    p.x += side * d;
  }
  return {p.x, p.y, p.y / 10};
}

BaseUnit* BaseHeroAttackModule::GetEnemyAttack() const {
  RangeUnit* melee = myDetectAttack.Get();
  if (!melee || melee->list.empty()) return nullptr;
  BaseUnit* chosen = melee->list.front();
  const engine::Vec3 self = transform().position();
  const float r = MeleeRadius();
  // There is no break, so the last unit that is free, not ranged and inside the circle wins. If
  // none qualifies, the front of the list stays chosen, even when engaged.
  for (BaseUnit* unit : melee->list) {
    if (!unit || unit->target || IsRangedEnemy(*unit)) continue;
    const engine::Vec3 p = unit->Position();
    const float dx = p.x - self.x, dy = p.y - self.y;
    if (dx * dx + dy * dy <= r * r) chosen = unit;
  }
  return chosen;
}

BaseUnit* BaseHeroAttackModule::GetEnemyAttackRange() const {
  RangeUnit* ranged = myDetectRange.Get();
  return ranged && !ranged->list.empty() ? ranged->list.front() : nullptr;
}

// More than a test: once the point is nearer than this frame's step, the hero is put exactly on
// it. At speed 3 and a 0.02 s frame, that is closer than 0.06.
bool BaseHeroAttackModule::CheckDistanceAttack(engine::Vec3 nextPoint, float moveSpeed) {
  const engine::Vec3 self = transform().position();
  const float dx = nextPoint.x - self.x, dy = nextPoint.y - self.y, dz = nextPoint.z - self.z;
  const float step = engine().time().deltaTime() * moveSpeed;
  if (std::sqrt(dx * dx + dy * dy + dz * dz) >= step) return false;
  transform().SetPosition(nextPoint);
  return true;
}

bool BaseHeroAttackModule::CheckDistanceAttackRange(BaseUnit* target) const {
  RangeUnit* ranged = myDetectRange.Get();
  return ranged && target && std::find(ranged->list.begin(), ranged->list.end(), target) != ranged->list.end();
}

void BaseHeroAttackModule::VisitFields(engine::FieldVisitor& v) {
  v.Field("myDetectAttack", myDetectAttack);
  v.Field("myDetectRange", myDetectRange);
  v.Field("myHero", myHero);
  v.Field("distanceAttack", distanceAttack);
  v.Field("attackAnimationDuration", attackAnimationDuration);
}
