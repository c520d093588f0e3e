// The seven-day challenge, online event and activity gifts pages by taps
// over the event screen: what each row shows, what a claim pays and marks,
// and the day, VIP and missing-entry rules.
#include "EventPagesWorld.h"

#include "game/foundation/events/EventDispatcher.h"
#include "game/foundation/platform/TimeManager.h"
#include "game/quests/events/pages/ActivityGiftsController.h"
#include "game/quests/events/pages/ChallengeSevenDayController.h"
#include "game/quests/events/pages/OnlineEventController.h"
#include "game/profile/runes/RuneItem.h"

namespace {

// The columns that SetQuests lines must follow, in this order. A line such as "0;0;3;Spend 100
// gems;SPENT;GEM;100;;;0" leaves victim and reward empty.
constexpr const char* kQuestHeader = "id;quantity;order;description;type;target;count;victim;reward;loop\n";

class EventPagesPageTest : public EventPagesTest {
 protected:
  // Raises the VIP limit so that the tests can make the player a VIP.
  EventPagesPageTest() { build_.LimitNumberVip = 10; }

  // Replaces the whole table of that type, so rows not listed are gone. Call it before Boot, whose
  // Init builds the quests.
  static void SetQuests(LocalDataType type, const std::string& lines) {
    std::vector<LocalData::QuestItemDataRef> rows;
    for (const TableRow& row : Rows(std::string(kQuestHeader) + lines))
      rows.push_back(std::make_shared<LocalData::QuestItemData>(row));
    Data::BaseData::Instance().SetLocalData(MakeLocalTable(rows), type);
  }
  // One gift row per entry: (quantity, item kind, bonus percent / 100).
  static void SetGifts(LocalDataType type, const std::vector<std::tuple<int, ItemKind, float>>& gifts) {
    std::vector<LocalData::GiftItemDataRef> rows;
    for (size_t i = 0; i < gifts.size(); ++i) {
      const auto& [quantity, kind, bonus] = gifts[i];
      // The outer row takes its position as id, and the gift itself is the single item inside it.
      // A gift thus belongs to the quest whose id equals its place in the list.
      auto row = std::make_shared<LocalData::GiftItemData>(static_cast<int>(i), 0, 0);
      row->ItemsData.push_back(std::make_shared<LocalData::GiftItemData>(0, quantity, static_cast<int>(kind)));
      row->ItemsData.back()->vip_bonus_percent = bonus;
      rows.push_back(row);
    }
    Data::BaseData::Instance().SetLocalData(MakeLocalTable(rows), type);
  }
  // Taps and closes the reward popup the claim opened.
  void TapClaim(const std::string& path) {
    TapObject(Find(path));
    Stack().CloseAllPopUp();
    Run(0.5);
  }
  // Tests write counts, VIP state and times straight into the data, and the screen shows them
  // after a new SetData.
  void Refill() {
    Scene().SetData();
    Run(0.1);
  }
  engine::Text* Label(const std::string& path) {
    engine::GameObject* object = Find(path);
    return object ? object->GetComponentInChildren<engine::Text>(true) : nullptr;
  }
  // Tells yellow from white by the blue channel alone. A missing label counts as not yellow.
  bool Yellow(const std::string& path) {
    engine::Text* text = Label(path);
    return text && text->color().b < 0.5f;
  }
  // Returns null when the path or its button is missing, and the tests call IsInteractable on the
  // result directly, so the path must exist.
  engine::Button* ButtonAt(const std::string& path) {
    engine::GameObject* object = Find(path);
    return object ? object->GetComponent<engine::Button>() : nullptr;
  }
};

// ---- seven-day challenge ----

TEST_F(EventPagesPageTest, SevenDayLadderClaimsTheLowestThresholdPerTapWithItsBonus) {
  // The order column runs against the ids, yet the ladder must sort its steps by threshold. The
  // three gem quests form Ladder0 and the crystal quest forms Ladder1.
  SetQuests(LocalDataType::CHALLENGE_SEVEN_QUEST,
            "0;0;3;Spend 100 gems;SPENT;GEM;100;;;0\n1;0;2;Spend 500 gems;SPENT;GEM;500;;;0\n"
            "2;0;1;Spend 1000 gems;SPENT;GEM;1000;;;0\n3;0;0;Spend 3000 crystals;SPENT;CRYSTAL;3000;;;0\n");
  SetGifts(LocalDataType::CHALLENGE_SEVEN_EVENT_GIFT, {{30, ItemKind::Gem, 0.15f},
                                                        {50, ItemKind::Gem, 0.15f},
                                                        {2, ItemKind::RuneKeyOpen, 0.15f},
                                                        {1000, ItemKind::Crystal, 0.1f}});
  // Matches the four rows set above.
  Data::BaseData::Instance().configQuest.MaxNumberChallengeSevenQuest = 4;
  Serve({1});
  Boot();
  Open();
  ASSERT_EQ(Scene().tabbar->activeIndex, 1);
  const std::string row = "Pages/SevenDayPage/Ladder0/";
  // A count of 600 passes the thresholds 100 and 500 but not 1000, so exactly two gifts are
  // waiting.
  for (int id = 0; id < 3; ++id) Manager().mapChallengeSeventEvent.Find(id)->currentCount(600);
  Refill();
  EXPECT_EQ(TextOf(row + "Track/Progress"), "600/1000");
  EXPECT_FLOAT_EQ(Find(row + "Track/Fill")->GetComponent<engine::Image>()->fillAmount(), 0.6f);
  // The row has five threshold labels but only three quests, and the unused labels read 0.
  const char* shown[] = {"100", "500", "1000", "0", "0"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(TextOf(row + "Threshold" + std::to_string(i)), shown[i]);
    // Yellow marks a threshold that is reached and not yet claimed, here the first two.
    EXPECT_EQ(Yellow(row + "Threshold" + std::to_string(i)), i < 2) << i;
  }
  EXPECT_EQ(TextOf(row + "Gift/Quantity"), "2") << "the next threshold's gift: rune keys, without bonus";
  const float gems = Gems();
  TapClaim(row + "ButtonClaim");
  // The first tap pays only the 100 step, although the 500 step is reached as well.
  EXPECT_EQ(Gems(), gems + 34);  // 30 x 1.15 = 34.5, halves to even
  TapClaim(row + "ButtonClaim");
  EXPECT_EQ(Gems(), gems + 34 + 58);  // 57.5
  EXPECT_EQ(TextOf(row + "Track/Progress"), "600/1000");
  // With both reached steps claimed and 1000 still ahead, no label stays yellow and the button
  // goes dead.
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Yellow(row + "Threshold" + std::to_string(i))) << i;
  EXPECT_FALSE(ButtonAt(row + "ButtonClaim")->IsInteractable());
  TapClaim(row + "ButtonClaim");
  // 34 + 58 = 92 is the sum of the two claims, and it must stay there.
  EXPECT_EQ(Gems(), gems + 92) << "nothing claimable: nothing paid";
  // Everything spent and claimed: full, all yellow, the claimed sign instead of the button.
  Manager().mapChallengeSeventEvent.Find(2)->currentCount(1200);
  Refill();
  TapClaim(row + "ButtonClaim");
  EXPECT_EQ(Gems(), gems + 92) << "rune keys keep their quantity";
  // The count was 1200, and the progress text stops at the last threshold.
  EXPECT_EQ(TextOf(row + "Track/Progress"), "1000/1000");
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Yellow(row + "Threshold" + std::to_string(i))) << i;
  EXPECT_TRUE(Shown(row + "Claimed"));
  EXPECT_FALSE(Shown(row + "ButtonClaim"));
  // The crystal ladder: the crystal gift with its bonus.
  Manager().mapChallengeSeventEvent.Find(3)->currentCount(3000);
  Refill();
  const float crystals = Crystals();
  TapClaim("Pages/SevenDayPage/Ladder1/ButtonClaim");
  // 1000 crystals with a bonus of 0.1 make 1100.
  EXPECT_EQ(Crystals(), crystals + 1100);
  // A new day starts the ladder again.
  Events().ChallengeSevenEvent().ResetQuest();
  // Resetting the record is not enough: the manager's quests hold counts of their own and take
  // over the reset record here.
  Manager().UpdateChallengeSeventEventData();
  Refill();
  EXPECT_EQ(TextOf(row + "Track/Progress"), "0/1000");
  EXPECT_TRUE(Shown(row + "ButtonClaim"));
  EXPECT_FALSE(Shown(row + "Claimed"));
}

