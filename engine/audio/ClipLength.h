// Reads how long a sound file plays from its header alone: RIFF/WAVE (data
// size over byte rate) and Ogg Vorbis (the last page's sample position over
// the sample rate). Anything else, or a damaged header, gives 0 ("unknown").
#pragma once

#include <filesystem>

namespace engine {

// Seconds of sound in the file, or 0 when the length cannot be told.
float ReadClipLength(const std::filesystem::path& file);

}  // namespace engine
