// The five battle power-ups: their item rows (table Item, position = PowerType)
// and their research steps (tables 39 + PowerType, one row per step).
//
// Research changes an item row only through its guarded setters: a value of
// 0 or more is stored, a negative one is refused with an error log naming the
// power-up, the row's id and type and the refused value. The power-up loader
// keeps the table values and builds the stored rows from them with the bought
// steps applied, so applying the research again never stacks it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/config/meta/BaseItemData.h"

// Position of a power-up's row in table Item and of its table in the loader.
enum class PowerType { Meteor, Frozen, HealingWard, Galio, LandMine, None };
inline constexpr int kPowerTypeCount = 5;

namespace LocalData {

class PowerUpItemData : public BaseItemData {
 public:
  float cooldown = 0;  // seconds after a use before the next

  float Cooldown() const { return cooldown; }
  void SetCooldown(float value) { Guarded(cooldown, value, "PowerUpItemData", "Cooldown"); }

  // The base columns and "cooldown"; subclasses add their own columns.
  void ParseData(const TableRow& row) override;
  // A copy of the row, of the same class.
  virtual std::shared_ptr<PowerUpItemData> Clone() const { return std::make_shared<PowerUpItemData>(*this); }

 protected:
  // Stores value into field unless it is negative; then logs
  // "<kind> id=<Id>, type=<Type>, <name>=<value>" and keeps the field.
  void Guarded(float& field, float value, std::string_view kind, std::string_view name) const;
};
using PowerUpItemDataRef = std::shared_ptr<PowerUpItemData>;

// The item row of one power-up; T names it with `kKind` in the guarded setters' logs.
template <class T>
class PowerUpItemDataT : public PowerUpItemData {
 public:
  std::shared_ptr<PowerUpItemData> Clone() const override { return std::make_shared<T>(static_cast<const T&>(*this)); }

 protected:
  void Guarded(float& field, float value, std::string_view name) const {
    PowerUpItemData::Guarded(field, value, T::kKind, name);
  }
};

class MeteorItemData : public PowerUpItemDataT<MeteorItemData> {
 public:
  static constexpr std::string_view kKind = "Meteor";

  int NumOfMeteor = 0;
  float Damage = 0;
  float AreaOfEffect = 0;
  float Radius = 0;
  float IgnoreResistance = 0;
  float DamagePercent = 0;      // burn damage as a fraction
  float DamagePercentTime = 0;  // burn seconds

  void SetDamage(float v) { Guarded(Damage, v, "Damage"); }
  void SetRadius(float v) { Guarded(Radius, v, "Radius"); }
  void SetIgnoreResistance(float v) { Guarded(IgnoreResistance, v, "IgnoreResistance"); }
  void SetBurnPercent(float v) { Guarded(DamagePercent, v, "DamagePercent"); }
  void SetBurnTime(float v) { Guarded(DamagePercentTime, v, "DamagePercentTime"); }

  void ParseData(const TableRow& row) override;
};

class FrozenItemData : public PowerUpItemDataT<FrozenItemData> {
 public:
  static constexpr std::string_view kKind = "Frozen";

  float SlowTime = 0;
  float AreaOfEffect = 0;
  float ReduceArmor = 0;
  float ReduceResistance = 0;
  float DamagePerSec = 0;

  void SetSlowTime(float v) { Guarded(SlowTime, v, "SlowTime"); }
  void SetAOE(float v) { Guarded(AreaOfEffect, v, "AreaOfEffect"); }
  void SetReduceArmor(float v) { Guarded(ReduceArmor, v, "ReduceArmor"); }
  void SetReduceResistance(float v) { Guarded(ReduceResistance, v, "ReduceResistance"); }
  void SetTrueDamage(float v) { Guarded(DamagePerSec, v, "DamagePerSec"); }

  void ParseData(const TableRow& row) override;
};

class HealingWardItemData : public PowerUpItemDataT<HealingWardItemData> {
 public:
  static constexpr std::string_view kKind = "Healing";

