/*
 * Ties a hero to four skill components that all work through the hero object. Skill 3 counts kills
 * into the hero's stack, opens the power-up and closes it again. The other skills ask
 * IsWaitFullStack to pick between two sets of numbers from their data. Casts run in two stages:
 * PlaySkill starts the cooldown and the animation, then a delay or an animation message starts the
 * part that hits. Bullets and effects are taken by id from the spawners, and a null result just
 * leaves that piece out.
 */
#include "game/heroes/leon/Leon.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/battle/hud/HeroButton.h"
#include "game/foundation/Log.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/heroes/modules/BaseHeroMovementModule.h"
#include "game/projectiles/BulletSpawner.h"
#include "game/projectiles/areas/AreaHits.h"
#include "game/projectiles/areas/slash/SlashAndHole.h"
#include "game/projectiles/areas/stats/StatAreas.h"
#include "game/units/effects/BaseEffect.h"
#include "game/units/effects/EffectSpawner.h"
#include "game/units/effects/StatusEffects.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/sensors/RangeUnit.h"

namespace {
template <class T>
T* TakeBullet(int id) {
  // A negative id, the default of the id fields in this class family, gives null before the
  // spawner is asked. A bullet of another kind is for GetBullet to settle, so callers test the
  // result before using it.
  return BulletSpawner::Instance && id >= 0 ? BulletSpawner::Instance->GetBullet<T>(id) : nullptr;
}

BaseEffect* TakeEffect(int id) {
  return EffectSpawner::Instance && id >= 0 ? EffectSpawner::Instance->GetEffect(id) : nullptr;
}

// A hero without a movement module counts as facing right, and so does one whose x direction is
// exactly 0.
bool FacesRight(const BaseHero& hero) {
  const BaseHeroMovementModule* move = hero.movementModule.Get();
  return !move || move->direction.x >= 0;
}

// The radius is written only when switching on, so callers that switch off can pass 0 without
// shrinking the circle.
void SetCircle(RangeUnit* sensor, bool on, float radius) {
  if (!sensor) return;
  sensor->gameObject().SetActive(on);
  if (auto* circle = sensor->myCircle.Get()) {
    circle->SetEnabled(on);
    if (on) circle->SetRadius(radius);
  }
}
}  // namespace

// ---- Leon ----

void Leon::Init() {
  BaseHero::Init();
  OnHeroDealDamageAttack.AddOnce(this, &BaseHero::HandleOnHeroDealDamageAttack);
}

// Adds the extra hit effect on top of the base handling while the power-up runs. The target is
// tested after the base call, because the position below is read from it.
void Leon::HandleOnHeroDealDamageAttack() {
  BaseHero::HandleOnHeroDealDamageAttack();
  if (!isPowerUp || !target) return;
  BaseEffect* effect = TakeEffect(powerHitEffect);
  if (!effect) return;
  // The negative x scale mirrors the effect for a hero facing right; y and z keep the same size of
  // 2.
  const float x = FacesRight(*this) ? -2.0f : 2.0f;
  effect->transform().SetLocalScale({x, 2, 2});
  effect->transform().SetPosition(target->transform().position() + target->effectPoint);
  effect->Init();
}

// The image is the first source when there is one, because SetFillAmound can lower the bar without
// touching stack. IsFullStack is built on this value.
float Leon::Fill() const {
  if (const engine::Image* bar = stackImg.Get()) return bar->fillAmount();
  return fill_;
}

// Values below 0 become 0, but nothing caps the stack at maxStack. With a maximum of 10, a stack
// of 11 still counts as full because the test is for a fill of at least 1.
void Leon::SetStack(float value) {
  stack = value < 0 ? 0 : value;
  UpdateStackUI();
}

// The flag is off during the power-up, so kills made then are dropped and not saved up for the
// next bar.
void Leon::IncrementStack(float offset) {
  if (!isCanIncreaseStack) return;
  SetStack(stack + offset);
}

void Leon::UpdateStackUI() {
  // A maximum of 0 gives an empty bar instead of a division by zero, so an unlearnt skill 3 can't
  // look full. With a maximum of 8, a stack of 6 gives 0.75.
  fill_ = maxStack > 0 ? stack / maxStack : 0;
  if (engine::Image* bar = stackImg.Get()) {
    bar->SetFillAmount(fill_);
    bar->SetColor(fill_ >= 1 || isPowerUp ? colorFull : colorNormal);
  }
}

