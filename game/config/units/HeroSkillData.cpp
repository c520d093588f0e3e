/*
 * Fills the skill tables from their rows, builds their description texts and applies the
 * stat-changing passives. GetSkillHero makes an empty table of the right class, and ParseData must
 * then run before the table has values to give. Generic tables read through one shared set of
 * columns, own-column tables through lists matched by index to a constant column array, and the
 * passives through formula objects. A passive's ChangeStats serves both the hero's cache layer and
 * a live unit, so the two use the same formulas.
 */
#include "game/config/units/HeroSkillData.h"

#include "game/config/units/HeroStatsCache.h"

namespace LocalData {

namespace {

// Gives each class a maker with the same signature, so that plain function pointers to them fit in
// the kClasses array.
template <class T>
ISkillDataRef New() {
  return std::make_shared<T>();
}

// Changes the list in place, so a list may pass through only once: 25 becomes 0.25, and a second
// pass would make it 0.0025. A null list is left alone.
void DivideBy100(const FloatListRef& list) {
  if (!list) return;
  for (float& value : *list) value /= 100.0f;
}

}  // namespace

// ---- generic kind ----

void GenericSkillData::ParseData(const TableRows* rows) {
  if (!rows) return;
  // A new object on each parse, so a repeated parse starts from fresh table values and does not
  // divide the percents twice.
  dataParse = std::make_shared<SkillAllLevelData>();
  dataParse->ParseData(rows);
  // GenericSkillData is not itself a SkillCooldown; the cast finds the sibling base in classes
  // built on GenericCooldownSkillData and gives null for the others.
  if (auto* withCooldown = dynamic_cast<SkillCooldown*>(this)) {
    withCooldown->SetCooldownStats(std::make_shared<CooldownStats>(*dataParse));
  }
  // Last, because an override may rewrite lists inside dataParse, as ZelosSkillData0 does.
  ParseOwnColumns(*rows);
}

std::string GenericSkillData::GetDetails(int type, int level) const {
  return dataParse ? dataParse->GetDetailsFrom(type, level) : std::string();
}

float GenericSkillData::cooldown() const {
  // Prefers the CooldownStats, which carry the hero's reduction. A skill without them falls back
  // to the plain cooldown column.
  if (const auto* withCooldown = dynamic_cast<const SkillCooldown*>(this);
      withCooldown && withCooldown->GetCooldownStats()) {
    return EntryAt(&withCooldown->GetCooldownStats()->cooldowns(), level);
  }
  return At(&SkillAllLevelData::cooldown);
}

// The member pointer picks the column, so the getters share one null check and one level lookup;
// an unparsed table gives 0.
float GenericSkillData::At(FloatListRef SkillAllLevelData::*list) const {
  return dataParse ? EntryAt(*dataParse.*list, level) : 0.0f;
}

void WukongSkillData3::ParseOwnColumns(const TableRows& rows) {
  for (const TableRow& row : rows) {
    if (auto stacks = row.Int("max_stacks")) {
      maxStacks = *stacks;
      return;
    }
  }
}

void ZelosSkillData0::ParseOwnColumns(const TableRows& rows) {
  // The lists are dataParse's own: it holds the fractions from now on.
  DivideBy100(dataParse->ratio);
  DivideBy100(dataParse->ratio1);
  cooldown_reduction_per_hits = SkillPropertyReader::ReadProperties(rows, "cooldown_reduction_per_hit");
}

std::string ZelosSkillData0::GetDetails(int type, int level) const {
  if (!dataParse) return {};
  switch (type) {
    case 0:
      return DescriptionUtils::GetSkillValueDesc(level, dataParse->time.get());
    case 1: {
      // Turns damage per tick into damage over the whole duration, for each level: 20 per tick, a
      // tick each 0.5 s and a time of 3 s give 20 / 0.5 * 3 = 120.
      FloatList totals;
      const FloatList* perTime = dataParse->value_per_time.get();
      for (size_t i = 0; perTime && i < perTime->size(); ++i) {
        const int at = static_cast<int>(i);
        totals.push_back((*perTime)[i] / EntryAt(dataParse->time_per_time, at) * EntryAt(dataParse->time, at));
      }
      // Without a value_per_time column null is passed on, not an empty list.
      return DescriptionUtils::GetSkillValueDesc(level, perTime ? &totals : nullptr);
    }
    case 2:
      // ratio1 and ratio are fractions since ParseOwnColumns; the true flag has them shown as
      // percents.
      return DescriptionUtils::GetSkillValueDesc(level, dataParse->ratio1.get(), true);
    case 3:
      return DescriptionUtils::GetSkillValueDesc(level, dataParse->ratio.get(), true);
    case 4:
      return DescriptionUtils::GetSkillValueDesc(level, cooldown_reduction_per_hits.get());
    default:
      return {};
  }
}

void ZelosSkillData3::ParseOwnColumns(const TableRows& rows) {
  max_stacks = SkillPropertyReader::ReadProperties(rows, "max_stacks");
  attackBonusesFromHpPercent = SkillPropertyReader::ReadProperties(rows, "atk_bonus_from_hp_percent");
  DivideBy100(attackBonusesFromHpPercent);
}

std::string ZelosSkillData3::GetDetails(int type, int level) const {
  switch (type) {
    case 0:
      // Only this value comes from dataParse; the other two are lists of the class itself, so they
      // need no check of dataParse.
      return DescriptionUtils::GetSkillValueDesc(level, dataParse ? dataParse->value.get() : nullptr);
    case 1:
      return DescriptionUtils::GetSkillValueDesc(level, attackBonusesFromHpPercent.get(), true);
    case 2:
      return DescriptionUtils::GetSkillValueDesc(level, max_stacks.get());
    default:
      return {};
  }
}

// ---- own-column kind ----

void ColumnSkillData::ParseData(const TableRows* rows) {
  if (!rows) return;
  // lists_ runs parallel to columns_: SetShape, called by the ColumnSkill constructor, gives both
  // the same length, so one index serves the two.
  for (size_t i = 0; i < columns_.size(); ++i) {
    lists_[i] = SkillPropertyReader::ReadProperties(*rows, columns_[i].key);
    if (columns_[i].percent) DivideBy100(lists_[i]);
  }
  if (auto* withCooldown = dynamic_cast<SkillCooldown*>(this)) {
    // Built from the rows directly, so a class with a cooldown need not name that column in
    // kColumns.
    withCooldown->SetCooldownStats(std::make_shared<CooldownStats>(*rows));
  }
}

std::string ColumnSkillData::GetDetails(int type, int level) const {
  if (type < 0 || type >= static_cast<int>(details_.size())) return {};
  // A placeholder number leads to a column through kDetails, and the orders may differ: for
  // AarendelSkillData3, type 1 shows column 2 as a percent and type 2 shows column 1 as a plain
  // number. The column number is not checked, so each kDetails entry must stay within kColumns.
  const OwnDetail& detail = details_[static_cast<size_t>(type)];
  return DescriptionUtils::GetSkillValueDesc(level, lists_[static_cast<size_t>(detail.column)].get(), detail.percent);
}

// ---- stat-changing passives ----

void AarendelSkillData1::ParseData(const TableRows* rows) {
  if (!rows) return;
  // Parsing makes new formula objects; clones taken earlier keep sharing the old ones.
  _damageChanger = std::make_shared<DamageChangeBaseOnTotalResistance>(*rows);
  _critChanceChanger = std::make_shared<CritChanceChangeBaseOnTotalMaxRangerAttack>(*rows);
}

std::string AarendelSkillData1::GetDetails(int type, int level) const {
  if (!_damageChanger || !_critChanceChanger) return {};
  switch (type) {
    case 0:
      return DescriptionUtils::GetSkillValueDesc(level, &_damageChanger->numberMagicResForBonusAtk);
    case 1:
      return DescriptionUtils::GetSkillValueDesc(level, &_damageChanger->atkBonusFromMagicRes);
    case 2:
      return DescriptionUtils::GetSkillValueDesc(level, &_critChanceChanger->numberAtkForChangeCritChance);
    case 3:
      return DescriptionUtils::GetSkillValueDesc(level, &_critChanceChanger->critChanceChangeFromAtk, true);
    default:
      return {};
  }
}

// The pack is either a hero row and a layer or a single live unit. It is passed on unchanged with
// the level last, so each formula class needs an overload for both forms.
template <class... Target>
void AarendelSkillData1::ChangeStats(int level, Target&... target) {
  if (_damageChanger) _damageChanger->CalculateDamageChange(target..., level);
  if (_critChanceChanger) _critChanceChanger->CalculateCritChanceChange(target..., level);
}

void ArrynSkillData1::ParseData(const TableRows* rows) {
  if (!rows) return;
  _critalChanceChanger = std::make_shared<CriticalChangeBaseOnSkillLevel>(ReadColumn(*rows, "crit_chance"));
}

// The passive has one value to show, so each placeholder number gives the same text.
std::string ArrynSkillData1::GetDetails(int /*type*/, int level) const {
  return _critalChanceChanger ? DescriptionUtils::GetSkillValueDesc(level, &_critalChanceChanger->critChances, true)
                              : std::string();
}

template <class... Target>
void ArrynSkillData1::ChangeStats(int level, Target&... target) {
  if (_critalChanceChanger) _critalChanceChanger->CalculateCriticalChange(target..., level);
}

void ArrynSkillData2::ParseData(const TableRows* rows) {
  if (!rows) return;
  _attackSpeedChanger = std::make_shared<AttackSpeedChangeBaseOnSkillLevel>(*rows);
  _attackSpeedChangerBaseOnDamage = std::make_shared<AttackSpeedChangeBaseOnRangedDamage>(*rows);
}

std::string ArrynSkillData2::GetDetails(int type, int level) const {
  if (!_attackSpeedChanger || !_attackSpeedChangerBaseOnDamage) return {};
  switch (type) {
    case 0:
      return DescriptionUtils::GetSkillValueDesc(level, _attackSpeedChanger->attackSpeeds.get(), true);
    case 1:
      return DescriptionUtils::GetSkillValueDesc(
          level, _attackSpeedChangerBaseOnDamage->attackSpeedBonusPercentFromAttackRanger.get(), true);
    case 2:
      return DescriptionUtils::GetSkillValueDesc(
          level, _attackSpeedChangerBaseOnDamage->numberAttackForBonusAttackSpeed.get());
    default:
      return {};
  }
}

template <class... Target>
void ArrynSkillData2::ChangeStats(int level, Target&... target) {
  // Both formulas run on the same target, one after the other; a formula not yet parsed is
  // skipped.
  if (_attackSpeedChanger) _attackSpeedChanger->CalculateAttackSpeedChange(target..., level);
  if (_attackSpeedChangerBaseOnDamage) _attackSpeedChangerBaseOnDamage->CalculateAttackSpeedChange(target..., level);
}

template <class Derived>
std::unique_ptr<BaseHeroCacheData> StatsChangeSkill<Derived>::CalculateStatsChange(BaseHeroData& hero, int level) {
  // Starts from an all-0 layer, so the result holds this skill's changes alone and passes to the
  // caller. It is non-null even before parsing, when ChangeStats finds no formulas to run.
  auto layer = std::make_unique<BaseHeroCacheData>();
  static_cast<Derived*>(this)->ChangeStats(level, hero, *layer);
  return layer;
}

template <class Derived>
void StatsChangeSkill<Derived>::CalculateStatsChange(UnitLiveStats& hero, int level) {
  // The live form changes the unit directly and returns no layer.
  static_cast<Derived*>(this)->ChangeStats(level, hero);
}

// These must stay below the ChangeStats templates, whose bodies exist only in this source. The
// header declares the same three extern, so a new passive needs a line in both places, or its
// users fail to link.
template class StatsChangeSkill<AarendelSkillData1>;
template class StatsChangeSkill<ArrynSkillData1>;
template class StatsChangeSkill<ArrynSkillData2>;

// ---- the class of a hero's skill ----

ISkillDataRef GetSkillHero(HeroType heroType, int index) {
  using Make = ISkillDataRef (*)();
  // Rows follow the numeric values of HeroType from 0 and columns the skill number, so reordering
  // either side hands heroes the wrong tables. Row 1 reuses JaveSkillData1 and has null for skills
  // 2 and 3. The leading :: is there because the Lyna classes sit outside LocalData.
  static constexpr std::array<std::array<Make, 4>, 10> kClasses = {{
      {&New<JaveSkillData0>, &New<JaveSkillData1>, &New<JaveSkillData2>, &New<JaveSkillData3>},
      {&New<GalioSkillData0>, &New<JaveSkillData1>, nullptr, nullptr},
      {&New<ArrynSkillData0>, &New<ArrynSkillData1>, &New<ArrynSkillData2>, &New<ArrynSkillData3>},
      {&New<WukongSkillData0>, &New<WukongSkillData1>, &New<WukongSkillData2>, &New<WukongSkillData3>},
      {&New<ZelosSkillData0>, &New<ZelosSkillData1>, &New<ZelosSkillData2>, &New<ZelosSkillData3>},
      {&New<MiriaSkillData0>, &New<MiriaSkillData1>, &New<MiriaSkillData2>, &New<MiriaSkillData3>},
      {&New<ThraldinSkillData0>, &New<ThraldinSkillData1>, &New<ThraldinSkillData2>, &New<ThraldinSkillData3>},
      {&New<LeonSkillData0>, &New<LeonSkillData1>, &New<LeonSkillData2>, &New<LeonSkillData3>},
      {&New<AarendelSkillData0>, &New<AarendelSkillData1>, &New<AarendelSkillData2>, &New<AarendelSkillData3>},
      {&New<::LynaSkillData0>, &New<::LynaSkillData1>, &New<::LynaSkillData2>, &New<::LynaSkillData3>},
  }};
  const int hero = static_cast<int>(heroType);
  // Checked before indexing, since the array access itself is unchecked; a new hero row also means
  // raising the array size of 10.
  if (hero < 0 || hero >= static_cast<int>(kClasses.size()) || index < 0 || index > 3) return nullptr;
  const Make maker = kClasses[static_cast<size_t>(hero)][static_cast<size_t>(index)];
  // Each call makes a separate table, so two heroes of one kind share nothing unless the caller
  // shares the pointer.
  return maker ? maker() : nullptr;
}

}  // namespace LocalData
