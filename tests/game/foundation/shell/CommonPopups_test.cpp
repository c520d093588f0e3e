/*
 * Plays the shared popups through the screen stack as a player would: a test opens one with a
 * PopUpUtils call, lets frames pass, reads the labels and tiles on the scene's controller, then
 * answers by a tap, the back key or waiting. Answers return through callbacks that write into
 * locals of the test, so the locals show both what was answered and when. Frames last 1/60 s,
 * which is how frame counts below translate into the notice's two seconds. The last test needs no
 * world and checks a table of reward descriptions.
 */
#include "game/foundation/shell/CommonPopups.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "StackWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/widgets/BaseWidgets.h"
#include "game/foundation/ItemKind.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/text/LocalizeUtils.h"

namespace {

// Reward rows carry their kind as a plain int, so the enum is cast once here for rows and expected
// values alike.
int Kind(ItemKind kind) { return static_cast<int>(kind); }

// A reward row of a later part: accessors, as the configuration's rows have.
class TableReward {
 public:
  TableReward(int id, int quantity, int type) : id_(id), quantity_(quantity), type_(type) {}
  int Id() const { return id_; }
  int Quantity() const { return quantity_; }
  int Type() const { return type_; }

 private:
  int id_, quantity_, type_;
};

class PopupWorld : public StackWorld {
 public:
  // The function given to StackWorld receives the engine, so BlockDoubleClickLoading is created in
  // the same world as the popups.
  PopupWorld() : StackWorld([](engine::Engine& e) { BlockDoubleClickLoading::Create(e); }) {}

  // Gives null when the scene has no controller or one of another type, so tests assert on the
  // result before they read its fields.
  template <class T>
  T* Popup(const char* scene) {
    return dynamic_cast<T*>(stack().GetController(scene));
  }
  // Taps the centre of a named object below a scene's root.
  void Tap(const char* scene, const char* path) {
    // An ASSERT in this void helper ends the helper, not the test: after a missing object the test
    // runs on without the tap, and its later checks may fail too.
    engine::GameObject* root = stack().GetRoot(scene);
    ASSERT_NE(root, nullptr) << scene;
    engine::GameObject* target = root->Find(path);
    ASSERT_NE(target, nullptr) << path;
    input().Tap(target->GetComponent<engine::RectTransform>()->worldCenter());
    // Three frames are 0.05 s, enough for the tap to be handled but too short for a 0.25 s
    // transition. A test that needs the popup closed settles afterwards.
    Frames(3);
  }
};

TEST(CommonPopupsTest, YesNoQuestionAnswersByButtonAndNoOnTheBackKey) {
  PopupWorld w;
  // A list rather than a flag, so an answer given twice or in the wrong order fails the
  // comparison.
  std::vector<bool> answers;
  PopUpUtils::ShowRequirePopup("Quit?", [&](bool ok) { answers.push_back(ok); });
  w.Settle();
  auto* popup = w.Popup<RequirePopupScene>("RequirePopupScene");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->lbContent->text(), "Quit?");
  // No title or labels were passed, so the defaults apply. In this world the labels show the text
  // keys themselves.
  EXPECT_EQ(popup->lbTitle->text(), "popup/title_require");
  EXPECT_EQ(popup->lbBtnOk->text(), "button/btnyes");
  w.PressBack();
  w.Settle();
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_TRUE(w.stack().StackPopUp().empty());

  // The last argument labels the yes button: "Sure", not "Never", must arrive at lbBtnOk.
  PopUpUtils::ShowRequirePopup(
      "Again?", [&](bool ok) { answers.push_back(ok); }, "Title", "Never", "Sure");
  w.Settle();
  // The controller found at the first opening is read again here, which works because the closed
  // popup stays cached and is filled anew instead of being loaded again.
  EXPECT_EQ(popup->lbBtnOk->text(), "Sure");
  w.Tap("RequirePopupScene", "Panel/ButtonYes");
  w.Settle();
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST(CommonPopupsTest, NoticeClosesAfterTwoSecondsOfGameTimeOrOnATap) {
  PopupWorld w;
  PopUpUtils::ShowNotifyPopup("Saved");
  // A short settle, so that the notice is read while it is still open.
  w.Settle(0.3);
  auto* notice = w.Popup<NotifyPopupScene>("NotifyPopupScene");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->lbText->text(), "Saved");
  EXPECT_EQ(notice->imgBg->rectTransform()->sizeDelta().x, 500);
  // 120 frames are 2 s. With the 0.3 s already settled the total is 2.3 s, which leaves time for
  // the closing after the notice's 2 s have run out.
  w.Frames(120);
  EXPECT_TRUE(w.stack().StackPopUp().empty()) << "closed by itself";

