/*
 * Runs a rock-throwing ground tower and two stronger kinds of it, one that slams the ground and
 * one that sends out minions. Sensor callbacks pick a target and switch the tower to ATTACK; the
 * per-frame update then starts a throw, which triggers the animation and closes readyToAttack. The
 * shot itself leaves later in Attack, aimed at the enemy stored in tempTarget when the throw
 * began. Skills split the same way: a start step sets the trigger and the cooldown, and a named
 * message (GroundSlam, ThrowSeed) does the work. Shots, effects, sounds and the scheduler are
 * reached through global hooks that may be null, so each use checks first.
 */
#include "game/towers/golem/GolemTower.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/battle/map/TowerPointController.h"
#include "game/battle/map/WayPoint.h"
#include "game/config/tables/BaseData.h"
#include "game/config/units/TowerData.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/towers/TowerHooks.h"
#include "game/towers/golem/TreeMinion.h"
#include "game/towers/skills/TowerSkills.h"
#include "game/units/effects/BuffEffects.h"
#include "game/units/effects/EffectSpawner.h"
#include "game/units/effects/StatusEffects.h"
#include "game/units/enemies/BaseEnemy.h"

namespace {
Invoke::IInvoke* Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }
constexpr int kSensorLayer = 11;

// The draw relies on Range leaving out its upper bound: for 3 clips it has to give 0, 1 or 2,
// since the index is not checked again. An empty list, or no engine or sound manager, plays
// nothing.
void PlayOneOf(const std::vector<std::string>& clips) {
  engine::Engine* engine = GameEngine::TryGet();
  if (clips.empty() || !engine || !SoundManager::Instance) return;
  const auto& path = clips[static_cast<size_t>(RandomUtils::Range(0, static_cast<int>(clips.size())))];
  SoundManager::Instance->PlaySound(engine->resources().LoadClip(path));
}

void ShowEffect(int id, engine::Vec3 at) {
  if (Gameplay::IEffectPool* effects = Gameplay::BattleHooks::effects) effects->ShowEffect(id, at, 0);
}

// Returns null when there is no spawner, no effect for the id, or an effect of another class, so
// callers must test the result. An effect of the wrong class is pushed back to the spawner,
// because the caller never gets a pointer with which to return it.
template <class E>
E* TakeEffect(int id) {
  BaseEffect* effect = EffectSpawner::Instance ? EffectSpawner::Instance->GetEffect(id) : nullptr;
  auto* typed = dynamic_cast<E*>(effect);
  if (effect && !typed) {
    Log::Error("[Tower] effect " + std::to_string(id) + " is not of the kind a tower needs");
    EffectSpawner::Instance->PushEffect(effect);
  }
  return typed;
}
}  // namespace

// ---- GolemTower ----

void GolemTower::OnEnable() { ModuleUpdateManager::UpdateManager::Instance().Register(this); }
void GolemTower::OnDisable() { ModuleUpdateManager::UpdateManager::Instance().Unregister(this); }

// The row key is the sum of branch and level, so branch 1 with level 3 reads row 4. Without a row
// the prices and the blast range keep the values they had.
void GolemTower::SetData(const BaseUnitData* data) {
  BaseUnit::SetData(data);
  auto row = Data::BaseData::Instance().GetLocalData<GolemTowerData>(LocalDataType::Golem, branch + level);
  if (!row) return;
  cost = row->cost;
  sellValue = row->sellCost;
  explodeRange = row->explodeRange;
}

void GolemTower::InitTower(Gameplay::TowerPointController& point) {
  BaseTower::InitTower(point);
  canAttack = readyToAttack = true;
  tempTarget = nullptr;
  target = nullptr;
  AIState = TowerAIState::NONE;
  // A ReadyToAttack still pending from an earlier throw would otherwise fire during the first new
  // throw's wait and cut it short.
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(this, &GolemTower::ReadyToAttack);
  // The sensor is armed after the targets and the state are cleared, so an enemy it reports is not
  // wiped by this reset.
  ArmSensor(myRange.Get(), maxAttackRange, kSensorLayer);
  if (auto* anim = myAnim.Get()) {
    anim->SetFloat("angle", -91);
    anim->SetTrigger("idle");
  }
}

