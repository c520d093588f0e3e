// The screen and popup stack. Every screen and popup is a scene of the same
// name whose one root object (named like the scene) carries SSRoot and an
// SSController. The manager opens, stacks, hides, caches and destroys them by
// name:
//   - screen stacks, one per bottom screen: Screen(name) switches to the stack
//     whose bottom is name (making it), AddScreen pushes onto the current one;
//   - one popup stack above every screen: PopUp pushes, Close closes the top
//     popup, else the top screen of the current stack;
//   - a busy flag: each open and close waits (frame by frame) until no other
//     runs, so one transition plays at a time;
//   - a registry of loaded scene roots by name: a closed scene may stay
//     loaded, inactive, and is re-activated instead of loaded again.
// Registered roots hang under the manager's object, kept across scene loads,
// so screens survive the loads that replace everything else.
//
// Under the stacks (the second half of this class, SSSceneManagerLayers.cpp):
// camera depths and canvas sorting orders per layer, the shields behind
// popups, the transparent shield that blocks touches during transitions, and
// the counted loading overlay with its optional time-out.
//
// Layers: screen 0, added screen c / 10 + 0.3 (c screens in the stack), menu
// 0.8, popup n + 1 (n popups open), overlay 9. A scene at layer L gets canvas
// orders round(10 L) + 1, + 2 ...; popup shield n has order 10 (n + 1), the
// empty shield 80, the top shield 90.
//
// Every step that ends a transition (OnShow, the empty shield, the busy flag)
// runs even when the scene went meanwhile, so a scene destroyed while it
// opens or closes never leaves the stack frozen with touches blocked.
// Main thread only.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/shell/SSController.h"
#include "game/foundation/ServiceHooks.h"

namespace engine {
class Camera;
class Engine;
class Image;
}  // namespace engine

class LoadingScene;

class SSSceneManager : public engine::ComponentT<SSSceneManager>, public IScreenStack {
 public:
  using Stack = std::vector<std::string>;  // back = top
  using StackRef = std::shared_ptr<Stack>;

  static constexpr int DEPTH_DISTANCE = 10;
  static constexpr int SHIELD_TOP_INDEX = 9;
  static constexpr float SHIELD_FADE_TIME = 0.4f;

  bool canKeyBack = false;
  engine::Color m_DefaultShieldColor{0, 0, 0, 0.25f};
  engine::Color m_DefaultShieldColor0{0, 0, 0, 0};
  bool m_IsLoadAsync = false;
  bool m_ClearOnLoad = false;
  bool m_IsAllAdditive = true;
  std::vector<std::string> m_AdditiveSceneList;
  std::vector<std::string> m_ListNoColorShield;
  std::vector<std::string> m_ListNotOnKeyBack;
  std::vector<std::string> m_ListNoTargetRaycast;

  SSSceneManager() = default;
  // A copy keeps the settings; it is a new, empty manager.
  SSSceneManager(const SSSceneManager& other);
  ~SSSceneManager() override;

  static SSSceneManager* Instance() { return m_Instance; }

  // Creation step: becomes Instance, builds the cameras and the "Scenes" and
  // "Shields" holders, keeps its object across loads, then loads the
  // overlay scene "LoadingScene" and opens the first screen.
  void Awake() override;
  void OnDestroy() override;
  // The back key.
  void Update() override;

  // ---- opening and closing (each waits for the busy flag) ----
  virtual void Screen(const std::string& sceneName, std::any data = {}, SSCallBackDelegate onActive = {},
                      SSCallBackDelegate onDeactive = {});
  // Closes every popup, destroys the current stack and opens its bottom again.
  virtual void Reset(std::any data = {}, SSCallBackDelegate onActive = {}, SSCallBackDelegate onDeactive = {});
  virtual void AddScreen(const std::string& sceneName, std::any data = {}, SSCallBackDelegate onActive = {},
                         SSCallBackDelegate onDeactive = {});
  virtual void PopUp(const std::string& sceneName, std::any data = {}, SSCallBackDelegate onActive = {},
                     SSCallBackDelegate onDeactive = {});
  // Loads a menu scene beside the screens (no stack; does not wait).
  virtual void LoadMenu(const std::string& sceneName, std::any data = {}, SSCallBackDelegate onActive = {},
                        SSCallBackDelegate onDeactive = {});
  // Closes the top popup, else the top screen of the current stack; with one
  // screen and no popup only the callback runs.
  virtual void Close(bool immediate = false, NoParamCallback callback = {});
  // Closes that popup wherever it is in the popup stack: the top one as Close
  // does; one below leaves at once and those above it move down a level.
  // Nothing when it is not stacked.
  void ClosePopUpScene(const std::string& sceneName, bool immediate = false);
  // Back to "WorldMap": unloads every inactive scene and resets the time scale (does not wait).
  virtual void GoHome();
  virtual void CreateLoadingsThenLoadFirstScene();
  virtual void OnFirstSceneLoad();
  virtual void ShowHomeShield(const std::string& /*sceneName*/) {}
  virtual void HideHomeShield(const std::string& /*sceneName*/) {}

