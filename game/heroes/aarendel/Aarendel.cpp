/*
 * Runs one hero: his walking and flying, melee and ranged attacks, and four skills. A move order
 * passes through a take-off animation, the movement module and a landing animation, with the
 * destination and speed kept in the hero's fields between those steps. The skills hook into the
 * hero's events: a lethal hit calls the guard, effect changes recompute stats, and the start of an
 * attack may arm the strike. Skill data can be absent, so the code checks it before use and falls
 * back to plain defaults.
 */
#include "game/heroes/aarendel/Aarendel.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/foundation/Log.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/heroes/modules/BaseHeroAttackModule.h"
#include "game/heroes/skills/CooldownCut.h"
#include "game/projectiles/BulletSpawner.h"
#include "game/projectiles/areas/DamageCircle.h"
#include "game/projectiles/areas/fields/FieldBullets.h"
#include "game/projectiles/homing/MagicBall.h"
#include "game/units/UnitKinds.h"
#include "game/units/effects/BaseEffect.h"
#include "game/units/effects/DynamicEffect.h"
#include "game/units/effects/EffectSpawner.h"

namespace {
Invoke::IInvoke* Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }
constexpr int kDamageCircle = AarendelSkill3::kDamageCircle;
const int kMoveTag = engine::AnimatorHash("move");
const int kIdleTag = engine::AnimatorHash("idle");
const int kMove0 = engine::AnimatorHash("move0");
const int kMove1 = engine::AnimatorHash("move1");
const int kMove0End = engine::AnimatorHash("move0_end");
const int kMove1End = engine::AnimatorHash("move1_end");

float Dist2(engine::Vec3 a, engine::Vec3 b) {
  const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  return dx * dx + dy * dy + dz * dz;
}
}  // namespace

// ---- movement ----

bool AarendelMovementModule::CheckCanMoveFly(engine::Vec3 destination) const {
  if (moveType == MoveType::FLY && IsMove) return true;
  if (!(LimitMoveFast > 0)) return false;
  // Both sides are squared, which spares a square root. With a limit of 3, a point 4 away gives 16
  // > 9 and is flown to, while one exactly 3 away is walked to.
  return Dist2(HeroPosition(), WithDepth(destination)) > LimitMoveFast * LimitMoveFast;
}

void AarendelMovementModule::Move(engine::Vec3 p, float speed, HeroMoveType kind, MoveCallback onComplete) {
  heroMoveType = kind;
  BaseHeroMovementModule::Move(p, speed, kind, std::move(onComplete));
  // The mode is chosen after the base call, so it replaces whatever mode that call left behind.
  moveType = CheckCanMoveFly(p) ? MoveType::FLY : MoveType::NORMAL;
  flight_ = moveType == MoveType::FLY;
  IsMove = true;
}

void AarendelMovementModule::MoveComplete(engine::Vec3 p) {
  flight_ = false;  // arrived: the landing reads moveType, the hero then sets it back
  BaseHeroMovementModule::MoveComplete(p);
}

void AarendelMovementModule::Update() {
  BaseHeroMovementModule::Update();
  // A re-routed leg (the agent gave up, a straight line instead) restarts as
  // a walk; a flight stays one until it lands.
  if (flight_ && IsMove) moveType = MoveType::FLY;
  // A move that stopped without reaching MoveComplete drops its flight mark here.
  if (!IsMove) flight_ = false;
}

// ---- the hero ----

AarendelMovementModule* Aarendel::Mover() const { return dynamic_cast<AarendelMovementModule*>(movementModule.Get()); }

// The guard is found by position: it must be the second passive of the skill module. With fewer
// passives, or another class in that place, the result is null and a lethal hit simply kills.
AarendelSkill2* Aarendel::Guard() const {
  const HeroSkillModuleBase* skills = skillModule.Get();
  if (!skills || skills->PassiveCount() < 2) return nullptr;
  IHeroSkill* second = skills->Passive(1);
  return second ? dynamic_cast<AarendelSkill2*>(second->AsSkillHero()) : nullptr;
}

