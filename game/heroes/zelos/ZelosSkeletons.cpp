/*
 * Raises skeletons where enemies die near the hero and runs them until they are killed or their
 * time is over. The passive listens to the deaths of units inside its sensor, picks a kind, takes
 * a holder from the pool and fills it. The holder carries the stats, the lifetime and the report
 * that frees the skeleton's place, while the skeleton fights on its own as a small state machine.
 * Its states are idle at the rally point, attacking, walking back and dying. SetData on the holder
 * has to come before Init, since Init starts the body from those values.
 */
#include "game/heroes/zelos/ZelosSkeletons.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/config/tables/CSVReader.h"
#include "game/config/tables/TextAsset.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/heroes/base/BaseHero.h"
#include "game/heroes/skills/SkillObjects.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/enemies/EnemyParts.h"

namespace {
Invoke::IInvoke* Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }
constexpr float kDismissHit = 100000;

// A unit that is no BaseEnemy counts as heading right, which then decides the side on which a
// skeleton stands against it.
engine::Vec3 Heading(BaseUnit* unit) {
  if (auto* enemy = dynamic_cast<BaseEnemy*>(unit)) return enemy->direction();
  return {1, 0, 0};
}
}  // namespace

// ---- the passive ----

void ZelosSkill1::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  mySkill = std::dynamic_pointer_cast<LocalData::ZelosSkillData1>(data);
}

void ZelosSkill1::SetData(int level) {
  BaseSkillHero::SetData(level);
  RangeUnit* sensor = raiseRange.Get();
  if (!IsReady) {
    // Switching the sensor off and returning early leaves the passive without subscriptions until
    // it is ready.
    if (sensor) sensor->gameObject().SetActive(false);
    return;
  }
  if (sensor) {
    sensor->gameObject().SetActive(true);
    if (auto* circle = sensor->myCircle.Get()) circle->SetRadius(mySkill ? mySkill->region() : 0.0f);
    // SetData can run again at a new level, so each handler is removed before it is added and
    // stays subscribed once.
    sensor->EnemyInRange.Remove(this, &ZelosSkill1::HandleEnemyInRange);
    sensor->EnemyInRange.Add(this, &ZelosSkill1::HandleEnemyInRange);
    sensor->EnemyOutRange.Remove(this, &ZelosSkill1::HandleEnemyOutRange);
    sensor->EnemyOutRange.Add(this, &ZelosSkill1::HandleEnemyOutRange);
  }
  holderIds_ = {TemplateId(smallSkeleton), TemplateId(largeSkeleton)};
  for (size_t i = 0; i < 2; ++i) {
    // Each kind is marked missing first and present only after its row is parsed, so one bad table
    // leaves the other kind usable. Index 0 is the small skeleton, index 1 the large one.
    hasData_[i] = false;
    if (i >= textData.size() || textData[i].empty()) {
      Log::Error("[Zelos] no skeleton stat table " + std::to_string(i) + "; that kind never rises");
      continue;
    }
    const TableRows rows = CSVReader::Read(LoadTextAsset(textData[i]));
    if (rows.empty()) {
      Log::Error("[Zelos] skeleton stat table " + textData[i] + " has no row; that kind never rises");
      continue;
    }
    skeletonData[i] = Unit::HeroData{};
    // Only the first row of the table is used.
    skeletonData[i].ParseData(&rows.front());
    hasData_[i] = true;
  }
  numberSkeletonAppear = 0;
  currentSkeletonNumber = 0;
}

// A unit is listened to only while it stands inside the sensor; HandleEnemyOutRange takes the
// handler off again, so a death outside raises nothing.
void ZelosSkill1::HandleEnemyInRange(BaseUnit* unit) {
  if (!unit) return;
  unit->OnGetKilled.Remove(this, &ZelosSkill1::HandleOnGetKilled);
  unit->OnGetKilled.Add(this, &ZelosSkill1::HandleOnGetKilled);
}

void ZelosSkill1::HandleEnemyOutRange(BaseUnit* unit) {
  if (unit) unit->OnGetKilled.Remove(this, &ZelosSkill1::HandleOnGetKilled);
}

