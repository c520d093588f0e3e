// The hero and difficulty selection, opened from a node (or as the
// tournament opens it) and pressed by taps.
#include <gtest/gtest.h>

#include "WorldMapWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/shell/CommonPopups.h"
#include "game/profile/sections/Setting.h"
#include "game/worldmap/selection/HeroButtons.h"

namespace {

using Gameplay::DifficultyType;
using Gameplay::GameMode;
using Gameplay::PopupCallbackType;
using Gameplay::StartGameData;

// Opens the hero and difficulty selection from a world map node, or by a direct popup request, and
// presses it through taps and the back key. The tests read the result in three places: the popup's
// own widgets, the stored profile, and the start data the next battle is launched from. Open must
// run first, because it boots the profile and brings up the world map that the other helpers tap
// on. Slots and Notice reduce the popup's state to plain values that can be compared.
class SelectionTest : public WorldMapWorld {
 protected:
  // The world map with maps 0 .. starred - 1 won and heroes 0, 2, 3, 4 owned.
  void Open(int starred, const std::function<void(Data::BaseUser&)>& edit = {}) {
    BootToMenu([&](Data::BaseUser& user) {
      StarMaps(user, starred);
      for (int hero : {0, 2, 3, 4}) user.InfoData().GetHeroItem(hero)->Unlock = 1;
      user.InfoData().SaveData();
      // The test's own edit runs last, so it can override the stars and heroes set above.
      if (edit) edit(user);
    });
    PressPlay();
    ASSERT_TRUE(WorldMapShown());
  }
  ButtonHeroUI* HeroButton(int hero) {
    for (auto& button : Selection().mapBtnHero)
      if (button && button->id == hero) return button.Get();
    // Null means the grid has no button for that hero, which is different from a locked hero: that
    // one has a button, tinted grey.
    return nullptr;
  }
  void TapHero(int hero) {
    ButtonHeroUI* button = HeroButton(hero);
    ASSERT_NE(button, nullptr) << hero;
    Selection().scrollView->ScrollRect()->SetHorizontalNormalizedPosition(0);
    int index = 0;
    // The scroll depends on the button's place in the grid, not on the hero's id, so the place is
    // looked up first.
    for (size_t i = 0; i < Selection().mapBtnHero.size(); ++i)
      if (Selection().mapBtnHero[i].Get() == button) index = static_cast<int>(i);
    // Bring its column into the grid's view first.
    Selection().scrollView->ScrollRect()->SetHorizontalNormalizedPosition(index >= 4 ? 1.0f : 0.0f);
    // The grid needs a moment to move, or the tap would aim at the button's old place.
    Run(0.1);
    TapObject(button->gameObject());
  }
  void TapMode(int mode) { TapObject(Selection().listMode[static_cast<size_t>(mode)]->gameObject()); }
  std::vector<int> Slots() {
    std::vector<int> heroes;
    for (auto& slot : Selection().listChoiceGo)
      heroes.push_back(slot->IsFree() || !slot->btnHero ? -1 : slot->btnHero->id);
    return heroes;
  }
  std::string Notice() {
    auto* notice = dynamic_cast<NotifyPopupScene*>(Stack().GetController("NotifyPopupScene"));
    // A controller alone is not enough: the popup must also be active, otherwise the result is an
    // empty string, meaning no notice.
    return notice && Stack().IsSceneActive("NotifyPopupScene") ? notice->lbText->text() : std::string();
  }
  void ShowStars(int star) {
    // Checks both ways: the first stars up to the count are on and the remaining ones are off.
    for (size_t i = 0; i < Selection().listStarsGo.size(); ++i)
      EXPECT_EQ(Selection().listStarsGo[i]->gameObject().activeSelf(), static_cast<int>(i) < star) << i;
  }
};

TEST_F(SelectionTest, StoredSlotsArePackedShownAndSavedInSlotOrder) {
  Open(3, [](Data::BaseUser& user) {
    user.SettingData().SelectHero(0, 4);
    user.SettingData().SelectHero(1, -1);
    user.SettingData().SelectHero(2, 2);
  });
  TapNode(3);
  // The stored row 4, -1, 2 closes its gap and becomes 4, 2, -1.
  EXPECT_EQ(Slots(), (std::vector<int>{4, 2, -1}));
  EXPECT_TRUE(HeroButton(4)->checkGo->activeSelf());
  // Hero 1 is never offered; the others are, locked ones grey.
  EXPECT_EQ(HeroButton(1), nullptr);
  EXPECT_EQ(Selection().mapBtnHero.size(), 9u);
  // White is the tint of an owned hero, so any other colour marks hero 9 as locked.
  EXPECT_NE(HeroButton(9)->img->color(), engine::Color::White());
  PlayAndSetUp();
  const Data::Setting& setting = User().SettingData();
  EXPECT_EQ(setting.GetSelectedHero(0), 4);
  EXPECT_EQ(setting.GetSelectedHero(1), 2);
  EXPECT_EQ(setting.GetSelectedHero(2), -1);
  // The profile keeps three slots with -1 for the empty one, while the battle gets just the two
  // heroes.
  EXPECT_EQ(StartGameData::selectedHeroes(), (std::vector<int>{4, 2}));
  EXPECT_EQ(StartGameData::selectedMapId(), 3);
}

TEST_F(SelectionTest, TapsFillTheFirstFreeSlotAndAFullRowRefusesMore) {
  Open(1);
  TapNode(1);
  for (auto& slot : Selection().listChoiceGo)
    if (!slot->IsFree()) TapObject(slot->gameObject());  // empty the stored slots
  EXPECT_EQ(Slots(), (std::vector<int>{-1, -1, -1}));
  TapHero(3);
  TapHero(0);
  EXPECT_EQ(Slots(), (std::vector<int>{3, 0, -1}));
  TapHero(3);  // tapped again: out of its slot
  // Taking a hero out leaves a hole: hero 0 stays in the middle slot and is not moved to the
  // front.
  EXPECT_EQ(Slots(), (std::vector<int>{-1, 0, -1}));
  TapHero(2);
  TapHero(4);
  TapHero(3);
  // Hero 2 takes the hole in front and hero 4 the last slot, so the final tap on hero 3 finds no
  // room and leaves the row unchanged.
  EXPECT_EQ(Slots(), (std::vector<int>{2, 0, 4}));
  EXPECT_EQ(Notice(), LocalizeUtils::GetText("popup/notify_fullslothero"));
}

TEST_F(SelectionTest, DifficultiesNeedTheirStarsAndHellPlaysTheChallenge) {
  // Tapped and chosen are difficulty indexes: 0 normal, 1 nightmare, 2 hell. A refused tap leaves
  // 0 chosen, so 5 stars open nightmare but not hell, which takes 6.
  const struct {
    int star, tapped, chosen;
    const char* notice;  // empty: none
  } cases[] = {
      {2, 1, 0, "popup/notify_require_star"},
      {2, 2, 0, "popup/notify_challenge_star_require"},
      {5, 1, 1, ""},
      {5, 2, 0, "popup/notify_challenge_star_require"},
      {6, 2, 2, ""},
  };
  Open(2);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.star) + " stars, tapped " + std::to_string(c.tapped));
    // Written while the selection is closed, so the opening that follows reads the new count.
    User().InfoData().GetMap(1)->Star = c.star;
    TapNode(1);
    TapMode(c.tapped);
    EXPECT_EQ(Selection().modeMap, c.chosen);
    EXPECT_EQ(Notice(), *c.notice ? LocalizeUtils::GetText(c.notice) : std::string());
    EXPECT_EQ(Selection().listMode[2]->lockGo->activeSelf(), c.star < 6 && c.chosen != 2);
    Run(2.5);  // the notice closes itself
    // Leaves the selection, so that the next case opens it afresh with normal chosen.
    Key(engine::kBackKey);
    Run(0.5);
  }
  // Nightmare on 5 stars shows the nightmare stars; normal the cumulative count under the pictures.
  User().InfoData().GetMap(1)->Star = 5;
  TapNode(1);
  ShowStars(3);
  TapMode(1);
  // Of the 5 stars the first 3 belong to normal, so nightmare shows 5 - 3 = 2.
  ShowStars(2);
  EXPECT_EQ(Selection().listStarsGo[0]->spritePath(), "UI/Battle/star_nightmare");
  Key(engine::kBackKey);
  Run(0.5);

  User().InfoData().GetMap(1)->Star = 6;
  TapNode(1);
  TapMode(2);
  ASSERT_TRUE(Selection()._challengeDescriptions->activeSelf());
  // The two description blocks replace each other, so exactly one of them is up.
  EXPECT_FALSE(Selection()._description->activeSelf());
  // Map 1's rules: no barracks, at most 3 power items, at least 15 lives.
  EXPECT_EQ(Selection()._challengeCondition[0]->text(), LocalizeUtils::GetText("map/challenge_condition_type_0"));
  EXPECT_EQ(Selection()._challengeCondition[1]->text(),
            LocalizeUtils::GetFormattedText("map/challenge_condition_type_4", {3}));
  EXPECT_EQ(Selection()._challengeCondition[2]->text(), LocalizeUtils::GetText("map/challenge_condition_type_6"));
  PlayAndSetUp();
  EXPECT_EQ(StartGameData::selectedDifficulty(), DifficultyType::HELL);
  // The node was opened as a campaign map; choosing hell is what turns the mode into CHALLENGE.
  EXPECT_EQ(StartGameData::selectedMode(), GameMode::CHALLENGE);
  EXPECT_EQ(Gameplay::GameController::Instance->refusedReason, "");
}

