// A late map played by taps on the real tower menu: every kind built, raised
// along both branches, every skill level bought, the troop towers rallied,
// towers sold before and after the first wave. The gold each step takes is
// what the menu showed, and a sale before the first wave gives all of it back.
#include <gtest/gtest.h>

#include <map>

#include "WiringBattle.h"
#include "game/battle/state/GameData.h"
#include "game/towers/archer/ArcherTower.h"
#include "game/towers/barracks/BarrackTower.h"
#include "game/towers/druid/DruidTemple.h"
#include "game/towers/golem/GolemTower.h"
#include "game/towers/sentinel/ElfSentinelTower.h"
#include "game/towers/soldiers/Soldier.h"

namespace {

constexpr int kMap = 22;  // 18 build points, one preset elf sentinel

class TowerScriptTest : public WiringBattle {
 protected:
  static Gameplay::GameData& Data() { return Gameplay::GameData::Instance(); }
  static int Gold() { return Data().Gold(); }

  // Build kind `id` and raise it to level 3 on `branch`, checking each price the menu takes.
  void Raise(Gameplay::TowerPointController& p, int id, int branch) {
    int gold = Gold();
    Build(p, static_cast<size_t>(id));
    ASSERT_NE(p.myTower, nullptr) << "kind " << id;
    ASSERT_EQ(p.myTower->id, id);
    EXPECT_EQ(Gold(), gold - p.myTower->cost);
    for (int level = 1; level <= 3; ++level) {
      const std::vector<BaseTower*> next = p.myTower->NextLevelTowers();
      ASSERT_FALSE(next.empty()) << "kind " << id << " level " << level;
      const size_t slot = next.size() == 2 ? static_cast<size_t>(branch) : 4;
      BaseTower* up = next[next.size() == 2 ? static_cast<size_t>(branch) : 0];
      gold = Gold();
      Build(p, slot);
      ASSERT_NE(p.myTower, nullptr);
      ASSERT_EQ(p.myTower->level, level) << "kind " << id;
      EXPECT_EQ(Gold(), gold - up->cost);
    }
    EXPECT_EQ(p.myTower->branch, branch);
    EXPECT_TRUE(p.myTower->mySkills.size() >= 2);
    for (const Skill::Skills& s : p.myTower->mySkills) EXPECT_EQ(s.level, -1);  // a new level starts unlearnt
  }
  // An order, then time for a new troop to walk off the tower, so the next tap reaches the tower.
  void Build(Gameplay::TowerPointController& p, size_t slot) {
    Order(p, slot);
    if (p.myTower && p.myTower->HasTroops()) Seconds(3);
  }
  // Every level of both skill slots, each at the price the slot shows.
  void BuyAllSkills(Gameplay::TowerPointController& p) {
    for (size_t slot = 0; slot < 2; ++slot) {
      for (int level = 0; level < 3; ++level) {
        BaseTower* t = p.myTower;
        ASSERT_NE(t, nullptr);
        const int price = t->SkillPrice(static_cast<int>(slot), level);
        const int gold = Gold();
        Order(p, slot);
        ASSERT_EQ(p.myTower, t);
        EXPECT_EQ(t->mySkills[slot].level, level) << t->gameObject().name() << " slot " << slot;
        EXPECT_EQ(Gold(), gold - price);
      }
    }
  }
  void Sell(Gameplay::TowerPointController& p) {
    TapPoint(p);
    TapSlot(5);
    TapSlot(5);
  }
  // The rally button, then a tap on the road beside the tower.
  void Rally(Gameplay::TowerPointController& p) {
    TapPoint(p);
    TapSlot(3);
    Tap(ScreenOf(RoadNear(p.transform().position())));
    Seconds(1);  // the HUD's lock after a rally tap
  }
  // The battle goes on; what the map's own towers do is watched frame by frame.
  void Play(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i) {
      Frames(1);
      if (watch && !watch->readyToAttack) watchShot = true;
    }
  }
  engine::Vec3 RoadNear(engine::Vec3 at) {
    engine::Vec3 best{};
    float d = 1e9f;
    for (int gate = 0; gate < Map::MapController::Instance->GateCount(); ++gate) {
      for (const engine::Vec3& q : Map::MapController::Instance->GetWayPoint(gate, 0).points) {
        const float e = std::hypot(q.x - at.x, q.y - at.y);
        if (e < d) d = e, best = q;
      }
    }
    return best;
  }

  WatchTower* watch = nullptr;
  bool watchShot = false;
};

