// What the foundation asks of parts of the game built after it: the server
// client, the region request, the screen stack and popups, the configuration
// rows and the player's settings. Each is a small interface that the later
// part implements and registers at start-up (ServiceHooks::regionClient =
// &client) and clears when it goes. Until one is registered the foundation
// does the least, as noted on each member. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The server's exception log, reached through the backup client ("data/exception/log").
class IExceptionLogClient {
 public:
  virtual ~IExceptionLogClient() = default;
  virtual void SendExceptionLog(const std::string& message) = 0;
};

// The region request: on success it has re-synced the clock through
// TimeManager::Setup before it calls back.
class IRegionClient {
 public:
  virtual ~IRegionClient() = default;
  virtual void RequestRegion(std::function<void(bool success)> onDone) = 0;
};

// The screen and popup stack and its counted loading overlay.
class IScreenStack {
 public:
  virtual ~IScreenStack() = default;
  virtual void ShowLoading(float alpha, float timeOut, bool isShowLoading, std::function<void()> callback) = 0;
  virtual void HideLoading(bool isForce) = 0;
  virtual bool IsSceneInAnyStack(std::string_view sceneName) const = 0;
  // What the scene loader asks around a load; a stack without cameras or a
  // cache of its own does nothing.
  virtual void DestroyInactiveScenes(const std::vector<std::string>& /*keep*/) {}
  virtual void ShowCamera() {}
  virtual void HideCamera() {}
};

// The self-closing notice popup; the text is already localised.
class INoticePopup {
 public:
  virtual ~INoticePopup() = default;
  virtual void ShowNotifyPopup(const std::string& text) = 0;
};

// The configuration tables whose rows carry localised display names.
enum class LocalizedTable { Archer, Barrack, Mage, Golem, ElfBarrack, EnemyNormal, EnemyHard, EnemyChallenge, Item, RuneItem };

class ILocalizedRows {
 public:
  virtual ~ILocalizedRows() = default;
  // The number of rows of the table, or -1 when the table is not loaded.
  virtual int RowCount(LocalizedTable table) const = 0;
  virtual void SetRowName(LocalizedTable table, int row, const std::string& name) = 0;
};

// The player's music and sound switches.
class ISoundSettings {
 public:
  virtual ~ISoundSettings() = default;
  virtual bool IsMusicOn() const = 0;
  virtual bool IsSoundOn() const = 0;
};

struct ServiceHooks {
  // None: formatting failures are only logged.
  static inline IExceptionLogClient* exceptionLog = nullptr;
  // None: a re-sync fails at once.
  static inline IRegionClient* regionClient = nullptr;
  // None: no overlay is shown, and no scene counts as stacked.
  static inline IScreenStack* screenStack = nullptr;
  // None: notices are logged instead.
  static inline INoticePopup* noticePopup = nullptr;
  // None: RefreshLocalize names nothing.
  static inline ILocalizedRows* localizedRows = nullptr;
  // None: music and sound count as on.
  static inline ISoundSettings* soundSettings = nullptr;

  static void Clear() {
    exceptionLog = nullptr;
    regionClient = nullptr;
    screenStack = nullptr;
    noticePopup = nullptr;
    localizedRows = nullptr;
    soundSettings = nullptr;
  }
};
