/*
 * Carries a store purchase from the tap to the granted goods. Buy and the listener set in Start
 * both lead to OnTransaction, which has the server check the receipt, finds the sold row, lets
 * Grant write the goods and the id, and acknowledges only after that. The stored id list tells
 * what earlier runs granted, while checking_ holds the checks under way in this one. Prices take a
 * separate path: asked for once, cached, then announced to the labels.
 */
#include "game/shop/store/StoreService.h"

#include <any>
#include <utility>

#include "engine/json/Json.h"
#include "engine/platform/Store.h"
#include "game/config/meta/ItemType.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/NotificationCenter.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/widgets/RewardItemUI.h"
#include "game/profile/BaseUser.h"
#include "game/profile/PlayerPrefs.h"
#include "game/profile/net/GameClient.h"
#include "game/profile/rewards/ProfileClaim.h"
#include "game/profile/rewards/RewardUtils.h"
#include "game/profile/sections/Daily.h"
#include "game/profile/sections/ShopData.h"
#include "game/profile/sections/UserInfo.h"
#include "game/shop/daily/RollupScene.h"
#include "game/shop/hooks/ShopHooks.h"
#include "game/shop/shop/ShopCells.h"
#include "game/shop/store/StoreHttpClient.h"
#include "game/shop/store/StorePriceText.h"

namespace {

// Both the price query and RowOf walk these tables. A product sold from a table not listed here
// would get no store price, and its paid transaction would find no row to grant.
constexpr LocalDataType kSoldTables[] = {LocalDataType::ShopGem, LocalDataType::ShopSaleBundle,
                                         LocalDataType::ShopInvest};

std::vector<std::string> GrantedIds() {
  std::string error;
  const std::optional<engine::Json> json = engine::ParseJson(PlayerPrefs::GetString(StoreService::kGrantedKey), error);
  std::vector<std::string> ids;
  // Text that is not a JSON array counts as no grants at all, and entries that are not strings are
  // dropped.
  if (!json || !json->is_array()) return ids;
  for (const engine::Json& id : *json)
    if (id.is_string()) ids.push_back(id.get<std::string>());
  return ids;
}

std::string PlayerId() { return BaseUser::Instance().UserInfoData().token_id; }

void Notice(const std::string& key) { PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText(key)); }

// The row's goods as reward rows: a gem pack its gems with the VIP bonus, a
// bundle its contents, the invest plan its payouts.
std::vector<LocalData::RewardItemData> Goods(const LocalData::ShopItemData& row) {
  std::vector<LocalData::RewardItemData> goods;
  // The bundle is recognised by its class before the item type is looked at, because its goods are
  // the contents and not the row itself. Empty entries in the list are skipped.
  if (const auto* bundle = dynamic_cast<const LocalData::SaleBundleItemData*>(&row)) {
    for (const auto& item : bundle->itemList)
      if (item) goods.emplace_back(item->Id(), item->Quantity(), item->Type());
    return goods;
  }
  if (row.Type() == static_cast<int>(ItemType::Gem)) {
    goods.emplace_back(
        row.Id(), RollupItemUI::GetValueBonusFromVip(row.Quantity(), VipBuffType::BonusGemBuyShop), row.Type());
    return goods;
  }
  goods.emplace_back(row.Id(), row.Quantity(), row.Type());
  return goods;
}

}  // namespace

StoreService& StoreService::Instance() {
  static StoreService service;
  return service;
}

std::shared_ptr<LocalData::ShopItemData> StoreService::RowOf(const std::string& productId) {
  // Rows without a product id are not sold, and an empty id would otherwise match the first of
  // them.
  if (productId.empty()) return nullptr;
  for (LocalDataType table : kSoldTables) {
    const auto rows = Data::BaseData::Instance().GetAllLocalData<LocalData::ShopItemData>(table);
    if (!rows) continue;
    for (const auto& row : *rows)
      if (row && row->productID == productId) return row;
  }
  return nullptr;
}

void StoreService::Start() {
  if (!Platform) return;
  started_ = true;
  // The listener is set before the open transactions are requested, so that it is there to receive
  // them.
  Platform->SetTransactionListener([](const engine::StoreTransaction& t) { Instance().OnTransaction(t); });
  Platform->DeliverOpenTransactions();
}

