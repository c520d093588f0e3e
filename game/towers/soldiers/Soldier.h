// A barracks soldier: walks to its place at its tower's rally point, waits
// there (turning now and then, regenerating), takes on ground enemies that
// come into its sight - as the blocker that stops one on the lane, or from
// behind when someone else holds it - dies under their blows and is cleared
// away 3 s later so that its barracks trains a replacement. Its sight meets
// nothing (layer 0) while it walks or lies dead; a sight switched back on
// reports every enemy inside anew, and one switched off reports them leaving,
// which is how a rally or a death releases the enemies it fought.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector.h"
#include "game/foundation/events/UpdateManager.h"
#include "game/towers/skills/BaseSkill.h"
#include "game/units/BaseUnit.h"
#include "game/units/UnitKinds.h"
#include "game/units/sensors/RangeUnit.h"

class BarrackTower;
class BaseUnitData;
class HealthBarModule;

// A soldier's slot and its own place: three slots around the rally point.
struct SoldierRallyModule {
  static constexpr engine::Vec3 FIRST_DIFF{-0.433f, 0.25f, 0.025f};
  static constexpr engine::Vec3 SECOND_DIFF{0.433f, 0.25f, 0.025f};
  static constexpr engine::Vec3 THIRD_DIFF{0, -0.3f, -0.03f};
  int id = 0;
  engine::Vec3 rallyPoint;
  // The slot's place at `point`; a slot past the three stands on the point itself.
  void Rally(engine::Vec3 point);
};

class Soldier : public engine::ComponentT<Soldier, BaseUnit>,
                public Unit::HasRangeUnit,
                public ModuleUpdateManager::IUpdatable,
                public ISoldierUnit {
 public:
  enum class AI_STATE { NONE = 0, RALLY = 1, ATTACK = 2, DIE = 3 };
  static constexpr int kBodyLayer = 10, kHitBodyLayer = 15, kSightLayer = 11, kOffLayer = 0;
  static constexpr int kLifeStealEffect = 55;
  static constexpr float kClearAfter = 3, kRegenPause = 2;

  BarrackTower* myOffice = nullptr;
  engine::Handle<Unit::range> myDetectRange;
  engine::Handle<HealthBarModule> healthBarModule;
  engine::Handle<engine::GameObject> myBody;  // the hit body (UnitBody) child
  bool secondaryTarget = false;
  SoldierRallyModule soldierRallyModule;
  bool closeToAttack = false;
  bool readyToAttack = true;
  bool canRegen = true;
  std::vector<Skill::Skills> myOwnSkill;
  std::vector<std::string> skillNames;  // the slots' skill objects in the skill holder
  engine::Vec3 combatPoint;
  engine::Vec3 direction;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void Init(BarrackTower* office, engine::Vec3 firstPos, int variation);
  void SetNewRallyPoint(engine::Vec3 point, bool isRallyFromTower);
  void ReturnToRallyPoint();
  void OnUpgradeFrom(Soldier& old);
  // A blocker lets its enemy go.
  void OnSell();
  // The template's stats from a barracks row at a research level; nothing without a row.
  void InitBaseTowerData(BaseUnitData* row, int levelUpgrade);

  AI_STATE myState() const { return tempAIState; }
  void SetState(AI_STATE state);

  void OnDetectEnemyInRange(BaseUnit* unit) override;
  void OnEnemyGetOutRange(BaseUnit* unit) override;
  void UpdateManually() override;
  virtual bool CheckSkillCondition(int id) const;
  // Not ready for the slot's cooldown; the wait belongs to the soldier and ends when it is pooled.
  void StartCooldown(int slot);

  void HandleOnGetKilled(float damage, DamageType type, AttackType attack, BaseUnit* attacker,
                         BaseUnit* victim) override;
  void HandleOnAttack(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim) override;
  void HandleOnDealDamage(float damage, DamageType type, AttackType attack, BaseUnit* attacker,
                          BaseUnit* victim) override;
  void TakeDamage(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim) override;
  void Attack() override;
  void OnCancelCombat() override;
  void OnStunned() override;
  void OnStunExpired() override;

  // Scheduler callbacks.
  void ReadyToAttack() { readyToAttack = true; }
  void Regenation();
  void WaitToRegen() { canRegen = true; }
  void TurnAround();
  void PushSoldier();

  // Animation events.
  void CastSkill(int slot, bool berserk);
  void Flip();
  void StopAttack();
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;

  bool mirrored() const { return mirrored_; }
  void VisitFields(engine::FieldVisitor& visitor) override;
  // Fills the slots' skill objects from skillNames (once).
  void ResolveSkills();

 protected:
  void ChallengeEnemy(BaseUnit* enemy);
  void EngageEnemy(BaseUnit* enemy);
  void Face(engine::Vec3 towards);
  void SetSightLayer(int layer);
  void SetBodyLayers(bool alive);
  // Moves toward `goal` by a frame's step; true on arrival (snapped).
  bool MoveTowards(engine::Vec3 goal);

  engine::Routine Cooldown(int slot, float seconds);
  void Trigger(const std::string& name);
  void PlayAttackSound();

 private:
  AI_STATE tempAIState = AI_STATE::RALLY;
  bool mirrored_ = false;
  bool skillsResolved_ = false;
};

// The elf barracks' warrior: half-strength normal hits, a bleeding strike.
class ElfWarrior : public engine::ComponentT<ElfWarrior, Soldier> {
 public:
  static constexpr int kBleedEffect = 36;
  void Attack() override;
  void BleedAttack();
  std::string GetUnitTagKey() const override;
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
};
