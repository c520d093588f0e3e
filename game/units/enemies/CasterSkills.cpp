/*
 * Steps both skills through messages: HandleMessage turns each named event into a method call, and
 * timers or routines do the delayed part. For the bind, CastSkill picks the victims, hooks their
 * deaths and schedules StopSkill after data.time; StopSkill only sets a trigger, and the killing
 * waits for the CloseSkill message. For the summon, ReadySkill1 spawns the wargs and hooks their
 * deaths, and Enemy_OnGetKilled strikes those still listed. Both lists hold handles, so an entry
 * can resolve to null and is tested before its listener is removed. SetData empties the list
 * before the base takes the new row.
 */
#include "game/units/enemies/CasterSkills.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/map/MapController.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/units/BaseUnit.h"
#include "game/units/UnitKinds.h"
#include "game/units/effects/StunKinds.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/enemies/EnemySkills.h"
#include "game/units/enemies/EnemySpawner.h"
#include "game/units/enemies/MeleeEnemies.h"
#include "game/units/sensors/RangeUnit.h"

namespace Skill {

namespace {
Invoke::IInvoke* Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }

// Stays silent when the list yields no clip or no sound manager exists.
void PlayAny(const EnemySounds& sounds) {
  if (auto clip = sounds.GetClip(-1); clip && SoundManager::Instance) SoundManager::Instance->PlaySound(clip);
}

// Measures in the plane only; z is ignored.
float Distance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(b.x - a.x, b.y - a.y); }
}  // namespace

void SoulBindSkill::Awake() {
  for (EnemySounds* list : {&startSound, &loopSound, &endSound}) {
    list->ratio = 100;  // a clip every time, drawn among all
    if (!list->paths.empty()) list->Load(engine().resources());
  }
}

// Without a range unit the skill can never cast, since CheckCondition needs one with somebody in
// it.
void SoulBindSkill::Start() {
  if (auto* range = soulBindRange.Get()) {
    if (auto* circle = range->myCircle.Get()) circle->SetRadius(data.range);
    range->gameObject().SetLayer(kLayerDetecting);
  }
  // The owner is remembered here so that OnDestroy unhooks the same unit that was hooked.
  watched_ = Owner();
  if (watched_) watched_->OnGetKilled.Add(this, &SoulBindSkill::HandleOnCasterGetKilled);
}

// Victims may outlive this skill, so their listeners go first. The caster is left alone when her
// object is already queued for destruction.
void SoulBindSkill::OnDestroy() {
  DropVictims();
  if (watched_ && !watched_->gameObject().IsDestroyQueued())
    watched_->OnGetKilled.Remove(this, &SoulBindSkill::HandleOnCasterGetKilled);
}

bool SoulBindSkill::CheckCondition() {
  const RangeUnit* range = soulBindRange.Get();
  return isReady && range && !range->list.empty();
}

// A StopSkill still pending from the last life would otherwise set skill0_end in the new one, so
// it is cancelled before anything else.
void SoulBindSkill::SetData(const LocalData::SkillData& row) {
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(this, &SoulBindSkill::StopSkill);
  DropVictims();
  BaseSkillEnemy::SetData(row);
}

void SoulBindSkill::AddVictim(BaseUnit* unit) { soulBindVictim.emplace_back(unit); }

// Unhooking must come before the clear, because the list is the only record of whom this skill
// listens to.
void SoulBindSkill::DropVictims() {
  for (const auto& victim : soulBindVictim)
    if (BaseUnit* unit = victim.Get()) unit->OnGetKilled.Remove(this, &SoulBindSkill::HandleOnVictimGetKilled);
  soulBindVictim.clear();
}

