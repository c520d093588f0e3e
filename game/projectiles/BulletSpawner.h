// The battle's bullet pool: one first-in first-out queue of idle bullets per
// id (0 to 79). An empty queue is refilled from the template
// "Bullets/bullet_<id>"; a bullet is queued once however often it returns.
// Bad templates (missing, without a bullet, or naming another id) give no
// bullet and one log line; the shooter skips its shot.
#pragma once

#include <array>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "game/battle/hooks/BattleHooks.h"

namespace Bullet {
class BaseBullet;
}

class BulletSpawner : public engine::ComponentT<BulletSpawner>, public Gameplay::IBulletPool {
 public:
  static constexpr int kQueueCount = 80;
  static inline BulletSpawner* Instance = nullptr;

  BulletSpawner() = default;
  // A copy is a new, empty pool.
  BulletSpawner(const BulletSpawner& other) : engine::ComponentT<BulletSpawner>(other) {}

  void Awake() override;
  void OnDestroy() override;

  // An active bullet of that id, ready for its class's set-up; null (logged) when none can be had.
  Bullet::BaseBullet* GetBullet(int id);
  // The same, of the class the caller expects; a bullet of another class goes back (logged).
  template <class T>
  T* GetBullet(int id) {
    Bullet::BaseBullet* b = GetBullet(id);
    if (!b) return nullptr;
    if (auto* t = dynamic_cast<T*>(b)) return t;
    RefuseKind(b, typeid(T).name());
    return nullptr;
  }
  // Deactivated, its timed steps cancelled, and queued once; nothing for null.
  void PushBullet(Bullet::BaseBullet* bullet);
  // A new bullet from the template of that id, or null (logged).
  Bullet::BaseBullet* InstantiateBullet(int id);
  // Taken and given back, so the queue holds one.
  void PreloadBullet(int id) override;
  // Bullets idle in the queue of that id (0 outside the pool).
  size_t Parked(int id) const;
  // Makes and parks bullets of that id until `count` wait in its queue (set-up only).
  void Prewarm(int id, size_t count);

 private:
  static bool InPool(int id) { return id >= 0 && id < kQueueCount; }
  void RefuseKind(Bullet::BaseBullet* bullet, const char* expected);

  std::array<std::vector<Bullet::BaseBullet*>, kQueueCount> poolBullet;
  // Bullets made per id: each queue has room for all of them, so parking one never grows it.
  std::array<size_t, kQueueCount> made_{};
};