TEST_F(SelectionTest, TheTournamentFixesTheDifficultyEvenForAMapThePlayerDoesNotHave) {
  Open(3);
  // Declared outside the loop because both callbacks write to it by reference.
  std::vector<PopupCallbackType> reports;
  // The tournament's own map index, past the campaign's maps.
  for (int map : {0, 31}) {
    SCOPED_TRACE(map);
    StartGameData::ChooseMap(map);
    StartGameData::ChooseMode(GameMode::TOURNAMENT);
    Gameplay::RewardGamePlayData request;
    request.callback = [&reports](PopupCallbackType type) { reports.push_back(type); };
    Stack().PopUp(SelectHeroScene::kName, std::any(request));
    ASSERT_TRUE(RunUntil([this] { return SelectionShown(); }, 3));
    Run(0.5);
    for (auto& mode : Selection().listMode) {
      // The lock sign and the button state are checked apart, since a locked look alone would not
      // stop a tap.
      EXPECT_TRUE(mode->lockGo->activeSelf());
      EXPECT_FALSE(mode->btn->interactable());
    }
    // Map 31 has no stars in the profile to draw on, yet three are shown, as for map 0.
    ShowStars(3);
    EXPECT_EQ(Selection().lbTitle->text(), LocalizeUtils::GetText("map/map_tournament_name_" + std::to_string(map)));
    Tap(SelectHeroScene::kName, "Panel/ButtonPlay");
    Run(0.5);
    // Nothing in the request names a difficulty; the popup fills in NIGHTMARE by itself and leaves
    // the mode alone.
    EXPECT_EQ(StartGameData::selectedDifficulty(), DifficultyType::NIGHTMARE);
    EXPECT_EQ(StartGameData::selectedMode(), GameMode::TOURNAMENT);
  }
  // One Play per opening: a report sent twice would make the list longer and fail the comparison.
  EXPECT_EQ(reports, (std::vector<PopupCallbackType>{PopupCallbackType::Play, PopupCallbackType::Play}));
}

