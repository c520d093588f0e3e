/*
 * Drives a miniboss that walks its lane, stops to fight or cast, and has two skills: a web
 * released by an animation message and a volley of eggs thrown by a routine. The per-frame update
 * moves the unit or, in the attack state, hands the choice to StrikeOrCast. An egg goes from throw
 * to landing callback to delayed hatch, and its token finds its record in pending_ at each stage.
 * That record also keeps the battle whose victory is held, so whatever ends a flying or landed egg
 * must go through Forget.
 */
#include "game/units/enemies/EnemyMinibossSpider.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/map/MapController.h"
#include "game/foundation/Log.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/WaitUtils.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/units/UnitKinds.h"
#include "game/units/effects/StatusEffects.h"
#include "game/units/enemies/EnemyShots.h"
#include "game/units/enemies/EnemySkills.h"
#include "game/units/enemies/EnemySpawner.h"
#include "game/units/enemies/MeleeEnemies.h"

namespace {

float PlanarDistance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(b.x - a.x, b.y - a.y); }

void Play(const EnemySounds& sounds) {
  if (auto clip = sounds.GetClip(-1); clip && SoundManager::Instance) SoundManager::Instance->PlaySound(clip);
}

void ShowEffect(int id, engine::Vec3 at, float life, bool isFlip, float size) {
  if (auto* effect = EnemyEffects::Take<BaseEffect>(id)) {
    effect->SetData(life, at, isFlip, size);
    effect->Init();
  }
}

}  // namespace

namespace Unit {

void EnemyMinibossSpider::Awake() {
  BaseEnemy::Awake();
  // With ratio 100 GetClip skips its chance roll, so a loaded list gives a clip at every request.
  for (EnemySounds* list : {&eggSound, &eggExplodeSound}) {
    list->ratio = 100;
    if (!list->paths.empty()) list->Load(engine().resources());
  }
}

void EnemyMinibossSpider::Init(const Map::WayPoint& lane) {
  BaseEnemy::Init(lane);
  // SetBossHp hides the bar at zero health but does not switch it back on, so a spider reused
  // after death needs Show here.
  if (auto* bar = healthBarModule.Get()) bar->Show();
  ShowHealthBar();
}

void EnemyMinibossSpider::UpdateManually() {
  if (AIState == AI_STATE::ATTACK) {
    StrikeOrCast(true);
    return;
  }
  if (AIState != AI_STATE::MOVE || isStun()) return;
  if (path && nextPoint >= 0 && nextPoint <= LastIndex()) {
    const float step = TimeManager::GetDeltaTime() * moveSpeed;
    // A step that would reach the point this frame lets UpdateMove finish the arrival first, and
    // the cast waits for a later frame. At speed 2 and a frame of 0.05 s the step is 0.1, so a
    // point 0.08 away counts as arriving.
    const bool arrives = PlanarDistance(Position(), LanePoint(nextPoint)) < step;
    // Only the eggs can be ready on the walk: it stops and casts them next.
    // Silenced it walks on, as it could cast nothing and would only stand.
    if (!arrives && !isSilent() && GetSkillActiveReady()) {
      if (auto* anim = myAnim.Get()) anim->ResetTrigger("move");
      AIState = AI_STATE::ATTACK;
      canAttack = true;
    }
  }
  UpdateMove();
}

void EnemyMinibossSpider::SetPosition() {
  engine::Vec3 p = Position();
  p.z = p.y / 11;
  transform().SetPosition(p);
}

void EnemyMinibossSpider::Attack() {
  SetPosition();
  BaseEnemy::Attack();
}

void EnemyMinibossSpider::ShowHealthBar() {
  if (auto* bar = healthBarModule.Get()) bar->SetBossHp(health, maxHealth);
}

void EnemyMinibossSpider::PlayTakeDamageSound() {
  if (dynamic_cast<const ISoldierUnit*>(target)) Play(TakeDamageSound);
}

void EnemyMinibossSpider::PlaySkillSpawnEggSound() { Play(eggSound); }
void EnemyMinibossSpider::PlayEggExplodeSound() { Play(eggExplodeSound); }

void EnemyMinibossSpider::VisitFields(engine::FieldVisitor& v) {
  BaseEnemy::VisitFields(v);
  v.Field("eggSound", eggSound.paths);
  v.Field("eggExplodeSound", eggExplodeSound.paths);
}

}  // namespace Unit

