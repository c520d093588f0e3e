// The events section and the event service against the loopback game server
// over real HTTP: the reply's paths, the open windows, progress kept or
// reset, what is saved, and the failures with and without the overlay.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "QuestWorld.h"
#include "game/foundation/ServiceHooks.h"
#include "game/profile/net/FamilyClients.h"
#include "game/profile/net/GameClient.h"
#include "game/profile/net/GameClientSettings.h"
#include "game/profile/net/NetHooks.h"
#include "game/profile/sections/UserInfo.h"
#include "game/quests/events/EventReply.h"
#include "support/gameserver/GameServer.h"

namespace {

using GameEvent::EventService;
using test_support::ServerEvent;

// Gives the same user id and provider that SignIn writes into the profile, so the two must be
// changed together.
struct Login final : INetLogin {
  std::string GetUserID() const override { return "player-token-0001"; }
  int GetLoginProvider() const override { return 1; }
};
struct Season final : INetTournament {
  int GetCurrentSeason() const override { return 1; }
};
struct Screens final : IScreenStack {
  int shown = 0;
  void ShowLoading(float, float, bool, std::function<void()>) override { ++shown; }
  void HideLoading(bool) override {}
  bool IsSceneInAnyStack(std::string_view) const override { return false; }
};

// Runs the real client against a local server within the test process. The server is declared
// before the client, and the destructor drops the client first, so no request outlives the server
// or the hooks it uses.
class EventServiceTest : public QuestWorld {
 protected:
  EventServiceTest() : server_(test_support::GameServerSettings::FromDataRoot(TD_DATA_DIR)) {
    // kNow is in seconds and the server's clock in milliseconds. Both sides must share one now,
    // because the tests set event windows around it.
    server_.SetClock(kNow * 1000);
    NetHooks::login = &login_;
    NetHooks::tournament = &season_;
    ServiceHooks::screenStack = &screens_;
    GameClientSettings settings = GameClientSettings::Load(engine_.resources());
    // Puts the local server's addresses over the loaded settings, so that requests go there.
    EXPECT_TRUE(settings.Read(server_.AddressesJson(), "loopback"));
    client_ = std::make_unique<GameClient>(std::move(settings));
    // Needed because the service sends nothing while the network is unreachable, as the failure
    // test shows.
    engine_.app().internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    // These set the sizes of the two quest tables, so they come before Load. The stored-text test
    // relies on the 3.
    Data::BaseData::Instance().configQuest.MaxNumberChallengeSevenQuest = 3;
    Data::BaseData::Instance().configQuest.MaxNumberTripleEventQuest = 2;
    Load();
    // SignIn writes into the loaded profile, so it has to follow Load, also when a test loads
    // again.
    SignIn();
  }
  static void SignIn() {
    Data::UserInfo& user = Data::BaseUser::Instance().UserInfoData();
    user.auth_provider = 1;
    user.token_id = "player-token-0001";
  }
  ~EventServiceTest() override {
    client_.reset();
    NetHooks::Clear();
    ServiceHooks::Clear();
  }

  // Asks the service and waits for its answer.
  std::optional<bool> Fetch(bool loading) {
    // Stays empty when no answer comes within 10 s, which equals neither true nor false, so a
    // timeout fails both kinds of expectation.
    std::optional<bool> answer;
    EventService::Instance().GetAllEvent([&](bool ok) { answer = ok; }, loading);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!answer && std::chrono::steady_clock::now() < deadline) {
      engine_.Step(1.0 / 60);
      // Real time has to pass as well as engine time, because the reply comes over a real
      // connection.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return answer;
  }
  // An empty text means that nothing was saved.
  std::string Saved() const { return store_.GetString("game_event_data"); }
  static ServerEvent Event(std::string id, int type, int64_t start, int64_t end) {
    return ServerEvent{std::move(id), type, start, end, "name", "data"};
  }

