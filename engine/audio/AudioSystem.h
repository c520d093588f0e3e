// The engine's sound: every voice that plays, the mixer, the master volume
// and pause, and the output that makes the noise (a NullAudioOutput until the
// window backend sets its own). Get it with engine.Service<AudioSystem>().
// Voices advance in the LateUpdate phase on the frame's unscaled time; gains
// and pauses reach the output in the same call that changes them, mixer
// changes at the next LateUpdate.
//
// Clip lengths: a clip registered with a length keeps it; otherwise the
// length is read from its file's header (WAV, Ogg Vorbis), and when that
// cannot be told it is kDefaultClipLength (logged once per clip).
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/EngineService.h"
#include "engine/core/Resources.h"

namespace engine {

class AudioSource;

class AudioSystem final : public EngineService {
 public:
  static constexpr float kDefaultClipLength = 1;

  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;

  void OnPhase(FramePhase phase) override;

  AudioOutput& output() { return *output_; }
  // Replaces the output; what plays now starts again on the new one from its start.
  void SetOutput(std::unique_ptr<AudioOutput> output);

  AudioMixer& mixer() { return mixer_; }

  // Every voice's volume is multiplied by this (0..1).
  float masterVolume() const { return masterVolume_; }
  void SetMasterVolume(float volume);
  // Holds every voice where it is.
  bool paused() const { return paused_; }
  void SetPaused(bool paused);

  float ClipLength(const AudioClip& clip);
  size_t voiceCount() const { return voices_.size(); }

 private:
  friend class AudioSource;
  struct Voice {
    VoiceId id;
    AudioSource* source;
    AudioClipRef clip;
    double position;  // seconds into the clip
    float length;
    float volumeScale;
    bool oneShot;
    VoiceSettings sent;
  };

  VoiceId StartVoice(AudioSource& source, AudioClipRef clip, float volumeScale, bool oneShot);
  void StopVoices(AudioSource& source, bool oneShotsToo);
  void Refresh(AudioSource& source);
  void RefreshAll();
  VoiceSettings SettingsFor(const Voice& voice) const;
  void Send(Voice& voice);
  void EndVoice(size_t index);
  const Voice* FindVoice(VoiceId id) const;

  Engine& engine_;
  std::unique_ptr<AudioOutput> output_;
  AudioMixer mixer_;
  unsigned mixerVersion_ = 0;
  float masterVolume_ = 1;
  bool paused_ = false;
  VoiceId nextVoice_ = 1;
  std::vector<Voice> voices_;  // in the order started
  std::unordered_map<std::string, float> lengths_;
};

}  // namespace engine
