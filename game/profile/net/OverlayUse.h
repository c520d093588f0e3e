// One use of the screen stack's counted loading overlay, held by one request
// or one flow. It is given back once: by Hide, or by the overlay's own
// time-out, never both. So a reply that comes after its overlay gave up takes
// no use from an overlay shown for someone else since, and the flow can ask
// whether its overlay gave up before it acts on a late reply.
#pragma once

#include <memory>

class OverlayUse {
 public:
  // Shows the overlay (no fade, with its picture) for at most `timeOut`
  // seconds of real time. Without a screen stack the use holds nothing.
  static std::shared_ptr<OverlayUse> Show(float timeOut);

  // Gives the use back; nothing when it was given back already.
  void Hide();
  // Whether the overlay's time-out ended this use before Hide.
  bool TimedOut() const { return timedOut_; }

 private:
  bool held_ = false;
  bool timedOut_ = false;
};
