/*
 * Runs a barracks soldier as a state machine: walking to its place, waiting, fighting, dying.
 * UpdateManually moves the current state on, the sight callbacks start and end fights, and
 * animation messages trigger casts, flips and walking on. SetState is where a state and its idle
 * timers change together, while target, secondaryTarget and closeToAttack describe the fight in
 * progress. Init begins a life, also for a pooled body, and PushSoldier ends it by pooling the
 * body and then telling the barracks. The elf variant at the end swaps in its own blows.
 */
#include "game/towers/soldiers/Soldier.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/config/units/UnitData.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/towers/barracks/BarrackTower.h"
#include "game/towers/barracks/SoldierSpawner.h"
#include "game/towers/skills/TroopSkills.h"
#include "game/units/effects/BuffEffects.h"
#include "game/units/effects/DynamicEffect.h"
#include "game/units/effects/EffectSpawner.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/enemies/EnemyParts.h"

namespace {
Invoke::IInvoke* Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }

// Measures in x and y alone; z plays no part in how far apart two points are.
float Distance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(b.x - a.x, b.y - a.y); }

// A unit that is not a BaseEnemy has no walking direction to ask for, so it counts as heading
// right.
engine::Vec3 Heading(BaseUnit* unit) {
  if (auto* enemy = dynamic_cast<BaseEnemy*>(unit)) return enemy->direction();
  return {1, 0, 0};
}

// Null counts as dead, so the combat starters need one test for both cases.
bool IsDead(const BaseUnit* unit) { return !unit || unit->isDead; }
}  // namespace

// The slot id picks the offset, so it must be set before the call. With point (2, 1), slot 0
// stands at (1.567, 1.25) and slot 2 at (2, 0.7).
void SoldierRallyModule::Rally(engine::Vec3 point) {
  switch (id) {
    case 0: rallyPoint = point + FIRST_DIFF; break;
    case 1: rallyPoint = point + SECOND_DIFF; break;
    case 2: rallyPoint = point + THIRD_DIFF; break;
    default: rallyPoint = point; break;
  }
}

void Soldier::Awake() {
  BaseUnit::Awake();
  ResolveSkills();
}

void Soldier::ResolveSkills() {
  // Awake and Init both call this; whichever runs first fills the slots, and the flag keeps the
  // other from filling them again.
  if (skillsResolved_) return;
  skillsResolved_ = true;
  Skill::TowerSkillCatalog::FillSlots(skillNames, myOwnSkill);
}

void Soldier::OnEnable() { ModuleUpdateManager::UpdateManager::Instance().Register(this); }

void Soldier::OnDisable() {
  RemoveAllEffect();
  ModuleUpdateManager::UpdateManager::Instance().Unregister(this);
  // A pending turn would schedule the next one by itself while the state is NONE, so the chain has
  // to be cut here.
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(this, &Soldier::TurnAround);
}

void Soldier::Trigger(const std::string& name) {
  if (auto* anim = myAnim.Get(); anim && !name.empty()) anim->SetTrigger(name);
}

void Soldier::SetSightLayer(int layer) {
  if (auto* sight = myDetectRange.Get()) sight->gameObject().SetLayer(layer);
}

void Soldier::SetBodyLayers(bool alive) {
  gameObject().SetLayer(alive ? kBodyLayer : kOffLayer);
  if (auto* body = myBody.Get()) body->SetLayer(alive ? kHitBodyLayer : kOffLayer);
}

// Resets what an earlier life may have left behind: skills, timers, flags, target and layers. The
// walk to the first place comes last because it builds on the reset values.
void Soldier::Init(BarrackTower* office, engine::Vec3 firstPos, int variation) {
  BaseUnit::Init();
  ResolveSkills();
  for (Skill::Skills& slot : myOwnSkill) {
    slot.isReady = true;
    // A negative level marks a slot without a usable level; HandleOnAttack tests for it before
    // reading a skill's per-level values.
    slot.level = -1;
  }
  // Cooldowns of an earlier life never reach this one.
  StopAllCoroutines();
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(this);
  myOffice = office;
  regenRate = maxRegenRate;
  // These flags are set by hand because the timers that would have restored readyToAttack and
  // canRegen were just cancelled.
  secondaryTarget = closeToAttack = false;
  readyToAttack = canRegen = true;
  target = nullptr;
  enemyInSight.clear();
  if (auto* bar = healthBarModule.Get()) bar->Hide();
  SetBodyLayers(true);
  SetSightLayer(kSightLayer);
  // The slot must be known before the next call, which uses it to choose the offset. Passing false
  // there matters for a reused body: its state may still be DIE, and a rally from the tower would
  // stop at that.
  soldierRallyModule.id = variation;
  SetNewRallyPoint(firstPos, false);
}

