/*
 * Runs a hero who supports her allies and fights at both ranges. PlaySkill mostly starts an
 * animation and a cooldown; the working part follows from a timed callback or an animation message
 * and finds its units through a short-lived area that calls back for them. Numbers fixed at the
 * cast are kept in the skill's fields until then. The crit aura works differently, following units
 * in and out of a sensor and keeping a list of what it gave. Hits of the thrown ball shorten the
 * blessing's cooldown, which links skill 3 back to skill 0.
 */
#include "game/heroes/lyna/Lyna.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/battle/hud/HeroButton.h"
#include "game/battle/map/WayPoint.h"
#include "game/battle/state/StartGameData.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/Log.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/heroes/modules/BaseHeroAttackModule.h"
#include "game/heroes/modules/BaseHeroMovementModule.h"
#include "game/heroes/pools/HeroSpawner.h"
#include "game/heroes/skills/BaseHeroSkillModule.h"
#include "game/heroes/skills/CooldownCut.h"
#include "game/projectiles/BulletSpawner.h"
#include "game/projectiles/areas/AreaHits.h"
#include "game/projectiles/areas/DamageCircle.h"
#include "game/projectiles/carriers/Carriers.h"
#include "game/projectiles/homing/MagicBall.h"
#include "game/units/effects/DynamicEffect.h"
#include "game/units/effects/EffectSpawner.h"
#include "game/units/effects/StatusEffects.h"
#include "game/units/effects/StunKinds.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/sensors/RangeUnit.h"

namespace {
// May be null, so callers test it before they schedule.
Invoke::IInvoke* Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }

template <class T>
T* TakeBullet(int id) {
  // Null for a negative id or a missing spawner; callers then leave the bullet out.
  return BulletSpawner::Instance && id >= 0 ? BulletSpawner::Instance->GetBullet<T>(id) : nullptr;
}

BaseEffect* TakeEffect(int id) {
  return EffectSpawner::Instance && id >= 0 ? EffectSpawner::Instance->GetEffect(id) : nullptr;
}

// A plain effect placed and started: no flip, one scale for all axes.
void ShowAt(int id, engine::Vec3 at, float liveTime, float scale) {
  if (BaseEffect* effect = TakeEffect(id)) {
    effect->SetData(liveTime, at, false, scale);
    effect->Init();
  }
}

// An effect that follows a unit.
void ShowOn(int id, BaseUnit* unit, float liveTime, float scale) {
  // An effect of another kind can't follow a unit, so the cast gives null and nothing is shown.
  auto* effect = dynamic_cast<DynamicEffect*>(TakeEffect(id));
  if (!effect) return;
  effect->SetData(liveTime, unit->transform().position(), unit, scale);
  effect->Init();
}

// Without data the callers pass 0 as the radius, which is harmless because they switch the sensor
// off in that case or the radius isn't used.
void SetSensor(RangeUnit* sensor, bool on, float radius) {
  if (!sensor) return;
  sensor->gameObject().SetActive(on);
  if (on)
    if (auto* circle = sensor->myCircle.Get()) circle->SetRadius(radius);
}

float SizeScale(const BaseUnit& unit) { return UnitSizeConstants::GetUnitSize(unit.mySize); }
}  // namespace

// ---- Lyna ----

engine::Vec3 Lyna::FirePoint() const {
  // An offset from the hero's position, not a point in the world; callers add the position. It
  // changes sides when she is flipped.
  const BaseHeroMovementModule* move = movementModule.Get();
  return {move && move->IsFlip() ? 0.192f : -0.192f, 0.724f, 0};
}

void Lyna::HeroAttack() {
  const BaseHeroAttackModule* attack = attackModule.Get();
  // The target is remembered when a ranged attack begins, so AttackRange can still fire at it if
  // the hero's target has changed by then.
  if (attack && attack->AttackTypeUnit == AttackType::RANGED) targetRange = target;
  BaseHero::HeroAttack();
}

