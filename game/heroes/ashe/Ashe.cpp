/*
 * Runs Ashe's attack arrow, her frost arrow, two passives that recompute her stats on effect
 * events, and a volley that leaves a slowing zone. A cast skill works in two halves: PlaySkill
 * starts the animation and keeps the aim, then a timed call or the "ReadySkill3" message releases
 * the shot. The released AsheReadySkill0 and AsheReadySkill3 are taken from SkillObjects, given
 * their hero and data before Init, and run on their own timers until PushToPool. As they are
 * reused, Init must undo what the last use left.
 */
#include "game/heroes/ashe/Ashe.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/battle/flow/GamePlayUtils.h"
#include "game/battle/map/WayPoint.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/heroes/modules/BaseHeroAttackModule.h"
#include "game/heroes/modules/BaseHeroMovementModule.h"
#include "game/heroes/skills/HeroLinks.h"
#include "game/heroes/skills/SkillObjects.h"
#include "game/projectiles/BulletSpawner.h"
#include "game/projectiles/ballistic/Arrow.h"
#include "game/projectiles/items/PowerUpAreas.h"
#include "game/units/UnitKinds.h"
#include "game/units/effects/DynamicEffect.h"
#include "game/units/effects/EffectSpawner.h"
#include "game/units/effects/StatusEffects.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/sensors/RangeUnit.h"

namespace {
Invoke::IInvoke* Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }
// Derives z from y, so a point at y = 3 gets z = 0.3.
engine::Vec3 Depth(engine::Vec3 p) { return {p.x, p.y, p.y / 10}; }
}  // namespace

// ---- Ashe ----

engine::Vec3 Ashe::firePoint() {
  const BaseHeroMovementModule* move = movementModule.Get();
  // The x offset changes side with the sprite: 0.121 when flipped, -0.121 otherwise or without a
  // movement module. The y offset stays as the header sets it.
  _firePoint.x = move && move->IsFlip() ? 0.121f : -0.121f;
  _firePoint.z = 0;
  return _firePoint;
}

void Ashe::Init() {
  BaseHero::Init();
  const HeroSkillModuleBase* skills = skillModule.Get();
  if (!skills) return;
  for (size_t i = 0; i < skills->PassiveCount(); ++i) {
    IHeroSkill* skill = skills->Passive(i);
    // The cast gives null for an empty slot as well as for a passive without an Initialize, so
    // both are skipped.
    if (auto* init = dynamic_cast<Skill::IInitializable*>(skill)) init->Initialize();
  }
}

void Ashe::HeroAttack() {
  const BaseHeroAttackModule* attack = attackModule.Get();
  // The target is kept when the attack begins, because AttackRange releases the arrow later and
  // target may have changed by then.
  if (attack && attack->AttackTypeUnit == AttackType::RANGED) targetRange = target;
  BaseHero::HeroAttack();
}

void Ashe::AttackRange() {
  BaseHero::AttackRange();
  BaseUnit* aim = targetRange.Get();
  if (!aim) return;
  float damage = RandomUtils::Range(minRangedDamage, maxRangedDamage);
  // A negative draw must not reach the arrow as damage.
  if (damage < 0) damage = 0;
  if (BulletSpawner::Instance && myArrow >= 0) {
    if (auto* arrow = BulletSpawner::Instance->GetBullet<Bullet::Arrow>(myArrow)) {
      arrow->transform().SetPosition(transform().position() + firePoint());
      arrow->Init(damage, kArrowFlight, this, aim);
    }
  }
  // One attack gives at most one arrow: until HeroAttack sets a target again, AttackRange stops
  // after the base call.
  targetRange = nullptr;
}

void Ashe::VisitFields(engine::FieldVisitor& v) {
  BaseHero::VisitFields(v);
  v.Field("myArrow", myArrow);
}

// ---- skill 0: the frost arrow ----

void AsheSkill0::SetData(int level) {
  BaseSkillHero::SetData(level);
  // A negative id means the template has not been looked up yet; later level changes keep the id
  // found.
  if (id < 0) id = TemplateId(frostArrow);
}

void AsheSkill0::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  // Null when the data is of another type; the cooldown, damage, region and time then count as 0.
  mySkill = std::dynamic_pointer_cast<LocalData::ArrynSkillData0>(data);
}

