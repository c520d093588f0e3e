// Tweens at a fixed step: values at known times, time scale and unscaled time,
// delays, loops, targets, destroyed targets and callbacks that change tweens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "support/EngineFixture.h"

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Tween;
using engine::Vec3;

namespace {

class TweenTest : public test_support::EngineFixture {
 protected:
  // The reference can be bound here because engine_ belongs to the base class and is built before
  // this member.
  TweenTest() : tweens_(engine_.Service<engine::TweenManager>()) {}
  // With the default step, ten frames make one second, the length of most tweens below. Frame
  // counts in the tests can be read as tenths of a second.
  void Frames(int count, double dt = 0.1) { engine_.RunFrames(count, dt); }
  GameObject& Object(const char* name = "box") { return engine_.CreateObject(name); }
  static float X(GameObject& o) { return o.transform().position().x; }

  engine::TweenManager& tweens_;
};

TEST_F(TweenTest, MoveReachesItsGoalOnTimeWithTheDefaultEase) {
  GameObject& box = Object();
  box.transform().SetPosition({2, 1, 0});
  int completed = 0;
  int updates = 0;
  tweens_.Move(box, {12, 1, 0}, 1.0f).OnComplete([&] { ++completed; }).OnUpdate([&] { ++updates; });
  Frames(5);
  // Half the time gives 1 - 0.5 * 0.5 = 0.75 of the way, so x is 2 + 7.5 = 9.5.
  EXPECT_NEAR(X(box), 2 + 10 * 0.75f, 1e-4) << "out-quad by default";
  EXPECT_EQ(completed, 0);
  Frames(5);
  EXPECT_FLOAT_EQ(X(box), 12);
  EXPECT_EQ(completed, 1);
  // One update per frame, with the completing frame included.
  EXPECT_EQ(updates, 10);
  EXPECT_FALSE(tweens_.IsTweening(box));
  // Running on past the end shows that the completion does not fire a second time.
  Frames(3);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(tweens_.activeCount(), 0u);
}

TEST_F(TweenTest, ScaledTweensStopAtTimeScaleZeroAndUnscaledOnesGoOn) {
  struct Case {
    bool unscaled;
    float timeScale;
    bool completes;
  } cases[] = {{false, 0, false}, {true, 0, true}, {false, 1, true}, {false, 2, true}, {true, 0.25f, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "unscaled " << k.unscaled << " scale " << k.timeScale);
    engine_.time().SetTimeScale(k.timeScale);
    bool done = false;
    float value = 0;
    tweens_.FromTo<float>(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { value = v; })
        .SetUpdate(k.unscaled)
        .OnComplete([&] { done = true; });
    // One frame more than the second needs, so that rounding in the summed steps cannot leave a
    // tween just short of its end.
    Frames(11);
    EXPECT_EQ(done, k.completes);
    EXPECT_FLOAT_EQ(value, k.completes ? 1.0f : 0.0f);
    // The stopped tween is still active here, and its callbacks refer to locals of this round. It
    // has to go before they leave scope.
    tweens_.KillAll();
  }
  // Double speed finishes in half the frames.
  engine_.time().SetTimeScale(2);
  bool done = false;
  tweens_.FromTo<float>(nullptr, 0.0f, 1.0f, 1.0f, [](float) {}).OnComplete([&] { done = true; });
  // Five frames of 0.1 s count as 1 s at double speed.
  Frames(5);
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, DelayWaitsThenStartsFromTheValueAtThatMoment) {
  GameObject& box = Object();
  tweens_.MoveX(box, 10, 1.0f).SetDelay(0.45f).SetEase(Ease::Linear);
  Frames(3);  // 0.3 s of delay
  EXPECT_FLOAT_EQ(X(box), 0);
  // Moving the box during the delay shows when the start is read: at the end of the delay, not
  // when the tween was made.
  box.transform().SetPosition({4, 7, 0});
  Frames(2);  // delay over at 0.45: 0.05 s into the tween
  // At 0.5 s the tween has run for 0.05 s from 4 towards 10, which gives 4.3.
  EXPECT_NEAR(X(box), 4 + 6 * 0.05f, 1e-4);
  EXPECT_FLOAT_EQ(box.transform().position().y, 7) << "MoveX leaves y alone";
  Frames(10);
  EXPECT_FLOAT_EQ(X(box), 10);
}

TEST_F(TweenTest, LoopsGiveKnownValuesAtKnownTimes) {
  struct Case {
    const char* what;
    int loops;
    LoopType type;
    int frames;  // of 0.1 s over a 1 s linear tween from 0 to 10
    float value;
    bool done;
  } cases[] = {
      {"restart mid second loop", 3, LoopType::Restart, 14, 4, false},
      {"restart end", 3, LoopType::Restart, 30, 10, true},
      {"yoyo going back", 2, LoopType::Yoyo, 13, 7, false},
      {"yoyo end back home", 2, LoopType::Yoyo, 20, 0, true},
      {"yoyo odd count ends away", 3, LoopType::Yoyo, 30, 10, true},
      {"incremental", 3, LoopType::Incremental, 25, 25, false},
      {"incremental end", 2, LoopType::Incremental, 20, 20, true},
      {"endless", -1, LoopType::Restart, 52, 2, false},
      {"endless yoyo", -1, LoopType::Yoyo, 58, 2, false},
  };
  // Yoyo at 13 frames is 0.3 into the way back, so 10 - 3 = 7. Incremental at 25 frames has two
  // full loops behind it, 20, plus half of the next, 5. Endless yoyo at 58 frames is 0.8 into its
  // sixth loop, a way back, so 10 - 8 = 2.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Starts outside the tween's range, so a setter that was not called cannot pass for a value of
    // 0.
    float value = -1;
    bool done = false;
    tweens_.FromTo<float>(nullptr, 0.0f, 10.0f, 1.0f, [&](float v) { value = v; })
        .SetEase(Ease::Linear)
        .SetLoops(k.loops, k.type)
        .OnComplete([&] { done = true; });
    Frames(k.frames);
    EXPECT_NEAR(value, k.value, 1e-3);
    EXPECT_EQ(done, k.done);
    tweens_.KillAll();
  }
}

