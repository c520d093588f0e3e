// The encyclopedia opened by taps from the world map: its menu and tabs, the
// enemy and tower pages over the profile's guide (placeholders, hidden
// numbers, difficulty, tower texts and voices), a restore, the rune preview
// and the tip list.
#include <gtest/gtest.h>

#include <cmath>

#include "WorldMapWorld.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Toggle.h"
#include "game/config/tables/BaseData.h"
#include "game/config/units/RuneRows.h"
#include "game/config/units/UnitData.h"
#include "game/foundation/events/EventDispatcher.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/profile/runes/RuneUtils.h"
#include "game/profile/sections/Guide.h"
#include "game/worldmap/encyclopedia/EncyclopediaScene.h"
#include "game/worldmap/encyclopedia/GameplayTipsContent.h"
#include "game/worldmap/encyclopedia/GuideContentRune.h"
#include "game/worldmap/encyclopedia/GuideContentUnit.h"
#include "game/worldmap/encyclopedia/GuideTowerVoices.h"

namespace {

using namespace Encyclopedia;
constexpr const char* kGuide = EncyclopediaScene::kName;

// Tests go in a fixed order: Open boots the game and leaves the guide on its menu, Page enters one
// page, and the accessors below then read the live screen. The accessors dereference what they
// find without a check, so calling one before the guide has been opened reads through a null
// pointer.
class EncyclopediaTest : public WorldMapWorld {
 protected:
  // Runs after the base constructor and before any boot, so the pictures are known by the time a
  // screen looks them up. The loops match the counts the tests expect: 22 enemies, 4 kinds of 5
  // tower rows (20 towers) and 8 tips.
  EncyclopediaTest() {
    // The pictures and voices the art manifest gives the game.
    auto sprite = [this](const std::string& path) {
      engine::Sprite s;
      s.path = path;
      engine_.resources().RegisterSprite(s);
    };
    for (int i = 0; i < 22; ++i) sprite("GuideEnemies/guide_" + std::to_string(i));
    for (int kind = 0; kind < 4; ++kind)
      for (int row = 0; row < 5; ++row) {
        sprite("GuideTowers/tower_" + std::to_string(kind) + "_" + std::to_string(row));
        // The clip's path is what VoicesOf later counts by, so it has to follow the same kind_row
        // pattern as the tower pictures.
        engine_.resources().RegisterClip({"Voices/tower_" + std::to_string(kind) + "_" + std::to_string(row), {}, 0.05f});
      }
    for (int tip = 0; tip < 8; ++tip) sprite("GameplayTips/" + std::to_string(tip));
    // Unmet entries are compared with this path; without a registered sprite their icons would
    // have no picture to name.
    sprite("SpentsIcons/item_unknown");
    sprite("UI/Battle/lock");
  }

