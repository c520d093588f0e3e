// The triple event's page against the loopback gift-code server over real
// HTTP: a goal's claim asks which codes the player redeemed, and a code of
// the goal's own list marks it claimed without a second gift; failures and
// unreadable replies change nothing; a double tap sends one search.
#include "EventPagesWorld.h"

#include "game/quests/events/pages/TripleEventController.h"

namespace {

using test_support::GiftCodeClaim;

// The route whose next reply the tests replace or delay through FailNext.
constexpr const char* kSearch = "giftcode/giftcode/admin/search";

// Drives the page as a player would, by tapping, and reads the outcome from the profile, the
// balances, the popups and the requests the server saw.
class TripleEventTest : public EventPagesTest {
 protected:
  // The screen on the triple event, goal 0 (five campaign wins) complete and unclaimed.
  void OpenWithGoalComplete() {
    Serve({0});
    Boot();
    Open();
    // A failed ASSERT leaves only this helper: CompleteGoal is then skipped, while the calling
    // test runs on with the goal incomplete.
    ASSERT_EQ(Scene().tabbar->activeIndex, 0);
    CompleteGoal();
  }
  // Also undoes an earlier claim by clearing Receive, which lets one test claim the same goal many
  // times. The order matters: first the saved entry, then the live quest that reads it, then the
  // page that shows the quest.
  void CompleteGoal() {
    Data::QuestItem* entry = Events().TripleEvent().GetQuest(0);
    ASSERT_NE(entry, nullptr);
    entry->Receive = 0;
    entry->Count = 5;
    Manager().mapTripleEvent.Find(0)->SetData(entry);
    Scene().SetData();
    Run(0.1);
  }
  void TapClaim() { TapObject(Find("Pages/TriplePage/Goal0/ButtonClaim")); }
  // Taps Claim and waits for the search's answer to be applied.
  void ClaimAndWait() {
    // Read before the tap. The wait needs both halves: IsSearching is also false before the search
    // begins, so only the higher request count proves that the idle state is the one after the
    // answer.
    const size_t before = Searches();
    TapClaim();
    EXPECT_TRUE(RunUntil([&] { return Searches() > before && !Page().IsSearching(); }));
    // Gives the popups opened by the answer time to appear before a test looks for them.
    Run(0.3);
  }
  // Needs the page to exist, because the result of Find is used without a check. It must not be
  // called once the scene has been destroyed.
  GameEvent::Control::TripleEventController& Page() {
    return *Find("Pages/TriplePage")->GetComponent<GameEvent::Control::TripleEventController>();
  }
  bool Claimed() { return Events().TripleEvent().GetQuest(0)->IsReceived(); }
  std::string Notice() {
    // The popup's root may still exist after it was closed, with its old text. The text therefore
    // counts only while the scene is active; a popup never opened reads as empty too.
    engine::GameObject* text = Stack().GetRoot("NotifyPopupScene") ? Stack().GetRoot("NotifyPopupScene")->Find("Panel/Text")
                                                                    : nullptr;
    return text && Stack().IsSceneActive("NotifyPopupScene") ? text->GetComponent<engine::Text>()->text() : "";
  }
  void ClearNotice() {
    Stack().CloseAllPopUp();
    Run(0.5);
  }
  // Writes the claim straight into the server's records. The game itself takes no part, so nothing
  // is paid and the player's profile does not know of it.
  void Redeemed(std::string code, std::string user = kToken) {
    GiftCodes().RecordClaim(GiftCodeClaim{std::move(code), 1, std::move(user), kNow * 1000});
  }
};

// The cases share one open page, and each puts the goal back to complete and unclaimed before it
// starts. Claimed and paid are separate answers: a redeemed code marks the goal without paying,
// and a failure does neither.
TEST_F(TripleEventTest, AGoalPaysUnlessACodeOfItsOwnListWasRedeemedAndFailuresChangeNothing) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    bool claimed;
    bool paid;
    std::string notice;
  };
  // The notices are looked up through the same localized keys, so the test does not depend on the
  // wording of a language.
  const std::string received = LocalizeUtils::GetText("worldmap/giftcode_received");
  const std::string error = LocalizeUtils::GetText("social/error");
  const Case cases[] = {
      {"nothing redeemed: an empty array", [] {}, true, true, ""},
      {"another goal's code", [this] { Redeemed("RUNETRIO01"); }, true, true, ""},
      {"another player's code of this goal", [this] { Redeemed("LANEWINS01", "someone-else"); }, true, true, ""},
      {"this goal's code, padded", [this] { Redeemed("  LANEWINS03 "); }, true, false, received},
      {"a server error", [this] {
         server_.FailNext(kSearch, test_support::Failure::Status, {.status = 500, .body = "{\"code\":1001}"});
       }, false, false, "<server>"},
      {"a truncated reply", [this] { server_.FailNext(kSearch, test_support::Failure::MalformedBody); }, false, false,
       error},
      {"a reply that is no array", [this] {
         server_.FailNext(kSearch, test_support::Failure::Status, {.status = 200, .body = "{\"codes\":[]}"});
       }, false, false, error},
      {"null", [this] {
         server_.FailNext(kSearch, test_support::Failure::Status, {.status = 200, .body = "null"});
       }, false, false, error},
  };
  OpenWithGoalComplete();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before arrange, which may record a claim of its own; a claim left by the case
    // before would otherwise decide this one.
    GiftCodes().ClearClaims();
    CompleteGoal();
    c.arrange();
    // The balances are read after the setup and before the tap, so the difference is what this
    // claim paid: 300 gems and 5000 crystals, or nothing.
    const float gems = Gems();
    const float crystals = Crystals();
    const size_t searches = Searches();
    ClaimAndWait();
    // Exactly one request, also in the failing cases: a failed search is not sent again by itself.
    EXPECT_EQ(Searches(), searches + 1);
    EXPECT_EQ(Claimed(), c.claimed);
    EXPECT_EQ(Gems(), gems + (c.paid ? 300 : 0));
    EXPECT_EQ(Crystals(), crystals + (c.paid ? 5000 : 0));
    // The marker stands for any text that is not empty, as this case does not fix the words shown
    // for a server error.
    if (c.notice == "<server>") EXPECT_FALSE(Notice().empty());
    else EXPECT_EQ(Notice(), c.notice);
    // The reward popup may be on top or lie under another one, so both places are searched.
    EXPECT_EQ(Stack().IsSceneActive("RewardGiftPopupScene") || Stack().IsSceneInAnyStack("RewardGiftPopupScene"),
              c.paid);
    // What is shown follows what is stored; the badge drops with the mark.
    EXPECT_EQ(Shown("Pages/TriplePage/Goal0/Claimed"), c.claimed);
    EXPECT_EQ(Shown("Pages/TriplePage/Goal0/ButtonClaim"), !c.claimed);
    EXPECT_EQ(Badges()[0], !c.claimed);
    // Looks into the saved text itself. It works because no other goal is claimed in this test, so
    // the mark can come only from goal 0.
    EXPECT_EQ(store_.GetString("game_event_data").find("\"r\":1") != std::string::npos, c.claimed);
    // Takes away the popups of this case, so the next tap is made with none over the page.
    ClearNotice();
  }
  // The last request is the search of the final case. It must name the player's own login, since
  // the server answers by login.
  const test_support::RecordedRequest last = server_.Requests().back();
  EXPECT_EQ(last.Query("query"), kToken);
  EXPECT_EQ(last.Query("type"), "1");
  EXPECT_EQ(last.Query("game_id"), std::to_string(client_->GetGiftCodeGameId()));
}

