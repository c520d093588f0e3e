/*
 * Runs a summoned hero from his landing to his return to the pool. Show resets him from his row,
 * starts the timed appearance and adds the item's bonuses; the appearance casts the landing blast
 * and then lets him fight. His stay ends by a timer, Hide, or by an earlier death, and Dead then
 * schedules Inactive, which pools him. The blast has two parts: GalioSkill0 casts it and places a
 * GalioReadySkill0, which damages and stuns the enemies that touch it in a short window.
 */
#include "game/heroes/galio/Galio.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/hud/CameraController.h"
#include "game/battle/hud/UIGameplay.h"
#include "game/battle/hud/UIManager.h"
#include "game/config/names/GameConstants.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/heroes/base/AttackInterval.h"
#include "game/heroes/modules/BaseHeroMovementModule.h"
#include "game/heroes/pools/HeroSpawner.h"
#include "game/heroes/skills/HeroLinks.h"
#include "game/heroes/skills/SkillObjects.h"
#include "game/units/effects/DynamicEffect.h"
#include "game/units/effects/EffectSpawner.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/sensors/RangeUnit.h"

namespace {
Invoke::IInvoke* Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }

// Position, duration and bearer are set before Init, so that the effect starts with them in place.
// A missing spawner, id, bearer or effect means no stun.
void StartStun(int id, BaseUnit* bearer, float time) {
  if (!EffectSpawner::Instance || id < 0 || !bearer) return;
  BaseEffect* effect = EffectSpawner::Instance->GetEffect(id);
  if (!effect) return;
  effect->transform().SetPosition(bearer->transform().position());
  effect->transform().SetLocalScale(1);
  effect->liveTime = time;
  if (auto* dynamic = dynamic_cast<DynamicEffect*>(effect)) dynamic->SetTarget(bearer);
  effect->Init();
}
}  // namespace

// ---- Galio ----

void Galio::Show(engine::Vec3 point, const LocalData::GalioItemData& item) {
  BaseHeroMovementModule* move = movementModule.Get();
  if (move) move->SetDirection({1, 0, 0});
  // Every summon starts from his row: the item's bonuses below go on fresh stats.
  InitHero(isFirstSetData);
  isFirstSetData = false;
  // Only stored here; IEAppear moves him there when he becomes visible. Depth is a tenth of y, so
  // y 5 gives z 0.5.
  if (move) move->SetNextPoint({point.x, point.y, point.y / 10});
  // The routine waits half a second before the blast, so the bonuses added next are in place by
  // then.
  StartCoroutine(IEAppear());
  ApplyUpgrade(item);
}

// Until the last step he neither detects enemies nor has his battle layer, so the landing plays
// out before he joins the fight.
engine::Routine Galio::IEAppear() {
  if (auto* bar = healthBarBg.Get()) bar->SetActive(false);
  PlaySoundRecall();
  SetDetectRange(false);
  SetLayerHero(false);
  SetSpriteShown(false);
  co_await engine::WaitSeconds(0.5);

  // The stay is counted from his appearance, not from the summon: with a cooldown of 10 Hide comes
  // 10.5 s after Show.
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &Galio::Hide, cooldown);
  SetSpriteShown(true);
  if (BaseHeroMovementModule* move = movementModule.Get()) transform().SetPosition(move->NextPoint);
  if (auto* anim = myAnim.Get()) anim->Play("skill0_left");
  co_await engine::WaitSeconds(0.2);

  PlaySkillActive(transform().position(), {});
  if (auto* bar = healthBarBg.Get()) bar->SetActive(true);
  if (auto* camera = Gameplay::CameraController::Instance) camera->Shake(0.7f, GALIO_CAMERA_SHAKE, 10, 0);
  co_await engine::WaitSeconds(0.7);

  // He may have died or been switched off during the wait. Sensor and layer must then stay off,
  // and the DIE state must not be overwritten with IDLE.
  if (gameObject().activeInHierarchy() && !isDead) {
    SetDetectRange(true);
    SetLayerHero(true);
  }
  if (!isDead) myState = StateUnit::IDLE;
  if (BaseHeroMovementModule* move = movementModule.Get()) move->timeRallyCurrent = 0;
}

void Galio::SetSpriteShown(bool shown) {
  BaseHeroMovementModule* move = movementModule.Get();
  if (auto* sprite = move ? move->myRenderer.Get() : nullptr) sprite->SetEnabled(shown);
}

