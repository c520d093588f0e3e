// The engine instance: owns time, log, scenes, templates, resources, routines,
// application services and the pluggable services (physics, animation, input,
// HTTP, ...). There is no global engine: tests make a fresh one each.
//
// One frame (RunFrame), in this order:
//   1. queued log lines from other threads are delivered; pending async scene loads run
//   2. Input phase            (services: input, network completions)
//   3. Physics phase          (services: physics steps and trigger callbacks)
//   4. Update phase           pending Start calls, then Update of every active
//                             component in the order it was enabled; then services (tweens)
//   5. Routines phase         routines whose wait is over resume; then services
//   6. Animation phase        (services: animators and their events)
//   7. LateUpdate phase       LateUpdate of every active component; then services
//   8. EndOfFrame phase       end-of-frame routines; then services (drawing)
//   9. deferred destroys      disable and destroy hooks, then the memory goes
// Components enabled during a phase join the per-frame lists at the next frame.
#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/EngineService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"

namespace engine {

struct EngineConfig {
  std::filesystem::path dataRoot = "data";
  // Real time comes from a ManualClock advanced by Step(); for tests.
  bool manualClock = false;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Logger& log() { return log_; }
  SceneManager& scenes() { return *scenes_; }
  TemplateLibrary& templates() { return *templates_; }
  ComponentRegistry& components() { return components_; }
  Resources& resources() { return *resources_; }
  Application& app() { return app_; }
  RoutineScheduler& routines() { return *routines_; }
  // The manual clock (only with EngineConfig::manualClock).
  ManualClock* manualClock() { return manualClock_; }

  // A new empty object under the parent, or at the root of the active scene
  // (of the scene being built while a scene builder runs).
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  GameObject& CreateObject(std::string name, Scene& scene);
  // Deep copy of an object tree (usually a template). References inside the
  // tree point into the copy. Under a parent, local values are kept unless
  // worldPositionStays. Awake and OnEnable run before it returns when active.
  GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr, bool worldPositionStays = false);
  GameObject& Instantiate(const GameObject& original, Vec3 position, float rotation, GameObject* parent = nullptr);

  // Destroyed at the end of the frame (hooks run then); handles die then too.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Destroyed now (hooks run now); the memory goes at the end of the frame.
  void DestroyImmediate(GameObject& object);

  void RunFrame();
  // Manual clock only: advances real time by dt seconds and runs one frame.
  void Step(double dt);
  void RunFrames(int count, double dt);

  // Application pause / resume and quit notices to every active component.
  void SetApplicationPaused(bool paused);
  void NotifyQuit();

  template <class S>
  S& Service() {
    size_t id = ServiceId<S>();
    if (id >= services_.size()) services_.resize(id + 1);
    if (!services_[id]) {
      services_[id] = std::make_unique<S>(*this);
      serviceOrder_.push_back(id);
    }
    return static_cast<S&>(*services_[id]);
  }
  template <class S>
  S* FindService() const {
    size_t id = ServiceId<S>();
    return id < services_.size() ? static_cast<S*>(services_[id].get()) : nullptr;
  }
  // Called by a service (usually in its constructor) to get OnPhase calls.
  void SubscribePhase(FramePhase phase, EngineService& service);
  void UnsubscribePhase(FramePhase phase, EngineService& service);

  // Live objects and components (for leak checks in tests).
  size_t liveObjectCount() const { return table_.liveCount(); }

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneManager;
  friend class TemplateLibrary;
  friend class Transform;

  static size_t NextServiceId();
  template <class S>
  static size_t ServiceId() {
    static const size_t id = NextServiceId();
    return id;
  }

  // Life cycle.
  void Attach(Object& object);
  void OnComponentAdded(Component& component);
  void OnSetActive(GameObject& object);
  void OnSetEnabled(Component& component);
  void Reparented(GameObject& object);
  void SetActiveFlags(GameObject& object, bool active);
  void RunActivationHooks(GameObject& object);
  void RunDeactivationHooks(GameObject& object);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void RunDestroyHooks(GameObject& object);
  void ReleaseTree(GameObject& object);
  std::unique_ptr<GameObject> Detach(GameObject& object);
  void AttachToScene(std::unique_ptr<GameObject> object, Scene& scene);
  void AttachToParent(std::unique_ptr<GameObject> object, GameObject& parent);
  Scene& CreationScene();
  std::unique_ptr<GameObject> CloneTree(const GameObject& source, struct CloneMap& map);
  std::unique_ptr<GameObject> CloneWithReferences(const GameObject& original);
  void ProcessDestroys();
  void RunStarts();
  void RunUpdates(std::vector<Component*>& list, size_t& holes, bool late);
  void Compact(std::vector<Component*>& list, size_t& holes, bool late);
  void RunServices(FramePhase phase);
  template <class F>
  void Guarded(Component& component, const char* hook, F&& call);

  EngineConfig config_;
  Logger log_;
  std::unique_ptr<Clock> clock_;
  ManualClock* manualClock_ = nullptr;
  double lastFrameReal_ = 0;
  Time time_;
  Application app_;
  ObjectTable table_;
  InstanceId nextId_ = 1;
  ComponentRegistry components_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<TemplateLibrary> templates_;

  std::vector<Component*> updates_;
  std::vector<Component*> lateUpdates_;
  size_t updateHoles_ = 0;
  size_t lateHoles_ = 0;
  std::vector<Handle<Component>> pendingStarts_;
  std::vector<Handle<GameObject>> destroyObjects_;
  std::vector<Handle<Component>> destroyComponents_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  std::vector<std::unique_ptr<Scene>> sceneGraveyard_;

  std::vector<std::unique_ptr<EngineService>> services_;
  std::vector<size_t> serviceOrder_;
  std::vector<EngineService*> phaseServices_[kFramePhaseCount];
  bool shuttingDown_ = false;
};

}  // namespace engine
