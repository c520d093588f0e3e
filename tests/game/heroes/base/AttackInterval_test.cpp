// Attack-interval changes of several sources on one hero: each gives back
// what it took, in whatever order they end.
#include <functional>
#include <string>
#include <vector>

#include "ShippedHeroFixture.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "game/foundation/PathUtils.h"
#include "game/heroes/base/AttackInterval.h"
#include "game/heroes/jarvan/Jarvan.h"
#include "game/heroes/leon/Leon.h"

namespace {

using heroes_test::ShippedHeroFixture;

// Builds on the shipped heroes and adds a war cry zone that the tests drive by hand. Both hero
// skills change the same attackSpeed field, so each has to undo its own share and leave the
// other's in place.
class AttackIntervalTest : public ShippedHeroFixture {
 protected:
  JarvanReplySkill3& WarCry() {
    engine::GameObject& o =
        engine().Instantiate(*engine().templates().Load(PrefabPathUtils::SkillHero(2)), nullptr, true);
    auto& zone = *o.GetComponent<JarvanReplySkill3>();
    // One row for level 1, picked by index 0, handed over before Init. Its value of 25 turns the
    // interval into 1 / 1.25 = 0.8 of itself, the factor the check on both changes expects.
    zone.SetDataAllLevel(Table<LocalData::JaveSkillData3>("level;cooldown;region;value;time\n1;10;1;25;4\n"), 0);
    // Away from the hero: the steps below say who enters and leaves, not the physics.
    zone.transform().SetPosition({20, 20, 2});
    zone.Init();
    return zone;
  }
};

// In each order the first two steps put both changes on and the last two take them off. The middle
// check therefore holds whichever came first, since 0.8 and 1 / 1.2 multiply to the same product
// either way.
TEST_F(AttackIntervalTest, LeonPoweringUpInsideAWarCryEndsWhereHeStartedInEveryOrder) {
  struct Step {
    const char* name;
    std::function<void(Leon&, LeonSkill3&, JarvanReplySkill3&)> run;
  };
  const Step cry{"cry", [](Leon& l, LeonSkill3&, JarvanReplySkill3& z) {
                   z.DealDamage();
                   z.OnTriggerEnter2D(*l.gameObject().GetComponent<engine::Collider2D>());
                 }};
  const Step power{"power", [](Leon&, LeonSkill3& p, JarvanReplySkill3&) { p.PlaySkill(); }};
  const Step cryEnds{"cry ends", [](Leon&, LeonSkill3&, JarvanReplySkill3& z) { z.SpeedDown(); }};
  const Step powerEnds{"power ends", [](Leon&, LeonSkill3& p, JarvanReplySkill3&) { p.Expire(); }};
  // The hero can also lose the cry by walking out of the zone while it still lasts, so one order
  // ends this way instead of through SpeedDown.
  const Step leaves{"leaves", [](Leon& l, LeonSkill3&, JarvanReplySkill3& z) {
                      z.OnTriggerExit2D(*l.gameObject().GetComponent<engine::Collider2D>());
                    }};
  const std::vector<std::vector<Step>> orders = {{cry, power, cryEnds, powerEnds},
                                                 {cry, power, powerEnds, cryEnds},
                                                 {power, cry, cryEnds, powerEnds},
                                                 {power, cry, powerEnds, leaves}};
  for (const auto& order : orders) {
    std::string trace;
    for (const Step& s : order) trace += std::string(s.name) + ", ";
    SCOPED_TRACE(trace);
    Leon& leon = Place<Leon>(7, {1, 0, 0, 1});
    auto& skill = *SkillOf<LeonSkill3>(leon);
    Use<LocalData::LeonSkillData3>(skill, "stack;ratio;time\n10;20;30\n");
    JarvanReplySkill3& zone = WarCry();
    // Read before any step runs, as this is the value the last step has to restore.
    const float base = leon.attackSpeed;
    order[0].run(leon, skill, zone);
    order[1].run(leon, skill, zone);
    // Both at once: a quarter off for the cry, divided by 1.2 for the power-up.
    EXPECT_NEAR(leon.attackSpeed, base * 0.8f / 1.2f, 1e-5);
    order[2].run(leon, skill, zone);
    order[3].run(leon, skill, zone);
    Frames(1);
    EXPECT_NEAR(leon.attackSpeed, base, 1e-5);
    EXPECT_FALSE(leon.isPowerUp);
    pool->PushHeroUnit(&leon);
  }
}

TEST_F(AttackIntervalTest, EachRuleOnItsOwn) {
  auto& unit = engine().CreateObject("unit").AddComponent<BaseEnemy>();
  unit.maxAttackSpeed = 2;
  unit.attackSpeed = 1.5f;
  AttackIntervalChange taken = AttackInterval::Take(unit, 0.5f);
  EXPECT_FLOAT_EQ(unit.attackSpeed, 1);
  AttackIntervalChange divided = AttackInterval::Divide(unit, 1.25f);
  EXPECT_FLOAT_EQ(unit.attackSpeed, 0.8f);
  AttackIntervalChange none = AttackInterval::Divide(unit, 0);
  EXPECT_FLOAT_EQ(unit.attackSpeed, 0.8f) << "a factor of 0 changes nothing";
  AttackInterval::GiveBack(unit, taken);
  AttackInterval::GiveBack(unit, taken);  // spent: nothing more
  EXPECT_FLOAT_EQ(unit.attackSpeed, 1.3f);
  AttackInterval::GiveBack(unit, none);
  AttackInterval::GiveBack(unit, divided);
  EXPECT_FLOAT_EQ(unit.attackSpeed, 1.5f);
  // This one starts from maxAttackSpeed and ignores the current interval: 2 / 1.6 = 1.25.
  AttackInterval::SetFromMaximum(unit, 1.6f);
  EXPECT_FLOAT_EQ(unit.attackSpeed, 1.25f);
  AttackInterval::SetFromMaximum(unit, -1);
  EXPECT_FLOAT_EQ(unit.attackSpeed, 2) << "no factor: the maximum";
}

}  // namespace
