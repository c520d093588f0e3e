/*
 * Drives the hero room's HeroScene by simulated taps and checks the header texts, the profile and
 * the balances that follow. A typical test sets money and heroes, calls Boot() and OpenRoom(),
 * taps a purchase button, settles the question with Answer() and then closes the notices, so that
 * the next tap reaches the room. Two smaller groups call HeroRules and HeroVoices directly,
 * without the scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "HeroRoomWorld.h"
#include "game/battle/flow/HeroUtils.h"
#include "game/config/meta/ShopData.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/ItemKind.h"
#include "game/heroroom/HeroRoomWidgets.h"
#include "game/heroroom/heroes/HeroItemUI.h"
#include "game/heroroom/heroes/HeroRules.h"
#include "game/profile/rewards/RewardUtils.h"
#include "game/profile/runes/RuneItem.h"

namespace {

using HeroRoom::HeroItemUI;

class HeroSceneTest : public HeroRoomWorld {
 protected:
  // Skips empty handles and cells hidden by themselves or by a parent, so null means that the
  // player cannot see the hero now, not that the hero does not exist.
  HeroItemUI* CellOf(int heroId) {
    for (auto& handle : Room().mapHero)
      if (HeroItemUI* cell = handle.Get(); cell && cell->dataId == heroId && cell->gameObject().activeInHierarchy())
        return cell;
    return nullptr;
  }
  // Taps the centre of the cell through the input system and lets a quarter of a second pass. The
  // ASSERT leaves only this helper: the calling test continues after a failure here.
  void TapHero(int heroId) {
    HeroItemUI* cell = CellOf(heroId);
    ASSERT_NE(cell, nullptr) << "hero " << heroId << " is not in view";
    engine_.Service<engine::InputSystem>().Tap(cell->GetComponent<engine::RectTransform>()->worldCenter());
    Run(0.25);
  }
  std::string Exp() { return TextOf("HeroScene", "Header/Exp"); }
  std::string Price() { return TextOf("HeroScene", "Header/ButtonLevelUp/Price"); }
  // The row is keyed by the level being bought: going from level 1 to 2 costs row 2.
  static float RowPrice(int level) {
    return Data::BaseData::Instance().GetLocalData<LocalData::ShopItemData>(LocalDataType::ShopExpHero, level)->price;
  }
  // The old screen gets half a second to close before the new one is added with the data under
  // test. The default is an empty std::any.
  void Reopen(std::any data = {}) {
    Stack().Close(true);
    Run(0.5);
    Stack().AddScreen("HeroScene", std::move(data));
    Run(0.5);
  }
};

TEST_F(HeroSceneTest, UnlockThenLevelAtHalfProgressByTaps) {
  Money().SetGem(1000);
  Boot();
  OpenRoom();
  EXPECT_EQ(CellOf(1), nullptr) << "the summoned hero is never listed";
  TapHero(2);
  EXPECT_EQ(Room().heroId, 2);
  EXPECT_TRUE(Shown("HeroScene", "Header/ButtonUnlock"));
  EXPECT_FALSE(Shown("HeroScene", "Header/ButtonLevelUp"));
  EXPECT_EQ(TextOf("HeroScene", "Header/ButtonUnlock/Price"), "300");

  Tap("HeroScene", "Header/ButtonUnlock");
  Answer(true);
  EXPECT_TRUE(Hero(2).IsUnlocked());
  EXPECT_EQ(Money().Gem(), 700);
  EXPECT_EQ(hooks_.calls, std::vector<std::string>{"unlock 2 300"});
  CloseNotices();

  // Half way through level 1: half the row price of level 2, halves to even.
  SetHero(2, 1, 16);
  // Selecting again after SetHero draws the header from the new level and experience.
  Room().Select(2);
  EXPECT_EQ(Exp(), "16/32");
  // With 16 of 32 gained, half of the price is left to pay. In the default rounding mode nearbyint
  // turns 62.5 into 62, where std::round would give 63.
  const int half = static_cast<int>(std::nearbyint(RowPrice(2) * 0.5f));
  EXPECT_EQ(Price(), std::to_string(half));
  Tap("HeroScene", "Header/ButtonLevelUp");
  Answer(true);
  EXPECT_EQ(Hero(2).Level, 2);
  // Exp is a running total, not a count within the level: 32 ends level 1 and starts level 2, so
  // the bar shows 32 - 32 = 0 of 130.
  EXPECT_EQ(Hero(2).Exp, 32) << "the new level's bar starts empty";
  EXPECT_EQ(Exp(), "0/130");
  EXPECT_EQ(Money().Gem(), 700 - half);
  EXPECT_EQ(Hero(2).GetPointSkill(), 1);
}

TEST_F(HeroSceneTest, HeaderShowsProgressPriceAndLimit) {
  const float full = RowPrice(2);
  // Level 2 with 3 experience lies below its start at 32, so the bar must stop at 0 and not show
  // -29. Level 0 has a span of 0, where a plain division gives NaN. The limit case leaves exp_text
  // empty because the loop works out that text from the experience table.
  const struct {
    const char* name;
    int level;
    float exp;
    std::string exp_text;
    bool button, sign;
    float fill;
  } cases[] = {
      {"start of level 1", 1, 0, "0/32", true, false, 0},
      {"half of level 1", 1, 16, "16/32", true, false, 0.5f},
      {"below the level's start", 2, 3, "0/130", true, false, 0},
      {"level 0", 0, 0, "0/0", true, false, 0},
      {"at the limit", 12, 0, "", false, true, 1},
  };
  Boot();
  OpenRoom();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetHero(0, c.level, c.exp);
    Room().Select(0);
    if (c.level >= 12) {
      // Level 12 has no next level, so the bar shows its own span as full, the same number on both
      // sides, although the stored experience is 0.
      const float span = HeroUtils::GetExpHeroUpLevel(12) - HeroUtils::GetExpHeroUpLevel(11);
      EXPECT_EQ(Exp(), Room().lbExpHero->text());
      EXPECT_EQ(Exp(), HeroRoom::Widgets::Number(span) + "/" + HeroRoom::Widgets::Number(span));
    } else {
      EXPECT_EQ(Exp(), c.exp_text);
    }
    EXPECT_FLOAT_EQ(Room().imgExpHero->fillAmount(), c.fill);
    EXPECT_FALSE(std::isnan(Room().imgExpHero->fillAmount()));
    EXPECT_EQ(Shown("HeroScene", "Header/ButtonLevelUp"), c.button);
    EXPECT_EQ(Shown("HeroScene", "Header/MaxLevel"), c.sign);
  }
  // Without the stop at 0, progress of -29/130 would raise the price to 159/130 of the row.
  SetHero(0, 2, 3);
  Room().Select(0);
  EXPECT_EQ(Room().levelUpPrice, static_cast<int>(RowPrice(3))) << "below the level's start: the full price";
  SetHero(0, 0, 0);
  Room().Select(0);
  EXPECT_EQ(Room().levelUpPrice, static_cast<int>(RowPrice(1))) << "a span of 0: the full price";
  (void)full;

  // A boxed id is clamped to the heroes the configuration knows; a text keeps the choice.
  Reopen(std::any(99));
  EXPECT_EQ(Room().heroId, 9);
  // The text is "3" and the hero stays 9, so a string is not parsed into an id.
  Reopen(std::any(std::string("3")));
  EXPECT_EQ(Room().heroId, 9);
}

TEST_F(HeroSceneTest, PriceIsTestedInTheRowsOwnCurrency) {
  // A row priced in crystals: enough gems, too few crystals.
  auto row = Data::BaseData::Instance().GetLocalData<LocalData::ShopItemData>(LocalDataType::ShopExpHero, 2);
  // The row is reached through a pointer into the loaded table, so this changes the currency the
  // room finds there.
  row->itemBuyType = static_cast<int>(ItemType::Crystal);
  Money().SetGem(1000);
  Money().SetCrystal(5);
  SetHero(0, 1, 0);
  Boot();
  OpenRoom();
  Room().Select(0);
  // The refusal below proves something only if 5 crystals are too few for this price.
  ASSERT_GT(Room().levelUpPrice, 5);
  Tap("HeroScene", "Header/ButtonLevelUp");
  Answer(true);
  EXPECT_EQ(Hero(0).Level, 1);
  EXPECT_EQ(Money().Crystal(), 5) << "never below 0";
  EXPECT_EQ(Money().Gem(), 1000);
  EXPECT_TRUE(Stack().IsSceneActive("RequirePopupScene")) << "the crystal shop is offered";
  CloseNotices();
  Money().SetCrystal(1000);
  Tap("HeroScene", "Header/ButtonLevelUp");
  Answer(true);
  EXPECT_EQ(Hero(0).Level, 2);
  EXPECT_EQ(Money().Crystal(), 1000 - static_cast<float>(std::nearbyint(row->price)));
  EXPECT_EQ(Money().Gem(), 1000);
}

TEST_F(HeroSceneTest, DoubleTapsAndLateAnswersChargeOnlyWhatIsGiven) {
  Money().SetGem(5000);
  // The total that completes level 10 is the start of level 11, so the full price is due and one
  // purchase reaches the limit of 12.
  SetHero(0, 11, HeroUtils::GetExpHeroUpLevel(10));
  SetHero(2, 1, 0, false);
  Boot();
  OpenRoom();
  Room().Select(0);
  // Two taps in one frame ask once and buy one level.
  Tap("HeroScene", "Header/ButtonLevelUp", 2);
  Answer(true);
  EXPECT_EQ(Hero(0).Level, 12);
  // The balance after the single paid level is the baseline for every later check that nothing
  // more was charged.
  const float afterOne = Money().Gem();
  EXPECT_EQ(hooks_.calls.size(), 1u);
  CloseNotices();

  // A question answered after the hero reached its top level elsewhere: nothing charged.
  SetHero(0, 11, HeroUtils::GetExpHeroUpLevel(10));
  Room().Select(0);
  Tap("HeroScene", "Header/ButtonLevelUp");
  // The level changes while the question is open, so the purchase has to test the limit again when
  // the answer comes, not only when the button is tapped.
  Hero(0).Level = 12;
  Answer(true);
  EXPECT_EQ(Hero(0).Level, 12);
  EXPECT_EQ(Money().Gem(), afterOne);
  CloseNotices();

  // The unlock: a double tap and an answer after the hero was owned pay once at most.
  TapHero(2);
  Tap("HeroScene", "Header/ButtonUnlock", 2);
  Hero(2).Unlock = 1;
  Answer(true);
  EXPECT_EQ(Money().Gem(), afterOne);
  CloseNotices();
  Hero(2).Unlock = 0;
  Room().Select(2);
  Tap("HeroScene", "Header/ButtonUnlock", 2);
  Answer(true);
  EXPECT_EQ(Money().Gem(), afterOne - 300);
  EXPECT_FALSE(Stack().IsSceneActive("RequirePopupScene")) << "one question only";
}

TEST_F(HeroSceneTest, TheLastLevelOpensTheLevelUpPopupWhenTheRatingAgrees) {
  Money().SetGem(5000);
  Boot();
  OpenRoom();
  for (bool due : {false, true}) {
    SCOPED_TRACE(due);
    // The same purchase runs with both answers of the rating hook; only the popup may differ,
    // never the level gained.
    hooks_.ratingDue = due;
    SetHero(0, 11, HeroUtils::GetExpHeroUpLevel(10));
    Room().Select(0);
    Tap("HeroScene", "Header/ButtonLevelUp");
    Answer(true);
    EXPECT_EQ(Hero(0).Level, 12);
    EXPECT_EQ(Stack().IsSceneActive("HeroLevelUpScene"), due);
    CloseNotices();
  }
}

// A result of -1 puts the first rune ahead. Higher star wins before level is looked at (star 3
// level 0 beats star 2 level 9), then higher level, then the higher kind. A null rune goes behind
// a real one.
TEST(HeroRulesTest, StoredRuneOrderIsStarThenLevelThenKind) {
  const HeroRoom::HeroRules& rules = HeroRoom::HeroRules::Instance();
  auto rune = [](int kind, int star, int level) {
    Data::RuneItem r;
    r.Id = kind;
    r.Star = star;
    r.Level = level;
    return r;
  };
  const struct {
    Data::RuneItem a, b;
    int expected;
  } cases[] = {
      {rune(0, 3, 0), rune(9, 2, 9), -1},
      {rune(0, 3, 5), rune(9, 3, 4), -1},
      {rune(2, 3, 5), rune(1, 3, 5), -1},
      {rune(1, 3, 5), rune(2, 3, 5), 1},
      {rune(1, 3, 5), rune(1, 3, 5), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(rules.RuneSortInData(&c.a, &c.b), c.expected);
  EXPECT_EQ(rules.RuneSortInData(nullptr, &cases[0].a), 1);
  EXPECT_EQ(rules.GetExpHeroUpLevel(9), 20000);
}

}  // namespace

namespace {

class HeroVoicesTest : public HeroRoomWorld {};

TEST_F(HeroVoicesTest, EachHeroHasItsClipsAndAnUnknownIdTheFirstHeros) {
  HeroRoom::HeroVoices voices;
  voices.Load(engine_);
  EXPECT_EQ(voices.heroVoice.size(), 10u) << "one list per hero";
  const auto a = std::make_shared<engine::AudioClip>(), b = std::make_shared<engine::AudioClip>();
  const auto other = std::make_shared<engine::AudioClip>();
  // Known clips replace the loaded ones so that results can be compared by pointer. Hero 1 has one
  // clip and is predictable; the fallback list has two, so either is right. Id 2 is the first past
  // the end.
  voices.heroVoice.assign(2, {});
  voices.heroVoice[0].voices = {a, b};
  voices.heroVoice[1].voices = {other};
  EXPECT_EQ(voices.GetRandomVoice(1), other);
  for (int id : {-1, 2, 99}) {
    const engine::AudioClipRef clip = voices.GetRandomVoice(id);
    EXPECT_TRUE(clip == a || clip == b) << id;
  }
  EXPECT_EQ(HeroRoom::HeroVoice{}.GetRandomVoice(), nullptr) << "no clips: silent";
}

}  // namespace