TEST_F(TweenTest, YoyoMirrorsTheEaseOnTheWayBack) {
  float value = 0;
  tweens_.FromTo<float>(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { value = v; })
      .SetEase(Ease::InQuad)
      .SetLoops(2, LoopType::Yoyo);
  Frames(3);
  const float out = value;
  EXPECT_NEAR(out, engine::EaseValue(Ease::InQuad, 0.3f), 1e-4);
  // At 1.7 s the way back is 0.7 done, which is eased as 0.3 of the way out: 0.3 * 0.3 = 0.09.
  // Easing the return as a fresh tween would give 1 - 0.49 = 0.51 instead.
  Frames(14);  // 1.7 s: on the way back, where it was at 0.3 s
  EXPECT_NEAR(value, out, 1e-4);
}

TEST_F(TweenTest, KillingByTargetEndsEveryTweenOfItWithOrWithoutCompletion) {
  GameObject& a = Object("a");
  GameObject& b = Object("b");
  int completions = 0;
  tweens_.Move(a, {5, 0, 0}, 1).OnComplete([&] { ++completions; });
  tweens_.Scale(a, 3.0f, 1).OnComplete([&] { ++completions; });
  tweens_.Move(b, {5, 0, 0}, 1).OnComplete([&] { ++completions; });
  // Only the address of key is used: a value tween can have any pointer as its target, to be found
  // and killed by it later.
  int key = 0;
  float fill = 0;
  tweens_.To<float>(&key, [&] { return fill; }, [&](float v) { fill = v; }, 1.0f, 1.0f);
  Frames(2);
  // Kill returns how many tweens it ended, here the move and the scale of a.
  EXPECT_EQ(tweens_.Kill(a), 2);
  EXPECT_FALSE(tweens_.IsTweening(a));
  EXPECT_TRUE(tweens_.IsTweening(b));
  EXPECT_TRUE(tweens_.IsTweening(&key));
  const float frozen = X(a);
  Frames(2);
  EXPECT_FLOAT_EQ(X(a), frozen);
  // Without the completion flag a kill leaves the value where it was and skips OnComplete.
  EXPECT_EQ(completions, 0);

  EXPECT_EQ(tweens_.Kill(b, true), 1);
  EXPECT_FLOAT_EQ(X(b), 5) << "completion applies the final value";
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens_.Kill(&key, true), 1);
  EXPECT_FLOAT_EQ(fill, 1);
  EXPECT_EQ(tweens_.Kill(b), 0);
}

