// What the shop's screens ask of parts built after them: analytics events
// (the social hub's analytics, bridged by the application) and the rating
// prompt's reward-video flag (the rating service). Each is a small interface
// registered at start-up and cleared when it goes; until then the least is
// done, as noted on each member. Main thread only.
#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

namespace Shop {

// Analytics events of the mine, the calendar, the videos and the shop's purchases.
class IShopAnalytics {
 public:
  virtual ~IShopAnalytics() = default;
  // An event without parameters ("crystal_mine_collect" ...).
  virtual void LogEvent(std::string_view name) = 0;
  // "daily_gift_open_" and "daily_gift_receive_" of the calendar index + 1.
  virtual void LogOpenDailyGift(int index) = 0;
  virtual void LogReceiveDailyGift(int index) = 0;
  // The shop's purchases: "buy_item_" and the name with the item id, and the gems spent.
  virtual void BuyItem(int /*id*/, std::string_view /*name*/) {}
  virtual void UseGem(float /*gems*/) {}
  // An event with one number ("hero_first_up_level" with "level").
  virtual void LogEventValue(std::string_view /*name*/, std::string_view /*parameter*/, double /*value*/) {}
};

// The rate-the-app prompt.
class IRatingPrompt {
 public:
  virtual ~IRatingPrompt() = default;
  // A video gift was claimed: the prompt may ask after the next reward video.
  virtual void SetShowPopupRewardVideo(bool show) = 0;
  // Places the prompt's panel on the video screen's root as it is built.
  virtual void BuildRewardVideoPanel(engine::GameObject& /*screenRoot*/) {}
};

struct ShopHooks {
  // None: no event is reported.
  static inline IShopAnalytics* analytics = nullptr;
  // None: the flag is dropped and the video screen holds no panel.
  static inline IRatingPrompt* rating = nullptr;

  static void Clear() {
    analytics = nullptr;
    rating = nullptr;
  }

  static void LogEvent(std::string_view name) {
    if (analytics) analytics->LogEvent(name);
  }
  static void LogOpenDailyGift(int index) {
    if (analytics) analytics->LogOpenDailyGift(index);
  }
  static void LogReceiveDailyGift(int index) {
    if (analytics) analytics->LogReceiveDailyGift(index);
  }
  static void BuyItem(int id, std::string_view name) {
    if (analytics) analytics->BuyItem(id, name);
  }
  static void UseGem(float gems) {
    if (analytics) analytics->UseGem(gems);
  }
  static void LogEvent(std::string_view name, std::string_view parameter, double value) {
    if (analytics) analytics->LogEventValue(name, parameter, value);
  }
  static void SetShowPopupRewardVideo(bool show) {
    if (rating) rating->SetShowPopupRewardVideo(show);
  }
  static void BuildRewardVideoPanel(engine::GameObject& screenRoot) {
    if (rating) rating->BuildRewardVideoPanel(screenRoot);
  }
};

}  // namespace Shop
