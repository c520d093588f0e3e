#include "game/shop/giftcode/GiftCodeReward.h"

#include <memory>

#include "engine/json/Json.h"
#include "game/config/meta/BaseItemData.h"
#include "game/config/meta/ItemType.h"
#include "game/config/names/BuildLimits.h"
#include "game/config/units/RuneType.h"
#include "game/profile/BaseUser.h"
#include "game/profile/runes/RuneItem.h"
#include "game/profile/sections/Info.h"

namespace GiftCode {

namespace {

// An integer member that fits an int; the rune members may be missing for other kinds.
bool ReadInt(const engine::Json& object, const char* name, int& out, bool required, std::string& error) {
  const auto found = object.find(name);
  if (found == object.end() || found->is_null()) {
    if (required) error = std::string("an item has no \"") + name + "\"";
    return !required;
  }
  if (!found->is_number_integer()) {
    error = std::string("an item's \"") + name + "\" is no whole number";
    return false;
  }
  const auto value = found->get<std::int64_t>();
  if (!std::in_range<int>(value)) {
    error = std::string("an item's \"") + name + "\" is out of range";
    return false;
  }
  out = static_cast<int>(value);
  return true;
}

}  // namespace

std::string GiftCodeReward::Refusal(const GiftCodeItem& item) {
  if (item.number < 1 || item.number > kMaxNumber)
    return "number " + std::to_string(item.number) + " outside 1.." + std::to_string(kMaxNumber);
  const BuildConfiguration& limits = BuildLimits();
  BaseUser& user = BaseUser::Instance();
  switch (static_cast<ItemType>(item.type)) {
    case ItemType::Gem:
    case ItemType::Crystal:
    case ItemType::RuneKeyOpen:
    case ItemType::TournamentEnergy: return {};
    case ItemType::Power:
      return user.InfoData().GetItem(item.id) ? std::string() : "no power item " + std::to_string(item.id);
    case ItemType::Hero:
      return user.InfoData().GetHeroItem(item.id) ? std::string() : "no hero " + std::to_string(item.id);
    case ItemType::SpecialItem:
      return item.id >= 0 && item.id < static_cast<int>(SpecialItemType::None)
                 ? std::string()
                 : "no special item " + std::to_string(item.id);
    case ItemType::Rune:
      if (item.id < static_cast<int>(RuneType::Random) || item.id >= static_cast<int>(RuneType::None))
        return "no rune kind " + std::to_string(item.id);
      if (item.star < 1 || item.star > limits.LimitMaxStarRune) return "rune star " + std::to_string(item.star);
      if (item.level < 0 || item.level > limits.LimitMaxEnhanceRune) return "rune level " + std::to_string(item.level);
      if (item.number > limits.LimitMaxInventory && limits.LimitMaxInventory > 0)
        return "more runes than the largest bag";
      return {};
    default: break;
  }
  const std::string_view name = ItemKindName(item.type);
  return "kind " + (name.empty() ? std::to_string(item.type) : std::string(name)) + " is no gift";
}

std::optional<GiftCodeReward> GiftCodeReward::Read(std::string_view text, std::string& error) {
  if (text.size() > kMaxReplyBytes) {
    error = "the reply is " + std::to_string(text.size()) + " bytes";
    return std::nullopt;
  }
  std::string parseError;
  const std::optional<engine::Json> json = engine::ParseJson(text, parseError);
  if (!json || !json->is_object()) {
    error = "the reply is no JSON object" + (parseError.empty() ? std::string() : ": " + parseError);
    return std::nullopt;
  }
  const auto items = json->find("item");
  if (items == json->end() || !items->is_array()) {
    error = "the reply has no \"item\" array";
    return std::nullopt;
  }
  if (items->size() > static_cast<std::size_t>(kMaxItems)) {
    error = "the reply has " + std::to_string(items->size()) + " items";
    return std::nullopt;
  }
  GiftCodeReward reward;
  for (const engine::Json& entry : *items) {
    if (!entry.is_object()) {
      error = "an item is no JSON object";
      return std::nullopt;
    }
    GiftCodeItem item;
    if (!ReadInt(entry, "id", item.id, true, error) || !ReadInt(entry, "number", item.number, true, error) ||
        !ReadInt(entry, "type", item.type, true, error))
      return std::nullopt;
    const bool rune = item.type == static_cast<int>(ItemType::Rune);
    if (!ReadInt(entry, "star", item.star, rune, error) || !ReadInt(entry, "level", item.level, rune, error))
      return std::nullopt;
    if (!rune) item.star = item.level = 0;
    if (std::string refused = Refusal(item); !refused.empty()) {
      error = "refused item: " + refused;
      return std::nullopt;
    }
    reward.item.push_back(item);
  }
  return reward;
}

std::vector<Data::BaseItemRef> GiftCodeReward::Items() const {
  std::vector<Data::BaseItemRef> items;
  items.reserve(item.size());
  for (const GiftCodeItem& i : item) {
    if (i.type == static_cast<int>(ItemType::Rune))
      items.push_back(std::make_shared<Data::RuneItem>(i.id, i.number, i.type, i.star, i.level));
    else
      items.push_back(std::make_shared<Data::BaseItem>(i.id, i.number, i.type));
  }
  return items;
}

}  // namespace GiftCode
