/*
 * Turns a tower's request for a shot into a bullet from the pool. A shot goes through Take, which
 * fetches the bullet by id and class and places it, and then through the bullet's own Init; when
 * there is no pool or no such bullet, the shot is dropped. The dragon's fire differs: FireStream
 * returns a link through which the stream is started and stopped repeatedly. One shared object
 * serves the towers through TowerHooks::shots.
 */
#include "game/towers/TowerBulletShots.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/projectiles/BulletSpawner.h"
#include "game/projectiles/areas/AreaHits.h"
#include "game/projectiles/areas/fields/FieldBullets.h"
#include "game/projectiles/areas/slash/SlashAndHole.h"
#include "game/projectiles/ballistic/Arrow.h"
#include "game/projectiles/ballistic/ThrownBullets.h"
#include "game/projectiles/burst/BurstBullets.h"
#include "game/projectiles/curved/CurvedBullets.h"
#include "game/projectiles/homing/MagicBall.h"

namespace {
TowerBulletShots& Shared() {
  static TowerBulletShots shots;
  return shots;
}

// A bullet of class T placed at `at`, or null (logged by the pool).
template <class T>
T* Take(int id, engine::Vec3 at) {
  if (!BulletSpawner::Instance) return nullptr;
  T* bullet = BulletSpawner::Instance->GetBullet<T>(id);
  // Placed here, before the caller runs Init, so that Init finds the bullet at its starting point.
  if (bullet) bullet->transform().SetPosition(at);
  return bullet;
}

// The dragon's hold on its stream, living on the stream's object.
class StreamLink final : public engine::ComponentT<StreamLink>, public ITowerStream {
 public:
  // Get is tested at each use, so a call made after the fire is gone does nothing.
  engine::Handle<Bullet::DragonFire> fire;
  void Start(float damagePerSecond, engine::Vec3 from, engine::Vec3 to) override {
    Bullet::DragonFire* f = fire.Get();
    if (!f) return;
    // FireStream and Deactivate leave the fire parked in the pool, so it is switched on before
    // Init starts it.
    f->gameObject().SetActive(true);
    f->Init(damagePerSecond, from, to);
  }
  void Stop() override {
    // Stopping a stream that is not active does nothing, so a tower may call this without tracking
    // whether it runs.
    if (Bullet::DragonFire* f = fire.Get(); f && f->gameObject().activeSelf()) f->Stop();
  }
  void Deactivate() override {
    if (Bullet::DragonFire* f = fire.Get()) f->PushBullet();
  }
};

}  // namespace

void TowerBulletShots::Install() {
  if (!TowerHooks::shots) TowerHooks::shots = &Shared();
}

void TowerBulletShots::Uninstall() {
  // Compares with the shared object first, so another implementation registered in its place is
  // left alone.
  if (TowerHooks::shots == &Shared()) TowerHooks::shots = nullptr;
}

void TowerBulletShots::Arrow(int id, engine::Vec3 from, float damage, float time, BaseUnit* shooter, BaseUnit* target,
                             float sleepTime) {
  // Checked before Take: a bullet taken without a target would have left the pool and never been
  // started.
  if (!target) return;
  // The sleep time picks the bullet's class, so the template under this id must hold a SleepArrow.
  // If the pool gives none, the shot ends here and no plain arrow replaces it.
  if (sleepTime > 0) {
    if (auto* arrow = Take<Bullet::SleepArrow>(id, from)) {
      arrow->sleepTime = sleepTime;
      arrow->Init(damage, time, shooter, target);
    }
    return;
  }
  if (auto* arrow = Take<Bullet::Arrow>(id, from)) arrow->Init(damage, time, shooter, target);
}

void TowerBulletShots::ExplodeArrow(int id, engine::Vec3 from, float damage, float radius, float time,
                                    BaseUnit* shooter, BaseUnit* target) {
  if (auto* arrow = target ? Take<Bullet::ExplodeArrow>(id, from) : nullptr)
    arrow->Init(damage, radius, time, shooter, target);
}

