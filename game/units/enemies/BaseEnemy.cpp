/*
 * Drives one enemy from its data row to its return to the pool. SetData fills stats and skills,
 * SetUpgradeData scales them, and Init places the enemy on a lane and starts it walking. From then
 * on UpdateManually routes each update by AIState: MOVE walks towards nextPoint, ATTACK strikes or
 * casts, and NONE and DIE do nothing. GetChallenged switches from walking to fighting and
 * OnCancelCombat switches back. Reaching the last point and being killed both end in a delayed
 * PushEnemy. The walk, the forecasts and the placing code share the pair currentPoint and
 * nextPoint, which index the lane.
 */
#include "game/units/enemies/BaseEnemy.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/config/units/UnitData.h"
#include "game/foundation/Log.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/units/enemies/BaseSkillEnemy.h"
#include "game/units/enemies/EnemySpawner.h"
#include "game/units/sensors/RangeUnit.h"

namespace {
Invoke::IInvoke* Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }

// Walking happens on the ground plane; depth follows from height (z = y / 10).
engine::Vec3 UnitVector(engine::Vec3 from, engine::Vec3 to) {
  // Dropping z keeps the slope of the depth out of walking distances. Two points at the same spot
  // give the zero vector instead of a division by zero.
  const engine::Vec3 d{to.x - from.x, to.y - from.y, 0};
  const float length = std::sqrt(d.SqrMagnitude());
  return length > 0 ? d / length : engine::Vec3{};
}

float Distance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Depth is worked out again from the new height, so y = 2.5 gives z = 0.25; z must not be carried
// over from the start point.
engine::Vec3 Along(engine::Vec3 from, engine::Vec3 unit, float distance) {
  engine::Vec3 p = from + unit * distance;
  p.z = p.y / 10;
  return p;
}
}  // namespace

void BaseEnemy::Awake() {
  BaseUnit::Awake();
  CollectSkills();
  // Loaded before the checks below, which ask each list whether it has clips. Skill and spawn
  // sounds get no handler here, because they are played by direct calls, the spawn sound from
  // Init.
  LoadSounds();
  // After the chain's own handlers, and only for lists that have something to play.
  if (AttackSound.HasClips()) OnAttack.Add(this, &BaseEnemy::HandleAttackSound);
  if (TakeDamageSound.HasClips()) OnTakeDamage.Add(this, &BaseEnemy::HandleTakeDamageSound);
  if (DieSound.HasClips()) OnGetKilled.Add(this, &BaseEnemy::HandleDieSound);
}

// The order found here decides which data row each skill gets in SetSkillData and which ready
// skill wins in GetSkillActiveReady.
void BaseEnemy::CollectSkills() {
  skills.clear();
  gameObject().GetComponents<BaseSkillEnemy>(skills);
}

void BaseEnemy::LoadSounds() {
  auto& resources = engine().resources();
  for (EnemySounds* list : {&AttackSound, &TakeDamageSound, &DieSound, &SkillSound, &SpawnSound})
    if (!list->paths.empty()) list->Load(resources);
}

// Registration follows the enabled state: OnEnable and OnDisable must stay a pair, so that a
// disabled enemy gets no updates.
void BaseEnemy::OnEnable() {
  RefreshAnimState();
  if (auto* anim = myAnim.Get()) {
    anim->SetFloat("attack_speed", 1);
    anim->SetFloat("move_speed", 1);
  }
  ModuleUpdateManager::UpdateManager::Instance().Register(this);
}

void BaseEnemy::OnDisable() { ModuleUpdateManager::UpdateManager::Instance().Unregister(this); }

