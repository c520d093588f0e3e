/*
 * Reads the id, quantity and type columns that item rows share, and turns gift records into
 * profile items and display text. Nested rows collected by AddData are expanded either into a tree
 * of GiftItem records or, through Gifts, into a flat list in which special codes pass through
 * SpecialItem and come back as rune records. Rune creation goes through one static maker, so that
 * maker has to be registered before gifts holding runes are expanded. The table and profile sides
 * reduce their rows to the same line records, which keeps their descriptions alike.
 */
#include "game/config/meta/BaseItemData.h"

#include "engine/text/Parse.h"
#include "game/config/tables/CSVReader.h"
#include "game/config/units/RuneType.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/Log.h"
#include "game/foundation/RandomUtils.h"

namespace LocalData {

void BaseItemData::SetData(int id, int quantity, int type) {
  id_ = id;
  quantity_ = quantity;
  type_ = type;
}

void BaseItemData::ParseBaseColumns(const TableRow& row) {
  row.ReadInt("id", id_);
  row.ReadInt("quantity", quantity_);
  // Looked up by hand because a bad type cell must not stop the load, unlike a bad id or quantity,
  // which throws.
  const std::string* type = row.Find("type");
  if (!type) return;
  if (auto value = engine::ParseInt(TrimSpace(*type))) {
    type_ = *value;
  } else {
    Log::Exception("[ReadData] " + row.Where("type") + ": \"" + *type + "\" is not an integer");
  }
}

void BaseItemData::ParseData(const TableRow& row) { ParseBaseColumns(row); }
void BaseItemData::AddData(const TableRow& /*row*/) {}
void BaseItemData::AddData(const std::shared_ptr<BaseItemData>& /*item*/) {}

// "7@50@2" gives id 7, quantity 50 and type 2. "7@x@2" stops at the second part and gives 7, 0, 0,
// so the valid 2 is not used. Parts after the third are ignored, and the result is never null.
std::shared_ptr<RewardItemData> BaseItemData::ParseFromStringValue(std::string_view text) {
  auto reward = std::make_shared<RewardItemData>();
  const std::vector<std::string_view> parts = SplitKeepEmpty(text, '@');
  int values[3] = {0, 0, 0};
  for (size_t i = 0; i < 3; ++i) {
    std::optional<int> value = i < parts.size() ? engine::ParseInt(TrimSpace(parts[i])) : std::nullopt;
    if (!value) {
      Log::Exception("[ReadData] Reward \"" + std::string(text) + "\" is not three integers joined by @");
      break;
    }
    values[i] = *value;
  }
  reward->SetData(values[0], values[1], values[2]);
  return reward;
}

void RewardItemData::ParseData(const BaseItemData* item) {
  if (item) SetData(item->Id(), item->Quantity(), item->Type());
}

}  // namespace LocalData

// ---- SpecialItem ----

SpecialItem::SpecialItem(const LocalData::RewardItemData& reward)
    : RewardItemData(reward.Id(), reward.Quantity(), reward.Type()), specialType(GetType(reward.Id())) {}

void SpecialItem::ParseData(const TableRow& row) {
  RewardItemData::ParseData(row);
  // specialType is derived from the id, so it is refreshed after each parse. SetId and SetData do
  // not refresh it.
  specialType = GetType(Id());
}

// Stars count from zero here, and the description code adds 1 for display. With a top of 4,
// RandomRune3Star gives 2 and is shown as 3. The limit comes from the running LockScene, or from a
// default BuildConfiguration when there is none.
int SpecialItem::GetStarRune(SpecialItemType type) {
  const int top = LockScene::Instance ? LockScene::Instance->LimitMaxStarRune : BuildConfiguration{}.LimitMaxStarRune;
  switch (type) {
    case SpecialItemType::Rune5Star:
    case SpecialItemType::RandomRune5Star:
      return top;
    case SpecialItemType::RandomRune3Star:
      return top - 2;
    case SpecialItemType::RandomRune4Star:
      return top - 1;
    default:
      return 0;
  }
}

Data::BaseItemRef SpecialItem::MakeRune(int kind, int quantity, int star) {
  if (!runeMaker_) {
    Log::Error("[SpecialItem] No rune record maker registered");
    return nullptr;
  }
  // The kind is drawn once per call, so a quantity of 3 asks for three runes of the same random
  // kind, not three separate draws.
  if (kind < 0) kind = RandomRuneKind();
  return runeMaker_->MakeRune(kind, quantity, star);
}

