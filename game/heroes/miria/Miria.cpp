/*
 * Runs a hero who teleports over long distances, throws balls at range and holds a casting stance,
 * together with her mover and four skills. A move order sets the mover's type and plays a start
 * animation, whose callback starts the move; arrival plays an idle animation, and only then do
 * attacks return and a waiting cast go off. That waiting cast is the pair skillActiveReady and
 * NextPoint in the skill module, which the button, cancel and arrival code all read or write.
 * Skills 0 and 1 act some time after their cast begins, so they keep their aim in members, while
 * skills 2 and 3 react to the hero's damage and kill events.
 */
#include "game/heroes/miria/Miria.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/nav/PathAgent.h"
#include "game/battle/map/WayPoint.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/heroes/modules/BaseHeroAttackModule.h"
#include "game/projectiles/BulletSpawner.h"
#include "game/projectiles/areas/DamageCircle.h"
#include "game/projectiles/carriers/Carriers.h"
#include "game/projectiles/homing/MagicBall.h"
#include "game/units/effects/BaseEffect.h"
#include "game/units/effects/EffectSpawner.h"
#include "game/units/effects/StatusEffects.h"
#include "game/units/enemies/BaseEnemy.h"

namespace {
Invoke::IInvoke* Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }
// Depth follows height on the map: a point at y = 20 gets z = 2. SquaredDistance counts z as well,
// so points being compared should have had the same treatment.
engine::Vec3 Depth(engine::Vec3 p) { return {p.x, p.y, p.y / 10}; }
float SquaredDistance(engine::Vec3 a, engine::Vec3 b) {
  const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  return dx * dx + dy * dy + dz * dz;
}
BaseEffect* TakeEffect(int id) {
  return id >= 0 && EffectSpawner::Instance ? EffectSpawner::Instance->GetEffect(id) : nullptr;
}
// Gives null for a negative id or when no spawner exists, so each caller tests the result and goes
// on without the projectile.
template <class T>
T* TakeBullet(int id) {
  return id >= 0 && BulletSpawner::Instance ? BulletSpawner::Instance->GetBullet<T>(id) : nullptr;
}
}  // namespace

// ---- the teleporting mover ----

bool MiriaMovementModule::CheckCanMoveTeleport(engine::Vec3 destination) const {
  // Once the type is TELEPORT the answer stays yes at any distance, which keeps the mover in
  // agreement with the choice Miria::Move made before the start animation. Otherwise squares are
  // compared to spare a root, and a point exactly at the limit is walked to.
  if (moveType == MoveType::TELEPORT) return true;
  return SquaredDistance(HeroPosition(), WithDepth(destination)) > LimitMoveFast * LimitMoveFast;
}

void MiriaMovementModule::Move(engine::Vec3 p, float speed, HeroMoveType kind, MoveCallback onComplete) {
  const bool teleport = CheckCanMoveTeleport(p);
  // The base stores the point, speed and callback and sets a straight move up.
  BaseHeroMovementModule::Move(p, speed, teleport ? HeroMoveType::NOT_AI : kind, std::move(onComplete));
  if (!teleport) return;
  // Set after the base call, so that TELEPORT is the type in force when Update next runs.
  moveType = MoveType::TELEPORT;
  if (auto* a = agent.Get()) {
    a->Stop();
    a->SetSpeed(speed);
  }
  SetSortingUnit();
  UpdateDirection(NextPoint);
  // Any positive time marks the jump as due on the next frame, even onto her own spot.
  const float time = speed > 0 ? std::sqrt(SquaredDistance(HeroPosition(), NextPoint)) / speed : 0.0f;
  // Update only asks whether this is above zero and never counts it down. A distance of 6 at speed
  // 3 gives 2, yet the jump still happens on the next permitted frame. Zero speed, zero distance
  // or a result that is not finite becomes 0.001, since a 0 here would send Update down the base
  // path instead.
  timeMove = std::isfinite(time) && time > 0 ? time : 1e-3f;
}