// Tethers up to data.value entries, gives each a beam and starts the countdown to the end trigger.
// Without a caster or range it returns before touching the old victims or the timer.
void SoulBindSkill::CastSkill() {
  BaseEnemy* caster = Owner();
  RangeUnit* range = soulBindRange.Get();
  if (!caster || !range) return;
  PlayLoopSound();
  // Listeners of an earlier cast are removed before the list is refilled.
  DropVictims();
  const std::vector<BaseUnit*>& inside = range->list;
  // The fraction is cut off, so 2.7 gives 2, and zero or a negative value tethers nobody.
  const size_t wanted = data.value > 0 ? static_cast<size_t>(data.value) : 0;
  // Heroes first, from the last one in; then the first units in, a hero among them taken again.
  for (auto it = inside.rbegin(); it != inside.rend() && soulBindVictim.size() < wanted; ++it)
    if (dynamic_cast<const IHeroStun*>(*it)) AddVictim(*it);
  // The hero loop stops at wanted, so this subtraction can't wrap below zero. With wanted 3 and
  // soldier A, hero H, soldier B inside, H is taken first, leaving 2 places; the fill takes the
  // first two, A and H, and the list becomes H, A, H.
  const size_t fill = std::min(inside.size(), wanted - soulBindVictim.size());
  for (size_t i = 0; i < fill; ++i) AddVictim(inside[i]);
  const auto* renderer = caster->myRenderer.Get();
  // The beams start beside her, on the side given by the sprite's flip; with no renderer the
  // unflipped offset is used.
  const engine::Vec3 start =
      caster->Position() + (renderer && renderer->flipX() ? SOUL_BIND_OFFSET_FLIP : SOUL_BIND_OFFSET);
  for (const auto& handle : soulBindVictim) {
    BaseUnit* victim = handle.Get();
    // The beam is only a visual: when none can be taken, the victim is still hooked below and
    // still dies at the close.
    if (auto* beam = EnemyEffects::Take<SoulBindEffect>(kSoulBindEffect)) {
      beam->liveTime = data.time;
      beam->Init(start, victim);
    }
    victim->OnGetKilled.Add(this, &SoulBindSkill::HandleOnVictimGetKilled);
  }
  if (auto* aura = EnemyEffects::Take<BaseEffect>(kCasterAura)) {
    // The aura stands at her feet and goes with her.
    if (auto* attached = dynamic_cast<DynamicEffect*>(aura)) attached->SetTarget(caster);
    aura->SetPosition(caster->Position());
    aura->liveTime = data.time;
    aura->Init();
  }
  // The same data.time sets the life of the beams and the aura, so the end trigger falls due as
  // they run out.
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &SoulBindSkill::StopSkill, data.time);
}

// Takes a victim that died during the tether off the list, so CloseSkill doesn't strike it again.
void SoulBindSkill::HandleOnVictimGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit* victim) {
  auto it = std::find_if(soulBindVictim.begin(), soulBindVictim.end(),
                         [victim](const engine::Handle<BaseUnit>& h) { return h.Get() == victim; });
  if (it != soulBindVictim.end()) soulBindVictim.erase(it);
  if (victim) victim->OnGetKilled.Remove(this, &SoulBindSkill::HandleOnVictimGetKilled);
}

// Kills nobody itself. A dead caster gets no trigger, so her animator isn't pushed into the
// closing clip.
void SoulBindSkill::StopSkill() {
  BaseEnemy* caster = Owner();
  if (caster && !caster->isDead) caster->SetTrigger("skill0_end");
}

// Strikes each entry still listed, with the caster as attacker. An empty list leaves just the end
// sound.
void SoulBindSkill::CloseSkill() {
  BaseEnemy* caster = Owner();
  PlayAny(endSound);
  // Listening stops first, so the kills below leave the list as it is.
  for (const auto& victim : soulBindVictim)
    if (BaseUnit* unit = victim.Get()) unit->OnGetKilled.Remove(this, &SoulBindSkill::HandleOnVictimGetKilled);
  // Handles are resolved again for each strike, because one kill may have removed a unit that
  // comes later in the list.
  for (size_t i = 0; i < soulBindVictim.size(); ++i)
    if (BaseUnit* unit = soulBindVictim[i].Get())
      unit->EventGetAttacked(kKillingDamage, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, caster, unit);
  soulBindVictim.clear();
}