  float AreaOfEffect = 0;
  float Duration = 0;
  float HealPerSecond = 0;
  float ImmortalTime = 0;

  void SetAOE(float v) { Guarded(AreaOfEffect, v, "AreaOfEffect"); }
  void SetHPRegen(float v) { Guarded(HealPerSecond, v, "HealPerSecond"); }
  void SetImmortalTime(float v) { Guarded(ImmortalTime, v, "ImmortalTime"); }
  // Not guarded.
  void SetDuration(float v) { Duration = v; }

  void ParseData(const TableRow& row) override;
};

// The guardian hero summoned by the power-up; the last five values come from research only.
class GalioItemData : public PowerUpItemDataT<GalioItemData> {
 public:
  static constexpr std::string_view kKind = "Galio";
  static constexpr int HeroId = 1;

  float StunRatio = 0;
  float StunTime = 0;
  float ReduceCooldown = 0;  // seconds off the item's cooldown per attack begun
  float LifeSteal = 0;
  float Hp = 0;
  float Armor = 0;
  float Resistance = 0;
  float Damage = 0;
  float AttackSpeed = 0;  // percent: the interval is divided by 1 + AttackSpeed / 100

  void SetHp(float v) { Guarded(Hp, v, "Hp"); }
  void SetArmor(float v) { Guarded(Armor, v, "Armor"); }
  void SetResistance(float v) { Guarded(Resistance, v, "Resistance"); }
  void SetDamage(float v) { Guarded(Damage, v, "Damage"); }
  void SetAttackSpeed(float v) { Guarded(AttackSpeed, v, "AttackSpeed"); }
  void SetReduceCooldown(float v) { Guarded(ReduceCooldown, v, "ReduceCooldown"); }
  void SetLifeSteal(float v) { Guarded(LifeSteal, v, "LifeSteal"); }
  void SetStunTime(float v) { Guarded(StunTime, v, "StunTime"); }
  void SetStunRatio(float v) { Guarded(StunRatio, v, "StunRatio"); }

  void ParseData(const TableRow& row) override;
};

class LandMineItemData : public PowerUpItemDataT<LandMineItemData> {
 public:
  static constexpr std::string_view kKind = "LandMine";

  float Region = 0;
  float Range = 0;
  float Damage = 0;
  int DamageType = 0;
  float StunTime = 0;
  float BonusDamageHp = 0;
  float HPPercentInstantDead = 0;

  int LandMineDamageType() const { return DamageType; }

  void SetDamage(float v) { Guarded(Damage, v, "Damage"); }
  void SetRegion(float v) { Guarded(Region, v, "Region"); }
  void SetStunTime(float v) { Guarded(StunTime, v, "StunTime"); }
  void SetBonusDamage(float v) { Guarded(BonusDamageHp, v, "BonusDamageHp"); }
  void SetHpPercentInstantDead(float v) { Guarded(HPPercentInstantDead, v, "HPPercentInstantDead"); }

  void ParseData(const TableRow& row) override;
};

// The item row of a power-up position: the five kinds, a plain row past them.
PowerUpItemDataRef MakePowerUpItem(int powerType);

// ---- research ----

// One research step of a power-up: an effect kind (`type`) and its values.
class PowerUpUpgradeData : public RowObject {
 public:
  // "type" (required), "value" and the class's own columns when present and not empty.
  virtual void ParseData(const TableRow& data);
  // plainText with the step's values put in; a failure is logged and gives "".
  virtual std::string GetDescription(int index, const std::string& plainText) const;
  // Applies the step to the item row of the same power-up (another row is logged and left).
  virtual void ApplyUpgrade(PowerUpItemData& baseData) const = 0;

  int type = 0;
  float value = 0;