void Lyna::AttackRange() {
  BaseHero::AttackRange();
  // The remembered target may have gone since the attack began; then no ball is fired.
  BaseUnit* aim = targetRange.Get();
  if (!aim) return;
  const float damage = RandomUtils::Range(minRangedDamage, maxRangedDamage);
  if (auto* ball = TakeBullet<Bullet::BallBullet>(ballBullet))
    ball->Init(damage, 10, damageType, transform().position() + FirePoint(), this, aim);
}

void Lyna::Attack() {
  BaseHero::Attack();
  // The target is tested after the base attack, since its position is needed here.
  if (target) ShowAt(meleeHitEffect, target->transform().position() + target->effectPoint, 0.5f, 1);
}

// Lets the heal be played while she stands idle or rallies with nobody to fight. A check runs once
// each kSkillCheck seconds and not every frame.
void Lyna::UpdateManually() {
  BaseHero::UpdateManually();
  if (timeUpdateSkillCurrent > 0) {
    timeUpdateSkillCurrent -= engine().time().deltaTime();
    return;
  }
  // The timer is reset before the tests, so a check that fails also waits a full period before the
  // next.
  timeUpdateSkillCurrent = kSkillCheck;
  if ((myState != StateUnit::IDLE && myState != StateUnit::RALLY) || target || !canAttack) return;
  const HeroSkillModuleBase* skills = skillModule.Get();
  // No heal starts while another skill is still playing.
  if (!skills || !skills->IsPlaySkillFinish) return;
  auto* module = dynamic_cast<const BaseHeroSkillModule*>(skills);
  BaseSkillHero* heal = module ? module->GetSkill(1) : nullptr;
  if (heal && heal->CheckCondition()) heal->PlaySkill();
}

void Lyna::Start() {
  BaseHero::Start();
  StartCoroutine(IEWarmPools());
}

// Takes one bullet or effect per frame and hands it straight back, so the pools have one ready
// before the fight asks for it. Going one per frame spreads the cost of creating them.
engine::Routine Lyna::IEWarmPools() {
  for (int id : warmBullets) {
    co_await engine::NextFrame();
    if (Bullet::BaseBullet* bullet = TakeBullet<Bullet::BaseBullet>(id)) bullet->PushBulletToPool();
  }
  for (int id : warmEffects) {
    co_await engine::NextFrame();
    if (BaseEffect* effect = TakeEffect(id)) effect->PushEffect();
  }
}

void Lyna::VisitFields(engine::FieldVisitor& v) {
  BaseHero::VisitFields(v);
  v.Field("ballBullet", ballBullet);
  v.Field("meleeHitEffect", meleeHitEffect);
  v.Field("warmBullets", warmBullets);
  v.Field("warmEffects", warmEffects);
}

// ---- skill 0: the blessing ----

void LynaSkill0::SetData(int level) {
  BaseSkillHero::SetData(level);
  units.reserve(32);  // the troops and heroes one blessing reaches
  // The range is set whether or not the skill has been learnt, as long as there is data.
  if (myData) range = myData->Range();
}

void LynaSkill0::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  myData = std::dynamic_pointer_cast<LynaSkillData0>(data);
}

Gameplay::SkillButtonData LynaSkill0::GetSkillButtonData() const { return {Cooldown(), 1, 0}; }

// Sets two callbacks going: one for the effect on Lyna and a second for the blessing itself. The
// cooldown starts at once, without waiting for them.
void LynaSkill0::PlaySkill(engine::Vec3 point, const std::vector<BaseUnit*>& targets) {
  BaseSkillHero::PlaySkill(point, targets);
  // Kept for the callbacks, which run later and take no arguments.
  position = point;
  BaseHero* hero = Hero();
  if (hero) hero->SetTriggerAnim("skill0");
  if (auto* invoke = Scheduler()) {
    invoke->Invoke(this, &LynaSkill0::IEReadySkill0, TIME_READY_SKILL);
    invoke->Invoke(this, &LynaSkill0::IEReadySkill0Buff, TIME_READY_IMMORTAL);
  }
  StartCooldown(Cooldown());
  if (HeroSoundModuleBase* sound = hero ? hero->soundModule.Get() : nullptr) {
    sound->PlaySound(SoundType::VOICE_SKILL0, -1);
    sound->PlaySound(SoundType::SKILL0, -1);
  }
}

