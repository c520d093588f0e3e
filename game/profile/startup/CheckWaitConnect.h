// The no-connection overlay of the tournament and daily-gift screens: shown
// while the device is offline, it polls every 0.2 s and, once the connection
// is back, hides, refreshes the daily counters when the clock is synced and
// calls back with the sync flag. Disabling the overlay stops the polling.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class CheckWaitConnect final : public engine::ComponentT<CheckWaitConnect> {
 public:
  static constexpr float kPollSeconds = 0.2f;

  std::function<void(bool synced)> callback;
  bool checkConnect = false;

  // Calls back true at once while online.
  void CheckConnect(std::function<void(bool synced)> onConnected);

 private:
  engine::Routine IEPollConnect();
};
