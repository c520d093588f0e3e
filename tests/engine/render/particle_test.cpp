/*
 * Checks the timing of particle systems and trails first, then the particles a backend would draw.
 * Systems are set up while inactive and begin when their object is activated, after which the
 * tests step the engine by fixed amounts and compare times, states and counts. A system that is
 * not stopped emits for its duration and stays alive until its last particle has died, and with
 * children included the effect lives as long as its longest part. Trails drop points as their
 * object moves and lose them by age. Expected times are duration plus lifetime, divided by the
 * simulation speed, with about one step of tolerance.
 */
#include "RenderFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

using namespace rendertest;
using engine::GameObject;
using engine::ParticleStopAction;
using engine::ParticleStopBehavior;
using engine::ParticleSystem;

namespace {

// Seconds per step, so 20 steps make one second. The step counts in the tests below rely on this
// value.
constexpr double kStep = 0.05;

// The tests fill this by position, as in {1, false, 0.5f, 2}, so a reordered or inserted field
// would silently change their meaning.
struct Settings {
  float duration = 1;
  bool loop = false;
  float lifetime = 0.5f;
  float speed = 1;
  bool playOnAwake = true;
};

}  // namespace

class ParticleTest : public RenderTest {
 protected:
  // A system set up before it wakes, as a template would have it.
  ParticleSystem& MakeSystem(const std::string& name, Settings s, GameObject* parent = nullptr) {
    GameObject& o = engine_.CreateObject(name, parent);
    // Inactive before the component is added, so it does not wake with default values. With
    // playOnAwake set, the activation at the end starts it with the given ones.
    o.SetActive(false);
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.SetDuration(s.duration);
    ps.SetLoop(s.loop);
    ps.SetStartLifetime(s.lifetime);
    ps.SetSimulationSpeed(s.speed);
    ps.SetPlayOnAwake(s.playOnAwake);
    o.SetActive(true);
    return ps;
  }

  // Steps until the predicate turns false; the seconds that took (capped).
  template <class P>
  double SecondsWhile(P still, double cap = 20) {
    double t = 0;
    // The predicate is asked before each step, so one that is false at the start gives 0. The cap
    // ends the loop for a system that never stops.
    while (still() && t < cap) {
      Frame(kStep);
      t += kStep;
    }
    return t;
  }
};