// Adds to whatever the stats hold, so each call needs a fresh InitHero before it or the bonuses
// pile up. Maximum and current value are set together: 500 health with a bonus of 100 makes both
// 600.
void Galio::ApplyUpgrade(const LocalData::GalioItemData& item) {
  data = item;
  MaxLifeSteal = lifeSteal = MaxLifeSteal + item.LifeSteal;
  maxHealth = health = maxHealth + item.Hp;
  maxArmor = armor = maxArmor + item.Armor;
  maxResistance = resistance = maxResistance + item.Resistance;
  minDamage += item.Damage;
  maxDamage += item.Damage;
  // The bonus is in percent: 25 gives a divisor of 1.25.
  AttackInterval::Divide(*this, 1 + item.AttackSpeed / 100);
  if (item.StunRatio > 0) {
    // The same object serves many summons, so removing before adding keeps a single subscription.
    // One left from an earlier summon is harmless at ratio 0, since no roll falls below 0.
    OnDealDamage.Remove(this, &Galio::HandleOnStun);
    OnDealDamage.Add(this, &Galio::HandleOnStun);
  }
  if (lifeSteal > 0) {
    OnHeroDealDamageAttack.Remove(this, &BaseHero::HandleOnHeroDealDamageAttack);
    OnHeroDealDamageAttack.Add(this, &BaseHero::HandleOnHeroDealDamageAttack);
  }
}

void Galio::HandleOnStun(float, DamageType, AttackType, BaseUnit*, BaseUnit* victim) {
  if (!victim || victim->isDead) return;
  // StunRatio is a fraction: at 0.3 a roll of 0.2 stuns and a roll of 0.5 does not.
  if (RandomUtils::Range(0.0f, 1.0f) < data.StunRatio) StartStun(stunEffect, victim, data.StunTime);
}

void Galio::Dead() {
  OnCancelCombat();
  isDead = true;
  // DIE, not the idle state he had: an idle step would turn a dead Galio
  // into a revival at full health.
  myState = StateUnit::DIE;
  timeReviveCurrent = 0;
  SetDetectRange(false);
  SetLayerHero(false);
  if (BaseHeroMovementModule* move = movementModule.Get()) move->StopMove();
  SetTriggerAnim("die0");
  if (auto* invoke = Scheduler()) {
    invoke->Invoke(this, &Galio::Inactive, TIME_GALIO_DIE);
    // Drops the pending end of the stay, which would otherwise still be running when he is
    // summoned again.
    invoke->CancelInvoke(this, &Galio::Hide);
  }
}

void Galio::UpdateManually() {
  // The base step is skipped entirely, so no revival countdown runs while he waits for Inactive.
  if (isDead) return;
  BaseHero::UpdateManually();
}

void Galio::PlayDieSound() { PlaySound(SoundType::DIE, 1); }

// Arrival and death share the DIE sound set: clip 0 is the arrival, clip 1 the death.
void Galio::PlaySoundRecall() { PlaySound(SoundType::DIE, 0); }

// Ends the stay with a hit on himself instead of calling Dead directly. The attacker is null,
// which handlers of that hit must accept.
void Galio::Hide() {
  if (isDead) return;
  SetImportal(false);
  EventGetAttacked(kHideDamage, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, this);
}

void Galio::Inactive() {
  gameObject().SetActive(false);
  // Gone from the battle, he waits in the pool for a later summon, which sets
  // him up again from his row as a Galio never shown before.
  isFirstSetData = true;
  if (HeroSpawner* pool = HeroSpawner::Instance) pool->PushHeroUnit(this);
}

void Galio::OnDisable() {
  BaseHero::OnDisable();
  // A Galio switched off for whatever reason must not be struck later by the timer of that stay.
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(this, &Galio::Hide);
}

void Galio::Start() {
  BaseHero::Start();
  HeroSelected().Remove(this, &Galio::HandleOnSelected);
  HeroSelected().Add(this, &Galio::HandleOnSelected);
}

void Galio::HandleOnSelected() {
  // The state changes before the handlers are added; a UIStateChanged raised by this call would
  // otherwise remove them at once.
  if (auto* ui = Gameplay::UIManager::Instance) ui->SetUIState(Gameplay::UI_STATE::TARGET);
  EventManager::TargetDone.Remove(this, &Galio::HandleOnTargetDone);
  EventManager::TargetDone.Add(this, &Galio::HandleOnTargetDone);
  EventManager::UIStateChanged.Remove(this, &Galio::HandleOnUIStateChanged);
  EventManager::UIStateChanged.Add(this, &Galio::HandleOnUIStateChanged);
}

