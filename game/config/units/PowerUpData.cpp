/*
 * Turns table rows into power-up item rows and research steps, and carries out what a step does to
 * an item. Two factories pick the class for a power type, and ParseData then fills the object
 * column by column. ApplyUpgrade in the header checks the class of the item row and hands it to
 * the matching Apply, which chooses the fields by the step's type and writes them through the
 * row's setters. Steps add to whatever the row holds at that moment, so a row has to start from
 * its table values before its steps are applied again.
 */
#include "game/config/units/PowerUpData.h"

#include "engine/text/Format.h"
#include "game/config/tables/CSVReader.h"
#include "game/config/units/UpgradeDescription.h"
#include "game/foundation/Log.h"

namespace LocalData {

namespace {

// A percent column, kept as a fraction.
void ReadPercent(const TableRow& row, std::string_view column, float& field) {
  // A cell of 25 becomes 0.25. When the column gives no value the field keeps what it had, so the
  // class default survives.
  if (auto v = row.Float(column)) field = *v / 100.0f;
}

std::string Plain(float value) { return engine::TryFormatValue(engine::FormatArg(value), "").text; }

}  // namespace

// ---- item rows ----

void PowerUpItemData::Guarded(float& field, float value, std::string_view kind, std::string_view name) const {
  // Zero passes, so a cooldown can be researched down to exactly 0. Testing for >= 0 also sends
  // NaN to the error branch, since comparisons of that kind are false for NaN. A refused value is
  // not clamped to 0: the field stays as it was.
  if (value >= 0.0f) {
    field = value;
    return;
  }
  Log::Error(std::string(kind) + " id=" + std::to_string(Id()) + ", type=" + std::to_string(Type()) + ", " +
             std::string(name) + "=" + Plain(value));
}

// The five subclasses call this before reading their own columns; a new one that left the call out
// would keep its cooldown at 0.
void PowerUpItemData::ParseData(const TableRow& row) {
  BaseItemData::ParseData(row);
  row.ReadFloat("cooldown", cooldown);
}

void MeteorItemData::ParseData(const TableRow& row) {
  PowerUpItemData::ParseData(row);
  row.ReadInt("num_of_meteor", NumOfMeteor);
  row.ReadFloat("damage", Damage);
  row.ReadFloat("area_of_effect", AreaOfEffect);
  row.ReadFloat("explode_radius", Radius);
  row.ReadFloat("ignore_resistance", IgnoreResistance);
  // Held as a fraction because the burn research adds burnPercent / 100 to the same field.
  ReadPercent(row, "damage_percent", DamagePercent);
  row.ReadFloat("damage_percent_time", DamagePercentTime);
}

void FrozenItemData::ParseData(const TableRow& row) {
  PowerUpItemData::ParseData(row);
  row.ReadFloat("duration", SlowTime);
  row.ReadFloat("area_of_effect", AreaOfEffect);
  row.ReadFloat("reduce_armor", ReduceArmor);
  row.ReadFloat("reduce_resistance", ReduceResistance);
  row.ReadFloat("damage_per_sec", DamagePerSec);
}

void HealingWardItemData::ParseData(const TableRow& row) {
  PowerUpItemData::ParseData(row);
  row.ReadFloat("area_of_effect", AreaOfEffect);
  row.ReadFloat("duration", Duration);
  row.ReadFloat("heal_per_sec", HealPerSecond);
  row.ReadFloat("imortal_time", ImmortalTime);
}

void GalioItemData::ParseData(const TableRow& row) {
  PowerUpItemData::ParseData(row);
  // The two columns read as percent here are the ones whose research steps add value / 100;
  // reduce_time is in seconds and stays as read.
  ReadPercent(row, "stun_ratio", StunRatio);
  row.ReadFloat("time_stun", StunTime);
  row.ReadFloat("reduce_time", ReduceCooldown);
  ReadPercent(row, "life_steal", LifeSteal);
}

void LandMineItemData::ParseData(const TableRow& row) {
  PowerUpItemData::ParseData(row);
  row.ReadFloat("land_mine_region", Region);
  row.ReadFloat("land_mine_range", Range);
  row.ReadFloat("land_mine_damage", Damage);
  row.ReadInt("land_mine_damage_type", DamageType);
  row.ReadFloat("land_mine_time", StunTime);
  ReadPercent(row, "land_mine_bonus_taken_hp", BonusDamageHp);
  ReadPercent(row, "land_mine_percent_dead", HPPercentInstantDead);
}

// Any int may be passed. A number without a case, None included, gets a plain row that still reads
// the base columns and the cooldown but takes no research, because the cast in ApplyUpgrade fails
// on it.
PowerUpItemDataRef MakePowerUpItem(int powerType) {
  switch (static_cast<PowerType>(powerType)) {
    case PowerType::Meteor:
      return std::make_shared<MeteorItemData>();
    case PowerType::Frozen:
      return std::make_shared<FrozenItemData>();
    case PowerType::HealingWard:
      return std::make_shared<HealingWardItemData>();
    case PowerType::Galio:
      return std::make_shared<GalioItemData>();
    case PowerType::LandMine:
      return std::make_shared<LandMineItemData>();
    default:
      return std::make_shared<PowerUpItemData>();
  }
}

// ---- research ----

void PowerUpUpgradeData::ReadOptional(const TableRow& data, std::string_view column, float& field) {
  // A cell of nothing but spaces counts as blank too. The field then keeps its current value,
  // which is 0 in a freshly made step, and a bonus of 0 leaves the item row's figure unchanged.
  if (!TrimSpace(data.Get(column)).empty()) field = *data.Float(column);
}

void PowerUpUpgradeData::ParseData(const TableRow& data) {
  // Taken without a range check: a number outside the effect enumeration is kept, and Apply then
  // matches no case.
  type = data.RequireInt("type");
  ReadOptional(data, "value", value);
}

std::string PowerUpUpgradeData::GetDescription(int /*index*/, const std::string& plainText) const {
  return FormatUpgradeDescription(plainText, {value});
}

// Reached when the dynamic_cast in ApplyUpgrade fails. The research is named by the kKind of the
// item class it expected and the row by its own id and type, so both sides of the mismatch can be
// looked up.
void PowerUpUpgradeData::LogWrongRow(std::string_view research, const PowerUpItemData& row) {
  Log::Error("[Upgrade] " + std::string(research) + " research applied to the item row of id " +
             std::to_string(row.Id()) + ", which is another power-up; nothing changed");
}

void MeteorUpgradeData::ParseData(const TableRow& data) {
  PowerUpUpgradeData::ParseData(data);
  ReadOptional(data, "burn_percent", burnPercent);
}

std::string MeteorUpgradeData::GetDescription(int, const std::string& plainText) const {
  // Both numbers are passed whatever the index, whereas the Galio version picks its pair by index.
  return FormatUpgradeDescription(plainText, {value, burnPercent});
}

void MeteorUpgradeData::Apply(MeteorItemData& row) const {
  switch (Type()) {
    case MeteorUpgradeType::IGNORE_MAGIC_RESISTANCE:
      row.SetIgnoreResistance(row.IgnoreResistance + value / 100.0f);
      break;
    case MeteorUpgradeType::DECREASE_COOLDOWN:
      // A cooldown of 30 with a value of 5 becomes 25. From 4, the result -1 is refused by the
      // setter, so the cooldown stays 4 rather than dropping to 0. The cooldown steps of the other
      // classes behave the same way.
      row.SetCooldown(row.Cooldown() - value);
      break;
    case MeteorUpgradeType::INCREASE_AOE:
      // Growth is taken from the current radius, so two steps of 10 turn 2 into 2.2 and then 2.42,
      // not 2.4.
      row.SetRadius(GrownByValue(row.Radius));
      break;
    case MeteorUpgradeType::INCREASE_DAMAGE:
      row.SetDamage(row.Damage + value);
      break;
    case MeteorUpgradeType::CREATE_BURN_EFFECT:
      // The two setters are guarded separately: if one result is refused, the other is still
      // stored.
      row.SetBurnTime(row.DamagePercentTime + value);
      row.SetBurnPercent(row.DamagePercent + burnPercent / 100.0f);
      break;
  }
}

void FrozenUpgradeData::Apply(FrozenItemData& row) const {
  switch (Type()) {
    case FrozenUpgradeType::INCREASE_DURATION:
      row.SetSlowTime(row.SlowTime + value);
      break;
    case FrozenUpgradeType::DECREASE_COOLDOWN:
      row.SetCooldown(row.Cooldown() - value);
      break;
    case FrozenUpgradeType::INCREASE_AOE:
      row.SetAOE(GrownByValue(row.AreaOfEffect));
      break;
    case FrozenUpgradeType::CREATE_TRUE_DAMAGE_EFFECT:
      row.SetTrueDamage(row.DamagePerSec + value);
      break;
    case FrozenUpgradeType::DECREASE_ARMOR_RESISTANCE:
      // One value serves both fields, so a single step cannot give armor and resistance different
      // amounts.
      row.SetReduceArmor(row.ReduceArmor + value);
      row.SetReduceResistance(row.ReduceResistance + value);
      break;
  }
}

void HealingUpgradeData::Apply(HealingWardItemData& row) const {
  switch (Type()) {
    case HealingUpgradeType::INCREASE_DURATION:
      row.SetDuration(row.Duration + value);
      break;
    case HealingUpgradeType::DECREASE_COOLDOWN:
      row.SetCooldown(row.Cooldown() - value);
      break;
    case HealingUpgradeType::INCREASE_AOE:
      row.SetAOE(GrownByValue(row.AreaOfEffect));
      break;
    case HealingUpgradeType::INCREASE_HP_REGEN:
      row.SetHPRegen(row.HealPerSecond + value);
      break;
    case HealingUpgradeType::CREASE_IMMORTAL_EFFECT:
      row.SetImmortalTime(row.ImmortalTime + value);
      break;
  }
}

void GalioUpgradeData::ParseData(const TableRow& data) {
  // Each extra column feeds one effect kind in Apply, so a cell filled in on a row of another kind
  // is read but changes nothing on the item.
  PowerUpUpgradeData::ParseData(data);
  ReadOptional(data, "increase_armor_resistance", increaseArmorResistance);
  ReadOptional(data, "increase_attack_speed", increaseAttackSpeed);
  ReadOptional(data, "stun_duration", stunDuration);
}

std::string GalioUpgradeData::GetDescription(int index, const std::string& plainText) const {
  // Cases 0, 3 and 4 are the positions of the GalioUpgradeType entries that use a second number,
  // so reordering that enumeration means changing these literals. The choice goes by the caller's
  // index and not by type; the two must agree for the text to match the effect.
  switch (index) {
    case 0:
      return FormatUpgradeDescription(plainText, {value, increaseArmorResistance});
    case 3:
      return FormatUpgradeDescription(plainText, {value, increaseAttackSpeed});
    case 4:
      return FormatUpgradeDescription(plainText, {value, stunDuration});
    default:
      return FormatUpgradeDescription(plainText, {value});
  }
}

void GalioUpgradeData::Apply(GalioItemData& row) const {
  switch (Type()) {
    case GalioUpgradeType::INCREASE_HP_ARMOR_RESISTANCE:
      row.SetHp(row.Hp + value);
      row.SetArmor(row.Armor + increaseArmorResistance);
      row.SetResistance(row.Resistance + increaseArmorResistance);
      break;
    case GalioUpgradeType::DECREASE_COOLDOWN_BY_ATTACK:
      // Added, although the kind is called a decrease: the field is the time taken off per attack,
      // so a larger number shortens the wait more.
      row.SetReduceCooldown(row.ReduceCooldown + value);
      break;
    case GalioUpgradeType::INCREASE_LIFE_STEAL:
      row.SetLifeSteal(row.LifeSteal + value / 100.0f);
      break;
    case GalioUpgradeType::INCREASE_DAMAGE_ATTACK_SPEED:
      row.SetDamage(row.Damage + value);
      // Stays in percent points, unlike life steal and stun ratio: 10 plus 15 gives 25, which
      // divides the attack interval by 1.25.
      row.SetAttackSpeed(row.AttackSpeed + increaseAttackSpeed);
      break;
    case GalioUpgradeType::INCREASE_STUN:
      row.SetStunRatio(row.StunRatio + value / 100.0f);
      row.SetStunTime(row.StunTime + stunDuration);
      break;
  }
}

void LandMineUpgradeData::ParseData(const TableRow& data) {
  PowerUpUpgradeData::ParseData(data);
  ReadOptional(data, "instant_kill", instantKillHp);
}

std::string LandMineUpgradeData::GetDescription(int, const std::string& plainText) const {
  return FormatUpgradeDescription(plainText, {value, instantKillHp});
}

void LandMineUpgradeData::Apply(LandMineItemData& row) const {
  switch (Type()) {
    case LandMineUpgradeType::INCREASE_DAMAGE:
      row.SetDamage(row.Damage + value);
      break;
    case LandMineUpgradeType::DECREASE_COOLDOWN:
      row.SetCooldown(row.Cooldown() - value);
      break;
    case LandMineUpgradeType::INCREASE_AOE:
      // Only Region grows; no step touches Range, which keeps its table value.
      row.SetRegion(GrownByValue(row.Region));
      break;
    case LandMineUpgradeType::INCREASE_STUN_DURATION:
      row.SetStunTime(row.StunTime + value);
      break;
    case LandMineUpgradeType::EXTRA_DAMAGE_INSTANT_KILL:
      // Both fields are fractions, so the step's percents are scaled first: a table cell of 10 is
      // held as 0.1, and an instantKillHp of 5 raises it to 0.15.
      row.SetBonusDamage(row.BonusDamageHp + value / 100.0f);
      row.SetHpPercentInstantDead(row.HPPercentInstantDead + instantKillHp / 100.0f);
      break;
  }
}

// There is no fallback class as in MakePowerUpItem, since PowerUpUpgradeData is abstract. The
// caller has to test for null before parsing into the result.
PowerUpUpgradeDataRef MakePowerUpUpgrade(int powerType) {
  switch (static_cast<PowerType>(powerType)) {
    case PowerType::Meteor:
      return std::make_shared<MeteorUpgradeData>();
    case PowerType::Frozen:
      return std::make_shared<FrozenUpgradeData>();
    case PowerType::HealingWard:
      return std::make_shared<HealingUpgradeData>();
    case PowerType::Galio:
      return std::make_shared<GalioUpgradeData>();
    case PowerType::LandMine:
      return std::make_shared<LandMineUpgradeData>();
    default:
      return nullptr;
  }
}

}  // namespace LocalData
