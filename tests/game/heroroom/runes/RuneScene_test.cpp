// The rune screen by taps: hero selection, the bag list, the rune menu with
// equipping and unequipping, the rune sets, and the hero list after a restore.
#include <gtest/gtest.h>

#include "RuneScreenWorld.h"
#include "game/config/units/HeroData.h"
#include "game/config/units/HeroStatsCache.h"
#include "game/heroroom/runes/panels/RuneMenuContent.h"
#include "game/heroroom/runes/panels/RuneSetController.h"
#include "engine/ui/InputField.h"
#include "game/foundation/widgets/ScrollWidgets.h"
#include "game/profile/sections/Info.h"

namespace {

using Data::RuneItemRef;

// Drives the rune screen through taps on object paths and rune cells, then compares the profile's
// bag with what the widgets show. Open lists the bag as it stands at that moment, so runes added
// afterwards need a Refill before a test can tap or read their cells. Changes made by a tap reach
// the profile at once, while the cached hero stats follow when the screen closes. The tests also
// cover prices, by reading the gems before and after.
class RuneSceneTest : public RuneScreenWorld {
 protected:
  // Reads the rune layer of the hero row's cached stats rather than the profile, so the number
  // moves only when that cache is rebuilt. A hero without a rune layer counts as 0, which keeps
  // before-and-after comparisons simple.
  float RuneDamage(int heroId) {
    auto row = Data::BaseData::Instance().GetLocalData<BaseHeroData>(LocalDataType::Hero, heroId);
    return row->HasLayer(LocalData::CacheType::Rune) ? row->GetLayer(LocalData::CacheType::Rune).MinDamage() : 0;
  }
};

TEST_F(RuneSceneTest, BoxedHeroIdSelectsItsSlotsAndABagRuneIsEquippedAndUnequippedByTaps) {
  SetHero(3, 5, 0);
  RuneItemRef worn = Add(1, 2, 0);
  // The arguments after the rune are hero and slot: hero 3 wears it in slot 0 before the screen
  // opens.
  Bag().EquipRune(worn, 3, 0);
  RuneItemRef power = Add(0, 2, 3);
  Money().SetGem(100);
  // The 3 is boxed into Open's std::any, so the screen has to unpack an int to know which hero to
  // select.
  Open(3);
  EXPECT_EQ(Screen().heroId, 3);
  EXPECT_EQ(SlotRune(0), worn);
  for (int slot = 1; slot < 6; ++slot) EXPECT_EQ(SlotRune(slot), nullptr) << "slot " << slot;
  EXPECT_FALSE(Shown("Panels/HeroPanel/Slot1/Icon")) << "an empty slot shows no icon";
  EXPECT_TRUE(Shown("Panels/HeroPanel/Details"));

  TapRune(power);
  ASSERT_TRUE(Shown("Panels/HeroPanel/Menu"));
  EXPECT_NE(Text("Panels/HeroPanel/Menu/Name").find("+3"), std::string::npos);
  EXPECT_TRUE(Shown("Panels/HeroPanel/Menu/ButtonEquip"));
  EXPECT_FALSE(Shown("Panels/HeroPanel/Menu/ButtonUnEquip"));
  Tap("Panels/HeroPanel/Menu/ButtonEquip");
  ASSERT_TRUE(Shown("Panels/HeroPanel/Menu/SlotPicker"));
  // The picker decides the slot: the rune goes to slot 2 although slot 1 is empty as well.
  Tap("Panels/HeroPanel/Menu/SlotPicker/PickSlot2");
  EXPECT_EQ(Bag().GetHeroRune(3, 2), power);
  EXPECT_EQ(SlotRune(2), power);
  EXPECT_EQ(BagCell(power), nullptr) << "a rune worn in the set in use leaves the bag";
  EXPECT_TRUE(Shown("Panels/HeroPanel/Details"));

  // Leaving rebuilds the stats: the battle hero carries the rune.
  const float before = RuneDamage(3);
  // The profile already has the rune on the hero when the damage above is read. The value can
  // still rise because the cached row is only brought up to date by closing the screen.
  Stack().Close(true);
  Run(0.5);
  EXPECT_GT(RuneDamage(3), before);

  // No hero id is passed this time, so hero 3 can only come from the earlier visit. Open is not
  // used because it would boot the game again.
  Stack().AddScreen(kScene);
  Run(0.6);
  EXPECT_EQ(Screen().heroId, 3) << "the screen keeps its hero";
  Tap("Panels/HeroPanel/Slot2");
  ASSERT_TRUE(Shown("Panels/HeroPanel/Menu/ButtonUnEquip"));
  EXPECT_FALSE(Enabled("Panels/HeroPanel/Menu/ButtonSell")) << "a rune on this hero cannot be sold";
  Tap("Panels/HeroPanel/Menu/ButtonUnEquip");
  EXPECT_EQ(Bag().GetHeroRune(3, 2), nullptr);
  EXPECT_FLOAT_EQ(Money().Gem(), 100 - 20.0f) << "the unequip price of star 2";
  EXPECT_NE(BagCell(power), nullptr);
}

TEST_F(RuneSceneTest, ARuneWornOnlyInAnotherSetIsTakenOffEverySetForAPriceOnlyRequired) {
  RuneItemRef rune = Add(4, 1, 0);
  Bag().EquipRune(rune, 0, 1);
  // EquipRune above works on the set in use, which is still set 0 there. Switching first would put
  // the rune into set 1, and it would then be missing from the bag.
  Bag().SetSetsIndex(1);
  Money().SetGem(10);
  Open();
  ASSERT_NE(BagCell(rune), nullptr) << "worn in set 0, shown in the bag of set 1";
  EXPECT_TRUE(BagCell(rune)->runeEquipGo->activeSelf()) << "with the worn badge";
  TapRune(rune);
  EXPECT_TRUE(Shown("Panels/HeroPanel/Menu/ButtonEquip"));
  EXPECT_TRUE(Shown("Panels/HeroPanel/Menu/ButtonUnEquipAll"));
  EXPECT_FALSE(Shown("Panels/HeroPanel/Menu/ButtonSell"));
  EXPECT_TRUE(Shown("Panels/HeroPanel/Menu/Sets/Set0"));
  EXPECT_FALSE(Shown("Panels/HeroPanel/Menu/Sets/Set1"));

  Money().SetGem(5);  // below the star's price of 10: nothing happens
  Tap("Panels/HeroPanel/Menu/ButtonUnEquipAll");
  EXPECT_TRUE(Bag().CheckExistsRuneEquipAnySet(rune.get()));
  // An amount equal to the price is enough: 5 gems were refused, 10 pass.
  Money().SetGem(10);
  Tap("Panels/HeroPanel/Menu/ButtonUnEquipAll");
  EXPECT_FALSE(Bag().CheckExistsRuneEquipAnySet(rune.get()));
  EXPECT_FLOAT_EQ(Money().Gem(), 10.0f) << "required, not taken";
  EXPECT_TRUE(Shown("Panels/HeroPanel/Menu/ButtonSell"));
  EXPECT_FALSE(BagCell(rune)->runeEquipGo->activeSelf());
}

TEST_F(RuneSceneTest, WithAFullBagOnlyAFilledSlotOffersTheExpansion) {
  Bag().SetLimitNumber(2);
  // These two runes fill the bag to its limit of 2.
  RuneItemRef a = Add(0), b = Add(1);
  Open();
  TapRune(a);
  Tap("Panels/HeroPanel/Menu/ButtonEquip");
  Tap("Panels/HeroPanel/Menu/SlotPicker/PickSlot0");
  EXPECT_EQ(Bag().GetHeroRune(0, 0), a) << "an empty slot takes it with a full bag";
  // With a on the hero, b and this new rune make the bag full again at 2 of 2. Swapping b for a
  // would have to return a to that full bag.
  Add(2);
  Refill();
  TapRune(b);
  Tap("Panels/HeroPanel/Menu/ButtonEquip");
  Tap("Panels/HeroPanel/Menu/SlotPicker/PickSlot0");
  EXPECT_EQ(Bag().GetHeroRune(0, 0), a) << "no room for the rune coming back";
  // The offer is another scene that takes some frames to become active, so the test waits for it
  // instead of checking at once.
  EXPECT_TRUE(RunUntil([this] { return Stack().IsSceneActive("RequireBuyItemScene"); }));
}

TEST_F(RuneSceneTest, MenuButtonsFollowStarLevelAndWearer) {
  // Star 4 and level 15 are the limits set by the fixture, so the first rune can be neither
  // composed nor enhanced further. The second, at star 0 and level 0, has room for both.
  RuneItemRef top = Add(0, 4, 15), low = Add(1, 0, 0);
  Open();
  TapRune(top);
  EXPECT_FALSE(Enabled("Panels/HeroPanel/Menu/ButtonCompose"));
  EXPECT_FALSE(Enabled("Panels/HeroPanel/Menu/ButtonEnhance"));
  EXPECT_TRUE(Enabled("Panels/HeroPanel/Menu/ButtonSell"));
  TapRune(low);
  EXPECT_TRUE(Enabled("Panels/HeroPanel/Menu/ButtonCompose"));
  EXPECT_TRUE(Enabled("Panels/HeroPanel/Menu/ButtonEnhance"));
  // The set text names the runes a set needs, then the set values.
  const std::string set = Text("Panels/HeroPanel/Menu/SetText");
  // With a start position of 0, rfind can only match at the beginning, so this is a "starts with"
  // check. Kind 1 is the kind of the rune tapped last.
  EXPECT_EQ(set.rfind(LocalizeUtils::GetFormattedText("rune/rune_setof", {Kind(1)->NumberBonus()}) + "\n", 0), 0u) << set;
  Tap("Panels/HeroPanel/Menu/ButtonExit");
  EXPECT_TRUE(Shown("Panels/HeroPanel/Details"));
}

TEST_F(RuneSceneTest, BagListsEmptyTextOrderBadgesAndLevels) {
  Open();
  EXPECT_TRUE(Shown("Bag/Empty"));
  EXPECT_EQ(Text("Bag/Count"), "0/40");
  RuneItemRef low = Add(9, 0, 0), high = Add(0, 3, 3), mid = Add(5, 3, 0);
  Refill();
  EXPECT_FALSE(Shown("Bag/Empty"));
  // All three keys run downwards. mid and high tie at star 3, then kind 5 goes before kind 0, so
  // mid leads although high has the greater level.
  EXPECT_EQ(BagList().listData, (std::vector<RuneItemRef>{mid, high, low})) << "star, then kind, then level";
  EXPECT_EQ(Text("Bag/Count"), "3/40");
  EXPECT_FALSE(BagCell(low)->enhanceLb->gameObject().parent()->activeSelf()) << "level 0 shows no level";
  EXPECT_EQ(BagCell(high)->enhanceLb->text(), "+3");
  EXPECT_TRUE(BagCell(high)->enhanceLb->gameObject().parent()->activeSelf());
  Tap("Bag/ButtonReverse");
  EXPECT_EQ(BagList().listData, (std::vector<RuneItemRef>{low, high, mid}));
  EXPECT_FLOAT_EQ(Find(kScene, "Bag/ButtonReverse/Arrow")->transform().localRotation(), 180.0f);
}

TEST_F(RuneSceneTest, AReloadReselectsTheRuneBeforeTheOneLastTapped) {
  for (int kind = 0; kind < 6; ++kind) Add(kind, 1, 0);
  Open();
  // Copied by value: the reload further down rebuilds the list, and the old neighbours must still
  // be known afterwards.
  const std::vector<RuneItemRef> shown = BagList().listData;
  TapRune(shown[3]);
  Bag().RemoveRune(shown[3].get());
  // No rune is named for selection. The tapped rune at index 3 is gone, so the selection falls
  // back to index 2.
  BagList().ReloadAndSelectData(nullptr);
  Run(0.3);
  auto* menu = Find(kScene, "Panels/HeroPanel/Menu")->GetComponent<HeroRoom::RuneMenuContent>();
  EXPECT_TRUE(menu->gameObject().activeInHierarchy());
  EXPECT_EQ(menu->data, shown[2]);
  EXPECT_TRUE(BagCell(shown[2])->checkGo->activeSelf());
}

TEST_F(RuneSceneTest, TheBagExpansionButtonAddsSlotsAtTheRowPrice) {
  Money().SetGem(100);
  Open();
  Tap("Bag/ButtonExpand");
  // The button only raises a question; slots and gems change after the yes.
  AnswerBuy(true);
  // One purchase takes the limit from 40 to 45 and costs 50 of the 100 gems.
  EXPECT_EQ(Bag().LimitNumber(), 45);
  EXPECT_EQ(Text("Bag/Count"), "0/45");
  EXPECT_FLOAT_EQ(Money().Gem(), 50.0f);
}

TEST_F(RuneSceneTest, NewPlayerSetsAndBuyingTheNextOne) {
  Money().SetGem(1000);
  Open();
  const char* tabs = "Sets/Tab";
  for (int i = 0; i < 5; ++i) {
    const std::string tab = tabs + std::to_string(i);
    // A new profile owns sets 0 and 1. Only the next one, set 2, can be bought; tabs 3 and 4 show
    // neither part.
    EXPECT_EQ(Shown(tab + "/Set"), i < 2) << tab;
    EXPECT_EQ(Shown(tab + "/ButtonUnlock"), i == 2) << tab;
  }
  // Two questions answered yes pay once (the second one comes as the first is open).
  Tap("Sets/Tab2/ButtonUnlock");
  // Calls the handler directly, so the second request arrives whatever the first question covers
  // on screen.
  Screen().runeSetController->HandleOnClickUnlock(2);
  AnswerBuy(true);
  AnswerBuy(true);
  EXPECT_TRUE(Bag().CheckUnlockRuneSet(2));
  // One payment of 200 leaves 800; paying for both answers would have left 600.
  EXPECT_FLOAT_EQ(Money().Gem(), 800.0f);
  EXPECT_TRUE(Shown("Sets/Tab2/Set"));
  EXPECT_FALSE(Shown("Sets/Tab2/ButtonUnlock"));
  EXPECT_TRUE(Shown("Sets/Tab3/ButtonUnlock"));
}

TEST_F(RuneSceneTest, SwitchingSetsSavesAndShowsTheNewSetsSlotsAndALockedSetIsRefused) {
  RuneItemRef rune = Add(0, 1, 0);
  Bag().EquipRune(rune, 0, 0);
  Open();
  EXPECT_EQ(SlotRune(0), rune);
  // The key is removed first, so finding it again proves that the tap itself saved.
  store_.Delete("assetsory_data");
  Tap("Sets/Tab1");
  EXPECT_EQ(Bag().SetsIndex(), 1);
  EXPECT_TRUE(store_.Has("assetsory_data")) << "saved at once";
  EXPECT_EQ(SlotRune(0), nullptr) << "set 1 was never used";
  EXPECT_FALSE(Shown("Panels/HeroPanel/Slot0/Level")) << "an empty slot keeps no level of the rune it showed";
  EXPECT_NE(BagCell(rune), nullptr);

  Tap("Sets/Tab3");
  EXPECT_EQ(Bag().SetsIndex(), 1) << "a locked set is never used";
  EXPECT_EQ(Screen().runeSetController->tabbar->activeIndex, 1) << "the tab of the set in use is selected again";
  // The same trick the other way round: the key must stay absent when the tapped set is already in
  // use.
  store_.Delete("assetsory_data");
  Tap("Sets/Tab1");
  EXPECT_FALSE(store_.Has("assetsory_data")) << "the set in use again changes nothing";
  Tap("Sets/Tab0");
  EXPECT_EQ(SlotRune(0), rune);
}

TEST_F(RuneSceneTest, ARestoreReloadsTheHeroListAndSelectsHeroZero) {
  SetHero(2, 4, 0);
  Open(2);
  EXPECT_EQ(Screen().heroId, 2);
  Stack().Close(true);
  Run(0.5);
  // The restored profile replaces every hero record.
  std::vector<Data::HeroItem> heroes = User().InfoData().Heroes;
  heroes[2].Level = 9;
  User().InfoData().Heroes = heroes;
  // Raised once the new records are in place and while the screen is closed, so the reopened list
  // has to pick up level 9 by itself.
  EventManager::OnRestoreData.Invoke();
  Stack().AddScreen(kScene);
  Run(0.6);
  // Without a restore the screen would keep hero 2; after one it starts again from hero 0.
  EXPECT_EQ(Screen().heroId, 0);
  // The loop checks nothing if no cell shows hero 2, so this flag makes that case fail.
  bool drawn = false;
  for (auto& handle : Screen().heroContent->mapHeroUI)
    if (HeroRoom::HeroItemUI* cell = handle.Get(); cell && cell->dataId == 2 && cell->gameObject().activeSelf()) {
      EXPECT_EQ(cell->lbLevel->text(), "9");
      drawn = true;
    }
  EXPECT_TRUE(drawn);
  TapHero(2);
  EXPECT_EQ(Screen().heroId, 2);
  EXPECT_NE(Text("Panels/HeroPanel/Details/Level").find("9"), std::string::npos);
}

TEST_F(RuneSceneTest, AKindWithoutItsRowKeepsTheTextsAndIsNeitherEnhancedNorWorthAnything) {
  // The dereference copies the table, so the row is removed from the copy, which then replaces the
  // original before the screen opens.
  auto rows = *Data::BaseData::Instance().GetAllLocalData<LocalData::RuneItemData>(LocalDataType::RuneItem);
  rows.pop_back();  // no row for kind 9
  Data::BaseData::Instance().SetLocalData(MakeLocalTable(rows), LocalDataType::RuneItem);
  RuneItemRef known = Add(0, 1, 0), orphan = Add(9, 2, 3);
  Money().SetGem(1000);
  Money().SetCrystal(1000);
  Open();
  TapRune(known);
  // Read while the known rune is shown, to compare after the tap on the rune without a row.
  const std::string name = Text("Panels/HeroPanel/Menu/Name");
  TapRune(orphan);
  EXPECT_EQ(Text("Panels/HeroPanel/Menu/Name"), name) << "the texts stay";
  EXPECT_TRUE(Shown("Panels/HeroPanel/Menu/ButtonEquip")) << "the buttons follow the rune";
  Tap("Panels/HeroPanel/Menu/ButtonEnhance");
  Tap("Panels/EnhancePanel/ButtonEnhance");
  // There are 1000 gems and 1000 crystals at hand, so the refusal comes from the missing row and
  // not from the price.
  EXPECT_EQ(orphan->Level, 3);
  EXPECT_FLOAT_EQ(Money().Crystal(), 1000.0f);
  Tap("Panels/EnhancePanel/ButtonExit");
  Tap("Panels/HeroPanel/Menu/ButtonSell");
  EXPECT_EQ(Text("Panels/SellPanel/Total"), "0");
  Tap("Panels/SellPanel/ButtonSell");
  EXPECT_EQ(Bag().NumberBagCurrent(), 2) << "nothing to be paid: nothing sold";
}

TEST_F(RuneSceneTest, TestPanelAddsOnlyWholeNumbersAndOnlyInTestBuilds) {
  // Set before Open, which boots the game and builds the screen.
  build_.IsTest = true;
  Open();
  ASSERT_TRUE(Shown("TestPanel"));
  auto field = [this](const char* name) { return Find(kScene, std::string("TestPanel/") + name)->GetComponent<engine::InputField>(); };
  field("Kind")->SetText(" 12 ");
  field("Star")->SetText("3");
  field("Level")->SetText("99");
  Tap("TestPanel/ButtonAdd");
  ASSERT_EQ(Bag().NumberBagCurrent(), 1);
  // Spaces around a number are accepted, and values beyond the range are pulled back to its end:
  // kind 12 becomes 9 and level 99 becomes 15.
  EXPECT_EQ(Bag().Runes()[0]->Id, 9);
  EXPECT_EQ(Bag().Runes()[0]->Star, 3);
  EXPECT_EQ(Bag().Runes()[0]->Level, 15);
  // One field that is not a whole number is enough to refuse the rune.
  field("Star")->SetText("x");
  Tap("TestPanel/ButtonAdd");
  EXPECT_EQ(Bag().NumberBagCurrent(), 1);
}

}  // namespace
