// The skills of the barracks soldiers, the elf sentinels and the voodoo mage,
// and the dead arrow. Three act on their caster by themselves when a
// soldier's cast point comes (PlaySkill); the rest are data holders whose
// users decide what happens.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "game/towers/skills/BaseSkill.h"

namespace Skill {

// Barracks soldier: more damage and a faster attack for less armour, for a while.
class BerserkSkill : public engine::ComponentT<BerserkSkill, BaseSkill> {
 public:
  std::vector<float> damageAmount = Levels(), speedAmount = Levels(), armorPenaltyAmount = Levels(),
                     duration = Levels();
  int myEffect = 26;  // the berserk effect's pool id
  std::vector<std::string> sound;

  std::vector<Column> Columns() override;
  const SkillDetailsData& GetDetails(int level) override;
  void PlaySkill(int level, BaseUnit* caster) override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// Elf warrior: the bleeding strike.
class BleedSkill : public engine::ComponentT<BleedSkill, BaseSkill> {
 public:
  std::vector<float> duration = Levels(), damage = Levels();
  std::vector<Column> Columns() override;
  const SkillDetailsData& GetDetails(int level) override;
};

// A dead shot by chance; nothing reads it yet.
class DeadArrowSkill : public engine::ComponentT<DeadArrowSkill, BaseSkill> {
 public:
  std::vector<float> chance = Levels();
  std::vector<Column> Columns() override;
  const SkillDetailsData& GetDetails(int level) override;
};

// Barracks soldier: the same bonus to armour and resistance for a while.
class DefenseUpSkill : public engine::ComponentT<DefenseUpSkill, BaseSkill> {
 public:
  std::vector<float> duration = Levels(), armorAdded = Levels();
  int buffEffect = -1;  // the armour-up effect's pool id
  std::string sound;

  std::vector<Column> Columns() override;
  const SkillDetailsData& GetDetails(int level) override;
  void PlaySkill(int level, BaseUnit* caster) override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// Elf sentinel archer: an arrow that bursts.
class ExplodeArrowSkill : public engine::ComponentT<ExplodeArrowSkill, BaseSkill> {
 public:
  std::vector<float> aoe = Levels(), damage = Levels();
  std::vector<Column> Columns() override;
  const SkillDetailsData& GetDetails(int level) override;
};

// Ravager: magic damage from the target's armour after each hit.
class MagicBonusDamageSkill : public engine::ComponentT<MagicBonusDamageSkill, BaseSkill> {
 public:
  std::vector<float> armorPercent = Levels();
  std::vector<Column> Columns() override;
  const SkillDetailsData& GetDetails(int level) override;
};

// Shield warden: heals itself.
class SelfHealingSkill : public engine::ComponentT<SelfHealingSkill, BaseSkill> {
 public:
  static constexpr engine::Vec3 SELF_HEALING_OFFSET{0, 0, -0.01f};
  std::vector<float> healAmount = Levels();
  int healEffect = -1;  // the effect shown where the caster stands
  std::string healSound;

  std::vector<Column> Columns() override;
  const SkillDetailsData& GetDetails(int level) override;
  void PlaySkill(int level, BaseUnit* caster) override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// Voodoo mage: a hole beside the target.
class SpaceHoleSkill : public engine::ComponentT<SpaceHoleSkill, BaseSkill> {
 public:
  std::vector<float> duration = Levels();
  std::vector<Column> Columns() override;
};

// Voodoo mage: the dragon's nine numbers.
class SummonDragonSkill : public engine::ComponentT<SummonDragonSkill, BaseSkill> {
 public:
  std::vector<float> hp = Levels(), damage = Levels(), armor = Levels(), resistance = Levels(), moveSpeed = Levels(),
                     atkSpeed = Levels(), burnDamage = Levels(), skillDuration = Levels(), skillCooldown = Levels();
  std::vector<Column> Columns() override;
};

}  // namespace Skill