void ZelosSkill1::HandleOnGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit* victim) {
  const int r = RandomUtils::Range(0, 100);
  BaseHero* hero = Hero();
  if (!victim || !hero || hero->isDead || !mySkill) return;
  // It does not matter who made the kill. With a ratio of 30 a draw of 0 to 29 raises a skeleton.
  if (mySkill->ratio() > static_cast<float>(r)) ReviveSkeleton(victim->Position());
}

// Returns the raised holder, or null when the limit is reached or the data or the holder is
// missing.
ZelosReadySkill1* ZelosSkill1::ReviveSkeleton(engine::Vec3 point) {
  if (!mySkill) return nullptr;
  const float most = mySkill->max_value();
  if (!(static_cast<float>(currentSkeletonNumber) < most)) return nullptr;
  int kind = 0;
  // Picks the kind by a running count. With max_value 3 the count goes from 0 to 3 over three
  // small skeletons, then 3 <= 2 fails, a large one is chosen and the count starts over. It is
  // separate from currentSkeletonNumber, which holds those still standing.
  if (static_cast<float>(numberSkeletonAppear) <= most - 1) {
    ++numberSkeletonAppear;
  } else {
    numberSkeletonAppear = 0;
    kind = 1;
  }
  if (!hasData_[static_cast<size_t>(kind)]) {
    Log::Error("[Zelos] no stats for skeleton kind " + std::to_string(kind) + "; none rises");
    return nullptr;
  }
  auto* holder = dynamic_cast<ZelosReadySkill1*>(SkillObjects::Take(holderIds_[static_cast<size_t>(kind)]));
  if (!holder) {
    Log::Error("[Zelos] no skeleton holder for kind " + std::to_string(kind) + "; none rises");
    return nullptr;
  }
  holder->myHero = myHero;
  holder->SetDataAllLevel(dataAllLevelNew, Level);
  holder->SetData(skeletonData[static_cast<size_t>(kind)], point, mySkill->time());
  // A skeleton can outlast this skill; the handle makes its late report harmless.
  engine::Handle<ZelosSkill1> self(this);
  holder->OnGetKill = [self](ZelosReadySkill1* h) {
    if (self) self->HandleSkeletonKilled(h);
  };
  // The place is taken and the report set before Init, so even a skeleton lost during Init is
  // counted off correctly.
  ++currentSkeletonNumber;
  holder->Init();
  return holder;
}

void ZelosSkill1::HandleSkeletonKilled(ZelosReadySkill1*) {
  // SetData resets the count while earlier skeletons may still stand, and their reports must not
  // take it below zero.
  currentSkeletonNumber = std::max(currentSkeletonNumber - 1, 0);
}

void ZelosSkill1::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("raiseRange", raiseRange);
  v.Field("smallSkeleton", smallSkeleton);
  v.Field("largeSkeleton", largeSkeleton);
  v.Field("textData", textData);
}

// ---- the holder ----

void ZelosReadySkill1::Awake() {
  // Subscribed here and not in Init, which runs at each raise and would add the handler again.
  if (ZelosSkeleton* body = skeleton.Get()) body->OnGetKilled.Add(this, &ZelosReadySkill1::HandleSkeletonDeath);
}

// Fills the body's base stats and remembers place and lifetime for Init. It has to run first,
// because the skeleton's Init copies maxRegenRate into regenRate and uses attackRange as the
// radius of its sight.
void ZelosReadySkill1::SetData(const Unit::HeroData& row, engine::Vec3 point, float time) {
  // Depth follows height at a tenth, so y 2.5 gives z 0.25. SetNewRallyPoint uses the same rule.
  point_ = {point.x, point.y, point.y / 10};
  time_ = time;
  transform().SetPosition(point_);
  ZelosSkeleton* s = skeleton.Get();
  if (!s) return;
  s->id = ZelosSkeleton::kId;
  s->maxHealth = row.health;
  s->maxMoveSpeed = row.move_speed;
  s->maxAttackSpeed = row.attack_speed;
  s->maxArmor = row.armor;
  s->maxResistance = row.resistance;
  s->minDamage = row.min_damage;
  s->maxDamage = row.max_damage;
  s->maxAttackRange = row.attack_range;
  s->maxCritChance = static_cast<int>(row.crit_chance);
  s->maxCritDamage = row.crit_damage;
  s->maxRegenRate = row.regent_rate;
  s->attackRange = row.attack_range;
  s->transform().SetPosition(point_);
}

