// Stand-ins for the units and pools of the later subsystems, registered in
// BattleHooks for the life of the object: enemies that walk their lane on the
// battle loop and either die or pass the gate, towers with levels, branches
// and skills, heroes, the three pools and the effects. Their addresses are the
// opaque BaseEnemy*, BaseTower* and BaseUnit* keys the battle events carry.
// Header-only so that only the test programs that use them need the battle.
#pragma once

#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/battle/map/TowerPointController.h"
#include "game/battle/map/WayPoint.h"
#include "game/battle/state/GameData.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/events/UpdateManager.h"

namespace battle_fakes {

using Gameplay::IBattleEnemy;
using Gameplay::IBattleHero;
using Gameplay::IBattleTower;

// Walks its lane at `speed` units per scaled second; dies after `lifeTime`
// seconds of walking when that is positive, else passes the gate at the end.
class FakeEnemy final : public IBattleEnemy, public ModuleUpdateManager::IUpdatable {
 public:
  int id = 0, cost = 1, goldDrop = 10, gemDrop = 0, chanceDropGem = 0;
  float speed = 1, lifeTime = 0;
  int gate = -1;
  bool walking = false;
  engine::Vec3 position;
  // Runs after the kill was posted (a rider leaving an orc, a spider's eggs).
  std::function<void(FakeEnemy&)> onKilled;

  BaseEnemy* key() { return reinterpret_cast<BaseEnemy*>(this); }

  int Id() const override { return id; }
  int Cost() const override { return cost; }
  int GoldDrop() const override { return goldDrop; }
  int GemDrop() const override { return gemDrop; }
  int ChanceDropGem() const override { return chanceDropGem; }
  engine::Vec3 Position() const override { return position; }
  engine::Vec3 EffectPoint() const override { return {0, 0.5f, 0}; }
  void SetGate(int g) override { gate = g; }
  void Init(const Map::WayPoint& lane) override {
    lane_ = &lane;
    next_ = 1;
    walked_ = 0;
    position = lane.points.empty() ? engine::Vec3{} : lane.points.front();
    walking = true;
    ModuleUpdateManager::UpdateManager::Instance().Register(this);
  }
  void UpdateManually() override {
    if (!walking) return;
    const float dt = GameEngine::Get().time().deltaTime();
    walked_ += dt;
    if (lifeTime > 0 && walked_ >= lifeTime) return Kill();
    float step = speed * dt;
    while (step > 0 && next_ < lane_->points.size()) {
      const engine::Vec3 target = lane_->points[next_];
      const float dx = target.x - position.x, dy = target.y - position.y;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d <= step) {
        position = target;
        step -= d;
        ++next_;
        continue;
      }
      position = {position.x + dx / d * step, position.y + dy / d * step, (position.y + dy / d * step) / 10};
      step = 0;
    }
    if (next_ >= lane_->points.size()) PassGate();
  }
  void Kill(BaseUnit* by = nullptr) {
    if (!Stop()) return;
    EventManager::OnUnitKillAnEnemy(key(), by);
    if (onKilled) onKilled(*this);
  }
  void PassGate() {
    if (Stop()) EventManager::OnEnemyPassGate(key());
  }

 private:
  bool Stop() {
    if (!walking) return false;
    walking = false;
    ModuleUpdateManager::UpdateManager::Instance().Unregister(this);
    return true;
  }
  const Map::WayPoint* lane_ = nullptr;
  size_t next_ = 1;
  float walked_ = 0;
};

class FakeTowerPool;

// A tower skill: its level (-1 not learned) and its price per level.
struct FakeSkill {
  int level = -1;
  std::vector<int> prices{50, 80, 120};
  Skill::BaseSkill* key() { return reinterpret_cast<Skill::BaseSkill*>(this); }
};

class FakeTower final : public IBattleTower {
 public:
  int id = 0, level = 0, branch = 0, cost = 70, sellValue = 49;
  bool unsellable = false, canAttack = false, hasTroops = false;
  std::string icon;
  std::vector<BaseTower*> next;
  std::vector<FakeSkill*> skills;  // owned by FakeUnits
  Gameplay::TowerPointController* point = nullptr;
  engine::Vec3 position;
  std::vector<std::string> calls;  // InitTower, OnUpgrade b, OnSell, OnUpgradeSkill i, Rally
  FakeTowerPool* pool = nullptr;
  std::string name;

  BaseTower* key() { return reinterpret_cast<BaseTower*>(this); }