void MiriaMovementModule::Update() {
  if (moveType != MoveType::TELEPORT || !(timeMove > 0)) {
    BaseHeroMovementModule::Update();
    return;
  }
  // Nothing is cleared while she may not move, so the jump stays due and happens on the first
  // frame that allows it.
  if (!CheckCanMove()) return;
  PlaceHero(WithDepth(NextPoint));
  IsMove = false;
  StopMove();  // time 0, and the move completes at once, where she landed
}

// ---- Miria ----

bool Miria::InTag(const char* tag) const {
  HeroAnimationModuleBase* anim = animationModule.Get();
  return anim && anim->InfoIsTagHash(engine::AnimatorHash(tag));
}

// Both parts are needed: the state says a move is under way, the type says which sort. Miria::Move
// sets them together, so this already holds during the start animation, before the mover has been
// given the jump.
bool Miria::IsTeleporting() const {
  const BaseHeroMovementModule* move = movementModule.Get();
  return myState == StateUnit::MOVE && move && move->moveType == MoveType::TELEPORT;
}

void Miria::Init() {
  BaseHero::Init();
  // A stance ended by a death leaves no end trigger behind for the next one.
  ResetTriggerAnim("skill0_end");
  // A last-charge mark left from before would make the first new throw end its stance at once.
  CheckUseAllSkillStack = false;
  isCanPlayVoice = true;
  // An AllowVoice still pending would otherwise lift the rest that follows the next voice line too
  // early.
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(this, &Miria::AllowVoice);
  if (auto* move = dynamic_cast<MiriaMovementModule*>(movementModule.Get())) move->SetLimitMoveFast(limitMoveFast);
}

void Miria::Attack() {
  BaseHero::Attack();
  if (!target) return;
  if (BaseEffect* effect = TakeEffect(attackHitEffect)) {
    effect->SetPosition(target->Position() + target->effectPoint);
    effect->Init();
  }
}

void Miria::OnCancelCombat() {
  BaseHero::OnCancelCombat();
  // Outside the stance no end trigger is set, because it could wait in the animator and close the
  // next stance as it opens.
  if (!InTag("skill0")) return;
  SetBoolAnim("b_move", false);
  SetTriggerAnim("skill0_end");
}

void Miria::ShowTeleportEffect(engine::Vec3 at, const char* trigger) {
  BaseEffect* effect = TakeEffect(teleportEffect);
  if (!effect) return;
  const BaseHeroMovementModule* move = movementModule.Get();
  effect->SetData(kTeleportEffectLife, at, move && move->IsFlip(), 1);
  effect->Init();
  if (engine::Animator* a = effect->myAnim.Get()) a->SetTrigger(trigger);
}

void Miria::Move(engine::Vec3 to, HeroMoveType isAI) {
  BaseHeroMovementModule* move = movementModule.Get();
  if (!move) return;
  // The target is kept in a member because the move itself starts later, from the animation
  // callback. A newer order overwrites it, and StartMove then uses the newer point.
  position = Depth(to);
  heroMoveType = isAI;
  HeroAnimationModuleBase* anim = animationModule.Get();
  if (anim) anim->StopAnimation();
  // The abandoned move must not report an arrival, or OnMoveArrived would put her back to idle and
  // could release a waiting cast in the middle of the new order.
  move->StopMoveIgnoreCallback();
  auto* mover = dynamic_cast<MiriaMovementModule*>(move);
  const bool teleport = mover && mover->CheckCanMoveTeleport(position);
  if (teleport) {
    // One effect marks the spot she leaves and another the spot she will appear on; both are shown
    // at the order, ahead of the jump.
    ShowTeleportEffect(Position(), "init");
    ShowTeleportEffect(position, "hide");
    // Stored now so that CheckCanMoveTeleport gives the same answer when StartMove reaches the
    // mover.
    move->moveType = MoveType::TELEPORT;
  } else {
    move->moveType = MoveType::NORMAL;
  }
  myState = StateUnit::MOVE;
  move->timeRallyCurrent = 0;
  pendingKind_ = isAI;
  const char* trigger = teleport ? "move1" : "move0";
  // With no animation module there is no callback to wait for, so the move starts at once.
  if (!anim) {
    SetTriggerAnim(trigger);
    StartMove(isAI);
    return;
  }
  static const int kMoveTag = engine::AnimatorHash("move");
  anim->SetTriggerAnimation(engine::AnimatorHash(trigger), [this] { StartMove(pendingKind_); }, kMoveTag,
                            TIME_MOVE_TELEPORT);
}