// Lowers the bar and leaves stack as it is. The power-up uses this to drain the bar step by step.
void Leon::SetFillAmound(float value) {
  // The bar can't go up through this method: an equal or higher value is ignored. Written as a
  // negated test, it also turns away a NaN.
  if (!(value < Fill())) return;
  fill_ = value;
  if (engine::Image* bar = stackImg.Get()) bar->SetFillAmount(value);
}

// Both flags change before the delegate fires, so a listener that reads the hero already sees the
// powered state. SetRedurePower is the mirror of this and lets kills count again.
void Leon::SetInceasePower() {
  isPowerUp = true;
  isCanIncreaseStack = false;
  OnPowerUp.Invoke(true);
}

void Leon::SetRedurePower() {
  isPowerUp = false;
  isCanIncreaseStack = true;
  OnPowerUp.Invoke(false);
}

// Changes the radius and nothing else; whether the sensor is switched on is left alone.
void Leon::UpdateRearSkill(float radius) {
  if (RangeUnit* sensor = rangeSkill1.Get())
    if (auto* circle = sensor->myCircle.Get()) circle->SetRadius(radius);
}

void Leon::LeonPlaySkillSound() {
  // Clips are loaded on the first request and not again, since the flag is set whatever the load
  // brought. An empty clip is caught below.
  if (!skillSoundLoaded_) skillSound.Load(engine().resources());
  skillSoundLoaded_ = true;
  engine::AudioClipRef clip = skillSound.GetClip(-1);
  if (clip && SoundManager::Instance) SoundManager::Instance->PlaySound(clip);
}

// The two names handled here start sounds and report the message as handled. Other messages go on
// to the base class, which must stay the last step.
bool Leon::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kVoice("LeonPlaySkillVoice");
  static const engine::MessageId kSound("LeonPlaySkillSound");
  if (msg == kVoice) {
    LeonPlaySkillVoice();
    return true;
  }
  if (msg == kSound) {
    LeonPlaySkillSound();
    return true;
  }
  return BaseHero::HandleMessage(msg, arg);
}

void Leon::VisitFields(engine::FieldVisitor& v) {
  BaseHero::VisitFields(v);
  v.Field("stackImg", stackImg);
  v.Field("colorNormal", colorNormal);
  v.Field("colorFull", colorFull);
  v.Field("rangeSkill1", rangeSkill1);
  v.Field("powerHitEffect", powerHitEffect);
  v.Field("skillSound", skillSound.paths);
}

// ---- skill 0: burning slashes ----

void LeonSkill0::SetData(int level) {
  BaseSkillHero::SetData(level);
  // The data holds a percentage and the burn takes a fraction, so 5 becomes 0.05.
  if (IsReady && mySkill) damagePercent = mySkill->value_per_time() / 100;
}

void LeonSkill0::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  // The cast gives null when the data is of another kind. The methods that use mySkill therefore
  // test it or fall back to 0.
  mySkill = std::dynamic_pointer_cast<LocalData::LeonSkillData0>(data);
  if (mySkill) range = mySkill->range();
}

Gameplay::SkillButtonData LeonSkill0::GetSkillButtonData() const {
  return {mySkill ? mySkill->cooldown() : 0.0f, 1, 0};
}

// Records the aim for the slashes that follow later. The cooldown starts even when the owner isn't
// a Leon, in which case nothing else happens.
void LeonSkill0::PlaySkill(engine::Vec3 point, const std::vector<BaseUnit*>& targets) {
  BaseSkillHero::PlaySkill(point, targets);
  StartCooldown(mySkill ? mySkill->cooldown() : 0.0f);
  auto* leon = dynamic_cast<Leon*>(Hero());
  if (!leon) return;
  position = point;
  direction = GetDiretionType(point - leon->transform().position());
  // The power-up state is taken once at the cast. If the power-up ends while the slashes are still
  // coming, they keep the stronger numbers and look.
  isFullStack = leon->IsWaitFullStack();
  leon->SetBoolAnim("buff", isFullStack);
  leon->SetTriggerAnim("skill0");
  leon->LeonPlaySkillSound();
  StartCoroutine(IEReadySkill0());
}

