// Gives rewards and applies in-game prices by item type: every reward
// (battles, quests, events, gift codes, daily gifts, videos, social rewards,
// shop offers) and every price is an item of id, quantity and ItemType; a
// negative quantity spends. Test prices with Money::CheckCanBuyItem first.
// The sections touched are saved when asked (some always, as noted per type
// in RewardUtils.cpp). Unknown types are ignored; amounts are added in
// double precision and kept inside their field's range, so a huge quantity
// never wraps. A rune reward adds at most the build's largest bag size.
// Inside a claim (ProfileClaim.h) every section it touches is written with
// the claim, the flag off too, and the tournament's energy request goes out
// once the claim is stored: grants go through a claim.
#pragma once

#include <memory>
#include <vector>

#include "game/config/meta/BaseItemData.h"
#include "game/config/meta/ProfileItem.h"

namespace Data {

// A reward entry as the reward popups show it.
class RewardItem : public BaseItem {
 public:
  RewardItem() = default;
  explicit RewardItem(const BaseItem& item) : BaseItem(item.Id, item.Quantity, item.Type) {}
  // From a reward or any other configuration row.
  void ParseData(const LocalData::BaseItemData& row) { Id = row.Id(), Quantity = row.Quantity(), Type = row.Type(); }
  void ParseData(const BaseItem& item) { Id = item.Id, Quantity = item.Quantity, Type = item.Type; }
  using BaseItem::ParseData;
};

}  // namespace Data

class RewardUtils {
 public:
  // One item: a rune item (or a table's rune gift) becomes Quantity runes
  // in the bag and the rune section is saved whatever the flag; any other
  // item is applied as a reward row. isUpdateGem changes nothing.
  static void AddData(const Data::BaseItem* item, bool isUpdateGem, bool isSaveData);
  static void AddData(const Data::BaseItemRef& item, bool isUpdateGem, bool isSaveData) {
    AddData(item.get(), isUpdateGem, isSaveData);
  }
  // One reward row by item type.
  static void AddData(const LocalData::RewardItemData* row, bool isSaveData);
  static void AddData(const LocalData::RewardItemDataRef& row, bool isSaveData) { AddData(row.get(), isSaveData); }
  // Each in order with the flag.
  static void AddData(const std::vector<LocalData::RewardItemDataRef>* rows, bool isSaveData);
  static void AddData(const std::vector<Data::BaseItemRef>* items, bool isSaveData);
  static void AddData(const std::vector<LocalData::RewardItemDataRef>& rows, bool isSaveData) { AddData(&rows, isSaveData); }
  static void AddData(const std::vector<Data::BaseItemRef>& items, bool isSaveData) { AddData(&items, isSaveData); }
};