  // ---- queries ----
  // In the current screen stack or the popup stack (other stacks are not searched).
  bool IsSceneInAnyStack(std::string_view sceneName) const override;
  // Registered and active in the hierarchy.
  bool IsSceneActive(std::string_view sceneName) const;
  // The first controller on the registered root or below it (inactive included).
  SSController* GetController(std::string_view sceneName) const;
  engine::GameObject* GetRoot(std::string_view sceneName) const;
  bool IsBusy() const { return m_IsBusy; }
  const Stack& StackPopUp() const { return m_StackPopUp; }
  const Stack& CurrentStack() const { return *m_CurrentStackScreen; }
  // The bottom of the current stack, or of the given one; empty when empty.
  std::string StackScreenBottom() const { return StackScreenBottom(*m_CurrentStackScreen); }
  static std::string StackScreenBottom(const Stack& stack) { return stack.empty() ? std::string() : stack.front(); }

  // ---- unloading ----
  void DestroyScenesFrom(const std::string& sceneName);
  void DestroyInactiveScenes(const std::vector<std::string>& keep);
  void DestroyScene(const std::string& sceneName);
  void DestroyScene(engine::GameObject& root);
  // Closes every popup at once.
  void CloseAllPopUp();
  // Closes every screen above the current stack's bottom.
  void BackToScreen();
  // Loads, registers and deactivates a scene.
  void PreLoadScene(const std::string& sceneName);
  void SetCanKeyBack(bool value) { canKeyBack = value; }
  void ShowMenu();
  void HideMenu();

  // ---- layering (SSSceneManagerLayers.cpp) ----
  void SetCameras(engine::GameObject* root, float layer);
  void SetCameras(std::string_view sceneName, float layer) { SetCameras(GetRoot(sceneName), layer); }
  void SetCanvases(engine::GameObject* root, float layer);
  void SetCanvases(std::string_view sceneName, float layer) { SetCanvases(GetRoot(sceneName), layer); }
  void SetPosition(engine::GameObject* root, int depth);
  void SetPosition(std::string_view sceneName, int depth) { SetPosition(GetRoot(sceneName), depth); }
  // round(10 x layer), halves to even: the base of a layer's orders and depths.
  static int LayerBase(float layer);

  // ---- shields ----
  void ShieldOn(int index, bool isColor, bool isTargetRaycast = true);
  void ShieldOn(int index, engine::Color color, bool isTargetRaycast = true);
  // Switches off the shield above the open popups.
  void ShieldOff();
  bool IsShieldActive(int index) const;
  void ShieldTopOn(float alpha);
  void ShieldTopOff();
  void ShowEmptyShield();
  void HideEmptyShield();
  void SetShieldAnimation(engine::GameObject& shield, bool isFadeIn, float seconds,
                          std::function<void()> callback = {});
  void SetShieldColor(engine::GameObject& shield, engine::Color color, bool isTargetRaycast = true);
  engine::GameObject& CreateShield(int index);
  engine::GameObject* GetShield(int index) const;
  engine::GameObject* ShieldEmpty() const { return m_ShieldEmpty.Get(); }
  engine::GameObject* ShieldTop() const { return m_ShieldTop.Get(); }
  int ShieldEmptyCount() const { return m_ShieldEmptyCount; }

  // ---- loading overlay ----
  // One more use: back key off, top shield on (fading in when alpha > 0), the
  // overlay on. A time-out above 0 ends one use after that many real seconds
  // (a paused game included) and then runs the callback.
  void ShowLoading(float alpha = 0, float timeOut = 0, bool isShowLoading = true,
                   std::function<void()> callback = {}) override;
  // One use less (all of them when forced): back key on; at 0 uses the
  // overlay and its shield go. Any running time-out is cancelled.
  void HideLoading(bool isForce = false) override;
  bool IsShowLoading() const;
  void CreateLoadingTop(engine::GameObject& root);
  int LoadingCount() const { return m_LoadingCount; }
  engine::GameObject* LoadingTop() const { return m_LoadingTop.Get(); }

