/*
 * Keeps one stack of screens per main screen and a single stack of popups, and opens and closes
 * their scenes in coroutines. Most public calls start a routine that waits for m_IsBusy, changes
 * the stacks and hands over to CmOpen or CmClose, which run the controller's hooks, play the
 * transition and release the flag. A path that ends earlier has to release the flag itself, or
 * later requests wait forever. m_DictAllScene maps a name to its loaded root, which lets a cached
 * scene be shown again without a load.
 */
#include "game/foundation/shell/SSSceneManager.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GuardedCall.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Log.h"
#include "game/foundation/shell/SSApplication.h"
#include "game/foundation/shell/SSMotion.h"
#include "game/foundation/SoundManager.h"

namespace {

constexpr const char* kWorldMap = "WorldMap";
constexpr const char* kEmptyScene = "SSEmpty";

// The first transition component that is active and enabled, root first.
SSMotion* FindMotion(engine::GameObject& root) {
  // An inactive root yields no motion, so a scene has to be active before its transition is looked
  // up.
  std::vector<SSMotion*> motions;
  root.GetComponentsInChildren<SSMotion>(motions, false);
  for (SSMotion* motion : motions)
    if (motion->enabled() && motion->gameObject().activeInHierarchy()) return motion;
  return nullptr;
}

void PlaceMotion(SSMotion& motion, engine::Vec2 position) {
  if (auto* rect = motion.GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(position);
}

// Starts the kind's transition and gives its duration.
float PlayKind(SSMotion& motion, AnimType kind) {
  // Gives 0 for NO_ANIM, a kind IEPlayAnimation deals with before it gets here.
  switch (kind) {
    case AnimType::SHOW:
      motion.PlayShow();
      return motion.TimeShow();
    case AnimType::SHOW_BACK:
      motion.PlayShowBack();
      return motion.TimeShowBack();
    case AnimType::HIDE:
      motion.PlayHide();
      return motion.TimeHide();
    case AnimType::HIDE_BACK:
      motion.PlayHideBack();
      return motion.TimeHideBack();
    default:
      return 0;
  }
}

}  // namespace

SSSceneManager::~SSSceneManager() {
  // Cleared only while they still point here: a newer manager's Awake may have replaced both.
  if (m_Instance == this) m_Instance = nullptr;
  if (ServiceHooks::screenStack == this) ServiceHooks::screenStack = nullptr;
}

// ---- creation ----

void SSSceneManager::Awake() {
  // Both pointers are set before any scene loads, because a waking SSRoot reports only while a
  // manager exists and a transition plays by itself when screenStack is null.
  m_Instance = this;
  ServiceHooks::screenStack = this;
  engine::Engine& e = engine();
  e.Service<engine::InputSystem>();
  e.Service<engine::EventSystem>();
  RegisterShellAssets(e);

  engine::GameObject& solid = CreateCamera("SolidCamera");
  solid.SetTag("MainCamera");
  run_.m_SolidCamera = &solid;
  run_.m_EffectCamera = &CreateCamera("EffectCamera");
  run_.m_Scenes = &e.CreateObject("Scenes", &gameObject());
  run_.m_Shields = &e.CreateObject("Shields", &gameObject());
  // The Scenes and Shields containers are children of this object, so the screens parented below
  // them stay with it when a scene loads alone.
  e.scenes().DontDestroyOnLoad(gameObject());
  Log::Info("[Root] Screen root ready with the cameras SolidCamera and EffectCamera");
  CreateLoadingsThenLoadFirstScene();
}

void SSSceneManager::OnDestroy() {
  if (m_Instance == this) m_Instance = nullptr;
  if (ServiceHooks::screenStack == this) ServiceHooks::screenStack = nullptr;
  // Pending load callbacks capture this manager. Forgetting the requests keeps them from being
  // called after it has gone.
  SSApplication::Clear();
}

void SSSceneManager::CreateLoadingsThenLoadFirstScene() {
  if (run_.m_LoadingTop) {
    OnFirstSceneLoad();
    return;
  }
  // The first screen is opened from the callback, so the overlay is in place before it. A failed
  // load calls back with null and the game starts without an overlay.
  SSApplication::LoadLevel("LoadingScene", m_IsLoadAsync, true, [this](engine::GameObject* root) {
    if (root) {
      CreateLoadingTop(*root);
      Log::Info("[Root] Loading overlay LoadingScene ready");
    } else {
      Log::Error("[Root] No loading overlay: the scene LoadingScene did not load");
    }
    OnFirstSceneLoad();
  });
}

void SSSceneManager::OnFirstSceneLoad() { Screen("MainMenu"); }

// ---- helpers ----

bool SSSceneManager::Contains(const std::vector<std::string>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// Also decides caching: a scene that is not additive is destroyed when it closes, whatever its
// controller's IsCache says.
bool SSSceneManager::IsAdditive(std::string_view sceneName) const {
  return m_IsAllAdditive || Contains(m_AdditiveSceneList, sceneName);
}

bool SSSceneManager::IsInScreenStack(const std::string& name) const {
  // The current stack is checked by itself because Reset can put one in place that m_DictScreen
  // does not hold.
  if (Contains(*run_.m_CurrentStackScreen, name)) return true;
  for (const auto& [key, stack] : run_.m_DictScreen)
    if (Contains(*stack, name)) return true;
  return false;
}

engine::GameObject* SSSceneManager::GetRoot(std::string_view sceneName) const {
  auto it = run_.m_DictAllScene.find(sceneName);
  return it == run_.m_DictAllScene.end() ? nullptr : it->second.Get();
}

SSController* SSSceneManager::GetController(std::string_view sceneName) const {
  engine::GameObject* root = GetRoot(sceneName);
  // Passing true includes inactive objects, so a hidden or cached scene still gives its
  // controller.
  return root ? root->GetComponentInChildren<SSController>(true) : nullptr;
}

bool SSSceneManager::IsSceneActive(std::string_view sceneName) const {
  engine::GameObject* root = GetRoot(sceneName);
  return root && root->activeInHierarchy();
}

// Searches the current screen stack and the popups only. Stacks hidden behind another main screen
// are searched by IsInScreenStack.
bool SSSceneManager::IsSceneInAnyStack(std::string_view sceneName) const {
  return Contains(*run_.m_CurrentStackScreen, sceneName) || Contains(run_.m_StackPopUp, sceneName);
}

// Hooks and callbacks run through here so that a failure in one is logged and the routine goes on
// to its later steps, above all to releasing m_IsBusy.
void SSSceneManager::Guard(const char* what, const std::string& name, const Action& action) {
  if (!action) return;
  engine::GuardedCall(
      [&](std::string_view failure) { Log::Exception(engine::GuardedFailureLine(what, name, failure)); }, action);
}

void SSSceneManager::StartRoutine(engine::Routine routine) { StartCoroutine(std::move(routine)); }

void SSSceneManager::RegisterRoot(const std::string& name, engine::GameObject& root) {
  run_.m_DictAllScene[name] = &root;
  if (run_.m_Scenes) root.transform().SetParent(&run_.m_Scenes->transform(), false);
}

void SSSceneManager::StoreCallbacks(const std::string& name, SSCallBackDelegate onActive,
                                    SSCallBackDelegate onDeactive) {
  // Replaces both callbacks even when the new ones are empty, so a reopened cached scene does not
  // run those of an earlier opening.
  if (SSController* controller = GetController(name)) {
    controller->OnActive = std::move(onActive);
    controller->OnDeactive = std::move(onDeactive);
  }
}

void SSSceneManager::ActiveAScene(const std::string& name) {
  engine::GameObject* root = GetRoot(name);
  if (!root) return;
  if (SSController* controller = GetController(name); controller && controller->OnActive) {
    // Moved out before the call: it then runs once, and a new OnActive set from inside it is kept
    // for next time.
    SSCallBackDelegate callback = std::exchange(controller->OnActive, nullptr);
    Guard("OnActive", name, [&] { callback(controller); });
  }
  // Looked up again because the callback may have destroyed the scene.
  if (engine::GameObject* still = GetRoot(name)) still->SetActive(true);
}

void SSSceneManager::DeactiveAScene(const std::string& name) {
  engine::GameObject* root = GetRoot(name);
  if (!root) return;
  if (SSController* controller = GetController(name); controller && controller->OnDeactive) {
    // Same pattern as in ActiveAScene: the callback is taken out first, and the root is looked up
    // afresh afterwards.
    SSCallBackDelegate callback = std::exchange(controller->OnDeactive, nullptr);
    Guard("OnDeactive", name, [&] { callback(controller); });
  }
  if (engine::GameObject* still = GetRoot(name)) still->SetActive(false);
}

void SSSceneManager::MoveMotionOutOfView(engine::GameObject& root) {
  // Hides a newly loaded scene until its transition starts. IEPlayAnimation or the motion itself
  // brings it back to its place.
  if (SSMotion* motion = FindMotion(root)) PlaceMotion(*motion, {99999, 0});
}

// Serialises the stack's operations. Nothing suspends between seeing the flag clear and setting
// it, so of several waiting routines only one gets through; the others go on waiting.
engine::Routine SSSceneManager::WaitForBusy() {
  while (run_.m_IsBusy) co_await engine::WaitEndOfFrame();
  run_.m_IsBusy = true;
}

// ---- transitions ----

engine::Routine SSSceneManager::IEPlayAnimation(std::string name, AnimType kind) {
  engine::GameObject* root = GetRoot(name);
  if (!root) co_return;
  SSMotion* motion = FindMotion(*root);
  // No transition still means a move: the motion may be parked at x = 99999 and has to return to
  // zero to be seen.
  if (kind == AnimType::NO_ANIM) {
    if (motion) PlaceMotion(*motion, {0, 0});
    co_return;
  }
  if (!motion) co_return;
  // A handle and not the pointer, since the object can be destroyed during the frame waited below.
  engine::Handle<SSMotion> handle(motion);
  motion->Reset(kind);
  co_await engine::NextFrame();
  // The scene may have gone meanwhile: the caller's bookkeeping still runs.
  if (!handle) co_return;
  const float duration = PlayKind(*handle, kind);
  // Real seconds, so a screen opened at time scale 0 still finishes. The extra frame gives the
  // motion an Update past its duration, in which it reaches its end pose.
  co_await engine::WaitRealSeconds(duration);
  co_await engine::NextFrame();
}

// Expects the caller to have settled the stacks. loadedAction runs once the scene is active,
// before OnSet; endAction runs after OnShow. On a failed load neither runs. The strings, data and
// actions are taken by value because the routine outlives the call that started it.
engine::Routine SSSceneManager::CmOpen(std::string name, float layer, std::any data, bool immediate, Action endAction,
                                       Action loadedAction, SSCallBackDelegate onActive,
                                       SSCallBackDelegate onDeactive) {
  ShowEmptyShield();
  // A cached or preloaded scene skips the load and is only activated again.
  if (GetRoot(name)) {
    StoreCallbacks(name, std::move(onActive), std::move(onDeactive));
    ActiveAScene(name);
  } else {
    struct Load {
      bool done = false;
      engine::Handle<engine::GameObject> root;
    };
    // Shared with the callback, which may run after this routine is gone and must not write into
    // its frame.
    auto load = std::make_shared<Load>();
    SSApplication::LoadLevel(name, m_IsLoadAsync, IsAdditive(name), [load](engine::GameObject* root) {
      load->root = root;
      load->done = true;
    });
    auto loaded = [load] { return load->done; };
    // The callback may already have run inside LoadLevel, for instance for a refused name; then
    // there is nothing to wait for.
    if (!load->done) co_await engine::WaitUntil(loaded);
    engine::GameObject* root = load->root.Get();
    if (!root) {
      Log::Error("[Screen] Can't open " + name);
      // OpenPopUp stacks the popup and raises its shield before the load, so a failure has to undo
      // both. The name test leaves the popups alone when a screen or menu failed.
      if (!run_.m_StackPopUp.empty() && run_.m_StackPopUp.back() == name) {
        run_.m_StackPopUp.pop_back();
        ShieldOff();
      }
      // A screen that never came adds nothing to cover the home screen.
      if (run_.m_CurrentStackScreen->size() <= 1) HideHomeShield(name);
      HideEmptyShield();
      run_.m_IsBusy = false;
      co_return;
    }
    // Before activation, or the scene would be seen at its resting place until the transition
    // starts.
    MoveMotionOutOfView(*root);
    RegisterRoot(name, *root);
    // Needs RegisterRoot first, as the controller is found by name, and must precede ActiveAScene,
    // which runs OnActive.
    StoreCallbacks(name, std::move(onActive), std::move(onDeactive));
    ActiveAScene(name);
  }
  Guard("Loaded action", name, loadedAction);
  SetCameras(name, layer);
  SetCanvases(name, layer);
  SetPosition(name, 0);
  // The controller is fetched anew for each hook, because an earlier hook or the wait may have
  // removed the scene.
  if (SSController* controller = GetController(name)) Guard("OnSet", name, [&] { controller->OnSet(data); });

  co_await IEPlayAnimation(name, immediate ? AnimType::NO_ANIM : AnimType::SHOW);

  if (SSController* controller = GetController(name)) Guard("OnShow", name, [&] { controller->OnShow(); });
  HideEmptyShield();
  Guard("End action", name, endAction);
  // Released last, so an operation requested by OnShow or endAction starts only after this one has
  // ended.
  run_.m_IsBusy = false;
}

// With keep set the scene is only deactivated, and destroying it is left to the caller. A scene
// without a controller skips the closing steps, yet endAction still runs and the flag is released.
engine::Routine SSSceneManager::CmClose(std::string name, bool immediate, Action endAction, bool keep) {
  if (SSController* controller = GetController(name)) {
    ShowEmptyShield();
    Guard("OnHide", name, [&] { controller->OnHide(); });
    co_await IEPlayAnimation(name, immediate ? AnimType::NO_ANIM : AnimType::HIDE);
    // After the transition, since deactivating earlier would hide the scene while it still moves.
    DeactiveAScene(name);
    if (!keep) DestroyOrCache(name);
    HideEmptyShield();
  }
  Guard("End action", name, endAction);
  run_.m_IsBusy = false;
}

// ---- screens ----

void SSSceneManager::Screen(const std::string& sceneName, std::any data, SSCallBackDelegate onActive,
                            SSCallBackDelegate onDeactive) {
  StartRoutine(IEScreen(sceneName, std::move(data), std::move(onActive), std::move(onDeactive), true));
}

bool SSSceneManager::CanOpenScreen(const std::string& name) {
  // With [WorldMap, Shop] as the current stack, asking for WorldMap closes Shop instead of opening
  // anything, and asking for Shop is refused because it is not a main screen there.
  for (const auto& [key, stack] : run_.m_DictScreen) {
    const std::string bottom = StackScreenBottom(*stack);
    if (stack == run_.m_CurrentStackScreen && bottom == name) {
      if (stack->size() > 1) BackToScreen();
      return false;
    }
    if (bottom != name && Contains(*stack, name)) {
      Log::Warning("This screen was added to stack!");
      return false;
    }
  }
  return true;
}

void SSSceneManager::StackScreen(const std::string& name) {
  // Stacks are keyed by their bottom screen. One that was left with screens on it is taken up
  // again as it was; a new or emptied one starts with the name alone.
  StackRef& stack = run_.m_DictScreen[name];
  if (!stack) stack = std::make_shared<Stack>();
  run_.m_CurrentStackScreen = stack;
  if (stack->empty()) stack->push_back(name);
}

engine::Routine SSSceneManager::IEScreen(std::string name, std::any data, SSCallBackDelegate onActive,
                                         SSCallBackDelegate onDeactive, bool waitBusy) {
  if (waitBusy) co_await WaitForBusy();
  if (!CanOpenScreen(name)) {
    // Also lets the routine started by BackToScreen in CanOpenScreen take its turn.
    run_.m_IsBusy = false;
    co_return;
  }
  // Taken before StackScreen switches the current stack. HideAll needs that order too, as
  // DestroyScenesFrom refuses to touch the current stack.
  StackRef previous = run_.m_CurrentStackScreen;
  StackScreen(name);
  if (m_ClearOnLoad) HideAll(previous);

  auto cleared = std::make_shared<bool>(false);
  // Loading the blank scene alone clears out what was loaded before. The callback ignores its
  // argument, so a refused or failed load does not hold up the switch.
  SSApplication::LoadLevel(kEmptyScene, false, false, [cleared](engine::GameObject*) { *cleared = true; });
  auto isCleared = [cleared] { return *cleared; };
  if (!*cleared) co_await engine::WaitUntil(isCleared);

  const std::string top = run_.m_CurrentStackScreen->back();
  if (top == name) {
    HideHomeShield(name);
    Action hidePrevious;
    // Without m_ClearOnLoad the old screens stay up until the new one has been shown, since this
    // runs as the end action.
    if (!m_ClearOnLoad) hidePrevious = [this, previous] { HideAll(previous); };
    Log::Info("[Screen] Open screen " + name);
    co_await CmOpen(name, 0, std::move(data), true, std::move(hidePrevious), {}, std::move(onActive),
                    std::move(onDeactive));
    co_return;
  }
  // Back to a stack whose top is another screen: shown again as it was.
  if (!m_ClearOnLoad) HideAll(previous);
  // OnSet is not called here and data is unused, because the screen on top is not the one that was
  // asked for.
  ActiveAScene(top);
  if (SSController* controller = GetController(top)) Guard("OnShow", top, [&] { controller->OnShow(); });
  run_.m_IsBusy = false;
}

void SSSceneManager::HideAll(const StackRef& stack) {
  CloseAllPopUp();
  const std::string bottom = StackScreenBottom(*stack);
  bool destroy = false;
  if (!bottom.empty()) {
    SSController* controller = GetController(bottom);
    // Decided by the bottom screen for its whole stack, and read before anything is closed.
    destroy = !IsAdditive(bottom) || (controller && !controller->IsCache());
  }
  if (!stack->empty()) {
    if (run_.m_CurrentStackScreen->size() <= 1) HideHomeShield("");
    // Only the top screen is closed; those under it were deactivated when they were covered. keep
    // is true because the block below decides on destruction.
    StartRoutine(CmClose(stack->back(), true, {}, true));
  }
  if (destroy) {
    DestroyScenesFrom(bottom);
    stack->clear();
  }
}

void SSSceneManager::Reset(std::any data, SSCallBackDelegate onActive, SSCallBackDelegate onDeactive) {
  CloseAllPopUp();
  const std::string bottom = StackScreenBottom();
  // Holds the stack while it is emptied and m_CurrentStackScreen is replaced.
  StackRef stack = run_.m_CurrentStackScreen;
  while (!stack->empty()) {
    const std::string top = stack->back();
    stack->pop_back();
    DestroyScene(top);
  }
  // IEScreen takes this empty stack as the previous one. Were the old stack still current,
  // StackScreen would refill it and HideAll would close the very screen being opened.
  run_.m_CurrentStackScreen = std::make_shared<Stack>();
  if (!bottom.empty()) Screen(bottom, std::move(data), std::move(onActive), std::move(onDeactive));
}

void SSSceneManager::AddScreen(const std::string& sceneName, std::any data, SSCallBackDelegate onActive,
                               SSCallBackDelegate onDeactive) {
  StartRoutine(IEAddScreen(sceneName, std::move(data), std::move(onActive), std::move(onDeactive)));
}

engine::Routine SSSceneManager::IEAddScreen(std::string name, std::any data, SSCallBackDelegate onActive,
                                            SSCallBackDelegate onDeactive) {
  co_await WaitForBusy();
  // Covers hidden stacks as well, so a scene never sits in two stacks at once.
  if (IsInScreenStack(name)) {
    Log::Warning("This screen was added to stack!");
    run_.m_IsBusy = false;
    co_return;
  }
  if (run_.m_CurrentStackScreen->empty()) {
    Log::Warning("Main screen is not exist, can't add this screen above!");
    run_.m_IsBusy = false;
    co_return;
  }
  // One screen in the stack gives layer 0.4, two give 0.5. The value stays below the menu's 0.8
  // while the stack holds fewer than five screens; popups start at 1.
  const float layer = static_cast<float>(run_.m_CurrentStackScreen->size()) / 10.0f + 0.3f;
  const std::string covered = run_.m_CurrentStackScreen->back();
  if (name == kWorldMap)
    HideHomeShield(name);
  else
    ShowHomeShield(name);

  // Passed as the loaded action, so the covered screen moves away only when the new one is there
  // and stays visible if the load fails.
  Action hideCovered = [this, covered] { StartRoutine(IEHideBack(covered)); };
  // Passed as the end action: the name joins the stack after OnShow, and not at all if the scene
  // went away meanwhile.
  Action push = [this, name] {
    SSController* controller = GetController(name);
    if (!controller) {
      Log::Warning("[Screen] " + name + " went while it opened; it is not stacked");
      return;
    }
    controller->SetIsCache(true);
    run_.m_CurrentStackScreen->push_back(name);
  };
  co_await CmOpen(name, layer, std::move(data), false, std::move(push), std::move(hideCovered), std::move(onActive),
                  std::move(onDeactive));
}

engine::Routine SSSceneManager::IEHideBack(std::string covered) {
  // Runs beside the new screen's show transition and leaves m_IsBusy alone, since CmOpen holds it.
  co_await IEPlayAnimation(covered, AnimType::HIDE_BACK);
  DeactiveAScene(covered);
}

// ---- popups ----

void SSSceneManager::PopUp(const std::string& sceneName, std::any data, SSCallBackDelegate onActive,
                           SSCallBackDelegate onDeactive) {
  StartRoutine(IEPopUp(sceneName, std::move(data), std::move(onActive), std::move(onDeactive)));
}

engine::Routine SSSceneManager::IEPopUp(std::string name, std::any data, SSCallBackDelegate onActive,
                                        SSCallBackDelegate onDeactive) {
  co_await WaitForBusy();
  if (IsSceneActive(name)) {
    // The same popup is still up: the next Close runs at once, and this waits for it.
    run_.m_CanClose = true;
    while (IsSceneActive(name)) co_await engine::WaitEndOfFrame();
    // The CmClose that took the popup down released the flag, so it is taken again before the
    // popup reopens.
    run_.m_IsBusy = true;
  }
  OpenPopUp(name, std::move(data), std::move(onActive), std::move(onDeactive));
}

void SSSceneManager::OpenPopUp(const std::string& name, std::any data, SSCallBackDelegate onActive,
                               SSCallBackDelegate onDeactive) {
  // Still stacked though not active, for example while it is loading. A second entry would upset
  // the pairing of popups and shields.
  if (Contains(run_.m_StackPopUp, name)) {
    Log::Warning("This popup was added to stack!");
    run_.m_IsBusy = false;
    return;
  }
  // The number of open popups is the new one's index: the first gets shield 0 and layer 1, the
  // second shield 1 and layer 2.
  const int n = static_cast<int>(run_.m_StackPopUp.size());
  const bool hasBelow = (!run_.m_StackPopUp.empty() && GetController(run_.m_StackPopUp.back())) ||
                        (!run_.m_CurrentStackScreen->empty() && GetController(run_.m_CurrentStackScreen->back()));
  if (hasBelow)
    ShieldOn(n, !Contains(m_ListNoColorShield, name), !Contains(m_ListNoTargetRaycast, name));
  else
    ShieldOn(0, m_DefaultShieldColor, true);
  // Stacked before the load, so the back key and Close already see it as the top popup.
  run_.m_StackPopUp.push_back(name);
  StartRoutine(CmOpen(name, static_cast<float>(n + 1), std::move(data), false, {}, {}, std::move(onActive),
                      std::move(onDeactive)));
}

// ---- menus ----

void SSSceneManager::LoadMenu(const std::string& sceneName, std::any /*data*/, SSCallBackDelegate onActive,
                              SSCallBackDelegate onDeactive) {
  StartRoutine(IELoadMenu(sceneName, std::move(onActive), std::move(onDeactive)));
}

engine::Routine SSSceneManager::IELoadMenu(std::string name, SSCallBackDelegate onActive,
                                           SSCallBackDelegate onDeactive) {
  co_await engine::NextFrame();
  if (name == kWorldMap)
    HideHomeShield(name);
  else
    ShowHomeShield(name);
  // Runs as the loaded action, when the root is registered. The handle is what ShowMenu and
  // HideMenu switch, and DestroyScene empties it.
  Action remember = [this, name] { run_.m_Menu = GetRoot(name); };
  co_await CmOpen(name, 0.8f, {}, true, {}, std::move(remember), std::move(onActive), std::move(onDeactive));
}

void SSSceneManager::ShowMenu() {
  if (run_.m_Menu) run_.m_Menu->SetActive(true);
}

void SSSceneManager::HideMenu() {
  if (run_.m_Menu) run_.m_Menu->SetActive(false);
}

// ---- closing ----

void SSSceneManager::Close(bool immediate, NoParamCallback callback) {
  StartRoutine(IEClose(immediate, std::move(callback)));
}

engine::Routine SSSceneManager::IEClose(bool immediate, NoParamCallback callback) {
  // IEPopUp sets m_CanClose while it holds the flag and waits for its popup to go. Waiting for the
  // flag here would leave the two waiting on each other. The permission is good for one close.
  if (run_.m_CanClose)
    run_.m_CanClose = false;
  else
    co_await WaitForBusy();
  CloseAny(immediate, std::move(callback));
}

void SSSceneManager::ClosePopUpScene(const std::string& sceneName, bool immediate) {
  StartRoutine(IEClosePopUpScene(sceneName, immediate));
}

engine::Routine SSSceneManager::IEClosePopUpScene(std::string name, bool immediate) {
  if (run_.m_CanClose)
    run_.m_CanClose = false;
  else
    co_await WaitForBusy();
  auto it = std::find(run_.m_StackPopUp.begin(), run_.m_StackPopUp.end(), name);
  // The popup may have closed while this routine waited for its turn.
  if (it == run_.m_StackPopUp.end()) {
    run_.m_IsBusy = false;
    co_return;
  }
  // The top popup closes with its transition unless immediate is set; one covered by others goes
  // without any.
  if (it + 1 == run_.m_StackPopUp.end()) {
    ClosePopUp(immediate, {});
    co_return;
  }
  CloseCoveredPopUp(static_cast<size_t>(it - run_.m_StackPopUp.begin()));
}

void SSSceneManager::CloseCoveredPopUp(size_t index) {
  // A copy, because the erase below destroys the element.
  const std::string name = run_.m_StackPopUp[index];
  run_.m_StackPopUp.erase(run_.m_StackPopUp.begin() + static_cast<std::ptrdiff_t>(index));
  // Popup n sits on layer n + 1 over shield n: those above move down onto the
  // shields below them, and the top shield goes.
  for (size_t n = index; n < run_.m_StackPopUp.size(); ++n) {
    // With [A, B, C] and B closed, C moves from layer 3 to layer 2 and shield 1 takes on C's
    // raycast setting.
    const std::string& above = run_.m_StackPopUp[n];
    SetCameras(above, static_cast<float>(n + 1));
    SetCanvases(above, static_cast<float>(n + 1));
    if (engine::GameObject* shield = GetShield(static_cast<int>(n)))
      SetShieldColor(*shield, m_DefaultShieldColor, !Contains(m_ListNoTargetRaycast, above));
  }
  ShieldOff();
  StartRoutine(CmClose(name, true, {}, false));
}

// Expects the flag to be held. Popups go before screens, and the last screen is never closed: then
// only the callback runs and the flag is released here, as no CmClose follows.
void SSSceneManager::CloseAny(bool immediate, NoParamCallback callback) {
  if (!run_.m_StackPopUp.empty()) {
    ClosePopUp(immediate, std::move(callback));
  } else if (run_.m_CurrentStackScreen->size() > 1) {
    CloseScreen(immediate, std::move(callback));
  } else {
    if (callback && run_.m_CurrentStackScreen->size() == 1) Guard("Close callback", StackScreenBottom(), callback);
    run_.m_IsBusy = false;
  }
}

void SSSceneManager::ClosePopUp(bool immediate, NoParamCallback callback) {
  const std::string name = run_.m_StackPopUp.back();
  run_.m_StackPopUp.pop_back();
  // After the pop the size equals the closed popup's index, which is also its shield's: closing
  // the second of two fades shield 1.
  const int n = static_cast<int>(run_.m_StackPopUp.size());
  if (engine::GameObject* shield = GetShield(n)) SetShieldAnimation(*shield, false, SHIELD_FADE_TIME);
  // The shield goes before the callback, so the callback finds it already taken down. The flag is
  // still held then, and a Close requested there waits its turn.
  Action end = [this, callback = std::move(callback)] {
    ShieldOff();
    if (callback) callback();
  };
  StartRoutine(CmClose(name, immediate, std::move(end), false));
}

void SSSceneManager::CloseScreen(bool immediate, NoParamCallback callback) {
  const std::string closing = run_.m_CurrentStackScreen->back();
  run_.m_CurrentStackScreen->pop_back();
  // Valid because CloseAny comes here only with more than one screen stacked.
  const std::string next = run_.m_CurrentStackScreen->back();
  HideHomeShield("");
  StartRoutine(CmClose(closing, immediate, std::move(callback), false));
  // The covered screen was deactivated by IEHideBack and has to be active again for its motion to
  // be found. Both transitions then run side by side, and CmClose alone releases the flag.
  ActiveAScene(next);
  StartRoutine(IEPlayAnimation(next, immediate ? AnimType::NO_ANIM : AnimType::SHOW_BACK));
}

// Ends because ClosePopUp takes the name off the stack at once, though the closing itself goes on
// in routines.
void SSSceneManager::CloseAllPopUp() {
  while (!run_.m_StackPopUp.empty()) ClosePopUp(true, {});
}

void SSSceneManager::BackToScreen() { StartRoutine(IEBackScreen()); }

engine::Routine SSSceneManager::IEBackScreen() {
  co_await WaitForBusy();
  // With the popups gone, the CloseAny calls below reach the screens.
  CloseAllPopUp();
  // [A, B] slides B out. [A, B, C] drops C and B without transitions, so no screen in between
  // plays its way in.
  if (run_.m_CurrentStackScreen->size() == 2) {
    CloseAny(false, {});
    co_return;
  }
  while (run_.m_CurrentStackScreen->size() >= 2) CloseAny(true, {});
  // Nothing may have been left to close: the flag is not kept.
  run_.m_IsBusy = false;
}

// Kept only if the scene is additive and its controller, where there is one, still allows caching.
void SSSceneManager::DestroyOrCache(const std::string& name) {
  SSController* controller = GetController(name);
  if (!IsAdditive(name) || (controller && !controller->IsCache())) DestroyScene(name);
}

void SSSceneManager::GoHome() {
  if (!run_.m_CurrentStackScreen->empty() && run_.m_CurrentStackScreen->back() == kWorldMap) return;
  DestroyInactiveScenes({});
  engine().time().SetTimeScale(1);
  // Passing false skips WaitForBusy, so going home starts even while another operation holds the
  // flag. The time scale is reset first, in case the player left a paused or slowed game.
  StartRoutine(IEScreen(kWorldMap, {}, {}, {}, false));
}

// ---- unloading ----

void SSSceneManager::DestroyScene(const std::string& sceneName) {
  auto it = run_.m_DictAllScene.find(sceneName);
  if (it == run_.m_DictAllScene.end()) return;
  engine::GameObject* root = it->second.Get();
  // Erased first, so GetRoot stops finding the scene and a new load can register under the same
  // name. An entry whose root is already gone is simply dropped.
  run_.m_DictAllScene.erase(it);
  if (!root) return;
  if (run_.m_Menu == root) run_.m_Menu = nullptr;
  // Ends the load request as well; otherwise LoadLevel would refuse the name as already requested.
  SSApplication::OnUnloaded(*root);
  engine().Destroy(*root);
}

void SSSceneManager::DestroyScene(engine::GameObject& root) {
  for (const auto& [name, handle] : run_.m_DictAllScene) {
    if (handle.Get() != &root) continue;
    // The key is copied because the call erases this entry. That also ends the iterator's
    // validity, so the loop must return right after.
    const std::string key = name;
    DestroyScene(key);
    return;
  }
  SSApplication::OnUnloaded(root);
  engine().Destroy(root);
}

void SSSceneManager::DestroyScenesFrom(const std::string& sceneName) {
  if (!GetRoot(sceneName)) {
    Log::Warning("No exist scene to destroy: " + sceneName);
    return;
  }
  if (Contains(run_.m_StackPopUp, sceneName)) {
    Log::Warning("This pop up is active now: " + sceneName);
    return;
  }
  for (const auto& [key, stack] : run_.m_DictScreen) {
    if (!Contains(*stack, sceneName)) continue;
    if (stack == run_.m_CurrentStackScreen) {
      Log::Warning("Can't destroy this scene. It's in an active stack: " + sceneName);
      return;
    }
    // Takes the named screen and those stacked above it: in [A, B, C], B removes C and B and
    // leaves A.
    while (!stack->empty()) {
      const std::string top = stack->back();
      stack->pop_back();
      DestroyScene(top);
      if (top == sceneName) break;
    }
    break;
  }
  // Catches scenes that are in no screen stack, such as cached popups and preloaded ones. A
  // stacked scene is already gone by now.
  if (GetRoot(sceneName)) DestroyScene(sceneName);
}

void SSSceneManager::DestroyInactiveScenes(const std::vector<std::string>& keep) {
  // Whole stacks go first, from their bottom screen up. The current stack and open popups survive
  // because DestroyScenesFrom refuses them.
  for (const auto& [key, stack] : run_.m_DictScreen) {
    if (Contains(keep, key) || stack->empty()) continue;
    DestroyScenesFrom(StackScreenBottom(*stack));
  }
  // Names are collected first, since destroying a scene erases from the map. The second lookup
  // skips those an earlier pass already took.
  std::vector<std::string> names;
  for (const auto& [name, root] : run_.m_DictAllScene)
    if (root && !Contains(keep, name)) names.push_back(name);
  for (const std::string& name : names)
    if (GetRoot(name)) DestroyScenesFrom(name);
}

void SSSceneManager::PreLoadScene(const std::string& sceneName) {
  // Loads ahead without running controller hooks or touching a stack. A later open finds the root
  // and takes the cached path; after a failed load nothing is registered, and that open loads the
  // scene itself.
  if (GetRoot(sceneName)) return;
  SSApplication::LoadLevel(sceneName, m_IsLoadAsync, IsAdditive(sceneName),
                           [this, sceneName](engine::GameObject* root) {
                             if (!root) return;
                             RegisterRoot(sceneName, *root);
                             root->SetActive(false);
                           });
}

// ---- back key ----

void SSSceneManager::Update() {
  if (!canKeyBack) return;
  auto* input = engine().FindService<engine::InputSystem>();
  if (!input || !input->GetKeyDown(engine::kBackKey)) return;
  // The top popup is asked before the top screen, in the same order as CloseAny.
  std::string top;
  if (!run_.m_StackPopUp.empty())
    top = run_.m_StackPopUp.back();
  else if (!run_.m_CurrentStackScreen->empty())
    top = run_.m_CurrentStackScreen->back();
  SSController* controller = top.empty() ? nullptr : GetController(top);
  // Compared with the name of the controller's object, not with the name in the stack.
  if (controller && !Contains(m_ListNotOnKeyBack, controller->gameObject().name())) {
    if (controller->CanProcessBackKey())
      Guard("OnBackKeyPressed", top, [&] { controller->OnBackKeyPressed(); });
    else
      Close(false, {});
  }
  if (SoundManager::Instance) SoundManager::Instance->PlayUISound(SoundManager::UI_SOUND::POPUP_CLOSE);
}
