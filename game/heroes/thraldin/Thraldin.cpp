/*
 * Implements four skills that work through the hero's events and animation messages. Skill 0 lays
 * two timed circles and lets kills shorten its own wait; skill 1 strikes once enough attacks are
 * counted; skill 2 turns kills into attack speed and life steal; skill 3 answers the hero's death
 * with a chance of rebirth. Skill 3 passes the outcome to ThraldinRevive, and skill 2's OnRevive
 * handler keeps its stacks on true and drops them on false. Handlers are removed before they are
 * added, so setting a level again does not double them.
 */
#include "game/heroes/thraldin/Thraldin.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/hud/HeroButton.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/Log.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/heroes/base/AttackInterval.h"
#include "game/heroes/modules/BaseHeroMovementModule.h"
#include "game/projectiles/BulletSpawner.h"
#include "game/projectiles/areas/AreaHits.h"
#include "game/projectiles/areas/DamageCircle.h"
#include "game/projectiles/areas/stats/StatAreas.h"
#include "game/units/effects/BaseEffect.h"
#include "game/units/effects/EffectSpawner.h"

namespace {
Invoke::IInvoke* Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }

template <class T>
T* TakeBullet(int id) {
  // Null without a spawner or for a negative id, so an unset id simply skips that part of a skill.
  return BulletSpawner::Instance && id >= 0 ? BulletSpawner::Instance->GetBullet<T>(id) : nullptr;
}

BaseEffect* TakeEffect(int id) {
  return EffectSpawner::Instance && id >= 0 ? EffectSpawner::Instance->GetEffect(id) : nullptr;
}
}  // namespace

// ---- skill 0: the circles and the cooldown that kills shorten ----

void ThraldinSkill0::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  // Data of another type gives null here; range then keeps its old value, and the skill's later
  // steps check mySkill before reading it.
  mySkill = std::dynamic_pointer_cast<LocalData::ThraldinSkillData0>(data);
  if (mySkill) range = mySkill->range();
}

Gameplay::SkillButtonData ThraldinSkill0::GetSkillButtonData() const { return {Cooldown(), 1, 0}; }

void ThraldinSkill0::PlaySkill(engine::Vec3 point, const std::vector<BaseUnit*>& targets) {
  BaseSkillHero::PlaySkill(point, targets);
  BaseHero* hero = Hero();
  if (hero) hero->SetTriggerAnim("skill0");
  // This field is the time won by kills and not yet applied, not the length of the wait, which is
  // Cooldown().
  cooldown = 0;
  isSkill = true;
  // Must come before the watch starts: it clears IsReady, and the watch ends as soon as it sees a
  // ready skill.
  StartCooldown(Cooldown());
  StartCoroutine(IECooldownWatch());
  if (auto* thraldin = dynamic_cast<Thraldin*>(hero)) thraldin->PlaySkillVoice();
  if (auto* invoke = Scheduler()) {
    // The circles and the outline come by delayed call, so without a scheduler the cast has
    // neither.
    invoke->Invoke(this, &ThraldinSkill0::ReadySkill, TIME_READY_SKILL);
    invoke->Invoke(this, &ThraldinSkill0::ShowRegion, TIME_SHOW_REGION);
  }
  StartEndSkillRoutine(kEndSkillLimit);
}

void ThraldinSkill0::ReadySkill() {
  BaseHero* hero = Hero();
  if (!hero || !mySkill) return;
  const engine::Vec3 at = hero->transform().position();
  const float time = mySkill->time(), region = mySkill->region(), value = mySkill->value();
  if (auto* cleanse = TakeBullet<Bullet::RemoveDebuff>(removeDebuff)) {
    cleanse->SetData(time, region, LayerConstants::ALLY_ONLY, at);
    cleanse->Init();
  }
  // One support circle at a time: the old one's buff goes before the new one's.
  if (Bullet::CircleBuff* old = circle_.Get()) {
    // Forgotten before it expires, so the old circle's end callback no longer finds itself in
    // circle_.
    circle_ = nullptr;
    old->Expire();
  }
  if (auto* support = TakeBullet<Bullet::CircleBuff>(circleBuffId)) {
    // Compared, never followed: small enough for the callback to be held in place.
    const Bullet::CircleBuff* mine = support;
    // The callback clears circle_ only while it still names this circle; the late end of a
    // replaced one leaves its successor alone.
    support->SetData(time, region, value, value, LayerConstants::ALLY_ONLY, at, [this, mine] {
      if (circle_.Get() == mine) circle_ = nullptr;
    });
    support->Init();
    circle_ = support;
  }
  hero->OnKill.Remove(this, &ThraldinSkill0::HandleOnKill);
  // Kills begin to count here, TIME_READY_SKILL after the cast, and the watch takes the handler
  // off when it ends.
  hero->OnKill.Add(this, &ThraldinSkill0::HandleOnKill);
}

