// The rate-the-app triggers counted from the event bus, the saved answer
// (Yes for good, No for a day), and the prompt panel used by taps: its
// delay, Later and an unanswered close, the video panel's one showing, and
// the hooks the hero room, the video gifts and the world map are given.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "game/battle/state/RewardGamePlayData.h"
#include "game/config/meta/ShopData.h"
#include "game/foundation/events/EventDispatcher.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/heroroom/hooks/HeroRoomHooks.h"
#include "game/profile/ProfileTestSupport.h"
#include "game/profile/runes/RuneItem.h"
#include "game/profile/sections/Info.h"
#include "game/quests/events/EventRecords.h"
#include "game/shop/hooks/ShopHooks.h"
#include "game/social/rating/RatingController.h"
#include "game/social/rating/RatingService.h"
#include "game/social/rewards/SocialScreens.h"
#include "game/social/tournament/records/TournamentRecords.h"
#include "game/worldmap/hooks/WorldMapHooks.h"

namespace {

// Posts game events to the dispatcher, lets the rating service turn them into counters, and checks
// that a panel built on a canvas shows when its own trigger is due. Answers are given as taps on
// the panel's buttons, and a close as switching its object off. The service is one shared instance
// that outlives a test, so it is reset on both sides of each. The level limits and the dispatcher
// are set up before Init and the first Post. Two clocks are in play: frames run the panel's delay,
// Advance moves the time of day that the wait after a No is measured on.
class RatingTest : public ProfileTest {
 protected:
  RatingTest() {
    ProfileServices::Install();
    ProfileHooks::events = &factory_;
    RatingService::Reset();
    build_.LimitMaxLevelHero = 30;
    build_.LimitMaxEnhanceRune = 15;
    engine::GameObject& holder = engine_.CreateObject("Managers");
    holder.AddComponent<EventDispatcher>();
    holder.AddComponent<Invoke::InvokeCallbackUtils>();
    Load();
    Frame();
  }
  ~RatingTest() override { RatingService::Reset(); }
  void Frame(double dt = 1.0 / 60) { engine_.Step(dt); }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number
    // loses none: 0.9 s gives 54 frames, 0.25 s gives 15.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Frame();
  }
  // A std::any gives its value back only as the exact type put in, so callers must wrap the very
  // type the game posts, such as a shared pointer for a rune but a plain value for a hero.
  static void Post(EventID id, const std::any& param) {
    EventDispatcher::Instance->PostEvent(EventDispatcher::Instance, id, param);
  }
  static void Battle(bool won) {
    Gameplay::RewardGamePlayData result;
    result.isVictory = won;
    Post(EventID::FINISH_CAMPAIGN, std::any(result));
  }
  static RatingService& Service() { return RatingService::Instance(); }
  static Data::GameEventData& Events() { return *Data::Events(); }

  // A screen holding a panel of the kind, shown at once.
  RatingController& Panel(RatingType type, float delay) {
    engine::Canvas& canvas = engine::CreateCanvas(engine_, "Screen");
    canvas_ = &canvas.gameObject();
    // One frame is enough for a panel with no delay to appear; a delayed one has used up 1/60 s of
    // its wait by the time this returns.
    RatingController& panel = RatingController::Build(canvas.gameObject(), type, delay);
    Frame();
    return panel;
  }
  // Asks about the whole hierarchy, so a panel left on under a switched-off screen counts as not
  // shown.
  bool Shown(const RatingController& panel) const { return panel.go && panel.go->activeInHierarchy(); }
  void Tap(RatingController& panel, const char* button) {
    engine::GameObject* target = panel.go->Find(std::string("Panel/") + button);
    ASSERT_NE(target, nullptr);
    // The tap below goes to a screen position and not to the button itself, so a hidden button has
    // to be caught here. A failed ASSERT leaves only this helper; the test goes on.
    ASSERT_TRUE(target->activeInHierarchy());
    engine_.Service<engine::InputSystem>().Tap(target->GetComponent<engine::RectTransform>()->worldCenter());
    Run(0.25);
  }

  // ProfileHooks::events points at this member, so it has to live as long as the profile is in
  // use.
  Data::GameEventDataFactory factory_;
  engine::GameObject* canvas_ = nullptr;
};

