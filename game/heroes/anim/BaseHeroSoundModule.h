// The hero's sound sets by SoundType. Clip paths come from the template; the
// clips load on the first play. Voice sets take turns.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/heroes/base/HeroModuleBases.h"
#include "game/heroes/anim/HeroSound.h"

class BaseHeroSoundModule : public engine::ComponentT<BaseHeroSoundModule, HeroSoundModuleBase> {
 public:
  HeroSound AttackSound, AttackRangeSound, DieSound, TakeDamageSound;
  HeroSound SkillSound0, SkillSound1, SkillSound2, SkillSound3;
  HeroSound SkillVoice0;
  std::vector<HeroSound> VoiceSounds;
  int soundIndex = 0;

  // index -1 asks for a random clip.
  void PlaySound(SoundType soundType, int index) override;
  // The set a sound type plays from (VOICE_HERO: the next voice set); null for none.
  HeroSound* SetOf(SoundType soundType);

  // Each set is "<Name>" (clip paths) and "<Name>Ratio"; "VoiceSounds" lists
  // one entry per set, its paths separated by '|'.
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void EnsureLoaded();
  bool loaded_ = false;
  std::vector<std::string> voicePaths_;
};
