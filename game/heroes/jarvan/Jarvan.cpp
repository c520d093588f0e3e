/*
 * Runs a melee hero's leap and three further skills, plus the pooled zones that three of the four
 * spawn. A spawning skill resolves its template id in SetData, later takes an object with
 * TakeObject, places it and calls Init, which activates it. From there a zone runs on trigger
 * callbacks, "DealDamage" messages and scheduled calls, ending in Hide, which returns it to the
 * pool. Since the objects are reused, each zone resets what an earlier cast left behind. The skill
 * tables are shared pointers that may be null, so values read from them have a fallback.
 */
#include "game/heroes/jarvan/Jarvan.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/hud/CameraController.h"
#include "game/foundation/Log.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/heroes/modules/BaseHeroAttackModule.h"
#include "game/heroes/modules/BaseHeroMovementModule.h"
#include "game/heroes/skills/SkillObjects.h"
#include "game/config/names/GameConstants.h"
#include "game/heroes/skills/HeroLinks.h"
#include "game/units/effects/DynamicEffect.h"
#include "game/units/effects/EffectSpawner.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/sensors/RangeUnit.h"

namespace {
Invoke::IInvoke* Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }

// The cast gives null when the table is of another type, so the skills and zones test mySkill at
// each read.
template <class T>
std::shared_ptr<T> Keep(const LocalData::ISkillDataRef& data) {
  return std::dynamic_pointer_cast<T>(data);
}

// Depth follows height.
engine::Vec3 Depth(engine::Vec3 p) { return {p.x, p.y, p.y / 10}; }

// Scales here are uniform, so comparing x is enough to skip a needless write on a reused object.
void ScaleTo(engine::GameObject& object, float scale) {
  if (object.transform().localScale().x != scale) object.transform().SetLocalScale({scale, scale, scale});
}

// A pooled effect started on a unit, or nothing when the pool has none.
void StartEffect(int id, BaseUnit* bearer, float liveTime, engine::Vec3 at) {
  // A negative id marks an effect that was not set, as in the zones' default of -1.
  if (!EffectSpawner::Instance || id < 0) return;
  BaseEffect* effect = EffectSpawner::Instance->GetEffect(id);
  if (!effect) return;
  effect->transform().SetPosition(at);
  effect->liveTime = liveTime;
  // Position, life time and bearer are set before Init, which starts the effect with them. A plain
  // BaseEffect has no bearer and merely stays at the given position.
  if (auto* dynamic = dynamic_cast<DynamicEffect*>(effect)) dynamic->SetTarget(bearer);
  effect->Init();
}
}  // namespace

// ---- Jarvan ----

void Jarvan::SetStun(float time) {
  // The hero's own version cancels combat for MOVE only; the leap's SKILL too.
  const bool leaping = !isDead && myState == StateUnit::SKILL;
  // The state is read above, before this call, because the call may change it and the leap could
  // then no longer be recognised.
  BaseHero::SetStun(time);
  if (leaping) OnCancelCombat();
}

// Cancels the current combat, turns off the modules' own reactions, then moves the hero at a
// constant speed that covers the distance in the flight time. Does nothing for a dead hero.
void Jarvan::Jump(engine::Vec3 endPoint, float time) {
  if (isDead) return;
  OnCancelCombat();
  endPoint = Depth(endPoint);
  BaseHeroAttackModule* attack = attackModule.Get();
  BaseHeroMovementModule* move = movementModule.Get();
  if (attack) attack->SetCanListenAttack(false);
  if (move) move->CheckMoveBack = false;
  // With time 0.6 the flight is 0.6 * 2/3 - 0.05 = 0.35 s, so a distance of 7 is flown at speed
  // 20. A time of 0.075 or less leaves no positive flight time.
  const float flight = FlightTime(time);
  StartCoroutine(IECanControl(flight));
  canAttack = false;
  if (move) {
    const engine::Vec3 from = transform().position();
    const float dx = endPoint.x - from.x, dy = endPoint.y - from.y, dz = endPoint.z - from.z;
    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    // A flight that is not a positive time gives speed 0, which the movement
    // completes on its next frame at the point.
    const float speed = flight > 0 && std::isfinite(flight) ? distance / flight : 0.0f;
    move->Move(endPoint, speed, HeroMoveType::NOT_AI, [this](engine::Vec3 p) { HandleOnJumpComplete(p); });
  }
  // SetStun recognises a leap by this state. It is set after Move so that it stands whatever state
  // the move itself sets.
  myState = StateUnit::SKILL;
}

