// The player's hero on the battlefield: a unit the player moves by tapping
// the ground, that fights near it on its own, rests and regenerates when left
// alone, casts one active skill on a tapped point, dies, lies in a grave and
// revives, and gains levels from the enemies dying near it.
//
// One object of seven components: this unit (state machine and decisions)
// and six modules it references (movement, attack, skill, data, animation,
// sound). Hero classes derive from BaseHero and override its virtual
// operations; they are declared in a fixed order, keep it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/hooks/HeroHudHooks.h"
#include "game/config/units/PassiveStats.h"
#include "game/foundation/events/Delegate.h"
#include "game/foundation/events/UpdateManager.h"
#include "game/heroes/base/HeroModuleBases.h"
#include "game/heroes/base/HeroTypes.h"
#include "game/units/BaseUnit.h"
#include "game/units/UnitKinds.h"

class BaseHeroData;
class BaseHeroMovementModule;
class BaseHeroAttackModule;
class BaseHeroDataModule;
namespace engine {
class Image;
}

class BaseHero : public engine::ComponentT<BaseHero, BaseUnit>,
                 public ModuleUpdateManager::IUpdatable,
                 public Gameplay::IBattleHero,
                 public Gameplay::IHeroHud,
                 public IHeroStun,
                 public IHeroSelection {
 public:
  static constexpr int kLayerAlive = 10;   // ALLY
  static constexpr int kLayerSensor = 11;  // ENEMY_ONLY
  static constexpr int kLifeStealEffect = 55;  // shown on each life-stealing hit
  static constexpr int kLayerGone = 0;     // DEFAULT
  static constexpr float kGraveDelay = 3.0f;

  MulticastDelegate<> OnHeroBeginAttack;
  MulticastDelegate<> OnHeroDealDamageAttack;
  MulticastDelegate<> OnHeroInit;
  float timeCooldownRally = 0;
  float timeRevive = 0;
  float moveSpeedFast = 0;
  float limitMoveFast = 0;
  int level = 0;
  float exp = 0;
  float exp_up_level = 0;
  engine::Color selectedColor{1, 1, 1, 1};
  engine::Handle<engine::GameObject> healthBarBg;
  engine::Handle<engine::Image> healthBar;
  engine::Handle<engine::GameObject> aura;
  engine::Handle<engine::GameObject> graveGo;
  int rebornEffect = -1;  // effect-pool id played at every Init; -1 none
  // A copy of a hero that the player does not own (Wukong's clones): its
  // death is no hero death and it gains no experience.
  bool isCopy = false;
  StateUnit myState = StateUnit::IDLE;
  float timeReviveCurrent = 0;
  float timeRandomIdleCurrent = 0;
  HeroMoveType heroMoveType = HeroMoveType::NOT_AI;
  engine::Handle<HeroSoundModuleBase> soundModule;
  engine::Handle<BaseHeroMovementModule> movementModule;
  engine::Handle<HeroAnimationModuleBase> animationModule;
  engine::Handle<BaseHeroDataModule> dataModule;
  engine::Handle<HeroSkillModuleBase> skillModule;
  engine::Handle<BaseHeroAttackModule> attackModule;
  // What the live passives read and write (copied from and back to the unit's stats).
  UnitLiveStats liveStats;

  BaseHero() = default;
  BaseHero(const BaseHero& other);

  // ---- virtual operations, in slot order ----
  void Awake() override;
  void HandleOnGetKilled(float damage, DamageType type, AttackType attack, BaseUnit* attacker,
                         BaseUnit* victim) override;
  void TakeDamage(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim) override;
  void Attack() override;
  void Init() override;
  void OnCancelCombat() override;
  void SelectUnit() override;
  engine::Vec3 GetFuturePosition(float time) override;
  std::string GetUnitTagKey() const override;
  void Start() override {}
  void OnEnable() override;
  void OnDisable() override;
  void UpdateManually() override;
  void InitHero(bool isFirst) override;
  virtual void PlaySkillSound(int skillIndex, int index);
  virtual void PlayDieSound();
  virtual void Move(engine::Vec3 position, HeroMoveType isAI);
  virtual void Dead();
  virtual void SetDetectRange(bool on);
  virtual void SetLayerHero(bool on);
  virtual void HeroAttack();
  virtual void AttackRange();
  void Skill(engine::Vec3 position) override;
  void CancelSkill() override;
  void UseAllSkillStack() override {}
  void SelectSkillHero() override {}
  void CancelSelectSkillHero() override {}
  bool CheckCanAutoSelectSkill() const override { return true; }
  virtual void PlaySkillActive(engine::Vec3 position, const std::vector<BaseUnit*>& targets);
  void SetStun(float time) override;
  void ExpireStun() override;
  virtual void SetHealth(float value, float offset);
  virtual void HandleOnHeroDealDamageAttack();

  // ---- for hero classes ----
  using BaseUnit::SetStun;
  void SetState(StateUnit state) { myState = state; }
  void SetTriggerAnim(std::string_view trigger);
  void ResetTriggerAnim(std::string_view trigger);
  void SetBoolAnim(std::string_view name, bool value);
  void SetReverseFlip();
  void ResetReadyAttack(float time);
  void SetInvokeReadyAttack();
  void SetIsAnimSkill(bool) {}
  bool CheckCanUseSkill() const { return !isSilent() && !isStun(); }
  void HandleOnSelectPosition(engine::Vec3 position) override;
  void Revive();
  void SetExpEnemyKill(BaseUnit* enemy, bool upExp);
  // The readiness callback of the attack interval.
  void OnReadyAttack();
  // Turns the hero toward a point.
  void FaceTo(engine::Vec3 position);
  // Copies the stats the live passives read into liveStats, and back.
  UnitLiveStats& PullLiveStats();
  void PushLiveStats();

  // ---- attack (the attack step and the sensor handlers) ----
  void UpdateAttack();
  void UpdateCheckAttack();
  void CheckCanListenAttack();
  void OnMeleeEnter(BaseUnit* unit);
  void OnMeleeExit(BaseUnit* unit);
  void OnRangeEnter(BaseUnit* unit);
  void OnRangeExit(BaseUnit* unit);
  bool CheckCanAttack() const;
  bool CheckMoveTarget() const;
  bool CheckIsMelleAttack() const;
  void UpdateAttackAnimationSpeed();

  // ---- state machine steps ----
  void CheckMoveToRallyPoint();
  void CheckMoveBack();
  void UpdateRally();
  void UpdateRevive();
  void HandleOnMoveComplete(engine::Vec3 position);
  void HandleOnMoveAnimationComplete();

  // Experience counts until the battle's result record is taken; the battle
  // end closes it for every hero (see HeroesBattle).
  static void SetExpClosed(bool closed) { expClosed_ = closed; }
  static bool ExpClosed() { return expClosed_; }

  // ---- the battle's and the HUD's views ----
  int Id() const override { return id; }
  float Exp() const override { return exp; }
  int Level() const override { return level; }
  void SetPosition(engine::Vec3 position) override;
  void SetActive(bool active) override;
  void BindButtons(Gameplay::HeroButton* hero, Gameplay::SkillButton* skill) override;
  std::string Icon() const override;
  float HealthFraction() const override { return maxHealth > 0 ? health / maxHealth : 0; }
  bool IsStun() const override { return isStun(); }
  bool IsSilent() const override { return isSilent(); }
  std::vector<Gameplay::SkillButtonData> GetInfoSkillsActive() const override;
  MulticastDelegate<>& OnExpChange() override { return onExpChange_; }
  MulticastDelegate<>& HeroSelected() override { return heroSelected_; }
  BaseSkillHero* GetSkillCurrent() const override;
  engine::Color SelectedColor() const override { return selectedColor; }

  Gameplay::HeroButton* HeroButtonUI() const;
  Gameplay::SkillButton* SkillButtonUI() const;
  bool HasStunWatchdog() const;

  void VisitFields(engine::FieldVisitor& visitor) override;
  // Animation events: "Attack" (melee hit), "AttackRange" (ranged release).
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;

 protected:
  engine::Routine IETimeOutStun(float time);
  void ShowGrave();
  void PlaySound(SoundType type, int index = -1);

 private:
  MulticastDelegate<> onExpChange_;
  MulticastDelegate<> heroSelected_;
  engine::RoutineId stunWatchdog_ = 0;
  bool initialised_ = false;
  static inline bool expClosed_ = false;
};