  // The world map (map 0 won), then the guide from the drop-down.
  void Open(const std::function<void(Data::BaseUser&)>& edit = {}) {
    // The edit runs on the loaded profile before Play is pressed, so the map and the guide are
    // built from the edited values. It comes after StarMaps, which lets a test change the stars
    // too.
    BootToMenu([&](Data::BaseUser& user) {
      StarMaps(user, 1);
      if (edit) edit(user);
    });
    PressPlay();
    OpenFromMap();
  }
  // Kept apart from Open so that a test can reopen the guide without a second boot. It needs the
  // world map on top with the drop-down closed, because the first tap toggles that panel; a full
  // screen such as the guide closes it on the way.
  void OpenFromMap() {
    Tap(WorldMapController::kName, "Bottom/More/ButtonMore");
    Tap(WorldMapController::kName, "Bottom/More/OtherPanel/ButtonEncyclopedia");
    ASSERT_TRUE(RunUntil([this] { return Stack().IsSceneActive(kGuide); }, 3)) << "the guide never opened";
    Run(0.5);
  }
  // Goes through the menu, which is hidden once a page shows. Tests therefore call this once per
  // opening and change page afterwards with the tab bar.
  void Page(const char* button) {
    Tap(kGuide, std::string("Menu/") + button);
    Run(0.3);
  }
  // The controller outlives a close, so its fields can still be read while the guide is hidden.
  // After DestroyScene there is nothing left to cast and this must not be called.
  EncyclopediaScene& Scene() { return *dynamic_cast<EncyclopediaScene*>(Stack().GetController(kGuide)); }
  // One content object serves both the enemy and the tower page, so what Units and Icon return
  // depends on the page opened last.
  GuideContentUnit& Units() { return *Scene().unitsContent; }
  GuideContentRune& Runes() { return *Scene().runesContent; }
  // The index is the entry's place on the current page. Icons are reused between pages: with
  // towers showing, 20 and 21 still exist but are inactive. The subscript is unchecked, so tests
  // assert the list's size or stay within the 22 enemies.
  GuideUnitItemUI& Icon(int i) { return *dynamic_cast<GuideUnitItemUI*>(Units().listItemUI[static_cast<size_t>(i)].Get()); }
  void TapIcon(int i) { TapObject(Icon(i).gameObject()); }
  std::string Shown(const engine::Handle<engine::Text>& text) { return text->text(); }
  // A number's text sits inside a row object, and the row is what gets hidden. Asking the parent's
  // own flag keeps the answer independent of whether the whole page is showing.
  bool RowShown(const engine::Handle<engine::Text>& text) { return text->gameObject().parent()->activeSelf(); }
  // No sprite becomes an empty string, so a missing picture fails a comparison with a readable
  // message instead of a crash.
  static std::string PictureOf(const engine::Image& image) { return image.sprite() ? image.sprite()->path : ""; }
  // The list keeps growing through a test, so checks compare a count with an earlier one or look
  // for one clip by path. With an output other than the null one the result is an empty list.
  std::vector<std::string> Voices() {
    auto* output = dynamic_cast<engine::NullAudioOutput*>(&engine_.Service<engine::AudioSystem>().output());
    return output ? output->StartedClips() : std::vector<std::string>{};
  }
  int VoicesOf(const std::string& clip) {
    // Voices returns by value, so one copy is held: begin and end taken from two calls would
    // belong to different vectors.
    const auto started = Voices();
    return static_cast<int>(std::count(started.begin(), started.end(), clip));
  }
  static std::string Text(std::string_view key) { return LocalizeUtils::GetText(key); }
};

TEST_F(EncyclopediaTest, TheMenuOpensEachPageOnItsTabAndAReopeningShowsTheMenu) {
  Open();
  EXPECT_TRUE(Scene().contentMenuGo->activeSelf());
  EXPECT_FALSE(Scene().contentInfoGo->activeSelf());
  // An index of -1 stands for the menu; the pages are 0 to 3 and share their numbers with the
  // tabs.
  EXPECT_EQ(Scene().index, -1);
  struct Case {
    const char* button;
    int page;
    const char* title;
    engine::GameObject* (*content)(EncyclopediaScene&);
  };
  // Enemies and towers name the same content object, so for those two rows the title, the index
  // and the active tab are what tell the pages apart.
  const Case cases[] = {
      {"ButtonTips", 0, "default/guide_name_gameplaytips", [](EncyclopediaScene& s) { return &s.tipsContent->gameObject(); }},
      {"ButtonEnemies", 1, "default/guide_name_enemys", [](EncyclopediaScene& s) { return &s.unitsContent->gameObject(); }},
      {"ButtonTowers", 2, "default/guide_name_towers", [](EncyclopediaScene& s) { return &s.unitsContent->gameObject(); }},
      {"ButtonRunes", 3, "default/guide_name_runes", [](EncyclopediaScene& s) { return &s.runesContent->gameObject(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Page(c.button);
    EXPECT_FALSE(Scene().contentMenuGo->activeSelf());
    EXPECT_TRUE(Scene().contentInfoGo->activeSelf());
    EXPECT_EQ(Scene().index, c.page);
    EXPECT_EQ(Scene().titleLb->text(), Text(c.title));
    EXPECT_EQ(Scene().tabbarWidget->activeIndex, c.page);
    int shown = 0;
    // Adds up the active flags of the three contents. A sum of 1 together with the check on the
    // expected content proves that the page shown before has been put away.
    for (engine::GameObject* content : {&Scene().tipsContent->gameObject(), &Scene().unitsContent->gameObject(),
                                        &Scene().runesContent->gameObject()})
      shown += content->activeSelf();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(c.content(Scene())->activeSelf());
    Tap(kGuide, "ButtonClose");
    // Gives the closing time to finish; the map has to be active again before its buttons can be
    // tapped.
    Run(0.8);
    ASSERT_TRUE(WorldMapShown());
    OpenFromMap();
    EXPECT_TRUE(Scene().contentMenuGo->activeSelf()) << "every opening starts on the menu";
    EXPECT_EQ(Scene().index, -1);
  }
  // The loop ends on a fresh menu, so the enemy page fills the list with 22 icons first and the
  // switch to towers then has to reuse them.
  Page("ButtonEnemies");
  Tap(kGuide, "Pages/Tabbar/Tab2");
  EXPECT_EQ(Scene().index, 2);
  EXPECT_EQ(Scene().titleLb->text(), Text("default/guide_name_towers"));
  EXPECT_EQ(Units().listItemUI.size(), 22u) << "the enemies' icons are kept";
  // The list's size can't show how many towers there are, because the two spare enemy icons stay
  // in it switched off. Counting the active ones gives 20.
  int towers = 0;
  for (auto& icon : Units().listItemUI) towers += icon->gameObject().activeSelf();
  EXPECT_EQ(towers, 20) << "archer, barracks, mage and golem rows, no elf sentinel";
}

TEST_F(EncyclopediaTest, ANewGuideShowsTheFirstEnemyAndTowerAndPlaceholdersWithoutNumbersForTheRest) {
  Open();
  Page("ButtonEnemies");
  // Asserted and not just expected, since the loop below reads icons up to index 21 and a shorter
  // list would be read out of bounds.
  ASSERT_EQ(Units().listItemUI.size(), 22u);
  EXPECT_FALSE(Icon(0).questionMark->activeSelf());
  EXPECT_EQ(PictureOf(*Icon(0).guideIcon), "GuideEnemies/guide_0");
  EXPECT_TRUE(Icon(0).toggle->isOn()) << "the first entry is chosen";
  EXPECT_EQ(Shown(Units()._nameText), Text("enemy/enemy_name0"));
  // The numbers here and below are those of enemy 0 in the shipped tables, so a change to that row
  // needs a change here.
  EXPECT_EQ(Shown(Units()._hpText), "22");
  EXPECT_EQ(Shown(Units()._moveSpdText), "0.75 (" + Text("gameplay/medium") + ")");
  EXPECT_EQ(Shown(Units()._atkText), "1-3");
  EXPECT_TRUE(Units().difficultyPanel->activeSelf());
  // Starts at 1 because entry 0 is the single enemy a new guide has met.
  for (int i = 1; i < 22; ++i) {
    EXPECT_TRUE(Icon(i).questionMark->activeSelf()) << i;
    EXPECT_EQ(PictureOf(*Icon(i).guideIcon), "SpentsIcons/item_unknown") << i;
  }
  // A tap on a locked entry still selects it: dataIndex moves to 13 while every text turns into
  // question marks.
  TapIcon(13);
  EXPECT_EQ(Units().dataIndex, 13);
  EXPECT_EQ(Shown(Units()._nameText), "???");
  EXPECT_EQ(Shown(Units()._skillText), "???");
  EXPECT_EQ(Shown(Units()._hpText), "?");
  EXPECT_EQ(Shown(Units()._critDamageText), "?");
  // The player's map number is the index plus one: index 14 gives the 15 put in the text.
  EXPECT_EQ(Shown(Units()._descriptionText), LocalizeUtils::GetFormattedText("default/guide_unlock_enemy", {15}))
      << "enemy 13 first comes on map index 14";
  EXPECT_EQ(PictureOf(*Units()._iconImage), GuideContentUnit::kLockPicture);

  Tap(kGuide, "Pages/Tabbar/Tab2");
  // Icon 0 is the object that showed the first enemy a moment ago, so this also checks that a
  // reused icon takes the tower's state and picture.
  EXPECT_FALSE(Icon(0).questionMark->activeSelf());
  EXPECT_EQ(PictureOf(*Icon(0).guideIcon), "GuideTowers/tower_0_0");
  EXPECT_EQ(Shown(Units()._nameText), Text("tower/tower_name_0_0"));
  EXPECT_FALSE(Units().difficultyPanel->activeSelf());
  EXPECT_FALSE(RowShown(Units()._moveSpdText));
  EXPECT_FALSE(RowShown(Units()._hpText)) << "an archer has no health row";
  // Towers are listed as kind * 5 + row, so icon 5 is kind 1, row 0: the first barracks.
  TapIcon(5);
  EXPECT_TRUE(Icon(5).questionMark->activeSelf());
  EXPECT_EQ(Shown(Units()._nameText), "???");
  EXPECT_EQ(Shown(Units()._descriptionText), Text("default/guide_unlock_tower"));
  // Which rows show depends on the tower's kind and not on having met it: the health row appears
  // even here, with its value masked.
  EXPECT_TRUE(RowShown(Units()._hpText)) << "barracks show their soldiers' health";
  EXPECT_EQ(Shown(Units()._hpText), "?");
}

TEST_F(EncyclopediaTest, DifficultyWrapsBothWaysAndTheEnemyNumbersFollowItOnTheSameEntry) {
  // Enemy 4 has to be met, as a locked entry shows "?" under each difficulty and the change of
  // table could not be seen.
  Open([](Data::BaseUser& user) { user.GuideData().enemies[4].Unlock = 1; });
  Page("ButtonEnemies");
  TapIcon(4);
  struct Case {
    const char* button;
    DifficultyType difficulty;
    LocalDataType table;
    const char* name;
  };
  // The rows are steps of one walk, each starting where the last one ended. From normal, Prev
  // wraps back to HELL and Next wraps forward to NORMAL; the next three presses go once round the
  // ring. Reordering the rows breaks the expectations.
  const Case cases[] = {
      {"ButtonPrev", DifficultyType::HELL, LocalDataType::EnemyChallenge, "map/map_mode_challenge"},
      {"ButtonNext", DifficultyType::NORMAL, LocalDataType::EnemyNormal, "map/map_mode_normal"},
      {"ButtonNext", DifficultyType::NIGHTMARE, LocalDataType::EnemyHard, "map/map_mode_hard"},
      {"ButtonNext", DifficultyType::HELL, LocalDataType::EnemyChallenge, "map/map_mode_challenge"},
      {"ButtonNext", DifficultyType::NORMAL, LocalDataType::EnemyNormal, "map/map_mode_normal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " to " + c.name);
    Tap(kGuide, std::string("Pages/Units/Info/Difficulty/") + c.button);
    EXPECT_EQ(Units().selectedDifficulty, c.difficulty);
    EXPECT_EQ(Shown(Units().difficultyText), Text(c.name));
    EXPECT_EQ(Units().dataIndex, 4) << "the same enemy stays chosen";
    EXPECT_TRUE(Icon(4).toggle->isOn());
    // Read straight from the table the case names, so the expected health follows the shipped
    // data. The cast drops the fraction, as the text on the page does.
    const auto row = Data::BaseData::Instance().GetLocalData<BaseEnemyData>(c.table, 4);
    ASSERT_TRUE(row);
    EXPECT_EQ(Shown(Units()._hpText), std::to_string(static_cast<int>(row->health)));
    // Comparing shared pointers compares addresses: the list must hold that table's own row and
    // not an equal copy. The any has to contain a pointer to the base type exactly, or the cast
    // throws.
    EXPECT_EQ(std::any_cast<std::shared_ptr<BaseUnitData>>(Scene().listEnemy[4]), row) << "that table's rows";
  }
}

TEST_F(EncyclopediaTest, TowersNameTheirDataRowAndOnlyMetOnesPlayTheirVoice) {
  Open([](Data::BaseUser& user) {
    // 19 is 3 * 5 + 4. Rows 0 to 2 of a kind are its first three levels, and rows 3 and 4 are the
    // two branches of level 3. In the same way 8 is 1 * 5 + 3, the barracks' first branch.
    user.GuideData().towers[19].Unlock = 1;  // golem, level 3, second branch
    user.GuideData().towers[8].Unlock = 1;   // barracks, level 3, first branch
  });
  Page("ButtonTowers");
  Run(0.3);
  // Opening the page selects tower 0, which a new guide has already met, so its voice has played
  // before any tap.
  EXPECT_EQ(VoicesOf("Voices/tower_0_0"), 1) << "the first tower, chosen on opening";
  struct Case {
    int icon;
    const char* row;
    bool health;
  };
  for (const Case& c : {Case{19, "3_4", false}, Case{8, "1_3", true}}) {
    SCOPED_TRACE(c.row);
    TapIcon(c.icon);
    Run(0.2);
    EXPECT_EQ(Shown(Units()._nameText), Text(std::string("tower/tower_name_") + c.row));
    EXPECT_EQ(Shown(Units()._descriptionText), Text(std::string("tower/tower_description_") + c.row));
    EXPECT_EQ(PictureOf(*Units()._iconImage), std::string("GuideTowers/tower_") + c.row);
    EXPECT_EQ(PictureOf(*Icon(c.icon).guideIcon), std::string("GuideTowers/tower_") + c.row);
    const std::string skills = std::string("tower/tower_skill_name_") + c.row + "_";
    // Both skills of a level 3 tower stand on one line, parted by a comma. For row 3_4 the keys
    // end in 3_4_0 and 3_4_1.
    EXPECT_EQ(Shown(Units()._skillText), Text(skills + "0") + ", " + Text(skills + "1"));
    EXPECT_EQ(RowShown(Units()._hpText), c.health);
    EXPECT_EQ(VoicesOf(std::string("Voices/tower_") + c.row), 1);
  }
  // Taken after the loop so the voices played there don't count. Comparing the whole list's length
  // means that a clip of any name would fail the check.
  const size_t before = Voices().size();
  TapIcon(18);  // golem level 3 first branch, not met
  Run(0.2);
  EXPECT_EQ(Shown(Units()._nameText), "???");
  EXPECT_EQ(Voices().size(), before) << "a locked tower is silent";
  EXPECT_EQ(GuideContentUnit::TowerSkillLine(0, 1, 0), "") << "levels below 3 have no skills";
}

// Works on a plain voices object without opening a screen. Each clip's path is its kind and
// position, so a result shows at once which list and row it came from.
TEST_F(EncyclopediaTest, TowerVoicesTakeTheRowOfEachLevelAndBranch) {
  GuideTowerVoices voices;
  auto clips = [](const char* kind, size_t count) {
    std::vector<engine::AudioClipRef> list;
    for (size_t i = 0; i < count; ++i)
      list.push_back(std::make_shared<engine::AudioClip>(engine::AudioClip{kind + std::to_string(i), {}, 0}));
    return list;
  };
  voices.archerTower = clips("archer", 5);
  voices.barrackTower = clips("barracks", 5);
  voices.mageTower = clips("mage", 5);
  // One list is cut to three clips on purpose: level 3 asks for position 3, which it doesn't have,
  // and the answer must be null and not a read past the end.
  voices.golemTower = clips("golem", 3);
  struct Case {
    int id, level, branch;
    const char* clip;
  };
  // Below level 3 the level is the position; at level 3 branch 0 gives 3 and any other tried gives
  // 4, so {2, 3, 1} is mage4 and branch 7 also lands on 4. The unknown ids 9 and -1 fall back to
  // the archer's list. Levels 4 and -1 give no clip.
  const Case cases[] = {
      {0, 0, 0, "archer0"}, {1, 2, 0, "barracks2"}, {2, 3, 0, "mage3"},  {2, 3, 1, "mage4"},
      {1, 3, 7, "barracks4"}, {9, 1, 0, "archer1"}, {-1, 3, 1, "archer4"}, {3, 2, 0, "golem2"},
      {3, 3, 0, nullptr},     {0, 4, 0, nullptr},  {0, -1, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + "/" + std::to_string(c.level) + "/" + std::to_string(c.branch));
    const engine::AudioClipRef clip = voices.GetTowerVoice(c.id, c.level, c.branch);
    // Null on either side becomes an empty string, since a null char pointer must not reach a
    // string comparison. Every clip made above has a path, so empty can only mean no clip.
    EXPECT_EQ(clip ? clip->path : "", c.clip ? c.clip : "");
  }
  // Compares addresses, so the fallback must hand out the archer's list itself and not a copy.
  EXPECT_EQ(&voices.GetTowerVoices(7), &voices.archerTower);
}

TEST_F(EncyclopediaTest, AnEnemyInNoMapListAndARowOfNoUnitKindShowLocked) {
  Open();
  Page("ButtonEnemies");
  EXPECT_EQ(GuideContentUnit::GetMapHasEnemy(13), 14);
  EXPECT_EQ(GuideContentUnit::GetMapHasEnemy(40), -1);
  // An enemy made by hand with an id beyond the profile's guide. Its health of 500 is there to
  // prove that a real number still shows as "?" while the entry is locked.
  auto stranger = std::make_shared<BaseEnemyData>();
  stranger->Id = 40;
  stranger->health = 500;
  // The entry is wrapped as a pointer to the base type because an any gives back just the exact
  // type put in. Setting the data also selects the first entry, so the texts can be read without a
  // tap.
  Units().SetData({std::any(std::shared_ptr<BaseUnitData>(stranger))});
  EXPECT_TRUE(Icon(0).questionMark->activeSelf());
  // No map has this enemy, so the lookup gives -1, and the same plus-one step turns it into 0.
  EXPECT_EQ(Shown(Units()._descriptionText), LocalizeUtils::GetFormattedText("default/guide_unlock_enemy", {0}));
  EXPECT_EQ(Shown(Units()._hpText), "?");
  // An int in the any is no unit row at all. The page must mask its texts and clear the picture
  // instead of failing on the cast.
  Units().OnSelectUnit(std::any(42), 0);
  EXPECT_EQ(Shown(Units()._nameText), "???");
  EXPECT_EQ(Shown(Units()._rangeText), "?");
  EXPECT_EQ(Units()._iconImage->sprite(), nullptr);
}

TEST_F(EncyclopediaTest, AGuideShorterThanTheTablesLeavesTheRestLocked) {
  Open([](Data::BaseUser& user) {
    // Everything is unlocked before the lists are cut, so each entry that remains is met. A locked
    // icon later on can then come from nothing but its missing profile row.
    user.GuideData().UnlockAllEnemy();
    user.GuideData().UnlockAllTower();
    user.GuideData().enemies.resize(5);
    user.GuideData().towers.resize(3);
  });
  Page("ButtonEnemies");
  // Checks both sides of the cut: 4 is the last enemy the profile still has and 5 the first it
  // lacks. For towers the edge lies between 2 and 3.
  EXPECT_FALSE(Icon(4).questionMark->activeSelf());
  EXPECT_TRUE(Icon(5).questionMark->activeSelf());
  TapIcon(21);
  EXPECT_EQ(Shown(Units()._nameText), "???");
  Tap(kGuide, "Pages/Tabbar/Tab2");
  EXPECT_FALSE(Icon(2).questionMark->activeSelf());
  EXPECT_TRUE(Icon(3).questionMark->activeSelf());
  TapIcon(19);
  EXPECT_EQ(Shown(Units()._nameText), "???");
}

TEST_F(EncyclopediaTest, ARestoreIsReadAtTheNextOpeningAndTheScreenLeavesBothEventsWhenDestroyed) {
  // Open is not used here because the listener count has to be taken between the map's showing and
  // the guide's first opening.
  BootToMenu([](Data::BaseUser& user) { StarMaps(user, 1); });
  PressPlay();
  // The game may have listeners of its own for this event, so the later checks are relative to
  // this number and not to zero.
  const size_t listeners = EventManager::OnRestoreData.Count();
  OpenFromMap();
  EXPECT_EQ(EventManager::OnRestoreData.Count(), listeners + 1);
  Page("ButtonEnemies");
  EXPECT_TRUE(Icon(2).questionMark->activeSelf());
  Tap(kGuide, "ButtonClose");
  Run(0.8);
  User().GuideData().UnlockAllEnemy();  // what a restored cloud save brings
  // The guide is closed but not destroyed, so it still hears the event. It just raises its flag,
  // and the lists are read again at the next opening, which lowers it.
  EventManager::RestoreData();
  EXPECT_TRUE(Scene().isRefreshData);
  OpenFromMap();
  EXPECT_FALSE(Scene().isRefreshData);
  Page("ButtonEnemies");
  EXPECT_FALSE(Icon(2).questionMark->activeSelf());
  EXPECT_EQ(EventManager::OnRestoreData.Count(), listeners + 1) << "renewed, not doubled";

  Tap(kGuide, "ButtonClose");
  Run(0.8);
  // Closing leaves the screen and its listeners alive; destroying it is what must take them off.
  Stack().DestroyScene(kGuide);
  Run(0.1);
  EXPECT_EQ(EventManager::OnRestoreData.Count(), listeners);
  // This event has no count to read, so the log serves instead: a post that nobody hears writes
  // one line. Earlier posts may have written some, hence the difference.
  const int before = LinesWith("OnChangeDifficulty, no listener");
  EventDispatcherExtension::PostEvent(&Map(), EventID::OnChangeDifficulty);
  EXPECT_EQ(LinesWith("OnChangeDifficulty, no listener"), before + 1);
}

TEST_F(EncyclopediaTest, TheRunePreviewStartsAtTheTopAndStarAndLevelWrapBothWays) {
  Open();
  Page("ButtonRunes");
  GuideContentRune& runes = Runes();
  ASSERT_EQ(runes.listItemUI.size(), 10u);
  // Both limits come from the build settings. Stars count from 0, so a limit of top means top + 1
  // star slots, and star s lights s + 1 of them.
  const int top = build_.LimitMaxStarRune, topLevel = build_.LimitMaxEnhanceRune;
  EXPECT_EQ(runes._star, top);
  EXPECT_EQ(runes._level, topLevel);
  ASSERT_EQ(runes._starsRoot->childCount(), static_cast<size_t>(top + 1));
  auto stars = [&] {
    int on = 0;
    for (size_t i = 0; i < runes._starsRoot->childCount(); ++i) on += runes._starsRoot->child(i).activeSelf();
    return on;
  };
  EXPECT_EQ(stars(), top + 1);
  EXPECT_EQ(runes._runeLevelText->text(), Text("gameplay/level") + " " + std::to_string(topLevel));
  EXPECT_EQ(runes._targetRune->_levelText->text(), "+" + std::to_string(topLevel));
  struct Case {
    const char* button;
    int star, level;
  };
  // Again a single walk, starting at the top star and top level. Up from the top goes to 0 and
  // down from 0 to the top, for stars and levels alike. A tap on a slot sets the star directly and
  // leaves the level alone, as the last row shows.
  const Case cases[] = {
      {"ButtonStarUp", 0, topLevel},       {"ButtonStarDown", top, topLevel},     {"ButtonStarDown", top - 1, topLevel},
      {"ButtonLevelUp", top - 1, 0},       {"ButtonLevelDown", top - 1, topLevel}, {"StarSlots/Slot0", 0, topLevel},
      {"ButtonLevelDown", 0, topLevel - 1}, {"StarSlots/Slot2", 2, topLevel - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Tap(kGuide, std::string("Pages/Runes/Preview/") + c.button);
    EXPECT_EQ(runes._star, c.star);
    EXPECT_EQ(runes._level, c.level);
    EXPECT_EQ(stars(), c.star + 1);
    // The picture is filled by the share of lit stars: star 0 of a top of 5, say, would fill 1/6,
    // and the top star fills it whole.
    EXPECT_FLOAT_EQ(runes._targetRune->_starImage->fillAmount(), (c.star + 1.0f) / (top + 1.0f));
    EXPECT_EQ(runes._targetRune->_levelText->text(), "+" + std::to_string(c.level));
    const auto bonus = runes._currRuneType->GetBonus(c.star, c.level);
    ASSERT_FALSE(bonus.empty());
    EXPECT_EQ(runes._bonusValueText->text(), RuneUtils::GetDetails(bonus[0], ""));
  }
}

TEST_F(EncyclopediaTest, OneValueKindsHideTheSecondTextsAndNoRuneRowsGiveAnEmptyPage) {
  Open();
  Page("ButtonRunes");
  GuideContentRune& runes = Runes();
  int twoValues = 0;
  for (int kind = 0; kind < 10; ++kind) {
    SCOPED_TRACE(kind);
    // The icon's place in the list must equal the rune's id, which the assert below confirms
    // before the texts are compared.
    TapObject(runes.listItemUI[static_cast<size_t>(kind)]->gameObject());
    ASSERT_EQ(runes._currRuneType->Id(), kind);
    const auto bonus = runes._currRuneType->GetBonus(runes._star, runes._level);
    const auto set = runes._currRuneType->GetBonusSet();
    // A second text left visible would show the value of the rune chosen before, so it has to be
    // hidden whenever the kind has one value.
    EXPECT_EQ(runes._bonusValueText2->gameObject().activeSelf(), bonus.size() >= 2);
    EXPECT_EQ(runes._bonusSetValueText2->gameObject().activeSelf(), set.size() >= 2);
    if (bonus.size() >= 2) {
      ++twoValues;
      EXPECT_EQ(runes._bonusValueText2->text(), RuneUtils::GetDetails(bonus[1], ""));
    }
    ASSERT_FALSE(set.empty());
    EXPECT_EQ(runes._bonusSetValueText->text(), RuneUtils::GetDetailsSet(set[0]));
    EXPECT_EQ(runes._bonusSetTitleText->text(),
              LocalizeUtils::GetFormattedText("rune/rune_setof", {runes._currRuneType->NumberBonus()}));
    EXPECT_EQ(runes._runeNameText->text(), LocalizeUtils::GetRuneName(kind));
  }
  EXPECT_EQ(twoValues, 1) << "renewal raises health regeneration and revive time";

  // An empty list hides the icons and the preview but destroys neither, which is why icon 0 can
  // still be read below.
  runes.SetData({});
  EXPECT_FALSE(runes.listItemUI[0]->gameObject().activeSelf());
  EXPECT_FALSE(runes._targetRune->gameObject().activeSelf());
  EXPECT_FALSE(runes._runeNameText->gameObject().activeSelf());
}

TEST_F(EncyclopediaTest, TipsAreListedAndShownOnlyOnceTapped) {
  Open();
  Page("ButtonTips");
  Run(0.6);
  GameplayTipsContent& tips = *Scene().tipsContent;
  engine::RecyclingList& list = *tips.Scroller;
  EXPECT_EQ(list.numberOfCells(), 8);
  EXPECT_EQ(list.dataSource(), &tips);
  EXPECT_FLOAT_EQ(tips.GetCellViewSize(list, 3), 65);
  EXPECT_EQ(tips.TipLb->text(), "");
  EXPECT_EQ(tips.TipNameLb->text(), "");
  EXPECT_FALSE(tips.TipImg->gameObject().activeSelf()) << "nothing before the first tap";
  // The list recycles its cells, so a view may be missing for an index that is out of sight. The
  // null check guards the reads that follow.
  auto* cell = dynamic_cast<GameplayTipItemUI*>(list.GetCellViewAtDataIndex(3));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->NameLb->text(), Text("tips/tip_name_3"));
  TapObject(cell->gameObject());
  EXPECT_EQ(tips.TipNameLb->text(), Text("tips/tip_name_3"));
  EXPECT_EQ(tips.TipLb->text(), Text("tips/tip_description_3"));
  EXPECT_TRUE(tips.TipImg->gameObject().activeSelf());
  EXPECT_EQ(PictureOf(*tips.TipImg), "GameplayTips/3");
  // Leaving the page has to unhook it from the list, or the list would go on asking a hidden page
  // for cells.
  Tap(kGuide, "Pages/Tabbar/Tab1");
  EXPECT_EQ(list.dataSource(), nullptr) << "a hidden page is no longer the list's source";
}

}  // namespace