// Stores the unit direction and mirrors the sprite for a rightward or vertical one. From (0, 0)
// towards (3, 4) the distance is 5 and the direction (0.6, 0.8). When both points coincide the old
// direction stays, which avoids dividing by zero.
void Soldier::Face(engine::Vec3 towards) {
  const engine::Vec3 p = Position();
  const float d = Distance(p, towards);
  direction = d > 0 ? engine::Vec3{(towards.x - p.x) / d, (towards.y - p.y) / d, 0} : direction;
  mirrored_ = direction.x >= 0;
  if (auto* r = myRenderer.Get()) r->SetFlipX(mirrored_);
}

void Soldier::SetNewRallyPoint(engine::Vec3 point, bool isRallyFromTower) {
  // The place is stored before anything else, so a dying soldier still records it and a fight that
  // ends because the sight goes dark returns to the new place, not the old one.
  soldierRallyModule.Rally(point);
  if (isRallyFromTower && tempAIState == AI_STATE::DIE) return;
  SetSightLayer(kOffLayer);
  Face(soldierRallyModule.rallyPoint);
  SetState(AI_STATE::RALLY);
  Trigger("move");
}

// Leaves target alone; OnCancelCombat, which calls this, clears it afterwards and informs the
// enemy.
void Soldier::ReturnToRallyPoint() {
  SetState(AI_STATE::RALLY);
  SetSightLayer(kOffLayer);
  secondaryTarget = closeToAttack = false;
  Face(soldierRallyModule.rallyPoint);
  Trigger("move");
}

// Waiting is the state with timers: regeneration after 2 s and then every second, and a first turn
// after a random delay. Leaving it cancels regeneration, while a leftover TurnAround call checks
// the state and ends by itself.
void Soldier::SetState(AI_STATE state) {
  tempAIState = state;
  Invoke::IInvoke* invoke = Scheduler();
  if (!invoke) return;
  if (state == AI_STATE::NONE) {
    // Cancelling before scheduling keeps a second entry into NONE from running two regeneration
    // timers side by side.
    invoke->CancelInvoke(this, &Soldier::Regenation);
    invoke->InvokeRepeating(this, &Soldier::Regenation, 2.0f, 1.0f);
    invoke->CancelInvoke(this, &Soldier::TurnAround);
    invoke->Invoke(this, &Soldier::TurnAround, static_cast<float>(RandomUtils::Range(5, 11)));
  } else {
    invoke->CancelInvoke(this, &Soldier::Regenation);
  }
}

// Heals by sending itself a negative hit: a regenRate of 5 arrives as -5 damage. TakeDamage does
// not treat that as a blow, so healing never pauses further healing.
void Soldier::Regenation() {
  if (canRegen && !isDead)
    EventGetAttacked(-regenRate, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, this);
}

// Reschedules itself with a new random delay after each turn; the chain breaks on the first call
// made outside NONE.
void Soldier::TurnAround() {
  if (tempAIState != AI_STATE::NONE) return;
  Trigger("turn");
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &Soldier::TurnAround, static_cast<float>(RandomUtils::Range(5, 11)));
}

// A walking or dying soldier merely lists the enemy. A waiting one starts a fight, and one helping
// against a held enemy may switch to a newcomer.
void Soldier::OnDetectEnemyInRange(BaseUnit* unit) {
  if (!unit || unit->HasType(UnitType::FLY)) return;
  if (std::find(enemyInSight.begin(), enemyInSight.end(), unit) == enemyInSight.end()) enemyInSight.push_back(unit);
  switch (tempAIState) {
    case AI_STATE::ATTACK:
      // A helper drops its shared fight to block a newcomer that nobody holds. A soldier that is
      // already blocking stays with its enemy.
      if (secondaryTarget && !unit->target) ChallengeEnemy(unit);
      break;
    case AI_STATE::NONE:
      SetState(AI_STATE::ATTACK);
      // An enemy with a target is already held, so this soldier joins from behind; otherwise it
      // becomes the blocker.
      if (unit->target) {
        EngageEnemy(unit);
      } else {
        ChallengeEnemy(unit);
      }
      break;
    default: break;
  }
}