namespace Skill {

bool EnemyMinibossSpiderSkill0::CheckCondition() {
  const BaseEnemy* spider = Owner();
  // Asking for the attack state and a target keeps the web from counting as ready during the walk,
  // so it cannot trigger the stop in UpdateManually.
  return isReady && spider && spider->AIState == BaseEnemy::AI_STATE::ATTACK && spider->target;
}

void EnemyMinibossSpiderSkill0::PlaySkill() {
  StartCooldown();
  BaseEnemy* spider = Owner();
  if (!spider) return;
  spider->SetTrigger("skill0");
  spider->PlaySkillSound(-1);
}

void EnemyMinibossSpiderSkill0::IReadySkill0() {
  BaseEnemy* spider = Owner();
  // The message can arrive after the spider has died in mid-clip; then no web is laid and the
  // attack wait stays as it was.
  if (!spider || spider->isDead) return;
  const bool facesRight = spider->IsMirrored();
  const engine::Vec3 p = spider->Position();
  const engine::Vec3 at{p.x + spider->effectPoint.x + (facesRight ? DISTANCE_ENEMY : -DISTANCE_ENEMY),
                        p.y + spider->effectPoint.y, p.z + 0.01f};
  if (EnemyShotHooks::shots) EnemyShotHooks::shots->Silk(kSilkBullet, data.time, at, facesRight);
  // Replaces the wait the attack decision armed.
  spider->SetReadyAttack(TIME_SKILL);
}

bool EnemyMinibossSpiderSkill0::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kRelease("IReadySkill0");
  if (msg != kRelease) return BaseSkillEnemy::HandleMessage(msg, arg);
  IReadySkill0();
  return true;
}

void EnemyMinibossSpiderSkill1::Awake() {
  pending_.reserve(8);
  if (points.empty()) Log::Error("[Enemy] the spider's eggs have no start points; they start from the spider");
}

void EnemyMinibossSpiderSkill1::OnDisable() {
  // Back in the pool: the routines stop, so eggs still to hatch are lost.
  while (!pending_.empty()) Forget(pending_.back().token);
}

void EnemyMinibossSpiderSkill1::SetData(const LocalData::SkillData& row) {
  BaseSkillEnemy::SetData(row);
  if (BaseEnemy* spider = Owner()) {
    // SetData can run again on a reused spider; removing first keeps one subscription, as two
    // would roll for poison twice per hit.
    spider->OnDealDamage.Remove(this, &EnemyMinibossSpiderSkill1::HandleOnDealDamage);
    spider->OnDealDamage.Add(this, &EnemyMinibossSpiderSkill1::HandleOnDealDamage);
  }
  StartCooldown();
}

void EnemyMinibossSpiderSkill1::HandleOnDealDamage(float, DamageType, AttackType, BaseUnit*, BaseUnit* victim) {
  if (!HasData()) return;
  // The integer draw is 0 to 99, so a ratio of 20 passes on 0 to 19, one hit in five; 0 never
  // passes and 100 always does.
  if (RandomUtils::Range(0, 100) < data.ratio) ApplyPoison(victim, data.time, data.value_per_time);
}

void EnemyMinibossSpiderSkill1::ApplyPoison(BaseUnit* target, float time, float damage) {
  if (!target || target->isDead) return;
  auto* poison = EnemyEffects::Take<PoisonEffect>(kPoisonEffect);
  if (!poison) return;
  poison->SetData(time, target->Position(), target, 1, false, damage);
  poison->shooter.Reset();  // its kills are nobody's
  poison->Init();
}

