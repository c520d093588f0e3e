/*
 * Keeps the list of playing voices, derives how each should sound and tells the output about
 * starts, changes and ends. SettingsFor combines source, mixer, master volume and pause, and Send
 * forwards the result only when it differs from what was last sent. In LateUpdate the positions
 * advance and finished voices end. Voices hold plain pointers to their sources and EndVoice writes
 * through them, so a source has to stop its voices before it goes away.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLength.h"
#include "engine/core/Engine.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), output_(std::make_unique<NullAudioOutput>()) {
  engine_.SubscribePhase(FramePhase::LateUpdate, *this);
}

AudioSystem::~AudioSystem() { engine_.UnsubscribePhase(FramePhase::LateUpdate, *this); }

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output) {
  if (!output) output = std::make_unique<NullAudioOutput>();
  // The old output is silenced while it still exists. Voices keep their ids, so each source's
  // mainVoice stays valid on the new output.
  for (const Voice& v : voices_) output_->Stop(v.id);
  output_ = std::move(output);
  for (Voice& v : voices_) {
    v.position = 0;
    output_->Start(v.id, *v.clip, v.sent);
  }
}

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume_ = std::clamp(std::isfinite(volume) ? volume : 1.0f, 0.0f, 1.0f);
  RefreshAll();
}

void AudioSystem::SetPaused(bool paused) {
  paused_ = paused;
  RefreshAll();
}

float AudioSystem::ClipLength(const AudioClip& clip) {
  if (clip.length > 0) return clip.length;
  // Lengths found here are cached by path, the default included, so a file is read and warned
  // about once.
  if (auto it = lengths_.find(clip.path); it != lengths_.end()) return it->second;
  float length = clip.file.empty() ? 0 : ReadClipLength(clip.file);
  if (length <= 0) {
    length = kDefaultClipLength;
    // A file that is not there is the output's to report, once, as it stays silent.
    std::error_code ec;
    if (!clip.file.empty() && std::filesystem::exists(clip.file, ec))
      engine_.log().Warning("[Audio] cannot tell how long \"" + clip.path + "\" plays; taken as " +
                            std::to_string(kDefaultClipLength) + " s");
  }
  lengths_.emplace(clip.path, length);
  return length;
}

VoiceSettings AudioSystem::SettingsFor(const Voice& voice) const {
  const AudioSource& s = *voice.source;
  VoiceSettings out;
  // For example, volume 0.5, scale 1, group gain 0.8 and master 0.5 give 0.2.
  float volume = s.mute_ ? 0 : s.volume_ * voice.volumeScale * mixer_.GroupGain(s.outputGroup_) * masterVolume_;
  out.volume = std::clamp(volume, 0.0f, 1.0f);
  out.pitch = s.pitch_;
  // A looping one-shot would never end by itself, so the source's loop flag is ignored for it.
  out.loop = !voice.oneShot && s.loop_;
  out.paused = s.playback_.paused || paused_;
  return out;
}

VoiceId AudioSystem::StartVoice(AudioSource& source, AudioClipRef clip, float volumeScale, bool oneShot) {
  // Ids start at 1, which leaves 0 free to mean "no main voice" in the source.
  Voice v{nextVoice_++, &source, std::move(clip), 0, 0, volumeScale, oneShot, {}};
  v.length = ClipLength(*v.clip);
  v.sent = SettingsFor(v);
  output_->Start(v.id, *v.clip, v.sent);
  if (oneShot) ++source.playback_.oneShots;
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

void AudioSystem::EndVoice(size_t index) {
  Voice& v = voices_[index];
  output_->Stop(v.id);
  if (v.oneShot)
    --v.source->playback_.oneShots;
  else
    v.source->playback_.mainVoice = 0;
  // Comes last: after the erase, v no longer refers to the ended voice.
  voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
}

void AudioSystem::StopVoices(AudioSource& source, bool oneShotsToo) {
  // Runs backwards because EndVoice shifts only the later voices, which have been checked already.
  for (size_t i = voices_.size(); i-- > 0;)
    if (voices_[i].source == &source && (oneShotsToo || !voices_[i].oneShot)) EndVoice(i);
}

void AudioSystem::Send(Voice& voice) {
  VoiceSettings s = SettingsFor(voice);
  if (s == voice.sent) return;
  voice.sent = s;
  output_->Update(voice.id, s);
}

void AudioSystem::Refresh(AudioSource& source) {
  for (Voice& v : voices_)
    if (v.source == &source) Send(v);
}

void AudioSystem::RefreshAll() {
  for (Voice& v : voices_) Send(v);
}

const AudioSystem::Voice* AudioSystem::FindVoice(VoiceId id) const {
  for (const Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

void AudioSystem::OnPhase(FramePhase phase) {
  if (phase != FramePhase::LateUpdate) return;
  if (mixer_.version() != mixerVersion_) {
    mixerVersion_ = mixer_.version();
    RefreshAll();
  }
  double dt = engine_.time().unscaledDeltaTime();
  for (size_t i = 0; i < voices_.size();) {
    Voice& v = voices_[i];
    if (v.sent.paused) {
      ++i;
      continue;
    }
    // The sign of the pitch does not matter: -2 over 0.016 s adds 0.032 s. At pitch 0 the voice
    // stays where it is.
    v.position += dt * std::fabs(v.sent.pitch);
    if (v.position < v.length) {
      ++i;
    } else if (v.sent.loop) {
      // Keeps the overshoot so loops do not drift: 2.03 in a 2 s clip becomes 0.03. ClipLength
      // returns only positive lengths, so the divisor is not zero.
      v.position = std::fmod(v.position, static_cast<double>(v.length));
      ++i;
    } else {
      // The index stays, as the erase moves the next voice into this slot.
      EndVoice(i);
    }
  }
}

}  // namespace engine