void Soldier::OnEnemyGetOutRange(BaseUnit* unit) {
  if (!unit || unit->HasType(UnitType::FLY)) return;
  enemyInSight.erase(std::remove(enemyInSight.begin(), enemyInSight.end(), unit), enemyInSight.end());
  // Losing sight of some other enemy leaves the current fight untouched.
  if (unit == target) OnCancelCombat();
}

// Ends the fight on both sides. A soldier without health does not start walking, but its enemy is
// still released.
void Soldier::OnCancelCombat() {
  if (health > 0) ReturnToRallyPoint();
  if (BaseUnit* t = target) {
    // Cleared before the enemy is told, so if the enemy calls back here there is no target left
    // and the two cannot call each other endlessly.
    target = nullptr;
    t->OnCancelCombat();
  }
  // An attack trigger still waiting in the animator would otherwise play during the walk back.
  if (auto* anim = myAnim.Get()) anim->ResetTrigger("attack");
}

// Makes this soldier the enemy's blocker: it tells the enemy, then walks to the combat point ahead
// of it. Arrival is handled in UpdateManually.
void Soldier::ChallengeEnemy(BaseUnit* enemy) {
  if (IsDead(enemy)) return;
  // Set before GetChallenged, because a refusal shows up as target having changed by the time that
  // call returns.
  target = enemy;
  secondaryTarget = false;
  if (auto* e = dynamic_cast<BaseEnemy*>(enemy)) e->GetChallenged(this);
  if (target != enemy) return;  // a dead enemy turned the challenge down
  SetState(AI_STATE::ATTACK);
  // An enemy heading right gives side +1, one heading left gives -1, so the soldier stands on the
  // side the enemy is walking towards.
  combatPoint = CombatPointBeside(*enemy, Heading(enemy).x >= 0 ? 1.0f : -1.0f);
  Face(combatPoint);
  closeToAttack = false;
  Trigger("move");
}

// Joins a fight someone else holds. The enemy is not told, so it keeps its own target.
void Soldier::EngageEnemy(BaseUnit* enemy) {
  if (IsDead(enemy)) return;
  target = enemy;
  secondaryTarget = true;
  SetState(AI_STATE::ATTACK);
  // The signs are the reverse of the blocker's: a right-heading enemy gives -1, which puts the
  // helper behind it.
  combatPoint = CombatPointBeside(*enemy, Heading(enemy).x >= 0 ? -1.0f : 1.0f, 0.1f);
  Face(combatPoint);
  closeToAttack = false;
  Trigger("move");
}

bool Soldier::MoveTowards(engine::Vec3 goal) {
  return StepTowards(goal, moveSpeed * GameEngine::Get().time().deltaTime());
}

// Advances the state by one frame. In ATTACK the soldier first walks to combatPoint and then
// strikes whenever its attack timer allows; in RALLY it walks home and begins to wait. NONE and
// DIE need no frame work, as timers drive them.
void Soldier::UpdateManually() {
  switch (tempAIState) {
    case AI_STATE::ATTACK: {
      if (!closeToAttack && !isStun()) {
        if (MoveTowards(combatPoint)) {
          closeToAttack = true;
          if (BaseUnit* t = target) {
            // A helper skips this report, since the enemy was never challenged by it.
            if (!secondaryTarget) {
              if (auto* e = dynamic_cast<BaseEnemy*>(t)) e->OnTargetComeClose(this);
            }
            Face(t->Position());
          }
          Trigger("idle");
        }
      } else if (closeToAttack && canAttack && readyToAttack && !isStun()) {
        // One strike is either a single skill or a normal blow. The lowest slot that passes its
        // check wins, and silence rules out skills but leaves the blow.
        bool cast = false;
        if (!isSilent()) {
          for (size_t i = 0; i < myOwnSkill.size() && !cast; ++i) {
            if (!CheckSkillCondition(static_cast<int>(i))) continue;
            Trigger(myOwnSkill[i].skill->trigger);
            // The cooldown starts with the animation; the skill's effect follows when the
            // animation's message reaches CastSkill.
            StartCooldown(static_cast<int>(i));
            cast = true;
          }
        }
        // Cast and blow share this pause, so attackSpeed is the number of seconds between strikes:
        // a larger value means slower attacks.
        readyToAttack = false;
        if (auto* invoke = Scheduler()) invoke->Invoke(this, &Soldier::ReadyToAttack, attackSpeed);
        if (!cast) {
          if (target) {
            Trigger("attack");
          } else {
            OnCancelCombat();
          }
        }
      }
      // Read again because the strike above may have cleared the target. If the enemy's blocker is
      // gone, the helper takes over and walks round to the front.
      BaseUnit* t = target;
      if (t && !t->isDead && secondaryTarget && !t->target) ChallengeEnemy(t);
      break;
    }
    case AI_STATE::RALLY:
      if (!isStun() && MoveTowards(soldierRallyModule.rallyPoint)) {
        // Enemies reported by the sight start a fight only once the state is NONE, which is set at
        // the end of this block; in RALLY they are merely listed.
        SetSightLayer(kSightLayer);
        if (auto* anim = myAnim.Get()) anim->ResetTrigger("move");
        Trigger("idle");
        SetState(AI_STATE::NONE);
      }
      break;
    default: break;
  }
}

