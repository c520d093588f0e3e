// Every campaign map is reached by taps: its theme, the scroll, its node,
// the selection and Play start "GamePlay" on it in the chosen mode and
// difficulty. And every text the world map's screens name exists.
#include <gtest/gtest.h>

#include <filesystem>

#include "WorldMapWorld.h"
#include "engine/text/Localization.h"
#include "game/worldmap/selection/HeroButtons.h"

namespace {

using Gameplay::DifficultyType;
using Gameplay::GameMode;
using Gameplay::StartGameData;

// Walks the whole campaign in one running game, then checks the texts against the data folder. The
// first test keeps a single profile: each pass raises its wins, returns to the world map from the
// battle the pass before left open, and reads StartGameData once the new battle is set up. The
// second test needs no screens and asks a store of its own for each key.
class EveryMapTest : public WorldMapWorld {};

TEST_F(EveryMapTest, EachMapStartsByTapsInItsChosenDifficulty) {
  // Nightmare on every fifth map (which the earlier wins allow), normal on the others.
  BootToMenu([](Data::BaseUser& user) { StarMaps(user, 0); });
  for (int map = 0; map < WorldMapLayout::kNodes; ++map) {
    SCOPED_TRACE(map);
    StarMaps(User(), map);  // the earlier maps won
    // A fresh profile goes from Play straight into the first battle; with the skip saved, Play
    // stops at the world map, where node 0 can be tapped.
    if (map == 0) User().TutorialData().SetAndSaveSkipMap(0);
    // Three stars fill the normal band, so on maps 4, 9, 14 and so on the next star to win is a
    // nightmare one. Set after StarMaps, which covers only the maps before this one.
    if (map % 5 == 4) User().InfoData().GetMap(map)->Star = 3;
    if (map == 0) PressPlay();
    else Stack().GoHome();
    ASSERT_TRUE(RunUntil([this] { return WorldMapShown() && WorldMapController::Instance; }, 10));
    Run(0.7);
    // Nodes from 20 up hang under the second theme and stay inactive in the hierarchy until that
    // theme is opened.
    if (map >= 20) Tap(WorldMapController::kName, "Bottom/Themes/ButtonTheme_1");
    ASSERT_TRUE(Node(map).gameObject().activeInHierarchy());
    TapNode(map);
    ASSERT_TRUE(SelectionShown());
    const bool nightmare = map % 5 == 4;
    if (nightmare) TapObject(Selection().listMode[1]->gameObject());
    PlayAndSetUp();
    EXPECT_EQ(Gameplay::GameController::Instance->refusedReason, "");
    EXPECT_EQ(StartGameData::selectedMapId(), map);
    EXPECT_EQ(StartGameData::selectedMode(), GameMode::CAMPAIGN);
    EXPECT_EQ(StartGameData::selectedDifficulty(), nightmare ? DifficultyType::NIGHTMARE : DifficultyType::NORMAL);
    // The step home to map 21 thus starts from a battle whose pause button was pressed, the other
    // steps from a running one.
    if (map == 20) Tap(Gameplay::GamePlayScene::kName, "ButtonPause");
  }
}

TEST_F(EveryMapTest, EveryKeyTheScreensNameIsShippedInEveryLanguage) {
  engine::Localization store(engine_.log());
  store.LoadFolder(std::filesystem::path(TD_DATA_DIR) / "texts");
  // Kept by hand: a key newly used by a screen is checked only once it is added here.
  const char* keys[] = {
      "worldmap/start_here", "worldmap/theme_0", "worldmap/theme_1", "worldmap/btn_heroes", "worldmap/btn_upgrades",
      "worldmap/btn_runes", "worldmap/btn_trial", "worldmap/btn_shop", "worldmap/btn_quests", "worldmap/btn_tournament",
      "worldmap/btn_events", "worldmap/btn_daily", "worldmap/btn_vip", "worldmap/btn_settings", "worldmap/btn_beginner",
      "worldmap/btn_expert", "worldmap/btn_champion", "worldmap/btn_invest", "worldmap/btn_video", "worldmap/btn_more",
      "worldmap/btn_guide", "worldmap/btn_social", "worldmap/btn_mine", "worldmap/heroes", "worldmap/battle_slots",
      "worldmap/play", "worldmap/comments", "worldmap/challenge_rules", "worldmap/trial_title", "worldmap/trial_start",
      "worldmap/trial_next", "worldmap/back", "worldmap/notify_limit_map", "popup/title_require",
      "popup/require_exit", "popup/notify_fullslothero", "popup/notify_require_star",
      "popup/notify_challenge_star_require", "popup/require_goto_unlock_hero", "social/require_pass_map",
      "social/connect_internet", "default/day_name", "map/map_mode_normal", "map/map_mode_hard",
      "map/map_mode_challenge", "map/map_tournament_name_0", "map/map_tournament_details_0", "button/btnok"};
  for (const std::string& language : store.Languages()) {
    for (const char* key : keys) EXPECT_TRUE(store.HasTextIn(language, key)) << language << ": " << key;
    // Ids count from 0 and follow the name without an underscore: map 0 reads "map/map_name0".
    for (int map = 0; map < WorldMapLayout::kNodes; ++map) {
      EXPECT_TRUE(store.HasTextIn(language, "map/map_name" + std::to_string(map))) << language << " map " << map;
      EXPECT_TRUE(store.HasTextIn(language, "map/map_details" + std::to_string(map))) << language << " map " << map;
    }
    // Rule kinds run from 0 to 11; a new kind needs this bound raised.
    for (int kind = 0; kind < 12; ++kind)
      EXPECT_TRUE(store.HasTextIn(language, "map/challenge_condition_type_" + std::to_string(kind))) << language << " rule " << kind;
  }
}

}  // namespace
