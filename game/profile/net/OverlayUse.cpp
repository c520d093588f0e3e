/*
 * Ties each shown overlay to one flag that Hide and the time-out callback both test and clear, so
 * whichever comes first ends the use.
 */
#include "game/profile/net/OverlayUse.h"

#include "game/foundation/ServiceHooks.h"

std::shared_ptr<OverlayUse> OverlayUse::Show(float timeOut) {
  auto use = std::make_shared<OverlayUse>();
  IScreenStack* stack = ServiceHooks::screenStack;
  if (!stack) return use;
  use->held_ = true;
  // Held weakly, so the stack's callback neither prolongs the use nor reaches a destroyed one.
  std::weak_ptr<OverlayUse> weak = use;
  stack->ShowLoading(0, timeOut, true, [weak] {
    if (auto timedOut = weak.lock(); timedOut && timedOut->held_) {
      timedOut->held_ = false;
      timedOut->timedOut_ = true;
    }
  });
  return use;
}

void OverlayUse::Hide() {
  if (!held_) return;
  held_ = false;
  if (IScreenStack* stack = ServiceHooks::screenStack) stack->HideLoading(false);
}