// Holds the hero uncontrollable for the flight and listens for new effects during the same span.
// The movement module is fetched again after the wait, since it may be gone by then.
engine::Routine Jarvan::IECanControl(float time) {
  // Removing before adding keeps a single subscription if an earlier leap's routine is still
  // waiting.
  OnNewEffectAdded.Remove(this, &Jarvan::HandleOnNewEffectAdded);
  OnNewEffectAdded.Add(this, &Jarvan::HandleOnNewEffectAdded);
  if (BaseHeroMovementModule* move = movementModule.Get()) move->CanControl = false;
  co_await engine::WaitSeconds(time);
  if (BaseHeroMovementModule* move = movementModule.Get()) move->CanControl = true;
  OnNewEffectAdded.Remove(this, &Jarvan::HandleOnNewEffectAdded);
}

// Refuses a debuff by clearing its isAcceptable flag; buffs pass untouched.
void Jarvan::HandleOnNewEffectAdded(DynamicEffect* effect) {
  if (effect && !effect->IsEffectBuff()) effect->isAcceptable = false;
}

void Jarvan::HandleOnJumpComplete(engine::Vec3) {
  // Makes the landing place the new rally point; otherwise the one from before the leap would
  // still hold.
  if (BaseHeroMovementModule* move = movementModule.Get()) move->SetRallyPoint(Depth(transform().position()));
  HandleOnMoveAnimationComplete();
}

// ---- skills that spawn skill objects ----

int SpawningSkill::TemplateId(const std::string& path) {
  // An empty path, a missing template and a template without a skill component all end in -1.
  if (path.empty()) return -1;
  engine::GameObject* object = engine().templates().Load(path);
  auto* skill = object ? object->GetComponent<BaseSkillHero>() : nullptr;
  return skill ? skill->id : -1;
}

BaseSkillHero* SpawningSkill::TakeObject() {
  BaseSkillHero* object = SkillObjects::Take(id);
  if (!object) return nullptr;
  // The table, level and caster must be in place before the caller runs Init: the zones size
  // themselves from the table there, and later name the caster as the attacker.
  object->SetDataAllLevel(dataAllLevelNew, Level);
  object->myHero = myHero;
  return object;
}

// ---- skill 0: the leap ----

void JarvanSkill0::SetData(int level) {
  BaseSkillHero::SetData(level);
  id = TemplateId(jarvanReadySkill0);
}

void JarvanSkill0::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  mySkill = Keep<LocalData::JaveSkillData0>(data);
  // Without a matching table the previous range is kept.
  if (mySkill) range = mySkill->range();
}

Gameplay::SkillButtonData JarvanSkill0::GetSkillButtonData() const {
  return {mySkill ? mySkill->cooldown() : 0.0f, 1, 0};
}

void JarvanSkill0::PlaySkill(engine::Vec3 point, const std::vector<BaseUnit*>& targets) {
  BaseSkillHero::PlaySkill(point, targets);
  // Kept for DealDamageSkill0, which runs later and takes no arguments.
  position = point;
  auto* jarvan = dynamic_cast<Jarvan*>(Hero());
  if (!jarvan) return;
  jarvan->SetTriggerAnim("skill0");
  jarvan->Jump(point, timeJump);
  jarvan->PlaySkillSound(0, -1);
  // The call comes 0.4 s after the cast. With the default timeJump of 0.6 the flight lasts 0.35 s,
  // so the hero has landed about 0.05 s earlier.
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &JarvanSkill0::DealDamageSkill0, TIME_READY_SKILL);
}

