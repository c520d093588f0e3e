/*
 * Keeps idle bullets queued by id and makes new ones from templates when a queue is empty.
 * GetBullet takes the bullet that has waited longest, and PushBullet switches a returning one off
 * and queues it. Bullets in flight are in no list here, so one comes back only when something
 * pushes it; the flag on the bullet itself keeps it from being queued twice. Awake publishes the
 * pool through two global pointers, which OnDestroy takes back.
 */
#include "game/projectiles/BulletSpawner.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/projectiles/BaseBullet.h"

void BulletSpawner::Awake() {
  Instance = this;
  Gameplay::BattleHooks::bullets = this;
}

void BulletSpawner::OnDestroy() {
  // A pool that a later one has replaced must leave both pointers alone, since they now lead to
  // the newer pool.
  if (Instance != this) return;
  Instance = nullptr;
  if (Gameplay::BattleHooks::bullets == this) Gameplay::BattleHooks::bullets = nullptr;
}

Bullet::BaseBullet* BulletSpawner::GetBullet(int id) {
  if (!InPool(id)) {
    Log::Error("[Bullet] no bullet has the id " + std::to_string(id));
    return nullptr;
  }
  auto& queue = poolBullet[static_cast<size_t>(id)];
  Bullet::BaseBullet* bullet = nullptr;
  if (!queue.empty()) {
    bullet = queue.front();
    queue.erase(queue.begin());
    // Cleared before the object is switched on: a bullet that goes back while being enabled would
    // otherwise be ignored by PushBullet and lost to the queue.
    bullet->SetInPool(false);
    bullet->gameObject().SetActive(true);
  } else {
    bullet = InstantiateBullet(id);
  }
  return bullet;
}

Bullet::BaseBullet* BulletSpawner::InstantiateBullet(int id) {
  const std::string path = PrefabPathUtils::Bullet(id);
  engine::GameObject* prefab = engine().templates().Load(path);
  if (!prefab) return nullptr;  // the library logged the missing template
  auto* kind = prefab->GetComponent<Bullet::BaseBullet>();
  if (!kind) {
    Log::Error("[Bullet] " + path + " has no bullet component");
    return nullptr;
  }
  if (kind->id != id) {
    // It would return to another id's queue and be handed out as that bullet.
    Log::Error("[Bullet] " + path + " says id " + std::to_string(kind->id) + "; not used");
    return nullptr;
  }
  // Active exactly when its template is.
  engine::GameObject& object = engine().Instantiate(*prefab, &gameObject());
  // This method is public and may be called with an id that has no queue; such a bullet is not
  // counted.
  if (InPool(id)) {
    auto& queue = poolBullet[static_cast<size_t>(id)];
    const size_t made = ++made_[static_cast<size_t>(id)];
    // Reserving double keeps growth rare. From an empty queue, the 1st bullet reserves room for 2,
    // the 3rd for 6 and the 7th for 14.
    if (queue.capacity() < made) queue.reserve(2 * made);
  }
  return object.GetComponent<Bullet::BaseBullet>();
}

void BulletSpawner::PushBullet(Bullet::BaseBullet* bullet) {
  if (!bullet || bullet->IsInPool()) return;
  // Switched off before the cancel, so that steps scheduled while the bullet is being disabled are
  // dropped as well.
  bullet->gameObject().SetActive(false);
  // An idle bullet has no steps left; a new flight schedules its own.
  if (auto* s = Invoke::InvokeProxy::Iinvoke()) s->CancelInvoke(bullet);
  // A bullet whose id has no queue stays inactive and is not kept for reuse.
  if (!InPool(bullet->id)) return;
  bullet->SetInPool(true);
  poolBullet[static_cast<size_t>(bullet->id)].push_back(bullet);
}

void BulletSpawner::PreloadBullet(int id) {
  // With a bullet already waiting, this only moves the front one to the back, so two calls leave
  // one bullet, not two. Prewarm is the way to park several.
  if (Bullet::BaseBullet* bullet = GetBullet(id)) PushBullet(bullet);
}

void BulletSpawner::Prewarm(int id, size_t count) {
  if (!InPool(id)) return;
  auto& queue = poolBullet[static_cast<size_t>(id)];
  queue.reserve(count);
  while (queue.size() < count) {
    // GetBullet would take from the very queue being filled, and its size would never grow.
    Bullet::BaseBullet* bullet = InstantiateBullet(id);
    // Without this return a bad template would keep the loop running forever.
    if (!bullet) return;
    PushBullet(bullet);
  }
}

size_t BulletSpawner::Parked(int id) const { return InPool(id) ? poolBullet[static_cast<size_t>(id)].size() : 0; }

void BulletSpawner::RefuseKind(Bullet::BaseBullet* bullet, const char* expected) {
  int status = 0;
  // typeid gives the encoded name, such as N6Bullet5ArrowE for Bullet::Arrow. The decoded text is
  // allocated with malloc, hence std::free; if decoding fails, the encoded name is logged.
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(expected, nullptr, nullptr, &status),
                                                   &std::free);
  Log::Error("[Bullet] " + PrefabPathUtils::Bullet(bullet->id) + " is not the " +
             (status == 0 && name ? name.get() : expected) + " its shooter expects");
  PushBullet(bullet);
}
