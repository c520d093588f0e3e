/*
 * Drives the hero's attacks and move orders, his channelled aura, his area blast and his damage
 * stacks. A cast runs through several entry points: PlaySkill starts the animation and the
 * cooldown, the "ShowBorder" message starts the channel coroutine, and the damage circles of each
 * pulse report victims back through OnVictim. The hero's myState links movement and channel,
 * because an order that sets it to MOVE ends the channel loop. The passives hang on hero events
 * and subscribe in SetData. The aura object keeps its own timers from Init until it goes back to
 * the pool.
 */
#include "game/heroes/zelos/Zelos.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/foundation/Log.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/heroes/modules/BaseHeroMovementModule.h"
#include "game/heroes/skills/CooldownCut.h"
#include "game/heroes/skills/HeroLinks.h"
#include "game/heroes/skills/SkillObjects.h"
#include "game/projectiles/BulletSpawner.h"
#include "game/projectiles/areas/DamageCircle.h"
#include "game/units/effects/DynamicEffect.h"
#include "game/units/effects/EffectSpawner.h"
#include "game/units/effects/StatusEffects.h"
#include "game/units/sensors/RangeUnit.h"

namespace {
constexpr int kDamageCircle = ZelosSkill0::kDamageCircle;
constexpr int kSlowEffect = ZelosSkill0::kSlowEffect;
Invoke::IInvoke* Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }
const int kSkillTag = engine::AnimatorHash("skill");
const int kIdleTag = engine::AnimatorHash("idle");
const int kSkill0End = engine::AnimatorHash("skill0_end");
}  // namespace

// ---- Zelos ----

void Zelos::HeroAttack() {
  BaseHero::HeroAttack();
  const int r = RandomUtils::Range(0, 100);
  // The draw is 0 to 99, since the same Range call with size() as its upper bound serves as an
  // index below. A ratio of 30 passes for 0 to 29, 0 never passes and 100 always does.
  if (!(VoiceSound.ratio > static_cast<float>(r))) return;
  // Clips load at the first line that is due, and the second empty test covers a load that yields
  // nothing.
  if (VoiceSound.Audios.empty()) VoiceSound.Load(engine().resources());
  if (VoiceSound.Audios.empty() || !SoundManager::Instance) return;
  SoundManager::Instance->PlaySound(
      VoiceSound.Audios[static_cast<size_t>(RandomUtils::Range(0, static_cast<int>(VoiceSound.Audios.size())))]);
}

// The sound and OnHeroDealDamageAttack go out even when there is no target or the draw was
// nothing; only the hit itself depends on them.
void Zelos::Attack() {
  if (target) {
    const float damage = RandomUtils::Range(minDamage, maxDamage);
    // A draw of nothing is no hit: no crit, no on-attack skills.
    if (damage > 0) EventAttack(damage, damageType, AttackType::MELEE, this, target);
  }
  PlaySound(SoundType::ATTACK);
  OnHeroDealDamageAttack.Invoke();
}

void Zelos::Move(engine::Vec3 point, HeroMoveType isAI) {
  heroMoveType = isAI;
  BaseHeroMovementModule* move = movementModule.Get();
  if (!move) return;
  // A newer order replaces one still waiting for the skill animation.
  CancelDeferredMove();
  move->StopMoveIgnoreCallback();
  move->timeRallyCurrent = 0;
  HeroAnimationModuleBase* anim = animationModule.Get();
  if (anim && anim->InfoIsTagHash(kSkillTag)) {
    // The target point is kept in the member, where IEMoveAfterSkill reads it once the skill
    // animation is over.
    position = point;
    deferredMove_ = StartCoroutine(IEMoveAfterSkill(isAI));
  } else {
    StartMove(point, isAI);
  }
  // Set for a waiting order too. IEChannel sees that the state is no longer SKILL, stops pulsing
  // and triggers the end animation, which in turn lets the waiting walk begin.
  myState = StateUnit::MOVE;
}