void Miria::StartMove(HeroMoveType isAI) {
  BaseHeroMovementModule* move = movementModule.Get();
  // Death is tested again because she can die between the order and the animation callback.
  if (!move || isDead) return;
  move->Move(position, moveSpeed, isAI, [this](engine::Vec3 p) { OnMoveArrived(p); });
}

void Miria::OnMoveArrived(engine::Vec3) {
  const BaseHeroMovementModule* move = movementModule.Get();
  // The type has to be read here, as OnArrivalShown resets it to NORMAL. A walk ends with
  // init_idle0 and a teleport with init_idle1; any other type skips the animation and goes
  // straight to the final step.
  const MoveType kind = move ? move->moveType : MoveType::NORMAL;
  const char* trigger = kind == MoveType::NORMAL ? "init_idle0" : kind == MoveType::TELEPORT ? "init_idle1" : nullptr;
  HeroAnimationModuleBase* anim = animationModule.Get();
  if (!anim) {
    if (trigger) SetTriggerAnim(trigger);
    OnArrivalShown();
    return;
  }
  static const int kIdleTag = engine::AnimatorHash("idle");
  if (trigger)
    anim->SetTriggerAnimation(engine::AnimatorHash(trigger), [this] { OnArrivalShown(); }, kIdleTag,
                              HeroAnimationModuleBase::DEFAULT_TIMEOUT);
  else
    OnArrivalShown();
}

void Miria::OnArrivalShown() {
  if (target) FaceTo(target->Position());
  myState = StateUnit::IDLE;
  canAttack = true;
  BaseHeroMovementModule* move = movementModule.Get();
  if (move) {
    move->CheckMoveBack = true;
    move->timeRallyCurrent = 0;
    move->MoveReady = false;
    // While the type reads TELEPORT, CheckCanMoveTeleport accepts any distance, so leaving it set
    // could turn a short step into a jump.
    move->moveType = MoveType::NORMAL;
  }
  if (BaseHeroAttackModule* attack = attackModule.Get()) attack->CanListenAttack = true;
  HeroSkillModuleBase* skills = skillModule.Get();
  if (isDead || !skills || !skills->skillActiveReady) return;
  // Cleared before acting, so one request gives one cast. SelectSkillHero may raise it again if
  // the animator still shows a move.
  skills->skillActiveReady = false;
  // The same point as the walk's end: the button was opened on the way.
  if (move && SquaredDistance(skills->NextPoint, move->NextPoint) < 1e-8f) {
    // SelectSkillHero copied the mover's end point into the skill module, so equal points mean
    // that no target has been picked and only the stance opens. The limit is a squared one: 1e-8
    // stands for a distance of 0.0001.
    SelectSkillHero();
    return;
  }
  PlaySkillActive(skills->NextPoint, {});
  myState = StateUnit::SKILL;
}

void Miria::HeroAttack() {
  const BaseHeroAttackModule* attack = attackModule.Get();
  // The target is remembered for AttackRange, which launches the ball, so a change of target in
  // between does not redirect the shot.
  if (attack && attack->AttackTypeUnit == AttackType::RANGED) targetRange = target;
  BaseHero::HeroAttack();
}

void Miria::AttackRange() {
  BaseHero::AttackRange();
  BaseUnit* aim = targetRange.Get();
  if (!aim) return;
  // Clearing the aim makes each ranged attack worth one ball at most; a further AttackRange
  // without a new HeroAttack launches nothing.
  targetRange = nullptr;
  const float damage = RandomUtils::Range(minRangedDamage, maxRangedDamage);
  if (auto* ball = TakeBullet<Bullet::MagicBall>(magicBall)) {
    ball->speed = kMagicBallSpeed;
    ball->transform().SetPosition(transform().position() + FirePoint);
    ball->Init(damage, this, aim);
  }
}