void BaseEnemy::SetData(const BaseUnitData* data) {
  // A null pointer also casts to null, so the two cases are told apart below. A row of another
  // type is logged, clears every skill and leaves the stats alone, while a null row still reaches
  // BaseUnit::SetData and then stops.
  const auto* row = dynamic_cast<const BaseEnemyData*>(data);
  if (data && !row) {
    Log::Error("[Enemy] the row of enemy " + std::to_string(data->Id) + " is no enemy row");
    SetSkillData(std::vector<LocalData::SkillData>{});
    return;
  }
  BaseUnit::SetData(data);
  if (!row) return;
  goldDrop = row->GoldDrop();
  cost = row->Life();
  gemDrop = row->GemDrop();
  chanceDropGem = row->ChanceDropGem();
  expGain = row->ExpGain();
  // The row caches its skill values on first use; the cache is all it changes.
  SetSkillData(const_cast<BaseEnemyData*>(row)->GetSkills());
}

// The index must be below skills.size(), which the loop in SetSkillData ensures.
void BaseEnemy::SetSkillRow(size_t index, const LocalData::SkillData* row) {
  BaseSkillEnemy* skill = skills[index];
  if (row)
    skill->SetData(*row);
  else
    skill->ClearData();
}

bool BaseEnemy::CheckCanUseSkill() const { return readyToAttack && canAttack && !isStun() && !isSilent() && !isAnim; }

// Skills are tried in component order, so an earlier one that is ready hides the later ones.
BaseSkillEnemy* BaseEnemy::GetSkillActiveReady() const {
  for (BaseSkillEnemy* skill : skills)
    if (skill->skillType == Skill::SKILL_TYPE::ACTIVE && skill->CheckCondition()) return skill;
  return nullptr;
}

// Both arguments are shares added to 1: an increase of 0.2 turns 100 health into 120, and 0
// changes nothing. Drops, cost and experience are not scaled. The shares are kept so that
// StatIncrease and MoveSpeedIncrease can report them.
void BaseEnemy::SetUpgradeData(float increase, float moveIncrease) {
  const float k = 1 + increase;
  maxHealth *= k;
  maxDamage *= k;
  minDamage *= k;
  maxRangedDamage *= k;
  minRangedDamage *= k;
  maxArmor *= k;
  maxResistance *= k;
  maxMoveSpeed *= 1 + moveIncrease;
  statIncrease_ = increase;
  moveSpeedIncrease_ = moveIncrease;
}

void BaseEnemy::Init(const Map::WayPoint& lane) {
  BaseUnit::Init();
  if (auto* bar = healthBarModule.Get()) bar->Hide();
  canAttack = true;
  readyToAttack = true;
  gameObject().SetLayer(kLayerAlive);
  ShowHealthBar();
  // Only the address is kept, so the lane must outlive the walk. It has to be set before LastIndex
  // and LanePoint are used below, since both read it.
  path = &lane;
  currentPoint = 0;
  nextPoint = 1;
  if (auto* anim = myAnim.Get()) anim->ResetTrigger("idle");
  // Clears walking triggers left pending before SetDirection sets the one for the first segment.
  ResetAnimMove();
  if (LastIndex() >= 1) {
    transform().SetPosition(LanePoint(0));
    SetDirection(UnitVector(LanePoint(0), LanePoint(1)));
  } else {
    Log::Error("[Enemy] a lane needs two points");
  }
  AIState = AI_STATE::MOVE;
  isAnim = false;
  target = nullptr;
  isReverseMove = false;
  PlaySpawnSound();
}

// The angle picks one of four sectors: above 52 up to 128 degrees is up, above -52 up to 52 is
// right, above -128 up to -52 is down, and the rest is left. A direction of (1, 1) is 45 degrees
// and plays "move" mirrored; (1, 2) is about 63 and plays "move_up". Up and down leave the
// mirroring as it was. A zero vector counts as angle 0, so it faces right.
void BaseEnemy::SetDirection(engine::Vec3 value) {
  direction_ = value;
  const float angle = std::atan2(value.y, value.x) * 180.0f / std::numbers::pi_v<float>;
  const char* trigger = "move";
  if (angle > 128) {
    mirrored_ = false;
  } else if (angle > 52) {
    trigger = "move_up";
  } else if (angle > -52) {
    mirrored_ = true;
  } else if (angle > -128) {
    trigger = "move_down";
  } else {
    mirrored_ = false;
  }
  if (auto* r = myRenderer.Get()) r->SetFlipX(mirrored_);
  SetTrigger(trigger);
}

