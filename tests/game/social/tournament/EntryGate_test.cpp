// The energy gate into a tournament battle, by taps on its popups against the
// loopback server: what the caller is answered, the energy, the gems and the
// purchases sent.
#include "TournamentWorld.h"

#include "engine/ui/Button.h"

namespace {

using Gameplay::PopupCallbackType;

class EntryGateTest : public TournamentWorld {
 protected:
  void Open() {
    OpenTournament();
    ASSERT_TRUE(WaitReplies([this] { return Screen() && Screen()->isOpen; }));
    Settle();
  }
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
    std::vector<std::pair<const char*, const char*>> taps;  // scene, button
    std::optional<PopupCallbackType> answer;
    int energyAfter;
    float gemsAfter;
    int purchases;
    bool selection;
  };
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto settings = Routes().Settings();
    settings.energyPrice = c.price;
    Routes().Configure(settings);
    Service().Config().energy->price = c.price;
    Service().Data().Energy = c.energy;
    SetGems(c.gems);
    const int before = Requests("tournament/buy-energy");
    std::optional<PopupCallbackType> answer;
    Service().CheckPlayTournament([&](PopupCallbackType type) { answer = type; }, c.heroSelection);
    for (const auto& [scene, button] : c.taps) {
      ASSERT_TRUE(Up(scene)) << scene;
      Run(0.5);
      if (std::string_view(scene) == "RequireChoicePopupScene") {
        engine::GameObject* video = Find(scene, "Panel/Right");
        ASSERT_NE(video, nullptr);
        EXPECT_FALSE(video->GetComponent<engine::Button>()->interactable()) << "no video is ready";
      }
      Tap(scene, button);
    }
    Settle();
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(Service().Data().Energy, c.energyAfter);
    EXPECT_EQ(User().MoneyData().Gem(), c.gemsAfter);
    EXPECT_EQ(Requests("tournament/buy-energy") - before, c.purchases);
    EXPECT_EQ(SelectionShown(), c.selection);
    Stack().CloseAllPopUp();
    Run(0.6);
  }
}

TEST_F(EntryGateTest, ARefusedGemPurchaseShowsTheServersMessageAndAnswersQuit) {
  Open();
  Service().Data().Energy = 0;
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
  EXPECT_EQ(User().MoneyData().Gem(), 100);
  EXPECT_EQ(Service().Data().Energy, 0);
  EXPECT_TRUE(Up("NotifyPopupScene"));
}

TEST_F(EntryGateTest, NoPurchaseIsOfferedForAPriceOfZero) {
  Open();
  Service().Config().energy->price = 0;
  Service().Data().Energy = 0;
  Service().CheckPlayTournament({}, true);
  ASSERT_TRUE(Up("RequireChoicePopupScene"));
  Run(0.5);
  EXPECT_FALSE(Find("RequireChoicePopupScene", "Panel/Left")->GetComponent<engine::Button>()->interactable());
}

}  // namespace
