// The rune prompt through the real rune screen by taps, with the real rating
// service: an enhance to the top level opens the level-up popup with the
// rune panel, a lower level does not; Later and a close by the back key each
// zero only the rune count.
#include <gtest/gtest.h>

#include "game/heroroom/levelup/LevelUpScene.h"
#include "game/heroroom/runes/RuneScreenWorld.h"
#include "game/quests/events/EventRecords.h"
#include "game/social/rating/RatingController.h"
#include "game/social/rating/RatingService.h"
#include "game/social/rewards/SocialScreens.h"

namespace {

class RuneRatingTest : public RuneScreenWorld {
 protected:
  static constexpr const char* kPopup = HeroRoom::LevelUpScene::kName;

  RuneRatingTest() {
    ProfileHooks::events = &events_;
    Data::BaseUser::ResetInstance();
    Load();
    RatingService::Reset();
    SocialScreens::Install(engine_);
    // Every enhance of kind 0 succeeds, for 10 gems.
    auto steps = std::make_shared<LocalData::RuneEnhanceList>();
    for (int level = 0; level <= 16; ++level) {
      auto step = std::make_shared<LocalData::RuneEnhanceItemData>();
      step->level = level;
      step->chance = 100;
      step->gemsPrice.assign(5, 10);
      step->crystalsPrice.assign(5, 0);
      steps->push_back(step);
    }
    Kind(0)->SetRuneEnhance(steps);
    Money().SetGem(1000);
  }
  ~RuneRatingTest() override {
    SocialScreens::Uninstall();
    RatingService::Reset();
    ProfileHooks::events = nullptr;
  }
  RatingService& Service() { return RatingService::Instance(); }
  void Enhance() {
    Tap("Panels/EnhancePanel/ButtonEnhance");
    Run(0.5);
  }
  bool PopupShown() { return Stack().IsSceneActive(kPopup); }
  bool PanelShown(const char* holder) { return HeroRoomWorld::Shown(kPopup, std::string(holder) + "/RatingPanel"); }

  Data::GameEventDataFactory events_;
};

TEST_F(RuneRatingTest, TheTopEnhanceLevelAsksOnTheLevelUpPopupAndLaterOrTheBackKeyZeroOnlyTheRuneCount) {
  Data::RuneItemRef rune = Add(0, 1, 13);
  Open();
  Service().Init();
  Service().victoryCount = 4;  // another trigger due, untouched by the rune panel
  TapRune(rune);
  Tap("Panels/HeroPanel/Menu/ButtonEnhance");
  ASSERT_TRUE(Shown("Panels/EnhancePanel"));
  Enhance();
  ASSERT_EQ(rune->Level, 14);
  EXPECT_EQ(Service().runeEnhanceLevel, 14) << "the screen's own rune counted";
  EXPECT_FALSE(PopupShown()) << "below the top level";
  Enhance();
  ASSERT_EQ(rune->Level, 15);
  ASSERT_TRUE(RunUntil([this] { return PopupShown(); }));
  Run(0.3);
  EXPECT_TRUE(PanelShown("RatingPromptRune"));
  EXPECT_FALSE(PanelShown("RatingPromptHero"));
  HeroRoomWorld::Tap(kPopup, "RatingPromptRune/RatingPanel/Panel/ButtonLater");
  EXPECT_FALSE(PanelShown("RatingPromptRune"));
  EXPECT_EQ(Service().runeEnhanceLevel, 0);
  EXPECT_EQ(Service().victoryCount, 4);
  EXPECT_TRUE(RatingService::IsCanRate());
  HeroRoomWorld::Tap(kPopup, "Panel/ButtonOk");
  EXPECT_FALSE(PopupShown());

  // A second rune to the top, and the popup closed by the back key with the question unanswered.
  Data::RuneItemRef second = Add(0, 1, 14);
  Refill();
  TapRune(second);
  Tap("Panels/HeroPanel/Menu/ButtonEnhance");
  Enhance();
  ASSERT_EQ(second->Level, 15);
  ASSERT_TRUE(RunUntil([this] { return PopupShown(); }));
  Run(0.3);
  ASSERT_TRUE(PanelShown("RatingPromptRune"));
  EXPECT_EQ(Service().runeEnhanceLevel, 15);
  Stack().SetCanKeyBack(true);  // as the real boot leaves it once its loading is hidden
  engine_.Service<engine::InputSystem>().PressBack();
  EXPECT_TRUE(RunUntil([this] { return !PopupShown(); }));
  EXPECT_EQ(Service().runeEnhanceLevel, 0);
  EXPECT_EQ(Service().victoryCount, 4);
}

}  // namespace
