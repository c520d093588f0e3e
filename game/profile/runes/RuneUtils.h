// The rune rules more than one screen needs: the texts of a rune's bonus
// values and set bonus, the random star and kind of a new rune, summoning
// runes for a rune chest, the bag-room test and the offer to enlarge the bag.
// Stateless; main thread only. The bag limits are the build's (LockScene).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/config/units/RuneRows.h"
#include "game/profile/runes/RuneItem.h"

struct RuneConstants {
  static constexpr int MAX_RUNE_EQUIPPED = 6;  // rune slots per hero
  static constexpr float INCREMENT_PER_LEVEL = 1.1f;
};

class RuneUtils {
 public:
  // One bonus value: the stat's name, then " +5.00%" (two decimals, a
  // percentage for a ratio); cooldown reads " -", respawn " -...s". With a
  // colour the number sits in a "<color=...>" tag (respawn's "s" outside it).
  static std::string GetDetails(const RuneValueItem& value, const std::string& color = {});
  // One set-bonus value: "+5% Base Attack"; the number in its shortest form
  // and always with "%" except for respawn ("-1s ..."); no "Base" word for
  // crit rate, life steal, cooldown and respawn.
  static std::string GetDetailsSet(const RuneValueItem& value);

  // A star index from rates in percent, lowest listed star first, top star
  // last, for a draw r in [0, 100): walking from the last rate, the first
  // running sum that reaches r names the star. 0 when r passes every rate or
  // the star falls outside 0 to the top star.
  static int RandomRuneStar(const std::vector<float>& rates, float r);
  // The same with a draw of the shared generator; 0 without a list.
  static int RandomRuneStar(const std::vector<float>* rates);
  static int RandomRuneStar(const std::vector<float>& rates) { return RandomRuneStar(&rates); }
  // One of the ten kinds, each equally likely.
  static RuneType RandomRuneType();

  // `count` new runes (not in the bag) of random kinds, their stars drawn
  // from chest row 0's rates for one rune, row 1's for more; empty without
  // the row or for a count below 1.
  static std::vector<Data::RuneItemRef> SummonRune(int count);
  // `count` new runes of the star (clamped to the build's stars) and random kinds.
  static std::vector<Data::RuneItemRef> SummonRune(int count, int star);

  // Whether the bag list (runes not worn in the set in use) has room for
  // `count` more runes.
  static bool CheckInventoryLimit(int count);

  // The offer to buy bag slots at chest row 0's price: refused with a notice
  // at the largest bag; a price that is missing or not positive is not
  // offered (logged, callback false); a no answer ends it without callback.
  // A yes answer tests the largest bag, the price and the player's money
  // again as they are then, adds the slots (never past the largest bag),
  // charges, saves and posts OnReloadLimitNumberRune; the callback receives
  // whether it was bought. `isFull` picks the question for a full bag.
  static void ExpandRuneBag(std::function<void(bool)> callback, bool isFull);
};