// ---- the stance ----

void Miria::PlayVoiceSkill() {
  // The flag is shut when a voice line plays and opens again after kVoiceRest. Init,
  // UseAllSkillStack and CancelSelectSkillHero open it early, and they cancel the timer too so
  // that it cannot cut a later rest short.
  if (!isCanPlayVoice) return;
  isCanPlayVoice = false;
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &Miria::AllowVoice, kVoiceRest);
  PlaySound(SoundType::VOICE_SKILL0);
}

void Miria::SelectSkillHero() {
  HeroSkillModuleBase* skills = skillModule.Get();
  BaseHeroMovementModule* move = movementModule.Get();
  if (!skills || !move || isDead) return;
  // Until a target is chosen, the walk's own end point stands in for it; OnArrivalShown recognises
  // the match and opens the stance instead of throwing.
  skills->NextPoint = move->NextPoint;
  if (InTag("move") || InTag("init_move")) {
    // Walking: the stance starts on arrival.
    skills->skillActiveReady = true;
    // OnArrivalShown gives attacking back.
    canAttack = false;
    return;
  }
  if (!InTag("skill0")) {
    // An end trigger still waiting would close the stance that the next line opens.
    ResetTriggerAnim("skill0_end");
    SetTriggerAnim("skill0");
    OnCancelCombat();
  }
  canAttack = false;
  myState = StateUnit::SKILL;
  PlayVoiceSkill();
}

void Miria::Skill(engine::Vec3 p) {
  p = Depth(p);
  HeroSkillModuleBase* skills = skillModule.Get();
  if (!skills || !skills->canSkill || isDead) return;
  if (!SkillButtonUI()) {
    // No button to count charges: the skill's own cooldown gates the throws,
    // and each throw is the last of its stance.
    const IHeroSkill* current = skills->CurrentSkill();
    if (!current || !current->SkillIsReady()) return;
    CheckUseAllSkillStack = true;
  }
  // Stored before the early returns below, each of which leaves the cast waiting and relies on
  // this point being current.
  skills->NextPoint = p;
  // The cast is put off, not lost: no cooldown starts, and the raised flag keeps the request.
  if (isSilent() || isStun()) {
    skills->skillActiveReady = true;
    return;
  }
  // Too far away, she first goes to the spot GetPointSkill gives, and OnArrivalShown then casts at
  // the original point, not at the spot she walked to.
  if (!skills->CheckUseSkillInRange(p)) {
    skills->skillActiveReady = true;
    canAttack = false;
    Move(skills->GetPointSkill(p), HeroMoveType::AI);
    return;
  }
  // A jump under way is left to finish, and the cast follows from OnArrivalShown.
  if (IsTeleporting()) {
    skills->skillActiveReady = true;
    canAttack = false;
    return;
  }
  skills->skillActiveReady = false;
  // Stop where she stands; no arrival animation, so the stance stays.
  if (HeroAnimationModuleBase* anim = animationModule.Get()) anim->StopAnimation();
  if (BaseHeroMovementModule* move = movementModule.Get()) move->StopMoveIgnoreCallback();
  PlaySkillActive(p, {});
}

// Nothing is thrown here. The mark is read by MiriaSkill0::Throw, which runs shortly after the
// cast, so it must be set before that moment for the throw to close the stance.
void Miria::UseAllSkillStack() {
  CheckUseAllSkillStack = true;
  isCanPlayVoice = true;
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(this, &Miria::AllowVoice);
}

bool Miria::CheckCanAutoSelectSkill() const { return !IsTeleporting() && !isDead; }

