/*
 * Hands out towers from per-kind lists and takes them back. GetTower pops the last parked tower,
 * or builds one from its template, and activates it; PushTower resets, deactivates and parks it
 * again. A tower from GetTower is in no list, so it can be reused only after it comes back through
 * PushTower. The first spawner to wake becomes the shared instance and the battle's pool, and it
 * gives up both when it is destroyed.
 */
#include "game/towers/TowerSpawner.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/events/EventManager.h"
#include "game/towers/BaseTower.h"

void TowerSpawner::Awake() {
  if (!Instance) Instance = this;
  if (!Gameplay::BattleHooks::towerPool) Gameplay::BattleHooks::towerPool = this;
}

void TowerSpawner::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  if (Gameplay::BattleHooks::towerPool == this) Gameplay::BattleHooks::towerPool = nullptr;
}

std::vector<BaseTower*>* TowerSpawner::List(int id, int level, int branch) {
  // The range check must come first: an id of -1 cast to size_t would become a huge index.
  if (!InPool(id, level, branch)) return nullptr;
  return &poolTower[static_cast<size_t>(id)][static_cast<size_t>(level)][static_cast<size_t>(branch)];
}

BaseTower* TowerSpawner::LoadTemplate(std::string_view path) {
  engine::Engine* engine = GameEngine::TryGet();
  engine::GameObject* object = engine && engine->templates().Exists(path) ? engine->templates().Load(path) : nullptr;
  return object ? object->GetComponent<BaseTower>() : nullptr;
}

BaseTower* TowerSpawner::Template(int id, int level, int branch) {
  return LoadTemplate(PrefabPathUtils::Tower(id, level, branch));
}

BaseTower* TowerSpawner::InstantiateTower(int id, int level, int branch) {
  const std::string path = PrefabPathUtils::Tower(id, level, branch);
  BaseTower* original = LoadTemplate(path);
  if (!original) {
    Log::Error("[TowerSpawner] no tower template at " + path);
    return nullptr;
  }
  engine::GameObject& copy = engine().Instantiate(original->gameObject(), &gameObject());
  auto* tower = copy.GetComponent<BaseTower>();
  // Listeners hear of the tower before GetTower activates it or Peek parks it, so also of one that
  // is only peeked at.
  EventManager::OnTowerObjectCreated(tower);
  return tower;
}

BaseTower* TowerSpawner::GetTower(int id, int level, int branch) {
  BaseTower* tower = nullptr;
  std::vector<BaseTower*>* list = List(id, level, branch);
  if (list && !list->empty()) {
    tower = list->back();
    list->pop_back();
  } else {
    // An id outside the lists ends up here too: it gets a new tower if a template exists for it.
    tower = InstantiateTower(id, level, branch);
  }
  if (!tower) return nullptr;
  tower->soldFrom = nullptr;
  tower->gameObject().SetActive(true);
  return tower;
}

BaseTower* TowerSpawner::Peek(int id, int level, int branch) {
  std::vector<BaseTower*>* list = List(id, level, branch);
  if (!list) return nullptr;
  if (list->empty()) {
    BaseTower* made = InstantiateTower(id, level, branch);
    if (!made) return nullptr;
    made->gameObject().SetActive(false);
    list->push_back(made);
  }
  return list->back();
}

void TowerSpawner::PushTower(BaseTower* tower) {
  if (!tower) return;
  tower->Reset();
  tower->gameObject().SetActive(false);
  std::vector<BaseTower*>* list = List(tower->id, tower->level, tower->branch);
  if (!list) {
    Log::Error("[TowerSpawner] tower " + std::to_string(tower->id) + "_" + std::to_string(tower->level) + "_" +
               std::to_string(tower->branch) + " has no pool list; deactivated, not parked");
    return;
  }
  // Parking the same tower twice would let two later GetTower calls hand out one object.
  if (std::find(list->begin(), list->end(), tower) == list->end()) list->push_back(tower);
}

size_t TowerSpawner::Parked(int id, int level, int branch) const {
  if (!InPool(id, level, branch)) return 0;
  return poolTower[static_cast<size_t>(id)][static_cast<size_t>(level)][static_cast<size_t>(branch)].size();
}
