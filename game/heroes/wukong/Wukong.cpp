/*
 * Runs a hero who walks to near orders and flies to far ones, and the short-lived clones he casts,
 * which are instances of the same class. An order goes from Skill or Move through the animation
 * module to the movement module and comes back through OnArrived. The button skill reaches the
 * clones by two timed steps, and each clone then runs its own follow routine and life timer until
 * Dead hands it to the pool. The passive skills hang on delegates and sensor events, and change
 * his armour, resistance or damage share directly, so the order of resets and bonuses matters.
 */
#include "game/heroes/wukong/Wukong.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/heroes/pools/HeroSpawner.h"
#include "game/units/effects/BaseEffect.h"
#include "game/units/effects/EffectSpawner.h"
#include "game/units/sensors/RangeUnit.h"

namespace {
// May be null, so callers test it before they schedule anything.
Invoke::IInvoke* Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }
// Ties z to y, so that height on the map also decides depth: y = 5 gives z = 0.5. Points built by
// hand go through here before they are used as positions.
engine::Vec3 Depth(engine::Vec3 p) { return {p.x, p.y, p.y / 10}; }
// Counts z as well, so a vertical gap weighs slightly more than a flat one: with Depth applied, 10
// units of y add 1 of z and give 101, not 100. Compare the result with a squared limit.
float SquaredDistance(engine::Vec3 a, engine::Vec3 b) {
  const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  return dx * dx + dy * dy + dz * dz;
}
// Returns null for a negative id, the default of the effect fields, and when there is no spawner;
// callers then simply show nothing.
BaseEffect* TakeEffect(int id) {
  return id >= 0 && EffectSpawner::Instance ? EffectSpawner::Instance->GetEffect(id) : nullptr;
}
constexpr int kLayerDefault = 0;
constexpr int kLayerEnemyOnly = 11;
}  // namespace

// ---- the flying mover ----

bool WukongMovementModule::CheckCanMoveFly(engine::Vec3 destination) const {
  // A flight under way stays a flight whatever the new destination, even one close by.
  if (moveType == MoveType::FLY && IsMove) return true;
  // Without this guard the squaring below would let him fly anywhere at 0, and would treat -4 like
  // 4.
  if (LimitMoveFast <= 0) return false;
  // Strictly farther: with a limit of 4, a point exactly 4 away is walked to.
  return SquaredDistance(HeroPosition(), WithDepth(destination)) > LimitMoveFast * LimitMoveFast;
}

void WukongMovementModule::Move(engine::Vec3 p, float speed, HeroMoveType kind, MoveCallback onComplete) {
  // The flight test above comes first because it reads moveType and IsMove, the state of the move
  // that this call replaces.
  const bool fly = CheckCanMoveFly(p);
  // The base sets the agent's or the straight move up at the given speed.
  BaseHeroMovementModule::Move(p, speed, kind, std::move(onComplete));
  if (!fly) return;
  // Written after the base call so that FLY is the value that stands; IsFlying and OnArrived rely
  // on it.
  moveType = MoveType::FLY;
  // Above the units until the landing puts him back on "unit".
  if (auto* r = myRenderer.Get()) r->SetSortingLayerName("bullet");
}

// ---- Wukong ----

void Wukong::Awake() {
  BaseHero::Awake();
  VoiceSound.Load(engine().resources());
}

void Wukong::TakeDamage(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim) {
  // Negative damage is healing and passes through whole. A share of 0.2 turns 50 into 40.
  if (damage > 0 && reduceDamage > 0) damage -= reduceDamage * damage;
  BaseHero::TakeDamage(damage, type, attack, attacker, victim);
}

void Wukong::Init() {
  BaseHero::Init();
  // Must follow the base call, which puts armour and resistance back to their maxima; stacks added
  // earlier would be lost.
  if (auto* guard = gameObject().GetComponent<WukongSkill3>()) guard->PutBackStacks();
}

void Wukong::InitHero(bool isFirst) {
  BaseHero::InitHero(isFirst);
  // His flight speed is also his flight distance.
  if (auto* move = dynamic_cast<WukongMovementModule*>(movementModule.Get())) move->SetLimitMoveFast(moveSpeedFast);
}

bool Wukong::IsFlying() const {
  const BaseHeroMovementModule* move = movementModule.Get();
  // Both tests are needed: moveType still says FLY when OnArrived picks the landing, so alone it
  // does not prove that he is in the air.
  return myState == StateUnit::MOVE && move && move->moveType == MoveType::FLY;
}

