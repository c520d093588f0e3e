// The rune chests by taps on the shop's rune tab: free by both clocks, keys
// before gems, the shown and the charged price, the eleven chest's star-2
// rune, a full bag, and taps under the shield.
#include "ShopWorld.h"
#include "engine/anim/SkeletonAnimation.h"
#include "game/config/units/RuneRows.h"
#include "game/profile/runes/Accessory.h"
#include "game/profile/runes/RuneData.h"
#include "game/profile/sections/ShopData.h"
#include "game/shop/chests/ContentRune.h"
#include "game/shop/shop/ShopScene.h"

namespace {

// Boots the game, lets its start run for 1.1 seconds and closes the notices, so each test begins
// with a clear screen. The tests change the profile or the chest table first and then open the tab
// or call ReloadData, because a cell keeps the open type it worked out last.
class RuneChestTest : public ShopWorld {
 protected:
  RuneChestTest() {
    Boot();
    Run(1.1);
    CloseNotices();
  }
  Data::RuneData& Bag() { return User().Accessories().RuneData(); }
  // Hands out the shared table row itself, so a price written through it is what the cells read on
  // their next ReloadData. Row 0 prices ChestOnce and row 1 prices ChestMulti.
  std::shared_ptr<LocalData::RuneSummomItemData> Row(int i) {
    return Data::BaseData::Instance().GetLocalData<LocalData::RuneSummomItemData>(LocalDataType::RuneSummon, i);
  }
  void OpenRuneTab() {
    Open("ButtonShop", ShopScene::kName);
    Tap(ShopScene::kName, "Tabbar/Tab2");
    Run(0.3);
  }
  void TapChest(const char* cell) { Tap(ShopScene::kName, std::string("Content2/") + cell + "/ButtonOpen"); }
  RuneShopItemUI& Cell(const char* cell) {
    return *Find(ShopScene::kName, std::string("Content2/") + cell)->GetComponent<RuneShopItemUI>();
  }
  // The chest's animation to its end, then a tap on the shield.
  void FinishAndClose() {
    // Needed between two chests of one test: while the shield is up it takes the taps meant for
    // the cells.
    Run(2.5);
    Tap(ShopScene::kName, "RuneShield");
    Run(0.5);
  }
  void NoKeys() {
    Money().SetRuneKeyNumber(0);
    Money().SaveData();
  }
  void FreeUsed() {
    // Puts the next free opening an hour ahead of the synced clock, so the once chest has to ask
    // for a key or gems.
    User().ShopData().SetTimeFreeOpenRune(TimeManager::Instance().NowInSeconds() + 3600);
    User().ShopData().SaveData();
  }
};

TEST_F(RuneChestTest, TheFreeChestNeedsBothClocksAndAClockJumpGivesNone) {
  OpenRuneTab();
  ASSERT_EQ(Cell("ChestOnce").runeOpenType, RuneOpenType::Free);
  const int runes = Bag().NumberBagCurrent();
  const float gems = Money().Gem();
  TapChest("ChestOnce");
  EXPECT_EQ(Bag().NumberBagCurrent(), runes + 1);
  EXPECT_FLOAT_EQ(Money().Gem(), gems);
  EXPECT_EQ(User().ShopData().TimeFreeOpenRune(), TimeManager::Instance().NowInSeconds() + ContentRune::kFreeSeconds);
  FinishAndClose();
  EXPECT_NE(Cell("ChestOnce").runeOpenType, RuneOpenType::Free);

  // The synced clock jumps past the free time; real time has not passed.
  SyncClock(true);
  // The synced clock now stands 60 seconds past the end of the free wait, while hardly any real
  // time has gone by.
  TimeManager::Instance().Setup(TimeManager::ToDateTimeFromSeconds(kNow + ContentRune::kFreeSeconds + 60), true);
  Cell("ChestOnce").ReloadData();
  ASSERT_EQ(Cell("ChestOnce").runeOpenType, RuneOpenType::Free);
  // The cell already offers Free, so it is the tap that has to notice the second clock. The count
  // stays at the one rune of the first opening.
  TapChest("ChestOnce");
  Run(0.5);
  EXPECT_EQ(Bag().NumberBagCurrent(), runes + 1);
}

TEST_F(RuneChestTest, KeysArePreferredAndTheGemPriceShowsItsFractionButChargesTheWholeNumber) {
  FreeUsed();
  OpenRuneTab();
  // The booted profile must come with keys, or the key case below would not be tested at all.
  ASSERT_GT(Money().RuneKeyNumber(), 0);
  Cell("ChestOnce").ReloadData();
  ASSERT_EQ(Cell("ChestOnce").runeOpenType, RuneOpenType::Key);
  const float keys = Money().RuneKeyNumber();
  const float gems = Money().Gem();
  TapChest("ChestOnce");
  EXPECT_FLOAT_EQ(Money().RuneKeyNumber(), keys - 1);
  EXPECT_FLOAT_EQ(Money().Gem(), gems);
  FinishAndClose();

  NoKeys();
  // The label keeps the fraction but the charge drops it: 150 - 100 leaves 50, where charging
  // 100.7 would leave 49.3.
  Row(0)->price = 100.7f;
  Money().SetGem(150);
  Money().SaveData();
  Cell("ChestOnce").ReloadData();
  ASSERT_EQ(Cell("ChestOnce").runeOpenType, RuneOpenType::Gem);
  EXPECT_EQ(TextOf(ShopScene::kName, "Content2/ChestOnce/ButtonOpen"), "100.7");
  TapChest("ChestOnce");
  EXPECT_FLOAT_EQ(Money().Gem(), 50);
}

TEST_F(RuneChestTest, TheElevenChestBooksItsFirstRuneAtStarTwoAndShowsAllEleven) {
  // Without keys the eleven chest is paid in gems: 1000 less its price of 900 leaves the 100
  // checked below.
  NoKeys();
  Money().SetGem(1000);
  Money().SaveData();
  OpenRuneTab();
  const int runes = Bag().NumberBagCurrent();
  TapChest("ChestMulti");
  ASSERT_EQ(Bag().NumberBagCurrent(), runes + 11);
  // New runes go to the end of the bag, so the old count is the index of the first one drawn: with
  // 3 runes before, it is entry 3.
  EXPECT_EQ(Bag().Runes()[static_cast<size_t>(runes)]->Star, 2);
  EXPECT_FLOAT_EQ(Money().Gem(), 100);
  Run(2);
  // The stage counts from Rune0, so Rune10 is the eleventh. The shield has not been tapped away
  // yet, which is why it can still be seen.
  EXPECT_TRUE(Shown(ShopScene::kName, "RuneShield/Stage/Runes/Rune10"));
  // Stored: the profile read back holds them.
  Load();
  EXPECT_EQ(Bag().NumberBagCurrent(), runes + 11);
}

TEST_F(RuneChestTest, APriceWrittenAsASpendShowsAndChargesItsSize) {
  NoKeys();
  FreeUsed();
  // Both prices carry a minus sign. Only their size may count: 1000 gems less 900 leaves 100,
  // while subtracting -900 as it stands would raise the gems to 1900.
  Row(0)->price = -100;
  Row(1)->price = -900;
  Money().SetGem(1000);
  Money().SaveData();
  OpenRuneTab();
  Cell("ChestOnce").ReloadData();
  Cell("ChestMulti").ReloadData();
  EXPECT_EQ(TextOf(ShopScene::kName, "Content2/ChestOnce/ButtonOpen"), "100");
  EXPECT_EQ(TextOf(ShopScene::kName, "Content2/ChestMulti/ButtonOpen"), "900");
  const int runes = Bag().NumberBagCurrent();
  TapChest("ChestMulti");
  ASSERT_EQ(Bag().NumberBagCurrent(), runes + 11);
  EXPECT_FLOAT_EQ(Money().Gem(), 100);
  FinishAndClose();
  // Too few gems for the once chest's size: nothing drawn, nothing paid.
  Money().SetGem(99);
  Money().SaveData();
  // One gem short of the price of 100, with no key and no free opening left to pay instead.
  TapChest("ChestOnce");
  Run(0.5);
  EXPECT_EQ(Bag().NumberBagCurrent(), runes + 11);
  EXPECT_FLOAT_EQ(Money().Gem(), 99);
}

TEST_F(RuneChestTest, AFullBagDrawsNothingAndTapsUnderTheShieldAreIgnored) {
  NoKeys();
  Money().SetGem(5000);
  Money().SaveData();
  OpenRuneTab();
  const int runes = Bag().NumberBagCurrent();
  TapChest("ChestMulti");
  ASSERT_EQ(Bag().NumberBagCurrent(), runes + 11);
  // The shield is up until the animation completes: a tap where the cell is does nothing.
  EXPECT_TRUE(Controller<ShopScene>(ShopScene::kName) != nullptr);
  // Sent to the input system by screen position, so whatever lies on top at that point receives
  // it, as with a finger.
  engine_.Service<engine::InputSystem>().Tap(
      Find(ShopScene::kName, "Content2/ChestMulti/ButtonOpen")->GetComponent<engine::RectTransform>()->worldCenter());
  Run(0.3);
  EXPECT_EQ(Bag().NumberBagCurrent(), runes + 11);
  FinishAndClose();

  // The limit now equals the number of runes held, so there is no free slot. Gems are still
  // plentiful after the eleven chest, so payment is not what stops the next tap.
  Bag().SetLimitNumber(Bag().NumberBagCurrent());
  User().Accessories().SaveData();
  const float gems = Money().Gem();
  TapChest("ChestOnce");
  EXPECT_EQ(Bag().NumberBagCurrent(), runes + 11);
  EXPECT_FLOAT_EQ(Money().Gem(), gems);
  EXPECT_TRUE(Stack().IsSceneActive("RequireBuyItemScene"));  // the bag expansion offer
}

}  // namespace
