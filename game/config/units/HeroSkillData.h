// The per-hero skill tables, one class per hero and skill number, chosen by
// GetSkillHero. Two kinds:
// - generic: the rows are read into a SkillAllLevelData (`dataParse`) whose
//   17 standard columns the class reads by reference (cooldown, value, range,
//   time ...); descriptions come from dataParse unless the class says else;
// - own-column: each column the class uses is its own list.
// Per-level getters read entry `level` (counted from 0) and give 0 outside
// the list. A class whose skill has a cooldown is an IHasCooldown; its
// cooldown getter reads the cooldowns after the hero's cooldown reduction.
// Columns noted "/ 100" are percents in the table and fractions here.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "game/config/units/PassiveStats.h"
#include "game/config/units/SkillTables.h"

namespace LocalData {

// A shallow Clone for each concrete class.
template <class Derived, class Base>
class SkillClone : public Base {
 public:
  std::shared_ptr<ISkillData> Clone() const override {
    return std::make_shared<Derived>(static_cast<const Derived&>(*this));
  }
};

// The cooldown part of a skill that has one.
class SkillCooldown : public IHasCooldown {
 public:
  const CooldownStatsRef& GetCooldownStats() const override { return cooldownStats; }
  void SetCooldownStats(CooldownStatsRef stats) { cooldownStats = std::move(stats); }

 protected:
  float CooldownAt(int level) const { return cooldownStats ? EntryAt(&cooldownStats->cooldowns(), level) : 0.0f; }
  CooldownStatsRef cooldownStats;
};

// ---- generic kind ----

class GenericSkillData : public ISkillData {
 public:
  const SkillAllLevelDataRef& DataParse() const { return dataParse; }

  // A new dataParse from the rows, the cooldowns from it for a skill with one,
  // then the class's own columns; nothing for no rows.
  void ParseData(const TableRows* rows) override;
  std::string GetDetails(int type, int level) const override;

  float cooldown() const;
  float value() const { return At(&SkillAllLevelData::value); }
  float value1() const { return At(&SkillAllLevelData::value1); }
  float max_value() const { return At(&SkillAllLevelData::max_value); }
  float value_per_time() const { return At(&SkillAllLevelData::value_per_time); }
  float time_per_time() const { return At(&SkillAllLevelData::time_per_time); }
  float range() const { return At(&SkillAllLevelData::range); }
  float time() const { return At(&SkillAllLevelData::time); }
  float time1() const { return At(&SkillAllLevelData::time1); }
  float region() const { return At(&SkillAllLevelData::region); }
  float region1() const { return At(&SkillAllLevelData::region1); }
  float ratio() const { return At(&SkillAllLevelData::ratio); }
  float ratio1() const { return At(&SkillAllLevelData::ratio1); }
  float stack() const { return At(&SkillAllLevelData::stack); }
  float time_stack() const { return At(&SkillAllLevelData::time_stack); }
  float active() const { return At(&SkillAllLevelData::active); }
  int damage_type() const { return static_cast<int>(At(&SkillAllLevelData::damageType)); }

 protected:
  virtual void ParseOwnColumns(const TableRows& /*rows*/) {}
  float At(FloatListRef SkillAllLevelData::*list) const;

  SkillAllLevelDataRef dataParse;
};

class GenericCooldownSkillData : public GenericSkillData, public SkillCooldown {};

template <class Derived>
using GenericSkill = SkillClone<Derived, GenericSkillData>;
template <class Derived>
using GenericCooldownSkill = SkillClone<Derived, GenericCooldownSkillData>;

class JaveSkillData0 : public GenericCooldownSkill<JaveSkillData0> {};
class JaveSkillData1 : public GenericSkill<JaveSkillData1> {};  // also Galio's skill 1
class JaveSkillData2 : public GenericSkill<JaveSkillData2> {};
class JaveSkillData3 : public GenericCooldownSkill<JaveSkillData3> {};
class GalioSkillData0 : public GenericSkill<GalioSkillData0> {};
class ArrynSkillData3 : public GenericCooldownSkill<ArrynSkillData3> {};
class WukongSkillData0 : public GenericCooldownSkill<WukongSkillData0> {};
class WukongSkillData1 : public GenericSkill<WukongSkillData1> {};
class WukongSkillData2 : public GenericSkill<WukongSkillData2> {};
class LeonSkillData0 : public GenericCooldownSkill<LeonSkillData0> {};
class LeonSkillData1 : public GenericCooldownSkill<LeonSkillData1> {};
class LeonSkillData2 : public GenericSkill<LeonSkillData2> {};
class LeonSkillData3 : public GenericSkill<LeonSkillData3> {};
class MiriaSkillData0 : public GenericCooldownSkill<MiriaSkillData0> {};
class MiriaSkillData1 : public GenericCooldownSkill<MiriaSkillData1> {};
class MiriaSkillData2 : public GenericSkill<MiriaSkillData2> {};
class MiriaSkillData3 : public GenericSkill<MiriaSkillData3> {};
class ThraldinSkillData0 : public GenericCooldownSkill<ThraldinSkillData0> {};
class ThraldinSkillData1 : public GenericSkill<ThraldinSkillData1> {};
class ThraldinSkillData2 : public GenericSkill<ThraldinSkillData2> {};
class ThraldinSkillData3 : public GenericSkill<ThraldinSkillData3> {};
class ZelosSkillData1 : public GenericSkill<ZelosSkillData1> {};
class ZelosSkillData2 : public GenericSkill<ZelosSkillData2> {};

// Wukong's stacking armour: max_stacks is one whole number for all levels
// (the first row that has the column; 0 without).
class WukongSkillData3 : public GenericSkill<WukongSkillData3> {
 public:
  int maxStacks = 0;
  int max_stacks() const { return maxStacks; }

