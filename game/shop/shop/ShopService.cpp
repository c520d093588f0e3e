/*
 * Reports each purchase to analytics, then answers the callback with true before the call returns.
 * The hooks run first, so the events are already logged when the caller's callback applies the
 * goods.
 */
#include "game/shop/shop/ShopService.h"

#include <string>

#include "game/profile/BaseUser.h"
#include "game/profile/sections/AnalyticsData.h"
#include "game/profile/sections/Info.h"
#include "game/shop/hooks/ShopHooks.h"

namespace {

void Answer(const ShopService::Callback& callback) {
  if (callback) callback(true);
}

}  // namespace

ShopService& ShopService::Instance() {
  static ShopService service;
  return service;
}

void ShopService::BuyPower(int itemId, float gems, const Callback& callback) {
  Shop::ShopHooks::BuyItem(itemId, "PowerItem");
  Shop::ShopHooks::UseGem(gems);
  Answer(callback);
}

void ShopService::UpLevelHero(int heroId, float gems, const Callback& callback) {
  Shop::ShopHooks::UseGem(gems);
  BaseUser& user = BaseUser::Instance();
  Data::AnalyticsData& analytics = user.AnalyticData();
  // The flag is set and saved before the event, so later gem level-ups skip this block. The caller
  // raises the hero only in its callback, so the level logged is the one before the purchase: a
  // hero going from 4 to 5 logs 4.
  if (!analytics.CheckseGemUplevelHeroFirstOpen()) {
    analytics.SetUseGemUplevelHeroFirstOpen();
    analytics.SaveData();
    if (const Data::HeroItem* hero = user.InfoData().GetHeroItem(heroId))
      Shop::ShopHooks::LogEvent("hero_first_up_level", "level", hero->Level);
  }
  Answer(callback);
}

void ShopService::UnlockHero(int /*heroId*/, float gems, const Callback& callback) {
  Shop::ShopHooks::UseGem(gems);
  Answer(callback);
}

void ShopService::ResetSkill(int /*heroId*/, float gems, const Callback& callback) {
  Shop::ShopHooks::UseGem(gems);
  Answer(callback);
}

void ShopService::BuyRune(std::string_view openingName, const LocalData::RewardItemData* /*price*/,
                          const Callback& callback) {
  Shop::ShopHooks::LogEvent("buy_item_" + std::string(openingName));
  Answer(callback);
}