// Uses the hero's position at this moment, which can differ from the circles' if the hero moves
// between the two calls.
void ThraldinSkill0::ShowRegion() {
  BaseHero* hero = Hero();
  BaseEffect* outline = hero && mySkill ? TakeEffect(regionEffect) : nullptr;
  if (!outline) return;
  outline->SetPosition(hero->transform().position());
  outline->SetSize(mySkill->region());
  outline->gameObject().SetActive(true);
  outline->Init();
}

void ThraldinSkill0::HandleOnKill(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
  // Only collects: several kills between two steps of the watch add up and are applied together.
  if (isSkill && mySkill) cooldown += mySkill->time_per_time();
}

// Applies the time won by kills in steps of kWatchStep. It ends when the wait is used up, the
// skill is ready, or the hero is dead or gone.
engine::Routine ThraldinSkill0::IECooldownWatch() {
  float elapsed = 0;
  for (;;) {
    BaseHero* hero = Hero();
    if (!(elapsed <= Cooldown()) || !hero || hero->isDead || IsReady) break;
    elapsed += kWatchStep;
    if (cooldown > 0) {
      float remaining = Cooldown() - elapsed - cooldown;
      // The cut counts as time passed, so later steps agree with the restarted wait. With a wait
      // of 20, 5 elapsed and 3 won, 12 remain and elapsed becomes 8.
      elapsed += cooldown;
      // A cut larger than what is left ends the wait at 0.
      if (remaining < 0) remaining = 0;
      StartCooldown(remaining);
      cooldown = 0;
      // Without a button (outside a battle HUD) the skill keeps its own time.
      if (Gameplay::SkillButton* button = hero->SkillButtonUI())
        button->UpdateTimeCooldownRemain(remaining, Cooldown() > 0 ? remaining / Cooldown() : 0);
    }
    co_await engine::WaitSeconds(kWatchStep);
  }
  isSkill = false;
  if (BaseHero* hero = Hero()) hero->OnKill.Remove(this, &ThraldinSkill0::HandleOnKill);
}

void ThraldinSkill0::OnDisable() {
  BaseSkillHero::OnDisable();
  // With the flag down HandleOnKill ignores kills, even while it is still attached.
  isSkill = false;
  cooldown = 0;
}

void ThraldinSkill0::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("TIME_READY_SKILL", TIME_READY_SKILL);
  v.Field("TIME_SHOW_REGION", TIME_SHOW_REGION);
  v.Field("removeDebuff", removeDebuff);
  // The visitor knows this field as "circleBuff", which differs from the member's name; keep the
  // string when renaming the member.
  v.Field("circleBuff", circleBuffId);
  v.Field("regionEffect", regionEffect);
}

// ---- skill 1: the strike of every n-th attack ----

void ThraldinSkill1::SetData(int level) {
  BaseSkillHero::SetData(level);
  // Starts at 1, while a cast resets it to 0, so the first strike needs one count fewer: with
  // value() 4 it takes 3 more, and later strikes take 4.
  numberAttack = 1;
  BaseHero* hero = Hero();
  if (!IsReady || !hero) return;
  hero->OnHeroDealDamageAttack.Remove(this, &ThraldinSkill1::HandleOnAttack);
  hero->OnHeroDealDamageAttack.Add(this, &ThraldinSkill1::HandleOnAttack);
}

void ThraldinSkill1::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  mySkill = std::dynamic_pointer_cast<LocalData::ThraldinSkillData1>(data);
}

bool ThraldinSkill1::CheckCondition() {
  return IsReady && static_cast<float>(numberAttack) >= (mySkill ? mySkill->value() : 0.0f);
}

// Starts the animation and resets the count. The strike itself waits for the "ReadySkill1"
// message, which HandleMessage passes to ReadySkill1.
void ThraldinSkill1::PlaySkill() {
  if (BaseHero* hero = Hero()) {
    hero->SetTriggerAnim("idle0");
    hero->SetTriggerAnim("passive0");
    hero->PlaySkillSound(1, -1);
  }
  numberAttack = 0;
  StartEndSkillRoutine(kEndSkillLimit);
}

