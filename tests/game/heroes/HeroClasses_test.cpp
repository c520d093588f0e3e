// Jarvan, Ashe and Galio built from their templates, driven by hand.
#include <memory>
#include <string>

#include "HeroesFixture.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "game/config/tables/CSVReader.h"
#include "game/foundation/PathUtils.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/events/UpdateManager.h"
#include "game/heroes/HeroClasses.h"
#include "game/heroes/ashe/Ashe.h"
#include "game/heroes/galio/Galio.h"
#include "game/heroes/jarvan/Jarvan.h"
#include "game/heroes/modules/BaseHeroAttackModule.h"
#include "game/heroes/modules/BaseHeroMovementModule.h"
#include "game/heroes/skills/BaseHeroSkillModule.h"
#include "game/units/effects/DynamicEffect.h"

namespace {

// Builds heroes and skill objects from their templates and calls their events and skill methods
// directly, so each rule is checked without a full battle around it. Where the numbers matter, a
// test writes its own one-row data table and hands it to the skill. Timed outcomes are reached by
// stepping frames, through Battle here or Run from the base fixture. Ally and Probe add nothing to
// the unit and effect classes; they give the tests targets and effects that need no template.
class Ally : public engine::ComponentT<Ally, BaseUnit> {};
class Probe : public engine::ComponentT<Probe, DynamicEffect> {};

class HeroClassesTest : public HeroesFixture {
 protected:
  HeroClassesTest() { HeroClasses::RegisterComponents(engine()); }

  // T must be a component the template of that id carries, since the lookup result is used without
  // a check. Health is set by hand, and LoadSkill is called here because this helper does not go
  // through InitHero.
  template <class T>
  T& Hero(int id) {
    engine::GameObject& o = engine().Instantiate(*engine().templates().Load(PrefabPathUtils::Hero(id)), nullptr, true);
    auto* hero = o.GetComponent<T>();
    hero->maxHealth = hero->health = 100;
    hero->skillModule->LoadSkill();
    return *hero;
  }
  // The id counts skill objects, not heroes: 2 is Jarvan's war-cry zone here, while Hero(2) is
  // Ashe.
  template <class T>
  T& Object(int id) {
    engine::GameObject& o =
        engine().Instantiate(*engine().templates().Load(PrefabPathUtils::SkillHero(id)), nullptr, true);
    return *o.GetComponent<T>();
  }
  // A table of one level read from table text (";" between cells).
  template <class T>
  std::shared_ptr<T> Table(const std::string& csv) {
    auto table = std::make_shared<T>();
    const TableRows rows = CSVReader::Read(std::string_view(csv), "test");
    table->ParseData(&rows);
    // Levels count from zero, so 0 selects the row whose level cell reads 1.
    table->SetLevel(0);
    return table;
  }
  // Frames of 0.02 s with the battle loop ticking.
  void Battle(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number loses none:
    // 0.4 s gives 20 frames, 0.1 s gives 5.
    for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) {
      ModuleUpdateManager::UpdateManager::Instance().Update();
      engine().Step(0.02);
    }
  }
  Probe& Effect(EFFECT_TYPE type) {
    auto& e = engine().CreateObject("effect").AddComponent<Probe>();
    e.myType = type;
    // Starts as accepted, so a false seen later can only come from the hero's refusal.
    e.isAcceptable = true;
    return e;
  }
};

TEST_F(HeroClassesTest, JarvansLeapLocksControlAndRefusesDebuffsForItsFlight) {
  auto& jarvan = Hero<Jarvan>(0);
  BaseHeroMovementModule& move = *jarvan.movementModule;
  // Two thirds of the time less 0.05 s is spent in the air: 0.6 gives 0.4 - 0.05 = 0.35.
  jarvan.Jump({1, 0, 0}, 0.6f);  // flight 0.35 s
  EXPECT_EQ(jarvan.myState, StateUnit::SKILL);
  EXPECT_FALSE(move.CanControl);
  Probe& slow = Effect(EFFECT_TYPE::SLOW);
  jarvan.EventNewEffectAdded(&slow);
  EXPECT_FALSE(slow.isAcceptable);
  Probe& buff = Effect(EFFECT_TYPE::EFFECT_BUFF);
  jarvan.EventNewEffectAdded(&buff);
  EXPECT_TRUE(buff.isAcceptable);

  Battle(0.4);
  EXPECT_TRUE(move.CanControl);
  // A new effect is used because the slow was already marked as refused during the flight.
  Probe& later = Effect(EFFECT_TYPE::STUN);
  jarvan.EventNewEffectAdded(&later);
  EXPECT_TRUE(later.isAcceptable);
}