  test_support::GameServer server_;
  Login login_;
  Season season_;
  Screens screens_;
  std::unique_ptr<GameClient> client_;
};

TEST_F(EventServiceTest, RepliesAppliedWholeOrNotAtAll) {
  struct Case {
    const char* name;
    std::optional<std::string> body;
    std::vector<ServerEvent> events;
    bool wantAnswer;
    bool wantSaved;
    // In the order triple, challenge seven, online, activity gift, which is also the order of
    // event types 0 to 3.
    std::array<bool, 4> wantOpen;
  };
  // A window includes its start but not its end: the online event that starts at now reads open,
  // and the gift that ends at now reads closed.
  const int64_t now = kNow;
  const Case cases[] = {
      {"null", "null", {}, true, true, {false, false, false, false}},
      {"empty", std::nullopt, {}, true, true, {false, false, false, false}},
      {"one of each kind",
       std::nullopt,
       {Event("t", 0, now - 5, now + 10), Event("c", 1, now - 5, now + 50), Event("o", 2, now, now + 50),
        Event("a", 3, now - 5, now)},
       true,
       true,
       {true, true, true, false}},  // an end = now sets the flag but reads closed
      {"duplicates keep the first, type 7 is ignored",
       std::nullopt,
       {Event("c1", 1, now - 5, now + 50), Event("c2", 1, now + 5, now + 50), Event("x", 7, now - 5, now + 50)},
       true,
       true,
       {false, true, false, false}},
      {"a future start is saved closed", std::nullopt, {Event("c", 1, now + 5, now + 50)}, true, true,
       {false, false, false, false}},
      {"unreadable", "{\"0\":1}", {}, false, false, {false, false, false, false}},
      {"a member missing", R"([{"0":"c","1":1,"4":1}])", {}, false, false, {false, false, false, false}},
      {"a time mistyped", R"([{"0":"c","1":1,"4":"soon","5":2}])", {}, false, false, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the service would count the previous reply as current and not ask again.
    EventService::Instance().ResetRun();
    store_.Delete("game_event_data");
    // A given body is sent as it stands; with nullopt the server writes its reply from the events.
    server_.SetEventsBody(c.body);
    server_.SetEvents(c.events);
    EXPECT_EQ(Fetch(false), c.wantAnswer);
    EXPECT_EQ(!Saved().empty(), c.wantSaved);
    // The section lives on across the cases, so a reply must also close what it leaves out: the
    // triple event is open in the third case and must read closed in the fourth.
    Data::GameEventData& e = Events();
    EXPECT_EQ(e.TripleEvent().IsOpenEvent(), c.wantOpen[0]);
    EXPECT_EQ(e.ChallengeSevenEvent().IsOpenEvent(), c.wantOpen[1]);
    EXPECT_EQ(e.OnlineEvent().IsOpenEvent(), c.wantOpen[2]);
    EXPECT_EQ(e.ActivityGift().IsOpenEvent(), c.wantOpen[3]);
    // True for the unreadable replies too, as the server did answer. A failed status differs, as
    // the failure test shows.
    EXPECT_TRUE(EventService::Instance().IsUpdateEvent()) << "a 200 is not asked again";
  }
  // Only the case with c1 and c2 sends two events of type 1, so the line appears once over the
  // whole table.
  EXPECT_EQ(CountLines(engine::LogLevel::Error, "[Event] Exists many event type Challenge Seven Day"), 1);
}

TEST_F(EventServiceTest, TheSameIdKeepsProgressAndAnotherRestartsIt) {
  server_.SetEvents({Event("c1", 1, kNow - 5, kNow + 500)});
  ASSERT_EQ(Fetch(false), true);
  Events().ChallengeSevenEvent().Quest()[1].Count = 40;
  EXPECT_EQ(Events().ChallengeSevenEvent().TimeRemain(), 500);
  EventService::Instance().ResetRun();
  // The same id with a later end: the remaining time moves from 500 to 900 while the count of 40
  // stays.
  server_.SetEvents({Event("c1", 1, kNow - 5, kNow + 900)});
  ASSERT_EQ(Fetch(false), true);
  EXPECT_EQ(Events().ChallengeSevenEvent().Quest()[1].Count, 40);
  EXPECT_EQ(Events().ChallengeSevenEvent().TimeRemain(), 900);
  EventService::Instance().ResetRun();
  // Only the id differs from the previous reply, so the id alone decides that progress starts
  // over.
  server_.SetEvents({Event("c2", 1, kNow - 5, kNow + 900)});
  ASSERT_EQ(Fetch(false), true);
  EXPECT_EQ(Events().ChallengeSevenEvent().Quest()[1].Count, 0);
  EXPECT_EQ(CountLines(engine::LogLevel::Info, "[Event] reset event type: 1"), 2);  // the first and the new
}

TEST_F(EventServiceTest, FailuresWithAndWithoutTheOverlay) {
  // Without a screen stack a notice is logged as the popup it would open.
  auto notices = [&] { return CountLines(engine::LogLevel::Warning, "open NotifyPopupScene"); };
  server_.FailNext("game/event/get", test_support::Failure::Status, {.status = 500, .body = R"({"code":1001})"});
  EXPECT_EQ(Fetch(false), false);
  EXPECT_EQ(notices(), 0);
  // A failure is used up by one request, so it is armed again for the second call.
  server_.FailNext("game/event/get", test_support::Failure::Status, {.status = 500, .body = R"({"code":1001})"});
  // The only difference from the first call is the loading flag, and it decides whether the player
  // gets a notice.
  EXPECT_EQ(Fetch(true), false);
  EXPECT_EQ(notices(), 1);
  // A status of 500 leaves the events open to another request.
  EXPECT_FALSE(EventService::Instance().IsUpdateEvent());
  engine_.app().internetReachability = engine::NetworkReachability::NotReachable;
  // Taken before the offline calls, so an equal count afterwards shows that they failed without
  // reaching the server.
  const size_t sent = server_.RequestCount();
  EXPECT_EQ(Fetch(false), false);
  EXPECT_EQ(notices(), 1);
  EXPECT_EQ(Fetch(true), false);
  EXPECT_EQ(notices(), 2);
  EXPECT_EQ(server_.RequestCount(), sent) << "nothing is sent offline";
}

TEST_F(EventServiceTest, ATextStoredByTheStandInLoadsWholeInTheRealSection) {
  const std::string stored =
      R"({"0":{"0":10,"1":20,"2":true,"3":{"0":{"c":3,"l":0,"r":1,"i":0,"q":0,"t":8}},"4":"t1","5":0},)"
      R"("1":{"3":{"0":{"c":7,"i":0,"t":8},"9":{"c":9,"i":9,"t":8}}},"2":2,"3":123,)"
      R"("4":{"4":"o1","5":2,"6":20500,"7":3,"8":"o1"},"5":{"7":99},"IsCanRate":false})";
  store_.SetString("game_event_data", stored);
  // Drops the profile in memory, so that Load has to read the text just stored.
  Data::BaseUser::ResetInstance();
  Load();
  SignIn();
  Data::GameEventData& e = Events();
  EXPECT_EQ(e.TripleEvent().Id, "t1");
  EXPECT_EQ(e.TripleEvent().Quest()[0].Receive, 1);
  EXPECT_EQ(e.TripleEvent().Quest()[0].Count, 3);
  EXPECT_EQ(e.ChallengeSevenEvent().Quest()[0].Count, 7);
  // The text has entries 0 and 9, but the table has three places: 9 is dropped, and 1 and 2 exist
  // without being stored.
  EXPECT_EQ(e.ChallengeSevenEvent().Quest().size(), 3u) << "the table's size holds";
  EXPECT_EQ(e.ratingCount, 2);
  EXPECT_EQ(e.timeCanRating, 123);
  EXPECT_EQ(e.GetCheckInDayOnlineEvent(), 20500);
  EXPECT_EQ(e.GetOnlineEventQuest(), 3);
  EXPECT_EQ(e.ActivityGift().TimeCheckInEvent, 99);
  EXPECT_FALSE(e.IsCanRate());
}

TEST(EventReply, RefusesEverythingButABoundedArrayOfCompleteRecords) {
  const std::string huge(GameEvent::kMaxEventReplyBytes + 1, ' ');
  std::string many = "[";
  // The loop runs up to and including the limit, which gives one record too many. Each record is
  // complete, so only the number of them can be the reason to refuse.
  for (size_t i = 0; i <= GameEvent::kMaxEvents; ++i) many += std::string(i ? "," : "") + R"({"0":"a","1":1,"4":1,"5":2})";
  many += "]";
  // Type 9 is accepted here although no event has it: the reader checks the shape of a record, and
  // the service later ignores kinds it does not know.
  const std::pair<std::string, bool> cases[] = {
      {"null", true},          {"[]", true},  {R"([{"0":"a","1":9,"4":1,"5":9223372036854775807}])", true},
      {"{}", false},           {"[1]", false}, {R"([{"0":5,"1":1,"4":1,"5":2}])", false},
      {R"([{"0":"a","1":1.5,"4":1,"5":2}])", false}, {huge, false}, {many, false},
      {R"([{"0":")" + std::string(200, 'x') + R"(","1":1,"4":1,"5":2}])", false},
  };
  for (const auto& [text, readable] : cases) {
    // Shortened because one of the texts is larger than the reply limit.
    SCOPED_TRACE(text.substr(0, 60));
    GameEvent::EventReply reply = GameEvent::ReadEventReply(text);
    EXPECT_EQ(reply.readable, readable);
    if (!readable) {
      // A refused reply hands over no events, not even those read before the bad one.
      EXPECT_TRUE(reply.events.empty());
    }
  }
  // The largest 64-bit value must come back exactly. Read through a double it would become
  // 9223372036854775808, which no longer fits.
  EXPECT_EQ(GameEvent::ReadEventReply(R"([{"0":"a","1":9,"4":1,"5":9223372036854775807}])").events[0].event_end,
            9223372036854775807LL);
}

}  // namespace