void LynaSkill0::IEReadySkill0() {
  StartEndSkillRoutine(kEndSkillLimit);
  ShowAngelEffect();
}

void LynaSkill0::ShowAngelEffect() {
  if (BaseHero* hero = Hero()) ShowAt(castEffect, hero->transform().position(), 2, 1);
}

void LynaSkill0::IEReadySkill0Buff() {
  // Units of the last blessing must be forgotten, or they would be taken as already blessed.
  units.clear();
  // Fallen heroes are revived before the area opens, because HandleInRange turns dead units away
  // and a revived hero can then be blessed too.
  CheckReviveHero(position);
  const float area = myData ? myData->AOE() : 0.0f;
  if (auto* sensor = TakeBullet<Bullet::CircleColliderBullet>(colliderBullet))
    sensor->Init(area, kWindow, position, [this](BaseUnit* u) { HandleInRange(u); },
                 [this](BaseUnit* u) { HandleOutRange(u); }, LayerConstants::ALLY_ONLY);
  ShowAt(flashEffect, position, kWindow, area);
}

// Goes through the heroes chosen for this battle and revives the dead ones near the point. Lyna is
// skipped both by id and by pointer.
void LynaSkill0::CheckReviveHero(engine::Vec3 point) {
  BaseHero* self = Hero();
  HeroSpawner* pool = HeroSpawner::Instance;
  if (!pool || !myData) return;
  const float area = myData->AOE();
  for (int heroId : Gameplay::StartGameData::selectedHeroes()) {
    if (self && heroId == self->id) continue;
    BaseHero* other = pool->GetHeroActive(heroId);
    if (!other || other == self || !other->isDead) continue;
    const engine::Vec3 p = other->transform().position();
    const float dx = p.x - point.x, dy = p.y - point.y;
    // Distance is measured in x and y only, and the edge is left out. With an area of 2, a hero at
    // (1, 1) from the point is about 1.41 away and revived; one at (2, 0) is not.
    if (std::sqrt(dx * dx + dy * dy) < area) other->Revive();
  }
}

void LynaSkill0::HandleInRange(BaseUnit* unit) {
  if (!unit || unit->isDead || !unit->gameObject().activeInHierarchy()) return;
  // A unit reported twice while inside is blessed once, so the effects aren't handed out double.
  if (std::find(units.begin(), units.end(), unit) != units.end()) return;
  BuffImmortal(unit);
  BuffAttackDamage(unit);
  BuffLifeSteal(unit);
  units.push_back(unit);
}

// Leaving takes nothing back; the effects run out by themselves. The unit is only forgotten, so
// coming back before the area closes blesses it again.
void LynaSkill0::HandleOutRange(BaseUnit* unit) { std::erase(units, unit); }

void LynaSkill0::BuffImmortal(BaseUnit* unit) {
  if (!unit || unit->isDead || !myData) return;
  // The effects last for the duration in the data, which is separate from the short time the area
  // stays open.
  const float duration = myData->Duration();
  if (auto* immortal = dynamic_cast<DynamicEffect*>(TakeEffect(immortalEffect))) {
    immortal->SetData(duration, position, unit, 1);
    immortal->Init();
  }
  if (auto* aura = dynamic_cast<AboutUnderEffect*>(TakeEffect(auraEffect))) {
    aura->SetData(duration, position, unit, 1);
    aura->SetEffectSize(SizeScale(*unit), 1, unit->mySize == UnitSize::TINY);
    aura->Init();
  }
}

void LynaSkill0::BuffAttackDamage(BaseUnit* unit) {
  if (!unit || unit->isDead || !myData) return;
  // The same effect id serves here and for life steal. The effect type and the stat passed with it
  // tell the two apart.
  if (auto* effect = dynamic_cast<AffectStatEffect*>(TakeEffect(statEffect))) {
    effect->SetAffectData(myData->BonusAtkPercent(), true, Hero(), unit, EFFECT_TYPE::ATTACK_DAMAGE, StatType::DAMAGE,
                          true, myData->Duration());
    effect->Init();
  }
}

