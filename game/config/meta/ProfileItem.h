// The profile's item record and the base of every saved record. They belong
// to the player profile; they live here because configuration rows build them
// (gift rows, quest rewards), and the profile derives its records from them.
#pragma once

#include <memory>

class TableRow;

namespace LocalData {
class BaseItemData;
class RewardItemData;
}  // namespace LocalData

// Base of every saved record: sections and the records nested in them.
class IChildrenData {
 public:
  virtual ~IChildrenData() = default;
  // Takes over the values of `data`, a copy of the same class parsed from stored text.
  virtual void InsertData(const IChildrenData& /*data*/) {}
  // Default values of a new profile.
  virtual void InitData() {}
  // Recomputes derived state after loading.
  virtual void RefreshData() {}
};

namespace Data {

// The common item record of the profile: id "i", quantity "q", item type "t".
class BaseItem : public IChildrenData {
 public:
  BaseItem() = default;
  BaseItem(int id, int quantity, int type) : Id(id), Quantity(quantity), Type(type) {}
  explicit BaseItem(const LocalData::RewardItemData& reward);

  int Id = 0;
  int Quantity = 0;
  int Type = 0;

  int GetItemType() const { return Type; }
  void SetQuantity(int quantity) { Quantity = quantity; }
  void SetId(int id) { Id = id; }

  // Copies id, quantity and type of a configuration row.
  virtual void ParseFromData(const LocalData::BaseItemData& row);
  // Reads "id", "quantity" and "type" when present. A bad "id" or "quantity"
  // zeroes all three; a bad "type" keeps the other two. Both are logged.
  virtual void ParseData(const TableRow& row);
  // Copies id, quantity and type from another item record (a BaseItem).
  using IChildrenData::InsertData;
  virtual void InsertData(const BaseItem* data);
  // Merging is for records that hold lists; the base logs "[BaseItem] Not implement".
  virtual void AddData(const BaseItem& item);
  virtual void AddData(const TableRow& row);

  template <class Fields>
  void JsonFields(Fields& f) {
    f.Field("i", Id);
    f.Field("q", Quantity);
    f.Field("t", Type);
  }
};

using BaseItemRef = std::shared_ptr<BaseItem>;

}  // namespace Data
