// The two arguments of the level-up popup: heroes that rose in level, or
// runes that reached the top enhance level, each with an action run when the
// popup closes (or none).
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "game/profile/runes/RuneItem.h"
#include "game/profile/sections/Info.h"

namespace HeroRoom {

class HeroLevelUpData {
 public:
  HeroLevelUpData(std::vector<Data::HeroItem> heroes, std::function<void()> callback)
      : heroes(std::move(heroes)), Callback(std::move(callback)) {}
  // Copies of the records: the popup shows them as they were.
  std::vector<Data::HeroItem> heroes;
  std::function<void()> Callback;
};

class RuneLevelUpData {
 public:
  RuneLevelUpData(std::vector<Data::RuneItemRef> runes, std::function<void()> callback)
      : Runes(std::move(runes)), Callback(std::move(callback)) {}
  std::vector<Data::RuneItemRef> Runes;
  std::function<void()> Callback;
};

}  // namespace HeroRoom