Data::BaseItemRef SpecialItem::GetRune5StarFromQuantity(int kind) {
  return MakeRune(kind, 1, GetStarRune(SpecialItemType::Rune5Star));
}
Data::BaseItemRef SpecialItem::GetRandomRune3StarFromQuantity(int kind, int quantity) {
  return MakeRune(kind, quantity, GetStarRune(SpecialItemType::RandomRune3Star));
}
Data::BaseItemRef SpecialItem::GetRandomRune4StarFromQuantity(int kind, int quantity) {
  return MakeRune(kind, quantity, GetStarRune(SpecialItemType::RandomRune4Star));
}
Data::BaseItemRef SpecialItem::GetRandomRune5StarFromQuantity(int kind, int quantity) {
  return MakeRune(kind, quantity, GetStarRune(SpecialItemType::RandomRune5Star));
}

Data::BaseItemRef SpecialItem::GetGift(SpecialItemType type, int quantity) {
  switch (type) {
    case SpecialItemType::Rune5Star:
      // For Rune5Star the quantity field carries the rune kind: a quantity of 3 means one rune of
      // kind 3. In the random types below, 3 is the number of runes and -1 requests the draw.
      return GetRune5StarFromQuantity(quantity);
    case SpecialItemType::RandomRune3Star:
      return GetRandomRune3StarFromQuantity(-1, quantity);
    case SpecialItemType::RandomRune4Star:
      return GetRandomRune4StarFromQuantity(-1, quantity);
    case SpecialItemType::RandomRune5Star:
      return GetRandomRune5StarFromQuantity(-1, quantity);
    default:
      return nullptr;
  }
}

// ---- gift descriptions, shared by the table and profile sides ----

namespace {

// Builds the text of one gift row. Item types without a case give an empty string.
std::string TripleEventLine(int type, int id, int quantity) {
  switch (static_cast<ItemType>(type)) {
    case ItemType::Gem:
      return LocalizeUtils::GetFormattedText("quest/get_gift_number", {quantity, LocalizeUtils::GetText("quest/gems_name")});
    case ItemType::Crystal:
      return LocalizeUtils::GetFormattedText("quest/get_gift_number", {quantity, LocalizeUtils::GetText("worldmap/crystal_name")});
    case ItemType::SpecialItem:
      return LocalizeUtils::GetFormattedText("quest/get_random_rune_star",
                                        {quantity, SpecialItem::GetStarRune(SpecialItem::GetType(id)) + 1});
    default:
      return {};
  }
}

struct GiftLine {
  int id, quantity, type;
};

std::string Describe(TripleEventType event, const std::vector<GiftLine>& lines) {
  switch (event) {
    case TripleEventType::EQUIP_6_RUNE_3_STAR_ANY_HERO:
    case TripleEventType::EQUIP_6_RUNE_5_STAR_ANY_HERO: {
      // Only the first row decides the star, and the number shown is the count of rows, not the
      // sum of their quantities. Two rows led by RandomRune4Star, with a top of 4, pass 2 and 4 to
      // the text. Without rows both numbers are 0.
      const int star = lines.empty() ? 0 : SpecialItem::GetStarRune(SpecialItem::GetType(lines.front().id)) + 1;
      return LocalizeUtils::GetFormattedText("quest/get_random_rune_star", {static_cast<int>(lines.size()), star});
    }
    case TripleEventType::COMPLETE_MAP_5_3_STAR: {
      std::string text;
      for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += ",";
        text += TripleEventLine(lines[i].type, lines[i].id, lines[i].quantity);
      }
      return text;
    }
    default:
      return {};
  }
}

}  // namespace