  int Id() const override { return id; }
  int Level() const override { return level; }
  int Branch() const override { return branch; }
  int Cost() const override { return cost; }
  int SellValue() const override { return sellValue; }
  bool Unsellable() const override { return unsellable; }
  void SetUnsellable(bool value) override { unsellable = value; }
  bool CanAttack() const override { return canAttack; }
  bool HasTroops() const override { return hasTroops; }
  std::string Icon() const override { return icon; }
  std::vector<BaseTower*> NextLevelTowers() const override { return next; }
  int SkillCount() const override { return static_cast<int>(skills.size()); }
  int SkillLevel(int i) const override { return skills.at(static_cast<size_t>(i))->level; }
  int SkillPrice(int i, int lvl) const override {
    return skills.at(static_cast<size_t>(i))->prices.at(static_cast<size_t>(lvl));
  }
  std::string SkillIcon(int i) const override { return "skill_" + std::to_string(i); }
  Skill::BaseSkill* SkillAt(int i) const override { return skills.at(static_cast<size_t>(i))->key(); }
  Gameplay::TowerPointController* Point() const override { return point; }
  void SetPosition(engine::Vec3 p) override { position = p; }
  void InitTower(Gameplay::TowerPointController& p) override {
    point = &p;
    canAttack = true;
    calls.push_back("InitTower");
  }
  inline void OnUpgrade(int b) override;
  void OnSell() override { calls.push_back("OnSell"); }
  void OnUpgradeSkill(int i) override {
    calls.push_back("OnUpgradeSkill " + std::to_string(i));
    ++skills.at(static_cast<size_t>(i))->level;
  }
  void HandleOnRallyDone(engine::Vec3, bool isSuccess) override { calls.push_back(isSuccess ? "Rally ok" : "Rally refused"); }
  void HandleOnRallyCancel() override { calls.push_back("RallyCancel"); }
  void SetName(const std::string& n) override { name = n; }
};

class FakeHero final : public IBattleHero {
 public:
  int id = 0, level = 1;
  float exp = 0;
  bool active = false;
  int initCount = 0;
  engine::Vec3 position;
  Gameplay::HeroButton* heroButton = nullptr;
  Gameplay::SkillButton* skillButton = nullptr;

  BaseUnit* key() { return reinterpret_cast<BaseUnit*>(this); }
  int Id() const override { return id; }
  float Exp() const override { return exp; }
  int Level() const override { return level; }
  void SetPosition(engine::Vec3 p) override { position = p; }
  void SetActive(bool a) override { active = a; }
  void InitHero(bool) override { ++initCount; }
  void BindButtons(Gameplay::HeroButton* h, Gameplay::SkillButton* s) override {
    heroButton = h;
    skillButton = s;
  }
};

// Owns the fakes and resolves their keys; registered as BattleHooks::units.
class FakeUnits final : public Gameplay::IBattleUnits {
 public:
  FakeUnits() {
    Gameplay::BattleHooks::units = this;
    keys_.reserve(4096);
  }
  ~FakeUnits() override {
    if (Gameplay::BattleHooks::units == this) Gameplay::BattleHooks::units = nullptr;
  }
  FakeUnits(const FakeUnits&) = delete;

  FakeEnemy& AddEnemy(int id) {
    auto& e = enemies_.emplace_back();
    e.id = id;
    keys_[&e] = 'e';
    return e;
  }
  FakeTower& AddTower(int id, int level = 0, int branch = 0) {
    auto& t = towers_.emplace_back();
    t.id = id;
    t.level = level;
    t.branch = branch;
    keys_[&t] = 't';
    return t;
  }
  FakeHero& AddHero(int id) {
    auto& h = heroes_.emplace_back();
    h.id = id;
    keys_[&h] = 'h';
    return h;
  }
  FakeSkill& AddSkill(FakeTower& tower) {
    auto& skill = skills_.emplace_back();
    keys_[&skill] = 's';
    tower.skills.push_back(&skill);
    return skill;
  }
  std::deque<FakeEnemy>& enemies() { return enemies_; }
  std::deque<FakeHero>& heroes() { return heroes_; }

