/*
 * Runs a hero as a state machine on top of BaseUnit: UpdateManually drives it, and myState selects
 * idling, walking, fighting, resting or waiting for revival. The work is spread over modules
 * reached through handles, each null-checked, so a hero without one still runs. OnCancelCombat is
 * the common way out of a fight: it clears the target and raises the flags that let a new one
 * begin. Two parked requests, skillActiveReady and MoveReady, hold a skill or an order until a
 * walk or a stun is over. Dead and Revive close the circle, and Revive goes back through InitHero
 * without reloading data.
 */
#include "game/heroes/base/BaseHero.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/flow/HeroUtils.h"
#include "game/battle/hud/HeroButton.h"
#include "game/battle/hud/UIManager.h"
#include "game/config/names/GameConstants.h"
#include "game/config/tables/BaseData.h"
#include "game/config/units/HeroData.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/ServiceHooks.h"
#include "game/foundation/events/EventDispatcher.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/platform/LockScene.h"
#include "game/heroes/data/BaseHeroDataModule.h"
#include "game/heroes/modules/BaseHeroAttackModule.h"
#include "game/heroes/modules/BaseHeroMovementModule.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Info.h"
#include "game/units/effects/BaseEffect.h"
#include "game/units/effects/DynamicEffect.h"
#include "game/units/effects/EffectSpawner.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/sensors/RangeUnit.h"