// Without a target the enemy keeps the way it faces.
void BaseEnemy::UpdateDirection() {
  if (target) SetFacing(UnitVector(Position(), target->Position()));
}

void BaseEnemy::SetFacing(engine::Vec3 unit) {
  direction_ = unit;
  SetMirrored(unit.x > 0);
}

void BaseEnemy::SetMirrored(bool mirrored) {
  mirrored_ = mirrored;
  if (auto* r = myRenderer.Get()) r->SetFlipX(mirrored_);
}

void BaseEnemy::FaceTowards(int index) { SetDirection(UnitVector(Position(), LanePoint(index))); }

void BaseEnemy::UpdateManually() {
  if (AIState == AI_STATE::ATTACK) {
    UpdateAttack();
    return;
  }
  // A stunned walker stays in MOVE and simply skips its step, so it goes on by itself when the
  // stun ends. The attack branch does its own stun check in StrikeOrCast.
  if (AIState == AI_STATE::MOVE && !isStun()) UpdateMove();
}

void BaseEnemy::UpdateAttack() { StrikeOrCast(false); }

void BaseEnemy::StrikeOrCast(bool cancelWithoutTarget) {
  if (!canAttack || isStun() || isAnim || !readyToAttack) return;
  // Chosen while readyToAttack is still true, so a skill condition that consults CheckCanUseSkill
  // is not refused because of this very strike.
  BaseSkillEnemy* skill = GetSkillActiveReady();
  readyToAttack = false;
  // attackSpeed is used as the delay until the next strike, so a larger value means slower
  // attacks. The wait starts even when the fight is called off just below.
  SetReadyAttack(attackSpeed);
  // Silence forces a plain blow even when a skill is ready.
  const bool blow = isSilent() || !skill;
  if (blow && !target && cancelWithoutTarget) {
    OnCancelCombat();
    return;
  }
  UpdateDirection();
  if (blow)
    SetTrigger("attack");
  else
    skill->PlaySkill();
}

void BaseEnemy::UpdateMove() {
  if (!path || nextPoint < 0 || nextPoint > LastIndex()) {
    Log::Error("[Enemy] enemy " + std::to_string(id) + " walks off its lane");
    return;
  }
  const float step = TimeManager::GetDeltaTime() * moveSpeed;
  const engine::Vec3 point = LanePoint(nextPoint);
  const engine::Vec3 here = Position();
  // A point closer than one step counts as reached: at speed 2 and 0.02 s a step is 0.04, so the
  // enemy snaps to the point from 0.03 away. This prevents overshooting and circling around it.
  // The rest of the step is dropped, and the next segment starts with the next update.
  if (Distance(here, point) < step) {
    transform().SetPosition(point);
    if (nextPoint == LastIndex())
      OnGetLastPoint();
    else if (isReverseMove)
      OnReverseStepComplete();
    else
      OnStepComplete();
    return;
  }
  // Keeps the enemy from sliding while another clip still plays. The cached state is refreshed
  // here and tested on the next update, so walking starts one update later. An enemy without an
  // animator walks at once.
  if (myAnim && !infoAnim.IsTag("move")) {
    RefreshAnimState();  // walks once the walking animation plays
    return;
  }
  transform().SetPosition(Along(here, UnitVector(here, point), step));
}

// Also called by SetReverseMove, not only on arrival. The facing is set last because it is
// measured towards the new nextPoint.
void BaseEnemy::OnStepComplete() {
  ++currentPoint;
  ++nextPoint;
  if (isDead || nextPoint > LastIndex()) return;
  if (nextPoint <= 0) nextPoint = 1;
  FaceTowards(nextPoint);
}

// Shifts the pair back by one. An enemy between points 2 and 3 has the pair 2 and 3; turning back
// makes it 1 and 2, so it heads for point 2, which it has just left.
void BaseEnemy::OnReverseStepComplete() {
  currentPoint = std::max(currentPoint - 1, 0);
  nextPoint = std::max(nextPoint - 1, 0);
  if (isDead || currentPoint > LastIndex() || nextPoint > LastIndex()) return;
  if (nextPoint == 0) {
    currentPoint = 0;
    nextPoint = 1;
    FaceTowards(0);
    return;
  }
  FaceTowards(nextPoint);
}

