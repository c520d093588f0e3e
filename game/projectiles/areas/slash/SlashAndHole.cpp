/*
 * Moves a slash along a straight line and sends enemies that enter a hole back to the start of
 * their lane. The slash gets everything from `SetData`, which fixes its direction and flight time;
 * the battle loop then drives `UpdateManually` until that time is used up, while trigger entries
 * deal the damage. The hole runs on scheduled steps, open, close and return, and its trigger
 * starts one teleport routine per enemy. That routine lives on the engine's scheduler and holds
 * the enemy by life handle, so it depends neither on the hole staying active nor on the enemy
 * surviving the wait.
 */
#include "game/projectiles/areas/slash/SlashAndHole.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/foundation/events/WaitUtils.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/projectiles/areas/AreaParts.h"
#include "game/units/BaseUnit.h"
#include "game/units/effects/BaseEffect.h"
#include "game/units/enemies/BaseEnemy.h"

namespace Bullet {

namespace {

// A zero vector stays zero instead of being divided by its length. A slash aimed at its own
// position therefore has no direction and stands still for its flight time.
engine::Vec3 Normalised(engine::Vec3 v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return length > 0 ? engine::Vec3{v.x / length, v.y / length, v.z / length} : engine::Vec3{};
}

}  // namespace

// Burning slash

void BurningSlashBullet::SetData(float amount, DamageType dtype, DirectionType kind, float size, float reach,
                                 bool isBuff, engine::Vec3 targetPoint, engine::Vec3 position, int spriteIndex,
                                 BaseUnit* by, std::function<void(BaseEnemy*)> onDetech) {
  damage = amount;
  damageType = dtype;
  directionType = kind;
  if (transform().localScale().x != size) transform().SetLocalScale(size);
  transform().SetPosition(position);
  const engine::Vec3 way{targetPoint.x - position.x, targetPoint.y - position.y, targetPoint.z - position.z};
  direction = Normalised(way);
  // Needs `direction` from the line above, because the angle affects the time. `speed` is the
  // serialized field, not a value of this call.
  timeFly = GetTimeFly(std::sqrt(way.x * way.x + way.y * way.y + way.z * way.z), reach, speed, direction);
  time = 0;
  OnDetechEnemy = std::move(onDetech);
  SetShooter(by);
  minRegion = reach;
  attackType = AttackType::DAMAGE_OVER_TIME;
  if (auto* sprite = mySprite.Get())
    if (const std::string* path = GetSprite(kind, isBuff, spriteIndex)) sprite->SetSpritePath(*path);
  SetDirectionSprite(kind);
  transform().SetRotation(std::atan2(direction.y, direction.x) * 57.29578f);
  if (auto* anim = myAnim.Get()) anim->SetTrigger("idle");
  gameObject().SetActive(true);
  isFade = false;
}

float BurningSlashBullet::GetTimeFly(float x, float minX, float flySpeed, engine::Vec3 dir) {
  // Written as a negation so that NaN is caught along with zero and negative speeds. A time of 0
  // sends the slash back on its first update.
  if (!(flySpeed > 0)) return 0;
  const float t = std::max(x, minX) / flySpeed * 1.7f;
  const engine::Vec3 unit = Normalised(dir);
  // Rounding can leave a unit component slightly above 1, for which acos gives NaN; the clamp
  // prevents that. The result lies between 0 and 180 and ignores the sign of y, so up and down are
  // treated alike.
  const float angle = std::acos(std::clamp(unit.x, -1.0f, 1.0f)) * 57.29578f;
  return angle > 60 && angle < 120 ? t * 0.8f : t;
}

const std::string* BurningSlashBullet::GetSprite(DirectionType kind, bool isBuff, int index) const {
  const std::vector<std::string>* list = nullptr;
  switch (kind) {
    case DirectionType::UPDOWN: list = isBuff ? &UpBuffSprites : &UpSprites; break;
    case DirectionType::LEFTRIGHT: list = isBuff ? &LeftBuffSprites : &LeftSprites; break;
    case DirectionType::OTHER: list = isBuff ? &OtherBuffSprites : &OtherSprites; break;
  }
  if (!list || index < 0) return nullptr;
  // Index 4 picks entry 1. A list with fewer entries than the result yields null, and `SetData`
  // then leaves the present picture in place.
  const size_t at = static_cast<size_t>(index < 3 ? index : index % 3);
  return at < list->size() ? &(*list)[at] : nullptr;
}

void BurningSlashBullet::SetDirectionSprite(DirectionType kind) {
  auto* tf = spriteTf.Get();
  if (!tf) return;
  switch (kind) {
    case DirectionType::UPDOWN: tf->transform().SetLocalRotation(90); break;
    case DirectionType::LEFTRIGHT: tf->transform().SetLocalRotation(180); break;
    case DirectionType::OTHER: tf->transform().SetLocalRotation(140); break;
  }
}

void BurningSlashBullet::UpdateManually() {
  // Checked before moving, so the update that passes `timeFly` still moves the full step and the
  // return follows on the next one.
  if (time >= timeFly) {
    PushBulletToPool();
    return;
  }
  const float step = TimeManager::GetDeltaTime();
  time += step;
  transform().Translate(engine::Vec3{direction.x * speed * step, direction.y * speed * step, direction.z * speed * step});
  if (!isFade && time < timeFly - 0.021f) {
    isFade = true;
    if (auto* anim = myAnim.Get()) anim->SetTrigger("fade");
  }
}

void BurningSlashBullet::PushBulletToPool() {
  // Frees what the callback captured, so that a slash in the pool keeps none of it.
  OnDetechEnemy = nullptr;
  BaseBullet::PushBulletToPool();
}

void BurningSlashBullet::OnTriggerEnter2D(engine::Collider2D& other) {
  // The cast of a null unit is null too, so the next check covers both "no unit" and "not an
  // enemy".
  auto* enemy = dynamic_cast<BaseEnemy*>(AnyUnit(other));
  if (!enemy) return;
  if (!enemy->isDead) HitStraight(enemy, damage, damageType, AttackType::DAMAGE_OVER_TIME);
  // Told after the hit, so the callback sees the enemy as the damage left it, possibly dead.
  if (OnDetechEnemy) OnDetechEnemy(enemy);
}

void BurningSlashBullet::VisitFields(engine::FieldVisitor& v) {
  BaseBullet::VisitFields(v);
  v.Field("OtherSprites", OtherSprites);
  v.Field("UpSprites", UpSprites);
  v.Field("LeftSprites", LeftSprites);
  v.Field("OtherBuffSprites", OtherBuffSprites);
  v.Field("UpBuffSprites", UpBuffSprites);
  v.Field("LeftBuffSprites", LeftBuffSprites);
  v.Field("mySprite", mySprite);
  v.Field("spriteTf", spriteTf);
  v.Field("myAnim", myAnim);
  v.Field("speed", speed);
}

// Space hole

void SpaceHole::Init(float duration) {
  gameObject().SetLayer(BulletLayers::kFlight);
  if (auto* anim = myAnim.Get()) anim->SetTrigger("open");
  // A duration of 3 closes the hole at 3.33 s, and `CloseHole` adds one more second before the
  // return to the pool, at 4.33 s.
  Schedule(&SpaceHole::CloseHole, duration + 0.33f);
}

void SpaceHole::SetLayer(int layer) { gameObject().SetLayer(layer); }

void SpaceHole::CloseHole() {
  if (auto* anim = myAnim.Get()) anim->SetTrigger("close");
  Schedule(&SpaceHole::PushBulletToPool, 1);
}

void SpaceHole::OnTriggerEnter2D(engine::Collider2D& other) {
  auto* enemy = dynamic_cast<BaseEnemy*>(AnyUnit(other));
  if (!enemy || enemy->HasType(UnitType::BOSS) || enemy->HasType(UnitType::FLY)) return;
  // Run on the engine's routines rather than the hole's own, so a trip already begun goes on after
  // the hole is pooled. The effect id is passed by value for the same reason: the routine never
  // touches the hole.
  engine().routines().Run(TeleportEnemy(LifeHandle<BaseEnemy>(enemy), disappearEffect), kTag);
}

engine::Routine SpaceHole::TeleportEnemy(LifeHandle<BaseEnemy> handle, int effectId) {
  if (BaseEnemy* enemy = handle.Get()) enemy->gameObject().SetLayer(BaseEnemy::kLayerGone);
  co_await Wait::WaitUtils::Wait(kVanish);
  // Its life ended meanwhile (died, went back to its pool, or a new enemy has the object): leave it be.
  BaseEnemy* enemy = handle.Get();
  if (!enemy || enemy->isDead) co_return;
  if (auto* shown = TakeEffect<BaseEffect>(effectId)) {
    const engine::Vec3 at = enemy->Position();
    shown->SetPosition(engine::Vec3{at.x + enemy->effectPoint.x, at.y + enemy->effectPoint.y,
                                    at.z + enemy->effectPoint.z});
    shown->Init();
  }
  // Undoes the layer set before the wait; the enemy can be met again from here, even when its lane
  // is too short to restart.
  enemy->gameObject().SetLayer(BaseEnemy::kLayerAlive);
  // The opponent is released first, because the enemy is about to be moved away from it.
  if (BaseUnit* fighting = enemy->target) fighting->OnCancelCombat();
  enemy->RemoveAllEffect();
  const Map::WayPoint* lane = enemy->path;
  const int points = lane ? static_cast<int>(lane->points.size()) : 0;
  if (points < 2) co_return;
  // On a two-point lane point 1 is its end: start again from point 0.
  const int from = points > 2 ? 1 : 0;
  const engine::Vec3 start = lane->points[static_cast<size_t>(from)];
  const engine::Vec3 next = lane->points[static_cast<size_t>(from + 1)];
  enemy->transform().SetPosition(start);
  // Position, both point indices and direction must change together, or the enemy would head for a
  // point that does not follow from where it stands.
  enemy->currentPoint = from;
  enemy->nextPoint = from + 1;
  enemy->SetDirection(Normalised(engine::Vec3{next.x - start.x, next.y - start.y, next.z - start.z}));
  enemy->AIState = BaseEnemy::AI_STATE::MOVE;
}

void SpaceHole::OnDestroy() { engine().routines().KillRoutines(kTag); }

// Lets a message by name, with the layer as its integer argument, reach `SetLayer`; other messages
// go on to the base class.
bool SpaceHole::HandleMessage(engine::MessageId id, const engine::MessageArg& arg) {
  static const engine::MessageId kSetLayer("SetLayer");
  if (id != kSetLayer) return BaseBullet::HandleMessage(id, arg);
  SetLayer(arg.Int());
  return true;
}

void SpaceHole::VisitFields(engine::FieldVisitor& v) {
  BaseBullet::VisitFields(v);
  v.Field("disappearEffect", disappearEffect);
  v.Field("myAnim", myAnim);
}

}  // namespace Bullet
