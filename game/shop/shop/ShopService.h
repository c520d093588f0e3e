// The one place that confirms a purchase paid in the game's own currencies
// and reports it to analytics. Callers test the price themselves, call the
// service with a callback and apply the purchase (goods and price in one
// claim) only when it reports success. Here every operation reports success
// at once, on the caller's thread, after its analytics; the service never
// changes the profile, except the analytics section's first-level-up flag.
// A missing callback is allowed and not called.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace LocalData {
class RewardItemData;
}

class ShopService {
 public:
  using Callback = std::function<void(bool)>;

  static ShopService& Instance();

  // "buy_item_PowerItem" with the item id, then the gems used.
  void BuyPower(int itemId, float gems, const Callback& callback);
  // The gems used; the first gem level-up of a profile also logs "hero_first_up_level".
  void UpLevelHero(int heroId, float gems, const Callback& callback);
  void UnlockHero(int heroId, float gems, const Callback& callback);
  void ResetSkill(int heroId, float gems, const Callback& callback);
  // "buy_item_" and the opening's name ("RuneOnceGem", "RuneMultiKey" ...); the price is not read.
  void BuyRune(std::string_view openingName, const LocalData::RewardItemData* price, const Callback& callback);

 private:
  ShopService() = default;
};
