/*
 * Plays one battle through simulated input: positions become screen points, taps and drags go to
 * the engine's input service, and a few frames run so the result can be read back. Begin ranks the
 * build points and posts the heroes. Each call of Second then spends gold, uses power-ups and
 * skills, and may call a wave, and Finish gathers the outcome. Purchases and casts are judged by
 * the game state after the taps, since a tap itself reports nothing. Begin has to come before
 * Second, because it fills the point, hero and post lists that share their indices.
 */
#include "app/playthrough/BattleBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/hud/CameraController.h"
#include "game/battle/hooks/ScreenHooks.h"
#include "game/battle/hud/HeroButton.h"
#include "game/battle/hud/InventoryButton.h"
#include "game/battle/hud/StartWaveButton.h"
#include "game/battle/hud/TowerOption.h"
#include "game/battle/hud/UIManager.h"
#include "game/battle/map/MapController.h"
#include "game/battle/map/TowerPointController.h"
#include "game/battle/state/GameData.h"
#include "game/config/loading/ReadMapData.h"
#include "game/config/tables/BaseData.h"
#include "game/config/units/UnitData.h"
#include "game/heroes/base/BaseHero.h"
#include "game/towers/BaseTower.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/enemies/EnemySpawner.h"

namespace Playthrough {

namespace {

constexpr double kDt = 1.0 / 60;
constexpr float kReach = 3.0f;  // about a tower's range

// Reads campaign maps' waves as the wave reader gives them.
class WaveCounter final : public Gameplay::IMapDataTarget {
 public:
  // The empty overrides drop what the plan does not use; AddEnemy is the one callback that
  // collects anything.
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
    plan.exp += row->ExpGain();
    // Waves may arrive in any order or with gaps: wave 3 on an empty plan grows the list to four
    // entries, and the ones not yet filled hold 0.
    if (plan.waveHealth.size() <= static_cast<size_t>(wave)) plan.waveHealth.resize(static_cast<size_t>(wave) + 1, 0.0);
    plan.waveHealth[static_cast<size_t>(wave)] += row->health;
  }
  WavePlan plan;
};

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
      // A 0.25 long segment is cut into 2 steps of 0.125. The minimum of 1 keeps very short or
      // zero-length segments from dividing by zero below.
      const int steps = std::max(1, static_cast<int>(segment / kStepLength));
      for (int k = 0; k < steps; ++k) {
        // Tests the middle of each step, so two steps are sampled at t = 0.25 and 0.75, and the
        // step's whole length counts when its middle is in reach.
        const float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(steps);
        if (std::hypot(a.x + (b.x - a.x) * t - at.x, a.y + (b.y - a.y) * t - at.y) <= kReach)
          length += segment / static_cast<float>(steps);
      }
    }
  }
  return length;
}

// What raising a built tower costs next: its cheapest next level, else its
// cheapest skill step; 0 when there is nothing left to buy.
int NextPrice(const BaseTower& t) {
  // Here 0 means "no price found yet", which is why both loops test for it before comparing.
  int best = 0;
  for (const BaseTower* n : t.NextLevelTowers())
    if (best == 0 || n->Cost() < best) best = n->Cost();
  if (best > 0) return best;
  for (int slot = 0; slot < t.SkillCount(); ++slot) {
    const int level = t.SkillLevel(slot);
    // A skill at level 2 or above has no further step here; one at level 0 or 1 is priced for the
    // level after it.
    if (level >= 2) continue;
    const int price = t.SkillPrice(slot, level + 1);
    if (price > 0 && (best == 0 || price < best)) best = price;
  }
  return best;
}

int Gold() { return Gameplay::GameData::Instance().Gold(); }

}  // namespace

// The reader is a shared instance, so its target is borrowed for the loop and put back before the
// local counter goes away. One counter takes the whole range: wave 0 of every map read adds into
// waveHealth[0].
WavePlan WavePlan::Read(int firstMap, int lastMap) {
  WaveCounter counter;
  ReadMapData& reader = ReadMapData::Instance();
  Gameplay::IMapDataTarget* before = reader.Target();
  reader.SetTarget(&counter);
  for (int m = firstMap; m <= lastMap; ++m) reader.StartReadMap(m);
  reader.SetTarget(before);
  return counter.plan;
}

void Hands::Frames(int n) {
  for (int i = 0; i < n; ++i) e_.Step(kDt);
}