TEST_F(ParticleTest, LifetimeModelDecidesWhenASystemEnds) {
  struct Case {
    const char* name;
    Settings settings;
    double stopAt;  // < 0: never stopped
    ParticleStopBehavior behavior;
    double playingFor, aliveFor;
  };
  // One_shot ends at 1 + 0.5 = 1.5 s, and double speed halves that to 0.75. Stopped_early stops
  // playing at 0.3 but its last particles live to 0.3 + 0.5 = 0.8, while clearing ends both at
  // 0.3. The 20 for looping is the time limit of the loop below.
  const Case cases[] = {
      {"one_shot", {1, false, 0.5f}, -1, ParticleStopBehavior::StopEmitting, 1.5, 1.5},
      {"double_speed", {1, false, 0.5f, 2}, -1, ParticleStopBehavior::StopEmitting, 0.75, 0.75},
      {"long_particles", {0.2f, false, 2}, -1, ParticleStopBehavior::StopEmitting, 2.2, 2.2},
      {"looping", {1, true, 0.5f}, -1, ParticleStopBehavior::StopEmitting, 20, 20},
      {"stopped_early", {1, true, 0.5f}, 0.3, ParticleStopBehavior::StopEmitting, 0.3, 0.8},
      {"stopped_and_cleared", {1, true, 0.5f}, 0.3, ParticleStopBehavior::StopEmittingAndClear, 0.3, 0.3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSystem& ps = MakeSystem(c.name, c.settings);
    ASSERT_TRUE(ps.isPlaying());
    // -1 means the end has not been seen yet, so each end is noted once, at the first step that
    // shows it.
    double playing = -1, alive = -1, t = 0;
    while (t < 20 && (playing < 0 || alive < 0)) {
      // The time is a sum of steps and need not equal 0.3 exactly, so the stop fires within half a
      // step of it, which happens once. It comes before the two checks so that its effect is noted
      // at this same time.
      if (c.stopAt >= 0 && std::abs(t - c.stopAt) < kStep / 2) ps.Stop(true, c.behavior);
      if (playing < 0 && !ps.isPlaying()) playing = t;
      if (alive < 0 && !ps.IsAlive()) alive = t;
      Frame(kStep);
      t += kStep;
    }
    if (playing < 0) playing = 20;
    if (alive < 0) alive = 20;
    // Ends are seen only at step borders, so one step of error is allowed, plus a little for
    // rounding.
    EXPECT_NEAR(playing, c.playingFor, kStep * 1.01);
    EXPECT_NEAR(alive, c.aliveFor, kStep * 1.01);
    // Ends this case's system, as the looping one would otherwise run on through the later cases.
    ps.gameObject().SetActive(false);
  }
}

TEST_F(ParticleTest, EmissionEndsWithTheDurationButPlayingLastsForTheParticles) {
  ParticleSystem& ps = MakeSystem("fx", {1, false, 0.5f});
  EXPECT_TRUE(ps.isEmitting());
  SecondsWhile([&] { return ps.time() < 0.49f; });
  EXPECT_TRUE(ps.isEmitting());
  SecondsWhile([&] { return ps.isEmitting(); });
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_TRUE(ps.HasParticles());
  // The time stops at the duration and does not run on while the last particles die.
  EXPECT_FLOAT_EQ(ps.time(), 1);
}

TEST_F(ParticleTest, ChildrenKeepTheEffectAlive) {
  ParticleSystem& root = MakeSystem("root", {0.2f, false, 0.1f});
  ParticleSystem& child = MakeSystem("sparks", {0.2f, false, 1.5f}, &root.gameObject());
  // Without children the root ends at 0.2 + 0.1 = 0.3 s. The child lasts 0.2 + 1.5 = 1.7 s and
  // keeps the default IsAlive() true until then.
  double rootAlone = SecondsWhile([&] { return root.IsAlive(false); });
  EXPECT_NEAR(rootAlone, 0.3, kStep * 1.01);
  EXPECT_TRUE(root.IsAlive());
  EXPECT_TRUE(child.IsAlive());
  SecondsWhile([&] { return root.IsAlive(); });
  EXPECT_FALSE(child.IsAlive());
  child.gameObject().SetActive(false);
  root.Play();  // an inactive child is not played with its parent
  EXPECT_TRUE(root.isPlaying());
  EXPECT_FALSE(child.isPlaying());
}

TEST_F(ParticleTest, StopClearAndPlayReachChildrenUnlessAskedNot) {
  ParticleSystem& root = MakeSystem("root", {1, true, 1});
  ParticleSystem& child = MakeSystem("child", {1, true, 1}, &root.gameObject());
  root.Stop(false);
  EXPECT_FALSE(root.isPlaying());
  EXPECT_TRUE(child.isPlaying());
  root.Stop();
  EXPECT_FALSE(child.isPlaying());
  // Stopping ends the playing at once, but particles already out live on, so the child is still
  // alive.
  EXPECT_TRUE(child.IsAlive());
  root.Clear();
  // This asks the children too, so it also proves that Clear reached the child's particles.
  EXPECT_FALSE(root.IsAlive());
  root.Play();
  EXPECT_TRUE(child.isPlaying());
}

TEST_F(ParticleTest, ClearOnAPlayingSystemKeepsItAlive) {
  ParticleSystem& ps = MakeSystem("fx", {1, true, 0.5f});
  Frame(kStep);
  ps.Clear();
  EXPECT_FALSE(ps.HasParticles());
  // A playing system counts as alive even with no particles, so an effect is not taken for
  // finished between two emissions.
  EXPECT_TRUE(ps.IsAlive());
  Frame(kStep);
  EXPECT_TRUE(ps.HasParticles());
}

TEST_F(ParticleTest, PausedSystemHoldsItsTimeUntilPlayedAgain) {
  ParticleSystem& ps = MakeSystem("fx", {1, false, 0.5f});
  Frame(kStep);
  Frame(kStep);
  ps.Pause();
  EXPECT_TRUE(ps.isPaused());
  EXPECT_FALSE(ps.isPlaying());
  // Paused is not playing, so IsAlive is what tells a paused effect from one that has ended.
  EXPECT_TRUE(ps.IsAlive());
  float held = ps.time();
  // A long step during the pause must not be made up later: after Play the time goes on from the
  // held value by a single step.
  Frame(1.0 / 3);
  EXPECT_FLOAT_EQ(ps.time(), held);
  ps.Play();
  EXPECT_TRUE(ps.isPlaying());
  Frame(kStep);
  EXPECT_NEAR(ps.time(), held + kStep, 1e-4);
}

TEST_F(ParticleTest, GameTimeDrivesItUnlessUnscaled) {
  // With lifetime 0 the system ends with its duration of 1 s, and the 30 steps below cover 1.5 s
  // of real time.
  ParticleSystem& scaled = MakeSystem("scaled", {1, false, 0});
  ParticleSystem& real = MakeSystem("real", {1, false, 0});
  real.SetUseUnscaledTime(true);
  engine_.time().SetTimeScale(0);
  Frames(30, kStep);
  EXPECT_TRUE(scaled.isPlaying());
  EXPECT_FLOAT_EQ(scaled.time(), 0);
  EXPECT_FALSE(real.isPlaying());
}

TEST_F(ParticleTest, PlayOnAwakeRestartsOnEveryActivation) {
  ParticleSystem& ps = MakeSystem("pooled", {1, false, 0.5f});
  // Two seconds, well past the 1.5 s the system lives.
  Frames(40, kStep);
  EXPECT_FALSE(ps.IsAlive());
  ps.gameObject().SetActive(false);
  ps.gameObject().SetActive(true);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_FLOAT_EQ(ps.time(), 0);

  // The last value turns playOnAwake off, so activation alone does not start it.
  ParticleSystem& manual = MakeSystem("manual", {1, true, 0.5f, 1, false});
  EXPECT_FALSE(manual.IsAlive());
  manual.Play();
  EXPECT_TRUE(manual.isPlaying());
  ps.gameObject().SetActive(false);  // deactivation stops and clears
  EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleTest, StopActionRunsWhenTheEffectEnds) {
  ParticleSystem& kept = MakeSystem("kept", {0.1f, false, 0.1f});
  ParticleSystem& hidden = MakeSystem("hidden", {0.1f, false, 0.1f});
  ParticleSystem& gone = MakeSystem("gone", {0.1f, false, 0.1f});
  hidden.SetStopAction(ParticleStopAction::Disable);
  gone.SetStopAction(ParticleStopAction::Destroy);
  // The handle reads as null once the object is destroyed. The reference "gone" dangles from then
  // on and must not be used after the steps.
  engine::Handle<GameObject> goneObject(&gone.gameObject());
  // The effects end after 0.1 + 0.1 = 0.2 s, and ten steps cover 0.5 s.
  Frames(10, kStep);
  EXPECT_TRUE(kept.gameObject().activeSelf());
  EXPECT_FALSE(hidden.gameObject().activeSelf());
  EXPECT_EQ(goneObject.Get(), nullptr);

  ParticleSystem& cleared = MakeSystem("cleared", {1, true, 1});
  cleared.SetStopAction(ParticleStopAction::Disable);
  // Clearing leaves nothing to wait for, so the stop action runs inside this call, with no step in
  // between.
  cleared.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(cleared.gameObject().activeSelf());
}

TEST_F(ParticleTest, TemplateFieldsAreRead) {
  constexpr const char* kJson = R"({
    "name": "star",
    "components": [ { "type": "ParticleSystem", "duration": 2, "loop": false, "startLifetime": 0.75,
                      "simulationSpeed": 1.5, "playOnAwake": false, "stopAction": 2,
                      "sortingLayer": "Effect" } ]
  })";
  GameObject* t = engine_.templates().LoadFromJson("Effects/star", kJson);
  ASSERT_NE(t, nullptr);
  auto* ps = engine_.Instantiate(*t).GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_FLOAT_EQ(ps->duration(), 2);
  EXPECT_FALSE(ps->loop());
  EXPECT_FLOAT_EQ(ps->startLifetime(), 0.75f);
  EXPECT_FLOAT_EQ(ps->simulationSpeed(), 1.5f);
  EXPECT_EQ(ps->stopAction(), ParticleStopAction::Destroy);
  EXPECT_EQ(ps->sortingLayerName(), "Effect");
  EXPECT_FALSE(ps->isPlaying());
}