engine::Routine LeonSkill0::IEReadySkill0() {
  // The slashes wait an eighth of a second after the animation trigger. The end-of-skill routine
  // is started after them.
  co_await engine::WaitSeconds(0.125);
  ReadySkill0();
  StartEndSkillRoutine(kEndSkillLimit);
}

// Works out the numbers shared by the slashes of this cast, then starts them. Damage is rolled
// once, so the slashes of one cast are equally strong.
void LeonSkill0::ReadySkill0() {
  auto* leon = dynamic_cast<Leon*>(Hero());
  if (!leon || !mySkill) return;
  const float roll = RandomUtils::Range(leon->minDamage, leon->maxDamage);
  // This is the damage of one slash out of five: the flat value is divided by 5, and the ratio, a
  // percentage, by 100 and by 5. With a value of 100, a roll of 50 and a ratio of 200, that is 20
  // + 20 = 40 a slash, or 200 for five.
  damage = (isFullStack ? mySkill->value1() : mySkill->value()) / 5 + roll * mySkill->ratio() / 500;
  size = isFullStack ? mySkill->region1() : mySkill->region();
  time = isFullStack ? mySkill->time1() : mySkill->time();
  StartCoroutine(IEDeadDamage());
  leon->LeonPlaySkillVoice();
  leon->PlaySkillSound(0, -1);
}

engine::Routine LeonSkill0::IEDeadDamage() {
  BaseHero* hero = Hero();
  if (!hero || !mySkill) co_return;
  // The starting point is fixed before the first slash, so later ones leave from the same place
  // even if the hero has moved.
  const engine::Vec3 start = hero->transform().position() + hero->effectPoint;
  for (int i = 0; i < stack; ++i) {
    // The first slash goes out at once and the wait comes before the later ones. With the
    // defaults, five slashes take four waits, about 0.4 seconds.
    if (i > 0) co_await engine::WaitSeconds(deltaTime);
    // The hero is looked up again because he may have gone away during the wait.
    hero = Hero();
    if (!hero) co_return;
    auto* slash = TakeBullet<Bullet::BurningSlashBullet>(slashBullet);
    // A slash that can't be had is skipped, and the remaining ones keep their timing and index.
    if (!slash) continue;
    slash->SetData(damage, static_cast<DamageType>(mySkill->damage_type()), direction, size, mySkill->range(),
                   isFullStack, position, start, i, hero, [this](BaseEnemy* enemy) { HandleOnDetechEnemy(enemy); });
  }
}

// Called back by a slash for an enemy it found. The hit effect comes before the death test, so an
// enemy killed by the slash still shows the hit, while the burn is kept for living ones.
void LeonSkill0::HandleOnDetechEnemy(BaseEnemy* enemy) {
  if (!enemy) return;
  if (BaseEffect* hit = TakeEffect(hitEffect)) {
    hit->transform().SetPosition(GetRandomPostion(0.1f, enemy));
    hit->transform().SetLocalScale({2.5f, 2.5f, 2.5f});
    hit->Init();
  }
  if (enemy->isDead) return;
  auto* burn = dynamic_cast<PoisonEffect*>(TakeEffect(burnEffect));
  if (!burn) return;
  // The burn is credited to the hero through a handle, which can outlast him.
  burn->shooter = LifeHandle<BaseUnit>(Hero());
  burn->SetData(time, enemy->transform().position(), enemy, 1, true, damagePercent);
  burn->Init();
}

// Picks a point in a square around the unit's effect point, so that repeated hits don't sit
// exactly on top of one another. An offset of 0.1 moves x and y by up to 0.1 either way.
engine::Vec3 LeonSkill0::GetRandomPostion(float offset, BaseUnit* enemy) {
  engine::Vec3 p = enemy->transform().position() + enemy->effectPoint;
  p.x += RandomUtils::Range(-offset, offset);
  p.y += RandomUtils::Range(-offset, offset);
  return p;
}

