// The skeletal UI animation stand-in: tracks, queues, completion and named
// events, and listeners that change things while they are called.
#include "AnimFixture.h"

#include "engine/anim/AnimComponents.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"

using namespace animtest;
using engine::SkeletonAnimation;
using engine::SkeletonEvent;
using engine::SkeletonTrackEntry;

namespace {

// Tests check playback through a journal of strings: "event:animation@frame" for a named event and
// "complete:animation@frame" for a completion. One string thus fixes what happened, on which
// animation, in which frame and, by its place in the list, in which order.
class SkeletonTest : public AnimTest {
 protected:
  // The journal's listeners are added here, ahead of those a test adds to the returned component.
  SkeletonAnimation& MakeSkeleton(std::string path = "example_chest") {
    engine::GameObject& o = engine_.CreateObject("chest");
    auto& s = o.AddComponent<SkeletonAnimation>();
    s.SetSkeletonDataPath(std::move(path));
    s.AddCompleteListener([this](const SkeletonTrackEntry& e) {
      journal_.push_back("complete:" + std::string(e.animationName) + "@" + std::to_string(frame_));
    });
    s.AddEventListener([this](const SkeletonTrackEntry& e, const SkeletonEvent& ev) {
      journal_.push_back(std::string(ev.name) + ":" + std::string(e.animationName) + "@" + std::to_string(frame_));
    });
    return s;
  }
  // Hands over the lines and leaves the journal empty, so an expectation covers what happened
  // since the previous call. The frame counter is not reset, so the numbers after "@" keep growing
  // through a test.
  std::vector<std::string> Journal() { return std::exchange(journal_, {}); }

  std::vector<std::string> journal_;
};

TEST_F(SkeletonTest, AnAnimationPlayedOnceReportsItsEventsThenCompletesOnce) {
  SkeletonAnimation& s = MakeSkeleton();
  ASSERT_TRUE(s.SetAnimation(0, "open_1", false));
  Frames(15, 0.1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"set_data_1:open_1@5", "complete:open_1@10"}));
  SkeletonTrackEntry entry;
  ASSERT_TRUE(s.GetCurrent(0, entry)) << "a finished animation holds its last frame";
  EXPECT_EQ(entry.animationName, "open_1");
  // Track time runs on after the end: 15 frames of 0.1 s give 1.5, although the animation
  // completed at 1.0.
  EXPECT_NEAR(entry.trackTime, 1.5f, 1e-5);
}

TEST_F(SkeletonTest, LoopingAnimationsCompleteEveryLoopAfterTheirEndEvents) {
  SkeletonAnimation& s = MakeSkeleton();
  s.SetAnimation(0, "idle_1", true);
  Frames(10, 0.1);  // 1 s: two loops of 0.5 s
  // The glow event sits at the start of the loop. It fires in frame 1, and from then on in the
  // frame that completes a loop, after the completion, because the next loop begins in that same
  // frame.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"glow:idle_1@1", "complete:idle_1@5", "glow:idle_1@5",
                                                 "complete:idle_1@10", "glow:idle_1@10"}));
}

TEST_F(SkeletonTest, QueuedAnimationsStartWhenTheCurrentOneEnds) {
  SkeletonAnimation& s = MakeSkeleton();
  s.SetAnimation(0, "open_1", false);
  s.AddAnimation(0, "idle_1", true, 0);
  Frames(8, 0.15);  // open ends at 1.0 s, in frame 7; idle plays 0.05 s of it
  EXPECT_EQ(Journal(), (std::vector<std::string>{"set_data_1:open_1@4", "complete:open_1@7", "glow:idle_1@7"}));
  SkeletonTrackEntry entry;
  ASSERT_TRUE(s.GetCurrent(0, entry));
  EXPECT_EQ(entry.animationName, "idle_1");
  // The time left over in the frame of the switch is not lost: idle_1 gets 0.05 s in frame 7 and
  // 0.15 s in frame 8, which makes 0.2.
  EXPECT_NEAR(entry.trackTime, 0.2f, 1e-5);

  // Behind a looping one: the end of the loop in progress, plus the delay.
  s.AddAnimation(0, "open_1", false, 0.25f);
  Frames(5, 0.15);  // idle ends its loop at 0.5 (+0.25): open starts at 0.75 of idle time
  EXPECT_EQ(Journal(), (std::vector<std::string>{"complete:idle_1@10", "glow:idle_1@10"}));
  ASSERT_TRUE(s.GetCurrent(0, entry));
  EXPECT_EQ(entry.animationName, "open_1");
  // Frame 12 takes idle_1 from 0.65 to 0.8, which is 0.05 past the switch at 0.75, and frame 13
  // adds 0.15. The idle loop that was cut short at 0.75 reports no completion.
  EXPECT_NEAR(entry.trackTime, 0.2f, 1e-5);
}

