// The energy gate into a tournament battle, by taps on its popups against the
// loopback server: what the caller is answered, the energy, the gems and the
// purchases sent.
#include "TournamentWorld.h"

#include "engine/platform/AdClients.h"
#include "engine/platform/AnswerQueue.h"
#include "engine/ui/Button.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/shop/ads/AdsManager.h"

namespace {

using Gameplay::PopupCallbackType;

// Holds what both groups of gate tests share. The tests open the tournament first, set the energy,
// then call the gate directly and judge it by its callback, the popups and the server's request
// count.
class EntryGateTest : public TournamentWorld {
 protected:
  // Sets the balance outright rather than adding to it, so a case starts from its own figure
  // whatever the case before it spent.
  void SetGems(float gems) {
    User().MoneyData().SetGem(gems);
    User().MoneyData().SaveData();
  }
  bool Up(const char* scene) { return WaitReplies([&] { return Stack().IsSceneActive(scene); }, 3); }
};

TEST_F(EntryGateTest, EachWayThroughTheGate) {
  Open();
  struct Case {
    const char* name;
    int energy;
    int price;
    float gems;
    bool heroSelection;
    // Taps are made in this order, each after its scene has come up; an empty list means the gate
    // must decide with no popup.
    std::vector<std::pair<const char*, const char*>> taps;  // scene, button
    // No value means the callback must not be called at all, which is different from being called
    // with Quit.
    std::optional<PopupCallbackType> answer;
    int energyAfter;
    float gemsAfter;
    int purchases;
    bool selection;
  };
  // The two gem cases sit on either side of the price of 20. With 15 gems the purchase leads to a
  // second popup, which is declined, and nothing is sent. With 25 gems one request goes out, 25 -
  // 20 leaves 5 gems, and the energy goes from 0 to 5.
  const std::vector<Case> cases = {
      {"energy left, from the replay", 2, 20, 15, false, {}, PopupCallbackType::Play, 2, 15, 0, false},
      {"energy left, from the screen", 2, 20, 15, true, {}, std::nullopt, 2, 15, 0, true},
      {"too few gems, no shop", 0, 20, 15, true,
       {{"RequireChoicePopupScene", "Panel/Left"}, {"RequirePopupScene", "Panel/ButtonNo"}}, PopupCallbackType::Quit, 0,
       15, 0, false},
      {"gems enough: energy.max bought", 0, 20, 25, false, {{"RequireChoicePopupScene", "Panel/Left"}}, std::nullopt, 5,
       5, 1, true},
      {"closed without a choice", 0, 20, 25, true, {{"RequireChoicePopupScene", "Panel/ButtonClose"}},
       PopupCallbackType::Quit, 0, 25, 0, false},
  };
  // All cases run in one opened world, so price, energy and gems are set again on each pass.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto settings = Routes().Settings();
    // The price goes to both sides: the server's settings here, and below the config the client
    // already holds since Open. Changing one alone would let the two disagree about the cost.
    settings.energyPrice = c.price;
    Routes().Configure(settings);
    Service().Config().energy->price = c.price;
    Service().Data().Energy = c.energy;
    SetGems(c.gems);
    // The request count runs on through the whole test, so each case is judged by the difference
    // from this figure.
    const int before = Requests("tournament/buy-energy");
    std::optional<PopupCallbackType> answer;
    Service().CheckPlayTournament([&](PopupCallbackType type) { answer = type; }, c.heroSelection);
    for (const auto& [scene, button] : c.taps) {
      ASSERT_TRUE(Up(scene)) << scene;
      Run(0.5);
      // The string_view makes this a comparison of text; two const char pointers would be compared
      // by address.
      if (std::string_view(scene) == "RequireChoicePopupScene") {
        // This test never calls StartAds, so the video choice has to be there but switched off.
        engine::GameObject* video = Find(scene, "Panel/Right");
        ASSERT_NE(video, nullptr);
        EXPECT_FALSE(video->GetComponent<engine::Button>()->interactable()) << "no video is ready";
      }
      Tap(scene, button);
    }
    // Several cases expect that nothing happened, so late replies and popups get their time before
    // the checks.
    Settle();
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(Service().Data().Energy, c.energyAfter);
    EXPECT_EQ(User().MoneyData().Gem(), c.gemsAfter);
    EXPECT_EQ(Requests("tournament/buy-energy") - before, c.purchases);
    EXPECT_EQ(SelectionShown(), c.selection);
    // The callback holds a reference to this pass's answer, so no popup may stay up into the next
    // pass; the short run lets the closing finish.
    Stack().CloseAllPopUp();
    Run(0.6);
  }
}