void ThraldinSkill1::ReadySkill1() {
  BaseHero* hero = Hero();
  if (!hero || !mySkill) return;
  hero->Attack();
  BaseUnit* target = hero->target;
  // Without a target both circles land on the hero's own position.
  const engine::Vec3 at = target ? target->transform().position() : hero->transform().position();
  float damage = RandomUtils::Range(hero->minDamage, hero->maxDamage) + hero->armor;
  // The crit chance is also the size of the crit: a roll of 50 plus armor 10 is 60, and a crit at
  // chance 20 adds 12 for 72.
  if (RandomUtils::Range(0, 100) < hero->critChance) damage += damage * static_cast<float>(hero->critChance) / 100;
  const float region = mySkill->region();
  if (auto* area = TakeBullet<Bullet::DamageCircle>(damageCircle))
    area->Init(damage, region, DamageType::PHYSICS, AttackType::AOE, at, hero, target, nullptr, 0.1f, false, nullptr);
  // Life steal is passed as negative damage and taken from the rolled amount, not from what the
  // circle deals: 72 at 0.1 gives -7.2.
  if (hero->lifeSteal > 0)
    hero->TakeDamage(-(damage * hero->lifeSteal), DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, hero);
  if (BaseEffect* strike = TakeEffect(strikeEffect)) {
    const BaseHeroMovementModule* move = hero->movementModule.Get();
    engine::Vec3 p = hero->transform().position();
    // A direction of 0 counts as facing right; a hero without a movement module gets the left
    // side.
    p.x += move && move->direction.x >= 0 ? kStrikeShift : -kStrikeShift;
    strike->transform().SetPosition(p);
    const engine::Vec3 scale = strike->transform().localScale();
    // An effect from the pool may carry another region's scale, so it is set whenever x differs; z
    // is kept.
    if (scale.x != region) strike->transform().SetLocalScale({region, region, scale.z});
    strike->Init();
  }
  if (auto* stun = TakeBullet<Bullet::StunCircle>(stunCircle)) stun->Init(region, mySkill->time(), at, hero, target, 0.2f);
}

bool ThraldinSkill1::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kReady("ReadySkill1");
  static const engine::MessageId kReset("ThraldinResetReadyAttack");
  if (msg == kReady) {
    ReadySkill1();
    return true;
  }
  // Nothing to reset here, but the message is claimed so that it does not go on to the base class.
  if (msg == kReset) return true;
  return BaseSkillHero::HandleMessage(msg, arg);
}

void ThraldinSkill1::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("damageCircle", damageCircle);
  v.Field("stunCircle", stunCircle);
  v.Field("strikeEffect", strikeEffect);
}

// ---- skill 2: kill stacks ----

void ThraldinSkill2::SetData(int level) {
  BaseSkillHero::SetData(level);
  auto* thraldin = dynamic_cast<Thraldin*>(Hero());
  if (!IsReady || !thraldin) return;
  thraldin->OnKill.Remove(this, &ThraldinSkill2::HandleOnKill);
  thraldin->OnKill.Add(this, &ThraldinSkill2::HandleOnKill);
  thraldin->OnRevive.Remove(this, &ThraldinSkill2::HandleOnRevive);
  thraldin->OnRevive.Add(this, &ThraldinSkill2::HandleOnRevive);
}

void ThraldinSkill2::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  mySkill = std::dynamic_pointer_cast<LocalData::ThraldinSkillData2>(data);
}

void ThraldinSkill2::HandleOnKill(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
  BaseHero* hero = Hero();
  if (!hero || !mySkill) return;
  // With stack() 5, the first five kills each add a stack and later ones fall to the branch below.
  // After a death without rebirth, isCanReload lets the first kill count whatever the limit.
  if (numberStack < mySkill->stack() || isCanReload) {
    isCanReload = false;
    numberStack += 1;
    ApplyStacks();
  } else if (hero->attackSpeed == hero->maxAttackSpeed) {
    ApplyStacks();  // full, and a revive has reset the stats
  }
}

