/*
 * Loads scenes by name and tells each caller when its scene's root is ready. LoadLevel files a
 * request in m_OnLoaded and starts the build; roots that wake during it are held back until
 * FinishBuild delivers them, matching root name to scene name. The request then stays as the mark
 * of a loaded scene until OnUnloaded removes it, so a name can be requested only once at a time.
 * SSRoot makes the reports from its Awake and OnDestroy.
 */
#include "game/foundation/shell/SSApplication.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "game/foundation/GameEngine.h"
#include "game/foundation/Log.h"
#include "game/foundation/shell/SSSceneManager.h"

namespace {

constexpr std::string_view kGamePlay = "GamePlay";

}  // namespace

// True from the request until the root is unloaded, so it covers scenes still loading.
bool SSApplication::IsRequested(std::string_view sceneName) { return m_OnLoaded.find(sceneName) != m_OnLoaded.end(); }

// Forgets all requests without running their callbacks.
void SSApplication::Clear() {
  m_OnLoaded.clear();
  building_.clear();
  heldReports_.clear();
}

void SSApplication::Fail(OnLoadedDelegate onLoaded) {
  if (onLoaded) onLoaded(nullptr);
}

// Returns false when nothing was started; the callback has then already run with null. On true the
// answer comes through FinishBuild, which for a synchronous load happens before this returns.
bool SSApplication::LoadLevel(std::string_view sceneName, bool isAsync, bool isAdditive, OnLoadedDelegate onLoaded) {
  const std::string name(sceneName);
  if (IsRequested(name)) {
    // The first request still owns the name; this one fails without loading.
    Log::Warning("Loaded this scene before. Please check again.");
    Fail(std::move(onLoaded));
    return false;
  }
  engine::Engine& engine = GameEngine::Get();
  if (!engine.scenes().IsRegistered(name)) {
    Log::Error("[Scene] No scene named " + name);
    Fail(std::move(onLoaded));
    return false;
  }
  // Filed before the load starts, so that the root's report finds it.
  m_OnLoaded[name] = Request{std::move(onLoaded), {}, false};
  SSSceneManager* manager = SSSceneManager::Instance();

  auto mode = engine::LoadSceneMode::Single;
  if (name == kGamePlay) {
    Log::Info("Load gameplay scene, destroy all inactive scenes");
    if (manager) {
      manager->DestroyInactiveScenes({});
      manager->HideCamera();
    }
    // Gameplay loads at once and in Single mode, whatever the caller asked for.
    isAsync = false;
  } else if (isAdditive || (manager && manager->IsSceneInAnyStack(kGamePlay))) {
    // With gameplay on a stack even a non-additive request is added, because Single mode would
    // replace the running game.
    mode = engine::LoadSceneMode::Additive;
  }

  if (!isAsync) {
    // Marks the name as being built, so OnLoaded holds the root's report until LoadScene has
    // returned and the whole scene is wired.
    building_.push_back(name);
    engine.scenes().LoadScene(name, mode);
    FinishBuild(name);
    return true;
  }
  engine.scenes().LoadSceneAsync(name, mode, [name](engine::Scene&) { FinishBuild(name); });
  building_.push_back(name);
  if (manager) manager->ShowCamera();
  return true;
}

void SSApplication::FinishBuild(const std::string& sceneName) {
  if (auto it = std::find(building_.begin(), building_.end(), sceneName); it != building_.end()) building_.erase(it);
  // Deliver the reports held while the scene woke, in the order they came.
  std::vector<engine::Handle<engine::GameObject>> reports;
  // Collected first and delivered afterwards, because a callback may load another scene and change
  // heldReports_. Reports whose object has died are dropped; those for other scenes stay.
  for (auto it = heldReports_.begin(); it != heldReports_.end();) {
    engine::GameObject* root = it->Get();
    if (!root || root->name() == sceneName) {
      if (root) reports.push_back(*it);
      it = heldReports_.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& report : reports)
    if (engine::GameObject* root = report.Get()) Deliver(*root);

  // Looked up only now, since the deliveries above may have changed the map.
  auto it = m_OnLoaded.find(sceneName);
  if (it == m_OnLoaded.end() || it->second.reported) return;
  // Built, but no root of that name reported: the waiting caller is told.
  Log::Error("[Scene] The scene " + sceneName + " has no root that reports itself");
  // Taken out before the entry is erased, so the callback can request the same name again.
  OnLoadedDelegate callback = std::move(it->second.callback);
  m_OnLoaded.erase(it);
  if (callback) callback(nullptr);
}

void SSApplication::OnLoaded(engine::GameObject& root) {
  if (std::find(building_.begin(), building_.end(), root.name()) != building_.end()) {
    heldReports_.emplace_back(&root);
    return;
  }
  Deliver(root);
}

// Ignores roots nobody requested. The entry is marked as reported before the callback runs, so
// FinishBuild does not take the scene for a failed one.
void SSApplication::Deliver(engine::GameObject& root) {
  auto it = m_OnLoaded.find(root.name());
  if (it == m_OnLoaded.end()) return;
  it->second.root = &root;
  it->second.reported = true;
  // A copy: the callback may load or unload scenes and so change the map.
  OnLoadedDelegate callback = it->second.callback;
  if (callback) callback(&root);
  if (auto* ssRoot = root.GetComponent<SSRoot>()) ssRoot->OnReported();
}

void SSApplication::OnUnloaded(engine::GameObject& root) {
  for (auto it = m_OnLoaded.begin(); it != m_OnLoaded.end();) {
    // Matched by object, not by name: if "A" was reopened and has a new root, the old root's late
    // destroy leaves the new entry alone.
    const bool mine = it->second.root == &root;
    // A request of that name whose own root went earlier ends too. One still
    // loading is a new request (the scene reopened before this root's deferred
    // destroy ran): it is not this root's to end.
    const bool stale = it->first == root.name() && it->second.reported && !it->second.root;
    it = (mine || stale) ? m_OnLoaded.erase(it) : std::next(it);
  }
}

// ---- roots ----

void SSRoot::Awake() {
  if (PreventLoadCallBack || !SSSceneManager::Instance()) return;
  for (const auto& handle : m_Cameras) {
    engine::Camera* camera = handle.Get();
    if (!camera) continue;
    // The original flags are kept by camera id before being replaced. Depth clears only the depth
    // buffer, so this camera draws over what earlier ones left.
    AllCameraClearFlags[camera->GetInstanceID()] = camera->clearFlags();
    camera->SetClearFlags(engine::CameraClearFlags::Depth);
  }
  SSApplication::OnLoaded(gameObject());
}

void SSRoot::OnDestroy() {
  if (!PreventLoadCallBack) SSApplication::OnUnloaded(gameObject());
}

void SSRootAutoDestroy::OnReported() {
  // Frees the name at once, since the destroy below is deferred; the scene can be requested again
  // straight away.
  if (SSSceneManager::Instance()) SSApplication::OnUnloaded(gameObject());
  engine().Destroy(gameObject());
}

// The newest instance wins: the old object is switched off first, because its destroy is deferred
// and both would otherwise be active for a while.
void SSEventSystemAutoDestroy::Awake() {
  if (instance && instance != this) {
    engine::GameObject& old = instance->gameObject();
    old.SetActive(false);
    engine().Destroy(old);
  }
  instance = this;
  engine().scenes().DontDestroyOnLoad(gameObject());
  engine().Service<engine::EventSystem>().SetEnabled(true);
}

void SSEventSystemAutoDestroy::OnDestroy() {
  // A replaced instance is destroyed after its successor took over, so it must not clear the
  // pointer.
  if (instance == this) instance = nullptr;
}