// Reports the health really lost, not the damage asked for: a drop from 120 to 90 reports 30. If
// the hit killed him, a ready guard gets its chance to revive him before anyone hears of a death.
void Aarendel::HandleOnTakeDamage(float d, DamageType t, AttackType a, BaseUnit* attacker, BaseUnit* victim) {
  const float before = health;
  TakeDamage(d, t, a, attacker, victim);
  if (attacker) attacker->OnDealDamage.Invoke(before - health, t, a, attacker, this);
  if (!isDead) return;
  if (AarendelSkill2* guard = Guard(); guard && guard->IsReady) guard->PlaySkill();
  // isDead is read again because the guard's PlaySkill clears it through Immortal. OnGetKilled
  // therefore fires only for a death that stands.
  if (isDead) OnGetKilled.Invoke(before - health, t, a, attacker, victim);
}

void Aarendel::Attack() {
  BaseHero::Attack();
  if (!target || !EffectSpawner::Instance || hitEffect < 0) return;
  if (BaseEffect* effect = EffectSpawner::Instance->GetEffect(hitEffect)) {
    effect->SetPosition(target->Position() + target->effectPoint);
    effect->Init();
  }
}

void Aarendel::Init() {
  BaseHero::Init();
  InitSkill();
  // The movement module compares distances against its own copy of the limit, so it has to be
  // handed over here. Until then CheckCanMoveFly works with the module's own value.
  if (BaseHeroMovementModule* move = movementModule.Get()) move->LimitMoveFast = limitMoveFast;
}

void Aarendel::InitSkill() {
  const HeroSkillModuleBase* skills = skillModule.Get();
  if (!skills) return;
  // Passives that need a hero to subscribe to, such as AarendelSkill1, do so here, after the base
  // Init. Passives without IInitializable are passed over.
  for (size_t i = 0; i < skills->PassiveCount(); ++i)
    if (auto* init = dynamic_cast<Skill::IInitializable*>(skills->Passive(i))) init->Initialize();
}

// The muzzle offset is mirrored with the sprite: x is 0.75 when flipped and -0.75 otherwise.
// Without a movement module he counts as not flipped.
engine::Vec3 Aarendel::FirePoint() const {
  const BaseHeroMovementModule* move = movementModule.Get();
  return {move && move->IsFlip() ? 0.75f : -0.75f, 0.302f, 0};
}

void Aarendel::HeroAttack() {
  const BaseHeroAttackModule* attack = attackModule.Get();
  // The ranged target is remembered before the base attack starts, because AttackRange aims the
  // ball at targetRange and not at the current target.
  if (attack && attack->AttackTypeUnit == AttackType::RANGED) targetRange = target;
  BaseHero::HeroAttack();
}

void Aarendel::AttackRange() {
  BaseHero::AttackRange();
  BaseUnit* aim = targetRange.Get();
  if (!aim || !BulletSpawner::Instance) return;
  // Each ball rolls its own damage between the ranged minimum and maximum, so changes to those
  // stats, such as the guard's bonus, count from the next shot.
  const float damage = RandomUtils::Range(minRangedDamage, maxRangedDamage);
  if (auto* ball = BulletSpawner::Instance->GetBullet<Bullet::BallBullet>(kBall))
    ball->Init(damage, 10, damageType, Position() + FirePoint(), this, aim);
}

// Stores the order and starts the take-off animation; the movement itself begins in
// HandleAarendelStartMoveAnimationComplete. A movement module of another class still works, but
// then he only walks.
void Aarendel::Move(engine::Vec3 destination, HeroMoveType isAI) {
  heroMoveType = isAI;
  position = destination;
  AarendelMovementModule* move = Mover();
  BaseHeroMovementModule* base = movementModule.Get();
  if (!base) return;
  // The old leg ends without its callback, which would otherwise play a landing in the middle of
  // the new order.
  base->StopMoveIgnoreCallback();
  base->timeRallyCurrent = 0;
  const bool fly = move && move->CheckCanMoveFly(destination);
  moveSpeedCurrent = fly ? moveSpeedFast : moveSpeed;
  const MoveType mode = fly ? MoveType::FLY : MoveType::NORMAL;
  if (myState == StateUnit::MOVE && base->moveType == mode) {
    // The same mode while moving: re-target at once.
    HandleAarendelStartMoveAnimationComplete();
    myState = StateUnit::MOVE;
    return;
  }
  if (HeroAnimationModuleBase* anim = animationModule.Get()) {
    anim->SetTriggerAnimation(fly ? kMove1 : kMove0, [this] { HandleAarendelStartMoveAnimationComplete(); }, kMoveTag,
                              HeroAnimationModuleBase::DEFAULT_TIMEOUT);
  } else {
    SetTriggerAnim(fly ? "move1" : "move0");
    // With no animation module nothing would report the end of the take-off, so the move starts at
    // once.
    HandleAarendelStartMoveAnimationComplete();
  }
  myState = StateUnit::MOVE;
}

