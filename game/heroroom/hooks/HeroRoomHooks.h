// What the hero room asks of parts built after it: the shop service that
// confirms a gem purchase (and records it for analytics), and the rate-the-app
// prompt that may follow a hero's last level. Each is registered by the part
// that builds it and cleared when it goes; until then the least is done, as
// noted on each member. Main thread only.
#pragma once

#include <functional>

namespace engine {
class GameObject;
}

namespace HeroRoom {

// Confirms a purchase paid in gems; the caller grants and charges in the callback.
class IShopService {
 public:
  virtual ~IShopService() = default;
  virtual void UpLevelHero(int heroId, int price, std::function<void(bool)> callback) = 0;
  virtual void UnlockHero(int heroId, float price, std::function<void(bool)> callback) = 0;
  virtual void ResetSkill(int heroId, float price, std::function<void(bool)> callback) = 0;
};

// Whether the rate-the-app prompt is due after a hero reached its last level.
class IRatingPrompt {
 public:
  virtual ~IRatingPrompt() = default;
  virtual bool IsDueAfterHeroTopLevel() = 0;
  // The same after a rune reached its top enhance level.
  virtual bool IsDueAfterRuneTopLevel() { return false; }
  // The prompt's panel on the level-up popup (`parent` its root), for the
  // heroes' or the runes' trigger: an inactive holder that asks when it is
  // switched on. None: the popup only congratulates.
  virtual engine::GameObject* BuildLevelUpPanel(engine::GameObject& /*parent*/, bool /*rune*/) { return nullptr; }
};

struct HeroRoomHooks {
  // None: every purchase is confirmed at once.
  static inline IShopService* shop = nullptr;
  // None: the prompt is never due.
  static inline IRatingPrompt* rating = nullptr;

  static void Clear() {
    shop = nullptr;
    rating = nullptr;
  }
  static void UpLevelHero(int heroId, int price, const std::function<void(bool)>& callback) {
    if (shop)
      shop->UpLevelHero(heroId, price, callback);
    else if (callback)
      callback(true);
  }
  static void UnlockHero(int heroId, float price, const std::function<void(bool)>& callback) {
    if (shop)
      shop->UnlockHero(heroId, price, callback);
    else if (callback)
      callback(true);
  }
  static void ResetSkill(int heroId, float price, const std::function<void(bool)>& callback) {
    if (shop)
      shop->ResetSkill(heroId, price, callback);
    else if (callback)
      callback(true);
  }
  static bool IsRatingDue() { return rating && rating->IsDueAfterHeroTopLevel(); }
  static bool IsRatingDueAfterRune() { return rating && rating->IsDueAfterRuneTopLevel(); }
  static engine::GameObject* BuildLevelUpRatingPanel(engine::GameObject& parent, bool rune) {
    return rating ? rating->BuildLevelUpPanel(parent, rune) : nullptr;
  }
};

}  // namespace HeroRoom
