/*
 * Runs a mage tower whose mage fires pairs of light balls, opens space holes and summons a dragon
 * that fights as a unit of its own. The temple passes skill levels and the rally point down; the
 * mage and the dragon decide in UpdateManually, set animator triggers, and act when the matching
 * message or a scheduled callback arrives. One dragon object is made per mage and reused for later
 * summons, with temple and mage both holding a handle to it. Skill slot 0 is the summon, slot 1
 * the space hole.
 */
#include "game/towers/druid/DruidTemple.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/battle/map/TowerPointController.h"
#include "game/battle/map/WayPoint.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/towers/TowerHooks.h"
#include "game/towers/skills/TroopSkills.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/enemies/EnemyParts.h"

namespace {
Invoke::IInvoke* Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }

void PlayClip(const std::string& path) {
  engine::Engine* engine = GameEngine::TryGet();
  if (path.empty() || !engine || !SoundManager::Instance) return;
  SoundManager::Instance->PlaySound(engine->resources().LoadClip(path));
}

void Trigger(engine::Handle<engine::Animator>& anim, const char* name) {
  if (auto* a = anim.Get()) a->SetTrigger(name);
}

void ResetTrigger(engine::Handle<engine::Animator>& anim, const char* name) {
  if (auto* a = anim.Get()) a->ResetTrigger(name);
}

// The initializer is positional: reordering the values or the fields of Stats would silently mix
// up, say, armor and resistance.
MageDragon::Stats StatsAt(const Skill::SummonDragonSkill& s, int l) {
  using Skill::BaseSkill;
  return {BaseSkill::At(s.hp, l),         BaseSkill::At(s.damage, l),        BaseSkill::At(s.armor, l),
          BaseSkill::At(s.resistance, l), BaseSkill::At(s.moveSpeed, l),     BaseSkill::At(s.atkSpeed, l),
          BaseSkill::At(s.burnDamage, l), BaseSkill::At(s.skillDuration, l), BaseSkill::At(s.skillCooldown, l)};
}
}  // namespace

// ---- DruidTemple ----

VoodooMaster* DruidTemple::Voodoo() const { return dynamic_cast<VoodooMaster*>(myMage.Get()); }

void DruidTemple::SubInitTower() {
  // SummonDragon reads the rally point and the parent object through this pointer; without it the
  // dragon would rally to the mage's own position.
  if (VoodooMaster* voodoo = Voodoo()) voodoo->myTemple = this;
  MageTower::SubInitTower();
  if (myPoint) druidRallyModule.Rally(myPoint->defaultPos);
}

void DruidTemple::OnUpgradeSkill(int slot) {
  if (!RaiseSkillLevel(slot)) return;
  VoodooMaster* voodoo = Voodoo();
  if (!voodoo) return;
  // The level has to reach the mage first, since OnDragonLevelUp reads it from there to pick the
  // dragon's stats.
  if (static_cast<size_t>(slot) < voodoo->mySkill.size())
    voodoo->mySkill[static_cast<size_t>(slot)].level = SlotLevel(slot);
  if (slot == 0) voodoo->OnDragonLevelUp();
}

void DruidTemple::OnInactive() {
  MageTower::OnInactive();
  // The dragon is not a child of the temple, so it has to be put away explicitly. The handles
  // stay, and the next summon reuses the same object.
  if (MageDragon* dragon = myDragon.Get()) dragon->OnInactive();
  druidRallyModule.Reset();
}

void DruidTemple::HandleOnRallyDone(engine::Vec3 point, bool isSuccess) {
  if (!isSuccess) return;
  druidRallyModule.Rally(point);
  if (MageDragon* dragon = myDragon.Get()) dragon->Rally(druidRallyModule.rallyPoint);
}

void DruidTemple::HandleOnRallyCancel() {
  EventManager::RallyDone.Remove(this, &DruidTemple::HandleOnRallyDone);
  EventManager::UIStateChanged.Remove(this, &DruidTemple::HandleOnRallyCancel);
}

// ---- VoodooMaster ----

void VoodooMaster::Awake() {
  Mage::Awake();
  ResolveSkills();
}

void VoodooMaster::ResolveSkills() {
  if (skillsResolved_) return;
  skillsResolved_ = true;
  mySkill.resize(skillNames.size());
  for (size_t i = 0; i < skillNames.size(); ++i)
    if (!mySkill[i].skill) mySkill[i].skill = Skill::TowerSkillCatalog::Find(skillNames[i]);
}

