// One item of a gift-code reply, as the gift-code server writes it: id,
// "number" (the quantity), an ItemType number, and for runes their star and
// level. The profile builds its item records from it (Data::BaseItem from
// id, number and type; Data::RuneItem from all five); reading and checking a
// reply live with the gift-code popup (game/shop/giftcode/).
#pragma once

namespace GiftCode {

struct GiftCodeItem {
  int id = 0;
  int number = 0;
  int type = 0;
  int star = 0;   // read for runes only
  int level = 0;  // read for runes only
};

}  // namespace GiftCode
