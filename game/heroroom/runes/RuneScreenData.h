// What the rune screen's parts read of the profile and the tables: the rune
// inventory, its save, and a rune kind's row (none, logged, for a kind
// without one).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/config/tables/BaseData.h"
#include "game/config/tables/LocalDataType.h"
#include "game/config/units/RuneRows.h"
#include "game/profile/BaseUser.h"
#include "game/profile/runes/Accessory.h"

namespace HeroRoom::RuneScreenData {

inline Data::RuneData& Bag() { return Data::BaseUser::Instance().Accessories().RuneData(); }
inline void SaveRunes() { Data::BaseUser::Instance().Accessories().SaveData(); }

inline std::shared_ptr<LocalData::RuneItemData> KindRow(int kind) {
  Data::BaseData& store = Data::BaseData::Instance();
  if (!store.HasLocalData(LocalDataType::RuneItem)) return nullptr;
  return store.GetLocalData<LocalData::RuneItemData>(LocalDataType::RuneItem, kind);
}
inline std::shared_ptr<LocalData::RuneItemData> KindRow(const Data::RuneItem* rune) {
  return rune ? KindRow(rune->Id) : nullptr;
}

// prefix followed by the number ("Slot2").
inline std::string Numbered(std::string_view prefix, int number) {
  std::string text(prefix);
  text += std::to_string(number);
  return text;
}

}  // namespace HeroRoom::RuneScreenData
