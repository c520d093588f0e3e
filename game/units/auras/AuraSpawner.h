// The battle's aura pool: one first-in first-out queue per aura id (0 to 29);
// an empty queue is refilled from the template "Aura/aura_<id>".
#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"

class BaseAura;

class AuraSpawner : public engine::ComponentT<AuraSpawner> {
 public:
  static constexpr int kQueueCount = 30;
  static inline AuraSpawner* Instance = nullptr;

  AuraSpawner() = default;
  // A copy is a new, empty pool.
  AuraSpawner(const AuraSpawner& other) : engine::ComponentT<AuraSpawner>(other) {}

  void Awake() override;
  void OnDestroy() override;

  // An active aura of that id; null (logged) when it has no usable template.
  BaseAura* GetAura(int id);
  // Deactivated and queued once; nothing for null.
  void PushAura(BaseAura* aura);
  size_t Parked(int id) const;

 private:
  static bool InPool(int id) { return id >= 0 && id < kQueueCount; }
  BaseAura* Create(int id);

  std::array<std::vector<BaseAura*>, kQueueCount> poolAura;
};
