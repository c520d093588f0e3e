// The late campaign played headless through the game's own wiring, as a
// player who has just reached map 21: campaign maps 21 to 24 on normal, each
// won with towers, heroes and research, by taps on the HUD.
//
// The profile: every hero record a new player has, the chosen heroes
// unlocked; the 63 stars of maps 0-20 (three each) spent on research, whole
// trees first (archers, mages, golems, heroes: 60 stars), the last 3 on the
// barracks' first two steps; hero levels from the experience of maps 0-20,
// assuming each hero took part in all of them and earned half of all the
// experience their enemies give (the rest went to kills out of its reach).
//
// The script, once a second of battle time: with gold, towers (archer,
// barracks, mage, golem in turn) on the first `--core` build points, those
// that reach the most road first; then the lowest built tower raised (levels,
// branches alternating, then its skills) until each is complete, and only
// then a tower on the next point. The heroes stand side by side where their
// lanes pass nearest the point that reaches the most road, are sent back
// there after a revival, and cast their skill at the nearest enemy whenever
// the button is ready; waves are called as their button shows while no enemy
// is on the field. Lives are the map's own; the build limits are the game's,
// read from the kept root as in the game.
//
//   lanedefence_playthrough [--heroes 0,2] [--maps 21-24] [--kinds 0123]
//                           [--core N] [--extra-gold N] [--seed N]
//                           [--trace] [--report]
// Prints one line per map (a lost one with the wave it reached and the share
// of that wave's health still alive) and exits 0 when every map was won
// (always with --report). --kinds gives the build slots of new towers in
// turn, --core the towers built before the first upgrade, --extra-gold adds
// gold at each start (or takes it, when negative: how far a map is from won
// or lost), --seed replays the same plan in other battles, --trace prints the
// battle every 10 s.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/playthrough/BattleBot.h"
#include "app/wiring/BattleWiring.h"
#include "app/wiring/HeadlessGame.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/flow/GamePlayScene.h"
#include "game/battle/flow/HeroUtils.h"
#include "game/battle/hud/CameraController.h"
#include "game/battle/hud/HeroButton.h"
#include "game/battle/hud/StartWaveButton.h"
#include "game/battle/hud/TowerOption.h"
#include "game/battle/hud/UIManager.h"
#include "game/battle/map/MapController.h"
#include "game/battle/map/TowerPointController.h"
#include "game/battle/state/GameData.h"
#include "game/battle/state/StartGameData.h"
#include "game/config/loading/ReadMapData.h"
#include "game/config/tables/BaseData.h"
#include "game/config/units/UnitData.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/UpdateManager.h"
#include "game/foundation/platform/LockScene.h"
#include "game/heroes/base/BaseHero.h"
#include "game/profile/BaseUser.h"
#include "game/profile/ProfileServices.h"
#include "game/profile/sections/Info.h"
#include "game/towers/BaseTower.h"
#include "game/towers/upgrades/UpgradeManager.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/enemies/EnemySpawner.h"