void Wukong::Move(engine::Vec3 to, HeroMoveType isAI) {
  BaseHeroMovementModule* move = movementModule.Get();
  if (!move) return;
  // Kept in a member because a flight may start later, from the animation callback, and
  // StartFlight reads the target and the kind of order from here.
  position = Depth(to);
  heroMoveType = isAI;
  auto* flyer = dynamic_cast<WukongMovementModule*>(move);
  // Decided before the old move is stopped below, since the test looks at whether he is flying
  // now.
  const bool fly = flyer && flyer->CheckCanMoveFly(position);
  HeroAnimationModuleBase* anim = animationModule.Get();
  if (anim) anim->StopAnimation();  // a flight still waiting for its take-off is dropped
  move->StopMoveIgnoreCallback();
  if (!fly) {
    SetTriggerAnim("move0");
    move->Move(position, moveSpeed, isAI, [this](engine::Vec3 p) { OnArrived(p); });
  } else {
    static const int kFlyTag = engine::AnimatorHash("move_fly");
    // Three ways into the air: without an animation module at once, in a state already tagged as
    // flying at once and with no second take-off, otherwise when the take-off reaches that tag,
    // with kFlightWait as the wait given to the module.
    if (!anim) {
      SetTriggerAnim("move1");
      StartFlight();
    } else if (anim->InfoIsTagHash(kFlyTag)) {
      StartFlight();
    } else {
      anim->SetTriggerAnimation(engine::AnimatorHash("move1"), [this] { StartFlight(); }, kFlyTag, kFlightWait);
    }
  }
  // He counts as moving from the order on, even while the flight still waits for its take-off.
  myState = StateUnit::MOVE;
  move->timeRallyCurrent = 0;
}

void Wukong::StartFlight() {
  BaseHeroMovementModule* move = movementModule.Get();
  // The callback can come after he has died, and a dead hero must not set off.
  if (!move || isDead) return;
  move->Move(position, moveSpeedFast, heroMoveType, [this](engine::Vec3 p) { OnArrived(p); });
}

void Wukong::OnArrived(engine::Vec3) {
  const BaseHeroMovementModule* move = movementModule.Get();
  // The kind of move just finished chooses between the landing and the plain idle animation. The
  // move is completed once the idle tag is reached, or at once when there is no animation module.
  const char* trigger = move && move->moveType == MoveType::FLY ? "init_idle0" : "idle0";
  HeroAnimationModuleBase* anim = animationModule.Get();
  if (!anim) {
    SetTriggerAnim(trigger);
    HandleOnMoveAnimationComplete();
    return;
  }
  static const int kIdleTag = engine::AnimatorHash("idle");
  anim->SetTriggerAnimation(engine::AnimatorHash(trigger), [this] { HandleOnMoveAnimationComplete(); }, kIdleTag,
                            HeroAnimationModuleBase::DEFAULT_TIMEOUT);
}

void Wukong::Dead() {
  if (IsClone()) {
    timeRevive = 100;  // the pool takes it back long before a revival
    // A clone killed early still has its life timer pending. With a life of 10 seconds and a death
    // at 4, it is parked at 7; an uncancelled timer would strike at 10, when the same object may
    // already serve as a new clone.
    if (auto* invoke = Scheduler()) {
      invoke->Invoke(this, &Wukong::PushHero, kCloneParkDelay);
      invoke->CancelInvoke(this, &Wukong::DeadClone);
    }
    StopMoveToOwner();
  }
  BaseHero::Dead();
}

void Wukong::HeroAttack() {
  BaseHero::HeroAttack();
  // The upper bound is exclusive, as the index below also needs, so a ratio of 30 speaks on 0 to
  // 29, which is 30 attacks in 100.
  if (VoiceSound.Audios.empty() || RandomUtils::Range(0, 100) >= VoiceSound.ratio) return;
  const int pick = RandomUtils::Range(0, static_cast<int>(VoiceSound.Audios.size()));
  if (SoundManager::Instance) SoundManager::Instance->PlaySound(VoiceSound.Audios[static_cast<size_t>(pick)]);
}

void Wukong::PlaySkillActive(engine::Vec3 p, const std::vector<BaseUnit*>& targets) {
  BaseHero::PlaySkillActive(p, targets);
  PlaySound(SoundType::SKILL0);
}