// ---- online event ----

TEST_F(EventPagesPageTest, OnlineStepsShowTheirTimeAndTheCounterWaitsForVip) {
  // Only event 2 is served, so its tab is the first one shown and is selected without a tap.
  Serve({2});
  Boot();
  Open();
  ASSERT_EQ(Scene().tabbar->activeIndex, 2);
  const std::string step = "Pages/OnlinePage/Step0/";
  EXPECT_EQ(TextOf(step + "Track/Progress"), "00:00");
  EXPECT_FALSE(ButtonAt(step + "ButtonClaim")->IsInteractable());
  // Each event stands for one second online, so 300 of them reach the five minutes of the first
  // step without waiting.
  for (int i = 0; i < 300; ++i) EventDispatcher::Instance->PostEvent(EventDispatcher::Instance, EventID::NEXT_ONLINE_SECOND);
  Run(0.1);
  EXPECT_EQ(TextOf(step + "Track/Progress"), "05:00");
  EXPECT_TRUE(ButtonAt(step + "ButtonClaim")->IsInteractable());
  const float gems = Gems(), crystals = Crystals();
  TapClaim(step + "ButtonClaim");
  EXPECT_EQ(Gems(), gems + 10);
  EXPECT_EQ(Crystals(), crystals + 1000);
  EXPECT_EQ(TextOf(step + "ButtonClaim"), LocalizeUtils::GetText("quest/claim_state_1"));
  // The button's object stays, showing the claimed text, while its picture is switched off.
  EXPECT_FALSE(Find(step + "ButtonClaim")->GetComponent<engine::Image>()->enabled());
  EXPECT_FALSE(Badges()[2]);
  TapClaim(step + "ButtonClaim");
  EXPECT_EQ(Gems(), gems + 10) << "claimed once";
  // A row re-shows its count every frame until its quest is complete.
  Manager().mapOnlineEvent.Find(1)->currentCount(125);
  Run(0.05);
  EXPECT_EQ(TextOf("Pages/OnlinePage/Step1/Track/Progress"), "02:05");
  // The counter: full for a player who is no VIP, claimable once he is.
  const std::string counter = "Pages/OnlinePage/VipBonus/";
  // Quest 7 is the counter, and it needs 7. The count alone does not enable the button while the
  // player is no VIP.
  Manager().mapOnlineEvent.Find(7)->currentCount(7);
  Refill();
  EXPECT_EQ(TextOf(counter + "Track/Progress"), "7/7");
  EXPECT_FALSE(ButtonAt(counter + "ButtonClaim")->IsInteractable());
  User().MoneyData().SetVip(1);
  // The VIP state is read when the page is filled, so the button is checked after a refill.
  Refill();
  EXPECT_TRUE(ButtonAt(counter + "ButtonClaim")->IsInteractable());
  const float vipGems = Gems();
  TapClaim(counter + "ButtonClaim");
  EXPECT_EQ(Gems(), vipGems + 100);
}

