/*
 * Computes skill cooldowns and the stat bonuses of passive skills, which depend on the skill level
 * alone or also on another stat of the hero. Each bonus can go to a cache layer or to a live unit.
 * The layer path only adds, so running it twice on one layer stacks the bonus. The live path takes
 * out the bonus remembered in _change before putting in the new one, so it relies on the unit
 * already carrying exactly that amount. Levels count from 1, and the bonus calculations leave
 * everything as it was for level 0 or below.
 */
#include "game/config/units/PassiveStats.h"

#include <cmath>

#include "engine/text/Rounding.h"
#include "game/config/units/HeroBounds.h"
#include "game/config/units/HeroData.h"
#include "game/foundation/Log.h"

namespace LocalData {

namespace {

// The hero's Total layer recomputed from the layers it holds right now.
const BaseHeroCacheData& FreshTotal(BaseHeroData& hero) {
  // Bonuses that other passives have already put into the hero's layers count here, so the order
  // in which passives run can change a result.
  hero.CalculateTotalStats(true);
  return hero.GetLayer(CacheType::Total);
}

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundToInt(float value) { return static_cast<int>(engine::RoundHalfToEven(value)); }

// The divisor of a formula at a level; 0 (logged) when the table lacks it or
// holds 0 there, which turns the bonus off instead of making it infinite.
float Divisor(const FloatList* list, int level, std::string_view column) {
  const float divisor = EntryAt(list, level - 1);
  if (divisor != 0.0f) return divisor;
  Log::Error("[Skill] Column " + std::string(column) + " has no divisor for level " + std::to_string(level) +
             "; the bonus is 0");
  return 0.0f;
}

}  // namespace

// ---- CooldownStats ----

CooldownStats::CooldownStats(const TableRows& rows)
    : cooldowns_(ReadColumn(rows, "cooldown")), baseCooldowns_(cooldowns_) {}

CooldownStats::CooldownStats(const SkillAllLevelData& data) {
  if (data.cooldown) cooldowns_ = *data.cooldown;
  baseCooldowns_ = cooldowns_;
}

void CooldownStats::ApplyStats(float reductionPercent) {
  // Works from the base list each time, so repeated calls replace the reduction instead of
  // compounding it. The argument is a fraction: 0.2 turns a base of 10 into 8, unless the minimum
  // cooldown is higher.
  cooldowns_.resize(baseCooldowns_.size());
  const float keep = 1.0f - reductionPercent;
  for (size_t i = 0; i < baseCooldowns_.size(); ++i) {
    const float reduced = keep * baseCooldowns_[i];
    cooldowns_[i] = reduced < HeroBounds::kMinSkillCooldownTime ? HeroBounds::kMinSkillCooldownTime : reduced;
  }
}

float CooldownStats::GetCooldownForHeroRoom(int level) const {
  // A level below 1 reads the entry of level 1.
  return EntryAt(&cooldowns_, level >= 1 ? level - 1 : 0);
}

// ---- damage from resistance ----

DamageChangeBaseOnTotalResistance::DamageChangeBaseOnTotalResistance(const TableRows& rows)
    : numberMagicResForBonusAtk(ReadColumn(rows, "number_magic_res_for_bonus_atk")),
      atkBonusFromMagicRes(ReadColumn(rows, "atk_bonus_from_magic_res")) {}

float DamageChangeBaseOnTotalResistance::GetChange(float resistance, int level) const {
  const float divisor = Divisor(&numberMagicResForBonusAtk, level, "number_magic_res_for_bonus_atk");
  if (divisor == 0.0f) return 0.0f;
  // Partial steps count: resistance 50 with a divisor of 20 and an entry of 3 gives 2.5 x 3 = 7.5
  // damage.
  return resistance / divisor * EntryAt(&atkBonusFromMagicRes, level - 1);
}

void DamageChangeBaseOnTotalResistance::ChangeDamage(UnitLiveStats& unit, float change) {
  unit.minDamage += change;
  unit.maxDamage += change;
  unit.minRangedDamage += change;
  unit.maxRangedDamage += change;
}

void DamageChangeBaseOnTotalResistance::CalculateDamageChange(BaseHeroData& hero, BaseHeroCacheData& layer, int level) {
  if (level <= 0) return;
  _change = GetChange(FreshTotal(hero).Resistance(), level);
  for (HeroStat stat :
       {HeroStat::MinDamage, HeroStat::MaxDamage, HeroStat::MaxRangedDamage, HeroStat::MinRangedDamage}) {
    layer.Add(stat, _change);
  }
}

void DamageChangeBaseOnTotalResistance::CalculateDamageChange(UnitLiveStats& unit, int level) {
  if (level <= 0) return;
  const float resistance = unit.resistance;
  // With an old bonus of 5 and a new one of 8, a minimum damage of 25 goes to 20 and then 28.
  // _change must still hold the old bonus at this point.
  ChangeDamage(unit, -_change);
  _change = GetChange(resistance, level);
  ChangeDamage(unit, _change);
}

// ---- crit chance from ranged damage ----

CritChanceChangeBaseOnTotalMaxRangerAttack::CritChanceChangeBaseOnTotalMaxRangerAttack(const TableRows& rows)
    : numberAtkForChangeCritChance(ReadColumn(rows, "number_atk_for_bonus_crit_chance")),
      critChanceChangeFromAtk(ReadColumn(rows, "crit_chance_bonus_from_atk")) {
  // The column holds percent points; the list keeps fractions, and GetChange scales back to
  // points.
  for (float& value : critChanceChangeFromAtk) value /= 100.0f;
}

int CritChanceChangeBaseOnTotalMaxRangerAttack::GetChange(float attack, int level) {
  const float divisor = Divisor(&numberAtkForChangeCritChance, level, "number_atk_for_bonus_crit_chance");
  // Attack 200 with a divisor of 50 and a stored entry of 0.02 gives 4 x 0.02 x 100 = 8 points.
  const float points =
      divisor == 0.0f ? 0.0f : attack / divisor * EntryAt(&critChanceChangeFromAtk, level - 1) * 100.0f;
  _change = RoundToInt(points);
  return _change;
}

void CritChanceChangeBaseOnTotalMaxRangerAttack::CalculateCritChanceChange(BaseHeroData& hero, BaseHeroCacheData& layer,
                                                                           int level) {
  if (level <= 0) return;
  GetChange(FreshTotal(hero).MaxRangedDamage(), level);
  // A layer holds crit chance as a fraction, so 8 points are added as 0.08; the live unit below
  // counts in whole points.
  layer.Add(HeroStat::CritChance, static_cast<float>(_change) / 100.0f);
}

void CritChanceChangeBaseOnTotalMaxRangerAttack::CalculateCritChanceChange(UnitLiveStats& unit, int level) {
  if (level <= 0) return;
  // Must come before GetChange, which overwrites _change with the new points.
  unit.critChance -= _change;
  GetChange(unit.maxRangedDamage, level);
  unit.critChance += _change;
}

// ---- crit chance by level ----

void CriticalChangeBaseOnSkillLevel::ChangeCritical(UnitLiveStats& unit, float change) {
  // Rounding half to even is symmetric around 0, so passing -_change later removes exactly the
  // points that _change added.
  unit.critChance += RoundToInt(change * 100.0f);
}

void CriticalChangeBaseOnSkillLevel::CalculateCriticalChange(BaseHeroData& /*hero*/, BaseHeroCacheData& layer,
                                                             int level) {
  if (level <= 0) return;
  // Depends on the level alone, so the hero's total need not be recalculated.
  _change = GetChange(level);
  layer.Add(HeroStat::CritChance, _change);
}

void CriticalChangeBaseOnSkillLevel::CalculateCriticalChange(UnitLiveStats& unit, int level) {
  if (level <= 0) return;
  ChangeCritical(unit, -_change);
  _change = GetChange(level);
  ChangeCritical(unit, _change);
}

// ---- attack speed ----

void ReplaceAttackSpeedBonus(UnitLiveStats& unit, float oldBonus, float newBonus) {
  // The live attackSpeed is an interval already divided by 1 + sum. Multiplying by the old factor
  // restores the undivided interval before the new factor is applied. Bonuses from other sources
  // stay in the sum. Example: interval 0.8 at sum 0.25, with the bonus of 0.25 replaced by 0.6,
  // gives 0.8 x 1.25 / 1.6 = 0.625.
  const float sum = unit.attackSpeedBonus;
  const float newSum = sum - oldBonus + newBonus;
  // A factor of 0 would divide by zero and a negative one would flip the sign of the interval, so
  // both fields are left unchanged.
  if (1.0f + sum <= 0.0f || 1.0f + newSum <= 0.0f) {
    Log::Error("[Skill] An attack-speed bonus sum of -100 % or less is ignored");
    return;
  }
  unit.attackSpeed = unit.attackSpeed * (1.0f + sum) / (1.0f + newSum);
  unit.attackSpeedBonus = newSum;
}

AttackSpeedChangeBaseOnSkillLevel::AttackSpeedChangeBaseOnSkillLevel(const TableRows& rows)
    : attackSpeeds(ReadProperties(rows, ATTACK_SPEED_KEY)) {}

void AttackSpeedChangeBaseOnSkillLevel::CalculateAttackSpeedChange(BaseHeroData& /*hero*/, BaseHeroCacheData& layer,
                                                                   int level) {
  if (level <= 0) return;
  _change = GetChange(level);
  layer.Add(HeroStat::AttackSpeed, _change);
}

void AttackSpeedChangeBaseOnSkillLevel::CalculateAttackSpeedChange(UnitLiveStats& unit, int level) {
  if (level <= 0) return;
  // Saved first because the next line overwrites it, and the swap needs both values.
  const float previous = _change;
  _change = GetChange(level);
  ReplaceAttackSpeedBonus(unit, previous, _change);
}

AttackSpeedChangeBaseOnRangedDamage::AttackSpeedChangeBaseOnRangedDamage(const TableRows& rows)
    : numberAttackForBonusAttackSpeed(ReadProperties(rows, NUMBER_ATTACK_FOR_BONUS_ATTACK_SPEED_KEY)),
      attackSpeedBonusPercentFromAttackRanger(ReadProperties(rows, ATTACKSPEED_BONUS_PERCENT_FROM_ATTACK_RANGER_KEY)) {}

float AttackSpeedChangeBaseOnRangedDamage::GetChange(float attackDamge, int level) const {
  const float divisor = Divisor(numberAttackForBonusAttackSpeed.get(), level, NUMBER_ATTACK_FOR_BONUS_ATTACK_SPEED_KEY);
  if (divisor == 0.0f) return 0.0f;
  // Only full steps count, unlike the resistance bonus: damage 250 with a divisor of 100 gives 2
  // steps, and an entry of 0.05 makes that 0.1.
  return std::trunc(attackDamge / divisor) * EntryAt(attackSpeedBonusPercentFromAttackRanger, level - 1);
}

void AttackSpeedChangeBaseOnRangedDamage::CalculateAttackSpeedChange(BaseHeroData& hero, BaseHeroCacheData& layer,
                                                                     int level) {
  if (level <= 0) return;
  _change = GetChange(FreshTotal(hero).MaxRangedDamage(), level);
  layer.Add(HeroStat::AttackSpeed, _change);
}

void AttackSpeedChangeBaseOnRangedDamage::CalculateAttackSpeedChange(UnitLiveStats& unit, int level) {
  if (level <= 0) return;
  const float previous = _change;
  // Ranged damage can be read before the old bonus is removed, as the swap changes only the attack
  // interval and its bonus sum.
  _change = GetChange(unit.maxRangedDamage, level);
  ReplaceAttackSpeedBonus(unit, previous, _change);
}

}  // namespace LocalData
