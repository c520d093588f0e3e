// The skills of the archer, golem and mage towers' last levels: data holders
// for three levels each. Their users (the towers and mages) decide when they
// fire; the columns each reads are listed in its ReadSkillData.
#pragma once

#include "game/towers/skills/BaseSkill.h"

namespace Skill {

// High elf archers: a piercing shot by chance, DIRECT damage from the target's resistance.
class DamageIgnoreAmor : public engine::ComponentT<DamageIgnoreAmor, BaseSkill> {
 public:
  std::vector<float> chance = Levels(), resistancePercent = Levels();
  std::vector<Column> Columns() override;
  const SkillDetailsData& GetDetails(int level) override;
};

// High elf tower: a burst of quick arrows for `duration`.
class ComboShotSkill : public engine::ComponentT<ComboShotSkill, BaseSkill> {
 public:
  std::vector<float> duration = Levels(), damagePerShot = Levels();
  std::vector<Column> Columns() override;
  const SkillDetailsData& GetDetails(int level) override;
};

// Night elf archers: a sleeping shot by chance.
class SleepArrowSkill : public engine::ComponentT<SleepArrowSkill, BaseSkill> {
 public:
  std::vector<float> duration = Levels(), sleepChance = Levels();
  std::vector<Column> Columns() override;
  const SkillDetailsData& GetDetails(int level) override;
};

// Night elf tower: an aura lending crit chance and range to the towers inside.
class TrueshotAuraSkill : public engine::ComponentT<TrueshotAuraSkill, BaseSkill> {
 public:
  std::vector<float> rangePercentBonus = Levels();
  std::vector<int> critChanceBonus = std::vector<int>(kLevels, 0);
  std::vector<Column> Columns() override;
  const SkillDetailsData& GetDetails(int level) override;
};

// Magnetic golem: every normal spike slows what survives it.
class SlowPassiveSkill : public engine::ComponentT<SlowPassiveSkill, BaseSkill> {
 public:
  std::vector<float> slowTime = Levels(), slowAmount = Levels();
  std::vector<Column> Columns() override;
  const SkillDetailsData& GetDetails(int level) override;
};

// Magnetic golem: the slam's shock wave, weakening what survives it.
class GroundSmashSkill : public engine::ComponentT<GroundSmashSkill, BaseSkill> {
 public:
  std::vector<float> weakenTime = Levels(), weakenAmount = Levels(), damage = Levels();
  std::vector<Column> Columns() override;
  const SkillDetailsData& GetDetails(int level) override;
};

// Tree golem: a thrown tree minion that explodes among enemies.
class SeedThrowSkill : public engine::ComponentT<SeedThrowSkill, BaseSkill> {
 public:
  std::vector<float> damage = Levels(), radius = Levels(), slowPercent = Levels(), slowDuration = Levels();
  std::vector<Column> Columns() override;
  const SkillDetailsData& GetDetails(int level) override;
};

// Tree golem: the next rock poisons when the skill is ready.
class PoisonRockSkill : public engine::ComponentT<PoisonRockSkill, BaseSkill> {
 public:
  std::vector<float> poisonTime = Levels(), damage = Levels();
  std::vector<Column> Columns() override;
  const SkillDetailsData& GetDetails(int level) override;
};

// Fire master's mage: a big fire ball that burns and slows an area.
class BigFireBallSkill : public engine::ComponentT<BigFireBallSkill, BaseSkill> {
 public:
  std::vector<float> duration = Levels(), damageRadius = Levels(), initDamage = Levels(), slowAmount = Levels(),
                     burnDamage = Levels();
  std::vector<Column> Columns() override;
  const SkillDetailsData& GetDetails(int level) override;
};

// Fire master's mage: silences a boss or caster and cuts its armour and resistance.
class SilentSkill : public engine::ComponentT<SilentSkill, BaseSkill> {
 public:
  std::vector<float> duration = Levels(), armorReducedPercent = Levels(), resistanceReducedPercent = Levels();
  std::vector<Column> Columns() override;
  const SkillDetailsData& GetDetails(int level) override;
};

}  // namespace Skill
