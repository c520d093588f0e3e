/*
 * Turns points into levels and applies level bonuses by looking rows up in the VIP tables on each
 * call. The lookups go through LevelRow, which checks the index, so a missing table or an odd
 * level ends in the fallback value: level 0, threshold 0 or an unchanged base.
 */
#include "game/shop/vip/VipService.h"

#include <algorithm>
#include <cmath>

#include "engine/text/Rounding.h"
#include "game/config/tables/BaseData.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Money.h"

namespace {

using LocalData::VipBuffItemData;
using LocalData::VipItemData;

int LevelRows() {
  const Data::BaseData& store = Data::BaseData::Instance();
  return store.HasLocalData(LocalDataType::VipItem) ? store.GetNumberFromMap(LocalDataType::VipItem) : 0;
}

std::shared_ptr<VipItemData> LevelRow(int index) {
  if (index < 0 || index >= LevelRows()) return nullptr;
  return Data::BaseData::Instance().GetLocalData<VipItemData>(LocalDataType::VipItem, index);
}

// The level is a float in the profile. Halves go to the even row: 2.5 reads row 2 and 3.5 reads
// row 4.
int PlayerLevelRow() {
  return static_cast<int>(engine::RoundHalfToEven(BaseUser::Instance().MoneyData().VipCurrent()));
}

}  // namespace

// Relies on thresholds rising with the index. With 0, 100 and 300, 150 points fail row 2 and match
// row 1.
float VipService::GetVip(float vipPoint) const {
  for (int i = LevelRows() - 1; i >= 0; --i) {
    auto row = LevelRow(i);
    if (row && row->VipPoint() <= vipPoint) return static_cast<float>(i);
  }
  return 0;
}

// A level past the table gets the last row's threshold, and 1.5 gets row 1's.
float VipService::GetVipPoint(float vip) const {
  for (int i = LevelRows() - 1; i >= 0; --i) {
    if (static_cast<float>(i) > vip) continue;
    auto row = LevelRow(i);
    return row ? row->VipPoint() : 0;
  }
  return 0;
}

std::shared_ptr<VipBuffItemData> VipService::FindBuff(int level, VipBuffType type) {
  auto row = LevelRow(level);
  if (!row) return nullptr;
  for (auto& buff : row->GetBuffsItem()) {
    if (buff && buff->BuffType() == type) return buff;
  }
  return nullptr;
}

float VipService::GetValueBonus(float baseValue, VipBuffType vipBuffType) const {
  auto buff = FindBuff(PlayerLevelRow(), vipBuffType);
  return buff ? GetValueBonus(baseValue, *buff) : baseValue;
}

float VipService::GetValueBonus(float baseValue, const VipBuffItemData& vipData) const {
  return SetValue(baseValue, vipData.Value(), vipData.IsRatio(), vipData.IsReduce());
}

// Ignores the row's ratio and reduce flags, so the caller must apply the value itself.
float VipService::GetRespawnTimeReduce() const {
  auto buff = FindBuff(PlayerLevelRow(), VipBuffType::ReduceTimeReviveHero);
  return buff ? buff->Value() : 0;
}

// Reducing 200 by a ratio of 0.1 gives 180, and by a flat 250 gives 0. A base of -5 reduced by 3
// stays -5.
float VipService::SetValue(float baseValue, float valueBuff, bool isRatio, bool isReduce) {
  const float amount = isRatio ? valueBuff * baseValue : valueBuff;
  if (!isReduce) return baseValue + amount;
  // Nothing is reduced below 0; a base already below 0 is not reduced further.
  return std::max(baseValue - amount, std::min(baseValue, 0.0f));
}

std::string_view VipService::BuffTextKey(int buffType) {
  // Kinds 7 and 8 show the crystal and the gem key: the screen's own mapping.
  static constexpr std::string_view kKeys[] = {
      "mainmenu/vip_redure_upgrade_hero",        "mainmenu/vip_free_tournament",
      "mainmenu/vip_bonnus_gem_campaign",        "mainmenu/vip_bonus_gem_dailygift",
      "mainmenu/vip_bonus_crystal_dailygift",    "mainmenu/vip_redure_time_revive_hero",
      "mainmenu/vip_redure_price_buy_poweritem", "mainmenu/vip_bonus_crystal_buyshop",
      "mainmenu/vip_bonus_gem_buyshop",          "mainmenu/vip_reduce_price_buy_rune",
  };
  if (buffType < 0 || buffType >= static_cast<int>(std::size(kKeys))) return {};
  return kKeys[buffType];
}
