/*
 * Chooses one action at a time in UpdateManually: a ready skill first, then the swing if the boss
 * is challenged, otherwise a shot at rangeTarget. The choice only starts an animation; the swing's
 * hit, the magic ball, the heal and the summon are carried out later by Attack, AttackRange and
 * the skills' message handlers. While isAnim is set no new attack is chosen, so both skills clear
 * it when their effect is done. The swing circle is on only from the swing's start to its hit.
 */
#include "game/units/enemies/BossOrc.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "game/battle/map/MapController.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/units/UnitTypes.h"
#include "game/units/enemies/EnemyShots.h"
#include "game/units/enemies/EnemySkills.h"
#include "game/units/enemies/EnemySpawner.h"
#include "game/units/enemies/OrcEnemies.h"
#include "game/units/sensors/RangeUnit.h"

namespace {
Invoke::IInvoke* Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }

float PlanarDistance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(b.x - a.x, b.y - a.y); }

void ShowEffect(int id, engine::Vec3 at) {
  if (id < 0) return;
  if (auto* effect = EnemyEffects::Take<BaseEffect>(id)) {
    effect->SetPosition(at);
    effect->Init();
  }
}
}  // namespace

namespace Unit {

void BossOrc::Init(const Map::WayPoint& lane) {
  BaseRangedEnemy::Init(lane);
  // An earlier life may have ended between a swing's start and its hit, which leaves the circle
  // on. The old ball target is dropped as well.
  SwitchSwing(false);
  targetBow = nullptr;
  if (auto* bar = healthBarModule.Get()) bar->Show();
  ShowHealthBar();
}

void BossOrc::UpdateManually() {
  if (AIState == AI_STATE::ATTACK) {
    if (!canAttack || isStun() || isAnim || !readyToAttack) return;
    BaseSkillEnemy* skill = GetSkillActiveReady();
    if (skill && !isSilent()) {
      skill->PlaySkill();
    } else if (isChallenged) {
      // Engaged: the swing, whatever the detection circle sees.
      if (!target) {
        // Leaving here, or below without a rangeTarget, starts no attack and so keeps
        // readyToAttack for the next fight.
        OnCancelCombat();
        return;
      }
      UpdateDirection();
      SetTrigger("attack");
      // Switched on at the start of the animation, so the circle has time to collect units before
      // Attack reads its list.
      SwitchSwing(true);
    } else {
      if (!rangeTarget) {
        tempRangeTarget = nullptr;
        OnCancelCombat();
        return;
      }
      BeginRangedAttack();
    }
    // Reached only when a skill, swing or shot was begun; each of them costs one attackSpeed
    // interval.
    readyToAttack = false;
    SetReadyAttack(attackSpeed);
    return;
  }
  if (AIState != AI_STATE::MOVE || isStun()) return;
  if (path && nextPoint >= 0 && nextPoint <= LastIndex()) {
    const float step = TimeManager::GetDeltaTime() * moveSpeed;
    // A waypoint within this frame's step is passed first, and a ready skill waits. With a frame
    // of 0.02 and a speed of 1.5 the step is 0.03, so a point 0.01 away counts as reached.
    const bool arrives = PlanarDistance(Position(), LanePoint(nextPoint)) < step;
    if (!arrives && GetSkillActiveReady()) {
      // A ready skill stops the walk; it is cast on a following frame.
      if (auto* anim = myAnim.Get()) anim->ResetTrigger("move");
      AIState = AI_STATE::ATTACK;
      // No challenger is needed for a cast, so the permission to attack is given here.
      canAttack = true;
    }
  }
  UpdateMove();
}

void BossOrc::SwitchSwing(bool on) {
  if (auto* circle = rangeAttack.Get())
    if (auto* collider = circle->myCircle.Get()) collider->SetEnabled(on);
}

void BossOrc::Attack() {
  const float damage = std::max(RandomUtils::Range(minDamage, maxDamage), 0.0f);
  if (auto* circle = rangeAttack.Get())
    for (BaseUnit* unit : circle->list)
      if (unit) EventAttack(damage, damageType, AttackType::MELEE, this, unit);
  // Only after the loop, which still needs the units the circle has gathered.
  SwitchSwing(false);
  // Shown half a unit to the side he faces: from x = 2 that is 2.5 to the right or 1.5 to the
  // left. A direction with x = 0 counts as left.
  ShowEffect(efAttack, Position() + engine::Vec3{FacesRightByDirection() ? kSwingShift : -kSwingShift, 0, 0});
}

// A local offset that is the same for both facings; the callers add the signed shift. Without a
// fire point it is zero, and shots start from the boss's position plus that shift.
engine::Vec3 BossOrc::FirePointOffset() const {
  const auto* point = firePoint.Get();
  return point ? point->transform().localPosition() : engine::Vec3{};
}

void BossOrc::ShowEffectAttackRange() {
  const float shift = FacesRightByDirection() ? kChargeShift : -kChargeShift;
  ShowEffect(efAttackRange, Position() + FirePointOffset() + engine::Vec3{shift, 0, 0});
}

// Aims at tempRangeTarget, not at the current rangeTarget. If it has been cleared, no damage is
// drawn and no ball leaves.
void BossOrc::AttackRange() {
  if (!tempRangeTarget) return;
  targetBow = tempRangeTarget;
  const float damage = RangedDamage();
  const float shift = FacesRightByDirection() ? kReleaseShift : -kReleaseShift;
  const engine::Vec3 from = Position() + FirePointOffset() + engine::Vec3{shift, 0, 0};
  if (EnemyShotHooks::shots) EnemyShotHooks::shots->MagicBall(myMagic, from, damage, this, targetBow);
}

void BossOrc::ShowHealthBar() {
  if (auto* bar = healthBarModule.Get()) bar->SetBossHp(health, maxHealth);
}

void BossOrc::VisitFields(engine::FieldVisitor& v) {
  BaseRangedEnemy::VisitFields(v);
  v.Field("myMagic", myMagic);
  v.Field("rangeAttack", rangeAttack);
  v.Field("efAttack", efAttack);
  v.Field("efAttackRange", efAttackRange);
}

bool BossOrc::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kCharge("ShowEffectAttackRange");
  if (msg != kCharge) return BaseRangedEnemy::HandleMessage(msg, arg);
  ShowEffectAttackRange();
  return true;
}

}  // namespace Unit