void ThraldinSkill2::ApplyStacks() {
  BaseHero* hero = Hero();
  if (!hero || !mySkill) return;
  // The ratio is a percentage per stack: ratio 5 with 4 stacks gives 0.2, so a factor of 1.2 and
  // 0.2 more life steal. Both start from the hero's maximum values, not the current ones, so
  // applying again does not compound.
  const float r = mySkill->ratio() * numberStack / 100;
  AttackInterval::SetFromMaximum(*hero, 1 + r);
  hero->UpdateAttackAnimationSpeed();
  hero->lifeSteal = hero->MaxLifeSteal + r;
  // Removed before it is added, so repeated calls leave the hero's own handler registered once.
  hero->OnHeroDealDamageAttack.Remove(hero, &BaseHero::HandleOnHeroDealDamageAttack);
  hero->OnHeroDealDamageAttack.Add(hero, &BaseHero::HandleOnHeroDealDamageAttack);
}

void ThraldinSkill2::HandleOnRevive(bool isRevive) {
  BaseHero* hero = Hero();
  if (!hero) return;
  if (isRevive) {
    // After a rebirth the count is kept and its bonuses are put back on the hero's stats.
    ApplyStacks();
    return;
  }
  AttackInterval::SetFromMaximum(*hero, 1);
  hero->UpdateAttackAnimationSpeed();
  hero->lifeSteal = hero->MaxLifeSteal;
  isCanReload = true;
  numberStack = 0;
}

// ---- skill 3: the rebirth ----

void ThraldinSkill3::SetData(int level) {
  BaseSkillHero::SetData(level);
  BaseHero* hero = Hero();
  if (!IsReady || !hero) return;
  hero->OnGetKilled.Remove(this, &ThraldinSkill3::HandleOnGetKilled);
  hero->OnGetKilled.Add(this, &ThraldinSkill3::HandleOnGetKilled);
}

void ThraldinSkill3::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  mySkill = std::dynamic_pointer_cast<LocalData::ThraldinSkillData3>(data);
}

bool ThraldinSkill3::CheckCondition() {
  const BaseHero* hero = Hero();
  return IsReady && hero && hero->isDead;
}

void ThraldinSkill3::HandleOnGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
  // The ratio is a percentage: at 30, rolls below 30 bring the hero back. Missing data counts as
  // 0, which no roll is below.
  if (RandomUtils::Range(0.0f, 100.0f) < (mySkill ? mySkill->ratio() : 0.0f)) {
    PlaySkill();
  } else if (auto* thraldin = dynamic_cast<Thraldin*>(Hero())) {
    // No rebirth this time: reported at once, so that skill 2 drops its stacks.
    thraldin->ThraldinRevive(false);
  }
}

void ThraldinSkill3::PlaySkill() { StartCoroutine(IERebirth()); }

engine::Routine ThraldinSkill3::IERebirth() {
  co_await engine::WaitSeconds(kWait);
  BaseHero* hero = Hero();
  // The hero is fetched again after each wait, as it may be gone by then; one already revived by
  // other means needs no rebirth.
  if (!hero || !hero->isDead) co_return;
  // The body is hidden while the effect, set to live kRise seconds, plays in its place.
  if (auto* sprite = hero->myRenderer.Get()) sprite->SetEnabled(false);
  if (BaseEffect* effect = TakeEffect(rebornEffect)) {
    effect->liveTime = kRise;
    effect->SetPosition(hero->transform().position());
    effect->Init();
  }
  co_await engine::WaitSeconds(kRise);
  hero = Hero();
  if (!hero) co_return;
  hero->PlaySkillSound(3, -1);
  if (hero->isDead) {
    // Experience, level and the next level's need are saved around InitHero and put back after it,
    // so a rebirth costs no progress. The button is refreshed once all three are back.
    const float exp = hero->exp, expUp = hero->exp_up_level;
    const int level = hero->level;
    hero->InitHero(true);
    hero->exp = exp;
    hero->level = level;
    hero->exp_up_level = expUp;
    if (Gameplay::HeroButton* button = hero->HeroButtonUI()) button->UpdateExpUpLevel();
  }
  if (Gameplay::SkillButton* button = hero->SkillButtonUI()) button->UpdateTimeCooldownRemain(0.2f, 0);
  co_await engine::NextFrame();
  hero = Hero();
  if (!hero) co_return;
  hero->SetTriggerAnim("born");
  // Comes after InitHero, so the bonuses skill 2 puts back are not overwritten by the fresh start.
  if (auto* thraldin = dynamic_cast<Thraldin*>(hero)) thraldin->ThraldinRevive(true);
}

void ThraldinSkill3::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("rebornEffect", rebornEffect);
}
