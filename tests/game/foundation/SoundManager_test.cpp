/*
 * These tests drive a SoundManager through its public calls and events, then judge the result from
 * the sources' mute flags and clips, the mixer's fade level and the list of clips that the null
 * audio output was told to start. The fixture builds the manager under an inactive root and
 * activates it once its sources and clips are set. Settings and Stack stand in for the game's
 * services through ServiceHooks, so a test changes a plain bool to turn music off or to be in a
 * battle. Time moves only when a test steps the engine.
 */
#include "game/foundation/SoundManager.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "FoundationFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "game/foundation/events/EventManager.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/ServiceHooks.h"

namespace {

struct Settings : ISoundSettings {
  bool IsMusicOn() const override { return music; }
  bool IsSoundOn() const override { return sound; }
  bool music = true;
  bool sound = true;
};
struct Stack : IScreenStack {
  void ShowLoading(float, float, bool, std::function<void()>) override {}
  void HideLoading(bool) override {}
  bool IsSceneInAnyStack(std::string_view name) const override { return inBattle && name == "GamePlay"; }
  bool inBattle = false;
};

class SoundManagerTest : public FoundationFixture {
 protected:
  SoundManagerTest() {
    ServiceHooks::soundSettings = &settings;
    ServiceHooks::screenStack = &stack;
    auto& root = engine().CreateObject("SoundManager");
    // The root stays inactive until the sources and clip lists are filled in, so the manager never
    // becomes active with its fields half set.
    root.SetActive(false);
    auto source = [&](const char* name) {
      return &engine().CreateObject(name, &root).AddComponent<engine::AudioSource>();
    };
    auto& pool = engine().CreateObject("Effects", &root).AddComponent<MultipleAudioSourceController>();
    for (int i = 0; i < 4; ++i) {
      auto* s = source(("effect" + std::to_string(i)).c_str());
      // The pool and `effects` list the same sources in the same order; the engine's objects own
      // them, and the fixture only points at them.
      pool.audioSources.emplace_back(s);
      effects.push_back(s);
    }
    manager_ = &root.AddComponent<SoundManager>();
    manager_->multipleAudioSourceController = &pool;
    bgm = source("BGM");
    bgm->SetLoop(true);
    environment = source("Environment");
    voice = source("Voice");
    manager_->BGM = bgm;
    manager_->Environment = environment;
    manager_->Voice = voice;
    manager_->m_menu = {Clip("Sounds/menu_0"), Clip("Sounds/menu_1")};
    manager_->archer_cast = {Clip("Sounds/archer_0"), Clip("Sounds/archer_1"), Clip("Sounds/archer_2")};
    // Each clip carries its index in its path, so a started "Sounds/ui_12" proves that entry 12
    // was picked.
    for (int i = 0; i < SoundManager::kUiSoundCount; ++i) manager_->UI.push_back(Clip("Sounds/ui_" + std::to_string(i)));
    root.SetActive(true);
  }
  // The hooks point at this fixture's own members. The destructor body runs before those members
  // go, so the hooks are cleared while the pointers still hold.
  ~SoundManagerTest() override { ServiceHooks::Clear(); }

  engine::AudioClipRef Clip(const std::string& path, float length = 1) {
    engine().resources().RegisterClip(engine::AudioClip{path, {}, length});
    return engine().resources().LoadClip(path);
  }
  SoundManager& manager() { return *manager_; }
  engine::AudioSystem& audio() { return engine().Service<engine::AudioSystem>(); }
  // The cast is unchecked, so the engine must have been set up with the null output.
  engine::NullAudioOutput& output() { return static_cast<engine::NullAudioOutput&>(audio().output()); }
  float MusicFade() {
    // Starts at 1, a level no test here expects, so a failed read can't pass for a real one.
    float v = 1;
    EXPECT_TRUE(audio().mixer().GetFloat("audioTrans", v));
    return v;
  }

  Settings settings;
  Stack stack;
  std::vector<engine::AudioSource*> effects;
  engine::AudioSource* bgm;
  engine::AudioSource* environment;
  engine::AudioSource* voice;

