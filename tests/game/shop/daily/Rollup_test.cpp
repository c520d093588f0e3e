// The daily gift calendar over fake days, by taps: the week it opens on, the
// badges, claims in order whatever days are skipped, the 28th and the reset,
// the VIP bonus, a short table, a second tap, a device clock moved forward,
// and the wait for a connection.
#include "ShopWorld.h"
#include "game/config/meta/QuestData.h"
#include "game/shop/daily/RollupScene.h"

namespace {

class CalendarTest : public ShopWorld {
 protected:
  CalendarTest() { Boot(); }
  DailyGiftContentUI& Content() {
    return *Find(RollupScene::kName, "Panel/Content")->GetComponent<DailyGiftContentUI>();
  }
  RollupItemUI& Cell(int k) { return *Content().GiftsUI.at(static_cast<size_t>(k)).Get(); }
  std::vector<bool> Badges() {
    std::vector<bool> shown;
    for (auto& tab : Content().Tabs) shown.push_back(tab->NotifyGo->activeSelf());
    return shown;
  }
  void OpenCalendar() { Open("ButtonRollup", RollupScene::kName); }
  void CloseCalendar() {
    CloseNotices();
    Stack().Close();
    Run(0.5);
  }
  void Claim(int k) { Tap(RollupScene::kName, "Panel/Content/Gift" + std::to_string(k)); }
  // The next day as the game finds it: the clock moves on and the daily check runs.
  void NextDay(int days = 1) {
    Advance(86400LL * days);
    Daily().RefreshData();
  }
  Data::RollupData& Rollup() { return Daily().Rollup(); }
  // A calendar of the given rows (id;quantity;type lines).
  static void SetRows(const std::string& lines) {
    std::vector<std::shared_ptr<LocalData::DailyGiftLocalData>> rows;
    for (const TableRow& row : Rows("id;quantity;type\n" + lines)) {
      auto gift = std::make_shared<LocalData::DailyGiftLocalData>();
      gift->ParseData(row);
      rows.push_back(gift);
    }
    Data::BaseData::Instance().SetLocalData(MakeLocalTable(rows), LocalDataType::DailyGift);
  }
};

TEST_F(CalendarTest, ANewProfileOpensOnTheFirstWeekWithItsFirstGift) {
  OpenCalendar();
  EXPECT_EQ(Content().indexTab, 0);
  EXPECT_EQ(Badges(), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(Content().Tabs[1]->Namelb->text(), "Week 2");
  EXPECT_EQ(Cell(0).lbDay->text(), "Day 1");
  EXPECT_EQ(Cell(0).lbQuantity->text(), "500");
  EXPECT_TRUE(Cell(0).canReceive);
  EXPECT_TRUE(Cell(0).BadgeImg->activeSelf());
  EXPECT_FALSE(Cell(1).canReceive);
  EXPECT_FALSE(Cell(1).BadgeImg->activeSelf());
  // The gift-opened event comes each time a claimable cell is set up: as the content wakes and as the tab is chosen.
  EXPECT_EQ(hooks_.Count("open 0"), 2);
  const float crystals = Money().Crystal();
  Claim(0);
  EXPECT_EQ(Money().Crystal(), crystals + 500);
  EXPECT_TRUE(Rollup().received);
  EXPECT_EQ(Rollup().day_rollup, 1);
  EXPECT_TRUE(Cell(0).check->activeSelf());
  EXPECT_FALSE(Cell(0).BadgeImg->activeSelf());
  EXPECT_EQ(Badges(), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(hooks_.Count("receive 0"), 1);
  // The mark and the gift were stored together.
  EXPECT_EQ(store_.GetString("daily_data"), Daily().ToJsonText());
  EXPECT_EQ(store_.GetString("money"), Money().ToJsonText());
  // A second tap on the same gift gives nothing.
  Claim(0);
  EXPECT_EQ(Money().Crystal(), crystals + 500);
  CloseCalendar();
  OpenCalendar();
  EXPECT_EQ(hooks_.Count("open 0"), 2);
  EXPECT_FALSE(Cell(1).canReceive);  // tomorrow's
}

TEST_F(CalendarTest, TheSeventhDayTurnsTheWeekTheSameDay) {
  Rollup().day_rollup = 6;
  OpenCalendar();
  EXPECT_EQ(Content().indexTab, 0);
  Claim(6);
  EXPECT_EQ(Rollup().day_rollup, 7);
  CloseCalendar();
  OpenCalendar();
  EXPECT_EQ(Content().indexTab, 1);
  EXPECT_EQ(Badges(), (std::vector<bool>{false, false, false, false}));
  for (int k = 0; k < 7; ++k) EXPECT_FALSE(Cell(k).canReceive) << k;
  EXPECT_EQ(Cell(0).lbDay->text(), "Day 8");
  CloseCalendar();
  NextDay();
  OpenCalendar();
  EXPECT_EQ(Content().indexTab, 1);
  EXPECT_TRUE(Cell(0).canReceive);
  EXPECT_EQ(Badges(), (std::vector<bool>{false, true, false, false}));
  // The first week's tab shows its seven gifts claimed.
  Tap(RollupScene::kName, "Panel/Content/Tabbar/Tab0");
  EXPECT_EQ(Content().indexTab, 0);
  for (int k = 0; k < 7; ++k) EXPECT_TRUE(Cell(k).check->activeSelf()) << k;
}

TEST_F(CalendarTest, SkippedDaysLoseNothingAndADeviceClockMovedOnGivesNothing) {
  OpenCalendar();
  Claim(0);
  CloseCalendar();
  // The device clock moved a day on: the synced clock has not, so there is no second gift today.
  clock_.ms += 86400LL * 1000;
  Daily().RefreshData();
  OpenCalendar();
  EXPECT_FALSE(Cell(1).canReceive);
  const float gems = Money().Gem();
  Claim(1);
  EXPECT_EQ(Money().Gem(), gems);
  CloseCalendar();
  NextDay(3);  // three days away
  OpenCalendar();
  EXPECT_TRUE(Cell(1).canReceive);
  EXPECT_FALSE(Cell(2).canReceive);
  Claim(1);
  EXPECT_EQ(Money().Gem(), gems + 10);
  EXPECT_EQ(Rollup().day_rollup, 2);
}

TEST_F(CalendarTest, TheTwentyEighthGiftThenTheNextCycle) {
  Rollup().day_rollup = 27;
  OpenCalendar();
  EXPECT_EQ(Content().indexTab, 3);
  EXPECT_TRUE(Cell(6).canReceive);
  Claim(6);
  EXPECT_EQ(Rollup().day_rollup, 28);
  CloseCalendar();
  OpenCalendar();
  EXPECT_EQ(Content().indexTab, 3);  // after all 28 the last week
  for (int k = 0; k < 7; ++k) {
    EXPECT_TRUE(Cell(k).isReceived) << k;
    EXPECT_FALSE(Cell(k).canReceive) << k;
  }
  EXPECT_EQ(Badges(), (std::vector<bool>{false, false, false, false}));
  CloseCalendar();
  NextDay();
  EXPECT_EQ(Rollup().day_rollup, 0);
  EXPECT_GE(Rollup().runeRandomId, 0);
  OpenCalendar();
  EXPECT_EQ(Content().indexTab, 0);
  EXPECT_TRUE(Cell(0).canReceive);
  EXPECT_FALSE(Cell(0).isReceived);
  EXPECT_EQ(Badges(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(CalendarTest, AVipCrystalBonusShowsAndGivesTheRaisedAmount) {
  std::string lines = "0;50;9\n";
  for (int i = 1; i < 28; ++i) lines += "0;10;0\n";
  SetRows(lines);
  Money().SetVipPoint(100);  // VIP 1: daily crystals +10 %, daily gems +10 %
  CloseNotices();
  OpenCalendar();
  EXPECT_EQ(Cell(0).lbQuantity->text(), "55");
  EXPECT_EQ(Cell(1).lbQuantity->text(), "11");
  const float crystals = Money().Crystal();
  Claim(0);
  EXPECT_EQ(Money().Crystal(), crystals + 55);
  EXPECT_EQ(Cell(0).lbQuantity->text(), "55");  // the cell's gift keeps its table amount
}

TEST_F(CalendarTest, AWeekWithoutItsSevenRowsShowsNothing) {
  std::string lines;
  for (int i = 0; i < 10; ++i) lines += "0;" + std::to_string(10 + i) + ";0\n";
  SetRows(lines);
  Rollup().day_rollup = 8;
  OpenCalendar();
  EXPECT_EQ(Content().indexTab, 1);
  for (int k = 0; k < 7; ++k) EXPECT_FALSE(Cell(k).gameObject().activeSelf()) << k;
  Tap(RollupScene::kName, "Panel/Content/Tabbar/Tab0");
  for (int k = 0; k < 7; ++k) EXPECT_TRUE(Cell(k).gameObject().activeSelf()) << k;
}

TEST_F(CalendarTest, OfflineItWaitsForAConnection) {
  SetOnline(false);
  Open("ButtonRollup", RollupScene::kName);
  Run(0.5);
  EXPECT_TRUE(Shown(RollupScene::kName, "CheckWait"));
  SetOnline(true);
  Run(0.5);
  EXPECT_FALSE(Shown(RollupScene::kName, "CheckWait"));
  EXPECT_TRUE(Stack().IsSceneActive(RollupScene::kName));
  EXPECT_TRUE(Cell(0).canReceive);
  CloseCalendar();
  // Back without a synced clock: the wait ends without a connection to the server, and the calendar closes.
  SetOnline(false);
  SyncClock(false);
  Open("ButtonRollup", RollupScene::kName);
  SetOnline(true);
  Run(1);
  EXPECT_FALSE(Stack().IsSceneActive(RollupScene::kName));
}

}  // namespace
