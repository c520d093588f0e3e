/*
 * Fills the profile's item record from a reward, a configuration row or another item record. The
 * sources differ, but each ends in the same three integers, and derived records override these
 * methods to add their own state. Only the text-table path can meet bad cells, so only it has
 * failure handling.
 */
#include "game/config/meta/ProfileItem.h"

#include "engine/text/Parse.h"
#include "game/config/meta/BaseItemData.h"
#include "game/config/tables/CSVReader.h"
#include "game/foundation/Log.h"

namespace Data {

BaseItem::BaseItem(const LocalData::RewardItemData& reward)
    : Id(reward.Id()), Quantity(reward.Quantity()), Type(reward.Type()) {}

void BaseItem::ParseFromData(const LocalData::BaseItemData& row) {
  Id = row.Id();
  Quantity = row.Quantity();
  Type = row.Type();
}

void BaseItem::ParseData(const TableRow& row) {
  try {
    row.ReadInt("id", Id);
    row.ReadInt("quantity", Quantity);
  } catch (const TableError& e) {
    Log::Exception(e.what());
    // Id may already hold the new row's value when "quantity" fails, so all three are reset rather
    // than leaving a mix of two rows.
    Id = Quantity = Type = 0;
    return;
  }
  const std::string* type = row.Find("type");
  if (!type) return;
  // Parsed by hand instead of with ReadInt, so a bad cell ends in the log and not in the handler
  // above, which would wipe id and quantity.
  if (auto value = engine::ParseInt(TrimSpace(*type))) {
    Type = *value;
  } else {
    Log::Exception("[ReadData] " + row.Where("type") + ": \"" + *type + "\" is not an integer");
  }
}

void BaseItem::InsertData(const BaseItem* data) {
  if (!data) return;
  Id = data->Id;
  Quantity = data->Quantity;
  Type = data->Type;
}

void BaseItem::AddData(const BaseItem& /*item*/) { Log::Error("[BaseItem] Not implement"); }
void BaseItem::AddData(const TableRow& /*row*/) { Log::Error("[BaseItem] Not implement"); }

}  // namespace Data