void VoodooMaster::Init() {
  Mage::Init();
  ResolveSkills();
  isTargetFly = false;
  for (Skill::Skills& slot : mySkill) {
    slot.isReady = true;
    // Below 0 means not learned: the space hole needs a level of at least 0 to be cast.
    slot.level = -1;
  }
}

void VoodooMaster::OnDetectEnemyInRange(BaseUnit* unit) {
  if (!unit) return;
  const bool hadTarget = target != nullptr;
  Mage::OnDetectEnemyInRange(unit);
  // Compared with the state before the call, so the flag is read from the unit only when it has
  // just become the target.
  if (!hadTarget && target == unit) isTargetFly = unit->HasType(UnitType::FLY);
}

void VoodooMaster::UpdateManually() {
  if (AIState != TowerAIState::ATTACK || !canAttack || isStun() || !target) return;
  Invoke::IInvoke* invoke = Scheduler();
  if (!isSilent() && mySkill.size() > 1) {
    // Follows the target on each update that gets this far. Updates without a target return
    // earlier, so a hole still being cast keeps the last one.
    tempTarget = target;
    Skill::Skills& hole = mySkill[1];
    if (hole.isReady && hole.level >= 0 && !isTargetFly) {
      hole.isReady = false;
      if (invoke) invoke->Invoke(this, &VoodooMaster::SpaceHoleReady, hole.Cooldown());
      // Holds back the normal shot for one attack interval; this update then ends at the check
      // below and the cast animation is not overridden by an attack.
      readyToAttack = false;
      if (invoke) invoke->Invoke(this, &Mage::ReadyToAttack, attackSpeed);
      ResetTrigger(myAnim, "attack");
      Trigger(myAnim, "timegate");
    }
  }
  if (!readyToAttack) return;
  readyToAttack = false;
  tempTarget = target;
  if (SoundManager::Instance) SoundManager::Instance->PlayMageCast();
  const engine::Vec3 from = Position(), to = target->Position();
  // Degrees from the mage to the target, between -180 and 180: 0 is right, 90 up; a target one
  // left and one up gives 135.
  if (auto* anim = myAnim.Get())
    anim->SetFloat("angle", std::atan2(to.y - from.y, to.x - from.x) * 180.0f / std::numbers::pi_v<float>);
  Trigger(myAnim, "attack");
  if (invoke) invoke->Invoke(this, &Mage::ReadyToAttack, attackSpeed);
}

void VoodooMaster::Attack() {
  BaseUnit* t = tempTarget.Get();
  ITowerShots* shots = TowerHooks::shots;
  if (!t || !shots) return;
  // Damage is drawn once and split, so both balls carry the same share: a draw of 40 gives 20
  // each.
  const float half = DrawDamage() * 0.5f;
  const engine::Vec3 from = FirePosition();
  shots->LightBall(myLightBall, from, half, -1, this, t);
  shots->LightBall(myLightBall, from, half, 1, this, t);
}

// Shifts the hole sideways from an enemy on an outer lane, perpendicular to its walking direction.
// On the LEFT lane an enemy heading along (1, 0) gives (0, -1), its right-hand side; on a lane
// neither LEFT nor MID the result is (0, 1). A unit that is no enemy, has no path or walks the
// middle gets its own position.
engine::Vec3 VoodooMaster::SpaceHolePoint(const BaseUnit& unit) {
  const engine::Vec3 at = unit.Position();
  const auto* enemy = dynamic_cast<const BaseEnemy*>(&unit);
  const Map::WayPoint::LANE lane = enemy && enemy->path ? enemy->path->myLane : Map::WayPoint::LANE::MID;
  if (lane == Map::WayPoint::LANE::MID || !enemy) return at;
  const engine::Vec3 d = enemy->direction();
  engine::Vec3 o = lane == Map::WayPoint::LANE::LEFT ? engine::Vec3{d.y, -d.x, 0} : engine::Vec3{-d.y, d.x, 0};
  const float length = std::hypot(o.x, o.y);
  // A standing enemy has no direction to turn; returning here also avoids dividing by zero.
  if (length <= 0) return at;
  o = {o.x / length * kHoleOffset, o.y / length * kHoleOffset, 0};
  return {at.x + o.x, at.y + o.y, at.z + o.y / 10};
}