TEST_F(TweenTest, KillWithCompletionBeforeTheDelayStillStartsFromTheCurrentValue) {
  GameObject& box = Object();
  box.transform().SetLocalScale(2.0f);
  bool done = false;
  // Three yoyo loops run out, back and out again, so the tween finishes at its goal and not at its
  // start.
  Tween t = tweens_.Scale(box, Vec3{4, 4, 1}, 1).SetDelay(5).SetLoops(3, LoopType::Yoyo).OnComplete([&] { done = true; });
  Frames(1);
  // Only 0.1 s of the 5 s delay has passed, so the tween has not read its start value yet when it
  // is told to finish.
  t.Complete();
  EXPECT_TRUE(done);
  EXPECT_EQ(box.transform().localScale(), (Vec3{4, 4, 1})) << "odd yoyo count ends at the goal";
  EXPECT_FALSE(t.IsActive());
  t.SetDelay(1).Kill();  // stale handles do nothing
}

TEST_F(TweenTest, CallbacksCanStartAndKillTweensFromInsideTheirCallbacks) {
  GameObject& box = Object();
  GameObject& other = Object("other");
  std::vector<std::string> journal;
  tweens_.Move(other, {100, 0, 0}, 10);
  tweens_.MoveX(box, 1, 0.2f).SetEase(Ease::Linear).OnComplete([&] {
    journal.push_back("first done");
    EXPECT_FALSE(tweens_.IsTweening(box)) << "a completing tween no longer counts";
    tweens_.Kill(other);
    // Creates a tween while the manager is still ticking. The new one must neither disturb the
    // running pass nor advance within it.
    tweens_.MoveX(box, 3, 0.2f).SetEase(Ease::Linear).OnComplete([&] { journal.push_back("second done"); });
  });
  Frames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"first done"}));
  EXPECT_FALSE(tweens_.IsTweening(other));
  EXPECT_TRUE(tweens_.IsTweening(box));
  EXPECT_FLOAT_EQ(X(box), 1) << "the chained tween starts next frame";
  Frames(1);
  // Half of the 0.2 s from 1 to 3 has passed, hence 2.
  EXPECT_NEAR(X(box), 2, 1e-4) << "from where the first ended";
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"first done", "second done"}));

  // A tween killing itself (and its target's others) from OnUpdate.
  int updates = 0;
  Tween self;
  self = tweens_.MoveX(box, 50, 1).OnUpdate([&] {
    // The second update ends both the running tween and the scale tween made after it. Were the
    // kill ignored, updates would reach 5.
    if (++updates == 2) tweens_.Kill(box);
  });
  tweens_.Scale(box, 5.0f, 1);
  Frames(5);
  EXPECT_EQ(updates, 2);
  EXPECT_FALSE(self.IsActive());
  EXPECT_EQ(tweens_.activeCount(), 0u);

  // Completing everything from inside a completion callback.
  int done = 0;
  // Lasts exactly one frame, so its completion runs while the three 5 s tweens below are still
  // going.
  tweens_.FromTo<float>(nullptr, 0.0f, 1.0f, 0.1f, [](float) {}).OnComplete([&] {
    ++done;
    // Completing all from here must not complete the calling tween again. The total is then 1 + 3
    // = 4.
    tweens_.KillAll(true);
  });
  for (int i = 0; i < 3; ++i) tweens_.FromTo<float>(nullptr, 0.0f, 1.0f, 5.0f, [](float) {}).OnComplete([&] { ++done; });
  Frames(1);
  EXPECT_EQ(done, 4);
  EXPECT_EQ(tweens_.activeCount(), 0u);
}

