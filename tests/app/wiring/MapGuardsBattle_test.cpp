// Soldiers a map's script readies in the battle itself, on the game's wiring
// with real soldiers: the first map's royal guards (sent to their posts with
// a barracks row's numbers, on the lesson and on a replay) and the elf guards
// of maps 3 and 4 (idle where they stand, notice or not).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "WiringBattle.h"
#include "game/battle/hooks/BattleProfile.h"
#include "game/battle/hooks/PlayerBattleProfile.h"
#include "game/profile/sections/Info.h"
#include "game/towers/soldiers/Soldier.h"
#include "game/worldmap/scripts/MapEvent0.h"
#include "game/worldmap/tutorial/Tutorials.h"

namespace {

class MapGuardsBattleTest : public WiringBattle {
 protected:
  MapGuardsBattleTest() {
    Gameplay::BattleProfile::profile = &profile;  // the lesson reads the player's progress
    Tutorial::Install(engine());
  }
  ~MapGuardsBattleTest() override {
    Tutorial::Uninstall();
    Gameplay::BattleProfile::profile = nullptr;
  }

  // The soldiers under a layout object, with where each stood when the battle was set up.
  struct Guard {
    Soldier* soldier;
    engine::Vec3 from;
  };
  static std::vector<Guard> Guards(const char* path) {
    engine::GameObject* holder = Map::MapController::Instance->gameObject().Find(path);
    std::vector<Guard> out;
    if (!holder) return out;
    std::vector<Soldier*> soldiers;
    holder->GetComponentsInChildren(soldiers, true);
    for (Soldier* s : soldiers) out.push_back({s, s->transform().position()});
    return out;
  }
  static float Distance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
  // Campaign map `map` with the first `starred` maps starred.
  void Load(int map, int starred) {
    auto& maps = BaseUser::Instance().InfoData().Maps;
    for (int i = 0; i < static_cast<int>(maps.size()); ++i) maps[static_cast<size_t>(i)].Star = i < starred ? 3 : 0;
    LoadCampaign(map);
  }
  Gameplay::PlayerBattleProfile profile;
  MapScripts::MapEvent0* Lesson() { return Map::MapController::Instance->gameObject().GetComponent<MapScripts::MapEvent0>(); }
};

TEST_F(MapGuardsBattleTest, TheRoyalGuardsTakeTheirPostsOnTheLessonAndOnAReplay) {
  for (const int starred : {0, 1}) {
    SCOPED_TRACE(starred ? "replay" : "lesson");
    Load(0, starred);
    ASSERT_NE(Lesson(), nullptr);
    EXPECT_EQ(Lesson()->running, starred == 0);
    const std::vector<Guard> guards = Guards("anchors/anchor_royal_guards");
    ASSERT_EQ(guards.size(), 2u);
    Seconds(8);
    for (const Guard& g : guards) {
      Soldier& s = *g.soldier;
      EXPECT_TRUE(s.gameObject().activeInHierarchy());
      EXPECT_GT(s.maxHealth, 0) << "a barracks row's numbers";
      EXPECT_FLOAT_EQ(s.health, s.maxHealth);
      const engine::Vec3 post = g.from + MapScripts::MapEvent0::kGuardPost;
      EXPECT_LT(Distance(s.transform().position(), post), 0.05f) << "at its post";
      EXPECT_EQ(s.myState(), Soldier::AI_STATE::NONE) << "waiting there for enemies";
      EXPECT_EQ(s.myDetectRange->gameObject().layer(), Soldier::kSightLayer);
    }
  }
}

TEST_F(MapGuardsBattleTest, ElfGuardsStandIdleWithOrWithoutTheNotice) {
  struct Case {
    int map, starred;
  };
  // Map 3 unstarred shows its notice; map 4 starred does not.
  for (const Case c : {Case{3, 3}, Case{4, 5}}) {
    SCOPED_TRACE(c.map);
    Load(c.map, c.starred);
    const std::vector<Guard> guards = Guards("anchors/anchor_elf_guards");
    ASSERT_EQ(guards.size(), 2u) << "the layout's pair";
    Seconds(10);
    for (const Guard& g : guards) {
      EXPECT_TRUE(g.soldier->gameObject().activeInHierarchy());
      EXPECT_NE(dynamic_cast<ElfWarrior*>(g.soldier), nullptr);
      EXPECT_GT(g.soldier->maxHealth, 0) << "the elf barracks' numbers";
      EXPECT_FLOAT_EQ(g.soldier->health, g.soldier->maxHealth);
      EXPECT_EQ(g.soldier->myState(), Soldier::AI_STATE::NONE);
      EXPECT_LT(Distance(g.soldier->transform().position(), g.from), 0.01f) << "they hold their post";
    }
  }
}

}  // namespace