// Unit 3 holds back its self-heal until none of it would be wasted. With maxHealth 100 and a heal
// of 30, health must be 70 or less.
bool Soldier::CheckSkillCondition(int slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= myOwnSkill.size()) return false;
  const Skill::Skills& s = myOwnSkill[static_cast<size_t>(slot)];
  if (!s.IsReadyToCast()) return false;
  if (id == 3 && slot == 0) {
    if (auto* heal = dynamic_cast<const Skill::SelfHealingSkill*>(s.skill))
      return health <= maxHealth - Skill::BaseSkill::At(heal->healAmount, s.level);
  }
  return true;
}

// Uses the slot as an index directly, so it has to be one that CheckSkillCondition has accepted.
void Soldier::StartCooldown(int slot) {
  Skill::Skills& s = myOwnSkill[static_cast<size_t>(slot)];
  s.isReady = false;
  // Owned by the soldier: deactivating it (pooling) ends the wait.
  StartCoroutine(Cooldown(slot, s.Cooldown()));
}

engine::Routine Soldier::Cooldown(int slot, float seconds) {
  co_await engine::WaitSeconds(seconds);
  // The slot is looked up again after the wait; no reference into the vector is held across it.
  myOwnSkill[static_cast<size_t>(slot)].isReady = true;
}

// Takes over the old soldier's place and role. rallyPoint already contains the slot offset, so it
// is copied and not sent through Rally again.
void Soldier::OnUpgradeFrom(Soldier& old) {
  soldierRallyModule.rallyPoint = old.soldierRallyModule.rallyPoint;
  switch (old.myState()) {
    case AI_STATE::ATTACK: {
      transform().SetPosition(old.Position());
      // A fighter needs its sight at once; a walking soldier gets it on arrival.
      SetSightLayer(kSightLayer);
      SetState(AI_STATE::ATTACK);
      BaseUnit* t = old.target;
      // The role carries over too: a helper joins from behind again, and a blocker challenges the
      // enemy in its own name.
      if (old.secondaryTarget) {
        EngageEnemy(t);
      } else {
        ChallengeEnemy(t);
      }
      break;
    }
    case AI_STATE::RALLY:
      transform().SetPosition(old.Position());
      Face(soldierRallyModule.rallyPoint);
      break;
    case AI_STATE::NONE: transform().SetPosition(old.Position()); break;
    case AI_STATE::DIE: break;
  }
}

void Soldier::OnSell() {
  if (target && !secondaryTarget) OnCancelCombat();
}

void Soldier::InitBaseTowerData(BaseUnitData* data, int up) {
  if (!data) return;
  // The id does more than choose the row's figures: CheckSkillCondition and HandleOnAttack use it
  // to pick unit-specific skill rules.
  id = data->Id;
  const int unit = data->Id;
  maxHealth = data->GetTotalHealth(unit, up);
  maxMoveSpeed = data->GetTotalMoveSpeed(unit, up);
  maxAttackSpeed = data->GetTotalAttackSpeed(unit, up);
  maxArmor = data->GetTotalArmor(unit, up);
  maxResistance = data->GetTotalResistance(unit, up);
  resistance = maxResistance;
  minDamage = data->GetTotalMinDamage(unit, up);
  maxDamage = data->GetTotalMaxDamage(unit, up);
  minRangedDamage = data->GetTotalMinRangeDamage(unit, up);
  maxRangedDamage = data->GetTotalMaxRangeDamage(unit, up);
  maxAttackRange = data->GetTotalAttackRange(unit, up);
  // The cast drops the fraction, so a crit chance of 12.7 becomes 12.
  maxCritChance = static_cast<int>(data->GetTotalCritChance(unit, up));
  maxCritDamage = data->GetTotalCritDamage(unit, up);
  maxRegenRate = data->GetTotalRegenRate(unit, up);
}