void Zelos::StartMove(engine::Vec3 point, HeroMoveType kind) {
  BaseHeroMovementModule* move = movementModule.Get();
  if (!move) return;
  SetTriggerAnim("move0");
  move->Move(point, moveSpeed, kind, [this](engine::Vec3 p) { HandleOnMoveComplete(p); });
  myState = StateUnit::MOVE;
}

// Looks at the animation once per frame and starts the walk as soon as the skill tag is gone. A
// missing animation module counts as no skill playing, and death drops the order.
engine::Routine Zelos::IEMoveAfterSkill(HeroMoveType kind) {
  for (;;) {
    co_await engine::NextFrame();
    if (isDead) break;
    HeroAnimationModuleBase* anim = animationModule.Get();
    if (anim && anim->InfoIsTagHash(kSkillTag)) continue;
    // Cleared before the walk starts, so HasDeferredMove no longer reports an order that is being
    // carried out.
    deferredMove_ = 0;
    StartMove(position, kind);
    co_return;
  }
  deferredMove_ = 0;
}

void Zelos::CancelDeferredMove() {
  if (deferredMove_ == 0) return;
  const engine::RoutineId running = deferredMove_;
  deferredMove_ = 0;
  StopCoroutine(running);
}

void Zelos::Dead() {
  // A dead hero walks nowhere: the waiting order dies with him.
  CancelDeferredMove();
  BaseHero::Dead();
}

void Zelos::VisitFields(engine::FieldVisitor& v) {
  BaseHero::VisitFields(v);
  v.Field("VoiceSound", VoiceSound.paths);
  v.Field("VoiceSoundRatio", VoiceSound.ratio);
}

// ---- skill 0: the burning aura ----

void ZelosSkill0::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  // The cast gives null when the data is of another type, so the methods that read mySkill test it
  // first and fall back to zero or do nothing.
  mySkill = std::dynamic_pointer_cast<LocalData::ZelosSkillData0>(data);
}

void ZelosSkill0::SetData(int level) {
  BaseSkillHero::SetData(level);
  listCooldownEnemy.reserve(32);  // a crowd struck by its pulses does not grow it
  if (id < 0) id = TemplateId(auraTemplate);
  if (mySkill) range = mySkill->range();
  if (IsReady) isEndSkill = false;
  if (IsReady && mySkill && !(mySkill->time_per_time() > 0))
    Log::Error("[Zelos] skill 0 level " + std::to_string(level) + ": time_per_time " +
               std::to_string(mySkill->time_per_time()) + " is not positive; the channel makes no pulse");
}

float ZelosSkill0::Period() const { return mySkill ? mySkill->time_per_time() : 0.0f; }

// Counts the steps of the loop in IEChannel. With time 4 and a period of 0.4 the length is 3, 3 /
// 0.4 is 7.5, and the result is 8. The small subtraction keeps a quotient that rounding has pushed
// just above a whole number, such as 8.000001, from becoming 9.
int ZelosSkill0::PulseCount() const {
  const float period = Period();
  const float length = (mySkill ? mySkill->time() : 0.0f) - 1.0f;
  if (!(period > 0) || !(length > 0)) return 0;
  return static_cast<int>(std::ceil(length / period - 1e-4f));
}

Gameplay::SkillButtonData ZelosSkill0::GetSkillButtonData() const {
  return {mySkill ? mySkill->cooldown() : 0.0f, 1, 0};
}

void ZelosSkill0::PlaySkill(engine::Vec3 point, const std::vector<BaseUnit*>& targets) {
  BaseSkillHero::PlaySkill(point, targets);
  BaseHero* hero = Hero();
  if (hero) {
    hero->OnCancelCombat();
    hero->SetBoolAnim("b_move", false);
    hero->SetState(StateUnit::SKILL);
    // An end trigger left from an earlier cast would otherwise cut the new animation short.
    hero->ResetTriggerAnim("skill0_end");
    hero->SetTriggerAnim("skill0");
  }
  // The wait starts with the cast, not with the end of the channel, so the enemies touched during
  // the channel shorten a wait that is already running.
  StartCooldown(mySkill ? mySkill->cooldown() : 0.0f);
  // Must be false before IEEndWatch starts, or the watch would end at its first test and drop the
  // refusal of debuffs.
  isEndSkill = false;
  if (hero) {
    // Removing first keeps a single subscription when an earlier cast's handler is still in place.
    hero->OnNewEffectAdded.Remove(this, &ZelosSkill0::RefuseDebuff);
    hero->OnNewEffectAdded.Add(this, &ZelosSkill0::RefuseDebuff);
  }
  StartCoroutine(IEEndWatch());
  // Each cast starts with nobody counted, so an enemy touched in the last cast shortens the wait
  // again in this one.
  listCooldownEnemy.clear();
  damage = 0;
  cooldownReduce = 0;
}

