// The shipped unit templates: each loads through the registry as the kind
// the data README pairs with its id, and its controller has what the kind calls.
#include <algorithm>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "EffectFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "game/units/BattleUnits.h"
#include "game/units/PhysicsLayers.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/enemies/EnemySkills.h"
#include "game/units/enemies/CasterSkills.h"
#include "game/units/enemies/BossMoggun.h"
#include "game/units/enemies/BossOrc.h"
#include "game/units/enemies/BossYeti.h"
#include "game/units/enemies/CorruptedEnt.h"
#include "game/units/enemies/EnemyMinibossSpider.h"
#include "game/units/enemies/MeleeEnemies.h"
#include "game/units/enemies/Notaria.h"
#include "game/units/enemies/OrcEnemies.h"
#include "game/units/enemies/RangedEnemies.h"
#include "game/units/effects/StatusEffects.h"

namespace {

class UnitTemplatesTest : public EffectFixture {
 protected:
  // Both steps come before a test body loads its first template. A failure of the physics layers
  // is reported with its error text but does not stop the test.
  UnitTemplatesTest() {
    BattleUnits::RegisterComponents(engine());
    std::string error;
    EXPECT_TRUE(PhysicsLayers::Apply(engine(), error)) << error;
  }

  // Checks what an enemy controller needs whatever its kind: six triggers, two speed numbers, a
  // walking state and an attack event. FindParameter gives an index, so a negative result means
  // the parameter is missing. The path only labels the messages, which lets the same check serve a
  // template's own controller and the extra looks some enemies switch to.
  static void ExpectControllerComplete(const engine::AnimatorController& c, const std::string& path) {
    for (const char* trigger : {"idle", "move", "move_up", "move_down", "attack", "die"})
      EXPECT_GE(c.FindParameter(engine::AnimatorHash(trigger)), 0) << path << " lacks " << trigger;
    for (const char* number : {"attack_speed", "move_speed"})
      EXPECT_GE(c.FindParameter(engine::AnimatorHash(number)), 0) << path << " lacks " << number;
    // The flags gather over the states together, so one state tagged move and one Attack event
    // anywhere are enough, and they need not belong to the same state.
    bool walks = false, hits = false;
    for (const auto& state : c.states()) {
      walks = walks || state.tag == "move";
      for (const auto& e : state.events) hits = hits || e.name == "Attack";
    }
    EXPECT_TRUE(walks) << path << " has no state tagged move";
    EXPECT_TRUE(hits) << path << " never calls Attack";
  }
};

// What each shipped enemy template must be: its kind, its skills in slot
// order, and what its controller must offer beyond every enemy's needs.
struct EnemyCase {
  // The id does three jobs: it picks the template path, must equal the id stored on the component,
  // and names the skill table files.
  int id;
  // Only text for the failure trace; the type itself is tested by isKind.
  const char* kind;
  bool (*isKind)(const BaseEnemy&);
  // The order matters: entry i is compared with the enemy's skill slot i, by class and by skill
  // type.
  std::vector<std::pair<const char*, Skill::SKILL_TYPE>> skills;
  bool flies;
  // Triggers and events are those beyond what ExpectControllerComplete asks for, so an empty list
  // still leaves the common needs checked.
  std::vector<const char*> triggers;
  std::vector<const char*> events;
};

// Passes for T and for classes derived from it, which is enough for kinds that have a class of
// their own.
template <class T>
bool Is(const BaseEnemy& e) {
  return dynamic_cast<const T*>(&e) != nullptr;
}
// Compares the exact type, because a cast to BaseEnemy would succeed for each of the other kinds
// too and prove nothing.
bool IsPlain(const BaseEnemy& e) { return typeid(e) == typeid(BaseEnemy); }
// Exact as well: a template that carries a derived skill must not pass for one that carries the
// plain BaseSkillEnemy.
template <class T>
bool SkillIs(const BaseSkillEnemy& s) {
  return typeid(s) == typeid(T);
}
// Turns the name in a table row into a type check. A name not listed here falls through to the
// plain BaseSkillEnemy check, so a new skill class needs its own line, or its row fails against
// the base type.
bool SkillIsNamed(const BaseSkillEnemy& s, std::string_view name) {
  if (name == "EnemyTrollSkill0") return SkillIs<EnemyTrollSkill0>(s);
  if (name == "EnemyWargSkill0") return SkillIs<EnemyWargSkill0>(s);
  if (name == "EnemyGreenSpiderSkill0") return SkillIs<EnemyGreenSpiderSkill0>(s);
  if (name == "EnemyRedSpiderSkill0") return SkillIs<EnemyRedSpiderSkill0>(s);
  if (name == "OrcSkill0") return SkillIs<OrcSkill0>(s);
  if (name == "SummonWargSkill") return SkillIs<Skill::SummonWargSkill>(s);
  if (name == "SoulBindSkill") return SkillIs<Skill::SoulBindSkill>(s);
  if (name == "BossMoggunSkill0") return SkillIs<Skill::BossMoggunSkill0>(s);
  if (name == "BossMoggunSkill1") return SkillIs<Skill::BossMoggunSkill1>(s);
  if (name == "BossYetiSkill0") return SkillIs<Skill::BossYetiSkill0>(s);
  if (name == "BossYetiSkill1") return SkillIs<Skill::BossYetiSkill1>(s);
  if (name == "BossYetiSkill2") return SkillIs<Skill::BossYetiSkill2>(s);
  if (name == "BossOrcSkill0") return SkillIs<Skill::BossOrcSkill0>(s);
  if (name == "BossOrcSkill1") return SkillIs<Skill::BossOrcSkill1>(s);
  if (name == "EnemyCorruptedEntSkill0") return SkillIs<Skill::EnemyCorruptedEntSkill0>(s);
  if (name == "EnemyMinibossSpiderSkill0") return SkillIs<Skill::EnemyMinibossSpiderSkill0>(s);
  if (name == "EnemyMinibossSpiderSkill1") return SkillIs<Skill::EnemyMinibossSpiderSkill1>(s);
  return SkillIs<BaseSkillEnemy>(s);
}

using Skill::SKILL_TYPE;
// One row for each template, found by id rather than by position. Row 11, for example, loads the
// path of enemy 11, wants an EnemyTroll with an ACTIVE EnemyTrollSkill0 in slot 0, a skill0
// trigger and three extra events, and so also wants the table enemy11_skill0.csv to exist and
// enemy11_skill1.csv not to.
const EnemyCase kEnemies[] = {
    {0, "EnemyGoblin", &Is<EnemyGoblin>, {}, false, {}, {}},
    {1, "BaseEnemy", &IsPlain, {}, false, {}, {}},
    {7, "EnemyWarg", &Is<EnemyWarg>, {{"EnemyWargSkill0", SKILL_TYPE::PASSIVE}}, false, {}, {}},
    {11, "EnemyTroll", &Is<EnemyTroll>, {{"EnemyTrollSkill0", SKILL_TYPE::ACTIVE}}, false, {"skill0"},
     {"SetIsAnim", "PlayEffect", "ReadySkill"}},
    {14, "EnemyDarkwings", &Is<EnemyDarkwings>, {}, true, {}, {}},
    {15, "Icetroll", &Is<Icetroll>, {{"BaseSkillEnemy", SKILL_TYPE::PASSIVE}}, false, {"skill0"}, {"FreezeAttack"}},
    {17, "EnemyRedSpider", &Is<EnemyRedSpider>, {{"EnemyRedSpiderSkill0", SKILL_TYPE::PASSIVE}}, false, {}, {}},
    {18, "EnemyGreenSpider", &Is<EnemyGreenSpider>, {{"EnemyGreenSpiderSkill0", SKILL_TYPE::PASSIVE}}, false, {}, {}},
    {19, "EnemyBabySpider", &Is<EnemyBabySpider>, {}, false, {}, {}},
    {2, "EnemyBow", &Is<EnemyBow>, {}, false, {"attack_range"}, {"AttackRange"}},
    {3, "EnemyMage", &Is<EnemyMage>, {}, false, {"attack_range"}, {"AttackRange"}},
    {4, "EnemyOrc", &Is<EnemyOrc>, {{"OrcSkill0", SKILL_TYPE::ACTIVE}}, false, {"switch"}, {"ReadySkill"}},
    {5, "WargRider", &Is<WargRider>, {}, false, {"attack_range"}, {"AttackRange"}},
    {6, "OrcShaman", &Is<OrcShaman>, {{"BaseSkillEnemy", SKILL_TYPE::PASSIVE}}, false, {"attack_range"},
     {"AttackRange"}},
    {10, "EnemyGoblinCuthrow", &Is<EnemyGoblinCuthrow>, {}, false, {"attack_range"}, {"AttackRange"}},
    {12, "IceTrollRanger", &Is<IceTrollRanger>, {{"BaseSkillEnemy", SKILL_TYPE::PASSIVE}}, false, {"attack_range"},
     {"AttackRange"}},
    {16, "Notaria", &Is<Unit::Notaria>, {{"SummonWargSkill", SKILL_TYPE::ACTIVE}, {"SoulBindSkill", SKILL_TYPE::ACTIVE}},
     false, {"attack_range", "skill0", "skill1", "skill0_end"},
     {"AttackRange", "SetAnimState", "PlaySkillSummonWarg", "ReadySkill1", "PlaySkillSoulBind", "PlayStartSound",
      "CastSkill", "CloseSkill", "FinishCastingSkill"}},
    {20, "EnemyCorruptedEnt", &Is<Unit::EnemyCorruptedEnt>, {{"EnemyCorruptedEntSkill0", SKILL_TYPE::ACTIVE}}, false,
     {"skill0"}, {"SetIsAnim", "ReadySkill0", "PlayWalkSound0", "PlayWalkSound1"}},
    {8, "BossMoggun", &Is<Unit::BossMoggun>,
     {{"BossMoggunSkill0", SKILL_TYPE::ACTIVE}, {"BossMoggunSkill1", SKILL_TYPE::ACTIVE}}, false, {}, {}},
    {13, "BossYeti", &Is<Unit::BossYeti>,
     {{"BossYetiSkill0", SKILL_TYPE::ACTIVE}, {"BossYetiSkill1", SKILL_TYPE::ACTIVE},
      {"BossYetiSkill2", SKILL_TYPE::ACTIVE}},
     false, {"skill0", "skill1", "skill2"}, {"SetIsAnim", "IceAge", "Smash", "Roar", "Charge", "ReadyAttack1", "ReadyAttack2"}},
    {9, "BossOrc", &Is<Unit::BossOrc>, {{"BossOrcSkill0", SKILL_TYPE::ACTIVE}, {"BossOrcSkill1", SKILL_TYPE::ACTIVE}},
     false, {"attack_range", "skill0", "skill1"},
     {"AttackRange", "ShowEffectAttackRange", "SetIsAnim", "ReadySkill0", "ReadySkill1_0", "ReadySkill1",
      "ReadySkill1_1"}},
    {21, "EnemyMinibossSpider", &Is<Unit::EnemyMinibossSpider>,
     {{"EnemyMinibossSpiderSkill0", SKILL_TYPE::ACTIVE}, {"EnemyMinibossSpiderSkill1", SKILL_TYPE::ACTIVE}}, false,
     {"skill0", "skill1"}, {"SetIsAnim", "IReadySkill0"}},
};

// Each row is checked in two stages: first the loaded template with its picture and controller,
// then an active copy of it with its skills, links, first steps and first wound. EXPECT failures
// let a row go on, while an ASSERT ends the whole test and leaves the later rows unchecked.
TEST_F(UnitTemplatesTest, EveryEnemyTemplateIsItsKindWithItsSkillsAndACompleteController) {
  Map::WayPoint lane;  // outlives the enemies walking it
  lane.AddPoint(0, 0, 0);
  lane.AddPoint(4, 0, 0);
  for (const EnemyCase& c : kEnemies) {
    const std::string path = PrefabPathUtils::Enemy(c.id);
    // The trace adds the path and kind to any failure in this pass of the loop, since many of the
    // checks below do not name the enemy themselves.
    SCOPED_TRACE(path + " as " + c.kind);
    engine::GameObject* prefab = engine().templates().Load(path);
    ASSERT_NE(prefab, nullptr);
    auto* kind = prefab->GetComponent<BaseEnemy>();
    ASSERT_NE(kind, nullptr);
    EXPECT_TRUE(c.isKind(*kind));
    EXPECT_EQ(kind->id, c.id);
    EXPECT_EQ(kind->HasType(UnitType::FLY), c.flies);
    // It is seen: its own picture, drawn among the units rather than under the ground.
    auto* picture = prefab->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    // An enemy's picture shares its path with its template, so one string serves for both.
    EXPECT_EQ(picture->spritePath(), path);
    EXPECT_EQ(picture->sortingLayerName(), "unit");
    ASSERT_TRUE(kind->myAnim && kind->healthBarModule);
    // The controller is loaded from the path stored on the template's animator, so what is checked
    // is the one this enemy really uses.
    auto controller = engine().Service<engine::AnimatorSystem>().LoadController(kind->myAnim->controllerPath());
    ASSERT_NE(controller, nullptr);
    ExpectControllerComplete(*controller, path);
    for (const char* trigger : c.triggers)
      EXPECT_GE(controller->FindParameter(engine::AnimatorHash(trigger)), 0) << "lacks " << trigger;
    // An event counts wherever it sits, so the search runs through the states until the end and
    // keeps any match.
    for (const char* event : c.events) {
      bool called = false;
      for (const auto& state : controller->states())
        for (const auto& e : state.events) called = called || e.name == event;
      EXPECT_TRUE(called) << "never calls " << event;
    }

    // From here on the checks use a live copy, so links that should point inside the copy can be
    // told from links still pointing at the template.
    engine::GameObject& object = engine().Instantiate(*prefab);
    object.SetActive(true);
    auto& enemy = *object.GetComponent<BaseEnemy>();
    // This has to be an ASSERT, as the loop below indexes the enemy's skills by the row's length.
    ASSERT_EQ(enemy.skills.size(), c.skills.size());
    for (size_t i = 0; i < c.skills.size(); ++i) {
      EXPECT_TRUE(SkillIsNamed(*enemy.skills[i], c.skills[i].first)) << "slot " << i;
      EXPECT_EQ(enemy.skills[i]->skillType, c.skills[i].second) << "slot " << i;
      // The skill's owner must be this very copy. A link left on the template would make the skill
      // act for an enemy that is not in the battle.
      EXPECT_EQ(enemy.skills[i]->enemy.Get(), &enemy) << "slot " << i;
    }
    // The skill tables match the slots, no more and no fewer.
    for (size_t n = 0; n <= c.skills.size(); ++n) {
      const bool table = engine().resources().TextExists("config/tables/enemy" + std::to_string(c.id) + "_skill" +
                                                         std::to_string(n) + ".csv");
      EXPECT_EQ(table, n < c.skills.size()) << "skill table " << n;
    }
    // The cast picks out the ranged enemies by class, so a new ranged row gets this check without
    // being listed here.
    if (auto* ranged = dynamic_cast<BaseRangedEnemy*>(&enemy)) {
      // The detection circle reports to its enemy, and is blind until the enemy walks.
      ASSERT_NE(ranged->myRange.Get(), nullptr);
      auto* sensor = ranged->myRange->gameObject().GetComponent<Unit::range>();
      ASSERT_NE(sensor, nullptr);
      EXPECT_EQ(sensor->myHost.Get(), &enemy);
    }
    if (dynamic_cast<Unit::Notaria*>(&enemy)) {
      // Her clips are found by name.
      for (const char* state : {"idle_left", "move_left", "move_up", "move_down"})
        EXPECT_TRUE(std::any_of(controller->states().begin(), controller->states().end(),
                                [&](const auto& s) { return s.name == state; }))
            << "lacks the state " << state;
      // Her summons are wargs.
      auto* summon = dynamic_cast<Skill::SummonWargSkill*>(enemy.skills[0]);
      // The summon's target is an enemy id, so it goes through the same path helper as the rows of
      // the table.
      engine::GameObject* warg = engine().templates().Load(PrefabPathUtils::Enemy(summon->target));
      ASSERT_NE(warg, nullptr);
      EXPECT_NE(warg->GetComponent<EnemyWarg>(), nullptr);
    }
    // The orc holds two controller paths and can play either, so each must meet the common needs
    // alone; the row's own check covers only the controller the template starts with.
    if (auto* orc = dynamic_cast<EnemyOrc*>(&enemy)) {
      ASSERT_EQ(orc->anims.size(), 2u);
      for (const std::string& look : orc->anims) {
        auto lookController = engine().Service<engine::AnimatorSystem>().LoadController(look);
        ASSERT_NE(lookController, nullptr) << look;
        ExpectControllerComplete(*lookController, look);
      }
    }
    if (auto* moggun = dynamic_cast<Unit::BossMoggun*>(&enemy)) {
      // The pair's clips, then the rider's with his rise, roar and execution.
      ASSERT_EQ(moggun->anims.size(), 2u);
      EXPECT_EQ(moggun->AttackSound.paths.size(), 5u);
      EXPECT_EQ(moggun->DieSound.paths.size(), 3u);
      for (const std::string& look : moggun->anims) {
        auto lookController = engine().Service<engine::AnimatorSystem>().LoadController(look);
        ASSERT_NE(lookController, nullptr) << look;
        ExpectControllerComplete(*lookController, look);
      }
      // The second look belongs to the rider. The BossMoggun row lists no extra triggers or events
      // because they are needed in this controller and not in the starting one, so they are
      // checked here.
      auto rider = engine().Service<engine::AnimatorSystem>().LoadController(moggun->anims[1]);
      for (const char* trigger : {"init_idle", "skill0", "skill1"})
        EXPECT_GE(rider->FindParameter(engine::AnimatorHash(trigger)), 0) << "the rider lacks " << trigger;
      for (const char* event : {"ReadySkill0", "ReadySkill1", "ReadySkill1_DealDamage", "SetIsAnim"}) {
        bool called = false;
        for (const auto& state : rider->states())
          for (const auto& e : state.events) called = called || e.name == event;
        EXPECT_TRUE(called) << "the rider never calls " << event;
      }
    }
    // Enemies with fewer than two skills give a null pointer here, and the cast of null is null,
    // so they skip the block instead of reading past the end of the list.
    if (auto* eggs = dynamic_cast<Skill::EnemyMinibossSpiderSkill1*>(
            enemy.skills.size() > 1 ? enemy.skills[1] : nullptr)) {
      // Eggs need somewhere to start, and hatch the two spiders that stand still when hatched.
      EXPECT_FALSE(eggs->points.empty());
      for (int hatchling : {eggs->kRedSpider, eggs->kGreenSpider}) {
        engine::GameObject* spider = engine().templates().Load(PrefabPathUtils::Enemy(hatchling));
        ASSERT_NE(spider, nullptr);
        // This casts across from BaseEnemy to the interface. It also gives null if the template
        // has no BaseEnemy at all, so both mistakes show up as the same failure.
        EXPECT_NE(dynamic_cast<IEnemyDelayMove*>(spider->GetComponent<BaseEnemy>()), nullptr) << hatchling;
      }
    }
    // The body is a child object of the copy, and its link back must lead to the copy's own enemy.
    auto* body = object.Find("body")->GetComponent<UnitBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->myUnit.Get(), &enemy);
    // The stats are set by hand before Init, as MakeUnit does, so the numbers below do not depend
    // on the shipped data.
    enemy.maxHealth = 10;
    enemy.maxMoveSpeed = 1;
    enemy.Init(lane);
    Advance(1);
    // One second at speed 1 covers about one unit of the four-unit lane. The bound of 0.5 proves
    // that it walks while leaving room for a slow start.
    EXPECT_GT(enemy.Position().x, 0.5f);
    // 4 damage out of 10 health wounds the enemy without killing it, and the wound must bring up
    // the health bar's frame.
    enemy.EventGetAttacked(4, DamageType::DIRECT, AttackType::RANGED, nullptr, &enemy);
    EXPECT_TRUE(enemy.healthBarModule->healthBarFrame->activeSelf());
  }
}

}  // namespace

