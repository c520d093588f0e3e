// Where sound goes: the audio system drives an output with voices, one per
// sound playing (a source's clip or a one-shot). The engine keeps the timing
// (a voice ends when the engine says so), the output only makes the noise.
// Headless and in tests the NullAudioOutput records what it was asked to do;
// the window backend implements the same interface on its mixer library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct AudioClip;

using VoiceId = uint32_t;

struct VoiceSettings {
  float volume = 1;  // linear 0..1, mute, mixer group and master volume applied
  float pitch = 1;   // playback speed
  bool loop = false;
  bool paused = false;
  bool operator==(const VoiceSettings&) const = default;
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // A new voice plays the clip from its start. Ids are never reused.
  virtual void Start(VoiceId voice, const AudioClip& clip, const VoiceSettings& settings) = 0;
  // Volume, pitch, loop or pause of a playing voice changed.
  virtual void Update(VoiceId voice, const VoiceSettings& settings) = 0;
  // The voice ends (stopped, or its clip is over); it may have ended already.
  virtual void Stop(VoiceId voice) = 0;
};

// Plays nothing; keeps a journal of every call and the voices now playing.
class NullAudioOutput final : public AudioOutput {
 public:
  enum class Kind { Start, Update, Stop };
  struct Event {
    Kind kind;
    VoiceId voice;
    std::string clip;  // the clip's path
    VoiceSettings settings;
  };
  struct Voice {
    VoiceId id;
    std::string clip;
    VoiceSettings settings;
  };

  void Start(VoiceId voice, const AudioClip& clip, const VoiceSettings& settings) override;
  void Update(VoiceId voice, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;

  const std::vector<Event>& events() const { return events_; }
  // The clips started, in order.
  std::vector<std::string> StartedClips() const;
  const std::vector<Voice>& voices() const { return voices_; }
  // The playing voice of a clip (the latest started), or null.
  const Voice* FindVoice(const std::string& clip) const;
  void ClearEvents() { events_.clear(); }

 private:
  std::vector<Event> events_;
  std::vector<Voice> voices_;
};

}  // namespace engine
