// Thraldin's, Leon's and Lyna's shipped templates: each loads without a
// complaint as its class, its skills stand in skill order with the kinds the
// code needs, and its controller has the triggers the code sets and the
// events it handles at their frames.
#include <set>
#include <string>
#include <vector>

#include "HeroesFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Templates.h"
#include "game/foundation/PathUtils.h"
#include "game/heroes/HeroClasses.h"
#include "game/heroes/anim/BaseHeroAnimationModule.h"
#include "game/heroes/leon/Leon.h"
#include "game/heroes/modules/BaseHeroAttackModule.h"
#include "game/heroes/lyna/Lyna.h"
#include "game/heroes/skills/BaseHeroSkillModule.h"
#include "game/heroes/thraldin/Thraldin.h"
#include "game/projectiles/BattleBullets.h"
#include "game/units/sensors/RangeUnit.h"

namespace {

// Checks three shipped heroes in one table-driven test, comparing a copy of each template with its
// Case row. The fixture registers the hero and bullet components before a template is loaded. For
// each row the test goes from the object to its class, its skills and their wiring, and then
// through the animator to the controller's triggers and events. Warnings logged on the way are
// gathered and judged after the last hero.
struct Case {
  int id;
  bool (*isClass)(const BaseHero*);
  std::vector<SkillType> types;      // skill 0 to 3
  std::vector<AutoSkillType> kinds;  // skill 0 to 3
  std::vector<const char*> triggers;
  std::vector<const char*> events;
  bool ranged;
};

// Each instantiation is a plain function whose address fits Case::isClass. A subclass of T passes
// as well, and a null hero gives false.
template <class T>
bool Is(const BaseHero* h) {
  return dynamic_cast<const T*>(h) != nullptr;
}

class ThreeHeroTemplatesTest : public HeroesFixture {
 protected:
  ThreeHeroTemplatesTest() {
    HeroClasses::RegisterComponents(engine());
    BattleBullets::RegisterComponents(engine());
  }
};

TEST_F(ThreeHeroTemplatesTest, EachLoadsAsItsClassWithItsSkillsTriggersAndEvents) {
  std::vector<std::string> complaints;
  engine().log().AddSink([&complaints](const engine::LogLine& l) {
    // Errors are kept along with warnings, which relies on LogLevel being ordered by severity.
    if (l.level >= engine::LogLevel::Warning) complaints.push_back(l.text);
  });
  using S = SkillType;
  using K = AutoSkillType;
  const std::vector<Case> cases = {
      {6, &Is<Thraldin>, {S::CONTROL, S::AUTO, S::AUTO, S::AUTO}, {K::PASSIVE, K::ACTIVE, K::PASSIVE, K::PASSIVE},
       {"idle0", "move0", "attack0", "die0", "skill0", "passive0", "born"}, {"Attack", "ReadySkill1", "ThraldinResetReadyAttack"}, false},
      {7, &Is<Leon>, {S::CONTROL, S::AUTO, S::AUTO, S::AUTO}, {K::PASSIVE, K::ACTIVE, K::PASSIVE, K::ACTIVE},
       {"idle0", "move0", "attack0", "die0", "skill0", "passive0", "switch", "buff"},
       {"Attack", "ReadySkill1", "SetCancelCombat", "ResetReadySkill1", "LeonResetReadyAttack"}, false},
      {9, &Is<Lyna>, {S::CONTROL, S::AUTO, S::AUTO, S::AUTO}, {K::PASSIVE, K::PASSIVE, K::PASSIVE, K::ACTIVE},
       {"idle0", "move0", "attack0", "attack2", "die0", "skill0", "skill1", "skill3"},
       {"Attack", "AttackRange", "IEReadySkill1", "IEReadySkill3"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("hero " + std::to_string(c.id));
    engine::GameObject* original = engine().templates().Load(PrefabPathUtils::Hero(c.id));
    ASSERT_NE(original, nullptr);
    engine::GameObject& hero = engine().Instantiate(*original, nullptr, false);
    auto* unit = hero.GetComponent<BaseHero>();
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(c.isClass(unit));
    EXPECT_EQ(unit->id, c.id);
    // Compared both ways: hero 9 must have a detect range, and heroes 6 and 7 must not have one.
    EXPECT_EQ(unit->attackModule->myDetectRange.Get() != nullptr, c.ranged);

    std::vector<BaseSkillHero*> all;
    hero.GetComponents(all);
    // This has to be fatal, because the loop below uses the same index into the row's four types
    // and kinds.
    ASSERT_EQ(all.size(), 4u);
    for (size_t i = 0; i < all.size(); ++i) {
      EXPECT_EQ(all[i]->typeSkill, c.types[i]) << "skill " << i;
      // The kind matters for the AUTO skills only, so the first entry of each kinds list is never
      // compared.
      if (i > 0) {
        EXPECT_EQ(all[i]->myType, c.kinds[i]) << "skill " << i;
      }
      EXPECT_EQ(all[i]->myHero.Get(), unit);
    }
    auto* skills = hero.GetComponent<BaseHeroSkillModule>();
    // GetSkill is asked only after LoadSkill has run. Its numbers must follow the order of the
    // components on the object: 0 is the CONTROL skill, 1 to 3 are the AUTO ones.
    skills->LoadSkill();
    EXPECT_EQ(skills->GetSkill(0), all[0]);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(skills->GetSkill(i), all[static_cast<size_t>(i)]);

    auto* anim = hero.GetComponent<BaseHeroAnimationModule>()->myAnim.Get();
    ASSERT_NE(anim, nullptr);
    // The lookup goes by hash, so the plain name is streamed to keep a failure readable.
    for (const char* t : c.triggers) EXPECT_TRUE(anim->HasParameter(engine::Animator::StringToHash(t))) << t;
    auto controller = engine().Service<engine::AnimatorSystem>().LoadController(anim->controllerPath());
    ASSERT_NE(controller, nullptr);
    std::set<std::string> events;
    // The names of all states go into one set, so the check below shows that an event occurs
    // somewhere in the controller, not in which state.
    for (const engine::AnimatorState& s : controller->states())
      for (const engine::AnimationEvent& e : s.events) events.insert(e.name);
    for (const char* e : c.events) EXPECT_TRUE(events.count(e)) << e;
  }
  // Lines containing "sound" are let through and every other one becomes a failure of its own. The
  // hero trace has ended here, so only the line's text can tell which hero it concerns.
  for (const std::string& line : complaints)
    if (line.find("sound") == std::string::npos) ADD_FAILURE() << line;
}

}  // namespace
