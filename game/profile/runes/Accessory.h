// The rune section (stored key "assetsory_data", member "0" of the cloud
// save): its one member is the rune inventory.
#pragma once

#include <memory>

#include "game/profile/runes/RuneData.h"
#include "game/profile/sections/IData.h"

namespace Data {

class Accessory : public SectionT<Accessory> {
 public:
  Accessory();
  std::shared_ptr<Data::RuneData> rune;
  // The inventory, created empty on first use.
  Data::RuneData& RuneData();

  void InitData() override { RuneData().InitData(); }
  void InsertData(const IChildrenData& data) override;
  void RefreshData() override { RuneData().RefreshData(); }

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("0", rune);
  }
};

}  // namespace Data