void LynaSkill0::BuffLifeSteal(BaseUnit* unit) {
  if (!unit || unit->isDead || !myData) return;
  if (auto* effect = dynamic_cast<AffectStatEffect*>(TakeEffect(statEffect))) {
    effect->SetAffectData(myData->BonusLifeSteal(), true, Hero(), unit, EFFECT_TYPE::LIFE_STEAL,
                          StatType::LIFE_STEAL, true, myData->Duration());
    effect->Init();
  }
}

void LynaSkill0::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("colliderBullet", colliderBullet);
  v.Field("flashEffect", flashEffect);
  v.Field("auraEffect", auraEffect);
  v.Field("castEffect", castEffect);
  v.Field("immortalEffect", immortalEffect);
  v.Field("statEffect", statEffect);
}

// ---- skill 1: the heal ----

void LynaSkill1::SetData(int level) {
  BaseSkillHero::SetData(level);
  // Switched on only for a learnt skill with data. The sensor feeds CheckCondition, which finds
  // nobody while it is off.
  SetSensor(myRange.Get(), IsReady && myData, myData ? myData->AOE() : 0.0f);
}

void LynaSkill1::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  myData = std::dynamic_pointer_cast<LynaSkillData1>(data);
}

bool LynaSkill1::CheckCondition() {
  const RangeUnit* sensor = myRange.Get();
  return IsReady && sensor && CheckHealthCondition(sensor->list);
}

// True when Lyna or a unit in the list is below the health threshold. With a threshold of 0.5, 40
// of 100 health is 0.4 and passes, while 50 of 100 doesn't. An empty list ends the check before
// her own health is looked at.
bool LynaSkill1::CheckHealthCondition(const std::vector<BaseUnit*>& list) const {
  if (list.empty() || !myData) return false;
  const float threshold = myData->HealthPercentCondition();
  // The test for a maximum above 0 comes first and keeps the division valid.
  auto low = [threshold](const BaseUnit* u) { return u && u->maxHealth > 0 && u->health / u->maxHealth < threshold; };
  if (low(Hero())) return true;
  return std::any_of(list.begin(), list.end(), low);
}

// Nobody is healed yet: the animation sends IEReadySkill1 when the heal is due.
void LynaSkill1::PlaySkill() {
  BaseHero* hero = Hero();
  if (hero) hero->SetTriggerAnim("skill1");
  StartCooldown(myData ? myData->cooldown() : 0.0f);
  StartEndSkillRoutine(kEndSkillLimit);
  if (hero) hero->PlaySkillSound(1, -1);
}

void LynaSkill1::IEReadySkill1() {
  BaseHero* hero = Hero();
  if (!hero || !myData) return;
  // The area opens where Lyna stands at that moment, for a tenth of a second. Leaving it needs no
  // handler, as a heal isn't taken back.
  if (auto* sensor = TakeBullet<Bullet::CircleColliderBullet>(colliderBullet))
    sensor->Init(myData->AOE(), 0.1f, hero->transform().position(), [this](BaseUnit* u) { HandleInRange(u); },
                 nullptr, LayerConstants::ALLY_ONLY);
}

void LynaSkill1::HandleInRange(BaseUnit* unit) {
  BaseHero* hero = Hero();
  if (!unit || unit->isDead || !hero || !myData) return;
  // The share is taken from Lyna's maximum health and not from the healed unit's. A flat 50 with a
  // share of 0.05 and 1000 health heals 100.
  const float heal = myData->HpHealAmount() + hero->maxHealth * myData->BonusHpHealAmount();
  // Healing is sent as negative damage, so the sign must stay.
  unit->TakeDamage(-heal, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, unit);
  ShowOn(healEffect, unit, 1, SizeScale(*unit));
}

bool LynaSkill1::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kReady("IEReadySkill1");
  if (msg != kReady) return BaseSkillHero::HandleMessage(msg, arg);
  IEReadySkill1();
  return true;
}

void LynaSkill1::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("myRange", myRange);
  v.Field("colliderBullet", colliderBullet);
  v.Field("healEffect", healEffect);
}

// ---- skill 2: the crit aura ----