// Here the code is really redeemed through the client, where the test above only writes a record
// on the server. It shows that a claim made that way is found by the goal's search.
TEST_F(TripleEventTest, ACodeRedeemedInTheSettingsMarksTheGoalWithoutASecondGift) {
  test_support::ServerGiftCode code;
  code.code = "LANEWINS02";
  code.itemsJson = R"([{"id":0,"number":300,"type":0,"star":0,"level":0}])";
  GiftCodes().AddCode(code);
  OpenWithGoalComplete();
  std::optional<int> status;
  // The status stays empty until the reply arrives, which is what the wait below looks for. The
  // callback's own parameter is the HTTP status, not the gift code declared above.
  client_->giftCodeClient().ClaimGiftCode("LANEWINS02", [&](const std::string&, int code) { status = code; }, false);
  ASSERT_TRUE(RunUntil([&] { return status.has_value(); }));
  ASSERT_EQ(*status, 200);
  // Read after the code was redeemed, so anything that step may have given is not counted against
  // the goal.
  const float gems = Gems();
  ClaimAndWait();
  EXPECT_TRUE(Claimed());
  EXPECT_EQ(Gems(), gems);
  EXPECT_EQ(Notice(), LocalizeUtils::GetText("worldmap/giftcode_received"));
  EXPECT_FALSE(Stack().IsSceneInAnyStack("RewardGiftPopupScene"));
  // Claimed for good: another tap asks nothing.
  const size_t searches = Searches();
  ClearNotice();
  EXPECT_FALSE(Shown("Pages/TriplePage/Goal0/ButtonClaim"));
  // The button is hidden and cannot be tapped, so the handler is called directly. It must itself
  // refuse a goal already claimed.
  Page().HandleOnClick(TripleEventType::COMPLETE_MAP_5_3_STAR, nullptr, Manager().mapTripleEvent.Find(0));
  // A request sent by mistake needs real time to reach the server; without the wait the count
  // could be compared too early.
  RunReal(std::chrono::milliseconds(200));
  EXPECT_EQ(Searches(), searches);
}

