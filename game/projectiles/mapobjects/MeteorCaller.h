// The figure on the edge of the boss map: it speaks now and then and, once
// the map's script arms it, calls meteors down on the player's units in its
// reach at a fixed cadence, each spot marked by a warning first. The boss's
// arrival makes it jump down (the script then removes it). Its numbers come
// from its table, one row per difficulty.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/LazyResource.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "game/foundation/events/UpdateManager.h"
#include "game/units/LifeHandle.h"

class BaseUnit;

namespace Environments {

class BossNotaria : public engine::ComponentT<BossNotaria>,
                    public engine::TriggerListener,
                    public ModuleUpdateManager::IUpdatable {
 public:
  static constexpr engine::Vec3 METEOR_DIRECTION{-5, 10, 0};
  static constexpr int kDialogEffect = 78;
  static constexpr int kIdleLayer = 0;
  static constexpr int kCastLayer = 13;  // meets the player's units
  static constexpr float kGatherTime = 0.2f;

  int myMeteor = 12;    // bullet id of the meteors
  int myWarning = 134;  // effect id of the warning mark
  engine::Handle<engine::Animator> myAnim;
  engine::Handle<engine::Animator> dialog;
  std::string text;  // the parameter table
  std::vector<std::string> quotes;
  engine::Color textColor = engine::Color::White();
  engine::LazyResource<engine::AudioClipRef> callMeteor, prepareMeteor, smoke;

  float cooldown = 0;
  int numOfMeteors = 0;
  float frequency = 0;
  float damage = 0;
  float radius = 0;
  float warningTime = 0;
  bool isReady = false;
  std::vector<LifeHandle<BaseUnit>> targets;

  BossNotaria() = default;
  BossNotaria(const BossNotaria& other);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Called by the boss map's script: arm when the first wave starts, jump down when the boss comes.
  void Init();
  void StartJumpDown();
  void Ready() { isReady = !jumpedDown_ && tableRead_; }
  void StartSpeaking();
  // Called by the figure's animations.
  void OpenDialog();
  void Speaking();
  // `count` indices into the gathered targets (`range` of them); empty when none are gathered.
  static std::vector<int> GetTargets(int count, int range);

  void UpdateManually() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

  // Whether the table gave this difficulty's row.
  bool tableRead() const { return tableRead_; }

 private:
  engine::Routine CastSpell();
  engine::Routine CallMeteor(engine::Vec3 point);

  bool tableRead_ = false;
  bool jumpedDown_ = false;
  engine::RoutineId last_ = 0;
};

}  // namespace Environments