// A tap off the ground gives no move order, but it deselects him all the same.
void Galio::HandleOnTargetDone(engine::Vec3 point, bool onGround) {
  if (onGround) HandleOnSelectPosition({point.x, point.y, point.y / 10});
  EventManager::OnDeselectUnit(this);
}

// Any change of UI state ends the targeting, and both handlers go together so that a later tap no
// longer moves him.
void Galio::HandleOnUIStateChanged() {
  EventManager::TargetDone.Remove(this, &Galio::HandleOnTargetDone);
  EventManager::UIStateChanged.Remove(this, &Galio::HandleOnUIStateChanged);
}

void Galio::VisitFields(engine::FieldVisitor& v) {
  BaseHero::VisitFields(v);
  v.Field("cooldown", cooldown);
  v.Field("stunEffect", stunEffect);
}

// ---- the landing blast ----

void GalioSkill0::SetData(int level) {
  BaseSkillHero::SetData(level);
  id = TemplateId(galioReadySkill0);
}

void GalioSkill0::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  // Data of another type leaves mySkill null.
  mySkill = std::dynamic_pointer_cast<LocalData::GalioSkillData0>(data);
}

// The given point and targets are ignored: the blast lands where he stands, and his next point is
// set there too.
void GalioSkill0::PlaySkill(engine::Vec3, const std::vector<BaseUnit*>&) {
  BaseHero* galio = Hero();
  if (!galio) return;
  galio->SetTriggerAnim("skill0");
  const engine::Vec3 at = galio->transform().position();
  if (BaseHeroMovementModule* move = galio->movementModule.Get()) move->SetNextPoint(at);
  BaseSkillHero* impact = TakeObject();
  if (!impact) return;
  impact->transform().SetPosition(at);
  impact->Init();
}

void GalioSkill0::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("galioReadySkill0", galioReadySkill0);
}

// ---- the impact ----

void GalioReadySkill0::Init() {
  const float region = mySkill ? mySkill->region() : 1.0f;
  if (transform().localScale().x != region) transform().SetLocalScale(region);
  // The layer is set before the object is activated, because OnTriggerEnter2D ignores contacts on
  // any other layer.
  gameObject().SetLayer(LayerConstants::ENEMY_ONLY);
  gameObject().SetActive(true);
  if (auto* anim = myAnim0.Get()) anim->SetTrigger("idle");
  StartCoroutine(IETimed());
}

engine::Routine GalioReadySkill0::IETimed() {
  co_await engine::WaitSeconds(0.1);
  // Closes the hit window after 0.1 s: enemies that walk in later are not hit, though the impact
  // stays visible.
  gameObject().SetLayer(LayerConstants::DEFAULT);
  // Stays for the stun's duration plus one frame, the frame DelayedStun waits before it starts the
  // stun.
  co_await engine::WaitSeconds((mySkill ? mySkill->time() : 0.0f) + engine().time().deltaTime());
  Hide();
}

void GalioReadySkill0::OnTriggerEnter2D(engine::Collider2D& other) {
  if (gameObject().layer() != LayerConstants::ENEMY_ONLY) return;
  auto* enemy = dynamic_cast<BaseEnemy*>(Unit::UnitOfCollider(other));
  if (!enemy) return;
  enemy->EventGetAttacked(mySkill ? mySkill->value() : 0.0f, DamageType::PHYSICS, AttackType::MELEE,
                          HeroLinks::AsUnit(Hero()), enemy);
  StartCoroutine(DelayedStun(enemy));
}

// Waits a frame so that the hit is settled first. The enemy may have died or gone by then, hence
// the handle and the second check.
engine::Routine GalioReadySkill0::DelayedStun(engine::Handle<BaseUnit> enemy) {
  co_await engine::NextFrame();
  BaseUnit* unit = enemy.Get();
  if (unit && !unit->isDead) StartStun(stunEffect, unit, mySkill ? mySkill->time() : 0.0f);
}

void GalioReadySkill0::Hide() { PushToPool(); }

void GalioReadySkill0::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("myAnim0", myAnim0);
  v.Field("myCollider", myCollider);
  v.Field("stunEffect", stunEffect);
}