class TrailTest : public RenderTest {
 protected:
  // Members are built in the order they are declared, so object_ has to stay declared before
  // trail_, which is added to it.
  TrailTest() : object_(engine_.CreateObject("bullet")), trail_(object_.AddComponent<engine::TrailRenderer>()) {
    trail_.SetTime(0.5f);
    trail_.SetMinVertexDistance(0.1f);
  }
  // The move comes before the step, so the trail sees the new position in that same step of 0.1 s.
  void MoveAndStep(engine::Vec3 p) {
    object_.transform().SetPosition(p);
    Frame(0.1);
  }
  GameObject& object_;
  engine::TrailRenderer& trail_;
};

TEST_F(TrailTest, DropsPointsAsTheObjectMovesFarEnough) {
  MoveAndStep({0, 0, 0});
  MoveAndStep({0.05f, 0, 0});  // too close to the last point
  // Half a unit from the last point is more than the minimum of 0.1, so this one is kept while
  // 0.05 was not.
  MoveAndStep({0.5f, 0, 0});
  ASSERT_EQ(trail_.positionCount(), 2u);
  EXPECT_EQ(trail_.points()[1].position, (engine::Vec3{0.5f, 0, 0}));
}

TEST_F(TrailTest, PointsFadeAfterTheTrailTime) {
  for (int i = 0; i < 10; ++i) MoveAndStep({static_cast<float>(i), 0, 0});
  // Points younger than 0.5 s stay: those of the last five frames.
  EXPECT_EQ(trail_.positionCount(), 5u);
  trail_.SetEmitting(false);
  // The moves are long enough for new points, but emission is off. Six steps make 0.6 s, longer
  // than the 0.5 s a point lives.
  for (int i = 0; i < 6; ++i) MoveAndStep({20.0f + i, 0, 0});
  EXPECT_EQ(trail_.positionCount(), 0u);
}