void Soldier::TakeDamage(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim) {
  BaseUnit::TakeDamage(damage, type, attack, attacker, victim);
  if (auto* bar = healthBarModule.Get()) bar->SetMinionHp(health, maxHealth);
  // Each real hit restarts the pause. Hits at 0 s and 1.5 s let regeneration resume at 3.5 s, not
  // at 2 s. Heals arrive as negative damage and skip this.
  if (damage > 0) {
    canRegen = false;
    if (auto* invoke = Scheduler()) {
      invoke->CancelInvoke(this, &Soldier::WaitToRegen);
      invoke->Invoke(this, &Soldier::WaitToRegen, kRegenPause);
    }
  }
}

// lifeSteal is a fraction here: 0.2 of a 50 damage blow becomes a hit of -10 on the soldier
// itself, which heals it.
void Soldier::HandleOnDealDamage(float damage, DamageType, AttackType, BaseUnit*, BaseUnit*) {
  if (lifeSteal <= 0 || isDead) return;
  TakeDamage(-lifeSteal * damage, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, this);
  BaseEffect* effect = EffectSpawner::Instance ? EffectSpawner::Instance->GetEffect(kLifeStealEffect) : nullptr;
  if (auto* glow = dynamic_cast<DynamicEffect*>(effect)) {
    glow->SetData(attackSpeed * 0, Position(), this, 1);
    glow->Init();
  } else if (effect) {
    // An effect of another kind cannot be started here, so it goes back to the spawner.
    EffectSpawner::Instance->PushEffect(effect);
  }
}

void Soldier::HandleOnAttack(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim) {
  BaseUnit::HandleOnAttack(damage, type, attack, attacker, victim);
  // Unit 4 adds magic damage from its second slot, so that slot has to exist.
  if (id != 4 || !victim || myOwnSkill.size() < 2) return;
  const Skill::Skills& s = myOwnSkill[1];
  auto* bonus = dynamic_cast<const Skill::MagicBonusDamageSkill*>(s.skill);
  if (!bonus || s.level < 0) return;
  // Based on the victim's maximum armor, not its current value: 40 armor at 50 percent adds 20
  // magic damage.
  const float extra = victim->maxArmor * Skill::BaseSkill::At(bonus->armorPercent, s.level) / 100.0f;
  victim->EventGetAttacked(extra, DamageType::MAGIC, AttackType::MELEE, this, victim);
}

void Soldier::Attack() {
  BaseUnit::Attack();
  PlayAttackSound();
}

void Soldier::PlayAttackSound() {
  if (SoundManager::Instance) SoundManager::Instance->PlayBarrackCast();
}

void Soldier::HandleOnGetKilled(float damage, DamageType type, AttackType attack, BaseUnit* attacker,
                                BaseUnit* victim) {
  BaseUnit::HandleOnGetKilled(damage, type, attack, attacker, victim);
  SetBodyLayers(false);
  SetSightLayer(kOffLayer);
  SetState(AI_STATE::DIE);
  // Clears every timer of this life, so the removal below has to be scheduled after it or it would
  // be cancelled as well.
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(this);
  Trigger("die");
  if (SoundManager::Instance) SoundManager::Instance->PlayBarrackDie();
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &Soldier::PushSoldier, kClearAfter);
}

void Soldier::PushSoldier() {
  StopAllCoroutines();
  // Loops over a copy, because an effect being removed may take itself out of myEffects.
  std::vector<DynamicEffect*> effects = myEffects;
  for (DynamicEffect* e : effects) e->OnGetRemove();
  gameObject().SetActive(false);
  // The body goes back to the pool first, so the barracks retraining at this very call
  // takes it instead of making a new object; its last life's handles go stale.
  BarrackTower* office = myOffice;
  if (SoldierSpawner* pool = SoldierSpawner::Instance) {
    gameObject().BeginNewLife();
    pool->PushSoldier(this);
  }
  if (office) office->OnSoldierGetKilled(this);
}

// A soldier stunned on its way to an enemy gives up the fight, while one already in place keeps
// it. The idle trigger follows the cancel because that one has just asked for walking;
// OnStunExpired starts the walk again.
void Soldier::OnStunned() {
  if (tempAIState == AI_STATE::ATTACK && !closeToAttack) {
    OnCancelCombat();
    Trigger("idle");
  }
}

