// Every hero and skill-object template loads, is wired and builds.
#include <memory>
#include <string>

#include "HeroesFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/PathUtils.h"
#include "game/heroes/HeroClasses.h"
#include "game/heroes/data/BaseHeroDataModule.h"
#include "game/units/sensors/RangeUnit.h"
#include "game/heroes/anim/BaseHeroAnimationModule.h"
#include "game/heroes/anim/BaseHeroSoundModule.h"
#include "game/heroes/ashe/Ashe.h"
#include "game/heroes/galio/Galio.h"
#include "game/heroes/jarvan/Jarvan.h"
#include "game/heroes/miria/Miria.h"
#include "game/heroes/wukong/Wukong.h"
#include "game/heroes/modules/BaseHeroAttackModule.h"
#include "game/heroes/modules/BaseHeroMovementModule.h"
#include "game/heroes/skills/BaseHeroSkillModule.h"

namespace {

// Loads hero and skill-object templates by path and checks their structure: which components they
// carry, whether those point at each other, and in what order the skills are collected. Two of the
// tests walk tables of expected cases, and both turn logged warnings into failures, so a template
// that loads with a complaint does not pass. Most checks run on an instantiated copy, because
// references must hold there and not just in the original. No frames are stepped; what the heroes
// do over time is tested elsewhere.
struct HeroCase {
  int id;
  // Holds one entry more than autoKinds, because the button skill comes first: automatic skill i
  // sits at position i + 1.
  std::vector<std::string> skills;  // component order: button skill, then the automatic list
  std::vector<AutoSkillType> autoKinds;
  bool ranged;
};

class HeroTemplatesTest : public HeroesFixture {
 protected:
  // Registration comes before any test body, so the hero component types are known when the first
  // template loads.
  HeroTemplatesTest() { HeroClasses::RegisterComponents(engine()); }
  size_t errors = 0;
};

// Wraps a type check in a plain function, so that a table row can name the expected class through
// a function pointer. A class derived from T passes too.
template <class T>
bool Is(const BaseSkillHero* s) {
  return dynamic_cast<const T*>(s) != nullptr;
}

TEST_F(HeroTemplatesTest, EachHeroTemplateLoadsFullyWiredAndBuilds) {
  // Added before the first load so that it hears every template in the loop. ADD_FAILURE does not
  // stop the test, so one warning does not hide the next.
  engine().log().AddSink([this](const engine::LogLine& l) {
    if (l.level >= engine::LogLevel::Warning) {
      ++errors;
      ADD_FAILURE() << l.text;
    }
  });
  const std::vector<HeroCase> cases = {
      {0, {"JarvanSkill0", "JarvanSkill1", "JarvanSkill2", "JarvanSkill3"},
       {AutoSkillType::PASSIVE, AutoSkillType::PASSIVE, AutoSkillType::ACTIVE}, false},
      {1, {"GalioSkill0"}, {}, false},
      {2, {"AsheSkill0", "AsheSkill1", "AsheSkill2", "AsheSkill3"},
       {AutoSkillType::PASSIVE, AutoSkillType::PASSIVE, AutoSkillType::ACTIVE}, true},
  };
  for (const HeroCase& c : cases) {
    SCOPED_TRACE("hero " + std::to_string(c.id));
    engine::GameObject* original = engine().templates().Load(PrefabPathUtils::Hero(c.id));
    ASSERT_NE(original, nullptr);
    engine::GameObject& hero = engine().Instantiate(*original, nullptr, false);
    auto* unit = hero.GetComponent<BaseHero>();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->id, c.id);
    // The seven components reach each other inside the copy.
    EXPECT_EQ(unit->movementModule.Get(), hero.GetComponent<BaseHeroMovementModule>());
    // Equality with the copy's own component is the point: a reference still aimed at the original
    // would pass a mere null check.
    EXPECT_EQ(unit->attackModule.Get(), hero.GetComponent<BaseHeroAttackModule>());
    EXPECT_EQ(unit->skillModule.Get(), hero.GetComponent<BaseHeroSkillModule>());
    EXPECT_EQ(unit->animationModule.Get(), hero.GetComponent<BaseHeroAnimationModule>());
    EXPECT_EQ(unit->soundModule.Get(), hero.GetComponent<BaseHeroSoundModule>());
    EXPECT_NE(unit->dataModule.Get(), nullptr);
    EXPECT_EQ(unit->movementModule->myHero.Get(), unit);
    EXPECT_EQ(unit->attackModule->myHero.Get(), unit);
    EXPECT_NE(unit->attackModule->myDetectAttack.Get(), nullptr);
    // Checks both directions: Ashe must have a ranged sensor, and Jarvan and Galio must have none.
    EXPECT_EQ(unit->attackModule->myDetectRange.Get() != nullptr, c.ranged);
    auto* anim = hero.GetComponent<BaseHeroAnimationModule>();
    ASSERT_NE(anim->myAnim.Get(), nullptr);
    // One list serves all three heroes, so Galio's animator must know passive2 as well, although
    // he has no automatic skills.
    for (const char* trigger : {"idle0", "move0", "attack0", "attack2", "die0", "skill0", "passive2"})
      EXPECT_TRUE(anim->myAnim->HasParameter(engine::Animator::StringToHash(trigger))) << trigger;

    // Skills in component order: the button skill first, then the automatic list.
    auto* skills = hero.GetComponent<BaseHeroSkillModule>();
    skills->LoadSkill();
    // Active here means the button skill. An automatic skill of kind ACTIVE still falls under
    // PassiveCount, so Jarvan has 1 and 3.
    ASSERT_EQ(skills->ActiveCount(), 1u);
    ASSERT_EQ(skills->PassiveCount(), c.autoKinds.size());
    std::vector<BaseSkillHero*> all;
    // The copy's components in their own order are the reference against which the module's
    // numbering is compared.
    hero.GetComponents(all);
    ASSERT_EQ(all.size(), c.skills.size());
    EXPECT_EQ(skills->GetSkill(0), all[0]);
    // GetSkill numbers the button skill 0 and the automatic ones from 1. For Ashe, i = 2 compares
    // GetSkill(3) with all[3], whose kind must be ACTIVE.
    for (size_t i = 0; i < c.autoKinds.size(); ++i) {
      EXPECT_EQ(skills->GetSkill(static_cast<int>(i) + 1), all[i + 1]);
      EXPECT_EQ(all[i + 1]->myType, c.autoKinds[i]);
    }
    for (BaseSkillHero* s : all) EXPECT_EQ(s->myHero.Get(), unit);
  }
  auto* jarvan = engine().templates().Load(PrefabPathUtils::Hero(0))->GetComponent<JarvanSkill0>();
  // The flight lasts two thirds of timeJump less 0.05 s, so this demands a timeJump above 0.525.
  // At 0.075 the flight would shrink to nothing.
  EXPECT_GT(jarvan->timeJump * 0.6666667f - 0.05f, 0.3f);
}

