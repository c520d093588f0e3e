/*
 * Maps each SoundType to a clip set and plays one clip of it through SoundManager, voices by
 * PlayVoiceSound and the rest by PlaySound. PlaySound first loads all sets once, then SetOf picks
 * the set and GetClip the clip, which may be none. The hero voice is the one type with state:
 * soundIndex moves on by one with each request and SetOf wraps it.
 */
#include "game/heroes/anim/BaseHeroSoundModule.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "game/foundation/SoundManager.h"

namespace {
// The name "AttackSound" gives the fields "AttackSound" and "AttackSoundRatio".
void VisitSound(engine::FieldVisitor& v, const std::string& name, HeroSound& sound) {
  v.Field(name, sound.paths);
  v.Field(name + "Ratio", sound.ratio);
}

// Empty pieces are dropped: "a||b" gives "a" and "b", and an empty text gives an empty list.
std::vector<std::string> SplitPaths(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t bar = text.find('|', start);
    const size_t end = bar == std::string::npos ? text.size() : bar;
    if (end > start) out.push_back(text.substr(start, end - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return out;
}
}  // namespace

HeroSound* BaseHeroSoundModule::SetOf(SoundType soundType) {
  switch (soundType) {
    case SoundType::ATTACK: return &AttackSound;
    case SoundType::ATTACK_RANGE: return &AttackRangeSound;
    case SoundType::SKILL0: return &SkillSound0;
    case SoundType::SKILL1: return &SkillSound1;
    case SoundType::SKILL2: return &SkillSound2;
    case SoundType::SKILL3: return &SkillSound3;
    case SoundType::TAKEDAMAGE: return &TakeDamageSound;
    case SoundType::DIE: return &DieSound;
    case SoundType::VOICE_SKILL0: return &SkillVoice0;
    case SoundType::VOICE_HERO:
      if (VoiceSounds.empty()) return nullptr;
      // The wrap happens here, not at the increment: with 3 sets, playing set 2 leaves soundIndex
      // at 3, and the next request starts again at 0. It also catches an index from the template
      // that is out of range.
      if (soundIndex < 0 || soundIndex >= static_cast<int>(VoiceSounds.size())) soundIndex = 0;
      return &VoiceSounds[static_cast<size_t>(soundIndex)];
  }
  return nullptr;
}

void BaseHeroSoundModule::PlaySound(SoundType soundType, int index) {
  EnsureLoaded();
  HeroSound* set = SetOf(soundType);
  if (!set) return;
  SoundManager* sounds = SoundManager::Instance;
  switch (soundType) {
    case SoundType::VOICE_HERO: {
      // The caller's index is ignored for hero voices; -1 draws a random clip from the set whose
      // turn it is.
      auto clip = set->GetClip(-1);
      ++soundIndex;  // the sets take turns whether or not the voice source was free
      if (clip && sounds) sounds->PlayVoiceSound(clip);
      return;
    }
    case SoundType::VOICE_SKILL0: {
      auto clip = set->GetClip(index);
      if (clip && sounds) sounds->PlayVoiceSound(clip);
      return;
    }
    default: {
      auto clip = set->GetClip(index);
      if (clip && sounds) sounds->PlaySound(clip);
      return;
    }
  }
}

void BaseHeroSoundModule::EnsureLoaded() {
  if (loaded_) return;
  // Set whether or not the clips are found, so a missing clip is not searched for again; paths
  // changed after this are not loaded.
  loaded_ = true;
  auto& resources = engine().resources();
  for (HeroSound* set : {&AttackSound, &AttackRangeSound, &DieSound, &TakeDamageSound, &SkillSound0, &SkillSound1,
                         &SkillSound2, &SkillSound3, &SkillVoice0})
    set->Load(resources);
  for (auto& set : VoiceSounds) set.Load(resources);
}

void BaseHeroSoundModule::VisitFields(engine::FieldVisitor& v) {
  VisitSound(v, "AttackSound", AttackSound);
  VisitSound(v, "AttackRangeSound", AttackRangeSound);
  VisitSound(v, "DieSound", DieSound);
  VisitSound(v, "TakeDamageSound", TakeDamageSound);
  VisitSound(v, "SkillSound0", SkillSound0);
  VisitSound(v, "SkillSound1", SkillSound1);
  VisitSound(v, "SkillSound2", SkillSound2);
  VisitSound(v, "SkillSound3", SkillSound3);
  VisitSound(v, "SkillVoice0", SkillVoice0);
  voicePaths_.clear();
  for (const auto& set : VoiceSounds) {
    std::string joined;
    for (const auto& p : set.paths) joined += (joined.empty() ? "" : "|") + p;
    voicePaths_.push_back(joined);
  }
  v.Field("VoiceSounds", voicePaths_);
  // Resizing keeps the sets already there, with their ratio, which is not visited for voices;
  // added sets start at ratio 100.
  VoiceSounds.resize(voicePaths_.size());
  for (size_t i = 0; i < voicePaths_.size(); ++i) VoiceSounds[i].paths = SplitPaths(voicePaths_[i]);
  v.Field("soundIndex", soundIndex);
}
