/*
 * Drives one thrown seed from launch to blast. Init throws it and schedules Landing, which starts
 * the walk to its own rally spot; reaching that spot makes it IDLE and opens its sight. A ground
 * enemy seen then becomes the target, UpdateManually closes in on it, and Explode hits everything
 * in enemyInSight before deactivating the object. SetAIState is where sight layer, facing and
 * animation triggers change together, so state changes after the throw go through it.
 */
#include "game/towers/golem/TreeMinion.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/flow/GamePlayUtils.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/towers/golem/GolemTower.h"
#include "game/towers/skills/TowerSkills.h"
#include "game/units/effects/EffectSpawner.h"
#include "game/units/effects/StatusEffects.h"

namespace {
Invoke::IInvoke* Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }

float Distance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Unit vector in x and y, z left at 0. From (0, 0) to (3, 4) the distance is 5 and the result
// (0.6, 0.8, 0); equal points give a zero vector instead of a division by zero.
engine::Vec3 Unit2D(engine::Vec3 from, engine::Vec3 to) {
  const float d = Distance(from, to);
  return d > 0 ? engine::Vec3{(to.x - from.x) / d, (to.y - from.y) / d, 0} : engine::Vec3{};
}
}  // namespace

void MinionRallyModule::Init() {
  const float u = RandomUtils::Range(-0.5f, 0.5f), v = RandomUtils::Range(-0.5f, 0.5f);
  // z is a tenth of y, the same depth rule UpdateManually applies, so adding diff to a point that
  // follows the rule keeps it: v = 0.3 adds 0.03 to z.
  diff = {u, v, v / 10};
}

void TreeMinion::OnEnable() { ModuleUpdateManager::UpdateManager::Instance().Register(this); }

void TreeMinion::OnDisable() {
  ModuleUpdateManager::UpdateManager::Instance().Unregister(this);
  // Drops a pending Landing or idle turn, which would otherwise fire in the minion's next life.
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(this);
}

void TreeMinion::SetSightLayer(int layer) {
  if (auto* sight = mySight.Get()) sight->gameObject().SetLayer(layer);
}

void TreeMinion::Init(float timeFly) {
  BaseUnit::Init();
  target = nullptr;
  state_ = AIState::RALLY;
  // The throw's force needs a Dynamic body; Landing turns it Static again, after which
  // UpdateManually alone moves it.
  if (auto* body = myRigidbody.Get()) body->SetBodyType(engine::RigidbodyType2D::Dynamic);
  SetSightLayer(kBlindLayer);
  enemyInSight.clear();
  // Without a mother the minion is thrown at the place where it stands.
  const engine::Vec3 rally = myMother ? myMother->treeRallyModule.rallyPoint : Position();
  // The offset must be drawn before Rally, which adds it. The throw aims at the tower's point and
  // the walk covers the offset: with rally (4, 2) and diff (0.3, -0.2) it flies towards (4, 2) and
  // then walks to (4.3, 1.8).
  minionRallyModule.Init();
  minionRallyModule.Rally(rally);
  if (auto* body = myRigidbody.Get()) Gameplay::GamePlayUtils::AddForceBullet(nullptr, body, Position(), rally, timeFly);
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &TreeMinion::Landing, timeFly);
}

void TreeMinion::Landing() {
  if (auto* body = myRigidbody.Get()) body->SetBodyType(engine::RigidbodyType2D::Static);
  SetAIState(AIState::RALLY);
}

void TreeMinion::SetNewRallyPoint(engine::Vec3 point) {
  minionRallyModule.Rally(point);
  // The chase ends here; the blind sight reports everyone leaving at the next step.
  target = nullptr;
  enemyInSight.clear();
  SetAIState(AIState::RALLY);
}

void TreeMinion::Face(engine::Vec3 towards) {
  // Also sets the walking direction, which RALLY keeps unchanged until the next Face; an x of
  // exactly 0 counts as facing right and is mirrored.
  direction = Unit2D(Position(), towards);
  mirrored_ = direction.x >= 0;
  if (auto* r = myRenderer.Get()) r->SetFlipX(mirrored_);
}

void TreeMinion::SetAIState(AIState state) {
  state_ = state;
  engine::Animator* anim = myAnim.Get();
  switch (state) {
    // The sight layer stays as IDLE set it, so enemies that come near during the chase still join
    // enemyInSight and are caught by the blast.
    case AIState::CHASE:
      if (target) Face(target->Position());
      if (anim) anim->SetTrigger("move");
      break;
    case AIState::RALLY:
      SetSightLayer(kBlindLayer);
      Face(minionRallyModule.rallyPoint);
      if (anim) anim->SetTrigger("move");
      break;
    case AIState::IDLE:
      if (anim) {
        // A "move" trigger not yet consumed would pull the animator out of idle again, for
        // instance when the walk was very short.
        anim->ResetTrigger("move");
        anim->SetTrigger("idle");
      }
      SetSightLayer(kSeeingLayer);
      ScheduleTurn();
      break;
  }
}

void TreeMinion::ScheduleTurn() {
  // The upper bound is exclusive, as the sound pick in Explode also relies on, so the delay is a
  // whole number from 10 to 15.
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &TreeMinion::TurnAround, static_cast<float>(RandomUtils::Range(10, 16)));
}

void TreeMinion::TurnAround() {
  // A turn that comes due after the minion left IDLE ends the chain; entering IDLE again starts a
  // new one.
  if (state_ != AIState::IDLE) return;
  if (auto* anim = myAnim.Get()) anim->SetTrigger("turn");
  ScheduleTurn();
}

