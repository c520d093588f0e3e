// A sound emitter on an object: one clip it plays (looping or not) plus any
// number of one-shots mixed over it. Time runs in real seconds times the
// pitch, regardless of the game's time scale; a non-looping clip stops by
// itself when its length has played (see AudioSystem::ClipLength).
//
// Muting silences without stopping: the sound goes on and is heard again at
// once when unmuted. isPlaying is true while the clip or a one-shot plays and
// the source is not paused. A source that is not active and enabled cannot
// play (logged), and disabling it stops everything it plays.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/LazyResource.h"

namespace engine {

class AudioSystem;

class AudioSource final : public ComponentT<AudioSource> {
 public:
  // The clip, loaded from clipPath() on first use; null when none or missing.
  const AudioClipRef& clip() const;
  // Takes effect at the next Play; what plays now goes on.
  void SetClip(AudioClipRef clip) { clip_.Set(std::move(clip)); }
  const std::string& clipPath() const { return clip_.path(); }
  void SetClipPath(std::string_view path) { clip_.SetPath(path); }

  // Plays the clip from its start (restarting it when it plays already).
  // Nothing without a clip.
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();
  // Plays a clip once over whatever plays, at volume x volumeScale. A
  // missing clip is logged and ignored.
  void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1);

  bool isPlaying() const;
  bool isPaused() const { return playback_.paused; }
  // Seconds into the clip playing now (0 when none).
  float time() const;

  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);  // clamped to -3..3; the speed is its size
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  // The mixer group it sends to ("" = "Master").
  const std::string& outputGroup() const { return outputGroup_; }
  void SetOutputGroup(std::string_view group);

  void OnEnable() override;
  void OnDisable() override;
  // "clip" (path), "volume", "pitch", "loop", "mute", "playOnAwake", "outputGroup".
  void VisitFields(FieldVisitor& visitor) override;

 private:
  friend class AudioSystem;
  AudioSystem* System() const;
  void Changed();

  LazyResource<AudioClipRef> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
  std::string outputGroup_;

  // What plays now belongs to this source alone: a copy starts silent.
  struct Playback {
    bool paused = false;
    uint32_t mainVoice = 0;  // 0: the clip is not playing
    int oneShots = 0;
    Playback() = default;
    Playback(const Playback&) {}
    Playback& operator=(const Playback&) = delete;
  };
  Playback playback_;
};

// Hears the scene. Sound is not placed in space here, so a listener gates
// nothing; it exists so scenes can hold one and switch it off.
class AudioListener final : public ComponentT<AudioListener> {};

}  // namespace engine
