/*
 * Keeps the player's balances, star totals and VIP standing. The setters post an update
 * notification, and lowering gems or crystals also reports the amount spent. Stars are derived,
 * not paid out: UpdateStar counts them from Info's maps and subtracts the price of the upgrade
 * levels held there, so Info must be loaded before RefreshData runs. VIP level and points are kept
 * in step by CalculatePointFromVip, whose rules come from ProfileHooks.
 */
#include "game/profile/sections/Money.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/text/Format.h"
#include "game/config/ConfigStatics.h"
#include "game/config/meta/BaseItemData.h"
#include "game/config/names/BuildLimits.h"
#include "game/config/names/GameConstants.h"
#include "game/config/names/LocalizeKey.h"
#include "game/config/tables/BaseData.h"
#include "game/config/units/ResearchData.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/Log.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/shell/SceneUtils.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/BaseUser.h"
#include "game/profile/PlayerPrefs.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/sections/AnalyticsData.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/SectionJson.h"
#include "game/profile/sections/StoredNumbers.h"

namespace Data {

namespace {

// Rounded half to even, kept inside the int range whatever the amount.
int RoundedAmount(double value) {
  const double rounded = std::nearbyint(value);
  // The comparison is negated so that a NaN also takes this branch; casting a NaN or an
  // out-of-range double to int is undefined.
  if (!(rounded < static_cast<double>(std::numeric_limits<int>::max()))) return std::numeric_limits<int>::max();
  if (!(rounded > static_cast<double>(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min();
  return static_cast<int>(rounded);
}

void PostUpdate() { SceneUtils::PostNotificationUpdateData(); }

int SpentStars(LocalDataType table, const std::vector<Upgrade>& upgrades) {
  const BaseData& store = BaseData::Instance();
  if (!store.HasLocalData(table)) return 0;
  const int rows = store.GetNumberFromMap(table);
  int spent = 0;
  for (size_t i = 0; i < upgrades.size() && static_cast<int>(i) < rows; ++i) {
    auto row = store.GetLocalData<LocalData::UpgradeItemData>(table, static_cast<int>(i));
    if (!row) continue;
    // Adds the price of each level already bought: level 3 with prices 1, 2 and 3 has cost 6
    // stars.
    for (int k = 0; k < upgrades[i].Level; ++k) spent += row->GetStarFromIndex(k);
  }
  return spent;
}

}  // namespace

Money::Money() : SectionT(std::string(PlayerPrefsConstants::MONEY)) {}

void Money::SetGem(float value) {
  const float old = gem;
  // Raised while gem still holds the old balance. The difference is taken in double, so
  // subtracting two large floats adds no rounding of its own.
  if (value < old) EventManager::InvokeSpentGem(RoundedAmount(static_cast<double>(old) - value));
  gem = value;
  BaseUser::Instance().AnalyticData().AddGemChange(old, value);
  PostUpdate();
}

void Money::SetCrystal(float value) {
  if (value < crystal) EventManager::InvokeSpentCrystal(RoundedAmount(static_cast<double>(crystal) - value));
  crystal = value;
  PostUpdate();
}

void Money::SetRuneKeyNumber(float number) {
  runeKeyNumber = number;
  PostUpdate();
  // Marks the count as set, so InsertData keeps it, even at 0, instead of giving the starting
  // keys.
  isInitRuneKey = true;
}

float Money::VipCurrent() const {
  // With a limit of 10 a stored level of 12 reads as 10, while vip itself stays 12. The inner max
  // keeps the clamp bounds in order.
  return std::clamp(vip, 0.0f, static_cast<float>(std::max(BuildLimits().LimitNumberVip, 0)));
}

void Money::SetStar(int value) {
  star = value;
  PostUpdate();
}

void Money::SetNightmareStar(int value) {
  nightmare_star = value;
  PostUpdate();
}

void Money::InitData() {
  const BuildConfiguration& limits = BuildLimits();
  gem = static_cast<float>(limits.InitialGem);
  crystal = static_cast<float>(limits.InitialCrystal);
  runeKeyNumber = static_cast<float>(limits.InitialRuneKey);
  PostUpdate();
}

void Money::InsertData(const IChildrenData& data) {
  const Money* stored = As<Money>(data);
  if (!stored) return;
  // The fields are written directly, since the setters would report a lower stored balance as
  // spending and add a gem change to the analytics.
  gem = Amount(stored->gem);
  crystal = Amount(stored->crystal);
  runeKeyNumber = Amount(stored->runeKeyNumber);
  isInitRuneKey = stored->isInitRuneKey;
  // A profile without this flag gets the starting key count in place of its stored one.
  if (!isInitRuneKey) {
    isInitRuneKey = true;
    runeKeyNumber = static_cast<float>(BuildLimits().InitialRuneKey);
  }
  // The level stays as stored (VipCurrent clamps it to the build's limit).
  vip = Amount(stored->vip);
  vipPoint = Amount(stored->vipPoint);
  WorldmapVipCurrent = vip;
  ProfileHooks::LogVip(vip);
}

void Money::UpdateStar() {
  const BaseData& store = BaseData::Instance();
  Info& info = BaseUser::Instance().InfoData();
  // Counts the maps this build offers: a limit of 20 with 30 records and 3 normal stars per map
  // gives 60.
  maxStar = std::min(BuildLimits().LimitNumberMap, static_cast<int>(info.Maps.size())) *
            store.configMap.MaxNumberStarNormal;
  SetStar(info.GetStarNormal());
  SetNightmareStar(info.GetStarHard());
  // Uses the totals set just above. The remainder can be negative: 10 stars against levels costing
  // 12 leave -2.
  star_remain = star - GetNormalStarUpgrade();
  nightmare_star_remain = nightmare_star - GetNightmareStarUpgrade();
}

int Money::GetNormalStarUpgrade() const {
  return SpentStars(LocalDataType::TowerUpgradeStar, BaseUser::Instance().InfoData().TowerUpgrades);
}

int Money::GetNightmareStarUpgrade() const {
  return SpentStars(LocalDataType::PowerUpUpgradeStar, BaseUser::Instance().InfoData().PowerUpUpgrades);
}

void Money::RefreshData() {
  UpdateStar();
  if (CheckResetUpgrade()) {
    Log::Error(engine::Format("[Upgrade] Remaining tower star upgrade: {0}\nRemaining power up star upgrade: {1}\n"
                              "Total star normal: {2}\nTotal star nightmare: {3}",
                              {star_remain, nightmare_star_remain, star, nightmare_star})
                   .value_or("[Upgrade] Remaining stars below 0"));
    Info& info = BaseUser::Instance().InfoData();
    info.ResetUpgrade();
    // The first pass subtracted levels that no longer exist; with the upgrades at 0, the
    // remainders now equal the totals.
    UpdateStar();
    info.SaveData();
  }
  // A positive force-update setting sends the local level out; otherwise a waiting server level
  // may be brought in.
  if (CheckCanUpdateVipServer()) {
    if (ProfileHooks::tournament) ProfileHooks::tournament->SetVip(static_cast<int>(VipCurrent()));
    else Log::Warning("[Vip] No tournament service; the VIP level is uploaded later");
  } else {
    UpdateVipClientFromServer();
  }
}

// Points can raise the level but never lower it. If vip is 3 and the points are worth 2, the
// points are lifted to what level 3 needs. Without rules both values stay as they are.
void Money::CalculatePointFromVip() {
  const IVipRules* rules = ProfileHooks::vip;
  if (!rules) return;
  const float level = rules->GetVip(vipPoint);
  if (level < vip) {
    vipPoint = rules->GetVipPoint(vip);
    return;
  }
  vip = level;
  ProfileHooks::LogVip(vip);
}

void Money::SetVipPoint(float points) {
  const float before = VipCurrent();
  vipPoint = points;
  CalculatePointFromVip();
  // Compares the clamped levels, so a rise from 10 to 12 under a limit of 10 raises no event.
  if (VipCurrent() != before) EventManager::NewVipChange();
  PostUpdate();
}

void Money::SetVip(float level) {
  vip = level;
  // With the points at 0, CalculatePointFromVip refills them to what the new level needs whenever
  // 0 points are worth less than that level.
  SetVipPoint(0);
  CalculatePointFromVip();
  ProfileHooks::LogVip(level);
}

// Keeps the present points, so if they are worth more than the given level, the higher one wins.
// Saving is left to the caller.
void Money::SetVipFromServer(float level) {
  vip = level;
  CalculatePointFromVip();
  PostUpdate();
  ProfileHooks::LogVip(level);
}

bool Money::CheckCanUpdateVipServer() const {
  return PlayerPrefs::GetInt(PlayerPrefsConstants::CHECK_FORCE_UPDATE_VIP, 0) > 0;
}

void Money::UpdateVipClientFromServer() {
  const int server = PlayerPrefs::GetInt(PlayerPrefsConstants::PLAYER_VIP_CURRENT, 0);
  // 0 means no level is waiting, and a server level not above the current one is ignored, so this
  // path cannot demote the player.
  if (server == 0 || !(VipCurrent() < static_cast<float>(server))) return;
  SetVipFromServer(static_cast<float>(server));
  SaveData();
  // Cleared after the save, so an interruption between the two leaves the level waiting to be
  // applied again.
  PlayerPrefs::SetInt(PlayerPrefsConstants::PLAYER_VIP_CURRENT, 0);
}

bool Money::CanPay(int type, float quantity) const {
  // The sign is ignored, so a price written as -50 needs a balance of 50.
  const float q = std::fabs(quantity);
  switch (static_cast<ItemType>(type)) {
    case ItemType::Gem:
      return gem >= q;
    case ItemType::Crystal:
      return crystal >= q;
    case ItemType::RuneKeyOpen:
      return runeKeyNumber >= q;
    default:
      // Other item types cannot serve as a currency here, so such a price is refused whatever its
      // quantity.
      return false;
  }
}

bool Money::CheckCanBuyItem(const BaseItem& price) const {
  return CanPay(price.Type, static_cast<float>(price.Quantity));
}

bool Money::CheckCanBuyItem(const LocalData::BaseItemData* price, bool isShowNotifyPopup) const {
  if (!price) return false;
  const bool ok = CanPay(price->Type(), static_cast<float>(price->Quantity()));
  if (ok || !isShowNotifyPopup) return ok;
  const bool crystalPrice = price->Type() == static_cast<int>(ItemType::Crystal);
  const bool gemPrice = price->Type() == static_cast<int>(ItemType::Gem);
  const std::string question = gemPrice       ? LocalizeUtils::GetText("popup/require_buy_gem")
                               : crystalPrice ? LocalizeUtils::GetText("popup/require_buy_crystal")
                                              : std::string();
  // The answer arrives through the callback, so crystalPrice is captured by value. The purchase is
  // still refused when the player agrees to visit the shop; it has to be tried again afterwards.
  PopUpUtils::ShowRequirePopup(question, [crystalPrice](bool yes) {
    if (yes) SceneUtils::GoToShop(crystalPrice ? 1 : 0);
  });
  return false;
}

template class SectionT<Money>;

}  // namespace Data
