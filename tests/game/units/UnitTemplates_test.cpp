// The shipped unit templates: each loads through the registry as the kind
// the data README pairs with its id, and its controller has what the kind calls.
#include <string>

#include "EffectFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Templates.h"
#include "game/units/BattleUnits.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/effects/StatusEffects.h"

namespace {

class UnitTemplatesTest : public EffectFixture {
 protected:
  UnitTemplatesTest() { BattleUnits::RegisterComponents(engine()); }

  static void ExpectControllerComplete(const engine::AnimatorController& c, const std::string& path) {
    for (const char* trigger : {"idle", "move", "move_up", "move_down", "attack", "die"})
      EXPECT_GE(c.FindParameter(engine::AnimatorHash(trigger)), 0) << path << " lacks " << trigger;
    for (const char* number : {"attack_speed", "move_speed"})
      EXPECT_GE(c.FindParameter(engine::AnimatorHash(number)), 0) << path << " lacks " << number;
    bool walks = false, hits = false;
    for (const auto& state : c.states()) {
      walks = walks || state.tag == "move";
      for (const auto& e : state.events) hits = hits || e.name == "Attack";
    }
    EXPECT_TRUE(walks) << path << " has no state tagged move";
    EXPECT_TRUE(hits) << path << " never calls Attack";
  }
};

TEST_F(UnitTemplatesTest, ThePlainMeleeEnemyIsCompleteAndWalks) {
  const std::string path = PrefabPathUtils::Enemy(1);
  engine::GameObject* prefab = engine().templates().Load(path);
  ASSERT_NE(prefab, nullptr);
  auto* kind = prefab->GetComponent<BaseEnemy>();
  ASSERT_NE(kind, nullptr) << path;
  EXPECT_EQ(kind->id, 1);
  ASSERT_TRUE(kind->myAnim && kind->healthBarModule) << path;
  auto controller = engine().Service<engine::AnimatorSystem>().LoadController(kind->myAnim->controllerPath());
  ASSERT_NE(controller, nullptr);
  ExpectControllerComplete(*controller, path);

  engine::GameObject& object = engine().Instantiate(*prefab);
  object.SetActive(true);
  auto& enemy = *object.GetComponent<BaseEnemy>();
  auto* body = object.Find("body")->GetComponent<UnitBody>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->myUnit.Get(), &enemy);
  Map::WayPoint lane;
  lane.AddPoint(0, 0, 0);
  lane.AddPoint(4, 0, 0);
  enemy.maxHealth = 10;
  enemy.maxMoveSpeed = 1;
  enemy.Init(lane);
  Advance(1);
  EXPECT_GT(enemy.Position().x, 0.5f);
  enemy.EventGetAttacked(4, DamageType::DIRECT, AttackType::RANGED, nullptr, &enemy);
  EXPECT_TRUE(enemy.healthBarModule->healthBarFrame->activeSelf());
}

}  // namespace

namespace {

TEST_F(UnitTemplatesTest, AStunHoldsAWalkingEnemyAndSendsItWalkingAgainButNotOneInAFight) {
  Template<StunEffect>(12, DynamicEffect::EFFECT_TYPE::STUN, 0, false, 1);
  engine::GameObject* prefab = engine().templates().Load(PrefabPathUtils::Enemy(1));
  ASSERT_NE(prefab, nullptr);
  Map::WayPoint lane;
  lane.AddPoint(0, 0, 0);
  lane.AddPoint(20, 0, 0);
  auto spawn = [&]() -> BaseEnemy& {
    engine::GameObject& object = engine().Instantiate(*prefab);
    object.SetActive(true);
    auto& e = *object.GetComponent<BaseEnemy>();
    e.maxHealth = 10;
    e.maxMoveSpeed = 1;
    e.Init(lane);
    return e;
  };
  auto stun = [&](BaseEnemy& e) {
    auto& s = Get<StunEffect>(12);
    s.SetStunData(1, {}, false, &e, 1);
    s.Init();
  };
  BaseEnemy& walker = spawn();
  BaseEnemy& fighter = spawn();
  TestUnit& soldier = MakeUnit();
  Advance(0.5f);
  fighter.GetChallenged(&soldier);
  stun(walker);
  stun(fighter);
  const float held = walker.Position().x;
  Advance(0.5f);
  EXPECT_FLOAT_EQ(walker.Position().x, held);
  Advance(0.7f);  // the stun is over
  EXPECT_FALSE(walker.isStun());
  EXPECT_EQ(walker.myAnim->GetCurrentAnimatorStateInfo(0).IsTag("move"), true);
  EXPECT_GT(walker.Position().x, held);
  EXPECT_FALSE(fighter.myAnim->GetCurrentAnimatorStateInfo(0).IsTag("move"));
}

}  // namespace
