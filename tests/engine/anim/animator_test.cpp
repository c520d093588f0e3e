// The animator at a fixed step: when events fire, how transitions take them
// over, what freezes it, and how game code drives and reads it.
#include "AnimFixture.h"

#include <cmath>
#include <limits>

#include "engine/anim/AnimComponents.h"
#include "engine/core/GameObject.h"

using namespace animtest;
using engine::Animator;

namespace {

// The clip doesn't loop and has no way out, so its event has one chance to fire and any second Hit
// in a test is a fault in the animator, not the data.
constexpr const char* kOneSecond = R"({
  "states": [ { "name": "clip", "length": 1.0, "events": [ { "time": 0.4, "name": "Hit" } ] } ] })";

// The event at 0 sits on the seam of the loop: it fires when the clip first plays and again
// whenever it wraps. Mid lies half a second from either seam.
constexpr const char* kLooping = R"({
  "states": [ { "name": "walk", "length": 1.0, "loop": true,
                "events": [ { "time": 0, "name": "Start" }, { "time": 0.5, "name": "Mid" } ] } ] })";

// attack (0.6 s) ends into walk; walk starts with an event at 0.
constexpr const char* kAttack = R"({
  "parameters": { "attack": "trigger", "attack_speed": 1.0 },
  "default": "walk",
  "states": [
    { "name": "walk", "tag": "move", "length": 1.0, "loop": true,
      "events": [ { "time": 0, "name": "WalkStart" }, { "time": 0.1, "name": "WalkStep" } ] },
    { "name": "attack", "tag": "fight", "length": 0.6, "speedParam": "attack_speed", "then": "walk",
      "events": [ { "time": 0.5, "name": "Hit" }, { "at": 1, "name": "AttackEnd" } ] } ],
  "transitions": [ { "from": "walk", "to": "attack", "when": ["attack"] } ] })";

// Frames come back in the order the events were received, so comparing the whole vector checks
// count and timing at once. A name that was not received gives an empty vector.
std::vector<int> FramesOf(const std::vector<Received>& events, const std::string& name) {
  std::vector<int> frames;
  for (const Received& r : events)
    if (r.name == name) frames.push_back(r.frame);
  return frames;
}

class AnimatorTest : public AnimTest {};

TEST_F(AnimatorTest, AnEventFiresOnTheFrameWhoseAdvanceCrossesIt) {
  struct Case {
    float timeScale;
    double step;
    int frame;  // the frame whose scaled advance first reaches 0.4 s
  } cases[] = {{1, 0.1, 4}, {2, 0.1, 2}, {1, 1.0 / 60, 24}, {2, 1.0 / 60, 12}, {1, 0.15, 3}, {0.5, 0.1, 8}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << k.timeScale << " step " << k.step);
    engine_.time().SetTimeScale(k.timeScale);
    // The frame counter runs on from case to case, so it gives each case's object a name of its
    // own.
    Animator& a = MakeAnimator(kOneSecond, "unit" + std::to_string(frame_));
    // Hits carry the running frame number; subtracting the frame at which the case began makes
    // them comparable with the table.
    const int start = frame_;
    // Sixty frames cover at least the full second of the clip (60 x 1/60 at scale 1) and several
    // times its length in the coarser cases, so a repeated event would show up in the count.
    Frames(60, k.step);
    auto hits = FramesOf(Take(), "Hit");
    ASSERT_EQ(hits.size(), 1u) << "a non-looping clip fires once";
    EXPECT_EQ(hits[0] - start, k.frame);
    engine_.Destroy(a.gameObject());
  }
}

// Game code waits as long as an animation runs (a cast, a death): the wait
// and the clip's event of the same length land in the same frame.
TEST_F(AnimatorTest, AWaitAndAnEventOfEqualLengthLandInTheSameFrame) {
  constexpr const char* kEnd = R"({
    "states": [ { "name": "clip", "length": 2.0, "events": [ { "time": 1.0, "name": "End" } ] } ] })";
  struct Case {
    float timeScale;
    double step;
  } cases[] = {{1, 0.02}, {2, 0.02}, {0.5, 0.02}, {1, 0.02f}, {1, 1.0 / 60}, {1.5f, 1.0 / 30}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << k.timeScale << " step " << k.step);
    engine_.time().SetTimeScale(k.timeScale);
    Animator& a = MakeAnimator(kEnd, "unit" + std::to_string(frame_));
    // No event carries frame -1, so a routine that did not finish cannot match by chance.
    int waited = -1;
    // The lambda takes its references as parameters because a coroutine keeps its parameters in
    // its own frame. Captures would live in the lambda object, a temporary that is gone once this
    // statement ends, while the routine resumes many frames later. The variables referred to must
    // still outlive the routine.
    engine_.routines().Run([](int& at, const int& frame) -> engine::Routine {
      co_await engine::WaitSeconds(1.0);
      at = frame;
    }(waited, frame_));
    // This plays about 2 s of scaled time, twice the wait, so the routine is done before its
    // reference to the local goes out of scope. A frame lost to the cast does no harm, since both
    // marks lie halfway.
    Frames(static_cast<int>(2 / (k.step * k.timeScale)), k.step);
    const auto ends = FramesOf(Take(), "End");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(waited, ends[0]);
    engine_.Destroy(a.gameObject());
  }
}

