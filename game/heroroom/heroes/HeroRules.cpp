#include "game/heroroom/heroes/HeroRules.h"

#include "game/battle/flow/HeroUtils.h"
#include "game/profile/runes/RuneItem.h"

namespace HeroRoom {

HeroRules& HeroRules::Instance() {
  static HeroRules rules;
  return rules;
}

float HeroRules::GetExpHeroUpLevel(int level) const { return HeroUtils::GetExpHeroUpLevel(level); }

int HeroRules::RuneSortInData(const Data::RuneItem* a, const Data::RuneItem* b) const {
  if (!a || !b) return 1;
  if (a->Star != b->Star) return a->Star > b->Star ? -1 : 1;
  if (a->Level != b->Level) return a->Level > b->Level ? -1 : 1;
  if (a->Id != b->Id) return a->Id > b->Id ? -1 : 1;
  return 0;
}

}  // namespace HeroRoom