// Unlike SetData, this applies the research level: it changes the base stats, the total cost and
// the skill prices. A missing row is logged and leaves everything as it was.
void GolemTower::InitData() {
  auto row = Data::BaseData::Instance().GetLocalData<GolemTowerData>(LocalDataType::Golem, branch + level);
  if (!row) {
    Log::Error("[Tower] no golem row " + std::to_string(branch + level) + "; template " + gameObject().name() +
               " unchanged");
    return;
  }
  const int up = ResearchLevel(static_cast<int>(TowerType::Golem));
  InitBaseTowerData(row.get(), up);
  cost = row->GetTotalCost(row->Id, up);
  sellValue = row->sellCost;
  explodeRange = row->explodeRange;
  CutSkillPrices(row->GetCostReducedPercent(up));
}

void GolemTower::OnUpgradeSkill(int slot) { RaiseSkillLevel(slot); }

void GolemTower::OnInactive() {
  // Cancels every scheduled call of this tower, not just ReadyToAttack, so none arrives after it
  // is switched off.
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(this);
  AIState = TowerAIState::NONE;
  target = nullptr;
  tempTarget = nullptr;
  enemyInSight.clear();
  BaseTower::OnInactive();
}

// Fliers are ignored here and in OnEnemyGetOutRange alike, so they never become a target and their
// leaving cannot change the state.
void GolemTower::OnDetectEnemyInRange(BaseUnit* unit) {
  if (!unit || unit->HasType(UnitType::FLY)) return;
  if (TargetKeeping::Enter(*this, unit)) AIState = TowerAIState::ATTACK;
}

void GolemTower::OnEnemyGetOutRange(BaseUnit* unit) {
  if (!unit || unit->HasType(UnitType::FLY)) return;
  // Leave may have put another enemy in target, so the state depends on whether one is left:
  // ATTACK goes on with it, NONE stops the throws.
  if (TargetKeeping::Leave(*this, unit)) AIState = target ? TowerAIState::ATTACK : TowerAIState::NONE;
}

void GolemTower::UpdateManually() {
  if (AIState != TowerAIState::ATTACK || !canAttack || isStun() || !readyToAttack || !target) return;
  BeginThrow(true);
}

// Needs a non-null target, which both update methods check first.
void GolemTower::BeginThrow(bool withSound) {
  if (withSound && SoundManager::Instance) SoundManager::Instance->PlayGolemCast();
  readyToAttack = false;
  // Attack reads this copy, so a change of target during the animation does not redirect the
  // throw.
  tempTarget = target;
  const engine::Vec3 from = Position(), to = target->GetFuturePosition(0.8f);
  if (auto* anim = myAnim.Get()) {
    // The angle is in degrees, counterclockwise from the right: an enemy straight above gives 90,
    // one to the left 180, one straight below -90. It uses the enemy's predicted position, not its
    // present one.
    anim->SetFloat("angle", std::atan2(to.y - from.y, to.x - from.x) * 180.0f / std::numbers::pi_v<float>);
    anim->SetTrigger("attack");
  }
  // attackSpeed is the delay until the next throw, so a larger value means a slower tower. The
  // wait runs from the start of the throw, not from the release of the rock.
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &GolemTower::ReadyToAttack, attackSpeed);
}

float GolemTower::DrawDamage() const { return std::max(0.0f, RandomUtils::Range(minRangedDamage, maxRangedDamage)); }

engine::Vec3 GolemTower::FirePosition() const {
  const engine::GameObject* fire = firePoint.Get();
  return fire ? fire->transform().position() : Position();
}

bool GolemTower::SlotReady(int slot) const {
  return slot >= 0 && static_cast<size_t>(slot) < mySkills.size() && mySkills[static_cast<size_t>(slot)].IsReadyToCast();
}

// A slot that doesn't exist is ignored. The flag drops at once, so the next frame's check cannot
// cast the skill again.
void GolemTower::StartCooldown(int slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= mySkills.size()) return;
  Skill::Skills& s = mySkills[static_cast<size_t>(slot)];
  s.isReady = false;
  StartCoroutine(Cooldown(slot, s.Cooldown()));
}

// Takes the slot's index rather than a reference and looks it up again after the wait. mySkills
// must therefore still hold that slot when the cooldown ends.
engine::Routine GolemTower::Cooldown(int slot, float seconds) {
  co_await engine::WaitSeconds(seconds);
  mySkills[static_cast<size_t>(slot)].isReady = true;
}