// Every call shifts the pair by one, even if the flag already had that value, so call it only when
// the direction really changes. Turning forward again takes the pair 1 and 2 back to 2 and 3.
void BaseEnemy::SetReverseMove(bool isReverse) {
  isReverseMove = isReverse;
  ResetAnimMove();
  if (isReverse)
    OnReverseStepComplete();
  else
    OnStepComplete();
}

void BaseEnemy::OnGetLastPoint() {
  AIState = AI_STATE::NONE;
  // Marked dead without going through HandleOnGetKilled, so no kill event is sent and no "die"
  // animation is triggered. The flag makes GetChallenged turn away units that still try to engage
  // it.
  isDead = true;
  EventManager::OnEnemyPassGate(this);
  gameObject().SetLayer(kLayerGone);
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &BaseEnemy::PushEnemy, 0.1f);
}

void BaseEnemy::GetChallenged(BaseUnit* challenger) {
  if (!challenger) return;
  // An enemy that is already gone sends the challenger back and removes itself from its sight
  // list, so that it is not picked from that list again.
  if (isDead) {
    challenger->OnCancelCombat();
    auto& seen = challenger->enemyInSight;
    seen.erase(std::remove(seen.begin(), seen.end(), this), seen.end());
    return;
  }
  target = challenger;
  // No blow falls until OnTargetComeClose sets this again; until then the enemy stands idle,
  // although it is in ATTACK.
  canAttack = false;
  ResetAnimMove();
  SetTrigger("idle");
  AIState = AI_STATE::ATTACK;
}

// A dead enemy only loses its target and keeps its NONE or DIE state, so it cannot start walking
// again. For a living one, facing the next point also sets the walking trigger.
void BaseEnemy::OnCancelCombat() {
  if (!isDead) {
    AIState = AI_STATE::MOVE;
    if (path && nextPoint >= 0 && nextPoint <= LastIndex()) FaceTowards(nextPoint);
  }
  target = nullptr;
}

void BaseEnemy::UpdateAIState() {
  // Only a unit that is fighting this enemy is released; one that has moved on to another target
  // is left alone. This must come before OnCancelCombat, which clears target.
  if (target && target->target == this) target->OnCancelCombat();
  OnCancelCombat();
  RefreshAnimState();
}

void BaseEnemy::SetReadyAttack(float time) {
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &BaseEnemy::ReadyToAttack, time);
}

void BaseEnemy::ResetAnimMove() {
  auto* anim = myAnim.Get();
  if (!anim) return;
  anim->ResetTrigger("move");
  anim->ResetTrigger("move_up");
  anim->ResetTrigger("move_down");
}

void BaseEnemy::SetTrigger(std::string_view name) {
  if (auto* anim = myAnim.Get()) anim->SetTrigger(name);
}

void BaseEnemy::RefreshAnimState() {
  if (auto* anim = myAnim.Get()) infoAnim = anim->GetCurrentAnimatorStateInfo(0);
}

// Spends the distance covered in the given time segment by segment. At speed 2 for 1.5 s the
// budget is 3: with the next point 1 away, the remaining 2 are laid along the segment after it. A
// budget beyond the lane's end gives the last point, and an enemy that is fighting or stunned is
// expected to stay where it is.
engine::Vec3 BaseEnemy::GetFuturePosition(float time) {
  if (AIState != AI_STATE::MOVE || isStun() || !path) return Position();
  float budget = moveSpeed * time;
  engine::Vec3 p = Position();
  for (int i = std::max(nextPoint, 0); i <= LastIndex(); ++i) {
    const float d = Distance(p, LanePoint(i));
    if (d >= budget) return Along(p, UnitVector(p, LanePoint(i)), budget);
    budget -= d;
    p = LanePoint(i);
  }
  return LastIndex() >= 0 ? LanePoint(LastIndex()) : p;
}