// Twenty steps of 0.05 make one loop. Frame 20 lands on 1.0 s and already fires the next Start, so
// the seam belongs to the frame that reaches it, not to the one after. The first Start comes with
// frame 1, since the clip begins on that event. Mid follows at 0.5, 1.5 and 2.5 s, which are
// frames 10, 30 and 50.
TEST_F(AnimatorTest, LoopingClipsFireOncePerLoopIncludingTheirStart) {
  MakeAnimator(kLooping);
  Frames(61, 0.05);  // 3.05 s
  auto events = Take();
  EXPECT_EQ(FramesOf(events, "Start"), (std::vector<int>{1, 20, 40, 60})) << "at 0, 1, 2 and 3 s";
  EXPECT_EQ(FramesOf(events, "Mid"), (std::vector<int>{10, 30, 50}));
}

// Events must come out in clip order loop by loop, not grouped by name, even when one step spans
// several loops.
TEST_F(AnimatorTest, ABigStepFiresEveryCrossedEventInOrder) {
  Animator& a = MakeAnimator(R"({ "states": [ { "name": "spin", "length": 0.1, "loop": true,
      "events": [ { "time": 0.02, "name": "A" }, { "time": 0.05, "name": "B" } ] } ] })");
  Frame(0.3);  // three loops in one frame
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "A", "B", "A", "B"}));
  // Calling Advance directly plays the given seconds at once, without a frame. From 0.30 s it
  // crosses A at 0.32, B at 0.35, A at 0.42, B at 0.45 and A at 0.52; the next B at 0.55 lies
  // beyond 0.54. Normalised time counts whole loops too: 0.54 / 0.1 = 5.4.
  a.Advance(0.24f);
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "A", "B", "A"})) << "0.30 to 0.54 s";
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo().normalizedTime, 5.4f, 1e-4);
}

// A tick spanning more than 2^53 loops used to add the clip length to a time it
// could no longer move, sending the same events for ever.
TEST_F(AnimatorTest, AHugeSpeedParameterEndsItsTickAndPlaysOnNormallyAfter) {
  Animator& a = MakeAnimator(R"({ "parameters": { "rate": 1.0 },
      "states": [ { "name": "spin", "length": 0.5, "loop": true, "speedParam": "rate",
      "events": [ { "time": 0.25, "name": "Tick" } ] } ] })");
  // Even the smallest rate makes a tick of 0.1 s cover 1e29 s, or 2e29 loops of this clip, far
  // above 2^53 (about 9e15). The last one leaves no finite distance to play at all.
  for (float rate : {1e30f, 1e38f, std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(rate);
    a.SetFloat("rate", rate);
    Frame(0.1);
    // How many events the huge tick sends is left open; they are dropped here so that the count
    // below covers normal play alone.
    Take();
    a.SetFloat("rate", 1.0f);
    // One second is two loops of 0.5 s, so it crosses the event point twice wherever in the clip
    // the huge tick left off.
    Frames(10, 0.1);  // a whole second: the clip's event twice
    EXPECT_EQ(Names(), (std::vector<std::string>{"Tick", "Tick"}));
    // A time that had become infinite or NaN would stay so after the rate is back to 1, since
    // later steps only add to it. The check rejects both.
    const float at = a.GetCurrentAnimatorStateInfo().normalizedTime;
    EXPECT_TRUE(std::isfinite(at)) << at;
  }
}

// The clip is stopped at 0.2 s, halfway to Hit, so ten frames of 0.1 s would fire it if either
// freeze leaked time.
TEST_F(AnimatorTest, FrozenAnimatorsNeitherAdvanceNorFire) {
  Animator& a = MakeAnimator(kOneSecond);
  Frames(2, 0.1);
  a.SetSpeed(0);
  Frames(10, 0.1);
  engine_.time().SetTimeScale(0);
  // The animator's own speed is restored before the second stretch, which leaves the zero time
  // scale as the one thing holding it still.
  a.SetSpeed(1);
  Frames(10, 0.1);
  EXPECT_TRUE(Take().empty());
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo().normalizedTime, 0.2f, 1e-5);

  a.SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
  // Two, ten and ten frames have gone by, so these are frames 23 and 24. The clip goes on from 0.2
  // s and reaches 0.4 s on the second of them.
  Frames(2, 0.1);
  EXPECT_EQ(FramesOf(Take(), "Hit"), (std::vector<int>{24})) << "unscaled time runs while the game is paused";
}

