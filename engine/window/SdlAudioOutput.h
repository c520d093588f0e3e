// Sound through SDL_mixer: each voice plays its clip on a mixer channel with
// the voice's volume, looping and pause. Clips are decoded once per file and
// kept. A clip that does not decode is silent, with one log line. Pitch is
// not applied (the mixer plays at the clip's own speed).
#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

class Logger;

class SdlAudioOutput final : public AudioOutput {
 public:
  static constexpr int kChannels = 32;

  // Opens the sound device: on the driver SDL_AUDIODRIVER names, else on the
  // first of SDL's drivers that opens (ALSA only when it has a card, so its
  // console errors stay away). Without one it plays on SDL's dummy driver,
  // saying so in one line; nullptr (one line) only when even that fails.
  static std::unique_ptr<SdlAudioOutput> Open(Logger& log);
  ~SdlAudioOutput() override;

  void Start(VoiceId voice, const AudioClip& clip, const VoiceSettings& settings) override;
  void Update(VoiceId voice, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;

 private:
  explicit SdlAudioOutput(Logger& log);
  Mix_Chunk* Chunk(const AudioClip& clip);
  // The channel still playing the voice, or -1.
  int ChannelOf(VoiceId voice) const;
  void Apply(int channel, const VoiceSettings& settings);

  Logger& log_;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: undecodable, logged
  std::unordered_map<VoiceId, int> channels_;
  std::vector<VoiceId> voiceOnChannel_;
};

}  // namespace engine
