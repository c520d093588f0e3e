/*
 * Lends auras by id and takes them back for reuse, building a new one from its template when
 * nothing is parked. The spawner that awoke last is the one reached through Instance. An aura from
 * GetAura is active but still needs its Init; BaseAura::PushAura brings it back here.
 */
#include "game/units/auras/AuraSpawner.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/units/auras/BaseAura.h"

void AuraSpawner::Awake() { Instance = this; }

void AuraSpawner::OnDestroy() {
  // When a second spawner has already awoken, destroying the first must not clear the second's
  // registration.
  if (Instance == this) Instance = nullptr;
}

BaseAura* AuraSpawner::GetAura(int id) {
  BaseAura* aura = nullptr;
  if (InPool(id) && !poolAura[static_cast<size_t>(id)].empty()) {
    auto& queue = poolAura[static_cast<size_t>(id)];
    aura = queue.front();
    queue.erase(queue.begin());
    // Starts the new life before activation, so a LifeHandle from the last use, such as an old
    // instance's myAura, already answers null.
    aura->gameObject().BeginNewLife();
    aura->gameObject().SetActive(true);
    return aura;
  }
  // Ids from 30 up have no queue, so each request builds a new aura and PushAura destroys it
  // afterwards.
  return Create(id);
}

BaseAura* AuraSpawner::Create(int id) {
  if (id < 0) {
    Log::Error("[Aura] no aura has the id " + std::to_string(id));
    return nullptr;
  }
  const std::string path = PrefabPathUtils::Aura(id);
  engine::GameObject* prefab = engine().templates().Load(path);
  if (!prefab) return nullptr;  // the library logged the missing template
  engine::GameObject& object = engine().Instantiate(*prefab, &gameObject());
  auto* aura = object.GetComponent<BaseAura>();
  if (!aura) {
    Log::Error("[Aura] " + path + " has no aura component");
    engine().Destroy(object);
    return nullptr;
  }
  if (aura->id != id) {
    // The path decides the queue: a template's own number never indexes one.
    Log::Error("[Aura] " + path + " says id " + std::to_string(aura->id) + "; used as " + std::to_string(id));
    aura->id = id;
  }
  return aura;
}

void AuraSpawner::PushAura(BaseAura* aura) {
  if (!aura) return;
  aura->gameObject().SetActive(false);
  if (!InPool(aura->id)) {
    // No queue to park it in: it goes for good.
    engine().Destroy(aura->gameObject());
    return;
  }
  auto& queue = poolAura[static_cast<size_t>(aura->id)];
  // Queued twice, one aura would be handed to two callers of GetAura.
  if (std::find(queue.begin(), queue.end(), aura) == queue.end()) queue.push_back(aura);
}

size_t AuraSpawner::Parked(int id) const { return InPool(id) ? poolAura[static_cast<size_t>(id)].size() : 0; }
