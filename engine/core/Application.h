// Application and device services: identity, links, quitting, reachability,
// device facts, screen, sleep, quality, vibration and toasts. Headless by
// default: links are recorded (and only opened when allowed), vibration and
// toasts are logged, reachability is a setting tests can change.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Logger;

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
 public:
  explicit Application(Logger& log) : log_(log) {}

  std::string identifier = "com.lanedefence.game";
  std::string version = "0.1.0";
  std::string deviceModel = "Desktop";
  std::string deviceName = "desktop";
  std::string deviceUniqueIdentifier = "desktop-0000";
  int systemMemorySize = 4096;  // MiB
  int screenWidth = 1280;
  int screenHeight = 720;
  float screenDpi = 96;
  int sleepTimeout = -2;  // -1 never sleep, -2 system setting
  int qualityLevel = 2;
  int vSyncCount = 1;
  int targetFrameRate = 60;
  bool runInBackground = false;
  NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  // Whether OpenURL hands links to the desktop's opener (off headless and in tests).
  bool launchUrls = false;

  // Only http and https links are accepted; they are passed to xdg-open as
  // one argument, without a shell. Every accepted link is recorded.
  bool OpenURL(std::string_view url);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  void Vibrate();
  void ShowToast(std::string_view text);
  int vibrations() const { return vibrations_; }
  const std::vector<std::string>& toasts() const { return toasts_; }

 private:
  Logger& log_;
  std::vector<std::string> openedUrls_;
  std::vector<std::string> toasts_;
  int vibrations_ = 0;
  bool quitRequested_ = false;
};

}  // namespace engine
