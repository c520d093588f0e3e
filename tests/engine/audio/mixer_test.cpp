/*
 * Volumes are set in decibels and turned into linear gains, which multiply from a group up through
 * its parents to Master. Exposed parameters are named handles that can drive a group's volume. The
 * last test follows a parameter through the mixer and a frame to the voice volume seen by the
 * output.
 */
#include "AudioFixture.h"

using namespace audiotest;
using engine::AudioMixer;

TEST(AudioMixerTest, DecibelsBecomeGains) {
  // The gain is 10^(dB / 20), so -20 dB gives 0.1 and about -6.02 dB halves the signal.
  const std::pair<float, float> cases[] = {{0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {-40, 0.01f}, {-80, 0}, {-200, 0},
                                           {6.0206f, 2}};
  for (auto [db, gain] : cases) EXPECT_NEAR(AudioMixer::DecibelsToGain(db), gain, 1e-4) << db;
}

TEST(AudioMixerTest, GroupsMultiplyDownTheTree) {
  AudioMixer m;
  EXPECT_TRUE(m.AddGroup("Music"));
  EXPECT_TRUE(m.AddGroup("Menu", "Music"));
  EXPECT_FALSE(m.AddGroup("Music"));
  EXPECT_FALSE(m.AddGroup("Orphan", "Nowhere"));
  EXPECT_FALSE(m.HasGroup("Orphan"));
  m.SetGroupVolume("Master", -6.0206f);
  m.SetGroupVolume("Music", -20);
  // Master 0.5 * Music 0.1 * Menu 1 = 0.05. A name without a group, as below, gets Master's gain
  // alone.
  EXPECT_NEAR(m.GroupGain("Menu"), 0.05f, 1e-4);
  EXPECT_NEAR(m.GroupGain(""), 0.5f, 1e-4);
  EXPECT_NEAR(m.GroupGain("unknown"), 0.5f, 1e-4);
  EXPECT_FALSE(m.SetGroupVolume("unknown", 0));
}

TEST(AudioMixerTest, ExposedParametersAreSetReadAndCleared) {
  AudioMixer m;
  m.AddGroup("Music");
  EXPECT_TRUE(m.ExposeParameter("audioTrans", 0, "Music"));
  EXPECT_TRUE(m.ExposeParameter("plain", 3));
  EXPECT_FALSE(m.ExposeParameter("audioTrans"));
  EXPECT_FALSE(m.ExposeParameter("bad", 0, "NoGroup"));
  float v = 99;
  EXPECT_FALSE(m.GetFloat("bad", v));
  EXPECT_FALSE(m.SetFloat("unexposed", 1));
  EXPECT_TRUE(m.SetFloat("audioTrans", -40));
  EXPECT_TRUE(m.GetFloat("audioTrans", v));
  EXPECT_FLOAT_EQ(v, -40);
  EXPECT_FLOAT_EQ(m.GroupVolume("Music"), -40);
  EXPECT_FALSE(m.SetFloat("audioTrans", NAN));
  EXPECT_TRUE(m.ClearFloat("audioTrans"));
  // Clearing returns the group to 0, the value the parameter was exposed with.
  EXPECT_FLOAT_EQ(m.GroupVolume("Music"), 0);
  EXPECT_TRUE(m.GetFloat("plain", v));
  EXPECT_FLOAT_EQ(v, 3);
  EXPECT_FLOAT_EQ(m.GroupGain("Master"), 1);  // a parameter without a group moves nothing
}

TEST_F(AudioTest, MusicFadeThroughTheMixerReachesTheOutput) {
  AudioMixer& mixer = audio().mixer();
  mixer.AddGroup("Music");
  mixer.ExposeParameter("audioTrans", 0, "Music");
  engine::AudioSource& bgm = MakeSource("BGM", MakeClip("map_music", 60));
  bgm.SetOutputGroup("Music");
  engine::AudioSource& fx = MakeSource("Effects", MakeClip("ambient", 60));
  std::vector<float> heard;
  for (int step = 1; step <= 20; ++step) {
    mixer.SetFloat("audioTrans", -2.0f * step);
    // The voice's volume is read after a frame, when the new parameter value has reached the
    // output.
    Frame();
    heard.push_back(output_->FindVoice("map_music")->settings.volume);
  }
  EXPECT_NEAR(heard.front(), AudioMixer::DecibelsToGain(-2), 1e-5);
  EXPECT_NEAR(heard.back(), 0.01f, 1e-5);
  // Reverse iterators make this a check that the volume does not rise from one step to the next.
  EXPECT_TRUE(std::is_sorted(heard.rbegin(), heard.rend()));
  EXPECT_FLOAT_EQ(output_->FindVoice("ambient")->settings.volume, 1);
  bgm.SetMute(true);
  mixer.SetFloat("audioTrans", 0);
  Frame();
  EXPECT_EQ(output_->FindVoice("map_music")->settings.volume, 0);
  EXPECT_TRUE(bgm.isPlaying());
  EXPECT_TRUE(fx.isPlaying());
}