void VoodooMaster::SetSpaceHole() {
  if (SoundManager::Instance) SoundManager::Instance->PlayMageCast();
  BaseUnit* t = tempTarget.Get();
  auto* skill = mySkill.size() > 1 ? dynamic_cast<Skill::SpaceHoleSkill*>(mySkill[1].skill) : nullptr;
  ITowerShots* shots = TowerHooks::shots;
  if (!t || t->isDead || !dynamic_cast<BaseEnemy*>(t) || !skill || !shots) return;
  shots->SpaceHole(mySpaceHole, SpaceHolePoint(*t), Skill::BaseSkill::At(skill->duration, mySkill[1].level));
}

void VoodooMaster::SpaceHoleReady() {
  if (mySkill.size() > 1) mySkill[1].isReady = true;
}

void VoodooMaster::OnDragonLevelUp() {
  MageDragon* dragon = myDragon.Get();
  if (!dragon || !dragon->gameObject().activeSelf()) {
    StartSummonDragon();
    return;
  }
  // A dead dragon waiting to be cleared keeps its body: the summon rules
  // bring it back at the new level, which an upgrade now would forestall.
  if (dragon->isDead) return;
  auto* skill = mySkill.empty() ? nullptr : dynamic_cast<Skill::SummonDragonSkill*>(mySkill[0].skill);
  if (skill) dragon->OnUpgrade(StatsAt(*skill, mySkill[0].level));
}

void VoodooMaster::StartSummonDragon() {
  Invoke::IInvoke* invoke = Scheduler();
  readyToAttack = false;
  if (invoke) invoke->Invoke(this, &Mage::ReadyToAttack, attackSpeed);
  ResetTrigger(myAnim, "attack");
  Trigger(myAnim, "summon");
  if (!mySkill.empty()) {
    // The cooldown runs from the start of the summon, not from the dragon's death, so it may end
    // while the dragon still lives.
    mySkill[0].isReady = false;
    if (invoke) invoke->Invoke(this, &VoodooMaster::ReadyToSummon, mySkill[0].Cooldown());
  }
  if (invoke) invoke->Invoke(this, &VoodooMaster::SummonDragon, kSummonDelay);
}

void VoodooMaster::SummonDragon() {
  if (SoundManager::Instance) SoundManager::Instance->PlayMageCast();
  auto* skill = mySkill.empty() ? nullptr : dynamic_cast<Skill::SummonDragonSkill*>(mySkill[0].skill);
  if (!skill) return;
  MageDragon* dragon = myDragon.Get();
  if (!dragon) {
    engine::Engine& e = engine();
    engine::GameObject* tmpl = e.templates().Exists(myDragonSample) ? e.templates().Load(myDragonSample) : nullptr;
    if (!tmpl || !tmpl->GetComponent<MageDragon>()) {
      Log::Error("[Tower] voodoo master " + gameObject().name() + " has no dragon template \"" + myDragonSample +
                 "\"; no dragon is summoned");
      return;
    }
    engine::GameObject* holder = myTemple ? myTemple->gameObject().parent() : nullptr;
    engine::GameObject& made = e.Instantiate(*tmpl, holder);
    made.SetActive(false);
    dragon = made.GetComponent<MageDragon>();
    myDragon = dragon;
    if (myTemple) myTemple->myDragon = dragon;
    // Subscribed once at creation; a reused dragon would otherwise report each death several
    // times.
    dragon->OnGetKilled.Add(this, &VoodooMaster::HandleOnDragonGetKilled);
  }
  dragon->transform().SetPosition(FirePosition());
  dragon->gameObject().SetActive(true);
  // EGG has to be set before Rally: a dragon put away while idle or fighting would still be in
  // that state, and Rally would send it to MOVE instead of letting it hatch.
  dragon->SetAIState(MageDragon::AI_STATE::EGG);
  dragon->Rally(myTemple ? myTemple->druidRallyModule.rallyPoint : Position());
  dragon->Init(StatsAt(*skill, mySkill[0].level));
}

void VoodooMaster::HandleOnDragonGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
  // Two paths lead to the next summon. If the cooldown is over at the time of death, this one
  // starts it after kResummonDelay; if not, ReadyToSummon finds the dragon dead when the cooldown
  // ends and starts it there.
  if (mySkill.empty() || !mySkill[0].isReady) return;
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &VoodooMaster::StartSummonDragon, kResummonDelay);
}