namespace LocalData {

void GiftItemData::ParseData(const TableRow& row) {
  ParseBaseColumns(row);
  // A cell of 15 is stored as 0.15. Without the column the old value stays and is not divided
  // again.
  if (auto bonus = row.Float("vip_bonus_percent")) vip_bonus_percent = *bonus / 100.0f;
  row.ReadInt("star", star);
  row.ReadInt("level", level);
}

void GiftItemData::AddData(const TableRow& row) { ItemsData.push_back(std::make_shared<GiftItemData>(row)); }

void GiftItemData::AddData(const BaseItemDataRef& item) {
  // The cast also yields null for a null item, so neither null nor another row type enters the
  // list. The gift is shared with the caller, not copied, so later changes to it show here too.
  if (auto gift = std::dynamic_pointer_cast<GiftItemData>(item)) ItemsData.push_back(std::move(gift));
}

// Calls ParseFromData for each nested row, which calls back here for that row's own children. The
// recursion ends at rows without children, so a gift must never contain itself.
std::vector<GiftItemRef> GiftItemData::GetGiftItems() const {
  std::vector<GiftItemRef> items;
  items.reserve(ItemsData.size());
  for (const auto& row : ItemsData) {
    auto item = std::make_shared<GiftItem>();
    item->ParseFromData(*row);
    items.push_back(std::move(item));
  }
  return items;
}

std::vector<Data::BaseItemRef> GiftItemData::Gifts() const {
  std::vector<Data::BaseItemRef> gifts;
  for (const auto& row : ItemsData) {
    if (row->GetItemType() == ItemType::SpecialItem) {
      // GetGift returns null for an unknown special type or without a maker. Such rows are
      // dropped, so the result can be shorter than ItemsData.
      if (auto rune = SpecialItem::GetGift(SpecialItem::GetType(row->Id()), row->Quantity())) gifts.push_back(rune);
      continue;
    }
    auto item = std::make_shared<GiftItem>();
    item->ParseFromData(*row);
    gifts.push_back(std::move(item));
  }
  return gifts;
}

std::string GiftItemData::GetDescription(TripleEventType type) const {
  std::vector<GiftLine> lines;
  for (const auto& row : ItemsData) lines.push_back({row->Id(), row->Quantity(), row->Type()});
  return Describe(type, lines);
}

std::string GiftItemData::GetTripleEventDescription(const BaseItemData& row) {
  return TripleEventLine(row.Type(), row.Id(), row.Quantity());
}

}  // namespace LocalData

// ---- GiftItem ----

void GiftItem::ParseFromData(const LocalData::BaseItemData& row) {
  Data::BaseItem::ParseFromData(row);
  const auto* gift = dynamic_cast<const LocalData::GiftItemData*>(&row);
  // A plain row ends here, leaving the bonus, star, level and Items of this record as they were.
  if (!gift) return;
  vip_bonus_percent = gift->vip_bonus_percent;
  star = gift->star;
  level = gift->level;
  // Replaces the list instead of appending, so parsing the same gift twice does not double its
  // items.
  Items = gift->GetGiftItems();
}

// Only the three base values are taken over; the new entry starts with zero bonus, star and level
// and no nested items.
void GiftItem::AddData(const Data::BaseItem& item) { Items.push_back(std::make_shared<GiftItem>(item.Id, item.Quantity, item.Type)); }

void GiftItem::AddData(const TableRow& row) { Items.push_back(std::make_shared<GiftItem>(row)); }

std::vector<Data::BaseItemRef> GiftItem::Gifts() const {
  std::vector<Data::BaseItemRef> gifts;
  for (const auto& item : Items) {
    if (static_cast<ItemType>(item->Type) == ItemType::SpecialItem) {
      if (auto rune = SpecialItem::GetGift(SpecialItem::GetType(item->Id), item->Quantity)) gifts.push_back(rune);
      continue;
    }
    // Makes a plain record, so the entry's star, level and nested items are not carried along,
    // whereas the table side returns full GiftItem records.
    gifts.push_back(std::make_shared<Data::BaseItem>(item->Id, item->Quantity, item->Type));
  }
  return gifts;
}

std::string GiftItem::GetDescription(TripleEventType type) const {
  std::vector<GiftLine> lines;
  // Copied into GiftLine because profile items expose fields where table rows have accessors;
  // Describe then serves both.
  for (const auto& item : Items) lines.push_back({item->Id, item->Quantity, item->Type});
  return Describe(type, lines);
}

std::string GiftItem::GetTripleEventDescription(const Data::BaseItem& row) {
  return TripleEventLine(row.Type, row.Id, row.Quantity);
}

int RandomRuneKind() { return RandomUtils::Range(0, kRuneKindCount); }
