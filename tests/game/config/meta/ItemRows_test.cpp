/*
 * Checks how item and gift rows are parsed from csv rows and from joined text, and how special
 * item types turn into rune records. Runes are built by a maker registered with SpecialItem, so
 * the gift fixture installs a fake one, and a lock scene, for the length of each test. Gift rows
 * are then followed from the config side, GiftItemData, to the profile side, GiftItem, where
 * descriptions and gifts must come out the same.
 */
#include "game/config/meta/BaseItemData.h"

#include "ConfigTestSupport.h"
#include "game/config/tables/CSVReader.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/config/units/RuneType.h"
#include "game/foundation/platform/LockScene.h"

namespace {

using LocalData::BaseItemData;
using LocalData::GiftItemData;

// Gives the first data row, which messages call row 2 because the header counts as row 1. A table
// without data rows makes at() throw.
TableRow RowOf(std::string_view table) { return CSVReader::Read(table, "items.csv").at(0); }

TEST_F(ConfigTest, BaseColumnsWithAMissingOrBadType) {
  // A missing type column is no error: the type keeps its default, Gem.
  BaseItemData noType;
  noType.ParseData(RowOf("id;quantity\n5;100"));
  EXPECT_EQ(noType.Id(), 5);
  EXPECT_EQ(noType.GetItemType(), ItemType::Gem);

  // The type is preset to 9 so that a kept value can be told from a default. The unreadable cell
  // is logged, the 9 stays, and the quantity is still read.
  BaseItemData badType(0, 0, 9);
  badType.ParseData(RowOf("id;quantity;type\n5;100;gem"));
  EXPECT_EQ(badType.Quantity(), 100);
  EXPECT_EQ(badType.Type(), 9);
  EXPECT_TRUE(Logged("items.csv row 2 column type: \"gem\" is not an integer", engine::LogLevel::Exception));

  // The id is stricter than the type: text that is not a number throws instead of being logged.
  EXPECT_THROW(BaseItemData().ParseData(RowOf("id;quantity\nfive;1")), TableError);
}

TEST_F(ConfigTest, RewardsFromThreeIntegersJoinedByAt) {
  struct Case {
    const char* text;
    int id, quantity, type;
    bool logged;
  };
  // Parsing runs from the left and stops at the first part that fails, leaving the rest at 0. In
  // "2@x@9" the id 2 is kept, but the 9 after the bad part is not read. Negative numbers are
  // valid.
  const Case cases[] = {{"5@100@0", 5, 100, 0, false}, {"5@100", 5, 100, 0, true}, {"2@x@9", 2, 0, 0, true},
                        {"-1@-50@12", -1, -50, 12, false}};
  for (const Case& c : cases) {
    // Without this, the line logged for "2@x@9" would still be found in the last case, which
    // expects none.
    ClearLog();
    auto reward = BaseItemData::ParseFromStringValue(c.text);
    EXPECT_EQ(reward->Id(), c.id) << c.text;
    EXPECT_EQ(reward->Quantity(), c.quantity) << c.text;
    EXPECT_EQ(reward->Type(), c.type) << c.text;
    EXPECT_EQ(Logged("is not three integers joined by @", engine::LogLevel::Exception), c.logged) << c.text;
  }
}

class FakeRuneMaker : public IRuneRecordMaker {
 public:
  // Carries the star in the record, so tests can see which value SpecialItem passed to the maker.
  struct Rune : Data::BaseItem {
    Rune(int kind, int quantity, int s) : Data::BaseItem(kind, quantity, static_cast<int>(ItemType::Rune)), star(s) {}
    int star;
  };
  Data::BaseItemRef MakeRune(int kind, int quantity, int star) override {
    return std::make_shared<Rune>(kind, quantity, star);
  }
};

class SpecialGiftTest : public ConfigTest {
 protected:
  SpecialGiftTest() {
    lock_.LimitMaxStarRune = 5;
    LockScene::Instance = &lock_;
    SpecialItem::SetRuneRecordMaker(&maker_);
  }
  // Both globals point at members of this fixture, so they are cleared before those members go.
  // The last test in this file also relies on no maker being registered.
  ~SpecialGiftTest() override {
    LockScene::Instance = nullptr;
    SpecialItem::SetRuneRecordMaker(nullptr);
  }
  // The reference is valid only as long as the caller holds the shared pointer, which is why the
  // tests name each gift before calling this. An item that is not a rune makes the cast throw.
  static const FakeRuneMaker::Rune& AsRune(const Data::BaseItemRef& item) {
    return dynamic_cast<const FakeRuneMaker::Rune&>(*item);
  }
  LockScene lock_;
  FakeRuneMaker maker_;
};

TEST_F(SpecialGiftTest, SpecialTypesBecomeRunesOfTheirStar) {
  EXPECT_EQ(SpecialItem::GetStarRune(SpecialItemType::Rune5Star), 5);
  EXPECT_EQ(SpecialItem::GetStarRune(SpecialItemType::RandomRune3Star), 3);
  EXPECT_EQ(SpecialItem::GetStarRune(SpecialItemType::RandomRune4Star), 4);
  EXPECT_EQ(SpecialItem::GetStarRune(SpecialItemType::None), 0);

  // The second argument depends on the type: for the fixed five star rune it is the kind, with
  // quantity 1, while for random runes it is the quantity.
  const Data::BaseItemRef fixedGift = SpecialItem::GetGift(SpecialItemType::Rune5Star, 3);
  const auto& fixed = AsRune(fixedGift);
  EXPECT_EQ(fixed.Id, 3);
  EXPECT_EQ(fixed.Quantity, 1);
  EXPECT_EQ(fixed.star, 5);
  // The kind is drawn at random, so the range check is repeated. A kind of -1 for the five star
  // rune must also end up as a valid, non-negative one.
  for (int i = 0; i < 50; ++i) {
    const Data::BaseItemRef gift = SpecialItem::GetGift(SpecialItemType::RandomRune3Star, 4);
    const auto& random = AsRune(gift);
    EXPECT_EQ(random.Quantity, 4);
    EXPECT_EQ(random.star, 3);
    EXPECT_GE(random.Id, 0);
    EXPECT_LT(random.Id, kRuneKindCount);
    EXPECT_GE(SpecialItem::GetGift(SpecialItemType::Rune5Star, -1)->Id, 0);
  }
  EXPECT_EQ(SpecialItem::GetGift(SpecialItemType::None, 1), nullptr);
}

TEST_F(SpecialGiftTest, GiftRowsTurnNestedRowsIntoProfileRecords) {
  GiftItemData gift(2, 0, 0);
  EXPECT_TRUE(gift.Gifts().empty());
  // The third row has 0 in its star column but gives a four star rune, so for special types the
  // star comes from the type. The first row is an ordinary item and keeps its star of 1.
  for (const TableRow& row : CSVReader::Read(std::string_view("id;quantity;type;star\n0;100;0;1\n9;10;9;0\n2;1;18;0"), "g")) {
    gift.AddData(row);
  }
  const auto gifts = gift.Gifts();
  ASSERT_EQ(gifts.size(), 3u);
  EXPECT_NE(dynamic_cast<GiftItem*>(gifts[0].get()), nullptr);
  EXPECT_EQ(AsRune(gifts[2]).star, 4);

  GiftItem profileSide;
  profileSide.ParseFromData(gift);
  ASSERT_EQ(profileSide.Items.size(), 3u);
  EXPECT_EQ(profileSide.Items[0]->star, 1);
  EXPECT_EQ(profileSide.Gifts().size(), 3u);
}

TEST_F(SpecialGiftTest, TripleEventDescriptionsJoinEveryLineButTheLast) {
  GiftItemData gift;
  // The first two rows give the two joined lines, each followed by a comma, so the text also ends
  // with one. The third row is left out of that text.
  for (const TableRow& row : CSVReader::Read(std::string_view("id;quantity;type\n0;100;0\n0;10;9\n1;2;12"), "g")) {
    gift.AddData(row);
  }
  SetText("quest/get_gift_number", "{0} {1}");
  SetText("quest/gems_name", "Gems");
  SetText("worldmap/crystal_name", "Crystals");
  SetText("quest/get_random_rune_star", "{0} runes of {1} stars");
  EXPECT_EQ(gift.GetDescription(TripleEventType::COMPLETE_MAP_5_3_STAR), "100 Gems,10 Crystals,");
  EXPECT_EQ(gift.GetDescription(TripleEventType::EQUIP_6_RUNE_3_STAR_ANY_HERO), "3 runes of 6 stars");
  GiftItem profileSide;
  profileSide.ParseFromData(gift);
  EXPECT_EQ(profileSide.GetDescription(TripleEventType::COMPLETE_MAP_5_3_STAR), "100 Gems,10 Crystals,");
  EXPECT_EQ(gift.GetDescription(TripleEventType::NONE), "");
}

// Uses the plain fixture on purpose, since SpecialGiftTest would register a maker.
TEST_F(ConfigTest, WithoutARuneMakerSpecialGiftsAreNullAndLogged) {
  EXPECT_EQ(SpecialItem::GetGift(SpecialItemType::Rune5Star, 1), nullptr);
  EXPECT_TRUE(Logged("[SpecialItem] No rune record maker registered", engine::LogLevel::Error));
}

}  // namespace
