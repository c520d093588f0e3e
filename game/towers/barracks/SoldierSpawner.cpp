/*
 * Hands out parked soldiers first and copies a template when a queue is empty. GetSoldier takes
 * from the front and PushSoldier adds at the back, with the soldier's id as the link between the
 * two. Soldiers in use are not tracked, so users must push them back.
 */
#include "game/towers/barracks/SoldierSpawner.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/events/EventManager.h"
#include "game/towers/soldiers/Soldier.h"

void SoldierSpawner::Awake() { Instance = this; }

void SoldierSpawner::OnDestroy() {
  // A later pool may already have taken over Instance; it must not be cleared then.
  if (Instance == this) Instance = nullptr;
}

Soldier* SoldierSpawner::GetSoldier(int id) {
  if (id >= 0 && id < kIds && !poolSoldier[static_cast<size_t>(id)].empty()) {
    auto& queue = poolSoldier[static_cast<size_t>(id)];
    Soldier* soldier = queue.front();
    queue.erase(queue.begin());
    soldier->gameObject().SetActive(true);
    return soldier;
  }
  return InstantiateSoldier(id);
}

Soldier* SoldierSpawner::InstantiateSoldier(int id) {
  const std::string path = PrefabPathUtils::Soldier(id);
  engine::GameObject* original = engine().templates().Exists(path) ? engine().templates().Load(path) : nullptr;
  Soldier* kind = original ? original->GetComponent<Soldier>() : nullptr;
  if (!kind) {
    Log::Error("[SoldierSpawner] no soldier template at " + path);
    return nullptr;
  }
  engine::GameObject& copy = engine().Instantiate(*original, &gameObject());
  copy.SetActive(true);
  auto* soldier = copy.GetComponent<Soldier>();
  if (id >= 0 && id < kIds) {
    auto& queue = poolSoldier[static_cast<size_t>(id)];
    // Room grows with the soldiers made: the first reserves 2, the second fits, the third reserves
    // 6.
    const size_t made = ++made_[static_cast<size_t>(id)];
    if (queue.capacity() < made) queue.reserve(2 * made);
  }
  EventManager::OnSoldierObjectCreated(soldier);
  return soldier;
}

void SoldierSpawner::PushSoldier(Soldier* soldier) {
  if (!soldier) return;
  soldier->gameObject().SetActive(false);
  if (soldier->id < 0 || soldier->id >= kIds) {
    Log::Error("[SoldierSpawner] soldier id " + std::to_string(soldier->id) + " has no queue; left inactive");
    return;
  }
  auto& queue = poolSoldier[static_cast<size_t>(soldier->id)];
  // A soldier queued twice would be handed to two owners.
  for (Soldier* parked : queue)
    if (parked == soldier) return;
  queue.push_back(soldier);
}
