// The result popup's particle spawner: copies of its child templates at a
// place, and the lists that forget the copies gone at the next 5 s tick of
// game time.
#include "game/battle/ui/FBX_Effect.h"

#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace {

using Gameplay::FBX_Effect;

class FBXEffectTest : public BattleFixture {
 protected:
  static constexpr double kStep = 0.02;

  // The result popup's own two effects, which end within a second.
  FBXEffectTest() : spawner(&FBX_Effect::Build(engine())) {}
  void Seconds(double s) { engine().RunFrames(static_cast<int>(s / kStep + 0.5), kStep); }

  FBX_Effect* spawner;
};

TEST_F(FBXEffectTest, CopiesATemplateAtThePlaceAndForgetsItAtTheNextTick) {
  ASSERT_EQ(spawner->Particle().size(), 2u);
  spawner->Show(1, {3, 4, 0.4f});
  ASSERT_EQ(spawner->onScreenParticles().size(), 1u);
  ASSERT_EQ(spawner->listParticle().size(), 1u);
  engine::GameObject* copy = spawner->onScreenParticles()[0].Get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), nullptr);
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_NE(copy, spawner->Particle()[1].Get());
  EXPECT_EQ(copy->transform().position(), (engine::Vec3{3, 4, 0.4f}));
  EXPECT_FALSE(spawner->Particle()[1]->activeSelf());  // the template stays put

  Seconds(2);  // the copy's particles ended and it destroyed itself
  EXPECT_FALSE(spawner->onScreenParticles()[0]);
  EXPECT_EQ(spawner->onScreenParticles().size(), 1u);
  Seconds(3.1);
  EXPECT_TRUE(spawner->onScreenParticles().empty());
  EXPECT_TRUE(spawner->listParticle().empty());
}

TEST_F(FBXEffectTest, TheTickStandsStillWhileGameTimeIsStopped) {
  spawner->Show(0, {});
  Seconds(2);
  engine().time().SetTimeScale(0);
  Seconds(10);
  EXPECT_EQ(spawner->onScreenParticles().size(), 1u);
  engine().time().SetTimeScale(1);
  Seconds(3.1);
  EXPECT_TRUE(spawner->onScreenParticles().empty());
}

TEST_F(FBXEffectTest, AnIndexOutsideTheTemplatesShowsNothing) {
  spawner->Show(2, {});
  spawner->Show(-1, {});
  EXPECT_TRUE(spawner->onScreenParticles().empty());
  EXPECT_EQ(CountLines(engine::LogLevel::Error, "no particle template"), 2);
}

TEST_F(FBXEffectTest, DestroyParticlesRemovesTheCopiesStillPresent) {
  spawner->Show(0, {});
  spawner->Show(1, {1, 1, 0});
  engine::Handle<engine::GameObject> first = spawner->onScreenParticles()[0];
  spawner->destroyParticles();
  EXPECT_TRUE(spawner->onScreenParticles().empty());
  Seconds(0.04);
  EXPECT_FALSE(first);
}

}  // namespace
