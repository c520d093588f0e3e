// Map objects the player taps for free help, once per cooldown: the pine
// cone blasts a circle (and may stun), the frozen flower drops a frost nova.
// Both sleep until the battle's first wave starts. The battle camera finds
// them by tag ("pineal_explode", "frozen_flower") and taps them through
// MapObjectTaps.
#pragma once

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/LazyResource.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/config/meta/ModeData.h"

namespace Environments {

class PinealExplode : public engine::ComponentT<PinealExplode> {
 public:
  static constexpr int kDamageCircle = 37;
  static constexpr int kStunCircle = 42;
  static constexpr int kExplosionEffect = 87;
  static constexpr float kParticleTime = 2;

  engine::LazyResource<engine::AudioClipRef> sound;
  engine::Handle<engine::Animator> myAnim;
  engine::Handle<engine::ParticleSystem> particle;
  // The environment table's row; taken from the loaded tables at Start unless set before.
  std::shared_ptr<const LocalData::PinealExplodeData> data;
  bool isReady = false;

  PinealExplode() = default;
  PinealExplode(const PinealExplode& other);

  void Start() override;
  void OnDestroy() override;
  void OnClickBtn();
  void Init(float damage, float region, int damageType, float stunTime, engine::Vec3 position);
  void EventManager_NewWaveStarted(int wave);
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  engine::Routine Cooldown(float seconds);
  engine::Routine ShowParticle();
  void ShowParticleObject(bool on);
};

class FrozenFlower : public engine::ComponentT<FrozenFlower> {
 public:
  static constexpr engine::Vec3 FROST_NOVA_SCALE{0.8f, 0.8f, 0.8f};
  static constexpr int kFrostNova = 4;
  static constexpr int kBurstEffect = 60;

  float cooldown = 25;
  float timeFreeze = 3;
  engine::Handle<engine::Animator> myAnim;
  bool isReady = false;

  void Start() override;
  void OnDestroy() override;
  void OnTap();
  void Bloom();
  // Called by the bloom animation when the flower is open.
  void Ready() { isReady = true; }
  void EventManager_NewWaveStarted(int wave);
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// The camera's way to the tappables.
class MapObjectTaps final : public Gameplay::IMapObjectTaps {
 public:
  bool OnTap(engine::GameObject& object) override;
  static void Install();
  static void Uninstall();
};

}  // namespace Environments