void LynaSkill2::SetData(int level) {
  BaseSkillHero::SetData(level);
  BaseHero* hero = Hero();
  if (!IsReady || !myData) {
    SetShown(false);
    return;
  }
  // The handlers are removed before they are added, so setting a new level doesn't make them run
  // twice.
  if (RangeUnit* sensor = myRange.Get()) {
    sensor->EnemyInRange.Remove(this, &LynaSkill2::HandleEnemyInRange);
    sensor->EnemyInRange.Add(this, &LynaSkill2::HandleEnemyInRange);
    sensor->EnemyOutRange.Remove(this, &LynaSkill2::HandleEnemyOutRange);
    sensor->EnemyOutRange.Add(this, &LynaSkill2::HandleEnemyOutRange);
  }
  if (hero) {
    hero->OnGetKilled.Remove(this, &LynaSkill2::HandleOnGetKilled);
    hero->OnGetKilled.Add(this, &LynaSkill2::HandleOnGetKilled);
    hero->OnHeroInit.Remove(this, &LynaSkill2::HandleOnHeroInit);
    hero->OnHeroInit.Add(this, &LynaSkill2::HandleOnHeroInit);
  }
  // Comes last, so the handlers are in place when the sensor is switched on and begins to report
  // units.
  SetShown(true);
}

void LynaSkill2::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  myData = std::dynamic_pointer_cast<LynaSkillData2>(data);
}

bool LynaSkill2::CheckCondition() {
  const RangeUnit* sensor = myRange.Get();
  return IsReady && sensor && !sensor->list.empty();
}

void LynaSkill2::SetShown(bool on) {
  RangeUnit* sensor = myRange.Get();
  SetSensor(sensor, on, myData ? myData->AOE() : 0.0f);
  if (auto* go = auraSkillGo.Get()) go->SetActive(on);
}

// Brings the aura back after HandleOnGetKilled has hidden it, and gives Lyna her own share of the
// bonus.
void LynaSkill2::HandleOnHeroInit() {
  const bool learnt = IsReady && myData;
  SetShown(learnt);
  if (learnt) AffectStats(Hero());
}

// Gives the bonus and writes it down in the list. A unit already there first loses its old amount,
// so a new level replaces the bonus and doesn't stack on it. A chance of 0.25 in the data becomes
// 25 points.
void LynaSkill2::AffectStats(BaseUnit* unit) {
  if (!unit || !myData) return;
  const float c = myData->BonusCritChance() * 100;
  const float d = myData->BonusCritDamage();
  auto old = std::find_if(given.begin(), given.end(), [unit](const Given& g) { return g.key == unit; });
  if (old != given.end()) {
    // Cut to a whole number just as when it was given, so the same amount comes off.
    unit->critChance -= static_cast<int>(old->critRate);
    unit->critDamage -= old->critDamage;
  } else {
    // Inserting can move the list in memory, so the iterator is taken from the result.
    old = given.insert(given.end(), Given{});
  }
  unit->critChance += static_cast<int>(c);
  unit->critDamage += d;
  *old = {unit, unit, c, d};
}

void LynaSkill2::HandleEnemyInRange(BaseUnit* unit) {
  if (!unit || unit->isDead) return;
  AffectStats(unit);
  // Followed until its death as well, because a killed unit must lose the bonus even if the sensor
  // doesn't report it leaving.
  unit->OnGetKilled.Remove(this, &LynaSkill2::HandleUnitOnGetKilled);
  unit->OnGetKilled.Add(this, &LynaSkill2::HandleUnitOnGetKilled);
  ShowOn(auraEffect, unit, 0, SizeScale(*unit));
}

// Undoes the bonus for one unit and removes its aura effect. A unit that isn't in the list keeps
// its stats, so a second call for the same unit can't subtract twice.
void LynaSkill2::TakeBack(BaseUnit* unit) {
  if (auto entry = std::find_if(given.begin(), given.end(), [unit](const Given& g) { return g.key == unit; });
      entry != given.end()) {
    unit->critChance -= static_cast<int>(entry->critRate);
    unit->critDamage -= entry->critDamage;
    *entry = given.back();
    // The last entry has been copied over the removed one, so the list closes up without shifting.
    // Its order isn't kept.
    given.pop_back();
  }
  for (DynamicEffect* effect : unit->myEffects) {
    if (effect && effect->id == auraEffect) {
      effect->OnGetRemove();
      // Leaves the loop right after the removal, since that may have changed the list being
      // walked.
      break;
    }
  }
}

