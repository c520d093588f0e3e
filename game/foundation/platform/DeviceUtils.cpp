/*
 * Writes device choices into the engine's application object, which is fetched anew on each call.
 * The native resolution is kept in static fields, so switching quality back and forth always
 * starts from the same size.
 */
#include "game/foundation/platform/DeviceUtils.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/platform/LockScene.h"
#include "game/foundation/Log.h"

namespace {
constexpr int kNeverSleep = -1;
}

void DeviceUtils::AutoSetupDevice() {
  engine::Application& app = GameEngine::Get().app();
  app.sleepTimeout = kNeverSleep;
  // Read once, not followed: without a LockScene instance it is false, so the scene must be awake
  // before this call for its setting to count.
  app.runInBackground = LockScene::Instance && LockScene::Instance->RunInBackground;
  app.vSyncCount = 0;
}

void DeviceUtils::SetUpBatterySave(bool isSaveBattery) {
  int rate = isSaveBattery ? 30 : 50;
  GameEngine::Get().app().targetFrameRate = rate;
  Log::Info("Set target frame rate to " + std::to_string(rate));
}

void DeviceUtils::SetUpQualityLevel(int quality) {
  engine::Application& app = GameEngine::Get().app();
  // The size must be saved before the first scaling. Later calls scale the saved 1920x1080 to
  // 1440x810 again, not the already reduced size.
  if (isFirstSetup) {
    isFirstSetup = false;
    nativeScreenWidth = app.screenWidth;
    nativeScreenHeight = app.screenHeight;
  }
  // The cast drops the fraction: 750 becomes 562, not 563.
  auto scaled = [](int size) { return static_cast<int>(static_cast<float>(size) * 0.75f); };
  switch (quality) {
    case 2:
      app.qualityLevel = 1;
      if (app.screenWidth != nativeScreenWidth || app.screenHeight != nativeScreenHeight) {
        app.screenWidth = nativeScreenWidth;
        app.screenHeight = nativeScreenHeight;
      }
      break;
    case 1:
    case 0:
      app.qualityLevel = quality == 1 ? 1 : 0;
      app.screenWidth = scaled(nativeScreenWidth);
      app.screenHeight = scaled(nativeScreenHeight);
      break;
    default:
      break;
  }
  ClearGarbage();
}

void DeviceUtils::ClearGarbage() { Log::Info("Manual run GC"); }

bool DeviceUtils::IsLowEndDevice() {
  Log::Info("RAM: " + std::to_string(GameEngine::Get().app().systemMemorySize));
  Log::Info("GPU: " + std::to_string(graphicsMemorySize));
  return graphicsMemorySize < 750;
}