 protected:
  void ParseOwnColumns(const TableRows& rows) override;
};

// Zelos's channel: ratio and ratio1 / 100 (in dataParse too), and the
// seconds each hit takes off the running cooldown.
class ZelosSkillData0 : public GenericCooldownSkill<ZelosSkillData0> {
 public:
  FloatListRef cooldown_reduction_per_hits;
  float CooldownReductionPerHit() const { return EntryAt(cooldown_reduction_per_hits, level); }
  // 0 time, 1 damage over the whole duration, 2 ratio1 %, 3 ratio %, 4 cooldown cut per hit.
  std::string GetDetails(int type, int level) const override;

 protected:
  void ParseOwnColumns(const TableRows& rows) override;
};

// Zelos's kill stacks: stacks from "max_stacks", attackBonuses from
// "atk_bonus_from_hp_percent" / 100.
class ZelosSkillData3 : public GenericSkill<ZelosSkillData3> {
 public:
  FloatListRef max_stacks;
  FloatListRef attackBonusesFromHpPercent;
  float stacks() const { return EntryAt(max_stacks, level); }
  float attackBonuses() const { return EntryAt(attackBonusesFromHpPercent, level); }
  // 0 value, 1 attack bonus %, 2 max stacks.
  std::string GetDetails(int type, int level) const override;

 protected:
  void ParseOwnColumns(const TableRows& rows) override;
};

// ---- own-column kind ----

struct OwnColumn {
  std::string_view key;
  bool percent;  // "/ 100"
};
struct OwnDetail {
  int column;  // index into the class's columns
  bool percent;
};

class ColumnSkillData : public ISkillData {
 public:
  // The class's columns (and the cooldowns of the "cooldown" column for a
  // skill with one); nothing for no rows.
  void ParseData(const TableRows* rows) override;
  std::string GetDetails(int type, int level) const override;
  // The list of the class's column number `index`.
  const FloatListRef& List(size_t index) const { return lists_[index]; }

 protected:
  void SetShape(std::span<const OwnColumn> columns, std::span<const OwnDetail> details) {
    columns_ = columns;
    details_ = details;
    lists_.assign(columns.size(), nullptr);
  }
  float Column(size_t index) const { return EntryAt(lists_[index], level); }

 private:
  std::span<const OwnColumn> columns_;
  std::span<const OwnDetail> details_;
  std::vector<FloatListRef> lists_;
};

class ColumnCooldownSkillData : public ColumnSkillData, public SkillCooldown {};

// An own-column table class: Derived lists its columns (`kColumns`) and what
// each placeholder shows (`kDetails`).
template <class Derived, class Base>
class ColumnSkill : public SkillClone<Derived, Base> {
 public:
  ColumnSkill() { this->SetShape(Derived::kColumns, Derived::kDetails); }
};

class AarendelSkillData0 : public ColumnSkill<AarendelSkillData0, ColumnCooldownSkillData> {
 public:
  static constexpr std::array<OwnColumn, 9> kColumns = {{{"delay", false},
                                                         {"damage", false},
                                                         {"damage_type", false},
                                                         {"damage_bonus_percent_from_magic_res", true},
                                                         {"region", false},
                                                         {"slow_amount", true},
                                                         {"slow_duration", false},
                                                         {"cooldown_reduction_per_hit", false},
                                                         {"range", false}}};
  static constexpr std::array<OwnDetail, 5> kDetails = {{{1, false}, {3, true}, {5, true}, {6, false}, {7, false}}};

