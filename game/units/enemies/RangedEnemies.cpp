/*
 * Turns sensor reports into shots. Units entering or leaving the circle update enemyInSight and
 * rangeTarget, which move AIState between MOVE and ATTACK, and UpdateManually acts on that state.
 * A shot has two halves: BeginRangedAttack copies rangeTarget to tempRangeTarget and triggers the
 * clip, then the "AttackRange" message calls the kind's AttackRange, which passes the projectile
 * to EnemyShotHooks::shots. Being challenged, leaving combat, dying and starting a new life switch
 * the circle's layer, so sight and melee take turns.
 */
#include "game/units/enemies/RangedEnemies.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/Log.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/EventManager.h"
#include "game/units/enemies/BaseSkillEnemy.h"
#include "game/units/enemies/EnemyShots.h"
#include "game/units/enemies/EnemySpawner.h"
#include "game/units/enemies/OrcEnemies.h"
#include "game/units/sensors/RangeUnit.h"

void BaseRangedEnemy::Awake() {
  BaseEnemy::Awake();
  // A ranged enemy's attack sounds are its ranged ones.
  OnAttack.Remove(this, &BaseRangedEnemy::HandleAttackSound);
  if (!AttackRangeSounds.paths.empty()) AttackRangeSounds.Load(engine().resources());
}

void BaseRangedEnemy::Init(const Map::WayPoint& lane) {
  BaseEnemy::Init(lane);
  isChallenged = false;
  // Whatever blinded the last life (an indoor area it died in) is over.
  Unit::SetRangeSensorsOn(*this, true);
  // The radius is drawn anew for each life: attackRange 2 gives a circle between 1.8 and 2.2, so
  // enemies of one kind need not stop at the same distance.
  if (auto* circle = myRange.Get()) circle->SetRadius(RandomUtils::Range(attackRange - 0.2f, attackRange + 0.2f));
  rangeTarget = nullptr;
  tempRangeTarget = nullptr;
  // A wait left from an earlier Init must end first. Two running at once would share
  // detectionDelay_, and the first to finish would clear the other's id.
  if (detectionDelay_) StopCoroutine(detectionDelay_);
  detectionDelay_ = StartCoroutine(DetectionDelay());
}

engine::Routine BaseRangedEnemy::DetectionDelay() {
  // Nothing is shot before the lane's first segment is walked.
  DisableDetectRange();
  while (!ReachedFirstPoint()) co_await engine::WaitEndOfFrame{};
  EnableDetectRange();
  // Clearing the id tells Init and HandleOnGetKilled that there is no wait left to stop.
  detectionDelay_ = {};
}

void BaseRangedEnemy::EnableDetectRange() {
  // A dead enemy stays blind, whoever asks for its sight back.
  if (isDead) return;
  if (auto* circle = myRange.Get()) circle->gameObject().SetLayer(kLayerDetecting);
}

void BaseRangedEnemy::DisableDetectRange() {
  if (auto* circle = myRange.Get()) circle->gameObject().SetLayer(kLayerBlind);
}

// Reads the layer only. The collider's enabled flag, set by Unit::SetRangeSensorsOn, is a separate
// switch, so this can be true while the circle is disabled.
bool BaseRangedEnemy::IsDetecting() const {
  const auto* circle = myRange.Get();
  return circle && circle->gameObject().layer() == kLayerDetecting;
}

void BaseRangedEnemy::OnDetectEnemyInRange(BaseUnit* unit) {
  if (!unit || unit == this) return;
  // A circle switched off and on again reports who is still inside once more.
  if (std::find(enemyInSight.begin(), enemyInSight.end(), unit) == enemyInSight.end()) enemyInSight.push_back(unit);
  DetectNewEnemy(unit);
}

void BaseRangedEnemy::OnEnemyGetOutRange(BaseUnit* unit) {
  // Erased before FindEnemy runs, which could otherwise pick the leaving unit again from the front
  // of the list. While challenged no new target is sought, since FindEnemy may set AIState to MOVE
  // in the middle of a melee.
  std::erase(enemyInSight, unit);
  if (!isDead && !isChallenged && unit && unit == rangeTarget) FindEnemy();
}

