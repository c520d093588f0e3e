// The shop's state (stored key "shop_data"): bought offers and how often, the
// limited champion offer, the next free rune opening and the invest payouts
// left; and whether a sale bundle or the champion offer is on show.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "game/profile/sections/IData.h"

namespace LocalData {
class SaleBundleItemData;
}

namespace Data {

class ShopData : public SectionT<ShopData> {
 public:
  // Real seconds that must pass in one run between free rune openings.
  static constexpr double kFreeOpenRuneRealSeconds = 14400;

  ShopData();

  std::map<std::string, int>& Items() { return _items; }
  bool IsSalebundleChampionPurchase() const { return numberBuySalebundleChampion > 0; }
  int64_t TimeRemainSalebundleChampion() const { return timeEndBuySaleBundleChampion; }
  int64_t TimeFreeOpenRune() const { return timeFreeOpenRune; }
  int NumberInvestRemain() const { return numberInvestRemain; }
  int SalebundleChampionType() const { return salebundleChampionType; }

  void InitData() override;
  void InsertData(const IChildrenData& data) override;

  // An empty id is never counted.
  void AddItemPurchase(const std::string& productId);
  bool CheckItemPurchased(const std::string& productId) const;
  void SetSalebundleChampionPurchase(const std::string& productId);
  bool CheckOpenSalebundleChampion() const;
  bool CheckOpenSalebundle(const LocalData::SaleBundleItemData* bundle) const;
  void SetTimeRemainSalebundleChampion(int64_t time) { timeEndBuySaleBundleChampion = time; }
  void SetTypeSalebundleChampion(int kind) { salebundleChampionType = kind; }
  // Also remembers the real time of this run, for the four-hour wait.
  void SetTimeFreeOpenRune(int64_t time);
  void ResetTimeFreeOpenRune();
  bool CheckCanFreeOpenRune() const;
  // 1 while a free rune opening is available (the shop badge), else 0.
  int GetCountNotifyBadge() const { return CheckCanFreeOpenRune() ? 1 : 0; }
  void SetNumberInvestRemain(int number) { numberInvestRemain = number; }
  bool CheckCanBuyInvest() const { return numberInvestRemain <= 0; }
  bool CheckCanReceiveInvest() const;

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("0", _items);
    f.Field("1", numberBuySalebundleChampion);
    f.Field("2", timeEndBuySaleBundleChampion);
    f.Field("3", timeFreeOpenRune);
    f.Field("4", numberInvestRemain);
    f.Field("5", salebundleChampionType);
  }

 private:
  std::map<std::string, int> _items;
  int numberBuySalebundleChampion = 0;
  int64_t timeEndBuySaleBundleChampion = 0;
  int64_t timeFreeOpenRune = 0;
  int numberInvestRemain = 0;
  int salebundleChampionType = 0;
  double timeSinceFreeOpenRune = 0;  // real seconds since start-up at the last SetTimeFreeOpenRune
  bool isFreeOpenRuneSetInRun = false;
};

}  // namespace Data
