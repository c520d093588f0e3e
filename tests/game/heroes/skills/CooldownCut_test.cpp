// Hits that cut a button skill's wait, read through the real skill button's
// overlay at time scale 1 and 2, and the skill's own wait without a button.
#include "game/heroes/skills/CooldownCut.h"

#include <functional>
#include <string>
#include <vector>

#include "FakeHeroSkills.h"
#include "HeroFixture.h"
#include "engine/ui/Image.h"
#include "game/battle/hud/HeroButton.h"
#include "game/heroes/skills/BaseSkillHero.h"

namespace heroes_test {
namespace {

// A button skill whose hits cut its wait by `perHit` each.
class CuttingSkill final : public engine::ComponentT<CuttingSkill, BaseSkillHero> {
 public:
  float cooldown = 10, perHit = 1;
  Gameplay::SkillButtonData GetSkillButtonData() const override { return {cooldown, 1, 0}; }
};

class CooldownCutTest : public HeroFixture {
 protected:
  CooldownCutTest() : hero(Spawn(0)) {
    module = &hero.gameObject().AddComponent<FakeSkillModule>();
    hero.skillModule = module;
    skill = &hero.gameObject().AddComponent<CuttingSkill>();
    skill->myHero = &hero;
    skill->SetData(0);
    engine::GameObject& buttonGo = engine().CreateObject("skill_button");
    button = &buttonGo.AddComponent<Gameplay::SkillButton>();
    engine::GameObject& overlayGo = engine().CreateObject("cooldown", &buttonGo);
    auto& overlay = overlayGo.AddComponent<Gameplay::SkillCooldown>();
    overlay.img = &overlayGo.AddComponent<engine::Image>();
    button->skillCooldown = &overlay;
  }
  void WithButton() {
    hero.BindButtons(nullptr, button);
    button->Init(&hero, skill->GetSkillButtonData());
  }
  // What the hero does at a cast: the button's wait and the skill's own.
  void Cast() {
    if (Gameplay::SkillButton* b = hero.SkillButtonUI()) b->CompleteSkill();
    skill->StartCooldown(skill->cooldown);
  }
  bool Hit(int enemies) { return CooldownCut::Cut(*skill, enemies * skill->perHit, skill->cooldown); }
  float Left() { return CooldownCut::Remaining(*skill, skill->cooldown); }
  // Battle seconds until the skill is ready again (frame-exact), at most `limit`.
  double UntilReady(double limit) {
    double t = 0;
    while (!skill->IsReady && t < limit) {
      Frames(1);
      t += kStep * engine().time().timeScale();
    }
    return t;
  }

  BaseHero& hero;
  FakeSkillModule* module = nullptr;
  CuttingSkill* skill = nullptr;
  Gameplay::SkillButton* button = nullptr;
};

struct CutCase {
  std::string name;
  bool button;
  float scale;
};

TEST_F(CooldownCutTest, AHitCutsTheTimeLeftAndTheButtonAndSkillAgree) {
  for (const CutCase& c : std::vector<CutCase>{{"button x1", true, 1}, {"button x2", true, 2}, {"own x1", false, 1},
                                               {"own x2", false, 2}}) {
    SCOPED_TRACE(c.name);
    skill->SetData(0);
    if (c.button)
      WithButton();
    else
      hero.BindButtons(nullptr, nullptr);
    engine().time().SetTimeScale(c.scale);
    Cast();
    Seconds(2 / c.scale);  // 2 s of battle time
    EXPECT_NEAR(Left(), 8, 0.05);
    EXPECT_TRUE(Hit(3));
    EXPECT_NEAR(Left(), 5, 0.05);
    EXPECT_NEAR(UntilReady(20), 5, 0.05);
    if (c.button) {
      Frames(2);
      EXPECT_TRUE(button->isAvailable);
    }
    EXPECT_FALSE(Hit(3));  // ready: nothing to cut
    engine().time().SetTimeScale(1);
  }
}

TEST_F(CooldownCutTest, NeverBelowTheFloorNothingAtItAndNothingForTheDead) {
  WithButton();
  Cast();
  Seconds(1);
  EXPECT_FALSE(Hit(0));
  EXPECT_TRUE(Hit(100));
  EXPECT_NEAR(Left(), CooldownCut::kFloor, 0.03);
  EXPECT_FALSE(Hit(1));  // at the floor
  EXPECT_NEAR(UntilReady(5), CooldownCut::kFloor, 0.03);

  Cast();
  Kill(hero);
  EXPECT_FALSE(Hit(3));
}

TEST_F(CooldownCutTest, AnotherCutReplacesThePendingReadyTime) {
  Cast();  // no button: the skill's own wait
  Seconds(1);
  EXPECT_TRUE(Hit(2));
  Seconds(1);
  EXPECT_TRUE(Hit(2));
  EXPECT_NEAR(Left(), 4, 0.05);
  EXPECT_NEAR(UntilReady(20), 4, 0.05);  // not at 7 (the first cut's time) nor at 10
}

}  // namespace
}  // namespace heroes_test