// The video side of the gate, over the rewarded-video manager and a scripted
// video network: a video watched to its end buys one energy from the server,
// one closed early or failed buys nothing and says why.
class EntryGateVideoTest : public EntryGateTest {
 protected:
  // Both networks put their results into the one queue, which WaitWithAnswers pumps.
  EntryGateVideoTest() : placement_(engine_.log(), answers_, Ads()), adUnit_(engine_.log(), answers_, Ads()) {}
  // This body runs while the members still exist. The handle is empty when the test never called
  // StartAds or the object is already gone, hence the check.
  ~EntryGateVideoTest() override {
    // Now, before the scripted networks it talks to go.
    if (engine::GameObject* holder = manager_.Get()) engine_.DestroyImmediate(*holder);
    // The static table holds addresses of this fixture's members, which would dangle in the next
    // test.
    AdsManager::Platform = {};
  }
  // Static, because the constructor calls it in the initialiser list. The ad-unit network is set
  // to fail its loading, which leaves the shows to placement_.
  static engine::AdSettings Ads() {
    engine::AdSettings settings;
    settings.showDelay = 0.5;
    settings.adUnitLoad = "failed";
    return settings;
  }
  // The manager as the shop's install makes it, once the profile is loaded.
  void StartAds() {
    // The networks are in place before the component is added, so the manager has them from its
    // start.
    AdsManager::Platform = {&placement_, &adUnit_};
    engine::GameObject& holder = engine_.CreateObject("AdsManager");
    // The holder outlives scene loads, so the destructor has to destroy it by hand.
    engine_.scenes().DontDestroyOnLoad(holder);
    holder.AddComponent<AdsManager>();
    manager_ = &holder;
  }
  // Frames with the video network's answers delivered, on the wall clock for the server's.
  bool WaitWithAnswers(const std::function<bool()>& done, double seconds = 5) {
    return WaitReplies([&] {
      answers_.Pump(kFrame);
      return done();
    }, seconds);
  }
  // Gives an empty string when the popup is absent, hidden or has no text, so callers can poll
  // until it is filled.
  std::string Notice() {
    engine::GameObject* root = Stack().GetRoot("NotifyPopupScene");
    if (!root || !root->activeInHierarchy()) return "";
    engine::GameObject* text = root->Find("Panel/Text");
    return text && text->GetComponent<engine::Text>() ? text->GetComponent<engine::Text>()->text() : "";
  }

  // Declared before the two networks because their constructors are given it; members are built in
  // order of declaration.
  engine::AnswerQueue answers_;
  engine::LocalPlacementAds placement_;
  engine::LocalAdUnitAds adUnit_;
  engine::Handle<engine::GameObject> manager_;
};

