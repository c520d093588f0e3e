/*
 * Drives the life of objects and components, from creation or cloning through activation and
 * per-frame calls to destruction. Attaching an object or changing its active state first updates
 * the flags of the whole subtree and then runs the hooks, which may call back into the engine at
 * any point. Enabled components are put on per-frame lists as raw pointers and taken off by
 * nulling their slot, while work put off until later is queued as handles that can go stale.
 * RunFrame fixes the order of the phases and ends with ProcessDestroys, which frees what died
 * during the frame.
 */
#include "engine/core/Engine.h"

#include <atomic>
#include <unordered_map>

#include "engine/core/GuardedCall.h"

namespace engine {

// Source object or component to its copy, filled by CloneTree and read by RemapVisitor. It sits
// outside the unnamed namespace because Engine.h declares it as a parameter type.
struct CloneMap {
  std::unordered_map<const Object*, Object*> map;
};

namespace {

// Points references that lead into the cloned tree at the clone's objects.
class RemapVisitor final : public FieldVisitor {
 public:
  explicit RemapVisitor(const CloneMap& map) : map_(map) {}
  void Field(std::string_view, bool&) override {}
  void Field(std::string_view, int&) override {}
  void Field(std::string_view, float&) override {}
  void Field(std::string_view, double&) override {}
  void Field(std::string_view, std::string&) override {}
  void Field(std::string_view, Vec2&) override {}
  void Field(std::string_view, Vec3&) override {}
  void Field(std::string_view, Color&) override {}
  void Field(std::string_view, std::vector<int>&) override {}
  void Field(std::string_view, std::vector<float>&) override {}
  void Field(std::string_view, std::vector<std::string>&) override {}
  void Field(std::string_view, std::vector<Vec3>&) override {}

 protected:
  void Ref(std::string_view, HandleBase& ref, Resolver) override { Remap(ref); }
  void RefList(std::string_view, RefListView list, Resolver) override {
    for (size_t i = 0, n = list.size(list.list); i < n; ++i) Remap(list.at(list.list, i));
  }

 private:
  // An empty reference stays empty, and one that leads outside the cloned tree keeps its target.
  // With A cloned to B, a reference to A becomes B, while a reference to an uncloned C still means
  // C.
  void Remap(HandleBase& ref) {
    Object* target = ref.GetObject();
    if (!target) return;
    auto it = map_.map.find(target);
    if (it != map_.map.end()) Set(ref, it->second);
  }
  const CloneMap& map_;
};

}  // namespace

// The counter is shared by all engines in the process, so a service type has the same id in each
// of them. An engine that uses only ids 0 and 2 has an empty slot at 1.
size_t Engine::NextServiceId() {
  static std::atomic<size_t> next{0};
  return next++;
}

Engine::Engine(EngineConfig config) : config_(std::move(config)), app_(log_) {
  if (config_.manualClock) {
    auto manual = std::make_unique<ManualClock>();
    manualClock_ = manual.get();
    clock_ = std::move(manual);
  } else {
    clock_ = std::make_unique<SteadyClock>();
  }
  // The first frame's delta is measured from here, so it covers the time between construction and
  // the first RunFrame.
  lastFrameReal_ = clock_->Now();
  time_.clock_ = clock_.get();
  time_.startReal_ = lastFrameReal_;
  resources_ = std::make_unique<Resources>(config_.dataRoot, log_);
  routines_ = std::make_unique<RoutineScheduler>(time_, log_);
  scenes_ = std::make_unique<SceneManager>(*this);
  templates_ = std::make_unique<TemplateLibrary>(*this);
}

Engine::~Engine() {
  shuttingDown_ = true;
  // Objects go first (their hooks may still talk to services), then templates,
  // then services in reverse order of creation.
  for (size_t i = scenes_->scenes_.size(); i-- > 0;) scenes_->DestroySceneObjects(*scenes_->scenes_[i]);
  // Handles destroys that the hooks above have queued, while routines, scenes and services still
  // exist.
  ProcessDestroys();
  routines_->StopAll();
  templates_.reset();
  scenes_.reset();
  graveyard_.clear();
  componentGraveyard_.clear();
  // serviceOrder_ gets an id only after the service's constructor returns. If A's constructor asks
  // for B, the order is B, A, so A is destroyed first and can still use B in its destructor.
  for (size_t i = serviceOrder_.size(); i-- > 0;) services_[serviceOrder_[i]].reset();
}

// The component's name is read only when the hook throws: hooks run by the
// thousand each frame.
template <class F>
void Engine::Guarded(Component& component, const char* hook, F&& call) {
  GuardedCall([&](std::string_view what) { log_.Exception(GuardedFailureLine(hook, component.name(), what)); },
              std::forward<F>(call));
}

void Engine::Attach(Object& object) { object.AttachIdentity(table_, nextId_++); }

// --- creation ---------------------------------------------------------------

Scene& Engine::CreationScene() {
  return scenes_->building_ ? *scenes_->building_ : scenes_->activeScene();
}

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  Attach(*object);
  // Taken before the move: ownership passes to the parent or scene, but the object itself stays at
  // the same address.
  GameObject& ref = *object;
  if (parent) {
    AttachToParent(std::move(object), *parent);
  } else {
    AttachToScene(std::move(object), CreationScene());
  }
  return ref;
}