// Once halted, the tap is dropped and no frames run either. Otherwise three frames pass before the
// caller looks at what the tap changed.
void Hands::Tap(engine::Vec2 screen) {
  if (Halted()) return;
  e_.Service<engine::InputSystem>().Tap(screen);
  Frames(3);
}

// The answer holds only for the camera's present position, so ask again after a pan and not before
// it.
engine::Vec2 Hands::ScreenOf(engine::Vec3 world) {
  const engine::Vec3 s = Gameplay::CameraController::Instance->myCamera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

void Hands::TapButton(engine::Button* button) {
  if (!button || !button->gameObject().activeInHierarchy()) return;
  // Waits at most 30 frames, half a second of game time, for the UI lock to lift, then taps
  // whether or not it did.
  for (int i = 0; i < 30 && Gameplay::UIManager::Instance && Gameplay::UIManager::Instance->isLock; ++i) Frames(1);
  Tap(button->GetComponent<engine::RectTransform>()->worldCenter());
}

BattleBot::BattleBot(engine::Engine& e, int mapId, BattlePlan plan)
    : hands_(e), mapId_(mapId), plan_(std::move(plan)), waves_(WavePlan::Read(mapId, mapId)) {
  out_.map = mapId;
}

bool BattleBot::TapSlot(size_t i) {
  Gameplay::TowerButton* button = Gameplay::TowerOption::Instance->myButton[i];
  if (!button || !button->gameObject().activeInHierarchy()) return false;
  hands_.Tap(button->GetComponent<engine::RectTransform>()->worldCenter());
  return true;
}

// As a player drags the map until a point is clear of the HUD's edges
// (the camera stops at the map's edges, so a point there stays near them).
void Hands::Pan(engine::Vec3 world) {
  constexpr engine::Vec2 kCentre{640, 360};
  for (int drag = 0; drag < 3; ++drag) {
    const engine::Vec2 s = ScreenOf(world);
    if (Halted() || (s.x > 300 && s.x < 980 && s.y > 200 && s.y < 520)) return;
    // The drag is centred on the view. A point at (1200, 360) needs -560 across, limited to -500,
    // so the finger goes from (890, 360) to (390, 360). What is left over is for the next of the
    // three drags.
    const engine::Vec2 by{std::clamp(kCentre.x - s.x, -500.0f, 500.0f), std::clamp(kCentre.y - s.y, -300.0f, 300.0f)};
    const engine::Vec2 from{kCentre.x - by.x / 2, kCentre.y - by.y / 2};
    e_.Service<engine::InputSystem>().Drag(from, {from.x + by.x, from.y + by.y}, 8);
    // Lets the camera move before the next round measures the point again.
    Frames(11);
  }
}

// Pans first, because the point's screen position is taken afterwards. TapSlot looks the button up
// anew each time, so the second tap goes out only if the slot is still showing after the first.
// Nothing is returned: Buy checks the tower or the gold to learn whether the order went through.
void BattleBot::Order(Gameplay::TowerPointController& p, size_t slot) {
  const engine::Vec3 at = p.transform().position();
  hands_.Pan(at);
  hands_.Tap(hands_.ScreenOf(at));
  if (TapSlot(slot)) TapSlot(slot);
}

void BattleBot::CallWave() {
  if (Map::StartWaveButton* b = Gameplay::StartButtonManager::Instance->FirstShown()) {
    hands_.Tap(b->ScreenPosition());
    hands_.Tap(b->ScreenPosition());
  }
}

// The build points, the one that reaches the most road first.
std::vector<Gameplay::TowerPointController*> BattleBot::PointsByReach(int gates) {
  auto& map = *Map::MapController::Instance;
  std::vector<std::pair<float, Gameplay::TowerPointController*>> scored;
  for (auto* point : map.BuildPoints()) scored.emplace_back(RoadInReach(map, gates, point->transform().position()), point);
  // A stable sort keeps the map's own order among points of equal reach, so ties do not reorder
  // the build plan.
  std::stable_sort(scored.begin(), scored.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
  std::vector<Gameplay::TowerPointController*> points;
  for (const auto& [reach, point] : scored) points.push_back(point);
  return points;
}

size_t BattleBot::HeroSlots() const {
  auto* ui = Gameplay::UIManager::Instance;
  return ui ? ui->listBtnHero.size() : 0;
}

// Null when there is no UI, no such slot, no button in it, or no BaseHero behind the button.
// MoveHero and CastSkill make none of these checks on the slot, so call this first, as Begin and
// Second do.
BaseHero* BattleBot::Hero(size_t slot) {
  auto* ui = Gameplay::UIManager::Instance;
  if (!ui || slot >= ui->listBtnHero.size() || !ui->listBtnHero[slot]) return nullptr;
  return dynamic_cast<BaseHero*>(ui->listBtnHero[slot]->myHero);
}

void BattleBot::MoveHero(size_t slot, engine::Vec3 to) {
  Gameplay::HeroButton* button = Gameplay::UIManager::Instance->listBtnHero[slot];
  hands_.TapButton(button->btn.Get());
  // The tap may not have selected the hero, for instance when halted; without a selection the
  // ground is left alone.
  if (!button->isSelected) return;
  hands_.Tap(hands_.ScreenOf(to));
}

bool BattleBot::CastSkill(size_t slot, engine::Vec3 at) {
  Gameplay::SkillButton* skill = Gameplay::UIManager::Instance->listBtnHero[slot]->mySkill.Get();
  if (!skill || !skill->isAvailable || !skill->HasData() || !skill->gameObject().activeInHierarchy()) return false;
  hands_.TapButton(skill->btn.Get());
  if (!skill->isSelected) return false;
  hands_.Tap(hands_.ScreenOf(at));
  // Either sign counts as a cast: the button registered the click, or the skill is no longer
  // available.
  return skill->hasClick || !skill->isAvailable;
}

BaseEnemy* BattleBot::NearestEnemy(engine::Vec3 to, float within) {
  enemies_.clear();
  if (EnemySpawner::Instance) EnemySpawner::Instance->gameObject().GetComponentsInChildren(enemies_);
  BaseEnemy* best = nullptr;
  // Starts as the search radius and shrinks to the best distance so far, so a single comparison
  // serves for both. The list in enemies_ is scratch space, refilled on each search.
  float bestD = within;
  for (BaseEnemy* en : enemies_) {
    const engine::Vec3 p = en->transform().position();
    const float d = std::hypot(p.x - to.x, p.y - to.y);
    // Enemies beyond 10.5 across or 5.8 up or down from the world's origin are passed over, even
    // when they are within range.
    if (en->isDead || d > bestD || std::fabs(p.x) > 10.5f || std::fabs(p.y) > 5.8f) continue;
    best = en;
    bestD = d;
  }
  return best;
}

// The enemy nearest the end of any lane: the next to take a life.
BaseEnemy* BattleBot::LeadingEnemy() {
  auto& map = *Map::MapController::Instance;
  const int gates = std::max(map.GateCount(), 1);
  enemies_.clear();
  if (EnemySpawner::Instance) EnemySpawner::Instance->gameObject().GetComponentsInChildren(enemies_);
  BaseEnemy* best = nullptr;
  float bestD = 1e9f;
  for (BaseEnemy* en : enemies_) {
    if (en->isDead || !en->gameObject().activeInHierarchy()) continue;
    const engine::Vec3 p = en->transform().position();
    for (int gate = 0; gate < gates; ++gate) {
      const std::vector<engine::Vec3>& lane = map.GetWayPoint(gate, 0).points;
      if (lane.empty()) continue;
      // This is the straight distance to the lane's last point, not the road still to walk.
      const float d = std::hypot(p.x - lane.back().x, p.y - lane.back().y);
      if (d < bestD) {
        best = en;
        bestD = d;
      }
    }
  }
  return best;
}

// The bag, the item's slot, then the ground at `at`, as a player uses a power-up.
bool BattleBot::UsePowerUp(int id, engine::Vec3 at) {
  Gameplay::InventoryButton* bag = Gameplay::InventoryButton::Instance;
  Gameplay::IBattleSession* session = Gameplay::ScreenHooks::session;
  if (!bag || !bag->gameObject().activeInHierarchy() || !session || session->ItemQuantity(id) < 1) return false;
  Gameplay::ItemButton* slot = bag->Slot(id);
  if (!slot || !slot->isAvailable || !slot->myItem()) return false;
  // Panning comes before the bag is opened, so no drag falls between choosing the item and tapping
  // its target.
  hands_.Pan(at);
  if (!bag->isSelected) hands_.TapButton(bag->button.Get());
  if (slot->gameObject().activeInHierarchy()) hands_.Tap(slot->GetComponent<engine::RectTransform>()->worldCenter());
  // The ground is tapped only when this very item is selected and the UI is waiting for a target.
  // Otherwise the bag is closed if still open, and PowerUps tries the next id.
  if (bag->selectID != id || Gameplay::UIManager::Instance->myUIState() != Gameplay::UI_STATE::TARGET) {
    if (bag->isSelected) hands_.TapButton(bag->button.Get());  // the bar closed again
    return false;
  }
  hands_.Tap(hands_.ScreenOf(at));
  return !slot->isAvailable;
}

void BattleBot::PowerUps() {
  const int lives = Gameplay::GameData::Instance().CurrentHealth();
  const bool losing = lives < livesBefore_;
  // Stored before the early returns, so each loss is answered once: 20 then 18 lives triggers a
  // power-up, 18 again the next second does not. If no item could be used, nothing is retried
  // until more lives are lost.
  livesBefore_ = lives;
  if (!losing) return;
  BaseEnemy* lead = LeadingEnemy();
  if (!lead) return;
  for (int id : {0, 1, 3})
    if (UsePowerUp(id, lead->transform().position())) {
      ++out_.powerUps;
      return;
    }
}

size_t BattleBot::KindFor(size_t n) const {
  // The kinds repeat: with "0123", n = 5 picks '1', slot 1. An empty string or a character outside
  // '0' to '3' gives slot 0.
  const char c = plan_.kinds.empty() ? '0' : plan_.kinds[n % plan_.kinds.size()];
  return c >= '0' && c <= '3' ? static_cast<size_t>(c - '0') : 0;
}

double BattleBot::HealthAlive() {
  std::vector<BaseEnemy*> enemies;
  if (EnemySpawner::Instance) EnemySpawner::Instance->gameObject().GetComponentsInChildren(enemies);
  double health = 0;
  for (const BaseEnemy* en : enemies)
    if (!en->isDead && en->gameObject().activeInHierarchy()) health += std::max(en->health, 0.0f);
  return health;
}

void BattleBot::Begin() {
  out_.totalLives = livesBefore_ = Gameplay::GameData::Instance().CurrentHealth();
  // A negative extraGold takes gold away, but never below 0.
  if (plan_.extraGold != 0) Gameplay::GameData::Instance().SetGold(std::max(Gold() + plan_.extraGold, 0));
  auto& map = *Map::MapController::Instance;
  const int gates = std::max(map.GateCount(), 1);
  points_ = PointsByReach(gates);
  if (points_.size() > static_cast<size_t>(std::max(plan_.maxTowers, 0))) points_.resize(static_cast<size_t>(plan_.maxTowers));
  done_.assign(points_.size(), false);
  const size_t heroes = plan_.defend ? HeroSlots() : 0;
  wasDead_.assign(heroes, false);
  for (size_t i = 0; i < heroes; ++i) {
    // Heroes are dealt over the gates in turn: three heroes on two gates take lanes 0, 1 and 0.
    const Map::WayPoint& lane = map.GetWayPoint(static_cast<int>(i) % gates, 0);
    // Where the hero's lane passes nearest the point that reaches the most road, side by side.
    engine::Vec3 post = lane.points.front();
    if (!points_.empty()) {
      const engine::Vec3 core = points_.front()->transform().position();
      for (const engine::Vec3& q : lane.points)
        if (std::hypot(q.x - core.x, q.y - core.y) < std::hypot(post.x - core.x, post.y - core.y)) post = q;
    }
    // Heroes 0, 1 and 2 are shifted by -0.6, 0 and +0.6, so those sharing a lane do not stand on
    // one spot.
    post.x += 0.6f * (static_cast<float>(i) - 1.0f);
    // Stored even when the slot has no hero, so that posts_[i] stays matched to slot i; Second
    // uses it to send a revived hero back.
    posts_.push_back(post);
    if (Hero(i)) MoveHero(i, posts_[i]);
  }
}

// Up to four purchases a second. The first `core` towers go up first; then the
// lowest built tower is raised (levels, then skills) until every one is
// complete, and only then the next point gets a tower.
void BattleBot::Buy() {
  for (int buy = 0; buy < 4; ++buy) {
    // The value points_.size() stands for "nothing to raise". Points passed without a tower are
    // not counted in `built`, so the first `core` towers may reach further down the list than
    // `core` points.
    size_t raise = points_.size();
    size_t built = 0;
    for (size_t i = 0; i < next_; ++i) {
      if (!points_[i]->myTower) continue;
      ++built;
      if (done_[i]) continue;
      if (raise == points_.size() || points_[i]->myTower->level < points_[raise]->myTower->level) raise = i;
    }
    const bool build = next_ < points_.size() && (built < static_cast<size_t>(plan_.core) || raise == points_.size());
    if (build) {
      // Ends the round instead of raising a tower, so gold is saved up for the new one.
      if (Gold() < 70) break;
      // Kinds in turn; a kind the map locks (or one too dear) gives way to the next.
      for (size_t k = 0; k < 4 && !points_[next_]->myTower; ++k) Order(*points_[next_], KindFor(next_ + k));
      if (plan_.trace && !points_[next_]->myTower)
        std::printf("  no tower on point %zu at (%.1f, %.1f), gold %d\n", next_,
                    points_[next_]->transform().position().x, points_[next_]->transform().position().y, Gold());
      // The point is left behind even if no kind could be built there; it is not tried again.
      ++next_;
      continue;
    }
    if (raise == points_.size()) break;
    const int price = NextPrice(*points_[raise]->myTower);
    if (price <= 0) {
      done_[raise] = true;
      continue;
    }
    // Waits for the chosen tower's price and does not look for a cheaper purchase elsewhere.
    if (Gold() < price) break;
    // One next level is slot 4; two branches (or the skills) are slots 0 and 1 (slot 5 sells).
    const int before = Gold();
    Order(*points_[raise], 4);
    // Unchanged gold is read as "nothing bought", and the next slot is tried. Odd and even points
    // start with different branches: point 3 tries slot 1 and then 0, point 2 tries 0 and then 1.
    if (Gold() == before) Order(*points_[raise], raise % 2);
    if (Gold() == before) Order(*points_[raise], 1 - raise % 2);
    if (Gold() == before) done_[raise] = true;  // locked on this map: leave it as it is
  }
}

// Runs the decisions for one second but does not itself let that second pass; the caller steps the
// frames between calls. Buying comes before the wave call, so the opening gold goes into towers
// before the first wave is summoned.
void BattleBot::Second() {
  auto* controller = Gameplay::GameController::Instance;
  if (plan_.defend) {
    Buy();
    if (plan_.powerUps) PowerUps();
    for (size_t i = 0; i < wasDead_.size(); ++i) {
      BaseHero* h = Hero(i);
      if (!h) continue;
      if (h->isDead) {
        // wasDead_ makes a death count once, however many seconds the hero stays down, and marks
        // the hero to be walked back to its post on revival.
        if (!wasDead_[i]) ++out_.heroDeaths;
        wasDead_[i] = true;
        continue;
      }
      if (wasDead_[i]) {
        wasDead_[i] = false;
        MoveHero(i, posts_[i]);
      }
      if (BaseEnemy* en = NearestEnemy(h->transform().position(), 3.0f))
        if (CastSkill(i, en->transform().position())) ++out_.casts;
    }
  }
  // The first wave by hand, later ones early only when the field is clear.
  if (second_ == 0 || (plan_.callEarly && controller && controller->activeEnemy == 0)) CallWave();
  if (plan_.trace && second_ % 10 == 0)
    std::printf("  %d s: wave %d, lives %d, gold %d, alive %d, towers %zu\n", second_,
                Gameplay::GameData::Instance().CurrentWave(), Gameplay::GameData::Instance().CurrentHealth(), Gold(),
                controller ? controller->activeEnemy : 0, next_);
  // Raised last, so the first call still sees 0 and calls the opening wave.
  ++second_;
}

Outcome BattleBot::Finish(int won) {
  out_.won = won;
  out_.seconds = second_;
  out_.lives = Gameplay::GameData::Instance().CurrentHealth();
  out_.gold = Gold();
  out_.wave = Gameplay::GameData::Instance().CurrentWave();
  out_.waves = static_cast<int>(waves_.waveHealth.size());
  // Waves count from 1 and the list from 0: wave 5 of 20 reads index 4. The clamp keeps wave 0 or
  // a number past the end inside the list, and the size check below covers a map with no waves
  // read.
  const size_t last = static_cast<size_t>(std::clamp(out_.wave - 1, 0, std::max(out_.waves - 1, 0)));
  if (last < waves_.waveHealth.size() && waves_.waveHealth[last] > 0)
    out_.waveAlive = static_cast<float>(HealthAlive() / waves_.waveHealth[last]);
  out_.towers = 0;
  // Counts the towers standing now, which can be fewer than the points already tried.
  for (auto* pt : points_) out_.towers += pt->myTower ? 1 : 0;
  return out_;
}

}  // namespace Playthrough
