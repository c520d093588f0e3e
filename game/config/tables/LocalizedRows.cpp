/*
 * Lets the language refresh count and rename configuration rows without knowing the store's own
 * table kinds. Both operations translate the requested table to a LocalDataType and go to the
 * shared BaseData instance, so the object keeps no state itself.
 */
#include "game/config/tables/LocalizedRows.h"

#include "game/config/tables/BaseData.h"
#include "game/config/meta/BaseItemData.h"
#include "game/config/units/UnitData.h"

namespace {

LocalDataType KindOf(LocalizedTable table) {
  switch (table) {
    case LocalizedTable::Archer:
      return LocalDataType::Archer;
    case LocalizedTable::Barrack:
      return LocalDataType::Barrack;
    case LocalizedTable::Mage:
      return LocalDataType::Mage;
    case LocalizedTable::Golem:
      return LocalDataType::Golem;
    case LocalizedTable::ElfBarrack:
      return LocalDataType::ElfBarrack;
    case LocalizedTable::EnemyNormal:
      return LocalDataType::EnemyNormal;
    case LocalizedTable::EnemyHard:
      return LocalDataType::EnemyHard;
    case LocalizedTable::EnemyChallenge:
      return LocalDataType::EnemyChallenge;
    case LocalizedTable::Item:
      return LocalDataType::Item;
    case LocalizedTable::RuneItem:
      return LocalDataType::RuneItem;
  }
  return LocalDataType::None;
}

// Everything but the two item tables counts as units, so a new table of another row class must be
// excluded here.
bool IsUnitTable(LocalizedTable table) { return table != LocalizedTable::Item && table != LocalizedTable::RuneItem; }

}  // namespace

int LocalizedConfigRows::RowCount(LocalizedTable table) const {
  const Data::BaseData& store = Data::BaseData::Instance();
  const LocalDataType kind = KindOf(table);
  // Returns -1 when the store has no data of this kind, which keeps that case apart from a count
  // of 0.
  return store.HasLocalData(kind) ? store.GetNumberFromMap(kind) : -1;
}

void LocalizedConfigRows::SetRowName(LocalizedTable table, int row, const std::string& name) {
  const Data::BaseData& store = Data::BaseData::Instance();
  const LocalDataType kind = KindOf(table);
  // Presence is checked before the count is asked for. With 3 rows, positions 0 to 2 pass and 3 is
  // ignored.
  if (row < 0 || !store.HasLocalData(kind) || row >= store.GetNumberFromMap(kind)) return;
  // The row class must match the table, and the name is written only if the lookup yields a row.
  if (IsUnitTable(table)) {
    if (auto unit = store.GetLocalData<BaseUnitData>(kind, row)) unit->MyName = name;
  } else if (auto item = store.GetLocalData<LocalData::BaseItemData>(kind, row)) {
    item->MyName = name;
  }
}

LocalizedConfigRows& LocalizedConfigRows::Shared() {
  static LocalizedConfigRows rows;
  return rows;
}