// Sorts an aim into three groups by its angle to the x axis, from 0 to 180 degrees. The sign of y
// is lost, so up and down share a group. With limits of 20 and 60, (1, 0) is 0 degrees and
// LEFTRIGHT, (1, 1) is 45 and OTHER, and (0, 1) is 90 and UPDOWN.
Bullet::DirectionType LeonSkill0::GetDiretionType(engine::Vec3 dir) const {
  const float length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
  // The cosine is held within -1 and 1 because rounding could push it just outside, where acos
  // gives NaN. A zero length counts as 0 degrees, so an aim at the hero's own spot is LEFTRIGHT.
  const float a = length > 0 ? std::acos(std::fmax(-1.0f, std::fmin(1.0f, dir.x / length))) * 57.29578f : 0.0f;
  if (a < angleLeftRight || a > 180 - angleLeftRight) return Bullet::DirectionType::LEFTRIGHT;
  if (a < angleUpDown || a > 180 - angleUpDown) return Bullet::DirectionType::OTHER;
  return Bullet::DirectionType::UPDOWN;
}

void LeonSkill0::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("angleLeftRight", angleLeftRight);
  v.Field("angleUpDown", angleUpDown);
  v.Field("stack", stack);
  v.Field("deltaTime", deltaTime);
  v.Field("slashBullet", slashBullet);
  v.Field("burnEffect", burnEffect);
  v.Field("hitEffect", hitEffect);
}

// ---- skill 1: the roar ----

void LeonSkill1::SetData(int level) {
  BaseSkillHero::SetData(level);
  // Room for a roar's victims, made at set-up rather than at the first roar.
  victims_.reserve(kRoomForVictims);
  if (!IsReady || !mySkill) return;
  // The hero's sensor gets the powered radius from the start, whether or not the power-up is
  // running.
  if (auto* leon = dynamic_cast<Leon*>(Hero())) leon->UpdateRearSkill(mySkill->region1());
}

void LeonSkill1::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  mySkill = std::dynamic_pointer_cast<LocalData::LeonSkillData1>(data);
}

// Starts the cooldown and the animation only. The roar itself waits for the ReadySkill1 message,
// handled below.
void LeonSkill1::PlaySkill() {
  StartCooldown(mySkill ? mySkill->cooldown() : 0.0f);
  auto* leon = dynamic_cast<Leon*>(Hero());
  if (!leon) return;
  leon->SetBoolAnim("buff", leon->IsWaitFullStack());
  leon->SetTriggerAnim("passive0");
}

// Sends out the fan that deals the damage and collects victims, then leaves the stun and the
// reduction to the routine. Without a movement module the fan points right.
void LeonSkill1::ReadySkill1() {
  BaseHero* hero = Hero();
  if (!hero || !mySkill) return;
  const BaseHeroMovementModule* move = hero->movementModule.Get();
  const engine::Vec3 d = move ? move->direction : engine::Vec3{1, 0, 0};
  auto* fan = TakeBullet<Bullet::DamageFanShape>(fanBullet);
  // Stored even when null, so the routine can't read the victims of an earlier roar's fan.
  fanDamage = fan;
  if (fan)
    fan->SetData(mySkill->max_value(), mySkill->region(), static_cast<DamageType>(mySkill->damage_type()),
                 AttackType::AOE, 60, d, hero->transform().position(), 0, hero);
  StartCoroutine(IEReadySkill1());
  hero->PlaySkillSound(1, -1);
}