TEST_F(TripleEventTest, ASearchRefusedForAnotherLoginPaysNothingAndShowsTheRefusal) {
  // The server answers a login's own claims only; one that asks for another's
  // is refused, and the game takes the refusal as no answer.
  ServerMessageModel notAllowed;
  notAllowed.code = test_support::GiftCodeRoutes::kNotThisLogin;
  notAllowed.message = "You are not allowed to do this.";
  // The game finds the words for a server code in this table, and the notice checked below is this
  // entry.
  Data::BaseData::Instance().SetServerMessages({notAllowed});
  Redeemed("LANEWINS03", "someone-else");
  OpenWithGoalComplete();
  const float gems = Gems();
  std::optional<std::pair<bool, int>> answer;
  // Calls the service itself, because the page searches only for the player's own login. The
  // answer has two parts: whether to give the gift, and the HTTP status.
  GameEvent::EventService::Instance().CheckReceivedTripleEvent(
      TripleEventType::COMPLETE_MAP_5_3_STAR, client_->GetGiftCodeGameId(), "someone-else",
      [&](bool give, int status) { answer = {give, status}; });
  ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
  Run(0.3);
  EXPECT_FALSE(answer->first);
  EXPECT_EQ(answer->second, 403);
  EXPECT_EQ(Notice(), "You are not allowed to do this.");
  ClearNotice();
  // The goal stays claimable and pays through the player's own search.
  EXPECT_FALSE(Claimed());
  EXPECT_EQ(Gems(), gems);
  // The record belongs to the other login, so the player's own search finds nothing redeemed and
  // the goal pays as usual.
  ClaimAndWait();
  EXPECT_TRUE(Claimed());
  EXPECT_EQ(Gems(), gems + 300);
}

TEST_F(TripleEventTest, ADoubleTapSendsOneSearchAndPaysOnce) {
  OpenWithGoalComplete();
  // The delay keeps the first search open while the second tap arrives. With a quick reply the
  // second tap might meet a goal already claimed, and the guard against two searches would not be
  // tested.
  server_.FailNext(kSearch, test_support::Failure::Delay, {.delay = std::chrono::milliseconds(400)});
  const float gems = Gems();
  TapClaim();
  TapClaim();
  EXPECT_TRUE(Page().IsSearching());
  ASSERT_TRUE(RunUntil([&] { return !Page().IsSearching(); }));
  Run(0.3);
  EXPECT_EQ(Searches(), 1u);
  EXPECT_EQ(Gems(), gems + 300);
  EXPECT_TRUE(Claimed());
}

// The reply must reach neither the destroyed page nor the profile. The goal stays unclaimed, so
// the player loses nothing by leaving.
TEST_F(TripleEventTest, AnAnswerAfterThePageWasDestroyedIsIgnored) {
  OpenWithGoalComplete();
  server_.FailNext(kSearch, test_support::Failure::Delay, {.delay = std::chrono::milliseconds(300)});
  const float gems = Gems();
  TapClaim();
  // The scene is closed and destroyed while the 300 ms delay holds the reply back, so the answer
  // has no page to return to.
  Stack().Close();
  Run(0.5);
  Stack().DestroyScene(kScene);
  // Longer than the delay, so the reply has had time to arrive when the checks run; checking
  // sooner would prove nothing.
  RunReal(std::chrono::milliseconds(700));
  EXPECT_EQ(Gems(), gems);
  EXPECT_FALSE(Claimed());
}

TEST_F(TripleEventTest, AGoalWithoutItsGiftRowOrItsSavedEntry) {
  OpenWithGoalComplete();
  // No gift row: logged, no request.
  Data::BaseData::Instance().SetLocalData(MakeLocalTable(std::vector<LocalData::GiftItemDataRef>{}),
                                          LocalDataType::TRIPLE_EVENT_GIFT);
  TapClaim();
  RunReal(std::chrono::milliseconds(200));
  EXPECT_EQ(Searches(), 0u);
  EXPECT_EQ(CountLines(engine::LogLevel::Error, "[Event] Triple event gift empty: COMPLETE_MAP_5_3_STAR"), 1);
  // No saved entry: the claim makes one, so the mark sticks and pays once.
  storage_.ReloadData<EventDataLoader>();
  // Erased before Init, so the quests built there find no saved entry for goal 0 to bind to.
  Events().TripleEvent().Quest().erase(0);
  Manager().Init();
  // With no entry to read, the count is set on the live quest; five wins make the goal complete
  // and its button usable.
  Manager().mapTripleEvent.Find(0)->currentCount(5);
  Scene().SetData();
  const float gems = Gems();
  ClaimAndWait();
  // The ASSERT comes first because Claimed uses the entry without a check.
  ASSERT_NE(Events().TripleEvent().GetQuest(0), nullptr);
  EXPECT_TRUE(Claimed());
  EXPECT_EQ(Gems(), gems + 300);
  EXPECT_EQ(Events().TripleEvent().GetQuest(0)->Type, 8);
}

}  // namespace
