// A label showing a product's store price. The store answers the price
// question a moment after the first cell asks, so a label already shown then
// holds the table's price: each one follows the store's answer and sets its
// text again when it comes.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/config/meta/ShopData.h"
#include "game/foundation/events/NotificationCenter.h"

namespace engine {
class Text;
}

class StorePriceText final : public engine::ComponentT<StorePriceText>, public INotificationReceiver {
 public:
  // Posted once the store's prices are in.
  static constexpr std::string_view kPricesArrived = "StorePricesArrived";

  // The text of `label` shows the row's price, now and after the store's answer.
  static void Show(engine::Text* label, const LocalData::ShopItemData& row);

  void Awake() override;
  void OnDestroy() override;
  void ReceiveNotification(const NotificationCenter::Notification& notification) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void Refresh();

  std::string productId;
  float price = 0;
};