// Adds the straight distance from currentPoint to the full segments before it. On a lane of length
// 10 whose first segment is 4, an enemy 3 past point 1 has progress (3 + 4) / 10 = 0.7.
float BaseEnemy::GetProgress() const {
  if (!path || path->length <= 0 || currentPoint > LastIndex()) return 0;
  float walked = Distance(Position(), LanePoint(currentPoint));
  for (int i = 1; i <= currentPoint; ++i) walked += Distance(LanePoint(i), LanePoint(i - 1));
  return walked / path->length;
}

void BaseEnemy::HandleOnGetKilled(float d, DamageType t, AttackType a, BaseUnit* attacker, BaseUnit* victim) {
  BaseUnit::HandleOnGetKilled(d, t, a, attacker, victim);
  if (auto* bar = healthBarModule.Get()) bar->Hide();
  AIState = AI_STATE::DIE;
  ResetAnimMove();
  SetTrigger("die");
  gameObject().SetLayer(kLayerGone);
  EventManager::OnUnitKillAnEnemy(this, attacker);
  // The enemy stays active for three seconds with its layer already changed and its state at DIE,
  // which leaves time for the death animation.
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &BaseEnemy::PushEnemy, 3.0f);
}

void BaseEnemy::PushEnemy() {
  // Drops any return still queued, so that it cannot fire later on an enemy the pool has already
  // handed out again.
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(this, &BaseEnemy::PushEnemy);
  if (EnemySpawner::Instance)
    EnemySpawner::Instance->PushEnemy(this);
  else
    gameObject().SetActive(false);
}

std::string BaseEnemy::GetUnitTagKey() const { return "enemy/enemy_tag_" + std::to_string(id); }

void BaseEnemy::ShowHealthBar() {
  if (auto* bar = healthBarModule.Get()) bar->SetMinionHp(health, maxHealth);
}

void BaseEnemy::TakeDamage(float d, DamageType t, AttackType a, BaseUnit* attacker, BaseUnit* victim) {
  BaseUnit::TakeDamage(d, t, a, attacker, victim);
  // Refreshed after the base class has dealt with the hit, so the bar shows the health that is
  // left.
  ShowHealthBar();
}

void BaseEnemy::VisitFields(engine::FieldVisitor& v) {
  BaseUnit::VisitFields(v);
  v.Field("healthBarModule", healthBarModule);
  const std::pair<const char*, EnemySounds*> lists[] = {{"AttackSound", &AttackSound},
                                                        {"TakeDamageSound", &TakeDamageSound},
                                                        {"DieSound", &DieSound},
                                                        {"SkillSound", &SkillSound},
                                                        {"SpawnSound", &SpawnSound}};
  // The names are keys in the data: each list reads its paths under its own name and its chance
  // under that name plus "Ratio", as in "AttackSoundRatio". Renaming one cuts it off from existing
  // data.
  for (const auto& [name, list] : lists) {
    v.Field(name, list->paths);
    v.Field(std::string(name) + "Ratio", list->ratio);
  }
}

namespace {
void Play(const engine::AudioClipRef& clip) {
  if (clip && SoundManager::Instance) SoundManager::Instance->PlaySound(clip);
}
}  // namespace

void BaseEnemy::PlayAttackSound() {
  const auto& clips = AttackSound.Audios;
  // The ratio is a percentage compared with a draw from 0 to 99: 30 plays on draws 0 to 29, 0 is
  // always silent and 100 always plays.
  if (clips.empty() || !(AttackSound.ratio > static_cast<float>(RandomUtils::Range(0, 100)))) return;
  Play(clips[static_cast<size_t>(RandomUtils::Range(0, static_cast<int>(clips.size())))]);
}

void BaseEnemy::PlaySkillSound(int index) { Play(SkillSound.GetClip(index)); }
void BaseEnemy::PlayDieSound() { Play(DieSound.GetClip(-1)); }
void BaseEnemy::PlayTakeDamageSound() { Play(TakeDamageSound.GetClip(-1)); }
void BaseEnemy::PlaySpawnSound() { Play(SpawnSound.GetClip(-1)); }