TEST_F(SkeletonTest, AddingToAnEmptyTrackWaitsForTheDelay) {
  SkeletonAnimation& s = MakeSkeleton();
  s.AddAnimation(1, "idle_1", false, 0.3f);
  Frames(3, 0.1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"glow:idle_1@3"}));
  // idle_1 has just started and lasts 0.5 s, so the ten frames that follow would be enough to
  // complete it. The empty journal shows that clearing a track drops its animation without a
  // completion.
  s.ClearTrack(1);
  Frames(10, 0.1);
  EXPECT_TRUE(Journal().empty());
  SkeletonTrackEntry entry;
  EXPECT_FALSE(s.GetCurrent(1, entry));
}

TEST_F(SkeletonTest, ListenersCanRemoveThemselvesAndChangeTheTrack) {
  SkeletonAnimation& s = MakeSkeleton();
  int firstEvents = 0;
  // Declared before the lambda, which captures it by reference; the id is assigned when
  // AddEventListener returns, ahead of the frames that raise the first event.
  SkeletonAnimation::ListenerId once = 0;
  once = s.AddEventListener([&](const SkeletonTrackEntry&, const SkeletonEvent&) {
    ++firstEvents;
    s.RemoveEventListener(once);
  });
  s.AddCompleteListener([&](const SkeletonTrackEntry& e) {
    if (e.animationName == "open_1") s.AddAnimation(0, "idle_1", true, 0);
  });
  s.SetAnimation(0, "open_1", false);
  Frames(12, 0.1);
  // Two events go by, set_data_1 in frame 5 and glow in frame 11. The count stays at 1 because the
  // listener removed itself during the first.
  EXPECT_EQ(firstEvents, 1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"set_data_1:open_1@5", "complete:open_1@10", "glow:idle_1@11"}));

  // An event listener that starts another animation stops the rest of the tick.
  s.AddEventListener([&](const SkeletonTrackEntry&, const SkeletonEvent& ev) {
    if (ev.name == "set_data_1") s.SetAnimation(0, "idle_1", false);
  });
  s.SetAnimation(0, "open_1", false);
  // Counted as 0.33 s this is frame 13, short of the event at 0.5 s. Frame 14 brings the track to
  // 0.63 and fires it, the listener swaps in idle_1, and glow follows in frame 15. open_1 was
  // replaced, so it does not complete.
  Frame(0.9);  // 0.33 s at most per frame
  Frame(0.3);
  Frame(0.1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"set_data_1:open_1@14", "glow:idle_1@15"}));
}

TEST_F(SkeletonTest, TimeScaleAndUnscaledTimeDriveThePlayback) {
  SkeletonAnimation& s = MakeSkeleton();
  s.SetAnimation(0, "open_1", false);
  s.timeScale = 2;
  // At double speed a frame moves the track by 0.2 s, so the event at 0.5 s falls in frame 3, at
  // 0.6.
  Frames(3, 0.1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"set_data_1:open_1@3"}));
  s.timeScale = 0;
  Frames(10, 0.1);
  engine_.time().SetTimeScale(0);
  s.timeScale = 1;
  Frames(10, 0.1);
  EXPECT_TRUE(Journal().empty());
  s.unscaledTime = true;
  Frames(4, 0.1);
  // The track stood at 0.6 through the 20 frames with one of the two scales at zero. Unscaled time
  // ignores the engine's scale, so four frames of 0.1 s bring it to 1.0 in frame 27.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"complete:open_1@27"}));
}

