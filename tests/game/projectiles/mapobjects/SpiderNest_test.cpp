/*
 * Checks the timed group releases of BabySpiderEnvironment on a small map with one gate. The
 * fixture puts a fake enemy pool behind a global hook, so what the nest spawns ends up in that
 * pool's lists, which the tests read. A nest sleeps until a wave start is raised through
 * EventManager, releases groups as time is stepped forward, and stops when the game finishes.
 */
#include <deque>
#include <vector>

#include "areas/AreaFixture.h"
#include "game/battle/map/LineController.h"
#include "game/battle/map/MapController.h"
#include "game/battle/state/GameData.h"
#include "game/foundation/events/EventManager.h"
#include "game/projectiles/mapobjects/SpiderNest.h"

namespace {

// Walking enemies made on demand, as the enemy pool would hand them out.
class WalkerPool final : public Gameplay::IEnemyPool {
 public:
  explicit WalkerPool(std::function<BaseEnemy&()> make) : make_(std::move(make)) { Gameplay::BattleHooks::enemyPool = this; }
  ~WalkerPool() override {
    // Clears the hook only while it still points here, so a pool installed later stays in place.
    if (Gameplay::BattleHooks::enemyPool == this) Gameplay::BattleHooks::enemyPool = nullptr;
  }
  BaseEnemy* GetEnemy(int id, const Gameplay::EnemySpawnInfo&) override {
    ids.push_back(id);
    BaseEnemy& e = make_();
    taken.push_back(&e);
    return &e;
  }
  void PreLoadEnemy(int) override {}
  void SetEnemyType() override {}
  std::vector<int> ids;
  std::vector<BaseEnemy*> taken;

 private:
  std::function<BaseEnemy&()> make_;
};

class SpiderNestTest : public AreaFixture {
 protected:
  SpiderNestTest() : pool([this]() -> BaseEnemy& { return Walker(20, road); }) {
    engine::GameObject& map = engine().CreateObject("map");
    auto& controller = map.AddComponent<Map::MapController>();
    auto& line = engine().CreateObject("gate_0", &map).AddComponent<Map::LineController>();
    // All three lines share one path from x -4 to 4, so a walker's route does not depend on the
    // line it gets.
    line.line1 = line.line2 = line.line3 = {{-4, 0, 0}, {4, 0, 0}};
    controller.SetUp();
    Gameplay::GameData::Reset();
    Gameplay::GameData::Instance().listEnemy.assign(23, 0);
    Gameplay::GameData::Instance().AddEnemy(0, 0, 0, 3, 0);
    Gameplay::GameData::Instance().SetCurrentWave(0);
  }
  ~SpiderNestTest() override { Gameplay::GameData::Reset(); }

  BabySpiderEnvironment& Nest(std::vector<int> ids, float cooldown) {
    auto& nest = engine().CreateObject("nest").AddComponent<BabySpiderEnvironment>();
    nest.numberEnemy = 3;
    nest.cooldown = cooldown;
    nest.timeDelay = 1;
    nest.enemyIds = std::move(ids);
    return nest;
  }
  WalkerPool pool;
};

TEST_F(SpiderNestTest, ReleasesItsGroupEachCooldownUntouchableAtFirstAndStopsWithTheBattle) {
  Nest({16}, 10);
  Frames(1);
  Seconds(12);
  EXPECT_TRUE(pool.taken.empty()) << "asleep before the first wave";
  EventManager::OnNewWaveStarted(0);
  // The assertions pin the first group between 10.9 s after the wave start and eight frames later.
  Seconds(10.9f);
  EXPECT_TRUE(pool.taken.empty());
  Frames(8);  // the group comes out in consecutive frames
  ASSERT_EQ(pool.taken.size(), 3u);
  EXPECT_EQ(pool.ids, (std::vector<int>{16, 16, 16}));
  for (BaseEnemy* e : pool.taken) {
    EXPECT_EQ(e->gameObject().layer(), 0) << "nothing meets it in its first second";
    EXPECT_EQ(e->gate, 0);
  }
  // Killed within the untouchable first second, so the later switch to layer 8 finds it already
  // dead.
  pool.taken[0]->EventGetAttacked(1e6f, DamageType::DIRECT, AttackType::MELEE, nullptr, pool.taken[0]);
  Seconds(1.1f);
  EXPECT_NE(pool.taken[0]->gameObject().layer(), 8) << "the dead are not put back";
  EXPECT_EQ(pool.taken[1]->gameObject().layer(), 8);
  // About 21.1 s after the wave start, one cooldown of 10 s past the first group: 3 + 3 = 6.
  Seconds(9);
  EXPECT_EQ(pool.taken.size(), 6u);
  EventManager::OnFinishGame(true);
  // Long enough for two more cooldowns, so an unchanged count means the nest has stopped.
  Seconds(21);
  EXPECT_EQ(pool.taken.size(), 6u);
}

TEST_F(SpiderNestTest, ANestWithoutIdsOrCooldownLogsOnceAndReleasesNothing) {
  struct Case {
    std::vector<int> ids;
    float cooldown;
    const char* line;
  } cases[] = {{{}, 10, "Spawn list enemy is 0"}, {{16}, 0, "Spawn enemy cooldown is 0"}};
  for (const Case& c : cases) {
    auto& nest = Nest(c.ids, c.cooldown);
    Frames(1);
    EventManager::OnNewWaveStarted(0);
    EventManager::OnNewWaveStarted(1);
    Seconds(25);
    EXPECT_TRUE(pool.taken.empty()) << c.line;
    EXPECT_TRUE(nest.isStopSpawn);
    // Two wave starts and 25 s have passed, so a nest that complained on each wave would be
    // counted twice.
    EXPECT_EQ(CountLines(engine::LogLevel::Error, c.line), 1);
    // Removed so that it does not answer the next case's wave starts.
    engine().DestroyImmediate(nest.gameObject());
  }
}

}  // namespace
