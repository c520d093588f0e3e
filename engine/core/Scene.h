// Scenes: named sets of root objects, built by name from a registry of
// builders (there is no editor: a scene is C++ code or data a builder reads).
//
// Loading alone (Single) first destroys every object not kept across loads,
// running their disable and destroy hooks, and only then builds the new scene.
// Loading added (Additive) builds the new scene beside the loaded ones. A
// scene's objects wake (Awake, OnEnable) after its builder has returned, so a
// builder can create and configure objects freely. Asynchronous loads complete
// at the start of a later frame and then call the loaded callback.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;
class GameObject;

enum class LoadSceneMode { Single, Additive };

class Scene {
 public:
  Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
  ~Scene();
  Scene(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  // The scene of objects kept across loads.
  bool IsPersistent() const { return persistent_; }

  size_t rootCount() const { return roots_.size(); }
  GameObject& root(size_t index) const { return *roots_[index]; }
  void GetRootGameObjects(std::vector<GameObject*>& out) const;

 private:
  friend class SceneManager;
  friend class Engine;
  friend class Transform;
  friend class GameObject;

  std::string name_;
  int handle_;
  bool loaded_ = false;
  bool persistent_ = false;
  bool templates_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

// Creates the objects of a scene. Objects made with engine.CreateObject while
// it runs go into the scene being built.
using SceneBuilder = std::function<void(Engine& engine, Scene& scene)>;
using SceneLoaded = std::function<void(Scene& scene)>;

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;

  void Register(std::string name, SceneBuilder builder);
  bool IsRegistered(std::string_view name) const;

  // Loads now; returns the new scene, or null (logged) for an unknown name.
  Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  // Loads at the start of a later frame, then calls onLoaded. False (logged)
  // for an unknown name; the callback is then never called.
  bool LoadSceneAsync(std::string_view name, LoadSceneMode mode, SceneLoaded onLoaded = {});
  // Destroys an added scene and its objects (hooks run). False when not loaded.
  bool UnloadScene(std::string_view name);
  bool UnloadScene(Scene& scene);

  Scene* GetSceneByName(std::string_view name) const;
  // Where objects created without a parent go: the last scene loaded alone,
  // or the one set here.
  Scene& activeScene() const { return *active_; }
  void SetActiveScene(Scene& scene);
  size_t sceneCount() const { return scenes_.size(); }
  Scene& sceneAt(size_t index) const { return *scenes_[index]; }
  Scene& persistentScene() const { return *persistent_; }

  // Keeps a root object (or the root of the given object) across Single loads.
  void DontDestroyOnLoad(GameObject& object);

  // Active objects only, in every loaded scene, kept ones included.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;

 private:
  friend class Engine;
  friend class TemplateLibrary;
  struct PendingLoad {
    std::string name;
    LoadSceneMode mode;
    SceneLoaded onLoaded;
  };

  Scene& CreateScene(std::string name);
  Scene* Build(std::string_view name, LoadSceneMode mode);
  void DestroySceneObjects(Scene& scene);
  void RunPendingLoads();

  Engine& engine_;
  std::unordered_map<std::string, SceneBuilder> builders_;
  std::vector<std::unique_ptr<Scene>> scenes_;  // loaded scenes, persistent first
  std::unique_ptr<Scene> templates_;
  Scene* persistent_ = nullptr;
  Scene* active_ = nullptr;
  Scene* building_ = nullptr;
  std::vector<PendingLoad> pending_;
  int nextHandle_ = 1;
};

}  // namespace engine
