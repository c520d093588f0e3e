/*
 * Keeps the list of scenes, builds and unloads them, and searches their objects. Builders are
 * registered by name; a load creates an empty scene, lets the builder fill it and then activates
 * its roots, while async loads queue in pending_ until RunPendingLoads. The persistent scene
 * survives every load and takes the objects passed to DontDestroyOnLoad. Scenes that go are
 * emptied and then moved to the engine's graveyard.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/GuardedCall.h"

namespace engine {

Scene::~Scene() = default;

void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const {
  for (const auto& root : roots_)
    if (!root->IsDestroyQueued()) out.push_back(root.get());
}

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
  Scene& persistent = CreateScene("DontDestroyOnLoad");
  persistent.persistent_ = true;
  persistent.loaded_ = true;
  persistent_ = &persistent;
  // An unnamed scene is active from the start, so active_ is set before the first load.
  Scene& first = CreateScene("");
  first.loaded_ = true;
  active_ = &first;
  // Built directly, not through CreateScene, so it stays out of scenes_ and the searches and
  // unloads that walk that list do not reach it.
  templates_ = std::make_unique<Scene>("Templates", 0);
  templates_->templates_ = true;
}

SceneManager::~SceneManager() = default;

Scene& SceneManager::CreateScene(std::string name) {
  // Each scene has its own allocation, so references to it stay valid when scenes_ grows.
  scenes_.push_back(std::make_unique<Scene>(std::move(name), nextHandle_++));
  return *scenes_.back();
}

void SceneManager::Register(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneManager::IsRegistered(std::string_view name) const { return builders_.count(std::string(name)) > 0; }

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  if (!IsRegistered(name)) {
    engine_.log().Error("[Scene] no scene named \"" + std::string(name) + "\"");
    return nullptr;
  }
  return Build(name, mode);
}

bool SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode, SceneLoaded onLoaded) {
  // An unknown name fails at the call, and onLoaded is then never run.
  if (!IsRegistered(name)) {
    engine_.log().Error("[Scene] no scene named \"" + std::string(name) + "\"");
    return false;
  }
  pending_.push_back({std::string(name), mode, std::move(onLoaded)});
  return true;
}

void SceneManager::RunPendingLoads() {
  if (pending_.empty()) return;
  // The queue is taken out first: a load requested by a builder or callback joins the fresh
  // pending_ and waits for the next call.
  auto loads = std::move(pending_);
  pending_.clear();
  for (auto& load : loads) {
    Scene* scene = Build(load.name, load.mode);
    if (scene && load.onLoaded) {
      GuardedCall(engine_.log(), "Scene loaded", load.name, [&] { load.onLoaded(*scene); });
    }
  }
}

Scene* SceneManager::Build(std::string_view name, LoadSceneMode mode) {
  if (mode == LoadSceneMode::Single) {
    // Everything not kept goes first, hooks included, so the old scene's
    // clean-up cannot touch what the new one sets up.
    for (size_t i = scenes_.size(); i-- > 0;) {
      Scene& scene = *scenes_[i];
      if (scene.persistent_) continue;
      DestroySceneObjects(scene);
      scene.loaded_ = false;
      // Moving the pointer keeps the Scene object alive after the erase, for references still held
      // further up the stack.
      engine_.sceneGraveyard_.push_back(std::move(scenes_[i]));
      // The walk runs from the back, so erasing slot i leaves the slots still to visit in place.
      scenes_.erase(scenes_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  Scene& scene = CreateScene(std::string(name));
  // A builder may load another scene itself; the outer one is restored when that inner Build
  // returns.
  Scene* previousBuilding = building_;
  building_ = &scene;
  GuardedCall(engine_.log(), "Scene build", name, [&] { builders_.at(std::string(name))(engine_, scene); });
  building_ = previousBuilding;
  // Set whatever the guarded builder's outcome: one that fails part-way leaves a loaded scene with
  // the roots made so far.
  scene.loaded_ = true;
  if (mode == LoadSceneMode::Single || active_ == nullptr) active_ = &scene;
  // The size is reread each time because activation hooks may add roots.
  for (size_t i = 0; i < scene.roots_.size(); ++i) {
    GameObject& root = *scene.roots_[i];
    // Skips roots the builder switched off and those already active, whose hooks must not run
    // twice.
    if (root.activeSelf_ && !root.activeInHierarchy_) {
      engine_.SetActiveFlags(root, true);
      engine_.RunActivationHooks(root);
    }
  }
  return &scene;
}

// Relies on DestroyNow taking the root out of roots_. Roots added by hooks meanwhile are destroyed
// too.
void SceneManager::DestroySceneObjects(Scene& scene) {
  while (!scene.roots_.empty()) engine_.DestroyNow(*scene.roots_.back());
}

bool SceneManager::UnloadScene(std::string_view name) {
  Scene* scene = GetSceneByName(name);
  return scene ? UnloadScene(*scene) : false;
}

bool SceneManager::UnloadScene(Scene& scene) {
  if (scene.persistent_) return false;
  for (size_t i = 0; i < scenes_.size(); ++i) {
    if (scenes_[i].get() != &scene) continue;
    DestroySceneObjects(scene);
    scene.loaded_ = false;
    engine_.sceneGraveyard_.push_back(std::move(scenes_[i]));
    scenes_.erase(scenes_.begin() + static_cast<std::ptrdiff_t>(i));
    // The persistent scene stays in the list, so a size above 1 means another scene is left. From
    // persistent, A, B, unloading an active B makes A active; unloading A then creates an unnamed
    // scene.
    if (active_ == &scene) active_ = scenes_.size() > 1 ? scenes_.back().get() : &CreateScene("");
    if (!active_->loaded_) active_->loaded_ = true;
    return true;
  }
  return false;
}

// Scenes may share a name; the oldest wins. The persistent scene is skipped, so it cannot be
// unloaded by name.
Scene* SceneManager::GetSceneByName(std::string_view name) const {
  for (const auto& scene : scenes_)
    if (!scene->persistent_ && scene->name_ == name) return scene.get();
  return nullptr;
}

void SceneManager::SetActiveScene(Scene& scene) {
  if (scene.loaded_ && !scene.persistent_) active_ = &scene;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->parent_) root = root->parent_;
  if (root->scene_ == persistent_ || root->scene_ == templates_.get()) return;
  // The whole tree moves, not just the object, since a scene owns its roots and a root owns what
  // hangs below it.
  auto owned = engine_.Detach(*root);
  if (owned) engine_.AttachToScene(std::move(owned), *persistent_);
}

namespace {

GameObject* FindIn(GameObject& o, std::string_view name) {
  if (!o.activeInHierarchy()) return nullptr;
  // Parents are tested before children. An inactive object hides its subtree, but one queued for
  // destruction is passed over and its children are still searched.
  if (o.name() == name && !o.IsDestroyQueued()) return &o;
  for (size_t i = 0; i < o.childCount(); ++i)
    if (GameObject* f = FindIn(o.child(i), name)) return f;
  return nullptr;
}

void FindTagged(GameObject& o, std::string_view tag, std::vector<GameObject*>& out, bool firstOnly) {
  // With firstOnly, out must start empty, or nothing is searched.
  if (!o.activeInHierarchy() || (firstOnly && !out.empty())) return;
  if (o.CompareTag(tag) && !o.IsDestroyQueued()) out.push_back(&o);
  for (size_t i = 0; i < o.childCount(); ++i) FindTagged(o.child(i), tag, out, firstOnly);
}

}  // namespace

GameObject* SceneManager::Find(std::string_view name) const {
  // "A/B" names a path from a root object.
  size_t slash = name.find('/', name.starts_with('/') ? 1 : 0);
  // A leading slash is dropped: "/A/B" has its next slash at 2, so first is substr(1, 1) = "A" and
  // the rest is "B". "/A" has no further slash and is searched at any depth.
  std::string_view first = name.starts_with('/') ? name.substr(1, slash == std::string_view::npos ? slash : slash - 1)
                                                 : name.substr(0, slash);
  for (const auto& scene : scenes_) {
    for (const auto& root : scene->roots_) {
      if (slash == std::string_view::npos) {
        if (GameObject* f = FindIn(*root, first)) return f;
      } else if (root->name() == first && root->activeInHierarchy()) {
        GameObject* f = root->Find(name.substr(slash + 1));
        // Roots can share a name, so when the path fails below one the search goes on to the next.
        if (f && f->activeInHierarchy()) return f;
      }
    }
  }
  return nullptr;
}

GameObject* SceneManager::FindWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& scene : scenes_)
    for (const auto& root : scene->roots_) {
      FindTagged(*root, tag, out, true);
      if (!out.empty()) return out.front();
    }
  return nullptr;
}

// Appends to out without clearing it, and covers the persistent scene too.
void SceneManager::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  for (const auto& scene : scenes_)
    for (const auto& root : scene->roots_) FindTagged(*root, tag, out, false);
}

}  // namespace engine