void BaseRangedEnemy::DetectNewEnemy(BaseUnit* unit) {
  // The first target is kept; later arrivals only wait in enemyInSight until FindEnemy needs them.
  if (rangeTarget) return;
  rangeTarget = unit;
  if (AIState == AI_STATE::MOVE) {
    ResetAnimMove();
    SetTrigger("idle");
  }
  AIState = AI_STATE::ATTACK;
}

// Takes the unit that has been listed longest. If A and then B came in, A's leaving makes B the
// target, and B's leaving sends the enemy walking again.
void BaseRangedEnemy::FindEnemy() {
  if (!enemyInSight.empty()) {
    rangeTarget = enemyInSight.front();
    AIState = AI_STATE::ATTACK;
    return;
  }
  rangeTarget = nullptr;
  AIState = AI_STATE::MOVE;
  // The last shot may have left the enemy facing its target, so it turns back to its lane. The
  // check keeps FaceTowards to points that are on the path.
  if (path && nextPoint >= 0 && nextPoint <= LastIndex()) FaceTowards(nextPoint);
}

void BaseRangedEnemy::GetChallenged(BaseUnit* challenger) {
  BaseEnemy::GetChallenged(challenger);
  if (isDead || !challenger) return;
  isChallenged = true;
  // Only rangeTarget is dropped. tempRangeTarget stays, so a release message that still arrives
  // from a shot already begun finds its aim.
  rangeTarget = nullptr;
  DisableDetectRange();
}

void BaseRangedEnemy::OnCancelCombat() {
  BaseEnemy::OnCancelCombat();
  if (!isDead) {
    isChallenged = false;
    EnableDetectRange();
  }
  // Must be empty for the next detection to count, because DetectNewEnemy ignores newcomers while
  // a target is held.
  rangeTarget = nullptr;
  canAttack = true;
}

void BaseRangedEnemy::BeginRangedAttack() {
  // Set before UpdateDirectionRange, which reads it through AimedUnit; in the other order the
  // enemy would turn to the previous target.
  tempRangeTarget = rangeTarget;
  UpdateDirectionRange();
  SetTrigger("attack_range");
  PlayAttackRangeSound();
}

void BaseRangedEnemy::UpdateManually() {
  if (AIState == AI_STATE::ATTACK) {
    if (!canAttack || isStun() || isAnim || !readyToAttack) return;
    // Order of choice: a ready skill unless silenced, then the melee target, then the ranged one.
    // A silenced enemy with a ready skill still makes its ordinary attack.
    BaseSkillEnemy* skill = GetSkillActiveReady();
    if (skill && !isSilent()) {
      skill->PlaySkill();
    } else if (target) {
      UpdateDirection();
      SetTrigger("attack");
    } else if (rangeTarget) {
      BeginRangedAttack();
    }
    // The wait for the next attack starts whichever branch ran, even if none had a target.
    readyToAttack = false;
    SetReadyAttack(attackSpeed);
    return;
  }
  if (AIState == AI_STATE::MOVE && !isStun()) UpdateMove();
}

void BaseRangedEnemy::HandleOnGetKilled(float d, DamageType t, AttackType a, BaseUnit* attacker, BaseUnit* victim) {
  BaseEnemy::HandleOnGetKilled(d, t, a, attacker, victim);
  // An enemy killed before its first waypoint still has its wait running, which would go on
  // checking every frame.
  if (detectionDelay_) StopCoroutine(detectionDelay_);
  detectionDelay_ = {};
  DisableDetectRange();
}

bool BaseRangedEnemy::FacesRight() const {
  const auto* renderer = myRenderer.Get();
  return renderer && renderer->flipX();
}