// The two speeds multiply. With the parameter alone Hit would come on frame 3, with the animator's
// speed alone on frame 10; together they give 1, hence frame 5.
TEST_F(AnimatorTest, SpeedAndTheStateSpeedParameterScaleTheClip) {
  Animator& a = MakeAnimator(kAttack);
  a.SetFloat("attack_speed", 2.0f);
  a.SetSpeed(0.5f);
  a.SetTrigger("attack");
  Frames(5, 0.1);  // attack plays at 0.5 x 2 = 1: Hit at 0.5 s
  EXPECT_EQ(FramesOf(Take(), "Hit"), (std::vector<int>{5}));
  // The state info reports the state's own speed from its parameter, without the animator's 0.5
  // mixed in.
  EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo().speed, 2.0f);
  // The sixth step brings attack to its end at 0.6 s and "then" leads to walk, which names no
  // speed parameter and so reports 1.
  Frame(0.1);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo().IsName("walk"));
  EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo().speed, 1.0f);
}

// Time left over when a clip ends must not be lost, or a chain of clips would drift with the frame
// rate. Here a step of 0.25 is split 0.10 to attack and 0.15 to walk.
TEST_F(AnimatorTest, ATransitionMidFrameHandsTheRestOfTheStepToTheNextState) {
  Animator& a = MakeAnimator(kAttack);
  Frame(0.1);  // walk: WalkStart, WalkStep
  EXPECT_EQ(Names(), (std::vector<std::string>{"WalkStart", "WalkStep"}));
  a.SetTrigger("attack");
  // The trigger is taken at the start of the tick, so attack receives the whole first step and
  // stands at 0.5 s after two.
  Frames(2, 0.25);  // attack 0 .. 0.5: Hit on the second
  // AttackEnd is placed with "at", a fraction of the clip, so 1 means 0.6 s. It fires before the
  // state is left; walk then plays from 0 to 0.15 s and sends both of its events in the same
  // frame.
  Frame(0.25);      // attack ends at 0.6, walk plays 0.15 s
  // Walk goes from 0.15 to 0.40 s, past both of its events, so this frame adds none to the list
  // and the normalised time is 0.4.
  Frame(0.25);
  auto events = Take();
  EXPECT_EQ(events, (std::vector<Received>{{"Hit", 3, ""},
                                           {"AttackEnd", 4, ""},
                                           {"WalkStart", 4, ""},
                                           {"WalkStep", 4, ""}}));
  auto info = a.GetCurrentAnimatorStateInfo();
  EXPECT_TRUE(info.IsName("walk"));
  EXPECT_TRUE(info.IsTag("move"));
  EXPECT_NEAR(info.normalizedTime, 0.4f, 1e-5);
}

// A trigger stays set until a transition uses it, even through states that have no use for it.
// Setting one doesn't change the state by itself.
TEST_F(AnimatorTest, TriggersWaitUntilATransitionConsumesThem) {
  Animator& a = MakeAnimator(kAttack);
  a.SetTrigger("attack");
  EXPECT_TRUE(a.IsTriggerSet(Animator::StringToHash("attack")));
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo().IsName("walk")) << "transitions happen in the animator's tick";
  Frame(0.1);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo().IsName("attack"));
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo().IsTag("fight"));
  EXPECT_FALSE(a.IsTriggerSet(Animator::StringToHash("attack")));

  // attack has no transition on the trigger: it waits, then fires from walk.
  a.SetTrigger("attack");
  // Attack already stands at 0.1 s, so five steps end it at 0.6 s with no time to spare. Walk is
  // entered and left within the tick, the waiting trigger is used up, and the new attack starts at
  // 0.
  Frames(5, 0.1);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo().IsName("attack")) << "0.6 s: back in walk, straight into attack";
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo().normalizedTime, 0.0f, 1e-5);
  Frame(0.1);
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo().normalizedTime, 0.1f / 0.6f, 1e-5);

  a.SetTrigger("attack");
  // Resetting withdraws a trigger that no transition has used yet. Without it the six steps below,
  // five to finish attack and one in walk, would lead straight into attack again.
  a.ResetTrigger("attack");
  Frames(6, 0.1);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo().IsName("walk"));
}

