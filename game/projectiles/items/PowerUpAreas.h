// What three power-ups leave on the ground: the frost nova (bullet 4), the
// healing ward (bullet 3) and the land mine (bullet 5). They come from the
// bullet pool like any area and go back by themselves; which units each
// meets is its layer's business (nova and mine 11, ward 13).
#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/projectiles/BaseBullet.h"
#include "game/units/LifeHandle.h"
#include "game/units/effects/BaseEffect.h"
#include "game/units/effects/BuffEffects.h"

class BaseEnemy;
class RangeUnit;

namespace Bullet {

// Freezes every unit that enters it while it lasts (fade included). The
// item's start also weakens and poisons the enemies caught in its first 0.1 s.
class FrostNova : public engine::ComponentT<FrostNova, BaseBullet>, public engine::TriggerListener {
 public:
  static constexpr float kFollowUp = 0.1f;
  static constexpr float kFadeTime = 0.5f;

  engine::Handle<engine::Animator> myAnim;
  int myEffect = 4;  // the freeze
  float slowTime = 0;
  engine::Handle<engine::ParticleSystem> myParticle;
  bool isUltiAshe = false;
  int reducerBullet = 47;
  int poisonEffect = 21;
  float reduceArmor = 0, reduceResistance = 0, damagePerSec = 0;
  std::vector<BaseEnemy*> victims;  // this life's frozen enemies

  FrostNova() = default;
  FrostNova(const FrostNova& other);

  void Init(float slowTime, float reduceArmor, float reduceResistance, float damagePerSec, bool isUltiAshe);
  // The frozen flower's and the hero skill's start: slowTime set beforehand, freeze only.
  void Init();
  void Fade();
  void PushBullet();

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void Start(bool followUp);
  engine::Routine FollowUp();
};

// Heals the units standing in it; those inside when it is placed also lose
// their debuffs and turn immortal for a while.
class HealingWard : public engine::ComponentT<HealingWard, BaseBullet>, public engine::TriggerListener {
 public:
  static constexpr float kImmortalWindow = 0.2f;
  static constexpr float kFadeTime = 0.5f;
  static constexpr int kActiveLayer = 13;

  engine::Handle<engine::CircleCollider2D> myCollider;
  int myEffect = 80;  // the healing
  float healPerSec = 0;
  engine::Handle<engine::Animator> myAnim;
  int immortalEffect = 112;
  float immortalTime = 0;
  bool isCanImmortal = true;

  HealingWard() = default;
  HealingWard(const HealingWard& other);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Init(float range, float liveTime, float immortalTime);
  void Fade();
  void PushBullet();

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  engine::Routine ImmortalWindow();
  // Gives the unit inside this ward's healing (replacing another ward's).
  void Heal(BaseUnit& unit);
  bool Heals() const;
  // A unit that lost its healing on leaving one ward is healed by another it still stands in.
  static void HealOn(BaseUnit& unit, int healing);
  // The units inside and the healing this ward gave each (null once another
  // ward's took over), so a unit leaving loses only this ward's.
  struct Given {
    LifeHandle<BaseUnit> unit;
    LifeHandle<HealingEffect> healing;
  };
  std::vector<Given> given_;
  static inline std::vector<HealingWard*> live_;  // the enabled wards; main thread only
};

// Armed after its delay, it waits for a walking enemy, then blasts: damage,
// a share of health, and a stun at 0.1 s; units the blast leaves below
// `percentHpDead` of their health die, bosses excepted.
class LandMineBullet : public engine::ComponentT<LandMineBullet, BaseBullet> {
 public:
  static constexpr float kFuse = 0.2f;
  static constexpr float kStunDelay = 0.1f;
  static constexpr float kExecution = 1e9f;

  int damageCircle = 37, stunCircle = 42, hpTakenCircle = 57;
  int explosionEffect = 82, waitingEffect = 81;
  engine::Handle<RangeUnit> myRange;
  float region = 0, range = 0, time = 0, timeDelay = 2;
  float takenPercentHp = 0, percentHpDead = 0;
  bool canDeadDamage = false;

  LandMineBullet() = default;
  LandMineBullet(const LandMineBullet& other);

  void Awake() override;
  void SetData(engine::Vec3 position, float region, float range, float damage, DamageType damageType, float time,
               float timeDelay, float takePercentHp, float percentDead);
  void HandleEnemyInRange(BaseUnit* unit);
  // The health circle's report: kept, and judged once the blast's contacts are in.
  void HandleOnTakeDamage(BaseUnit* target);
  void PushBulletToPool() override;
  BaseEffect* unitEffect() const { return unitEffect_.Get(); }

  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  engine::Routine Arming(float delay);
  engine::Routine Explode();
  void Execute(BaseUnit* target);
  void DropWaitingEffect();

  LifeHandle<BaseEffect> unitEffect_;
  std::vector<LifeHandle<BaseUnit>> hit_;
  bool subscribed_ = false;
};

}  // namespace Bullet