void BaseRangedEnemy::UpdateDirectionRange() {
  BaseUnit* aimed = AimedUnit();
  if (!aimed) return;
  const engine::Vec3 here = Position(), there = aimed->Position();
  engine::Vec3 d{there.x - here.x, there.y - here.y, 0};
  const float length = std::sqrt(d.SqrMagnitude());
  // Scales the direction to length 1, so an offset of (3, 4) becomes (0.6, 0.8). A target on the
  // very same spot keeps the zero vector instead of dividing by zero.
  if (length > 0) d = d / length;
  SetFacing(d);
}

void BaseRangedEnemy::PlayAttackRangeSound() {
  const auto& clips = AttackRangeSounds.Audios;
  // Relies on the integer Range leaving out its upper bound. Ratio 30 then plays on rolls 0 to 29,
  // ratio 0 never plays, and three clips give an index from 0 to 2.
  if (clips.empty() || !(AttackRangeSounds.ratio > static_cast<float>(RandomUtils::Range(0, 100)))) return;
  const auto& clip = clips[static_cast<size_t>(RandomUtils::Range(0, static_cast<int>(clips.size())))];
  if (clip && SoundManager::Instance) SoundManager::Instance->PlaySound(clip);
}

// Null when nothing was aimed at or the unit's object is queued for destruction; the AttackRange
// overrides then end without a shot.
BaseUnit* BaseRangedEnemy::AimedUnit() const {
  BaseUnit* aimed = tempRangeTarget;
  if (!aimed || aimed->gameObject().IsDestroyQueued()) return nullptr;
  return aimed;
}

// extraMax raises only the upper end: a range of 10 to 14 with extraMax 1 rolls between 10 and 15.
float BaseRangedEnemy::RangedDamage(float extraMax) const {
  return RandomUtils::Range(minRangedDamage, maxRangedDamage + extraMax);
}

void BaseRangedEnemy::VisitFields(engine::FieldVisitor& v) {
  BaseEnemy::VisitFields(v);
  v.Field("AttackRangeSounds", AttackRangeSounds.paths);
  v.Field("AttackRangeSoundsRatio", AttackRangeSounds.ratio);
  v.Field("firePoint", firePoint);
  v.Field("myRange", myRange);
}

bool BaseRangedEnemy::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kAttackRange("AttackRange");
  if (msg != kAttackRange) return BaseEnemy::HandleMessage(msg, arg);
  AttackRange();
  return true;
}

void EnemyBow::Release(engine::Vec3 offsetRight, engine::Vec3 offsetLeft, float flight) {
  BaseUnit* aimed = AimedUnit();
  if (!aimed) return;
  targetRow = aimed;
  // A negative roll becomes 0.
  const float damage = std::max(RangedDamage(), 0.0f);
  const engine::Vec3 from = Position() + (FacesRight() ? offsetRight : offsetLeft);
  if (EnemyShotHooks::shots) EnemyShotHooks::shots->Arrow(myArrow, from, damage, flight, this, targetRow);
}

void EnemyBow::AttackRange() { Release(ATTACK_RANGE_OFFSET_FLIP, ATTACK_RANGE_OFFSET, kFlightTime); }

void EnemyBow::VisitFields(engine::FieldVisitor& v) {
  BaseRangedEnemy::VisitFields(v);
  v.Field("myArrow", myArrow);
}

// Looks the same as the bow's version, but the constants are static and resolve to this class's
// own. Without this override the bow's offsets and flight time would be used.
void EnemyGoblinCuthrow::AttackRange() { Release(ATTACK_RANGE_OFFSET_FLIP, ATTACK_RANGE_OFFSET, kFlightTime); }

void EnemyMage::AttackRange() {
  BaseUnit* aimed = AimedUnit();
  if (!aimed) return;
  const engine::Vec3 from = Position() + (FacesRight() ? ATTACK_RANGE_OFFSET_FLIP : ATTACK_RANGE_OFFSET);
  if (EnemyShotHooks::shots) EnemyShotHooks::shots->MagicBall(myMagic, from, RangedDamage(), this, aimed);
}