TEST_F(RatingTest, EachTriggerIsDueAtItsCountAndOtherParametersAreIgnored) {
  Service().Init();
  EXPECT_EQ(Service().NUMBER_LEVEL_HERO, 30);
  EXPECT_EQ(Service().NUMBER_LEVEL_RUNE_ENHANCE, 15);
  // The count runs 1, 2, 3, 0, 1, 2, 3: the defeat zeroes it, and six wins in total are not
  // enough. The next win makes it 4, which is due.
  for (bool won : {true, true, true, false, true, true, true}) Battle(won);
  EXPECT_FALSE(Service().CheckShowPopup(RatingType::VICTORY)) << "three, a defeat, three";
  Battle(true);
  EXPECT_TRUE(Service().CheckShowPopup(RatingType::VICTORY)) << "a fourth in a row";

  Post(EventID::REWARD_VIDEO, std::any(RewardVideoType::WorldMapReward1));
  EXPECT_FALSE(Service().CheckShowPopup(RatingType::REWARD_VIDEO));
  // The value posted decides, not how many events came: this is the second event here, yet it
  // stands for the third gift.
  Post(EventID::REWARD_VIDEO, std::any(RewardVideoType::WorldMapReward2));
  EXPECT_TRUE(Service().CheckShowPopup(RatingType::REWARD_VIDEO)) << "the day's third";

  // The rune screen posts the bag's shared rune.
  auto rune = std::make_shared<Data::RuneItem>();
  rune->Level = 14;
  Post(EventID::RUNE_ENHANCE, std::any(rune));
  EXPECT_FALSE(Service().CheckShowPopup(RatingType::RUNE_ENHANCE));
  // The same object is changed and posted again, as the event carries a pointer to it. The hero
  // below is copied into its event instead, so a change of level needs a new post to be seen.
  rune->Level = 15;
  Post(EventID::RUNE_ENHANCE, std::any(rune));
  EXPECT_TRUE(Service().CheckShowPopup(RatingType::RUNE_ENHANCE)) << "the top enhance level";

  Data::HeroItem hero(0, 0);
  hero.Level = 29;
  Post(EventID::HERO_LEVEL_UP, std::any(hero));
  EXPECT_FALSE(Service().CheckShowPopup(RatingType::HERO_UP_LEVEL));
  hero.Level = 30;
  Post(EventID::HERO_LEVEL_UP, std::any(hero));
  EXPECT_TRUE(Service().CheckShowPopup(RatingType::HERO_UP_LEVEL));

  Tournament::GamePlayData result;
  // Wave 19 and wave 20 sit on either side of the limit, which the service holds itself; the
  // fixture sets none for tournaments.
  result.SetWave(19);
  Post(EventID::TOURNAMENT_RESULT, std::any(result));
  EXPECT_FALSE(Service().CheckShowPopup(RatingType::TOURNAMENT_RESULT));
  result.SetWave(20);
  Post(EventID::TOURNAMENT_RESULT, std::any(result));
  EXPECT_TRUE(Service().CheckShowPopup(RatingType::TOURNAMENT_RESULT));

  // Parameters of another type change nothing.
  Service().ResetEvent(RatingType::VICTORY);
  // Both counters start from zero here, so a stray event that was counted would show up in the
  // checks below.
  Service().ResetEvent(RatingType::TOURNAMENT_RESULT);
  for (EventID id : {EventID::FINISH_CAMPAIGN, EventID::REWARD_VIDEO, EventID::RUNE_ENHANCE, EventID::HERO_LEVEL_UP,
                     EventID::TOURNAMENT_RESULT})
    Post(id, std::any(std::string("other")));
  EXPECT_EQ(Service().victoryCount, 0);
  EXPECT_EQ(Service().tournamentNumberWave, 0);
  Service().Init();  // again: still one listener each
  Battle(true);
  // Had the second Init added another listener, this one win would have counted as 2.
  EXPECT_EQ(Service().victoryCount, 1);
}

TEST_F(RatingTest, NoWaitsADayAndYesIsForGoodAlsoAfterARestart) {
  Service().Init();
  for (int i = 0; i < 4; ++i) Battle(true);
  RatingController& panel = Panel(RatingType::VICTORY, 0);
  ASSERT_TRUE(Shown(panel));
  Tap(panel, "ButtonNo");  // at 10:00
  EXPECT_FALSE(Shown(panel));
  EXPECT_FALSE(RatingService::IsCanRate());
  // The wait is 86400 seconds from the answer and its end is included: one second short still
  // refuses, the exact second allows.
  Advance(86400 - 1);
  EXPECT_FALSE(RatingService::IsCanRate()) << "09:59:59 the next day";
  Advance(1);
  EXPECT_TRUE(RatingService::IsCanRate()) << "10:00 the next day";
  // No leaves the count at 4, unlike Later, so the prompt is due again without another win.
  EXPECT_TRUE(Service().CheckShowPopup(RatingType::VICTORY)) << "the same counters show it again";
  // Makes the panel check again; with a delay of 0 it is up before any frame runs.
  panel.SetData();
  ASSERT_TRUE(Shown(panel));
  Tap(panel, "ButtonYes");
  EXPECT_FALSE(Shown(panel));
  EXPECT_FALSE(Service().CheckShowPopup(RatingType::VICTORY));
  EXPECT_TRUE(Logged("not openable")) << "the store page";
  // A restart: the saved answer is read back; nothing listens any more.
  RatingService::Reset();
  // The profile in memory is dropped too, so the refusal below can come only from what was stored.
  Data::BaseUser::ResetInstance();
  Load();
  EXPECT_FALSE(RatingService::IsCanRate());
  Service().Init();
  // Five wins would pass the limit of four if the service still listened; after a saved Yes, Init
  // leaves the count at 0.
  for (int i = 0; i < 5; ++i) Battle(true);
  EXPECT_EQ(Service().victoryCount, 0);
  EXPECT_FALSE(Service().CheckShowPopup(RatingType::VICTORY));
}

