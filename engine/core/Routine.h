// Resumable routines on C++20 coroutines.
//
//   Routine IEEndGame() {
//     co_await WaitSeconds(2);      // scaled time; never ends while time scale is 0
//     co_await NextFrame();
//     auto ready = [state] { return state->done; };
//     co_await WaitUntil(ready);    // conditions are named first, see below
//     co_await OtherRoutine();      // runs the inner routine to its end
//   }
//   StartCoroutine(IEEndGame());    // owned by a component
//   engine.routines().Run(IEEndGame(), "battle");  // tagged, outlives objects
//
// GCC 12 destroys a capturing lambda written inside a co_await expression twice
// (a shared_ptr capture loses an owner). So WaitUntil and WaitWhile take only a
// named callable, and the build refuses any capturing lambda inside co_await
// (cmake/CoAwaitCheck.cpp): name it in a statement before the co_await.
//
// A started routine runs at once up to its first wait. Waiting routines resume
// in the frame's routine phase (after updates), end-of-frame waits in the
// end-of-frame phase. A routine stopped while it runs ends at its next wait.
// Frames are served from a per-thread free list, so starting routines in a
// running battle does not allocate once warmed up; PrewarmRoutineFrames fills
// the lists ahead of a busy stretch, for the first peak of routines too.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class Component;
class Logger;

// Puts up to `count` spare frames of every size up to `maxBytes` in this
// thread's free lists (those already there count).
void PrewarmRoutineFrames(size_t count, size_t maxBytes = 4096);
class Time;
struct RoutineEntry;
using RoutineId = uint64_t;

class Routine {
 public:
  struct promise_type;
  using handle_type = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(handle_type h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    Routine get_return_object() { return Routine(handle_type::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept;

    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size) noexcept;

    RoutineEntry* entry = nullptr;
    std::coroutine_handle<> continuation;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  bool IsValid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine inside another runs it to its end first.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(handle_type parent) noexcept;
  void await_resume() const noexcept {}

 private:
  friend class RoutineScheduler;
  explicit Routine(handle_type h) : handle_(h) {}
  handle_type Release() { return std::exchange(handle_, {}); }
  handle_type handle_;
};

// What a routine waits for. Each is used as `co_await X(...)`.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::handle_type h) const noexcept;
  void await_resume() const noexcept {}
};
struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::handle_type h) const noexcept;
  void await_resume() const noexcept {}
};
struct WaitSeconds {
  explicit WaitSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::handle_type h) const noexcept;
  void await_resume() const noexcept {}
};
struct WaitRealSeconds {
  explicit WaitRealSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::handle_type h) const noexcept;
  void await_resume() const noexcept {}
};
// Checked once per frame in the routine phase; true at once does not wait.
// The condition is a named callable (copied); a temporary is refused (see top).
struct WaitUntil {
  template <class F>
    requires std::is_invocable_r_v<bool, F&>
  explicit WaitUntil(F& c) : condition(c) {}
  template <class F>
    requires(!std::is_lvalue_reference_v<F>)
  WaitUntil(F&&) = delete;
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::handle_type h);
  void await_resume() const noexcept {}
};
struct WaitWhile {
  template <class F>
    requires std::is_invocable_r_v<bool, F&>
  explicit WaitWhile(F& c) : condition(c) {}
  template <class F>
    requires(!std::is_lvalue_reference_v<F>)
  WaitWhile(F&&) = delete;
  std::function<bool()> condition;
  bool await_ready() const { return !condition(); }
  void await_suspend(Routine::handle_type h);
  void await_resume() const noexcept {}
};

enum class RoutinePhase { Routines, EndOfFrame };

// Owns and resumes every running routine of one engine.
class RoutineScheduler {
 public:
  RoutineScheduler(const Time& time, Logger& log);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Starts a routine under a tag (may be empty); it outlives any object.
  RoutineId Run(Routine routine, std::string_view tag = {});
  // Starts a routine owned by a component (see Component::StartCoroutine).
  RoutineId RunOwned(Routine routine, Component& owner);

  bool IsRunning(RoutineId id) const;
  void Stop(RoutineId id);
  // Stops every routine started under the tag; returns how many.
  int KillRoutines(std::string_view tag);
  void StopAllOwnedBy(const Component& owner);
  void StopAll();
  size_t runningCount() const;
  // Makes room for that many routines running at once, so a busy moment of
  // the battle does not grow the scheduler's lists.
  void Reserve(size_t routines);

  // Resumes the routines whose wait is over. Called by the frame loop.
  void Resume(RoutinePhase phase);

 private:
  friend struct NextFrame;
  friend struct WaitEndOfFrame;
  friend struct WaitSeconds;
  friend struct WaitRealSeconds;
  friend struct WaitUntil;
  friend struct WaitWhile;
  friend class Routine;

  RoutineId Start(Routine routine, Component* owner, std::string_view tag);
  void Step(RoutineEntry& entry);
  bool IsDue(const RoutineEntry& entry, RoutinePhase phase) const;
  void Finish(RoutineEntry& entry);
  void RequestStop(RoutineEntry& entry);
  void Compact();
  class ResumeDepth;

  const Time& time_;
  Logger& log_;
  std::vector<std::unique_ptr<RoutineEntry>> pool_;
  std::vector<RoutineEntry*> free_;
  std::vector<RoutineEntry*> active_;
  RoutineId nextId_ = 1;
  bool needsCompact_ = false;
  int resumeDepth_ = 0;
};

}  // namespace engine
