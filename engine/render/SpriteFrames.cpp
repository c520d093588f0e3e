/*
 * Keeps two caches of immutable, shared frame lists, one by name and one by joined paths; both
 * Register and the provider feed the named one, and Load builds the lists that come from paths.
 */
#include "engine/render/SpriteFrames.h"

namespace engine {

void SpriteFrameLibrary::Register(std::string name, SpriteFrameList list) {
  lists_[std::move(name)] = std::make_shared<const SpriteFrameList>(std::move(list));
}

void SpriteFrameLibrary::RegisterPaths(std::string name, const std::vector<std::string>& paths, float frameRate) {
  Register(std::move(name), Load(paths, frameRate));
}

SpriteFrameList SpriteFrameLibrary::Load(const std::vector<std::string>& paths, float frameRate) {
  SpriteFrameList list;
  list.frameRate = frameRate > 0 ? frameRate : 0;
  for (const std::string& path : paths)
    if (SpriteRef sprite = engine_.resources().LoadSprite(path)) list.frames.push_back(std::move(sprite));
  return list;
}

std::shared_ptr<const SpriteFrameList> SpriteFrameLibrary::Find(std::string_view name) {
  std::string key(name);
  if (auto it = lists_.find(key); it != lists_.end()) return it->second;
  std::shared_ptr<const SpriteFrameList> found;
  SpriteFrameList list;
  if (provider_ && provider_(name, list)) {
    found = std::make_shared<const SpriteFrameList>(std::move(list));
  } else {
    engine_.log().Warning("[Animator] no sprite frames named \"" + key + "\"");
  }
  // A null result is stored too, so a failed name neither asks the provider nor logs again; a
  // later Register still replaces it.
  lists_.emplace(std::move(key), found);
  return found;
}

std::shared_ptr<const SpriteFrameList> SpriteFrameLibrary::FromPaths(const std::vector<std::string>& paths) {
  std::string key;
  // The line break after each path keeps {"ab", "c"} and {"a", "bc"} from sharing a key.
  for (const std::string& path : paths) key += path + '\n';
  auto& slot = byPaths_[key];
  if (!slot) slot = std::make_shared<const SpriteFrameList>(Load(paths, 0));
  return slot;
}

}  // namespace engine