void JarvanSkill0::DealDamageSkill0() {
  BaseHero* hero = Hero();
  if (!hero) return;
  if (auto* camera = Gameplay::CameraController::Instance) camera->Shake(0.5f, JARVAN_CAMERA_SHAKE, 10, 0);
  if (auto* body = hero->gameObject().GetComponent<engine::Rigidbody2D>()) {
    // Stops whatever motion the body still has, so that it does not drift off the point set below.
    body->SetGravityScale(0);
    body->SetVelocity({0, 0});
  }
  const engine::Vec3 at = Depth(position);
  hero->transform().SetPosition(at);
  // The movement module's next point must match the new position, or it would still hold a goal
  // from before the snap.
  if (BaseHeroMovementModule* move = hero->movementModule.Get()) move->SetNextPoint(at);
  BaseSkillHero* zone = TakeObject();
  if (!zone) return;
  // Placed before Init, because Init activates the zone and it starts catching enemies where it
  // stands.
  zone->transform().SetPosition(hero->transform().position());
  zone->Init();
}

void JarvanSkill0::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("timeJump", timeJump);
  v.Field("jarvanReadySkill0", jarvanReadySkill0);
}

// ---- skill 1: the splash ----

void JarvanSkill1::SetData(int level) {
  BaseSkillHero::SetData(level);
  id = TemplateId(JarvanReadySkill1);
}

void JarvanSkill1::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  mySkill = Keep<LocalData::JaveSkillData1>(data);
}

void JarvanSkill1::Start() {
  BaseHero* hero = Hero();
  // The handler is attached only if the skill is ready when Start runs; HandleOnAttack tests
  // IsReady again on each attack.
  if (hero && IsReady) hero->OnAttack.Add(this, &JarvanSkill1::HandleOnAttack);
}

void JarvanSkill1::HandleOnAttack(float, DamageType, AttackType, BaseUnit*, BaseUnit* victim) {
  BaseHero* hero = Hero();
  if (!IsReady || !victim || !hero) return;
  BaseUnit* target = hero->target;
  // The splash is centred on the hero's current target, and on the unit just hit only when there
  // is no target.
  const engine::Vec3 at = target ? target->transform().position() : victim->transform().position();
  BaseSkillHero* zone = TakeObject();
  if (!zone) return;
  zone->transform().SetPosition(at);
  // A pooled zone may still list the victim of an earlier splash. The list stays empty when the
  // hero has no target.
  zone->victim.clear();
  if (target) zone->victim.push_back(target);
  zone->Init();
}

void JarvanSkill1::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("JarvanReadySkill1", JarvanReadySkill1);
}

// ---- skill 2: the execute ----

void JarvanSkill2::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  mySkill = Keep<LocalData::JaveSkillData2>(data);
}

void JarvanSkill2::Start() {
  // Attached whether or not the skill is ready; the handler checks that at each attack.
  if (BaseHero* hero = Hero()) hero->OnAttack.Add(this, &JarvanSkill2::HandleOnAttack);
}

void JarvanSkill2::HandleOnAttack(float, DamageType, AttackType, BaseUnit*, BaseUnit* victim) {
  if (!IsReady) return;
  // The draw runs from 0 to 99. With a ratio of 5, the draws 0 to 5 execute the victim; bosses are
  // exempt whatever the draw.
  const int r = RandomUtils::Range(0, 100);
  const float ratio = mySkill ? mySkill->ratio() : 0.0f;
  // r <= ratio: a ratio of 0 still kills on one draw in a hundred.
  if (static_cast<float>(r) <= ratio && victim && !victim->HasType(UnitType::BOSS))
    victim->EventGetAttacked(kExecuteDamage, DamageType::DIRECT, AttackType::MELEE, HeroLinks::AsUnit(Hero()), victim);
}

// ---- skill 3: the war cry ----

void JarvanSkill3::SetData(int level) {
  BaseSkillHero::SetData(level);
  id = TemplateId(jarvanReadySkill3);
}

void JarvanSkill3::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  mySkill = Keep<LocalData::JaveSkillData3>(data);
}