TEST_F(TowerScriptTest, EveryKindBranchAndSkillByTapsWithSalesBeforeAndAfterTheFirstWave) {
  LoadCampaign(kMap);
  Data().SetGold(60000);  // enough for the whole script
  std::vector<Gameplay::TowerPointController*> free;
  Gameplay::TowerPointController* sentinelPoint = nullptr;
  for (auto* p : PointsByLane()) {
    const engine::Vec2 s = ScreenOf(p->transform().position());
    if (p->myTower) {
      sentinelPoint = p;
    } else if (s.x > 200 && s.x < 1080 && s.y > 150 && s.y < 540) {  // the menu clear of the HUD's corners
      free.push_back(p);
    }
  }
  ASSERT_NE(sentinelPoint, nullptr);
  ASSERT_NE(dynamic_cast<ElfSentinelTower*>(sentinelPoint->myTower), nullptr);
  ASSERT_GE(free.size(), 8u);
  // The layout's watch tower stands outside the player's control: a tap on it opens no menu.
  std::vector<WatchTower*> watches;
  Map::MapController::Instance->gameObject().GetComponentsInChildren<WatchTower>(watches, false);
  ASSERT_EQ(watches.size(), 1u);
  watch = watches[0];
  Tap(ScreenOf(watch->Position()));
  EXPECT_FALSE(Gameplay::TowerOption::Instance->gameObject().activeSelf());

  // A sale before the first wave gives back the build, both raises and the skill.
  {
    Gameplay::TowerPointController& p = *free.front();  // free again after the sale
    const int gold = Gold();
    Build(p, 0);
    Build(p, 4);
    Build(p, 4);
    Build(p, 1);
    ASSERT_NE(p.myTower, nullptr);
    ASSERT_EQ(p.myTower->level, 3);
    Order(p, 0);
    EXPECT_LT(Gold(), gold);
    EXPECT_EQ(p.spent, gold - Gold());
    Sell(p);
    EXPECT_EQ(p.myTower, nullptr);
    EXPECT_EQ(Gold(), gold);
  }

  // Every kind on both branches, every skill level, the elf sentinel's skills too.
  std::map<std::pair<int, int>, Gameplay::TowerPointController*> at;
  size_t next = 0;
  for (int id = 0; id < 4; ++id) {
    for (int branch = 0; branch < 2; ++branch) {
      Gameplay::TowerPointController& p = *free[next++];
      Raise(p, id, branch);
      BuyAllSkills(p);
      at[{id, branch}] = &p;
    }
  }
  BuyAllSkills(*sentinelPoint);
  EXPECT_NE(dynamic_cast<HighElfTower*>(at[{0, 0}]->myTower), nullptr);
  EXPECT_NE(dynamic_cast<NightElfTower*>(at[{0, 1}]->myTower), nullptr);
  EXPECT_NE(dynamic_cast<FireMasterTemple*>(at[{2, 0}]->myTower), nullptr);
  EXPECT_NE(dynamic_cast<DruidTemple*>(at[{2, 1}]->myTower), nullptr);
  EXPECT_NE(dynamic_cast<MagneticGolemTower*>(at[{3, 0}]->myTower), nullptr);
  EXPECT_NE(dynamic_cast<TreeGolemTower*>(at[{3, 1}]->myTower), nullptr);

  // The troop towers take a rally point on the road.
  for (auto key : {std::pair{1, 0}, std::pair{3, 1}, std::pair{2, 1}}) Rally(*at[key]);
  auto* barracks = dynamic_cast<BarrackTower*>(at[{1, 0}]->myTower);
  ASSERT_NE(barracks, nullptr);
  const engine::Vec3 road = RoadNear(at[{1, 0}]->transform().position());
  EXPECT_NEAR(barracks->barrackRallyModule.rallyPoint.x, road.x, 1e-3);
  EXPECT_NEAR(barracks->barrackRallyModule.rallyPoint.y, road.y, 1e-3);
  auto* tree = dynamic_cast<TreeGolemTower*>(at[{3, 1}]->myTower);
  ASSERT_NE(tree, nullptr);
  EXPECT_TRUE(tree->treeRallyModule.isRally);
  auto* druid = dynamic_cast<DruidTemple*>(at[{2, 1}]->myTower);
  ASSERT_NE(druid, nullptr);
  EXPECT_TRUE(druid->druidRallyModule.isRally);

  // The first wave, then sales at the sell value.
  StartNextWave();
  Play(30);
  ASSERT_GE(Data().CurrentWave(), 1);
  ASSERT_TRUE(ends.empty());
  const std::vector<Soldier*> troop = barracks->trainModule().Troops();
  ASSERT_FALSE(troop.empty());
  auto* nightElf = dynamic_cast<NightElfTower*>(at[{0, 1}]->myTower);
  ASSERT_NE(nightElf, nullptr);
  EXPECT_NE(nightElf->currentAura, nullptr);
  MageDragon* dragon = druid->myDragon.Get();
  EXPECT_NE(dragon, nullptr);  // summoned when the skill was bought
  engine().time().SetTimeScale(0);  // paused, so no kill gold lands between the taps of a sale
  for (auto key : {std::pair{1, 0}, std::pair{0, 1}, std::pair{2, 1}}) {
    Gameplay::TowerPointController& p = *at[key];
    BaseTower* t = p.myTower;
    ASSERT_NE(t, nullptr);
    const int gold = Gold(), value = t->sellValue;
    Sell(p);
    EXPECT_EQ(p.myTower, nullptr);
    EXPECT_EQ(Gold(), gold + value) << t->gameObject().name();
    EXPECT_FALSE(t->gameObject().activeSelf());
    at.erase(key);
  }
  engine().time().SetTimeScale(1);
  Seconds(1);
  for (Soldier* s : troop) EXPECT_FALSE(s->gameObject().activeSelf());
  EXPECT_EQ(nightElf->currentAura, nullptr);
  if (dragon) {
    EXPECT_FALSE(dragon->gameObject().activeSelf());
  }

  // The rest stand at level 3 with every skill at level 2 while the battle goes on.
  // Waves called early until the watch tower has shot (the built towers may clear the early ones before it).
  for (int s = 0; s < 240 && !watchShot && ends.empty(); ++s) {
    Play(1);
    StartNextWave();
  }
  EXPECT_TRUE(watchShot);
  for (const auto& [key, p] : at) {
    ASSERT_NE(p->myTower, nullptr);
    EXPECT_EQ(p->myTower->id, key.first);
    EXPECT_EQ(p->myTower->level, 3);
    EXPECT_EQ(p->myTower->branch, key.second);
    for (const Skill::Skills& s : p->myTower->mySkills) EXPECT_EQ(s.level, 2);
  }
  for (const Skill::Skills& s : sentinelPoint->myTower->mySkills) EXPECT_EQ(s.level, 2);
  EXPECT_GT(spawned, 0);
  EXPECT_GT(Data().CurrentHealth(), 0);
}

}  // namespace