 protected:
  static void ReadOptional(const TableRow& data, std::string_view column, float& field);
  static void LogWrongRow(std::string_view research, const PowerUpItemData& row);
  // `base` grown by `value` percent: area steps compound.
  float GrownByValue(float base) const { return base + base * value / 100.0f; }
};
using PowerUpUpgradeDataRef = std::shared_ptr<PowerUpUpgradeData>;

enum class MeteorUpgradeType {
  IGNORE_MAGIC_RESISTANCE,
  DECREASE_COOLDOWN,
  INCREASE_AOE,
  INCREASE_DAMAGE,
  CREATE_BURN_EFFECT
};
enum class FrozenUpgradeType {
  INCREASE_DURATION,
  DECREASE_COOLDOWN,
  INCREASE_AOE,
  CREATE_TRUE_DAMAGE_EFFECT,
  DECREASE_ARMOR_RESISTANCE
};
enum class HealingUpgradeType {
  INCREASE_DURATION,
  DECREASE_COOLDOWN,
  INCREASE_AOE,
  INCREASE_HP_REGEN,
  CREASE_IMMORTAL_EFFECT
};
enum class GalioUpgradeType {
  INCREASE_HP_ARMOR_RESISTANCE,
  DECREASE_COOLDOWN_BY_ATTACK,
  INCREASE_LIFE_STEAL,
  INCREASE_DAMAGE_ATTACK_SPEED,
  INCREASE_STUN,
};
enum class LandMineUpgradeType {
  INCREASE_DAMAGE,
  DECREASE_COOLDOWN,
  INCREASE_AOE,
  INCREASE_STUN_DURATION,
  EXTRA_DAMAGE_INSTANT_KILL
};

// A research step of one power-up: Row is its item row class, Kind its effect
// enumeration. A row of another power-up is logged and left as it is.
template <class Row, class Kind>
class PowerUpUpgradeDataT : public PowerUpUpgradeData {
 public:
  Kind Type() const { return static_cast<Kind>(type); }
  void ApplyUpgrade(PowerUpItemData& baseData) const final {
    auto* row = dynamic_cast<Row*>(&baseData);
    if (!row) return LogWrongRow(Row::kKind, baseData);
    Apply(*row);
  }

 protected:
  // Changes the row by the step's `type`; any other type changes nothing.
  virtual void Apply(Row& row) const = 0;
};

class MeteorUpgradeData : public PowerUpUpgradeDataT<MeteorItemData, MeteorUpgradeType> {
 public:
  float burnPercent = 0;
  void ParseData(const TableRow& data) override;
  std::string GetDescription(int index, const std::string& plainText) const override;

 protected:
  void Apply(MeteorItemData& row) const override;
};

class FrozenUpgradeData : public PowerUpUpgradeDataT<FrozenItemData, FrozenUpgradeType> {
 protected:
  void Apply(FrozenItemData& row) const override;
};

class HealingUpgradeData : public PowerUpUpgradeDataT<HealingWardItemData, HealingUpgradeType> {
 protected:
  void Apply(HealingWardItemData& row) const override;
};

class GalioUpgradeData : public PowerUpUpgradeDataT<GalioItemData, GalioUpgradeType> {
 public:
  float increaseArmorResistance = 0;
  float increaseAttackSpeed = 0;
  float stunDuration = 0;
  void ParseData(const TableRow& data) override;
  std::string GetDescription(int index, const std::string& plainText) const override;

 protected:
  void Apply(GalioItemData& row) const override;
};

class LandMineUpgradeData : public PowerUpUpgradeDataT<LandMineItemData, LandMineUpgradeType> {
 public:
  float instantKillHp = 0;
  void ParseData(const TableRow& data) override;
  std::string GetDescription(int index, const std::string& plainText) const override;

 protected:
  void Apply(LandMineItemData& row) const override;
};

// A research row of a power-up's class (0 to 4); null for another power type.
PowerUpUpgradeDataRef MakePowerUpUpgrade(int powerType);

}  // namespace LocalData
