/*
 * Compares runes field by field, highest value first; the two orders differ in whether kind or
 * level decides between equal stars.
 */
#include "game/profile/runes/RuneSort.h"

namespace {

// Higher first: negative when x goes before y.
int Descending(int x, int y) { return x == y ? 0 : (x > y ? -1 : 1); }

}  // namespace

int RuneSort::Compare(const Data::RuneItem* a, const Data::RuneItem* b) {
  if (!a || !b) return 1;
  if (int c = Descending(a->Star, b->Star)) return c;
  // With equal stars, kind 7 level 1 goes before kind 6 level 9; RuneSortInData reverses that
  // pair.
  if (int c = Descending(a->Id, b->Id)) return c;
  return Descending(a->Level, b->Level);
}

int RuneSortInData::Compare(const Data::RuneItem* a, const Data::RuneItem* b) {
  if (!a || !b) return 1;
  if (int c = Descending(a->Star, b->Star)) return c;
  if (int c = Descending(a->Level, b->Level)) return c;
  return Descending(a->Id, b->Id);
}
