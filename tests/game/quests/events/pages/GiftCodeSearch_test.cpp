// The gift-code search reply read whole, the match of searched codes against
// a goal's shipped list, and the seven-day bonus arithmetic.
#include <gtest/gtest.h>

#include "game/config/meta/BaseItemData.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/ItemKind.h"
#include "game/quests/events/EventService.h"
#include "game/quests/events/pages/ChallengeSevenDayController.h"
#include "game/quests/events/pages/GiftCodeSearch.h"
#include "game/quests/events/pages/OnlineEventController.h"

namespace {

using GameEvent::EventService;
using GameEvent::GiftCodeDataParse;
using GameEvent::ReadGiftCodeSearchReply;

// The reply is all or nothing. In the case of an element that is no object, the code A1 before it
// is good, yet no code comes back. Only an empty or missing code is dropped alone, and its
// neighbours are kept.
TEST(GiftCodeSearchReply, KeepsTheCodesOfAnArrayAndRefusesAnythingElseWhole) {
  struct Case {
    const char* name;
    std::string text;
    bool readable;
    std::vector<std::string> codes;
  };
  const Case cases[] = {
      {"empty array", "[]", true, {}},
      {"codes, other members ignored", R"([{"code":"A1","login_provider":1},{"code":"B2","claimed_at":5}])", true,
       {"A1", "B2"}},
      {"empty or missing codes dropped", R"([{"code":""},{},{"code":null},{"code":"C3"}])", true, {"C3"}},
      {"padded codes kept as sent", R"([{"code":"  D4 "}])", true, {"  D4 "}},
      {"null", "null", false, {}},
      {"an object", "{}", false, {}},
      {"not JSON", "{\"code\": 26, \"da", false, {}},
      {"an element not an object", R"([{"code":"A1"},7])", false, {}},
      {"a code not text", R"([{"code":5}])", false, {}},
      {"a code too long", "[{\"code\":\"" + std::string(GameEvent::kMaxGiftCodeLength + 1, 'x') + "\"}]", false, {}},
      {"too many codes", [] {
         // The loop runs from 0 up to and including kMaxGiftCodes, so it makes one element more
         // than the limit. The elements are empty objects, which would give no codes, so the
         // refusal shows that elements are counted before the empty ones are dropped.
         std::string t = "[";
         for (size_t i = 0; i <= GameEvent::kMaxGiftCodes; ++i) t += std::string(i ? "," : "") + "{}";
         return t + "]";
       }(), false, {}},
      {"too large", "[" + std::string(GameEvent::kMaxGiftCodeReplyBytes, ' ') + "]", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GameEvent::GiftCodeSearchReply reply = ReadGiftCodeSearchReply(c.text);
    EXPECT_EQ(reply.readable, c.readable) << reply.error;
    std::vector<std::string> codes;
    for (const GiftCodeDataParse& code : reply.codes) codes.push_back(code.code);
    EXPECT_EQ(codes, c.codes);
    // Readable and error are two sides of one answer: a refused reply must carry a reason, and an
    // accepted one, even the empty array, must carry none.
    EXPECT_EQ(reply.error.empty(), reply.readable);
  }
}

// Gives three goals their own short code lists, so the tests do not depend on the shipped tables.
class CheckExistsGiftCodeTest : public ::testing::Test {
 protected:
  CheckExistsGiftCodeTest() {
    // The tables are one shared instance for the whole test program. Clearing them on both sides
    // keeps lists from leaking in from an earlier test or out to a later one.
    Data::BaseData::Reset();
    auto& tables = Data::BaseData::Instance();
    tables.SetLocalData(MakeLocalTable(std::vector<std::string>{"LANEWINS01", "LANEWINS02"}),
                        LocalDataType::TRIPLE_EVENT_GIFTCODE0);
    tables.SetLocalData(MakeLocalTable(std::vector<std::string>{"RUNETRIO01"}), LocalDataType::TRIPLE_EVENT_GIFTCODE1);
    // The blanks here are deliberate test data. Only the searched code is trimmed, so the searched
    // PADDED is compared with an entry that still has its blanks, and the two differ.
    tables.SetLocalData(MakeLocalTable(std::vector<std::string>{" PADDED "}), LocalDataType::TRIPLE_EVENT_GIFTCODE2);
  }
  ~CheckExistsGiftCodeTest() override { Data::BaseData::Reset(); }
};

// The match runs in two steps: the goal's type picks one list, then each searched code is trimmed
// and compared whole with that list. A code that stands in another goal's list therefore counts as
// no match.
TEST_F(CheckExistsGiftCodeTest, ATrimmedSearchedCodeMatchesOnlyItsOwnGoalsListExactly) {
  struct Case {
    const char* name;
    TripleEventType type;
    std::vector<std::string> searched;
    bool exists;
  };
  const Case cases[] = {
      {"none searched", TripleEventType::COMPLETE_MAP_5_3_STAR, {}, false},
      {"exact", TripleEventType::COMPLETE_MAP_5_3_STAR, {"LANEWINS02"}, true},
      {"blanks around the searched code", TripleEventType::COMPLETE_MAP_5_3_STAR, {" \tLANEWINS01 \n"}, true},
      {"after other codes", TripleEventType::COMPLETE_MAP_5_3_STAR, {"OTHER", "LANEWINS01"}, true},
      {"case matters", TripleEventType::COMPLETE_MAP_5_3_STAR, {"lanewins01"}, false},
      {"a blank inside does not match", TripleEventType::COMPLETE_MAP_5_3_STAR, {"LANE WINS01"}, false},
      {"another goal's code does not block", TripleEventType::COMPLETE_MAP_5_3_STAR, {"RUNETRIO01"}, false},
      {"its own goal", TripleEventType::EQUIP_6_RUNE_3_STAR_ANY_HERO, {"RUNETRIO01"}, true},
      {"a local entry with blanks matches nothing", TripleEventType::EQUIP_6_RUNE_5_STAR_ANY_HERO, {"PADDED"}, false},
      {"no list for NONE", TripleEventType::NONE, {"LANEWINS01"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<GiftCodeDataParse> codes;
    for (const std::string& code : c.searched) codes.push_back({code});
    EXPECT_EQ(EventService::CheckExistsGiftCode(c.type, codes), c.exists);
  }
  // The same code matched a moment ago. With the tables emptied there is no list to look in, and
  // the answer must be a plain false.
  Data::BaseData::Reset();
  EXPECT_FALSE(EventService::CheckExistsGiftCode(TripleEventType::COMPLETE_MAP_5_3_STAR, {{"LANEWINS01"}}))
      << "a missing list";
}

// The bonus is added to the quantity and the sum is rounded to the nearest whole number, a half
// going to the even neighbour: 30 + 4.5 = 34.5 gives 34, while 50 + 7.5 = 57.5 gives 58. Rounding
// halves up would give 35 for the first.
TEST(SevenDayBonus, SinglePrecisionHalvesToEvenAndOnlyGemsAndCrystals) {
  using GameEvent::Control::ChallengeSevenDayController;
  EXPECT_EQ(ChallengeSevenDayController::BonusQuantity(30, 0.15f), 34);  // 34.5
  EXPECT_EQ(ChallengeSevenDayController::BonusQuantity(50, 0.15f), 58);  // 57.5
  EXPECT_EQ(ChallengeSevenDayController::BonusQuantity(100, 0.1f), 110);
  // A percentage of 0 must hand the quantity back unchanged.
  EXPECT_EQ(ChallengeSevenDayController::BonusQuantity(7, 0), 7);

  Data::BaseData::Reset();
  auto row = std::make_shared<LocalData::GiftItemData>(0, 0, 0);
  row->ItemsData.push_back(std::make_shared<LocalData::GiftItemData>(0, 30, 0));
  // The percentage sits on the item inside the row's list, not on the row itself.
  row->ItemsData.back()->vip_bonus_percent = 0.15f;
  // The table has this one row, so the index 0 used below finds the percentage and the index 1
  // lies past the end.
  Data::BaseData::Instance().SetLocalData(MakeLocalTable(std::vector<LocalData::GiftItemDataRef>{row}),
                                          LocalDataType::CHALLENGE_SEVEN_EVENT_GIFT);
  auto gems = std::make_shared<GiftItem>(0, 30, static_cast<int>(ItemKind::Gem));
  auto crystals = std::make_shared<GiftItem>(0, 50, static_cast<int>(ItemKind::Crystal));
  auto keys = std::make_shared<GiftItem>(0, 3, static_cast<int>(ItemKind::RuneKeyOpen));
  using GameEvent::ChallengeEventItemUI;
  EXPECT_EQ(ChallengeEventItemUI::GetBonusFromVip(gems, 0)->Quantity, 34);
  EXPECT_EQ(gems->Quantity, 30) << "the table's gift is copied, not changed";
  EXPECT_EQ(ChallengeEventItemUI::GetBonusFromVip(crystals, 0)->Quantity, 58);
  // This compares pointers: a gift that earns no bonus comes back as the same object, with no copy
  // made.
  EXPECT_EQ(ChallengeEventItemUI::GetBonusFromVip(keys, 0), keys) << "other gifts keep their quantity";
  EXPECT_EQ(ChallengeEventItemUI::GetBonusFromVip(gems, 1)->Quantity, 30) << "no gift row: no bonus";
  EXPECT_TRUE(ChallengeSevenDayController::GetGiftFromBonusVip({gems}, 1).empty()) << "no gift row: nothing to give";
  Data::BaseData::Reset();
}

// 3725 seconds are 01:02:05, and without the first three characters 02:05 is left, so the hour is
// not shown. 90061 seconds are one day, 1 hour, 1 minute and 1 second; there the cut takes the day
// and the leading digit of the hour, which leaves 1:01:01. A negative time shows as zero.
TEST(OnlineProgress, TheDurationWithItsFirstThreeCharactersCut) {
  const std::pair<int, const char*> cases[] = {
      {0, "00:00"}, {300, "05:00"}, {3725, "02:05"}, {59, "00:59"}, {-5, "00:00"}, {90061, "1:01:01"}};
  for (const auto& [seconds, shown] : cases) {
    char buffer[32];
    EXPECT_EQ(GameEvent::OnlineEventItemUI::FormatProgress(seconds, buffer), shown) << seconds;
  }
}

}  // namespace