void LynaSkill2::HandleEnemyOutRange(BaseUnit* unit) {
  if (unit) TakeBack(unit);
}

void LynaSkill2::HandleUnitOnGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit* victim) {
  if (!victim) return;
  TakeBack(victim);
  victim->OnGetKilled.Remove(this, &LynaSkill2::HandleUnitOnGetKilled);
}

// When Lyna dies the whole list is undone. The handle shows whether a unit still exists, which the
// bare key can't.
void LynaSkill2::HandleOnGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
  for (const Given& g : given) {
    BaseUnit* unit = g.unit.Get();
    if (!unit || unit->isDead) continue;
    unit->critChance -= static_cast<int>(g.critRate);
    unit->critDamage -= g.critDamage;
  }
  // Emptied before the sensor goes off. If that makes units leave, TakeBack finds no entry and
  // doesn't take the bonus a second time.
  given.clear();
  SetShown(false);
}

void LynaSkill2::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("myRange", myRange);
  v.Field("auraSkillGo", auraSkillGo);
  v.Field("auraEffect", auraEffect);
}

// ---- skill 3: the lobbed ball ----

void LynaSkill3::SetData(int level) {
  BaseSkillHero::SetData(level);
  if (IsReady && myData && !(myData->HpForSlowPercent() > 0))
    Log::Error("Lyna skill 3: \"number_hp_for_slow_percent_bonus\" is not above 0; the health bonus counts none");
}

void LynaSkill3::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  myData = std::dynamic_pointer_cast<LynaSkillData3>(data);
}

bool LynaSkill3::CheckCondition() {
  const BaseHero* hero = Hero();
  return IsReady && hero && hero->target;
}

// The slow as a fraction, growing with maximum health. A base of 0.3 plus 0.01 for each 100 health
// gives 0.3 + 0.01 * 20 = 0.5 at 2000 health. Partial steps count in proportion.
float LynaSkill3::SlowRatio(float maxHealth) const {
  if (!myData) return 0;
  const float per = myData->HpForSlowPercent();
  const float bonus = per > 0 ? myData->SlowPercentBonus() * (maxHealth / per) : 0.0f;
  return myData->SlowPercent() + bonus;
}

void LynaSkill3::PlaySkill() {
  BaseHero* hero = Hero();
  if (hero) hero->SetTriggerAnim("skill3");
  // Strength, kind, duration and landing point are all fixed at the cast, so later changes to her
  // health or target don't alter this throw.
  ratio = SlowRatio(hero ? hero->maxHealth : 0.0f);
  // Past a full slow the hit becomes a stun with its own duration. A ratio of exactly 1 is still a
  // slow.
  isStun = ratio > 1;
  time = myData ? (isStun ? myData->EnhanceDuration() : myData->Duration()) : 0.0f;
  countReduceCooldown = 0;
  // Aims at where the target will be after the flight time. Without an enemy as target the ball is
  // aimed at Lyna's own position.
  position = GetSkillPosition(hero ? dynamic_cast<BaseEnemy*>(hero->target) : nullptr, kFlight);
  StartCooldown(myData ? myData->cooldown() : 0.0f);
  StartEndSkillRoutine(kEndSkillLimit);
}

engine::Vec3 LynaSkill3::FirePoint() const {
  const auto* lyna = dynamic_cast<const Lyna*>(Hero());
  if (!lyna) return Hero() ? Hero()->transform().position() : transform().position();
  return lyna->transform().position() + lyna->FirePoint();
}

