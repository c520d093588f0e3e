/*
 * Gives units inside a trigger circle an effect instance and settles which aura acts when several
 * of one kind overlap. The enter handler applies an instance, or puts the unit on the black list
 * if one at least as strong is present. A listed unit's removal event then applies the waiting
 * instance, and the exit handler undoes whichever of the two was done. Init starts a use of the
 * aura; DestroyAura ends it and sends it back to the pool after a delay.
 */
#include "game/units/auras/BaseAura.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "game/foundation/Log.h"
#include "game/foundation/events/InvokeCallbackUtils.h"
#include "game/units/auras/AuraSpawner.h"
#include "game/units/effects/EffectSpawner.h"
#include "game/units/sensors/RangeUnit.h"

// Target, aura and priority are stored before the base Init, which takes no arguments and so must
// find them in place. The aura is held for its present life: once the pool reuses it, myAura
// answers null.
void BaseAuraInstance::Init(BaseUnit* unit, BaseAura* aura, int auraPriority) {
  SetTarget(unit);
  myAura_ = LifeHandle<BaseAura>(aura);
  priority = auraPriority;
  DynamicEffect::Init();
}

void BaseAura::Init(BaseUnit* owner, float range, int auraPriority) {
  // Units are normally taken off earlier, by the leave events of DestroyAura.
  blackList_.clear();
  auraOwner_ = LifeHandle<BaseUnit>(owner);
  priority = auraPriority;
  if (auto* circle = myCollider.Get()) circle->SetRadius(range);
  // Set last, when the circle already has its range; on a reused aura this replaces the layer 0
  // left by DestroyAura.
  gameObject().SetLayer(myLayer);
}

void BaseAura::ReadInstanceTemplate() {
  if (instanceRead_) return;
  // Marked before the load, so a failure is not retried: the id stays -1, and TakeInstance and the
  // enter handler then do nothing.
  instanceRead_ = true;
  engine::GameObject* prefab = myAuraInstance.empty() ? nullptr : engine().templates().Load(myAuraInstance);
  auto* instance = prefab ? prefab->GetComponent<BaseAuraInstance>() : nullptr;
  if (!instance) {
    Log::Error("[Aura] aura " + std::to_string(id) + " has no instance template \"" + myAuraInstance + "\"");
    return;
  }
  instanceId_ = instance->id;
  instancePriority_ = instance->priority;
}

int BaseAura::InstanceId() {
  ReadInstanceTemplate();
  return instanceId_;
}

int BaseAura::InstancePriority() {
  ReadInstanceTemplate();
  return instancePriority_;
}

BaseAuraInstance* BaseAura::TakeInstance(BaseUnit& unit) {
  const int instanceId = InstanceId();
  if (instanceId < 0 || !EffectSpawner::Instance) return nullptr;
  BaseEffect* effect = EffectSpawner::Instance->GetEffect(instanceId, myAuraInstance);
  auto* instance = dynamic_cast<BaseAuraInstance*>(effect);
  if (!instance) {
    // An effect of another class is handed back rather than left in use.
    if (effect) effect->PushEffect();
    return nullptr;
  }
  instance->SetPosition(unit.Position());
  return instance;
}

void BaseAura::ApplyAura(BaseUnit* unit) {
  if (!unit) return;
  if (BaseAuraInstance* instance = TakeInstance(*unit)) instance->Init(unit, this, priority);
}

void BaseAura::DestroyAura() {
  gameObject().SetLayer(0);
  // The 0.2 seconds leave the physics time to report the units as leaving while the aura is still
  // active.
  if (auto* invoke = Invoke::InvokeProxy::Iinvoke()) invoke->Invoke(this, &BaseAura::PushAura, kReturnDelay);
}

void BaseAura::PushAura() {
  if (AuraSpawner::Instance)
    AuraSpawner::Instance->PushAura(this);
  else
    gameObject().SetActive(false);
}

// Callers rule out null first, because an expired handle also gives null and would match it.
bool BaseAura::OnBlackList(const BaseUnit* unit) const {
  return std::any_of(blackList_.begin(), blackList_.end(), [unit](const auto& h) { return h.Get() == unit; });
}

void BaseAura::AddUnitToBlackList(BaseUnit* unit) {
  // A second entry would also subscribe the handler twice, and one removal would then apply two
  // instances.
  if (!unit || OnBlackList(unit)) return;
  blackList_.emplace_back(unit);
  unit->OnEffectRemoved.Add(this, &BaseAura::HandleOnEffectRemoved);
}

void BaseAura::RemoveUnitFromBlackList(BaseUnit* unit) {
  if (!unit) return;
  unit->OnEffectRemoved.Remove(this, &BaseAura::HandleOnEffectRemoved);
  // Expired handles are swept out along with the unit.
  std::erase_if(blackList_, [unit](const auto& h) { return h.Get() == unit || !h; });
}

void BaseAura::ClearBlackList() {
  for (const auto& h : blackList_)
    if (BaseUnit* unit = h.Get()) unit->OnEffectRemoved.Remove(this, &BaseAura::HandleOnEffectRemoved);
  blackList_.clear();
}

void BaseAura::OnDisable() { ClearBlackList(); }

void BaseAura::HandleOnEffectRemoved(BaseUnit* unit, DynamicEffect* effect) {
  // Other effects ending on the unit do not end the wait; only one with the id of this aura's
  // instances does.
  if (!unit || !effect || effect->id != InstanceId()) return;
  ApplyAura(unit);
  RemoveUnitFromBlackList(unit);
}

void BaseAura::OnTriggerEnter2D(engine::Collider2D& other) {
  BaseUnit* unit = Unit::UnitOfCollider(other);
  const int instanceId = InstanceId();
  if (!unit || instanceId < 0) return;
  DynamicEffect* present = nullptr;
  for (DynamicEffect* e : unit->myEffects)
    if (e->id == instanceId) {
      present = e;
      break;
    }
  // A tie favours the instance already there: at 2 against 2 this aura waits.
  if (present && present->priority >= InstancePriority()) {
    AddUnitToBlackList(unit);
    return;
  }
  if (present) {
    // The weaker instance goes; its aura waits to give it back later.
    BaseAura* other = nullptr;
    if (auto* instance = dynamic_cast<BaseAuraInstance*>(present)) other = instance->myAura();
    present->OnGetRemove();
    // Listed only after the removal, or the other aura would answer that very removal by applying
    // its instance again.
    if (other && other != this) other->AddUnitToBlackList(unit);
  }
  ApplyAura(unit);
}

void BaseAura::OnTriggerExit2D(engine::Collider2D& other) {
  BaseUnit* unit = Unit::UnitOfCollider(other);
  if (!unit) return;
  // The instance on a listed unit belongs to another aura, so only the wait is cancelled.
  if (OnBlackList(unit)) {
    RemoveUnitFromBlackList(unit);
    return;
  }
  const int instanceId = InstanceId();
  leaving_.clear();
  for (DynamicEffect* e : unit->myEffects)
    if (e->id == instanceId) leaving_.push_back(e);
  // Works from a copy because a removal can change myEffects, and a waiting aura may add its own
  // instance meanwhile, which must stay.
  for (DynamicEffect* e : leaving_) e->OnGetRemove();
  leaving_.clear();
}

// The priority is not among the template fields, as Init supplies it for each use.
void BaseAura::VisitFields(engine::FieldVisitor& v) {
  v.Field("id", id);
  v.Field("myLayer", myLayer);
  v.Field("myAuraInstance", myAuraInstance);
  v.Field("myCollider", myCollider);
}
