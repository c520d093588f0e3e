// The base of every unit that fights: enemies, towers, soldiers, heroes and
// fighting map objects. It holds the stats (a base value and a current one),
// the status flags and nine events, and runs every hit through one chain,
// synchronously inside the call that starts it:
//   attacker OnAttack (crit roll) -> target OnGetAttacked -> target
//   OnTakeDamage (damage rule) -> attacker OnDealDamage -> on a death target
//   OnGetKilled -> attacker OnKill.
// Awake wires the chain's handlers first; subclasses call BaseUnit::Awake()
// before subscribing their own, so the chain's handler runs first on each event.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "game/units/UnitEvent.h"
#include "game/units/UnitTypes.h"

class BaseUnitData;
class DynamicEffect;
namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

class BaseUnit;
using CombatEvent = UnitEvent<float, DamageType, AttackType, BaseUnit*, BaseUnit*>;
using EffectEvent = UnitEvent<DynamicEffect*>;
using EffectEvent2 = UnitEvent<BaseUnit*, DynamicEffect*>;

class BaseUnit : public engine::Component {
 public:
  // Armour and resistance count at least this much: the rule divides by (value + 100).
  static constexpr float kLowestDefence = -99.0f;

  int id = 0;
  std::string myName;
  float maxHealth = 0, health = 0;
  float maxMoveSpeed = 0, moveSpeed = 0;
  float maxAttackSpeed = 0, attackSpeed = 0;  // seconds between attacks
  float maxArmor = 0, armor = 0;
  float maxResistance = 0, resistance = 0;
  float maxDamage = 0, minDamage = 0;
  float maxRangedDamage = 0, minRangedDamage = 0;
  float maxAttackRange = 0, attackRange = 0;
  int maxCritChance = 0, critChance = 0;  // percent
  float maxCritDamage = 0, critDamage = 0;  // percent of the damage added
  int cost = 0;
  float regenRate = 0, maxRegenRate = 0;
  float lifeSteal = 0, MaxLifeSteal = 0;
  float distanceAttack = 0.3f;
  std::vector<UnitType> myType;
  UnitSize mySize = UnitSize::TINY;
  engine::Handle<engine::Animator> myAnim;
  engine::Handle<engine::SpriteRenderer> myRenderer;
  BaseUnit* target = nullptr;
  std::vector<BaseUnit*> enemyInSight;
  std::vector<DynamicEffect*> myEffects;  // owned by the effect pool
  engine::Vec3 effectPoint{};
  engine::Vec3 effectHeadPoint{};
  bool canAttack = false;
  DamageType damageType = DamageType::PHYSICS;
  DamageType damageRangeType = DamageType::PHYSICS;
  bool isDead = false;
  float AttackAnimationSpeed = 1, MoveAnimationSpeed = 1;

  EffectEvent OnNewEffectAdded;
  EffectEvent2 OnEffectRemoved;
  CombatEvent OnAttack, OnGetAttacked, OnDealDamage, OnTakeDamage, OnGetKilled, OnKill, OnCrit;

  // The creation hook: wires the chain's handlers (once per object).
  void Awake() override;

  // Combat entry points. EventAttack rolls the crit; EventGetAttacked does
  // not; EventTakeDamage skips the dead test (heals: negative damage, no attacker).
  void EventAttack(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
  void EventGetAttacked(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
  void EventTakeDamage(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
  void EventDealDamage(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
  void EventGetKilled(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
  void EventKill(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
  void EventOnCrit(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
  void EventNewEffectAdded(DynamicEffect* e) { OnNewEffectAdded.Invoke(e); }
  void EventEffectRemoved(BaseUnit* /*unused*/, DynamicEffect* e) { OnEffectRemoved.Invoke(this, e); }

  // What such a hit would take now, changing nothing (a physical melee query still shows the splash).
  float GetDealDamage(float damage, DamageType type, AttackType attack);
  // The rule itself: damage after armour or resistance. Values below -99 count as -99.
  static float EffectiveDamage(float damage, DamageType type, float armor, float resistance, float ignoreResistance);

  virtual void HandleOnKill(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
  virtual void HandleOnGetKilled(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
  virtual void HandleOnTakeDamage(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
  virtual void HandleOnDealDamage(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
  virtual void HandleOnGetAttacked(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
  virtual void HandleOnAttack(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
  // The damage rule. A non-finite damage changes nothing.
  virtual void TakeDamage(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
  // The melee hit, called by the attack animation at its hit frame.
  virtual void Attack();
  // A new life: current stats from their bases, flags cleared. Effects are not touched.
  virtual void Init();
  virtual void OnCancelCombat() {}
  virtual void SelectUnit();
  // Where the unit will be after `time` seconds; here, where it is.
  virtual engine::Vec3 GetFuturePosition(float time);
  virtual void OnStunned() {}
  virtual void OnStunExpired() {}
  // Effect list: each removes through the effect's own OnGetRemove, from a
  // separate list, so the detaching does not disturb the walk.
  virtual void RemoveAllEffect();
  virtual void RemoveAllEffectDebuff();
  virtual void RemoveEffect(EFFECT_TYPE effectTyppe);
  virtual void RemoveAllEffectDebuff(int effectIgnoreId);
  bool CheckIsEffectBuff(const DynamicEffect* effect) const;
  virtual void SetData(const BaseUnitData* data);
  virtual std::string GetUnitTagKey() const;
  std::string GetUnitTag() const;

  void VisitFields(engine::FieldVisitor& visitor) override;
  // Animation events: "Attack" at the melee hit frame.
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;

  void Reset() { canAttack = false; }
  // Bumped when the unit takes a new form within one life, its stats set
  // afresh (the wolf rider's rider rising): a timed change made to the old
  // form is not given back to the new one.
  uint32_t form() const { return form_; }
  void BeginNewForm() { ++form_; }
  bool isStun() const { return isStun_; }
  void SetStun(bool stun);
  bool isSilent() const { return isSilent_; }
  void SetSilent(bool silent) { isSilent_ = silent; }
  bool isImportal() const { return isImportal_; }
  void SetImportal(bool immortal) { isImportal_ = immortal; }
  float ignoreResistance() const { return ignoreResistance_; }
  // Kept within 0 to 1: the share of resistance the next DIRECT_IGNORE_RESISTANCE hit ignores.
  void SetIgnoreResistance(float share);
  void SetAttackAnimationSpeed(float ratio);
  void SetMoveAnimationSpeed(float ratio);
  bool HasType(UnitType type) const;
  engine::Vec3 Position() const;
  // Moves up to `step` towards `goal` on the ground, depth following height; true once there.
  bool StepTowards(engine::Vec3 goal, float step);
  // Where a melee troop stands to fight `enemy`: on `side` of it (+1 right, -1 left), both reaches
  // apart, depth following height; `jitter` scatters the spot so troops do not stack.
  engine::Vec3 CombatPointBeside(const BaseUnit& enemy, float side, float jitter = 0) const;

 private:
  template <class Pred>
  void RemoveEffectsWhere(Pred pred);
  void HandleOnCrit(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);

  uint32_t form_ = 0;
  bool isStun_ = false;
  bool isSilent_ = false;
  bool isImportal_ = false;
  float ignoreResistance_ = 0;
  std::vector<DynamicEffect*> removing_;  // reused by the remove operations
};
