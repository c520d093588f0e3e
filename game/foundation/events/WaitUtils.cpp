/*
 * Hands out pointers into a map keyed by the exact delay; map nodes stay put as it grows.
 */
#include "game/foundation/events/WaitUtils.h"

namespace Wait {

WaitUtils::SharedWait WaitUtils::Wait(float delay) {
  // The negated test also turns away NaN, which would break the map's key ordering.
  if (!(delay > 0)) return SharedWait(nullptr);
  auto it = waitForSecondsDict.find(delay);
  if (it == waitForSecondsDict.end()) it = waitForSecondsDict.emplace(delay, engine::WaitSeconds(delay)).first;
  return SharedWait(&it->second);
}

}  // namespace Wait
