// The walking seed a tree golem throws: it flies to a spot near its tower's
// rally point, walks the rest, waits, and when a ground enemy comes into its
// sight runs at it and explodes, hurting and slowing every enemy in its sight.
// Its sight meets nothing (layer 0) while it flies or walks and sees enemies
// (layer 11) while it waits. The tower keeps and reuses its own minions.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/foundation/events/UpdateManager.h"
#include "game/units/BaseUnit.h"
#include "game/units/sensors/RangeUnit.h"

class TreeGolemTower;
namespace engine {
class CircleCollider2D;
class Rigidbody2D;
}  // namespace engine

struct MinionRallyModule {
  engine::Vec3 rallyPoint;
  engine::Vec3 diff;  // the minion's own offset from the tower's rally point
  // A new offset within 0.5 in x and y.
  void Init();
  void Rally(engine::Vec3 point) { rallyPoint = point + diff; }
};

class TreeMinion : public engine::ComponentT<TreeMinion, BaseUnit>,
                   public Unit::HasRangeUnit,
                   public ModuleUpdateManager::IUpdatable {
 public:
  enum class AIState { IDLE = 0, RALLY = 1, CHASE = 2 };
  static constexpr int kBlindLayer = 0, kSeeingLayer = 11;
  static constexpr int kSlowEffect = 19;

  TreeGolemTower* myMother = nullptr;
  int myExplosion = 0;
  engine::Handle<engine::CircleCollider2D> mySight;
  engine::Handle<engine::Rigidbody2D> myRigidbody;
  std::vector<std::string> explodeSound;
  MinionRallyModule minionRallyModule;
  engine::Vec3 direction;

  void OnEnable() override;
  void OnDisable() override;
  void Init(float timeFly);
  void Landing();
  void SetNewRallyPoint(engine::Vec3 point);
  AIState myAIState() const { return state_; }
  void SetAIState(AIState state);
  void OnDetectEnemyInRange(BaseUnit* unit) override;
  void OnEnemyGetOutRange(BaseUnit* unit) override;
  void UpdateManually() override;
  void Explode();
  void TurnAround();
  void Flip();
  bool mirrored() const { return mirrored_; }
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void SetSightLayer(int layer);
  void Face(engine::Vec3 towards);
  void ScheduleTurn();
  AIState state_ = AIState::IDLE;
  bool mirrored_ = false;
  std::vector<BaseUnit*> hit_;  // reused by each explosion
};