void ZelosReadySkill1::Init() {
  gameObject().SetActive(true);
  if (ZelosSkeleton* s = skeleton.Get()) {
    s->gameObject().SetActive(true);
    // The slot -1 matches none of the offsets in ZelosSkeleton::Init, so diff is left as it was.
    s->Init(point_, -1);
    if (auto* anim = s->myAnim.Get()) anim->SetTrigger("init");
  }
  // This timer runs whether or not the skeleton falls earlier; the holder of one killed early goes
  // back to the pool only after its full time.
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &ZelosReadySkill1::Stop, time_);
}

// Ends the lifetime with an ordinary lethal hit, so that the death handlers run as in a fight. A
// body that survives even that is simply switched off.
void ZelosReadySkill1::Stop() {
  if (ZelosSkeleton* s = skeleton.Get(); s && !s->isDead) {
    // Its time is over: a buff that made it immortal must not keep it alive.
    s->SetImportal(false);
    s->EventGetAttacked(kDismissHit, DamageType::DIRECT, AttackType::MELEE, nullptr, s);
    if (!s->isDead) s->PushSoldier();
  }
  CountOff();
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &ZelosReadySkill1::Push, 1.0f);
}

void ZelosReadySkill1::HandleSkeletonDeath(float, DamageType, AttackType, BaseUnit*, BaseUnit*) { CountOff(); }

// Reports the loss at most once per raise, although death, Stop and Push all come through here.
// The callback is moved out and the member emptied before the call, so a nested call finds nothing
// left to report.
void ZelosReadySkill1::CountOff() {
  if (!OnGetKill) return;
  auto report = std::move(OnGetKill);
  OnGetKill = nullptr;
  report(this);
}

void ZelosReadySkill1::Push() {
  CountOff();
  SkillObjects::Push(this);
}

void ZelosReadySkill1::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("skeleton", skeleton);
}

// ---- the skeleton ----

void ZelosSkeleton::OnEnable() { ModuleUpdateManager::UpdateManager::Instance().Register(this); }

// Effects are removed so that a body raised again does not carry those of its last life, and the
// update registration made in OnEnable is undone.
void ZelosSkeleton::OnDisable() {
  RemoveAllEffect();
  ModuleUpdateManager::UpdateManager::Instance().Unregister(this);
}

void ZelosSkeleton::Trigger(const char* name) {
  if (auto* anim = myAnim.Get()) anim->SetTrigger(name);
}

void ZelosSkeleton::Play(HeroSound& set) {
  if (set.Audios.empty() && !set.paths.empty()) set.Load(engine().resources());
  if (auto clip = set.GetClip(-1); clip && SoundManager::Instance) SoundManager::Instance->PlaySound(clip);
}

void ZelosSkeleton::SetSight(int layer) {
  if (auto* sight = myDetectRange.Get()) sight->gameObject().SetLayer(layer);
}

// Turns direction into a unit vector: an offset of (3, 4) gives (0.6, 0.8). A target at the same
// spot keeps the old direction and avoids a division by zero. The sprite is flipped unless the
// heading is to the left.
void ZelosSkeleton::Face(engine::Vec3 towards) {
  const engine::Vec3 p = Position();
  const float d = std::hypot(towards.x - p.x, towards.y - p.y);
  if (d > 0) direction = {(towards.x - p.x) / d, (towards.y - p.y) / d, 0};
  if (auto* r = myRenderer.Get()) r->SetFlipX(!(direction.x < 0));
}

