// Zelos's and Aarendel's templates, their skill objects and controllers load
// without a complaint, wired, with their skills in the order the heroes rely on.
#include <string>
#include <vector>

#include "HeroesFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Templates.h"
#include "game/foundation/PathUtils.h"
#include "game/heroes/HeroClasses.h"
#include "game/heroes/aarendel/Aarendel.h"
#include "game/heroes/anim/BaseHeroAnimationModule.h"
#include "game/heroes/skills/BaseHeroSkillModule.h"
#include "game/heroes/zelos/Zelos.h"
#include "game/heroes/zelos/ZelosSkeletons.h"
#include "game/projectiles/BattleBullets.h"

namespace {

// Loads the templates of two heroes and of three skill objects and checks the links that must
// already be set in a fresh copy. Tests get their objects through Copy, which loads a template by
// path and instantiates it. The fixture's log sink turns a warning into a test failure at once, so
// loading alone is already a check. No frames are run: what is seen is the state right after
// instantiation and, for skills, after LoadSkill.
class ZelosAarendelTemplatesTest : public HeroesFixture {
 protected:
  ZelosAarendelTemplatesTest() {
    HeroClasses::RegisterComponents(engine());
    BattleBullets::RegisterComponents(engine());
    engine().log().AddSink([](const engine::LogLine& l) {
      // Failing inside the sink keeps the active SCOPED_TRACE in the message, so a bad line is
      // reported with the hero or holder being loaded. Only texts with "missing sound" are
      // excused.
      if (l.level >= engine::LogLevel::Warning && l.text.find("missing sound") == std::string::npos)
        ADD_FAILURE() << l.text;
    });
  }
  engine::GameObject& Copy(const std::string& path) {
    engine::GameObject* original = engine().templates().Load(path);
    EXPECT_NE(original, nullptr) << path;
    return engine().Instantiate(*original, nullptr, false);
  }
};

TEST_F(ZelosAarendelTemplatesTest, HeroesCarryTheirSkillsInOrderAndTheirControllersTriggers) {
  struct Case {
    int id;
    // Holds the automatic skills only, so entry 0 is compared with Passive(0) and the button skill
    // has no entry.
    std::vector<AutoSkillType> autoKinds;
    std::vector<const char*> triggers;
  };
  const std::vector<Case> cases = {
      {4, {AutoSkillType::PASSIVE, AutoSkillType::ACTIVE, AutoSkillType::PASSIVE},
       {"idle0", "move0", "attack0", "die0", "skill0", "skill0_end", "passive1", "b_move"}},
      {8, {AutoSkillType::PASSIVE, AutoSkillType::PASSIVE, AutoSkillType::ACTIVE},
       {"idle0", "move0", "move1", "move0_end", "move1_end", "attack2", "die0", "skill0", "skill3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    engine::GameObject& hero = Copy(PrefabPathUtils::Hero(c.id));
    auto* unit = hero.GetComponent<BaseHero>();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->id, c.id);
    auto* skills = hero.GetComponent<BaseHeroSkillModule>();
    // The lists behind ActiveCount, PassiveCount and Passive are read only after this call.
    skills->LoadSkill();
    ASSERT_EQ(skills->ActiveCount(), 1u);
    // Fatal, because the loop below calls Passive(i) for each expected entry and must not run past
    // the list.
    ASSERT_EQ(skills->PassiveCount(), c.autoKinds.size());
    for (size_t i = 0; i < c.autoKinds.size(); ++i)
      EXPECT_EQ(skills->Passive(i)->AsSkillHero()->myType, c.autoKinds[i]) << i;
    auto* anim = hero.GetComponent<BaseHeroAnimationModule>();
    ASSERT_NE(anim->myAnim.Get(), nullptr);
    for (const char* t : c.triggers) EXPECT_TRUE(anim->myAnim->HasParameter(engine::Animator::StringToHash(t))) << t;
  }
  engine::GameObject& zelos = Copy(PrefabPathUtils::Hero(4));
  EXPECT_NE(zelos.GetComponent<ZelosSkill1>()->raiseRange.Get(), nullptr);
  EXPECT_NE(zelos.GetComponent<ZelosSkill2>()->novaRange.Get(), nullptr);
  engine::GameObject& aarendel = Copy(PrefabPathUtils::Hero(8));
  // The cast proves that the hero carries his own movement module; a plain base module would give
  // null here.
  EXPECT_NE(dynamic_cast<AarendelMovementModule*>(aarendel.GetComponent<Aarendel>()->movementModule.Get()), nullptr);
  // The guard is the second of the automatic list.
  auto* skills = aarendel.GetComponent<BaseHeroSkillModule>();
  skills->LoadSkill();
  // Passive counts from 0, so index 1 is the second automatic skill.
  EXPECT_NE(dynamic_cast<AarendelSkill2*>(skills->Passive(1)->AsSkillHero()), nullptr);
}

TEST_F(ZelosAarendelTemplatesTest, TheAuraAndBothHoldersCarryTheirIdsAndTheHoldersTheirSkeleton) {
  auto& aura = Copy(PrefabPathUtils::SkillHero(6));
  ASSERT_NE(aura.GetComponent<ZelosReadySkill0>(), nullptr);
  EXPECT_EQ(aura.GetComponent<ZelosReadySkill0>()->id, 6);
  // Both holders must pass the same checks, and each must carry the id it was loaded by, so
  // swapped templates would fail.
  for (const int id : {7, 8}) {
    SCOPED_TRACE(id);
    auto& holder = Copy(PrefabPathUtils::SkillHero(id));
    auto* h = holder.GetComponent<ZelosReadySkill1>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->id, id);
    ZelosSkeleton* skeleton = h->skeleton.Get();
    // Fatal, since the skeleton is dereferenced for its range and animator right after.
    ASSERT_NE(skeleton, nullptr);
    EXPECT_NE(skeleton->myDetectRange.Get(), nullptr);
    EXPECT_NE(skeleton->myAnim.Get(), nullptr);
    EXPECT_TRUE(skeleton->myAnim->HasParameter(engine::Animator::StringToHash("init")));
  }
}

}  // namespace
