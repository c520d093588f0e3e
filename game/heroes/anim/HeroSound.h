// A hero's sound sets. HeroSound is one set of clips with a play chance in
// percent; the sound module keeps one set per kind of moment and plays them
// through the game's sound service.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "game/heroes/base/HeroTypes.h"
#include "game/units/UnitKinds.h"

struct HeroSound : ISoundClips {
  std::vector<std::string> paths;            // as the template names them
  std::vector<engine::AudioClipRef> Audios;  // those found
  float ratio = 100;                         // chance in percent that a request plays

  // None without clips or when the chance fails; the clip at a valid index,
  // otherwise a random one drawn from 0 to count - 1 with the maximum
  // excluded, so the last clip comes only when it is the only one.
  engine::AudioClipRef GetClip(int index) override;
  // Finds the named clips; the missing ones are left out.
  void Load(engine::Resources& resources);
};