// Only starts the animation and the cooldown. The zone appears later, when the "ReadySkill3"
// message reaches HandleMessage, so the cooldown counts from the cast and not from the zone.
void JarvanSkill3::PlaySkill() {
  if (BaseHero* hero = Hero()) hero->SetTriggerAnim("passive2");
  StartCooldown(mySkill ? mySkill->cooldown() : 0.0f);
  StartEndSkillRoutine(kEndSkillLimit);
}

void JarvanSkill3::ReadySkill3() {
  BaseHero* hero = Hero();
  if (!hero) return;
  BaseSkillHero* zone = TakeObject();
  if (!zone) return;
  const BaseHeroMovementModule* move = hero->movementModule.Get();
  // A direction.x of 0, or no movement module, counts as facing left.
  const float side = move && move->direction.x > 0 ? 1.0f : -1.0f;
  engine::Vec3 at = hero->transform().position();
  // The zone stands two attack distances ahead: with distanceAttack 1.5 and the hero facing right,
  // x grows by 3.
  at.x += side * 2 * hero->distanceAttack;
  zone->transform().SetPosition(at);
  zone->Init();
}

bool JarvanSkill3::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kReady("ReadySkill3");
  // Messages other than this one go on to the base class, which decides whether they are handled.
  if (msg != kReady) return BaseSkillHero::HandleMessage(msg, arg);
  ReadySkill3();
  return true;
}

void JarvanSkill3::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("jarvanReadySkill3", jarvanReadySkill3);
}

// ---- the shock zone ----

void JarvanReplySkill0::Init() {
  const float region = mySkill ? mySkill->region() : 1.0f;
  // The region scales the whole object, picture and collider together, whereas the other two zones
  // set only the collider's radius.
  ScaleTo(gameObject(), region);
  gameObject().SetLayer(LayerConstants::ENEMY_ONLY);
  gameObject().SetActive(true);
  if (auto* anim = myAnim.Get()) anim->SetTrigger("idle");
}

void JarvanReplySkill0::OnTriggerEnter2D(engine::Collider2D& other) {
  // Enemies are only collected here and are hit together in DealDamage. Handles are stored because
  // an enemy may vanish before that; the cast drops units that are not enemies.
  if (auto* enemy = dynamic_cast<BaseEnemy*>(Unit::UnitOfCollider(other))) list.emplace_back(enemy);
}

void JarvanReplySkill0::DealDamage() {
  const float value = mySkill ? mySkill->value() : 0.0f;
  const float time = mySkill ? mySkill->time() : 0.0f;
  BaseUnit* attacker = HeroLinks::AsUnit(Hero());
  for (const auto& handle : list) {
    BaseUnit* enemy = handle.Get();
    // Flying enemies are collected like the others but get neither damage nor stun.
    if (!enemy || enemy->HasType(UnitType::FLY)) continue;
    enemy->EventGetAttacked(value, DamageType::PHYSICS, AttackType::MELEE, attacker, enemy);
    StartCoroutine(DelayedStun(handle, time));
  }
  // The zone goes back to the pool when the stun time has passed, and Hide empties the list for
  // the next cast.
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &JarvanReplySkill0::Hide, time);
}

// Waits a frame after the hit, then stuns the enemy only if it survived. The handle is taken by
// value, so the routine does not depend on the list, which Hide clears.
engine::Routine JarvanReplySkill0::DelayedStun(engine::Handle<BaseUnit> enemy, float time) {
  co_await engine::NextFrame();
  BaseUnit* unit = enemy.Get();
  if (unit && !unit->isDead) StartEffect(effect, unit, time, unit->transform().position());
}

void JarvanReplySkill0::Hide() {
  list.clear();
  PushToPool();
}

bool JarvanReplySkill0::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kDeal("DealDamage");
  if (msg != kDeal) return BaseSkillHero::HandleMessage(msg, arg);
  DealDamage();
  return true;
}

void JarvanReplySkill0::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("myAnim", myAnim);
  v.Field("myCollider", myCollider);
  v.Field("effect", effect);
}