// If the enemy's handle has gone empty since the throw began, no rock leaves, but the wait for the
// next throw still runs.
void GolemTower::Attack() {
  BaseUnit* t = tempTarget.Get();
  if (!t) return;
  if (ITowerShots* shots = TowerHooks::shots) shots->Rock(myRock, FirePosition(), DrawDamage(), explodeRange, kFlight, this, t);
}

bool GolemTower::HandleMessage(engine::MessageId id, const engine::MessageArg& arg) {
  static const engine::MessageId kReady("ReadyToAttack");
  if (id != kReady) return BaseUnit::HandleMessage(id, arg);
  ReadyToAttack();
  return true;
}

void GolemTower::VisitFields(engine::FieldVisitor& v) {
  BaseTower::VisitFields(v);
  v.Field("firePoint", firePoint);
  v.Field("myRange", myRange);
  v.Field("myRock", myRock);
}

// ---- MagneticGolemTower ----

void MagneticGolemTower::InitTower(Gameplay::TowerPointController& point) {
  GolemTower::InitTower(point);
  isNormalAttack = true;
  // Level -1 marks a skill as not learned; HandleOnDealDamage tests for a level below 0 and then
  // adds no effect.
  for (Skill::Skills& slot : mySkills) slot.level = -1;
}

// The slam is tried first and needs neither readyToAttack nor a target, only the ATTACK state, so
// it can interrupt the wait between throws. A normal throw passes false because Attack plays this
// tower's own sounds.
void MagneticGolemTower::UpdateManually() {
  if (AIState != TowerAIState::ATTACK || !canAttack || isStun()) return;
  // Silence does not hold the slam back.
  if (CheckSkillCondition(1)) {
    StartSlam();
    return;
  }
  if (readyToAttack && target) BeginThrow(false);
}

// Cancels the pending ReadyToAttack and schedules no new one, so normal throws stay off until the
// ReadyToAttack message arrives. Slot 1 is indexed unchecked, so it must exist.
void MagneticGolemTower::StartSlam() {
  readyToAttack = false;
  isNormalAttack = false;
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(this, &GolemTower::ReadyToAttack);
  if (auto* anim = myAnim.Get(); anim && mySkills[1].skill) anim->SetTrigger(mySkills[1].skill->trigger);
  StartCooldown(1);
}

void MagneticGolemTower::GroundSlam() {
  engine::Engine* engine = GameEngine::TryGet();
  if (engine && SoundManager::Instance && !slamSound.empty())
    SoundManager::Instance->PlaySound(engine->resources().LoadClip(slamSound));
  auto* smash = SkillOf<Skill::GroundSmashSkill>(1);
  const float damage = smash ? Skill::BaseSkill::At(smash->damage, SlotLevel(1)) : 0.0f;
  // The wave grows with a boosted range but never shrinks: attackRange 6 over maxAttackRange 5
  // gives 1.2, while 4 over 5 stays at 1. The zero test avoids a division by zero.
  const float scale = attackRange > maxAttackRange && maxAttackRange != 0 ? attackRange / maxAttackRange : 1.0f;
  if (ITowerShots* shots = TowerHooks::shots) shots->ShockWave(myShockWave, FirePosition(), scale, damage, this);
}

void MagneticGolemTower::LeaveHand() { ShowEffect(myBigHand, FirePosition()); }

void MagneticGolemTower::Attack() {
  // Set before the target check, so the mode returns to normal after a slam even when the enemy is
  // gone.
  isNormalAttack = true;
  BaseUnit* t = tempTarget.Get();
  if (!t) return;
  PlayOneOf(attackSound);
  engine::Vec3 o{};
  if (auto* enemy = dynamic_cast<BaseEnemy*>(t); enemy && enemy->path) {
    const engine::Vec3 d = enemy->direction();
    engine::Vec3 side{};
    // Turns the heading by a quarter: for an enemy moving along (1, 0), the RIGHT lane gives (0,
    // 1) and the LEFT lane (0, -1). Other lanes keep a zero offset, and the spike rises right
    // under the enemy.
    if (enemy->path->myLane == Map::WayPoint::LANE::RIGHT) side = {-d.y, d.x, 0};
    if (enemy->path->myLane == Map::WayPoint::LANE::LEFT) side = {d.y, -d.x, 0};
    const float length = std::hypot(side.x, side.y);
    // Scales the side vector to exactly kSideOffset whatever the heading's length. A zero heading
    // skips this and so avoids a division by zero.
    if (length > 0) o = side * (kSideOffset / length);
  }
  // Depth follows y at a tenth throughout this code, so an offset of 0.5 in y also moves z by
  // 0.05.
  const engine::Vec3 p = t->Position();
  if (ITowerShots* shots = TowerHooks::shots)
    shots->RockSpike(mySpike, {p.x + o.x, p.y + o.y, p.z + o.y / 10}, DrawDamage(), this, t);
}

