// A game object: a named node of a scene with a transform, components and
// children, all of which it owns. Objects are created through the Engine
// (CreateObject, Instantiate) and destroyed through it (Destroy, deferred to
// the end of the frame). Raw pointers to objects are valid for the current
// frame; keep a Handle<GameObject> across frames.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;

  Engine& engine() const { return *engine_; }
  // The scene the object's root belongs to.
  Scene* scene() const;

  const std::string& name() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string_view tag) { tag_ = tag; }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  // Layers 0..31; a change is reported to the object's components.
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  // Active itself, every ancestor active, and in a loaded scene (templates never are).
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  GameObject& child(size_t index) const { return *children_[index]; }
  // A descendant by name or "/"-joined path of names.
  GameObject* Find(std::string_view path) const;

  // Pools bump the life counter when they hand an object out again, so holders
  // can tell the new life from the old one.
  uint32_t life() const { return life_; }
  void BeginNewLife() { ++life_; }

  // Adds a component; when the object is active, Awake and OnEnable run now.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component& AddComponent(std::unique_ptr<Component> component);

  // Components are listed in the order they were added.
  size_t componentCount() const { return components_.size(); }
  Component& componentAt(size_t index) const { return *components_[index]; }

  // The first live component that is a T (its class, a base or an
  // interface), in the order added; a compare of kind numbers per component.
  template <class T>
  T* GetComponent() const {
    const ComponentKind kind = KindOf<std::remove_cv_t<T>>::id();
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (void* part = c->class_->Find(kind, *c)) return static_cast<T*>(part);
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    const ComponentKind kind = KindOf<std::remove_cv_t<T>>::id();
    for (const auto& c : components_) {
      if (c->destroyed_) continue;
      if (void* part = c->class_->Find(kind, *c)) out.push_back(static_cast<T*>(part));
    }
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !IsSearchActive()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      if (!includeInactive && !child->activeSelf_) continue;
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !IsSearchActive()) return;
    GetComponents<T>(out);
    for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  // Delivers the message to every component of this object that handles it;
  // no receiver is not an error. Returns whether any component handled it.
  bool SendMessage(MessageId id, const MessageArg& arg = {});
  bool SendMessage(std::string_view name, const MessageArg& arg = {}) { return SendMessage(MessageId(name), arg); }
  // The same for this object and every active descendant.
  void BroadcastMessage(MessageId id, const MessageArg& arg = {});

  bool IsDestroyQueued() const { return destroyQueued_; }

 private:
  friend class Engine;
  friend class Transform;
  friend class SceneManager;
  friend class Scene;

  bool IsTemplateTree() const;
  // Activity as searches see it: in a template tree the own flags count.
  bool IsSearchActive() const;

  Engine* engine_;
  Scene* scene_ = nullptr;  // set on roots only
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyQueued_ = false;
  uint32_t life_ = 0;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

template <class T>
Object* FieldVisitor::Resolve(GameObject& target) {
  if constexpr (std::is_same_v<T, GameObject>) {
    return &target;
  } else {
    return target.GetComponent<T>();
  }
}

}  // namespace engine