// ---- the splash zone ----

void JarvanReplySkill1::Init() {
  if (auto* circle = myCollider.Get()) {
    circle->SetRadius(mySkill ? mySkill->region() : 0.0f);
    // DeadDamage switched the collider off at the end of the previous use, so it must be enabled
    // again. The radius is set first, so the zone never catches with an old size.
    circle->SetEnabled(true);
  }
  Show();
}

void JarvanReplySkill1::Show() {
  gameObject().SetLayer(LayerConstants::ENEMY_ONLY);
  gameObject().SetActive(true);
  // The collider stays on for 0.1 s, the window in which entering enemies are hit.
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &JarvanReplySkill1::DeadDamage, 0.1f);
}

void JarvanReplySkill1::OnTriggerEnter2D(engine::Collider2D& other) {
  auto* enemy = dynamic_cast<BaseEnemy*>(Unit::UnitOfCollider(other));
  if (!enemy || enemy->HasType(UnitType::FLY)) return;
  enemy->EventGetAttacked(mySkill ? mySkill->value() : 0.0f, DamageType::PHYSICS, AttackType::DAMAGE_OVER_TIME,
                          HeroLinks::AsUnit(Hero()), enemy);
}

void JarvanReplySkill1::DeadDamage() {
  if (EffectSpawner::Instance && burstEffect >= 0) {
    if (BaseEffect* burst = EffectSpawner::Instance->GetEffect(burstEffect)) {
      burst->transform().SetPosition(transform().position());
      const float region = mySkill ? mySkill->region() : 1.0f;
      if (transform().localScale().x != region) burst->transform().SetLocalScale({region, region, region});
      burst->liveTime = 2;
      burst->Init();
    }
  }
  // Hide follows 2 s later, as long as the burst lives, so the zone returns to the pool about 2.1
  // s after Init.
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &JarvanReplySkill1::Hide, 2);
  if (auto* circle = myCollider.Get()) circle->SetEnabled(false);
}

void JarvanReplySkill1::Hide() { PushToPool(); }

void JarvanReplySkill1::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("myCollider", myCollider);
  v.Field("burstEffect", burstEffect);
}

// ---- the war-cry zone ----

void JarvanReplySkill3::Init() {
  if (auto* circle = myCollider.Get()) circle->SetRadius(mySkill ? mySkill->region() : 0.0f);
  // Turns a bonus in percent into a factor for the attack interval: value 25 gives 1 / 1.25 = 0.8,
  // so an interval of 1 s drops to 0.8 s. A value of 0, or no table, gives 1 and changes nothing.
  ratio = 1 / ((mySkill ? mySkill->value() : 0.0f) / 100 + 1);
  Show();
}

void JarvanReplySkill3::Show() {
  mapEnemy.clear();
  mapEnemy.reserve(16);  // once per zone object: a crowd in it grows nothing
  // Nothing is granted until DealDamage, so allies that enter during the opening animation get no
  // bonus yet.
  granting_ = false;
  gameObject().SetActive(true);
  if (auto* anim = myAnim.Get()) anim->SetTrigger("idle");
}

void JarvanReplySkill3::DealDamage() {
  // The clips are loaded at the first grant and kept for later casts of this object.
  if (sound.Audios.empty()) sound.Load(engine().resources());
  if (!sound.Audios.empty() && SoundManager::Instance)
    SoundManager::Instance->PlaySound(
        sound.Audios[static_cast<size_t>(RandomUtils::Range(0, static_cast<int>(sound.Audios.size())))]);
  // Raised before the layer changes, so that allies who enter because of the change are already
  // granted the bonus.
  granting_ = true;
  gameObject().SetLayer(LayerConstants::ALLY_ONLY);
  const float time = mySkill ? mySkill->time() : 0.0f;
  if (EffectSpawner::Instance && zoneEffect >= 0) {
    if (BaseEffect* zone = EffectSpawner::Instance->GetEffect(zoneEffect)) {
      zone->liveTime = time;
      zone->transform().SetPosition(transform().position());
      const float region = mySkill ? mySkill->region() : 1.0f;
      if (zone->transform().localScale().x != region) zone->transform().SetLocalScale({region, region, region});
      zone->Init();
    }
  }
  // Ends the grant when the table's time is up; the zone's effect is given the same life time.
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &JarvanReplySkill3::SpeedDown, time);
}

