/*
 * Turns calls on a source into voices held by the AudioSystem. The two classes share playback_:
 * Play stores the main voice's id there, and the system counts one-shots in and clears both as
 * voices end. Setters store a cleaned value and then call Changed, which has the system recompute
 * what the playing voices should sound like. Disabling goes through Stop, which ends the source's
 * voices.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {

AudioSystem* AudioSource::System() const { return &engine().Service<AudioSystem>(); }

const AudioClipRef& AudioSource::clip() const { return clip_.Get(engine().resources()); }

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    engine().log().Warning("[Audio] \"" + name() + "\" cannot play while its source is disabled");
    return;
  }
  AudioClipRef c = clip();
  if (!c) return;
  AudioSystem& system = *System();
  // Must come before StartVoice, or the new voice would be ended along with the old one. Passing
  // false lets one-shots play on.
  system.StopVoices(*this, false);
  playback_.paused = false;
  // One-shots still playing may have been sent as paused; this tells the output that they resume.
  system.Refresh(*this);
  playback_.mainVoice = system.StartVoice(*this, std::move(c), 1, false);
}

void AudioSource::Stop() {
  playback_.paused = false;
  if (auto* system = engine().FindService<AudioSystem>()) system->StopVoices(*this, true);
}

void AudioSource::Pause() {
  if (playback_.paused) return;
  playback_.paused = true;
  Changed();
}

void AudioSource::UnPause() {
  if (!playback_.paused) return;
  playback_.paused = false;
  Changed();
}

void AudioSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
  if (!isActiveAndEnabled()) {
    engine().log().Warning("[Audio] \"" + name() + "\" cannot play while its source is disabled");
    return;
  }
  if (!clip) {
    engine().log().Warning("[Audio] \"" + name() + "\" was asked to play a one-shot without a clip");
    return;
  }
  // There is no upper limit here because SettingsFor clamps the product: volume 0.5 with scale 3
  // gives 1.5, sent as 1.
  System()->StartVoice(*this, clip, std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 1.0f, true);
}

bool AudioSource::isPlaying() const { return !playback_.paused && (playback_.mainVoice != 0 || playback_.oneShots > 0); }

float AudioSource::time() const {
  if (playback_.mainVoice == 0) return 0;
  const auto* voice = engine().Service<AudioSystem>().FindVoice(playback_.mainVoice);
  return voice ? static_cast<float>(voice->position) : 0;
}

void AudioSource::Changed() {
  // With nothing playing there is nothing to update, as StartVoice works out its settings afresh.
  if (playback_.mainVoice != 0 || playback_.oneShots > 0) System()->Refresh(*this);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(std::isfinite(volume) ? volume : 1.0f, 0.0f, 1.0f);
  Changed();
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = std::clamp(std::isfinite(pitch) ? pitch : 1.0f, -3.0f, 3.0f);
  Changed();
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  Changed();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  Changed();
}

void AudioSource::SetOutputGroup(std::string_view group) {
  outputGroup_ = group;
  Changed();
}

void AudioSource::OnEnable() {
  // Runs at every enabling, so switching the source off and on starts the clip over.
  if (playOnAwake_ && clip()) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::VisitFields(FieldVisitor& visitor) {
  clip_.VisitField(visitor, "clip");
  visitor.Field("volume", volume_);
  visitor.Field("pitch", pitch_);
  visitor.Field("loop", loop_);
  visitor.Field("mute", mute_);
  visitor.Field("playOnAwake", playOnAwake_);
  visitor.Field("outputGroup", outputGroup_);
  // The visitor can write the fields directly, bypassing the setters, so their limits are applied
  // again. The finite test is needed because clamp lets NaN through.
  volume_ = std::clamp(std::isfinite(volume_) ? volume_ : 1.0f, 0.0f, 1.0f);
  pitch_ = std::clamp(std::isfinite(pitch_) ? pitch_ : 1.0f, -3.0f, 3.0f);
}

}  // namespace engine