GameObject& Engine::CreateObject(std::string name, Scene& scene) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  Attach(*object);
  GameObject& ref = *object;
  AttachToScene(std::move(object), scene);
  return ref;
}

void Engine::AttachToScene(std::unique_ptr<GameObject> object, Scene& scene) {
  GameObject& o = *object;
  o.parent_ = nullptr;
  o.scene_ = &scene;
  scene.roots_.push_back(std::move(object));
  // Roots of a template scene or of a scene not yet loaded stay inactive, so none of their hooks
  // run here.
  bool active = o.activeSelf_ && scene.loaded_ && !scene.templates_;
  if (active != o.activeInHierarchy_) {
    SetActiveFlags(o, active);
    active ? RunActivationHooks(o) : RunDeactivationHooks(o);
  }
}

void Engine::AttachToParent(std::unique_ptr<GameObject> object, GameObject& parent) {
  GameObject& o = *object;
  o.parent_ = &parent;
  // Only roots carry a scene pointer; a child belongs to a scene through its topmost parent.
  o.scene_ = nullptr;
  parent.children_.push_back(std::move(object));
  o.transform_.MarkDirty();
  bool active = o.activeSelf_ && parent.activeInHierarchy_;
  if (active != o.activeInHierarchy_) {
    SetActiveFlags(o, active);
    active ? RunActivationHooks(o) : RunDeactivationHooks(o);
  }
}

// Takes the object out of its parent's or scene's list, keeping the order of the siblings, and
// hands ownership to the caller. It runs no hooks and leaves the active flags alone. The result is
// null if the list does not hold the object.
std::unique_ptr<GameObject> Engine::Detach(GameObject& object) {
  auto& list = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() != &object) continue;
    auto owned = std::move(list[i]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    object.parent_ = nullptr;
    object.scene_ = nullptr;
    return owned;
  }
  return nullptr;
}

void Engine::Reparented(GameObject&) {}