void Miria::CancelSelectSkillHero() {
  if (HeroSkillModuleBase* skills = skillModule.Get()) skills->skillActiveReady = false;
  // On the move only the waiting cast is dropped; the walk goes on, and its arrival restores
  // attacking.
  if (myState != StateUnit::MOVE) OnCancelCombat();
  isCanPlayVoice = true;
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(this, &Miria::AllowVoice);
}

void Miria::CancelSkill() {
  HeroSkillModuleBase* skills = skillModule.Get();
  if (!skills) return;
  if (isDead) {  // the button closing at her death must not leave the death animation
    skills->skillActiveReady = false;
    return;
  }
  if (skills->skillActiveReady) {
    BaseHeroMovementModule* move = movementModule.Get();
    // She was walking only to reach casting range, so her present spot becomes the rally point
    // before the walk is stopped.
    if (move) move->SetRallyPoint(Position());
    OnCancelCombat();
    if (move) move->StopMoveIgnoreCallback();
  }
  skills->skillActiveReady = false;
  SetTriggerAnim(InTag("skill0") ? "skill0_end" : "idle0");
}

// The quoted names are the keys the visitor sees, so a renamed member can keep its key, while a
// changed string is a different field to the visitor.
void Miria::VisitFields(engine::FieldVisitor& v) {
  BaseHero::VisitFields(v);
  v.Field("magicBall", magicBall);
  v.Field("attackHitEffect", attackHitEffect);
  v.Field("teleportEffect", teleportEffect);
  v.Field("FirePoint", FirePoint);
}

// ---- skill 0: the big magic ball ----

void MiriaSkill0::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  // Data of another type leaves mySkill null. The skills then mostly fall back to zero for damage,
  // region and cooldown, and skill 2 leaves no mark at all.
  mySkill = std::dynamic_pointer_cast<LocalData::MiriaSkillData0>(data);
}

Gameplay::SkillButtonData MiriaSkill0::GetSkillButtonData() const {
  if (!mySkill) return {};
  return {mySkill->cooldown(), mySkill->stack(), mySkill->time_stack()};
}

void MiriaSkill0::PlaySkill(engine::Vec3 point, const std::vector<BaseUnit*>& targets) {
  BaseSkillHero::PlaySkill(point, targets);
  // Kept for Throw, which runs after the delay below.
  position = point;
  BaseHero* hero = Hero();
  auto* anim = hero ? hero->animationModule.Get() : nullptr;
  const bool inStance = anim && anim->InfoIsTagHash(engine::AnimatorHash("skill0"));
  if (auto* invoke = Scheduler()) {
    // Already in the stance she throws after 0.05 seconds; from any other pose the stance must
    // first be entered, so the throw waits 0.25.
    invoke->Invoke(this, &MiriaSkill0::Throw, inStance ? 0.05f : 0.25f);
  }
  if (!inStance && hero) {
    hero->SetTriggerAnim("skill0");
    hero->SetBoolAnim("b_move", false);
  }
  StartCooldown(mySkill ? mySkill->cooldown() : 0.0f);
}

void MiriaSkill0::Throw() {
  auto* miria = dynamic_cast<Miria*>(Hero());
  if (!miria) return;
  miria->PlaySkillSound(0, -1);
  if (auto* ball = TakeBullet<Bullet::BigMagicBall>(bigMagicBall)) {
    ball->SetShooter(miria);
    const engine::Vec3 start = miria->transform().position() + miria->FirePoint;
    ball->Init(kFlight, start, position, mySkill ? mySkill->value() : 0.0f, mySkill ? mySkill->region() : 0.0f,
               static_cast<DamageType>(mySkill ? mySkill->damage_type() : 1));
  }
  if (!miria->CheckUseAllSkillStack) return;
  // The last charge ends the stance.
  miria->CheckUseAllSkillStack = false;
  miria->OnCancelCombat();
  // OnCancelCombat sets this trigger only if the animator already shows the stance. Setting it
  // here regardless also ends a stance that is still being entered.
  miria->SetTriggerAnim("skill0_end");
}

void MiriaSkill0::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("bigMagicBall", bigMagicBall);
}

// ---- skill 1: the blast ----

