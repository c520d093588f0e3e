/*
 * Loads the clips of one sound set and picks one per request, subject to the play chance.
 */
#include "game/heroes/anim/HeroSound.h"

#include "game/foundation/RandomUtils.h"

engine::AudioClipRef HeroSound::GetClip(int index) {
  if (Audios.empty()) return nullptr;
  // A ratio of 30 passes for draws 0 to 29, so 30 times in 100; a ratio of 100 skips the draw.
  if (ratio != 100 && !(ratio > static_cast<float>(RandomUtils::Range(0, 100)))) return nullptr;
  const int count = static_cast<int>(Audios.size());
  if (index >= 0 && index < count) return Audios[static_cast<size_t>(index)];
  // The draw excludes its upper bound, so one clip gives that clip.
  return Audios[static_cast<size_t>(RandomUtils::Range(0, count - 1))];
}

void HeroSound::Load(engine::Resources& resources) {
  Audios.clear();
  for (const auto& path : paths)
    if (auto clip = resources.LoadClip(path)) Audios.push_back(std::move(clip));
}