// Builds the copy without a scene or root parent, so no hook runs until the caller attaches it.
// References in the copied components may still point into the source tree; CloneWithReferences
// redirects them afterwards.
std::unique_ptr<GameObject> Engine::CloneTree(const GameObject& source, CloneMap& map) {
  auto copy = std::make_unique<GameObject>(*this, source.name_);
  Attach(*copy);
  copy->tag_ = source.tag_;
  copy->layer_ = source.layer_;
  copy->activeSelf_ = source.activeSelf_;
  copy->transform_.CopyLocalFrom(source.transform_);
  map.map.emplace(&source, copy.get());
  for (const auto& c : source.components_) {
    if (c->destroyed_) continue;
    auto clone = c->Clone();
    clone->owner_ = copy.get();
    // EnableComponent reads these bits to decide which per-frame lists the component joins.
    clone->callbacks_ = c->callbacks_;
    clone->BindClass();
    Attach(*clone);
    map.map.emplace(c.get(), clone.get());
    copy->components_.push_back(std::move(clone));
  }
  for (const auto& child : source.children_) {
    // A child already waiting to be destroyed is left out with its whole subtree.
    if (child->destroyQueued_) continue;
    auto childCopy = CloneTree(*child, map);
    childCopy->parent_ = copy.get();
    copy->children_.push_back(std::move(childCopy));
  }
  return copy;
}

std::unique_ptr<GameObject> Engine::CloneWithReferences(const GameObject& original) {
  CloneMap map;
  auto root = CloneTree(original, map);
  // Needs the complete map, since a component may refer to an object that is cloned after it. The
  // map holds game objects too, and the cast below picks out the components.
  RemapVisitor remap(map);
  for (auto& [from, to] : map.map)
    if (auto* c = dynamic_cast<Component*>(to)) c->VisitFields(remap);
  return root;
}

GameObject& Engine::Instantiate(const GameObject& original, GameObject* parent, bool worldPositionStays) {
  auto root = CloneWithReferences(original);
  GameObject& ref = *root;
  // Read before attaching, because hooks that run during the attach could move the original.
  Vec3 worldPos = original.transform_.position();
  float worldRot = original.transform_.rotation();
  if (parent) {
    AttachToParent(std::move(root), *parent);
    if (worldPositionStays) {
      ref.transform_.SetPosition(worldPos);
      ref.transform_.SetRotation(worldRot);
    }
  } else {
    AttachToScene(std::move(root), CreationScene());
  }
  return ref;
}

GameObject& Engine::Instantiate(const GameObject& original, Vec3 position, float rotation, GameObject* parent) {
  // Place the copy before it wakes, so Awake and OnEnable see the final position.
  auto root = CloneWithReferences(original);
  GameObject& ref = *root;
  // Switched off for the attach, so the flags do not change and no hook runs. SetActive then
  // restores the source's own setting once the copy is in place.
  bool wasActive = ref.activeSelf_;
  ref.activeSelf_ = false;
  if (parent) {
    AttachToParent(std::move(root), *parent);
  } else {
    AttachToScene(std::move(root), CreationScene());
  }
  ref.transform_.SetPosition(position);
  ref.transform_.SetRotation(rotation);
  ref.SetActive(wasActive);
  return ref;
}

// --- activation ---------------------------------------------------------------

void Engine::OnComponentAdded(Component& c) {
  GameObject& o = *c.owner_;
  // On an inactive object Awake waits; RunActivationHooks calls it when the object first becomes
  // active.
  if (!o.activeInHierarchy_) return;
  c.awoken_ = true;
  Guarded(c, "Awake", [&] { c.Awake(); });
  // Awake may have disabled the component, enabled it already, switched off its object or
  // destroyed it, so everything is checked again.
  if (c.enabled_ && !c.enabledState_ && o.activeInHierarchy_ && !c.destroyed_) EnableComponent(c);
}

// A root without a scene counts as having an inactive parent.
static bool ParentActive(const GameObject& o, const Scene* scene) {
  if (o.parent()) return o.parent()->activeInHierarchy();
  return scene && scene->isLoaded();
}

void Engine::OnSetActive(GameObject& o) {
  const Scene* scene = o.parent() ? nullptr : o.scene_;
  bool templates = scene && scene->templates_;
  bool active = o.activeSelf_ && !templates && ParentActive(o, scene);
  // Setting activeSelf_ under an inactive parent ends here: the hierarchy state stays false and no
  // hook runs.
  if (active == o.activeInHierarchy_) return;
  SetActiveFlags(o, active);
  active ? RunActivationHooks(o) : RunDeactivationHooks(o);
}

