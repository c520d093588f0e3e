// The result popup by taps on its real widgets: the star layout per
// difficulty, the gem count on battle time and the freeze after it, the video
// bonus against every ad answer, the hero-trial buttons, the reports, a popup
// opened without a result, and leaving once.
#include <gtest/gtest.h>

#include <memory>

#include "ScreenWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/ui/FBX_Effect.h"
#include "game/battle/ui/RewardPopupScene.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "support/battle/FakeProfile.h"

namespace {

using Gameplay::GameMode;
using Gameplay::RewardGamePlayData;
using Gameplay::RewardPopupScene;

// Opens the result popup with a hand-made record and follows it through its animation, gem count,
// video offer and exit. Open passes the record as a std::any holding a shared pointer, and the
// victory or defeat side shows at once. The gem count, the time freeze and the video offer come
// only at a later moment of the animation, so tests of these call UntilGemMoment first. Effects
// are read from the widgets and from what the stack, ads, session and analytics objects recorded.
class RewardPopupTest : public ScreenWorld {
 protected:
  RewardPopupScene* Open(bool victory, int stars, int gem, int previousStar = 0) {
    auto record = std::make_shared<RewardGamePlayData>();
    record->isVictory = victory;
    record->numberStar = stars;
    record->gem = gem;
    record->mapId = 0;
    record->previousStar = previousStar;
    stack.PopUp(RewardPopupScene::kName, std::any(record));
    return Popup();
  }
  // Looks the popup up at each call, so it gives null once the popup has closed.
  RewardPopupScene* Popup() { return stack.Popup<RewardPopupScene>(RewardPopupScene::kName); }
  std::string GemText() { return Popup()->lbGem->text(); }
  // Runs until the gem moment of the panel's animation has come.
  void UntilGemMoment() {
    // Stops after 200 frames, so an animation that misses the moment fails the assertion below
    // instead of looping forever.
    for (int i = 0; i < 200 && !Popup()->GemGo->activeSelf(); ++i) Frames(1);
    ASSERT_TRUE(Popup()->GemGo->activeSelf());
  }
  bool BonusShown() { return Popup()->GemBonusGo->activeSelf(); }
};

TEST_F(RewardPopupTest, StarsAreLaidOutPerDifficulty) {
  const struct {
    int stars, shown, star, background;
    bool fake;
  } cases[] = {{1, 1, 0, 0, false}, {2, 2, 0, 0, false}, {3, 3, 0, 0, false}, {4, 1, 1, 0, true}, {5, 2, 1, 0, true},
               {6, 3, 1, 0, true},  {7, 1, 2, 1, true},  {8, 2, 2, 1, true},  {9, 3, 2, 1, true}};
  for (const auto& c : cases) {
    RewardPopupScene* popup = Open(true, c.stars, 0);
    ASSERT_NE(popup, nullptr);
    int shown = 0;
    for (size_t k = 0; k < popup->listStar.size(); ++k) {
      const bool on = popup->listStar[k]->gameObject().activeSelf();
      shown += on ? 1 : 0;
      // With 5 stars, c.shown is 2: the first two stars are on and the third is off. The pictures
      // checked below are set on the hidden stars too.
      EXPECT_EQ(on, static_cast<int>(k) < c.shown) << c.stars;
      EXPECT_EQ(popup->listStar[k]->spritePath(), popup->listSpriteStar[static_cast<size_t>(c.star)]) << c.stars;
      EXPECT_EQ(popup->listStarBg[k]->spritePath(), popup->listSpriteStar[static_cast<size_t>(c.background)]);
    }
    EXPECT_EQ(shown, c.shown) << c.stars;
    EXPECT_EQ(popup->starFakeGo->activeSelf(), c.fake) << c.stars;
    EXPECT_TRUE(popup->myAnimVictory->activeSelf());
    EXPECT_FALSE(popup->myAnimLose->activeSelf());
    // Closes this popup and lets a frame pass before the next case opens its own.
    stack.Close();
    Frames(1);
  }
}

TEST_F(RewardPopupTest, ThePanelsAnimationPlaysTheShownStarsAndTheSparkles) {
  RewardPopupScene* popup = Open(true, 5, 0);  // two nightmare stars
  std::vector<int> effects;
  // Takes the place of the spawner and notes only which template each effect asks for.
  popup->effectVictory->playEffect = [&](int index, engine::Vec3) { effects.push_back(index); };
  UntilGemMoment();
  // Template 1 is the sparkle, played three times; template 0 is the burst, played once for each
  // of the two stars shown.
  EXPECT_EQ(effects, (std::vector<int>{1, 1, 1, 0, 0}));
}

TEST_F(RewardPopupTest, ThePopupsOwnSpawnerShowsTheStarBurstsAndSparkles) {
  RewardPopupScene* popup = Open(true, 2, 0);
  std::vector<Gameplay::FBX_Effect*> spawners;
  popup->gameObject().GetComponentsInChildren<Gameplay::FBX_Effect>(spawners, true);
  ASSERT_EQ(spawners.size(), 1u);
  UntilGemMoment();
  // Three sparkles and the two shown stars' bursts, each a copy of the spawner's template.
  EXPECT_EQ(spawners[0]->onScreenParticles().size(), 5u);
}

TEST_F(RewardPopupTest, GemsAreCountedAtATenthOfASecondThenTimeStands) {
  const struct {
    int gem;
    std::vector<std::string> texts;
  } cases[] = {{7, {"+0", "+0", "+0", "+0", "+0", "+0", "+0", "+0", "+0", "+0", "+7"}},
               {150, {"+0", "+15", "+30", "+45", "+60", "+75", "+90", "+105", "+120", "+135", "+150"}}};
  for (const auto& c : cases) {
    // The case before ended with time stopped, and the count runs on that time.
    engine().time().SetTimeScale(1);
    Open(true, 3, c.gem);
    // The full amount stands there until the gem moment starts the count from "+0".
    EXPECT_EQ(GemText(), "+" + std::to_string(c.gem));  // before the count
    UntilGemMoment();
    // The text at the gem moment and the ten read after each 0.1 s make up the eleven texts.
    std::vector<std::string> seen{GemText()};
    for (int step = 0; step < 10; ++step) {
      // Checked before each step, so time must still be running until the last text is due.
      EXPECT_FLOAT_EQ(TimeScale(), 1) << c.gem;  // the battle runs on behind the count
      Seconds(0.1);
      seen.push_back(GemText());
    }
    EXPECT_EQ(seen, c.texts);
    EXPECT_FLOAT_EQ(TimeScale(), 0);
    EXPECT_TRUE(BonusShown());
    stack.Close();
    Frames(1);
  }
}

TEST_F(RewardPopupTest, ADefeatWithoutGemsFreezesAtOnceAndOffersNoVideo) {
  Open(false, 0, 0);
  EXPECT_TRUE(Popup()->myAnimLose->activeSelf());
  EXPECT_FALSE(Popup()->myAnimVictory->activeSelf());
  UntilGemMoment();
  EXPECT_EQ(GemText(), "+0");
  // With no gems the count is the single text "+0", so time stops in the same moment, without the
  // second that a real count takes.
  EXPECT_FLOAT_EQ(TimeScale(), 0);
  EXPECT_FALSE(BonusShown());
}

TEST_F(RewardPopupTest, TheVideoBonusPaysOnceWhateverTheAdsAnswer) {
  Open(true, 3, 12);
  UntilGemMoment();
  ASSERT_TRUE(BonusShown());
  const struct {
    int result;
    const char* notice;  // or none
  } refusals[] = {{0, "popup/no_video"}, {1, "popup/skip_video"}, {9, nullptr}};
  for (const auto& r : refusals) {
    // Cleared so that the count below sees only the notice for this answer.
    stack.calls.clear();
    Press("ButtonVideoBonus");
    Press("ButtonVideoBonus");  // waiting for the answer: not pressable
    // Two presses leave one request waiting, since the first makes the button wait for its answer.
    EXPECT_EQ(ads.pending.size(), 1u) << r.result;
    ads.Answer(r.result);
    // An unknown answer has no notice, so a name that nothing records is counted and must give 0.
    EXPECT_EQ(stack.Count(r.notice ? "Notice " + LocalizeUtils::GetText(r.notice) : "none"), r.notice ? 1 : 0);
    EXPECT_TRUE(Popup()->bonusButton->interactable()) << r.result;
    EXPECT_TRUE(BonusShown());
  }
  EXPECT_EQ(ads.shown, 3);
  // None of the three refused videos has paid any gems.
  EXPECT_TRUE(session.log.empty());

  Press("ButtonVideoBonus");
  ads.Answer(2);
  // The bonus equals the gems of the result itself, here 12, paid once more.
  EXPECT_EQ(session.log, std::vector<std::string>{"gems 12"});
  EXPECT_EQ(stack.Count("PopUp RewardGiftPopupScene"), 1);
  EXPECT_FALSE(BonusShown());
  // A late second "finished" pays nothing more.
  Popup()->OnClickRewardVideoBtn();
  // The bonus is hidden by now, so the handler above was called directly; neither it nor this
  // answer may add to the log.
  ads.Answer(2);
  EXPECT_EQ(session.log.size(), 1u);
}

TEST_F(RewardPopupTest, NoReadyVideoShowsNoBonus) {
  ads.ready = false;
  // Three stars and 12 gems would bring the offer, so only the missing video keeps it hidden.
  Open(true, 3, 12);
  UntilGemMoment();
  EXPECT_FALSE(BonusShown());
}

TEST_F(RewardPopupTest, AHeroTrialVictoryGreysReplayAndLeavesWithTheTrialGifts) {
  // The mode is static and is not part of the record, so it is set before the popup opens.
  Gameplay::StartGameData::SetSelectedMode(GameMode::HERO_TRIAL);
  Open(true, 3, 0);
  EXPECT_FALSE(Popup()->startBtn->interactable());
  Press("ButtonContinue");
  EXPECT_EQ(Popup(), nullptr);
  // In a hero trial Continue leads home, while in a campaign it leads to the world map.
  EXPECT_EQ(stack.Count("GoHome"), 1);
  EXPECT_EQ(stack.Count("Screen WorldMap"), 0);

  Gameplay::StartGameData::SetSelectedMode(GameMode::CAMPAIGN);
  Open(false, 0, 0);
  EXPECT_TRUE(Popup()->startBtn->interactable());
}

TEST_F(RewardPopupTest, LeavingRestoresTimeAndAnswersOnce) {
  Open(true, 2, 0);
  UntilGemMoment();
  ASSERT_FLOAT_EQ(TimeScale(), 0);
  Popup()->OnClickBtn(static_cast<int>(Gameplay::PopupCallbackType::Continue));
  Popup();
  // Time was stopped at the gem moment, and leaving must start it again, or the next screen would
  // inherit the stop.
  EXPECT_FLOAT_EQ(TimeScale(), 1);
  EXPECT_EQ(stack.Count("Screen WorldMap"), 1);
  EXPECT_EQ(stack.Count("Close"), 1);
}

TEST_F(RewardPopupTest, ADoubleTapLeavesOnce) {
  RewardPopupScene* popup = Open(true, 2, 0);
  popup->OnClickBtn(static_cast<int>(Gameplay::PopupCallbackType::Replay));
  // No frame runs between the two calls, so the popup itself has to remember that it has answered.
  popup->OnClickBtn(static_cast<int>(Gameplay::PopupCallbackType::Replay));
  EXPECT_EQ(stack.Count("Reset"), 1);
}

TEST_F(RewardPopupTest, WithoutAResultThePopupIsEmptyAndStillLeaves) {
  // An int in place of the record cannot be cast to a result, so the popup has nothing to show.
  stack.PopUp(RewardPopupScene::kName, std::any(42));
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(GemText(), "+0");
  EXPECT_FALSE(Popup()->myAnimVictory->activeSelf());
  EXPECT_GE(CountLines(engine::LogLevel::Error, "without a result"), 1);
  Press("ButtonQuit");
  EXPECT_EQ(stack.Count("GoHome"), 1);
}

TEST_F(RewardPopupTest, ResultsAreReportedAndFailedPlaysCounted) {
  battle_fakes::FakeProfile profile;
  // A first normal victory of map 0 also completes the tutorial.
  session.failed[0] = 2;
  Open(true, 3, 5, 0);
  // Map 0 with no earlier stars earns all three lines; the later victory below, with 3 earlier
  // stars, earns only the first.
  EXPECT_EQ(analytics.lines, (std::vector<std::string>{"complete 0 0 0 5", "tutorial", "first 0 3 normal"}));
  // The victory wipes out the two failed plays entered before it.
  EXPECT_EQ(session.failed[0], 0);
  stack.Close();

  // A later victory is no first one; a defeat on a map without stars counts as failed.
  analytics.lines.clear();
  Open(true, 3, 5, 3);
  EXPECT_EQ(analytics.lines, std::vector<std::string>{"complete 0 0 0 5"});
  stack.Close();
  analytics.lines.clear();
  Open(false, 0, 0, 0);
  EXPECT_EQ(analytics.lines, std::vector<std::string>{"fail 0 0 0"});
  // A defeat on normal with no earlier stars counts, so the number goes from 0 to 1.
  EXPECT_EQ(session.failed[0], 1);
}

}  // namespace