// Either casts on the spot or leaves the cast pending: NextPoint holds the target and
// skillActiveReady marks it as waiting. CancelSkill withdraws a pending cast.
void Wukong::Skill(engine::Vec3 p) {
  p = Depth(p);
  HeroSkillModuleBase* skills = skillModule.Get();
  if (!skills || !skills->canSkill || isDead) return;
  if (!SkillButtonUI()) {
    // No button: the skill's own cooldown is the only gate.
    const IHeroSkill* current = skills->CurrentSkill();
    if (!current || !current->SkillIsReady()) return;
  }
  skills->NextPoint = p;
  // Silenced or stunned, he keeps the order instead of losing it, and neither moves nor leaves his
  // fight for it.
  if (isSilent() || isStun()) {
    skills->skillActiveReady = true;
    return;
  }
  const bool flying = IsFlying();  // read before the cancel puts him at rest
  OnCancelCombat();
  // In flight he takes a move order even when the point is in range, so the cast waits for the
  // landing. canAttack is cleared so that he does not stop to fight on the way.
  if (!skills->CheckUseSkillInRange(p) || flying) {
    skills->skillActiveReady = true;
    canAttack = false;
    Move(skills->GetPointSkill(p), HeroMoveType::AI);
    return;
  }
  skills->skillActiveReady = false;
  if (BaseHeroMovementModule* move = movementModule.Get()) move->StopMove();
  PlaySkillActive(p, {});
}

void Wukong::CancelSkill() {
  HeroSkillModuleBase* skills = skillModule.Get();
  if (!skills || !skills->skillActiveReady) return;
  skills->skillActiveReady = false;
  BaseHeroMovementModule* move = movementModule.Get();
  // The rally point becomes the place where he stands, so the withdrawn order leaves him no point
  // to go on to.
  if (move) move->SetRallyPoint(Position());
  OnCancelCombat();
  if (move && !move->MoveReady) move->StopMove();  // with its arrival, so the landing plays
}

// ---- the clones ----

void Wukong::SetCloneHero() {
  isCopy = true;
  if (BaseHeroMovementModule* move = movementModule.Get()) move->CanControl = false;
  // Makes Skill return at its first check, so a clone cannot cast the button skill.
  if (HeroSkillModuleBase* skills = skillModule.Get()) skills->canSkill = false;
}

// Scales the maxima in place, so a second call would compound: 0.5 twice leaves a quarter. The
// current values are refilled from the new maxima, which wipes the guard's bonus, so it is added
// again unscaled: armour 40 at 0.5 with two stacks of 3 ends at 26.
void Wukong::SetReduceData(float ratio) {
  maxArmor *= ratio;
  maxResistance *= ratio;
  maxHealth *= ratio;
  armor = maxArmor;
  resistance = maxResistance;
  SetHealth(maxHealth, 0);
  maxDamage *= ratio;
  minDamage *= ratio;
  if (auto* guard = gameObject().GetComponent<WukongSkill3>()) guard->PutBackStacks();
}

void Wukong::SetLiveTime(float seconds) {
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &Wukong::DeadClone, seconds);
}

void Wukong::DeadClone() {
  SetImportal(false);
  // Large enough to kill through the skin's share: 1e9 less 20% is still 8e8.
  EventGetAttacked(1e9f, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, this);
}

void Wukong::SetPreviousPosition(Wukong& maker) {
  // A snapshot taken at the cast. FollowOwner compares with it and does not renew it, so a clone
  // stays put until its owner's rally point differs, and from then on follows whenever he gets too
  // far away.
  if (const BaseHeroMovementModule* move = maker.movementModule.Get()) previousPositionOwner = move->RallyPoint;
}

void Wukong::SetMoveToOwner(float distance) {
  // A reused clone must not run two follow routines at once.
  StopMoveToOwner();
  updateMove_ = StartCoroutine(IEMoveToOwner(distance));
}

void Wukong::StopMoveToOwner() {
  if (updateMove_ && engine().routines().IsRunning(updateMove_)) StopCoroutine(updateMove_);
  // Zero means no routine, which is what IsFollowing tests.
  updateMove_ = 0;
}

engine::Routine Wukong::IEMoveToOwner(float distance) {
  for (;;) {
    FollowOwner(distance);
    co_await engine::WaitSeconds(kFollowPeriod);
  }
}

