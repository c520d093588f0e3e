/*
 * Loads and caches animator controllers by path and, in the Animation phase, advances the
 * registered animators and then the skeletons. Both kinds go through the same templates: an item
 * stores its own index in the list, so registering and unregistering need no search. Unregistering
 * only leaves a null hole, which keeps the other indices valid during a pass, and the holes are
 * closed once the pass is over.
 */
#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GuardedCall.h"

namespace engine {

namespace {

// One overload per item type lets Tick choose the clock without knowing which kind it advances.
bool Unscaled(const Animator& a) { return a.updateMode() == AnimatorUpdateMode::UnscaledTime; }
bool Unscaled(const SkeletonAnimation& s) { return s.unscaledTime; }

}  // namespace

AnimatorSystem::AnimatorSystem(Engine& engine) : engine_(engine) {
  engine_.SubscribePhase(FramePhase::Animation, *this);
}

AnimatorSystem::~AnimatorSystem() { engine_.UnsubscribePhase(FramePhase::Animation, *this); }

// A failed load is cached as null too, so later calls return null without reading the file or
// logging again.
std::shared_ptr<const AnimatorController> AnimatorSystem::LoadController(std::string_view path) {
  if (auto it = controllers_.find(path); it != controllers_.end()) return it->second;
  std::string key(path);
  std::shared_ptr<const AnimatorController> controller;
  if (auto text = engine_.resources().LoadText("anims/" + key)) {
    controller = AnimatorController::Parse(*text, "anims/" + key, engine_.log());
  } else {
    engine_.log().Error("[Animator] no controller at \"anims/" + key + "\"");
  }
  controllers_.emplace(std::move(key), controller);
  return controller;
}

std::shared_ptr<const AnimatorController> AnimatorSystem::LoadControllerFromText(std::string_view path,
                                                                               std::string_view json) {
  auto controller = AnimatorController::Parse(json, "anims/" + std::string(path), engine_.log());
  // Assigns where LoadController emplaces, because emplace would keep an entry already there.
  controllers_[std::string(path)] = controller;
  return controller;
}

namespace {
uint64_t WarningId(const void* owner, int key) {
  // The cast to uint32_t keeps a negative key from sign-extending over the owner's high bits.
  return (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(owner)) << 20) ^ static_cast<uint32_t>(key);
}
}  // namespace

void AnimatorSystem::WarnOnce(const void* owner, int key, std::string_view text) {
  if (warned_.insert(WarningId(owner, key)).second) engine_.log().Warning(text);
}

bool AnimatorSystem::Warned(const void* owner, int key) const { return warned_.contains(WarningId(owner, key)); }

// A slot of -1 means not listed, so adding twice or removing twice does nothing.
template <class T>
void AnimatorSystem::Add(std::vector<T*>& list, T& item, int& slot) {
  if (slot >= 0) return;
  slot = static_cast<int>(list.size());
  list.push_back(&item);
}

template <class T>
void AnimatorSystem::Remove(std::vector<T*>& list, size_t& holes, int& slot) {
  if (slot < 0) return;
  list[static_cast<size_t>(slot)] = nullptr;
  slot = -1;
  ++holes;
}

// Closes the holes in place, keeping the order and rewriting each moved item's index: [A, null, B]
// becomes [A, B] with B's slot going from 2 to 1.
template <class T>
void AnimatorSystem::Compact(std::vector<T*>& list, size_t& holes) {
  size_t out = 0;
  for (T* item : list) {
    if (!item) continue;
    item->slot_.index = static_cast<int>(out);
    list[out++] = item;
  }
  list.resize(out);
  holes = 0;
}

template <class T>
void AnimatorSystem::Tick(std::vector<T*>& list, size_t& holes, double scaled, double unscaled) {
  // Items enabled meanwhile land past `count` and wait for the next frame.
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    // Each item lies in memory of its own: the one two ahead is fetched meanwhile.
    if (i + 2 < count) {
      if (const T* ahead = list[i + 2]) {
        __builtin_prefetch(ahead);
        __builtin_prefetch(reinterpret_cast<const char*>(ahead) + 64);
        __builtin_prefetch(reinterpret_cast<const char*>(ahead) + 128);
      }
    }
    // Indexed afresh each time, since an Advance that enables an item can reallocate the vector.
    // An item disabled earlier in this pass reads as null.
    T* item = list[i];
    if (!item) continue;
    // The object's name is read only when the tick throws.
    GuardedCall(
        [&](std::string_view what) { engine_.log().Exception(GuardedFailureLine("Animator", item->name(), what)); },
        [&] { item->Advance(Unscaled(*item) ? unscaled : scaled); });
  }
  // Compacting inside the loop would shift items under `i` and skip some.
  if (holes > 0) Compact(list, holes);
}

void AnimatorSystem::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Animation) return;
  const Time& time = engine_.time();
  // Animators finish first, so a skeleton registered during their pass is already counted by the
  // next call and ticks this frame.
  Tick(animators_, animatorHoles_, time.preciseDeltaTime(), time.preciseUnscaledDeltaTime());
  Tick(skeletons_, skeletonHoles_, time.preciseDeltaTime(), time.preciseUnscaledDeltaTime());
}

void AnimatorSystem::Register(Animator& a) { Add(animators_, a, a.slot_.index); }
void AnimatorSystem::Unregister(Animator& a) { Remove(animators_, animatorHoles_, a.slot_.index); }
void AnimatorSystem::Register(SkeletonAnimation& s) { Add(skeletons_, s, s.slot_.index); }
void AnimatorSystem::Unregister(SkeletonAnimation& s) { Remove(skeletons_, skeletonHoles_, s.slot_.index); }

}  // namespace engine
