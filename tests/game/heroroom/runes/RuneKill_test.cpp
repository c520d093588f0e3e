// The rune screen's grants by taps over a real SQLite file (sale, compose,
// enhance, equip, unequip, a set and bag slots bought), in a child killed
// (SIGKILL) just before each store write in turn: the parent reads the file
// back and finds the runes and the money changed together, never one without
// the other.
#include <gtest/gtest.h>

#include "RuneScreenWorld.h"
#include "game/profile/runes/RuneUtils.h"
#include "support/ChildKill.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

using Data::RuneItemRef;

// In the checks, done is true for the run that got through the whole flow and must then show the
// new state. A killed run may show the old or the new state, but runes and money must agree on
// which.
class RuneKillTest : public RuneScreenWorld {
 protected:
  RuneKillTest() { Boot(); }
  // The destructor body runs before the members are destroyed, so the preferences point to the
  // base's store again before folder_ goes.
  ~RuneKillTest() override { PlayerPrefs::Bind(&store_); }

  // Runs the flow on the rune screen killed at each write in turn and checks the file after each.
  void Sweep(const std::function<void()>& prepare, const std::function<void()>& flow,
             const std::function<void(bool done)>& check) {
    // The callback drops the profile in memory before Load(); otherwise values that never reached
    // the file could still be read from the old instance.
    const test_support::KillSweep sweep{folder_.path() / "prefs.sqlite", engine_.log(), store_, [this] {
      Data::BaseUser::ResetInstance();
      Load();
      Data::BaseData::Instance().UpdateCacheHero(-1);
    }};
    sweep.Run(prepare, [&] {
      // The screen is opened inside the flow, after prepare has filled the bag, and gets 0.6 s
      // before the first tap.
      Stack().AddScreen(kScene);
      Run(0.6);
      flow();
    }, check);
  }
  // Index into all runes, worn ones included; null past the end.
  RuneItemRef Nth(size_t i) { return i < Bag().Runes().size() ? Bag().Runes()[i] : nullptr; }

  engine::TempFolder folder_;
};

TEST_F(RuneKillTest, ASaleTakesTheRunesAndPaysTheirWorthTogether) {
  Sweep(
      [&] {
        Money().SetCrystal(0);
        Add(0, 0, 0);
        Add(1, 0, 4);
      },
      [&] {
        TapRune(Nth(0));
        Tap("Panels/HeroPanel/Menu/ButtonSell");
        TapRune(Nth(1));
        Tap("Panels/SellPanel/ButtonSell");
      },
      [&](bool done) {
        // The bag decides which state was kept and the crystals must match it. Both runes are
        // worth 44 together: 20 for the first and 20 + 4 levels for the second.
        const bool sold = Bag().NumberBagCurrent() == 0;
        EXPECT_TRUE(!done || sold);
        EXPECT_EQ(Bag().NumberBagCurrent(), sold ? 0 : 2);
        EXPECT_FLOAT_EQ(Money().Crystal(), sold ? 44.0f : 0.0f);
      });
}

TEST_F(RuneKillTest, AComposeTakesItsMaterialsAndItsPriceTogether) {
  Sweep(
      [&] {
        Money().SetCrystal(1000);
        Add(2, 1, 0);
        Add(2, 1, 0);
        Add(2, 1, 0);
      },
      [&] {
        TapRune(Nth(0));
        Tap("Panels/HeroPanel/Menu/ButtonCompose");
        Tap("Panels/ComposePanel/ButtonCompose");
      },
      [&](bool done) {
        // Three runes become one, with its star raised from 1 to 2, for 200 crystals. Any other
        // mix of count, star and balance is a half-written compose.
        const bool composed = Bag().NumberBagCurrent() == 1;
        EXPECT_TRUE(!done || composed);
        EXPECT_EQ(Bag().NumberBagCurrent(), composed ? 1 : 3);
        EXPECT_EQ(Nth(0)->Star, composed ? 2 : 1);
        EXPECT_FLOAT_EQ(Money().Crystal(), composed ? 800.0f : 1000.0f);
      });
}

