// The profile's hero rules: the experience curve of HeroUtils, and the rune
// bag's stored order (higher star, then higher level, then higher kind).
#pragma once

#include "game/profile/ProfileHooks.h"

namespace HeroRoom {

class HeroRules final : public IHeroRules {
 public:
  static HeroRules& Instance();
  float GetExpHeroUpLevel(int level) const override;
  // Null on either side gives 1; otherwise negative when `a` goes first.
  int RuneSortInData(const Data::RuneItem* a, const Data::RuneItem* b) const override;
};

}  // namespace HeroRoom