TEST_F(TweenTest, TweensOfDestroyedTargetsEndSilently) {
  GameObject& box = Object();
  bool completed = false;
  tweens_.Move(box, {5, 5, 0}, 1).OnComplete([&] { completed = true; });
  // A local component type lets the second tween target a component, which goes away together with
  // its object.
  struct Fill : engine::ComponentT<Fill> {
    float amount = 0;
  };
  GameObject& bar = Object("bar");
  Fill& fill = bar.AddComponent<Fill>();
  int writes = 0;
  // Both callbacks hold a reference to the component, so calling them after it is destroyed would
  // touch a dead object. That is why the tween has to end with its target.
  tweens_.To<float>(fill, [&] { return fill.amount; }, [&](float v) {
    ++writes;
    fill.amount = v;
  }, 1.0f, 1.0f);
  Frames(2);
  engine_.Destroy(box);
  engine_.Destroy(bar);
  Frames(1);  // destroyed at the end of this frame
  // Read after the frame that carries out the destruction, so a write during that frame is allowed
  // but none later.
  const int before = writes;
  Frames(10);
  EXPECT_FALSE(completed);
  EXPECT_EQ(writes, before);
  EXPECT_EQ(tweens_.activeCount(), 0u);
  // Losing the target counts as a normal end and logs nothing.
  EXPECT_TRUE(lines_.empty());
}

TEST_F(TweenTest, ValueTweensReachTheirGoalsThroughGettersAndSetters) {
  engine::Vec2 scroll{0, 1};
  engine::Color tint = engine::Color::White();
  float size = 5;
  tweens_.To<engine::Vec2>(&scroll, [&] { return scroll; }, [&](engine::Vec2 v) { scroll = v; }, {1, 0}, 0.5f);
  tweens_.To<engine::Color>(&tint, [&] { return tint; }, [&](engine::Color c) { tint = c; }, engine::Color::Clear(),
                            0.5f)
      .SetEase(Ease::Linear);
  // SetRelative makes the goal an offset from the start: 5 - 1 = 4, and 4.7 after 0.3 s.
  tweens_.To<float>(&size, [&] { return size; }, [&](float v) { size = v; }, -1.0f, 1.0f)
      .SetRelative()
      .SetEase(Ease::Linear);
  Frames(3);
  // The alpha falls from 1 to 0 in 0.5 s, so after 0.3 s it is 1 - 0.6 = 0.4.
  EXPECT_NEAR(tint.a, 0.4f, 1e-4);
  EXPECT_NEAR(size, 4.7f, 1e-4);
  Frames(7);
  EXPECT_EQ(scroll, (engine::Vec2{1, 0}));
  EXPECT_EQ(tint, engine::Color::Clear());
  EXPECT_FLOAT_EQ(size, 4) << "relative: by -1 from 5";
}

TEST_F(TweenTest, RotationScaleAndLocalMovesWriteTheirOwnTransformParts) {
  GameObject& parent = Object("parent");
  parent.transform().SetPosition({10, 0, 0});
  GameObject& child = engine_.CreateObject("child", &parent);
  tweens_.LocalMoveY(child, 2, 0.5f);
  tweens_.LocalRotate(child, 90, 0.5f);
  tweens_.Rotate(parent, -45, 0.5f);
  tweens_.Scale(child, Vec3{2, 3, 1}, 0.5f);
  Frames(5);
  EXPECT_FLOAT_EQ(child.transform().localPosition().y, 2);
  // Stays 0 although the parent stands at x = 10, so the tween works in local space and leaves the
  // other axis alone.
  EXPECT_FLOAT_EQ(child.transform().localPosition().x, 0);
  // The parent turns by -45 at the same time, which must not show in the child's local angle.
  EXPECT_FLOAT_EQ(child.transform().localRotation(), 90);
  EXPECT_FLOAT_EQ(parent.transform().rotation(), -45);
  EXPECT_EQ(child.transform().localScale(), (Vec3{2, 3, 1}));
}

