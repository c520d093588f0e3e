// The power-up bag by taps on the real HUD: choosing and using an item, the
// battle's allowance, the saved stock, refused targets, slot cooldowns on
// battle time, the counter per mode and slots whose row or stock is missing.
#include <gtest/gtest.h>

#include "ScreenWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/tables/BaseData.h"
#include "game/config/tables/LocalDataType.h"

namespace {

using Gameplay::GameMode;
using Gameplay::ItemButton;
using Gameplay::UI_STATE;

// Tests call Start themselves, since allowance, mode and row count differ between them. They then
// drive the bag by Press and Tap and read the outcome from the bag, its slots, the fake items and
// the session stock.
class InventoryTest : public ScreenWorld {
 protected:
  // Rows for the first `rows` power-ups, each with a 10 s cooldown.
  void Start(int allowance, GameMode mode = GameMode::CAMPAIGN, int rows = 5) {
    std::vector<std::shared_ptr<LocalData::PowerUpItemData>> table;
    for (int id = 0; id < rows; ++id) {
      auto row = std::make_shared<LocalData::PowerUpItemData>();
      row->SetId(id);
      row->cooldown = 10;
      table.push_back(row);
    }
    Data::BaseData::Instance().SetLocalData(MakeLocalTable(table), LocalDataType::Item);
    // Five ids get stock even when fewer rows exist, so a slot without a row is refused for the
    // missing row and not for an empty stock.
    for (int id = 0; id < 5; ++id) session.stock[id] = 3;
    Gameplay::StartGameData::SetNumberItem(allowance);
    Play(0, mode);
    ASSERT_TRUE(Controller()->IsSetUp());
  }
  ItemButton& Slot(int id) { return *Bag().Slot(id); }
  // The first press opens the item bar and the second picks the slot. Call it while nothing is
  // being aimed, because a press on the bag then cancels the aim instead.
  void Choose(int id) {
    Press("InventoryButton");
    Press("ItemButton_" + std::to_string(id));
  }
  void UseAt(int id, engine::Vec3 at) {
    Choose(id);
    Tap(ScreenOf(at));
  }
  // A full mask is 1, so with the 10 s rows a fill of 0.7 means 7 s left.
  float Mask(int id) { return Slot(id).mask->fillAmount(); }
  int useEvents = 0;
  // Adds up the second argument of UseItem rather than counting calls, so 1 means one item used in
  // total.
  void CountUses() {
    EventManager::UseItem.Add(
        Delegate<int, int>(&useEvents, MethodId::Named("u"), [this](int, int n) { useEvents += n; }));
  }
};

TEST_F(InventoryTest, AnItemIsUsedAtTheGroundTapAndAnAllowanceOfOneIsThenSpent) {
  Start(1);
  CountUses();
  Choose(2);
  EXPECT_TRUE(Bag().isSelected);
  EXPECT_EQ(Hud().myUIState(), UI_STATE::TARGET);
  EXPECT_FALSE(Bag().itemBar->activeSelf());
  EXPECT_TRUE(Bag().selectedImage->activeSelf());
  EXPECT_EQ(Bag().myImage->spritePath(), items.items[2].Icon());

  Tap(ScreenOf(Road()));
  ASSERT_EQ(items.items[2].used.size(), 1u);
  const engine::Vec3 at = items.items[2].used[0];
  EXPECT_NEAR(at.x, Road().x, 0.05f);
  // Depth follows height at a tenth: a use at y = 2 has z = 0.2.
  EXPECT_NEAR(at.z, at.y / 10, 1e-5f);
  EXPECT_EQ(session.stock[2], 2);
  EXPECT_EQ(useEvents, 1);
  EXPECT_EQ(Bag().NumberItem, 0);
  EXPECT_FALSE(Slot(2).isAvailable);
  EXPECT_FALSE(Bag().isSelected);
  EXPECT_EQ(Bag().myImage->spritePath(), Bag().bagSprite);

  // The allowance is used up: the bag greys and opens nothing.
  Frames(30);
  // The frames before this press outlast the HUD's short lock after a target tap, so the bar stays
  // shut because of the spent allowance.
  Press("InventoryButton");
  EXPECT_FALSE(Bag().itemBar->activeSelf());
  EXPECT_TRUE(Bag().myImage->grey());
  EXPECT_EQ(Hud().myUIState(), UI_STATE::FREE);
}

TEST_F(InventoryTest, ARefusedTargetOrATapOnTheBagWhileAimingUsesNothing) {
  Start(3);
  CountUses();
  Choose(0);
  // Raised directly with the ok flag false, which ends the aim as refused without a tap on the
  // map.
  EventManager::OnTargetDone(Road(), false);
  EXPECT_TRUE(items.items[0].used.empty());
  EXPECT_EQ(session.stock[0], 3);
  EXPECT_EQ(Bag().NumberItem, 3);
  EXPECT_TRUE(Slot(0).isAvailable);
  EXPECT_EQ(useEvents, 0);

  Frames(30);
  Choose(1);
  Press("InventoryButton");  // cancels the aim
  EXPECT_FALSE(Bag().isSelected);
  EXPECT_EQ(Hud().myUIState(), UI_STATE::FREE);
  Tap(ScreenOf(Road()));
  EXPECT_TRUE(items.items[1].used.empty());
  EXPECT_EQ(session.stock[1], 3);
}

TEST_F(InventoryTest, ASlotCoolsDownOnBattleTimeAndACutPastZeroFreesItAtOnce) {
  Start(5);
  UseAt(0, Road());
  ASSERT_FALSE(Slot(0).isAvailable);
  Frames(30);
  // A slot cooling down ignores taps; the others stay usable.
  Choose(0);
  EXPECT_FALSE(Bag().selectedImage->activeSelf());
  // The ignored tap on slot 0 left the bar open, so slot 1 is pressed without opening the bag
  // again.
  Press("ItemButton_1");
  EXPECT_EQ(Bag().selectID, 1);
  // Ends slot 1's aim unused, so slot 0 stays the one cooling down.
  EventManager::OnTargetDone(Road(), false);

  const float start = Mask(0);
  engine().time().SetTimeScale(0);
  Seconds(2);
  EXPECT_FLOAT_EQ(Mask(0), start);  // paused
  engine().time().SetTimeScale(2);
  Seconds(1);  // two seconds of battle time
  // Two battle seconds out of 10 take 0.2 off the fill.
  EXPECT_NEAR(Mask(0), start - 0.2f, 0.01f);
  engine().time().SetTimeScale(1);

  // Cut 3 s off what is left; the slot frees when the rest has passed.
  const float left = Mask(0) * 10;
  // The argument is seconds to take off: with 7 s left, the mask goes from 0.7 to 0.4.
  Slot(0).UpdateTimeRemainCooldown(3);
  EXPECT_NEAR(Mask(0), (left - 3) / 10, 0.01f);
  // Brackets the end of the wait: with 4 s left it checks at 3.9 s and again at 4.1 s.
  Seconds(left - 3 - 0.1);
  EXPECT_FALSE(Slot(0).isAvailable);
  Seconds(0.2);
  EXPECT_TRUE(Slot(0).isAvailable);

  Frames(30);
  UseAt(0, Road());
  // A cut longer than the wait frees the slot inside the call, with no frame between, and the mask
  // stops at 0 instead of going negative.
  Slot(0).UpdateTimeRemainCooldown(100);
  EXPECT_TRUE(Slot(0).isAvailable);
  EXPECT_FLOAT_EQ(Mask(0), 0);
}

TEST_F(InventoryTest, TheCounterShowsOnlyWhereTheAllowanceIsARealLimit) {
  Start(4);
  const struct {
    GameMode mode;
    bool shown;
  } cases[] = {{GameMode::CAMPAIGN, false},
               {GameMode::HERO_TRIAL, false},
               {GameMode::CHALLENGE, false},
               {GameMode::TOURNAMENT, true}};
  for (const auto& c : cases) {
    // The mode is switched without replaying the map, so ShowNumberItem has to look it up at the
    // call.
    Gameplay::StartGameData::SetSelectedMode(c.mode);
    Bag().NumberItem = 4;
    Bag().ShowNumberItem();
    EXPECT_EQ(Bag().ItemLb->gameObject().parent()->activeSelf(), c.shown) << static_cast<int>(c.mode);
    EXPECT_EQ(Bag().ItemLb->text(), c.shown ? "4" : "") << static_cast<int>(c.mode);
  }
}

TEST_F(InventoryTest, ASlotWithoutARowOrStockIsNotUsableAndANegativeStockShowsZero) {
  // Only rows 0 and 1 exist.
  Start(5, GameMode::CAMPAIGN, 2);
  session.stock[1] = 0;
  session.stock[0] = -4;
  Press("InventoryButton");
  EXPECT_EQ(Slot(0).quantity->text(), "0");
  EXPECT_EQ(Slot(1).quantity->text(), "0");
  EXPECT_EQ(Slot(3).myItem(), nullptr);
  EXPECT_TRUE(Slot(3).myImage->grey());
  // Three different reasons for refusal: negative stock, zero stock and no row.
  for (int id : {0, 1, 3}) {
    Press("ItemButton_" + std::to_string(id));
    EXPECT_FALSE(Bag().selectedImage->activeSelf()) << id;
  }
  EXPECT_GE(CountLines(engine::LogLevel::Error, "no power-up row 3"), 1);
}

TEST_F(InventoryTest, AnItemWithoutCooldownIsUsableAgainAtOnce) {
  Start(5);
  items.items[4].cooldown = 0;
  // The slot is given the item again after its cooldown was changed.
  Bag().Slot(4)->SetItem(&items.items[4]);
  UseAt(4, Road());
  ASSERT_EQ(items.items[4].used.size(), 1u);
  EXPECT_TRUE(Slot(4).isAvailable);
  // A wait of zero must give a fill of 0; a 0/0 would be NaN and fail here.
  EXPECT_FLOAT_EQ(Mask(4), 0);
}

}  // namespace