// ---- activity gifts ----

class ActivityPageTest : public EventPagesPageTest {
 protected:
  // The game's own clock, which the day rules are checked against; the machine's clock would not
  // match it.
  int64_t Now() const { return TimeManager::Instance().NowInSeconds(); }
  Data::ActivityGifts& Record() { return Events().ActivityGift(); }
  GameEvent::Control::ActivityGiftsController& Page() {
    return *Find("Pages/ActivityPage")->GetComponent<GameEvent::Control::ActivityGiftsController>();
  }
  std::string Day(int d) { return "Pages/ActivityPage/Day" + std::to_string(d) + "/"; }
  // Eight rows: indexes 0 to 6 are the days and 7 is the VIP row.
  std::vector<bool> Locks() {
    std::vector<bool> out;
    for (int d = 0; d < 8; ++d) out.push_back(Shown(Day(d) + "Lock"));
    return out;
  }
  // Fills each quest to exactly its own target, whatever the table says. Each day has two quests,
  // so day d uses ids 2d and 2d + 1: day 7 needs 14 and 15.
  void Complete(const std::vector<int>& ids) {
    for (int id : ids) {
      Quest::BaseQuest* quest = Manager().mapActivityEvent.Find(id);
      quest->currentCount(quest->Count());
    }
  }
};

