// The shipped map layouts against the layout check and against every wave
// file played on them, and the check's refusals on broken layouts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BattleFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "game/battle/flow/GamePlayScene.h"
#include "game/battle/map/LineController.h"
#include "game/battle/map/MapController.h"
#include "game/config/tables/TextAsset.h"
#include "game/foundation/PathUtils.h"

namespace {

// Checks the shipped map layouts as templates, without starting a battle. Layout loads a map's
// MapController and Gates runs one wave file through the real reader, so a layout's roads can be
// compared with the gates its waves use. Hand-written JSON layouts show how the check words its
// refusals, and one live map copy shows how lanes are picked. Gates replaces the shared battle
// state on each call, so nothing read from an earlier file survives it.
class LayoutsTest : public BattleFixture {
 protected:
  LayoutsTest() { Gameplay::GamePlayScene::Register(engine()); }
  const Map::MapController* Layout(const std::string& path) {
    engine::GameObject* t = engine().templates().Load(path);
    return t ? t->GetComponent<Map::MapController>() : nullptr;
  }
  // The gates a wave file uses, read by the real wave reader.
  std::vector<int> Gates(const std::string& file, bool tournament) {
    // Reset drops the gates of the file read before, and leaves the reader with no target. Asking
    // for the instance again before reading gives the reader a fresh state to fill, so GatesInUse
    // answers for this file alone.
    Gameplay::GameData::Reset();
    Gameplay::GameData::Instance();
    const TextAssetRef asset = LoadTextAsset(file);
    const bool ok = tournament ? ReadMapData::Instance().ReadMapTournament(asset) : ReadMapData::Instance().StartReadMap(asset);
    EXPECT_TRUE(ok) << file << ": " << ReadMapData::Instance().LastError();
    return Data().GatesInUse();
  }
};

// The road count each campaign map must have, kept apart from the layouts so that a lost or added
// road shows up. Maps 0 and 1 have one, the eleven listed have three, and the rest fall through to
// two: map 2 gives 2, map 7 gives 3.
int ExpectedGates(int map) {
  if (map <= 1) return 1;
  for (int three : {7, 9, 12, 15, 17, 18, 19, 21, 22, 23, 24})
    if (map == three) return 3;
  return 2;
}

TEST_F(LayoutsTest, EveryLayoutPassesTheCheckAndHasItsRoads) {
  for (int m = 0; m < 25; ++m) {
    const std::string path = PrefabPathUtils::Map(m);
    const Map::MapController* map = Layout(path);
    ASSERT_NE(map, nullptr) << path;
    EXPECT_EQ(Map::CheckLayout(*map, path), "");
    EXPECT_EQ(static_cast<int>(map->Lines().size()), ExpectedGates(m)) << path;
    EXPECT_GE(map->BuildPoints().size(), 4u) << path;
  }
  const Map::MapController* endless = Layout(PrefabPathUtils::EndlessMap(0));
  ASSERT_NE(endless, nullptr);
  EXPECT_EQ(Map::CheckLayout(*endless, "tournament"), "");
}

TEST_F(LayoutsTest, EveryWaveFileUsesExactlyTheGatesOfItsLayout) {
  struct Played {
    std::string file;
    std::string layout;
    bool tournament;
    bool allGates;  // a campaign file uses every road of its map
  };
  std::vector<Played> played;
  for (int m = 0; m < 25; ++m)
    played.push_back({"config/maps/campaign_" + std::to_string(m) + ".csv", PrefabPathUtils::Map(m), false, true});
  played.push_back({"config/maps/tournament_0.csv", PrefabPathUtils::EndlessMap(0), true, true});
  // The index is the number in the trial file's name and the value is the campaign map it is
  // played on, so trial_hero_2 runs on map 8. Keep the order in step with the files.
  const int trialMaps[7] = {3, 6, 8, 11, 13, 16, 20};
  for (int d = 0; d < 7; ++d)
    played.push_back({"config/maps/trial_hero_" + std::to_string(d) + ".csv", PrefabPathUtils::Map(trialMaps[d]), false, false});
  for (const Played& p : played) {
    const Map::MapController* map = Layout(p.layout);
    ASSERT_NE(map, nullptr) << p.layout;
    const int gates = static_cast<int>(map->Lines().size());
    const std::vector<int> used = Gates(p.file, p.tournament);
    EXPECT_EQ(Map::CheckWaveGates(used, gates, p.file), "");
    // Trial files may leave some roads of a borrowed map empty, so only the other files must match
    // the road count.
    if (p.allGates) {
      EXPECT_EQ(static_cast<int>(used.size()), gates) << p.file;
    }
  }
}

TEST_F(LayoutsTest, TheCheckNamesTheFileAndTheFault) {
  struct Case {
    const char* what;
    const char* gate;  // the LineController of gate_0
    const char* bounds;
    const char* reason;
  };
  // Each case breaks one thing, so the expected reason is exact. The last one keeps the height of
  // 13.2 but narrows the bounds from 24 units to 20.
  const Case cases[] = {
      {"a gate with two lanes", R"("MID": [[0,0],[1,1]], "RIGHT": [[0,0],[1,1]])", "[-12, 12, 6.6, -6.6]",
       "broken.json: gate 0 has no lane LEFT"},
      {"a lane of one point", R"("MID": [[0,0],[1,1]], "RIGHT": [[0,0]], "LEFT": [[0,0],[1,1]])",
       "[-12, 12, 6.6, -6.6]", "broken.json: gate 0 lane RIGHT has 1 point, needs at least two"},
      {"bounds under the view", R"("MID": [[0,0],[1,1]], "RIGHT": [[0,0],[1,1]], "LEFT": [[0,0],[1,1]])",
       "[-10, 10, 6.6, -6.6]", "broken.json: camera bounds are smaller than the 16:9 view"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // The gate text is pasted straight into the LineController object, so a case must hold bare
    // key and list pairs without outer braces.
    const std::string json = std::string(R"({"name": "broken", "components": [{"type": "MapController", "cameraBounds": )") +
                             c.bounds + R"(}], "children": [{"name": "gate_0", "components": [{"type": "LineController", )" +
                             c.gate + "}]}]}";
    // A key of its own for each case (b0, b1, b2) keeps the templates apart.
    engine::GameObject* t = engine().templates().LoadFromJson("Broken/b" + std::to_string(n++), json);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Map::CheckLayout(*t->GetComponent<Map::MapController>(), "broken.json"), c.reason) << c.what;
  }
  // Gates count from zero, so a layout with 2 gates accepts 0 and 1 and refuses 2.
  EXPECT_EQ(Map::CheckWaveGates({0, 2}, 2, "waves.csv"), "waves.csv: the waves use gate 2 but the layout has 2 gate(s)");
}

TEST_F(LayoutsTest, LanesAndTheirFallbacks) {
  Map::WayPoint lane;
  lane.AddPoint(0, 0, 0);
  lane.AddPoint(5, 0, 0);
  EXPECT_FLOAT_EQ(lane.length, 5);
  EXPECT_FLOAT_EQ(lane.GetPositionByPercent(0.4f).x, 2);
  // A share above 1 stops at the lane's end: 1.5 of a length of 5 gives x 5, not 7.5.
  EXPECT_FLOAT_EQ(lane.GetPositionByPercent(1.5f).x, 5);
  engine::GameObject* t = engine().templates().Load(PrefabPathUtils::Map(7));
  ASSERT_NE(t, nullptr);
  engine::GameObject& copy = engine().Instantiate(*t);
  auto* map = copy.GetComponent<Map::MapController>();
  map->SetUp();
  ASSERT_EQ(map->path.size(), 3u);
  // A bad gate or lane number falls back to the first lane of the last gate. Even with the valid
  // gate 0, lane 3 leads to gate 2 and not to gate 0's own lane. Comparing addresses proves that
  // the stored lane itself is returned.
  const Map::WayPoint* lastMid = &map->path[2].wayPoint[0];
  for (int bad : {-1, 3}) EXPECT_EQ(&map->GetWayPoint(bad), lastMid);
  for (auto [gate, laneId] : {std::pair{0, 3}, std::pair{0, -1}}) EXPECT_EQ(&map->GetWayPoint(gate, laneId), lastMid);
  // Without a lane number the pick varies among the gate's three lanes. With 3000 draws, a lane
  // that is never seen means it cannot be picked, not bad luck.
  int seen[3] = {0, 0, 0};
  for (int i = 0; i < 3000; ++i) ++seen[static_cast<int>(map->GetWayPoint(1).myLane)];
  for (int s : seen) EXPECT_GT(s, 0);
  // A marker's depth is replaced by the depth rule.
  const engine::Vec3 first = map->path[0].wayPoint[0].points[0];
  EXPECT_FLOAT_EQ(first.z, first.y / 10);
}

}  // namespace
