// The configuration rows that carry localised display names (towers by family,
// enemies, power-ups, runes), as the language refresh reaches them. The data
// storage registers one instance when no other is registered.
#pragma once

#include <string>

#include "game/foundation/ServiceHooks.h"

class LocalizedConfigRows : public ILocalizedRows {
 public:
  int RowCount(LocalizedTable table) const override;
  // Sets MyName of the row; a position outside the table is ignored.
  void SetRowName(LocalizedTable table, int row, const std::string& name) override;

  static LocalizedConfigRows& Shared();
};
