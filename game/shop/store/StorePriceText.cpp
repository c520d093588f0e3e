/*
 * Keeps a label's price text current: Show ties a product to the label, and each price
 * notification makes the label ask StoreService for its text again.
 */
#include "game/shop/store/StorePriceText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/shop/store/StoreService.h"

void StorePriceText::Show(engine::Text* label, const LocalData::ShopItemData& row) {
  if (!label) return;
  StorePriceText* follower = label->GetComponent<StorePriceText>();
  // A label shown again for another row keeps its one follower and only changes product and price,
  // so it is registered with the notification centre once and never follows two products.
  if (!follower) follower = &label->gameObject().AddComponent<StorePriceText>();
  follower->productId = row.productID;
  follower->price = row.price;
  follower->Refresh();
}

void StorePriceText::Awake() {
  if (!NotificationCenter::DefaultCenter()) NotificationCenter::CreateDefaultCenter();
  if (NotificationCenter* centre = NotificationCenter::DefaultCenter()) centre->AddObserver(this, kPricesArrived);
}

void StorePriceText::OnDestroy() {
  if (NotificationCenter* centre = NotificationCenter::DefaultCenter()) centre->RemoveObserver(this, kPricesArrived);
}

void StorePriceText::ReceiveNotification(const NotificationCenter::Notification&) { Refresh(); }

void StorePriceText::Refresh() {
  engine::Text* label = GetComponent<engine::Text>();
  if (!label) return;
  label->SetText(StoreService::Instance().PriceText(productId, price));
}

void StorePriceText::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("productId", productId);
  visitor.Field("price", price);
}
