// The barracks and its troop on the shipped templates: placing, blocking and
// fighting enemies on a lane, training replacements, rallies, upgrades, sales,
// regeneration, skills and the soldier pool.
#include <deque>

#include "TowerFixture.h"
#include "game/battle/map/WayPoint.h"
#include "game/towers/barracks/BarrackTower.h"
#include "game/towers/barracks/SoldierSpawner.h"
#include "game/towers/skills/TroopSkills.h"
#include "game/towers/soldiers/Soldier.h"
#include "game/units/LifeHandle.h"
#include "game/units/enemies/BaseEnemy.h"

namespace towers_test {
namespace {

using AI = Soldier::AI_STATE;

class BarracksTest : public TowerFixture {
 protected:
  static constexpr engine::Vec3 kTower{0, 1, 0.1f};
  static constexpr engine::Vec3 kRally{0, 0, 0};

  BarracksTest() { Lanes().clear(); }

  // Built as the tower menu builds it, the troop on its way.
  BarrackTower* Barracks(int level = 0, int branch = 0) {
    BaseTower* t = pool->GetTower(1, level, branch);
    auto* b = dynamic_cast<BarrackTower*>(t);
    if (!b) return nullptr;
    Gameplay::TowerPointController& p = Point(kTower);
    p.defaultPos = kRally;
    b->SetPosition(kTower);
    b->InitTower(p);
    p.myTower = b;
    Frames(1);
    return b;
  }
  // Built and its troop standing at its places.
  BarrackTower* Standing(int level = 0, int branch = 0) {
    BarrackTower* b = Barracks(level, branch);
    Seconds(3);
    return b;
  }
  std::vector<Soldier*> Troop(BarrackTower* b) { return b->trainModule().Troops(); }
  Soldier* InSlot(BarrackTower* b, int slot) {
    for (Soldier* s : Troop(b))
      if (s->soldierRallyModule.id == slot) return s;
    return nullptr;
  }
  // A ground enemy walking a straight lane from `from` to `to`.
  BaseEnemy& Foe(engine::Vec3 from, engine::Vec3 to, float health = 1e6f, float speed = 0.5f, bool flying = false) {
    Map::WayPoint& lane = Lanes().emplace_back();
    lane.AddPoint(from.x, from.y, from.y / 10);
    lane.AddPoint(to.x, to.y, to.y / 10);
    engine::GameObject& o = engine().CreateObject("enemy");
    auto& e = o.AddComponent<BaseEnemy>();
    e.maxHealth = health;
    e.maxMoveSpeed = speed;
    e.maxAttackSpeed = 1;
    if (flying) e.myType = {UnitType::FLY};
    e.Init(lane);
    o.AddComponent<engine::CircleCollider2D>(0.25f);
    return e;
  }
  static void Kill(Soldier& s) { s.EventGetAttacked(1e6f, DamageType::DIRECT, AttackType::MELEE, nullptr, &s); }
  static void ExpectNear(engine::Vec3 a, engine::Vec3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
  }