engine::Routine LeonSkill1::IEReadySkill1() {
  // The pause gives the fan time to fill its victim list before the list is copied.
  co_await engine::WaitSeconds(0.1);
  auto* leon = dynamic_cast<Leon*>(Hero());
  if (!leon || !mySkill) co_return;
  std::vector<BaseEnemy*>& victims = victims_;  // kept between roars: no list made per roar
  // Cleared before the fan is looked up. If the fan has gone by now, the roar goes on with no
  // victims and not with the previous ones.
  victims.clear();
  if (Bullet::DamageFanShape* fan = fanDamage.Get()) victims = fan->victims;
  // Read here, after the pause, and not at the cast. It selects the duration and the strength of
  // the reduction, and whether the roar effect is shown.
  const bool powered = leon->IsWaitFullStack();
  const float t = powered ? mySkill->time1() : mySkill->time();
  for (BaseEnemy* victim : victims) {
    if (!victim || victim->isDead) continue;
    if (auto* stun = dynamic_cast<StunEffect*>(TakeEffect(stunEffect))) {
      stun->SetTarget(victim);
      stun->liveTime = t;
      stun->typePoint = DynamicEffect::EFFECT_POINT::HEAD;
      stun->gameObject().SetActive(true);
      stun->Init();
    }
  }
  const float cut = powered ? mySkill->value1() : mySkill->value();
  // The same cut is passed for both of the bullet's amounts, and it lasts as long as the stun.
  if (auto* reduce = TakeBullet<Bullet::RedureAmorResistance>(reduceBullet)) reduce->SetData(cut, cut, victims, t, 0);
  const engine::Vec3 at = leon->transform().position();
  if (powered) {
    if (BaseEffect* roar = TakeEffect(roarEffect)) {
      roar->transform().SetPosition(at + engine::Vec3{0, 0.61f, 0});
      const engine::Vec3 s = leon->transform().localScale();
      // The sign of the hero's own scale is dropped and set again from his facing. A scale of -1.2
      // gives -1.2 when he faces right and 1.2 when he faces left.
      const float x = std::fabs(s.x);
      roar->transform().SetLocalScale({FacesRight(*leon) ? -x : x, s.y, s.z});
      roar->liveTime = 5;
      roar->Init();
    }
  }
  if (BaseEffect* aura = TakeEffect(roarAuraEffect)) {
    const float r = mySkill->region();
    // The scale is written only when it differs, since an effect used before may already have this
    // radius.
    if (aura->transform().localScale().x != r) aura->transform().SetLocalScale({r, r, r});
    aura->transform().SetPosition(at);
    aura->liveTime = 5;
    aura->Init();
  }
}

// Passes on one cancel for each time the flag was set. The flag is cleared before the call, so a
// second reset in a row does nothing.
void LeonSkill1::ResetReadySkill1() {
  if (!cancelCombat) return;
  cancelCombat = false;
  if (BaseHero* hero = Hero()) hero->OnCancelCombat();
}

bool LeonSkill1::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kReady("ReadySkill1");
  static const engine::MessageId kCancel("SetCancelCombat");
  static const engine::MessageId kReset("ResetReadySkill1");
  static const engine::MessageId kResetAttack("LeonResetReadyAttack");
  if (msg == kReady) {
    ReadySkill1();
    return true;
  }
  if (msg == kCancel) {
    SetCancelCombat(arg.Int() != 0);
    return true;
  }
  if (msg == kReset) {
    ResetReadySkill1();
    return true;
  }
  // Reported as handled with no action, so the base class doesn't get to see it.
  if (msg == kResetAttack) return true;
  return BaseSkillHero::HandleMessage(msg, arg);
}

void LeonSkill1::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("fanBullet", fanBullet);
  v.Field("stunEffect", stunEffect);
  v.Field("reduceBullet", reduceBullet);
  v.Field("roarEffect", roarEffect);
  v.Field("roarAuraEffect", roarAuraEffect);
}

// ---- skill 2: the crowd bonus ----

void LeonSkill2::SetData(int level) {
  // May run again at a new level, so the steps below must not pile up subscriptions or routines.
  BaseSkillHero::SetData(level);
  if (!IsReady || !mySkill) {
    SetCircle(myRange.Get(), false, 0);
    return;
  }
  SetCircle(myRange.Get(), true, mySkill->region());
  if (BaseHero* hero = Hero()) {
    // Removing first keeps a single subscription however often the level is set.
    hero->OnGetKilled.Remove(this, &LeonSkill2::HandleOnGetKilled);
    hero->OnGetKilled.Add(this, &LeonSkill2::HandleOnGetKilled);
  }
  // The old loop is stopped before a new one starts; otherwise two loops would refresh the same
  // bonus.
  if (update_) StopCoroutine(update_);
  update_ = StartCoroutine(IEUpdateBonus());
}

void LeonSkill2::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  mySkill = std::dynamic_pointer_cast<LocalData::LeonSkillData2>(data);
}

engine::Routine LeonSkill2::IEUpdateBonus() {
  for (;;) {
    co_await engine::WaitSeconds(kPeriod);
    UpdateBonus();
  }
}

// Turns the number of units in the sensor into a bonus, from the powered columns when the power-up
// is on. Four units with a ratio of 2 and a value of 3 give 8 crit chance and 12 attack. An empty
// sensor gives 0, which takes the bonus away.
void LeonSkill2::UpdateBonus() {
  auto* leon = dynamic_cast<Leon*>(Hero());
  const RangeUnit* sensor = myRange.Get();
  // A dead hero is passed over, so the bonus given back at his death isn't added again by the next
  // tick.
  if (!leon || leon->isDead || !mySkill || !sensor) return;
  const float n = static_cast<float>(sensor->list.size());
  if (leon->IsWaitFullStack())
    ApplyBonus(n * mySkill->ratio1(), n * mySkill->value1());
  else
    ApplyBonus(n * mySkill->ratio(), n * mySkill->value());
}

