// An effect attached to a unit (its bearer). On Init the bearer's present
// effects judge the newcomer (the arrival rule); an accepted one lists itself
// on the bearer, follows it, expires after its lifetime (halved on bosses
// unless it is a BUFF) and leaves when the bearer dies or is deactivated.
// Kinds that change the bearer act only when `isAcceptable` is still true
// after the base Init, and undo their change in Expire before the base's.
#pragma once

#include "game/foundation/events/UpdateManager.h"
#include "game/units/BaseUnit.h"
#include "game/units/LifeHandle.h"
#include "game/units/effects/BaseEffect.h"

class DynamicEffect : public BaseEffect, public ModuleUpdateManager::IUpdatable {
 public:
  using EFFECT_TYPE = ::EFFECT_TYPE;
  enum class EFFECT_POINT { CENTER = 0, HEAD = 1, BOT = 2 };
  static constexpr engine::Vec3 BOTTOM_POSITION{0, 0, -0.01f};

  int priority = 0;
  bool isAcceptable = false;
  EFFECT_TYPE myType = EFFECT_TYPE::NONE;
  bool isStackable = false;
  EFFECT_POINT typePoint = EFFECT_POINT::CENTER;
  bool canCheckActive = false;

  // The bearer in the life it had when it was given; null in any other life.
  BaseUnit* target() const { return bearer_.Get(); }
  void SetTarget(BaseUnit* unit) { bearer_ = LifeHandle<BaseUnit>(unit); }

  void SetData(float time, engine::Vec3 position, BaseUnit* unit, float size);
  // The arrival; afterwards isAcceptable says whether it took hold.
  void Init() override;
  void UpdateManually() override;
  // Ends the effect; kinds undo their change first, then call this.
  virtual void Expire();
  // Cancels the effect's timers and expires it: the one way to remove it.
  virtual void OnGetRemove();
  // A present effect judging a newcomer; clear its isAcceptable to refuse it.
  virtual void HandleOnNewEffectAdded(DynamicEffect* newcomer);
  virtual bool IsEffectBuff() const { return myType == EFFECT_TYPE::EFFECT_BUFF; }

  // Arms the expiry after t seconds (halved on a boss unless a BUFF); nothing for t <= 0.
  void ApplyLiveTime(float t);
  // Restarts the full lifetime of an active effect; the argument is unused.
  void IncreaseTime(float unused);
  void HandleOnGetKilled(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);

  // True from an accepted arrival until the effect leaves its bearer.
  bool IsAttached() const { return attached_; }

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  // Where the attach point is on the bearer now.
  virtual engine::Vec3 AttachPoint(const BaseUnit& bearer) const;
  // Whether the frame tick removes the effect once its bearer is inactive.
  virtual bool WatchesBearer() const { return true; }

 private:
  void Detach();

  LifeHandle<BaseUnit> bearer_;
  engine::Handle<BaseUnit> attachedTo_;
  bool attached_ = false;  // the unit whose list holds it, whatever its life
};