// The cases sit on both sides of each limit. 0.5 doesn't pass "f > 0.5" and -1 doesn't pass "i <
// -1", since the comparisons are strict, while 3 falls between "i == 2" and "i > 5".
TEST_F(AnimatorTest, ConditionsOverEachParameterTypeGateTransitions) {
  constexpr const char* json = R"({
    "parameters": { "on": false, "f": 0.0, "i": 0 },
    "states": [ { "name": "idle", "loop": true }, { "name": "bool" }, { "name": "greater" },
                { "name": "less" }, { "name": "equal" }, { "name": "above" }, { "name": "below" } ],
    "transitions": [
      { "from": "idle", "to": "bool", "when": ["on"] },
      { "from": "idle", "to": "greater", "when": ["f > 0.5"] },
      { "from": "idle", "to": "less", "when": ["f < -0.5"] },
      { "from": "idle", "to": "equal", "when": ["i == 2"] },
      { "from": "idle", "to": "above", "when": ["i > 5"] },
      { "from": "idle", "to": "below", "when": ["i < -1"] } ] })";
  struct Case {
    const char* set;
    float f;
    int i;
    const char* state;
  } cases[] = {{"on", 0, 0, "bool"},   {"f", 0.5f, 0, "idle"}, {"f", 0.51f, 0, "greater"},
               {"f", -0.6f, 0, "less"}, {"i", 0, 2, "equal"},  {"i", 0, 3, "idle"},
               {"i", 0, 6, "above"},    {"i", 0, -2, "below"}, {"i", 0, -1, "idle"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.set << " " << k.f << " " << k.i);
    // A new animator per case starts from the default values, so what one case sets can't open a
    // transition in the next.
    Animator& a = MakeAnimator(json, "unit" + std::to_string(frame_));
    if (std::string(k.set) == "on") a.SetBool("on", true);
    if (std::string(k.set) == "f") a.SetFloat("f", k.f);
    if (std::string(k.set) == "i") a.SetInteger("i", k.i);
    Frame(0.1);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo().IsName(k.state));
    engine_.Destroy(a.gameObject());
  }
}

// A tick that found no transition holding skips their conditions while the
// values and the controller stay as they were: any change brings them back.
TEST_F(AnimatorTest, ATransitionThatFailedIsTriedAgainOnceAValueOrTheControllerChanges) {
  constexpr const char* json = R"({
    "parameters": { "hold": true, "f": 0.0, "i": 0 },
    "states": [ { "name": "idle", "loop": true }, { "name": "held" }, { "name": "greater" }, { "name": "equal" } ],
    "transitions": [
      { "from": "idle", "to": "held", "when": ["hold", "i == 0", "f < 0.25"] },
      { "from": "idle", "to": "greater", "when": ["f > 0.5"] },
      { "from": "idle", "to": "equal", "when": ["i == 2"] } ] })";
  struct Case {
    const char* change;
    const char* state;
  } cases[] = {{"float", "greater"}, {"int", "equal"}, {"bool", "held"}, {"rebind", "held"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.change);
    Animator& a = MakeAnimator(json, "unit" + std::to_string(frame_));
    // The defaults satisfy all three conditions of "held", so this must be set before the first
    // tick or idle would be left at once.
    a.SetBool("hold", false);
    // 0.3 lies in the gap between "f < 0.25" and "f > 0.5", so neither float condition holds.
    a.SetFloat("f", 0.3f);
    Frames(2, 0.1);
    a.SetFloat("f", 0.3f);  // the same value: nothing to try again
    Frame(0.1);
    ASSERT_TRUE(a.GetCurrentAnimatorStateInfo().IsName("idle"));
    if (std::string(k.change) == "float") a.SetFloat("f", 0.6f);
    if (std::string(k.change) == "int") a.SetInteger("i", 2);
    if (std::string(k.change) == "bool") {
      // "held" also needs f below 0.25, so the bool alone would not be enough and the float is
      // lowered with it.
      a.SetBool("hold", true);
      a.SetFloat("f", 0);
    }
    if (std::string(k.change) == "rebind") a.Rebind();  // every value back to its default
    Frame(0.1);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo().IsName(k.state));
    engine_.Destroy(a.gameObject());
  }

  // A new controller whose default state has the same place in its list.
  Animator& a = MakeAnimator(R"({ "states": [ { "name": "idle", "loop": true } ] })", "plain");
  Frames(2, 0.1);
  // Idle is the first state in both controllers, so a skip remembered by state position alone
  // would wrongly carry over. "go" is true by default, which leaves the swap as the only thing
  // that can wake the conditions.
  a.SetRuntimeAnimatorController(system().LoadControllerFromText("going", R"({
    "parameters": { "go": true },
    "states": [ { "name": "idle", "loop": true }, { "name": "gone" } ],
    "transitions": [ { "from": "idle", "to": "gone", "when": ["go"] } ] })"));
  Frame(0.1);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo().IsName("gone"));
}