void MiriaSkill1::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  mySkill = std::dynamic_pointer_cast<LocalData::MiriaSkillData1>(data);
}

bool MiriaSkill1::CheckCondition() {
  const BaseHero* hero = Hero();
  const BaseHeroAttackModule* attack = hero ? hero->attackModule.Get() : nullptr;
  return attack && attack->AttackTypeUnit == AttackType::RANGED && IsReady;
}

void MiriaSkill1::PlaySkill() {
  BaseHero* hero = Hero();
  // Held until the animation's ReadySkill1 message. If the target is gone by then, or was not a
  // BaseEnemy, no blast follows, though the cooldown has been spent.
  enemy = hero ? dynamic_cast<BaseEnemy*>(hero->target) : nullptr;
  if (hero) hero->SetTriggerAnim("passive0");
  StartCooldown(mySkill ? mySkill->cooldown() : 0.0f);
  StartEndSkillRoutine(kEndSkillLimit);
}

engine::Vec3 MiriaSkill1::BlastPoint(const BaseEnemy& target) const {
  const float region = mySkill ? mySkill->region() : 0.0f;
  float offset = 0;
  // Outer lanes shift the blast sideways by half the region less 0.2, and other lanes or a missing
  // path by nothing. With region 2 the left lane gives 0.8: an enemy walking along (1, 0) has its
  // point moved by -0.8 in y, and the right lane moves it by +0.8.
  if (target.path && target.path->myLane == Map::WayPoint::LANE::LEFT) offset = region * 0.5f - 0.2f;
  if (target.path && target.path->myLane == Map::WayPoint::LANE::RIGHT) offset = 0.2f - region * 0.5f;
  const engine::Vec3 future = const_cast<BaseEnemy&>(target).GetFuturePosition(time);
  const engine::Vec3 d = target.direction();
  // The walking direction turned by -90 degrees: (x, y) -> (y, -x).
  return {future.x + d.y * offset, future.y - d.x * offset, 0};
}

void MiriaSkill1::ReadySkill1() {
  BaseEnemy* foe = enemy.Get();
  BaseHero* hero = Hero();
  if (!foe || !hero) return;
  hero->PlaySkillSound(1, -1);
  const float region = mySkill ? mySkill->region() : 0.0f;
  if (BaseEffect* effect = TakeEffect(blastEffect)) {
    effect->SetPosition(BlastPoint(*foe));
    // The scale is written only when it differs from the region.
    if (effect->transform().localScale().x != region) effect->transform().SetLocalScale(region);
    effect->Init();
  }
  if (auto* circle = TakeBullet<Bullet::DamageCircle>(damageCircle)) {
    circle->Init(mySkill ? mySkill->value() : 0.0f, region,
                 static_cast<DamageType>(mySkill ? mySkill->damage_type() : 1), AttackType::AOE, foe->Position(), hero,
                 foe, nullptr, 0, false, nullptr);
  }
  // A repeated message from the same animation finds no enemy and does nothing.
  enemy = nullptr;
}

void MiriaSkill1::HandleKill(int kills) {
  // Each kill takes one second off the full cooldown, not off what is left of it: 8 seconds with 3
  // kills gives 5, and 10 kills give 0, never less.
  const float rest = std::max((mySkill ? mySkill->cooldown() : 0.0f) - static_cast<float>(kills), 0.0f);
  // The earlier timer has to go first, since StartCooldown begins a new wait from this moment.
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(this, &BaseSkillHero::IReady);
  StartCooldown(rest);
}

bool MiriaSkill1::HandleMessage(engine::MessageId msg, const engine::MessageArg& arg) {
  static const engine::MessageId kReady("ReadySkill1");
  if (msg != kReady) return BaseSkillHero::HandleMessage(msg, arg);
  ReadySkill1();
  return true;
}

void MiriaSkill1::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("blastEffect", blastEffect);
  v.Field("damageCircle", damageCircle);
  v.Field("time", time);
}

// ---- skill 2: the mark ----