  // With game time stopped the notice's timer stands still, while 300 frames let 5 s of real time
  // pass. The tap must still close it, as transitions run on real time.
  w.engine().time().SetTimeScale(0);
  PopUpUtils::ShowNotifyPopup("Paused");
  w.Settle();
  w.Frames(300);
  EXPECT_EQ(w.stack().StackPopUp(), std::vector<std::string>{"NotifyPopupScene"}) << "game time stands still";
  w.Tap("NotifyPopupScene", "Panel");
  w.Settle();
  EXPECT_TRUE(w.stack().StackPopUp().empty());
}

TEST(CommonPopupsTest, NoticeClosedOtherwiseDoesNotCloseTheNextPopupLater) {
  PopupWorld w;
  PopUpUtils::ShowNotifyPopup("Saved");
  w.Settle();
  // Closes the notice before its two seconds are over, which is the case where a timer could
  // outlive its popup.
  w.stack().CloseAllPopUp();
  w.Frames(2);
  w.stack().PopUp("Popup1");
  w.Settle();
  // 150 frames are 2.5 s, past the moment the first notice's timer would have ended. A timer left
  // running would take Popup1 off the stack here.
  w.Frames(150);
  EXPECT_EQ(w.stack().StackPopUp(), std::vector<std::string>{"Popup1"});
}

// The notice's timer used to close the top popup: the question above it closed
// and answered "no" with no input.
TEST(CommonPopupsTest, NoticeCoveredByAQuestionClosesItselfAndLeavesTheQuestion) {
  PopupWorld w;
  std::vector<bool> answers;
  PopUpUtils::ShowNotifyPopup("Saved");
  w.Settle(0.3);
  PopUpUtils::ShowRequirePopup("Quit?", [&](bool ok) { answers.push_back(ok); });
  w.Settle(0.3);
  // Bottom first: the notice lies under the question when its timer ends, so it has to leave from
  // the middle of the stack and not from the top.
  ASSERT_EQ(w.stack().StackPopUp(), (std::vector<std::string>{"NotifyPopupScene", "RequirePopupScene"}));
  w.Frames(150);  // past the notice's 2 s
  EXPECT_EQ(w.stack().StackPopUp(), std::vector<std::string>{"RequirePopupScene"});
  EXPECT_TRUE(w.stack().IsSceneActive("RequirePopupScene"));
  EXPECT_FALSE(w.stack().IsSceneActive("NotifyPopupScene"));
  EXPECT_TRUE(answers.empty()) << "nobody answered";
  // Closing a covered popup must also give back the busy flag, or the tap on the question below
  // could not lead to a normal close.
  EXPECT_FALSE(w.stack().IsBusy());

  w.Tap("RequirePopupScene", "Panel/ButtonYes");
  w.Settle();
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_TRUE(w.stack().StackPopUp().empty());
  EXPECT_FALSE(w.stack().ShieldEmpty()->activeSelf());
  EXPECT_EQ(w.Errors(), 0);
}

TEST(CommonPopupsTest, RewardPopupMergesEqualRewardsWithoutChangingTheCallersList) {
  PopupWorld w;
  // ShowGiftPopup is called with differing data types in these tests, so the row type is made
  // known to RewardEntries before a list of it is shown.
  RewardEntries::RegisterKind<TableReward>();
  // The two gem rows share id and kind and add up to 10 + 20 = 30. The sum takes the place of the
  // first gem row, so the crystal row comes second.
  const std::vector<TableReward> given{
      {0, 10, Kind(ItemKind::Gem)}, {0, 5, Kind(ItemKind::Crystal)}, {0, 20, Kind(ItemKind::Gem)}};
  PopUpUtils::ShowGiftPopup(given);
  w.Settle();
  auto* popup = w.Popup<RewardGiftPopupScene>("RewardGiftPopupScene");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->shown(), (std::vector<RewardEntry>{{0, 30, Kind(ItemKind::Gem)}, {0, 5, Kind(ItemKind::Crystal)}}));
  // The sum is built in the popup's own entries: the caller's first row still says 10, not 30.
  EXPECT_EQ(given[0].Quantity(), 10);
  ASSERT_EQ(popup->Items.size(), 2u);
  EXPECT_EQ(popup->Items[0]->lbQuantity->text(), "30");
  // The tile picture's size depends on the kind, so the merged list must also keep each tile
  // matched with its own entry.
  EXPECT_EQ(popup->Items[0]->image->rectTransform()->sizeDelta(), popup->gemItemSize);
  EXPECT_EQ(popup->Items[1]->image->rectTransform()->sizeDelta(), popup->crystalItemSize);
}

