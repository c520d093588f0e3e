/*
 * Implements tree walks, component attachment and message delivery for objects, plus the component
 * calls that go through the owner's engine. Setters store the new state first and then notify the
 * engine or the components, so callbacks see the new value. Loops that call into components go by
 * index, since a callback may grow the vector and invalidate iterators.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/GuardedCall.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

Scene* GameObject::scene() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->scene_;
}

bool GameObject::IsTemplateTree() const {
  Scene* s = scene();
  return s && s->templates_;
}

bool GameObject::IsSearchActive() const {
  // Outside templates the cached flag is enough; in a template tree one inactive ancestor makes
  // the whole branch inactive.
  if (!IsTemplateTree()) return activeInHierarchy_;
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31 || layer == layer_) return;
  int old = layer_;
  layer_ = layer;
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnLayerChanged(old);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  engine_->OnSetActive(*this);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  c.callbacks_ = c.DeclaredCallbacks();
  c.BindClass();
  engine_->Attach(c);
  // Listed before OnComponentAdded, so code run from there can already find it through
  // GetComponent; c stays valid because only the pointer moves.
  components_.push_back(std::move(component));
  engine_->OnComponentAdded(c);
  return c;
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* node = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    // "a/b" yields part "a" and leaves "b"; the last part leaves an empty path, which ends the
    // loop. Empty parts are skipped, and an empty path returns this object.
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty()) continue;
    const GameObject* next = nullptr;
    // The first live match wins without backtracking: with two children "a", only the first is
    // searched for "b".
    for (const auto& child : node->children_)
      if (child->name_ == part && !child->destroyQueued_) {
        next = child.get();
        break;
      }
    if (!next) return nullptr;
    node = next;
  }
  return const_cast<GameObject*>(node);
}

bool GameObject::SendMessage(MessageId id, const MessageArg& arg) {
  bool handled = false;
  const size_t count = components_.size();  // receivers added meanwhile wait for the next message
  // The second bound covers receivers that shrink the list. A throw leaves handled unchanged and
  // the loop goes on.
  for (size_t i = 0; i < count && i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.destroyed_) continue;
    // The message's name (a locked table) is looked up only when a receiver throws.
    GuardedCall([&](std::string_view what) { engine_->log().Exception(GuardedFailureLine(id.name(), name_, what)); },
                [&] { handled |= c.HandleMessage(id, arg); });
  }
  return handled;
}

void GameObject::BroadcastMessage(MessageId id, const MessageArg& arg) {
  SendMessage(id, arg);
  // An inactive child cuts off its whole subtree.
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->activeInHierarchy_) children_[i]->BroadcastMessage(id, arg);
}

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }
const std::string& Component::name() const { return owner_->name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before AddComponent sets the owner, the flag is only stored.
  if (owner_) owner_->engine().OnSetEnabled(*this);
}

RoutineId Component::StartCoroutine(Routine routine) {
  return engine().routines().RunOwned(std::move(routine), *this);
}

void Component::StopCoroutine(RoutineId id) { engine().routines().Stop(id); }

void Component::StopAllCoroutines() { engine().routines().StopAllOwnedBy(*this); }

}  // namespace engine