TEST_F(ActivityPageTest, TheFirstFillSelectsTheCurrentDayButNeverTheVipRow) {
  // Days since the check-in and the row expected: 3.5 days count as 3 whole days, and 30 days stop
  // at 6, the last row before the VIP one.
  const std::pair<double, int> cases[] = {{0, 0}, {3.5, 3}, {30, 6}};
  Serve({3});
  Boot();
  for (const auto& [days, selected] : cases) {
    SCOPED_TRACE(days);
    // Fetched first so that the check-in written next is already in place when Open fills the page
    // for the first time.
    FetchAsTheWorldMapDoes();
    Record().TimeCheckInEvent = Now() - static_cast<int64_t>(days * 86400);
    Open();
    EXPECT_EQ(Scene().tabbar->activeIndex, 3);
    EXPECT_EQ(Page().dayIndex, selected);
    EXPECT_TRUE(Shown(Day(selected) + "Select"));
    Stack().Close();
    Run(0.5);
    // Closing is not enough: the day is chosen on a new screen's first fill, so each case needs a
    // screen made afresh.
    Stack().DestroyScene(kScene);
    Run(0.1);
  }
}

TEST_F(ActivityPageTest, DaysOpenAWholeDayAfterTheCheckInAndTheVipRowWithTheSeventh) {
  Serve({3});
  Boot();
  Open();
  EXPECT_EQ(TextOf(Day(0) + "Title"), "Day 1");
  EXPECT_EQ(TextOf(Day(7) + "Title"), "VIP");
  // Just checked in, so only the first day is open.
  EXPECT_EQ(Locks(), (std::vector<bool>{false, true, true, true, true, true, true, true}));
  Record().TimeCheckInEvent = Now() - 86399;  // checked in yesterday, a second short of a day
  Refill();
  EXPECT_TRUE(Shown(Day(1) + "Lock"));
  // Exactly 86400 seconds make a whole day, so the boundary itself already opens the second day.
  Record().TimeCheckInEvent = Now() - 86400;
  Refill();
  EXPECT_FALSE(Shown(Day(1) + "Lock"));
  // One second short of six days: five whole days have passed, so both the seventh day and the VIP
  // row stay locked.
  Record().TimeCheckInEvent = Now() - 6 * 86400 + 1;
  Refill();
  EXPECT_TRUE(Shown(Day(6) + "Lock"));
  EXPECT_TRUE(Shown(Day(7) + "Lock"));
  Record().TimeCheckInEvent = Now() - 6 * 86400;
  Refill();
  EXPECT_EQ(Locks(), (std::vector<bool>(8, false)));
  // A tap on a locked day does nothing; an open one is selected.
  Record().TimeCheckInEvent = Now() - 86400;
  Refill();
  TapObject(Find(Day(4)));
  // The selection is still the first day although the second is open now, which shows that a
  // refill does not choose the day again.
  EXPECT_EQ(Page().dayIndex, 0);
  TapObject(Find(Day(1)));
  EXPECT_EQ(Page().dayIndex, 1);
  EXPECT_EQ(TextOf("Pages/ActivityPage/Conditions/Quest0/Details"), "Win 3 campaign battles");
  // The event seen first at its very start second has no check-in yet: every day reads open.
  Record().TimeCheckInEvent = 0;
  Record().TimeStar = Now();
  Record().CheckInEvent();
  // A start equal to the current second is not enough for CheckInEvent to note a check-in, so the
  // field stays 0.
  EXPECT_EQ(Record().TimeCheckInEvent, 0);
  Refill();
  EXPECT_EQ(Locks(), (std::vector<bool>(8, false)));
}