void JarvanReplySkill3::OnTriggerEnter2D(engine::Collider2D& other) {
  // After the grant ends the zone stays a second on the allies' layer; an ally
  // entering then gets nothing, so nothing is left to take back.
  if (!granting_) return;
  BaseUnit* unit = Unit::UnitOfCollider(other);
  if (!unit || dynamic_cast<BaseEnemy*>(unit)) return;
  // A unit may enter again while its entry stands. The old change is returned first, so the new
  // one is worked out from the full interval: at ratio 0.8, an interval of 1 goes back from 0.8 to
  // 1 and down to 0.8 again, not to 0.64.
  Taken* entry = FindTaken(unit);
  if (entry) {
    AttackInterval::GiveBack(*unit, entry->change);
  } else {
    entry = &mapEnemy.emplace_back();
  }
  *entry = {unit, unit, AttackInterval::Take(*unit, unit->attackSpeed * (1 - ratio))};
  if (auto* hero = HeroLinks::AsHero(unit)) {
    hero->UpdateAttackAnimationSpeed();
  } else {
    // The animation speeds up as the interval shrinks: ratio 0.8 gives speed 1.25. Heroes work out
    // their own speed from the changed interval instead.
    unit->SetAttackAnimationSpeed(1 / ratio);
  }
}

void JarvanReplySkill3::OnTriggerExit2D(engine::Collider2D& other) {
  BaseUnit* unit = Unit::UnitOfCollider(other);
  if (!unit || dynamic_cast<BaseEnemy*>(unit)) return;
  Taken* entry = FindTaken(unit);
  if (!entry) return;
  // The change is returned before its entry is overwritten. The last entry then fills the gap,
  // which is cheap and allowed because the list's order carries no meaning.
  AttackInterval::GiveBack(*unit, entry->change);
  unit->SetAttackAnimationSpeed(1);
  *entry = mapEnemy.back();
  mapEnemy.pop_back();
}

// Returns every change still held. Handles of allies that are gone give null and are skipped. With
// the list emptied, an ally leaving afterwards finds no entry, so nothing is returned twice.
void JarvanReplySkill3::SpeedDown() {
  for (Taken& taken : mapEnemy)
    if (BaseUnit* unit = taken.unit.Get()) GiveBack(unit, taken.change);
  mapEnemy.clear();
  granting_ = false;
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &JarvanReplySkill3::Hide, 1);
}

// The raw key is only compared, never followed; access to a stored unit goes through its handle.
// The pointer returned is valid until the list next changes.
JarvanReplySkill3::Taken* JarvanReplySkill3::FindTaken(const BaseUnit* unit) {
  for (Taken& taken : mapEnemy)
    if (taken.key == unit) return &taken;
  return nullptr;
}

void JarvanReplySkill3::GiveBack(BaseUnit* unit, AttackIntervalChange& change) {
  AttackInterval::GiveBack(*unit, change);
  if (auto* hero = HeroLinks::AsHero(unit)) {
    hero->UpdateAttackAnimationSpeed();
  } else {
    unit->SetAttackAnimationSpeed(1);
  }
}

void JarvanReplySkill3::Hide() {
  mapEnemy.clear();
  granting_ = false;
  PushToPool();
}

bool JarvanReplySkill3::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kDeal("DealDamage");
  if (msg != kDeal) return BaseSkillHero::HandleMessage(msg, arg);
  DealDamage();
  return true;
}

void JarvanReplySkill3::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("myCollider", myCollider);
  v.Field("zoneEffect", zoneEffect);
  v.Field("myAnim", myAnim);
  // The field holds the sound paths; DealDamage loads the clips from them when first needed.
  v.Field("sound", sound.paths);
}
