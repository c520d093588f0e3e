// A unit's multicast event. Same contract as the foundation's
// MulticastDelegate (call order = add order; an invocation sees the list as it
// stood when it began, even when it re-enters), but adding and removing reuse
// one vector instead of copying the list, because effects subscribe and
// unsubscribe on every arrival and expiry.
//
// A copy starts empty: a cloned unit wires its own handlers.
#pragma once

#include <cstdint>
#include <vector>

#include "game/foundation/events/Delegate.h"

template <class... Args>
class UnitEvent {
 public:
  using Listener = Delegate<Args...>;

  UnitEvent() = default;
  UnitEvent(const UnitEvent&) {}
  UnitEvent& operator=(const UnitEvent&) { return *this; }

  // Appends; a listener added twice is called twice. A missing one is ignored.
  void Add(Listener listener) {
    if (!listener) return;
    // Room for a few at the first one: the skills and effects of a pooled unit's
    // first life then subscribe without growing the list.
    if (entries_.capacity() == 0) entries_.reserve(kFirstRoom);
    entries_.push_back({std::move(listener), ++clock_, kLive});
  }
  // Removes the last live listener equal to this one; nothing when there is none.
  void Remove(const Listener& listener) {
    for (size_t i = entries_.size(); i-- > 0;) {
      Entry& e = entries_[i];
      if (e.removed != kLive || !(e.listener == listener)) continue;
      Retire(i);
      return;
    }
  }
  template <class T, class C, class R>
  void Add(T* target, R (C::*method)(Args...)) { Add(Listener(target, method)); }
  template <class T, class C, class R>
  void Remove(T* target, R (C::*method)(Args...)) { Remove(Listener(target, method)); }

  void Invoke(Args... args) {
    const uint64_t stamp = ++clock_;
    const size_t count = entries_.size();  // later additions are past this
    Depth depth(*this);
    for (size_t i = 0; i < count; ++i) {
      if (entries_[i].added > stamp || entries_[i].removed < stamp) continue;
      if (entries_[i].listener.IsTargetDestroyed()) {
        LogDroppedListener(entries_[i].listener.key().method.name());
        Retire(i);
        continue;
      }
      // A copy: the call may add listeners and move the vector.
      const Listener listener = entries_[i].listener;
      listener(args...);
    }
  }

  void Clear() {
    for (size_t i = entries_.size(); i-- > 0;) Retire(i);
  }
  size_t Count() const {
    size_t n = 0;
    for (const Entry& e : entries_) n += e.removed == kLive ? 1 : 0;
    return n;
  }
  bool IsEmpty() const { return Count() == 0; }
  // Room for this many listeners, so steady subscribing never allocates.
  void Reserve(size_t count) { entries_.reserve(count); }

 private:
  static constexpr uint64_t kLive = UINT64_MAX;
  static constexpr size_t kFirstRoom = 8;
  struct Entry {
    Listener listener;
    uint64_t added;
    uint64_t removed;
  };
  struct Depth {
    explicit Depth(UnitEvent& e) : event(e) { ++event.depth_; }
    ~Depth() {
      if (--event.depth_ == 0 && event.retired_) event.Compact();
    }
    UnitEvent& event;
  };

  // During an invocation the entry stays in place, marked, so indices hold.
  void Retire(size_t i) {
    if (depth_ == 0) {
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
    if (entries_[i].removed != kLive) return;
    entries_[i].removed = ++clock_;
    retired_ = true;
  }
  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.removed != kLive; });
    retired_ = false;
  }

  std::vector<Entry> entries_;
  uint64_t clock_ = 0;
  int depth_ = 0;
  bool retired_ = false;
};