namespace {
constexpr int kLifeStealEffect = BaseHero::kLifeStealEffect;
// Stands in for the stun length when the given time is 0 or less.
constexpr float kStunFallback = 10.0f;
// Added to the stun length so that a stun ending on time is gone before the watchdog looks: a stun
// of 2 s is checked after 2.2 s.
constexpr float kStunGrace = 0.2f;

// Ties z to a tenth of y, so y = 5 gives z = 0.5. Skill points and orders pass through it too,
// which puts them on the same slope as the hero.
engine::Vec3 Depth(engine::Vec3 p) { return {p.x, p.y, p.y / 10}; }

float Distance(engine::Vec3 a, engine::Vec3 b) {
  const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Scheduling and cancelling both build their action here, so they name the same hero and method.
Invoke::Action ReadyAction(BaseHero* hero) { return Invoke::Action(hero, &BaseHero::OnReadyAttack); }
}  // namespace

// Members left out of this list are not copied; they start from their own defaults. A new setting
// or module handle has to be added here to reach copies of the hero, while state belonging to one
// running hero stays out.
BaseHero::BaseHero(const BaseHero& other)
    : engine::ComponentT<BaseHero, BaseUnit>(other),
      timeCooldownRally(other.timeCooldownRally),
      timeRevive(other.timeRevive),
      moveSpeedFast(other.moveSpeedFast),
      limitMoveFast(other.limitMoveFast),
      level(other.level),
      exp(other.exp),
      exp_up_level(other.exp_up_level),
      selectedColor(other.selectedColor),
      healthBarBg(other.healthBarBg),
      healthBar(other.healthBar),
      aura(other.aura),
      graveGo(other.graveGo),
      rebornEffect(other.rebornEffect),
      soundModule(other.soundModule),
      movementModule(other.movementModule),
      animationModule(other.animationModule),
      dataModule(other.dataModule),
      skillModule(other.skillModule),
      attackModule(other.attackModule) {}

// ---- creation, enable, the battle tick ----

void BaseHero::Awake() {
  BaseUnit::Awake();
  OnTakeDamage.Add(CombatEvent::Listener(this, MethodId::Named("HeroHurtSound"),
                                         [this](float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
                                           PlaySound(SoundType::TAKEDAMAGE);
                                         }));
  OnGetKilled.Add(CombatEvent::Listener(this, MethodId::Named("HeroDieSound"),
                                        [this](float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
                                          PlaySound(SoundType::DIE);
                                        }));
  // The melee sensor is wired here, while the ranged one waits for InitHero, which also sets its
  // radius from maxAttackRange.
  if (BaseHeroAttackModule* attack = attackModule.Get()) {
    if (RangeUnit* melee = attack->myDetectAttack.Get()) {
      melee->EnemyInRange.Add(this, &BaseHero::OnMeleeEnter);
      melee->EnemyOutRange.Add(this, &BaseHero::OnMeleeExit);
    }
  }
}

void BaseHero::OnEnable() { ModuleUpdateManager::UpdateManager::Instance().Register(this); }

void BaseHero::OnDisable() { ModuleUpdateManager::UpdateManager::Instance().Unregister(this); }

void BaseHero::UpdateManually() {
  // A dead hero passes this gate even when stunned; otherwise the revive countdown would stand
  // still for as long as the stun flag stayed up.
  if (isStun() && !isDead) return;
  switch (myState) {
    case StateUnit::IDLE: {
      CheckMoveToRallyPoint();
      HeroAnimationModuleBase* anim = animationModule.Get();
      static const int kIdleTag = engine::AnimatorHash("idle");
      const bool idleShown = anim ? anim->InfoIsTagHash(kIdleTag) : true;
      // CheckMoveToRallyPoint may just have moved the hero to another state, so IDLE is tested
      // again. The search for enemies also waits until the idle animation shows; without an
      // animation module it counts as shown.
      if (idleShown && myState == StateUnit::IDLE) CheckCanListenAttack();
      break;
    }
    case StateUnit::RALLY: UpdateRally(); break;
    case StateUnit::ATTACK: UpdateAttack(); break;
    case StateUnit::DIE: UpdateRevive(); break;
    case StateUnit::MOVE: CheckCanListenAttack(); break;
    case StateUnit::SKILL:
    case StateUnit::NONE: break;
  }
}

// ---- spawn and new lives ----

void BaseHero::InitHero(bool isFirst) {
  // The first call loads the data and wires events and buttons; a revival passes false and only
  // resets the hero. Listeners of OnHeroInit run on both paths, after the reset.
  BaseHeroAttackModule* attack = attackModule.Get();
  if (isFirst) {
    auto row = Data::BaseData::Instance().GetLocalData<BaseHeroData>(LocalDataType::Hero, id);
    if (BaseHeroDataModule* data = dataModule.Get()) data->LoadBaseData(id, *this, row);
    if (HeroSkillModuleBase* skills = skillModule.Get()) skills->LoadSkill();
    if (BaseHeroDataModule* data = dataModule.Get()) data->LoadSkillData(id, *this, row);
    // SetEvent
    RangeUnit* ranged = attack ? attack->myDetectRange.Get() : nullptr;
    // Read after the loads above, which are handed this hero to fill in; before them
    // maxAttackRange could be out of date.
    if (ranged)
      if (auto* circle = ranged->myCircle.Get()) circle->SetRadius(maxAttackRange);
    // Removing before adding keeps a single subscription if the first-time setup runs again; two
    // would heal twice per hit.
    OnHeroDealDamageAttack.Remove(this, &BaseHero::HandleOnHeroDealDamageAttack);
    OnHeroDealDamageAttack.Add(this, &BaseHero::HandleOnHeroDealDamageAttack);
    const float rowSpeed = row ? row->moveSpeed : 0;
    // Keeps the walk animation in step with the real speed: a row speed of 2 raised to 3 plays it
    // at 1.5. A missing row or a speed of 0 leaves the value alone and avoids a division by zero.
    if (rowSpeed > 0) MoveAnimationSpeed = maxMoveSpeed / rowSpeed;
    UpdateAttackAnimationSpeed();
    if (ranged) {
      // Clear drops every listener of these two events, not just the hero's, so anything else that
      // listens to the ranged sensor must subscribe after this.
      ranged->EnemyInRange.Clear();
      ranged->EnemyOutRange.Clear();
      ranged->EnemyInRange.Add(this, &BaseHero::OnRangeEnter);
      ranged->EnemyOutRange.Add(this, &BaseHero::OnRangeExit);
    }
    if (Gameplay::HeroButton* button = HeroButtonUI()) {
      button->Init();
      if (Gameplay::SkillButton* skill = SkillButtonUI()) {
        HeroSkillModuleBase* skills = skillModule.Get();
        IHeroSkill* current = skills ? skills->CurrentSkill() : nullptr;
        // Level 0 already counts as usable; a negative level or no current skill turns the button
        // off.
        skill->SetCanSkill(current && current->SkillLevel() >= 0);
      }
    }
    if (BaseHeroMovementModule* move = movementModule.Get())
      if (auto* game = Gameplay::GameController::Instance) move->SetLimitMap(game->limitWidth, game->limitHeight);
    initialised_ = true;
  }
  Init();
  OnHeroInit.Invoke();
}

void BaseHero::Init() {
  BaseUnit::Init();
  // The live passives take back what they put on last: a fresh life starts
  // from the stats that hold only the loaded bonus.
  BaseHeroDataModule* data = dataModule.Get();
  liveStats.attackSpeedBonus = data ? data->LoadedAttackSpeedBonus() : 0;
  transform().SetPosition(Depth(Position()));
  if (BaseHeroMovementModule* move = movementModule.Get()) {
    move->StopMoveIgnoreCallback();  // a new life starts standing (a pooled hero may have been walking)
    // Both points become the present position, so the hero does not set off for a spot left over
    // from his last life.
    move->SetNextPoint(Position());
    move->SetRallyPoint(Position());
    move->timeRallyCurrent = 0;
    move->CheckMoveBack = true;
    move->CanControl = true;
    move->MoveReady = false;
  }
  myState = StateUnit::IDLE;
  if (BaseHeroAttackModule* attack = attackModule.Get()) {
    attack->ReadyToAttack = true;
    attack->IsAttack = false;
    attack->CanListenAttack = true;
  }
  canAttack = true;
  if (HeroSkillModuleBase* skills = skillModule.Get()) {
    skills->canSkill = true;
    skills->IsPlaySkillFinish = true;
    skills->skillActiveReady = false;
  }
  // Undoes what Dead did to the layers of the sensors and of the hero himself.
  SetDetectRange(true);
  SetLayerHero(true);
  SetHealth(maxHealth, 0);
  transform().SetPosition(Depth(Position()));
  // A death trigger still waiting in the animator could otherwise play over the new life's idle.
  ResetTriggerAnim("die0");
  SetTriggerAnim("idle0");
  if (auto* bg = healthBarBg.Get()) bg->SetActive(true);
  if (auto* a = aura.Get()) a->SetActive(true);
  if (auto* g = graveGo.Get()) g->SetActive(false);
  // A negative id means the hero has no rebirth effect.
  if (rebornEffect >= 0 && EffectSpawner::Instance) {
    if (BaseEffect* effect = EffectSpawner::Instance->GetEffect(rebornEffect)) {
      effect->SetPosition(Position());
      effect->Init();
    }
  }
  if (auto* r = myRenderer.Get()) r->SetEnabled(true);
}

// ---- combat chain overrides ----

void BaseHero::HandleOnGetKilled(float d, DamageType t, AttackType a, BaseUnit* attacker, BaseUnit* victim) {
  // The base handler runs first, while the fight is still in place; Dead then clears the target.
  BaseUnit::HandleOnGetKilled(d, t, a, attacker, victim);
  Dead();
}

void BaseHero::TakeDamage(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim) {
  BaseUnit::TakeDamage(damage, type, attack, attacker, victim);
  SetHealth(health, 0);
  // Only a hero resting in RALLY without ranged damage goes after whoever hit him. Healing arrives
  // as negative damage, as life steal sends it, and stops here.
  if (myState != StateUnit::RALLY || !(damage > 0) || minRangedDamage > 0) return;
  BaseHeroMovementModule* move = movementModule.Get();
  BaseHeroAttackModule* fight = attackModule.Get();
  if (!move) return;
  // The same timer paces regeneration in UpdateRally, so a hit also puts off the next heal.
  move->timeRallyCurrent = 0;
  RangeUnit* melee = fight ? fight->myDetectAttack.Get() : nullptr;
  // With an enemy already in the melee sensor there is no need to walk out to the attacker.
  if (melee && !melee->list.empty()) return;
  if (!attacker || BaseHeroAttackModule::OutsideMap(attacker->Position())) return;
  move->SetNextPoint(fight ? fight->GetPointEnemyAttack(attacker) : attacker->Position());
  Move(move->NextPoint, HeroMoveType::NOT_AI);
}

void BaseHero::Attack() {
  BaseUnit::Attack();
  PlaySound(SoundType::ATTACK);
  OnHeroDealDamageAttack.Invoke();
}

// Ends the fight but does not stop a walk; callers that need the hero to stand stop the movement
// themselves. It leaves him in IDLE, so a caller that wants another state, as OnMeleeEnter and
// Dead do, must set it afterwards.
void BaseHero::OnCancelCombat() {
  BaseHeroAttackModule* attack = attackModule.Get();
  // Let go first: a partner whose own cancel calls back then finds no fight to end.
  BaseUnit* partner = target;
  target = nullptr;
  // Only a melee partner who fights this hero or nobody is told. An enemy busy with another unit
  // keeps that fight.
  if (attack && attack->AttackTypeUnit == AttackType::MELEE && partner &&
      (!partner->target || partner->target == this))
    partner->OnCancelCombat();
  canAttack = true;
  if (attack) {
    attack->IsSecondTarget = false;
    attack->IsAttack = false;
    attack->CanListenAttack = true;
  }
  if (BaseHeroMovementModule* move = movementModule.Get()) {
    move->timeRallyCurrent = 0;
    move->CheckMoveBack = true;
  }
  myState = StateUnit::IDLE;
}

void BaseHero::SelectUnit() {
  auto* ui = Gameplay::UIManager::Instance;
  if (ui && ui->isLock) return;
  EventManager::OnSelectUnit(this);
  heroSelected_.Invoke();
}

// Extends the current walk in a straight line: direction (1, 0, 0), moveSpeed 2 and 0.5 s give a
// point one unit to the right. In any state other than MOVE the answer is the present position.
engine::Vec3 BaseHero::GetFuturePosition(float time) {
  BaseHeroMovementModule* move = movementModule.Get();
  if (myState != StateUnit::MOVE || !move) return Position();
  const engine::Vec3 p = Position();
  return {p.x + move->direction.x * moveSpeed * time, p.y + move->direction.y * moveSpeed * time,
          p.z + move->direction.z * moveSpeed * time};
}

std::string BaseHero::GetUnitTagKey() const { return "hero/hero_tag_" + std::to_string(id); }

// ---- sounds, moves ----

void BaseHero::PlaySound(SoundType type, int index) {
  if (HeroSoundModuleBase* sound = soundModule.Get()) sound->PlaySound(type, index);
}

void BaseHero::PlaySkillSound(int skillIndex, int index) {
  // Skill indexes 0 to 3 are added to SKILL0, so the four skill sounds must stay consecutive in
  // SoundType.
  if (skillIndex < 0 || skillIndex > 3) return;
  PlaySound(static_cast<SoundType>(static_cast<int>(SoundType::SKILL0) + skillIndex), index);
}

void BaseHero::PlayDieSound() { PlaySound(SoundType::DIE); }

// Player orders and walks into skill range pass AI; the hero's own walks, to an enemy or back to
// rest, pass NOT_AI.
void BaseHero::Move(engine::Vec3 position, HeroMoveType isAI) {
  heroMoveType = isAI;
  BaseHeroMovementModule* move = movementModule.Get();
  if (!move) return;
  // The old walk ends without its callback, because its arrival handler would set IDLE and could
  // fire a parked skill in the middle of the new walk.
  move->StopMoveIgnoreCallback();
  SetTriggerAnim("move0");
  move->Move(position, moveSpeed, isAI, [this](engine::Vec3 p) { HandleOnMoveComplete(p); });
  move->timeRallyCurrent = 0;
  myState = StateUnit::MOVE;
}

// With an animation module the arrival is finished from its callback, so myState stays MOVE until
// then; without one it is finished at once.
void BaseHero::HandleOnMoveComplete(engine::Vec3) {
  static const int kIdle0 = engine::AnimatorHash("idle0");
  static const int kIdleTag = engine::AnimatorHash("idle");
  if (HeroAnimationModuleBase* anim = animationModule.Get()) {
    anim->SetTriggerAnimation(kIdle0, [this] { HandleOnMoveAnimationComplete(); }, kIdleTag,
                              HeroAnimationModuleBase::DEFAULT_TIMEOUT);
    return;
  }
  SetTriggerAnim("idle0");
  HandleOnMoveAnimationComplete();
}

void BaseHero::HandleOnMoveAnimationComplete() {
  if (target) FaceTo(target->Position());
  myState = StateUnit::IDLE;
  canAttack = true;
  if (BaseHeroMovementModule* move = movementModule.Get()) {
    move->moveType = MoveType::NORMAL;
    move->CheckMoveBack = true;
    move->timeRallyCurrent = 0;
  }
  if (BaseHeroAttackModule* attack = attackModule.Get()) attack->CanListenAttack = true;
  HeroSkillModuleBase* skills = skillModule.Get();
  // Second half of Skill's out-of-range path: the walk is over, so the parked skill plays at the
  // stored NextPoint. The flag is lowered first so that it plays once.
  if (!isDead && skills && skills->skillActiveReady) {
    skills->skillActiveReady = false;
    PlaySkillActive(skills->NextPoint, {});
  }
}

// ---- death, revival, experience ----

void BaseHero::Dead() {
  // Must come before the lines below: it sets IDLE, canAttack and the listening flags, and DIE has
  // to be the state that remains.
  OnCancelCombat();
  isDead = true;
  SetDetectRange(false);
  SetLayerHero(false);
  timeReviveCurrent = timeRevive;
  if (BaseHeroMovementModule* move = movementModule.Get()) {
    move->MoveReady = false;
    // An arrival callback here would put the dead hero in IDLE, and UpdateRevive runs only in DIE.
    move->StopMoveIgnoreCallback();
    move->CanControl = false;
  }
  if (HeroSkillModuleBase* skills = skillModule.Get()) skills->skillActiveReady = false;
  if (HeroAnimationModuleBase* anim = animationModule.Get()) anim->StopAnimation();
  myState = StateUnit::DIE;
  SetHealth(0, 0);
  SetTriggerAnim("die0");
  // A copy's death is not announced as a hero's death.
  if (!isCopy) EventManager::OnKillAnHero(this);
  if (Gameplay::HeroButton* button = HeroButtonUI()) button->UpdateDead(timeRevive);
  if (Gameplay::SkillButton* skill = SkillButtonUI()) skill->UpdateDead(timeRevive);
  if (auto* a = aura.Get()) a->SetActive(false);
  if (Invoke::IInvoke* invoke = Invoke::InvokeProxy::Iinvoke())
    invoke->Invoke(this, Invoke::Action(this, &BaseHero::ShowGrave), kGraveDelay);
}

void BaseHero::ShowGrave() {
  // The call comes kGraveDelay after death, and the hero may have been revived in between.
  if (!isDead) return;
  if (auto* g = graveGo.Get()) g->SetActive(true);
}

// The timer is tested before it is reduced, so the tick that brings it to zero or below still
// returns and the next one revives.
void BaseHero::UpdateRevive() {
  if (timeReviveCurrent > 0) {
    timeReviveCurrent -= engine().time().deltaTime();
    return;
  }
  Revive();
}

void BaseHero::Revive() {
  if (!isDead) return;
  timeReviveCurrent = 0;
  // false skips the loading: the stats from the first spawn are kept and only the life is reset.
  InitHero(false);
  if (Gameplay::HeroButton* button = HeroButtonUI()) button->UpdateDead(0);
  if (Gameplay::SkillButton* skill = SkillButtonUI()) skill->UpdateDead(0);
}

// With upExp true the kill's experience is added before the level check; with false only the check
// runs, which is how the recursion below climbs further levels.
void BaseHero::SetExpEnemyKill(BaseUnit* enemy, bool upExp) {
  // A hero parked in the pool (a guardian whose stay ended) earns nothing,
  // whatever his sensor last held.
  if (isDead || expClosed_ || isCopy || !gameObject().activeInHierarchy()) return;
  // A cap of 0, also used when there is no LockScene, means no level limit.
  const int cap = LockScene::Instance ? LockScene::Instance->LimitMaxLevelHero : 0;
  if (upExp) {
    if (cap > 0 && level >= cap) return;
    auto* killed = dynamic_cast<BaseEnemy*>(enemy);
    if (killed) exp += static_cast<float>(killed->expGain);
  }
  // exp is never reduced on a level-up, so the thresholds are running totals. The comparison is
  // strict: 100 exp against a threshold of 100 does not level up.
  if (exp > exp_up_level && (cap <= 0 || level < cap)) {
    ++level;
    exp_up_level = static_cast<float>(HeroUtils::GetExpHeroUpLevel(level));
    // One large gain can pass several thresholds. With 250 exp and thresholds of 100, 200 and 400,
    // this call takes the first level and the inner call the second. The inner call finishes
    // first, so both events carry the final level.
    if (exp_up_level < exp && (cap <= 0 || level < cap)) SetExpEnemyKill(enemy, false);
    SetHealth(maxHealth, 0);
    if (Gameplay::HeroButton* button = HeroButtonUI()) button->UpdateExpUpLevel();
    if (const Data::HeroItem* stored = BaseUser::Instance().InfoData().GetHeroItem(id)) {
      Data::HeroItem record(id, static_cast<int>(ItemType::Hero));
      // The record pairs the profile's stored Exp with the level reached in this battle; battle
      // experience is not written into it.
      record.Exp = stored->Exp;
      record.Level = level;
      EventDispatcherExtension::PostEvent(this, EventID::HERO_LEVEL_UP, std::any(record));
    }
  }
  onExpChange_.Invoke();
}

// ---- layers, health ----

void BaseHero::SetDetectRange(bool on) {
  BaseHeroAttackModule* attack = attackModule.Get();
  if (!attack) return;
  const int layer = on ? kLayerSensor : kLayerGone;
  if (RangeUnit* melee = attack->myDetectAttack.Get()) melee->gameObject().SetLayer(layer);
  if (RangeUnit* ranged = attack->myDetectRange.Get()) ranged->gameObject().SetLayer(layer);
}

void BaseHero::SetLayerHero(bool on) { gameObject().SetLayer(on ? kLayerAlive : kLayerGone); }

// Stores the value as given, without clamping. A positive offset is announced as negative damage,
// 5 becoming -5; the calls in this class pass 0 and so raise no event. At 0 health the bar is
// hidden instead of being refilled.
void BaseHero::SetHealth(float value, float offset) {
  health = value;
  if (offset > 0) OnTakeDamage.Invoke(-offset, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, this);
  if (auto* bg = healthBarBg.Get()) bg->SetActive(health > 0);
  if (health > 0)
    if (auto* bar = healthBar.Get()) bar->SetFillAmount(maxHealth > 0 ? health / maxHealth : 0);
  if (Gameplay::HeroButton* button = HeroButtonUI()) button->UpdateHealthUI(HealthFraction());
}

// ---- the state machine's steps ----

void BaseHero::CheckCanListenAttack() {
  BaseHeroAttackModule* attack = attackModule.Get();
  if (!attack || !attack->CanListenAttack) return;
  // The flag allows one look per raising, so the search does not repeat on every tick.
  // OnCancelCombat, an arrival, a new life or a failed melee search raises it again.
  attack->CanListenAttack = false;
  HeroSkillModuleBase* skills = skillModule.Get();
  if (attack->ListenAttack(canAttack, isDead, skills ? skills->IsPlaySkillFinish : true, myState))
    myState = StateUnit::ATTACK;
}

void BaseHero::CheckMoveToRallyPoint() {
  if (isDead) myState = StateUnit::DIE;
  BaseHeroMovementModule* move = movementModule.Get();
  HeroSkillModuleBase* skills = skillModule.Get();
  // A parked order, a parked skill or a live target holds the idle timer, so the hero neither
  // drifts back nor starts to rest while something is pending.
  if (!move || move->MoveReady || (skills && skills->skillActiveReady) || target) return;
  move->timeRallyCurrent += engine().time().deltaTime();
  // Two stages share one timer. With timeCooldownRally at 3, the hero tries once to walk back
  // after 1 s and goes to RALLY after 3 s; if the walk starts, Move sets the timer back to 0.
  if (timeCooldownRally <= move->timeRallyCurrent) {
    myState = StateUnit::RALLY;
    canAttack = true;
    move->CheckMoveBack = true;
    move->timeRallyCurrent = 0;
    SetTriggerAnim("idle0");
  } else if (move->timeRallyCurrent >= 1.0f) {
    canAttack = true;
    CheckMoveBack();
  }
}

void BaseHero::CheckMoveBack() {
  BaseHeroMovementModule* move = movementModule.Get();
  if (!move || !move->CheckMoveBack) return;
  // Lowered even when no walk follows, so the attempt is made once until a cancelled fight, an
  // arrival or entering RALLY raises it again.
  move->CheckMoveBack = false;
  if (move->CheckCanMoveBack() && !isDead) Move(move->RallyPoint, HeroMoveType::NOT_AI);
}

void BaseHero::UpdateRally() {
  BaseHeroAttackModule* attack = attackModule.Get();
  if (attack && attack->CanListenAttack)
    CheckCanListenAttack();
  else
    CheckMoveBack();
  const float dt = engine().time().deltaTime();
  if (timeRandomIdleCurrent > 0) {
    timeRandomIdleCurrent -= dt;
  } else {
    timeRandomIdleCurrent = RandomUtils::Range(10.0f, 15.0f);
    SetTriggerAnim("idle1");
  }
  BaseHeroMovementModule* move = movementModule.Get();
  if (!move || !(health < maxHealth)) return;
  // In RALLY the timer counts regeneration. It starts at 0 and falls back to 1 after each heal, so
  // the first comes after just over 2 s and later ones about every second. At full health it
  // stands still.
  if (move->timeRallyCurrent > 2.0f) {
    move->timeRallyCurrent = 1.0f;
    OnTakeDamage.Invoke(-regenRate, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, this);
  } else {
    move->timeRallyCurrent += dt;
  }
}

// ---- fighting ----

void BaseHero::OnMeleeEnter(BaseUnit*) {
  BaseHeroAttackModule* attack = attackModule.Get();
  if (!attack) return;
  // A hero already busy with a living melee target ignores newcomers; one who is shooting can be
  // drawn into melee.
  const bool inMelee = (myState == StateUnit::ATTACK || myState == StateUnit::MOVE) &&
                       attack->AttackTypeUnit == AttackType::MELEE && target && !target->isDead;
  if (inMelee) return;
  HeroSkillModuleBase* skills = skillModule.Get();
  if (attack->ListenAttack(canAttack, isDead, skills ? skills->IsPlaySkillFinish : true, myState)) {
    // Drops the old fight first. Since this sets IDLE, ATTACK is assigned after it.
    OnCancelCombat();
    myState = StateUnit::ATTACK;
  }
}

void BaseHero::OnMeleeExit(BaseUnit* unit) {
  BaseHeroAttackModule* attack = attackModule.Get();
  // Other enemies leaving the sensor do not matter; the fight ends only when the current target
  // does.
  if (attack && unit && unit == target && attack->AttackTypeUnit == AttackType::MELEE) OnCancelCombat();
}

void BaseHero::OnRangeEnter(BaseUnit*) {
  BaseHeroAttackModule* attack = attackModule.Get();
  // Unlike the melee sensor, this one never interrupts a fight that already has a target.
  if (!attack || (target && myState == StateUnit::ATTACK)) return;
  HeroSkillModuleBase* skills = skillModule.Get();
  if (attack->ListenAttack(canAttack, isDead, skills ? skills->IsPlaySkillFinish : true, myState))
    myState = StateUnit::ATTACK;
}

void BaseHero::OnRangeExit(BaseUnit* unit) {
  BaseHeroAttackModule* attack = attackModule.Get();
  if (attack && myState == StateUnit::ATTACK && unit && unit == target &&
      attack->AttackTypeUnit == AttackType::RANGED)
    OnCancelCombat();
}

bool BaseHero::CheckCanAttack() const {
  // The distance includes z, which follows y: an offset of 3 across and 4 up adds 0.4 in depth,
  // giving about 5.02, just out of reach.
  return target && target->gameObject().activeInHierarchy() && Distance(Position(), target->Position()) < 5.0f;
}

// True when the target is not fighting anyone, so this hero may take it on himself.
bool BaseHero::CheckMoveTarget() const { return target && !target->target; }

bool BaseHero::CheckIsMelleAttack() const {
  const BaseHeroAttackModule* attack = attackModule.Get();
  return attack && attack->AttackTypeUnit == AttackType::MELEE;
}

void BaseHero::UpdateAttack() {
  BaseHeroAttackModule* attack = attackModule.Get();
  BaseHeroMovementModule* move = movementModule.Get();
  if (!attack) return;
  if (attack->ReadyToAttack) {
    if (attack->AttackTypeUnit == AttackType::RANGED) {
      RangeUnit* melee = attack->myDetectAttack.Get();
      // An enemy close by turns a shooter to melee. Clearing the target and IsAttack sends this
      // same tick into UpdateCheckAttack, which looks for a melee opponent.
      if (attack->IsAttack && target && melee && !melee->list.empty()) {
        target = nullptr;
        canAttack = true;
        attack->IsAttack = false;
        attack->AttackTypeUnit = AttackType::MELEE;
      }
    } else if (attack->AttackTypeUnit == AttackType::MELEE) {
      // The hero was striking a target as its second opponent, and it now has no opponent of its
      // own. He challenges it, and with IsAttack down his place beside it is checked again before
      // the next blow.
      if (attack->IsSecondTarget && attack->IsAttack && target && CheckMoveTarget()) {
        attack->IsAttack = false;
        const engine::Vec3 p = attack->GetPointEnemyAttack(target);
        if (move) move->SetNextPoint(p);
        if (BaseHeroAttackModule::OutsideMap(p)) {
          target = nullptr;
          canAttack = true;
          myState = StateUnit::IDLE;
        } else if (auto* enemy = dynamic_cast<BaseEnemy*>(target)) {
          enemy->GetChallenged(this);
        }
      }
    }
  }
  // No blow until UpdateCheckAttack has confirmed a target in reach.
  if (!attack->IsAttack || !target) {
    UpdateCheckAttack();
    return;
  }
  HeroSkillModuleBase* skills = skillModule.Get();
  if (!attack->ReadyToAttack || (skills && !skills->IsPlaySkillFinish)) return;
  // The turn is spent and the timer started before choosing, so an automatic skill takes the place
  // of a normal blow and costs the same wait.
  attack->ReadyToAttack = false;
  SetInvokeReadyAttack();
  if (IHeroSkill* skill = skills ? skills->GetSkillReadyAuto() : nullptr) {
    if (target) FaceTo(target->Position());
    skill->PlaySkill();
    return;
  }
  HeroAttack();
}

// With a target it checks that it can still be fought; without one it picks a new one. Blows are
// left to UpdateAttack, which acts once IsAttack is up.
void BaseHero::UpdateCheckAttack() {
  BaseHeroAttackModule* attack = attackModule.Get();
  BaseHeroMovementModule* move = movementModule.Get();
  if (!attack) return;
  if (target) {
    if (attack->AttackTypeUnit == AttackType::RANGED) {
      attack->IsAttack = true;
      if (!attack->CheckDistanceAttackRange(target)) {
        OnCancelCombat();
      } else if (!target->isDead) {
        canAttack = true;
        attack->IsAttack = true;
        FaceTo(target->Position());
      } else {
        // The dead target is taken out of the sensor's list by hand, so the next search cannot
        // find it there.
        if (RangeUnit* ranged = attack->myDetectRange.Get()) std::erase(ranged->list, target);
        OnCancelCombat();
      }
    } else if (attack->AttackTypeUnit == AttackType::MELEE) {
      const bool active = target->gameObject().activeInHierarchy();
      if (CheckCanAttack() && !target->isDead) {
        // Already at his place, the hero may strike and the target may strike back. Otherwise he
        // walks to NextPoint and keeps the target; the arrival returns him to IDLE, from where he
        // takes the fight up again.
        if (move && attack->CheckDistanceAttack(move->NextPoint, move->MoveSpeed)) {
          attack->IsAttack = true;
          canAttack = true;
          target->canAttack = true;
        } else if (move) {
          attack->IsAttack = false;
          Move(move->NextPoint, HeroMoveType::NOT_AI);
        }
      } else if (!target->isDead && active) {
        OnCancelCombat();
      } else {
        if (RangeUnit* melee = attack->myDetectAttack.Get()) std::erase(melee->list, target);
        OnCancelCombat();
      }
    }
    return;
  }
  if (attack->AttackTypeUnit == AttackType::MELEE) {
    BaseUnit* enemy = attack->GetEnemyAttack();
    if (!enemy) {
      myState = StateUnit::IDLE;
      attack->CanListenAttack = true;
      return;
    }
    const engine::Vec3 p = attack->GetPointEnemyAttack(enemy);
    if (BaseHeroAttackModule::OutsideMap(p)) {
      target = nullptr;
      myState = StateUnit::IDLE;
      attack->CanListenAttack = true;
      static const int kMoveTag = engine::AnimatorHash("move");
      HeroAnimationModuleBase* anim = animationModule.Get();
      // The early return leaves no walk to end the move animation, so it is switched to idle here
      // if it is the one showing.
      if (anim && anim->InfoIsTagHash(kMoveTag)) SetTriggerAnim("idle0");
      return;
    }
    if (move) move->SetNextPoint(p);
    target = enemy;
    // A free enemy is challenged and turns to this hero. One that already has an opponent is
    // attacked without being pulled away from it.
    if (!enemy->target)
      if (auto* e = dynamic_cast<BaseEnemy*>(enemy)) e->GetChallenged(this);
  } else if (attack->AttackTypeUnit == AttackType::RANGED) {
    // A ranged target is not challenged, so it carries on with what it was doing.
    if (BaseUnit* first = attack->GetEnemyAttackRange()) target = first;
  }
}

// Only starts the animation. The hit comes later, when the "Attack" or "AttackRange" message
// reaches HandleMessage.
void BaseHero::HeroAttack() {
  BaseHeroAttackModule* attack = attackModule.Get();
  if (!attack) return;
  if (!target || target->isDead || !target->gameObject().activeInHierarchy()) {
    OnCancelCombat();
    return;
  }
  OnHeroBeginAttack.Invoke();
  FaceTo(target->Position());
  const int roll = RandomUtils::Range(0, 2);
  if (attack->AttackTypeUnit == AttackType::MELEE) {
    SetTriggerAnim(roll == 0 ? "attack1" : "attack0");
  } else if (attack->AttackTypeUnit == AttackType::RANGED) {
    SetTriggerAnim(roll == 0 ? "attack3" : "attack2");
    PlaySound(SoundType::ATTACK_RANGE);
  }
}

// Reached by message for a shot. It raises the same event as Attack does for a blow, so life steal
// works for both.
void BaseHero::AttackRange() { OnHeroDealDamageAttack.Invoke(); }

void BaseHero::HandleOnHeroDealDamageAttack() {
  // Dead heroes are excluded because the heal below would give health to a hero waiting for
  // revival.
  if (!(lifeSteal > 0) || isDead) return;
  const BaseHeroAttackModule* attack = attackModule.Get();
  float amount = 0;
  // Life steal uses a fresh roll from the damage range, not the damage the hit really did. A roll
  // of 15 with lifeSteal 0.2 is sent as -3 damage, which heals 3 before whatever the base class
  // applies.
  if (attack && attack->AttackTypeUnit == AttackType::MELEE)
    amount = RandomUtils::Range(minDamage, maxDamage);
  else if (attack && attack->AttackTypeUnit == AttackType::RANGED)
    amount = RandomUtils::Range(minRangedDamage, maxRangedDamage);
  TakeDamage(-(amount * lifeSteal), DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, this);
  if (!EffectSpawner::Instance) return;
  if (auto* effect = dynamic_cast<DynamicEffect*>(EffectSpawner::Instance->GetEffect(kLifeStealEffect))) {
    effect->SetTarget(this);
    effect->SetTime(attackSpeed * 0);
    effect->Init();
  }
}

void BaseHero::UpdateAttackAnimationSpeed() {
  const BaseHeroAttackModule* attack = attackModule.Get();
  const float interval = attackSpeed > 0 ? attackSpeed : maxAttackSpeed;
  const float duration = attack ? attack->attackAnimationDuration : 0.5f;
  // Speeds the clip up so that it fits into the interval: a clip of 0.5 s with an interval of 0.4
  // s plays at 1.25.
  if (interval > 0 && interval < duration) AttackAnimationSpeed = duration / interval;
  SetAttackAnimationSpeed(AttackAnimationSpeed);
}

void BaseHero::OnReadyAttack() {
  if (BaseHeroAttackModule* attack = attackModule.Get()) attack->ReadyToAttack = true;
}

// Replaces the running wait with a new one. Without the cancel, the older action would still fire
// at its own time and make the hero ready too early. A hero who is already ready is left alone.
void BaseHero::ResetReadyAttack(float time) {
  BaseHeroAttackModule* attack = attackModule.Get();
  if (!attack || attack->ReadyToAttack) return;
  if (Invoke::IInvoke* invoke = Invoke::InvokeProxy::Iinvoke()) {
    invoke->CancelInvoke(this, ReadyAction(this));
    invoke->Invoke(this, ReadyAction(this), time);
  }
}

void BaseHero::SetInvokeReadyAttack() {
  // attackSpeed is the delay in seconds, read now; a later change reaches a wait already running
  // only through ResetReadyAttack.
  if (Invoke::IInvoke* invoke = Invoke::InvokeProxy::Iinvoke()) invoke->Invoke(this, ReadyAction(this), attackSpeed);
}

// ---- skills ----

void BaseHero::Skill(engine::Vec3 p) {
  p = Depth(p);
  HeroSkillModuleBase* skills = skillModule.Get();
  if (!skills || !skills->canSkill || isDead) return;
  skills->NextPoint = p;
  if (isSilent() || isStun()) {
    skills->skillActiveReady = true;
    return;
  }
  OnCancelCombat();
  BaseHeroMovementModule* move = movementModule.Get();
  if (skills->CheckUseSkillInRange(p)) {
    // Lowered before the walk is stopped, since an arrival handled with the flag up would play the
    // skill a second time.
    skills->skillActiveReady = false;
    if (move) move->StopMove();
    PlaySkillActive(p, {});
    return;
  }
  skills->skillActiveReady = true;
  // Tells the enemy search, which is given canAttack, that this walk is not free for a fight; the
  // arrival raises it again.
  canAttack = false;
  Move(skills->GetPointSkill(p), HeroMoveType::AI);
}

void BaseHero::PlaySkillActive(engine::Vec3 p, const std::vector<BaseUnit*>& targets) {
  if (Gameplay::SkillButton* button = SkillButtonUI()) button->CompleteSkill();
  // The hero rests where he cast the skill instead of walking back to his earlier spot.
  if (BaseHeroMovementModule* move = movementModule.Get()) move->SetRallyPoint(Position());
  FaceTo(p);
  if (BaseHeroAttackModule* attack = attackModule.Get()) {
    attack->ReadyToAttack = false;
    SetInvokeReadyAttack();
  }
  // UpdateManually does nothing in SKILL, so the hero stays there until other code changes the
  // state. It is set before PlaySkill so that a skill which finishes at once is not overwritten.
  myState = StateUnit::SKILL;
  HeroSkillModuleBase* skills = skillModule.Get();
  if (IHeroSkill* skill = skills ? skills->CurrentSkill() : nullptr) skill->PlaySkill(p, targets);
}

void BaseHero::CancelSkill() {
  HeroSkillModuleBase* skills = skillModule.Get();
  if (!skills) return;
  if (skills->skillActiveReady) {
    // Tested before OnCancelCombat, which would already have replaced MOVE with IDLE.
    if (myState == StateUnit::MOVE) SetTriggerAnim("idle0");
    BaseHeroMovementModule* move = movementModule.Get();
    if (move) move->SetRallyPoint(Position());
    OnCancelCombat();
    if (move) move->StopMoveIgnoreCallback();
  }
  skills->skillActiveReady = false;
}

// ---- orders and stun ----

void BaseHero::HandleOnSelectPosition(engine::Vec3 p) {
  p = Depth(p);
  BaseHeroMovementModule* move = movementModule.Get();
  if (!move || !move->CanControl || isDead) return;
  // An order beyond the walkable region stands for its nearest point inside:
  // the rest spot too, or the hero would walk back out of the map.
  p = move->WalkablePoint(p);
  // Marks the order as waiting. If the stun check below returns early the flag stays up, and
  // ExpireStun finds the order by it.
  move->MoveReady = true;
  HeroSkillModuleBase* skills = skillModule.Get();
  if (skills && skills->skillActiveReady) {
    if (Gameplay::SkillButton* button = SkillButtonUI())
      button->CancelSkill();
    else
      CancelSkill();
  }
  // Set after the skill is cancelled, because CancelSkill moves the rally point to where the hero
  // stands.
  move->SetRallyPoint(p);
  move->SetNextPoint(p);
  if (isStun()) return;  // the stun's end carries the order out
  OnCancelCombat();
  canAttack = false;
  Move(p, HeroMoveType::AI);
  PlaySound(SoundType::VOICE_HERO);
  move->MoveReady = false;
}

// Expects the stun or silence flag to be set already: it reads the flag to lock the buttons, both
// for a stun and only the skill's for silence. Then it halts the walk and starts the watchdog.
void BaseHero::SetStun(float time) {
  if (!isDead) {
    if (isStun()) {
      if (Gameplay::HeroButton* button = HeroButtonUI()) button->UpdateLock();
      if (Gameplay::SkillButton* skill = SkillButtonUI()) skill->UpdateLock();
    } else if (isSilent()) {
      if (Gameplay::SkillButton* skill = SkillButtonUI()) skill->UpdateLock();
    }
    if (BaseHeroMovementModule* move = movementModule.Get()) move->StopMoveIgnoreCallback();
    if (myState == StateUnit::MOVE) OnCancelCombat();
  }
  // A new stun replaces the old deadline; the earlier watchdog could otherwise cut the longer stun
  // short.
  if (stunWatchdog_) StopCoroutine(stunWatchdog_);
  stunWatchdog_ = StartCoroutine(IETimeOutStun(time));
}

engine::Routine BaseHero::IETimeOutStun(float time) {
  const float shown = time > 0 ? time : kStunFallback;
  co_await engine::WaitSeconds{shown + kStunGrace};
  // Cleared before the stun is lifted, so an ExpireStun that follows from it does not try to stop
  // the coroutine it is running in.
  stunWatchdog_ = 0;
  if (!isStun()) co_return;
  // Names the base class to reach the version taking a bool, as SetStun here takes a time and
  // false would convert to 0.
  BaseUnit::SetStun(false);
  const std::string text = "[StunException] log error stun: " + std::to_string(shown) + " hero: " + myName +
                           " instanceId: " + std::to_string(gameObject().GetInstanceID());
  if (ServiceHooks::exceptionLog) ServiceHooks::exceptionLog->SendExceptionLog(text);
  Log::Error(text);
}

// Resumes one thing only, in this order: a parked skill, a parked order, then the walk the hero
// was on. The first two go through their normal entry points, so their checks run again.
void BaseHero::ExpireStun() {
  if (!isDead) {
    HeroSkillModuleBase* skills = skillModule.Get();
    BaseHeroMovementModule* move = movementModule.Get();
    if (skills && skills->skillActiveReady)
      Skill(skills->NextPoint);
    else if (move && move->MoveReady)
      HandleOnSelectPosition(move->NextPoint);
    else if (move && myState == StateUnit::MOVE)
      Move(move->NextPoint, HeroMoveType::NOT_AI);
  }
  if (stunWatchdog_) StopCoroutine(stunWatchdog_);
  stunWatchdog_ = 0;
}

bool BaseHero::HasStunWatchdog() const { return stunWatchdog_ && engine().routines().IsRunning(stunWatchdog_); }

// ---- small operations ----

void BaseHero::SetTriggerAnim(std::string_view trigger) {
  if (HeroAnimationModuleBase* anim = animationModule.Get())
    anim->SetTriggerAnimation(engine::AnimatorHash(trigger));
  else if (engine::Animator* a = myAnim.Get())
    a->SetTrigger(trigger);
}

void BaseHero::ResetTriggerAnim(std::string_view trigger) {
  if (HeroAnimationModuleBase* anim = animationModule.Get())
    anim->ResetTriggerAnimation(engine::AnimatorHash(trigger));
  else if (engine::Animator* a = myAnim.Get())
    a->ResetTrigger(trigger);
}

void BaseHero::SetBoolAnim(std::string_view name, bool value) {
  if (HeroAnimationModuleBase* anim = animationModule.Get())
    anim->SetBoolAnimation(engine::AnimatorHash(name), value);
  else if (engine::Animator* a = myAnim.Get())
    a->SetBool(name, value);
}

void BaseHero::SetReverseFlip() {
  BaseHeroMovementModule* move = movementModule.Get();
  if (!move) return;
  const engine::Vec3 d = move->direction;
  // A direction with x = 0 counts as facing right and so turns left.
  move->SetDirection({d.x >= 0 ? -1.0f : 1.0f, 0, 0});
}

void BaseHero::FaceTo(engine::Vec3 position) {
  if (BaseHeroMovementModule* move = movementModule.Get()) move->UpdateDirection(position);
}

// Copies the combat stats out for editing, and PushLiveStats writes them back. A direct change to
// one of these fields between the two calls is lost. A new stat must be added to both;
// attackSpeedBonus is in neither, as Init sets it.
UnitLiveStats& BaseHero::PullLiveStats() {
  liveStats.resistance = resistance;
  liveStats.minDamage = minDamage;
  liveStats.maxDamage = maxDamage;
  liveStats.minRangedDamage = minRangedDamage;
  liveStats.maxRangedDamage = maxRangedDamage;
  liveStats.critChance = critChance;
  liveStats.attackSpeed = attackSpeed;
  return liveStats;
}

void BaseHero::PushLiveStats() {
  resistance = liveStats.resistance;
  minDamage = liveStats.minDamage;
  maxDamage = liveStats.maxDamage;
  minRangedDamage = liveStats.minRangedDamage;
  maxRangedDamage = liveStats.maxRangedDamage;
  critChance = liveStats.critChance;
  attackSpeed = liveStats.attackSpeed;
}

// ---- views ----

void BaseHero::SetPosition(engine::Vec3 position) { transform().SetPosition(position); }

void BaseHero::SetActive(bool active) { gameObject().SetActive(active); }

// The buttons are kept in the movement and skill modules, so without the module the getter returns
// null and callers skip the button.
void BaseHero::BindButtons(Gameplay::HeroButton* hero, Gameplay::SkillButton* skill) {
  if (BaseHeroMovementModule* move = movementModule.Get()) move->btnHeroUI = engine::Handle<Gameplay::HeroButton>(hero);
  if (HeroSkillModuleBase* skills = skillModule.Get())
    skills->btnSkillUI = engine::Handle<Gameplay::SkillButton>(skill);
}

Gameplay::HeroButton* BaseHero::HeroButtonUI() const {
  const BaseHeroMovementModule* move = movementModule.Get();
  return move ? move->btnHeroUI.Get() : nullptr;
}

Gameplay::SkillButton* BaseHero::SkillButtonUI() const {
  const HeroSkillModuleBase* skills = skillModule.Get();
  return skills ? skills->btnSkillUI.Get() : nullptr;
}

std::string BaseHero::Icon() const { return PathUtils::HeroIcon(id); }

std::vector<Gameplay::SkillButtonData> BaseHero::GetInfoSkillsActive() const {
  const HeroSkillModuleBase* skills = skillModule.Get();
  return skills ? skills->GetInfoSkillsActive() : std::vector<Gameplay::SkillButtonData>{};
}

BaseSkillHero* BaseHero::GetSkillCurrent() const {
  const HeroSkillModuleBase* skills = skillModule.Get();
  return skills ? skills->GetSkillCurrent() : nullptr;
}

// A new field that should be visible to visitors is added here, and to the copy constructor if
// copies need it.
void BaseHero::VisitFields(engine::FieldVisitor& v) {
  BaseUnit::VisitFields(v);
  v.Field("level", level);
  v.Field("exp", exp);
  v.Field("limitMoveFast", limitMoveFast);
  v.Field("selectedColor", selectedColor);
  v.Field("healthBarBg", healthBarBg);
  v.Field("healthBar", healthBar);
  v.Field("aura", aura);
  v.Field("graveGo", graveGo);
  v.Field("rebornEffect", rebornEffect);
  v.Field("soundModule", soundModule);
  v.Field("movementModule", movementModule);
  v.Field("animationModule", animationModule);
  v.Field("dataModule", dataModule);
  v.Field("skillModule", skillModule);
  v.Field("attackModule", attackModule);
}

bool BaseHero::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kAttackRange("AttackRange");
  if (msg == kAttackRange) {
    AttackRange();
    return true;
  }
  return BaseUnit::HandleMessage(msg, arg);  // "Attack" reaches the virtual Attack
}
