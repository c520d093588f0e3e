// A circular area around a tower that gives each unit inside an aura
// instance (an attached effect) while it stays. When two auras of one kind
// cover a unit, one instance acts; the other aura keeps the unit on its black
// list and gives it its own instance as soon as the unit loses the first.
// Moving the aura to layer 0 (DestroyAura) makes the physics report every
// unit inside as leaving, which takes its instances off and empties the list.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider2D.h"
#include "game/units/LifeHandle.h"
#include "game/units/effects/DynamicEffect.h"

class BaseAura;

// The effect an aura puts on a unit; priority is its aura's.
class BaseAuraInstance : public engine::ComponentT<BaseAuraInstance, DynamicEffect> {
 public:
  BaseAura* myAura() const { return myAura_.Get(); }

  using DynamicEffect::Init;
  virtual void Init(BaseUnit* unit, BaseAura* aura, int auraPriority);

 private:
  LifeHandle<BaseAura> myAura_;
};

class BaseAura : public engine::ComponentT<BaseAura>, public engine::TriggerListener {
 public:
  static constexpr float kReturnDelay = 0.2f;

  int id = 0;
  int priority = 0;
  int myLayer = 0;
  // The instance's template path; its id is the effect id of the instances.
  std::string myAuraInstance;
  engine::Handle<engine::CircleCollider2D> myCollider;

  BaseUnit* auraOwner() const { return auraOwner_.Get(); }
  // Units inside that wait for another aura's instance to go.
  const std::vector<engine::Handle<BaseUnit>>& blackList() const { return blackList_; }

  virtual void Init(BaseUnit* owner, float range, int auraPriority);
  virtual void ApplyAura(BaseUnit* unit);
  void DestroyAura();
  void PushAura();
  void AddUnitToBlackList(BaseUnit* unit);
  void RemoveUnitFromBlackList(BaseUnit* unit);
  void HandleOnEffectRemoved(BaseUnit* unit, DynamicEffect* effect);

  // The instance template's id and priority; -1 and 0 when it has none (logged once).
  int InstanceId();
  int InstancePriority();

  // A pooled aura keeps no unit waiting (the leave events normally did it already).
  void OnDisable() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  // An instance from the effect pool placed on the unit, not yet started; null when none.
  BaseAuraInstance* TakeInstance(BaseUnit& unit);

 private:
  void ReadInstanceTemplate();
  void ClearBlackList();
  bool OnBlackList(const BaseUnit* unit) const;

  LifeHandle<BaseUnit> auraOwner_;
  std::vector<engine::Handle<BaseUnit>> blackList_;
  std::vector<DynamicEffect*> leaving_;  // reused by the leave handler
  int instanceId_ = -1;
  int instancePriority_ = 0;
  bool instanceRead_ = false;
};