// Runs for each effect the hero is about to receive while the subscription from PlaySkill stands;
// buffs pass, anything else is marked as not acceptable.
void ZelosSkill0::RefuseDebuff(DynamicEffect* effect) {
  BaseHero* hero = Hero();
  if (effect && hero && !hero->CheckIsEffectBuff(effect)) effect->isAcceptable = false;
}

engine::Routine ZelosSkill0::IEEndWatch() {
  // A death before the channel begins ends the refusal as well.
  for (;;) {
    BaseHero* hero = Hero();
    if (isEndSkill || !hero || hero->isDead) break;
    co_await engine::NextFrame();
  }
  if (BaseHero* hero = Hero()) hero->OnNewEffectAdded.Remove(this, &ZelosSkill0::RefuseDebuff);
}

void ZelosSkill0::ShowBorder() {
  BaseHero* hero = Hero();
  if (!hero || hero->isDead) return;
  efAura = dynamic_cast<ZelosReadySkill0*>(SkillObjects::Take(id));
  // The owner, the level data and timeBorder go in before Init, which reads them for its timers.
  // Without an aura object only the picture is lost; the channel still runs.
  if (ZelosReadySkill0* aura = efAura.Get()) {
    aura->myHero = myHero;
    aura->SetDataAllLevel(dataAllLevelNew, Level);
    aura->timeBorder = 0.5f;
    aura->transform().SetPosition(hero->Position());
    aura->Init();
  }
  hero->PlaySkillSound(0, -1);
  StartCoroutine(IEChannel());
}

engine::Routine ZelosSkill0::IEChannel() {
  co_await engine::WaitSeconds(SKILL_TIME_INIT);
  const float period = Period();
  const float length = (mySkill ? mySkill->time() : 0.0f) - 1.0f;
  time = 0;
  damage = 0;
  // Starting at a full period makes the first pulse fall in the first frame of the loop instead of
  // one period later.
  timeCurrent = period;
  pulses_ = 0;
  if (BaseHero* hero = Hero())
    if (auto* a = hero->aura.Get()) a->SetActive(false);
  BaseHero* hero = Hero();
  // A period of zero would never move time forward and the loop would not reach its length, so
  // such a channel does not start.
  bool running = hero && !hero->isDead && period > 0;
  while (running && time < length) {
    co_await engine::WaitEndOfFrame();
    // The hero is fetched again after each wait, because he may be gone by the time the coroutine
    // resumes.
    hero = Hero();
    if (!hero) break;
    timeCurrent += TimeManager::GetDeltaTime();
    if (timeCurrent >= period) {
      Pulse();
      timeCurrent = 0;
      // time counts whole periods, not frames, so the loop ends with its last pulse. A length of 4
      // with a period of 0.5 pulses at time 0, 0.5 and so on up to 3.5, eight times, however long
      // the frames were.
      time += period;
    }
    if (hero->myState != StateUnit::SKILL || hero->isDead) running = false;
    // New victims are settled once per frame, in one cut, and the count is then emptied so that
    // nobody is paid for twice.
    if (!hero->isDead && cooldownReduce > 0) {
      ReduceCooldown(cooldownReduce);
      cooldownReduce = 0;
    }
  }
  hero = Hero();
  if (hero && !hero->isDead) {
    if (hero->myState == StateUnit::SKILL) {
      hero->SetState(StateUnit::IDLE);
      hero->OnCancelCombat();
    } else if (hero->myState == StateUnit::MOVE) {
      // PlaySkill switched b_move off; a hero who left the channel by walking needs it back.
      hero->SetBoolAnim("b_move", true);
    }
    if (!hero->isStun()) {
      if (HeroAnimationModuleBase* anim = hero->animationModule.Get())
        anim->SetTriggerAnimation(kSkill0End, nullptr, kIdleTag, HeroAnimationModuleBase::DEFAULT_TIMEOUT);
      else
        hero->SetTriggerAnim("skill0_end");
    }
    if (auto* a = hero->aura.Get()) a->SetActive(true);
  }
  co_await engine::NextFrame();
  // time short of length means the channel was broken off, so the picture is told to fade now.
  // After a full channel it fades by the timer set in its Init.
  if (time < length)
    if (ZelosReadySkill0* aura = efAura.Get()) aura->Stop();
  // IEEndWatch waits for this flag to stop refusing debuffs.
  isEndSkill = true;
}