engine::Vec3 BaseEnemy::GetRandomPoint(int current, float progress, float progressRate) const {
  if (!path || current < 0 || current > LastIndex()) return Position();
  const engine::Vec3 from = LanePoint(current);
  const engine::Vec3 to = LanePoint(std::min(current + 1, LastIndex()));
  const engine::Vec3 segment{to.x - from.x, to.y - from.y, 0};
  engine::Vec3 offset = segment * (progress + RandomUtils::Range(-progressRate, progressRate));
  // A spread that reaches or passes the next point falls back to the exact share. On a segment 10
  // long with progress 0.9, a draw of +0.15 gives 10.5, so 9 is used. At the last point the
  // segment has no length and the result is the point itself.
  if (offset.SqrMagnitude() >= segment.SqrMagnitude()) offset = segment * progress;
  // The offset already carries its length, hence the distance of 1; Along is used for the depth it
  // sets.
  return Along(from, offset, 1);
}

void BaseEnemy::FindPoint(int current, float progress, float progressRate) {
  const int last = LastIndex();
  currentPoint = current;
  nextPoint = std::min(current + 1, last);
  // An index off the lane leaves the position as it is; only the facing is set, towards point 1 or
  // the last one.
  const bool onLane = current >= 0 && current <= last && nextPoint >= 0;
  if (onLane) transform().SetPosition(GetRandomPoint(current, progress, progressRate));
  if (last < 1) return;
  FaceTowards(onLane ? nextPoint : (nextPoint > 1 ? last : 1));
}

// Same bookkeeping as FindPoint, but the caller gives the position, which is not checked against
// the lane. It is set before the facing, which is measured from it.
void BaseEnemy::UpdateRandomPoint(int current, engine::Vec3 position) {
  const int last = LastIndex();
  currentPoint = current;
  nextPoint = std::min(current + 1, last);
  transform().SetPosition(position);
  if (last < 1) return;
  FaceTowards(nextPoint >= 0 ? nextPoint : 1);
}

void BaseEnemy::SetReferentNewEnemy() {
  engine::GameObject& object = gameObject();
  myAnim = object.GetComponent<engine::Animator>();
  myRenderer = object.GetComponent<engine::SpriteRenderer>();
  target = nullptr;
  enemyInSight.clear();
  myEffects.clear();
  effectPoint = {0, 0.3f, -0.01f};
  effectHeadPoint = {0, 0.6f, -0.01f};
  canAttack = false;
  isDead = false;
  goldDrop = expGain = gemDrop = chanceDropGem = 0;
  // Must run before the loop, which links the skills found here back to this enemy. Sensors and
  // bodies get their link to it further down.
  CollectSkills();
  for (BaseSkillEnemy* skill : skills) {
    skill->enemy = this;
    skill->isReady = false;
    skill->skillType = Skill::SKILL_TYPE::ACTIVE;
  }
  // The lane belongs to the map; a template only forgets it.
  path = nullptr;
  isAnim = false;
  gate = currentPoint = nextPoint = 0;
  healthBarModule = object.GetComponentInChildren<HealthBarModule>(true);
  AIState = AI_STATE::NONE;
  readyToAttack = false;
  std::vector<Unit::range*> sensors;
  object.GetComponentsInChildren<Unit::range>(sensors, true);
  for (auto* sensor : sensors) sensor->myHost = this;
  std::vector<UnitBody*> bodies;
  object.GetComponentsInChildren<UnitBody>(bodies, true);
  for (auto* body : bodies) body->myUnit = this;
}

bool BaseEnemy::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kSetIsAnim("SetIsAnim");
  // Any other message goes to the base class. While the flag set here is on, StrikeOrCast does
  // nothing; ReadyToAttack clears it too.
  if (msg != kSetIsAnim) return BaseUnit::HandleMessage(msg, arg);
  SetIsAnim(arg.Int());
  return true;
}
