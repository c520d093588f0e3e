// One owned rune (Data::RuneItem): its kind (Id, a RuneType), star, enhance
// level, enhance bonus after failed attempts and a unique 64-bit id within
// the bag. HasEquip (worn in some set) is not stored: the inventory sets it
// when it rebuilds its bag view.
#pragma once

#include <cstdint>
#include <memory>

#include "game/config/meta/ProfileItem.h"

class GiftItem;
class TableRow;

namespace Data {

class RuneItem : public BaseItem {
 public:
  RuneItem();
  explicit RuneItem(int itemType);
  // A gift-code rune: id, number (as quantity), type, star, level.
  RuneItem(int id, int number, int type, int star, int level);
  explicit RuneItem(const GiftItem& gift);
  // A new rune like `other`: kind, quantity, type, star and level; no unique id, no bonus.
  static RuneItem CopyOf(const RuneItem& other);

  int Star = 0;
  int Level = 0;
  float EnhanceRatioBonus = 0;

  int64_t UId() const { return uId_; }
  void SetUId(int64_t uId) { uId_ = uId; }
  bool HasEquip() const { return hasEquip_; }
  void SetHasEquip(bool flag) { hasEquip_ = flag; }
  int RuneType() const { return Id; }

  // Success: one level more (up to the limit) and the bonus cleared; failure: bonus + 0.5.
  void Enhance(bool isSuccess);
  // Star and level clamped into their ranges, bonus cleared.
  void Reset();
  // The load-time clamp of star and level above their limits (logged).
  void CheckHack();

  // The item columns, then "star" and "level" when present.
  void ParseData(const TableRow& row) override;

  template <class Fields>
  void JsonFields(Fields& f) {
    BaseItem::JsonFields(f);
    f.Field("0", Star);
    f.Field("1", Level);
    f.Field("4", EnhanceRatioBonus);
    f.Field("5", uId_);
  }

 private:
  int64_t uId_ = 0;
  bool hasEquip_ = false;
};

using RuneItemRef = std::shared_ptr<RuneItem>;

}  // namespace Data
