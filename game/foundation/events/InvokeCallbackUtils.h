// The delayed-callback scheduler: one-shot and repeating callbacks in game
// time (attack intervals, effect lifetimes, cooldowns, double-tap locks),
// each owned by a caller component.
//
// - Requests are queued and take effect at the start of the scheduler's next
//   frame, except a one-shot callback with a delay of 0 or less, which runs
//   at once (an exception it throws is logged and swallowed).
// - Scheduling a callback equal to one pending for the same caller (same
//   target and method, one-shot or repeating) replaces it: its countdown
//   starts again. CancelInvoke drops all, or the equal ones, of a caller.
// - Each frame time advances by TimeManager::GetDeltaTime (the scaled frame
//   time: a paused game freezes every timer). Callers are walked in the order
//   of their first scheduled callback, each caller's callbacks from the last
//   to the first. A repeating callback runs at most once per frame, and its
//   countdown restarts at the interval, dropping any overshoot.
// - The callbacks of a destroyed caller never run; those of an inactive one do.
//
// InvokeCallbackUtils is a component on an object kept across scene loads and
// is advanced by its own Update in the engine's update phase. The first live
// one is Instance; a second one created meanwhile stays idle.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FlatIndex.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "game/foundation/events/Delegate.h"

namespace Invoke {

using Action = Delegate<>;

class IInvoke {
 public:
  virtual ~IInvoke() = default;
  virtual void CancelInvoke(engine::Component* caller) = 0;
  virtual void CancelInvoke(engine::Component* caller, const Action& method) = 0;
  virtual void Invoke(engine::Component* caller, const Action& method, float time) = 0;
  virtual void InvokeRepeating(engine::Component* caller, const Action& method, float time, float repeatRate) = 0;

  // The caller's own method as the callback.
  template <class T, class C, class R>
  void Invoke(T* caller, R (C::*method)(), float time) {
    Invoke(caller, Action(caller, method), time);
  }
  template <class T, class C, class R>
  void InvokeRepeating(T* caller, R (C::*method)(), float time, float repeatRate) {
    InvokeRepeating(caller, Action(caller, method), time, repeatRate);
  }
  template <class T, class C, class R>
  void CancelInvoke(T* caller, R (C::*method)()) {
    CancelInvoke(caller, Action(caller, method));
  }
};

// A pending callback.
class CallbackAction {
 public:
  CallbackAction(engine::Component* owner, Action action) : caller(owner), callback(std::move(action)) {}
  virtual ~CallbackAction() = default;
  // Advances by deltaTime; true when the entry is finished.
  virtual bool Update(float deltaTime) = 0;

  engine::Handle<engine::Component> caller;
  Action callback;

 protected:
  void Run() const;
};

class DoOnceAction final : public CallbackAction {
 public:
  DoOnceAction(engine::Component* owner, Action action, float delay)
      : CallbackAction(owner, std::move(action)), currentTime(delay) {}
  bool Update(float deltaTime) override;

  float currentTime;
};

class RepeatAction final : public CallbackAction {
 public:
  RepeatAction(engine::Component* owner, Action action, float delay, float repeatRate)
      : CallbackAction(owner, std::move(action)), currentTime(delay), interval(repeatRate) {}
  bool Update(float deltaTime) override;

  float currentTime;
  float interval;
};

// Kept by value so scheduling in a running battle does not allocate per request.
using PendingCallback = std::variant<DoOnceAction, RepeatAction>;

// Callers and their pending callbacks, in the order of their first request.
class InvokeTable {
 public:
  struct Entry {
    engine::Handle<engine::Component> caller;
    engine::InstanceId id = 0;
    std::vector<PendingCallback> callbacks;
    bool busy = false;  // listed in busy()
  };

