#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/window/SdlAudioOutput.h"

namespace {

// A short silent 16-bit mono WAV.
void WriteWav(const std::filesystem::path& file) {
  const uint32_t samples = 4410, rate = 44100, bytes = samples * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  u32(36 + bytes);
  out << "WAVEfmt ";
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  out << "data";
  u32(bytes);
  const std::vector<char> silence(bytes, 0);
  out.write(silence.data(), bytes);
}

}  // namespace

TEST(SdlAudioOutputTest, ClipsPlayAndACorruptOneIsSilentWithOneLogLine) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);  // no sound device needed
  engine::Logger log;
  std::vector<std::string> lines;
  log.AddSink([&](const engine::LogLine& l) { lines.push_back(l.text); });
  auto output = engine::SdlAudioOutput::Open(log);
  ASSERT_NE(output, nullptr);
  const auto dir = std::filesystem::temp_directory_path() / ("td-audio-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  WriteWav(dir / "good.wav");
  std::ofstream(dir / "bad.ogg") << "no sound in here";
  engine::AudioClip good{"Sounds/good", dir / "good.wav", 0.1f};
  engine::AudioClip bad{"Sounds/bad", dir / "bad.ogg", 0};
  engine::VoiceSettings settings;
  settings.loop = true;
  output->Start(1, good, settings);
  output->Start(2, bad, settings);
  output->Start(3, bad, settings);
  settings.volume = 0.5f;
  settings.paused = true;
  output->Update(1, settings);
  output->Update(2, settings);
  output->Stop(1);
  output->Stop(2);
  output->Stop(1);  // stopping twice is harmless
  int badLines = 0, goodLines = 0;
  for (const auto& l : lines)
    badLines += l.find("Sounds/bad") != std::string::npos, goodLines += l.find("Sounds/good") != std::string::npos;
  EXPECT_EQ(badLines, 1);
  EXPECT_EQ(goodLines, 0);
  output.reset();
  std::filesystem::remove_all(dir);
}
