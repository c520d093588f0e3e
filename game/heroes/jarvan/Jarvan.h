// Jarvan (hero 0): a melee hero whose button skill is a leap onto the tapped
// point that ends in a stunning shock zone. His passives splash damage around
// each target and may execute it outright; his war cry, cast in place of an
// attack, raises a zone in which allies attack faster.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "game/config/units/HeroSkillData.h"
#include "game/heroes/anim/HeroSound.h"
#include "game/heroes/base/AttackInterval.h"
#include "game/heroes/base/BaseHero.h"
#include "game/heroes/skills/BaseSkillHero.h"
#include "game/heroes/skills/SkillObjects.h"

class DynamicEffect;
namespace engine {
class Animator;
}  // namespace engine

class Jarvan : public engine::ComponentT<Jarvan, BaseHero> {
 public:
  void SetStun(float time) override;
  using BaseHero::SetStun;

  // The leap: straight to the point in two thirds of `time` less 0.05 s,
  // uncontrollable and refusing debuffs on the way.
  void Jump(engine::Vec3 endPoint, float time);
  static float FlightTime(float time) { return time * 0.6666667f - 0.05f; }

 private:
  engine::Routine IECanControl(float time);
  void HandleOnJumpComplete(engine::Vec3 position);
  void HandleOnNewEffectAdded(DynamicEffect* effect);
};

// A hero skill that spawns a skill object: names the object's template and
// copies its pool id once the level is set.
class SpawningSkill : public BaseSkillHero {
 protected:
  // The template's id, or -1 (logged by the template library) without one.
  int TemplateId(const std::string& path);
  // A skill object of the pool by this skill's id, given the table and level.
  BaseSkillHero* TakeObject();
};

class JarvanSkill0 : public engine::ComponentT<JarvanSkill0, SpawningSkill> {
 public:
  static constexpr engine::Vec3 JARVAN_CAMERA_SHAKE{0, 0.2f, 0};
  static constexpr float TIME_READY_SKILL = 0.4f;

  float timeJump = 0.6f;
  std::string jarvanReadySkill0;  // the shock zone's template
  engine::Vec3 position{};
  std::shared_ptr<LocalData::JaveSkillData0> mySkill;

  void SetData(int level) override;
  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
  void PlaySkill(engine::Vec3 point, const std::vector<BaseUnit*>& targets) override;
  using BaseSkillHero::PlaySkill;
  Gameplay::SkillButtonData GetSkillButtonData() const override;

  void DealDamageSkill0();
  void VisitFields(engine::FieldVisitor& visitor) override;
};

class JarvanSkill1 : public engine::ComponentT<JarvanSkill1, SpawningSkill> {
 public:
  std::string JarvanReadySkill1;  // the splash zone's template
  std::shared_ptr<LocalData::JaveSkillData1> mySkill;

  void SetData(int level) override;
  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
  void Start() override;
  void HandleOnAttack(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
  void VisitFields(engine::FieldVisitor& visitor) override;
};

class JarvanSkill2 : public engine::ComponentT<JarvanSkill2, BaseSkillHero> {
 public:
  static constexpr float kExecuteDamage = 1e9f;
  std::shared_ptr<LocalData::JaveSkillData2> mySkill;

  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
  void Start() override;
  void HandleOnAttack(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
};

class JarvanSkill3 : public engine::ComponentT<JarvanSkill3, SpawningSkill> {
 public:
  std::string jarvanReadySkill3;  // the war-cry zone's template
  std::shared_ptr<LocalData::JaveSkillData3> mySkill;

  void SetData(int level) override;
  void SetDataAllLevel(LocalData::ISkillDataRef data) override;
  using BaseSkillHero::SetDataAllLevel;
  void PlaySkill() override;
  using BaseSkillHero::PlaySkill;
  // From the hero's "passive2" animation.
  void ReadySkill3();
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// A pooled skill object of Jarvan's: keeps its table at the caster's level.
template <class Table>
class JarvanSkillObject : public BaseSkillHero {
 public:
  std::shared_ptr<Table> mySkill;
  void SetDataAllLevel(LocalData::ISkillDataRef data, int level) override {
    BaseSkillHero::SetDataAllLevel(data, level);
    mySkill = std::dynamic_pointer_cast<Table>(data);
  }
  using BaseSkillHero::SetDataAllLevel;

 protected:
  // Back to the skill-object pool (or away, outside a battle).
  void PushToPool() { SkillObjects::Push(this); }
};

// The shock zone of the leap: hits and stuns the enemies it caught.
class JarvanReplySkill0 final : public engine::ComponentT<JarvanReplySkill0, JarvanSkillObject<LocalData::JaveSkillData0>>,
                                public engine::TriggerListener {
 public:
  engine::Handle<engine::Animator> myAnim;
  engine::Handle<engine::CircleCollider2D> myCollider;
  int effect = -1;  // the stun effect's pool id
  std::vector<engine::Handle<BaseUnit>> list;

  void Init() override;
  void Hide() override;
  void DealDamage();
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  engine::Routine DelayedStun(engine::Handle<BaseUnit> enemy, float time);
};

// The splash of every attack: hits what enters it in its first 0.1 s.
class JarvanReplySkill1 final : public engine::ComponentT<JarvanReplySkill1, JarvanSkillObject<LocalData::JaveSkillData1>>,
                                public engine::TriggerListener {
 public:
  engine::Handle<engine::CircleCollider2D> myCollider;
  int burstEffect = -1;

  void Show() override;
  void Init() override;
  void Hide() override;
  void DeadDamage();
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

// The war-cry zone: allies inside attack faster until the grant ends.
class JarvanReplySkill3 final : public engine::ComponentT<JarvanReplySkill3, JarvanSkillObject<LocalData::JaveSkillData3>>,
                                public engine::TriggerListener {
 public:
  engine::Handle<engine::CircleCollider2D> myCollider;
  int zoneEffect = -1;
  engine::Handle<engine::Animator> myAnim;
  HeroSound sound;
  float ratio = 1;
  // Each ally inside and the attack interval taken from it. A short list
  // that keeps its room between casts: the zone's crowd allocates nothing.
  struct Taken {
    BaseUnit* key = nullptr;
    engine::Handle<BaseUnit> unit;
    AttackIntervalChange change;
  };
  std::vector<Taken> mapEnemy;

  void Show() override;
  void Init() override;
  void Hide() override;
  void DealDamage();
  void SpeedDown();
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  Taken* FindTaken(const BaseUnit* unit);
  void GiveBack(BaseUnit* unit, AttackIntervalChange& change);
  bool granting_ = false;
};