void TowerBulletShots::Rock(int id, engine::Vec3 from, float damage, float radius, float time, BaseUnit* shooter,
                            BaseUnit* target, float poisonTime, float poisonDamage) {
  if (!target) return;
  // A poisonTime of 3 takes a PoisonRockThrow and 0 takes a RockThrow, in which case poisonDamage
  // is ignored. Both poison values are written before Init on each such shot, so a reused rock
  // does not keep those of an earlier one.
  if (poisonTime > 0) {
    if (auto* rock = Take<Bullet::PoisonRockThrow>(id, from)) {
      rock->poisonTime = poisonTime;
      rock->poisonDamage = poisonDamage;
      rock->Init(damage, radius, time, shooter, target);
    }
    return;
  }
  if (auto* rock = Take<Bullet::RockThrow>(id, from)) rock->Init(damage, radius, time, shooter, target);
}

void TowerBulletShots::RockSpike(int id, engine::Vec3 at, float damage, BaseUnit* shooter, BaseUnit* target) {
  if (auto* spike = Take<Bullet::RockSpike>(id, at)) spike->Init(damage, shooter, target);
}

void TowerBulletShots::ShockWave(int id, engine::Vec3 at, float scale, float damage, BaseUnit* shooter) {
  if (auto* wave = Take<Bullet::ShockWave>(id, at)) {
    // Set for each wave, so a reused one does not keep the scale of an earlier shot.
    wave->transform().SetLocalScale(scale);
    wave->Init(damage, shooter);
  }
}

void TowerBulletShots::MagicBall(int id, engine::Vec3 from, float damage, BaseUnit* caster, BaseUnit* target) {
  if (auto* ball = target ? Take<Bullet::MagicBall>(id, from) : nullptr) ball->Init(damage, caster, target);
}

// Reads the speed from the template, so no bullet leaves the pool. The result is 0 when there is
// no engine, no template or no FireBall on it, and a caller that divides by the speed must handle
// that.
float TowerBulletShots::FireBallSpeed(int id) {
  engine::Engine* engine = GameEngine::TryGet();
  const std::string path = PrefabPathUtils::Bullet(id);
  engine::GameObject* tmpl = engine && engine->templates().Exists(path) ? engine->templates().Load(path) : nullptr;
  auto* ball = tmpl ? tmpl->GetComponent<Bullet::FireBall>() : nullptr;
  return ball ? ball->speed : 0.0f;
}

void TowerBulletShots::FireBall(int id, engine::Vec3 from, float damage, float time, BaseUnit* shooter,
                                BaseUnit* target) {
  if (auto* ball = target ? Take<Bullet::FireBall>(id, from) : nullptr) ball->Init(damage, time, shooter, target);
}

void TowerBulletShots::BigFireBall(int id, engine::Vec3 from, float damage, float radius, float duration, float slow,
                                   float burn, float time, BaseUnit* shooter, engine::Vec3 destination) {
  // Aimed at a place instead of a unit, so there is no target to check.
  if (auto* ball = Take<Bullet::BigFireBall>(id, from))
    ball->Init(damage, radius, duration, slow, burn, time, shooter, destination);
}

void TowerBulletShots::LightBall(int id, engine::Vec3 from, float damage, int side, BaseUnit* shooter,
                                 BaseUnit* target) {
  if (auto* ball = target ? Take<Bullet::LightBall>(id, from) : nullptr) ball->Init(damage, side, shooter, target);
}

void TowerBulletShots::SpaceHole(int id, engine::Vec3 at, float duration) {
  if (auto* hole = Take<Bullet::SpaceHole>(id, at)) hole->Init(duration);
}

ITowerStream* TowerBulletShots::FireStream(int id) {
  auto* fire = Take<Bullet::DragonFire>(id, {});
  if (!fire) return nullptr;
  // Taken only to get hold of the object, then parked at once; it stays idle until Start switches
  // it on and gives it its real position.
  fire->PushBullet();
  StreamLink* link = fire->gameObject().GetComponent<StreamLink>();
  // A fire that comes round again keeps the link added earlier, so it never carries two. The link
  // lives on the fire's object: the caller does not own the returned pointer and must not delete
  // it.
  if (!link) link = &fire->gameObject().AddComponent<StreamLink>();
  link->fire = fire;
  return link;
}
