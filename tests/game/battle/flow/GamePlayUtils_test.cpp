// The end of a battle in the profile: gems with the VIP bonus, map stars and
// star currencies per mode, the save and the backup, and the popup's answers.
#include <gtest/gtest.h>

#include "BattleWorld.h"
#include "game/battle/flow/GamePlayUtils.h"
#include "game/foundation/events/EventDispatcher.h"
#include "game/foundation/platform/LockScene.h"
#include "game/profile/startup/FeedbackBetaScene.h"
#include "support/battle/FakeModes.h"
#include "support/battle/FakeProfile.h"

namespace {

using Gameplay::GameMode;
using Gameplay::GamePlayUtils;
using Gameplay::PopupCallbackType;
using Gameplay::RewardGamePlayData;
using Gameplay::StartGameData;

class GamePlayUtilsTest : public BattleFixture {
 protected:
  // Stars already held by map id, so map 2 starts with 2 and map 4 with 3. Gains are measured
  // against these numbers.
  GamePlayUtilsTest() { profile.mapStars = {{0, 0}, {2, 2}, {4, 3}, {6, 6}}; }
  RewardGamePlayData Record(bool victory, int stars, int mapId, int gems) {
    RewardGamePlayData r;
    r.isVictory = victory;
    r.numberStar = stars;
    r.mapId = mapId;
    r.gem = gems;
    return r;
  }
  // Mode and map are selected first because saving takes them from the static StartGameData. The
  // record goes in by pointer and is changed in place: its gem count afterwards includes the
  // bonus.
  void Save(GameMode mode, RewardGamePlayData& r) {
    StartGameData::SetSelectedMode(mode);
    StartGameData::SetSelectedMapId(r.mapId);
    GamePlayUtils::SetData(&r);
  }
  battle_fakes::FakeProfile profile;
  RecordingScreens screens;
};

TEST_F(GamePlayUtilsTest, StarsAndGemsByMode) {
  struct Case {
    const char* what;
    GameMode mode;
    bool victory;
    int stars, mapId, gems;
    float vip;
    int mapStarsAfter, star, nightmareStar, gemsAdded;
  };
  // What counts is the gain over the stars held. Campaign 5 on a map of 2 gains 3, and all 3 go to
  // nightmareStar because the result is above 3 stars; 3 on a new map gains 3 for star. A lower
  // result leaves the map as it was, and challenge raises the map's stars but neither currency.
  // Gems come even with a defeat and are cut to a whole number: 7 x 1.5 = 10.5 gives 10.
  const Case cases[] = {
      {"campaign 5 stars on a map of 2", GameMode::CAMPAIGN, true, 5, 2, 0, 1, 5, 0, 3, 0},
      {"campaign 2 stars on a map of 3", GameMode::CAMPAIGN, true, 2, 4, 4, 1, 3, 0, 0, 4},
      {"challenge 8 stars on a map of 6", GameMode::CHALLENGE, true, 8, 6, 0, 1, 8, 0, 0, 0},
      {"campaign defeat, 7 gems, VIP 1.5", GameMode::CAMPAIGN, false, 3, 0, 7, 1.5f, 0, 0, 0, 10},
      {"campaign 3 stars on a new map", GameMode::CAMPAIGN, true, 3, 0, 0, 1, 3, 3, 0, 0},
      {"a negative drop takes nothing", GameMode::CAMPAIGN, true, 1, 0, -4, 1, 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new profile for each case, so no gain carries over. Saves land in this one although the
    // fixture's profile also exists.
    battle_fakes::FakeProfile p;
    p.mapStars = profile.mapStars;
    p.vipRatio = c.vip;
    RewardGamePlayData r = Record(c.victory, c.stars, c.mapId, c.gems);
    Save(c.mode, r);
    EXPECT_EQ(p.mapStars[c.mapId], c.mapStarsAfter);
    EXPECT_EQ(p.star, c.star);
    // The upgrade counters rise together with the star counters, by the same amount.
    EXPECT_EQ(p.starUpgrade, c.star);
    EXPECT_EQ(p.nightmareStar, c.nightmareStar);
    EXPECT_EQ(p.nightmareStarUpgrade, c.nightmareStar);
    EXPECT_EQ(p.gem, c.gemsAdded);
    EXPECT_EQ(r.gem, c.gemsAdded);  // the popup shows the bonus-included count
  }
}

TEST_F(GamePlayUtilsTest, HeroTrialGivesTheDaysGiftsOrOnlyGems) {
  for (bool gifts : {false, true}) {
    battle_fakes::FakeProfile p;
    p.trialGifts = gifts;
    RewardGamePlayData r = Record(true, 3, 1, 2);
    Save(GameMode::HERO_TRIAL, r);
    // The 2 gems arrive with or without gifts; the gifts only decide whether the trial day moves
    // on.
    EXPECT_EQ(p.gem, 2);
    EXPECT_EQ(p.trialDay, gifts ? 1 : 0);
    // Still empty after a victory with 3 stars on map 1, so a hero trial does not even create an
    // entry for its map.
    EXPECT_TRUE(p.mapStars.empty());
  }
}

TEST_F(GamePlayUtilsTest, SavesThenBacksUpOnlyPastTheFirstMap) {
  struct Case {
    GameMode mode;
    int mapId;
    bool backup;
  };
  // The backup needs both a campaign or hero trial and a map other than 0. Map 4 is used in all
  // the other modes so that the mode alone decides there.
  for (Case c : {Case{GameMode::CAMPAIGN, 0, false}, Case{GameMode::CAMPAIGN, 4, true},
                 Case{GameMode::HERO_TRIAL, 4, true}, Case{GameMode::CHALLENGE, 4, false},
                 Case{GameMode::TOURNAMENT, 4, false}}) {
    battle_fakes::FakeProfile p;
    p.mapStars = {{0, 0}, {4, 0}};
    RewardGamePlayData r = Record(true, 3, c.mapId, 0);
    Save(c.mode, r);
    std::vector<std::string> expected = {"save Info Money AnalyticData Quest Guide"};
    if (c.backup) expected.push_back("backup Auto save when complete map " + std::to_string(c.mapId));
    // Comparing the whole log checks the order as well: the save comes first, then the backup, and
    // nothing else.
    EXPECT_EQ(p.log, expected) << static_cast<int>(c.mode) << " map " << c.mapId;
  }
}

TEST_F(GamePlayUtilsTest, AnswersOfTheResultPopup) {
  struct Case {
    GameMode mode;
    PopupCallbackType answer;
    bool inStack;
    bool energy;
    std::vector<std::string> calls;
    int energySpent;
  };
  // Replay resets the battle when its screen is already in the stack and opens the screen anew
  // when it is not. In a tournament it costs 1 energy, and without energy it goes home and spends
  // none. A PvP replay and the Animation answer call no screen at all.
  const Case cases[] = {
      {GameMode::CAMPAIGN, PopupCallbackType::Quit, false, false, {"GoHome"}, 0},
      {GameMode::CAMPAIGN, PopupCallbackType::Replay, true, false, {"ShowLoading", "Close", "Reset"}, 0},
      {GameMode::CHALLENGE, PopupCallbackType::Replay, false, false, {"ShowLoading", "Screen GamePlay"}, 0},
      {GameMode::TOURNAMENT, PopupCallbackType::Replay, true, true, {"ShowLoading", "Close", "Reset"}, 1},
      {GameMode::TOURNAMENT, PopupCallbackType::Replay, true, false, {"GoHome"}, 0},
      {GameMode::PvP, PopupCallbackType::Replay, true, true, {}, 0},
      {GameMode::CAMPAIGN, PopupCallbackType::Continue, false, false, {"Screen WorldMap"}, 0},
      {GameMode::CAMPAIGN, PopupCallbackType::Feedback, false, false, {"PopUp FeedbackBetaScene"}, 0},
      {GameMode::CAMPAIGN, PopupCallbackType::Animation, false, false, {}, 0},
  };
  for (const Case& c : cases) {
    battle_fakes::FakeProfile p;
    p.tournamentEnergy = c.energy;
    screens.calls.clear();
    // Decides which of the two replay paths is taken, so it has to be set before the answer is
    // given.
    screens.inStack = c.inStack ? "GamePlay" : "";
    StartGameData::SetSelectedMode(c.mode);
    RewardGamePlayData r = Record(true, 3, 1, 0);
    GamePlayUtils::SaveDataEndGame(c.answer, &r);
    EXPECT_EQ(screens.calls, c.calls) << static_cast<int>(c.answer);
    EXPECT_EQ(p.energySpent, c.energySpent);
  }
}

TEST_F(GamePlayUtilsTest, TheFeedbackPopupResumesTheEndFlowWithContinue) {
  std::vector<PopupCallbackType> answers;
  RewardGamePlayData r = Record(true, 3, 1, 0);
  // The callback holds a reference to answers, and the popup's resume leads back to it, so both
  // locals must live until resume has been called.
  r.callback = [&answers](PopupCallbackType answer) { answers.push_back(answer); };
  GamePlayUtils::SaveDataEndGame(PopupCallbackType::Feedback, &r);
  // The popup's data is carried in a std::any; the cast gives null if it is of another type.
  const auto* feedback = std::any_cast<FeedbackBetaData>(&screens.last);
  ASSERT_NE(feedback, nullptr);
  ASSERT_TRUE(feedback->resume);
  EXPECT_TRUE(answers.empty()) << "nothing resumes before the popup closes";
  feedback->resume();
  // The whole list is compared, so the callback must come exactly once and with Continue, not with
  // Feedback again.
  EXPECT_EQ(answers, std::vector<PopupCallbackType>{PopupCallbackType::Continue});
}

TEST_F(GamePlayUtilsTest, TrialGiftsAnswerShowsThemBeforeGoingHome) {
  profile.trialGifts = true;
  RewardGamePlayData r = Record(true, 3, 1, 0);
  Save(GameMode::HERO_TRIAL, r);
  // Drops whatever the save recorded, so that the list below belongs to the answer alone.
  screens.calls.clear();
  GamePlayUtils::SaveDataEndGame(PopupCallbackType::RewardTrialHero, &r);
  // The result popup is closed before the way home, and the profile's last entry shows that the
  // gifts were put up.
  EXPECT_EQ(screens.calls, (std::vector<std::string>{"Close", "GoHome"}));
  EXPECT_EQ(profile.log.back(), "gift popup");
}

class EndOfBattleTest : public BattleWorld {
 protected:
  battle_fakes::FakeProfile profile;
  // The kept event bus with one listener of the id that records what it got.
  std::vector<std::any>& Listen(EventID id) {
    // The dispatcher is created only if none exists, so a test may register other listeners before
    // calling this.
    if (!EventDispatcher::Instance) engine().CreateObject("EventDispatcher").AddComponent<EventDispatcher>();
    // The listener is known by its owner and the name "got", which is enough to remove it later.
    // Everything it hears goes into one shared list, whatever the event id.
    EventDispatcher::Instance->RegisterListener(
        id, EventDispatcher::Listener(this, MethodId::Named("got"),
                                      [this](engine::Component*, const std::any& p) { got.push_back(p); }));
    return got;
  }
  std::vector<std::any> got;
};

TEST_F(EndOfBattleTest, VictorySavesHeroesStarsAndGemsThenAsksForTheResultOnce) {
  profile.mapStars = {{0, 0}};
  // Hero 0 enters with 500 experience at level 4. The battle raises this to 800 and level 5, and
  // the profile must hold those values afterwards.
  profile.heroes = {{0, {500.0f, 4}}};
  Play(0);
  ASSERT_TRUE(Controller()->IsSetUp());
  units.heroes()[0].exp = 800;
  units.heroes()[0].level = 5;
  Data().gem = 3;
  Controller()->SetLastEnemy();
  Frames(4);
  ASSERT_TRUE(Controller()->IsEndGame());
  EXPECT_EQ(screens.Count("ShowLoading"), 1);
  Seconds(1);
  EXPECT_EQ(screens.Count("PopUp RewardPopupScene"), 0);  // the map's end delay
  // The popup is absent after 1 second and present after 2.5, so the delay is bounded from both
  // sides without fixing its exact length.
  Seconds(1.5);
  EXPECT_EQ(screens.Count("PopUp RewardPopupScene"), 1);
  EXPECT_EQ(profile.mapStars[0], 3);
  EXPECT_EQ(profile.gem, 3);
  EXPECT_EQ(profile.heroes[0], (std::pair<float, int>{800.0f, 5}));
  EXPECT_EQ(profile.log.front(), "save Info Money AnalyticData Quest Guide");
  const auto* result = Controller()->Result();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->numberStar, 3);
  ASSERT_EQ(result->listHero.size(), 1u);
  // A late call with defeat after the victory. The 3 seconds that follow are longer than the delay
  // before the first popup, so a second one would have had time to appear.
  Controller()->UpdateUI(false);
  Seconds(3);
  EXPECT_EQ(screens.Count("PopUp RewardPopupScene"), 1);
}

TEST_F(EndOfBattleTest, TwoReplaysRunTheOldBattlesDestroyHooksBeforeTheNewWakes) {
  profile.mapStars = {{0, 0}};
  Play(0);
  // Taken while one battle is alive, as the number of listeners a single battle adds up to.
  const size_t confirmListeners = Map::StartWaveButton::WhenStartButtonConfirmed.Count();
  const size_t spawnListeners = EventManager::NewEnemySpawned.Count();
  for (int replay = 0; replay < 2; ++replay) {
    ASSERT_TRUE(Controller()->IsSetUp());
    // Kept to tell the old battle from the new one. It is read only before Play loads the next
    // battle; after that the pointer is merely compared.
    auto* before = Controller();
    // Starting a wave moves the wave number off 0, which gives the check for 0 after the replay
    // its meaning.
    StartByTwoTaps();
    Controller()->SetLastEnemy();
    KillAll();
    Seconds(3);
    ASSERT_TRUE(before->IsEndGame());
    Play(0);
    EXPECT_NE(Controller(), before);
    EXPECT_FALSE(Controller()->IsEndGame());
    EXPECT_EQ(Data().CurrentWave(), 0);
    // Old listeners left behind would make the count grow with each replay, and old hooks that ran
    // too late could take the new battle's listeners away. Either way the number would differ.
    EXPECT_EQ(EventManager::NewEnemySpawned.Count(), spawnListeners);  // one battle's listeners
    EXPECT_EQ(Map::StartWaveButton::WhenStartButtonConfirmed.Count(), confirmListeners);
  }
}

TEST_F(EndOfBattleTest, ACampaignEndPostsItsResultPastAFailingListener) {
  profile.mapStars = {{0, 0}};
  if (!EventDispatcher::Instance) engine().CreateObject("EventDispatcher").AddComponent<EventDispatcher>();
  // Registered before the recording listener, so the record below arrives only if posting goes on
  // after the exception.
  EventDispatcher::Instance->RegisterListener(
      EventID::FINISH_CAMPAIGN,
      EventDispatcher::Listener(&profile, MethodId::Named("bad"), [](engine::Component*, const std::any&) {
        throw std::runtime_error("a broken listener");
      }));
  auto& posted = Listen(EventID::FINISH_CAMPAIGN);
  Play(0);
  Controller()->SetLastEnemy();
  Seconds(3);
  ASSERT_EQ(posted.size(), 1u);
  const auto& record = std::any_cast<const RewardGamePlayData&>(posted[0]);
  EXPECT_TRUE(record.isVictory);
  EXPECT_EQ(record.numberStar, 3);
  // The broken listener must not stop the result popup either.
  EXPECT_EQ(screens.Count("PopUp RewardPopupScene"), 1);
}

TEST_F(EndOfBattleTest, ATournamentEndPostsAndShowsTheScorersResultOrGoesHomeWithoutOne) {
  for (bool scorer : {true, false}) {
    SCOPED_TRACE(scorer);
    screens.calls.clear();
    got.clear();
    // The scorer lives for one round. In the second round there is none, and the battle has to end
    // without a result to show.
    auto tournament = scorer ? std::make_unique<battle_fakes::FakeTournament>() : nullptr;
    auto& posted = Listen(EventID::TOURNAMENT_RESULT);
    Play(0, GameMode::TOURNAMENT);
    ASSERT_TRUE(Controller()->IsSetUp()) << Controller()->refusedReason;
    Controller()->UpdateUI(false);
    Seconds(3);
    if (scorer) {
      ASSERT_EQ(posted.size(), 1u);
      // The same result reaches the event's listeners and the popup.
      EXPECT_EQ(std::any_cast<std::string>(posted[0]), "tournament result");
      EXPECT_EQ(screens.Count("PopUp TournamentResultScene"), 1);
      EXPECT_EQ(std::any_cast<std::string>(screens.last), "tournament result");
    } else {
      EXPECT_TRUE(posted.empty());
      EXPECT_EQ(screens.Count("PopUp TournamentResultScene"), 0);
      EXPECT_EQ(screens.Count("GoHome"), 1);
    }
    // Owner and name identify the listener, so the function can be null here. Without the removal
    // the next round would register it a second time.
    EventDispatcher::Instance->RemoveListener(EventID::TOURNAMENT_RESULT,
                                              EventDispatcher::Listener(this, MethodId::Named("got"), nullptr));
  }
}

TEST_F(EndOfBattleTest, AHeroThatReachedTheCapIsShownBeforeTheResult) {
  LockScene build;
  build.LimitMaxLevelHero = 5;
  LockScene::Instance = &build;
  // Declared after build and so destroyed before it, which clears the static pointer while build
  // still exists, even when an assertion leaves the test early.
  struct Restore {
    ~Restore() { LockScene::Instance = nullptr; }
  } restore;
  profile.mapStars = {{0, 0}};
  profile.heroes = {{0, {500.0f, 4}}, {2, {900.0f, 5}}};
  Play(0, GameMode::CAMPAIGN, {0, 2});
  ASSERT_TRUE(Controller()->IsSetUp());
  for (auto& hero : units.heroes()) hero.level = 5;  // hero 0 rose to the cap, hero 2 was there already
  Controller()->SetLastEnemy();
  Seconds(3);
  // The result is held back while the level-up popup is open.
  EXPECT_EQ(screens.Count("PopUp RewardPopupScene"), 0);
  ASSERT_EQ(screens.Count("PopUp HeroLevelUpScene"), 1);
  using LevelUp = std::pair<std::vector<Gameplay::HeroProgress>, std::function<void()>>;
  // The popup receives the heroes to show together with the function that carries on with the end
  // of the battle.
  const auto& shown = std::any_cast<const LevelUp&>(screens.last);
  // Hero 0 went from 4 to the cap of 5 in this battle. Hero 2 came in at 5, so it is not shown.
  ASSERT_EQ(shown.first.size(), 1u);
  EXPECT_EQ(shown.first[0].id, 0);
  shown.second();  // the level-up popup is done
  EXPECT_EQ(screens.Count("PopUp RewardPopupScene"), 1);
}

}  // namespace