  float Delay() const { return Column(0); }
  float Damage() const { return Column(1); }
  int DamageType() const { return static_cast<int>(Column(2)); }
  float DamageBonusPercent() const { return Column(3); }
  float Region() const { return Column(4); }
  float SlowAmount() const { return Column(5); }
  float SlowDuration() const { return Column(6); }
  float CooldownReductionPerHit() const { return Column(7); }
  float Range() const { return Column(8); }
  float Cooldown() const { return CooldownAt(level); }
};

class AarendelSkillData2 : public ColumnSkill<AarendelSkillData2, ColumnCooldownSkillData> {
 public:
  static constexpr std::array<OwnColumn, 3> kColumns = {
      {{"min_hp", false}, {"immortal_duration", false}, {"damage_bonus_percent", true}}};
  static constexpr std::array<OwnDetail, 3> kDetails = {{{0, false}, {1, false}, {2, true}}};

  float MinHp() const { return Column(0); }
  float ImmortalDuration() const { return Column(1); }
  float DamageBonusPercent() const { return Column(2); }
  float Cooldown() const { return CooldownAt(level); }
};

class AarendelSkillData3 : public ColumnSkill<AarendelSkillData3, ColumnSkillData> {
 public:
  static constexpr std::array<OwnColumn, 6> kColumns = {{{"damage_bonus_chance", true},
                                                         {"number_atk_for_damage_bonus", false},
                                                         {"number_atk_for_damage_bonus_chance", true},
                                                         {"number_target_hp_percent_for_damage_bonus", true},
                                                         {"damage_type", false},
                                                         {"region", false}}};
  static constexpr std::array<OwnDetail, 4> kDetails = {{{0, true}, {2, true}, {1, false}, {3, true}}};

  float DamageBonusChance() const { return Column(0); }
  float NumberAtkForDamageBonus() const { return Column(1); }
  float NumberAtkForDamageBonusChance() const { return Column(2); }
  float NumberTargetHpPercentForDamageBonus() const { return Column(3); }
  int DamageTypes() const { return static_cast<int>(Column(4)); }
  float Regions() const { return Column(5); }
};

class ArrynSkillData0 : public ColumnSkill<ArrynSkillData0, ColumnCooldownSkillData> {
 public:
  static constexpr std::array<OwnColumn, 4> kColumns = {
      {{"base_damage", false}, {"base_on_attack", false}, {"region", false}, {"time", false}}};
  static constexpr std::array<OwnDetail, 3> kDetails = {{{0, false}, {1, true}, {3, false}}};

  float cooldown() const { return CooldownAt(level); }
  float region() const { return Column(2); }
  float time() const { return Column(3); }
  float baseDamage() const { return Column(0); }
  float baseOnAttack() const { return Column(1); }
};

}  // namespace LocalData

// Lyna's tables live outside LocalData.
class LynaSkillData0 : public LocalData::ColumnSkill<LynaSkillData0, LocalData::ColumnCooldownSkillData> {
 public:
  static constexpr std::array<LocalData::OwnColumn, 5> kColumns = {{{"area_of_effect", false},
                                                                    {"duration", false},
                                                                    {"bonus_attack_percent", true},
                                                                    {"bonus_life_steal_percent", true},
                                                                    {"range", false}}};
  static constexpr std::array<LocalData::OwnDetail, 3> kDetails = {{{1, false}, {2, true}, {3, true}}};

  float AOE() const { return Column(0); }
  float Duration() const { return Column(1); }
  float BonusAtkPercent() const { return Column(2); }
  float BonusLifeSteal() const { return Column(3); }
  float Range() const { return Column(4); }
  float cooldown() const { return CooldownAt(level); }
};

class LynaSkillData1 : public LocalData::ColumnSkill<LynaSkillData1, LocalData::ColumnCooldownSkillData> {
 public:
  static constexpr std::array<LocalData::OwnColumn, 4> kColumns = {{{"area_of_effect", false},
                                                                    {"hp_heal_amount", false},
                                                                    {"bonus_hp_heal_amount_percent", true},
                                                                    {"health_percent_condition", true}}};
  static constexpr std::array<LocalData::OwnDetail, 2> kDetails = {{{1, false}, {2, true}}};

  float AOE() const { return Column(0); }
  float HpHealAmount() const { return Column(1); }
  float BonusHpHealAmount() const { return Column(2); }
  float HealthPercentCondition() const { return Column(3); }
  float cooldown() const { return CooldownAt(level); }
};

class LynaSkillData2 : public LocalData::ColumnSkill<LynaSkillData2, LocalData::ColumnSkillData> {
 public:
  static constexpr std::array<LocalData::OwnColumn, 3> kColumns = {
      {{"area_of_effect", false}, {"bonus_crit_chance", true}, {"bonus_crit_damage", false}}};
  static constexpr std::array<LocalData::OwnDetail, 2> kDetails = {{{1, true}, {2, false}}};