void EnemyMage::VisitFields(engine::FieldVisitor& v) {
  BaseRangedEnemy::VisitFields(v);
  v.Field("myMagic", myMagic);
}

void IceTrollRanger::Init(const Map::WayPoint& lane) {
  BaseRangedEnemy::Init(lane);
  // Without a skill or its data both values stay as they are, and the initial chance of 0 never
  // freezes.
  if (!skills.empty() && skills.front()->HasData()) {
    freezeChance = skills.front()->GetData().ratio;
    freezeTime = skills.front()->GetData().time;
  }
  // UpdateManually puts a ready skill ahead of melee and shots, so the flag is cleared to leave
  // the turn to those.
  for (BaseSkillEnemy* skill : skills) skill->isReady = false;
}

void IceTrollRanger::AttackRange() {
  BaseUnit* aimed = AimedUnit();
  if (!aimed) return;
  engine::Vec3 from = Position() + (FacesRight() ? ATTACK_RANGE_OFFSET_FLIP : ATTACK_RANGE_OFFSET);
  if (auto* point = firePoint.Get()) {
    // The point is moved to the side faced before its world position is read; the other order
    // would fire from the side of the previous shot.
    point->transform().SetLocalPosition(FacesRight() ? ATTACK_RANGE_OFFSET_FLIP : ATTACK_RANGE_OFFSET);
    from = point->transform().position();
  }
  // Rolled at release and sent along with the ball: a chance of 25 freezes on rolls 0 to 24.
  const bool freeze = static_cast<float>(RandomUtils::Range(0, 100)) < freezeChance;
  if (EnemyShotHooks::shots)
    EnemyShotHooks::shots->SnowBall(kSnowBall, from, RangedDamage(), freeze, freezeTime, kFlightTime, this, aimed);
}

void WargRider::AttackRange() {
  BaseUnit* aimed = AimedUnit();
  if (!aimed) return;
  const engine::Vec3 from = firePoint ? firePoint->transform().position() : Position();
  if (EnemyShotHooks::shots) EnemyShotHooks::shots->Axe(myAxe, from, RangedDamage(1), kFlightTime, this, aimed);
}

void WargRider::HandleOnGetKilled(float d, DamageType t, AttackType a, BaseUnit* attacker, BaseUnit* victim) {
  LeaveOrc();
  BaseRangedEnemy::HandleOnGetKilled(d, t, a, attacker, victim);
}

void WargRider::LeaveOrc() {
  if (!EnemySpawner::Instance || !path) return;
  BaseEnemy* spawned = EnemySpawner::Instance->GetEnemy(myOrc, StatIncrease(), MoveSpeedIncrease());
  if (!spawned) return;
  auto* orc = dynamic_cast<EnemyOrc*>(spawned);
  if (!orc) {
    Log::Error("[Enemy] the warg rider's enemy " + std::to_string(myOrc) + " is no orc");
    // An enemy of the wrong type goes back to the spawner, so it is not left behind unused.
    EnemySpawner::Instance->PushEnemy(spawned);
    return;
  }
  // Init comes first and the rider's gate, position and progress are laid over it; called later,
  // it could reset them to a fresh start on the lane.
  orc->Init(*path);
  orc->SetGate(gate);
  orc->transform().SetPosition(Position());
  orc->currentPoint = currentPoint;
  // Keeps the point on the path: with a LastIndex of 5, a nextPoint of 6 becomes 5.
  orc->nextPoint = std::clamp(nextPoint, 0, LastIndex());
  orc->FaceTowards(orc->nextPoint);
  // Announced last, so listeners meet an orc that is already placed and facing its way.
  EventManager::OnNewEnemySpawned(orc);
}

void WargRider::VisitFields(engine::FieldVisitor& v) {
  BaseRangedEnemy::VisitFields(v);
  v.Field("myAxe", myAxe);
  v.Field("myOrc", myOrc);
}