// Cancelling the timer and emptying the list are both needed: the first stops the end trigger, the
// second leaves a late CloseSkill nobody to kill.
void SoulBindSkill::HandleOnCasterGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(this, &SoulBindSkill::StopSkill);
  DropVictims();
}

// Makes CheckCondition able to pass again, and puts the range back on the detecting layer, as
// Start did.
void SoulBindSkill::SetReady() {
  isReady = true;
  if (auto* range = soulBindRange.Get()) range->gameObject().SetLayer(kLayerDetecting);
}

void SoulBindSkill::PlayStartSound() { PlayAny(startSound); }
void SoulBindSkill::PlayLoopSound() { PlayAny(loopSound); }

// Names not handled here go on to the base class, whose result is returned.
bool SoulBindSkill::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kCast("CastSkill"), kClose("CloseSkill"), kStart("PlayStartSound"),
      kReady("SetReady"), kAura("ShowAuraEffect");
  if (msg == kCast) {
    CastSkill();
  } else if (msg == kClose) {
    CloseSkill();
  } else if (msg == kStart) {
    PlayStartSound();
  } else if (msg == kReady) {
    SetReady();
  } else if (msg == kAura) {
    ShowAuraEffect();
  } else {
    return BaseSkillEnemy::HandleMessage(msg, arg);
  }
  return true;
}

void SoulBindSkill::VisitFields(engine::FieldVisitor& v) {
  BaseSkillEnemy::VisitFields(v);
  v.Field("soulBindRange", soulBindRange);
  v.Field("startSound", startSound.paths);
  v.Field("loopSound", loopSound.paths);
  v.Field("endSound", endSound.paths);
}

// The tag comes from the instance id, so OnDestroy ends this skill's own hold routines and not
// those of another caster.
void SummonWargSkill::Start() {
  tag_ = std::to_string(GetInstanceID());
  watched_ = Owner();
  if (watched_) watched_->OnGetKilled.Add(this, &SummonWargSkill::Enemy_OnGetKilled);
}

void SummonWargSkill::OnDestroy() {
  engine().routines().KillRoutines(tag_);
  DropMinions();
  if (watched_ && !watched_->gameObject().IsDestroyQueued())
    watched_->OnGetKilled.Remove(this, &SummonWargSkill::Enemy_OnGetKilled);
}

// Checks the template once per target id and remembers the answer, so a wrong id logs one error
// instead of one at every summon. A changed target is checked afresh.
bool SummonWargSkill::SummonsAWarg() {
  if (checkedKind_ != target) {
    checkedKind_ = target;
    const engine::GameObject* prefab = engine().templates().Load(PrefabPathUtils::Enemy(target));
    kindIsWarg_ = prefab && prefab->GetComponent<EnemyWarg>();
    if (!kindIsWarg_) Log::Error("[Enemy] the warg summon's enemy " + std::to_string(target) + " is no warg");
  }
  return kindIsWarg_;
}

void SummonWargSkill::SetData(const LocalData::SkillData& row) {
  DropMinions();
  BaseSkillEnemy::SetData(row);
}

// The wargs live on; they just stop being tied to this caster's death.
void SummonWargSkill::DropMinions() {
  for (const auto& warg : minions)
    if (BaseEnemy* w = warg.Get()) w->OnGetKilled.Remove(this, &SummonWargSkill::HandleOnMinionGetKilled);
  minions.clear();
}