Gameplay::SkillButtonData AsheSkill0::GetSkillButtonData() const {
  return {mySkill ? mySkill->cooldown() : 0.0f, 1, 0};
}

void AsheSkill0::PlaySkill(engine::Vec3 point, const std::vector<BaseUnit*>& targets) {
  BaseSkillHero::PlaySkill(point, targets);
  // The delayed call takes no arguments, so the tapped point waits here for ReadyPlaySkill0.
  position = point;
  if (BaseHero* hero = Hero()) {
    hero->SetTriggerAnim("skill0");
    hero->PlaySkillSound(0, -1);
  }
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &AsheSkill0::ReadyPlaySkill0, kRelease);
}

float AsheSkill0::CalcualteDamage() const {
  const BaseHero* hero = Hero();
  if (!mySkill) return 0;
  // With a base of 50, a factor of 0.5 and a top ranged damage of 80 this gives 50 + 40 = 90.
  // Without a hero the base alone counts.
  const float damage = mySkill->baseDamage() + mySkill->baseOnAttack() * (hero ? hero->maxRangedDamage : 0.0f);
  return damage > 0 ? damage : 0;
}

void AsheSkill0::ReadyPlaySkill0() {
  auto* ashe = dynamic_cast<Ashe*>(Hero());
  if (ashe) {
    if (auto* arrow = dynamic_cast<AsheReadySkill0*>(SkillObjects::Take(id))) {
      // The arrow names this hero as the attacker when it hits, so she is set before it flies.
      arrow->myHero = myHero;
      arrow->SetDataAllLevel(dataAllLevelNew, Level);
      const engine::Vec3 start = ashe->transform().position() + ashe->firePoint();
      arrow->Init(kFlight, start, position, CalcualteDamage(), mySkill ? mySkill->region() : 0.0f,
                  mySkill ? mySkill->time() : 0.0f);
    }
  }
  // Outside the checks above, so the skill comes to its end even when no arrow could be taken.
  StartEndSkillRoutine(kEndSkillLimit);
}

void AsheSkill0::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("frostArrow", frostArrow);
}

// ---- skills 1 and 2: the stat passives ----

void AsheStatSkill::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  // A borrowed pointer into dataAllLevelNew, valid while that object lives, so it is taken anew
  // after the base call. It is null for data that changes no stats, and OnStatsChange then does
  // nothing.
  changer_ = dynamic_cast<LocalData::IChangeStats*>(dataAllLevelNew.get());
}

void AsheStatSkill::Initialize() {
  BaseHero* hero = Hero();
  if (!IsReady || !hero) return;
  // Removing before adding keeps one subscription however often Initialize runs; a doubled one
  // would recompute the stats twice per effect.
  hero->OnNewEffectAdded.Remove(this, &AsheStatSkill::OnStatsChange);
  hero->OnNewEffectAdded.Add(this, &AsheStatSkill::OnStatsChange);
  hero->OnEffectRemoved.Remove(this, &AsheStatSkill::OnEffectRemoved);
  hero->OnEffectRemoved.Add(this, &AsheStatSkill::OnEffectRemoved);
}

void AsheStatSkill::OnEffectRemoved(BaseUnit*, DynamicEffect* effect) { OnStatsChange(effect); }

void AsheStatSkill::OnStatsChange(DynamicEffect* effect) {
  BaseHero* hero = Hero();
  // Effects the passive does not read are filtered out here, before any stats are pulled.
  if (!hero || !changer_ || !Concerns(effect)) return;
  // Order matters: the change is worked out on the stats just pulled, and the push after it hands
  // them back to the hero.
  changer_->CalculateStatsChange(hero->PullLiveStats(), Level);
  hero->PushLiveStats();
}

bool AsheSkill1::Concerns(DynamicEffect* effect) const { return dynamic_cast<IAttackDamageChange*>(effect); }

// This passive answers to attack damage effects as well as attack speed effects; a null effect
// fails both casts.
bool AsheSkill2::Concerns(DynamicEffect* effect) const {
  return dynamic_cast<IAttackSpeedChange*>(effect) || dynamic_cast<IAttackDamageChange*>(effect);
}

// ---- skill 3: the volley ----