// A popup button the scene leaves alone still says what it does.
TEST(CommonPopupsTest, EveryButtonOfThePopupsCarriesItsWordAndTheRewardsHaveATitle) {
  PopupWorld w;
  PopUpUtils::ShowGiftPopup(std::vector<RewardEntry>{{0, 5, Kind(ItemKind::Gem)}});
  // Requested in the same frame as the gift popup, this one waits its turn. One settle covers both
  // openings, and both roots exist when the table is checked.
  PopUpUtils::ShowNotifyRequirePopup("", "Welcome", {}, {});
  w.Settle();
  const struct {
    const char* scene;
    const char* path;
    const char* key;
  } cases[] = {{"RewardGiftPopupScene", "Panel/Title", "popup/title_reward"},
               {"RewardGiftPopupScene", "Panel/ButtonExit/Label", "button/btnok"},
               {"NotifyRequirePopupScene", "Panel/ButtonExit/Label", "button/btnok"}};
  for (const auto& c : cases) {
    engine::GameObject* root = w.stack().GetRoot(c.scene);
    ASSERT_NE(root, nullptr) << c.scene;
    engine::GameObject* label = root->Find(c.path);
    ASSERT_NE(label, nullptr) << c.scene << " " << c.path;
    // Compared with the looked-up text and not with a literal, so the check holds whatever wording
    // the key gives.
    EXPECT_EQ(label->GetComponent<engine::Text>()->text(), LocalizeUtils::GetText(c.key)) << c.scene << " " << c.path;
  }
}

// The screen below shows only through the veil, dimmed: a panel letting it through mixes its
// labels with the popup's words.
TEST(CommonPopupsTest, EveryPopupPanelHidesWhatIsBelowIt) {
  PopupWorld w;
  // Pairs a scene with the call that opens it, so that one loop can check popups whose calls take
  // different arguments.
  const struct {
    const char* scene;
    std::function<void()> open;
  } cases[] = {
      {"NotifyPopupScene", [] { PopUpUtils::ShowNotifyPopup("Saved"); }},
      {"RewardGiftPopupScene", [] { PopUpUtils::ShowGiftPopup(std::vector<RewardEntry>{{0, 5, Kind(ItemKind::Gem)}}); }},
      {"NotifyRequirePopupScene", [] { PopUpUtils::ShowNotifyRequirePopup("", "Welcome", {}, {}); }},
      {"RequirePopupScene", [] { PopUpUtils::ShowRequirePopup("Quit?", [](bool) {}); }},
  };
  for (const auto& c : cases) {
    c.open();
    // 30 frames are half a second: longer than the show transition, shorter than the notice's 2 s.
    // Waiting longer would let the notice close itself, and the Close below would no longer have
    // it to close.
    w.Frames(30);
    engine::GameObject* root = w.stack().GetRoot(c.scene);
    ASSERT_NE(root, nullptr) << c.scene;
    engine::GameObject* panel = root->Find("Panel");
    ASSERT_NE(panel, nullptr) << c.scene;
    EXPECT_EQ(panel->GetComponent<engine::Image>()->color().a, 1.0f) << c.scene;
    w.stack().Close();
    w.Settle();
  }
}

TEST(CommonPopupsTest, RewardTilesGrowOnceAndHideWhatIsNotNeeded) {
  PopupWorld w;
  std::vector<RewardEntry> five;
  // Five different ids keep the rows from merging, so five tiles are needed. The quantity is
  // negative on purpose: the tile shows the amount without its sign, -50 as "50".
  for (int i = 0; i < 5; ++i) five.push_back({i, -50, Kind(ItemKind::Power)});
  PopUpUtils::ShowGiftPopup(five);
  w.Settle();
  auto* popup = w.Popup<RewardGiftPopupScene>("RewardGiftPopupScene");
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->Items.size(), 5u);
  EXPECT_EQ(popup->Items[0]->lbQuantity->text(), "50");
  w.stack().Close();
  w.Settle();
  PopUpUtils::ShowGiftPopup(std::vector<RewardEntry>(five.begin(), five.begin() + 3));
  w.Settle();
  // Three rewards after five: tiles are kept, not removed. Indices 0 to 2 are used again and 3 and
  // 4 are switched off, so the size of Items is not the number of rewards shown.
  ASSERT_EQ(popup->Items.size(), 5u);
  EXPECT_TRUE(popup->Items[2]->gameObject().activeSelf());
  EXPECT_FALSE(popup->Items[3]->gameObject().activeSelf());
  EXPECT_FALSE(popup->Items[4]->gameObject().activeSelf());
}

TEST(CommonPopupsTest, UnreadableGiftDataShowsNoTiles) {
  PopupWorld w;
  // A string is no reward list. The popup still opens and gets a controller, but its list of
  // entries stays empty.
  PopUpUtils::ShowGiftPopup(std::string("not a reward"));
  w.Settle();
  auto* popup = w.Popup<RewardGiftPopupScene>("RewardGiftPopupScene");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->shown().empty());
}