void Wukong::FollowOwner(float distance) {
  Wukong* maker = owner.Get();
  if (isDead || !maker) return;
  const BaseHeroMovementModule* theirs = maker->movementModule.Get();
  BaseHeroMovementModule* move = movementModule.Get();
  if (!theirs || !move) return;
  // Only once the owner has been given a new rally point.
  if (theirs->RallyPoint == previousPositionOwner) return;
  if (SquaredDistance(Position(), maker->Position()) <= distance * distance) return;
  engine::Vec3 facing = theirs->direction;
  // An owner with no direction yet has a zero vector, which would put the point right on top of
  // him; the side he faces stands in for it.
  if (facing.x == 0 && facing.y == 0) facing = {theirs->IsFlip() ? 1.0f : -1.0f, 0, 0};
  // Turns the owner's facing by up to 60 degrees either way, so that several clones spread out in
  // front of him. Facing (1, 0) turned by 60 degrees gives a point 0.25 across and 0.43 up from
  // him.
  const float angle = static_cast<float>(RandomUtils::Range(-60, 60)) * 3.14159265f / 180.0f;
  const float c = std::cos(angle), s = std::sin(angle);
  const engine::Vec3 from = maker->Position();
  const engine::Vec3 point =
      Depth({from.x + (facing.x * c - facing.y * s) * 0.5f, from.y + (facing.x * s + facing.y * c) * 0.5f, 0});
  if (target) OnCancelCombat();
  canAttack = false;
  move->SetNextPoint(point);
  // The rally point moves along with the destination, so the clone belongs to its new place after
  // it arrives.
  move->SetRallyPoint(point);
  Move(point, HeroMoveType::NOT_AI);
}

void Wukong::PushHero() {
  if (HeroSpawner::Instance) HeroSpawner::Instance->PushHeroUnit(this);
}

void Wukong::VisitFields(engine::FieldVisitor& v) {
  BaseHero::VisitFields(v);
  v.Field("material", material);
  v.Field("skillPoint", skillPoint);
  v.Field("VoiceSound", VoiceSound.paths);
  v.Field("VoiceSoundRatio", VoiceSound.ratio);
}

// ---- skill 0: the clones ----

void WukongSkill0::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  mySkill = std::dynamic_pointer_cast<LocalData::WukongSkillData0>(data);
  // Data of another type leaves mySkill null and the range as it was; the methods below test for
  // that.
  if (mySkill) range = mySkill->range();
}

Gameplay::SkillButtonData WukongSkill0::GetSkillButtonData() const {
  return {mySkill ? mySkill->cooldown() : 0.0f, 1, 0};
}

void WukongSkill0::PlaySkill(engine::Vec3 point, const std::vector<BaseUnit*>& targets) {
  BaseSkillHero::PlaySkill(point, targets);
  BaseHero* hero = Hero();
  if (hero) {
    hero->SetTriggerAnim("skill0");
    hero->PlaySkillSound(0, -1);
  }
  // Kept for MakeClones, which runs 0.75 seconds later: 0.25 until the dust and 0.5 more until the
  // clones.
  position = point;
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &WukongSkill0::ShowDust, kDustDelay);
  StartEndSkillRoutine(kEndSkillLimit);
  // The button's cooldown is the skill's; without one the skill keeps its own.
  if (hero && !hero->SkillButtonUI()) StartCooldown(mySkill ? mySkill->cooldown() : 0.0f);
}

void WukongSkill0::ShowDust() {
  auto* wukong = dynamic_cast<Wukong*>(Hero());
  if (!wukong) return;
  if (BaseEffect* dust = TakeEffect(effectDust)) {
    const BaseHeroMovementModule* move = wukong->movementModule.Get();
    const bool flip = move && move->IsFlip();
    const engine::GameObject* at = wukong->skillPoint.Get();
    engine::Vec3 p = at ? at->transform().position() : wukong->Position();
    // Shifts the cloud to the side he faces and mirrors it to match; only x of the scale is
    // changed.
    p.x += flip ? 0.45f : -0.45f;
    dust->SetPosition(p);
    engine::Vec3 scale = dust->transform().localScale();
    scale.x = flip ? -1.0f : 1.0f;
    dust->transform().SetLocalScale(scale);
    dust->Init();
  }
  // Stands outside the dust branch, so the clones come even when no effect could be taken.
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &WukongSkill0::MakeClones, kCloneDelay);
}