namespace Skill {

void BossOrcSkill0::Awake() { list.reserve(8); }

// The row must be stored before this runs, because the radius and the ratio are both read from it.
// The ratio comes as a percentage: 40 becomes a share of 0.4. From here CheckReady repeats every
// 0.3 for as long as the component exists.
void BossOrcSkill0::Start() {
  started_ = true;
  if (auto* circle = range.Get())
    if (auto* collider = circle->myCircle.Get()) collider->SetRadius(data.region);
  ratio = data.ratio / 100;
  CheckReady();
  if (auto* invoke = Scheduler()) invoke->InvokeRepeating(this, &BossOrcSkill0::CheckReady, 0, kCheckInterval);
}

void BossOrcSkill0::OnDestroy() {
  // Cancels only if Start has run, since Start sets up the repeating check.
  if (auto* invoke = Scheduler(); invoke && started_) invoke->CancelInvoke(this);
}

void BossOrcSkill0::CheckReady() {
  // Once the skill is ready and a wounded unit has been seen, the answer is kept until the cast,
  // even if that unit recovers. During the cooldown it is worked out anew each time.
  if (isReady && checkSkill) return;
  const BaseEnemy* boss = Owner();
  checkSkill = boss && Below(*boss, ratio);
  if (checkSkill) return;
  // The circle is searched only when the boss himself is above the ratio.
  if (const auto* circle = range.Get())
    checkSkill = std::any_of(circle->list.begin(), circle->list.end(),
                             [this](const BaseUnit* u) { return u && Below(*u, ratio); });
}

// Chooses the patients at the start of the cast; ReadySkill0 heals them later.
void BossOrcSkill0::PlaySkill() {
  StartCooldown();
  BaseEnemy* boss = Owner();
  if (!boss) return;
  boss->SetTrigger("skill0");
  list.clear();
  if (Below(*boss, ratio)) list.emplace_back(boss);
  // A negative region would wrap to a huge size_t, so it is raised to 0 first.
  const auto limit = static_cast<size_t>(std::max(data.region, 0.0f));
  if (const auto* circle = range.Get())
    for (auto it = circle->list.rbegin(); it != circle->list.rend(); ++it) {
      // With the boss listed and a region of 3, the loop stops at 4 entries: him and 3 others.
      if (list.size() > limit) break;
      BaseUnit* unit = *it;
      // Any missing health is enough here; the ratio only decides whether the cast happens at all.
      if (unit && unit->health < unit->maxHealth) list.emplace_back(unit);
    }
}

void BossOrcSkill0::ReadySkill0() {
  BaseEnemy* boss = Owner();
  if (!boss) return;
  boss->PlaySkillSound(0);
  for (const auto& handle : list) {
    BaseUnit* unit = handle.Get();
    if (!unit || unit->isDead) continue;
    // Healing is damage with a negative sign, so it takes the same path as a hit.
    unit->EventTakeDamage(-data.value, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, unit);
    if (auto* effect = efHealth >= 0 ? EnemyEffects::Take<BaseEffect>(efHealth) : nullptr) {
      effect->SetPosition(unit->Position());
      // The flag is set before Init, so the effect starts in the variant for its patient.
      if (auto* anim = effect->myAnim.Get()) anim->SetBool("isBoss", unit->HasType(UnitType::BOSS));
      effect->Init();
    }
  }
  list.clear();
  boss->isAnim = false;
}

bool BossOrcSkill0::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kHeal("ReadySkill0");
  if (msg != kHeal) return BaseSkillEnemy::HandleMessage(msg, arg);
  ReadySkill0();
  return true;
}

