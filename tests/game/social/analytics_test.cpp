/*
 * Checks which events the analytics wrapper hands to the local analytics client, and which it also
 * sends to the social network as app events. A call on the wrapper leads to a recorded event with
 * a name and typed parameters, and the tests compare these exactly. Start-up asks the login
 * provider for the player's identity and finishes through the answer queue, so Init is followed by
 * a Pump where its result matters. Most tests use the fixture's wrapper, while the start-up test
 * builds a fresh client and wrapper for each case.
 */
#include "SocialFixture.h"
#include "game/social/AnalyticsEvents.h"
#include "game/social/DravAnalytics.h"
#include "game/social/DravLogin.h"
#include "game/social/FacebookService.h"

namespace {

using engine::AnalyticsEvent;
using engine::AnalyticsValue;
using D = DravAnalytics;

// The identity the analytics start-up reads from the hub's provider.
class FixedLogin : public DravLogin {
 public:
  bool IsAuthenticated() override { return true; }
  // Answers at once, without the queue, so no Pump is needed for it.
  void Login(std::function<void(bool)> cb) override { cb(true); }
  std::string GetUserID() override { return id; }
  std::string GetUserName() override { return "n"; }
  std::string GetAccountName() override { return ""; }
  LoginProvider GetLoginProvider() override { return LoginProvider::GOOGLE_PLAY_GAME; }
  // Comes back as the sign_up_method user property in the start-up test, so the two texts change
  // together.
  std::string GetLoginProviderString() override { return "Google Play Games"; }
  // Public so that the start-up test can give each case its own player id, the empty one included.
  // IsAuthenticated stays true even then.
  std::string id = "g123";
};

class AnalyticsTest : public SocialFixture {
 protected:
  // facebook and login are declared before analytics because the wrapper takes the address of one
  // and a function returning the other. Declared later, they would also be destroyed while the
  // wrapper still pointed to them.
  AnalyticsTest() : facebook(&platform->socialNetwork), analytics(&platform->analytics, &facebook, [this] { return &login; }) {}
  // Refers to the client's live list, so a result kept by a test changes with the next event.
  const std::vector<AnalyticsEvent>& Events() { return platform->analytics.events; }

