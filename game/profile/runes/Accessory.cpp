/*
 * Passes the rune section's life cycle on to its one inventory, which RuneData() creates when it
 * is first needed, so callers get a reference without testing for null.
 */
#include "game/profile/runes/Accessory.h"

#include "game/config/names/GameConstants.h"
#include "game/profile/sections/SectionJson.h"

namespace Data {

Accessory::Accessory() : SectionT(std::string(PlayerPrefsConstants::ACCESSORIES_DATA)) {}

RuneData& Accessory::RuneData() {
  if (!rune) rune = std::make_shared<Data::RuneData>();
  return *rune;
}

void Accessory::InsertData(const IChildrenData& data) {
  const Accessory* stored = As<Accessory>(data);
  // A stored section without an inventory leaves the present one as it is.
  if (stored && stored->rune) RuneData().InsertData(*stored->rune);
}

template class SectionT<Accessory>;

}  // namespace Data
