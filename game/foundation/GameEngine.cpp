/*
 * Aborts with a stderr message rather than return a reference through null.
 */
#include "game/foundation/GameEngine.h"

#include <cstdio>
#include <cstdlib>

engine::Engine& GameEngine::Get() {
  if (!bound_) {
    std::fputs("GameEngine::Get() called with no engine bound\n", stderr);
    std::abort();
  }
  return *bound_;
}