// The exit point is crossed inside a step, and the step is split there: the third frame goes from
// 0.4 to 0.6 s, so next starts with 0.1 s, then gains 0.2 s in the fourth and stands at 0.3.
TEST_F(AnimatorTest, ExitTimeTransitionsWaitForTheirPointOfTheClip) {
  Animator& a = MakeAnimator(R"({
    "parameters": { "go": false },
    "states": [ { "name": "loop", "length": 1.0, "loop": true }, { "name": "next", "length": 1.0,
                  "events": [ { "time": 0, "name": "NextStart" } ] } ],
    "transitions": [ { "from": "loop", "to": "next", "when": ["go"], "exitTime": 0.5 } ] })");
  a.SetBool("go", true);
  Frames(4, 0.2);  // 0.8 s: crossed 0.5 at 0.1 s into the third frame
  EXPECT_EQ(FramesOf(Take(), "NextStart"), (std::vector<int>{3}));
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo().normalizedTime, 0.3f, 1e-5);

  // The window of a looping clip reopens each loop from the exit point on.
  Animator& b = MakeAnimator(R"({
    "parameters": { "go": false },
    "states": [ { "name": "loop", "length": 1.0, "loop": true }, { "name": "next" } ],
    "transitions": [ { "from": "loop", "to": "next", "when": ["go"], "exitTime": 0.5 } ] })", "b");
  // The first loop's window, from 0.5 to 1.0 s, passes while "go" is still false, so the exit is
  // missed once.
  Frames(6, 0.2);  // 1.2 s: in the second loop, before its window
  b.SetBool("go", true);
  // This reaches 1.4 s. The condition holds, but the second loop's window opens at 1.5 s, so
  // having passed the exit in the first loop doesn't count.
  Frame(0.2);
  EXPECT_TRUE(b.GetCurrentAnimatorStateInfo().IsName("loop"));
  // From 1.4 to 1.6 s the step crosses 1.5 and leaves 0.1 s for next. That state gives no length,
  // and 0.1 s reading as 0.1 shows that it defaults to one second.
  Frame(0.2);  // crosses 1.5 s
  EXPECT_TRUE(b.GetCurrentAnimatorStateInfo().IsName("next"));
  EXPECT_NEAR(b.GetCurrentAnimatorStateInfo().normalizedTime, 0.1f, 1e-5);
}

// For a clip that doesn't loop, the exit point is a minimum and not a window: once passed, it
// stays open. The clip ends at 0.5 s, the trigger arrives at 1.0 s, and the transition still goes
// through.
TEST_F(AnimatorTest, AFinishedClipWaitsForItsConditionThenLeaves) {
  Animator& a = MakeAnimator(R"({
    "parameters": { "revive": "trigger" },
    "states": [ { "name": "die", "length": 0.5 }, { "name": "rise" } ],
    "transitions": [ { "from": "die", "to": "rise", "when": ["revive"], "exitTime": 1 } ] })");
  Frames(5, 0.2);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo().IsName("die"));
  EXPECT_GT(a.GetCurrentAnimatorStateInfo().normalizedTime, 1.0f) << "normalised time runs past the end";
  a.SetTrigger("revive");
  Frame(0.2);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo().IsName("rise"));
}

// Both transitions lead from any state back into the one already playing. The trigger is used up
// by its restart, so it acts once; the bool stays true and would hold the clip at its start if it
// could re-enter.
TEST_F(AnimatorTest, AnyStateReentryFollowsItsSelfRule) {
  constexpr const char* json = R"({
    "parameters": { "idle": "trigger", "stunned": false },
    "states": [ { "name": "idle", "length": 1.0, "loop": true, "events": [ { "time": 0, "name": "Enter" } ] } ],
    "transitions": [ { "from": "any", "to": "idle", "when": ["idle"] },
                     { "from": "any", "to": "idle", "when": ["stunned"] } ] })";
  Animator& a = MakeAnimator(json);
  Frames(3, 0.1);
  // This drops the Enter of the first play, so the one seen next can only come from the restart.
  Take();
  a.SetTrigger("idle");
  Frame(0.1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Enter"})) << "a trigger restarts the state";
  EXPECT_FALSE(a.IsTriggerSet(Animator::StringToHash("idle")));
  a.SetBool("stunned", true);
  Frames(3, 0.1);
  EXPECT_TRUE(Take().empty()) << "a bool-driven one does not restart it every frame";
  // The restarting frame played 0.1 s and the three after it 0.3 s. Without the restart the clip
  // would stand at 0.7.
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo().normalizedTime, 0.4f, 1e-5);
}