  // ---- cameras ----
  engine::Camera* GetSolidCamera() const;
  engine::Camera* GetEffectCamera() const;
  void ShowCamera();
  void HideCamera();
  void ShowEffectCamera();
  void HideEffectCamera();
  void SetTagCameraMainTutorial(bool isMain);
  // Loads the blank scene alone, then runs the callback.
  void Clear(NoParamCallback callback);

  // Registers what the manager needs unless the game or its data provides it:
  // the blank scene "SSEmpty", the overlay scene "LoadingScene" and the
  // templates "uGUIShield", "SolidCamera" and "EffectCamera".
  static void RegisterShellAssets(engine::Engine& engine);

 protected:
  // The scene names that load added to the loaded ones.
  bool IsAdditive(std::string_view sceneName) const;

 private:
  using Action = std::function<void()>;

  engine::Routine WaitForBusy();
  engine::Routine IEScreen(std::string name, std::any data, SSCallBackDelegate onActive, SSCallBackDelegate onDeactive,
                           bool waitBusy);
  engine::Routine IEAddScreen(std::string name, std::any data, SSCallBackDelegate onActive,
                              SSCallBackDelegate onDeactive);
  engine::Routine IEPopUp(std::string name, std::any data, SSCallBackDelegate onActive, SSCallBackDelegate onDeactive);
  engine::Routine IELoadMenu(std::string name, SSCallBackDelegate onActive, SSCallBackDelegate onDeactive);
  engine::Routine IEClose(bool immediate, NoParamCallback callback);
  engine::Routine IEClosePopUpScene(std::string name, bool immediate);
  void CloseCoveredPopUp(size_t index);
  engine::Routine IEBackScreen();
  engine::Routine CmOpen(std::string name, float layer, std::any data, bool immediate, Action endAction,
                         Action loadedAction, SSCallBackDelegate onActive, SSCallBackDelegate onDeactive);
  engine::Routine CmClose(std::string name, bool immediate, Action endAction, bool keep);
  // Plays a transition and returns when it is over (at once when the scene is gone).
  engine::Routine IEPlayAnimation(std::string name, AnimType kind);
  engine::Routine IEHideBack(std::string covered);
  engine::Routine IELoadingTimeOut(CallbackData data);

  bool CanOpenScreen(const std::string& name);
  void StackScreen(const std::string& name);
  void HideAll(const StackRef& stack);
  void CloseAny(bool immediate, NoParamCallback callback);
  void ClosePopUp(bool immediate, NoParamCallback callback);
  void CloseScreen(bool immediate, NoParamCallback callback);
  void OpenPopUp(const std::string& name, std::any data, SSCallBackDelegate onActive, SSCallBackDelegate onDeactive);
  void DestroyOrCache(const std::string& name);
  void ActiveAScene(const std::string& name);
  void DeactiveAScene(const std::string& name);
  void RegisterRoot(const std::string& name, engine::GameObject& root);
  void StoreCallbacks(const std::string& name, SSCallBackDelegate onActive, SSCallBackDelegate onDeactive);
  void MoveMotionOutOfView(engine::GameObject& root);
  void Guard(const char* what, const std::string& name, const Action& action);
  void StartRoutine(engine::Routine routine);
  bool IsInScreenStack(const std::string& name) const;
  static bool Contains(const std::vector<std::string>& list, std::string_view name);
  engine::Image* ShieldPicture(engine::GameObject& shield);
  engine::GameObject& CreateCamera(const char* templatePath);

  static inline SSSceneManager* m_Instance = nullptr;

  Stack m_StackPopUp;
  StackRef m_CurrentStackScreen = std::make_shared<Stack>();
  std::vector<engine::Handle<engine::GameObject>> m_ListShield;
  // Roots by scene name; an entry whose root died counts as absent.
  std::map<std::string, engine::Handle<engine::GameObject>, std::less<>> m_DictAllScene;
  std::map<std::string, StackRef, std::less<>> m_DictScreen;
  engine::Handle<engine::GameObject> m_Scenes;
  engine::Handle<engine::GameObject> m_Shields;
  engine::Handle<engine::GameObject> m_Menu;
  engine::Handle<engine::GameObject> m_ShieldTop;
  engine::Handle<engine::GameObject> m_ShieldEmpty;
  engine::Handle<engine::GameObject> m_LoadingTop;
  engine::Handle<LoadingScene> m_LoadingScene;
  engine::Handle<engine::GameObject> m_SolidCamera;
  engine::Handle<engine::GameObject> m_EffectCamera;
  int m_LoadingCount = 0;
  int m_ShieldEmptyCount = 0;
  bool m_IsBusy = false;
  bool m_CanClose = false;
  std::map<engine::InstanceId, engine::Handle<engine::Image>> ShieldImage;
  engine::RoutineId loadingRoutine = 0;
};