void VoodooMaster::ReadyToSummon() {
  // Stays true while the dragon lives, which is what HandleOnDragonGetKilled checks;
  // StartSummonDragon clears it again.
  if (!mySkill.empty()) mySkill[0].isReady = true;
  MageDragon* dragon = myDragon.Get();
  if (!dragon || dragon->isDead) StartSummonDragon();
}

bool VoodooMaster::HandleMessage(engine::MessageId id, const engine::MessageArg& arg) {
  static const engine::MessageId kHole("SetSpaceHole");
  if (id != kHole) return Mage::HandleMessage(id, arg);
  SetSpaceHole();
  return true;
}

void VoodooMaster::VisitFields(engine::FieldVisitor& v) {
  Mage::VisitFields(v);
  v.Field("myLightBall", myLightBall);
  v.Field("mySkill", skillNames);
  v.Field("myDragonSample", myDragonSample);
  v.Field("mySpaceHole", mySpaceHole);
}

// ---- MageDragon ----

MageDragon::MageDragon(const MageDragon& other)
    : engine::ComponentT<MageDragon, BaseUnit>(other),
      myFireBall(other.myFireBall),
      myFire(other.myFire),
      myRange(other.myRange),
      firePoint(other.firePoint),
      healthBarModule(other.healthBarModule),
      hatchSound(other.hatchSound),
      attackSound(other.attackSound) {}

void MageDragon::Start() {
  if (!streamTaken_) {
    streamTaken_ = true;
    // The flag keeps this to one stream per dragon. It may be null, so each use of currentFire is
    // checked.
    currentFire = TowerHooks::shots ? TowerHooks::shots->FireStream(myFire) : nullptr;
    if (!currentFire) Log::Warning("[Tower] dragon " + gameObject().name() + " has no fire stream; it only shoots");
  }
  dragonRallyModule.id = 3;
}

void MageDragon::OnEnable() { ModuleUpdateManager::UpdateManager::Instance().Register(this); }

void MageDragon::OnDisable() {
  ModuleUpdateManager::UpdateManager::Instance().Unregister(this);
  // Drops pending callbacks such as SkillReady and WaitToRegen; Init sets their flags back to true
  // at the next summon, so none of them stays stuck.
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(this);
}

void MageDragon::ApplyStats(const Stats& s) {
  maxHealth = s.hp;
  minRangedDamage = maxRangedDamage = s.damage;
  maxArmor = s.armor;
  maxResistance = s.resist;
  maxMoveSpeed = s.moveSpeed;
  maxAttackSpeed = s.attackSpeed;
  skillDPS = s.skillDPS;
  skillTime = s.skillTime;
  skillCooldown = s.skillCooldown;
}

void MageDragon::Init(const Stats& stats) {
  // A dragon summoned again before its old body was cleared would otherwise be hidden by the
  // leftover PushDragon.
  if (auto* invoke = Scheduler()) invoke->CancelInvoke(this, &MageDragon::PushDragon);
  ResetTrigger(myAnim, "born");
  dragonRallyModule.id = 3;
  ApplyStats(stats);
  isSkillReady = true;
  BaseUnit::Init();
  canAttack = true;
  target = nullptr;
  tempTarget = nullptr;
  readyToAttack = canRegen = true;
  hatching_ = false;
  if (auto* bar = healthBarModule.Get()) bar->Hide();
}

// Leaves state_ and the skill cooldown alone, so a dragon in flight or in mid-cast goes on at the
// new level. A dead one is refused and keeps its old stats.
bool MageDragon::OnUpgrade(const Stats& stats) {
  if (isDead) return false;
  RemoveAllEffect();
  myEffects.clear();
  ApplyStats(stats);
  BaseUnit::Init();
  canAttack = true;
  return true;
}

void MageDragon::SetSightLayer(int layer) {
  if (Unit::range* sensor = myRange.Get()) sensor->gameObject().SetLayer(layer);
}

// Clears the list together with the sensor layer, since OnEnemyGetOutRange ignores reports outside
// ATTACK and stale units would stay in it.
void MageDragon::Blind() {
  SetSightLayer(kOffLayer);
  enemyInSight.clear();
  target = nullptr;
}

void MageDragon::FaceTowards(engine::Vec3 point) {
  if (auto* anim = myAnim.Get()) anim->SetBool("left", point.x - Position().x < 0);
}