TEST_F(SelectionTest, EachOpeningReportsOnceAndTheBackKeyLoadsNothing) {
  Open(2);
  TapNode(1);
  Key(engine::kBackKey);
  Run(1);
  EXPECT_FALSE(SelectionShown());
  EXPECT_TRUE(WorldMapShown());
  // No controller means no battle was created, which a merely hidden popup would not prove.
  EXPECT_EQ(Gameplay::GameController::Instance, nullptr);
  TapNode(1);
  // The close button is the second way out and must have the same effect as the back key.
  Tap(SelectHeroScene::kName, "Panel/ButtonClose");
  Run(1);
  EXPECT_FALSE(SelectionShown());
  EXPECT_EQ(Gameplay::GameController::Instance, nullptr);
  // Looks through the stacks as well, so a battle screen waiting behind the map would be found
  // too.
  EXPECT_FALSE(Stack().IsSceneInAnyStack(Gameplay::GamePlayScene::kName));
}

TEST_F(SelectionTest, ALockedHeroAsksToGoToTheHeroRoom) {
  Open(2);
  TapNode(1);
  TapHero(9);
  ASSERT_TRUE(Stack().IsSceneActive("RequirePopupScene"));
  Tap("RequirePopupScene", "Panel/ButtonNo");
  Run(0.5);
  EXPECT_TRUE(SelectionShown());
  // Declining must not put the locked hero into the free slot.
  EXPECT_EQ(Slots()[2], -1);
  TapHero(9);
  Tap("RequirePopupScene", "Panel/ButtonYes");
  Run(1);
  // The hero room is a later screen: refused until it is registered.
  EXPECT_FALSE(SelectionShown());
  EXPECT_GE(LinesWith("No scene named HeroScene"), 1);
}