TEST_F(RuneKillTest, AnEnhanceAttemptIsPaidExactlyWhenItsResultIsKept) {
  // A chance of 100 makes the attempt succeed in every run, so level 2 can only stay or become 3.
  // Each price list has five equal entries, so the rune's star does not matter.
  auto steps = std::make_shared<LocalData::RuneEnhanceList>();
  for (int level = 0; level <= 16; ++level) {
    auto step = std::make_shared<LocalData::RuneEnhanceItemData>();
    step->level = level;
    step->chance = 100;
    step->gemsPrice.assign(5, 10);
    step->crystalsPrice.assign(5, 20);
    steps->push_back(step);
  }
  // All ten kinds share the one list.
  for (int kind = 0; kind < 10; ++kind) Kind(kind)->SetRuneEnhance(steps);
  Sweep(
      [&] {
        Money().SetGem(100);
        Money().SetCrystal(100);
        Add(0, 1, 2);
      },
      [&] {
        TapRune(Nth(0));
        Tap("Panels/HeroPanel/Menu/ButtonEnhance");
        Tap("Panels/EnhancePanel/ButtonEnhance");
        Run(1.5);
      },
      [&](bool done) {
        const bool enhanced = Nth(0)->Level == 3;
        EXPECT_TRUE(!done || enhanced);
        EXPECT_EQ(Nth(0)->Level, enhanced ? 3 : 2);
        EXPECT_FLOAT_EQ(Money().Gem(), enhanced ? 90.0f : 100.0f);
        EXPECT_FLOAT_EQ(Money().Crystal(), enhanced ? 80.0f : 100.0f);
      });
}

TEST_F(RuneKillTest, AnUnequipKeepsTheRuneInTheBagAndItsPriceTogether) {
  Sweep(
      [&] {
        Money().SetGem(100);
        Bag().EquipRune(Add(0, 2, 3), 0, 2);
      },
      [&] {
        Tap("Panels/HeroPanel/Slot2");
        Tap("Panels/HeroPanel/Menu/ButtonUnEquip");
      },
      [&](bool done) {
        // The empty slot tells that the unequip was kept; its price is 20 gems.
        const bool off = Bag().GetHeroRune(0, 2) == nullptr;
        EXPECT_TRUE(!done || off);
        EXPECT_FLOAT_EQ(Money().Gem(), off ? 80.0f : 100.0f);
      });
}

TEST_F(RuneKillTest, AnEquipOverAWornRuneSwapsBothOrNeither) {
  Sweep(
      [&] {
        // Kind 0 is worn in slot 2 of hero 0; kind 1, added second and therefore Nth(1), is to
        // replace it.
        Bag().EquipRune(Add(0, 1, 0), 0, 2);
        Add(1, 1, 0);
      },
      [&] {
        TapRune(Nth(1));
        Tap("Panels/HeroPanel/Menu/ButtonEquip");
        Tap("Panels/HeroPanel/Menu/SlotPicker/PickSlot2");
      },
      [&](bool done) {
        const RuneItemRef worn = Bag().GetHeroRune(0, 2);
        // Old or new, some rune must be in the slot: a state with the first taken off and the
        // second not yet put on must never reach the file.
        ASSERT_NE(worn, nullptr);
        const bool swapped = worn->RuneType() == 1;
        EXPECT_TRUE(!done || swapped);
        ASSERT_EQ(Bag().Runes().size(), 2u);
        // The bag view lists the rune not worn: the replaced one once swapped.
        const auto& unworn = Bag().GetRunes();
        ASSERT_EQ(unworn.size(), 1u);
        EXPECT_EQ(unworn[0]->RuneType(), swapped ? 0 : 1);
        // The runes' own equipped flags must name the same rune as the hero's slot.
        for (const RuneItemRef& rune : Bag().Runes())
          EXPECT_EQ(rune->HasEquip(), rune->RuneType() == (swapped ? 1 : 0)) << "kind " << rune->RuneType();
      });
}

TEST_F(RuneKillTest, ASetBoughtIsKeptWithItsPrice) {
  Sweep([&] { Money().SetGem(1000); },
        [&] {
          Tap("Sets/Tab2/ButtonUnlock");
          AnswerBuy(true);
        },
        [&](bool done) {
          // The set costs 200 gems, so 1000 must become 800 exactly when the set is unlocked.
          const bool bought = Bag().CheckUnlockRuneSet(2);
          EXPECT_TRUE(!done || bought);
          EXPECT_FLOAT_EQ(Money().Gem(), bought ? 800.0f : 1000.0f);
        });
}

TEST_F(RuneKillTest, ABagExpansionKeepsItsSlotsAndItsPriceTogether) {
  float gems = 0;
  Sweep(
      [&] {
        Money().SetGem(1000);
        gems = Money().Gem();
        Bag().SetLimitNumber(40);
      },
      [&] {
        RuneUtils::ExpandRuneBag(nullptr, false);
        AnswerBuy(true);
      },
      [&](bool done) {
        const bool grown = Bag().LimitNumber() > 40;
        EXPECT_TRUE(!done || grown);
        // The price is not fixed here: more slots must go with fewer gems than prepare noted, and
        // 40 slots with an unchanged balance.
        EXPECT_EQ(grown, Money().Gem() < gems) << Bag().LimitNumber() << " slots, " << Money().Gem() << " gems";
      });
}

}  // namespace
