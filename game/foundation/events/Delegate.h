// Callbacks with an identity. The event hubs and the scheduler must find "the
// same listener" again to remove or replace it, and a std::function cannot be
// compared, so a Delegate carries a key: the target object and the method.
// Two delegates are equal when their keys are, whatever callable they hold.
//
//   Delegate<int> a(this, &Tower::HandleOnNewWave);        // key: this + method
//   Delegate<int> b(&OnWave);                              // key: the function
//   Delegate<int> c(this, MethodId::Named("Wave"), [this](int w) { ... });
//
// A delegate bound to a component remembers it through a handle, so a hub can
// tell when the target has been destroyed. Member functions and free functions
// are called through their key, without allocating; an explicit-key callable
// is allocated once and shared by the copies.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

// Which method of the target a delegate calls: a member function, a free
// function, or a name interned for callables that have neither.
class MethodId {
 public:
  MethodId() = default;

  template <class M>
    requires std::is_member_function_pointer_v<M>
  static MethodId Of(M method) {
    static_assert(sizeof(M) <= kSize, "member function pointer larger than expected");
    MethodId id(Kind::Member);
    std::memcpy(id.bytes_.data(), &method, sizeof(M));
    return id;
  }
  template <class F>
    requires std::is_function_v<F>
  static MethodId Of(F* function) {
    MethodId id(Kind::Function);
    std::memcpy(id.bytes_.data(), &function, sizeof(function));
    return id;
  }
  // The same name always gives the same id.
  static MethodId Named(std::string_view name);

  bool IsEmpty() const { return kind_ == Kind::None; }
  // The name of a named id; empty for functions.
  std::string_view name() const;
  bool operator==(const MethodId&) const = default;

  // The function pointer the id was made from (M must be that pointer's type).
  template <class M>
  M As() const {
    M method;
    std::memcpy(&method, bytes_.data(), sizeof(M));
    return method;
  }

 private:
  static constexpr size_t kSize = 16;
  enum class Kind : uint8_t { None, Member, Function, Named };
  explicit MethodId(Kind kind) : kind_(kind) {}

  Kind kind_ = Kind::None;
  std::array<unsigned char, kSize> bytes_{};
};

// Logs that an event hub dropped a listener of a destroyed component.
void LogDroppedListener(std::string_view method);

struct DelegateKey {
  const void* target = nullptr;  // null for free functions
  MethodId method;
  bool operator==(const DelegateKey&) const = default;
};

template <class... Args>
class Delegate {
 public:
  using Function = std::function<void(Args...)>;

  // The missing delegate: calls nothing, is refused by the hubs.
  Delegate() = default;
  Delegate(std::nullptr_t) {}  // NOLINT: like an empty callback

  template <class T, class C, class R>
    requires std::is_base_of_v<C, T>
  Delegate(T* target, R (C::*method)(Args...)) {
    BindMember<T>(target, method);
  }
  template <class T, class C, class R>
    requires std::is_base_of_v<C, T>
  Delegate(T* target, R (C::*method)(Args...) const) {
    BindMember<T>(target, method);
  }
  Delegate(void (*function)(Args...))  // NOLINT: a function is a delegate
  {
    if (!function) return;
    key_ = {nullptr, MethodId::Of(function)};
    thunk_ = [](const Delegate& d, Args... args) { d.key_.method.template As<void (*)(Args...)>()(args...); };
  }
  // Any callable under an explicit key. A component target is watched for destruction.
  Delegate(const void* target, MethodId method, Function call) : key_{target, method} {
    if (call) call_ = std::make_shared<const Function>(std::move(call));
  }
  Delegate(engine::Component* target, MethodId method, Function call)
      : Delegate(static_cast<const void*>(target), method, std::move(call)) {
    BindComponent(target);
  }

  explicit operator bool() const { return thunk_ != nullptr || call_ != nullptr; }
  void operator()(Args... args) const {
    if (thunk_) thunk_(*this, args...);
    else (*call_)(args...);
  }

  const DelegateKey& key() const { return key_; }
  bool operator==(const Delegate& other) const { return key_ == other.key_; }