void BossOrcSkill0::VisitFields(engine::FieldVisitor& v) {
  BaseSkillEnemy::VisitFields(v);
  v.Field("range", range);
  v.Field("efHealth", efHealth);
}

// Takes back the readiness that SetData gave. SetReady returns it after the delay, but only if the
// skill has a row.
void BossOrcSkill1::Start() {
  isReady = false;
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &BaseSkillEnemy::SetReady, kFirstDelay);
}

void BossOrcSkill1::PlaySkill() {
  StartCooldown();
  if (BaseEnemy* boss = Owner()) boss->SetTrigger("skill1");
}

void BossOrcSkill1::ReadySkill1_0() {
  if (BaseEnemy* boss = Owner()) ShowEffect(effectBoss, boss->Position());
}

// Remembers the answer for the current id, so the template is loaded and a wrong one logged once
// per id, not at every cast. An id of -1 equals the starting value and gives false without a load.
bool BossOrcSkill1::SummonsAnOrc() {
  if (checkedKind_ != target) {
    checkedKind_ = target;
    const engine::GameObject* prefab = engine().templates().Load(PrefabPathUtils::Enemy(target));
    kindIsOrc_ = prefab && prefab->GetComponent<EnemyOrc>();
    if (!kindIsOrc_) Log::Error("[Enemy] the orc boss's summon " + std::to_string(target) + " is no orc");
  }
  return kindIsOrc_;
}

void BossOrcSkill1::ReadySkill1() {
  BaseEnemy* boss = Owner();
  if (!boss) return;
  boss->PlaySkillSound(RandomUtils::Range(1, 3));
  // The gate's lane is preferred; the boss's own path serves when there is no map controller.
  const Map::WayPoint* lane =
      Map::MapController::Instance ? &Map::MapController::Instance->GetWayPoint(boss->gate) : boss->path;
  if (lane && EnemySpawner::Instance && SummonsAnOrc()) {
    // The boss's share of its segment; a segment of no length gives 0.
    float progress = 0;
    const Map::WayPoint* own = boss->path;
    const int last = own ? static_cast<int>(own->points.size()) - 1 : -1;
    // Both indices must lie on the path before its points are read; otherwise progress stays 0.
    if (boss->currentPoint >= 0 && boss->currentPoint <= last && boss->nextPoint >= 0 && boss->nextPoint <= last) {
      const engine::Vec3 from = own->points[static_cast<size_t>(boss->currentPoint)];
      const float segment = PlanarDistance(from, own->points[static_cast<size_t>(boss->nextPoint)]);
      // On a segment from (0, 0) to (4, 0) with the boss at (1, 0) this gives 1 / 4 = 0.25.
      if (segment > 0) progress = PlanarDistance(from, boss->Position()) / segment;
    }
    // The fraction is cut off: a value of 3.7 brings 3 orcs.
    for (int i = 0; i < static_cast<int>(data.value); ++i) {
      auto* orc = dynamic_cast<EnemyOrc*>(
          EnemySpawner::Instance->GetEnemy(target, boss->StatIncrease(), boss->MoveSpeedIncrease()));
      if (!orc) break;
      // Init puts the orc on the lane before FindPoint moves it to the boss's segment. The effect
      // comes last because it is shown at the orc's final position.
      orc->Init(*lane);
      orc->SetGate(boss->gate);
      EventManager::OnNewEnemySpawned(orc);
      orc->FindPoint(boss->currentPoint, progress, 0.3f);
      orc->DeplayMove(kHoldTime);
      ShowEffect(effectOrc, orc->Position());
    }
  }
  // Also reached when nothing was summoned, so a failed summon does not hold the boss in his
  // animation.
  boss->isAnim = false;
}

bool BossOrcSkill1::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kSummon("ReadySkill1"), kStart("ReadySkill1_0"), kEnd("ReadySkill1_1");
  if (msg == kSummon)
    ReadySkill1();
  else if (msg == kStart)
    ReadySkill1_0();
  else if (msg == kEnd)
    ReadySkill1_1();
  else
    return BaseSkillEnemy::HandleMessage(msg, arg);
  return true;
}

void BossOrcSkill1::VisitFields(engine::FieldVisitor& v) {
  BaseSkillEnemy::VisitFields(v);
  v.Field("target", target);
  v.Field("effectBoss", effectBoss);
  v.Field("effectOrc", effectOrc);
}

}  // namespace Skill
