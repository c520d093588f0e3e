// Shared wait objects for the engine's resumable routines, one per distinct
// delay, so a battle does not make a new wait at every pause.
//
//   co_await Wait::WaitUtils::Wait(0.5f);          // 0.5 scaled seconds
//   co_await Wait::WaitUtils::WAIT_FOR_END_OF_FRAME;
#pragma once

#include <map>

#include "engine/core/Routine.h"

namespace Wait {

class WaitUtils {
 public:
  // Awaits the shared wait it holds, or the next frame when it holds none.
  class SharedWait {
   public:
    explicit SharedWait(const engine::WaitSeconds* wait) : wait_(wait) {}
    // The shared object; null for a delay of 0 or less.
    const engine::WaitSeconds* get() const { return wait_; }
    explicit operator bool() const { return wait_ != nullptr; }

    bool await_ready() const noexcept { return false; }
    void await_suspend(engine::Routine::handle_type h) const noexcept {
      if (wait_) wait_->await_suspend(h);
      else engine::NextFrame{}.await_suspend(h);
    }
    void await_resume() const noexcept {}

   private:
    const engine::WaitSeconds* wait_;
  };

  static inline const engine::WaitEndOfFrame WAIT_FOR_END_OF_FRAME{};

  // The shared wait of exactly that many scaled seconds, made on first
  // request; none for a delay of 0 or less. Main thread only.
  static SharedWait Wait(float delay);

 private:
  static inline std::map<float, engine::WaitSeconds> waitForSecondsDict;
};

}  // namespace Wait
