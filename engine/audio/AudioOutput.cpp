/*
 * Stands in for a sound device by recording calls: events_ is the full history and voices_ holds
 * what is currently playing. Start adds to both, Update changes the live voice, and Stop removes
 * it while its history remains.
 */
#include "engine/audio/AudioOutput.h"

#include <algorithm>

#include "engine/core/Resources.h"

namespace engine {

void NullAudioOutput::Start(VoiceId voice, const AudioClip& clip, const VoiceSettings& settings) {
  events_.push_back({Kind::Start, voice, clip.path, settings});
  voices_.push_back({voice, clip.path, settings});
}

void NullAudioOutput::Update(VoiceId voice, const VoiceSettings& settings) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
  // An update for a voice that is not playing is still recorded, with an empty clip name.
  events_.push_back({Kind::Update, voice, it != voices_.end() ? it->clip : std::string(), settings});
  if (it != voices_.end()) it->settings = settings;
}

void NullAudioOutput::Stop(VoiceId voice) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
  // Stopping an unknown or already stopped voice records nothing, so a repeated Stop leaves one
  // event.
  if (it == voices_.end()) return;
  events_.push_back({Kind::Stop, voice, it->clip, it->settings});
  voices_.erase(it);
}

// In start order, with repeats, and including clips that have since stopped.
std::vector<std::string> NullAudioOutput::StartedClips() const {
  std::vector<std::string> out;
  for (const auto& e : events_)
    if (e.kind == Kind::Start) out.push_back(e.clip);
  return out;
}

// Searches from the back, so the latest of several voices playing the same clip is found. The
// pointer leads into voices_ and should not be held across Start or Stop.
const NullAudioOutput::Voice* NullAudioOutput::FindVoice(const std::string& clip) const {
  for (auto it = voices_.rbegin(); it != voices_.rend(); ++it)
    if (it->clip == clip) return &*it;
  return nullptr;
}

}  // namespace engine