 private:
  SoundManager* manager_;
};

TEST_F(SoundManagerTest, EffectsGoRoundTheSourcePool) {
  std::vector<int> used;
  auto& pool = *manager().multipleAudioSourceController;
  for (int i = 0; i < 5; ++i) {
    // The index is noted before each play: 0, 1, 2, 3, then 0 again after the wrap. The fifth play
    // leaves it at 1.
    used.push_back(pool.activeAudioSource);
    manager().PlaySound(Clip("Sounds/hit"));
  }
  EXPECT_EQ(used, (std::vector<int>{0, 1, 2, 3, 0}));
  EXPECT_EQ(pool.activeAudioSource, 1);
  for (auto* s : effects) EXPECT_TRUE(s->isPlaying());
  // A null clip must neither move the pool on nor start anything.
  manager().PlaySound(nullptr);
  EXPECT_EQ(pool.activeAudioSource, 1);
  EXPECT_EQ(output().StartedClips().size(), 5u);
}

TEST_F(SoundManagerTest, AVoiceLineRequestedWhileAnotherPlaysIsDropped) {
  manager().PlayVoiceSound(Clip("Voices/hero_0", 2));
  // Half a second into a two-second line, the second request is refused.
  engine().Step(0.5);
  manager().PlayVoiceSound(Clip("Voices/hero_1"));
  EXPECT_EQ(output().StartedClips(), (std::vector<std::string>{"Voices/hero_0"}));
  // Ten steps of 0.2 add two seconds, 2.5 in all, so the first line has ended. The list still held
  // one entry before this, so the refused line was not queued.
  for (int i = 0; i < 10; ++i) engine().Step(0.2);
  manager().PlayVoiceSound(Clip("Voices/hero_1"));
  EXPECT_EQ(output().StartedClips().back(), "Voices/hero_1");
}

TEST_F(SoundManagerTest, EveryVariantOfASetCanBeDrawn) {
  // The seed makes the draws repeat from run to run, and 60 draws for three clips leave ample room
  // for each to turn up.
  RandomUtils::Seed(11);
  for (int i = 0; i < 60; ++i) manager().PlayArcherCast();
  auto started = output().StartedClips();
  std::set<std::string> seen(started.begin(), started.end());
  EXPECT_EQ(seen, (std::set<std::string>{"Sounds/archer_0", "Sounds/archer_1", "Sounds/archer_2"}));
  manager().PlayMageCast();  // an empty set plays nothing and is logged
  EXPECT_EQ(CountLines(engine::LogLevel::Error, "without clips"), 1);
}

TEST_F(SoundManagerTest, MusicOffStartsTheTrackMutedAndMusicOnMakesItHeardWithoutRestarting) {
  settings.music = false;
  manager().PlayMusicMenu(1);
  EXPECT_EQ(bgm->clip()->path, "Sounds/menu_1");
  EXPECT_TRUE(bgm->isPlaying());
  EXPECT_TRUE(bgm->mute());
  const auto* playing = output().FindVoice("Sounds/menu_1");
  ASSERT_NE(playing, nullptr);
  EXPECT_EQ(playing->settings.volume, 0);

  settings.music = true;
  manager().SetCanPlayMusic(true);
  // The voice is looked up again after each change, since a pointer from an earlier lookup may not
  // outlast it.
  EXPECT_GT(output().FindVoice("Sounds/menu_1")->settings.volume, 0);
  // Asking for the track already playing must not start it again, so the list of started clips
  // still has one entry.
  manager().PlayMusicMenu(1);
  EXPECT_EQ(output().StartedClips(), (std::vector<std::string>{"Sounds/menu_1"}));
  EXPECT_GT(output().FindVoice("Sounds/menu_1")->settings.volume, 0);

  // A different track does replace the first, whose voice is then gone from the output.
  manager().PlayMusicMenu(0);
  EXPECT_EQ(output().StartedClips().back(), "Sounds/menu_0");
  EXPECT_EQ(output().FindVoice("Sounds/menu_1"), nullptr);
}

TEST_F(SoundManagerTest, SoundSwitchMovesThePoolVoiceAndEnvironmentTogether) {
  struct Case {
    const char* name;
    bool inBattle;
    bool keepsAmbientClip;
  };
  // The mutes behave alike in both cases. Only the ambient clip differs: after off and on again it
  // is dropped outside a battle and kept inside one.
  for (Case c : {Case{"outside a battle", false, false}, Case{"in a battle", true, true}}) {
    SCOPED_TRACE(c.name);
    stack.inBattle = c.inBattle;
    manager().PlayEnvironmentSound(Clip("Sounds/forest"));
    manager().SetCanPlaySound(false);
    for (auto* s : effects) EXPECT_TRUE(s->mute());
    EXPECT_TRUE(voice->mute());
    EXPECT_TRUE(environment->mute());
    manager().SetCanPlaySound(true);
    for (auto* s : effects) EXPECT_FALSE(s->mute());
    EXPECT_FALSE(voice->mute());
    EXPECT_FALSE(environment->mute());
    EXPECT_EQ(environment->clip() != nullptr, c.keepsAmbientClip);
  }
}

TEST_F(SoundManagerTest, UpdateDataAppliesTheStoredSwitches) {
  settings.music = true;
  settings.sound = false;
  manager().UpdateData();
  EXPECT_FALSE(bgm->mute());
  EXPECT_EQ(bgm->clip()->path, "Sounds/menu_0");
  for (auto* s : effects) EXPECT_TRUE(s->mute());
}

TEST_F(SoundManagerTest, TheEndOfABattleSilencesTheMusic) {
  manager().PlayMusicMap(Clip("Sounds/map_3"));
  manager().PlayEnvironmentSound(Clip("Sounds/rain"));
  // Leaves the fade at a level other than 0, so the check below shows that the end of the battle
  // resets it.
  audio().mixer().SetFloat("audioTrans", -12);
  EventManager::OnFinishGame(true);
  EXPECT_TRUE(bgm->mute());
  EXPECT_TRUE(environment->mute());
  EXPECT_EQ(MusicFade(), 0);
  // The map's music plays again from its start, heard as the settings allow.
  manager().PlayMusicMap(Clip("Sounds/map_3"));
  EXPECT_FALSE(bgm->mute());
  auto started = output().StartedClips();
  // Two starts of one clip: the first play and the one after the battle. Had the manager treated
  // it as still playing, the count would be 1.
  EXPECT_EQ(std::count(started.begin(), started.end(), "Sounds/map_3"), 2);
}

TEST_F(SoundManagerTest, FadeOutStepsDownToMinusFortyThenMutes) {
  manager().PlayMusicMenu(0);
  engine().routines().Run(manager().FadeOutAudioBGM(), "sound");
  std::vector<float> levels{MusicFade()};
  // Only changes of level are kept, so a step without one adds nothing. The 25 steps leave slack
  // for the 20 needed, and the size limit ends the loop early.
  for (int i = 0; i < 25 && levels.size() < 21; ++i) {
    engine().Step(0.02);
    if (MusicFade() != levels.back()) levels.push_back(MusicFade());
  }
  // The routine runs up to its first wait inside Run, so -2 is there before any step. Going down
  // by 2, entry 19 is -2 * 20 = -40, and the entry after it is the reset to 0 that comes with the
  // mute.
  EXPECT_EQ(levels.front(), -2);
  EXPECT_EQ(levels[19], -40);
  EXPECT_EQ(levels.back(), 0);
  EXPECT_TRUE(bgm->mute());
}

TEST_F(SoundManagerTest, UiSoundsByTheirNumber) {
  manager().PlayUISound(SoundManager::UI_SOUND::PURCHASE);
  manager().PlayUISound(SoundManager::UI_SOUND::BACK);
  EXPECT_EQ(output().StartedClips(), (std::vector<std::string>{"Sounds/ui_12", "Sounds/ui_0"}));
  EXPECT_EQ(SoundManager::Instance, &manager());
  EXPECT_EQ(EventManager::FinishGame.Count(), 1u);
  // Destroying the manager must also drop its listener; otherwise the static event would go on
  // calling into a dead object.
  engine().Destroy(manager().gameObject());
  engine().Step(0.02);
  EXPECT_EQ(SoundManager::Instance, nullptr);
  EXPECT_EQ(EventManager::FinishGame.Count(), 0u);
}

}  // namespace