// Reads the order from the fields rather than from arguments, since it may run well after Move. If
// a newer order came during the take-off, its destination and speed are used.
void Aarendel::HandleAarendelStartMoveAnimationComplete() {
  if (BaseHeroMovementModule* move = movementModule.Get())
    move->Move(position, moveSpeedCurrent, heroMoveType,
               [this](engine::Vec3 p) { HandleAarendelInitMoveAnimationComplete(p); });
}

void Aarendel::HandleAarendelInitMoveAnimationComplete(engine::Vec3) {
  const BaseHeroMovementModule* move = movementModule.Get();
  // The landing must match the way he travelled, so moveType still has to hold the finished leg's
  // mode when this runs.
  const bool flying = move && move->moveType == MoveType::FLY;
  if (HeroAnimationModuleBase* anim = animationModule.Get()) {
    anim->SetTriggerAnimation(flying ? kMove1End : kMove0End, [this] { HandleOnMoveAnimationComplete(); }, kIdleTag,
                              HeroAnimationModuleBase::DEFAULT_TIMEOUT);
  } else {
    SetTriggerAnim(flying ? "move1_end" : "move0_end");
    HandleOnMoveAnimationComplete();
  }
}

void Aarendel::CancelSkill() {
  HeroSkillModuleBase* skills = skillModule.Get();
  if (!skills) return;
  if (skills->skillActiveReady) {
    BaseHeroMovementModule* move = movementModule.Get();
    // Whether he was moving is noted first, before the combat cancel and the stop below can alter
    // his state.
    const bool moving = myState == StateUnit::MOVE;
    // The rally point moves to where he stands, so the cancelled order leaves no other place to
    // return to.
    if (move) move->SetRallyPoint(Position());
    OnCancelCombat();
    if (move) move->StopMoveIgnoreCallback();
    if (moving)
      HandleAarendelInitMoveAnimationComplete(Position());
    else
      SetTriggerAnim("idle0");
  }
  skills->skillActiveReady = false;
}

void Aarendel::VisitFields(engine::FieldVisitor& v) {
  BaseHero::VisitFields(v);
  v.Field("hitEffect", hitEffect);
}

// ---- skill 0: the field ----

void AarendelSkill0::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  // Data of another type casts to null, and the methods below then use zeros or do nothing.
  myData = std::dynamic_pointer_cast<LocalData::AarendelSkillData0>(data);
}

void AarendelSkill0::SetData(int level) {
  BaseSkillHero::SetData(level);
  if (myData) range = myData->Range();
}

Gameplay::SkillButtonData AarendelSkill0::GetSkillButtonData() const {
  return {myData ? myData->Cooldown() : 0.0f, 1, 0};
}

// Starts the cast: the point is kept for ReadySkill0, which places the field TIME_DEALDAMAGE later
// to fit the animation. The cooldown runs from the cast, not from the moment the field appears.
void AarendelSkill0::PlaySkill(engine::Vec3 point, const std::vector<BaseUnit*>& targets) {
  BaseSkillHero::PlaySkill(point, targets);
  position = point;
  if (BaseHero* hero = Hero()) {
    hero->SetTriggerAnim("skill0");
    if (HeroSoundModuleBase* sound = hero->soundModule.Get()) sound->PlaySound(SoundType::VOICE_SKILL0, -1);
    hero->PlaySkillSound(0, -1);
  }
  StartCooldown(myData ? myData->Cooldown() : 0.0f);
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &AarendelSkill0::ReadySkill0, TIME_DEALDAMAGE);
}

