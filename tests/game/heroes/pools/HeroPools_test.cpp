/*
 * Checks how heroes and skill objects are handed out, taken back and reused, and that building a
 * battle scene puts its own pools in place. A hero moves between two lists, active and parked, and
 * a parked one is used before a new one is made. Skill objects wait in a queue per id. Both pools
 * build new objects from registered templates, so a test registers the template before it asks, or
 * leaves it out to see the failure.
 */
#include <vector>

#include "HeroFixture.h"
#include "engine/core/Scene.h"

namespace heroes_test {
namespace {

// A skill object as the pool sees it.
class PooledSkill final : public engine::ComponentT<PooledSkill>, public IHeroSkill {
 public:
  // The id under which the pool files the object when it comes back; the template sets it.
  int objectId = -1;
  BaseSkillHero* AsSkillHero() override { return nullptr; }
  engine::Component& SkillComponent() override { return *this; }
  int SkillObjectId() const override { return objectId; }
  bool SkillIsReady() const override { return true; }
  int SkillLevel() const override { return 0; }
  float SkillRange() const override { return 0; }
  void SetDataAllLevel(LocalData::ISkillDataRef) override {}
  void SetData(int) override {}
  void PlaySkill(engine::Vec3, const std::vector<BaseUnit*>&) override {}
  void PlaySkill() override {}
  Gameplay::SkillButtonData GetSkillButtonData() const override { return {}; }
  void VisitFields(engine::FieldVisitor& v) override { v.Field("objectId", objectId); }
};

class HeroPools : public HeroFixture {
 protected:
  void SkillTemplate(int id) {
    // The builder runs later, when the pool makes an object, so it keeps its own copy of the id.
    engine().templates().Register(PrefabPathUtils::SkillHero(id), [id](engine::Engine&, engine::GameObject& root) {
      root.AddComponent<PooledSkill>().objectId = id;
    });
  }
};

TEST_F(HeroPools, AHeroOfAnIdInPlayDoesNotStopANewOneAndPreloadingParksOne) {
  HeroTemplate(0);
  BaseHero* first = pool->GetHeroUnit(0);
  ASSERT_NE(first, nullptr);
  // A hero is handed out switched off; activating him is left to the caller.
  EXPECT_FALSE(first->gameObject().activeSelf());
  BaseHero* second = pool->GetHeroUnit(0);
  EXPECT_NE(second, first);
  EXPECT_EQ(pool->listActiveHero, (std::vector<BaseHero*>{first, second}));
  // With two heroes of one id in play the earlier one is returned.
  EXPECT_EQ(pool->GetHeroActive(0), first);
  pool->PreloadHero(10);  // no template for hero 10: nothing changes
  EXPECT_EQ(pool->listHero.size(), 0u);
  HeroTemplate(10);
  pool->PreloadHero(10);
  ASSERT_EQ(pool->listHero.size(), 1u);
  // A preloaded hero is parked only: he is not counted as active and cannot be found by
  // GetHeroActive until someone asks for him.
  EXPECT_EQ(pool->listActiveHero.size(), 2u);
  EXPECT_EQ(pool->GetHeroActive(10), nullptr);
  BaseHero* parked = pool->listHero[0];
  EXPECT_EQ(pool->GetHeroUnit(10), parked);  // handed out again, not made anew
  EXPECT_TRUE(pool->listHero.empty());
}

TEST_F(HeroPools, AReturnedHeroIsParkedInactiveAliveAndVisible) {
  BaseHero& hero = Spawn(0);
  // He is returned dead on purpose, so the check on isDead shows that parking revives him.
  Kill(hero);
  pool->PushHero(&hero);
  EXPECT_FALSE(hero.gameObject().activeSelf());
  EXPECT_FALSE(hero.isDead);
  EXPECT_TRUE(pool->listActiveHero.empty());
  EXPECT_EQ(pool->listHero, std::vector<BaseHero*>{&hero});
  // Returning null is ignored and adds no entry.
  pool->PushHero(nullptr);
  EXPECT_EQ(pool->listHero.size(), 1u);
}

TEST_F(HeroPools, SkillObjectsComeBackFirstReturnedFirstAndBadIdsGiveNone) {
  EXPECT_EQ(skills->GetSkill(-1), nullptr);
  // A negative id leaves no trace in the map, while an id without a template does get an entry, as
  // the check for 7 shows.
  EXPECT_TRUE(skills->map.empty());
  EXPECT_EQ(skills->GetSkill(7), nullptr);  // no template
  EXPECT_TRUE(skills->map.count(7));
  EXPECT_EQ(Logged("no skill object template at SkillHeros/skillhero_7"), 1);
  SkillTemplate(5);
  IHeroSkill* a = skills->GetSkill(5);
  IHeroSkill* b = skills->GetSkill(5);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_FALSE(a->SkillComponent().gameObject().activeSelf());
  // b goes back before a and must come out before it: a queue, where a stack would give a first.
  skills->PushSkill(b);
  skills->PushSkill(a);
  EXPECT_EQ(skills->GetSkill(5), b);
  EXPECT_EQ(skills->GetSkill(5), a);

  PooledSkill& stray = engine().CreateObject("stray").AddComponent<PooledSkill>();
  // No queue exists for 9 yet, so the return has to create one. It also resets the layer from 11
  // to 0 and puts the object under the pool.
  stray.objectId = 9;  // never asked for
  stray.gameObject().SetLayer(11);
  skills->PushSkill(&stray);
  EXPECT_EQ(stray.gameObject().layer(), 0);
  EXPECT_EQ(stray.transform().parent(), &skills->transform());
  EXPECT_EQ(skills->GetSkill(9), &stray);
}

TEST_F(HeroPools, TheBattleBuildGetsBothPoolsAndTheHeroPoolIsTheBattles) {
  // Cleared first, so a pool found afterwards can only have been set by the new scene, and it must
  // differ from the fixture's own.
  Gameplay::BattleHooks::heroPool = nullptr;
  engine::Scene& scene = engine().scenes().activeScene();
  std::string error;
  ASSERT_TRUE(HeroesBattle::BuildBattleScene(engine(), scene, error)) << error;
  Frames(1);
  EXPECT_NE(Gameplay::BattleHooks::heroPool, nullptr);
  EXPECT_NE(Gameplay::BattleHooks::heroPool, static_cast<Gameplay::IHeroPool*>(pool));
  BaseHero& hero = Spawn(0);
  EXPECT_EQ(Gameplay::HeroHudHooks::Of(&hero), static_cast<Gameplay::IHeroHud*>(&hero));
  // The hooks are static, so they are installed for this one check and removed again before the
  // next test.
  BattleUnits::Install();
  EXPECT_EQ(Gameplay::BattleHooks::Hero(&hero), static_cast<Gameplay::IBattleHero*>(&hero));
  BattleUnits::Uninstall();
}

}  // namespace
}  // namespace heroes_test