void WukongSkill0::MakeClones() {
  auto* maker = dynamic_cast<Wukong*>(Hero());
  HeroSpawner* pool = HeroSpawner::Instance;
  if (!maker || !mySkill || !pool) return;
  const float count = mySkill->value();
  // The count is a float, so a fraction yields one more clone: 2.5 gives n = 0, 1 and 2.
  for (int n = 0; static_cast<float>(n) < count; ++n) {
    Wukong* clone = nullptr;
    bool first = false;
    // A clone used before, else a new Wukong.
    auto used = std::find_if(pool->listHero.begin(), pool->listHero.end(),
                             [](const BaseHero* h) { return h->id == Wukong::kCloneId; });
    if (used != pool->listHero.end()) {
      clone = dynamic_cast<Wukong*>(*used);
      // The pool's two lists are updated by hand here, and the push must come before the erase,
      // which invalidates the iterator.
      pool->listActiveHero.push_back(*used);
      pool->listHero.erase(used);
    } else {
      BaseHero* fresh = pool->GetHeroUnit(maker->id);
      clone = dynamic_cast<Wukong*>(fresh);
      if (!clone) {
        // A hero of another kind goes straight back, or he would stay taken from the pool.
        if (fresh) pool->PushHeroUnit(fresh);
        break;  // no Wukong to be had: the clones made so far stay
      }
      first = true;
    }
    if (!clone) break;
    clone->gameObject().SetActive(true);
    const engine::Vec3 at{position.x + RandomUtils::Range(-0.5f, 0.5f), position.y + RandomUtils::Range(-0.5f, 0.5f),
                          0};
    clone->SetPosition(Depth(at));
    clone->InitHero(first);
    // The id doubles as the mark that the stats have been cut, so a reused clone skips this step;
    // a ratio of 40 applied twice would leave 16%, not 40%. InitHero runs before it, while a new
    // clone still has its maker's id.
    if (clone->id != Wukong::kCloneId) {
      clone->id = Wukong::kCloneId;
      clone->SetReduceData(mySkill->ratio() / 100.0f);
    }
    if (auto* r = clone->myRenderer.Get(); r && !maker->material.empty()) r->SetMaterial(maker->material);
    // Owner and snapshot are set before the follow routine starts, because its steps read both.
    clone->owner = maker;
    clone->SetPreviousPosition(*maker);
    clone->SetCloneHero();
    clone->SetMoveToOwner(mySkill->range());
    clone->SetLiveTime(mySkill->time());
    if (BaseEffect* shown = TakeEffect(effect)) {
      shown->SetData(kCloneEffectLife, clone->Position(), false, 1);
      shown->Init();
    }
  }
}

void WukongSkill0::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("effect", effect);
  v.Field("effectDust", effectDust);
}

// ---- skill 1: the counter-blast ----

void WukongSkill1::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  mySkill = std::dynamic_pointer_cast<LocalData::WukongSkillData1>(data);
}

void WukongSkill1::SetData(int level) {
  BaseSkillHero::SetData(level);
  BaseHero* hero = Hero();
  // Removed first on each call, so that a level-up does not subscribe twice and roll the chance
  // twice per hit. If the skill is not ready after the base call, it stays unsubscribed.
  if (hero) hero->OnTakeDamage.Remove(this, &WukongSkill1::HandleOnTakeDamage);
  RangeUnit* sensor = myRange.Get();
  if (IsReady && hero) {
    hero->OnTakeDamage.Add(this, &WukongSkill1::HandleOnTakeDamage);
    const float region = mySkill ? mySkill->region() : 0.0f;
    if (auto* circle = sensor ? sensor->myCircle.Get() : nullptr; circle && circle->radius() != region)
      circle->SetRadius(region);
  }
  if (sensor) sensor->gameObject().SetActive(Level >= 0);
}

void WukongSkill1::HandleOnTakeDamage(float damage, DamageType, AttackType, BaseUnit*, BaseUnit*) {
  // Healing is no hit.
  if (IsReady || !(damage > 0) || !mySkill) return;
  // A ratio of 25 readies the blast on rolls 0 to 24. While it is ready no further roll is made;
  // PlaySkill clears the flag, and the next hit may roll again.
  if (static_cast<float>(RandomUtils::Range(0, 100)) < mySkill->ratio()) IsReady = true;
}

// Only starts the animation and uses up the readiness. The damage falls later, when the
// animation's message reaches ReadySkill1.
void WukongSkill1::PlaySkill() {
  BaseHero* hero = Hero();
  if (hero) {
    hero->SetTriggerAnim("idle0");
    if (hero->target) hero->FaceTo(hero->target->Position());
    hero->SetTriggerAnim("passive0");
    hero->PlaySkillSound(1, -1);
  }
  IsReady = false;
  StartEndSkillRoutine(kEndSkillLimit);
}