  // Outlive the engine, whose enemies walk them until it goes.
  static std::deque<Map::WayPoint>& Lanes() {
    static std::deque<Map::WayPoint> lanes;
    return lanes;
  }
};

TEST_F(BarracksTest, ABuiltBarracksPlacesAFullTroopThatWalksToItsPlacesAroundTheRallyPoint) {
  BarrackTower* b = Barracks();
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(Troop(b).size(), 3u);
  for (int slot = 0; slot < 3; ++slot) {
    Soldier* s = Troop(b)[static_cast<size_t>(slot)];
    EXPECT_EQ(s->soldierRallyModule.id, slot);
    EXPECT_EQ(s->myOffice, b);
    EXPECT_EQ(s->myState(), AI::RALLY);
    ExpectNear(s->Position(), kTower + TowerRallyModule::DEFAULT_SPAWN_POINT, 0.05f);
    EXPECT_EQ(s->myDetectRange->gameObject().layer(), 0);  // blind while walking
    EXPECT_EQ(s->myName, b->myName);
  }
  Seconds(3);
  const engine::Vec3 places[] = {SoldierRallyModule::FIRST_DIFF, SoldierRallyModule::SECOND_DIFF,
                                 SoldierRallyModule::THIRD_DIFF};
  for (int slot = 0; slot < 3; ++slot) {
    Soldier* s = InSlot(b, slot);
    EXPECT_EQ(s->myState(), AI::NONE);
    const engine::Vec3 p = s->Position(), want = kRally + places[slot];
    EXPECT_NEAR(p.x, want.x, 1e-4f);
    EXPECT_NEAR(p.y, want.y, 1e-4f);
    EXPECT_NEAR(p.z, want.z, 1e-4f);
    EXPECT_EQ(s->myDetectRange->gameObject().layer(), Soldier::kSightLayer);
    EXPECT_EQ(s->gameObject().layer(), Soldier::kBodyLayer);
  }
  // A slot past the three stands on the point itself.
  SoldierRallyModule extra{3, {}};
  extra.Rally({1, 2, 0.2f});
  EXPECT_EQ(extra.rallyPoint, (engine::Vec3{1, 2, 0.2f}));
}

TEST_F(BarracksTest, ASoldierBlocksAnEnemyOnItsFrontAndASecondOneJoinsFromBehindThenTakesOver) {
  BarrackTower* b = Standing();
  ASSERT_NE(b, nullptr);
  // Walking right, straight into the sight of slots 0 and 1.
  BaseEnemy& enemy = Foe({0, 0.25f, 0}, {50, 0.25f, 0}, 1e6f, 0.2f);
  Frames(2);
  Soldier* blocker = nullptr;
  Soldier* second = nullptr;
  for (Soldier* s : Troop(b)) {
    if (s->target != &enemy) continue;
    (s->secondaryTarget ? second : blocker) = s;
  }
  ASSERT_NE(blocker, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(enemy.target, blocker);
  EXPECT_EQ(enemy.AIState, BaseEnemy::AI_STATE::ATTACK);
  EXPECT_FALSE(enemy.canAttack);  // it waits for the blocker to come close
  const float reach = blocker->distanceAttack + enemy.distanceAttack;
  const engine::Vec3 e = enemy.Position();
  EXPECT_NEAR(blocker->combatPoint.x, e.x + reach, 1e-3f);  // its front, right of it
  EXPECT_NEAR(second->combatPoint.x, e.x - reach, 0.1001f);  // its back
  EXPECT_NEAR(second->combatPoint.y, e.y, 0.1001f);
  Seconds(2);
  EXPECT_TRUE(blocker->closeToAttack);
  EXPECT_TRUE(enemy.canAttack);
  ExpectNear(enemy.Position(), e, 1e-4f);  // held on the lane
  // The blocker falls: a second attacker becomes the blocker without letting it go.
  Kill(*blocker);
  Frames(3);
  EXPECT_EQ(blocker->myState(), AI::DIE);
  auto* heir = dynamic_cast<Soldier*>(enemy.target);
  ASSERT_NE(heir, nullptr);
  EXPECT_NE(heir, blocker);
  EXPECT_FALSE(heir->secondaryTarget);
  EXPECT_EQ(heir->target, &enemy);
}

TEST_F(BarracksTest, SoldiersKillAnEnemyTheyHoldAndWalkBackButLetAFlyerPass) {
  BarrackTower* b = Standing();
  BaseEnemy& flyer = Foe({-3, 0.25f, 0}, {50, 0.25f, 0}, 100, 1, true);
  BaseEnemy& enemy = Foe({-3, 0.25f, 0}, {50, 0.25f, 0}, 12, 1);
  Seconds(15);
  EXPECT_TRUE(enemy.isDead);
  EXPECT_GT(flyer.Position().x, 5);
  EXPECT_EQ(flyer.target, nullptr);
  for (Soldier* s : Troop(b)) {
    EXPECT_EQ(s->myState(), AI::NONE);
    EXPECT_EQ(s->target, nullptr);
  }
}

TEST_F(BarracksTest, FallenSoldiersAreReplacedOneByOneAfterTheirBodiesAreClearedAndTheCooldown) {
  BarrackTower* b = Standing();
  const float train = b->timeTrainNewSoldier;
  ASSERT_GT(train, 4);
  Soldier* first = InSlot(b, 0);
  Soldier* second = InSlot(b, 1);
  const LifeHandle<Soldier> firstLife(first);
  Kill(*first);
  Seconds(0.5);
  Kill(*second);
  Seconds(2.4);  // 2.9 s after the first death
  EXPECT_EQ(Troop(b).size(), 3u);
  EXPECT_TRUE(first->gameObject().activeSelf());
  Seconds(0.2);  // cleared: replaced at once, in its slot (by its own body, as a new life)
  EXPECT_EQ(firstLife.Get(), nullptr);
  ASSERT_NE(InSlot(b, 0), nullptr);
  EXPECT_EQ(InSlot(b, 0)->myState(), AI::RALLY);
  Seconds(0.5);  // the second is cleared while the cooldown runs
  EXPECT_EQ(Troop(b).size(), 2u);
  EXPECT_EQ(InSlot(b, 1), nullptr);
  Seconds(train - 0.9);
  EXPECT_EQ(Troop(b).size(), 2u);
  Seconds(0.4);  // the cooldown since the first replacement is over
  EXPECT_EQ(Troop(b).size(), 3u);
  EXPECT_NE(InSlot(b, 1), nullptr);
  // A full troop when the cooldown ends trains nobody and stays ready.
  Seconds(train + 1);
  EXPECT_TRUE(b->trainModule().IsNewTroopReady);
  Soldier* third = InSlot(b, 2);
  const LifeHandle<Soldier> thirdLife(third);
  const size_t parked = SoldierSpawner::Instance->Parked(0);
  Kill(*third);
  Seconds(3.1);
  EXPECT_EQ(Troop(b).size(), 3u);
  EXPECT_NE(InSlot(b, 2), nullptr);
  EXPECT_EQ(thirdLife.Get(), nullptr);  // the pooled one may come back, but as a new life
  EXPECT_EQ(SoldierSpawner::Instance->Parked(0), parked);  // the cleared body itself is retrained
}

TEST_F(BarracksTest, ARallyMovesTheLivingTroopARefusedOneNothingAndTheDeadStayDown) {
  BarrackTower* b = Standing();
  Soldier* dead = InSlot(b, 2);
  Kill(*dead);
  const engine::Vec3 before = InSlot(b, 0)->Position();
  b->HandleOnRallyDone({1, -1, 0}, false);
  Seconds(1);
  EXPECT_EQ(InSlot(b, 0)->Position(), before);
  b->HandleOnRallyDone({1, -1, 0}, true);
  EXPECT_EQ(b->barrackRallyModule.rallyPoint, (engine::Vec3{1, -1, -0.1f}));
  EXPECT_EQ(InSlot(b, 0)->myState(), AI::RALLY);
  EXPECT_EQ(dead->myState(), AI::DIE);
  Seconds(4);
  ExpectNear(InSlot(b, 0)->Position(), engine::Vec3{1, -1, 0} + SoldierRallyModule::FIRST_DIFF, 1e-4f);
  // The replacement goes to the new point.
  Seconds(1);
  Soldier* fresh = InSlot(b, 2);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->soldierRallyModule.rallyPoint, (engine::Vec3{1, -1, -0.1f} + SoldierRallyModule::THIRD_DIFF));
  // A rally pulls a fighter out: the enemy it blocked walks on.
  BaseEnemy& enemy = Foe({1, -0.75f, 0}, {50, -0.75f, 0}, 1e6f, 0.2f);
  Seconds(1);
  ASSERT_NE(enemy.target, nullptr);
  b->HandleOnRallyDone({-2, 2, 0}, true);
  Frames(2);
  EXPECT_EQ(enemy.target, nullptr);
  EXPECT_EQ(enemy.AIState, BaseEnemy::AI_STATE::MOVE);
}

TEST_F(BarracksTest, AnUpgradeHandsAFightingSoldierOverAndKeepsThePlayersRallyPoint) {
  BarrackTower* b = Standing();
  b->HandleOnRallyDone({0.5f, 0, 0}, true);
  Seconds(3);
  BaseEnemy& enemy = Foe({0.5f, 0.25f, 0}, {50, 0.25f, 0}, 1e6f, 0.2f);
  Seconds(2);
  Soldier* fighter = enemy.target ? dynamic_cast<Soldier*>(enemy.target) : nullptr;
  ASSERT_NE(fighter, nullptr);
  const std::vector<Soldier*> troop = Troop(b);
  const size_t index = static_cast<size_t>(std::find(troop.begin(), troop.end(), fighter) - troop.begin());
  const engine::Vec3 at = fighter->Position();
  Gameplay::TowerPointController* point = b->myPoint;
  b->OnUpgrade(0);
  auto* next = dynamic_cast<BarrackTower*>(point->myTower);
  ASSERT_NE(next, nullptr);
  ASSERT_NE(next, b);
  EXPECT_EQ(next->level, 1);
  EXPECT_EQ(next->barrackRallyModule.rallyPoint, b->barrackRallyModule.rallyPoint);
  Soldier* heir = Troop(next)[index];
  EXPECT_EQ(heir->id, 1);
  EXPECT_EQ(heir->Position(), at);
  EXPECT_EQ(heir->myState(), AI::ATTACK);
  EXPECT_EQ(heir->target, &enemy);
  EXPECT_EQ(enemy.target, heir);
  EXPECT_FALSE(fighter->gameObject().activeSelf());
  EXPECT_EQ(fighter->target, nullptr);
  EXPECT_EQ(SoldierSpawner::Instance->Parked(0), 3u);
  EXPECT_TRUE(Troop(b).empty());
  EXPECT_EQ(pool->Parked(1, 0, 0), 1u);
}

TEST_F(BarracksTest, ASaleReleasesTheBlockedEnemyAndABarracksBuiltAgainStartsFresh) {
  BarrackTower* b = Standing();
  b->HandleOnRallyDone({0.5f, 0, 0}, true);
  Seconds(3);
  BaseEnemy& enemy = Foe({0.5f, 0.25f, 0}, {50, 0.25f, 0}, 1e6f, 0.2f);
  Seconds(1);
  ASSERT_NE(enemy.target, nullptr);
  Kill(*InSlot(b, 2));
  b->OnSell();
  EXPECT_EQ(enemy.target, nullptr);
  EXPECT_EQ(enemy.AIState, BaseEnemy::AI_STATE::MOVE);
  EXPECT_EQ(SoldierSpawner::Instance->Parked(0), 3u);
  EXPECT_FALSE(b->barrackRallyModule.isRally);
  const float x = enemy.Position().x;
  Seconds(4);  // the dead one's clearing was cancelled with it; the enemy walks on
  EXPECT_GT(enemy.Position().x, x + 0.5f);
  EXPECT_EQ(SoldierSpawner::Instance->Parked(0), 3u);
  BarrackTower* again = Barracks();
  EXPECT_EQ(again, b);
  EXPECT_EQ(Troop(again).size(), 3u);
  EXPECT_TRUE(again->trainModule().IsNewTroopReady);
  EXPECT_EQ(again->barrackRallyModule.rallyPoint, kRally);
  for (Soldier* s : Troop(again)) EXPECT_EQ(s->myState(), AI::RALLY);
}

TEST_F(BarracksTest, AnIdleSoldierRegeneratesOnceASecondButNotWithinTwoSecondsOfAHit) {
  BarrackTower* b = Standing();
  Soldier* s = InSlot(b, 0);
  ASSERT_GT(s->regenRate, 0);
  s->health = 10;
  Seconds(1.05);
  EXPECT_FLOAT_EQ(s->health, 10 + s->regenRate);
  s->EventGetAttacked(1, DamageType::DIRECT, AttackType::MELEE, nullptr, s);
  const float hit = s->health;
  Seconds(1.9);
  EXPECT_FLOAT_EQ(s->health, hit);
  Seconds(1.2);
  EXPECT_GT(s->health, hit);
  // Walking, it does not heal.
  b->HandleOnRallyDone({3, 0, 0}, true);
  const float walking = s->health;
  Seconds(2);
  EXPECT_FLOAT_EQ(s->health, walking);
}

TEST_F(BarracksTest, SkillsAreBoughtForTheTroopAndTheWardensHealOnlyWhenItIsNotWasted) {
  BarrackTower* b = Standing(3, 0);
  ASSERT_NE(b, nullptr);
  b->OnUpgradeSkill(0);
  for (Soldier* s : Troop(b)) EXPECT_EQ(s->myOwnSkill[0].level, 0);
  Soldier* s = InSlot(b, 0);
  EXPECT_EQ(s->id, 3);
  auto* heal = dynamic_cast<Skill::SelfHealingSkill*>(s->myOwnSkill[0].skill);
  ASSERT_NE(heal, nullptr);
  const float amount = heal->healAmount[0];
  const struct {
    float missing;
    bool ready;
  } cases[] = {{0, false}, {amount - 1, false}, {amount, true}, {amount + 10, true}};
  for (const auto& c : cases) {
    s->health = s->maxHealth - c.missing;
    EXPECT_EQ(s->CheckSkillCondition(0), c.ready) << c.missing;
  }
  EXPECT_FALSE(s->CheckSkillCondition(1));  // not bought
  // Bought twice more it is at the top; a fourth purchase is refused.
  b->OnUpgradeSkill(0);
  b->OnUpgradeSkill(0);
  b->OnUpgradeSkill(0);
  EXPECT_EQ(b->mySkills[0].level, 2);
  EXPECT_EQ(s->myOwnSkill[0].level, 2);
  EXPECT_EQ(Logged("cannot rise"), 1);
  // A soldier trained later takes the tower's levels.
  Kill(*s);
  Seconds(3.1);
  EXPECT_EQ(InSlot(b, 0)->myOwnSkill[0].level, 2);
  EXPECT_EQ(InSlot(b, 0)->myOwnSkill[1].level, -1);
}

TEST_F(BarracksTest, ASoldierTakenAgainFromThePoolIsNotMadeReadyByItsOldCooldown) {
  BarrackTower* b = Standing(3, 0);
  b->OnUpgradeSkill(1);
  Soldier* s = InSlot(b, 0);
  const float cooldown = s->myOwnSkill[1].Cooldown();
  ASSERT_GT(cooldown, 6);
  s->StartCooldown(1);
  Seconds(2);
  b->OnSell();
  ASSERT_FALSE(s->gameObject().activeSelf());
  BarrackTower* again = Barracks(3, 0);
  ASSERT_EQ(again, b);
  again->OnUpgradeSkill(1);
  Soldier* back = InSlot(again, 0);
  ASSERT_EQ(back, s);
  back->StartCooldown(1);
  Seconds(cooldown - 1);  // past the first cast's end
  EXPECT_FALSE(back->myOwnSkill[1].isReady);
  Seconds(1.2);
  EXPECT_TRUE(back->myOwnSkill[1].isReady);
}

TEST_F(BarracksTest, ThePoolQueuesSoldiersByIdAnnouncesNewOnesAndRefusesOthers) {
  int made = 0;
  EventManager::SoldierObjectCreated.Add(Delegate<Soldier*>(&made, MethodId::Named("made"), [&](Soldier*) { ++made; }));
  BarrackTower* b = Standing();
  SoldierSpawner* soldiers = SoldierSpawner::Instance;
  ASSERT_NE(soldiers, nullptr);
  EXPECT_EQ(made, 3);
  b->OnSell();
  ASSERT_EQ(Barracks(), b);
  EXPECT_EQ(made, 3);  // the pooled ones came back
  EventManager::SoldierObjectCreated.Remove(Delegate<Soldier*>(&made, MethodId::Named("made"), nullptr));
  Soldier* s = InSlot(b, 0);
  b->trainModule().AddTroop(s);
  EXPECT_EQ(Logged("[TrainTroop] troop exists"), 1);
  EXPECT_EQ(Troop(b).size(), 3u);
  b->OnSell();
  s->id = 6;
  soldiers->PushSoldier(s);
  EXPECT_FALSE(s->gameObject().activeSelf());
  EXPECT_EQ(Logged("has no queue"), 1);
  EXPECT_EQ(soldiers->GetSoldier(7), nullptr);
  EXPECT_EQ(Logged("no soldier template"), 1);
  // The slot choice fills the lowest gap, the last slot when all are held.
  EXPECT_EQ(b->GetSoldierIndexPoint({}), 0);
}

TEST_F(BarracksTest, AStunnedSoldierNeitherMovesNorStrikesAndGivesUpAnEnemyItWasWalkingTo) {
  BarrackTower* b = Standing(3, 1);
  b->OnUpgradeSkill(0);  // the frenzy, ready
  BaseEnemy& enemy = Foe({-1.5f, 0.25f, 0}, {50, 0.25f, 0}, 1e6f, 0.3f);
  Soldier* s = nullptr;
  for (int i = 0; i < 200 && !s; ++i) {
    Frames(1);
    s = dynamic_cast<Soldier*>(enemy.target);
  }
  ASSERT_NE(s, nullptr);
  ASSERT_FALSE(s->closeToAttack);
  s->SetStun(true);
  EXPECT_EQ(enemy.target, nullptr);  // given up on the way
  EXPECT_EQ(s->myState(), AI::RALLY);
  const engine::Vec3 p = s->Position();
  Seconds(0.5);
  EXPECT_EQ(s->Position(), p);
  s->SetStun(false);
  // Silenced, the next fight is plain blows: the frenzy stays ready.
  for (Soldier* t : Troop(b)) t->SetSilent(true);
  Seconds(6);
  for (Soldier* t : Troop(b)) EXPECT_TRUE(t->myOwnSkill[0].isReady);
  for (Soldier* t : Troop(b)) t->SetSilent(false);
  Seconds(3);
  int cast = 0;
  for (Soldier* t : Troop(b)) cast += t->myOwnSkill[0].isReady ? 0 : 1;
  EXPECT_GE(cast, 1);
}

TEST_F(BarracksTest, SoldiersStandStillAtTimeScaleZeroAndWalkTwiceAsFarAtTwo) {
  BarrackTower* b = Barracks();
  Soldier* s = InSlot(b, 2);
  engine().time().SetTimeScale(0);
  const engine::Vec3 p = s->Position();
  Seconds(1);
  EXPECT_EQ(s->Position(), p);
  engine().time().SetTimeScale(2);
  Seconds(0.2);
  const float fast = p.y - s->Position().y;
  engine().time().SetTimeScale(1);
  const engine::Vec3 q = s->Position();
  Seconds(0.2);
  EXPECT_NEAR(fast, 2 * (q.y - s->Position().y), 1e-3f);
}

}  // namespace
}  // namespace towers_test