// Replaces the bonus and doesn't add to it: what was given last time is taken off before the new
// amount goes on. Damage from other sources is left as it is.
void LeonSkill2::ApplyBonus(float critChance, float attack) {
  BaseHero* hero = Hero();
  if (!hero) return;
  // The cast to int matches the one used when adding. A bonus of 7.5 adds 7 and later removes 7,
  // so no remainder builds up on the hero.
  hero->critChance -= static_cast<int>(critChanceBonus);
  hero->minDamage -= attackBonus;
  hero->maxDamage -= attackBonus;
  hero->critChance += static_cast<int>(critChance);
  hero->minDamage += attack;
  hero->maxDamage += attack;
  critChanceBonus = critChance;
  attackBonus = attack;
}

// The zero bonus must go through ApplyBonus while the old amounts are still stored, as those are
// what it subtracts.
void LeonSkill2::HandleOnGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
  ApplyBonus(0, 0);
  critChanceBonus = attackBonus = 0;
}

void LeonSkill2::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("myRange", myRange);
}

// ---- skill 3: the bar and the power-up ----

void LeonSkill3::SetData(int level) {
  BaseSkillHero::SetData(level);
  // Timers from an earlier power-up must not run on into the new set-up.
  StopRoutines();
  isBuff = false;
  leon = dynamic_cast<Leon*>(Hero());
  Leon* hero = leon.Get();
  if (!hero) return;
  if (IsReady && mySkill) {
    // Reported but not stopped: IEFillAmount leaves at once for such a time, so the bar isn't
    // drained.
    if (!(mySkill->time() > 0)) Log::Error("Leon skill 3: \"time\" is not above 0; the power-up drains no bar");
    // The maximum is set before the stack, because SetStack redraws the bar from both.
    hero->SetMaxStack(mySkill->stack());
    hero->SetStack(0);
    hero->SetCanIncrement(true);
    hero->OnKill.Remove(this, &LeonSkill3::HandleOnKill);
    hero->OnKill.Add(this, &LeonSkill3::HandleOnKill);
    hero->OnGetKilled.Remove(this, &LeonSkill3::HandleOnGetKilled);
    hero->OnGetKilled.Add(this, &LeonSkill3::HandleOnGetKilled);
    hero->SetBoolAnim("buff", false);
  } else {
    hero->SetStack(0);
    hero->SetMaxStack(0);
    // With the skill not learnt, kills are refused as well as the maximum being 0.
    hero->SetCanIncrement(false);
  }
}

void LeonSkill3::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  mySkill = std::dynamic_pointer_cast<LocalData::LeonSkillData3>(data);
}

// One kill is worth one step, whoever the victim was. Leon himself refuses it while powered up.
void LeonSkill3::HandleOnKill(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
  if (IsReady)
    if (Leon* hero = leon.Get()) hero->IncrementStack(1);
}

// The skill is ready to play on a full bar, so draining the bar is also what makes this false
// again.
bool LeonSkill3::CheckCondition() {
  const Leon* hero = leon.Get();
  return IsReady && hero && hero->IsFullStack();
}

void LeonSkill3::PlaySkill() {
  // Timers of an earlier run are cancelled first, or they would end or drain this one too early.
  StopRoutines();
  const float time = mySkill ? mySkill->time() : 0.0f;
  routines_.push_back(StartCoroutine(IECooldown(time)));
  routines_.push_back(StartCoroutine(IEFillAmount(time)));
  // The cooldown lasts as long as the power-up itself.
  StartCooldown(time);
  if (Leon* hero = leon.Get()) {
    hero->SetBoolAnim("buff", true);
    hero->SetTriggerAnim("switch");
  }
  Buff();
  if (Leon* hero = leon.Get()) hero->PlaySkillSound(3, -1);
}

