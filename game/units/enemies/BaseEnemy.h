// Every enemy of a battle: handed out by the enemy pool with its row's stats,
// put on a lane with Init(lane), then walked point by point by the battle
// update loop. A hero or troop that challenges it makes it stop and fight. At
// the lane's last point it costs lives (EnemyPassGate); killed, it pays
// (UnitKillAnEnemy). Either way it goes back to the pool after a short delay.
#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/map/WayPoint.h"
#include "game/foundation/events/UpdateManager.h"
#include "game/config/units/SkillTables.h"
#include "game/units/BaseUnit.h"
#include "game/units/enemies/EnemyParts.h"

class BaseSkillEnemy;

class BaseEnemy : public engine::ComponentT<BaseEnemy, BaseUnit>,
                  public ModuleUpdateManager::IUpdatable,
                  public Gameplay::IBattleEnemy {
 public:
  enum class AI_STATE { NONE = 0, MOVE = 1, ATTACK = 2, DIE = 3 };
  static constexpr int kLayerAlive = 8;
  static constexpr int kLayerGone = 0;

  int goldDrop = 0;
  int expGain = 0;
  int gemDrop = 0;
  int chanceDropGem = 0;
  const Map::WayPoint* path = nullptr;  // the map's lane, which outlives the enemy
  int gate = 0;
  int currentPoint = 0;
  int nextPoint = 0;
  bool isAnim = false;
  engine::AnimatorStateInfo infoAnim;
  bool isReverseMove = false;
  AI_STATE AIState = AI_STATE::NONE;
  bool readyToAttack = false;
  // The skill components of the object, in component order (found when it wakes).
  std::vector<BaseSkillEnemy*> skills;
  EnemySounds AttackSound, TakeDamageSound, DieSound, SkillSound, SpawnSound;
  engine::Handle<HealthBarModule> healthBarModule;

  float StatIncrease() const { return statIncrease_; }
  float MoveSpeedIncrease() const { return moveSpeedIncrease_; }
  engine::Vec3 direction() const { return direction_; }
  // Also picks the walking animation and the facing (the sprites face left).
  virtual void SetDirection(engine::Vec3 value);
  // Turns to face that way without touching the walking animation.
  void SetFacing(engine::Vec3 unit);
  void FaceTowards(int index);
  bool IsMirrored() const { return mirrored_; }

  // The battle's view.
  int Id() const override { return id; }
  int Cost() const override { return cost; }
  int GoldDrop() const override { return goldDrop; }
  int GemDrop() const override { return gemDrop; }
  int ChanceDropGem() const override { return chanceDropGem; }
  engine::Vec3 Position() const override { return BaseUnit::Position(); }
  engine::Vec3 EffectPoint() const override { return effectPoint; }
  void SetGate(int value) override { gate = value; }
  // On the lane's first point, walking; the lane needs two points at least.
  void Init(const Map::WayPoint& lane) override;
  using BaseUnit::Init;

  // An enemy row (logged and ignored otherwise), then the skills' rows.
  void SetData(const BaseUnitData* data) override;
  // Scales the row's stats; applied right after SetData, so it never compounds.
  void SetUpgradeData(float increase, float moveSpeedIncrease);
  // The i-th row to the i-th skill; a skill without a row is not ready.
  template <class Row>
  void SetSkillData(const std::vector<Row>& rows) {
    for (size_t i = 0; i < skills.size(); ++i) SetSkillRow(i, i < rows.size() ? &rows[i] : nullptr);
  }
  // Ready to attack, may attack, not stunned, silenced or in a special animation.
  bool CheckCanUseSkill() const;
  // The first ACTIVE skill whose condition holds, or null.
  BaseSkillEnemy* GetSkillActiveReady() const;
  void SetTrigger(std::string_view name);

  virtual void GetChallenged(BaseUnit* challenger);
  void OnTargetComeClose(BaseUnit*) { canAttack = true; }
  void OnCancelCombat() override;
  virtual void UpdateAIState();
  void UpdateManually() override;
  virtual void ReadyToAttack() {
    readyToAttack = true;
    isAnim = false;
  }
  void SetReadyAttack(float time);
  virtual void SetIsAnim(int value) { isAnim = value > 0; }
  void SetReverseMove(bool isReverse);
  void SetPath(const Map::WayPoint& lane) { path = &lane; }
  void ResetAnimMove();
  // Caches the animator's current state (the walk waits for a walking clip).
  void RefreshAnimState();
  engine::Vec3 GetFuturePosition(float time) override;
  // The share of the lane already walked.
  float GetProgress() const;
  void PushEnemy();
  virtual void ShowHealthBar();
  virtual void PlayAttackSound();
  void PlaySkillSound(int index);
  virtual void PlayDieSound();
  virtual void PlayTakeDamageSound();
  virtual void PlaySpawnSound();

  // Placing on a lane near a point (summons): `progress` is the share of the
  // segment from point `current` to the next, give or take `progressRate`.
  engine::Vec3 GetRandomPoint(int current, float progress, float progressRate) const;
  void FindPoint(int current, float progress, float progressRate);
  void UpdateRandomPoint(int current, engine::Vec3 position);
  // Prepares a new template's references: parts from the object and its
  // children, everything else cleared. No battle code calls it.
  void SetReferentNewEnemy();
  void TakeDamage(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim) override;
  void VisitFields(engine::FieldVisitor& visitor) override;
  // Animation events: "SetIsAnim" (1 while a special animation plays), then the unit's own.
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  std::string GetUnitTagKey() const override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void HandleOnGetKilled(float damage, DamageType type, AttackType attack, BaseUnit* attacker,
                         BaseUnit* victim) override;

 protected:
  virtual void UpdateAttack();
  // The frame's blow, or the ready skill unless silenced. With
  // `cancelWithoutTarget`, a blow with nobody to strike calls the fight off.
  void StrikeOrCast(bool cancelWithoutTarget);
  void UpdateMove();
  void UpdateDirection();
  void OnStepComplete();
  void OnReverseStepComplete();
  virtual void OnGetLastPoint();
  // For kinds that pick their walking animation themselves.
  void StoreDirection(engine::Vec3 value) { direction_ = value; }
  void SetMirrored(bool mirrored);
  engine::Vec3 LanePoint(int index) const { return path->points[static_cast<size_t>(index)]; }
  int LastIndex() const { return path ? static_cast<int>(path->points.size()) - 1 : -1; }
  void CollectSkills();

  void HandleAttackSound(float, DamageType, AttackType, BaseUnit*, BaseUnit*) { PlayAttackSound(); }

 private:
  void SetSkillRow(size_t index, const LocalData::SkillData* row);
  void LoadSounds();
  void HandleTakeDamageSound(float, DamageType, AttackType, BaseUnit*, BaseUnit*) { PlayTakeDamageSound(); }
  void HandleDieSound(float, DamageType, AttackType, BaseUnit*, BaseUnit*) { PlayDieSound(); }

  float statIncrease_ = 0;
  float moveSpeedIncrease_ = 0;
  engine::Vec3 direction_{};
  bool mirrored_ = false;
};