// Marks the subtree before any hook runs, so a parent's hook already sees its children in their
// new state. A child with activeSelf_ off is skipped with everything below it, as that branch is
// inactive either way.
void Engine::SetActiveFlags(GameObject& o, bool active) {
  o.activeInHierarchy_ = active;
  for (auto& child : o.children_)
    if (child->activeSelf_ && child->activeInHierarchy_ != active) SetActiveFlags(*child, active);
}

// Hooks may activate, deactivate or create objects: every step re-checks the
// flags instead of trusting what it saw before the call.
void Engine::RunActivationHooks(GameObject& o) {
  // Goes by index and reads the size each time, because a hook may add components and make the
  // vector reallocate.
  for (size_t i = 0; i < o.components_.size(); ++i) {
    if (!o.activeInHierarchy_) return;
    Component& c = *o.components_[i];
    if (c.destroyed_) continue;
    if (!c.awoken_) {
      c.awoken_ = true;
      Guarded(c, "Awake", [&] { c.Awake(); });
    }
    if (c.enabled_ && !c.enabledState_ && o.activeInHierarchy_ && !c.destroyed_) EnableComponent(c);
  }
  for (size_t i = 0; i < o.children_.size(); ++i) {
    if (!o.activeInHierarchy_) return;
    GameObject& child = *o.children_[i];
    if (child.activeInHierarchy_) RunActivationHooks(child);
  }
}

void Engine::RunDeactivationHooks(GameObject& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) {
    if (o.activeInHierarchy_) return;
    Component& c = *o.components_[i];
    if (c.enabledState_) DisableComponent(c);
    // Done for disabled components as well, so no routine outlives its object's active state.
    // Switching off only the component, through OnSetEnabled, does not stop its routines here.
    routines_->StopAllOwnedBy(c);
  }
  for (size_t i = 0; i < o.children_.size(); ++i) {
    if (o.activeInHierarchy_) return;
    GameObject& child = *o.children_[i];
    if (!child.activeInHierarchy_) RunDeactivationHooks(child);
  }
}

void Engine::OnSetEnabled(Component& c) {
  // On an inactive object the new enabled_ value is just kept; RunActivationHooks acts on it
  // later.
  if (c.destroyed_ || !c.owner_->activeInHierarchy_) return;
  if (c.enabled_ && !c.enabledState_) EnableComponent(c);
  if (!c.enabled_ && c.enabledState_) DisableComponent(c);
}

void Engine::EnableComponent(Component& c) {
  // Set before OnEnable runs, so a hook that touches the enabled state cannot enable the component
  // a second time.
  c.enabledState_ = true;
  if (c.callbacks_ & Component::kUpdate) {
    c.updateIndex_ = static_cast<int32_t>(updates_.size());
    updates_.push_back(&c);
  }
  if (c.callbacks_ & Component::kLateUpdate) {
    c.lateIndex_ = static_cast<int32_t>(lateUpdates_.size());
    lateUpdates_.push_back(&c);
  }
  // Start runs once in a component's life. startQueued_ keeps one that is switched off and on
  // again before its Start from being queued twice.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    pendingStarts_.emplace_back(&c);
  }
  Guarded(c, "OnEnable", [&] { c.OnEnable(); });
}

