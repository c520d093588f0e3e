// Creatures of a map. The griffin hunts from its perch: it pins a ground
// enemy that walks into its reach, leaps onto it, carries it off the map and
// kills it there, then flies back and rests. The others only decorate: a hawk
// crossing the sky now and then, a sheep that fidgets and butts when tapped,
// and a skirmish that loops until the battle is won.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/LazyResource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/foundation/events/UpdateManager.h"
#include "game/units/LifeHandle.h"

class BaseEnemy;

namespace Environments {

class Griffin : public engine::ComponentT<Griffin>,
                public engine::TriggerListener,
                public ModuleUpdateManager::IUpdatable {
 public:
  enum class AIState { IDLE = 0, JUMP = 1, FLY = 2, RETURN = 3 };
  static constexpr int kStunEffect = 54;
  static constexpr int kHidden = 2;
  static constexpr float kPinTime = 0.8f;
  static constexpr float kLeapTime = 1.5f;
  static constexpr float kPoundTime = 1;
  static constexpr float kKillDamage = 99999;

  engine::Handle<engine::GameObject> myTransform;
  engine::Handle<engine::GameObject> preyPoint;
  engine::Handle<engine::GameObject> flyOutPoint;
  engine::Handle<engine::GameObject> returnPoint1;
  engine::Handle<engine::GameObject> returnPoint2;
  engine::Handle<engine::Animator> myAnimator;
  float flySpeed = 6;
  float cooldown = 10;
  LifeHandle<BaseEnemy> target;
  engine::Handle<engine::Rigidbody2D> myRigidbody;
  bool canAttack = true;
  AIState myAIState = AIState::IDLE;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void ReadyToAttack() { canAttack = true; }
  void Idle2();
  void PrepareJump();
  void StartJump();
  void Pound();
  void FinishJump();
  void FinishFly();
  void UpdateManually() override;
  void VisitFields(engine::FieldVisitor& visitor) override;

  // Whether the template gave every point it needs; without them it never hunts.
  bool complete() const;

 private:
  engine::Transform& Body() { return myTransform.Get() ? myTransform.Get()->transform() : transform(); }
  engine::Handle<engine::GameObject> preyParent_;  // where the prey hung before it was carried
};

class Hawk : public engine::ComponentT<Hawk>, public ModuleUpdateManager::IUpdatable {
 public:
  engine::Handle<engine::GameObject> startPoint, endPoint, tempPoint;
  engine::Handle<engine::Animator> myAnim;
  float timeFly = 3;
  int minTime = 15, maxTime = 30;
  bool isFlying = false;
  int count = 0;
  int numOfStep = 1;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fly();
  void FinishFlying();
  void UpdateManually() override;
  void VisitFields(engine::FieldVisitor& visitor) override;
  // The frames of one flight for a frame step (0: the target frame step), at least 1.
  static int StepsFor(float timeFly, float step, int targetFrameRate);
};

class Sheep : public engine::ComponentT<Sheep> {
 public:
  engine::Handle<engine::Animator> myAnim;
  float min = 3, max = 10;

  void Start() override;
  void OnDestroy() override;
  void Idle();
  // A press released over its collider.
  void OnMouseUpAsButton();
  void VisitFields(engine::FieldVisitor& visitor) override;
};

class Combat : public engine::ComponentT<Combat> {
 public:
  engine::Handle<engine::Animator> soldierAnim, enemyAnim;

  void Start() override;
  void OnDestroy() override;
  void SoldierAttack();
  void EnemyAttack();
  void EventManager_FinishGame(bool isVictory);
  void VisitFields(engine::FieldVisitor& visitor) override;
};

class Combatant : public engine::ComponentT<Combatant> {
 public:
  engine::LazyResource<engine::AudioClipRef> dieSound;

  Combatant() = default;
  Combatant(const Combatant& other) : engine::ComponentT<Combatant>(other), dieSound(other.dieSound) {}

  // Called by the fighter's death animation.
  void PlayDieSound();
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

}  // namespace Environments
