// Ashe (hero 2): an archer whose ranged attack is a real arrow. Her button
// skill is a frost arrow flown in an arc to the tapped point; two passives
// keep her crit chance and attack speed bonuses in step with the effects on
// her; her volley, cast in place of a ranged attack, rains arrows on where her
// target will be and leaves a zone that hurts and slows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "game/config/units/HeroSkillData.h"
#include "game/foundation/events/UpdateManager.h"
#include "game/heroes/base/BaseHero.h"
#include "game/heroes/jarvan/Jarvan.h"
#include "game/heroes/skills/BaseSkillHero.h"

class BaseEnemy;
class DynamicEffect;
namespace engine {
class Rigidbody2D;
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

class Ashe : public engine::ComponentT<Ashe, BaseHero> {
 public:
  static constexpr float kArrowFlight = 0.4f;

  int myArrow = -1;  // the attack arrow's bullet-pool id
  engine::Handle<BaseUnit> targetRange;

  // Her offset for arrows, on the side her sprite faces.
  engine::Vec3 firePoint();

  void Init() override;
  void HeroAttack() override;
  void AttackRange() override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  engine::Vec3 _firePoint{0, 0.427f, 0};
};

class AsheSkill0 : public engine::ComponentT<AsheSkill0, SpawningSkill> {
 public:
  static constexpr float kRelease = 0.7336f;
  static constexpr float kFlight = 0.75f;

  std::string frostArrow;  // the frost arrow's template
  engine::Vec3 position{};
  std::shared_ptr<LocalData::ArrynSkillData0> mySkill;

  void SetData(int level) override;
  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
  void PlaySkill(engine::Vec3 point, const std::vector<BaseUnit*>& targets) override;
  using BaseSkillHero::PlaySkill;
  Gameplay::SkillButtonData GetSkillButtonData() const override;

  // base_damage + base_on_attack x her top ranged damage, never below 0.
  float CalcualteDamage() const;
  void ReadyPlaySkill0();
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// A stat passive: recomputes its bonus whenever an effect that changes what
// it reads comes or goes.
class AsheStatSkill : public SpawningSkill, public Skill::IInitializable {
 public:
  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
  void Initialize() override;
  void OnStatsChange(DynamicEffect* effect);
  void OnEffectRemoved(BaseUnit* unit, DynamicEffect* effect);

 protected:
  virtual bool Concerns(DynamicEffect* effect) const = 0;
  LocalData::IChangeStats* changer_ = nullptr;
};

class AsheSkill1 : public engine::ComponentT<AsheSkill1, AsheStatSkill> {
 protected:
  bool Concerns(DynamicEffect* effect) const override;
};

class AsheSkill2 : public engine::ComponentT<AsheSkill2, AsheStatSkill> {
 protected:
  bool Concerns(DynamicEffect* effect) const override;
};

class AsheSkill3 : public engine::ComponentT<AsheSkill3, SpawningSkill> {
 public:
  static constexpr int kArrows = 10;

  int volleyArrow = -1;        // the volley arrow's bullet-pool id
  std::string asheReadySkill3;  // the damage zone's template
  engine::Handle<BaseUnit> enemy;
  float AoE = 0.3f;
  float time = 0.5f;
  engine::Vec3 posTarget{};
  std::shared_ptr<LocalData::ArrynSkillData3> mySkill;

  void SetData(int level) override;
  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
  // Only in place of a ranged attack.
  bool CheckCondition() override;
  void PlaySkill() override;
  using BaseSkillHero::PlaySkill;
  void ReadySkill3();
  void DealDamage();
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// The frost arrow: flies its arc touching nothing, may hit for its last
// 0.1 s, then leaves a frost nova at the tapped point.
class AsheReadySkill0 final : public engine::ComponentT<AsheReadySkill0, JarvanSkillObject<LocalData::ArrynSkillData0>>,
                              public ModuleUpdateManager::IUpdatable,
                              public engine::TriggerListener {
 public:
  static constexpr engine::Vec3 FROST_NOVA_SCALE{0.8f, 0.8f, 0.8f};

  int frostNova = -1;  // the nova's bullet-pool id
  engine::Handle<engine::CircleCollider2D> circle;
  engine::Handle<engine::Rigidbody2D> myRigidbody;
  engine::Handle<engine::SpriteRenderer> myRender;
  engine::Handle<engine::TrailRenderer> myTrail;
  std::string sound;
  engine::Vec3 endPos{};
  bool flying = false;
  float _damage = 0;
  float _stunTime = 0;

  using BaseSkillHero::Init;
  void Init(float flightTime, engine::Vec3 start, engine::Vec3 end, float damage, float region, float freezeTime);
  void AllowCollide();
  void StopMotion();
  void PushBullet();
  void UpdateManually() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// The volley's zone: hits and slows what is inside 0.1 s after it lands.
class AsheReadySkill3 final : public engine::ComponentT<AsheReadySkill3, JarvanSkillObject<LocalData::ArrynSkillData3>>,
                              public engine::TriggerListener {
 public:
  engine::Handle<engine::GameObject> myTranform;
  int slowEffect = -1;
  std::vector<engine::Handle<BaseUnit>> list;

  // Room for a crowd in the zone, made when the pool makes the zone.
  void Awake() override { list.reserve(kRoomForUnits); }
  void Show() override;
  void Init() override;
  void Hide() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  static constexpr size_t kRoomForUnits = 32;
  engine::Routine IEHit();
};
