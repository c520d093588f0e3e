// A full campaign battle headless through the game's own wiring: the start-up
// tables, BattleWiring::Install as the app does, the real "GamePlay" scene with
// real enemies and real towers only, on campaign map 21, the map with the most
// spawn entries (379, three gates). A scripted build order taps the HUD: each
// second, with gold for it, a tower on the next free point nearest a lane
// (kinds in turn), else an upgrade of a built one; waves are called when their
// button shows. Lives are kept high so the battle plays every wave. Steps of
// 1/60 s; it records the frame cost (mean and worst), game seconds per wall
// second, and heap allocations over the steady frames: a second or more after
// any tap, any enemy's first life, a hero's level-up or the battle's end
// (pools warm, no new kind arriving, no one-off event).
// A second run plays map 20 with its map objects (catapult, elf archer,
// griffin, spider nest) and uses a power-up from the item bag by taps every
// 20 s, the five in turn.
// The "heroes" runs place the heroes of their set ("0,2,8", "3,4,5", "6,7,9",
// "0,4,2", "6,0,2", "1,5,9": together all ten heroes; BENCH_HEROES names one set
// instead, e.g. BENCH_HEROES=1,5) and script them by taps: every 8 s
// one hero is sent to a point of a lane, and each hero casts its skill there
// as soon as its button is ready. Each run reports how it ended (won, lives
// left, kills) so a change that should only make it faster can show it plays
// the same battle.
// Run by hand: build/release/bench/bench_battle_campaign
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/wiring/BattleWiring.h"
#include "app/wiring/HeadlessGame.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/flow/GamePlayScene.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/hooks/PlayerBattleSession.h"
#include "game/battle/hooks/ScreenHooks.h"
#include "game/battle/hud/InventoryButton.h"
#include "game/battle/hud/CameraController.h"
#include "game/battle/hud/HeroButton.h"
#include "game/battle/hud/UIManager.h"
#include "game/battle/hud/StartWaveButton.h"
#include "game/battle/hud/TowerOption.h"
#include "game/battle/map/MapController.h"
#include "game/battle/map/TowerPointController.h"
#include "game/battle/state/GameData.h"
#include "game/battle/state/StartGameData.h"
#include "game/config/tables/BaseData.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/UpdateManager.h"
#include "game/profile/BaseUser.h"
#include "game/profile/ProfileServices.h"
#include "game/profile/sections/Info.h"
#include "game/profile/sections/Guide.h"
#include "game/towers/BaseTower.h"
#include "game/units/enemies/BaseEnemy.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr double kDt = 1.0 / 60;
constexpr int kMap = 21;
constexpr int kObjectsMap = 20;
constexpr int kPowerUps = 5;
constexpr int kPowerUpEvery = 20;  // seconds
constexpr int kMaxSeconds = 3600;
constexpr int kSteadyAfter = 60;
constexpr uint64_t kSeed = 21;  // frames after a tap or a first life

struct Figures {
  int frames = 0;
  double meanMs = 0, worstMs = 0, realTime = 0;
  long steadyFrames = 0, steadyAllocations = 0;
  int towers = 0, upgrades = 0, spawned = 0, won = -1, peakAlive = 0, powerUps = 0;
  int heroes = 0, moves = 0, casts = 0;
  int lives = 0, kills = 0;
};

engine::EngineConfig Config() {
  engine::EngineConfig c;
  c.dataRoot = TD_DATA_DIR;
  c.manualClock = true;
  return c;
}

class Battle {
 public:
  explicit Battle(engine::Engine& e) : e_(e) {}