TEST_F(AnimatorTest, InstantClipsFireTheirEventsAndMoveOnInTheSameTick) {
  Animator& a = MakeAnimator(R"({
    "states": [ { "name": "flash", "length": 0, "then": "rest",
                  "events": [ { "time": 0, "name": "Flash" } ] },
                { "name": "rest", "length": 1, "events": [ { "time": 0, "name": "Rest" } ] } ] })");
  // A clip of zero length must read as 0 here, not as the result of a division by its length.
  EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
  Frame(0.1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Flash", "Rest"}));
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo().IsName("rest"));

  // Neither state takes up any time, so following "then" would not end within a tick unless the
  // animator cuts it.
  Animator& b = MakeAnimator(R"({ "states": [ { "name": "a", "length": 0, "then": "b" },
                                               { "name": "b", "length": 0, "then": "a" } ] })", "cycle");
  Frame(0.1);
  // The second frame meets the same cycle again, which is what shows that the warning isn't
  // repeated per tick.
  Frame(0.1);
  EXPECT_EQ(LinesAtLeast(engine::LogLevel::Warning).size(), 1u) << "an endless cycle is cut and reported once";
  EXPECT_TRUE(b.isActiveAndEnabled());
}

// Play takes a normalised start: 0.5 of a 0.6 s clip is 0.3 s. The state changes inside the call,
// but an event lying right on the start point waits for the next tick.
TEST_F(AnimatorTest, PlayJumpsAtOnceAndItsStartEventsFireNextTick) {
  Animator& a = MakeAnimator(kAttack);
  a.Play("attack", 0.5f);
  auto info = a.GetCurrentAnimatorStateInfo();
  EXPECT_TRUE(info.IsName("attack"));
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
  Frame(0.1);  // 0.3 .. 0.4 s
  EXPECT_TRUE(Take().empty());
  a.Play(Animator::StringToHash("attack"), 0.5f / 0.6f);  // exactly on Hit
  Frame(0.01);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Hit"}));
  // An unknown state logs a warning and leaves the current one playing.
  a.Play("nowhere");
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo().IsName("attack"));
  EXPECT_EQ(LinesAtLeast(engine::LogLevel::Warning).size(), 1u);
}

// Handlers run in the middle of a tick, so what they do to the animator must take hold before the
// next event is sent. The 0.5 s step crosses both One at 0.1 and Two at 0.2, yet Two doesn't
// arrive once One's handler has jumped away.
TEST_F(AnimatorTest, HandlersThatReplayOrDisableCutTheRestOfTheTick) {
  Animator& a = MakeAnimator(R"({ "states": [
      { "name": "a", "length": 1, "events": [ { "time": 0.1, "name": "One" }, { "time": 0.2, "name": "Two" } ] },
      { "name": "b", "length": 1, "events": [ { "time": 0, "name": "BStart" } ] } ] })");
  log_->hook = [&](const std::string& name) {
    if (name == "One") a.Play("b");
  };
  Frame(0.5);
  EXPECT_EQ(Names(), (std::vector<std::string>{"One"}));
  // The jump made inside the handler ended that tick, so BStart waits for this one.
  Frame(0.1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"BStart"}));

  // Disabling from a handler takes the animator out of the system at once, and the rest of the
  // step is dropped with it.
  log_->hook = [&](const std::string&) { a.SetEnabled(false); };
  a.Play("a");
  Frame(0.5);
  EXPECT_EQ(Names(), (std::vector<std::string>{"One"}));
  EXPECT_EQ(system().animatorCount(), 0u);
}

// The object, its animator and the receiving component go away while the tick that called the
// handler is still running. The two frames would reach 0.6 s and cross Mid at 0.5, so its absence
// shows that nothing played on.
TEST_F(AnimatorTest, AHandlerDestroyingItsObjectEndsTheTickSafely) {
  Animator& a = MakeAnimator(kLooping);
  log_->hook = [&](const std::string&) { engine_.DestroyImmediate(a.gameObject()); };
  Frame(0.3);
  Frame(0.3);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Start"}));
  EXPECT_EQ(system().animatorCount(), 0u);
}