void MiriaSkill2::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  mySkill = std::dynamic_pointer_cast<LocalData::MiriaSkillData2>(data);
}

void MiriaSkill2::SetData(int level) {
  BaseSkillHero::SetData(level);
  BaseHero* hero = Hero();
  if (!hero) return;
  // Removing before adding keeps a single subscription however often the level is set; otherwise
  // each level gained would add another mark per hit. It also silences the skill when it is not
  // ready.
  hero->OnDealDamage.Remove(this, &MiriaSkill2::HandleOnDealDamage);
  // Only a learned mark marks.
  if (IsReady) hero->OnDealDamage.Add(this, &MiriaSkill2::HandleOnDealDamage);
}

void MiriaSkill2::HandleOnDealDamage(float, DamageType, AttackType, BaseUnit* attacker, BaseUnit* victim) {
  if (!victim || !mySkill) return;
  auto* mark = dynamic_cast<MagicMarkEffect*>(TakeEffect(markEffect));
  if (!mark) return;
  mark->SetData(mySkill->value(), mySkill->region(), mySkill->time(), mySkill->time_per_time(),
                static_cast<DamageType>(mySkill->damage_type()), AttackType::AOE, attacker, victim);
  mark->Init();
}

void MiriaSkill2::OnDestroy() {
  // The event must not keep a handler on a destroyed skill.
  if (BaseHero* hero = Hero()) hero->OnDealDamage.Remove(this, &MiriaSkill2::HandleOnDealDamage);
}

void MiriaSkill2::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("markEffect", markEffect);
}

// ---- skill 3: the slow after kills ----

void MiriaSkill3::SetDataAllLevel(LocalData::ISkillDataRef data) {
  BaseSkillHero::SetDataAllLevel(data);
  mySkill = std::dynamic_pointer_cast<LocalData::MiriaSkillData3>(data);
}

void MiriaSkill3::Unsubscribe() {
  BaseHero* hero = Hero();
  if (!hero) return;
  hero->OnKill.Remove(this, &MiriaSkill3::HandleOnKill);
  hero->OnDealDamage.Remove(this, &MiriaSkill3::HandleOnDealDamage);
}

void MiriaSkill3::SetData(int level) {
  BaseSkillHero::SetData(level);
  // A new level starts with no kill window open.
  killEnemy = false;
  Unsubscribe();
  BaseHero* hero = Hero();
  if (!IsReady || !hero) return;
  hero->OnKill.Add(this, &MiriaSkill3::HandleOnKill);
  hero->OnDealDamage.Add(this, &MiriaSkill3::HandleOnDealDamage);
  ratio = mySkill ? mySkill->ratio() : 0.0f;
}

// HandleOnDealDamage uses this as its gate, so hits slow only while the window after a kill is
// open.
bool MiriaSkill3::CheckCondition() { return IsReady && killEnemy; }

void MiriaSkill3::HandleOnKill(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
  // With a time of 3 seconds, kills at seconds 0 and 2 keep the window open until second 5.
  // Without a scheduler nothing clears the flag until SetData runs again.
  killEnemy = true;
  // A new kill moves the pending clearing: the window restarts.
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &MiriaSkill3::ClearKill, mySkill ? mySkill->time() : 0.0f);
}

void MiriaSkill3::HandleOnDealDamage(float, DamageType, AttackType, BaseUnit*, BaseUnit* victim) {
  // The victim of a killing blow is passed over, so no slow effect is taken for a dead unit.
  if (!victim || victim->isDead || !CheckCondition()) return;
  auto* slow = dynamic_cast<SlowEffect*>(TakeEffect(slowEffect));
  if (!slow) return;
  slow->SetSlowData(ratio, mySkill ? mySkill->value() : 0.0f, victim);
  slow->Init();
}

void MiriaSkill3::OnDestroy() { Unsubscribe(); }

void MiriaSkill3::VisitFields(engine::FieldVisitor& v) {
  BaseSkillHero::VisitFields(v);
  v.Field("slowEffect", slowEffect);
}