void AsheSkill3::SetData(int level) {
  BaseSkillHero::SetData(level);
  if (id < 0) id = TemplateId(asheReadySkill3);
}

void AsheSkill3::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  mySkill = std::dynamic_pointer_cast<LocalData::ArrynSkillData3>(data);
}

bool AsheSkill3::CheckCondition() {
  const BaseHero* hero = Hero();
  const BaseHeroAttackModule* attack = hero ? hero->attackModule.Get() : nullptr;
  return attack && attack->AttackTypeUnit == AttackType::RANGED && IsReady;
}

void AsheSkill3::PlaySkill() {
  BaseHero* hero = Hero();
  if (hero) hero->SetTriggerAnim("passive2");
  StartCooldown(mySkill ? mySkill->cooldown() : 0.0f);
  // Kept in a handle until ReadySkill3, since the unit may be gone by then. A target that is not a
  // BaseEnemy gives null, and no arrows are released.
  enemy = hero ? dynamic_cast<BaseEnemy*>(hero->target) : nullptr;
  if (hero) hero->PlaySkillSound(3, -1);
  StartEndSkillRoutine(kEndSkillLimit);
}

void AsheSkill3::ReadySkill3() {
  auto* foe = dynamic_cast<BaseEnemy*>(enemy.Get());
  auto* ashe = dynamic_cast<Ashe*>(Hero());
  // If the enemy is gone nothing is fired, yet the cooldown begun in PlaySkill keeps running.
  if (!foe || !ashe) return;
  // The region is a width and AoE its half: a region of 1.2 gives 0.6.
  AoE = (mySkill ? mySkill->region() : 0.0f) * 0.5f;
  // Aims at where the enemy is expected after the arrows' mean flight time, which is also the
  // delay before DealDamage.
  const engine::Vec3 future = foe->GetFuturePosition(time);
  engine::Vec3 centre{future.x, future.y, 0};
  float shift = 0;
  // Moves the centre sideways off an enemy in an outer lane, by AoE - 0.2, which keeps the enemy
  // 0.2 inside the edge. With AoE 0.6 the right lane gives -0.4 and the left lane 0.4.
  if (foe->path && foe->path->myLane == Map::WayPoint::LANE::RIGHT) shift = 0.2f - AoE;
  if (foe->path && foe->path->myLane == Map::WayPoint::LANE::LEFT) shift = AoE - 0.2f;
  const engine::Vec3 d = foe->direction();
  // (d.y, -d.x) points to the right of the heading. For an enemy walking along (1, 0) in the right
  // lane, a shift of -0.4 moves the centre by +0.4 in y, to its left.
  centre.x += d.y * shift;
  centre.y += -d.x * shift;
  posTarget = centre;
  // Must come before firePoint(), which reads the flip to choose the side the arrows start from.
  if (BaseHeroMovementModule* move = ashe->movementModule.Get()) move->UpdateDirection(future);
  const engine::Vec3 start = ashe->transform().position() + ashe->firePoint();
  if (BulletSpawner::Instance && volleyArrow >= 0) {
    for (int i = 0; i < kArrows; ++i) {
      auto* arrow = BulletSpawner::Instance->GetBullet<Bullet::Arrow>(volleyArrow);
      if (!arrow) break;
      arrow->transform().SetPosition(start);
      // The arrows fall within a square of side 2 x AoE around the centre, each at its own random
      // point.
      const engine::Vec3 fall =
          Depth({posTarget.x + RandomUtils::Range(-AoE, AoE), posTarget.y + RandomUtils::Range(-AoE, AoE), 0});
      // Flight times differ by up to 0.1 s either way, 0.4 to 0.6 s at the default time, so the
      // arrows do not land as one. No damage is passed to them; the zone deals it.
      arrow->Init(RandomUtils::Range(time - 0.1f, time + 0.1f), fall);
    }
  }
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &AsheSkill3::DealDamage, time);
  // Cleared so that a second message in the same cast releases nothing.
  enemy = nullptr;
}

void AsheSkill3::DealDamage() {
  BaseSkillHero* zone = SkillObjects::Take(id);
  if (!zone) return;
  zone->transform().SetPosition(posTarget);
  // Data and hero must be in place before Init, which reads the region and starts the routine that
  // reads the rest.
  zone->SetDataAllLevel(dataAllLevelNew, Level);
  zone->myHero = myHero;
  zone->Init();
}

