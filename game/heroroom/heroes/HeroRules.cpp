/*
 * Answers both rule calls by forwarding them, through one stateless object that is built on first
 * use.
 */
#include "game/heroroom/heroes/HeroRules.h"

#include "game/battle/flow/HeroUtils.h"
#include "game/profile/runes/RuneSort.h"

namespace HeroRoom {

HeroRules& HeroRules::Instance() {
  static HeroRules rules;
  return rules;
}

float HeroRules::GetExpHeroUpLevel(int level) const { return HeroUtils::GetExpHeroUpLevel(level); }

int HeroRules::RuneSortInData(const Data::RuneItem* a, const Data::RuneItem* b) const {
  // The leading :: reaches past the method of the same name.
  return ::RuneSortInData::Compare(a, b);
}

}  // namespace HeroRoom