void ZelosSkeleton::Init(engine::Vec3 firstPos, int slot) {
  BaseUnit::Init();
  // A body raised again: what its last life scheduled (its deactivation) is void.
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(this);
  for (Skill::Skills& s : myOwnSkill) {
    s.isReady = true;
    s.level = -1;
  }
  regenRate = maxRegenRate;
  secondaryTarget = closeToAttack = isAttacking = false;
  readyToAttack = canRegen = true;
  target = nullptr;
  if (auto* bar = healthBarModule.Get()) bar->Hide();
  myVar = slot;
  switch (slot) {
    // Slots 0 to 2 stand left, right and below the rally point, so that several bodies do not
    // share one spot.
    case 0: diff = {-0.433f, 0.25f, 0.025f}; break;
    case 1: diff = {0.433f, 0.25f, 0.025f}; break;
    case 2: diff = {0, -0.3f, -0.03f}; break;
    default: break;
  }
  if (auto* sight = myDetectRange.Get())
    if (auto* circle = sight->myCircle.Get()) circle->SetRadius(attackRange);
  // Must follow the CancelInvoke above, because it enters the idle state, which schedules
  // regeneration and turning.
  SetNewRallyPoint(firstPos);
  Play(AppearSound);
  // Comes last so that the newly risen body can neither see nor fight for its first second.
  SetDelayDetectRange(1.0f);
}

void ZelosSkeleton::SetNewRallyPoint(engine::Vec3 point) {
  // For slot 1 and a point of (2, 3) this gives (2.433, 3.25, 0.325).
  rallyPoint = engine::Vec3{point.x, point.y, point.y / 10} + diff;
  isAttacking = false;
  SetState(AI_STATE::NONE);
  SetSight(kOffLayer);
  Face(rallyPoint);
}

// Blinds the skeleton and takes its own body off its layer as well, then forgets the enemies it
// had seen. SetDetectRange undoes this after t seconds unless it has died.
void ZelosSkeleton::SetDelayDetectRange(float t) {
  SetSight(kOffLayer);
  gameObject().SetLayer(kOffLayer);
  canAttack = false;
  enemyInSight.clear();
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &ZelosSkeleton::SetDetectRange, t);
}

void ZelosSkeleton::SetDetectRange() {
  if (isDead) return;
  canAttack = true;
  gameObject().SetLayer(kBodyLayer);
  SetSight(kSightLayer);
}

// Every change of state stops regeneration; only entering NONE starts it again, with the first
// tick after 2 seconds and then one each second. The turn timer is not cancelled here, so
// TurnAround tests the state itself.
void ZelosSkeleton::SetState(AI_STATE state) {
  tempAIState = state;
  Invoke::IInvoke* invoke = Scheduler();
  if (!invoke) return;
  invoke->CancelInvoke(this, &ZelosSkeleton::Regenation);
  if (state != AI_STATE::NONE) return;
  invoke->InvokeRepeating(this, &ZelosSkeleton::Regenation, 2.0f, 1.0f);
  invoke->Invoke(this, &ZelosSkeleton::TurnAround, static_cast<float>(RandomUtils::Range(5, 11)));
}

void ZelosSkeleton::Regenation() {
  // Healing goes through the damage path as a negative amount: a regenRate of 5 arrives as -5.
  if (canRegen && !isDead)
    EventGetAttacked(-regenRate, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, this);
}

void ZelosSkeleton::TurnAround() {
  if (tempAIState != AI_STATE::NONE) return;
  Trigger("turn");
  if (auto* invoke = Scheduler())
    invoke->Invoke(this, &ZelosSkeleton::TurnAround, static_cast<float>(RandomUtils::Range(5, 11)));
}

void ZelosSkeleton::OnDetectEnemyInRange(BaseUnit* unit) {
  if (!unit || unit->HasType(UnitType::FLY)) return;
  // An enemy reported twice is listed once, but still goes on to DetectNewEnemy.
  if (std::find(enemyInSight.begin(), enemyInSight.end(), unit) == enemyInSight.end()) enemyInSight.push_back(unit);
  DetectNewEnemy(unit);
}

// An idle skeleton takes on any enemy it notices. One that already has a target is joined as a
// helper, a free one is challenged. A helper drops its shared fight when a free enemy comes along,
// while a skeleton with its own opponent ignores newcomers.
void ZelosSkeleton::DetectNewEnemy(BaseUnit* unit) {
  if (tempAIState == AI_STATE::NONE && canAttack) {
    SetState(AI_STATE::ATTACK);
    if (unit->target)
      EngageEnemy(unit);
    else
      ChallengeEnemy(unit);
  } else if (tempAIState == AI_STATE::ATTACK && secondaryTarget && !unit->target) {
    ChallengeEnemy(unit);
  }
}