  // The caller's entry, made when absent.
  Entry& FindOrAdd(engine::Component& caller);
  Entry* Find(engine::Component& caller);
  std::vector<Entry>& entries() { return entries_; }
  // Indices of the entries that may have callbacks pending, in entry order: most callers
  // (every pooled unit that ever asked) wait idle, and a pass need not look at them.
  const std::vector<uint32_t>& busy() const { return busy_; }
  // Lists an entry that was given a callback.
  void NoteBusy(Entry& entry);
  // Unlists the entries left without callbacks.
  void DropIdle();
  // Drops the entries of destroyed callers.
  void RemoveDestroyed();
  // Room for that many callers with a few callbacks each, so callers new to a
  // running battle (pooled objects in their first use) allocate nothing.
  void Reserve(size_t callers);

 private:
  static constexpr size_t kCallbacksEach = 4;

  std::vector<Entry> entries_;
  std::vector<uint32_t> busy_;
  engine::FlatIndex<engine::InstanceId> index_;  // no node per new caller
  // Callback lists of dropped entries, kept with their room for new callers.
  std::vector<std::vector<PendingCallback>> spare_;
};

class ManageInvokeCommand {
 public:
  virtual ~ManageInvokeCommand() = default;
  virtual void DoCommand(InvokeTable& invokes) const = 0;
};

class AddCommand final : public ManageInvokeCommand {
 public:
  explicit AddCommand(PendingCallback a) : action(std::move(a)) {}
  void DoCommand(InvokeTable& invokes) const override;
  PendingCallback action;
};

class CancelAllCommand final : public ManageInvokeCommand {
 public:
  explicit CancelAllCommand(engine::Component* owner) : caller(owner) {}
  void DoCommand(InvokeTable& invokes) const override;
  engine::Handle<engine::Component> caller;
};

class CancelOneCommand final : public ManageInvokeCommand {
 public:
  CancelOneCommand(engine::Component* owner, Action method) : caller(owner), callback(std::move(method)) {}
  void DoCommand(InvokeTable& invokes) const override;
  engine::Handle<engine::Component> caller;
  Action callback;
};

class InvokeCallbackUtils : public engine::ComponentT<InvokeCallbackUtils>, public IInvoke {
 public:
  static inline InvokeCallbackUtils* Instance = nullptr;

  InvokeCallbackUtils() = default;
  // A copy is a new scheduler with nothing pending.
  InvokeCallbackUtils(const InvokeCallbackUtils&) = default;
  ~InvokeCallbackUtils() override;

  // The live scheduler, made on a kept object of the bound engine when there is none.
  static InvokeCallbackUtils& EnsureInstance();

  void Awake() override;
  void OnDestroy() override;
  // One scheduler frame: apply the queued requests, then advance every timer.
  void Update() override;

  using IInvoke::CancelInvoke;
  using IInvoke::Invoke;
  using IInvoke::InvokeRepeating;
  void CancelInvoke(engine::Component* caller) override;
  void CancelInvoke(engine::Component* caller, const Action& method) override;
  void Invoke(engine::Component* caller, const Action& method, float time) override;
  void InvokeRepeating(engine::Component* caller, const Action& method, float time, float repeatRate) override;

  // Pending callbacks of the caller (queued requests not yet applied are not counted).
  size_t PendingCount(engine::Component& caller);
  size_t CallerCount() { return run_.invokes.entries().size(); }
  // Room for that many callers and requests (set at battle set-up).
  void Reserve(size_t callers);

 private:
  using Command = std::variant<AddCommand, CancelAllCommand, CancelOneCommand>;
  static bool IsUsable(engine::Component* caller) { return caller && caller->IsAlive(); }

  // Runtime state: a copy starts without it.
  struct Run {
    InvokeTable invokes;
    std::vector<Command> commands;
    uint64_t releasedSeen = ~uint64_t{0};  // engine::ObjectTable::releaseCount() at the last pass
  };
  engine::FreshOnCopy<Run> run_;
};

// Hands out the scheduler as an IInvoke.
class InvokeProxy : public engine::ComponentT<InvokeProxy> {
 public:
  // The live scheduler; null when there is none.
  static IInvoke* Iinvoke() { return InvokeCallbackUtils::Instance; }
};

}  // namespace Invoke
