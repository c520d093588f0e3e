// A component: behaviour attached to a game object, with the usual life cycle.
//
// Order of hooks: Awake once when the object is first active in the hierarchy
// (even if the component itself is disabled); OnEnable when it becomes active
// and enabled; Start once, lazily, before its first Update (run at the start of
// the next update phase, never at activation); Update / LateUpdate every frame
// while active and enabled; OnDisable when it stops being so (own flag,
// deactivation of the object or an ancestor, and before destroy); OnDestroy
// once, at the end of the frame in which it was destroyed, if it was awoken.
//
// Concrete components derive from ComponentT<Self, Base> which provides
// cloning (through the copy constructor), tells the engine which per-frame
// hooks the type overrides, so components without Update cost nothing per
// frame, and keeps the class's lookup list (ComponentClass.h). Override the
// hooks in the public section.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/ComponentClass.h"
#include "engine/core/Fields.h"
#include "engine/core/Message.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Routine;
using RoutineId = uint64_t;

class Component : public Object {
 public:
  Component() = default;
  // A copy shares nothing with its original but the settings; identity,
  // owner and life-cycle state are fresh.
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // True between OnEnable and OnDisable.
  bool isActiveAndEnabled() const { return enabledState_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // The object's layer changed (physics refilters its colliders here).
  virtual void OnLayerChanged(int /*oldLayer*/) {}

  // A named message reached the object; return true when handled. Override
  // with a chain of comparisons and end with the base class's HandleMessage.
  virtual bool HandleMessage(MessageId /*id*/, const MessageArg& /*arg*/) { return false; }

  // Lists the data-driven settings and the references of the component.
  virtual void VisitFields(FieldVisitor& /*visitor*/) {}

  virtual std::unique_ptr<Component> Clone() const = 0;

  // Routines owned by this component run until they finish, are stopped, or
  // the object is deactivated or destroyed (disabling the component alone
  // does not stop them). The routine runs at once up to its first wait.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  template <class T>
  T* GetComponent() const;

  // This component as a T (a base, an interface or its own class), or null:
  // what dynamic_cast<T*> gives, found through the class's lookup list.
  template <class T>
  T* As() {
    ComponentClass& cls = class_ ? *class_ : ComponentClass::Of(*this);
    return static_cast<T*>(cls.Find(KindOf<std::remove_cv_t<T>>::id(), *this));
  }
  template <class T>
  const T* As() const {
    return const_cast<Component*>(this)->As<const T>();
  }

 protected:
  enum Callbacks : uint8_t { kNone = 0, kUpdate = 1, kLateUpdate = 2 };
  virtual uint8_t DeclaredCallbacks() const { return kUpdate | kLateUpdate; }
  // The lookup list ComponentT keeps for its class; null leaves it to a table
  // by type.
  virtual ComponentClass* OwnClass() const { return nullptr; }

 private:
  friend class GameObject;
  friend class Engine;
  friend class RoutineScheduler;
  friend class ComponentClass;

  // Set when the component is attached to its object.
  void BindClass() { class_ = &ComponentClass::Of(*this); }

  ComponentClass* class_ = nullptr;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledState_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyQueued_ = false;
  bool destroyed_ = false;
  uint8_t callbacks_ = 0;
  int32_t updateIndex_ = -1;
  int32_t lateIndex_ = -1;
  int32_t routineCount_ = 0;
};

template <class Derived, class Base = Component>
class ComponentT : public Base {
  static_assert(std::is_base_of_v<Component, Base>);

 public:
  using Base::Base;

  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }

 protected:
  uint8_t DeclaredCallbacks() const override {
    uint8_t mask = Component::kNone;
    if constexpr (!std::is_same_v<decltype(&Derived::Update), void (Component::*)()>) mask |= Component::kUpdate;
    if constexpr (!std::is_same_v<decltype(&Derived::LateUpdate), void (Component::*)()>)
      mask |= Component::kLateUpdate;
    return mask;
  }
  ComponentClass* OwnClass() const override {
    static ComponentClass cls(typeid(Derived));
    return &cls;
  }
};

}  // namespace engine