  // The component the delegate is bound to; null when it is none or destroyed.
  engine::Component* TargetComponent() const { return component_.Get(); }
  // True when the delegate was bound to a component that has since been destroyed.
  bool IsTargetDestroyed() const { return !component_.IsEmpty() && component_.IsDestroyed(); }

 private:
  using Thunk = void (*)(const Delegate&, Args...);

  template <class T, class M>
  void BindMember(T* target, M method) {
    if (!target || !method) return;
    key_ = {target, MethodId::Of(method)};
    thunk_ = [](const Delegate& d, Args... args) {
      T* self = static_cast<T*>(const_cast<void*>(d.key_.target));
      (self->*(d.key_.method.template As<M>()))(args...);
    };
    BindComponent(target);
  }
  template <class T>
  void BindComponent(T* target) {
    if constexpr (std::is_base_of_v<engine::Component, T>) component_ = engine::Handle<engine::Component>(target);
  }

  DelegateKey key_;
  Thunk thunk_ = nullptr;
  std::shared_ptr<const Function> call_;
  engine::Handle<engine::Component> component_;
};

// An ordered list of delegates, called in the order they were added. Adding
// and removing replace the list as a whole, so an invocation walks the list as
// it stood when it began: a listener removed meanwhile is still called, one
// added meanwhile is not. A listener whose component was destroyed (a
// forgotten Remove) is not called: it is logged and dropped after the
// invocation. There is no guard: an exception stops the invocation and reaches
// the caller. Main thread only.
template <class... Args>
class MulticastDelegate {
 public:
  using Listener = Delegate<Args...>;
  using List = std::vector<Listener>;

  // Appends; a listener added twice is called twice. A missing one is ignored.
  void Add(Listener listener) {
    if (!listener) return;
    auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
    next->push_back(std::move(listener));
    list_ = std::move(next);
  }
  // Appends unless an equal listener is there already. Every change copies the
  // list, so code that subscribes again and again (each life, each reopening)
  // uses this to leave a standing list alone.
  void AddOnce(Listener listener) {
    if (!Contains(listener)) Add(std::move(listener));
  }
  bool Contains(const Listener& listener) const {
    if (!list_) return false;
    for (const Listener& l : *list_)
      if (l == listener) return true;
    return false;
  }
  // Removes the last listener equal to this one; nothing when there is none.
  void Remove(const Listener& listener) {
    if (!list_) return;
    for (size_t i = list_->size(); i-- > 0;) {
      if (!((*list_)[i] == listener)) continue;
      if (list_->size() == 1) {
        list_.reset();
        return;
      }
      auto next = std::make_shared<List>(*list_);
      next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
      list_ = std::move(next);
      return;
    }
  }
  template <class T, class C, class R>
  void Add(T* target, R (C::*method)(Args...)) { Add(Listener(target, method)); }
  template <class T, class C, class R>
  void Remove(T* target, R (C::*method)(Args...)) { Remove(Listener(target, method)); }
  template <class T, class C, class R>
  void AddOnce(T* target, R (C::*method)(Args...)) { AddOnce(Listener(target, method)); }

  void Invoke(Args... args) {
    std::shared_ptr<const List> snapshot = list_;
    if (!snapshot) return;
    bool dead = false;
    for (const Listener& listener : *snapshot) {
      if (listener.IsTargetDestroyed()) {
        dead = true;
        continue;
      }
      listener(args...);
    }
    if (dead) DropDestroyed();
  }

  void Clear() { list_.reset(); }
  size_t Count() const { return list_ ? list_->size() : 0; }
  bool IsEmpty() const { return Count() == 0; }
  // The listeners in call order, as they stand now.
  std::shared_ptr<const List> Snapshot() const { return list_; }

 private:
  void DropDestroyed() {
    if (!list_) return;
    auto next = std::make_shared<List>();
    for (const Listener& listener : *list_) {
      if (listener.IsTargetDestroyed())
        LogDroppedListener(listener.key().method.name());
      else
        next->push_back(listener);
    }
    if (next->empty())
      list_.reset();
    else
      list_ = std::move(next);
  }

  std::shared_ptr<const List> list_;
};