// Predicts the enemy's place and, for one on an outer lane, shifts the point sideways to its
// walking direction. With an area of 2, h is 1 and the right lane gives c = -0.8; for a direction
// of (1, 0), y goes up by 0.8. The left lane shifts the other way by the same amount.
engine::Vec3 LynaSkill3::GetSkillPosition(BaseEnemy* enemy, float t) const {
  if (!enemy) {
    const BaseHero* hero = Hero();
    return hero ? hero->transform().position() : transform().position();
  }
  const engine::Vec3 future = enemy->GetFuturePosition(t);
  engine::Vec3 p{future.x, future.y, 0};
  const float h = (myData ? myData->AOE() : 0.0f) * 0.5f;
  // Stays 0 for other lanes and for an enemy without a path, so the predicted point is used as it
  // is.
  float c = 0;
  if (enemy->path && enemy->path->myLane == Map::WayPoint::LANE::RIGHT) c = 0.2f - h;
  if (enemy->path && enemy->path->myLane == Map::WayPoint::LANE::LEFT) c = h - 0.2f;
  const engine::Vec3 d = enemy->direction();
  p.x += d.y * c;
  p.y += -d.x * c;
  return p;
}

// Throws the ball when the animation asks for it. The damage waits for the landing callback.
void LynaSkill3::IEReadySkill3() {
  if (auto* ball = TakeBullet<Bullet::ParabolBallBullet>(ballBullet))
    ball->Init(kFlight, FirePoint(), position, Bullet::LandingCallback(this, &LynaSkill3::HandleOnFlyFinish));
  if (BaseHero* hero = Hero()) hero->PlaySkillSound(3, 0);
}

void LynaSkill3::HandleOnFlyFinish() {
  BaseHero* hero = Hero();
  if (!hero || !myData) return;
  // The circle opens at the point stored at the cast. It reports units one by one to
  // HandleDealDamage and its end to HandleOnComplete.
  if (auto* area = TakeBullet<Bullet::DamageCircle>(damageCircle))
    area->Init(myData->Damage(), myData->AOE(), static_cast<DamageType>(myData->DamageType()), AttackType::AOE,
               position, hero, nullptr, [this](BaseUnit* u) { HandleDealDamage(u); }, 0, false,
               [this] { HandleOnComplete(); });
  ShowEffect();
  hero->PlaySkillSound(3, 1);
}

void LynaSkill3::ShowEffect() { ShowAt(impactEffect, position, 1, myData ? myData->AOE() : 1.0f); }

void LynaSkill3::HandleDealDamage(BaseUnit* unit) {
  // Counted before the test for dead units, so one killed by the ball still shortens the cooldown
  // though it gets no slow or stun.
  ++countReduceCooldown;
  if (!unit || unit->isDead) return;
  if (!isStun) {
    if (auto* slow = dynamic_cast<SlowEffect*>(TakeEffect(slowEffect))) {
      // The effect takes a percentage, so a ratio of 0.5 is passed as 50.
      slow->SetSlowData(ratio * 100, time, unit);
      slow->Init();
    }
  } else if (auto* stun = dynamic_cast<StunEffect*>(TakeEffect(stunEffect))) {
    stun->SetStunData(time, unit->transform().position(), false, unit, 1);
    stun->Init();
  }
}

void LynaSkill3::HandleOnComplete() {
  // The cut is made once, from the full count. Three hits at 0.5 seconds each take 1.5 seconds
  // off.
  ReduceCooldown(static_cast<float>(countReduceCooldown) * (myData ? myData->CooldownReductionPerHit() : 0.0f));
}

void LynaSkill3::ReduceCooldown(float amount) {
  BaseHero* hero = Hero();
  if (!(amount > 0) || !hero) return;
  // The cut applies only when the hero's current skill is the blessing; for another skill the cast
  // gives null and nothing happens.
  auto* blessing = dynamic_cast<LynaSkill0*>(hero->GetSkillCurrent());
  if (blessing) CooldownCut::Cut(*blessing, amount, blessing->Cooldown());
}

bool LynaSkill3::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kReady("IEReadySkill3");
  // Messages other than the throw go on to the base class.
  if (msg != kReady) return BaseSkillHero::HandleMessage(msg, arg);
  IEReadySkill3();
  return true;
}

void LynaSkill3::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("ballBullet", ballBullet);
  v.Field("damageCircle", damageCircle);
  v.Field("impactEffect", impactEffect);
  v.Field("slowEffect", slowEffect);
  v.Field("stunEffect", stunEffect);
}
