/*
 * Tests the SDL sound output without a sound card, by choosing SDL's driver through environment
 * variables. The dummy driver serves the checks of voices and log lines, and the disk driver
 * writes the mix to a file whose loudest sample shows whether anything was heard. SDL reads the
 * variables when audio is opened, so each test sets them before Open.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/window/SdlAudioOutput.h"

namespace {

// A 16-bit mono WAV of `seconds`: a 440 Hz tone of that peak, or silence at 0.
void WriteWav(const std::filesystem::path& file, float seconds = 0.1f, int peak = 0) {
  // At 0.1 s this is 4410 samples and 8820 bytes, two for each sample.
  const uint32_t rate = 44100, samples = static_cast<uint32_t>(seconds * rate), bytes = samples * 2;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  // Writes the bytes as they lie in memory, which matches WAV's little-endian fields on a
  // little-endian host.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  // The size leaves out the first 8 bytes of the file: 4 for WAVE, 24 for the format chunk and 8
  // for the data header make 36, plus the samples.
  u32(36 + bytes);
  out << "WAVEfmt ";
  // In order: chunk size, PCM format, one channel, sample rate, bytes per second, bytes per frame,
  // bits per sample.
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  out << "data";
  u32(bytes);
  std::vector<int16_t> pcm(samples);
  for (uint32_t i = 0; i < samples; ++i)
    pcm[i] = static_cast<int16_t>(peak * std::sin(2 * 3.14159265 * 440 * i / rate));
  out.write(reinterpret_cast<const char*>(pcm.data()), bytes);
}

// The process id keeps parallel runs apart, and a folder left by an earlier process with the same
// id is emptied first.
std::filesystem::path Scratch(const char* name) {
  const auto dir = std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// The loudest sample SDL's disk driver wrote (16-bit stereo).
int Loudest(const std::filesystem::path& raw) {
  // Samples are widened to int before abs, so -32768 gives 32768 and doesn't overflow. An empty or
  // unreadable file gives 0, the same as silence.
  std::ifstream in(raw, std::ios::binary);
  int loudest = 0;
  int16_t sample = 0;
  while (in.read(reinterpret_cast<char*>(&sample), 2)) loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
  return loudest;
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
  WriteWav(dir / "good.wav");  // silent
  std::ofstream(dir / "bad.ogg") << "no sound in here";
  engine::AudioClip good{"Sounds/good", dir / "good.wav", 0.1f};
  engine::AudioClip bad{"Sounds/bad", dir / "bad.ogg", 0};
  engine::VoiceSettings settings;
  settings.loop = true;
  output->Start(1, good, settings);
  // Two voices start the same corrupt clip, yet one log line is expected, so the failure has to be
  // remembered per clip and not per voice.
  output->Start(2, bad, settings);
  output->Start(3, bad, settings);
  settings.volume = 0.5f;
  settings.paused = true;
  output->Update(1, settings);
  // Voice 2 has no sound behind it, so Update and Stop must also cope with a voice that failed to
  // start.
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

TEST(SdlAudioOutputTest, NoSoundDevicePlaysOnSdlsDummyDriverWithOneLine) {
  setenv("SDL_AUDIODRIVER", "no-such-device", 1);
  engine::Logger log;
  std::vector<std::string> lines;
  log.AddSink([&](const engine::LogLine& l) { lines.push_back(l.text); });
  auto output = engine::SdlAudioOutput::Open(log);
  ASSERT_NE(output, nullptr);
  EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
  // Asserted, because the checks below index the first line.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("no-such-device"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("dummy"), std::string::npos) << lines[0];
  output.reset();
  // The environment belongs to the whole process, so a usable driver is put back for the tests
  // that follow.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// Real sound, written by SDL's disk driver: the engine's voices through the
// mixer, on the real clock (the driver writes as a sound card would play).
class DiskSoundTest : public ::testing::Test {
 protected:
  DiskSoundTest() : root_(Scratch("td-disk-sound")) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (root_ / "out.raw").c_str(), 1);
    WriteWav(root_ / "sounds" / "Music" / "menu.wav", 1, 8000);
    WriteWav(root_ / "sounds" / "Sounds" / "hit.wav", 0.2f, 12000);
    engine::EngineConfig config;
    config.dataRoot = root_;
    config.manualClock = true;
    engine_ = std::make_unique<engine::Engine>(config);
    engine_->log().AddSink([this](const engine::LogLine& l) { lines_.push_back(l); });
    auto output = engine::SdlAudioOutput::Open(engine_->log());
    EXPECT_NE(output, nullptr);
    // A constructor can't use gtest's ASSERT macros, so a failed open is recorded above and
    // guarded against here.
    if (output) engine_->Service<engine::AudioSystem>().SetOutput(std::move(output));
  }
  ~DiskSoundTest() override {
    // The engine owns the output, so it goes first: the device is closed before the folder holding
    // its file is removed.
    engine_.reset();
    std::filesystem::remove_all(root_);
  }
  engine::AudioSource& Source() { return engine_->CreateObject("source").AddComponent<engine::AudioSource>(); }
  // Frames of 1/60 s at the pace of the real clock.
  void Play(double seconds) {
    // The engine's clock is manual but the driver runs in real time, so each step is matched by a
    // sleep of about 1/60 s. For 0.15 s that is 9 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      engine_->Step(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
  }
  // Closes the device, so every buffer mixed is in the file.
  int Written() {
    // Replacing the output destroys the SDL one. Nothing can be heard after this, so call it once
    // playing is over.
    engine_->Service<engine::AudioSystem>().SetOutput(std::make_unique<engine::NullAudioOutput>());
    return Loudest(root_ / "out.raw");
  }
  int Lines(engine::LogLevel level) const {
    int n = 0;
    for (const auto& l : lines_) n += l.level == level;
    return n;
  }

  std::filesystem::path root_;
  std::unique_ptr<engine::Engine> engine_;
  std::vector<engine::LogLine> lines_;
};

TEST_F(DiskSoundTest, LoopingMusicAndOneShotHitsAreHeard) {
  engine::AudioSource& music = Source();
  music.SetClip(engine_->resources().LoadClip("Music/menu"));
  music.SetLoop(true);
  music.Play();
  engine::AudioSource& effects = Source();
  const engine::AudioClipRef hit = engine_->resources().LoadClip("Sounds/hit");
  ASSERT_NE(hit, nullptr);
  // A hit lasts 0.2 s and the next starts after 0.15 s, so neighbouring hits overlap and are mixed
  // with each other and the music.
  for (int i = 0; i < 3; ++i) {
    effects.PlayOneShot(hit);
    Play(0.15);
  }
  // The bound is half of the music file's own peak of 8000, which leaves room for scaling in the
  // mixer.
  EXPECT_GT(Written(), 4000) << "the tones reach the output";
  EXPECT_EQ(Lines(engine::LogLevel::Error) + Lines(engine::LogLevel::Warning), 0);
}

TEST_F(DiskSoundTest, AMissingFileStaysSilentWithoutAnError) {
  // One sound nothing has, one whose file went away after it was found.
  engine_->resources().RegisterClip({"Sounds/gone", root_ / "sounds" / "gone.ogg", 0});
  engine::AudioSource& music = Source();
  music.SetClipPath("Sounds/none");
  music.SetLoop(true);
  music.Play();
  engine::AudioSource& effects = Source();
  // The clip is loaded and played three times, but only its first failure may add a line.
  for (int i = 0; i < 3; ++i) {
    effects.PlayOneShot(engine_->resources().LoadClip("Sounds/gone"));
    Play(0.1);
  }
  EXPECT_EQ(Written(), 0);
  EXPECT_EQ(Lines(engine::LogLevel::Error), 0);
  // The music starts before the effects, so its line comes first.
  ASSERT_EQ(lines_.size(), 2u) << "a line for each, once";
  EXPECT_NE(lines_[0].text.find("Sounds/none"), std::string::npos) << lines_[0].text;
  EXPECT_NE(lines_[1].text.find("Sounds/gone"), std::string::npos) << lines_[1].text;
}
