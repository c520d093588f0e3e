/*
 * Checks how long a sound is taken to last, first by reading file headers and then through
 * AudioSystem, which has fallbacks. The sound files are built in memory and written to the scratch
 * folder before they are read. A length of 0 from ReadClipLength means that none could be found.
 */
#include "AudioFixture.h"
#include "engine/audio/ClipLength.h"

using namespace audiotest;

TEST_F(AudioTest, ClipLengthComesFromTheFileHeader) {
  struct Case {
    const char* file;
    Bytes bytes;
    float seconds;
  };
  // Thirty bytes end inside the 16-byte "fmt " body, which starts at byte 20, so there is no data
  // chunk to measure.
  Bytes truncated = MakeWav(8000, 1, 1600);
  truncated.resize(30);
  // WAV length is data bytes / (rate * channels * 2): 88200 / (44100 * 4) = 0.5. "streamed.wav"
  // declares a huge size, so the bytes present count. For Ogg, the stream's own last page counts:
  // 88200 / 44100 = 2.
  const Case cases[] = {
      {"mono.wav", MakeWav(8000, 1, 16000), 1},
      {"stereo.wav", MakeWav(44100, 2, 88200), 0.5f},
      {"chunks.wav", MakeWav(22050, 1, 11025, true), 0.25f},
      {"streamed.wav", MakeWav(8000, 1, 8000, false, 0xFFFFFFFFu), 0.5f},
      {"truncated.wav", truncated, 0},
      {"music.ogg", MakeOggVorbis(44100, 88200), 2},
      {"short.ogg", MakeOggVorbis(48000, 12000), 0.25f},
      {"noise.ogg", Bytes(64, 'x'), 0},
      {"empty.wav", Bytes{}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    WriteFile(std::string("sounds/") + c.file, c.bytes);
    EXPECT_NEAR(engine::ReadClipLength(folder_.path / "sounds" / c.file), c.seconds, 1e-6);
  }
  EXPECT_EQ(engine::ReadClipLength(folder_.path / "sounds" / "absent.wav"), 0);
}

TEST_F(AudioTest, SystemLengthPrefersTheRegisteredOneThenTheFileThenTheDefault) {
  WriteFile("sounds/click.wav", MakeWav(8000, 1, 4000));
  WriteFile("sounds/broken.ogg", Bytes(100, 0));
  engine::AudioClipRef file = engine_.resources().LoadClip("click");
  ASSERT_NE(file, nullptr);
  EXPECT_FLOAT_EQ(audio().ClipLength(*file), 0.25f);
  EXPECT_FLOAT_EQ(audio().ClipLength(*MakeClip("registered", 3)), 3);
  EXPECT_FLOAT_EQ(audio().ClipLength(*MakeClip("generated", 0)), engine::AudioSystem::kDefaultClipLength);
  EXPECT_TRUE(Warnings().empty());
  engine::AudioClipRef broken = engine_.resources().LoadClip("broken");
  ASSERT_NE(broken, nullptr);
  EXPECT_FLOAT_EQ(audio().ClipLength(*broken), engine::AudioSystem::kDefaultClipLength);
  // Asking again about the same clip must not add a second warning.
  audio().ClipLength(*broken);
  EXPECT_EQ(Warnings().size(), 1u);
}
