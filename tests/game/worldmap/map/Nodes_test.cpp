// The map nodes as the world map draws them, the scroll that shows each
// map's node, and the layout file's checks.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/profile/ProfileTestSupport.h"
#include "game/profile/sections/Info.h"
#include "game/worldmap/WorldMap.h"
#include "game/worldmap/map/ButtonMapUI.h"
#include "game/worldmap/map/WorldMapController.h"
#include "game/worldmap/map/WorldMapLayout.h"
#include "game/worldmap/widgets/WorldmapTheme.h"

namespace {

// The "WorldMap" scene loaded on its own (no screen stack) over a fresh profile.
class NodeWorld : public ProfileTest {
 protected:
  // The order matters: the profile is loaded and the world map installed before the scene that
  // uses both, and two frames run before a test reads the nodes.
  NodeWorld() {
    Load();
    WorldMap::Install(engine_);
    engine_.scenes().LoadScene(WorldMapController::kName);
    engine_.RunFrames(2, 1.0 / 60);
  }
  // Runs before the base fixture is destroyed, so the engine still exists while the world map is
  // uninstalled.
  ~NodeWorld() override { WorldMap::Uninstall(); }

  WorldMapController& Map() { return *WorldMapController::Instance; }
  // Ids below 20 sit in the first theme, the rest in the second: 19 is found under
  // "Theme0/Nodes0", 20 under "Theme1/Nodes1".
  ButtonMapUI& NodeObject(int id) {
    const std::string holder = id < 20 ? "Scroll/Content/Theme0/Nodes0/" : "Scroll/Content/Theme1/Nodes1/";
    engine::GameObject* node = Map().gameObject().Find(holder + "Node_" + std::to_string(id));
    EXPECT_NE(node, nullptr) << id;
    return *node->GetComponent<ButtonMapUI>();
  }
  // An empty handle counts as hidden. Only the object's own flag is read, so a hidden parent makes
  // no difference here.
  static bool Shown(const engine::Handle<engine::GameObject>& go) { return go && go->activeSelf(); }
  // The stars on show: none while their holder is hidden.
  static int StarsShown(const ButtonMapUI& node) {
    if (!Shown(node.starsGo)) return 0;
    int n = 0;
    for (const auto& star : node.ListStar) n += star && star->gameObject().activeSelf();
    return n;
  }
  // Whether the node's rect lies inside the map's view.
  bool InView(ButtonMapUI& node) {
    // Both rects are in world space, so they compare directly. Touching an edge counts as inside;
    // a node cut off by any edge does not.
    const engine::Rect view = Map().scroll->GetComponent<engine::RectTransform>()->worldRect();
    const engine::Rect rect = node.GetComponent<engine::RectTransform>()->worldRect();
    return rect.x >= view.x && rect.x + rect.width <= view.x + view.width && rect.y >= view.y &&
           rect.y + rect.height <= view.y + view.height;
  }
};

// One row of the table: star and require go into the map's record, last is the last starred map
// given to SetData, and the remaining fields are what the node must then show. For a row that
// isn't visible, only the visibility is compared.
struct NodeCase {
  const char* name;
  int star, require, last;
  bool visible;
  const char* look;  // "new", "info", "challenge"
  int stars;
  const char* starPicture;
  const char* picture;  // the look's picture, when the look has one
  const char* state;    // the node animator's state
};

TEST_F(NodeWorld, EachStarCountAndRevealDrawsItsLook) {
  // Each difficulty holds three stars: 1 to 3 normal, 4 to 6 nightmare, 7 to 9 hell. Five stars
  // therefore draw two nightmare stars, and eight draw two hell ones. The node shows when require
  // is not above last (4 against 4 shows, 6 against 4 does not), and a starred node plays "finish"
  // only when last has reached its own id, 5.
  const NodeCase cases[] = {
      {"new map revealed", 0, 4, 4, true, "new", 0, "", "", "new"},
      {"new map revealed by a later star", 0, 4, 9, true, "new", 0, "", "", "new"},
      {"not revealed yet", 0, 6, 4, false, "new", 0, "", "", ""},
      {"one normal star", 1, 4, 5, true, "info", 1, "UI/Battle/star_normal", "WorldMap/node_normal_0", "finish"},
      {"normal stars full", 3, 4, 5, true, "info", 3, "UI/Battle/star_normal", "WorldMap/node_normal_1", "finish"},
      {"two nightmare stars", 5, 4, 7, true, "info", 2, "UI/Battle/star_nightmare", "WorldMap/node_hard_0", "finish"},
      {"nightmare full", 6, 4, 7, true, "info", 3, "UI/Battle/star_nightmare", "WorldMap/node_hard_1", "finish"},
      {"two hell stars", 8, 4, 5, true, "challenge", 2, "UI/Battle/star_hell", "WorldMap/node_challenge_0", "finish"},
      {"hell full", 9, 4, 5, true, "challenge", 3, "UI/Battle/star_hell", "WorldMap/node_challenge_1", "finish"},
      // A starred map past the last starred one (an older profile): drawn as won, new animation.
      {"starred beyond the last", 2, 2, 3, true, "info", 2, "UI/Battle/star_normal", "WorldMap/node_normal_0", "new"},
      {"starred beyond the last, not revealed", 2, 4, 3, false, "info", 2, "", "", ""},
      {"stars above 9 clamped", 14, 4, 5, true, "challenge", 3, "UI/Battle/star_hell", "WorldMap/node_challenge_1",
       "finish"},
      {"negative stars clamped", -2, 4, 4, true, "new", 0, "", "", "new"},
  };
  for (const NodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The same node serves all rows, so SetData must also clear what the row before left: looks,
    // stars, pictures and state.
    ButtonMapUI& node = NodeObject(5);
    node.id = 5;
    Data::MapItem record;
    record.Id = 5;
    record.Star = c.star;
    record.RequireMapId = c.require;
    // An earlier row may have hidden the node; it starts each row active so that hiding it is
    // SetData's own doing.
    node.gameObject().SetActive(true);
    node.SetData(record, c.last);
    engine_.RunFrames(2, 1.0 / 60);
    EXPECT_EQ(node.gameObject().activeSelf(), c.visible);
    if (!c.visible) continue;
    // The three checks together demand that exactly one look is on.
    EXPECT_EQ(Shown(node.newGo), std::string(c.look) == "new");
    EXPECT_EQ(Shown(node.infoGo), std::string(c.look) == "info");
    EXPECT_EQ(Shown(node.challengeGo), std::string(c.look) == "challenge");
    EXPECT_EQ(StarsShown(node), c.stars);
    EXPECT_EQ(Shown(node.starsGo), c.stars > 0);
    if (c.stars > 0) {
      EXPECT_EQ(node.ListStar[0]->spritePath(), c.starPicture);
    }
    // The new look has no picture of its own to compare, so its rows leave this empty.
    if (*c.picture) {
      EXPECT_EQ(node.img->spritePath(), c.picture);
    }
    // Players see numbers from 1, so id 5 reads "6". Both labels are filled, whichever look is on.
    EXPECT_EQ(node.lbIdMap->text(), "6");
    EXPECT_EQ(node.lbIdMapNew->text(), "6");
    EXPECT_TRUE(node.myAnim->GetCurrentAnimatorStateInfo().IsName(c.state)) << c.state;
  }
  // The log names the count as stored, 14, not the 9 it is drawn as.
  EXPECT_TRUE(Logged("map 5 has 14 stars; clamped"));
}

TEST_F(NodeWorld, ANewDifficultyBandIsTheOnlyChangeThatShowsTheWholeNodeAgain) {
  // Only the band counts, not the number of stars gained: 0 to 3 stays within normal, 3 to 4
  // enters nightmare, and 2 to 8 jumps over a whole band and still counts as one change.
  const struct {
    int from, to;
    bool changes;
  } cases[] = {{0, 3, false}, {1, 3, false}, {3, 4, true}, {4, 6, false}, {6, 7, true}, {7, 9, false}, {2, 8, true}};
  for (const auto& c : cases)
    EXPECT_EQ(ButtonMapUI::CheckShowFlagCompleteNewMode(c.from, c.to), c.changes) << c.from << " to " << c.to;
}

TEST_F(NodeWorld, ScrollingToEachMapShowsItsNodeInItsTheme) {
  WorldmapThemeController& themes = *Map().themes;
  for (int id = 0; id < WorldMapLayout::kNodes; ++id) {
    SCOPED_TRACE(id);
    // The theme is opened first, since a node under a closed theme would fail the hierarchy check
    // below.
    themes.OpenWorldmap(id < 20 ? WorldmapType::Worldmap0 : WorldmapType::Worldmap1);
    ButtonMapUI& node = NodeObject(id);
    // On a fresh profile most maps are not revealed yet; the node is forced on so that only its
    // place is tested.
    node.gameObject().SetActive(true);
    Map().ScrollToMapId(id);
    engine_.RunFrames(1, 1.0 / 60);
    const engine::Vec2 at = Map().scroll->normalizedPosition();
    // The content is one view high: only the horizontal position moves it.
    EXPECT_FLOAT_EQ(at.x, id < 20 ? static_cast<float>(id) / 20 : 0);
    EXPECT_TRUE(node.gameObject().activeInHierarchy());
    EXPECT_TRUE(InView(node));
  }
  // Ids below or above the maps are accepted and expect the left end too.
  Map().ScrollToMapId(-1);
  EXPECT_FLOAT_EQ(Map().scroll->normalizedPosition().x, 0);
  Map().ScrollToMapId(45);
  EXPECT_FLOAT_EQ(Map().scroll->normalizedPosition().x, 0);
}

// The fixture has already loaded the scene, and the layout with it, so the test only searches the
// log for complaints.
TEST_F(NodeWorld, TheShippedLayoutIsReadWithoutAMend) {
  EXPECT_FALSE(Logged("[WorldMap]")) << "the shipped layout was mended or refused";
  EXPECT_FALSE(Logged("placeholder"));
}

// Works on FromText alone, with no engine or profile: whatever the text, the result must be a
// complete layout.
TEST(WorldMapLayoutFile, ABrokenLayoutGivesTheDefaultPlaces) {
  const WorldMapLayout defaults = WorldMapLayout::Defaults();
  const struct {
    const char* name;
    std::string text;
    int mendedNode;  // -1: the whole file refused
  } cases[] = {
      {"not JSON", "{ nodes: oops", -1},
      {"a member of the wrong type", R"({"contentWidth": "wide"})", -1},
      {"a node outside its view", R"({"nodes": [[550, 360], [9000, 360]]})", 1},
      {"a node of one number", R"({"nodes": [[550]]})", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const WorldMapLayout layout = WorldMapLayout::FromText(c.text, "test");
    // Stops the row on a wrong size, because the lines below index into the nodes. The short lists
    // in the table must be filled up to the full count as well.
    ASSERT_EQ(layout.nodes.size(), static_cast<size_t>(WorldMapLayout::kNodes));
    // When the whole file is refused any node would do, so node 1 stands for them all.
    const int node = c.mendedNode < 0 ? 1 : c.mendedNode;
    EXPECT_EQ(layout.Node(node).x, defaults.Node(node).x);
    EXPECT_EQ(layout.Node(node).y, defaults.Node(node).y);
    EXPECT_EQ(layout.themes.size(), 2u);
    EXPECT_EQ(layout.contentWidth, defaults.contentWidth);
  }
}

}  // namespace
