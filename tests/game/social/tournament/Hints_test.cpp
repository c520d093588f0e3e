// The one-time hints through their real screens, by taps: the world map's
// hero-room hint and the hero room's four steps, the selection's hint once,
// and the tournament lesson, which waits for the map of index 2.
#include <gtest/gtest.h>

#include "TournamentWorld.h"
#include "game/heroroom/HeroRoom.h"
#include "game/heroroom/heroes/HeroScene.h"
#include "game/heroroom/panels/ContentSkillHero.h"
#include "game/profile/PlayerPrefs.h"
#include "game/worldmap/tutorial/DialogPopupScene.h"
#include "game/worldmap/tutorial/Hints.h"

namespace {

// Fixture for the hints: it installs the hero room beside the tournament world, and its helpers
// compare an overlay with the control beneath it and tap through the overlay.
class HintsTest : public TournamentWorld {
 protected:
  HintsTest() {
    HeroRoom::Install(engine_);
    // The flags live in static preferences, so one left by an earlier test would keep a hint from
    // showing.
    PlayerPrefs::DeleteKey(PlayerPrefsConstants::TUTORIAL_HERO_ROOM);
    PlayerPrefs::DeleteKey(PlayerPrefsConstants::TUTORIAL_HERO_SELECT);
  }
  ~HintsTest() override { HeroRoom::Uninstall(); }