void WukongSkill1::ReadySkill1() {
  BaseHero* hero = Hero();
  RangeUnit* sensor = myRange.Get();
  if (!hero || !sensor || !mySkill) return;
  // A hit may kill and so change the sensor's list: strike a copy.
  struck_.assign(sensor->list.begin(), sensor->list.end());
  for (BaseUnit* unit : struck_) {
    // The death test belongs inside the loop, since an earlier hit of the same blast may have
    // killed a later unit.
    if (!unit || unit->isDead || unit->HasType(UnitType::FLY)) continue;
    unit->EventGetAttacked(mySkill->value(), DamageType::MAGIC, AttackType::MELEE, hero, unit);
  }
  // Keeps no unit pointers beyond the blast, while the vector keeps its storage for the next one.
  struck_.clear();
}

bool WukongSkill1::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kReady("ReadySkill1");
  if (msg != kReady) return BaseSkillHero::HandleMessage(msg, arg);
  ReadySkill1();
  return true;
}

void WukongSkill1::OnDestroy() {
  // The hero's delegate would otherwise still call a skill that is gone.
  if (BaseHero* hero = Hero()) hero->OnTakeDamage.Remove(this, &WukongSkill1::HandleOnTakeDamage);
}

void WukongSkill1::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("myRange", myRange);
}

// ---- skill 2: the skin ----

void WukongSkill2::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  mySkill = std::dynamic_pointer_cast<LocalData::WukongSkillData2>(data);
}

void WukongSkill2::SetData(int level) {
  BaseSkillHero::SetData(level);
  auto* wukong = dynamic_cast<Wukong*>(Hero());
  // The data holds a percentage and TakeDamage needs a share: 20 becomes 0.2.
  if (wukong && IsReady) wukong->reduceDamage = mySkill ? mySkill->ratio() / 100.0f : 0.0f;
}

// ---- skill 3: the guard ----

void WukongSkill3::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  mySkill = std::dynamic_pointer_cast<LocalData::WukongSkillData3>(data);
}

void WukongSkill3::SetData(int level) {
  BaseSkillHero::SetData(level);
  RangeUnit* sensor = rangeUnit.Get();
  if (!sensor) return;
  if (!IsReady) {
    sensor->gameObject().SetLayer(kLayerDefault);
    return;
  }
  maxStacks = mySkill ? mySkill->max_stacks() : 0;
  const float radius = mySkill ? mySkill->range() : 0.0f;
  if (auto* circle = sensor->myCircle.Get(); circle && circle->radius() != radius) circle->SetRadius(radius);
  // Removed before they are added, so a level-up leaves one handler each and an arrival counts as
  // one stack.
  sensor->EnemyInRange.Remove(this, &WukongSkill3::OnEnemyInRange);
  sensor->EnemyOutRange.Remove(this, &WukongSkill3::OnEnemyOutRange);
  sensor->EnemyInRange.Add(this, &WukongSkill3::OnEnemyInRange);
  sensor->EnemyOutRange.Add(this, &WukongSkill3::OnEnemyOutRange);
  // Comes last, so that an arrival reported on the new layer finds the handlers, the radius and
  // the stack limit in place.
  sensor->gameObject().SetLayer(kLayerEnemyOnly);
}

// At the limit the count does not change, and SetStacks then adds nothing.
void WukongSkill3::OnEnemyInRange(BaseUnit*) { SetStacks(std::min(numberStacks + 1, maxStacks)); }

void WukongSkill3::OnEnemyOutRange(BaseUnit*) { SetStacks(std::max(numberStacks - 1, 0)); }

void WukongSkill3::SetStacks(int count) {
  const int previous = numberStacks;
  numberStacks = count;
  BaseHero* hero = Hero();
  if (!hero || previous == count || !mySkill) return;
  // Applies only the difference, so the bonus on the hero matches the count: with 4 per stack,
  // going from 2 to 3 adds 4, and from 3 to 2 takes 4 away.
  const float change = static_cast<float>(count - previous) * mySkill->value();
  hero->armor += change;
  hero->resistance += change;
}

// Adds the whole bonus again, three stacks of 4 giving 12, so call it only just after armour and
// resistance were reset to their maxima, as Init and SetReduceData do. At any other time the
// stacks would count twice.
void WukongSkill3::PutBackStacks() {
  BaseHero* hero = Hero();
  if (!hero || !mySkill || numberStacks <= 0) return;
  const float bonus = static_cast<float>(numberStacks) * mySkill->value();
  hero->armor += bonus;
  hero->resistance += bonus;
}

void WukongSkill3::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("rangeUnit", rangeUnit);
}