TEST_F(HeroClassesTest, ALeapOfNoLengthOrNoTimeStillLands) {
  // Both leaps end where they start, so the distance is zero. The second also has no time, for
  // which the flight formula gives 0 - 0.05, a negative duration.
  for (const float time : {0.6f, 0.0f}) {
    SCOPED_TRACE(time);
    auto& jarvan = Hero<Jarvan>(0);
    jarvan.Jump(jarvan.transform().position(), time);
    Battle(0.1);
    EXPECT_NE(jarvan.myState, StateUnit::SKILL);
    // Only the leap of no time must have given control back by now. With 0.6 the flight of 0.35 s
    // is longer than the 0.1 s stepped, so control may still be locked.
    EXPECT_TRUE(jarvan.movementModule->CanControl || time > 0);
  }
}

TEST_F(HeroClassesTest, TheExecuteKillsOnADrawAtMostTheRatioAndNeverABoss) {
  auto& jarvan = Hero<Jarvan>(0);
  auto* execute = jarvan.gameObject().GetComponent<JarvanSkill2>();
  // A ratio of 100 takes chance out of the test: the plain unit must die whatever is drawn.
  execute->SetDataAllLevel(Table<LocalData::JaveSkillData2>("level;ratio\n1;100\n"));
  execute->SetData(0);
  auto& plain = engine().CreateObject("plain").AddComponent<Ally>();
  auto& boss = engine().CreateObject("boss").AddComponent<Ally>();
  boss.myType = {UnitType::BOSS};
  for (Ally* u : {&plain, &boss}) {
    u->maxHealth = 500;
    u->Init();
    // The hit of 1 could not kill a unit with 500 health, so a death here comes from the execute.
    // The boss keeping all 500 shows that the handler does not deal the hit itself.
    execute->HandleOnAttack(1, DamageType::PHYSICS, AttackType::MELEE, &jarvan, u);
  }
  EXPECT_TRUE(plain.isDead);
  EXPECT_FALSE(boss.isDead);
  EXPECT_EQ(boss.health, 500);
}

TEST_F(HeroClassesTest, TheWarCryGrantsFasterAttacksAndGivesTheIntervalBack) {
  auto& zone = Object<JarvanReplySkill3>(2);
  // The value is a percentage of attack rate, while attackSpeed holds the interval between
  // attacks: 25 turns 1 into 1 / 1.25 = 0.8, not 0.75.
  zone.SetDataAllLevel(Table<LocalData::JaveSkillData3>("level;cooldown;region;value;time\n1;10;1;25;2\n"), 0);
  auto make = [this](const char* name) -> Ally& {
    engine::GameObject& o = engine().CreateObject(name);
    // The trigger handlers receive a collider, so each ally needs one to be passed in by hand.
    o.AddComponent<engine::CircleCollider2D>();
    auto& a = o.AddComponent<Ally>();
    a.attackSpeed = 1;
    return a;
  };
  Ally& stays = make("stays");
  Ally& leaves = make("leaves");
  Ally& early = make("early");
  zone.Init();
  zone.OnTriggerEnter2D(*early.gameObject().GetComponent<engine::Collider2D>());  // before the cry: nothing
  EXPECT_EQ(early.attackSpeed, 1);
  // Starts the grant by hand, in place of the zone's clip. Only units that enter from here on are
  // sped up.
  zone.DealDamage();
  for (Ally* a : {&stays, &leaves}) zone.OnTriggerEnter2D(*a->gameObject().GetComponent<engine::Collider2D>());
  EXPECT_NEAR(stays.attackSpeed, 0.8f, 1e-5);
  // Leaving gives the interval back at once for that unit alone; the one still inside waits for
  // SpeedDown.
  zone.OnTriggerExit2D(*leaves.gameObject().GetComponent<engine::Collider2D>());
  EXPECT_NEAR(leaves.attackSpeed, 1, 1e-5);
  zone.SpeedDown();  // the grant's end
  EXPECT_NEAR(stays.attackSpeed, 1, 1e-5);
  // After the grant the zone gives nothing that could be left behind.
  zone.OnTriggerEnter2D(*early.gameObject().GetComponent<engine::Collider2D>());
  EXPECT_EQ(early.attackSpeed, 1);
}

