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
#include <filesystem>
#include <string>
#include <vector>

#include "app/wiring/BattleWiring.h"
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
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/foundation/events/UpdateManager.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/text/LocalizeUtils.h"
#include "game/heroes/base/BaseHero.h"
#include "game/profile/BaseUser.h"
#include "game/profile/ProfileServices.h"
#include "game/profile/sections/Info.h"
#include "game/profile/startup/MainMenuController.h"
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

struct Outcome {
  int map = 0;
  int won = -1;  // -1 not ended in time
  int lives = 0, totalLives = 0, towers = 0, seconds = 0, heroDeaths = 0, casts = 0;
  int wave = 0, waves = 0;
  float waveAlive = 0;  // the enemies' health alive at the end, a share of the last wave's
};

engine::EngineConfig Config() {
  engine::EngineConfig c;
  c.dataRoot = TD_DATA_DIR;
  c.manualClock = true;
  return c;
}

// Reads campaign maps' waves as the wave reader gives them: the experience
// their enemies give, and the health of each wave (normal difficulty).
class WaveCounter final : public Gameplay::IMapDataTarget {
 public:
  void ClearListEnemy() override {}
  void SetStartGold(int) override {}
  void SetTotalHealth(int) override {}
  void SetTimeShowButtonNextWave(int) override {}
  void SetTimeAutoNextWave(int) override {}
  void SetRate3Star(int) override {}
  void SetRate2Star(int) override {}
  void AddLockTower(const TowerInfo&) override {}
  // One entry is one enemy (the second argument is its index in the wave, not a count).
  void AddEnemy(int wave, int, float, int enemyId, int, float, float) override {
    auto row = Data::BaseData::Instance().GetLocalData<BaseEnemyData>(LocalDataType::EnemyNormal, enemyId);
    if (!row || wave < 0) return;
    exp += row->ExpGain();
    if (waveHealth.size() <= static_cast<size_t>(wave)) waveHealth.resize(static_cast<size_t>(wave) + 1, 0.0);
    waveHealth[static_cast<size_t>(wave)] += row->health;
  }
  void Read(int first, int last) {
    ReadMapData& reader = ReadMapData::Instance();
    Gameplay::IMapDataTarget* before = reader.Target();
    reader.SetTarget(this);
    for (int m = first; m <= last; ++m) reader.StartReadMap(m);
    reader.SetTarget(before);
  }
  double exp = 0;
  std::vector<double> waveHealth;
};

double ExperienceOfMaps(int first, int last) {
  WaveCounter counter;
  counter.Read(first, last);
  return counter.exp;
}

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

constexpr float kReach = 3.0f;  // about a tower's range

// The road a tower on `at` reaches: the length of each gate's middle lane
// within kReach, so a point where lanes meet counts each of them.
float RoadInReach(const Map::MapController& map, int gates, engine::Vec3 at) {
  constexpr float kStepLength = 0.1f;
  float length = 0;
  for (int gate = 0; gate < gates; ++gate) {
    const std::vector<engine::Vec3>& lane = map.GetWayPoint(gate, 0).points;
    for (size_t i = 1; i < lane.size(); ++i) {
      const engine::Vec3 a = lane[i - 1], b = lane[i];
      const float segment = std::hypot(b.x - a.x, b.y - a.y);
      const int steps = std::max(1, static_cast<int>(segment / kStepLength));
      for (int k = 0; k < steps; ++k) {
        const float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(steps);
        if (std::hypot(a.x + (b.x - a.x) * t - at.x, a.y + (b.y - a.y) * t - at.y) <= kReach)
          length += segment / static_cast<float>(steps);
      }
    }
  }
  return length;
}

class Player {
 public:
  explicit Player(engine::Engine& e) : e_(e) {}

