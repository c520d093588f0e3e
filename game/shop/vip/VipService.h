// The VIP rules: points to a level, a level to its point threshold, and a
// base value with the player's bonus of one kind. It keeps no state: every
// call reads the money section and the VIP tables (levels, bonuses, prices).
// Registered as the profile's VIP rules (ProfileHooks::vip) by Shop::Install,
// before the profile loads.
//
// A bonus row adds (or, when it reduces, takes off) its value, or its percent
// of the base for a ratio row. A reduction stops at 0: a price never turns
// negative, which would pay the player for buying.
#pragma once

#include <string_view>

#include "game/config/meta/ShopData.h"
#include "game/foundation/Singleton.h"
#include "game/profile/ProfileHooks.h"

class VipService final : public Singleton<VipService>, public IVipRules {
 public:
  // The level the points reach: walking the level rows from the last, the
  // first whose threshold is not above them; 0 when none is.
  float GetVip(float vipPoint) const override;
  // The threshold of the highest row whose index is not above the level;
  // 0 below every row.
  float GetVipPoint(float vip) const override;
  // The base with the player's first bonus row of the kind (level rounded
  // half to even); the base itself without a level row or such a bonus.
  float GetValueBonus(float baseValue, VipBuffType vipBuffType) const override;
  float GetValueBonus(float baseValue, const LocalData::VipBuffItemData& vipData) const;
  // The raw value of the player's revive-time bonus; 0 without one.
  float GetRespawnTimeReduce() const;
  float GetRespawnTimeBonusFromVip() const override { return GetRespawnTimeReduce(); }
  static float SetValue(float baseValue, float valueBuff, bool isRatio, bool isReduce);

  // The bonus row of a kind at a VIP level, or null.
  static std::shared_ptr<LocalData::VipBuffItemData> FindBuff(int level, VipBuffType type);
  // The VIP screen's text key of a bonus kind; empty for an unknown kind.
  static std::string_view BuffTextKey(int buffType);

 private:
  friend class Singleton<VipService>;
  VipService() = default;
};
