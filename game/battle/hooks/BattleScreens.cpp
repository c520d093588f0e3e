/*
 * Forwards the battle's screen requests to the live SSSceneManager, looked up afresh on each call
 * because it may not exist. Requests that open, reload or go home pass through Stack, which logs a
 * warning when there is no manager; closing, hiding and loading calls then do nothing silently,
 * and queries answer false. Notices and questions go through PopUpUtils instead.
 */
#include "game/battle/hooks/BattleScreens.h"

#include "engine/core/GameObject.h"
#include "game/foundation/Log.h"
#include "game/foundation/shell/PopUpUtils.h"
#include "game/foundation/shell/SSSceneManager.h"

namespace Gameplay {

namespace {

class LiveScreens final : public IBattleScreens {
 public:
  void PopUp(const std::string& scene, std::any data) override {
    if (auto* s = Stack(scene)) s->PopUp(scene, std::move(data));
  }
  void PopUpWithCallbacks(const std::string& scene, std::any data, std::function<void()> onActive,
                          std::function<void()> onDeactive) override {
    SSSceneManager* s = Stack(scene);
    if (!s) return;
    // The stack's callbacks receive a controller that the battle's plain functions do not take, so
    // these wrappers drop it. They also test for an empty std::function, since calling one throws.
    const auto active = [onActive = std::move(onActive)](SSController*) {
      if (onActive) onActive();
    };
    const auto deactive = [onDeactive = std::move(onDeactive)](SSController*) {
      if (onDeactive) onDeactive();
    };
    s->PopUp(scene, std::move(data), active, deactive);
  }
  void Screen(const std::string& scene, std::any data) override {
    if (auto* s = Stack(scene)) s->Screen(scene, std::move(data));
  }
  void Close() override {
    if (auto* s = SSSceneManager::Instance()) s->Close(false);
  }
  void Reset() override {
    // The text passed to Stack here is only a label for the warning, not a scene to open.
    if (auto* s = Stack("reload")) s->Reset();
  }
  void GoHome() override {
    if (auto* s = Stack("WorldMap")) s->GoHome();
  }
  bool IsSceneInAnyStack(std::string_view scene) const override {
    auto* s = SSSceneManager::Instance();
    return s && s->IsSceneInAnyStack(scene);
  }
  void ShowLoading() override {
    if (auto* s = SSSceneManager::Instance()) s->ShowLoading(0, 0, true);
  }
  void HideLoading(bool force) override {
    if (auto* s = SSSceneManager::Instance()) s->HideLoading(force);
  }
  void ShowNotice(const std::string& text) override { PopUpUtils::ShowNotifyPopup(text); }
  bool IsShowLoading() const override {
    auto* s = SSSceneManager::Instance();
    return s && s->IsShowLoading();
  }
  void SetTagCameraMainTutorial(bool isMain) override {
    if (auto* s = SSSceneManager::Instance()) s->SetTagCameraMainTutorial(isMain);
  }
  void HideCamera() override {
    if (auto* s = SSSceneManager::Instance()) s->HideCamera();
  }
  void Ask(const std::string& question, std::function<void(bool)> answer) override {
    PopUpUtils::ShowRequirePopup(question, std::move(answer));
  }

 private:
  // Returns null after the warning, so each caller must test the result before using it.
  static SSSceneManager* Stack(const std::string& what) {
    SSSceneManager* s = SSSceneManager::Instance();
    if (!s) Log::Warning("[Battle] no screen stack; not opening " + what);
    return s;
  }
};

}  // namespace

IBattleScreens& BattleScreens::Get() {
  // Built on the first call and kept for the rest of the program. The registered pointer is read
  // on each call, so registering or clearing screens takes effect at the next Get.
  static LiveScreens live;
  return registered ? *registered : live;
}

}  // namespace Gameplay