void Soldier::OnStunExpired() {
  if (tempAIState == AI_STATE::RALLY) Trigger("move");
}

void Soldier::CastSkill(int slot, bool berserk) {
  if (slot < 0 || static_cast<size_t>(slot) >= myOwnSkill.size()) return;
  Skill::Skills& s = myOwnSkill[static_cast<size_t>(slot)];
  if (s.skill) s.skill->PlaySkill(s.level, this);
  if (berserk)
    if (auto* anim = myAnim.Get()) anim->SetBool("berserk", true);
}

// Turns the picture alone; direction keeps its value until the next Face.
void Soldier::Flip() {
  mirrored_ = !mirrored_;
  if (auto* r = myRenderer.Get()) r->SetFlipX(mirrored_);
}

// Sent by the attack animation. If the fight ended during the swing, the soldier turns home and
// resumes its walk animation.
void Soldier::StopAttack() {
  if (tempAIState != AI_STATE::RALLY) return;
  Face(soldierRallyModule.rallyPoint);
  Trigger("move");
}

// Maps animation messages to methods: heal and berserk use slot 0, buff uses slot 1. StartAttack
// is accepted without any action, and unknown messages go to the base class.
bool Soldier::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kHeal("CastSkillHeal"), kBuff("CastSkillBuff"), kBerserk("CastSkillBerserk"),
      kFlip("Flip"), kStart("StartAttack"), kStop("StopAttack"), kReady("ReadyToAttack");
  if (msg == kHeal) {
    CastSkill(0, false);
  } else if (msg == kBuff) {
    CastSkill(1, false);
  } else if (msg == kBerserk) {
    CastSkill(0, true);
  } else if (msg == kFlip) {
    Flip();
  } else if (msg == kStop) {
    StopAttack();
  } else if (msg == kReady) {
    ReadyToAttack();
  } else if (msg != kStart) {
    return BaseUnit::HandleMessage(msg, arg);
  }
  return true;
}

void Soldier::VisitFields(engine::FieldVisitor& v) {
  BaseUnit::VisitFields(v);
  v.Field("myDetectRange", myDetectRange);
  v.Field("healthBarModule", healthBarModule);
  v.Field("myBody", myBody);
  // The stored field named myOwnSkill fills skillNames; the slots themselves are built from those
  // names in ResolveSkills.
  v.Field("myOwnSkill", skillNames);
}

// ---- ElfWarrior ----

void ElfWarrior::Attack() {
  if (BaseUnit* t = target) {
    // A roll below zero is raised to zero so that a blow cannot heal. A roll of 16 lands as 8.
    const float roll = std::max(0.0f, RandomUtils::Range(minDamage, maxDamage));
    EventAttack(roll * 0.5f, DamageType::PHYSICS, AttackType::MELEE, this, t);
  }
  PlayAttackSound();
}

// Strikes with the full roll, then starts a bleed with the first slot's duration and damage for
// its level, provided the victim survived the blow.
void ElfWarrior::BleedAttack() {
  if (BaseUnit* t = target) {
    const float roll = std::max(0.0f, RandomUtils::Range(minDamage, maxDamage));
    EventAttack(roll, damageType, AttackType::MELEE, this, t);
    const Skill::Skills* slot = myOwnSkill.empty() ? nullptr : &myOwnSkill[0];
    auto* bleed = slot ? dynamic_cast<const Skill::BleedSkill*>(slot->skill) : nullptr;
    if (bleed && !t->isDead && EffectSpawner::Instance) {
      BaseEffect* effect = EffectSpawner::Instance->GetEffect(kBleedEffect);
      if (auto* b = dynamic_cast<BleedEffect*>(effect)) {
        b->SetData(Skill::BaseSkill::At(bleed->duration, slot->level), t->Position(), t, 1,
                   Skill::BaseSkill::At(bleed->damage, slot->level));
        b->Init();
      } else if (effect) {
        EffectSpawner::Instance->PushEffect(effect);
      }
    }
  }
  PlayAttackSound();
}

std::string ElfWarrior::GetUnitTagKey() const { return "tower/soldier_tag_" + std::to_string(id); }

bool ElfWarrior::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kBleed("BleedAttack");
  // Handles its own message first and leaves the others to the soldier's table.
  if (msg != kBleed) return Soldier::HandleMessage(msg, arg);
  BleedAttack();
  return true;
}
