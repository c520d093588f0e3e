// The build limits in force: the live LockScene's, else the defaults (tests
// and tools without a first scene).
#pragma once

#include "game/foundation/platform/LockScene.h"

inline const BuildConfiguration& BuildLimits() {
  static const BuildConfiguration defaults;
  return LockScene::Instance ? static_cast<const BuildConfiguration&>(*LockScene::Instance) : defaults;
}
