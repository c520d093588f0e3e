// The crystal mine (stored key "crystal_mine"): its level, the last
// collection, the end of a running upgrade and the crystals banked. The mine
// produces from its level's row (crystals per hour) and saves itself after
// every change. Times are seconds of the synced clock; an upgrade only
// finishes on a clock synced with the server.
//
// A collection is a claim (ProfileClaim.h): CollectCrystal's own save joins
// the claim that gives the crystals, so the emptied storage and the crystals
// are written together.
//
// Out-of-range data never reads past the table: a stored level below 1
// counts as level 1, a level above the table as its last row, and a rate of
// 0 or an empty table produce nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "game/profile/sections/IData.h"

namespace ResourcesMine {
class CrystalMineData;
}

namespace Data {

class MineData : public SectionT<MineData> {
 public:
  MineData();

  int level = 1;
  int64_t lastCollect = 0;
  int64_t finishUpgrade = 0;
  int currentStorage = 0;

  void InitData() override { level = 1; }
  // Takes the four values over (a level below 1 becomes 1), finishes an
  // upgrade whose end has passed, and saves.
  void InsertData(const IChildrenData& data) override;

  // The row of the level; null for an empty table.
  std::shared_ptr<ResourcesMine::CrystalMineData> GetDataByLevel() const;
  bool IsMaxLevel() const;
  bool IsUpgrading() const;
  int64_t GetRemainingUpgradeTime() const;
  int GetCrystalToCollect() const;
  float GetRawCrystalToCollect() const;
  int64_t GetSecondsToFullMineStorage() const;
  bool IsMineStorageFull() const;
  void CollectCrystal();
  void Upgrade(const ResourcesMine::CrystalMineData& row);
  void DecreaseUpgradeTime();
  bool CheckUpgradeDone();
  void SetLevel(int value);
  void SetStorage(int value);

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("l", level);
    f.Field("c", lastCollect);
    f.Field("u", finishUpgrade);
    f.Field("s", currentStorage);
  }

 private:
  double Produced(const ResourcesMine::CrystalMineData& row) const;
};

}  // namespace Data