  void Frames(int n) {
    for (int i = 0; i < n; ++i) e_.Step(kDt);
  }
  void Tap(engine::Vec2 screen) {
    e_.Service<engine::InputSystem>().Tap(screen);
    Frames(3);
  }
  engine::Vec2 ScreenOf(engine::Vec3 world) {
    const engine::Vec3 s = Gameplay::CameraController::Instance->myCamera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void TapButton(engine::Button* button) {
    if (!button || !button->gameObject().activeInHierarchy()) return;
    for (int i = 0; i < 30 && Gameplay::UIManager::Instance && Gameplay::UIManager::Instance->isLock; ++i) Frames(1);
    Tap(button->GetComponent<engine::RectTransform>()->worldCenter());
  }
  bool TapSlot(size_t i) {
    Gameplay::TowerButton* button = Gameplay::TowerOption::Instance->myButton[i];
    if (!button || !button->gameObject().activeInHierarchy()) return false;
    Tap(button->GetComponent<engine::RectTransform>()->worldCenter());
    return true;
  }
  // As a player pans to a build point before tapping it, clear of the HUD's edges.
  void Order(Gameplay::TowerPointController& p, size_t slot) {
    const engine::Vec3 at = p.transform().position();
    Gameplay::CameraController::Instance->SetPosition({at.x, at.y, -10});
    Frames(1);
    Tap(ScreenOf(at));
    if (TapSlot(slot)) TapSlot(slot);
  }
  void CallWave() {
    for (Map::StartWaveButton* b : Gameplay::StartButtonManager::Instance->btnInUsed) {
      if (!b->gameObject().activeSelf()) continue;
      Tap(b->ScreenPosition());
      Tap(b->ScreenPosition());
      return;
    }
  }
  // The build points, the one that reaches the most road first.
  std::vector<Gameplay::TowerPointController*> PointsByReach(int gates) {
    auto& map = *Map::MapController::Instance;
    std::vector<std::pair<float, Gameplay::TowerPointController*>> scored;
    for (auto* point : map.BuildPoints()) scored.emplace_back(RoadInReach(map, gates, point->transform().position()), point);
    std::stable_sort(scored.begin(), scored.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    std::vector<Gameplay::TowerPointController*> points;
    for (const auto& [reach, point] : scored) points.push_back(point);
    return points;
  }

  // Heroes, by HUD slot.
  BaseHero* Hero(size_t slot) {
    auto* ui = Gameplay::UIManager::Instance;
    if (!ui || slot >= ui->listBtnHero.size() || !ui->listBtnHero[slot]) return nullptr;
    return dynamic_cast<BaseHero*>(ui->listBtnHero[slot]->myHero);
  }
  void MoveHero(size_t slot, engine::Vec3 to) {
    Gameplay::HeroButton* button = Gameplay::UIManager::Instance->listBtnHero[slot];
    TapButton(button->btn.Get());
    if (!button->isSelected) return;
    Tap(ScreenOf(to));
  }
  bool CastSkill(size_t slot, engine::Vec3 at) {
    Gameplay::SkillButton* skill = Gameplay::UIManager::Instance->listBtnHero[slot]->mySkill.Get();
    if (!skill || !skill->isAvailable || !skill->HasData() || !skill->gameObject().activeInHierarchy()) return false;
    TapButton(skill->btn.Get());
    if (!skill->isSelected) return false;
    Tap(ScreenOf(at));
    return skill->hasClick || !skill->isAvailable;
  }
  BaseEnemy* NearestEnemy(engine::Vec3 to, float within) {
    enemies_.clear();
    if (EnemySpawner::Instance) EnemySpawner::Instance->gameObject().GetComponentsInChildren(enemies_);
    BaseEnemy* best = nullptr;
    float bestD = within;
    for (BaseEnemy* en : enemies_) {
      const engine::Vec3 p = en->transform().position();
      const float d = std::hypot(p.x - to.x, p.y - to.y);
      if (en->isDead || d > bestD || std::fabs(p.x) > 10.5f || std::fabs(p.y) > 5.8f) continue;
      best = en;
      bestD = d;
    }
    return best;
  }

 private:
  engine::Engine& e_;
  std::vector<BaseEnemy*> enemies_;
};

// The build slot of the n-th tower.
size_t KindFor(const Options& o, size_t n) {
  const char c = o.kinds.empty() ? '0' : o.kinds[n % o.kinds.size()];
  return c >= '0' && c <= '3' ? static_cast<size_t>(c - '0') : 0;
}

// What raising a built tower costs next: its cheapest next level, else its
// cheapest skill step; 0 when there is nothing left to buy.
int NextPrice(const BaseTower& t) {
  int best = 0;
  for (const BaseTower* n : t.NextLevelTowers())
    if (best == 0 || n->Cost() < best) best = n->Cost();
  if (best > 0) return best;
  for (int slot = 0; slot < t.SkillCount(); ++slot) {
    const int level = t.SkillLevel(slot);
    if (level >= 2) continue;
    const int price = t.SkillPrice(slot, level + 1);
    if (price > 0 && (best == 0 || price < best)) best = price;
  }
  return best;
}

// The health of the enemies alive now.
double HealthAlive() {
  std::vector<BaseEnemy*> enemies;
  if (EnemySpawner::Instance) EnemySpawner::Instance->gameObject().GetComponentsInChildren(enemies);
  double health = 0;
  for (const BaseEnemy* en : enemies)
    if (!en->isDead && en->gameObject().activeInHierarchy()) health += std::max(en->health, 0.0f);
  return health;
}

Outcome PlayMap(engine::Engine& e, int mapId, const Options& o) {
  const std::vector<int>& heroes = o.heroes;
  Outcome out;
  out.map = mapId;
  WaveCounter plan;
  plan.Read(mapId, mapId);
  Player p(e);
  bool ended = false;
  RandomUtils::Seed(2029 + o.seed + static_cast<unsigned>(mapId));  // each map the same battle, whichever maps came before
  Gameplay::GameData::Reset();
  EventManager::FinishGame.Add(Delegate<bool>(&p, MethodId::Named("end"), [&](bool won) {
    ended = true;
    out.won = won ? 1 : 0;
  }));
  Gameplay::StartGameData::ChooseMap(mapId);
  Gameplay::StartGameData::ChooseMode(Gameplay::GameMode::CAMPAIGN);
  Gameplay::StartGameData::ChooseDifficulty(Gameplay::DifficultyType::NORMAL);
  Gameplay::StartGameData::ChooseHeroes(&heroes);
  e.scenes().LoadScene(Gameplay::GamePlayScene::kName);
  auto controller = [] { return Gameplay::GameController::Instance; };
  for (int i = 0; i < 120 && controller() && !controller()->IsSetUp(); ++i) e.Step(kDt);
  if (!controller() || !controller()->IsSetUp()) return out;
  out.totalLives = Gameplay::GameData::Instance().CurrentHealth();
  if (o.trace)
    EventManager::EnemyPassGate.Add(Delegate<BaseEnemy*>(&p, MethodId::Named("gate"), [](BaseEnemy* en) {
      const engine::Vec3 at = en->transform().position();
      std::printf("  enemy %d through the gate at (%.1f, %.1f), health %.0f of %.0f\n", en->id, at.x, at.y, en->health,
                  en->maxHealth);
    }));
  if (o.extraGold != 0)
    Gameplay::GameData::Instance().SetGold(std::max(Gameplay::GameData::Instance().Gold() + o.extraGold, 0));

  auto& map = *Map::MapController::Instance;
  const int gates = std::max(map.GateCount(), 1);
  const std::vector<Gameplay::TowerPointController*> points = p.PointsByReach(gates);
  std::vector<engine::Vec3> posts;
  std::vector<bool> wasDead(heroes.size(), false);
  for (size_t i = 0; i < heroes.size(); ++i) {
    const Map::WayPoint& lane = map.GetWayPoint(static_cast<int>(i) % gates, 0);
    // Where the hero's lane passes nearest the point that reaches the most road, side by side.
    engine::Vec3 post = lane.points.front();
    if (!points.empty()) {
      const engine::Vec3 core = points.front()->transform().position();
      for (const engine::Vec3& q : lane.points)
        if (std::hypot(q.x - core.x, q.y - core.y) < std::hypot(post.x - core.x, post.y - core.y)) post = q;
    }
    post.x += 0.6f * (static_cast<float>(i) - 1.0f);
    posts.push_back(post);
    if (p.Hero(i)) p.MoveHero(i, posts[i]);
  }
  auto gold = [] { return Gameplay::GameData::Instance().Gold(); };
  std::vector<bool> done(points.size(), false);  // built towers with nothing left to buy
  size_t next = 0;
  int second = 0;
  for (; second < kMaxSeconds && !ended; ++second) {
    // Up to four purchases a second. The first `core` towers go up first;
    // then the lowest built tower is raised (levels, then skills) until every
    // one is complete, and only then the next point gets a tower.
    for (int buy = 0; buy < 4; ++buy) {
      size_t raise = points.size();
      size_t built = 0;
      for (size_t i = 0; i < next; ++i) {
        if (!points[i]->myTower) continue;
        ++built;
        if (done[i]) continue;
        if (raise == points.size() || points[i]->myTower->level < points[raise]->myTower->level) raise = i;
      }
      const bool build = next < points.size() && (built < static_cast<size_t>(o.core) || raise == points.size());
      if (build) {
        if (gold() < 70) break;
        // Kinds in turn; a kind the map locks (or one too dear) gives way to the next.
        for (size_t k = 0; k < 4 && !points[next]->myTower; ++k) p.Order(*points[next], KindFor(o, next + k));
        if (o.trace && !points[next]->myTower)
          std::printf("  no tower on point %zu at (%.1f, %.1f), gold %d\n", next, points[next]->transform().position().x,
                      points[next]->transform().position().y, gold());
        ++next;
        continue;
      }
      if (raise == points.size()) break;
      const int price = NextPrice(*points[raise]->myTower);
      if (price <= 0) {
        done[raise] = true;
        continue;
      }
      if (gold() < price) break;
      // One next level is slot 4; two branches (or the skills) are slots 0 and 1 (slot 5 sells).
      const int before = gold();
      p.Order(*points[raise], 4);
      if (gold() == before) p.Order(*points[raise], raise % 2);
      if (gold() == before) p.Order(*points[raise], 1 - raise % 2);
      if (gold() == before) done[raise] = true;  // locked on this map: leave it as it is
    }
    for (size_t i = 0; i < heroes.size(); ++i) {
      BaseHero* h = p.Hero(i);
      if (!h) continue;
      if (h->isDead) {
        if (!wasDead[i]) ++out.heroDeaths;
        wasDead[i] = true;
        continue;
      }
      if (wasDead[i]) {
        wasDead[i] = false;
        p.MoveHero(i, posts[i]);
      }
      if (BaseEnemy* en = p.NearestEnemy(h->transform().position(), 3.0f))
        if (p.CastSkill(i, en->transform().position())) ++out.casts;
    }
    // The first wave by hand, later ones early only when the field is clear.
    if (second == 0 || controller()->activeEnemy == 0) p.CallWave();
    if (o.trace && second % 10 == 0)
      std::printf("  %d s: wave %d, lives %d, gold %d, alive %d, towers %zu\n", second,
                  Gameplay::GameData::Instance().CurrentWave(), Gameplay::GameData::Instance().CurrentHealth(),
                  gold(), controller()->activeEnemy, next);
    p.Frames(60);
  }
  out.seconds = second;
  out.lives = Gameplay::GameData::Instance().CurrentHealth();
  out.wave = Gameplay::GameData::Instance().CurrentWave();
  out.waves = static_cast<int>(plan.waveHealth.size());
  const size_t last = static_cast<size_t>(std::clamp(out.wave - 1, 0, std::max(out.waves - 1, 0)));
  if (last < plan.waveHealth.size() && plan.waveHealth[last] > 0)
    out.waveAlive = static_cast<float>(HealthAlive() / plan.waveHealth[last]);
  for (auto* pt : points) out.towers += pt->myTower ? 1 : 0;
  EventManager::FinishGame = {};
  if (o.trace) EventManager::EnemyPassGate = {};
  p.Frames(300);  // the end routine and the result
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
  Log::IsTest = false;
  Data::BaseData::Reset();
  BaseUser::ResetInstance();
  LocalizeUtils::cachedLocalizeTexts.clear();
  e.Service<LocalizationService>().store.LoadFolder(std::filesystem::path(TD_DATA_DIR) / "texts");
  e.Service<LocalizationService>().store.SetCurrentLanguage("en");
  ModuleUpdateManager::UpdateManager::Reset();
  Invoke::InvokeCallbackUtils::EnsureInstance();
  // The build limits live on the kept root in the game, so every battle loaded later reads them.
  engine::GameObject& root = e.CreateObject("RootScene");
  e.scenes().DontDestroyOnLoad(root);
  root.AddComponent<LockScene>();
  ProfileServices::Install();
  Gameplay::GamePlayScene::Register(e);
  MainMenuController* menu = &MainMenuController::Create(e);
  BattleWiring::Install(e, &menu->dataStorage);
  menu->Init();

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
    const Outcome r = PlayMap(e, m, o);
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
  e.scenes().Register("empty", [](engine::Engine&, engine::Scene&) {});
  e.scenes().LoadScene("empty");
  BattleWiring::Uninstall();
  ProfileServices::Uninstall();
  ModuleUpdateManager::UpdateManager::Reset();
  Gameplay::GameData::Reset();
  Data::BaseData::Reset();
  return all || o.report ? 0 : 1;
}