void ZelosSkeleton::OnEnemyGetOutRange(BaseUnit* unit) {
  if (!unit || unit->HasType(UnitType::FLY)) return;
  std::erase(enemyInSight, unit);
  // Only losing the current opponent ends the fight; others are just struck off the list.
  if (unit == target) OnCancelCombat();
}

// Makes the enemy this skeleton's own opponent and tells it so. The combat point lies on the side
// the enemy is heading to, whereas EngageEnemy picks the opposite side, so that a helper does not
// stand where the challenger does.
void ZelosSkeleton::ChallengeEnemy(BaseUnit* enemy) {
  if (!enemy || enemy->isDead) return;
  target = enemy;
  secondaryTarget = false;
  if (auto* e = dynamic_cast<BaseEnemy*>(enemy)) e->GetChallenged(this);
  SetState(AI_STATE::ATTACK);
  combatPoint = CombatPointBeside(*enemy, Heading(enemy).x >= 0 ? 1.0f : -1.0f);
  Face(combatPoint);
  // Makes UpdateManually walk to the new combat point before the next strike, even if the skeleton
  // stood close to its last opponent.
  closeToAttack = false;
  Trigger("move");
}

void ZelosSkeleton::EngageEnemy(BaseUnit* enemy) {
  if (!enemy) return;
  target = enemy;
  secondaryTarget = true;
  SetState(AI_STATE::ATTACK);
  combatPoint = CombatPointBeside(*enemy, Heading(enemy).x >= 0 ? -1.0f : 1.0f, 0.1f);
  Face(combatPoint);
  closeToAttack = false;
  Trigger("move");
}

void ZelosSkeleton::OnCancelCombat() {
  if (health > 0) ReturnToRallyPoint();
  if (BaseUnit* t = target) {
    // Cleared before the other side is told, so if that call comes back here it finds no target
    // and the two do not call each other without end.
    target = nullptr;
    t->OnCancelCombat();
  }
  if (auto* anim = myAnim.Get()) anim->ResetTrigger("attack");
}

void ZelosSkeleton::ReturnToRallyPoint() {
  SetState(AI_STATE::RALLY);
  // Sight stays off on the way home; UpdateManually turns it on again on arrival.
  SetSight(kOffLayer);
  secondaryTarget = closeToAttack = false;
  // A swing in progress is not interrupted. StopAttack turns the skeleton homewards and starts the
  // walk when the swing is over.
  if (isAttacking) return;
  Face(rallyPoint);
  Trigger("move");
}

void ZelosSkeleton::StopAttack() {
  isAttacking = false;
  if (tempAIState != AI_STATE::RALLY) return;
  Face(rallyPoint);
  Trigger("move");
}

// One step of the state machine. RALLY walks home and then goes idle, ATTACK walks to the combat
// point and then strikes whenever it is ready, and the other states do nothing. A stun holds both
// walking and striking.
void ZelosSkeleton::UpdateManually() {
  const float step = moveSpeed * TimeManager::GetDeltaTime();
  switch (tempAIState) {
    case AI_STATE::RALLY: {
      if (isAttacking || isStun()) break;
      if (StepTowards(rallyPoint, step)) {
        SetSight(kSightLayer);
        // A move trigger still waiting would send the arrived skeleton back into its walk
        // animation.
        if (auto* anim = myAnim.Get()) anim->ResetTrigger("move");
        Trigger("idle");
        SetState(AI_STATE::NONE);
      }
      break;
    }
    case AI_STATE::ATTACK: {
      if (isStun()) break;
      if (!closeToAttack) {
        if (StepTowards(combatPoint, step)) {
          closeToAttack = true;
          // Only the challenger tells the enemy that it has arrived and turns to face it; a helper
          // keeps the direction it walked in.
          if (BaseUnit* t = target; t && !secondaryTarget) {
            if (auto* e = dynamic_cast<BaseEnemy*>(t)) e->OnTargetComeClose(this);
            Face(t->Position());
          }
          Trigger("idle");
        }
      } else if (canAttack && readyToAttack) {
        bool cast = false;
        if (!isSilent()) {
          // The first skill that is ready takes the place of the normal strike, so there is at
          // most one cast per turn.
          for (size_t i = 0; i < myOwnSkill.size() && !cast; ++i) {
            if (!CheckSkillCondition(static_cast<int>(i))) continue;
            if (myOwnSkill[i].skill) Trigger(myOwnSkill[i].skill->trigger.c_str());
            myOwnSkill[i].isReady = false;
            cast = true;
          }
        }
        readyToAttack = false;
        // attackSpeed is used as a wait, so a larger value means slower strikes, and a cast costs
        // the same wait as a strike.
        if (auto* invoke = Scheduler()) invoke->Invoke(this, &ZelosSkeleton::ReadyToAttack, attackSpeed);
        if (!cast) Trigger("attack");
      }
      BaseUnit* t = target;
      // When the enemy has lost the one it was fighting, the helper steps in as its opponent.
      if (t && secondaryTarget && !t->target) ChallengeEnemy(t);
      break;
    }
    case AI_STATE::NONE:
    case AI_STATE::DIE: break;
  }
}

