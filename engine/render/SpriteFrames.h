// Named lists of sprite frames ("orc_grunt/attack"): what an animation clip
// plays when it names its frames instead of listing their paths. The window
// backend's art manifest fills the library (Register, or a provider asked on
// first use of a name); tests register lists of their own. Lists are read
// once and then shared, so the animators that sample them allocate nothing.
// Get it with engine.Service<SpriteFrameLibrary>().
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"

namespace engine {

struct SpriteFrameList {
  std::vector<SpriteRef> frames;
  // The list's own timing, used when the clip gives none: frames a second, or
  // the start time of each frame in seconds (ascending). Neither: the frames
  // share the clip's length evenly.
  float frameRate = 0;
  std::vector<float> frameTimes;
};

class SpriteFrameLibrary final : public EngineService {
 public:
  // Fills `out` for a name it knows and returns true.
  using Provider = std::function<bool(std::string_view name, SpriteFrameList& out)>;

  explicit SpriteFrameLibrary(Engine& engine) : engine_(engine) {}

  // Replaces any list of that name (animators bound to the old one keep it).
  void Register(std::string name, SpriteFrameList list);
  // The sprites at the resource paths, in order; missing ones are skipped (logged).
  void RegisterPaths(std::string name, const std::vector<std::string>& paths, float frameRate = 0);
  // Asked for names not registered; its answers are kept.
  void SetProvider(Provider provider) { provider_ = std::move(provider); }

  // The list of that name, or null (logged once per name) when nobody has it.
  std::shared_ptr<const SpriteFrameList> Find(std::string_view name);
  // The sprites of the paths as a list of its own, cached by the joined paths.
  std::shared_ptr<const SpriteFrameList> FromPaths(const std::vector<std::string>& paths);

 private:
  SpriteFrameList Load(const std::vector<std::string>& paths, float frameRate);

  Engine& engine_;
  std::unordered_map<std::string, std::shared_ptr<const SpriteFrameList>> lists_;
  std::unordered_map<std::string, std::shared_ptr<const SpriteFrameList>> byPaths_;
  Provider provider_;
};

}  // namespace engine
