/*
 * Sources start, update and stop voices on a NullAudioOutput, and the tests compare what a source
 * reports with the voices and events found there. MakeSource sets the clip before the object
 * wakes, so a source given a clip is already playing when it is returned. A frame lasts 0.125 s,
 * which a float holds exactly, so playback times can be compared with whole frame counts.
 */
#include "AudioFixture.h"

using namespace audiotest;
using engine::AudioSource;
using Kind = engine::NullAudioOutput::Kind;

TEST_F(AudioTest, ANonLoopingClipStopsByItselfAfterItsLengthInRealTime) {
  struct Case {
    const char* name;
    float length, pitch;
    bool loop;
    int framesPlaying;  // frames of 0.125 s; -1: still playing after 100
  };
  // The frame count is length / pitch / 0.125: half a second at half speed takes 0.5 / 0.5 / 0.125
  // = 8 frames.
  const Case cases[] = {
      {"one_second", 1, 1, false, 8},
      {"double_speed", 1, 2, false, 4},
      {"half_speed", 0.5f, 0.5f, false, 8},
      {"looping", 1, 1, true, -1},
  };
  engine_.time().SetTimeScale(0);  // sound ignores the game's time scale
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AudioSource& s = MakeSource(c.name, MakeClip(c.name, c.length));
    s.SetPitch(c.pitch);
    s.SetLoop(c.loop);
    ASSERT_TRUE(s.isPlaying());  // play on awake
    int frames = 0;
    // The limit of 100 frames ends the wait for the looping clip, which does not stop by itself.
    while (s.isPlaying() && frames < 100) {
      Frame();
      ++frames;
    }
    EXPECT_EQ(frames, c.framesPlaying < 0 ? 100 : c.framesPlaying);
    if (c.framesPlaying >= 0) {
      // The output must have dropped the voice too; a source that merely reports silence is not
      // enough.
      EXPECT_EQ(output_->FindVoice(c.name), nullptr);
    }
    s.Stop();
  }
}

TEST_F(AudioTest, MutingSilencesWithoutStopping) {
  AudioSource& music = MakeSource("BGM", MakeClip("menu_0", 30));
  music.SetLoop(true);
  music.SetMute(true);
  music.Play();
  ASSERT_NE(output_->FindVoice("menu_0"), nullptr);
  EXPECT_EQ(output_->FindVoice("menu_0")->settings.volume, 0);
  Frames(4);
  // Discards the events of starting up, so that what remains is the effect of unmuting alone.
  output_->ClearEvents();
  music.SetMute(false);
  EXPECT_TRUE(music.isPlaying());
  // Four frames of 0.125 s passed while muted, so the clip's position kept moving.
  EXPECT_FLOAT_EQ(music.time(), 0.5f);
  ASSERT_EQ(output_->events().size(), 1u);  // an update, not a restart
  EXPECT_EQ(output_->events()[0].kind, Kind::Update);
  EXPECT_EQ(output_->events()[0].settings.volume, 1);
}

TEST_F(AudioTest, OneShotsMixOverTheClipAndCountAsPlaying) {
  AudioSource& voice = MakeSource("Voice");
  EXPECT_FALSE(voice.isPlaying());
  voice.PlayOneShot(MakeClip("hero_line", 0.5f), 0.5f);
  EXPECT_TRUE(voice.isPlaying());
  // A second line while one plays: the caller's "only when not playing" rule holds.
  if (!voice.isPlaying()) voice.PlayOneShot(MakeClip("hero_line_2", 0.5f));
  EXPECT_EQ(output_->StartedClips(), (std::vector<std::string>{"hero_line"}));
  EXPECT_FLOAT_EQ(output_->FindVoice("hero_line")->settings.volume, 0.5f);
  Frames(4);
  EXPECT_FALSE(voice.isPlaying());

  AudioSource& pool = MakeSource("Effects", MakeClip("ambient", 10));
  pool.Play();
  pool.PlayOneShot(MakeClip("arrow", 0.25f));
  pool.PlayOneShot(MakeClip("arrow", 0.25f));
  // The same clip may sound twice at once: the source's own clip and two arrows make three voices.
  // The arrows last 0.25 s, so two frames later the clip is left alone.
  EXPECT_EQ(output_->voices().size(), 3u);
  Frames(2);
  EXPECT_EQ(output_->voices().size(), 1u);
  EXPECT_TRUE(pool.isPlaying());
}