  float AOE() const { return Column(0); }
  float BonusCritChance() const { return Column(1); }
  float BonusCritDamage() const { return Column(2); }
};

class LynaSkillData3 : public LocalData::ColumnSkill<LynaSkillData3, LocalData::ColumnCooldownSkillData> {
 public:
  static constexpr std::array<LocalData::OwnColumn, 9> kColumns = {{{"damage_type", false},
                                                                    {"damage", false},
                                                                    {"area_of_effect", false},
                                                                    {"slow_percent", true},
                                                                    {"number_hp_for_slow_percent_bonus", false},
                                                                    {"slow_percent_bonus", true},
                                                                    {"duration", false},
                                                                    {"enhance_duration", false},
                                                                    {"cooldown_reduction_per_hit", false}}};
  static constexpr std::array<LocalData::OwnDetail, 7> kDetails = {
      {{1, false}, {3, true}, {5, true}, {4, false}, {6, false}, {7, false}, {8, false}}};

  int DamageType() const { return static_cast<int>(Column(0)); }
  float Damage() const { return Column(1); }
  float AOE() const { return Column(2); }
  float SlowPercent() const { return Column(3); }
  float HpForSlowPercent() const { return Column(4); }
  float SlowPercentBonus() const { return Column(5); }
  float Duration() const { return Column(6); }
  float EnhanceDuration() const { return Column(7); }
  float CooldownReductionPerHit() const { return Column(8); }
  float cooldown() const { return CooldownAt(level); }
};

namespace LocalData {

// ---- the stat-changing passives ----

// A passive whose formulas change the hero's stats. Derived applies each of
// its formulas once in ChangeStats(level, target...), which serves both the
// cache layer (target = hero row, layer) and the live unit (target = unit).
template <class Derived>
class StatsChangeSkill : public SkillClone<Derived, ISkillData>, public IChangeStats {
 public:
  std::unique_ptr<BaseHeroCacheData> CalculateStatsChange(BaseHeroData& hero, int level) final;
  void CalculateStatsChange(UnitLiveStats& hero, int level) final;
};

// Aarendel's passive: attack from total resistance, crit chance from ranged damage.
class AarendelSkillData1 : public StatsChangeSkill<AarendelSkillData1> {
 public:
  const std::shared_ptr<DamageChangeBaseOnTotalResistance>& DamageChanger() const { return _damageChanger; }
  const std::shared_ptr<CritChanceChangeBaseOnTotalMaxRangerAttack>& CritChanceChanger() const {
    return _critChanceChanger;
  }

  void ParseData(const TableRows* rows) override;
  std::string GetDetails(int type, int level) const override;

 private:
  friend StatsChangeSkill<AarendelSkillData1>;
  template <class... Target>
  void ChangeStats(int level, Target&... target);

  // Shared with clones: the bonus last applied is one per table.
  std::shared_ptr<DamageChangeBaseOnTotalResistance> _damageChanger;
  std::shared_ptr<CritChanceChangeBaseOnTotalMaxRangerAttack> _critChanceChanger;
};

// Arryn's passive: crit chance by skill level ("crit_chance").
class ArrynSkillData1 : public StatsChangeSkill<ArrynSkillData1> {
 public:
  void ParseData(const TableRows* rows) override;
  std::string GetDetails(int type, int level) const override;

 private:
  friend StatsChangeSkill<ArrynSkillData1>;
  template <class... Target>
  void ChangeStats(int level, Target&... target);

  std::shared_ptr<CriticalChangeBaseOnSkillLevel> _critalChanceChanger;
};

// Arryn's passive: attack speed by skill level and from ranged damage.
class ArrynSkillData2 : public StatsChangeSkill<ArrynSkillData2> {
 public:
  void ParseData(const TableRows* rows) override;
  std::string GetDetails(int type, int level) const override;

 private:
  friend StatsChangeSkill<ArrynSkillData2>;
  template <class... Target>
  void ChangeStats(int level, Target&... target);

  std::shared_ptr<AttackSpeedChangeBaseOnSkillLevel> _attackSpeedChanger;
  std::shared_ptr<AttackSpeedChangeBaseOnRangedDamage> _attackSpeedChangerBaseOnDamage;
};

// Built once, with the passives' formulas, in HeroSkillData.cpp.
extern template class StatsChangeSkill<AarendelSkillData1>;
extern template class StatsChangeSkill<ArrynSkillData1>;
extern template class StatsChangeSkill<ArrynSkillData2>;

// A new empty table of the class for skill `index` (0 to 3) of a hero kind;
// null for a hero kind or skill number without one.
ISkillDataRef GetSkillHero(HeroType heroType, int index);

}  // namespace LocalData
