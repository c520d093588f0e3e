// The two orders of runes, kept together: the bag list's (higher star, then
// higher kind, then higher level) and the stored list's (higher star, then
// higher level, then higher kind). Each compares two runes: negative when
// `a` goes first, 0 for equal runes, 1 when either side is missing.
#pragma once

#include "game/profile/runes/RuneItem.h"

struct RuneSort {
  static int Compare(const Data::RuneItem* a, const Data::RuneItem* b);
  // A strict order for std::sort and std::stable_sort.
  bool operator()(const Data::RuneItemRef& a, const Data::RuneItemRef& b) const { return Compare(a.get(), b.get()) < 0; }
};

struct RuneSortInData {
  static int Compare(const Data::RuneItem* a, const Data::RuneItem* b);
  bool operator()(const Data::RuneItemRef& a, const Data::RuneItemRef& b) const { return Compare(a.get(), b.get()) < 0; }
};
