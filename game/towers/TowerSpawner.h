// The battle's tower pool: idle towers parked by kind (5), level (4) and
// branch (2); an empty list is refilled from the template
// "Towers/tower_<id>_<level>_<branch>", each new tower announced with
// TowerObjectCreated. It is the battle's ITowerPool while it lives.
// A tower outside the 5 x 4 x 2 lists is never parked: it is logged and
// deactivated instead.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/battle/hooks/BattleHooks.h"

class BaseTower;

class TowerSpawner : public engine::ComponentT<TowerSpawner>, public Gameplay::ITowerPool {
 public:
  static constexpr int kKinds = 5, kLevels = 4, kBranches = 2;
  static inline TowerSpawner* Instance = nullptr;

  TowerSpawner() = default;
  // A copy is a new, empty pool.
  TowerSpawner(const TowerSpawner& other) : engine::ComponentT<TowerSpawner>(other) {}

  void Awake() override;
  void OnDestroy() override;

  // An active tower of that kind: the last one parked, else a new one; null (logged) without a template.
  BaseTower* GetTower(int id, int level, int branch) override;
  BaseTower* InstantiateTower(int id, int level, int branch);
  // What GetTower would hand out, left parked and inactive.
  BaseTower* Peek(int id, int level, int branch);
  void PushTower(BaseTower* tower) override;
  BaseTower* Template(int id, int level, int branch) override;
  size_t Parked(int id, int level, int branch) const;

  // The tower template at a path, or null.
  static BaseTower* LoadTemplate(std::string_view path);
  static bool InPool(int id, int level, int branch) {
    return id >= 0 && id < kKinds && level >= 0 && level < kLevels && branch >= 0 && branch < kBranches;
  }

 private:
  std::vector<BaseTower*>* List(int id, int level, int branch);
  std::array<std::array<std::array<std::vector<BaseTower*>, kBranches>, kLevels>, kKinds> poolTower;
};
