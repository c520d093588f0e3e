// Widget events (a button's click, a toggle's change, a scroll view's move):
// a list of listeners called in the order they were added.
//
// Listeners added while the event runs are first called by the next Invoke;
// listeners removed while it runs are not called any more. A copy of an event
// has no listeners: a cloned widget is not wired to its original's code.
// Data-driven wiring (templates) goes through MessageBinding instead.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/core/Message.h"

namespace engine {

class GameObject;

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = int;

  UiEvent() = default;
  UiEvent(const UiEvent&) {}
  UiEvent& operator=(const UiEvent&) = delete;

  ListenerId AddListener(Listener listener) {
    entries_.push_back({nextId_, std::move(listener)});
    return nextId_++;
  }
  void RemoveListener(ListenerId id) {
    for (auto& e : entries_)
      if (e.id == id) Drop(e);
  }
  void RemoveAllListeners() {
    for (auto& e : entries_) Drop(e);
  }
  size_t listenerCount() const {
    size_t n = 0;
    for (const auto& e : entries_) n += e.listener ? 1 : 0;
    return n;
  }

  void Invoke(Args... args) {
    const size_t count = entries_.size();
    ++invoking_;
    try {
      for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        // Copy: the listener may remove itself while it runs.
        if (entries_[i].listener) Listener(entries_[i].listener)(args...);
      }
    } catch (...) {
      Finish();
      throw;
    }
    Finish();
  }

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
  };
  void Drop(Entry& e) {
    e.listener = nullptr;
    dirty_ = true;
    if (invoking_ == 0) Compact();
  }
  void Finish() {
    if (--invoking_ == 0 && dirty_) Compact();
  }
  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.listener; });
    dirty_ = false;
  }

  std::vector<Entry> entries_;
  ListenerId nextId_ = 1;
  int invoking_ = 0;
  bool dirty_ = false;
};

// Listeners set in data: message i goes to target object i (SendMessage to
// its components, no receiver required). Targets are template references,
// so a clone's binding points into the clone.
class MessageBinding {
 public:
  void Add(GameObject& target, std::string message);
  void Clear();
  size_t size() const { return targets_.size() < messages_.size() ? targets_.size() : messages_.size(); }
  // Sends every message whose target still lives.
  void Send(const MessageArg& arg = {}) const;
  void Visit(FieldVisitor& visitor, std::string_view targetsField, std::string_view messagesField);

 private:
  std::vector<Handle<GameObject>> targets_;
  std::vector<std::string> messages_;
};

}  // namespace engine