  IBattleEnemy* Enemy(BaseEnemy* e) const override {
    return Known(e) && Kind(e) == 'e' ? reinterpret_cast<FakeEnemy*>(e) : nullptr;
  }
  IBattleTower* Tower(BaseTower* t) const override {
    return Known(t) && Kind(t) == 't' ? reinterpret_cast<FakeTower*>(t) : nullptr;
  }
  IBattleHero* Hero(BaseUnit* u) const override {
    return Known(u) && Kind(u) == 'h' ? reinterpret_cast<FakeHero*>(u) : nullptr;
  }
  BaseTower* AsTower(BaseUnit* u) const override {
    return Known(u) && Kind(u) == 't' ? reinterpret_cast<BaseTower*>(u) : nullptr;
  }
  BaseUnit* AsUnit(BaseTower* t) const override { return reinterpret_cast<BaseUnit*>(t); }
  int SkillPrice(Skill::BaseSkill* skill, int level) const override {
    if (!Known(skill) || Kind(skill) != 's') return 0;
    return reinterpret_cast<FakeSkill*>(skill)->prices.at(static_cast<size_t>(level));
  }
  // Objects on the battlefield that stand for a unit (a tower's or an enemy's body).
  void PlaceOn(engine::GameObject& object, BaseUnit* unit) { bodies_[&object] = unit; }
  BaseUnit* UnitOn(engine::GameObject& object) const override {
    auto it = bodies_.find(&object);
    return it == bodies_.end() ? nullptr : it->second;
  }
  // A tower opens its point's menu; any other unit is shown in the HUD.
  void SelectUnit(BaseUnit* unit) override {
    selected.push_back(unit);
    if (BaseTower* tower = AsTower(unit)) {
      if (auto* point = reinterpret_cast<FakeTower*>(tower)->point) point->OnPressed();
      return;
    }
    EventManager::OnSelectUnit(unit);
  }
  void Watch(BaseUnit* unit, Gameplay::IUnitWatcher* watcher) override { watchers_.push_back({unit, watcher}); }
  void Unwatch(BaseUnit* unit, Gameplay::IUnitWatcher* watcher) override {
    for (auto it = watchers_.begin(); it != watchers_.end(); ++it) {
      if (it->first != unit || it->second != watcher) continue;
      watchers_.erase(it);
      return;
    }
  }
  // A unit's death as its watchers hear it.
  void Killed(BaseUnit* unit) {
    const auto watching = watchers_;
    for (const auto& [u, w] : watching)
      if (u == unit) w->OnWatchedUnitKilled(unit);
  }
  // A hit the unit took or dealt, as its watchers hear it.
  void Hit(BaseUnit* unit) {
    for (size_t i = 0; i < watchers_.size(); ++i)
      if (watchers_[i].first == unit) watchers_[i].second->OnWatchedUnitChanged(unit);
  }
  // What the unit panel reads; units without an entry show nothing.
  std::unordered_map<const BaseUnit*, Gameplay::UnitPanelStats> stats;
  bool PanelStats(BaseUnit* unit, Gameplay::UnitPanelStats& out) const override {
    auto it = stats.find(unit);
    if (it == stats.end()) return false;
    out = it->second;
    return true;
  }
  size_t WatcherCount() const { return watchers_.size(); }
  std::vector<BaseUnit*> selected;

 private:
  bool Known(const void* p) const { return p && keys_.count(p); }
  char Kind(const void* p) const { return keys_.at(p); }
  std::deque<FakeEnemy> enemies_;
  std::deque<FakeTower> towers_;
  std::deque<FakeHero> heroes_;
  std::deque<FakeSkill> skills_;
  std::unordered_map<const engine::GameObject*, BaseUnit*> bodies_;
  std::vector<std::pair<BaseUnit*, Gameplay::IUnitWatcher*>> watchers_;
  std::unordered_map<const void*, char> keys_;
};

// Hands out fake enemies per id, reusing the ones that stopped walking.
class FakeEnemyPool final : public Gameplay::IEnemyPool {
 public:
  explicit FakeEnemyPool(FakeUnits& units) : units_(units) { Gameplay::BattleHooks::enemyPool = this; }
  ~FakeEnemyPool() override {
    if (Gameplay::BattleHooks::enemyPool == this) Gameplay::BattleHooks::enemyPool = nullptr;
  }
  // Settings given to every enemy taken from the pool.
  std::function<void(FakeEnemy&)> setUp;
  std::set<int> missing;  // ids the pool cannot give
  std::vector<int> preloaded;
  int setEnemyTypeCalls = 0;
  int taken = 0;

  BaseEnemy* GetEnemy(int id, const Gameplay::EnemySpawnInfo&) override {
    if (missing.count(id)) return nullptr;
    ++taken;
    for (auto& e : units_.enemies()) {
      if (e.walking || e.id != id) continue;
      return Prepare(e);
    }
    return Prepare(units_.AddEnemy(id));
  }
  void PreLoadEnemy(int id) override { preloaded.push_back(id); }
  // Makes `count` idle enemies of the id and lets the battle loop know them,
  // as a pool filled before the battle would, so later spawns allocate nothing.
  void Reserve(int id, int count) {
    for (int i = 0; i < count; ++i) {
      FakeEnemy& e = units_.AddEnemy(id);
      ModuleUpdateManager::UpdateManager::Instance().Register(&e);
      ModuleUpdateManager::UpdateManager::Instance().Unregister(&e);
    }
  }
  void SetEnemyType() override { ++setEnemyTypeCalls; }
  // Enemies handed out and still walking.
  int Walking() const {
    int n = 0;
    for (const auto& e : units_.enemies()) n += e.walking ? 1 : 0;
    return n;
  }