void MageDragon::SetAIState(AI_STATE next) {
  // Checks the old state before it is overwritten, so the fire stops whichever way the cast ends:
  // time up, silence, a new rally point or death.
  if (state_ == AI_STATE::SKILL && currentFire) currentFire->Stop();
  state_ = next;
  Invoke::IInvoke* invoke = Scheduler();
  switch (next) {
    case AI_STATE::EGG:
      gameObject().SetLayer(kOffLayer);
      Blind();
      hatching_ = false;
      Trigger(myAnim, "preborn");
      break;
    case AI_STATE::IDLE:
      SetSightLayer(kSightLayer);
      // First tick after kRegenPause, then one each second; Regenation cancels itself once the
      // state is no longer IDLE.
      if (invoke) invoke->InvokeRepeating(this, &MageDragon::Regenation, kRegenPause, 1);
      Trigger(myAnim, "idle");
      break;
    case AI_STATE::MOVE:
      Blind();
      FaceTowards(dragonRallyModule.rallyPoint);
      Trigger(myAnim, "idle");
      break;
    case AI_STATE::ATTACK:
      break;
    case AI_STATE::SKILL:
      Blind();
      Trigger(myAnim, "cast");
      break;
    case AI_STATE::DIE:
      gameObject().SetLayer(kOffLayer);
      Blind();
      if (invoke) invoke->CancelInvoke(this);
      Trigger(myAnim, "die");
      break;
  }
}

void MageDragon::Regenation() {
  if (state_ != AI_STATE::IDLE) {
    if (auto* invoke = Scheduler()) invoke->CancelInvoke(this, &MageDragon::Regenation);
    return;
  }
  // Healing is sent as negative damage, which TakeDamage does not count as a hit, so it does not
  // pause itself.
  if (canRegen) EventGetAttacked(-regenRate, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, this);
}

engine::Vec3 MageDragon::FirePosition() const {
  const engine::GameObject* fire = firePoint.Get();
  return fire ? fire->transform().position() : Position();
}

bool MageDragon::Fly() {
  return StepTowards(dragonRallyModule.rallyPoint, moveSpeed * GameEngine::Get().time().deltaTime());
}

void MageDragon::UpdateManually() {
  switch (state_) {
    case AI_STATE::EGG:
      // The egg flies first; hatching_ limits the trigger to one, as the state stays EGG until the
      // Hatch message.
      if (!hatching_ && Fly()) {
        hatching_ = true;
        Trigger(myAnim, "born");
      }
      break;
    case AI_STATE::MOVE:
      if (!isStun() && Fly()) SetAIState(AI_STATE::IDLE);
      break;
    case AI_STATE::ATTACK: {
      if (isStun() || !canAttack || !readyToAttack || !target) break;
      tempTarget = target;
      FaceTowards(target->Position());
      if (isSkillReady && !isTargetFly) {
        // Saved now, because entering SKILL blinds the dragon and clears the target before
        // CastSkill runs.
        skillPos = target->Position();
        StartCastSkill();
        break;
      }
      Trigger(myAnim, "attack");
      readyToAttack = false;
      if (auto* invoke = Scheduler()) invoke->Invoke(this, &MageDragon::ReadyToAttack, attackSpeed);
      break;
    }
    case AI_STATE::SKILL:
      if (isSilent()) SetAIState(AI_STATE::IDLE);
      break;
    case AI_STATE::IDLE:
    case AI_STATE::DIE:
      break;
  }
}

void MageDragon::OnDetectEnemyInRange(BaseUnit* unit) {
  // Only a watching dragon takes targets; a sight report of the step before it looked away counts for nothing.
  if (!unit || (state_ != AI_STATE::IDLE && state_ != AI_STATE::ATTACK)) return;
  if (std::find(enemyInSight.begin(), enemyInSight.end(), unit) == enemyInSight.end()) enemyInSight.push_back(unit);
  if (target) return;
  target = unit;
  isTargetFly = unit->HasType(UnitType::FLY);
  SetAIState(AI_STATE::ATTACK);
}

void MageDragon::OnEnemyGetOutRange(BaseUnit* unit) {
  // In the other states the list is already empty: Blind cleared it, or an idle dragon has seen no
  // one yet.
  if (state_ != AI_STATE::ATTACK) return;
  enemyInSight.erase(std::remove(enemyInSight.begin(), enemyInSight.end(), unit), enemyInSight.end());
  if (unit != target) return;
  target = enemyInSight.empty() ? nullptr : enemyInSight.front();
  if (!target) SetAIState(AI_STATE::IDLE);
}

