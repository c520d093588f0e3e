/*
 * Tests how a hero's sounds are picked and how an animation wait ends. The sound tests build clip
 * sets in memory and seed the random generator where chance decides, then follow the turn that
 * PlaySound advances and SetOf merely reads. The wait tests start SetTriggerAnimation with a
 * callback, a tag and a time-out, step the manual clock and count the calls.
 */
#include <set>

#include "HeroesFixture.h"
#include "engine/anim/Animator.h"
#include "game/foundation/RandomUtils.h"
#include "game/heroes/anim/BaseHeroAnimationModule.h"
#include "game/heroes/anim/BaseHeroSoundModule.h"
#include "game/heroes/anim/HeroSound.h"

namespace {

// Clips are named c0, c1 and so on, so a path tells which one was drawn. The default ratio of 100
// keeps chance out of tests that are about the index.
HeroSound Clips(int count, float ratio = 100) {
  HeroSound s;
  s.ratio = ratio;
  for (int i = 0; i < count; ++i)
    s.Audios.push_back(std::make_shared<engine::AudioClip>(engine::AudioClip{"c" + std::to_string(i), {}, 1}));
  return s;
}

TEST(HeroSoundTest, RandomClipsNeverDrawTheLastOfSeveralAndAValidIndexGivesItsClip) {
  RandomUtils::Seed(11);
  HeroSound three = Clips(3);
  std::set<std::string> drawn;
  for (int i = 0; i < 200; ++i) drawn.insert(three.GetClip(-1)->path);
  // An index of -1 asks for a random clip. With three clips only c0 and c1 come up; c2 is reached
  // by its index alone, while a single clip is still drawn.
  EXPECT_EQ(drawn, (std::set<std::string>{"c0", "c1"}));
  EXPECT_EQ(three.GetClip(2)->path, "c2");
  EXPECT_EQ(three.GetClip(7)->path.substr(0, 1), "c");  // outside: a random one

  HeroSound one = Clips(1);
  EXPECT_EQ(one.GetClip(-1)->path, "c0");
  EXPECT_EQ(HeroSound{}.GetClip(-1), nullptr);
}

TEST(HeroSoundTest, TheRatioIsThePercentChanceOfAClip) {
  RandomUtils::Seed(5);
  HeroSound never = Clips(2, 0);
  HeroSound some = Clips(2, 30);
  int given = 0;
  for (int i = 0; i < 1000; ++i) {
    // The index is valid, so the null comes from the ratio: it is applied to explicit indexes too.
    EXPECT_EQ(never.GetClip(0), nullptr);
    if (some.GetClip(0)) ++given;
  }
  // 30 percent of 1000 is 300, with a standard deviation of about 14.5, so the bounds lie roughly
  // four deviations away on either side.
  EXPECT_GT(given, 240);
  EXPECT_LT(given, 360);
}

using HeroModulesTest = HeroesFixture;

TEST_F(HeroModulesTest, VoiceSetsTakeTurnsAndAnIndexOutsideStartsOver) {
  auto& sounds = engine().CreateObject("hero").AddComponent<BaseHeroSoundModule>();
  EXPECT_EQ(sounds.SetOf(SoundType::VOICE_HERO), nullptr);
  sounds.PlaySound(SoundType::VOICE_HERO, -1);  // no sets: nothing, no turn
  EXPECT_EQ(sounds.soundIndex, 0);
  sounds.VoiceSounds = {Clips(1), Clips(1), Clips(1)};
  std::vector<HeroSound*> order;
  for (int i = 0; i < 4; ++i) {
    // Read before PlaySound, which moves the turn on. Four rounds over three sets give 0, 1, 2 and
    // 0 again.
    order.push_back(sounds.SetOf(SoundType::VOICE_HERO));
    sounds.PlaySound(SoundType::VOICE_HERO, -1);
  }
  EXPECT_EQ(order, (std::vector<HeroSound*>{&sounds.VoiceSounds[0], &sounds.VoiceSounds[1], &sounds.VoiceSounds[2],
                                             &sounds.VoiceSounds[0]}));
  // Only sets 0 to 2 exist, so 9 falls back to the first instead of reading past the vector.
  sounds.soundIndex = 9;
  EXPECT_EQ(sounds.SetOf(SoundType::VOICE_HERO), &sounds.VoiceSounds[0]);
  EXPECT_EQ(sounds.SetOf(SoundType::DIE), &sounds.DieSound);
  EXPECT_EQ(sounds.SetOf(static_cast<SoundType>(42)), nullptr);
}

class AnimationWaitTest : public HeroesFixture {
 protected:
  AnimationWaitTest() {
    engine::GameObject& o = engine().CreateObject("hero");
    auto& anim = o.AddComponent<engine::Animator>();
    anim.SetControllerPath("enemy_melee.json");
    module = &o.AddComponent<BaseHeroAnimationModule>();
    module->myAnim = &anim;
  }
  // The callback holds this, so it counts into the fixture's own calls however often it is handed
  // out.
  std::function<void()> Count() {
    return [this] { ++calls; };
  }
  BaseHeroAnimationModule* module = nullptr;
  int calls = 0;
};

TEST_F(AnimationWaitTest, AWaitEndsOnItsTagOrAfterItsTimeOut) {
  // The tag comes within 0.1 s, far below the 2 s time-out, so this call can only be due to the
  // tag.
  module->SetTriggerAnimation(engine::Animator::StringToHash("move"), Count(),
                              engine::Animator::StringToHash("move"), 2);
  Run(0.1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(module->tagEnd, 0);

  module->SetTriggerAnimation(engine::Animator::StringToHash("idle"), Count(),
                              engine::Animator::StringToHash("never"), 2);
  // The tag is never reached: nothing at 1.9 s, one call by 2.1 s, and no repeat in the second
  // after that.
  Run(1.9);
  EXPECT_EQ(calls, 1);
  Run(0.2);
  EXPECT_EQ(calls, 2);
  Run(1);
  EXPECT_EQ(calls, 2);
}

TEST_F(AnimationWaitTest, APlainTriggerOrStopDropsTheWaitAndACallbackMayStartTheNext) {
  const int never = engine::Animator::StringToHash("never");
  module->SetTriggerAnimation(engine::Animator::StringToHash("idle"), Count(), never, 0.5f);
  module->SetTriggerAnimation(engine::Animator::StringToHash("idle"));
  module->SetTriggerAnimation(engine::Animator::StringToHash("idle"), Count(), never, 0.5f);
  module->StopAnimation();
  // Longer than both 0.5 s waits, so a wait that had not been dropped would show up in calls.
  Run(1);
  EXPECT_EQ(calls, 0);

  // A callback that waits again keeps its new wait.
  module->SetTriggerAnimation(engine::Animator::StringToHash("idle"), [this, never] {
    ++calls;
    module->SetTriggerAnimation(engine::Animator::StringToHash("idle"), Count(), never, 0.5f);
  }, never, 0.5f);
  // The first wait ends near 0.5 s and its callback starts the second, which ends near 1 s, inside
  // the next 0.6 s.
  Run(0.6);
  EXPECT_EQ(calls, 1);
  // The old callback must be cleared before it is run, not after, or the wait it has just started
  // would be wiped.
  EXPECT_TRUE(static_cast<bool>(module->onComplete));
  Run(0.6);
  EXPECT_EQ(calls, 2);
}

}  // namespace