// Sends out one damage circle and then heals the hero from the damage gathered so far. With
// value_per_time 20, three victims and a ratio of 0.5 the sum is 60 and the heal 30, passed as
// damage of -30. Hits reported after the heal stay in the sum until the next pulse.
void ZelosSkill0::Pulse() {
  BaseHero* hero = Hero();
  if (!hero || !mySkill) return;
  ++pulses_;
  auto* circle = BulletSpawner::Instance ? BulletSpawner::Instance->GetBullet<Bullet::DamageCircle>(kDamageCircle)
                                         : nullptr;
  if (circle) {
    // The circle may report after this skill is gone; the handle then tests false and the hit is
    // ignored.
    engine::Handle<ZelosSkill0> self(this);
    circle->Init(mySkill->value_per_time(), mySkill->region(), DamageType::PHYSICS, AttackType::DAMAGE_OVER_TIME,
                 hero->Position(), hero, nullptr,
                 [self](BaseUnit* unit) {
                   if (self) self->OnVictim(unit);
                 },
                 0, false, nullptr);
  }
  if (!hero->isDead && damage > 0) {
    hero->TakeDamage(-(damage * mySkill->ratio()), DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, hero);
    damage = 0;
  }
}

// Adds the nominal damage of one hit to the heal sum, counts the unit if this cast has not touched
// it yet, and slows it if it is still alive.
void ZelosSkill0::OnVictim(BaseUnit* unit) {
  if (!unit || !mySkill) return;
  damage += mySkill->value_per_time();
  const bool counted = std::any_of(listCooldownEnemy.begin(), listCooldownEnemy.end(),
                                   [unit](const engine::Handle<BaseUnit>& h) { return h.Get() == unit; });
  if (!counted) {
    listCooldownEnemy.emplace_back(unit);
    ++cooldownReduce;
  }
  if (unit->isDead || !EffectSpawner::Instance) return;
  if (auto* slow = dynamic_cast<SlowEffect*>(EffectSpawner::Instance->GetEffect(kSlowEffect))) {
    // The slow outlasts the period by 0.1 so that it does not lapse between two pulses: a period
    // of 0.5 gives 0.6. A ratio1 of 0.3 is handed over as 30.
    slow->SetSlowData(mySkill->ratio1() * 100, mySkill->time_per_time() + 0.1f, unit);
    slow->Init();
  }
}

void ZelosSkill0::ReduceCooldown(int count) {
  if (count <= 0 || !mySkill) return;
  // Three new enemies at 0.5 per hit make a cut of 1.5.
  CooldownCut::Cut(*this, static_cast<float>(count) * mySkill->CooldownReductionPerHit(), mySkill->cooldown());
}

bool ZelosSkill0::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kBorder("ShowBorder");
  if (msg != kBorder) return BaseSkillHero::HandleMessage(msg, arg);
  ShowBorder();
  return true;
}

void ZelosSkill0::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("auraTemplate", auraTemplate);
}

// ---- skill 2: the nova ----

void ZelosSkill2::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  mySkill = std::dynamic_pointer_cast<LocalData::ZelosSkillData2>(data);
}