// The badge and the claim follow different rules: the badge on the VIP row asks for VIP, while the
// button asks only for complete quests on an open day.
TEST_F(ActivityPageTest, TheVipDayHasNoBadgeForOthersButIsClaimedLikeAnyDay) {
  Serve({3});
  Boot();
  Open();
  // Six whole days unlock the VIP row; a locked row would ignore the tap below.
  Record().TimeCheckInEvent = Now() - 6 * 86400;
  Complete({14, 15});
  Refill();
  EXPECT_FALSE(Shown(Day(7) + "Badge"));
  TapObject(Find(Day(7)));
  EXPECT_EQ(Page().dayIndex, 7);
  EXPECT_TRUE(ButtonAt("Pages/ActivityPage/Gifts/ButtonClaim")->IsInteractable());
  const float gems = Gems();
  TapClaim("Pages/ActivityPage/Gifts/ButtonClaim");
  EXPECT_EQ(Gems(), gems + 100);
  EXPECT_TRUE(Shown("Pages/ActivityPage/Gifts/Claimed"));
  EXPECT_TRUE(Shown(Day(7) + "Claimed"));
  // For a VIP the complete day shows its badge.
  User().MoneyData().SetVip(1);
  // The VIP row is claimed by now, so the badge is checked on day 6, whose quests are 12 and 13.
  Complete({12, 13});
  Refill();
  EXPECT_TRUE(Shown(Day(6) + "Badge"));
}

TEST_F(ActivityPageTest, ADayWhoseQuestsLackTheirEntriesIsClaimedOnce) {
  Serve({3});
  Boot();
  Open();
  // Removes the saved entries of both quests of the first day, as in a profile that never stored
  // them.
  Record().Quest().erase(0);
  Record().Quest().erase(1);
  // Builds the quests again from the record, now without those two entries.
  Manager().Init();
  Complete({0, 1});
  Refill();
  ASSERT_TRUE(ButtonAt("Pages/ActivityPage/Gifts/ButtonClaim")->IsInteractable());
  const float gems = Gems(), crystals = Crystals();
  TapClaim("Pages/ActivityPage/Gifts/ButtonClaim");
  EXPECT_EQ(Gems(), gems + 20);
  EXPECT_EQ(Crystals(), crystals + 1000);
  // The claim itself has to create the missing entries, since without them nothing would remember
  // that the day was paid.
  ASSERT_NE(Record().GetQuest(0), nullptr);
  EXPECT_TRUE(Record().GetQuest(0)->IsReceived());
  EXPECT_TRUE(Record().GetQuest(1)->IsReceived());
  EXPECT_EQ(Record().GetQuest(1)->Type, 8);
  // Calls the handler directly, past the button's disabled state, so the claim code must refuse by
  // itself.
  Page().giftUI->OnClickBtn();
  EXPECT_EQ(Gems(), gems + 20) << "claimed once";
  EXPECT_FALSE(Manager().ActivityEventCheckCanReceive(0));
}

TEST_F(ActivityPageTest, TwoRunesOfOneStarShowAsOneTileOfTwo) {
  const int top = build_.LimitMaxStarRune;
  // Makes runes that differ in nothing but their star, returned as the base type that the gift
  // list takes.
  auto rune = [](int star) {
    auto item = std::make_shared<Data::RuneItem>(1, 1, static_cast<int>(ItemKind::Rune), star, 0);
    return std::static_pointer_cast<Data::BaseItem>(item);
  };
  using GameEvent::UI::ActivityGiftsUI;
  // Two equal runes become one tile with quantity 2, while runes of different stars keep a tile
  // each.
  auto one = ActivityGiftsUI::CheckCanShowOneGift({rune(top - 1), rune(top - 1)});
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].quantity, 2);
  EXPECT_EQ(ActivityGiftsUI::CheckCanShowOneGift({rune(top - 1), rune(top)}).size(), 2u);
  ActivityGiftsUI panel;
  // The last three sprites serve the three highest stars: the top star takes index 5, one below it
  // index 4 and two below it index 3.
  panel.Sprites = {"gem", "crystal", "key", "rune3", "rune4", "rune5"};
  EXPECT_EQ(panel.GetLargeIcon(*rune(top)), "rune5");
  EXPECT_EQ(panel.GetLargeIcon(*rune(top - 2)), "rune3");
  // Three below the top there is no sprite left for a rune, and the result is an empty name
  // instead of another item's picture.
  EXPECT_EQ(panel.GetLargeIcon(*rune(top - 3)), "");
  EXPECT_EQ(panel.GetLargeIcon(Data::BaseItem(2, 1, static_cast<int>(ItemKind::SpecialItem))), "rune4");
  // A kind the panel has no sprite for falls back to the shared unknown-item icon.
  EXPECT_EQ(panel.GetLargeIcon(Data::BaseItem(0, 1, static_cast<int>(ItemKind::Vip))), "SpentsIcons/item_unknown");
}

}  // namespace