TEST_F(TweenTest, PunchSwingsOutAndReturnsExactlyToTheStart) {
  GameObject& button = Object("button");
  button.transform().SetLocalScale(1.0f);
  bool done = false;
  tweens_.PunchScale(button, {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1).SetEase(Ease::Linear).OnComplete([&] { done = true; });
  Frames(1, 0.1);  // the top of the single swing
  EXPECT_NEAR(button.transform().localScale().x, 1.1f, 1e-4);
  Frames(1, 0.1);
  EXPECT_TRUE(done);
  EXPECT_EQ(button.transform().localScale(), (Vec3{1, 1, 1}));

  // Longer punches swing back past the start, less and less.
  tweens_.PunchPosition(button, {1, 0, 0}, 1.0f, 4, 0.5f).SetEase(Ease::Linear);
  std::vector<float> xs;
  // Each step is a twentieth of the punch, so entries 4, 9, 14 and 19 fall on the quarter marks,
  // where the swings peak or end.
  for (int i = 0; i < 20; ++i) {
    Frames(1, 0.05);
    xs.push_back(button.transform().localPosition().x);
  }
  EXPECT_NEAR(xs[4], 1.0f, 1e-4) << "out by the punch at the first quarter";
  EXPECT_NEAR(xs[9], -0.375f, 1e-4) << "back by elasticity x decay (0.5 x 3/4) at the second";
  EXPECT_NEAR(xs[14], 0.5f, 1e-4) << "out again by the decay (2/4) at the third";
  EXPECT_FLOAT_EQ(xs[19], 0);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthFadesAndEndsAtTheStart) {
  auto run = [&](uint64_t seed, bool fadeOut) {
    // Seeding before each run restarts the random sequence, which is what makes two runs
    // comparable.
    tweens_.SetSeed(seed);
    GameObject& camera = Object("camera");
    camera.transform().SetPosition({0, 0, -10});
    tweens_.ShakePosition(camera, 1.0f, {0.5f, 0.3f, 0}, 10, 90, fadeOut).SetEase(Ease::Linear);
    std::vector<Vec3> path;
    // Forty steps of 0.025 s cover the full second, so the last entry is the resting position and
    // each ten entries are a quarter.
    for (int i = 0; i < 40; ++i) {
      engine_.Step(0.025);
      path.push_back(camera.transform().localPosition());
    }
    return path;
  };
  auto a = run(7, true);
  auto b = run(7, true);
  EXPECT_EQ(a, b) << "the same seed shakes the same way";
  float early = 0, late = 0;  // the largest swings of the first and the last quarter
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_LE(std::abs(a[i].x), 0.5f + 1e-4) << i;
    EXPECT_LE(std::abs(a[i].y), 0.3f + 1e-4) << i;
    // The strength on z is 0, so the camera keeps its depth of -10 throughout.
    EXPECT_FLOAT_EQ(a[i].z, -10) << i;
    const float m = std::abs(a[i].x) + std::abs(a[i].y);
    if (i < 10) early = std::max(early, m);
    if (i >= 30) late = std::max(late, m);
  }
  EXPECT_GT(early, late) << "fading out";
  EXPECT_EQ(a.back(), (Vec3{0, 0, -10}));

  Vec3 offset{};
  tweens_.Shake(&offset, [&] { return offset; }, [&](Vec3 v) { offset = v; }, 0.5f, {1, 1, 0});
  // The shake lasts 0.5 s: at 0.2 s the offset is away from zero, and at 0.6 s it is over and back
  // at the start.
  Frames(2);
  EXPECT_GT(offset.SqrMagnitude(), 0.0f);
  Frames(4);
  EXPECT_EQ(offset, Vec3{});
}

TEST_F(TweenTest, ZeroDurationsCompleteOnTheFirstTick) {
  GameObject& box = Object();
  bool done = false;
  // A duration of 0 still waits for the manager, so code that sets up callbacks after creating the
  // tween does not miss the completion.
  tweens_.Move(box, {3, 0, 0}, 0).OnComplete([&] { done = true; });
  EXPECT_FALSE(done) << "nothing happens before the manager's tick";
  Frames(1);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(X(box), 3);
}

TEST_F(TweenTest, ThrowingCallbacksAreLoggedAndThrowingSettersEndTheirTween) {
  int updates = 0;
  tweens_.FromTo<float>(nullptr, 0.0f, 1.0f, 1.0f, [](float) {}).OnUpdate([&] {
    ++updates;
    throw std::runtime_error("update");
  });
  tweens_.FromTo<float>(nullptr, 0.0f, 1.0f, 1.0f, [](float) { throw std::runtime_error("setter"); });
  Frames(3);
  // A throwing OnUpdate does not stop its tween, so it runs in all three frames.
  EXPECT_EQ(updates, 3);
  // Only the tween with the throwing setter is gone; it ended on its first write.
  EXPECT_EQ(tweens_.activeCount(), 1u);
  // Three lines from the update callback and one from the setter.
  EXPECT_EQ(lines_.size(), 4u);
}

}  // namespace