TEST_F(SkeletonTest, SkinsComeFromTheDataAndInitialiseResetsThePicture) {
  // The component types have to be registered before the template is loaded, since its JSON refers
  // to them by name.
  engine::RegisterAnimComponents(engine_.components());
  engine::GameObject* t = engine_.templates().LoadFromJson("UI/chest", R"({ "name": "chest",
    "components": [ { "type": "SkeletonAnimation", "skeleton": "example_chest", "initialSkinName": "hom_vang",
                      "startingAnimation": "idle_1", "loop": true },
                    { "type": "BoneFollower", "boneName": "card_1", "skeletonGraphic": "" } ] })");
  ASSERT_NE(t, nullptr);
  engine::GameObject& chest = engine_.Instantiate(*t);
  auto* s = chest.GetComponent<SkeletonAnimation>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->skinName(), "hom_vang");
  SkeletonTrackEntry entry;
  ASSERT_TRUE(s->GetCurrent(0, entry));
  EXPECT_EQ(entry.animationName, "idle_1");
  EXPECT_TRUE(entry.loop);

  EXPECT_TRUE(s->SetSkin("hom_bac"));
  EXPECT_FALSE(s->SetSkin("hom_tim"));
  EXPECT_EQ(s->skinName(), "hom_bac");
  EXPECT_FALSE(s->SetAnimation(0, "no_such_animation", false));
  // One error for the unknown skin and one for the unknown animation; the refused skin also left
  // "hom_bac" in place.
  EXPECT_EQ(LinesAtLeast(engine::LogLevel::Error).size(), 2u);

  s->SetAnimation(1, "open_1", false);
  s->initialSkinName = "hom_bac";
  s->startingAnimation.clear();
  // With no starting animation named, Initialize leaves the tracks empty, including track 1, which
  // was filled by hand.
  s->Initialize();
  EXPECT_FALSE(s->GetCurrent(0, entry));
  EXPECT_FALSE(s->GetCurrent(1, entry));

  auto* bone = chest.GetComponent<engine::BoneFollower>();
  ASSERT_NE(bone, nullptr);
  EXPECT_EQ(bone->boneName, "card_1");
  EXPECT_EQ(bone->skeletonGraphic.Get(), s) << "the reference points into the copy";
  bone->SetBone("card_2");
  EXPECT_EQ(bone->boneName, "card_2");
}

TEST_F(SkeletonTest, APictureSetUpBeforeJoiningAnObjectInitialisesWhenItWakes) {
  // The component has no object yet, so it is given its data directly, and calls with unknown
  // names have to fail quietly with false. The initial skin is applied once AddComponent takes
  // ownership and the component wakes.
  auto loose = std::make_unique<SkeletonAnimation>();
  loose->SetSkeletonData(system().LoadController("example_chest"));
  loose->initialSkinName = "hom_bac";
  EXPECT_FALSE(loose->SetSkin("nope"));
  EXPECT_FALSE(loose->SetAnimation(0, "nope", false));
  loose->Advance(1);
  engine::GameObject& o = engine_.CreateObject("late");
  auto& s = static_cast<SkeletonAnimation&>(o.AddComponent(std::move(loose)));
  EXPECT_EQ(s.skinName(), "hom_bac");
  EXPECT_TRUE(s.SetAnimation(0, "open_1", false));
}

TEST_F(SkeletonTest, ADisabledPictureStopsAndKeepsItsTracks) {
  SkeletonAnimation& s = MakeSkeleton();
  s.SetAnimation(0, "open_1", false);
  Frames(2, 0.1);
  s.SetEnabled(false);
  Frames(10, 0.1);
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(system().skeletonCount(), 0u);
  s.SetEnabled(true);
  Frames(3, 0.1);
  // Two frames before the pause and three after it make 0.5 s of track time, so the event comes in
  // frame 15; the ten disabled frames count for the frame number but not for the track.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"set_data_1:open_1@15"}));
}

}  // namespace