// Values carry over by name where the new controller has the parameter too; one that is new to it,
// like "extra", starts from its default. Triggers are cleared, since a request made to the old
// controller should not fire in the new one.
TEST_F(AnimatorTest, SwappingTheControllerKeepsMatchingValuesAndDropsTriggers) {
  Animator& a = MakeAnimator(kAttack);
  auto rage = system().LoadControllerFromText("rage", R"({
    "parameters": { "attack": "trigger", "attack_speed": 1.0, "extra": 7 },
    "default": "roar",
    "states": [ { "name": "roar", "length": 1 }, { "name": "attack", "length": 1 } ],
    "transitions": [ { "from": "any", "to": "attack", "when": ["attack"] } ] })");
  a.SetFloat("attack_speed", 1.5f);
  a.SetTrigger("attack");
  auto before = a.runtimeAnimatorController();
  a.SetRuntimeAnimatorController(rage);
  EXPECT_EQ(a.runtimeAnimatorController(), rage);
  EXPECT_FLOAT_EQ(a.GetFloat("attack_speed"), 1.5f);
  EXPECT_EQ(a.GetInteger("extra"), 7);
  EXPECT_FALSE(a.IsTriggerSet(Animator::StringToHash("attack")));
  // Had the trigger survived, the transition from any state would have left roar for attack in
  // this tick.
  Frame(0.1);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo().IsName("roar"));

  // Swapping back starts from that controller's default state, not from where it was left, while
  // the value has now passed through both swaps.
  a.SetRuntimeAnimatorController(before);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo().IsName("walk"));
  EXPECT_FLOAT_EQ(a.GetFloat("attack_speed"), 1.5f);
}

// A pooled object must come back as new: state, values and triggers all return to the controller's
// defaults.
TEST_F(AnimatorTest, ReenablingRebindsToDefaultsUnlessAskedToKeepState) {
  Animator& a = MakeAnimator(kAttack);
  a.SetFloat("attack_speed", 3);
  a.SetTrigger("attack");
  Frame(0.1);
  a.gameObject().SetActive(false);  // back into the pool
  // An animator that still ticked here would take attack from 0.3 to 0.6 s at speed 3 and send
  // Hit, which the list below doesn't allow.
  Frame(0.1);
  a.gameObject().SetActive(true);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo().IsName("walk"));
  EXPECT_FLOAT_EQ(a.GetFloat("attack_speed"), 1.0f);
  Frame(0.1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"WalkStart", "WalkStep"})) << "the trigger skipped walk before";

  a.keepStateOnDisable = true;
  a.SetTrigger("attack");
  Frame(0.1);
  a.SetEnabled(false);
  a.SetEnabled(true);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo().IsName("attack"));

  // An explicit Rebind resets even an animator that keeps its state when disabled.
  a.Rebind();
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo().IsName("walk"));
}

// What a unit's enable hook does to its animator: speed it up, or swap in
// its own controller and set a value there.
class EnableSetter : public engine::ComponentT<EnableSetter> {
 public:
  // The swap has to come first: it clears triggers, so one set before it would be lost. The object
  // must hold an Animator, which may not have been enabled itself yet when this runs.
  void OnEnable() override {
    Animator* a = GetComponent<Animator>();
    if (swapTo) a->SetRuntimeAnimatorController(swapTo);
    a->SetFloat("attack_speed", 2);
    a->SetTrigger("attack");
  }
  // Null leaves the animator with the controller its template names.
  std::shared_ptr<const engine::AnimatorController> swapTo;
};

// Enabling an animator binds it to default values, which could wipe what a hook set just before.
// Both component orders, with and without a swap, must end with the hook's values in place.
TEST_F(AnimatorTest, ValuesSetInEnableHooksSurviveWhateverTheComponentOrder) {
  engine::RegisterAnimComponents(engine_.components());
  system().LoadControllerFromText("attack_unit", kAttack);
  auto swap = system().LoadControllerFromText("attack_rage", R"({
    "parameters": { "attack": "trigger", "attack_speed": 1.0 },
    "default": "rage", "states": [ { "name": "rage", "length": 1 }, { "name": "attack", "length": 1 } ],
    "transitions": [ { "from": "any", "to": "attack", "when": ["attack"] } ] })");
  struct Case {
    const char* name;
    bool setterFirst;
    bool swap;
  } cases[] = {{"setter first", true, false}, {"animator first", false, false},
               {"setter first, swapped", true, true}, {"animator first, swapped", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* t = engine_.templates().LoadFromJson(std::string("Enemies/") + c.name, R"({ "name": "e" })");
    ASSERT_NE(t, nullptr);
    if (c.setterFirst) t->AddComponent<EnableSetter>().swapTo = c.swap ? swap : nullptr;
    t->AddComponent<Animator>().SetControllerPath("attack_unit");
    if (!c.setterFirst) t->AddComponent<EnableSetter>().swapTo = c.swap ? swap : nullptr;

    engine::GameObject& unit = engine_.Instantiate(*t);
    Animator& a = *unit.GetComponent<Animator>();
    // The second life repeats the checks after a disable, when the animator already holds a
    // controller from the first.
    for (int life = 0; life < 2; ++life) {  // handed out, then back from the pool
      SCOPED_TRACE(life == 0 ? "first enable" : "enabled again");
      EXPECT_FLOAT_EQ(a.GetFloat("attack_speed"), 2.0f);
      EXPECT_EQ(a.runtimeAnimatorController() == swap, c.swap);
      Frame(0.1);
      EXPECT_TRUE(a.GetCurrentAnimatorStateInfo().IsName("attack")) << "the trigger set on enable was kept";
      // The values return to their defaults on the way out, so the 2 read in the next life has to
      // come from the hook running again.
      unit.SetActive(false);
      EXPECT_FLOAT_EQ(a.GetFloat("attack_speed"), 1.0f) << "put back with its defaults";
      unit.SetActive(true);
    }
    engine_.Destroy(unit);
  }
}