  // After the first map: hero 0 at level 2 with the point the lesson leaves, hero 2 locked.
  static void AfterTheLesson(Data::BaseUser& user, int starred = 1) {
    Player(user);
    // Set after Player has filled the profile, so that the tournament lesson counts as still open.
    user.TutorialData().completeTournament = 0;
    user.TutorialData().SaveData();
    auto& maps = user.InfoData().Maps;
    // Stars the first maps by index: 1 stars only map 0, 2 stars maps 0 and 1, and 3 also stars
    // map 2, which the tournament lesson waits for. The rest are put back to 0.
    for (size_t i = 0; i < maps.size(); ++i) maps[i].Star = static_cast<int>(i) < starred ? 3 : 0;
    Data::HeroItem& hero = *user.InfoData().GetHeroItem(0);
    hero.Level = 2;
    // Only skill 0 has a level. Skill 1 starts at 0, so its later rise to 1 shows that the taught
    // upgrade was really made. A skill the hero lacks is passed over.
    for (int s = 0; s < 4; ++s)
      if (Data::Skill* skill = hero.GetSkill(s)) skill->level = s == 0 ? 1 : 0;
    user.InfoData().SaveData();
  }
  bool On(const char* scene, const char* overlay) { return Shown(scene, overlay); }
  // The overlay's box is over the control it rings.
  void ExpectOver(const char* scene, const char* overlay, engine::GameObject& control) {
    // Compares the centres of the two boxes in world space, with a tolerance of 1 on each axis;
    // their sizes are not checked.
    const engine::Vec2 spot = Find(scene, std::string(overlay) + "/Button")->GetComponent<engine::RectTransform>()->worldCenter();
    const engine::Vec2 at = control.GetComponent<engine::RectTransform>()->worldCenter();
    EXPECT_NEAR(spot.x, at.x, 1) << overlay;
    EXPECT_NEAR(spot.y, at.y, 1) << overlay;
  }
  // Taps the overlay's own button, not the control under it, so what follows shows that the
  // overlay passes the action on.
  void TapSpot(const char* scene, const char* overlay) {
    Tap(scene, std::string(overlay) + "/Button");
    Settle();
  }
  // Dereferences the controller without a check, so call it only while the hero room is on the
  // stack.
  HeroRoom::HeroScene& Room() {
    return *dynamic_cast<HeroRoom::HeroScene*>(Stack().GetController(HeroRoom::HeroScene::kName));
  }
};

using Tutorial::HeroRoomEvent;

TEST_F(HintsTest, TheWorldMapSendsTheNewPlayerToTheHeroRoomWhoseFourStepsTeachTheSkillAndTheNextHero) {
  // Starts with one starred map, a spare skill point and hero 2 locked, which is what the hint and
  // all four steps need.
  BootToMenu([](Data::BaseUser& u) { AfterTheLesson(u); });
  PressPlay();
  Settle();
  ASSERT_TRUE(On(WorldMapController::kName, "HeroRoomHint")) << "no hero-room hint after the first map";
  EXPECT_EQ(TextAt(WorldMapController::kName, "HeroRoomHint/GuideBox/GuideText"),
            "Your hero has a new skill point. Visit the hero room.");
  ExpectOver(WorldMapController::kName, "HeroRoomHint", *Find(WorldMapController::kName, "Left/ButtonHero"));
  // The blocker takes any other tap.
  Tap(WorldMapController::kName, "Right/ButtonShop");
  Settle();
  EXPECT_TRUE(WorldMapShown());
  // Showing the hint does not use it up: the flag is still 0 after the blocked tap and turns 1
  // only with the visit to the hero room.
  EXPECT_EQ(PlayerPrefs::GetInt(PlayerPrefsConstants::TUTORIAL_HERO_ROOM), 0);

  TapSpot(WorldMapController::kName, "HeroRoomHint");
  // A scene can be active while its transition still runs, so the wait also asks for a stack that
  // is not busy.
  ASSERT_TRUE(RunUntil([this] { return Stack().IsSceneActive(HeroRoom::HeroScene::kName) && !Stack().IsBusy(); }, 5));
  Settle();
  EXPECT_EQ(PlayerPrefs::GetInt(PlayerPrefsConstants::TUTORIAL_HERO_ROOM), 1);
  const char* room = HeroRoom::HeroScene::kName;
  // Each step rings its control and its tap does what the control does.
  ASSERT_TRUE(On(room, "SelectSkillHint"));
  EXPECT_TRUE(Shown(room, "Panels/Body/Skills")) << "the skills are not shown under the first step";
  ExpectOver(room, "SelectSkillHint", *Find(room, "Panels/Body/Skills/Cells/Skill1"));
  TapSpot(room, "SelectSkillHint");
  // The first step selects skill 1, the one the second step then upgrades from level 0 to 1.
  EXPECT_EQ(Find(room, "Panels/Body/Skills")->GetComponent<HeroRoom::ContentSkillHero>()->indexSkill, 1);
  ASSERT_TRUE(On(room, "UpgradeSkillHint"));
  EXPECT_FALSE(On(room, "SelectSkillHint"));
  TapSpot(room, "UpgradeSkillHint");
  EXPECT_EQ(User().InfoData().GetHeroItem(0)->GetSkill(1)->level, 1);
  ASSERT_TRUE(On(room, "SelectHeroHint"));
  EXPECT_EQ(TextAt(room, "SelectHeroHint/GuideBox/GuideText"), "Tap another hero.");
  TapSpot(room, "SelectHeroHint");
  // The third step has to land on the locked hero, or there would be nothing for the unlock step
  // to point at.
  EXPECT_EQ(Room().heroId, 2);
  ASSERT_TRUE(On(room, "UnlockHeroHint"));
  ExpectOver(room, "UnlockHeroHint", *Find(room, "Header/ButtonUnlock"));
  TapSpot(room, "UnlockHeroHint");
  EXPECT_TRUE(Stack().IsSceneActive("RequirePopupScene")) << "the unlock asks first";
  // All four overlays must be down while the question is open, or their blocker could take the tap
  // on its No button.
  for (const char* overlay : {"SelectSkillHint", "UpgradeSkillHint", "SelectHeroHint", "UnlockHeroHint"})
    EXPECT_FALSE(On(room, overlay)) << overlay;
  Tap("RequirePopupScene", "Panel/ButtonNo");
  Settle();

  // Back on the map: the hero room was opened, and the tournament waits for map 2.
  Tap(room, "ButtonBack");
  ASSERT_TRUE(RunUntil([this] { return WorldMapShown() && !Stack().IsBusy(); }, 5));
  // A longer wait than usual, because the checks below are for things that must not appear. Only
  // map 0 is starred, so the tournament lesson is not due yet.
  Settle(1.0);
  EXPECT_FALSE(On(WorldMapController::kName, "HeroRoomHint"));
  EXPECT_FALSE(On(WorldMapController::kName, "TournamentHint"));
  EXPECT_FALSE(Stack().IsSceneActive(DialogPopupScene::kName));
}

TEST_F(HintsTest, AnOpeningOfTheHeroRoomWithoutTheHintStillEndsTheWorldMapsHint) {
  // Hero 2 owned: no steps; the visit counts all the same.
  BootToMenu([](Data::BaseUser& u) {
    AfterTheLesson(u);
    // Owning hero 2 takes away the hero to unlock, and with it the whole chain of steps, from the
    // first one on.
    u.InfoData().GetHeroItem(2)->Unlock = 1;
  });
  PressPlay();
  Settle();
  ASSERT_TRUE(On(WorldMapController::kName, "HeroRoomHint"));
  TapSpot(WorldMapController::kName, "HeroRoomHint");
  ASSERT_TRUE(RunUntil([this] { return Stack().IsSceneActive(HeroRoom::HeroScene::kName) && !Stack().IsBusy(); }, 5));
  Settle();
  EXPECT_FALSE(On(HeroRoom::HeroScene::kName, "SelectSkillHint"));
  // The flag follows the visit and not the steps; otherwise the map would send this player to the
  // hero room again and again.
  EXPECT_EQ(PlayerPrefs::GetInt(PlayerPrefsConstants::TUTORIAL_HERO_ROOM), 1);
}

TEST_F(HintsTest, TheSelectionPointsAtTheFirstHeroOnceEverAndAFlagOfAnotherTypeReadsZero) {
  BootToMenu([](Data::BaseUser& u) { StarMaps(u, 1); });
  // Puts text under a key that is read as a number. The read has to give 0, so the hint still
  // shows.
  PlayerPrefs::SetString(PlayerPrefsConstants::TUTORIAL_HERO_SELECT, "seen");
  PressPlay();
  TapNode(1);
  Settle();
  ASSERT_TRUE(On(SelectHeroScene::kName, "SelectHeroHint"));
  EXPECT_EQ(TextAt(SelectHeroScene::kName, "SelectHeroHint/GuideBox/GuideText"), "Tap a hero to take it into battle.");
  ExpectOver(SelectHeroScene::kName, "SelectHeroHint", Selection().tutorialHero->gameObject());
  // This flag is set by showing the hint, before any tap on it, and replaces the text stored
  // above. The hero-room flag works the other way and waits for the visit.
  EXPECT_EQ(PlayerPrefs::GetInt(PlayerPrefsConstants::TUTORIAL_HERO_SELECT), 1);
  Tap(SelectHeroScene::kName, "Panel/ButtonPlay");  // blocked
  Settle();
  EXPECT_TRUE(SelectionShown());
  TapSpot(SelectHeroScene::kName, "SelectHeroHint");
  EXPECT_FALSE(On(SelectHeroScene::kName, "SelectHeroHint"));
  // Calling front on an empty list is undefined, so the test stops here if there are no slots.
  ASSERT_FALSE(Selection().listChoiceGo.empty());
  EXPECT_FALSE(Selection().listChoiceGo.front()->IsFree()) << "hero 0 did not take a slot";

  // Closed and opened again with nothing chosen: no second hint.
  Tap(SelectHeroScene::kName, "Panel/ButtonClose");
  // The popup must be wholly gone before the node is tapped again, or the tap could fall on the
  // closing scene.
  ASSERT_TRUE(RunUntil([this] { return !SelectionShown() && !Stack().IsBusy(); }, 5));
  TapNode(1);
  Settle();
  EXPECT_FALSE(On(SelectHeroScene::kName, "SelectHeroHint"));
}

TEST_F(HintsTest, TheBackKeyLeavesTheSelectionWithItsHintAndTakesTheHintDown) {
  BootToMenu([](Data::BaseUser& u) { StarMaps(u, 1); });
  PressPlay();
  TapNode(1);
  Settle();
  ASSERT_TRUE(On(SelectHeroScene::kName, "SelectHeroHint"));
  // The overlay blocks taps but must not block this key.
  Key(engine::KeyCode::Escape);
  ASSERT_TRUE(RunUntil([this] { return !SelectionShown() && !Stack().IsBusy(); }, 5)) << "the back key is blocked";
  // The second opening shows whether the overlay went down with the popup; the close button tapped
  // at the end proves that no unseen blocker remains.
  TapNode(1);
  Settle();
  EXPECT_FALSE(On(SelectHeroScene::kName, "SelectHeroHint")) << "the hint left up comes back with the popup";
  Tap(SelectHeroScene::kName, "Panel/ButtonClose");  // not blocked
  EXPECT_TRUE(RunUntil([this] { return !SelectionShown() && !Stack().IsBusy(); }, 5));
}

TEST_F(HintsTest, NoTournamentLessonBeforeMapTwo) {
  // Two starred maps are indices 0 and 1, so index 2 has no stars: one short of what opens the
  // lesson.
  BootToMenu([](Data::BaseUser& u) { AfterTheLesson(u, 2); });
  // Marks the hero room as visited before the map is shown, so its own hint stays out of the way.
  PlayerPrefs::SetInt(PlayerPrefsConstants::TUTORIAL_HERO_ROOM, 1);
  PressPlay();
  Settle(1.0);
  EXPECT_FALSE(Stack().IsSceneActive(DialogPopupScene::kName));
  EXPECT_FALSE(On(WorldMapController::kName, "TournamentHint"));
  EXPECT_FALSE(On(WorldMapController::kName, "HeroRoomHint")) << "the hero room was opened before";
}

TEST_F(HintsTest, TheTournamentLessonIsADialogThenTheTournamentButtonWhoseTapEndsIt) {
  // Three starred maps include index 2, which makes the lesson due.
  BootToMenu([](Data::BaseUser& u) { AfterTheLesson(u, 3); });
  PlayerPrefs::SetInt(PlayerPrefsConstants::TUTORIAL_HERO_ROOM, 1);
  PressPlay();
  ASSERT_TRUE(RunUntil([this] { return Stack().IsSceneActive(DialogPopupScene::kName); }, 3)) << "no dialog";
  EXPECT_FALSE(On(WorldMapController::kName, "TournamentHint")) << "the button is shown before the dialog is read";
  // Taps through the dialog without knowing how many pages it has. Ten turns of 0.6 seconds bound
  // the loop, so a dialog that never closes fails at the hint check below and does not hang the
  // test.
  for (int i = 0; i < 10 && Stack().IsSceneActive(DialogPopupScene::kName); ++i) {
    Run(0.6);
    if (Shown(DialogPopupScene::kName, "TouchArea")) Tap(DialogPopupScene::kName, "TouchArea");  // not while it closes
  }
  Settle(1.0);
  ASSERT_TRUE(On(WorldMapController::kName, "TournamentHint"));
  EXPECT_EQ(TextAt(WorldMapController::kName, "TournamentHint/GuideBox/GuideText"),
            "The tournament is open! Tap here to enter.");
  ExpectOver(WorldMapController::kName, "TournamentHint", *Find(WorldMapController::kName, "Right/ButtonTournament"));
  // Reading the dialog does not end the lesson; the flag changes only with the tap on the
  // tournament button.
  EXPECT_FALSE(User().TutorialData().IsCompleteTournament());
  TapSpot(WorldMapController::kName, "TournamentHint");
  EXPECT_TRUE(User().TutorialData().IsCompleteTournament());
  // Opening the tournament takes replies from the server, so this wait is on WaitReplies and not
  // on RunUntil.
  ASSERT_TRUE(WaitReplies([this] { return Stack().IsSceneActive(Tournament::TournamentScene::kName); }));
  Settle();
  EXPECT_FALSE(On(Tournament::TournamentScene::kName, "PlayTournamentHint")) << "the lesson ended on the map";
}

TEST_F(HintsTest, TheTournamentReachedWithTheLessonOpenPointsAtPlay) {
  // The world map's lesson ends at its button; a way in that skipped it (the
  // screen put over the map before the lesson's dialog) finds it still open.
  BootToMenu([](Data::BaseUser& u) { AfterTheLesson(u, 3); });
  PlayerPrefs::SetInt(PlayerPrefsConstants::TUTORIAL_HERO_ROOM, 1);
  // The button is tapped directly and the test goes on as soon as the map is shown, so the
  // tournament gets over it before the dialog starts.
  Tap("MainMenu", "ReadyGo");
  ASSERT_TRUE(RunUntil([this] { return WorldMapShown(); }, 5));
  Stack().AddScreen(Tournament::TournamentScene::kName);
  ASSERT_TRUE(WaitOpen());
  Settle();
  // With another screen on top the map must hold its dialog back, or two lessons would be on show
  // at once.
  EXPECT_FALSE(Stack().IsSceneActive(DialogPopupScene::kName)) << "the map's dialog waits for the map";
  const char* screen = Tournament::TournamentScene::kName;
  ASSERT_TRUE(On(screen, "PlayTournamentHint"));
  EXPECT_EQ(TextAt(screen, "PlayTournamentHint/GuideBox/GuideText"), "Tap Play to fight your first tournament battle.");
  ExpectOver(screen, "PlayTournamentHint", *Find(screen, "ButtonPlay"));
  TapSpot(screen, "PlayTournamentHint");
  // The tap on Play ends the same lesson as the map's button does: both set the one completion
  // flag.
  EXPECT_TRUE(User().TutorialData().IsCompleteTournament());
  EXPECT_FALSE(On(screen, "PlayTournamentHint"));
}

}  // namespace