void Engine::DisableComponent(Component& c) {
  c.enabledState_ = false;
  if (c.updateIndex_ >= 0) {
    // The slot is emptied, not erased, because RunUpdates may be walking this list right now and
    // the other components' stored indices must stay valid.
    updates_[static_cast<size_t>(c.updateIndex_)] = nullptr;
    c.updateIndex_ = -1;
    ++updateHoles_;
  }
  if (c.lateIndex_ >= 0) {
    lateUpdates_[static_cast<size_t>(c.lateIndex_)] = nullptr;
    c.lateIndex_ = -1;
    ++lateHoles_;
  }
  Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

// --- destruction --------------------------------------------------------------

void Engine::Destroy(GameObject& object) {
  // Repeated calls in one frame queue the object once.
  if (object.destroyQueued_) return;
  object.destroyQueued_ = true;
  destroyObjects_.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
  if (component.destroyQueued_) return;
  component.destroyQueued_ = true;
  destroyComponents_.emplace_back(&component);
}

void Engine::DestroyImmediate(GameObject& object) { DestroyNow(object); }

void Engine::DestroyNow(GameObject& o) {
  // False once ReleaseTree has run, so a second call before the memory is freed does nothing.
  if (!o.IsAlive()) return;
  o.destroyQueued_ = true;
  if (o.activeInHierarchy_) {
    SetActiveFlags(o, false);
    RunDeactivationHooks(o);
  }
  RunDestroyHooks(o);
  auto owned = Detach(o);
  // Identities go only after the hooks, so handles into the tree still resolve during OnDisable
  // and OnDestroy. The memory stays in the graveyard until ProcessDestroys, since callers further
  // up the stack may still be using the object.
  ReleaseTree(o);
  if (owned) graveyard_.push_back(std::move(owned));
}

void Engine::RunDestroyHooks(GameObject& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.destroyed_) continue;
    c.destroyed_ = true;
    routines_->StopAllOwnedBy(c);
    // A component that never woke gets no OnDestroy. Parents are told before their children.
    if (c.awoken_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
  }
  for (size_t i = 0; i < o.children_.size(); ++i) RunDestroyHooks(*o.children_[i]);
}

void Engine::ReleaseTree(GameObject& o) {
  for (auto& c : o.components_) c->ReleaseIdentity(table_);
  for (auto& child : o.children_) ReleaseTree(*child);
  o.ReleaseIdentity(table_);
}

void Engine::DestroyComponentNow(Component& c) {
  if (c.destroyed_ || !c.IsAlive()) return;
  if (c.enabledState_) DisableComponent(c);
  c.destroyed_ = true;
  routines_->StopAllOwnedBy(c);
  if (c.awoken_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
  c.ReleaseIdentity(table_);
  auto& list = c.owner_->components_;
  // Searched for only now, because the hooks above may have changed the list and with it the
  // component's position.
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() != &c) continue;
    componentGraveyard_.push_back(std::move(list[i]));
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
}

void Engine::ProcessDestroys() {
  // Hooks may destroy more; keep going until nothing is left.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    // Moved to a local, so hooks that destroy more fill the emptied member and the outer loop
    // picks those up in its next round. Components go before objects, and handles whose target has
    // died meanwhile give null.
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& h : components)
      if (Component* c = h.Get()) DestroyComponentNow(*c);
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& h : objects)
      if (GameObject* o = h.Get()) DestroyNow(*o);
  }
  graveyard_.clear();
  componentGraveyard_.clear();
  sceneGraveyard_.clear();
}

// --- frame --------------------------------------------------------------------

void Engine::SubscribePhase(FramePhase phase, EngineService& service) {
  phaseServices_[static_cast<int>(phase)].push_back(&service);
}

void Engine::UnsubscribePhase(FramePhase phase, EngineService& service) {
  std::erase(phaseServices_[static_cast<int>(phase)], &service);
}

void Engine::RunServices(FramePhase phase) {
  auto& list = phaseServices_[static_cast<int>(phase)];
  // The size is read each time, so a service that subscribes to this phase while it runs is called
  // in the same pass.
  for (size_t i = 0; i < list.size(); ++i) {
    EngineService& service = *list[i];
    GuardedCall(log_, "Engine", "service", [&] { service.OnPhase(phase); });
  }
}

void Engine::RunStarts() {
  // Starts queued by other Starts run in the same pass, before any Update.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i].Get();
    if (!c) continue;
    c->startQueued_ = false;
    // A component disabled before its Start is dropped here with startQueued_ cleared, so enabling
    // it again queues a new Start.
    if (c->started_ || !c->enabledState_) continue;
    c->started_ = true;
    Guarded(*c, "Start", [&] { c->Start(); });
  }
  pendingStarts_.clear();
}

