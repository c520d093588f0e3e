// A gift-code reply read and checked as a whole before anything is given:
// {"item": [{"id", "number", "type", "star", "level"}, ...]}, other members
// ignored. Only gift kinds pass: gems, power items, crystals, runes (a kind
// or -1 for a random one, star 1 to the build's top star, level 0 to its top
// level), special items, heroes, tournament energy and rune keys, each with
// a "number" of 1 to kMaxNumber. State and support kinds (the invest plan,
// VIP, clearing runes or the profile, the test tools ...) are refused, so a
// forged or broken reply gives nothing at all.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/meta/GiftCodeItem.h"
#include "game/config/meta/ProfileItem.h"

namespace GiftCode {

struct GiftCodeReward {
  static constexpr int kMaxNumber = 100000;
  static constexpr int kMaxItems = 64;
  static constexpr std::size_t kMaxReplyBytes = 64 * 1024;

  std::vector<GiftCodeItem> item;

  // The reply read whole, or nullopt with the reason in `error`.
  static std::optional<GiftCodeReward> Read(std::string_view text, std::string& error);
  // Why one item may not be given; empty when it may.
  static std::string Refusal(const GiftCodeItem& item);
  // The profile records: runes as Data::RuneItem, the rest as Data::BaseItem.
  std::vector<Data::BaseItemRef> Items() const;
};

}  // namespace GiftCode