TEST_F(EntryGateVideoTest, AWatchedVideoBuysOneEnergyAndAClosedOrFailedOneNothing) {
  Open();
  StartAds();
  struct Case {
    const char* name;
    engine::PlacementResult result;
    std::optional<PopupCallbackType> answer;
    int energyAfter;
    int purchases;
    bool selection;
    // The localisation key of the expected notice; an empty string means that none is waited for
    // or checked.
    const char* notice;
  };
  const Case cases[] = {
      {"watched to the end", engine::PlacementResult::Finished, std::nullopt, 1, 1, true, ""},
      {"closed early", engine::PlacementResult::Skipped, PopupCallbackType::Quit, 0, 0, false, "popup/skip_video"},
      {"failed to play", engine::PlacementResult::Failed, PopupCallbackType::Quit, 0, 0, false, "popup/no_video"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    placement_.result = c.result;
    // Without energy the gate must ask, and without gems the energy gained can only come from the
    // video.
    Service().Data().Energy = 0;
    SetGems(0);
    Run(1.2);  // past the gap between two shows
    const int before = Requests("tournament/buy-energy");
    std::optional<PopupCallbackType> answer;
    Service().CheckPlayTournament([&](PopupCallbackType type) { answer = type; }, true);
    ASSERT_TRUE(Up("RequireChoicePopupScene"));
    Run(0.5);
    engine::GameObject* video = Find("RequireChoicePopupScene", "Panel/Right");
    ASSERT_NE(video, nullptr);
    ASSERT_TRUE(video->GetComponent<engine::Button>()->interactable()) << "a video is ready";
    Tap("RequireChoicePopupScene", "Panel/Right");
    // Either outcome ends the wait. A watched video opens the selection and never calls the
    // callback, so waiting for the answer alone would time out.
    ASSERT_TRUE(WaitWithAnswers([&] { return answer.has_value() || SelectionShown(); }));
    std::string notice;
    // The text is kept the moment it appears, since the notice may be gone by the time Settle
    // returns.
    if (*c.notice) WaitWithAnswers([&] { return !(notice = Notice()).empty(); }, 3);
    Settle();
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(Service().Data().Energy, c.energyAfter);
    EXPECT_EQ(User().MoneyData().Gem(), 0);
    EXPECT_EQ(Requests("tournament/buy-energy") - before, c.purchases);
    EXPECT_EQ(SelectionShown(), c.selection);
    if (*c.notice) {
      EXPECT_EQ(notice, LocalizeUtils::GetText(c.notice));
    }
    Stack().CloseAllPopUp();
    Run(0.6);
  }
  // One show for each of the three cases, all under the same placement name.
  EXPECT_EQ(placement_.shownPlacements, std::vector<std::string>(3, "tournamentEnergy"));
}

TEST_F(EntryGateTest, ARefusedGemPurchaseShowsTheServersMessageAndAnswersQuit) {
  Open();
  Service().Data().Energy = 0;
  // 100 gems rule out a refusal for lack of gems on the device, so the Quit below comes from the
  // server's reply.
  SetGems(100);
  server_.FailNext("game-test/tournament/buy-energy", test_support::Failure::Status,
                   {.status = 400, .body = R"({"code":1024})"});
  std::optional<PopupCallbackType> answer;
  Service().CheckPlayTournament([&](PopupCallbackType type) { answer = type; }, true);
  ASSERT_TRUE(Up("RequireChoicePopupScene"));
  Run(0.5);
  Tap("RequireChoicePopupScene", "Panel/Left");
  ASSERT_TRUE(WaitReplies([&] { return answer.has_value(); }));
  EXPECT_EQ(answer, PopupCallbackType::Quit) << "the replay no longer waits for good";
  EXPECT_EQ(Requests("tournament/buy-energy"), 1);
  // The request was sent, yet gems and energy stand as before: a refused purchase costs nothing.
  EXPECT_EQ(User().MoneyData().Gem(), 100);
  EXPECT_EQ(Service().Data().Energy, 0);
  EXPECT_TRUE(Up("NotifyPopupScene"));
}

TEST_F(EntryGateTest, NoPurchaseIsOfferedForAPriceOfZero) {
  Open();
  Service().Config().energy->price = 0;
  Service().Data().Energy = 0;
  // The test makes no choice in the popup, so an empty callback will do. The gems are left as they
  // are because the purchase must be off for a zero price, not for a low balance.
  Service().CheckPlayTournament({}, true);
  ASSERT_TRUE(Up("RequireChoicePopupScene"));
  Run(0.5);
  EXPECT_FALSE(Find("RequireChoicePopupScene", "Panel/Left")->GetComponent<engine::Button>()->interactable());
}

}  // namespace