void AarendelSkill0::ReadySkill0() {
  BaseHero* hero = Hero();
  if (myData && hero && BulletSpawner::Instance) {
    // Resistance adds to the damage: 50 base with a bonus of 0.5 and 40 resistance gives 50 + 0.5
    // * 40 = 70.
    const float damage = myData->Damage() + myData->DamageBonusPercent() * hero->resistance;
    if (auto* field = BulletSpawner::Instance->GetBullet<Bullet::AarendelSkill0Bullet>(kField)) {
      field->SetShooter(hero);
      // The field reports hits later, when this skill may be gone, so the callback holds a handle
      // and tests it instead of capturing this.
      engine::Handle<AarendelSkill0> self(this);
      field->Init(damage, myData->Region(), static_cast<DamageType>(myData->DamageType()), myData->SlowAmount(),
                  myData->SlowDuration(), TIME_DELAY, position, [self](int count) {
                    if (self) self->HandleOnDealDamage(count);
                  });
    }
  }
  // Runs even when no field could be placed, so the cast is still brought to its end.
  StartEndSkillRoutine(kEndSkillLimit);
}

void AarendelSkill0::HandleOnDealDamage(int count) {
  if (count <= 0 || !myData) return;
  // The cut grows with the count: 3 new enemies at 0.5 per hit ask for 1.5 off the wait.
  CooldownCut::Cut(*this, static_cast<float>(count) * myData->CooldownReductionPerHit(), myData->Cooldown());
}

// ---- skill 1: stats from resistance and ranged damage ----

void AarendelSkill1::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  _myData = std::dynamic_pointer_cast<LocalData::AarendelSkillData1>(data);
}

void AarendelSkill1::SetData(int level) {
  BaseSkillHero::SetData(level);
  // The flag belongs to one level, so it is cleared before the new level's divisors are checked.
  brokenDivisor_ = false;
  if (!IsReady || !_myData) return;
  // The table's stat formulas read the entry before the level.
  auto check = [this, level](const FloatList* list, const char* column) {
    // Level 3 reads index 2. A zero or negative divisor is caught here, before the stat formulas
    // can divide by it. One flag serves both columns, so either bad entry stops BonusStats.
    const float divisor = LocalData::EntryAt(list, level - 1);
    if (level < 1 || divisor > 0) return;
    Log::Error("[Aarendel] skill 1 level " + std::to_string(level) + ": " + column + " " + std::to_string(divisor) +
               " is not positive; that bonus counts none");
    brokenDivisor_ = true;
  };
  if (const auto& damage = _myData->DamageChanger())
    check(&damage->numberMagicResForBonusAtk, "number_magic_res_for_bonus_atk");
  if (const auto& crit = _myData->CritChanceChanger())
    check(&crit->numberAtkForChangeCritChance, "number_atk_for_bonus_crit_chance");
}

void AarendelSkill1::Initialize() {
  BaseHero* hero = Hero();
  if (!IsReady || !hero) return;
  using Added = void (AarendelSkill1::*)(DynamicEffect*);
  using Removed = void (AarendelSkill1::*)(BaseUnit*, DynamicEffect*);
  // Removing before adding keeps a single subscription when Initialize runs again; two would
  // recompute the bonus twice per effect. The casts pick the right OnStatsChange overload for each
  // event.
  hero->OnNewEffectAdded.Remove(this, static_cast<Added>(&AarendelSkill1::OnStatsChange));
  hero->OnNewEffectAdded.Add(this, static_cast<Added>(&AarendelSkill1::OnStatsChange));
  hero->OnEffectRemoved.Remove(this, static_cast<Removed>(&AarendelSkill1::OnStatsChange));
  hero->OnEffectRemoved.Add(this, static_cast<Removed>(&AarendelSkill1::OnStatsChange));
}

void AarendelSkill1::OnStatsChange(DynamicEffect* effect) {
  // Only effects that touch magic resistance or attack damage can alter the inputs of the bonus,
  // so others cause no recompute.
  if (dynamic_cast<IMagicResistanceChange*>(effect) || dynamic_cast<IAttackDamageChange*>(effect)) BonusStats();
}

void AarendelSkill1::OnStatsChange(BaseUnit*, DynamicEffect* effect) { OnStatsChange(effect); }

void AarendelSkill1::BonusStats() {
  BaseHero* hero = Hero();
  if (!hero || !_myData || brokenDivisor_) return;
  // The order matters: the live stats are pulled from the hero, changed for this level, and only
  // then pushed back.
  _myData->CalculateStatsChange(hero->PullLiveStats(), Level);
  hero->PushLiveStats();
}

// ---- skill 2: the guard ----

void AarendelSkill2::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  myData = std::dynamic_pointer_cast<LocalData::AarendelSkillData2>(data);
}