// The base handler runs first, and a victim that is dead by then gets no effect. isNormalAttack,
// as it stands when the damage lands, decides between the slow of slot 0 and the weakening of slot
// 1.
void MagneticGolemTower::HandleOnDealDamage(float damage, DamageType type, AttackType attack, BaseUnit* attacker,
                                            BaseUnit* victim) {
  GolemTower::HandleOnDealDamage(damage, type, attack, attacker, victim);
  if (!victim || victim->isDead) return;
  if (isNormalAttack) {
    auto* slow = SkillOf<Skill::SlowPassiveSkill>(0);
    const int l = SlotLevel(0);
    if (!slow || l < 0) return;
    if (auto* effect = TakeEffect<SlowEffect>(mySlowEffect)) {
      effect->SetSlowData(Skill::BaseSkill::At(slow->slowAmount, l), Skill::BaseSkill::At(slow->slowTime, l), victim);
      effect->Init();
    }
    return;
  }
  auto* smash = SkillOf<Skill::GroundSmashSkill>(1);
  const int l = SlotLevel(1);
  if (!smash || l < 0) return;
  if (auto* effect = TakeEffect<WeakenEffect>(myWeakenEffect))
    effect->Init(victim, Skill::BaseSkill::At(smash->weakenAmount, l), Skill::BaseSkill::At(smash->weakenTime, l));
}

bool MagneticGolemTower::HandleMessage(engine::MessageId id, const engine::MessageArg& arg) {
  static const engine::MessageId kSlam("GroundSlam"), kHand("LeaveHand");
  if (id == kSlam) GroundSlam();
  else if (id == kHand) LeaveHand();
  else return GolemTower::HandleMessage(id, arg);
  return true;
}

void MagneticGolemTower::VisitFields(engine::FieldVisitor& v) {
  GolemTower::VisitFields(v);
  v.Field("mySpike", mySpike);
  v.Field("mySlowEffect", mySlowEffect);
  v.Field("myBigHand", myBigHand);
  v.Field("myShockWave", myShockWave);
  v.Field("myWeakenEffect", myWeakenEffect);
  v.Field("slamSound", slamSound);
  v.Field("attackSound", attackSound);
}

// ---- TreeGolemTower ----

TreeGolemTower::TreeGolemTower(const TreeGolemTower& other)
    : engine::ComponentT<TreeGolemTower, GolemTower>(other),
      myMinion(other.myMinion),
      maxMinion(other.maxMinion),
      poisonBomb(other.poisonBomb),
      throwSeedSound(other.throwSeedSound) {}

void TreeGolemTower::InitTower(Gameplay::TowerPointController& point) {
  GolemTower::InitTower(point);
  const engine::Vec3 p = point.defaultPos;
  // Until the player picks a point, minions gather at the tower point's default position. Its z is
  // rebuilt from y, so y 5 gives z 0.5.
  treeRallyModule.rallyPoint = {p.x, p.y, p.y / 10};
  treeRallyModule.isRally = true;
  for (Skill::Skills& slot : mySkills) {
    slot.level = -1;
    slot.isReady = true;
  }
}

// A failed rally keeps the old point. A successful one is stored and also passed to the minions
// already out.
void TreeGolemTower::HandleOnRallyDone(engine::Vec3 point, bool isSuccess) {
  if (!isSuccess) return;
  treeRallyModule.isRally = true;
  treeRallyModule.rallyPoint = {point.x, point.y, point.y / 10};
  for (TreeMinion* m : activeMinion) m->SetNewRallyPoint(treeRallyModule.rallyPoint);
}

void TreeGolemTower::HandleOnRallyCancel() {
  EventManager::RallyDone.Remove(this, &TreeGolemTower::HandleOnRallyDone);
  EventManager::UIStateChanged.Remove(this, &TreeGolemTower::HandleOnRallyCancel);
}

// Slot 0 also needs room for one more minion: with maxMinion 3 and three active it stays false,
// even off cooldown, until MinionDone frees a place.
bool TreeGolemTower::CheckSkillCondition(int id) const {
  if (!SlotReady(id)) return false;
  return id != 0 || static_cast<int>(activeMinion.size()) < maxMinion;
}