void StoreService::QueryPrices() const {
  if (queried_ || !Platform) return;
  std::vector<std::string> ids;
  for (LocalDataType table : kSoldTables) {
    const auto rows = Data::BaseData::Instance().GetAllLocalData<LocalData::ShopItemData>(table);
    if (!rows) continue;
    for (const auto& row : *rows)
      if (row && !row->productID.empty()) ids.push_back(row->productID);
  }
  if (ids.empty()) return;  // the tables are not read yet
  // Set before the query goes out: every label refresh comes back through here, including those
  // the answer itself triggers, and must not ask again. The early return above leaves it unset, so
  // a later PriceText retries once the tables have rows.
  queried_ = true;
  Platform->QueryProducts(ids, [](std::vector<engine::StoreProduct> products) {
    for (const engine::StoreProduct& p : products) Instance().prices_[p.productId] = p.priceText;
    // Labels already shown hold the table's price.
    if (NotificationCenter* centre = NotificationCenter::DefaultCenter())
      centre->PostNotification(nullptr, StorePriceText::kPricesArrived);
  });
}

// Forgets the cached prices and the checks under way along with the listener, so a later Start
// begins afresh and the next PriceText queries the store again.
void StoreService::Stop() {
  if (Platform && started_) Platform->SetTransactionListener({});
  started_ = false;
  buying_ = false;
  checking_.clear();
  prices_.clear();
  queried_ = false;
}

std::string StoreService::PriceText(const std::string& productId, float tablePrice) const {
  QueryPrices();
  const auto found = prices_.find(productId);
  // A product the store left out of its answer has no entry and goes on showing the table's price.
  return found != prices_.end() ? found->second : ShopCells::PriceText(tablePrice);
}

bool StoreService::IsGranted(const std::string& transactionId) const {
  for (const std::string& id : GrantedIds())
    if (id == transactionId) return true;
  return false;
}

void StoreService::Buy(const LocalData::ShopItemData& row, Callback done) {
  const auto finish = [done](bool granted) {
    if (done) done(granted);
  };
  if (!Platform) {
    Notice("shop/store_closed");
    return finish(false);
  }
  if (row.productID.empty()) {
    Log::Error("[Store] Row " + std::to_string(row.Id()) + " has no product id: not sold");
    return finish(false);
  }
  if (buying_) return;  // one purchase at a time: a second tap asks nothing
  buying_ = true;
  Shop::ShopHooks::LogEvent("store_purchase_" + row.productID);
  Platform->Purchase(row.productID, PlayerId(), [finish](const engine::PurchaseAnswer& answer) {
    StoreService& self = Instance();
    // Cleared before the state is looked at, so every outcome allows the next purchase. On success
    // the receipt check is still to come, so another purchase may start meanwhile; checking_ keeps
    // the two apart by transaction id.
    self.buying_ = false;
    switch (answer.state) {
      case engine::PurchaseState::Cancelled: return finish(false);
      case engine::PurchaseState::Failed:
        Log::Warning("[Store] Purchase failed: " + answer.message);
        Notice("store/purchase_failed");
        return finish(false);
      case engine::PurchaseState::Pending:
        Notice("store/purchase_pending");
        return finish(false);
      case engine::PurchaseState::Success: self.OnTransaction(answer.transaction, finish); return;
    }
  });
}