  FixedLogin login;
  FacebookService facebook;
  DravAnalytics analytics;
};

TEST_F(AnalyticsTest, EveryOperationLogsItsRegisteredNameAndTypedParameters) {
  analytics.Init();
  Pump();
  // Each entry becomes its own parameter by position: branch_0 is 2 and branch_1 is 1.
  const std::vector<int> branches{2, 1};
  // An empty list and a null pointer must give the same event, with both branch parameters present
  // and 0.
  const std::vector<int> none;
  // The call is stored as a function so that the loop can clear the event list before making it.
  struct Case { std::function<void()> log; AnalyticsEvent expected; };
  // Names are compared letter for letter. A mode or difficulty without a name of its own becomes
  // "something", as difficulty 7 does. Daily gifts and trial hero days are passed from 0 and named
  // from 1, so gift 6 gives daily_gift_receive_7, but EventActivityReceiveDay(2) keeps its 2.
  // Value types count as well: gems are doubles, while counts and ids are 64-bit integers.
  const Case cases[] = {
      {[&] { analytics.CompleteTutorial(); }, {"tutorial_complete", {}}},
      {[&] { analytics.UseGem(12.5f); }, {"use_gem", {{"gem", 12.5}}}},
      {[&] { analytics.StartMap(D::HERO_DEFENSE, D::NORMAL, 4); }, {"map_something_4_normal_start", {}}},
      {[&] { analytics.StartMap(D::CAMPAIGN, D::NIGHTMARE, 12); }, {"map_campaign_12_nighmare_start", {}}},
      {[&] { analytics.StartMap(D::TOURNAMENT, 7, 1); }, {"map_tournament_1_something_start", {}}},
      {[&] { analytics.FailMap(D::HERO_TRIAL, D::HELL, 3); }, {"map_trialhero_3_hell_fail", {}}},
      {[&] { analytics.FailMap(D::CHALLENGE, D::NORMAL, 2); }, {"map_challenge_2_normal_fail", {}}},
      {[&] { analytics.FailMap(D::PvP, D::NORMAL, 2); }, {"map_something_2_normal_fail", {}}},
      {[&] { analytics.CompleteMap(D::CAMPAIGN, D::HELL, 0, 25); },
       {"map_campaign_0_hell_victory", {{"gem_play_map_HELL", 25.0}}}},
      {[&] { analytics.CompleteMap(D::NONE, D::NIGHTMARE, 5, 1); },
       {"map_something_5_nighmare_victory", {{"gem_play_map_NIGHTMARE", 1.0}}}},
      {[&] { analytics.WinPercentage(6, 3, "hard"); }, {"map_6", {{"win_percentage_hard", std::int64_t{3}}}}},
      {[&] { analytics.UseTower(0, "Archer", 4, &branches); },
       {"use_tower_Archer", {{"count", std::int64_t{4}}, {"branch_0", std::int64_t{2}}, {"branch_1", std::int64_t{1}}}}},
      {[&] { analytics.UseTower(1, "Barrack", 1, &none); },
       {"use_tower_Barrack", {{"count", std::int64_t{1}}, {"branch_0", std::int64_t{0}}, {"branch_1", std::int64_t{0}}}}},
      {[&] { analytics.UseTower(2, "Mage", 1, nullptr); },
       {"use_tower_Mage", {{"count", std::int64_t{1}}, {"branch_0", std::int64_t{0}}, {"branch_1", std::int64_t{0}}}}},
      {[&] { analytics.UsePowerItem(0, "Meteor", 2); }, {"use_power_Meteor", {{"count", std::int64_t{2}}}}},
      {[&] { analytics.BuyItem(3, "Frozen"); }, {"buy_item_Frozen", {{"id", std::int64_t{3}}}}},
      {[&] { analytics.ClickItem(3, "Galio"); }, {"click_item_Galio", {{"name", std::string("Galio")}}}},
      {[&] { analytics.SelectHero(1, "Knight"); }, {"select_hero", {{"name", std::string("Knight")}}}},
      {[&] { analytics.LogVip(3); }, {"vip3", {}}},
      {[&] { analytics.LogOpenDailyGift(0); }, {"daily_gift_open_1", {}}},
      {[&] { analytics.LogReceiveDailyGift(6); }, {"daily_gift_receive_7", {}}},
      {[&] { analytics.LogEvent(AnalyticsEvents::TimePlayLevel(9), AnalyticsEvents::TimeParameter, 61.5); },
       {"time_play_level9", {{"time", 61.5}}}},
      {[&] { analytics.LogEvent(AnalyticsEvents::TournamentScoreMap, AnalyticsEvents::ScoreParameter, 900.0); },
       {"tournament_score_map", {{"score", 900.0}}}},
      {[&] { analytics.LogEvent(AnalyticsEvents::HeroFirstUpLevel, AnalyticsEvents::LevelParameter, std::int64_t{5}); },
       {"hero_first_up_level", {{"level", std::int64_t{5}}}}},
      {[&] { analytics.LogEvent(AnalyticsEvents::TrialHeroPlayDay(0)); }, {"trialhero_play_day_1", {}}},
      {[&] { analytics.LogEvent(AnalyticsEvents::EventChallenge(true, 50)); }, {"event_challenge_gem_50", {}}},
      {[&] { analytics.LogEvent(AnalyticsEvents::EventChallenge(false, 20)); }, {"event_challenge_crystal_20", {}}},
      {[&] { analytics.LogEvent(AnalyticsEvents::EventTripleReceive("gem")); }, {"event_triple_receive_gem", {}}},
      {[&] { analytics.LogEvent(AnalyticsEvents::EventActivityReceiveDay(2)); }, {"event_activity_receive_day_2", {}}},
      {[&] { analytics.LogEvent(AnalyticsEvents::BuyChest("chest_gold")); }, {"buy_item_chest_gold", {}}},
  };
  for (const Case& c : cases) {
    // Starts each case from an empty list, so the size check below proves that one call makes
    // exactly one event.
    platform->analytics.events.clear();
    c.log();
    // An ASSERT because the next line reads the first element, which an empty list does not have.
    ASSERT_EQ(Events().size(), 1u) << c.expected.name;
    EXPECT_EQ(Events()[0], c.expected) << c.expected.name;
  }
  const std::vector<std::string_view> plain = {
      AnalyticsEvents::TutorialStart, AnalyticsEvents::TutorialSkipMap0, AnalyticsEvents::CampaignPlay,
      AnalyticsEvents::TournamentOpen, AnalyticsEvents::TournamentView, AnalyticsEvents::TournamentPlay,
      AnalyticsEvents::ClickEventButton, AnalyticsEvents::CrystalMineCollect,
      AnalyticsEvents::CrystalMineCollectDouble, AnalyticsEvents::CrystalMineSpeedUp,
      AnalyticsEvents::CrystalMineUpgrade, AnalyticsEvents::FacebookLikeClick, AnalyticsEvents::FacebookLikeJoin,
      AnalyticsEvents::FacebookLikeShare, AnalyticsEvents::FacebookLikeInvite};
  // Paired with the list above by position, so a name added to one needs its partner at the same
  // place in the other.
  const std::vector<std::string> names = {"tutorial_start", "tutorial_skip_map_0", "campaign_play", "tournament_open",
                                          "tournament_view", "tournament_play", "click_event_btn",
                                          "crystal_mine_collect", "crystal_mine_collect_double",
                                          "crystal_mine_speed_up", "crystal_mine_upgrade", "facebook_like_click",
                                          "facebook_like_join", "facebook_like_share", "facebook_like_invite"};
  ASSERT_EQ(plain.size(), names.size());
  for (size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(plain[i], names[i]);
  // This list is not cleared between the cases, so it holds the whole table's app events in table
  // order. Names can differ between the two services: LogVip(3) is vip3 in analytics and vip_3
  // here.
  EXPECT_EQ(platform->socialNetwork.appEvents,
            (std::vector<std::string>{"tutorial_complete", "map_1", "map_6", "vip_3", "daily_gift_open_1",
                                      "daily_gift_receive_7"}));
}

TEST_F(AnalyticsTest, BeforeInitOnlyTheUngatedEventsGoOut) {
  // There is no Init in this test on purpose. UseGem and LogEvent are held back by it, while
  // LogVip reaches both services without it.
  analytics.UseGem(3);
  analytics.LogEvent("campaign_play");
  analytics.LogVip(3);
  EXPECT_EQ(Events(), (std::vector<AnalyticsEvent>{{"vip3", {}}}));
  EXPECT_EQ(platform->socialNetwork.appEvents, (std::vector<std::string>{"vip_3"}));
}

TEST_F(AnalyticsTest, ListValuesBecomeNumberedParametersAndOtherTypesAreDropped) {
  analytics.Init();
  // Bare values are named after their position, so 5 becomes Param0 and "abc" becomes Param1. The
  // double 2.5 is dropped and a named parameter keeps its name. 1 << 40 does not fit in 32 bits,
  // which shows that the full width is passed on.
  analytics.LogEvent("e", {5, std::string("abc"), 2.5, AnalyticsParameter("own", std::int64_t{1} << 40)});
  // An empty parameter list still sends the event.
  analytics.LogEvent("bare", {});
  EXPECT_EQ(Events(), (std::vector<AnalyticsEvent>{
                          {"e", {{"Param0", std::int64_t{5}}, {"Param1", std::string("abc")},
                                 {"own", std::int64_t{1} << 40}}},
                          {"bare", {}}}));
}

TEST_F(AnalyticsTest, TestBuildKeepsAnalyticsOff) {
  // Has to be set before Init, which decides from it whether to start.
  lock.IsTest = true;
  analytics.Init();
  analytics.LogEvent("campaign_play");
  analytics.UseGem(1);
  EXPECT_FALSE(analytics.IsOpen);
  EXPECT_FALSE(analytics.isInit);
  EXPECT_TRUE(Events().empty());
  EXPECT_FALSE(platform->analytics.collectionEnabled);
}

TEST_F(AnalyticsTest, StartUpSetsCollectionProviderAndUserIdOnce) {
  // One row per start-up outcome: the state of the dependencies, whether collection starts, and
  // the user id the client ends up with. An empty player id still starts analytics, under a fixed
  // text.
  struct Case { std::string id; engine::LocalAnalytics::Dependencies deps; bool started; std::string userId; };
  const Case cases[] = {
      // The player id is a login token: the service gets its first 32 SHA-256 hex digits.
      {"g123", engine::LocalAnalytics::Dependencies::Available, true, "105c683d740ef420cd26e9d73b4252f1"},
      {"", engine::LocalAnalytics::Dependencies::Available, true, "User_Not_Autheticate: "},
      {"g9", engine::LocalAnalytics::Dependencies::Fixable, true, "00d060262511fc0834412cf60b2b3628"},
      {"g9", engine::LocalAnalytics::Dependencies::Missing, false, ""},
  };
  for (const Case& c : cases) {
    // A fresh client each round keeps user id, properties and fix calls from leaking into the next
    // case. It shares the platform's answer queue, so the fixture's Pump serves it too.
    engine::LocalAnalytics client(engine().log(), platform->answers, folder / "a.jsonl", {});
    client.dependencies = c.deps;
    // Declared after the client it points to, so it is destroyed first at the end of the round.
    DravAnalytics wrapper(&client, &facebook, [this] { return &login; });
    login.id = c.id;
    // The failure message is counted per round, so lines from earlier rounds have to go.
    lines.clear();
    wrapper.Init();
    Pump();
    // The second Init must change nothing. If it ran start-up again, the property would be listed
    // twice, or the fix and the failure message would count 2.
    wrapper.Init();
    Pump();
    EXPECT_EQ(client.collectionEnabled, c.started) << c.id;
    EXPECT_EQ(client.userId, c.userId);
    // A fix is tried once whenever something is not available, also in the Missing case, where it
    // does not help.
    EXPECT_EQ(client.fixCalls, c.deps == engine::LocalAnalytics::Dependencies::Available ? 0 : 1);
    if (c.started) {
      EXPECT_EQ(client.userProperties,
                (std::vector<std::pair<std::string, std::string>>{{"sign_up_method", "Google Play Games"}}));
    } else {
      EXPECT_EQ(CountLines("Could not resolve all analytics dependencies"), 1);
    }
    wrapper.LogEvent("campaign_play");
    // Exactly one also shows that neither Init sent an event of its own.
    EXPECT_EQ(client.events.size(), 1u) << "events are handed over either way";
  }
}

}  // namespace