// The zone's own clip starts the grant 0.1 s after it is placed; its end and
// the zone's leaving run on the battle scheduler.
TEST_F(HeroClassesTest, TheWarCryEndsOnTheSchedulerAfterItsTimeAndTheZoneLeavesASecondLater) {
  auto& zone = Object<JarvanReplySkill3>(2);
  zone.SetDataAllLevel(Table<LocalData::JaveSkillData3>("level;cooldown;region;value;time\n1;10;1;25;2\n"), 0);
  engine::GameObject& o = engine().CreateObject("inside");
  o.AddComponent<engine::CircleCollider2D>();
  auto& inside = o.AddComponent<Ally>();
  inside.attackSpeed = 1;
  zone.Init();
  // With the cry at 0.1 s and a time of 2, the grant ends at 2.1 s and the zone leaves at 3.1 s.
  // The checks fall on either side of those moments, at 0.2, 2.0, 2.2 and 3.2 s.
  Run(0.2);
  zone.OnTriggerEnter2D(*o.GetComponent<engine::Collider2D>());
  EXPECT_NEAR(inside.attackSpeed, 0.8f, 1e-5);
  Run(1.8);  // 2 s after the placing: the grant still runs
  EXPECT_NEAR(inside.attackSpeed, 0.8f, 1e-5);
  Run(0.2);
  EXPECT_NEAR(inside.attackSpeed, 1, 1e-5);
  EXPECT_TRUE(zone.gameObject().activeSelf());
  zone.OnTriggerEnter2D(*o.GetComponent<engine::Collider2D>());  // nothing granted after the end
  EXPECT_NEAR(inside.attackSpeed, 1, 1e-5);
  Run(1.0);
  EXPECT_FALSE(zone.gameObject().activeSelf());
  EXPECT_NEAR(inside.attackSpeed, 1, 1e-5);
}

TEST_F(HeroClassesTest, TheVolleyOnlyReplacesRangedAttacks) {
  auto& ashe = Hero<Ashe>(2);
  auto* volley = ashe.gameObject().GetComponent<AsheSkill3>();
  // The skill gets its level first, so the attack type is all that differs between the two checks.
  volley->SetData(0);
  ashe.attackModule->AttackTypeUnit = AttackType::MELEE;
  EXPECT_FALSE(volley->CheckCondition());
  EXPECT_EQ(ashe.skillModule->GetSkillReadyAuto(), nullptr);
  ashe.attackModule->AttackTypeUnit = AttackType::RANGED;
  EXPECT_TRUE(volley->CheckCondition());
}

TEST_F(HeroClassesTest, TheFrostArrowsDamageNeverGoesBelowZero) {
  auto& ashe = Hero<Ashe>(2);
  auto* frost = ashe.gameObject().GetComponent<AsheSkill0>();
  ashe.maxRangedDamage = 20;
  // The sum is -50 + 1 * 20 = -30, which must come out as 0 rather than as negative damage.
  frost->SetDataAllLevel(Table<LocalData::ArrynSkillData0>("level;cooldown;base_damage;base_on_attack;region;time\n1;8;-50;1;1;2\n"));
  EXPECT_EQ(frost->CalcualteDamage(), 0);
  // The new table replaces the first: 10 + 1.5 * 20 = 40, and the button's cooldown is read from
  // the same row.
  frost->SetDataAllLevel(Table<LocalData::ArrynSkillData0>("level;cooldown;base_damage;base_on_attack;region;time\n1;8;10;1.5;1;2\n"));
  EXPECT_NEAR(frost->CalcualteDamage(), 40, 1e-4);
  EXPECT_EQ(frost->GetSkillButtonData().cooldown, 8);
}

TEST_F(HeroClassesTest, GalioStaysDeadAndLeavesTheBattle) {
  auto& galio = Hero<Galio>(1);
  galio.Dead();
  EXPECT_EQ(galio.myState, StateUnit::DIE);
  Battle(0.2);
  EXPECT_TRUE(galio.isDead);
  EXPECT_TRUE(galio.gameObject().activeSelf());
  // The body stays for at least 0.2 s after death and is gone by 0.3 s.
  Battle(0.1);
  EXPECT_FALSE(galio.gameObject().activeSelf());
  // Switched on again by hand, the hero gets 150 more frames in which a revival could run, and
  // must still be dead after them.
  galio.gameObject().SetActive(true);
  Battle(3);
  EXPECT_TRUE(galio.isDead);
  EXPECT_EQ(galio.myState, StateUnit::DIE);
}

}  // namespace
