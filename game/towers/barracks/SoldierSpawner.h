// The battle's soldier pool: one queue per soldier id 0 to 5; an empty queue
// is refilled from "Soldiers/soldier_<id>", each new soldier announced with
// SoldierObjectCreated.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"

class Soldier;

class SoldierSpawner : public engine::ComponentT<SoldierSpawner> {
 public:
  static constexpr int kIds = 6;
  static inline SoldierSpawner* Instance = nullptr;

  SoldierSpawner() = default;
  // A copy is a new, empty pool.
  SoldierSpawner(const SoldierSpawner& other) : engine::ComponentT<SoldierSpawner>(other) {}

  void Awake() override;
  void OnDestroy() override;

  // An active soldier of that id; null (logged) without a template.
  Soldier* GetSoldier(int id);
  Soldier* InstantiateSoldier(int id);
  // Deactivated and queued; one of an id outside the queues is logged and only deactivated.
  void PushSoldier(Soldier* soldier);
  size_t Parked(int id) const { return id >= 0 && id < kIds ? poolSoldier[static_cast<size_t>(id)].size() : 0; }

 private:
  // Vectors, not deques: a deque cycling soldiers through would allocate blocks as it goes.
  std::array<std::vector<Soldier*>, kIds> poolSoldier;
  // Soldiers made per id: each queue has room for all of them, so parking one never grows it.
  std::array<size_t, kIds> made_{};
};