void ZelosSkill2::SetData(int level) {
  BaseSkillHero::SetData(level);
  inside_.reserve(kRoomForVictims);
  RangeUnit* sensor = novaRange.Get();
  BaseHero* hero = Hero();
  if (!IsReady) {
    // Until the skill is ready the sensor stays off and nothing is subscribed, so no attack can
    // arm the blast.
    if (sensor) sensor->gameObject().SetActive(false);
    return;
  }
  if (sensor) {
    sensor->gameObject().SetActive(true);
    if (auto* circle = sensor->myCircle.Get()) circle->SetRadius(mySkill ? mySkill->region() : 0.0f);
  }
  if (hero) {
    hero->OnAttack.Remove(this, &ZelosSkill2::Arm);
    hero->OnAttack.Add(this, &ZelosSkill2::Arm);
  }
}

// Rolls on each attack; a ratio of 25 arms on 0 to 24. IsReady doubles as the armed flag:
// ReadySkill2 clears it after a blast and this roll sets it again.
void ZelosSkill2::Arm(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
  random = RandomUtils::Range(0, 100);
  if (mySkill && mySkill->ratio() > static_cast<float>(random) && !IsReady) IsReady = true;
}

// Only starts the animation. The damage comes later, when the "ReadySkill2" message arrives.
void ZelosSkill2::PlaySkill() {
  if (BaseHero* hero = Hero()) {
    hero->SetTriggerAnim("idle0");
    hero->SetTriggerAnim("passive1");
  }
  StartEndSkillRoutine(kEndSkillLimit);
}

void ZelosSkill2::ReadySkill2() {
  BaseHero* hero = Hero();
  if (!hero) return;
  hero->PlaySkillSound(2, -1);
  // One draw serves the whole blast, so all its victims take the same amount: a draw of 12 and a
  // value of 30 give 42 each. A negative draw counts as 0.
  const float d = std::max(RandomUtils::Range(hero->minDamage, hero->maxDamage), 0.0f);
  const float value = mySkill ? mySkill->value() : 0.0f;
  if (RangeUnit* sensor = novaRange.Get()) {
    // A copy: a hit may change the sensor's list.
    inside_.assign(sensor->list.begin(), sensor->list.end());
    for (BaseUnit* unit : inside_) {
      if (!unit || unit->isDead || unit->HasType(UnitType::FLY)) continue;
      unit->EventGetAttacked(d + value, DamageType::MAGIC, AttackType::DAMAGE_OVER_TIME, hero, unit);
    }
  }
  // Disarms even when the blast found nobody, so a new blast needs a new roll in Arm.
  IsReady = false;
}

bool ZelosSkill2::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kReady("ReadySkill2");
  if (msg != kReady) return BaseSkillHero::HandleMessage(msg, arg);
  ReadySkill2();
  return true;
}

void ZelosSkill2::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("novaRange", novaRange);
}

// ---- skill 3: blood stacks ----

void ZelosSkill3::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  mySkill = std::dynamic_pointer_cast<LocalData::ZelosSkillData3>(data);
}

void ZelosSkill3::SetData(int level) {
  BaseSkillHero::SetData(level);
  BaseHero* hero = Hero();
  if (!IsReady || !hero) return;
  hero->OnKill.Remove(this, &ZelosSkill3::OnKill);
  hero->OnKill.Add(this, &ZelosSkill3::OnKill);
  hero->OnGetKilled.Remove(this, &ZelosSkill3::OnDead);
  hero->OnGetKilled.Add(this, &ZelosSkill3::OnDead);
  // The damage range that OnDead puts back when the stacks are lost.
  minDamage = hero->minDamage;
  maxDamage = hero->maxDamage;
}

