/*
 * Builds runes from numbers, gifts, table rows or other runes, and applies the enhancement steps
 * to one rune at a time. Both upper limits come from the build through MaxStar and MaxLevel, which
 * Enhance, Reset and CheckHack share. The constructors and ParseData store star and level as
 * given, so a value outside the range stays until one of those clamps it.
 */
#include "game/profile/runes/RuneItem.h"

#include <algorithm>

#include "game/config/meta/BaseItemData.h"
#include "game/config/meta/ItemType.h"
#include "game/config/names/BuildLimits.h"
#include "game/config/tables/CSVReader.h"
#include "game/foundation/Log.h"
#include "game/profile/sections/StoredNumbers.h"

namespace Data {

namespace {
constexpr float kFailBonus = 0.5f;
// A negative build limit counts as 0, so std::clamp gets a valid range of 0 to the limit.
int MaxStar() { return std::max(BuildLimits().LimitMaxStarRune, 0); }
int MaxLevel() { return std::max(BuildLimits().LimitMaxEnhanceRune, 0); }
}  // namespace

RuneItem::RuneItem() = default;
RuneItem::RuneItem(int itemType) { Type = itemType; }
RuneItem::RuneItem(int id, int number, int type, int star, int level) : BaseItem(id, number, type), Star(star), Level(level) {}
RuneItem::RuneItem(const GiftItem& gift)
    : BaseItem(gift.Id, gift.Quantity, gift.Type), Star(gift.star), Level(gift.level) {}

// The unique id is left at 0 and the bonus at 0, so two runes don't share an id.
RuneItem RuneItem::CopyOf(const RuneItem& other) {
  return RuneItem(other.Id, other.Quantity, other.Type, other.Star, other.Level);
}

void RuneItem::Enhance(bool isSuccess) {
  if (!isSuccess) {
    EnhanceRatioBonus = Amount(static_cast<double>(EnhanceRatioBonus) + kFailBonus);
    return;
  }
  // At the top level a success leaves the level as it is but still clears the bonus.
  Level = std::clamp(SaturatedAdd(Level, 1), 0, MaxLevel());
  EnhanceRatioBonus = 0;
}

void RuneItem::Reset() {
  Star = std::clamp(Star, 0, MaxStar());
  Level = std::clamp(Level, 0, MaxLevel());
  EnhanceRatioBonus = 0;
}

void RuneItem::CheckHack() {
  if (Star > MaxStar()) {
    Log::Error("Rune star is exceed max star, star=" + std::to_string(Star));
    Star = MaxStar();
  }
  if (Level > MaxLevel()) {
    Log::Error("Rune level is exceed max level, level=" + std::to_string(Level));
    Level = MaxLevel();
  }
  // Below the range nothing was gained: no star, no level, no bonus.
  Star = NotNegative(Star);
  Level = NotNegative(Level);
  EnhanceRatioBonus = Amount(EnhanceRatioBonus);
}

void RuneItem::ParseData(const TableRow& row) {
  BaseItem::ParseData(row);
  // A TableError is logged and ends the reading; one raised by the star column also skips the
  // level.
  try {
    row.ReadInt("star", Star);
    row.ReadInt("level", Level);
  } catch (const TableError& e) {
    Log::Exception(e.what());
  }
}

}  // namespace Data