void StoreService::OnTransaction(const engine::StoreTransaction& t, Callback done) {
  const auto finish = [done](bool granted) {
    if (done) done(granted);
  };
  // A recorded id still open at the store means the run ended between the claim and the
  // acknowledgement. Only the acknowledgement is made up for, and the callback gets false because
  // nothing new was granted.
  if (IsGranted(t.transactionId)) {
    Acknowledge(t.transactionId);
    return finish(false);
  }
  if (!checking_.insert(t.transactionId).second) return finish(false);  // its check is on the way
  if (!GameClient::Instance) {
    checking_.erase(t.transactionId);
    Log::Warning("[Store] No game server: transaction " + t.transactionId + " waits for the next start");
    return finish(false);
  }
  StoreHttpClient client(*GameClient::Instance);
  // The reply may come after this call has returned, so the transaction is captured by copy and
  // not by reference.
  client.VerifyReceipt(t.receipt, [t, finish](const std::string& text, int status) {
    StoreService& self = Instance();
    // Removed before any check of the reply, so that each failure below leaves the id free to be
    // checked again when the store next delivers it.
    self.checking_.erase(t.transactionId);
    if (status != 200) {
      // Left open: the store delivers it again at the next start.
      Log::Warning("[Store] Receipt of " + t.transactionId + " refused (" + std::to_string(status) + ")");
      PopUpUtils::ShowNotifyPopup(text);
      return finish(false);
    }
    std::string error;
    const std::optional<ReceiptAnswer> answer = ReceiptAnswer::Read(text, error);
    // Both ids must match the delivery: for transaction A of product X, a reply naming A and
    // product Y is refused. Otherwise a valid receipt for one product could release another's
    // goods.
    if (!answer || answer->transaction != t.transactionId || answer->product != t.productId) {
      Log::Error("[Store] The receipt answer is not this transaction's" + (error.empty() ? "" : ": " + error));
      PopUpUtils::ShowNotifyError();
      return finish(false);
    }
    const std::shared_ptr<LocalData::ShopItemData> row = RowOf(t.productId);
    // No acknowledgement here: the transaction stays open and can still be granted at a later
    // delivery, once a table has the product.
    if (!row) {
      Log::Error("[Store] No sold row for product " + t.productId);
      return finish(false);
    }
    // A "used" answer for a transaction the record lacks: checked before, killed before its claim.
    if (!self.Grant(t, *row)) {
      // Grant returns false both for a repeat and for a claim that was not stored. The record
      // tells them apart: a recorded id only needs acknowledging, while an unrecorded one shows
      // the error and stays open.
      if (self.IsGranted(t.transactionId)) self.Acknowledge(t.transactionId);
      else PopUpUtils::ShowNotifyError();
      return finish(false);
    }
    self.Acknowledge(t.transactionId);
    // The plan shows itself on the world map's button; packs and bundles show their goods.
    if (row->Type() != static_cast<int>(ItemType::Invest)) {
      std::vector<RewardEntry> shown;
      for (const LocalData::RewardItemData& good : Goods(*row))
        shown.push_back({good.Id(), good.Quantity(), good.Type()});
      PopUpUtils::ShowGiftPopup(std::any(shown));
    }
    finish(true);
  }, true);
}

bool StoreService::Grant(const engine::StoreTransaction& t, const LocalData::ShopItemData& row) {
  bool granted = false;
  // The id and the goods belong to the same claim: an id stored alone would lose the player's
  // goods, and goods stored alone would be granted again at the next delivery. The early return on
  // a repeat leaves granted false even if the claim itself succeeds.
  const bool stored = ProfileClaim::Run("store purchase " + t.productId, [&](ProfileClaim&) {
    // Decided again inside the claim: a repeat delivered meanwhile finds the id recorded.
    std::vector<std::string> ids = GrantedIds();
    for (const std::string& id : ids)
      if (id == t.transactionId) return;
    ids.push_back(t.transactionId);
    engine::Json list = engine::Json::array();
    for (const std::string& id : ids) list.push_back(id);
    PlayerPrefs::SetString(kGrantedKey, engine::DumpJson(list));

    BaseUser& user = BaseUser::Instance();
    // The goods are worked out and added before the row's own VIP points, so a gem pack's bonus
    // follows the level held before this purchase.
    for (const LocalData::RewardItemData& good : Goods(row)) RewardUtils::AddData(&good, true);
    if (row.Type() == static_cast<int>(ItemType::Invest)) {
      user.Daily().SetCanReceiveInvest(true);
      user.Daily().SaveData();
    }
    if (row.vipPoint > 0) {
      const LocalData::RewardItemData points(0, static_cast<int>(row.vipPoint), static_cast<int>(ItemType::VipPoint));
      RewardUtils::AddData(&points, true);
    }
    Data::ShopData& shop = user.ShopData();
    shop.AddItemPurchase(row.productID);
    shop.SetSalebundleChampionPurchase(row.productID);
    shop.SaveData();
    granted = true;
  });
  // Logged only after the claim is stored, so repeats and failed claims do not count as sales.
  if (stored && granted) Shop::ShopHooks::BuyItem(row.Id(), row.productID);
  return stored && granted;
}

void StoreService::Acknowledge(const std::string& transactionId) {
  if (Platform) Platform->Acknowledge(transactionId);
}