TEST(CommonPopupsTest, TwoChoiceQuestionEnablesSidesByQuantityAndAnswersNoneOnTheBackKey) {
  PopupWorld w;
  // An optional keeps "not answered yet" apart from the answer None, which the back key gives.
  std::optional<UI::RequireChoiceCallbackType> answer;
  UI::RequireChoicePopupData data;
  // A side can be chosen when its quantity is above zero: 5 gems enable the left button, 0 videos
  // disable the right one.
  data.leftItem = {0, 5, Kind(ItemKind::Gem)};
  data.rightItem = {0, 0, Kind(ItemKind::RewardVideo)};
  data.message = "Energy?";
  data.callback = [&](UI::RequireChoiceCallbackType type) { answer = type; };
  PopUpUtils::ShowRequireChoicePopup(data);
  w.Settle();
  auto* popup = w.Popup<UI::RequireChoicePopupScene>("RequireChoicePopupScene");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->leftBtn->interactable());
  EXPECT_FALSE(popup->rightBtn->interactable());
  w.PressBack();
  w.Settle();
  EXPECT_EQ(answer, UI::RequireChoiceCallbackType::None);

  // Cleared so that the None of the first round cannot be taken for an answer in the second.
  answer.reset();
  PopUpUtils::ShowRequireChoicePopup(data);
  w.Settle();
  w.Tap("RequireChoicePopupScene", "Panel/Left");  // the gem side
  w.Settle();
  // The answer names the kind of the chosen item and not its side: the left button gives Gem
  // because leftItem holds gems.
  EXPECT_EQ(answer, UI::RequireChoiceCallbackType::Gem);
}

TEST(CommonPopupsTest, MissingItemOfferAnswersAsItStartsClosing) {
  PopupWorld w;
  std::vector<bool> answers;
  // A single row is passed here, not a list, and it gives one tile. Its -30 is again shown without
  // the sign.
  PopUpUtils::ShowRequireBuyItemPopup("Buy?", TableReward(0, -30, Kind(ItemKind::Gem)),
                                      [&](bool ok) { answers.push_back(ok); });
  w.Settle();
  auto* popup = w.Popup<UI::RequireBuyItemScene>("RequireBuyItemScene");
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->Items.size(), 1u);
  EXPECT_EQ(popup->Items[0]->lbQuantity->text(), "30");
  // No settle follows: the tap runs three frames, so the answer must arrive while the closing
  // transition is still under way.
  w.Tap("RequireBuyItemScene", "Panel/ButtonYes");
  EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST(CommonPopupsTest, TitledNoticeUsesTheDefaultTitleAndClosesByItsExitButton) {
  PopupWorld w;
  // Counted, so that a closing callback run twice would show as 2.
  int closed = 0;
  PopUpUtils::ShowNotifyRequirePopup("", "Welcome", {}, [&] { ++closed; });
  w.Settle();
  auto* popup = w.Popup<UI::NotifyRequirePopupScene>("NotifyRequirePopupScene");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->titleLb->text(), "popup/title_require");
  EXPECT_EQ(popup->lbText->text(), "Welcome");
  w.Tap("NotifyRequirePopupScene", "Panel/ButtonExit");
  w.Settle();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(w.stack().StackPopUp().empty());
}

// One expected description. Depending on the kind, the text takes its number from the id or from
// the quantity, so a row gives both.
struct DescribedCase {
  ItemKind kind;
  int id;
  int quantity;
  const char* text;
};

TEST(RewardItemUITest, KindsThatAreNoItemShowTheirDescription) {
  // Map ids count from zero and are shown from one: id 4 reads "map 5" and id 9 "map 10".
  // SaleBundle and Hero show the id unchanged, while CrystalMineLevel, Rune, TournamentEnergy and
  // Vip show the quantity.
  const DescribedCase cases[] = {
      {ItemKind::SaleBundle, 3, 1, "Unlock bundle 3"},
      {ItemKind::CrystalMineLevel, 0, 4, "Level up Crystal mine to 4"},
      {ItemKind::Rune, 0, 2, "Add 2 rune(s)"},
      {ItemKind::TournamentEnergy, 0, 5, "Add 5 energy"},
      {ItemKind::UnlockMap, 4, 1, "Unlock map 5"},
      {ItemKind::UnlockMapTo, 9, 1, "Unlock to map 10"},
      {ItemKind::Invest, 0, 1, "Unlock Arryn's gift"},
      {ItemKind::Vip, 0, 3, "Unlock VIP 3"},
      {ItemKind::Hero, 2, 1, "Unlock 2"},
      {ItemKind::UnlockCheat, 0, 1, "Unlock dev"},
      {ItemKind::Gem, 0, 10, ""},
      {ItemKind::Crystal, 0, 10, ""},
  };
  for (const DescribedCase& c : cases)
    EXPECT_EQ(RewardItemUI::DescriptionOf(Kind(c.kind), c.id, c.quantity), c.text) << Kind(c.kind);
}

}  // namespace