TEST_F(RatingTest, LaterAndAnUnansweredCloseZeroOneCounterAndTheDelayHoldsThePanel) {
  Service().Init();
  for (int i = 0; i < 4; ++i) Battle(true);
  Data::HeroItem hero(0, 0);
  hero.Level = 30;
  Post(EventID::HERO_LEVEL_UP, std::any(hero));
  RatingController& panel = Panel(RatingType::VICTORY, RatingController::kWorldMapDelay);
  EXPECT_FALSE(Shown(panel)) << "held for its delay";
  // With the frame run in Panel this makes 55 frames, about 0.92 s, just short of the delay; the
  // next 12 bring it to about 1.12 s, just past it.
  Run(0.9);
  EXPECT_FALSE(Shown(panel));
  Run(0.2);
  ASSERT_TRUE(Shown(panel));
  Tap(panel, "ButtonLater");
  EXPECT_FALSE(Shown(panel));
  EXPECT_EQ(Service().victoryCount, 0);
  EXPECT_TRUE(Service().CheckShowPopup(RatingType::HERO_UP_LEVEL)) << "only the panel's own counter";
  EXPECT_TRUE(RatingService::IsCanRate()) << "Later saves nothing";

  for (int i = 0; i < 4; ++i) Battle(true);
  // Switching the object off and on starts the check and the delay afresh. The question is not up
  // at this moment, so the close must leave the count of 4 alone, or the panel could not show
  // below.
  panel.gameObject().SetActive(false);
  panel.gameObject().SetActive(true);
  Run(1.1);
  ASSERT_TRUE(Shown(panel));
  panel.gameObject().SetActive(false);  // the screen closed unanswered
  EXPECT_EQ(Service().victoryCount, 0);
  // This counter holds the level reached, not a number of level-ups, and the victory panel must
  // not touch it.
  EXPECT_EQ(Service().levelHeroCount, 30);
}

TEST_F(RatingTest, TheVideoPanelShowsOnceRightAfterTheThirdGift) {
  SocialScreens::Install(engine_);
  Service().Init();
  RatingController& panel = Panel(RatingType::REWARD_VIDEO, 0);
  EXPECT_FALSE(Shown(panel));
  // The video gifts screen claims the day's third gift: the flag, then the event.
  Shop::ShopHooks::SetShowPopupRewardVideo(true);
  // The flag has to be up before the event, because the open panel checks while the event is being
  // delivered: it is shown with no frame in between.
  Post(EventID::REWARD_VIDEO, std::any(RewardVideoType::WorldMapReward2));
  EXPECT_TRUE(Shown(panel)) << "at once on the open screen";
  EXPECT_FALSE(Service().IsShowPopupGiftRewardVideo()) << "cleared by the check";
  panel.gameObject().SetActive(false);  // closed unanswered: the count restarts
  // Brings the count back to due while the panel is off, so on reopening only the lowered flag can
  // keep it hidden.
  Post(EventID::REWARD_VIDEO, std::any(RewardVideoType::WorldMapReward2));
  panel.gameObject().SetActive(true);
  EXPECT_FALSE(Shown(panel)) << "no gift just granted: not again";
  SocialScreens::Uninstall();
}

TEST_F(RatingTest, TheHooksOfTheHeroRoomTheVideoGiftsAndTheWorldMapAreAnswered) {
  // Nothing is installed yet, and the hook must still give an answer.
  EXPECT_FALSE(HeroRoom::HeroRoomHooks::IsRatingDue());
  SocialScreens::Install(engine_);
  Service().Init();
  Data::HeroItem hero(0, 0);
  hero.Level = 30;
  Post(EventID::HERO_LEVEL_UP, std::any(hero));
  EXPECT_TRUE(HeroRoom::HeroRoomHooks::IsRatingDue());
  Shop::ShopHooks::SetShowPopupRewardVideo(true);
  EXPECT_TRUE(Service().IsShowPopupGiftRewardVideo());
  ASSERT_NE(WorldMap::WorldMapHooks::buildRatingPanel, nullptr);
  engine::Canvas& canvas = engine::CreateCanvas(engine_, "Map");
  // No win has been posted, so this panel is not due; what is checked is the kind and the delay it
  // was built with.
  WorldMap::WorldMapHooks::buildRatingPanel(canvas.gameObject());
  auto* placed = canvas.gameObject().GetComponentInChildren<RatingController>(true);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->ratingType, RatingType::VICTORY);
  EXPECT_EQ(placed->timeDelay, 1);
  SocialScreens::Uninstall();
  // The hero's level still stands in the service, so the false comes from the hook having been
  // taken out.
  EXPECT_FALSE(HeroRoom::HeroRoomHooks::IsRatingDue());
  EXPECT_EQ(WorldMap::WorldMapHooks::buildRatingPanel, nullptr);
}

}  // namespace
