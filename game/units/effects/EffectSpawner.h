// The battle's effect pool: one first-in first-out queue per effect id
// (0 to 139). An empty queue is refilled from the template
// "Effects/effect_<id>"; a singleton stays in its queue and is reused in place.
// It also shows what the unit base and the battle ask of effects.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/units/UnitHooks.h"

class BaseEffect;

class EffectSpawner : public engine::ComponentT<EffectSpawner>, public Gameplay::IEffectPool, public IUnitEffectShow {
 public:
  static constexpr int kQueueCount = 140;
  static inline EffectSpawner* Instance = nullptr;

  EffectSpawner() = default;
  // A copy is a new, empty pool.
  EffectSpawner(const EffectSpawner& other) : engine::ComponentT<EffectSpawner>(other) {}

  void Awake() override;
  void OnDestroy() override;

  // A ready, active effect of that id; null (logged) when it has no usable template.
  BaseEffect* GetEffect(int id);
  // The same, made from that template on a miss (an aura's instance lives beside its aura).
  BaseEffect* GetEffect(int id, std::string_view templatePath);
  // Back to its queue, once, and deactivated; nothing for null.
  void PushEffect(BaseEffect* effect);
  // Effects parked in the queue of that id (0 outside the pool).
  size_t Parked(int id) const;
  // Makes and parks effects of that id until `count` wait in its queue (set-up
  // only; a singleton stays one).
  void Prewarm(int id, size_t count);

  // The battle's effects. A lifetime of 0 or less keeps the template's.
  void ShowEffect(int id, engine::Vec3 position, float lifeTime) override;
  void ShowCounter(engine::Vec3 position, int amount, bool isGold) override;
  // The effects the power-ups show (the frozen flower's burst) are made now, not mid-battle.
  void PreloadPowerUps() override;
  // The unit base's effects.
  void ShowHit(engine::Vec3 position) override;
  void ShowText(TEXT_TYPE type, engine::Vec3 position) override;

 private:
  static bool InPool(int id) { return id >= 0 && id < kQueueCount; }
  BaseEffect* Create(int id, std::string_view path);

  std::array<std::vector<BaseEffect*>, kQueueCount> poolEffect;
  // Effects made per id: each queue has room for all of them, so parking one never grows it.
  std::array<size_t, kQueueCount> made_{};
};