namespace {

constexpr double kDt = 1.0 / 60;
constexpr int kMaxSeconds = 2400;
constexpr int kProfileMap = 21;   // the profile is a player's who has just reached this map
constexpr int kStarsBefore = 63;  // maps 0-20, three stars each
constexpr float kExpShare = 0.5f;

// Research trees in the order the stars go: archers 0, mages 2, golems 3, heroes 4, then barracks 1.
constexpr int kResearchOrder[] = {0, 2, 3, 4, 1};
constexpr int kResearchSteps = 5;

struct Options {
  std::vector<int> heroes{0, 2};
  int firstMap = 21, lastMap = 24;
  std::string kinds = "0123";  // build slots of the new towers, in turn
  int core = 8;                // towers built before the first upgrade
  int extraGold = 0;           // added at each battle's start (or taken, when negative): how far a map is from won or lost
  unsigned seed = 0;           // added to each map's seed: the same plan in other battles
  bool trace = false, report = false;
};

engine::EngineConfig Config() {
  engine::EngineConfig c;
  c.dataRoot = TD_DATA_DIR;
  c.manualClock = true;
  return c;
}

double ExperienceOfMaps(int first, int last) { return Playthrough::WavePlan::Read(first, last).exp; }

int LevelOf(double exp) {
  const int cap = LockScene::Instance ? LockScene::Instance->LimitMaxLevelHero : 1;
  int level = 1;
  while (level < cap && exp >= HeroUtils::GetExpHeroUpLevel(level)) ++level;
  return level;
}

// The profile of a player reaching map 21 (see the top of the file).
void PrepareProfile(const Options& o, double& heroExp, int& heroLevel) {
  Data::Info& info = BaseUser::Instance().InfoData();
  int stars = kStarsBefore;
  for (Data::MapItem& map : info.Maps)
    if (map.Id < kProfileMap) map.Star = 3;
  for (int tree : kResearchOrder) {
    while (static_cast<int>(info.TowerUpgrades.size()) <= tree)
      info.TowerUpgrades.emplace_back(static_cast<int>(info.TowerUpgrades.size()), 0);
    Data::Upgrade& u = info.TowerUpgrades[static_cast<size_t>(tree)];
    // Step n costs n stars.
    while (u.Level < kResearchSteps && stars >= u.Level + 1) stars -= ++u.Level;
  }
  heroExp = ExperienceOfMaps(0, kProfileMap - 1) * kExpShare;
  heroLevel = LevelOf(heroExp);
  for (int id : o.heroes) {
    Data::HeroItem* h = info.GetHeroItem(id);
    if (!h) continue;
    h->Unlock = 1;
    h->Level = heroLevel;
    h->Exp = static_cast<float>(heroExp);
    for (auto& s : h->actives) s.level = std::max(s.level, std::min(heroLevel / 3 + 1, 3));
    for (auto& s : h->passives) s.level = std::max(s.level, std::min(heroLevel / 4, 3));
  }
  if (UpgradeManager* research = UpgradeManager::Instance) {
    research->CanReadTowerData = true;
    research->ApplyUpgrade();
  }
  Data::BaseData::Instance().UpdateCacheHero(-1);
}

Playthrough::Outcome PlayMap(engine::Engine& e, int mapId, const Options& o) {
  const std::vector<int>& heroes = o.heroes;
  Playthrough::BattlePlan plan;
  plan.kinds = o.kinds;
  plan.core = o.core;
  plan.extraGold = o.extraGold;
  plan.trace = o.trace;
  Playthrough::BattleBot bot(e, mapId, plan);
  Playthrough::Hands hands(e);
  bool ended = false;
  int won = -1;
  RandomUtils::Seed(2029 + o.seed + static_cast<unsigned>(mapId));  // each map the same battle, whichever maps came before
  Gameplay::GameData::Reset();
  EventManager::FinishGame.Add(Delegate<bool>(&bot, MethodId::Named("end"), [&](bool victory) {
    ended = true;
    won = victory ? 1 : 0;
  }));
  Gameplay::StartGameData::ChooseMap(mapId);
  Gameplay::StartGameData::ChooseMode(Gameplay::GameMode::CAMPAIGN);
  Gameplay::StartGameData::ChooseDifficulty(Gameplay::DifficultyType::NORMAL);
  Gameplay::StartGameData::ChooseHeroes(&heroes);
  e.scenes().LoadScene(Gameplay::GamePlayScene::kName);
  auto controller = [] { return Gameplay::GameController::Instance; };
  for (int i = 0; i < 120 && controller() && !controller()->IsSetUp(); ++i) e.Step(kDt);
  if (!controller() || !controller()->IsSetUp()) return bot.Finish(-1);
  if (o.trace)
    EventManager::EnemyPassGate.Add(Delegate<BaseEnemy*>(&bot, MethodId::Named("gate"), [](BaseEnemy* en) {
      const engine::Vec3 at = en->transform().position();
      std::printf("  enemy %d through the gate at (%.1f, %.1f), health %.0f of %.0f\n", en->id, at.x, at.y, en->health,
                  en->maxHealth);
    }));
  bot.Begin();
  while (bot.seconds() < kMaxSeconds && !ended) {
    bot.Second();
    hands.Frames(60);
  }
  Playthrough::Outcome out = bot.Finish(won);
  EventManager::FinishGame = {};
  if (o.trace) EventManager::EnemyPassGate = {};
  hands.Frames(300);  // the end routine and the result
  return out;
}

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const bool more = i + 1 < argc;
    if (std::strcmp(argv[i], "--trace") == 0) {
      o.trace = true;
    } else if (std::strcmp(argv[i], "--report") == 0) {
      o.report = true;
    } else if (std::strcmp(argv[i], "--heroes") == 0 && more) {
      o.heroes.clear();
      for (const char* s = argv[++i]; *s;) {
        char* end = nullptr;
        const long id = std::strtol(s, &end, 10);
        if (end == s) break;
        if (id >= 0 && id < 10) o.heroes.push_back(static_cast<int>(id));
        s = *end == ',' ? end + 1 : end;
      }
    } else if (std::strcmp(argv[i], "--maps") == 0 && more) {
      if (std::sscanf(argv[++i], "%d-%d", &o.firstMap, &o.lastMap) == 1) o.lastMap = o.firstMap;
    } else if (std::strcmp(argv[i], "--kinds") == 0 && more) {
      o.kinds = argv[++i];
    } else if (std::strcmp(argv[i], "--core") == 0 && more) {
      o.core = std::max(0, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--extra-gold") == 0 && more) {
      o.extraGold = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--seed") == 0 && more) {
      o.seed = static_cast<unsigned>(std::max(0, std::atoi(argv[++i])));
    }
  }
  o.firstMap = std::clamp(o.firstMap, 0, 24);
  o.lastMap = std::clamp(o.lastMap, o.firstMap, 24);
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = Parse(argc, argv);
  engine::Engine e(Config());
  GameEngineBinding binding(e);
  HeadlessGame::Boot(e);

  double heroExp = 0;
  int heroLevel = 0;
  PrepareProfile(o, heroExp, heroLevel);
  std::string list;
  for (int id : o.heroes) list.append(list.empty() ? "" : ",").append(std::to_string(id));
  std::printf("playthrough: heroes %s at level %d (%.0f experience), research %d stars\n", list.c_str(), heroLevel,
              heroExp, kStarsBefore);
  const auto start = std::chrono::steady_clock::now();
  bool all = true;
  for (int m = o.firstMap; m <= o.lastMap; ++m) {
    const Playthrough::Outcome r = PlayMap(e, m, o);
    all = all && r.won == 1;
    std::string margin;  // a lost map: how far it got, and how much of its wave was still alive
    if (r.won != 1) {
      char text[96];
      std::snprintf(text, sizeof text, " at wave %d of %d with %.0f %% of its health alive", r.wave, r.waves,
                    100.0 * r.waveAlive);
      margin = text;
    }
    std::printf("map %d: %s%s, lives %d of %d, %d towers, %d s of battle, %d hero deaths, %d casts\n", r.map,
                r.won == 1 ? "won" : r.won == 0 ? "lost" : "unfinished", margin.c_str(), r.lives, r.totalLives,
                r.towers, r.seconds, r.heroDeaths, r.casts);
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("playthrough: %s in %.1f s\n", all ? "every map won" : "NOT every map won", wall);
  HeadlessGame::Shutdown(e);
  return all || o.report ? 0 : 1;
}
