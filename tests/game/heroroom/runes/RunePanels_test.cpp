// The rune screen's enhance, compose and sell panels, by taps.
#include <gtest/gtest.h>

#include "RuneScreenWorld.h"
#include "game/foundation/RandomUtils.h"
#include "game/heroroom/runes/panels/RuneComposeContent.h"
#include "game/heroroom/runes/panels/RuneEnhanceContent.h"
#include "game/heroroom/runes/panels/RuneSellRunesContent.h"

namespace {

using Data::RuneItemRef;
using HeroRoom::RuneEnhanceContent;

// OpenEnhance opens the screen itself, while OpenCompose expects it to be open. Runes are added
// before opening; one added later needs Refill() to appear in the bag list.
class RunePanelsTest : public RuneScreenWorld {
 protected:
  // Every kind's enhance steps: `chance` percent, 10 gems and 20 crystals per step.
  void SetEnhanceSteps(float chance) {
    auto list = std::make_shared<LocalData::RuneEnhanceList>();
    // Rows run from 0 to 16, one beyond the cap of 15, so that a refusal at the cap cannot come
    // from a missing row.
    for (int level = 0; level <= 16; ++level) {
      auto step = std::make_shared<LocalData::RuneEnhanceItemData>();
      step->level = level;
      step->chance = chance;
      step->gemsPrice.assign(5, 10);
      step->crystalsPrice.assign(5, 20);
      list->push_back(step);
    }
    for (int kind = 0; kind < 10; ++kind) Kind(kind)->SetRuneEnhance(list);
  }
  void OpenEnhance(const RuneItemRef& rune) {
    Open();
    TapRune(rune);
    Tap("Panels/HeroPanel/Menu/ButtonEnhance");
    ASSERT_TRUE(Shown("Panels/EnhancePanel"));
  }
  void OpenCompose(const RuneItemRef& rune) {
    TapRune(rune);
    Tap("Panels/HeroPanel/Menu/ButtonCompose");
    ASSERT_TRUE(Shown("Panels/ComposePanel"));
  }
  int attempts_ = 0;
};

TEST_F(RunePanelsTest, EnhanceRollsAgainstChancePlusTheBonusOfFailures) {
  // The roll must be strictly below chance plus bonus: 29.99 wins against 30 and 30.0 does not.
  // That is also why a chance of 0 fails even with a roll of 0.
  EXPECT_TRUE(RuneEnhanceContent::RandomEnhanceResult(30, 0, 29.99f));
  EXPECT_FALSE(RuneEnhanceContent::RandomEnhanceResult(30, 0, 30.0f));
  EXPECT_TRUE(RuneEnhanceContent::RandomEnhanceResult(100, 0, 99.999f));
  EXPECT_FALSE(RuneEnhanceContent::RandomEnhanceResult(0, 0, 0.0f));

  SetEnhanceSteps(0);  // never succeeds by itself
  // The bonus gives each later attempt a small chance (0.5 %, then 1 %): rolls
  // from a fixed seed, none of them that low, so the run is the same every time.
  RandomUtils::Seed(35);
  RuneItemRef rune = Add(0, 1, 2);
  Money().SetGem(100);
  Money().SetCrystal(100);
  OpenEnhance(rune);
  for (int i = 0; i < 3; ++i) Tap("Panels/EnhancePanel/ButtonEnhance");
  Run(1.5);
  EXPECT_EQ(rune->Level, 2);
  // Each of the three failures adds 0.5 to the rune's own bonus, while the payments run to 3 x 10
  // gems and 3 x 20 crystals.
  EXPECT_FLOAT_EQ(rune->EnhanceRatioBonus, 1.5f);
  EXPECT_FLOAT_EQ(Money().Gem(), 70.0f) << "each attempt pays, whatever the result";
  EXPECT_FLOAT_EQ(Money().Crystal(), 40.0f);
  EXPECT_NE(Text("Panels/EnhancePanel/Chance").find("1.5"), std::string::npos) << Text("Panels/EnhancePanel/Chance");
  EXPECT_TRUE(store_.Has("assetsory_data"));
}

TEST_F(RunePanelsTest, AtTheCapTheRatingPopupThenTheLimitNoticeAndNoPurchase) {
  SetEnhanceSteps(100);  // a row past the cap too
  rating_.runeDue = true;
  // One level below the cap, so a single certain success reaches it and makes the rating popup
  // due.
  RuneItemRef rune = Add(0, 1, 14);
  Money().SetGem(100);
  Money().SetCrystal(100);
  OpenEnhance(rune);
  Tap("Panels/EnhancePanel/ButtonEnhance");
  EXPECT_EQ(rune->Level, 15);
  EXPECT_TRUE(RunUntil([this] { return Stack().IsSceneActive("HeroLevelUpScene"); }));
  CloseNotices();
  EXPECT_FALSE(Shown("Panels/EnhancePanel/Price0")) << "nothing for sale at the cap";
  // With no gems both refusals would apply; the cap has to be tested before the money, or the
  // player would be offered gems for a level that cannot be bought.
  Money().SetGem(0);  // short too: the cap is told, not the shop
  Tap("Panels/EnhancePanel/ButtonEnhance");
  EXPECT_TRUE(NoticeShows("worldmap/limit_level"));
  EXPECT_FALSE(Stack().IsSceneActive("RequirePopupScene"));
  EXPECT_EQ(rune->Level, 15);
}

TEST_F(RunePanelsTest, EnhanceAllAttemptsAtOnceThenEveryOneAndAHalfSecondsUntilShort) {
  SetEnhanceSteps(100);
  RuneItemRef rune = Add(0, 1, 0);
  // At 10 gems and 20 crystals a step, both currencies run out together after the second attempt.
  Money().SetGem(20);  // two attempts
  Money().SetCrystal(40);
  OpenEnhance(rune);
  Tap("Panels/EnhancePanel/ButtonEnhanceAll");
  EXPECT_EQ(rune->Level, 1) << "the first at once";
  EXPECT_TRUE(Shown("Panels/EnhancePanel/ButtonStop"));
  EXPECT_FALSE(Enabled("Panels/EnhancePanel/ButtonEnhance"));
  Run(1.0);
  EXPECT_EQ(rune->Level, 1);
  Run(0.5);
  EXPECT_EQ(rune->Level, 2) << "the second 1.5 s later";
  // The third attempt is due 3 s after the tap and 3.1 s have now been run. It finds no money,
  // ends the series and brings up the question.
  Run(1.6);
  EXPECT_EQ(rune->Level, 2) << "the third is short";
  EXPECT_FALSE(Shown("Panels/EnhancePanel/ButtonStop"));
  EXPECT_TRUE(Stack().IsSceneActive("RequirePopupScene")) << "the shop is offered";
}

TEST_F(RunePanelsTest, LeavingThePanelStopsEnhanceAll) {
  SetEnhanceSteps(100);
  RuneItemRef rune = Add(0, 1, 0);
  Money().SetGem(1000);
  Money().SetCrystal(1000);
  OpenEnhance(rune);
  Tap("Panels/EnhancePanel/ButtonEnhanceAll");
  Tap("Panels/EnhancePanel/ButtonExit");
  // Read after leaving, so the attempt made at once by the tap is already included.
  const int level = rune->Level;
  // Longer than two intervals of 1.5 s, so a series still running would have raised the level.
  Run(3.2);
  EXPECT_EQ(rune->Level, level);
  EXPECT_TRUE(Shown("Panels/HeroPanel/Menu"));
}

TEST_F(RunePanelsTest, ThreeTwoStarRunesComposeIntoOneThreeStarRuneAtTheNewStarsPrice) {
  // Star counts from 0, so Star 1 is a two-star rune. The levels differ on purpose: only kind and
  // star have to match, and the kept rune's level and bonus are lost.
  RuneItemRef kept = Add(2, 1, 5), a = Add(2, 1, 0), b = Add(2, 1, 3);
  kept->EnhanceRatioBonus = 2;
  // The kept rune is worn, to show that composing neither needs it taken off nor empties its slot.
  Bag().EquipRune(kept, 0, 4);
  Money().SetCrystal(1000);
  Open();
  Tap("Panels/HeroPanel/Slot4");
  Tap("Panels/HeroPanel/Menu/ButtonCompose");
  ASSERT_TRUE(Shown("Panels/ComposePanel"));
  EXPECT_TRUE(Enabled("Panels/ComposePanel/ButtonCompose"));
  EXPECT_EQ(Text("Panels/ComposePanel/Price"), "200") << "priced by the new star";
  Tap("Panels/ComposePanel/ButtonCompose", 2);  // a double tap
  EXPECT_EQ(kept->Star, 2);
  EXPECT_EQ(kept->Level, 0);
  EXPECT_FLOAT_EQ(kept->EnhanceRatioBonus, 0.0f);
  EXPECT_EQ(Bag().NumberBagCurrent(), 1) << "the two others are gone";
  EXPECT_FLOAT_EQ(Money().Crystal(), 800.0f) << "composed once";
  EXPECT_EQ(Bag().GetHeroRune(0, 4), kept) << "still worn";
  EXPECT_EQ(BagCell(a), nullptr);
  EXPECT_EQ(BagCell(b), nullptr);
  EXPECT_FALSE(Enabled("Panels/ComposePanel/ButtonCompose"));
  // A tap that came before the redraw finds the materials gone and the star raised.
  Screen().composeController->Items[1]->As<HeroRoom::RuneComposeContent>()->OnClickComposeBtn();
  // The direct call goes past the disabled button, so the handler itself must have refused.
  EXPECT_EQ(kept->Star, 2);
  EXPECT_FLOAT_EQ(Money().Crystal(), 800.0f);
  engine::SkeletonTrackEntry entry;
  ASSERT_TRUE(Screen().composeController->Items[1]->gameObject().GetComponentInChildren<engine::SkeletonAnimation>()->GetCurrent(0, entry));
  // The animation is named by the stars shown, one more than the stored Star of 2.
  EXPECT_EQ(entry.animationName, "compose_3_star");
  EXPECT_TRUE(RunUntil([this] { return !Stack().IsShowLoading(); })) << "the overlay ends with the event";
  Tap("Panels/ComposePanel/ButtonExit");
  EXPECT_NE(Text("Panels/HeroPanel/Menu/Name").find("+0"), std::string::npos);
}

TEST_F(RunePanelsTest, ComposeRefusesTwoRunesATopStarRuneAndKeepsItsCallbackWhenShownAgain) {
  // Two runes of a kind are one short of the three a compose needs.
  RuneItemRef pair = Add(3, 0, 0);
  Add(3, 0, 0);
  // Star 4 is the highest, so three equal runes and enough crystals still must not compose.
  RuneItemRef top = Add(5, 4, 0);
  Add(5, 4, 0);
  Add(5, 4, 0);
  Money().SetCrystal(10000);
  Open();
  OpenCompose(pair);
  EXPECT_FALSE(Enabled("Panels/ComposePanel/ButtonCompose"));
  engine::SkeletonTrackEntry entry;
  auto* animation = Screen().composeController->Items[1]->gameObject().GetComponentInChildren<engine::SkeletonAnimation>();
  ASSERT_TRUE(animation->GetCurrent(0, entry));
  EXPECT_EQ(entry.animationName, "idle_before_compose_2");

  // The menu disables compose at the top star; the panel refuses it too.
  Screen().composeController->SetData(HeroRoom::RuneCallbackType::Compose, top);
  Run(0.1);
  EXPECT_FALSE(Enabled("Panels/ComposePanel/ButtonCompose"));
  Screen().composeController->Items[1]->As<HeroRoom::RuneComposeContent>()->OnClickComposeBtn();
  // The two and the three runes are all still there after the handler was called directly.
  EXPECT_EQ(Bag().NumberBagCurrent(), 5);
  EXPECT_FLOAT_EQ(Money().Crystal(), 10000.0f);

  // Hidden and shown again (the shop on top and back), a compose still refills the bag.
  RuneItemRef c = Add(3, 0, 0);
  Refill();
  OpenCompose(pair);
  // Switching the parent off and on hides and shows the panel without new data, so the callback
  // given at opening has to survive; without it the cell of c would stay in the list.
  Find(kScene, "Panels")->SetActive(false);
  Run(0.1);
  Find(kScene, "Panels")->SetActive(true);
  Run(0.1);
  Tap("Panels/ComposePanel/ButtonCompose");
  EXPECT_EQ(pair->Star, 1);
  EXPECT_EQ(BagCell(c), nullptr) << "the bag list no longer offers a composed-away rune";
}

TEST_F(RunePanelsTest, SellPicksDropsWarnsAndPaysTheWorth) {
  // A rune is worth a base for its star plus its level: a 20, b 20 + 4 = 24, c 200 and d 20 + 10 =
  // 30.
  RuneItemRef a = Add(0, 0, 0), b = Add(1, 0, 4), c = Add(2, 3, 0), d = Add(3, 0, 10);
  Money().SetCrystal(0);
  Open();
  TapRune(a);
  Tap("Panels/HeroPanel/Menu/ButtonSell");
  ASSERT_TRUE(Shown("Panels/SellPanel"));
  EXPECT_EQ(Text("Panels/SellPanel/Total"), "20") << "picked from the menu at once";
  TapRune(b);
  EXPECT_EQ(Text("Panels/SellPanel/Total"), "44") << "star 0 sells for 20, plus the level";
  EXPECT_FALSE(Shown("Panels/HeroPanel/Menu")) << "no menu while picking";
  TapRune(b);
  EXPECT_EQ(Text("Panels/SellPanel/Total"), "20") << "a second tap drops it";
  TapRune(b);
  // Slot 0 holds a, the first rune picked, so b with its 24 is left.
  Tap("Panels/SellPanel/Slot0");
  EXPECT_EQ(Text("Panels/SellPanel/Total"), "24") << "a tapped slot drops its rune";
  EXPECT_TRUE(BagCell(b)->multiSelectGo->activeSelf());
  EXPECT_FALSE(BagCell(a)->multiSelectGo->activeSelf());

  // No warning for star 0 and level 4; a sale at once.
  Tap("Panels/SellPanel/ButtonSell");
  EXPECT_FLOAT_EQ(Money().Crystal(), 24.0f);
  EXPECT_EQ(Bag().NumberBagCurrent(), 3);
  EXPECT_EQ(Text("Panels/SellPanel/Total"), "0");

  // Star 3 (of 4) and level 10 (of 15) ask first; no keeps them.
  for (const RuneItemRef& valuable : {c, d}) {
    // Each rune is tried alone, so the star of c and the level of d must each be enough to bring
    // up the question.
    TapRune(valuable);
    Tap("Panels/SellPanel/ButtonSell");
    Answer(false);
    EXPECT_EQ(Bag().NumberBagCurrent(), 3);
    TapRune(valuable);  // dropped again
  }
  TapRune(c);
  TapRune(d);
  Tap("Panels/SellPanel/ButtonSell");
  Answer(true);
  EXPECT_FLOAT_EQ(Money().Crystal(), 24 + 200 + 30.0f);
  // Only a is left: it was dropped from the selection before the first sale.
  EXPECT_EQ(Bag().NumberBagCurrent(), 1);
  EXPECT_TRUE(Shown("Panels/SellPanel")) << "a rune is left";
  TapRune(a);
  Tap("Panels/SellPanel/ButtonSell");
  EXPECT_TRUE(Shown("Panels/HeroPanel/Details")) << "the last rune sold: the hero view";
  EXPECT_TRUE(Shown("Bag/Empty"));
}

TEST_F(RunePanelsTest, AWornRuneIsTakenOffEverySetWhenTheSellerAgrees) {
  RuneItemRef worn = Add(0, 1, 0), free = Add(1, 0, 0);
  Bag().EquipRune(worn, 2, 0);
  // The rune is worn in set 0 while set 1 is selected, so a look at the current set alone would
  // miss it.
  Bag().SetSetsIndex(1);
  Open();
  TapRune(free);
  Tap("Panels/HeroPanel/Menu/ButtonSell");
  TapRune(worn);
  // A refusal leaves the rune both worn and unpicked, so the total stays at the 20 of the free
  // rune.
  Answer(false);
  EXPECT_TRUE(Bag().CheckExistsRuneEquipAnySet(worn.get()));
  EXPECT_EQ(Text("Panels/SellPanel/Total"), "20");
  TapRune(worn);
  Answer(true);
  EXPECT_FALSE(Bag().CheckExistsRuneEquipAnySet(worn.get()));
  // The worn rune of star 1 adds 50 to the 20.
  EXPECT_EQ(Text("Panels/SellPanel/Total"), "70");
  Tap("Panels/SellPanel/ButtonSell");
  EXPECT_EQ(Bag().NumberBagCurrent(), 0);
  // Back in the set where the rune was worn, the slot must be empty and not refer to a sold rune.
  Bag().SetSetsIndex(0);
  EXPECT_EQ(Bag().GetHeroRune(2, 0), nullptr);
}

}  // namespace