void EnemyMinibossSpiderSkill1::PlaySkill() {
  StartCooldown();
  BaseEnemy* spider = Owner();
  if (!spider) return;
  spider->SetTrigger("skill1");
  // Its share of its segment; a segment of no length gives 0.
  progress = 0;
  const Map::WayPoint* lane = spider->path;
  const int last = lane ? static_cast<int>(lane->points.size()) - 1 : -1;
  if (spider->currentPoint >= 0 && spider->currentPoint <= last && spider->nextPoint >= 0 &&
      spider->nextPoint <= last) {
    const engine::Vec3 from = lane->points[static_cast<size_t>(spider->currentPoint)];
    const float segment = PlanarDistance(from, lane->points[static_cast<size_t>(spider->nextPoint)]);
    // Between points at x = 0 and x = 10 a spider at x = 4 has progress 0.4. This value and the
    // segment chosen below are fixed at the cast, so the whole volley shares them.
    if (segment > 0) progress = PlanarDistance(from, spider->Position()) / segment;
  }
  currentPoint = GetCurrentPointRandom();
  StartCoroutine(IEReadySkill1());
}

int EnemyMinibossSpiderSkill1::GetCurrentPointRandom() const {
  const BaseEnemy* spider = Owner();
  if (!spider || !spider->path) return 0;
  const int last = static_cast<int>(spider->path->points.size()) - 1;
  // A segment needs an end point, so the last usable start is last - 1. A lane with fewer than two
  // points makes c negative, and the next line raises it to 0.
  const int c = std::min(spider->currentPoint, last - 1);
  if (c < 2) return std::max(c, 0);
  // Walks back from the spider's own segment. With c = 3, point 3 at 1.5 away and point 2 at 4
  // away, it returns 2 when DISTANCE_SPAWN_ENEMY is 2. Point 0 is never tried.
  for (int i = c; i >= 1; --i)
    if (PlanarDistance(spider->path->points[static_cast<size_t>(i)], spider->Position()) > DISTANCE_SPAWN_ENEMY)
      return i;
  return c;
}

engine::Routine EnemyMinibossSpiderSkill1::IEReadySkill1() {
  co_await Wait::WaitUtils::Wait(kFirstEgg);
  // A value of 3 throws at about 0.5, 0.7 and 0.9 s after the cast; a fraction is cut off, so 2.9
  // gives two eggs.
  for (int i = 0; i < static_cast<int>(data.value); ++i) {
    const BaseEnemy* spider = Owner();
    if (!spider || spider->isDead) co_return;  // a dead spider throws no more
    IReadySkill1();
    co_await Wait::WaitUtils::Wait(kEggInterval);
  }
}

engine::Vec3 EnemyMinibossSpiderSkill1::GetRandomPoint() const {
  const BaseEnemy* spider = Owner();
  if (!spider) return {};
  if (points.empty()) return spider->Position();
  const int count = static_cast<int>(points.size());
  engine::Vec3 offset = points[static_cast<size_t>(count == 1 ? 0 : RandomUtils::Range(0, count - 1))];
  if (spider->IsMirrored()) offset.x = -offset.x;
  return spider->Position() + offset;
}

void EnemyMinibossSpiderSkill1::IReadySkill1() {
  BaseEnemy* spider = Owner();
  if (!spider || !EnemyShotHooks::shots) return;
  const engine::Vec3 landing = spider->GetRandomPoint(currentPoint, progress, PROGRESS_RATE);
  const engine::Vec3 start = GetRandomPoint();
  // The counter is not restarted for a new life, so a late landing call from an earlier life
  // matches no new egg.
  const int token = ++nextToken_;
  // Recorded before the throw so that a landing call can find it; a refused throw takes the record
  // back before any victory is held.
  pending_.push_back({token, landing, currentPoint, spider->gate, false, {}});
  if (!EnemyShotHooks::shots->Egg(kEggBullet, TIME_FLY_EGG, start, landing,
                                  Delegate<int>(this, &EnemyMinibossSpiderSkill1::OnEggLanded), token)) {
    pending_.pop_back();
    return;
  }
  if (auto* battle = Gameplay::GameController::Instance) {
    battle->HoldVictory();
    // Set only once the hold is taken, so Forget releases just what was held; without a battle it
    // stays null.
    pending_.back().holder = battle;
  }
  if (auto* brood = dynamic_cast<Unit::EnemyMinibossSpider*>(spider)) brood->PlaySkillSpawnEggSound();
  ShowEffect(kThrowEffect, start, 2, !spider->IsMirrored(), 1);
}