namespace {

// Two enemies of one kind get the same stun, and they differ only in that one of them was
// challenged to a fight first. When the stun ends, the walker must go back to its walk and the
// fighter must not be sent walking.
TEST_F(UnitTemplatesTest, AStunHoldsAWalkingEnemyAndSendsItWalkingAgainButNotOneInAFight) {
  // Registered under the id 12 that the stun helper below asks for.
  Template<StunEffect>(12, DynamicEffect::EFFECT_TYPE::STUN, 0, false, 1);
  engine::GameObject* prefab = engine().templates().Load(PrefabPathUtils::Enemy(1));
  ASSERT_NE(prefab, nullptr);
  Map::WayPoint lane;
  lane.AddPoint(0, 0, 0);
  // The lane is 20 long so that nobody reaches its end: the test runs 1.7 seconds at speed 1.
  lane.AddPoint(20, 0, 0);
  // Makes a walking enemy from the template. The copy is made active and given its stats before
  // Init puts it on the lane.
  auto spawn = [&]() -> BaseEnemy& {
    engine::GameObject& object = engine().Instantiate(*prefab);
    object.SetActive(true);
    auto& e = *object.GetComponent<BaseEnemy>();
    e.maxHealth = 10;
    e.maxMoveSpeed = 1;
    e.Init(lane);
    return e;
  };
  // The stun's data, with its target, goes in before Init starts the effect.
  auto stun = [&](BaseEnemy& e) {
    auto& s = Get<StunEffect>(12);
    s.SetStunData(1, {}, false, &e, 1);
    s.Init();
  };
  BaseEnemy& walker = spawn();
  BaseEnemy& fighter = spawn();
  TestUnit& soldier = MakeUnit();
  Advance(0.5f);
  // The challenge comes before the stun, so the fighter is already out of its walk when it is
  // held.
  fighter.GetChallenged(&soldier);
  stun(walker);
  stun(fighter);
  // Taken with no time passing after the stun, so even one frame of walking would show in the
  // comparison below.
  const float held = walker.Position().x;
  Advance(0.5f);
  EXPECT_FLOAT_EQ(walker.Position().x, held);
  // With the half second above this makes 1.2 seconds, past the one-second stun. The spare 0.2
  // gives the walker time to move on, so its position can be compared with where it was held.
  Advance(0.7f);  // the stun is over
  EXPECT_FALSE(walker.isStun());
  EXPECT_EQ(walker.myAnim->GetCurrentAnimatorStateInfo(0).IsTag("move"), true);
  EXPECT_GT(walker.Position().x, held);
  // The fighter's stun is over as well. A move state here would mean that the end of the stun had
  // restarted the walk without regard to the fight.
  EXPECT_FALSE(fighter.myAnim->GetCurrentAnimatorStateInfo(0).IsTag("move"));
}

}  // namespace
