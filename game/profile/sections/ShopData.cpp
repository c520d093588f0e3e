/*
 * Records purchases and answers which offers, free rune openings and invest payouts are available
 * now. The answers combine the stored counters and times with the player's unlocked heroes and
 * maps, the daily section and the current time. Nothing here saves the section or posts an event;
 * that is left to the callers. A purchase has to be counted by AddItemPurchase before
 * SetSalebundleChampionPurchase can recognise it.
 */
#include "game/profile/sections/ShopData.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/config/meta/ShopData.h"
#include "game/config/names/GameConstants.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/profile/BaseUser.h"
#include "game/profile/sections/Daily.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/SectionJson.h"
#include "game/profile/sections/StoredNumbers.h"

namespace Data {

namespace {

constexpr int kChampionMap = 4;

double RealSeconds() { return GameEngine::IsBound() ? GameEngine::Get().time().realtimeSinceStartup() : 0.0; }

int64_t Now() { return TimeManager::Instance().NowInSeconds(); }

bool ChampionMapCleared() { return BaseUser::Instance().InfoData().CheckUnlockMap(kChampionMap); }

}  // namespace

ShopData::ShopData() : SectionT(std::string(PlayerPrefsConstants::SHOP_DATA)) {}

void ShopData::InitData() {
  _items.clear();
  numberBuySalebundleChampion = 0;
  timeEndBuySaleBundleChampion = 0;
  numberInvestRemain = 0;
}

void ShopData::InsertData(const IChildrenData& data) {
  const ShopData* stored = As<ShopData>(data);
  if (!stored) return;
  _items = stored->_items;
  for (auto& [product, count] : _items) count = NotNegative(count);
  numberBuySalebundleChampion = NotNegative(stored->numberBuySalebundleChampion);
  timeEndBuySaleBundleChampion = stored->timeEndBuySaleBundleChampion;
  salebundleChampionType = stored->salebundleChampionType;
  timeFreeOpenRune = stored->timeFreeOpenRune;
  numberInvestRemain = NotNegative(stored->numberInvestRemain);
}

void ShopData::AddItemPurchase(const std::string& productId) {
  if (productId.empty()) return;
  int& count = _items[productId];
  // The index operator creates a missing product at 0, so a first purchase gives 1; a count at the
  // int maximum stays there.
  count = SaturatedAdd(count, 1);
}

bool ShopData::CheckItemPurchased(const std::string& productId) const {
  auto it = _items.find(productId);
  return it != _items.end() && it->second > 0;
}

void ShopData::SetSalebundleChampionPurchase(const std::string& productId) {
  if (!CheckItemPurchased(productId)) return;
  auto bundles = BaseData::Instance().GetAllLocalData<LocalData::SaleBundleItemData>(LocalDataType::ShopSaleBundle);
  if (!bundles) return;
  const bool champion = std::any_of(bundles->begin(), bundles->end(), [&](const auto& bundle) {
    return bundle && bundle->isChampion && bundle->productID == productId;
  });
  if (champion) numberBuySalebundleChampion = SaturatedAdd(numberBuySalebundleChampion, 1);
}

bool ShopData::CheckOpenSalebundleChampion() const {
  if (!ChampionMapCleared() || numberBuySalebundleChampion > 0) return false;
  // An end time of 0 or below means no limit is set, so the offer stays open; with an end of 500
  // it is open at 499 and closed at 500.
  return timeEndBuySaleBundleChampion <= 0 || timeEndBuySaleBundleChampion > Now();
}

bool ShopData::CheckOpenSalebundle(const LocalData::SaleBundleItemData* bundle) const {
  if (!bundle) return false;
  const Info& info = BaseUser::Instance().InfoData();
  const int id = bundle->Id();
  // Bundles 6 to 10 stand for heroes 5 to 9 and depend only on that hero still being locked, which
  // is why they are decided before the champion map is looked at.
  if (id >= 6 && id <= 10) return !info.CheckUnlockHero(id - 1);
  if (!ChampionMapCleared()) return false;
  if (bundle->IsConsumable() && _items.count(bundle->productID) > 0) return false;
  if (id != 0 && id != 1) return true;
  // Bundles 0 and 1 give way to the champion offer while it is open, and are also hidden as soon
  // as one of their heroes is owned.
  if (CheckOpenSalebundleChampion()) return false;
  for (const auto& hero : bundle->GetHeros()) {
    if (hero && info.CheckUnlockHero(hero->Id())) return false;
  }
  return true;
}

void ShopData::SetTimeFreeOpenRune(int64_t time) {
  timeFreeOpenRune = time;
  timeSinceFreeOpenRune = RealSeconds();
  isFreeOpenRuneSetInRun = true;
}

void ShopData::ResetTimeFreeOpenRune() { timeFreeOpenRune = Now(); }

bool ShopData::CheckCanFreeOpenRune() const {
  if (!(Now() > timeFreeOpenRune)) return false;
  // Both clocks must agree: moving the date forward satisfies the first test but not this one.
  // After an opening set at 1000 real seconds, the next comes at 15400 at the earliest. In a run
  // without such a call, the first test decides alone.
  return !isFreeOpenRuneSetInRun || RealSeconds() - timeSinceFreeOpenRune >= kFreeOpenRuneRealSeconds;
}

bool ShopData::CheckCanReceiveInvest() const {
  return BaseUser::Instance().Daily().IsCanReceiveInvest() && numberInvestRemain > 0;
}

template class SectionT<ShopData>;

}  // namespace Data