// The cached popup keeps its grid between openings; a cloud restore
// replaces the profile, so the grid takes the restored heroes again and
// forgets the last Play's.
TEST_F(SelectionTest, ARestoreRefreshesTheHeroes) {
  Open(3);
  // Opened as an opener that starts no battle would (a battle's load would drop the cached popup).
  auto open = [this] {
    StartGameData::ChooseMap(2);
    StartGameData::ChooseMode(GameMode::CAMPAIGN);
    Gameplay::RewardGamePlayData request;
    // An empty callback: Play is reported, but nothing here answers it by loading a battle.
    request.callback = [](PopupCallbackType) {};
    Stack().PopUp(SelectHeroScene::kName, std::any(request));
    RunUntil([this] { return SelectionShown(); }, 3);
    Run(0.5);
  };
  open();
  TapHero(3);
  Tap(SelectHeroScene::kName, "Panel/ButtonPlay");
  Run(1);
  open();
  // Shows that the last Play's heroes really survive a reopening; without this, the empty list
  // after the restore would prove nothing.
  ASSERT_FALSE(Selection().listIdHero.empty());
  Key(engine::kBackKey);
  Run(0.5);

  // Another device's profile: hero 5 owned at level 7, hero 3 not.
  Data::BaseUser& user = User();
  user.InfoData().GetHeroItem(5)->Unlock = 1;
  user.InfoData().GetHeroItem(5)->Level = 7;
  user.InfoData().GetHeroItem(3)->Unlock = 0;
  const std::string cloud = user.GetDataCloud();
  // The snapshot is taken first and the ownership flags are then put back, so the live profile
  // disagrees with the cloud's and only the restore can swap heroes 5 and 3.
  user.InfoData().GetHeroItem(5)->Unlock = 0;
  user.InfoData().GetHeroItem(3)->Unlock = 1;
  ASSERT_TRUE(User().SetDataFromCloud(cloud));
  // Raised after the profile has been replaced, so that listeners read the restored data.
  EventManager::RestoreData();

  open();
  EXPECT_TRUE(Selection().listIdHero.empty());
  ButtonHeroUI* restored = HeroButton(5);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->lbLevel->text(), "7");
  EXPECT_EQ(restored->img->color(), engine::Color::White());
  // Hero 3 was owned and picked before the restore, so its grey tint shows the old button was
  // refreshed.
  EXPECT_NE(HeroButton(3)->img->color(), engine::Color::White());
}

}  // namespace
