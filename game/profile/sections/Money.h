// The player's currencies (stored key "money"): gems, crystals, rune keys,
// VIP level and points, and the stars derived from the map records (never
// stored). Every change of a shown currency posts "UpdateData"; a drop in
// gems or crystals is announced as an amount spent. Prices are tested here
// (CheckCanBuyItem) before RewardUtils applies them.
#pragma once

#include "game/profile/sections/IData.h"

namespace LocalData {
class BaseItemData;
}

namespace Data {

class Money : public SectionT<Money> {
 public:
  Money();

  float Gem() const { return gem; }
  // A drop first announces the amount spent (rounded half to even), then
  // sets the value, adds the change to the gem flow and posts "UpdateData".
  void SetGem(float value);
  float Crystal() const { return crystal; }
  void SetCrystal(float value);
  float RuneKeyNumber() const { return runeKeyNumber; }
  // Sets the rune keys, posts "UpdateData" and marks them given.
  void SetRuneKeyNumber(float number);
  float VipPoint() const { return vipPoint; }
  // The stored level clamped to 0 .. the build's VIP limit.
  float VipCurrent() const;
  bool IsVip() const { return VipCurrent() > 0; }
  int Star() const { return star; }
  void SetStar(int value);
  int NightmareStar() const { return nightmare_star; }
  void SetNightmareStar(int value);
  int StarUpgrade() const { return star_remain; }
  void SetStarUpgrade(int value) { star_remain = value; }
  int NightmareStarUpgrade() const { return nightmare_star_remain; }
  void SetNightmareStarUpgrade(int value) { nightmare_star_remain = value; }
  int MaxStar() const { return maxStar; }
  float WorldmapVipCurrent = 0;

  void InitData() override;
  void InsertData(const IChildrenData& data) override;
  // Stars, a reset of upgrades that cost more stars than owned, then the VIP
  // sync with the tournament server.
  void RefreshData() override;

  void UpdateStar();
  int GetNormalStarUpgrade() const;
  int GetNightmareStarUpgrade() const;
  bool CheckResetUpgrade() const { return star_remain < 0 || nightmare_star_remain < 0; }

  void SetVipPoint(float points);
  void CalculatePointFromVip();
  void SetVip(float level);
  void SetVipFromServer(float level);
  void ResetVip() { SetVip(0); }
  bool CheckCanUpdateVipServer() const;
  // Applies a higher VIP level the server reported ("player_vip_current").
  void UpdateVipClientFromServer();
  bool GetBadgeVip() const { return WorldmapVipCurrent != VipCurrent(); }

  // Whether the player holds the price (its quantity without sign) in gems,
  // crystals or rune keys; any other type fails. No prompt.
  bool CheckCanBuyItem(const BaseItem& price) const;
  // The same; when short and asked, offers the shop's gem or crystal tab.
  bool CheckCanBuyItem(const LocalData::BaseItemData* price, bool isShowNotifyPopup) const;

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("g", gem);
    f.Field("0", crystal);
    f.Field("1", runeKeyNumber);
    f.Field("2", isInitRuneKey);
    f.Field("3", vip);
    f.Field("4", vipPoint);
  }

 private:
  bool CanPay(int type, float quantity) const;

  float gem = 0;
  float crystal = 0;
  float runeKeyNumber = 0;
  bool isInitRuneKey = false;
  float vip = 0;
  float vipPoint = 0;
  int star = 0;
  int star_remain = 0;
  int nightmare_star = 0;
  int nightmare_star_remain = 0;
  int maxStar = 0;
};

}  // namespace Data
