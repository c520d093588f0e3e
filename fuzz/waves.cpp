// Map wave files in both forms (the first byte picks the form): any text is
// read or refused without a fault, and what reaches the battle state stays
// within the reader's limits.
#include "FuzzInput.h"
#include "game/config/loading/ReadMapData.h"
#include "game/config/tables/BaseData.h"

namespace {

class CountingBattleState : public Gameplay::IMapDataTarget {
 public:
  std::size_t entries = 0;
  void ClearListEnemy() override { entries = 0; }
  void SetStartGold(int) override {}
  void SetTotalHealth(int) override {}
  void SetTimeShowButtonNextWave(int) override {}
  void SetTimeAutoNextWave(int) override {}
  void SetRate3Star(int) override {}
  void SetRate2Star(int) override {}
  void AddLockTower(const TowerInfo&) override {}
  void AddEnemy(int wave, int, float, int, int, float, float) override {
    fuzz::Require(wave >= 0 && wave < ReadMapData::Instance().GetLimits().waves, "waves within the limit");
    ++entries;
  }
  int GateCount() const override { return 3; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static CountingBattleState state;
  Data::BaseData::Instance().configGuide.MaxNumberEnemy = 30;
  ReadMapData& reader = ReadMapData::Instance();
  reader.SetTarget(&state);
  const TextAssetRef asset = MakeTextAsset("fuzz.csv", fuzz::Text(data + 1, size - 1));
  const bool tournament = data[0] & 1;
  const bool read = tournament ? reader.ReadMapTournament(asset) : reader.StartReadMap(asset);
  fuzz::Require(read == reader.LastError().empty(), "a refusal says why, a success says nothing");
  fuzz::Require(state.entries <= reader.GetLimits().entries, "entries within the limit");
  if (!read) fuzz::Require(state.entries == 0, "a refused file writes nothing");
  return 0;
}