bool ZelosSkeleton::CheckSkillCondition(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= myOwnSkill.size()) return false;
  return myOwnSkill[static_cast<size_t>(index)].IsReadyToCast();
}

void ZelosSkeleton::Attack() {
  BaseUnit::Attack();
  Play(AttackSound);
}

void ZelosSkeleton::HandleOnAttack(float d, DamageType t, AttackType a, BaseUnit* attacker, BaseUnit* victim) {
  BaseUnit::HandleOnAttack(d, t, a, attacker, victim);
}

void ZelosSkeleton::TakeDamage(float damage, DamageType type, AttackType attack, BaseUnit* attacker,
                               BaseUnit* victim) {
  BaseUnit::TakeDamage(damage, type, attack, attacker, victim);
  if (auto* bar = healthBarModule.Get()) {
    // The bar shows only for a wounded, living skeleton: 40 of 100 shows it, 0 or 100 hides it.
    if (health <= 0 || health >= maxHealth)
      bar->Hide();
    else
      bar->SetMinionHp(health, maxHealth);
  }
  // Real damage pauses regeneration, with WaitToRegen called 2 seconds later. The negative amounts
  // of healing do not, or each tick would block the next.
  if (damage > 0) {
    canRegen = false;
    if (auto* invoke = Scheduler()) invoke->Invoke(this, &ZelosSkeleton::WaitToRegen, 2.0f);
  }
}

void ZelosSkeleton::HandleOnGetKilled(float d, DamageType t, AttackType a, BaseUnit* attacker, BaseUnit* victim) {
  BaseUnit::HandleOnGetKilled(d, t, a, attacker, victim);
  gameObject().SetLayer(kOffLayer);
  SetSight(kOffLayer);
  SetState(AI_STATE::DIE);
  // Drops all timers of the living skeleton. PushSoldier is scheduled only after this, or it would
  // be cancelled with them and the body would stay.
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(this);
  Trigger("die");
  Play(DeadSound);
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &ZelosSkeleton::PushSoldier, 3.0f);
}

// Only switches the body off. The holder is what goes back to the pool, and a later raise wakes
// this same body again.
void ZelosSkeleton::PushSoldier() { gameObject().SetActive(false); }

std::string ZelosSkeleton::GetUnitTagKey() const { return "tower/skeleton_tag_" + std::to_string(id); }

// StartAttack and StopAttack mark the beginning and end of a swing. In between isAttacking keeps a
// retreating skeleton from walking off. Unknown messages go to the base class.
bool ZelosSkeleton::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kStart("StartAttack"), kStop("StopAttack"), kFlip("Flip");
  if (msg == kStart) {
    isAttacking = true;
  } else if (msg == kStop) {
    StopAttack();
  } else if (msg == kFlip) {
    if (auto* r = myRenderer.Get()) r->SetFlipX(!r->flipX());
  } else {
    return BaseUnit::HandleMessage(msg, arg);
  }
  return true;
}

void ZelosSkeleton::VisitFields(engine::FieldVisitor& v) {
  BaseUnit::VisitFields(v);
  v.Field("AttackSound", AttackSound.paths);
  v.Field("DeadSound", DeadSound.paths);
  v.Field("AppearSound", AppearSound.paths);
  v.Field("myDetectRange", myDetectRange);
  v.Field("healthBarModule", healthBarModule);
}