void MageDragon::StartCastSkill() {
  ResetTrigger(myAnim, "idle");
  SetAIState(AI_STATE::SKILL);
  isSkillReady = false;
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &MageDragon::SkillReady, skillCooldown);
}

void MageDragon::CastSkill() {
  // Silence or a rally may have ended the cast before the message came.
  if (state_ != AI_STATE::SKILL) return;
  if (currentFire) currentFire->Start(skillDPS, FirePosition(), skillPos);
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &MageDragon::StopCastSkill, skillTime);
}

void MageDragon::StopCastSkill() {
  // The callback may arrive after silence or a rally has ended the cast; outside SKILL it changes
  // nothing. MOVE leads back to IDLE on arrival, which turns the sight on again.
  if (state_ == AI_STATE::SKILL) SetAIState(AI_STATE::MOVE);
}

void MageDragon::Hatch() {
  if (state_ != AI_STATE::EGG) return;
  PlayClip(hatchSound);
  gameObject().SetLayer(kBodyLayer);
  SetAIState(AI_STATE::IDLE);
}

void MageDragon::Attack() {
  if (!attackSound.empty())
    PlayClip(attackSound[static_cast<size_t>(RandomUtils::Range(0, static_cast<int>(attackSound.size())))]);
  BaseUnit* t = tempTarget.Get();
  if (ITowerShots* shots = TowerHooks::shots; shots && t)
    shots->MagicBall(myFireBall, FirePosition(), minRangedDamage, this, t);
}

void MageDragon::TakeDamage(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim) {
  BaseUnit::TakeDamage(damage, type, attack, attacker, victim);
  if (auto* bar = healthBarModule.Get()) bar->SetMinionHp(health, maxHealth);
  if (damage >= 0) {
    canRegen = false;
    if (auto* invoke = Scheduler()) invoke->Invoke(this, &MageDragon::WaitToRegen, kRegenPause);
  }
}

void MageDragon::HandleOnGetKilled(float damage, DamageType type, AttackType attack, BaseUnit* attacker,
                                   BaseUnit* victim) {
  BaseUnit::HandleOnGetKilled(damage, type, attack, attacker, victim);
  SetAIState(AI_STATE::DIE);
  // Comes after SetAIState, because entering DIE cancels the dragon's callbacks and would take
  // this one with them.
  if (auto* invoke = Scheduler()) invoke->Invoke(this, &MageDragon::PushDragon, kPushAfter);
}

void MageDragon::PushDragon() { gameObject().SetActive(false); }

void MageDragon::Rally(engine::Vec3 point) {
  dragonRallyModule.id = 3;
  dragonRallyModule.Rally(point);
  // Leaving SKILL this way cuts the cast short. An egg needs no change, as Fly reads the new point
  // on its next step; a dead dragon just keeps it.
  switch (state_) {
    case AI_STATE::IDLE:
    case AI_STATE::ATTACK:
    case AI_STATE::SKILL:
      SetAIState(AI_STATE::MOVE);
      break;
    case AI_STATE::MOVE:
      Blind();
      ResetTrigger(myAnim, "idle");
      FaceTowards(dragonRallyModule.rallyPoint);
      Trigger(myAnim, "idle");
      break;
    case AI_STATE::EGG:
    case AI_STATE::DIE:
      break;
  }
}

void MageDragon::OnInactive() {
  if (currentFire) currentFire->Deactivate();
  RemoveAllEffect();
  myEffects.clear();
  // Goes through OnDisable, which drops the timers and the update registration.
  gameObject().SetActive(false);
}

std::string MageDragon::GetUnitTagKey() const { return "tower/dragon_tag_" + std::to_string(id); }

bool MageDragon::HandleMessage(engine::MessageId id, const engine::MessageArg& arg) {
  static const engine::MessageId kHatch("Hatch"), kCast("CastSkill");
  if (id == kHatch)
    Hatch();
  else if (id == kCast)
    CastSkill();
  else
    return BaseUnit::HandleMessage(id, arg);
  return true;
}

void MageDragon::VisitFields(engine::FieldVisitor& v) {
  BaseUnit::VisitFields(v);
  v.Field("myFireBall", myFireBall);
  v.Field("myFire", myFire);
  v.Field("myRange", myRange);
  v.Field("firePoint", firePoint);
  v.Field("healthBarModule", healthBarModule);
  v.Field("regenRate", maxRegenRate);
  v.Field("hatchSound", hatchSound);
  v.Field("attackSound", attackSound);
}