// Six bad calls give two warnings, one for the unknown name and one for writing a bool to a
// trigger, so a mistake made each frame can't flood the log. Reading an unknown float gives 0.
TEST_F(AnimatorTest, UnknownParametersAndWrongTypesWarnOnceAndChangeNothing) {
  Animator& a = MakeAnimator(kAttack);
  for (int i = 0; i < 3; ++i) {
    a.SetFloat("missing", 1);
    a.SetBool("attack", true);
  }
  EXPECT_EQ(LinesAtLeast(engine::LogLevel::Warning).size(), 2u);
  EXPECT_FALSE(a.IsTriggerSet(Animator::StringToHash("attack")));
  EXPECT_FLOAT_EQ(a.GetFloat("missing"), 0.0f);
  EXPECT_TRUE(a.HasParameter(Animator::StringToHash("attack_speed")));
  EXPECT_TRUE(a.HasState(0, Animator::StringToHash("attack")));
}

// An animator without an object must cope with every call made here, including the two that name
// something unknown and an Advance whose events have no one to receive them.
TEST_F(AnimatorTest, AnAnimatorSetUpBeforeJoiningAnObjectPlaysOnceAdded) {
  auto controller = system().LoadControllerFromText("loose", kAttack);
  auto loose = std::make_unique<Animator>();
  loose->SetRuntimeAnimatorController(controller);
  loose->SetFloat("missing", 1);
  loose->Play("nowhere");
  loose->Advance(1);
  loose->Play("attack");
  EXPECT_TRUE(loose->GetCurrentAnimatorStateInfo().IsName("attack"));

  engine::GameObject& o = engine_.CreateObject("late");
  o.AddComponent<EventLog>(&received_, &frame_);
  // Ownership moves to the object and leaves the local pointer null, so the returned reference is
  // used from here on. Joining binds the animator afresh, which discards the attack state played
  // before.
  auto& a = static_cast<Animator&>(o.AddComponent(std::move(loose)));
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo().IsName("walk")) << "joining an object binds it";
  Frame(0.1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"WalkStart", "WalkStep"}));
}

// A template stores just the controller's name and the settings; the controller itself is looked
// up when a copy wakes.
TEST_F(AnimatorTest, TemplatesNameTheControllerAndCopiesPlayIt) {
  engine::RegisterAnimComponents(engine_.components());
  engine_.components().Register<EventLog>("EventLog");
  engine::GameObject* t = engine_.templates().LoadFromJson("Enemies/enemy_test", R"({
    "name": "enemy_test",
    "components": [ { "type": "Animator", "controller": "example_unit", "speed": 2 } ] })");
  ASSERT_NE(t, nullptr);
  Animator* source = t->GetComponent<Animator>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->controllerPath(), "example_unit");
  EXPECT_EQ(source->runtimeAnimatorController(), nullptr) << "templates never wake";

  engine::GameObject& copy = engine_.Instantiate(*t);
  copy.AddComponent<EventLog>(&received_, &frame_);
  Animator* a = copy.GetComponent<Animator>();
  ASSERT_NE(a->runtimeAnimatorController(), nullptr);
  EXPECT_FLOAT_EQ(a->speed(), 2.0f);
  a->SetTrigger("attack");
  // At speed 2 each step of 0.1 plays 0.2 s. The trigger is used at the start of this tick, so
  // attack gets all of it.
  Frame(0.1);  // attack from 0 to 0.2
  Frame(0.1);  // to 0.4: Attack
  EXPECT_EQ(Names(), (std::vector<std::string>{"Attack"}));
  a->SetTrigger("die");
  // Five steps at double speed play exactly the 1 s that die lasts, so the event at its end falls
  // in the last one.
  Frames(5, 0.1);  // die ends at 1 s
  EXPECT_EQ(Names(), (std::vector<std::string>{"OnDeathEnd"}));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsTag("dead"));
}

}  // namespace
