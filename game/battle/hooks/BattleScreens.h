// The screen stack as the battle uses it. Tests and tools may register their
// own; with none registered the battle goes through the live SSSceneManager,
// and without one it only logs what it would have opened, so a battle always
// ends even when a popup of a later subsystem is missing.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace Gameplay {

class IBattleScreens {
 public:
  virtual ~IBattleScreens() = default;
  virtual void PopUp(const std::string& scene, std::any data) = 0;
  virtual void Screen(const std::string& scene, std::any data) = 0;
  virtual void Close() = 0;
  virtual void Reset() = 0;  // reloads the current screen
  virtual void GoHome() = 0;
  virtual bool IsSceneInAnyStack(std::string_view scene) const = 0;
  virtual void ShowLoading() = 0;
  virtual void HideLoading(bool force) = 0;
  virtual void ShowNotice(const std::string& text) = 0;
  // A popup that stops the battle while it is up: `onActive` runs when it
  // becomes active, `onDeactive` when it is deactivated. Without an override
  // it opens as PopUp does and neither runs.
  virtual void PopUpWithCallbacks(const std::string& scene, std::any data, std::function<void()> onActive,
                                  std::function<void()> onDeactive) {
    (void)onActive;
    (void)onDeactive;
    PopUp(scene, std::move(data));
  }
  // The battle screen's and popups' extras; the defaults do the least.
  virtual bool IsShowLoading() const { return false; }
  // The stack's solid camera keeps or gives up the main-camera tag.
  virtual void SetTagCameraMainTutorial(bool /*isMain*/) {}
  virtual void HideCamera() {}
  // A yes/no question; without a stack it is never answered.
  virtual void Ask(const std::string& /*question*/, std::function<void(bool)> /*answer*/) {}
};

struct BattleScreens {
  static inline IBattleScreens* registered = nullptr;
  // The registered screens, else the live screen stack.
  static IBattleScreens& Get();
};

}  // namespace Gameplay
