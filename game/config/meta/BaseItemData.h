// The base of most configuration rows (id, quantity, item type from the
// columns "id", "quantity", "type"), the plain reward record, special gift
// codes that become runes, and gift records holding nested item rows (on the
// table side GiftItemData, on the profile side GiftItem).
//
// Row contract: a parser reads a column only when the row has it; a missing
// column leaves the field at its default. A record spread over several rows is
// built by ParseData on its first row and AddData on each further row.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/meta/ItemType.h"
#include "game/config/meta/ProfileItem.h"
#include "game/config/tables/RowObject.h"

class TableRow;

namespace LocalData {

class RewardItemData;

class BaseItemData : public RowObject {
 public:
  BaseItemData() = default;
  BaseItemData(int id, int quantity, int type) : id_(id), quantity_(quantity), type_(type) {}

  // Display name, filled by some loaders after parsing; empty otherwise.
  std::string MyName;

  int Id() const { return id_; }
  int Quantity() const { return quantity_; }
  int Type() const { return type_; }
  virtual ::ItemType GetItemType() const { return static_cast<::ItemType>(type_); }

  // "id" and "quantity" as integers when present (a bad cell throws
  // TableError); "type" when present, where a bad cell is logged and keeps Type.
  virtual void ParseData(const TableRow& row);
  // Merges one further row of the same record; nothing here.
  virtual void AddData(const TableRow& row);
  // Merges another item row; nothing here.
  virtual void AddData(const std::shared_ptr<BaseItemData>& item);

  void SetId(int id) { id_ = id; }
  void SetQuantity(int quantity) { quantity_ = quantity; }
  void SetType(int type) { type_ = type; }
  void SetItemType(::ItemType type) { type_ = static_cast<int>(type); }
  void SetData(int id, int quantity, int type);

  // Three integers joined by "@" (id, quantity, type). Fewer parts or a part
  // that is not an integer is logged; the parts read before it are kept.
  static std::shared_ptr<RewardItemData> ParseFromStringValue(std::string_view text);

 protected:
  // The base columns alone, for subclasses that replace ParseData.
  void ParseBaseColumns(const TableRow& row);

 private:
  int id_ = 0;
  int quantity_ = 0;
  int type_ = 0;
};

using BaseItemDataRef = std::shared_ptr<BaseItemData>;

// A reward, gift or price; a negative quantity is an amount to spend.
class RewardItemData : public BaseItemData {
 public:
  RewardItemData() = default;
  RewardItemData(int id, int quantity, int type) : BaseItemData(id, quantity, type) {}
  RewardItemData(int id, int quantity, ::ItemType type) : BaseItemData(id, quantity, static_cast<int>(type)) {}

  using BaseItemData::ParseData;
  // Copies id, quantity and type from another row; nothing for none.
  void ParseData(const BaseItemData* item);
};

using RewardItemDataRef = std::shared_ptr<RewardItemData>;

// Base of the rows that hold a list of nested gift rows.
class GiftItemData;
using GiftItemDataRef = std::shared_ptr<GiftItemData>;

}  // namespace LocalData

class GiftItem;
using GiftItemRef = std::shared_ptr<GiftItem>;

// Builds the profile's rune record for special gifts; the profile registers
// its maker at start-up (the rune record is the profile's own type).
class IRuneRecordMaker {
 public:
  virtual ~IRuneRecordMaker() = default;
  // A rune record: id = kind, the quantity, item type Rune, the star.
  virtual Data::BaseItemRef MakeRune(int kind, int quantity, int star) = 0;
};

// A gift code that becomes runes: the id is a SpecialItemType, the quantity its argument.
class SpecialItem : public LocalData::RewardItemData {
 public:
  SpecialItem() = default;
  explicit SpecialItem(const LocalData::RewardItemData& reward);

  SpecialItemType specialType = SpecialItemType::Rune5Star;

  void ParseData(const TableRow& row) override;

  static SpecialItemType GetType(int id) { return static_cast<SpecialItemType>(id); }
  // The rune star a special type gives: top star for Rune5Star and
  // RandomRune5Star, top - 2 and top - 1 for the 3- and 4-star kinds, else 0.
  static int GetStarRune(SpecialItemType type);
  // The rune gift of a special type, or null for any other type (or when no
  // rune maker is registered, which is logged).
  static Data::BaseItemRef GetGift(SpecialItemType type, int quantity);
  // One top-star rune of the kind; a negative kind draws a random one.
  static Data::BaseItemRef GetRune5StarFromQuantity(int kind);
  static Data::BaseItemRef GetRandomRune3StarFromQuantity(int kind, int quantity);
  static Data::BaseItemRef GetRandomRune4StarFromQuantity(int kind, int quantity);
  static Data::BaseItemRef GetRandomRune5StarFromQuantity(int kind, int quantity);

  static void SetRuneRecordMaker(IRuneRecordMaker* maker) { runeMaker_ = maker; }

 private:
  static Data::BaseItemRef MakeRune(int kind, int quantity, int star);
  static inline IRuneRecordMaker* runeMaker_ = nullptr;
};

namespace LocalData {

// A gift record whose content is a list of nested item rows.
class GiftItemData : public BaseItemData {
 public:
  GiftItemData() = default;
  GiftItemData(int id, int quantity, int type) : BaseItemData(id, quantity, type) {}
  explicit GiftItemData(const TableRow& row) { ParseData(row); }

  float vip_bonus_percent = 0;  // the column's value / 100
  int star = 0;
  int level = 0;
  std::vector<GiftItemDataRef> ItemsData;

  // The base columns, then "vip_bonus_percent" (/ 100), "star", "level".
  void ParseData(const TableRow& row) override;
  // Appends a nested gift parsed from the row.
  void AddData(const TableRow& row) override;
  // Appends the item when it is a GiftItemData.
  void AddData(const BaseItemDataRef& item) override;
  void ClearData() { ItemsData.clear(); }

  std::vector<GiftItemRef> GetGiftItems() const;
  // One profile record per nested row: a SpecialItem row becomes its rune
  // gift, any other a GiftItem. Never null; empty without nested rows.
  std::vector<Data::BaseItemRef> Gifts() const;
  TripleEventType GetTripleEventType() const { return static_cast<TripleEventType>(Id()); }
  std::string GetDescription(TripleEventType type) const;
  static std::string GetTripleEventDescription(const BaseItemData& row);
};

}  // namespace LocalData

// The gift structure on the profile side.
class GiftItem : public Data::BaseItem {
 public:
  GiftItem() = default;
  GiftItem(int id, int quantity, int type) : Data::BaseItem(id, quantity, type) {}
  explicit GiftItem(const TableRow& row) { Data::BaseItem::ParseData(row); }

  float vip_bonus_percent = 0;
  int star = 0;
  int level = 0;
  std::vector<GiftItemRef> Items;

  // Copies id, quantity and type; from a GiftItemData also its bonus, star,
  // level and (to any depth) its nested gifts.
  void ParseFromData(const LocalData::BaseItemData& row) override;
  void AddData(const Data::BaseItem& item) override;
  void AddData(const TableRow& row) override;
  void ClearData() { Items.clear(); }

  std::vector<Data::BaseItemRef> Gifts() const;
  TripleEventType GetTripleEventType() const { return static_cast<TripleEventType>(Id); }
  std::string GetDescription(TripleEventType type) const;
  static std::string GetTripleEventDescription(const Data::BaseItem& row);
};