// Spawns int(data.value) wargs at the caster's place along her segment. Wargs of an earlier summon
// are let go first, so her death strikes only the latest group.
void SummonWargSkill::ReadySkill1() {
  BaseEnemy* caster = Owner();
  if (!caster) return;
  caster->PlaySkillSound(RandomUtils::Range(1, 3));
  DropMinions();
  // The lane comes from the map by her gate; her own path serves when there is no map controller.
  const Map::WayPoint* lane = Map::MapController::Instance ? &Map::MapController::Instance->GetWayPoint(caster->gate)
                                                           : caster->path;
  if (lane && EnemySpawner::Instance && SummonsAWarg()) {
    // Her share of her segment; a segment of no length gives 0.
    float progress = 0;
    const Map::WayPoint* own = caster->path;
    const int last = own ? static_cast<int>(own->points.size()) - 1 : -1;
    // Both indices are checked against the path before use. With no path last is -1, so the test
    // fails and progress stays 0.
    if (caster->currentPoint >= 0 && caster->currentPoint <= last && caster->nextPoint >= 0 &&
        caster->nextPoint <= last) {
      const engine::Vec3 from = own->points[static_cast<size_t>(caster->currentPoint)];
      const float segment = Distance(from, own->points[static_cast<size_t>(caster->nextPoint)]);
      // From (0, 0) to (4, 0), a caster standing at (1, 0) gives 1 / 4 = 0.25.
      if (segment > 0) progress = Distance(from, caster->Position()) / segment;
    }
    for (int i = 0; i < static_cast<int>(data.value); ++i) {
      BaseEnemy* warg = EnemySpawner::Instance->GetEnemy(target, caster->StatIncrease(), caster->MoveSpeedIncrease());
      // When the spawner has no enemy to give, the summon ends early and the wargs already made
      // stay listed.
      if (!warg) break;
      warg->Init(*lane);
      warg->SetGate(caster->gate);
      minions.emplace_back(warg);
      warg->OnGetKilled.Add(this, &SummonWargSkill::HandleOnMinionGetKilled);
      EventManager::OnNewEnemySpawned(warg);
      warg->FindPoint(caster->currentPoint, progress, 0.3f);
      // The life handle lets the routine find out after its wait whether this warg can still be
      // reached.
      engine().routines().Run(DelayMinion(LifeHandle<BaseEnemy>(warg), kHoldTime), tag_);
      if (auto* look = effectOrc >= 0 ? EnemyEffects::Take<BaseEffect>(effectOrc) : nullptr) {
        look->SetPosition(warg->Position());
        look->Init();
      }
    }
  }
  // Stands outside the lane test, so the caster is released from the animation even when nothing
  // could be summoned.
  caster->isAnim = false;
}

// The handle is resolved again after the wait, since the warg may be gone by then. The speed
// returns to maxMoveSpeed, not to the value it had before the hold.
engine::Routine SummonWargSkill::DelayMinion(LifeHandle<BaseEnemy> warg, float time) {
  if (BaseEnemy* w = warg.Get()) w->moveSpeed = 0;
  co_await engine::WaitSeconds(time);
  if (BaseEnemy* w = warg.Get()) w->moveSpeed = w->maxMoveSpeed;
}

void SummonWargSkill::HandleOnMinionGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit* victim) {
  auto it = std::find_if(minions.begin(), minions.end(),
                         [victim](const engine::Handle<BaseEnemy>& h) { return h.Get() == victim; });
  // Past this point the victim matched a listed warg, which is why it is used below without a null
  // test.
  if (it == minions.end()) return;
  minions.erase(it);
  victim->OnGetKilled.Remove(this, &SummonWargSkill::HandleOnMinionGetKilled);
}

// Runs on the caster's death. The wargs are struck with no attacker named, and dying_ keeps its
// storage between uses.
void SummonWargSkill::Enemy_OnGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
  // Each death takes its warg off the list, so the list is walked from a copy.
  dying_.assign(minions.begin(), minions.end());
  for (const auto& handle : dying_)
    if (BaseEnemy* warg = handle.Get())
      warg->EventGetAttacked(kDeathDamage, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, warg);
  dying_.clear();
}

bool SummonWargSkill::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kSummon("ReadySkill1");
  if (msg != kSummon) return BaseSkillEnemy::HandleMessage(msg, arg);
  ReadySkill1();
  return true;
}

void SummonWargSkill::VisitFields(engine::FieldVisitor& v) {
  BaseSkillEnemy::VisitFields(v);
  v.Field("target", target);
  v.Field("effectOrc", effectOrc);
}

}  // namespace Skill
