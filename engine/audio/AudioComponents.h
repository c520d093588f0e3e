// Makes the audio components known to data templates by type name:
// "AudioSource", "AudioListener".
#pragma once

namespace engine {

class ComponentRegistry;

void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
