#include "engine/window/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(Logger& log) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.Warning(std::string("[Window] no sound device (") + SDL_GetError() + "); playing silently");
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log.Warning(std::string("[Window] no sound output (") + Mix_GetError() + "); playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(log));
}

SdlAudioOutput::SdlAudioOutput(Logger& log) : log_(log), voiceOnChannel_(kChannels, 0) {}

SdlAudioOutput::~SdlAudioOutput() {
  Mix_HaltChannel(-1);
  for (auto& [file, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioOutput::Chunk(const AudioClip& clip) {
  const std::string& key = clip.file.native();
  if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = key.empty() ? nullptr : Mix_LoadWAV(key.c_str());
  if (!chunk)
    log_.Warning("[Window] sound \"" + clip.path + "\" does not play: " + (key.empty() ? "no file" : Mix_GetError()));
  chunks_[key] = chunk;
  return chunk;
}

int SdlAudioOutput::ChannelOf(VoiceId voice) const {
  auto it = channels_.find(voice);
  if (it == channels_.end()) return -1;
  return voiceOnChannel_[static_cast<size_t>(it->second)] == voice ? it->second : -1;
}

void SdlAudioOutput::Apply(int channel, const VoiceSettings& settings) {
  Mix_Volume(channel, static_cast<int>(std::clamp(settings.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
  if (settings.paused)
    Mix_Pause(channel);
  else
    Mix_Resume(channel);
}

void SdlAudioOutput::Start(VoiceId voice, const AudioClip& clip, const VoiceSettings& settings) {
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  const int channel = Mix_PlayChannel(-1, chunk, settings.loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return;  // every channel busy: this one stays silent
  voiceOnChannel_[static_cast<size_t>(channel)] = voice;
  channels_[voice] = channel;
  Apply(channel, settings);
}

void SdlAudioOutput::Update(VoiceId voice, const VoiceSettings& settings) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) Apply(channel, settings);
}

void SdlAudioOutput::Stop(VoiceId voice) {
  const int channel = ChannelOf(voice);
  channels_.erase(voice);
  if (channel < 0) return;
  voiceOnChannel_[static_cast<size_t>(channel)] = 0;
  Mix_HaltChannel(channel);
}

}  // namespace engine