// Miria and Wukong move and collect their skills through modules of their own kinds.
TEST_F(HeroTemplatesTest, MiriaAndWukongCarryTheirOwnModules) {
  // Hero 3 is Wukong and 5 is Miria.
  for (int id : {3, 5}) {
    SCOPED_TRACE("hero " + std::to_string(id));
    engine::GameObject& hero = engine().Instantiate(*engine().templates().Load(PrefabPathUtils::Hero(id)), nullptr, false);
    auto* unit = hero.GetComponent<BaseHero>();
    ASSERT_NE(unit, nullptr);
    const bool miria = id == 5;
    // The casts give both branches of the conditional one common pointer type, without which it
    // would not compile.
    EXPECT_NE(miria ? static_cast<engine::Component*>(hero.GetComponent<MiriaSkillModule>())
                    : static_cast<engine::Component*>(hero.GetComponent<WukongSkillModule>()),
              nullptr);
    EXPECT_NE(miria ? static_cast<engine::Component*>(hero.GetComponent<MiriaMovementModule>())
                    : static_cast<engine::Component*>(hero.GetComponent<WukongMovementModule>()),
              nullptr);
    EXPECT_EQ(unit->skillModule.Get(), hero.GetComponent<BaseHeroSkillModule>());
    std::vector<BaseHeroSkillModule*> modules;
    hero.GetComponents(modules);
    // The search by base class also finds derived modules, so a count of one shows that the hero's
    // own module stands in place of the base one and not beside it.
    EXPECT_EQ(modules.size(), 1u);
    unit->skillModule->LoadSkill();
    EXPECT_EQ(unit->skillModule->ActiveCount(), 1u);
    EXPECT_EQ(unit->skillModule->PassiveCount(), 3u);
  }
}

// A hero whose template names no picture walks the map unseen.
TEST_F(HeroTemplatesTest, EveryHeroIsDrawnByItsOwnPictureAmongTheUnits) {
  // The bound is fixed at ids 0 to 9, so a hero added beyond them is checked only once it is
  // raised.
  for (int id = 0; id < 10; ++id) {
    const std::string path = PrefabPathUtils::Hero(id);
    SCOPED_TRACE(path);
    engine::GameObject* original = engine().templates().Load(path);
    ASSERT_NE(original, nullptr);
    auto* picture = original->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    // The sprite goes by the same path as the template, so a picture borrowed from another hero
    // fails here.
    EXPECT_EQ(picture->spritePath(), path);
    EXPECT_EQ(picture->sortingLayerName(), "unit");
  }
}

TEST_F(HeroTemplatesTest, EachSkillObjectTemplateCarriesItsOwnPoolId) {
  engine().log().AddSink([](const engine::LogLine& l) {
    if (l.level >= engine::LogLevel::Warning) ADD_FAILURE() << l.text;
  });
  struct ObjectCase {
    int id;
    bool (*kind)(const BaseSkillHero*);
  };
  // These ids run on across heroes: 0 to 2 belong to Jarvan, 3 and 4 to Ashe, 5 to Galio. They do
  // not follow the skill numbers either: id 2 is the object of Jarvan's skill 3.
  const std::vector<ObjectCase> cases = {{0, &Is<JarvanReplySkill0>}, {1, &Is<JarvanReplySkill1>},
                                         {2, &Is<JarvanReplySkill3>}, {3, &Is<AsheReadySkill0>},
                                         {4, &Is<AsheReadySkill3>},   {5, &Is<GalioReadySkill0>}};
  for (const ObjectCase& c : cases) {
    SCOPED_TRACE("skill object " + std::to_string(c.id));
    engine::GameObject* original = engine().templates().Load(PrefabPathUtils::SkillHero(c.id));
    ASSERT_NE(original, nullptr);
    engine::GameObject& copy = engine().Instantiate(*original, nullptr, false);
    auto* skill = copy.GetComponent<BaseSkillHero>();
    ASSERT_NE(skill, nullptr);
    // The id stored in the template must equal the one it was loaded by; a template copied from
    // another and left with the old id fails here.
    EXPECT_EQ(skill->id, c.id);
    EXPECT_TRUE(c.kind(skill));
    // The war-cry zone waits on the default layer until its cry.
    if (c.id == 2) {
      EXPECT_EQ(copy.layer(), 0);
    }
  }
}

}  // namespace
