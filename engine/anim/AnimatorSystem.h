// The animation service of an engine: loads and caches animator controllers by
// path, and ticks every enabled Animator and SkeletonAnimation once per frame in
// the Animation phase (after routines, before late updates), in the order they
// were enabled. Animators enabled during the phase (by an event handler, say)
// start ticking on the next frame; disabled ones stop at once.
//
// Made on first use by engine.Service<AnimatorSystem>() (animators do this when
// they wake).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/EngineService.h"

namespace engine {

class AnimatorController;
class Animator;
class SkeletonAnimation;

class AnimatorSystem final : public EngineService {
 public:
  explicit AnimatorSystem(Engine& engine);
  ~AnimatorSystem() override;
  AnimatorSystem(const AnimatorSystem&) = delete;
  AnimatorSystem& operator=(const AnimatorSystem&) = delete;

  Engine& engine() const { return engine_; }

  // The controller of data/anims/<path>.json, read once and then shared. Null
  // when the file is missing or unusable (logged once per path).
  std::shared_ptr<const AnimatorController> LoadController(std::string_view path);
  // Parses text as the controller of `path`, replacing any cached one (animators
  // already playing the old one keep it). Null (logged) when unusable.
  std::shared_ptr<const AnimatorController> LoadControllerFromText(std::string_view path, std::string_view json);

  void OnPhase(FramePhase phase) override;

  size_t animatorCount() const { return animators_.size() - animatorHoles_; }
  size_t skeletonCount() const { return skeletons_.size() - skeletonHoles_; }
  // Animation events sent so far (animators and skeletons), for statistics.
  uint64_t eventsSent() const { return eventsSent_; }

  // Logs a line once per key (unknown parameters, bad state names...).
  void WarnOnce(const void* owner, int key, std::string_view text);
  // Whether that key has had its line: callers skip building the text again.
  bool Warned(const void* owner, int key) const;

 private:
  friend class Animator;
  friend class SkeletonAnimation;

  void Register(Animator& animator);
  void Unregister(Animator& animator);
  void Register(SkeletonAnimation& skeleton);
  void Unregister(SkeletonAnimation& skeleton);
  void CountEvent() { ++eventsSent_; }

  template <class T>
  void Add(std::vector<T*>& list, T& item, int& slot);
  template <class T>
  void Remove(std::vector<T*>& list, size_t& holes, int& slot);
  template <class T>
  void Compact(std::vector<T*>& list, size_t& holes);
  template <class T>
  void Tick(std::vector<T*>& list, size_t& holes, double scaled, double unscaled);

  Engine& engine_;
  // Looked up by string_view: a swap of controllers mid-battle builds no key.
  struct PathHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::shared_ptr<const AnimatorController>, PathHash, std::equal_to<>> controllers_;
  std::unordered_set<uint64_t> warned_;
  std::vector<Animator*> animators_;
  std::vector<SkeletonAnimation*> skeletons_;
  size_t animatorHoles_ = 0;
  size_t skeletonHoles_ = 0;
  uint64_t eventsSent_ = 0;
};

}  // namespace engine
