// Device set-up: sleep, background running, frame rate, graphics quality and
// resolution, through the engine's application services.
#pragma once

class DeviceUtils {
 public:
  static inline bool isFirstSetup = true;
  static inline int nativeScreenWidth = 0;
  static inline int nativeScreenHeight = 0;
  // The graphics memory in MiB (the engine does not report it).
  static inline int graphicsMemorySize = 1024;

  // Screen never sleeps, background running follows LockScene, vertical sync off.
  static void AutoSetupDevice();
  // Target frame rate 30 when saving battery, else 50 (logged).
  static void SetUpBatterySave(bool isSaveBattery);
  // 2: quality level 1 at the native resolution; 1: level 1 at 75 %; 0:
  // level 0 at 75 %; any other value changes nothing. The first call
  // remembers the native resolution. Then ClearGarbage.
  static void SetUpQualityLevel(int quality);
  // Logs "Manual run GC" (nothing to collect here).
  static void ClearGarbage();
  // Logs the memory sizes; true when the graphics memory is below 750 MiB.
  static bool IsLowEndDevice();
  static int GetDevicePlatform() { return 0; }
  static void LockIOSDeviceOrientation() {}
};