bool AsheSkill3::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kReady("ReadySkill3");
  // Other messages go on to the base class.
  if (msg != kReady) return BaseSkillHero::HandleMessage(msg, arg);
  ReadySkill3();
  return true;
}

void AsheSkill3::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("volleyArrow", volleyArrow);
  v.Field("asheReadySkill3", asheReadySkill3);
  v.Field("AoE", AoE);
  v.Field("time", time);
}

// ---- the frost arrow ----

void AsheReadySkill0::Start() {
  if (auto* trail = myTrail.Get()) {
    // Order -1 draws the trail behind whatever has order 0 in the same layer.
    trail->SetSortingLayerName("bullet");
    trail->SetSortingOrder(-1);
  }
}

// Registered for UpdateManually while enabled; OnDisable undoes it, so an arrow resting in the
// pool is not updated.
void AsheReadySkill0::OnEnable() { ModuleUpdateManager::UpdateManager::Instance().Register(this); }

void AsheReadySkill0::OnDisable() { ModuleUpdateManager::UpdateManager::Instance().Unregister(this); }

void AsheReadySkill0::Init(float flightTime, engine::Vec3 start, engine::Vec3 end, float damage, float region,
                           float freezeTime) {
  transform().SetPosition(start);
  _damage = damage;
  _stunTime = freezeTime;
  endPos = end;
  // Cleared after the move to the start, or a reused arrow would draw a streak from where it last
  // stopped.
  if (auto* trail = myTrail.Get()) trail->Clear();
  if (auto* c = circle.Get()) c->SetRadius(region);
  // On this layer OnTriggerEnter2D ignores contacts, so the arrow passes over enemies until
  // AllowCollide.
  gameObject().SetLayer(LayerConstants::DEFAULT);
  // StopMotion switched off the sprite and the body, so a reused arrow needs both switched on
  // again before it is launched.
  if (auto* r = myRender.Get()) r->SetEnabled(true);
  flying = true;
  gameObject().SetActive(true);
  engine::Rigidbody2D* body = myRigidbody.Get();
  if (body) body->SetSimulated(true);
  Gameplay::GamePlayUtils::AddForceBullet(&transform(), body, start, end, flightTime);
  // With a flight of 0.75 s the arrow can hit from 0.60 s, StopMotion follows at 0.70 s and
  // PushBullet at 1.10 s.
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &AsheReadySkill0::AllowCollide, flightTime - 0.15f);
}

void AsheReadySkill0::UpdateManually() {
  if (!flying) return;
  const engine::Rigidbody2D* body = myRigidbody.Get();
  if (!body) return;
  const engine::Vec2 v = body->velocity();
  // Turns the arrow along its velocity, with radians made degrees: (1, 1) gives 45. At zero
  // velocity the last angle stays, as there is no direction to follow.
  if (v.x != 0 || v.y != 0) transform().SetRotation(std::atan2(v.y, v.x) * 57.29578f);
}

void AsheReadySkill0::AllowCollide() {
  gameObject().SetLayer(LayerConstants::ENEMY_ONLY);
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &AsheReadySkill0::StopMotion, 0.1f);
}

void AsheReadySkill0::OnTriggerEnter2D(engine::Collider2D& other) {
  const engine::Rigidbody2D* body = myRigidbody.Get();
  // Contacts count between AllowCollide and StopMotion: before that the layer differs, and
  // afterwards the body is no longer simulated.
  if (gameObject().layer() != LayerConstants::ENEMY_ONLY || (body && !body->simulated())) return;
  auto* enemy = dynamic_cast<BaseEnemy*>(Unit::UnitOfCollider(other));
  if (!enemy) return;
  enemy->EventGetAttacked(_damage, DamageType::MAGIC, AttackType::RANGED, HeroLinks::AsUnit(Hero()), enemy);
}