TEST_F(AudioTest, PlayRestartsStopEndsEverythingPauseHolds) {
  AudioSource& s = MakeSource("s", MakeClip("theme", 2));
  // The source is already awake and playing, so this does not stop it; the Play() that follows
  // starts the clip again from 0.
  s.SetPlayOnAwake(false);
  s.Play();
  Frames(4);
  s.PlayOneShot(MakeClip("tick", 1));
  s.Pause();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(s.isPaused());
  Frames(20);
  EXPECT_FLOAT_EQ(s.time(), 0.5f);
  EXPECT_TRUE(output_->FindVoice("tick")->settings.paused);
  s.UnPause();
  Frame();
  // The 20 paused frames added nothing: 0.5 s before the pause plus one frame of 0.125 s.
  EXPECT_FLOAT_EQ(s.time(), 0.625f);
  s.Play();
  EXPECT_FLOAT_EQ(s.time(), 0);
  // Play() restarts the clip but leaves the one-shot running. "tick" lasts 1 s and has used one
  // frame of it, since the pause held it as well. Stop() below ends them both.
  EXPECT_EQ(output_->voices().size(), 2u);  // the restarted clip and the one-shot
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(output_->voices().empty());
}

TEST_F(AudioTest, OnlyAnActiveEnabledSourcePlays) {
  AudioSource& s = MakeSource("s", MakeClip("loop", 5));
  EXPECT_TRUE(s.isPlaying());
  s.SetEnabled(false);  // disabling stops it
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(output_->voices().empty());
  s.Play();
  s.PlayOneShot(s.clip());
  EXPECT_FALSE(s.isPlaying());
  // One warning for Play() and one for PlayOneShot() on the disabled source. A null one-shot on an
  // enabled source adds the third.
  EXPECT_EQ(Warnings().size(), 2u);
  s.SetEnabled(true);  // play on awake again
  EXPECT_TRUE(s.isPlaying());
  s.PlayOneShot(nullptr);
  EXPECT_EQ(Warnings().size(), 3u);

  AudioSource& quiet = MakeSource("quiet");
  quiet.Play();  // no clip: nothing, no complaint
  EXPECT_FALSE(quiet.isPlaying());
  EXPECT_EQ(Warnings().size(), 3u);
}

TEST_F(AudioTest, ACopyOfAPlayingSourceStartsSilent) {
  AudioSource& s = MakeSource("s", MakeClip("loop", 5));
  // The setting is copied along with the source; left on, it would start the copy as soon as it
  // woke, and the silence checked below would prove nothing.
  s.SetPlayOnAwake(false);
  s.Play();
  engine::GameObject& copy = engine_.Instantiate(s.gameObject());
  auto* c = copy.GetComponent<AudioSource>();
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->isPlaying());
  EXPECT_EQ(c->clip(), s.clip());
  s.Stop();
  c->Play();
  EXPECT_TRUE(c->isPlaying());
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, MasterVolumeAndPauseReachEveryVoice) {
  AudioSource& s = MakeSource("s", MakeClip("loop", 5));
  s.SetVolume(0.8f);
  audio().SetMasterVolume(0.5f);
  // 0.8 * 0.5 = 0.4, and the new volume reaches the running voice without a frame in between.
  EXPECT_FLOAT_EQ(output_->FindVoice("loop")->settings.volume, 0.4f);
  audio().SetPaused(true);
  Frames(8);
  // The pause came before the first frame, so the position is still 0 after eight of them and
  // moves by one frame once it is lifted.
  EXPECT_FLOAT_EQ(s.time(), 0);
  EXPECT_TRUE(output_->FindVoice("loop")->settings.paused);
  audio().SetPaused(false);
  Frame();
  EXPECT_FLOAT_EQ(s.time(), 0.125f);
}

TEST_F(AudioTest, ANewOutputTakesOverWhatPlays) {
  MakeSource("s", MakeClip("loop", 5));
  auto next = std::make_unique<engine::NullAudioOutput>();
  // The pointer is taken first, because next is empty once it has been moved into the system.
  engine::NullAudioOutput* second = next.get();
  audio().SetOutput(std::move(next));
  EXPECT_EQ(second->StartedClips(), (std::vector<std::string>{"loop"}));
  // The fixture's pointer still refers to the output that was replaced, so it is moved to the one
  // now in use.
  output_ = second;
}

TEST_F(AudioTest, TemplateFieldsAreRead) {
  // The template's clip name "bgm" stands for sounds/bgm.wav, so the file is written before the
  // template is loaded.
  WriteFile("sounds/bgm.wav", MakeWav(8000, 1, 8000));
  constexpr const char* kJson = R"({
    "name": "SoundManager",
    "components": [ { "type": "AudioSource", "clip": "bgm", "volume": 0.6, "loop": true, "mute": true,
                      "playOnAwake": false, "outputGroup": "Music" },
                    { "type": "AudioListener" } ]
  })";
  engine::GameObject* t = engine_.templates().LoadFromJson("SoundManager", kJson);
  ASSERT_NE(t, nullptr);
  auto* s = engine_.Instantiate(*t).GetComponent<AudioSource>();
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->clip(), nullptr);
  EXPECT_EQ(s->clip()->path, "bgm");
  EXPECT_FLOAT_EQ(s->volume(), 0.6f);
  EXPECT_TRUE(s->loop());
  EXPECT_TRUE(s->mute());
  EXPECT_EQ(s->outputGroup(), "Music");
  EXPECT_FALSE(s->isPlaying());
  EXPECT_NE(s->gameObject().GetComponent<engine::AudioListener>(), nullptr);
}
