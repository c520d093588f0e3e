/*
 * Binds table columns to the per-level arrays of the archer, golem and mage skills, and picks the
 * numbers shown for a level. Each Columns names the headings that ReadRows looks up, so a renamed
 * heading makes the whole table be refused. Each GetDetails sets only the `info` fields its skill
 * shows and leaves the others as they were.
 */
#include "game/towers/skills/TowerSkills.h"

namespace Skill {

// No cooldown column here, so the table leaves `cooldown` untouched.
std::vector<BaseSkill::Column> DamageIgnoreAmor::Columns() {
  return {Price(), F("chance", chance), F("resistance_percent", resistancePercent)};
}
const SkillDetailsData& DamageIgnoreAmor::GetDetails(int level) {
  info.ratio = At(chance, level);
  info.ratio1 = At(resistancePercent, level);
  return info;
}

std::vector<BaseSkill::Column> ComboShotSkill::Columns() {
  return {Cooldown(), Price(), F("duration", duration), F("damage_per_shot", damagePerShot)};
}
const SkillDetailsData& ComboShotSkill::GetDetails(int level) {
  info.value = At(damagePerShot, level);
  info.time = At(duration, level);
  return info;
}

std::vector<BaseSkill::Column> SleepArrowSkill::Columns() {
  return {Price(), F("duration", duration), F("chance", sleepChance)};
}
// The duration is read from the table for the skill's users but is not put into the details.
const SkillDetailsData& SleepArrowSkill::GetDetails(int level) {
  info.ratio = At(sleepChance, level);
  return info;
}

std::vector<BaseSkill::Column> TrueshotAuraSkill::Columns() {
  return {Price(), F("range_bonus_percent", rangePercentBonus), I("crit_bonus_percent", critChanceBonus)};
}
// The crit bonus is the one integer array here and is converted because the details hold floats;
// the range bonus is not shown.
const SkillDetailsData& TrueshotAuraSkill::GetDetails(int level) {
  info.ratio = static_cast<float>(At(critChanceBonus, level));
  return info;
}

std::vector<BaseSkill::Column> SlowPassiveSkill::Columns() {
  return {Price(), F("duration", slowTime), F("slow_percent", slowAmount)};
}
const SkillDetailsData& SlowPassiveSkill::GetDetails(int level) {
  info.ratio = At(slowAmount, level);
  return info;
}

// Only weaken_percent is divided by 100, so 30 is stored as 0.3. The other percent columns in
// these skills keep the table's figure, and code using them must allow for that.
std::vector<BaseSkill::Column> GroundSmashSkill::Columns() {
  return {Cooldown(), Price(), F("duration", weakenTime), F("weaken_percent", weakenAmount, true),
               F("damage", damage)};
}
const SkillDetailsData& GroundSmashSkill::GetDetails(int level) {
  info.value = At(damage, level);
  return info;
}

std::vector<BaseSkill::Column> SeedThrowSkill::Columns() {
  return {Cooldown(), Price(), F("damage", damage), F("radius", radius), F("slow_percent", slowPercent),
               F("slow_duration", slowDuration)};
}
// The slow's duration goes into `fixValue`, not `time`, so a description of this skill has to take
// it from there.
const SkillDetailsData& SeedThrowSkill::GetDetails(int level) {
  info.value = At(damage, level);
  info.ratio = At(slowPercent, level);
  info.fixValue = At(slowDuration, level);
  return info;
}

std::vector<BaseSkill::Column> PoisonRockSkill::Columns() {
  return {Cooldown(), Price(), F("duration", poisonTime), F("dps", damage)};
}
// Shows the cooldown, not the poison's damage or duration.
const SkillDetailsData& PoisonRockSkill::GetDetails(int level) {
  info.value = At(cooldown, level);
  return info;
}

std::vector<BaseSkill::Column> BigFireBallSkill::Columns() {
  return {Cooldown(), Price(), F("duration", duration), F("radius", damageRadius), F("init_damage", initDamage),
               F("slow_percent", slowAmount), F("burn_damage", burnDamage)};
}
const SkillDetailsData& BigFireBallSkill::GetDetails(int level) {
  info.value = At(initDamage, level);
  return info;
}

std::vector<BaseSkill::Column> SilentSkill::Columns() {
  return {Cooldown(), Price(), F("duration", duration), F("armor_reduced_percent", armorReducedPercent),
               F("resist_reduced_percent", resistanceReducedPercent)};
}
// Both reductions are loaded, but only the armour one is shown.
const SkillDetailsData& SilentSkill::GetDetails(int level) {
  info.ratio = At(armorReducedPercent, level);
  return info;
}

}  // namespace Skill
