// An enemy's skill: a component on the enemy's object, listed in its
// `skills` in component order. It holds the row of its parameters for the
// battle's difficulty, a ready flag and a cooldown. The enemy's frame update
// casts the first ready ACTIVE skill in place of a plain attack; a PASSIVE
// skill hooks the enemy's combat events and acts on its own.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/config/units/SkillTables.h"

class BaseEnemy;

namespace Skill {
enum class SKILL_TYPE { ACTIVE = 0, PASSIVE = 1 };
}

class BaseSkillEnemy : public engine::ComponentT<BaseSkillEnemy> {
 public:
  engine::Handle<BaseEnemy> enemy;  // the owner, set on the template
  bool isReady = false;
  Skill::SKILL_TYPE skillType = Skill::SKILL_TYPE::ACTIVE;
  LocalData::SkillData data;

  // Stores the row; the skill is ready.
  virtual void SetData(const LocalData::SkillData& row);
  // No row for this skill: not ready, and a cooldown still running from an
  // earlier life does not make it ready again.
  void ClearData();
  const LocalData::SkillData& GetData() const { return data; }
  bool HasData() const { return hasData_; }
  virtual bool CheckCondition() { return isReady; }
  // The cast; the base only starts the cooldown.
  virtual void PlaySkill() { StartCooldown(); }
  void StartCooldown();
  void SetReady();

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  BaseEnemy* Owner() const { return enemy.Get(); }

 private:
  bool hasData_ = false;
};