void ZelosSkill3::OnKill(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
  BaseHero* hero = Hero();
  if (!hero || !mySkill) return;
  if (static_cast<float>(currentStack) < mySkill->stacks()) {
    hero->PlaySkillSound(3, 1);
    const float b = mySkill->value() + mySkill->attackBonuses() * hero->maxHealth;
    // Takes the old stacks out and puts one more in, for a net gain of b. With value 2,
    // attackBonuses 0.01 and 500 health b is 7, and the third kill takes off 14 and adds 21.
    hero->minDamage -= b * static_cast<float>(currentStack);
    hero->maxDamage -= b * static_cast<float>(currentStack);
    ++currentStack;
    hero->minDamage += b * static_cast<float>(currentStack);
    hero->maxDamage += b * static_cast<float>(currentStack);
  } else if (!checkPlaySoundFull) {
    // Played at the first kill beyond the limit, not at the one that reaches it: with 5 stacks the
    // sixth kill plays it, and later kills are silent until he dies.
    checkPlaySoundFull = true;
    hero->PlaySkillSound(3, 0);
  }
}

void ZelosSkill3::OnDead(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
  if (BaseHero* hero = Hero()) {
    hero->minDamage = minDamage;
    hero->maxDamage = maxDamage;
  }
  currentStack = 0;
  checkPlaySoundFull = false;
}

// ---- the aura object ----

void ZelosReadySkill0::Init() {
  Show();
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &ZelosReadySkill0::Hide, mySkill ? mySkill->time() : 0.0f);
}

// Puts a pooled object back to its first picture: border on, flames off, no fade. ShowAura swaps
// the two after timeBorder.
void ZelosReadySkill0::Show() {
  fading_ = false;
  gameObject().SetActive(true);
  if (auto* a = auraAnim.Get()) a->gameObject().SetActive(false);
  if (auto* img = imgBorder.Get()) img->SetFillAmount(0);
  if (auto* b = borderAnim.Get()) {
    b->gameObject().SetActive(true);
    b->SetTrigger("idle");
  }
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &ZelosReadySkill0::ShowAura, timeBorder);
}

void ZelosReadySkill0::ShowAura() {
  if (fading_) return;
  if (auto* b = borderAnim.Get()) b->gameObject().SetActive(false);
  if (auto* a = auraAnim.Get()) {
    a->gameObject().SetActive(true);
    a->SetTrigger("idle");
  }
  if (auto* p = particle.Get()) p->Play();
  if (auto* g = glowGo.Get()) g->SetActive(true);
}

void ZelosReadySkill0::Stop() { Hide(); }

// Reached from the timer set in Init and from Stop. The first call wins, and fading_ turns later
// ones away. The fade runs in steps: flames at once, particles and glow after 0.4 seconds, back to
// the pool after 1 second.
void ZelosReadySkill0::Hide() {
  if (!gameObject().activeInHierarchy() || fading_) return;
  fading_ = true;
  for (auto& flame : fireAnim)
    if (auto* f = flame.Get()) f->SetTrigger("hide");
  if (auto* b = borderAnim.Get()) b->gameObject().SetActive(false);
  if (auto* invoke = Scheduler()) {
    // Without this a channel broken off early would light the aura in the middle of its fade.
    invoke->CancelInvoke(this, &ZelosReadySkill0::ShowAura);
    invoke->CancelInvoke(this, &ZelosReadySkill0::Hide);
    invoke->Invoke(this, &ZelosReadySkill0::StopParticle, 0.4f);
    invoke->Invoke(this, &ZelosReadySkill0::Return, 1.0f);
  }
}

void ZelosReadySkill0::StopParticle() {
  if (auto* a = auraAnim.Get()) a->SetTrigger("hide");
  if (auto* p = particle.Get()) p->Stop();
  if (auto* g = glowGo.Get()) g->SetActive(false);
}

void ZelosReadySkill0::Return() {
  // Clears the remaining timers before the object is pooled, so none of them can strike its next
  // use.
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(this);
  fading_ = false;
  PushToPool();
}

void ZelosReadySkill0::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("timeBorder", timeBorder);
  v.Field("borderAnim", borderAnim);
  v.Field("fireAnim", fireAnim);
  v.Field("glowGo", glowGo);
  v.Field("auraAnim", auraAnim);
  v.Field("particle", particle);
  v.Field("imgBorder", imgBorder);
}