void AarendelSkill2::SetData(int level) {
  BaseSkillHero::SetData(level);
  Init();
}

// Arms the guard for a level. A skill that is not ready after SetData never subscribes, so OnDead
// cannot switch on a guard he has not got.
void AarendelSkill2::Init() {
  _active = false;
  BaseHero* hero = Hero();
  if (!IsReady || !hero) return;
  hero->OnGetKilled.Remove(this, &AarendelSkill2::OnDead);
  hero->OnGetKilled.Add(this, &AarendelSkill2::OnDead);
}

// A real death makes the guard ready again for his next life, whatever was left of its cooldown.
void AarendelSkill2::OnDead(float, DamageType, AttackType, BaseUnit*, BaseUnit*) { IsReady = true; }

void AarendelSkill2::PlaySkill() {
  BaseHero* hero = Hero();
  if (!hero) return;
  // The window opens once. Another lethal hit while it is open only revives him again: the attack
  // bonus does not stack and the end is not put off.
  if (!_active) {
    CalculateBonusDamage();
    BonusAtk();
    Cleanse();
    _active = true;
    DelayEndEffect();
  }
  Immortal();
  hero->PlaySkillSound(2, -1);
}

void AarendelSkill2::CalculateBonusDamage() {
  const BaseHero* hero = Hero();
  // Taken from ranged damage before BonusAtk raises it: a maximum of 60 at 0.25 gives 15. The
  // amount is stored so that RefundAtk takes back what was added.
  _atkBonus = hero && myData ? hero->maxRangedDamage * myData->DamageBonusPercent() : 0.0f;
}

void AarendelSkill2::BonusAtk() {
  BaseHero* hero = Hero();
  if (!hero) return;
  hero->maxDamage += _atkBonus;
  hero->minDamage += _atkBonus;
  hero->maxRangedDamage += _atkBonus;
  hero->minRangedDamage += _atkBonus;
}

void AarendelSkill2::RefundAtk() {
  BaseHero* hero = Hero();
  if (!hero) return;
  // The floor covers stats that fell during the window: with a bonus of 15 and only 10 left, the
  // result is 0 and not -5.
  hero->maxDamage = std::max(hero->maxDamage - _atkBonus, 0.0f);
  hero->minDamage = std::max(hero->minDamage - _atkBonus, 0.0f);
  hero->maxRangedDamage = std::max(hero->maxRangedDamage - _atkBonus, 0.0f);
  hero->minRangedDamage = std::max(hero->minRangedDamage - _atkBonus, 0.0f);
}

void AarendelSkill2::Cleanse() {
  BaseHero* hero = Hero();
  if (!hero) return;
  hero->RemoveAllEffectDebuff();
  if (!EffectSpawner::Instance || guardEffect < 0) return;
  if (auto* aura = dynamic_cast<DynamicEffect*>(EffectSpawner::Instance->GetEffect(guardEffect))) {
    // The aura gets the same duration as the guard's window, so the two end together. A negative
    // guardEffect skips the aura but not the cleanse.
    aura->SetData(myData ? myData->ImmortalDuration() : 0.0f, hero->Position(), hero, 1.25f);
    aura->Init();
  }
}

void AarendelSkill2::Immortal() {
  BaseHero* hero = Hero();
  // Acts only on a dead hero, so the call from EndEffect cannot pull a living one down to the
  // minimum health.
  if (!hero || !hero->isDead) return;
  hero->health = myData ? myData->MinHp() : 1.0f;
  hero->isDead = false;
  hero->SetHealth(hero->health, 0);
}

void AarendelSkill2::DelayEndEffect() {
  if (auto* invoke = Scheduler())
    invoke->Invoke(this, &AarendelSkill2::EndEffect, myData ? myData->ImmortalDuration() : 0.0f);
}

// Closes the window: a last revival if he is down, then the refund. The cooldown starts only now,
// so the guard can answer every lethal hit until this point.
void AarendelSkill2::EndEffect() {
  Immortal();
  RefundAtk();
  _active = false;
  StartCooldown();
}

void AarendelSkill2::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("guardEffect", guardEffect);
}

void AarendelSkill2::StartCooldown() { BaseSkillHero::StartCooldown(myData ? myData->Cooldown() : 0.0f); }

// ---- skill 3: the strike ----

void AarendelSkill3::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  myData = std::dynamic_pointer_cast<LocalData::AarendelSkillData3>(data);
}

