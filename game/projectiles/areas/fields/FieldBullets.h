// Bullets that stay in place for a while: the dragon's fire stream, the
// skill field that strikes eight times with damage circles, and the spider's
// silk web. None is ticked by the battle loop; their steps run on the
// scheduler and on routines of their own object.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/projectiles/areas/DamageCircle.h"

namespace Bullet {

// A beam from the dragon to a ground point that burns every non-flying unit
// inside four times a second, straight and uncredited unless a shooter is set.
// Its dragon keeps it: Stop only deactivates it a second later.
class DragonFire : public engine::ComponentT<DragonFire, BaseBullet>, public engine::TriggerListener {
 public:
  static constexpr float kTick = 0.25f;
  engine::Handle<engine::Animator> myAnim;
  engine::Handle<engine::GameObject> fireStreamTransform;
  std::vector<BaseUnit*> enemies;  // inside now; a unit leaving the world reports its exit

  DragonFire() = default;
  // A copy holds nobody.
  DragonFire(const DragonFire& other);

  // damage is per second; start is the dragon's fire point, des the ground point.
  void Init(float damage, engine::Vec3 start, engine::Vec3 des);
  void Stop();
  void DealDamage();
  // Deactivates the stream; it stays out of the pool, with its dragon.
  void PushBullet();

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  std::vector<BaseUnit*> ticking_;  // the tick's own copy: a hit may change `enemies`
};

// Hero Aarendel's skill-0 field: after its delay it shows ("idle"); its
// animation calls ReadyDealDamage, which strikes NUMBER_DEALDAMAGE times with
// a DamageCircle of damage / NUMBER_DEALDAMAGE. An enemy struck for the first
// time in this use is counted and slowed once; the count of each strike goes
// to onEnemyDealDamage when that strike's circle is done (when above 0).
class AarendelSkill0Bullet : public engine::ComponentT<AarendelSkill0Bullet, BaseBullet> {
 public:
  static constexpr int kDamageCircle = 37;
  static constexpr int kSlowEffect = 19;

  float TIME_PUSH_SKILL = 5;
  float TIME_DEAL_DAMAGE = 0.25f;
  int NUMBER_DEALDAMAGE = 8;
  engine::Handle<engine::Animator> myAnim;
  float slowPercent = 0;  // a fraction of speed
  float delayTime = 0;
  float slowTime = 0;
  float region = 0;
  std::function<void(int)> onEnemyDealDamage;
  std::vector<LifeHandle<BaseUnit>> listEnemy;
  int count = 0;

  AarendelSkill0Bullet() = default;
  // A copy has struck nobody.
  AarendelSkill0Bullet(const AarendelSkill0Bullet& other);

  void Init(float damage, float region, DamageType damageType, float slowPercent, float timeSlow, float timeDelay,
            engine::Vec3 position, std::function<void(int)> onEnemyDealDamage);
  void ReadyDealDamage();
  // Called by each strike's circle after each victim's hit.
  void HandleOnDealDamage(BaseUnit* unit);
  void PushBulletToPool() override;

  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  engine::Routine Life();
  engine::Routine Strikes();
  void Report(uint32_t use);

  uint32_t use_ = 0;  // which use a strike's callbacks belong to
};

// The spider miniboss's web: harmless for 0.2 s, then every unit that walks
// in (or stands in it then) is bound in silk (effect 102) for `time`; back
// in the pool 2 s after Init. The template's layer chooses the side.
class SilkSpiderBullet : public engine::ComponentT<SilkSpiderBullet, BaseBullet>, public engine::TriggerListener {
 public:
  static constexpr int kSilkEffect = 102;
  static constexpr float kArm = 0.2f;
  static constexpr float kLife = 2;
  engine::Handle<engine::SpriteRenderer> spriteRenderer;
  engine::Handle<engine::CircleCollider2D> mycollider;
  float time = 0;

  void Init(float time, engine::Vec3 position, bool isFlip);

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  engine::Routine Arm();
};

}  // namespace Bullet