void EnemyMinibossSpiderSkill1::OnEggLanded(int token) {
  Egg* egg = Find(token);
  // A lost egg has no record, and a second call for a landed one must not start a second hatch.
  if (!egg || egg->landed) return;
  egg->landed = true;
  if (auto* brood = dynamic_cast<Unit::EnemyMinibossSpider*>(Owner())) brood->PlayEggExplodeSound();
  ShowEffect(kHatchEffect, egg->landing, 1, false, 2);
  StartCoroutine(IESpawnEnemy(token, TIME_DELAY_SPAWN_ENEMY));
}

engine::Routine EnemyMinibossSpiderSkill1::IESpawnEnemy(int token, float delay) {
  co_await Wait::WaitUtils::Wait(delay);  // one frame for none
  if (const Egg* egg = Find(token)) {
    // A copy, because the pointer into pending_ would dangle if the list changed while Hatch runs.
    // Forget comes after the hatch, so victory stays held until the hatchling has been announced.
    const Egg hatching = *egg;
    Hatch(hatching);
    Forget(token);
  }
}

void EnemyMinibossSpiderSkill1::Hatch(const Egg& egg) {
  BaseEnemy* spider = Owner();
  // The early returns here give up only the hatchling; the caller still forgets the egg and frees
  // the victory.
  if (!spider || !EnemySpawner::Instance) return;
  const Map::WayPoint* lane =
      Map::MapController::Instance ? &Map::MapController::Instance->GetWayPoint(egg.gate) : spider->path;
  if (!lane || lane->points.size() < 2) return;
  const int id = RandomUtils::Range(0, 2) == 1 ? kGreenSpider : kRedSpider;
  BaseEnemy* hatchling = EnemySpawner::Instance->GetEnemy(id, spider->StatIncrease(), spider->MoveSpeedIncrease());
  if (!hatchling) return;
  hatchling->Init(*lane);
  hatchling->SetGate(egg.gate);
  // On the segment it landed on, walking to that segment's end.
  const int last = static_cast<int>(lane->points.size()) - 1;
  // The clamp leaves the segment an end to walk to: on a lane of three points segment 2 becomes 1.
  // The size check above keeps the upper bound from falling below 0, which std::clamp needs.
  hatchling->UpdateRandomPoint(std::clamp(egg.segment, 0, last - 1), egg.landing);
  if (auto* still = dynamic_cast<IEnemyDelayMove*>(hatchling)) still->DelayMove(TIME_DELAY_MOVE);
  EventManager::OnNewEnemySpawned(hatchling);
}

// The returned pointer holds only until pending_ next grows or shrinks.
EnemyMinibossSpiderSkill1::Egg* EnemyMinibossSpiderSkill1::Find(int token) {
  for (Egg& egg : pending_)
    if (egg.token == token) return &egg;
  return nullptr;
}

void EnemyMinibossSpiderSkill1::Forget(int token) {
  auto it = std::find_if(pending_.begin(), pending_.end(), [token](const Egg& e) { return e.token == token; });
  if (it == pending_.end()) return;
  Gameplay::GameController* battle = it->holder.Get();
  // The battle is read out before the erase destroys the record. The egg is gone before
  // ReleaseVictory runs, so anything that call sets off sees an up-to-date list, and a second
  // Forget of the token does nothing.
  pending_.erase(it);
  if (battle) battle->ReleaseVictory();
}

void EnemyMinibossSpiderSkill1::VisitFields(engine::FieldVisitor& v) {
  BaseSkillEnemy::VisitFields(v);
  v.Field("points", points);
  v.Field("TIME_FLY_EGG", TIME_FLY_EGG);
  v.Field("TIME_DELAY_SPAWN_ENEMY", TIME_DELAY_SPAWN_ENEMY);
  v.Field("PROGRESS_RATE", PROGRESS_RATE);
  v.Field("DISTANCE_SPAWN_ENEMY", DISTANCE_SPAWN_ENEMY);
  v.Field("TIME_DELAY_MOVE", TIME_DELAY_MOVE);
}

}  // namespace Skill