void AarendelSkill3::SetData(int level) {
  BaseSkillHero::SetData(level);
  BaseHero* hero = Hero();
  if (!IsReady || !hero) return;
  // Written as a negated comparison so that a value that is not a number is reported too.
  // HandleOnHeroBeginAttack applies the same test before dividing.
  if (myData && !(myData->NumberAtkForDamageBonus() > 0))
    Log::Error("[Aarendel] skill 3 level " + std::to_string(level) + ": number_atk_for_damage_bonus " +
               std::to_string(myData->NumberAtkForDamageBonus()) + " is not positive; that chance bonus counts none");
  hero->OnHeroBeginAttack.Remove(this, &AarendelSkill3::HandleOnHeroBeginAttack);
  hero->OnHeroBeginAttack.Add(this, &AarendelSkill3::HandleOnHeroBeginAttack);
}

void AarendelSkill3::HandleOnHeroBeginAttack() {
  const BaseHero* hero = Hero();
  // A strike that is already waiting is not rolled for again, and its damage is left as it is.
  if (IsReady || !hero || !myData) return;
  const int r = RandomUtils::Range(0, 100);
  // The roll serves twice: it raises the chance below and is later the base damage of the strike.
  damage = RandomUtils::Range(hero->minRangedDamage, hero->maxRangedDamage);
  const float divisor = myData->NumberAtkForDamageBonus();
  const float bonus = divisor > 0 ? damage / divisor * myData->NumberAtkForDamageBonusChance() : 0.0f;
  // With a chance of 0.1, damage 50, divisor 100 and bonus chance 0.2, the bonus is 50 / 100 * 0.2
  // = 0.1, so a roll below 20 arms the strike.
  if (static_cast<float>(r) < (myData->DamageBonusChance() + bonus) * 100) IsReady = true;
}

bool AarendelSkill3::CheckCondition() {
  const BaseHero* hero = Hero();
  return IsReady && hero && hero->target;
}

void AarendelSkill3::PlaySkill() {
  BaseHero* hero = Hero();
  if (!hero) return;
  if (BaseUnit* aim = hero->target) {
    // The strike lands after a delay, so it aims at the target's predicted place instead of its
    // present one.
    position = aim->GetFuturePosition(1);
    // Despite its name, this is extra damage taken from the target's maximum health: 800 at 0.05
    // adds 40.
    health = aim->maxHealth * (myData ? myData->NumberTargetHpPercentForDamageBonus() : 0.0f);
  }
  hero->SetTriggerAnim("skill3");
  hero->PlaySkillSound(3, -1);
  // Spent here, which lets HandleOnHeroBeginAttack roll again at the next attack.
  IsReady = false;
}

void AarendelSkill3::ReadySkill3() {
  if (EffectSpawner::Instance && strikeEffect >= 0) {
    if (BaseEffect* effect = EffectSpawner::Instance->GetEffect(strikeEffect)) {
      effect->SetData(3, position, false, 2);
      effect->Init();
    }
  }
  // The point and the health share go in as copies, so a later PlaySkill cannot move a strike
  // already under way.
  StartCoroutine(IEDealDamage(position, health));
}

engine::Routine AarendelSkill3::IEDealDamage(engine::Vec3 at, float share) {
  co_await engine::WaitSeconds(TIME_DELAY_DEALDAMAGE);
  // Everything is looked up after the wait, since the hero or the spawner may have gone in the
  // meantime; then no damage is dealt.
  BaseHero* hero = Hero();
  if (!hero || !myData || !BulletSpawner::Instance) co_return;
  if (auto* circle = BulletSpawner::Instance->GetBullet<Bullet::DamageCircle>(kDamageCircle))
    circle->Init(damage + share, myData->Regions(), static_cast<DamageType>(myData->DamageTypes()), AttackType::AOE, at,
                 hero, nullptr, nullptr, 0, true, nullptr);
}

void AarendelSkill3::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("strikeEffect", strikeEffect);
}

bool AarendelSkill3::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kReady("ReadySkill3"), kReset("ResetAnimSkill3");
  if (msg == kReady) {
    ReadySkill3();
    return true;
  }
  // The reset message needs no work, but it is reported as handled so it does not reach the base
  // class.
  if (msg == kReset) return true;
  return BaseSkillHero::HandleMessage(msg, arg);
}
