// The encyclopedia's record of enemies and towers met (stored key "guide",
// member "1" of the cloud save). Entries only go from locked to unlocked: at
// first sight in battle, when the maps where enemies first appear are
// reached, or all at once by the encyclopedia reward.
#pragma once

#include <vector>

#include "game/profile/sections/IData.h"
#include "game/profile/sections/Info.h"

namespace Data {

class Guide : public SectionT<Guide> {
 public:
  Guide();
  std::vector<UnitItem> enemies;
  std::vector<UnitItem> towers;

  std::vector<UnitItem>& Enemies() { return enemies; }
  std::vector<UnitItem>& Towers() { return towers; }
  bool CheckUnlockTower(int id) const;
  bool CheckUnlockEnemy(int id) const;
  // Unlocks every enemy of the maps reached so far.
  void CheckUnlockEnemy();
  void UnlockAllEnemy();
  void UnlockAllTower();

  // One locked entry per enemy and tower of the configuration; entry 0 of each unlocked.
  void InitData() override;
  void InsertData(const IChildrenData& data) override;
  // Entry 0 of each list and the enemies of the maps reached unlocked; saves.
  void RefreshData() override;
  void ClearData() override;

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("en", enemies);
    f.Field("to", towers);
  }
};

}  // namespace Data