 private:
  BaseEnemy* Prepare(FakeEnemy& e) {
    if (setUp) setUp(e);
    return e.key();
  }
  FakeUnits& units_;
};

// Towers by kind, level and branch from registered recipes.
class FakeTowerPool final : public Gameplay::ITowerPool {
 public:
  explicit FakeTowerPool(FakeUnits& units) : units_(units) { Gameplay::BattleHooks::towerPool = this; }
  ~FakeTowerPool() override {
    if (Gameplay::BattleHooks::towerPool == this) Gameplay::BattleHooks::towerPool = nullptr;
  }
  // The template of a kind (the battle's build choices and next levels).
  FakeTower& AddTemplate(int id, int level, int branch, int cost) {
    FakeTower& t = units_.AddTower(id, level, branch);
    t.cost = cost;
    t.sellValue = cost * 7 / 10;
    t.pool = this;
    templates_.push_back(&t);
    return t;
  }
  BaseTower* GetTower(int id, int level, int branch) override {
    for (FakeTower* t : templates_) {
      if (t->id != id || t->level != level || t->branch != branch) continue;
      FakeTower& made = units_.AddTower(id, level, branch);
      made = *t;
      made.calls.clear();
      made.canAttack = false;
      made.skills.clear();
      for (FakeSkill* skill : t->skills) units_.AddSkill(made).prices = skill->prices;
      ++out;
      return made.key();
    }
    return nullptr;
  }
  BaseTower* Template(int id, int level, int branch) override {
    for (FakeTower* t : templates_)
      if (t->id == id && t->level == level && t->branch == branch) return t->key();
    return nullptr;
  }
  void PushTower(BaseTower* tower) override {
    pushed.push_back(tower);
    --out;
  }
  std::vector<BaseTower*> pushed;
  int out = 0;

 private:
  FakeUnits& units_;
  std::vector<FakeTower*> templates_;
};

// The swap a real tower does: the next level from the pool takes the point.
inline void FakeTower::OnUpgrade(int b) {
  calls.push_back("OnUpgrade " + std::to_string(b));
  if (!pool || !point || b >= static_cast<int>(next.size())) return;
  auto* tmpl = reinterpret_cast<FakeTower*>(next[static_cast<size_t>(b)]);
  BaseTower* up = pool->GetTower(tmpl->id, tmpl->level, tmpl->branch);
  if (!up) return;
  auto* fake = reinterpret_cast<FakeTower*>(up);
  fake->InitTower(*point);
  point->myTower = up;
  pool->PushTower(key());
}

class FakeHeroPool final : public Gameplay::IHeroPool {
 public:
  explicit FakeHeroPool(FakeUnits& units) : units_(units) { Gameplay::BattleHooks::heroPool = this; }
  ~FakeHeroPool() override {
    if (Gameplay::BattleHooks::heroPool == this) Gameplay::BattleHooks::heroPool = nullptr;
  }
  std::set<int> missing;
  std::vector<int> preloaded;
  BaseUnit* GetHero(int id) override {
    if (missing.count(id)) return nullptr;
    for (auto& h : units_.heroes())
      if (h.id == id) return h.key();
    return units_.AddHero(id).key();
  }
  void PushHero(BaseUnit*) override {}
  void PreloadHero(int id) override { preloaded.push_back(id); }

 private:
  FakeUnits& units_;
};

// Records what the battle shows.
class FakeEffects final : public Gameplay::IEffectPool {
 public:
  struct Shown {
    int id;
    engine::Vec3 position;
    int amount;
    bool isGold;
  };
  FakeEffects() {
    Gameplay::BattleHooks::effects = this;
    shown.reserve(4096);
  }
  ~FakeEffects() override {
    if (Gameplay::BattleHooks::effects == this) Gameplay::BattleHooks::effects = nullptr;
  }
  void ShowEffect(int id, engine::Vec3 p, float) override {
    if (shown.size() < shown.capacity()) shown.push_back({id, p, 0, false});
  }
  void ShowCounter(engine::Vec3 p, int amount, bool isGold) override {
    if (shown.size() < shown.capacity()) shown.push_back({18, p, amount, isGold});
  }
  void PreloadPowerUps() override { ++preloads; }
  int Count(int id) const {
    int n = 0;
    for (const auto& s : shown) n += s.id == id ? 1 : 0;
    return n;
  }
  std::vector<Shown> shown;
  int preloads = 0;
};

}  // namespace battle_fakes