TEST_F(TrailTest, ClearAndDeactivationDropEveryPoint) {
  MoveAndStep({0, 0, 0});
  MoveAndStep({1, 0, 0});
  trail_.Clear();
  EXPECT_EQ(trail_.positionCount(), 0u);
  // Puts a new point down after the clear, so that the deactivation has something to drop.
  MoveAndStep({2, 0, 0});
  object_.SetActive(false);
  EXPECT_EQ(trail_.positionCount(), 0u);
}

TEST_F(TrailTest, KeepsAtMostItsCapacity) {
  // Long enough that no point is lost to age, which leaves the capacity as the only limit.
  trail_.SetTime(1000);
  for (size_t i = 0; i < engine::TrailRenderer::kMaxPoints + 10; ++i) MoveAndStep({static_cast<float>(i), 0, 0});
  ASSERT_EQ(trail_.positionCount(), engine::TrailRenderer::kMaxPoints);
  // Ten points too many were laid one unit apart from x = 0, so the oldest ten went and the first
  // one left is at 10.
  EXPECT_FLOAT_EQ(trail_.points().front().position.x, 10);
}

// --- what the backend draws ------------------------------------------------------

TEST_F(ParticleTest, ParticlesComeOutAtTheRateAndLiveTheirLifetime) {
  ParticleSystem& ps = MakeSystem("burst", {1, false, 0.5f});
  // MakeSystem has already started it at the default rate. Stopping and clearing makes the next
  // Play begin from zero with the rate set below.
  ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  ps.SetEmissionRate(20);  // one a step of 0.05 s
  ps.Play();
  EXPECT_EQ(ps.particles().size(), 1u) << "the first comes out at once";
  Frames(4, kStep);
  EXPECT_EQ(ps.particles().size(), 5u);
  // One particle came out at each step from 0 to 0.7 s. Those from 0.25 s on are younger than 0.5
  // s, which makes ten.
  Frames(10, kStep);  // 0.7 s: those older than 0.5 s are gone
  EXPECT_EQ(ps.particles().size(), 10u);
  for (const engine::Particle& p : ps.particles()) EXPECT_LT(p.age, p.lifetime);
  Frames(20, kStep);  // emission ended at 1 s, the last died at 1.5 s
  EXPECT_TRUE(ps.particles().empty());
  EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleTest, ParticlesMoveInWorldSpaceAndChangeOverTheirLife) {
  ParticleSystem& ps = MakeSystem("spark", {10, true, 1});
  ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  ps.SetEmissionRate(1);  // the one out at once, and no other within the half second
  ps.SetDirection(0);
  ps.SetSpread(0);
  ps.SetStartSpeed(2);
  ps.SetGravity({0, -4});
  ps.SetStartSize(0.4f);
  ps.SetSizeOverLifetime(0.5f);
  ps.SetColor({1, 0.5f, 0, 1});
  ps.SetColorOverLifetime({1, 1, 1, 0});
  ps.SetSprite(MakeSprite("fx/spark"));
  ps.transform().SetPosition({3, 1, 0});
  ps.Play();
  ps.transform().SetPosition({-10, 0, 0});  // the emitter moves on; the particle stays behind
  Frames(10, kStep);                        // 0.5 s
  ASSERT_EQ(ps.particles().size(), 1u);
  const engine::Particle& p = ps.particles()[0];
  // Velocity first, then position: x = 3 + 2 t, y = 1 - 4 dt^2 n (n + 1) / 2.
  EXPECT_NEAR(p.position.x, 4, 1e-4);
  // The velocity grows by 4 * 0.05 each step, so the fall is 4 * 0.0025 * (1 + 2 + ... + 10) =
  // 0.55 and y ends at 0.45.
  EXPECT_NEAR(p.position.y, 1 - 4 * kStep * kStep * 55, 1e-4);
  // Half way through its life the size factor is midway between 1 and 0.5: 0.4 * 0.75 = 0.3.
  EXPECT_NEAR(p.size, 0.3f, 1e-5);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-5);
  // The colour over the lifetime multiplies the start colour, so green stays 0.5 * 1 while alpha
  // has faded to half.
  EXPECT_FLOAT_EQ(p.color.g, 0.5f);
  EXPECT_EQ(ps.sprite()->path, "fx/spark");
}

TEST_F(ParticleTest, EmissionHonoursTheShapeAndTheCap) {
  ParticleSystem& ps = MakeSystem("ring", {10, true, 5});
  ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  // This would be 50 particles a step, so the cap of 30 is reached at once and the count shows the
  // cap and not the rate.
  ps.SetEmissionRate(1000);
  ps.SetMaxParticles(30);
  ps.SetShapeRadius(0.5f);
  // Without speed the particles stay where they came out, so their distance from the centre shows
  // the shape alone.
  ps.SetStartSpeed(0);
  ps.transform().SetPosition({2, 2, 0});
  ps.transform().SetLocalScale(2);
  ps.Play();
  Frames(3, kStep);
  EXPECT_EQ(ps.particles().size(), 30u);
  for (const engine::Particle& p : ps.particles())
    EXPECT_LE((p.position.xy() - engine::Vec2{2, 2}).Magnitude(), 1.0f + 1e-5f) << "radius 0.5 at scale 2";
  ps.Clear();
  EXPECT_TRUE(ps.particles().empty());
  ps.gameObject().SetActive(false);
  EXPECT_TRUE(ps.particles().empty());
}