void TreeMinion::Flip() {
  mirrored_ = !mirrored_;
  if (auto* r = myRenderer.Get()) r->SetFlipX(mirrored_);
}

void TreeMinion::OnDetectEnemyInRange(BaseUnit* unit) {
  if (!unit || unit->HasType(UnitType::FLY)) return;
  // Listed even when another enemy is already the target, because Explode hits the whole list; the
  // search keeps a unit from being listed, and so hit, twice.
  if (std::find(enemyInSight.begin(), enemyInSight.end(), unit) == enemyInSight.end()) enemyInSight.push_back(unit);
  if (target) return;
  target = unit;
  SetAIState(AIState::CHASE);
}

void TreeMinion::OnEnemyGetOutRange(BaseUnit* unit) {
  if (!unit || unit->HasType(UnitType::FLY)) return;
  auto it = std::find(enemyInSight.begin(), enemyInSight.end(), unit);
  if (it != enemyInSight.end()) enemyInSight.erase(it);
  // Also ends late reports after SetNewRallyPoint or Explode: target is null by then, so they
  // cannot change the state.
  if (target != unit) return;
  target = nullptr;
  if (enemyInSight.empty()) {
    SetAIState(AIState::RALLY);
  } else {
    // The state stays CHASE, and UpdateManually aims at the new target on its next step.
    target = enemyInSight.front();
  }
}

void TreeMinion::UpdateManually() {
  const float step = moveSpeed * GameEngine::Get().time().deltaTime();
  engine::Vec3 p = Position();
  if (state_ == AIState::CHASE) {
    if (!target) return;
    const engine::Vec3 goal = target->Position();
    // Closer than one step counts as arrival, which avoids overshooting: at speed 1.5 and a frame
    // of 0.02 the step is 0.03. With a step of 0 nothing arrives and nothing moves.
    if (Distance(p, goal) < step) {
      Explode();
      return;
    }
    direction = Unit2D(p, goal);
  } else if (state_ == AIState::RALLY) {
    const engine::Vec3 goal = minionRallyModule.rallyPoint;
    if (Distance(p, goal) < step) {
      // Snaps onto the spot, since the walk's direction is not corrected on the way and passing
      // the spot would carry the minion on beyond it.
      transform().SetPosition(goal);
      SetAIState(AIState::IDLE);
      return;
    }
  } else {
    return;
  }
  p = p + direction * step;
  p.z = p.y / 10;
  transform().SetPosition(p);
}

// Plays sound and effect, returns the minion to its tower, then deals damage with the values of
// the tower's skill slot 0. Without a mother, the skill or a level of at least 0 there is no
// damage, but the minion is still deactivated.
void TreeMinion::Explode() {
  engine::Engine& e = GameEngine::Get();
  if (!explodeSound.empty() && SoundManager::Instance) {
    const auto& path = explodeSound[static_cast<size_t>(RandomUtils::Range(0, static_cast<int>(explodeSound.size())))];
    SoundManager::Instance->PlaySound(e.resources().LoadClip(path));
  }
  if (Gameplay::IEffectPool* effects = Gameplay::BattleHooks::effects) effects->ShowEffect(myExplosion, Position(), 0);
  TreeGolemTower* mother = myMother;
  if (mother) mother->MinionDone(this);
  auto* seed = mother ? mother->SkillOf<Skill::SeedThrowSkill>(0) : nullptr;
  const int l = mother ? mother->SlotLevel(0) : -1;
  if (seed && l >= 0) {
    // Works on a copy, because a unit that leaves sight while being hit is erased from
    // enemyInSight by OnEnemyGetOutRange, which would break a loop over that list.
    hit_.assign(enemyInSight.begin(), enemyInSight.end());
    const float damage = Skill::BaseSkill::At(seed->damage, l);
    for (BaseUnit* unit : hit_) {
      // The tower is passed as the attacker, not the minion.
      unit->EventGetAttacked(damage, DamageType::PHYSICS, AttackType::DAMAGE_OVER_TIME, mother, unit);
      // Given even to the ones the blast killed.
      BaseEffect* taken = EffectSpawner::Instance ? EffectSpawner::Instance->GetEffect(kSlowEffect) : nullptr;
      if (auto* slow = dynamic_cast<SlowEffect*>(taken)) {
        slow->SetSlowData(Skill::BaseSkill::At(seed->slowPercent, l), Skill::BaseSkill::At(seed->slowDuration, l), unit);
        slow->Init();
      } else if (taken) {
        // An effect of another type is handed back to the spawner instead of being lost.
        EffectSpawner::Instance->PushEffect(taken);
      }
    }
  }
  // Cleared before deactivation, so the next life starts without old enemies and a late leave
  // report finds no target.
  target = nullptr;
  enemyInSight.clear();
  gameObject().SetActive(false);
}

bool TreeMinion::HandleMessage(engine::MessageId id, const engine::MessageArg& arg) {
  static const engine::MessageId kFlip("Flip");
  if (id != kFlip) return BaseUnit::HandleMessage(id, arg);
  Flip();
  return true;
}

void TreeMinion::VisitFields(engine::FieldVisitor& v) {
  BaseUnit::VisitFields(v);
  v.Field("myExplosion", myExplosion);
  v.Field("mySight", mySight);
  v.Field("myRigidbody", myRigidbody);
  v.Field("explodeSound", explodeSound);
  v.Field("maxMoveSpeed", maxMoveSpeed);
}
