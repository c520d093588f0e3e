// The button skills whose hits cut their wait, from their shipped templates:
// the time left is read through the real skill button's overlay at time
// scale 1 and 2, or from the skill's own wait without a button.
#include "game/heroes/skills/CooldownCut.h"

#include <functional>
#include <string>
#include <vector>

#include "ShippedHeroes.h"
#include "game/heroes/aarendel/Aarendel.h"
#include "game/heroes/lyna/Lyna.h"
#include "game/heroes/zelos/Zelos.h"

namespace heroes_test {
namespace {

// One hero whose button skill is cut: how many seconds one enemy takes off,
// and how its hits reach the cut.
struct CutHero {
  std::string name;
  int id;
  float perHit;
  std::function<void(BaseHero&, int)> hit;  // `n` enemies struck for the first time
};

const std::vector<CutHero>& Heroes() {
  static const std::vector<CutHero> heroes = {
      {"Zelos", 4, 0.2f, [](BaseHero& h, int n) { h.gameObject().GetComponent<ZelosSkill0>()->ReduceCooldown(n); }},
      {"Aarendel", 8, 0.3f,
       [](BaseHero& h, int n) { h.gameObject().GetComponent<AarendelSkill0>()->HandleOnDealDamage(n); }},
      {"Lyna", 9, 0.5f,
       [](BaseHero& h, int n) {
         auto* ball = h.gameObject().GetComponent<LynaSkill3>();
         ball->countReduceCooldown = n;  // units reported hit by one landing
         ball->HandleOnComplete();
       }},
  };
  return heroes;
}

class CooldownCutTest : public ShippedHeroes {
 protected:
  struct Run {
    BaseHero* hero = nullptr;
    BaseSkillHero* skill = nullptr;
    Gameplay::SkillButton* button = nullptr;
    float cooldown = 0;
  };
  Run Start(const CutHero& c, bool withButton) {
    Run r;
    r.hero = &Shipped(c.id, {0, 0, 0});
    r.skill = r.hero->GetSkillCurrent();
    r.cooldown = r.hero->GetInfoSkillsActive().at(0).cooldown;
    if (withButton) r.button = &Button(*r.hero);
    return r;
  }
  void Cast(Run& r) { r.hero->Skill(r.hero->Position()); }
  float Left(const Run& r) { return CooldownCut::Remaining(*r.skill, r.cooldown); }
  // Battle seconds until the skill is ready again, frame by frame, at most `limit`.
  double UntilReady(const Run& r, double limit) {
    double t = 0;
    while (!r.skill->IsReady && t < limit) {
      Frames(1);
      t += kStep * engine().time().timeScale();
    }
    return t;
  }
};

TEST_F(CooldownCutTest, NewEnemiesCutTheTimeLeftAndTheButtonAndSkillAgree) {
  for (const CutHero& c : Heroes()) {
    for (const bool withButton : {true, false}) {
      for (const float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(c.name + (withButton ? " button x" : " own x") + std::to_string(scale));
        Run r = Start(c, withButton);
        ASSERT_NE(r.skill, nullptr);
        ASSERT_GT(r.cooldown, 8);
        engine().time().SetTimeScale(scale);
        Cast(r);
        ASSERT_FALSE(r.skill->IsReady);
        Seconds(2 / scale);  // 2 s of battle time
        EXPECT_NEAR(Left(r), r.cooldown - 2, 0.05);
        c.hit(*r.hero, 5);
        const float expected = r.cooldown - 2 - 5 * c.perHit;
        EXPECT_NEAR(Left(r), expected, 0.05);
        Seconds(1 / scale);
        c.hit(*r.hero, 2);  // a later cut replaces the pending ready time
        EXPECT_NEAR(Left(r), expected - 1 - 2 * c.perHit, 0.05);
        EXPECT_NEAR(UntilReady(r, 60), expected - 1 - 2 * c.perHit, 0.05);
        if (r.button) {
          Frames(2);
          EXPECT_TRUE(r.button->isAvailable);
        }
        c.hit(*r.hero, 3);  // ready: nothing to cut
        EXPECT_TRUE(r.skill->IsReady);
        engine().time().SetTimeScale(1);
        r.hero->SetActive(false);
      }
    }
  }
}

TEST_F(CooldownCutTest, NeverBelowTheFloorNothingAtItAndNothingForTheDead) {
  for (const CutHero& c : Heroes()) {
    SCOPED_TRACE(c.name);
    Run r = Start(c, true);
    Cast(r);
    Seconds(1);
    c.hit(*r.hero, 0);
    EXPECT_NEAR(Left(r), r.cooldown - 1, 0.05);
    c.hit(*r.hero, 1000);
    EXPECT_NEAR(Left(r), CooldownCut::kFloor, 0.03);
    c.hit(*r.hero, 5);  // at the floor: nothing
    EXPECT_NEAR(UntilReady(r, 5), CooldownCut::kFloor, 0.03);

    Seconds(1);
    Cast(r);
    Seconds(1);
    const float before = r.skill->CooldownLeft();
    // Aarendel's guard would keep him standing.
    if (auto* guard = r.hero->gameObject().GetComponent<AarendelSkill2>()) guard->IsReady = false;
    // Lyna's blessing, cast where she stands, makes her immortal for a while.
    if (r.hero->gameObject().GetComponent<LynaSkill0>()) r.hero->RemoveAllEffect();
    Kill(*r.hero);
    ASSERT_TRUE(r.hero->isDead);
    c.hit(*r.hero, 5);
    EXPECT_NEAR(r.skill->CooldownLeft(), before, 1e-4);
    r.hero->SetActive(false);
  }
}

}  // namespace
}  // namespace heroes_test