void Engine::RunUpdates(std::vector<Component*>& list, size_t& holes, bool late) {
  // Fixed before the loop: components enabled by these calls are appended behind this point and
  // wait for the next frame.
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    // Null is the slot of a disabled component. The started_ test matters for LateUpdate: a
    // component enabled during Update is already on that list, but its Start has yet to run.
    if (!c || !c->started_) continue;
    if (late) {
      Guarded(*c, "LateUpdate", [&] { c->LateUpdate(); });
    } else {
      Guarded(*c, "Update", [&] { c->Update(); });
    }
  }
  // Only after the loop, since closing gaps moves entries and would make the walk skip some.
  if (holes > 0) Compact(list, holes, late);
}

// Closes the gaps in place and keeps the order. With A, null, C the result is A, C, and C's stored
// index goes from 2 to 1, where DisableComponent will look for it.
void Engine::Compact(std::vector<Component*>& list, size_t& holes, bool late) {
  size_t out = 0;
  for (Component* c : list) {
    if (!c) continue;
    (late ? c->lateIndex_ : c->updateIndex_) = static_cast<int32_t>(out);
    list[out++] = c;
  }
  list.resize(out);
  holes = 0;
}

void Engine::RunFrame() {
  double now = clock_->Now();
  time_.BeginFrame(now - lastFrameReal_);
  lastFrameReal_ = now;

  log_.DrainThreadQueue();
  scenes_->RunPendingLoads();
  RunServices(FramePhase::Input);
  RunServices(FramePhase::Physics);
  // Must come before the updates, which pass over components that have not started.
  RunStarts();
  RunUpdates(updates_, updateHoles_, false);
  RunServices(FramePhase::Update);
  routines_->Resume(RoutinePhase::Routines);
  RunServices(FramePhase::Routines);
  RunServices(FramePhase::Animation);
  RunUpdates(lateUpdates_, lateHoles_, true);
  RunServices(FramePhase::LateUpdate);
  routines_->Resume(RoutinePhase::EndOfFrame);
  RunServices(FramePhase::EndOfFrame);
  // Last, so objects queued with Destroy remain usable through every phase of the frame.
  ProcessDestroys();
}

void Engine::Step(double dt) {
  // With the steady clock dt is ignored and the frame uses the real time that has passed.
  if (manualClock_) manualClock_->Advance(dt);
  RunFrame();
}

void Engine::RunFrames(int count, double dt) {
  for (int i = 0; i < count; ++i) Step(dt);
}

// Visits parents before children and skips inactive branches whole. Counts are read again at each
// step, because the callback runs hooks that may add components or children.
static void ForEachActiveComponent(GameObject& o, const std::function<void(Component&)>& f) {
  if (!o.activeInHierarchy()) return;
  for (size_t i = 0; i < o.componentCount(); ++i) {
    Component& c = o.componentAt(i);
    if (c.isActiveAndEnabled()) f(c);
  }
  for (size_t i = 0; i < o.childCount(); ++i) ForEachActiveComponent(o.child(i), f);
}

void Engine::SetApplicationPaused(bool paused) {
  for (size_t s = 0; s < scenes_->sceneCount(); ++s) {
    Scene& scene = scenes_->sceneAt(s);
    for (size_t r = 0; r < scene.rootCount(); ++r)
      ForEachActiveComponent(scene.root(r), [&](Component& c) {
        Guarded(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
      });
  }
}

// Only tells the components; it stops no frames and destroys nothing itself.
void Engine::NotifyQuit() {
  for (size_t s = 0; s < scenes_->sceneCount(); ++s) {
    Scene& scene = scenes_->sceneAt(s);
    for (size_t r = 0; r < scene.rootCount(); ++r)
      ForEachActiveComponent(scene.root(r), [&](Component& c) {
        Guarded(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); });
      });
  }
}

}  // namespace engine
