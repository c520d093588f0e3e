// Lyna (hero 9): a support hero who hits in melee and shoots homing balls at
// range. Her button skill blesses an area (fallen heroes rise, allies become
// immortal and hit harder for a while); she heals the allies around her when
// one of them runs low, lends them crit through an aura, and lobs a ball
// that slows or stuns and shortens her button skill's wait per unit hit.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/config/units/HeroSkillData.h"
#include "game/heroes/base/BaseHero.h"
#include "game/heroes/skills/BaseSkillHero.h"
#include "game/units/LifeHandle.h"

class BaseEnemy;
class RangeUnit;

class Lyna : public engine::ComponentT<Lyna, BaseHero> {
 public:
  static constexpr float kSkillCheck = 0.5f;
  engine::Handle<BaseUnit> targetRange;
  float timeUpdateSkillCurrent = kSkillCheck;
  int ballBullet = 54;
  int meleeHitEffect = -1;
  // Taken once and given back, one a frame, so the first cast finds them made.
  std::vector<int> warmBullets;
  std::vector<int> warmEffects;

  void Attack() override;
  void UpdateManually() override;
  void Start() override;
  void HeroAttack() override;
  void AttackRange() override;

  engine::Vec3 FirePoint() const;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  engine::Routine IEWarmPools();
};

class LynaSkill0 : public engine::ComponentT<LynaSkill0, BaseSkillHero> {
 public:
  static constexpr float TIME_READY_SKILL = 0.66f;
  static constexpr float TIME_READY_IMMORTAL = 1.06f;
  static constexpr float kWindow = 0.2f;
  std::shared_ptr<LynaSkillData0> myData;
  engine::Vec3 position{};
  std::vector<BaseUnit*> units;  // blessed by the current cast
  int colliderBullet = 53;
  int flashEffect = 87;
  int auraEffect = 110;
  int castEffect = -1;
  int immortalEffect = 112;
  int statEffect = 113;

  void SetData(int level) override;
  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
  void PlaySkill(engine::Vec3 point, const std::vector<BaseUnit*>& targets) override;
  using BaseSkillHero::PlaySkill;
  Gameplay::SkillButtonData GetSkillButtonData() const override;

  void IEReadySkill0();
  void ShowAngelEffect();
  void IEReadySkill0Buff();
  void CheckReviveHero(engine::Vec3 point);
  void HandleInRange(BaseUnit* unit);
  void HandleOutRange(BaseUnit* unit);
  void BuffImmortal(BaseUnit* unit);
  void BuffAttackDamage(BaseUnit* unit);
  void BuffLifeSteal(BaseUnit* unit);
  float Cooldown() const { return myData ? myData->cooldown() : 0.0f; }
  void VisitFields(engine::FieldVisitor& visitor) override;
};

class LynaSkill1 : public engine::ComponentT<LynaSkill1, BaseSkillHero> {
 public:
  std::shared_ptr<LynaSkillData1> myData;
  engine::Handle<RangeUnit> myRange;
  int colliderBullet = 53;
  int healEffect = -1;

  void SetData(int level) override;
  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
  bool CheckCondition() override;
  bool CheckHealthCondition(const std::vector<BaseUnit*>& list) const;
  void PlaySkill() override;
  using BaseSkillHero::PlaySkill;
  // From the "skill1" animation.
  void IEReadySkill1();
  void HandleInRange(BaseUnit* unit);
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

class LynaSkill2 : public engine::ComponentT<LynaSkill2, BaseSkillHero> {
 public:
  std::shared_ptr<LynaSkillData2> myData;
  engine::Handle<RangeUnit> myRange;
  engine::Handle<engine::GameObject> auraSkillGo;
  int auraEffect = -1;
  // The bonuses this skill has put on each unit, to be taken back exactly;
  // a short list that keeps its room, so allies coming and going allocate nothing.
  struct Given {
    BaseUnit* key = nullptr;
    engine::Handle<BaseUnit> unit;
    float critRate = 0, critDamage = 0;
  };
  std::vector<Given> given;

  void SetData(int level) override;
  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
  bool CheckCondition() override;
  void HandleOnHeroInit();
  void AffectStats(BaseUnit* unit);
  void HandleEnemyInRange(BaseUnit* unit);
  void HandleEnemyOutRange(BaseUnit* unit);
  void HandleUnitOnGetKilled(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
  void HandleOnGetKilled(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void SetShown(bool on);
  void TakeBack(BaseUnit* unit);
};

class LynaSkill3 : public engine::ComponentT<LynaSkill3, BaseSkillHero> {
 public:
  static constexpr float kFlight = 0.5f;
  std::shared_ptr<LynaSkillData3> myData;
  float ratio = 0;
  bool isStun = false;
  float time = 0;
  engine::Vec3 position{};
  int countReduceCooldown = 0;
  int ballBullet = 55;
  int damageCircle = 37;
  int impactEffect = -1;
  int slowEffect = 19;
  int stunEffect = 12;

  void SetData(int level) override;
  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
  bool CheckCondition() override;
  void PlaySkill() override;
  using BaseSkillHero::PlaySkill;
  // The slow share of a cast from Lyna's maximum health.
  float SlowRatio(float maxHealth) const;
  engine::Vec3 FirePoint() const;
  engine::Vec3 GetSkillPosition(BaseEnemy* enemy, float t) const;
  // From the "skill3" animation.
  void IEReadySkill3();
  void HandleOnFlyFinish();
  void ShowEffect();
  void HandleDealDamage(BaseUnit* unit);
  void HandleOnComplete();
  void ReduceCooldown(float amount);
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};
