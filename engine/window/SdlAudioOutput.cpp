/*
 * Opens SDL's audio and plays voices on a fixed set of mixer channels. Start loads or reuses the
 * clip's chunk, takes a free channel and records the pairing in two tables, voice to channel and
 * channel to voice. Update and Stop go through ChannelOf, which trusts a pairing only while both
 * tables agree, since the mixer hands ended channels to later voices.
 */
#include "engine/window/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {

// ALSA prints its failures straight to the console, line after line, and so
// does sndio, which plays through ALSA on Linux: with no card neither is asked.
bool AlsaHasACard() {
  std::ifstream cards("/proc/asound/cards");
  std::string line;
  // A file that cannot be opened or is empty counts as no card too.
  return cards && std::getline(cards, line) && line.find("no soundcards") == std::string::npos;
}

// Opens the mixer on one SDL driver; false (and SDL shut) when it does not open.
bool OpenOn(const char* driver, std::string& why) {
  // Over SDL_AUDIODRIVER too: the fallback must win over a driver that failed.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  const bool opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (opened) return true;
  // Only the first failure is kept, and it is read before the subsystem shuts, so the log names
  // the driver tried first and not the dummy tried last.
  if (why.empty()) why = std::string(driver) + ": " + SDL_GetError();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(Logger& log) {
  Mix_Init(MIX_INIT_OGG);
  std::string why;
  bool opened = false;
  if (const char* asked = SDL_getenv("SDL_AUDIODRIVER"); asked && *asked) {
    opened = OpenOn(asked, why);
  } else {
    // SDL's own order, without its drivers that make no sound.
    for (int i = 0; i < SDL_GetNumAudioDrivers() && !opened; ++i) {
      const std::string driver = SDL_GetAudioDriver(i);
      if (driver == "disk" || driver == "dummy") continue;
      if ((driver == "alsa" || driver == "sndio") && !AlsaHasACard()) continue;
      opened = OpenOn(driver.c_str(), why);
    }
    if (why.empty()) why = "none found";
  }
  if (!opened) {
    if (!OpenOn("dummy", why)) {
      log.Warning("[Window] no sound output (" + why + "); playing silently");
      Mix_Quit();
      return nullptr;
    }
    log.Info("[Window] no sound device (" + why + "); playing silently through SDL's dummy driver");
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(log));
}

SdlAudioOutput::SdlAudioOutput(Logger& log) : log_(log), voiceOnChannel_(kChannels, 0) {}

SdlAudioOutput::~SdlAudioOutput() {
  // Channels are halted first because they read from the chunks freed next.
  Mix_HaltChannel(-1);
  for (auto& [file, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Failures are stored as null as well, so a bad file is tried and logged once however often it is
// started.
Mix_Chunk* SdlAudioOutput::Chunk(const AudioClip& clip) {
  const std::string& key = clip.file.native();
  if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
  std::error_code ec;
  const bool there = !key.empty() && std::filesystem::exists(clip.file, ec);
  Mix_Chunk* chunk = there ? Mix_LoadWAV(key.c_str()) : nullptr;
  if (!chunk)
    log_.Warning("[Window] sound \"" + clip.path + "\" does not play: " +
                 (key.empty() ? "no file" : there ? Mix_GetError() : "no file at " + key));
  chunks_[key] = chunk;
  return chunk;
}

int SdlAudioOutput::ChannelOf(VoiceId voice) const {
  auto it = channels_.find(voice);
  if (it == channels_.end()) return -1;
  // If voice 7 ended on channel 3 and voice 12 now plays there, 7 still maps to 3 but the channel
  // says 12, so 7 gets -1 and cannot change the newer sound.
  return voiceOnChannel_[static_cast<size_t>(it->second)] == voice ? it->second : -1;
}

void SdlAudioOutput::Apply(int channel, const VoiceSettings& settings) {
  // Adding 0.5 rounds to the nearest step: 0.7 of 128 is 89.6 and becomes 90.
  Mix_Volume(channel, static_cast<int>(std::clamp(settings.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
  if (settings.paused)
    Mix_Pause(channel);
  else
    Mix_Resume(channel);
}

void SdlAudioOutput::Start(VoiceId voice, const AudioClip& clip, const VoiceSettings& settings) {
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  // The mixer counts extra plays: -1 repeats without end, 0 plays once.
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
  // Erased even when the channel has gone to another voice, so no stale entry stays.
  channels_.erase(voice);
  if (channel < 0) return;
  // 0 marks a channel that no voice owns, as in the constructor.
  voiceOnChannel_[static_cast<size_t>(channel)] = 0;
  Mix_HaltChannel(channel);
}

}  // namespace engine