// Gives the speed bonuses and records what was given, so RemoveBuff can undo just that. A second
// call while buffed does nothing, which keeps the records from being overwritten.
void LeonSkill3::Buff() {
  Leon* hero = leon.Get();
  if (isBuff || !hero) return;
  // The ratio is a percentage: 30 gives a factor of 1.3.
  const float x = 1 + Ratio() / 100;
  interval_ = AttackInterval::Divide(*hero, x);
  hero->UpdateAttackAnimationSpeed();
  // The gain is kept as an amount. At a speed of 2 and a factor of 1.3 it is 0.6, and taking 0.6
  // off later leaves other changes to the speed in place.
  moveGiven_ = hero->moveSpeed * x - hero->moveSpeed;
  hero->moveSpeed += moveGiven_;
  hero->SetInceasePower();
  isBuff = true;
  SetButtonImage(1);
}

// Undoes Buff and is harmless when no buff is on, so both the normal end and StopSkill can call
// it.
void LeonSkill3::RemoveBuff() {
  Leon* hero = leon.Get();
  if (!isBuff || !hero) return;
  AttackInterval::GiveBack(*hero, interval_);
  hero->UpdateAttackAnimationSpeed();
  hero->moveSpeed -= moveGiven_;
  moveGiven_ = 0;
  hero->SetRedurePower();
  isBuff = false;
  SetButtonImage(0);
}

// Drains the bar in steps of a tenth of a second. For 2 seconds there are 20 steps: the first sets
// 0.95 without waiting and the last sets 0. A time of 0 would divide by zero and is turned away
// first.
engine::Routine LeonSkill3::IEFillAmount(float time) {
  if (!(time > 0)) co_return;
  for (int k = 1; static_cast<float>(k - 1) < time / 0.1f; ++k) {
    if (k > 1) co_await engine::WaitSeconds(0.1);
    if (Leon* hero = leon.Get()) hero->SetFillAmound(1 - static_cast<float>(k) * 0.1f / time);
  }
}

engine::Routine LeonSkill3::IECooldown(float time) {
  co_await engine::WaitSeconds(time);
  Expire();
}

void LeonSkill3::Expire() {
  // A pending end is replaced, so that two can't both switch the animation back.
  if (expire_) StopCoroutine(expire_);
  expire_ = StartCoroutine(IEAnimationExpire());
}

engine::Routine LeonSkill3::IEAnimationExpire() {
  while (leon.Get() && leon.Get()->myState == StateUnit::MOVE) co_await engine::NextFrame();
  // Cleared once the wait is over, since from here on there is nothing left to cancel. The wait
  // holds the power-up open while the hero walks, so it can outlast its time.
  expire_ = 0;
  Leon* hero = leon.Get();
  if (!hero) co_return;
  hero->SetBoolAnim("buff", false);
  hero->SetStack(0);
  // A dead hero gets no switch animation, but his stack and buff are still reset.
  if (!hero->isDead) hero->SetTriggerAnim("switch");
  RemoveBuff();
}

void LeonSkill3::StopRoutines() {
  for (engine::RoutineId id : routines_) StopCoroutine(id);
  routines_.clear();
}

// Ends the power-up at once, without waiting for the hero to stand still. The pending end is
// cancelled too, or it would later empty a bar that had begun to fill again.
void LeonSkill3::StopSkill() {
  StopRoutines();
  if (expire_) StopCoroutine(expire_);
  expire_ = 0;
  Leon* hero = leon.Get();
  if (hero) hero->SetBoolAnim("buff", false);
  RemoveBuff();
  if (hero && !hero->isDead) hero->SetTriggerAnim("switch");
  if (hero) hero->SetStack(0);
}

void LeonSkill3::HandleOnGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
  if (Leon* hero = leon.Get()) hero->SetBoolAnim("buff", false);
  SetButtonImage(0);
  StopSkill();
  StartCooldown(0.1f);
}

void LeonSkill3::SetButtonImage(size_t index) {
  Leon* hero = leon.Get();
  Gameplay::SkillButton* button = hero ? hero->SkillButtonUI() : nullptr;
  // A missing button or too short a list of pictures leaves the button as it is.
  if (button && index < skillSprites.size()) button->SetImage(skillSprites[index]);
}

bool LeonSkill3::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kResetAttack("LeonResetReadyAttack");
  if (msg == kResetAttack) return true;
  return BaseSkillHero::HandleMessage(msg, arg);
}

void LeonSkill3::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("skillSprites", skillSprites);
}