void AsheReadySkill0::StopMotion() {
  if (auto* body = myRigidbody.Get()) body->SetSimulated(false);
  if (auto* r = myRender.Get()) r->SetEnabled(false);
  flying = false;
  // The nova lands whether or not the arrow met anyone; flagged as the hero's
  // so it leaves the power-up's freeze sound out.
  if (frostNova >= 0 && BulletSpawner::Instance) {
    if (auto* nova = BulletSpawner::Instance->GetBullet<Bullet::FrostNova>(frostNova)) {
      // Placed at the tapped point, not at the arrow, which is stopped 0.05 s before its full
      // flight time.
      nova->transform().SetPosition(endPos);
      nova->slowTime = _stunTime;
      nova->isUltiAshe = true;
      nova->Init();
      // Set after Init, so this scale has the last word.
      nova->transform().SetLocalScale(FROST_NOVA_SCALE);
    }
  }
  if (!sound.empty() && SoundManager::Instance)
    if (auto clip = engine().resources().LoadClip(sound)) SoundManager::Instance->PlaySound(clip);
  // The object stays active for 0.4 s with sprite and body off; the trail is not switched off and
  // can run out before the arrow is pooled.
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &AsheReadySkill0::PushBullet, 0.4f);
}

void AsheReadySkill0::PushBullet() { PushToPool(); }

void AsheReadySkill0::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("frostNova", frostNova);
  v.Field("circle", circle);
  v.Field("myRigidbody", myRigidbody);
  v.Field("myRender", myRender);
  v.Field("myTrail", myTrail);
  v.Field("sound", sound);
}

// ---- the volley's zone ----

void AsheReadySkill3::Init() {
  gameObject().SetActive(true);
  const float region = mySkill ? mySkill->region() : 1.0f;
  // Without a separate visual the zone's own object is scaled.
  engine::GameObject* visual = myTranform.Get() ? myTranform.Get() : &gameObject();
  if (visual->transform().localScale().z != region) visual->transform().SetLocalScale(region);
  // Emptied before Show, whose layer change can start filling the list; clearing later would lose
  // those enemies.
  list.clear();
  Show();
}

void AsheReadySkill3::Show() {
  // Back to the default layer first, as a reused zone still has the enemies' layer from its last
  // use and would see no change.
  gameObject().SetLayer(LayerConstants::DEFAULT);
  gameObject().SetActive(true);
  // Moving onto the enemies' layer reports those already inside as entering.
  gameObject().SetLayer(LayerConstants::ENEMY_ONLY);
  StartCoroutine(IEHit());
}

void AsheReadySkill3::OnTriggerEnter2D(engine::Collider2D& other) {
  // Entering just records the enemy; damage and slow come from IEHit, which goes through the list
  // once, so later arrivals are not hurt.
  if (auto* enemy = dynamic_cast<BaseEnemy*>(Unit::UnitOfCollider(other))) list.emplace_back(enemy);
}

engine::Routine AsheReadySkill3::IEHit() {
  // Gives the trigger contacts time to reach the list before it is read.
  co_await engine::WaitSeconds(0.1);
  const float value = mySkill ? mySkill->value() : 0.0f;
  const float time = mySkill ? mySkill->time() : 0.0f;
  const float ratio = mySkill ? mySkill->ratio() : 0.0f;
  BaseUnit* attacker = HeroLinks::AsUnit(Hero());
  for (const auto& handle : list) {
    BaseUnit* enemy = handle.Get();
    // A unit may have gone since it entered, which leaves its handle empty.
    if (!enemy) continue;
    enemy->EventGetAttacked(value, DamageType::PHYSICS, AttackType::MELEE, attacker, enemy);
    // The hit may have killed the enemy, and a dead one gets no slow. The damage above does not
    // depend on the effect spawner.
    if (enemy->isDead || !EffectSpawner::Instance || slowEffect < 0) continue;
    if (auto* slow = dynamic_cast<SlowEffect*>(EffectSpawner::Instance->GetEffect(slowEffect))) {
      slow->SetSlowData(ratio, time, enemy);
      slow->Init();
    }
  }
  // The zone stays for as long as the slow it gave, then returns to the pool: with a time of 2 s
  // that is 2.1 s after Show.
  co_await engine::WaitSeconds(time);
  Hide();
}

void AsheReadySkill3::Hide() { PushToPool(); }

void AsheReadySkill3::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("myTranform", myTranform);
  v.Field("slowEffect", slowEffect);
}