  void Frame() {
    const auto t0 = std::chrono::steady_clock::now();
    alloctest::Count count;
    e_.Step(kDt);
    const long made = count.made();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    ++f.frames;
    sumMs_ += ms;
    f.worstMs = std::max(f.worstMs, ms);
    f.peakAlive = std::max(f.peakAlive, Gameplay::GameController::Instance->activeEnemy);
    if (const int levels = HeroLevels(); levels != heroLevels_) {
      heroLevels_ = levels;
      lastChange_ = frame_;
    }
    if (frame_ - lastChange_ >= kSteadyAfter) {
      ++f.steadyFrames;
      f.steadyAllocations += made;
    }
    ++frame_;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Tap(engine::Vec2 screen) {
    lastChange_ = frame_;
    e_.Service<engine::InputSystem>().Tap(screen);
    Frames(4);  // past the HUD's short lock after an aimed tap
  }
  engine::Vec2 ScreenOf(engine::Vec3 world) {
    const engine::Vec3 s = Gameplay::CameraController::Instance->myCamera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  bool TapSlot(size_t i) {
    Gameplay::TowerButton* button = Gameplay::TowerOption::Instance->myButton[i];
    if (!button || !button->gameObject().activeInHierarchy()) return false;
    Tap(button->GetComponent<engine::RectTransform>()->worldCenter());
    return true;
  }
  void Order(Gameplay::TowerPointController& p, size_t slot) {
    Tap(ScreenOf(p.transform().position()));
    if (TapSlot(slot)) TapSlot(slot);
  }
  void CallWave() {
    if (Map::StartWaveButton* b = Gameplay::StartButtonManager::Instance->FirstShown()) {
      Tap(b->ScreenPosition());
      Tap(b->ScreenPosition());
    }
  }
  // Build points nearest any lane first.
  std::vector<Gameplay::TowerPointController*> PointsByLane() {
    auto& map = *Map::MapController::Instance;
    auto distance = [&map](Gameplay::TowerPointController* p) {
      float best = 1e9f;
      for (int gate = 0; gate < 3; ++gate) {
        const Map::WayPoint& lane = map.GetWayPoint(gate, 0);
        for (const engine::Vec3& q : lane.points)
          best = std::min(best, std::hypot(q.x - p->transform().position().x, q.y - p->transform().position().y));
      }
      return best;
    };
    std::vector<Gameplay::TowerPointController*> points = map.BuildPoints();
    std::sort(points.begin(), points.end(), [&](auto* a, auto* b) { return distance(a) < distance(b); });
    return points;
  }
  // The bag, the power-up's slot, then the ground at `at`.
  void UsePowerUp(int id, engine::Vec3 at) {
    Gameplay::InventoryButton* bag = Gameplay::InventoryButton::Instance;
    Gameplay::ItemButton* slot = bag ? bag->Slot(id) : nullptr;
    if (!slot) return;
    Tap(bag->GetComponent<engine::RectTransform>()->worldCenter());
    Tap(slot->GetComponent<engine::RectTransform>()->worldCenter());
    Tap(ScreenOf(at));
  }
  void FirstLife() { lastChange_ = frame_; }
  void End() { lastChange_ = frame_; }
  // The heroes' levels summed: a level-up is a one-off event (the HUD and the
  // profile hear of it), not part of a steady frame.
  // Looked at every frame, so each portrait's hero is cast once, not per frame: the
  // benchmark's own bookkeeping stays out of the figures.
  int HeroLevels() {
    auto* ui = Gameplay::UIManager::Instance;
    if (!ui) return 0;
    if (heroes_.size() < ui->listBtnHero.size()) heroes_.resize(ui->listBtnHero.size());
    int sum = 0;
    for (size_t i = 0; i < ui->listBtnHero.size(); ++i) {
      Gameplay::HeroButton* button = ui->listBtnHero[i];
      BaseUnit* unit = button ? button->myHero : nullptr;
      auto& [seen, hero] = heroes_[i];
      if (unit != seen) {
        seen = unit;
        hero = unit ? Gameplay::BattleHooks::Hero(unit) : nullptr;
      }
      if (hero) sum += hero->Level();
    }
    return sum;
  }
  // A point a quarter, half or three quarters down the lane of the gate.
  engine::Vec3 LanePoint(int gate, int step) {
    const Map::WayPoint& lane = Map::MapController::Instance->GetWayPoint(gate % 3, 0);
    if (lane.points.empty()) return {};
    return lane.points[lane.points.size() * static_cast<size_t>(1 + step % 3) / 4];
  }
  // The heroes' script for this second: one hero moved every 8 s, each skill cast when ready.
  void HeroTurn(int second) {
    auto* ui = Gameplay::UIManager::Instance;
    if (!ui) return;
    const int count = static_cast<int>(ui->listBtnHero.size());
    for (int i = 0; i < count; ++i) {
      Gameplay::HeroButton* portrait = ui->listBtnHero[static_cast<size_t>(i)];
      if (!portrait || !portrait->gameObject().activeInHierarchy() || !portrait->isAvailable) continue;
      const engine::Vec3 at = LanePoint(i, second / 8);
      if (second % 8 == (2 * i) % 8) {
        if (engine::Button* press = portrait->btn.Get()) Tap(press->GetComponent<engine::RectTransform>()->worldCenter());
        Tap(ScreenOf(at));
        ++f.moves;
      }
      Gameplay::SkillButton* skill = portrait->mySkill.Get();
      if (!skill || !skill->HasData() || !skill->gameObject().activeInHierarchy()) continue;
      // A cast shows as the button going from ready to waiting.
      if (ready_.size() < static_cast<size_t>(count)) ready_.resize(static_cast<size_t>(count), false);
      if (ready_[static_cast<size_t>(i)] && !skill->isAvailable) ++f.casts;
      ready_[static_cast<size_t>(i)] = skill->isAvailable;
      if (!skill->isAvailable) continue;
      engine::Button* press = skill->btn.Get();
      if (!press) continue;
      Tap(press->GetComponent<engine::RectTransform>()->worldCenter());
      Tap(ScreenOf(at));
    }
  }
  double MeanMs() const { return f.frames ? sumMs_ / f.frames : 0; }

  Figures f;

 private:
  engine::Engine& e_;
  std::vector<bool> ready_;  // each hero's skill button at the last turn
  std::vector<std::pair<BaseUnit*, const Gameplay::IBattleHero*>> heroes_;  // per portrait
  double sumMs_ = 0;
  long frame_ = 0, lastChange_ = 0;
  int heroLevels_ = 0;
};

std::vector<int> ParseHeroes(const char* list) {
  std::vector<int> ids;
  for (const char* p = list; *p;) {
    char* end = nullptr;
    const long id = std::strtol(p, &end, 10);
    if (end == p) break;
    ids.push_back(static_cast<int>(id));
    p = *end == ',' ? end + 1 : end;
  }
  return ids;
}

Figures RunCampaign(int mapId, std::vector<int> heroes, bool powerUps) {
  engine::Engine e(Config());
  GameEngineBinding binding(e);
  RandomUtils::Seed(kSeed);  // the same battle on every run
  HeadlessGame::Boot(e, [] {
    // Every enemy kind met before, as by a player who got this far: no new-enemy notices.
    Data::BaseData::Instance().configGuide.MaxNumberEnemy = 22;
    auto& met = BaseUser::Instance().GuideData().Enemies();
    met.clear();
    for (int id = 0; id < Data::BaseData::Instance().configGuide.MaxNumberEnemy; ++id) met.emplace_back(id, 1, 0);
  });

  Battle b(e);
  bool ended = false;
  std::set<BaseEnemy*> lived;
  EventManager::FinishGame.Add(Delegate<bool>(&b, MethodId::Named("end"), [&](bool won) {
    ended = true;
    b.End();
    b.f.won = won ? 1 : 0;
  }));
  EventManager::NewEnemySpawned.Add(Delegate<BaseEnemy*>(&b, MethodId::Named("spawned"), [&](BaseEnemy* en) {
    ++b.f.spawned;
    if (lived.insert(en).second) b.FirstLife();
  }));

  Gameplay::StartGameData::ChooseMap(mapId);
  Gameplay::StartGameData::ChooseMode(Gameplay::GameMode::CAMPAIGN);
  Gameplay::StartGameData::ChooseHeroes(&heroes);
  Gameplay::PlayerBattleSession session;
  if (powerUps) {
    // A stock of each power-up and an allowance for the whole battle.
    Gameplay::ScreenHooks::session = &session;
    auto& items = BaseUser::Instance().InfoData().Items;
    items.clear();
    for (int id = 0; id < kPowerUps; ++id) {
      Data::PowerItem item;
      item.Id = id;
      item.Quantity = 1000;
      items.push_back(item);
    }
    Gameplay::StartGameData::SetNumberItem(1000);
  }
  EventManager::UseItem.Add(Delegate<int, int>(&b, MethodId::Named("item"), [&](int, int) { ++b.f.powerUps; }));
  EventManager::UnitKillAnEnemy.Add(
      Delegate<BaseEnemy*, BaseUnit*>(&b, MethodId::Named("kill"), [&](BaseEnemy*, BaseUnit*) { ++b.f.kills; }));
  e.scenes().LoadScene(Gameplay::GamePlayScene::kName);
  for (int i = 0; i < 120 && Gameplay::GameController::Instance && !Gameplay::GameController::Instance->IsSetUp(); ++i)
    e.Step(kDt);
  if (!Gameplay::GameController::Instance || !Gameplay::GameController::Instance->IsSetUp()) return b.f;
  auto& data = Gameplay::GameData::Instance();
  data.TotalHealth = 1'000'000;
  data.SetCurrentHealth(1'000'000);

  const std::vector<Gameplay::TowerPointController*> points = b.PointsByLane();
  const auto start = std::chrono::steady_clock::now();
  size_t next = 0;
  for (int second = 0; second < kMaxSeconds && !ended; ++second) {
    const int gold = Gameplay::GameData::Instance().Gold();
    if (next < points.size() && gold >= 70) {
      b.Order(*points[next], next % 4);
      if (points[next]->myTower) ++next;
    } else if (gold >= 100) {
      for (size_t i = 0; i < next; ++i) {
        BaseTower* t = points[i]->myTower;
        if (!t || t->level >= 3) continue;
        const int level = t->level;
        // The next level's slot; at a fork, one of the two branches (slot 5 would sell).
        b.Order(*points[i], 4);
        if (points[i]->myTower && points[i]->myTower->level == level) b.Order(*points[i], i % 2);
        if (points[i]->myTower && points[i]->myTower->level > level) ++b.f.upgrades;
        break;
      }
    }
    b.CallWave();
    if (powerUps && second >= 10 && second % kPowerUpEvery == 0) {
      const Map::WayPoint& lane = Map::MapController::Instance->GetWayPoint(0, 0);
      b.UsePowerUp((second / kPowerUpEvery) % kPowerUps, lane.points[std::min<size_t>(2, lane.points.size() - 1)]);
    }
    if (!heroes.empty()) b.HeroTurn(second);
    b.Frames(60);
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (auto* p : points) b.f.towers += p->myTower ? 1 : 0;
  b.f.heroes = static_cast<int>(heroes.size());
  b.f.meanMs = b.MeanMs();
  b.f.realTime = b.f.frames * kDt / wall;
  b.f.lives = Gameplay::GameData::Instance().CurrentHealth();
  Figures f = b.f;
  EventManager::FinishGame = {};
  EventManager::NewEnemySpawned = {};
  EventManager::UseItem.Remove(Delegate<int, int>(&b, MethodId::Named("item"), nullptr));
  EventManager::UnitKillAnEnemy.Remove(Delegate<BaseEnemy*, BaseUnit*>(&b, MethodId::Named("kill"), nullptr));
  HeadlessGame::Shutdown(e);
  Gameplay::ScreenHooks::session = nullptr;
  return f;
}

void Report(benchmark::State& state, int mapId, const Figures& f) {
  state.counters["map"] = mapId;
  state.counters["frames"] = f.frames;
  state.counters["mean_ms"] = f.meanMs;
  state.counters["worst_ms"] = f.worstMs;
  state.counters["realtime_x"] = f.realTime;
  state.counters["steady_frames"] = static_cast<double>(f.steadyFrames);
  state.counters["steady_allocs"] = static_cast<double>(f.steadyAllocations);
  state.counters["towers"] = f.towers;
  state.counters["upgrades"] = f.upgrades;
  state.counters["spawned"] = f.spawned;
  state.counters["peak_alive"] = f.peakAlive;
  state.counters["won"] = f.won;
  state.counters["lives"] = f.lives;
  state.counters["kills"] = f.kills;
  state.counters["power_ups"] = f.powerUps;
  if (f.heroes) {
    state.counters["heroes"] = f.heroes;
    state.counters["moves"] = f.moves;
    state.counters["casts"] = f.casts;
  }
}

void BM_BattleCampaign(benchmark::State& state, std::string heroes) {
  Figures f;
  for (auto _ : state) f = RunCampaign(kMap, ParseHeroes(heroes.c_str()), false);
  Report(state, kMap, f);
}
BENCHMARK_CAPTURE(BM_BattleCampaign, towers, std::string())->Unit(benchmark::kMillisecond)->Iterations(1);

// One run per hero set, named by it ("heroes/0_2_8").
const bool kHeroRuns = [] {
  std::vector<std::string> sets = {"0,2,8", "3,4,5", "6,7,9", "0,4,2", "6,0,2", "1,5,9"};
  if (const char* env = std::getenv("BENCH_HEROES"); env && *env) sets = {env};
  for (const std::string& set : sets) {
    std::string name = "BM_BattleCampaign/heroes/" + set;
    std::replace(name.begin(), name.end(), ',', '_');
    benchmark::RegisterBenchmark(name.c_str(), BM_BattleCampaign, set)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  return true;
}();

void BM_BattleCampaignMapObjects(benchmark::State& state) {
  Figures f;
  for (auto _ : state) f = RunCampaign(kObjectsMap, {}, true);
  Report(state, kObjectsMap, f);
}
BENCHMARK(BM_BattleCampaignMapObjects)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
