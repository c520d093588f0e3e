// Every shipped hero controller: an "idle0" or "move0" set while the hero
// already stands or walks must not stay pending, or it pulls the next skill
// clip straight back to idle (a cast that never plays).
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "support/EngineFixture.h"

namespace {

class HeroControllersTest : public test_support::EngineFixture {
 protected:
  HeroControllersTest() : EngineFixture(TD_DATA_DIR) {}
};

TEST_F(HeroControllersTest, AStandingOrWalkingTriggerSetTwiceLeavesNothingPendingForTheNextCast) {
  const char* heroes[] = {"jarvan", "ashe",  "galio", "zelos",    "aarendel", "leon",
                          "lyna",   "miria", "wukong", "thraldin"};
  for (const char* hero : heroes) {
    for (const char* repeat : {"idle0", "move0"}) {
      SCOPED_TRACE(std::string(hero) + " " + repeat);
      auto controller = engine_.Service<engine::AnimatorSystem>().LoadController(std::string("hero_") + hero + ".json");
      ASSERT_NE(controller, nullptr);
      engine::GameObject& o = engine_.CreateObject(hero);
      auto& a = o.AddComponent<engine::Animator>();
      a.SetRuntimeAnimatorController(controller);
      for (int i = 0; i < 3; ++i) Frame();
      a.SetTrigger(repeat);
      Frame();
      a.SetTrigger(repeat);  // again, in the state it already leads to
      for (int i = 0; i < 3; ++i) Frame();
      a.SetTrigger("skill0");
      for (int i = 0; i < 3; ++i) Frame();
      const auto now = a.GetCurrentAnimatorStateInfo();
      EXPECT_FALSE(now.IsName("idle") || now.IsName("move")) << "the cast was pulled back";
    }
  }
}

}  // namespace
