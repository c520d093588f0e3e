// A fresh engine on a manual clock whose data root is a scratch folder the
// test can write sound files into; the audio output is a NullAudioOutput the
// test can read.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "support/EngineFixture.h"

namespace audiotest {

using Bytes = std::vector<unsigned char>;

inline void PutU16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}
inline void PutU32(Bytes& b, uint32_t v) {
  PutU16(b, v & 0xFFFF);
  PutU16(b, v >> 16);
}
inline void PutTag(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// A PCM WAV file; `declaredData` overrides the data chunk's size field.
inline Bytes MakeWav(uint32_t rate, uint16_t channels, uint32_t dataBytes, bool extraChunk = false,
                     uint32_t declaredData = 0) {
  Bytes b;
  PutTag(b, "RIFF");
  PutU32(b, 0);  // readers ignore the RIFF size
  PutTag(b, "WAVE");
  if (extraChunk) {
    PutTag(b, "LIST");
    PutU32(b, 3);  // odd: padded to 4
    b.insert(b.end(), {'a', 'b', 'c', 0});
  }
  PutTag(b, "fmt ");
  PutU32(b, 16);
  PutU16(b, 1);
  PutU16(b, channels);
  PutU32(b, rate);
  PutU32(b, rate * channels * 2);
  PutU16(b, static_cast<uint16_t>(channels * 2));
  PutU16(b, 16);
  PutTag(b, "data");
  PutU32(b, declaredData ? declaredData : dataBytes);
  b.insert(b.end(), dataBytes, 0);
  return b;
}

inline void PutOggPage(Bytes& b, uint64_t granule, uint32_t serial, const Bytes& packet) {
  PutTag(b, "OggS");
  b.push_back(0);  // version
  b.push_back(0);  // flags
  PutU32(b, static_cast<uint32_t>(granule));
  PutU32(b, static_cast<uint32_t>(granule >> 32));
  PutU32(b, serial);
  PutU32(b, 0);  // sequence
  PutU32(b, 0);  // checksum (not checked)
  b.push_back(1);
  b.push_back(static_cast<unsigned char>(packet.size()));
  b.insert(b.end(), packet.begin(), packet.end());
}

// An Ogg Vorbis stream: the identification header, then pages up to `samples`.
inline Bytes MakeOggVorbis(uint32_t rate, uint64_t samples, uint32_t serial = 7) {
  Bytes id{1, 'v', 'o', 'r', 'b', 'i', 's'};
  PutU32(id, 0);
  id.push_back(2);
  PutU32(id, rate);
  id.insert(id.end(), 14, 0);
  Bytes b;
  PutOggPage(b, 0, serial, id);
  PutOggPage(b, samples / 2, serial, Bytes(40, 0x55));
  PutOggPage(b, samples, serial, Bytes(40, 0x55));
  PutOggPage(b, samples * 10, serial + 1, Bytes(8, 0));  // another stream's page is not ours
  return b;
}

// Removed after the engine is gone (declared before it).
struct ScratchFolder {
  std::filesystem::path path;
  explicit ScratchFolder(const std::string& name)
      : path(std::filesystem::temp_directory_path() / ("td-audio-" + std::to_string(getpid()) + "-" + name)) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path / "sounds");
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// The test's own data folder, made before the engine reads it and removed after it.
struct TestFolder {
  ScratchFolder folder_{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

class AudioTest : protected TestFolder, public test_support::EngineFixture {
 protected:
  AudioTest() : EngineFixture(folder_.path) {
    engine::RegisterAudioComponents(engine_.components());
    auto output = std::make_unique<engine::NullAudioOutput>();
    output_ = output.get();
    audio().SetOutput(std::move(output));
  }

  void WriteFile(const std::string& relative, const Bytes& bytes) {
    std::ofstream out(folder_.path / relative, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  engine::AudioClipRef MakeClip(const std::string& path, float length) {
    engine::AudioClip clip;
    clip.path = path;
    clip.length = length;
    engine_.resources().RegisterClip(clip);
    return engine_.resources().LoadClip(path);
  }

  // Set up before it wakes, so a clip given here plays on awake.
  engine::AudioSource& MakeSource(const std::string& name, engine::AudioClipRef clip = nullptr) {
    engine::GameObject& o = engine_.CreateObject(name);
    o.SetActive(false);
    auto& source = o.AddComponent<engine::AudioSource>();
    source.SetClip(std::move(clip));
    o.SetActive(true);
    return source;
  }

  void Frame(double dt = 0.125) { engine_.Step(dt); }
  void Frames(int count, double dt = 0.125) { engine_.RunFrames(count, dt); }

  std::vector<std::string> Warnings() const { return LinesAtLeast(engine::LogLevel::Warning); }

  engine::AudioSystem& audio() { return engine_.Service<engine::AudioSystem>(); }

  engine::NullAudioOutput* output_ = nullptr;
};

}  // namespace audiotest