// Seeds need no enemy, so minions can be sent out while the tower is idle. StartThrowSeed closes
// readyToAttack, which keeps the base update from starting a rock throw in the same frame.
void TreeGolemTower::UpdateManually() {
  if (!isSilent() && !isStun() && canAttack && CheckSkillCondition(0)) StartThrowSeed();
  GolemTower::UpdateManually();
}

void TreeGolemTower::StartThrowSeed() {
  readyToAttack = false;
  // Without this, a ReadyToAttack from the last rock could reopen throwing in the middle of the
  // seed animation. As none is scheduled here, the ReadyToAttack message has to do it.
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(this, &GolemTower::ReadyToAttack);
  if (auto* anim = myAnim.Get(); anim && mySkills[0].skill) anim->SetTrigger(mySkills[0].skill->trigger);
  StartCooldown(0);
}

// Reuses a spare minion before making a new one, so the number of objects grows only when no spare
// is left. If the template is missing, no minion appears, though the cooldown from StartThrowSeed
// is already running.
void TreeGolemTower::ThrowSeed() {
  PlayOneOf(throwSeedSound);
  TreeMinion* minion = nullptr;
  if (!inactiveMinion.empty()) {
    minion = inactiveMinion.back();
    inactiveMinion.pop_back();
    minion->gameObject().SetActive(true);
  } else {
    engine::GameObject* tmpl = engine().templates().Exists(myMinion) ? engine().templates().Load(myMinion) : nullptr;
    if (!tmpl) {
      Log::Error("[Tower] no tree minion template at " + myMinion);
      return;
    }
    minion = engine().Instantiate(*tmpl, gameObject().parent()).GetComponent<TreeMinion>();
    if (!minion) return;
  }
  activeMinion.push_back(minion);
  minion->transform().SetPosition(FirePosition());
  // The position and the mother are set before Init, so the minion starts with both in place.
  minion->myMother = this;
  minion->Init(0.6f);
}

// A minion that is not in the active list is ignored. A second call for the same one therefore
// cannot list it twice as a spare, which would let two seeds share one object.
void TreeGolemTower::MinionDone(TreeMinion* minion) {
  auto it = std::find(activeMinion.begin(), activeMinion.end(), minion);
  if (it == activeMinion.end()) return;
  activeMinion.erase(it);
  inactiveMinion.push_back(minion);
}

void TreeGolemTower::Attack() {
  BaseUnit* t = tempTarget.Get();
  if (!t) return;
  ITowerShots* shots = TowerHooks::shots;
  const float damage = DrawDamage();
  // When slot 1 is ready, the poison bomb replaces the rock of this throw, with the same drawn
  // damage and blast range. Its cooldown starts at the release, not at the start of the throw.
  if (CheckSkillCondition(1)) {
    auto* poison = SkillOf<Skill::PoisonRockSkill>(1);
    const int l = SlotLevel(1);
    if (shots)
      shots->Rock(poisonBomb, FirePosition(), damage, explodeRange, kFlight, this, t,
                  poison ? Skill::BaseSkill::At(poison->poisonTime, l) : 0.0f,
                  poison ? Skill::BaseSkill::At(poison->damage, l) : 0.0f);
    StartCooldown(1);
    return;
  }
  if (shots) shots->Rock(myRock, FirePosition(), damage, explodeRange, kFlight, this, t);
}

// Minions still out are switched off and kept as spares, so a later ThrowSeed can use them again
// and the count against maxMinion starts from zero.
void TreeGolemTower::OnInactive() {
  for (TreeMinion* m : activeMinion) {
    m->gameObject().SetActive(false);
    inactiveMinion.push_back(m);
  }
  activeMinion.clear();
  GolemTower::OnInactive();
}

bool TreeGolemTower::HandleMessage(engine::MessageId id, const engine::MessageArg& arg) {
  static const engine::MessageId kSeed("ThrowSeed");
  if (id != kSeed) return GolemTower::HandleMessage(id, arg);
  ThrowSeed();
  return true;
}

void TreeGolemTower::VisitFields(engine::FieldVisitor& v) {
  GolemTower::VisitFields(v);
  v.Field("myMinion", myMinion);
  v.Field("maxMinion", maxMinion);
  v.Field("poisonBomb", poisonBomb);
  v.Field("throwSeedSound", throwSeedSound);
}
