// The druid temple on the shipped templates, animations and skill tables: the
// voodoo master's bolts and space hole, and the dragon's summons, deaths,
// levels, fire stream and rallies.
#include <cmath>
#include <deque>

#include "../TowerFixture.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/map/WayPoint.h"
#include "game/projectiles/BattleBullets.h"
#include "game/projectiles/BulletSpawner.h"
#include "game/projectiles/areas/fields/FieldBullets.h"
#include "game/towers/TowerBulletShots.h"
#include "game/towers/druid/DruidTemple.h"
#include "game/towers/skills/TroopSkills.h"
#include "game/units/enemies/BaseEnemy.h"

namespace towers_test {
namespace {

using State = MageDragon::AI_STATE;

// Drives druid temples through simulated seconds and checks what they fire and what becomes of
// their dragon. Most tests read the shots and fire streams kept by the recorder, while the derived
// fixture at the end swaps in the real bullet pool. A dragon follows one path here: a rally point
// is set, skill 0 is bought, an egg appears, it hatches, and from then on it idles, moves, attacks
// or breathes fire until it is killed or its temple sold.
class DruidTempleTest : public TowerFixture {
 protected:
  // A temple whose dragon is bought and has hatched at `rally`.
  DruidTemple* TempleWithDragon(engine::Vec3 at = {}, engine::Vec3 rally = {1, -1, 0}) {
    auto* temple = Build<DruidTemple>(2, 3, 1, at);
    if (!temple) return nullptr;
    // The rally comes before the purchase so that the summon already finds it. Four seconds cover
    // both the summon delay and the hatching, but they also use up 4 s of the summon's 30 s
    // cooldown, which later timings count in.
    temple->HandleOnRallyDone(rally, true);
    temple->OnUpgradeSkill(0);
    Seconds(4);
    return temple;
  }
  // Accepts null, so a failed build shows up as a null dragon and one assertion in the test covers
  // both.
  static MageDragon* DragonOf(DruidTemple* temple) { return temple ? temple->myDragon.Get() : nullptr; }
  // The active check matters because tests keep the pointer to a dragon that has been cleared
  // away, whose object is merely switched off.
  static bool Egg(MageDragon* d) { return d && d->gameObject().activeSelf() && d->myAIState() == State::EGG; }
  void Kill(BaseUnit& unit) { unit.EventGetAttacked(1e6f, DamageType::DIRECT, AttackType::RANGED, nullptr, &unit); }
  // The unchecked cast holds only while the recorder hands out the streams; with the real bullet
  // pool FireOf is used instead.
  RecordingShots::Stream* StreamOf(MageDragon* d) { return static_cast<RecordingShots::Stream*>(d->currentFire); }
};

TEST_F(DruidTempleTest, TheTempleIsTheMageBranchOneAndStartsUnlearnt) {
  BaseTower* arcanum = pool->Template(2, 2, 0);
  ASSERT_NE(arcanum, nullptr);
  // The second successor, index 1, is the one that the other tests take from the pool as branch 1.
  ASSERT_EQ(arcanum->NextLevelTowers().size(), 2u);
  EXPECT_NE(dynamic_cast<DruidTemple*>(arcanum->NextLevelTowers()[1]), nullptr);
  auto* temple = Build<DruidTemple>(2, 3, 1);
  ASSERT_NE(temple, nullptr);
  EXPECT_TRUE(temple->HasTroops());
  ASSERT_NE(temple->Voodoo(), nullptr);
  ASSERT_EQ(temple->Voodoo()->mySkill.size(), 2u);
  EXPECT_NE(dynamic_cast<Skill::SummonDragonSkill*>(temple->SkillAt(0)), nullptr);
  EXPECT_NE(dynamic_cast<Skill::SpaceHoleSkill*>(temple->SkillAt(1)), nullptr);
  // Level -1 means not bought, since the first purchase gives level 0.
  for (const Skill::Skills& s : temple->Voodoo()->mySkill) EXPECT_EQ(s.level, -1);
  EXPECT_EQ(temple->myDragon.Get(), nullptr);
}

TEST_F(DruidTempleTest, TheVoodooMasterThrowsTwoLightBallsOfHalfTheRoll) {
  auto* temple = Build<DruidTemple>(2, 3, 1);
  ASSERT_NE(temple, nullptr);
  VoodooMaster* voodoo = temple->Voodoo();
  Walker& enemy = Enemy({1, 0, 0});
  Seconds(1);
  ASSERT_EQ(shots.Count("lightball"), 2);
  const Shot& a = shots.shots[0];
  const Shot& b = shots.shots[1];
  EXPECT_EQ(a.extra, -1);
  EXPECT_EQ(b.extra, 1);
  // Equal damage shows that both balls share one roll, each taking half: a roll of 40 would give
  // 20 and 20. The extra value, -1 or 1, tells the pair apart.
  EXPECT_EQ(a.damage, b.damage);
  EXPECT_GE(a.damage, voodoo->minRangedDamage * 0.5f);
  EXPECT_LE(a.damage, voodoo->maxRangedDamage * 0.5f);
  for (const Shot& s : shots.shots) {
    EXPECT_EQ(s.target, &enemy);
    EXPECT_EQ(s.shooter, voodoo);
  }
}

// The hole moves 0.48 at a right angle to the heading: to the enemy's right on a LEFT lane, to its
// left on a RIGHT one. Heading (2, 0) on LEFT gives (0, -0.48), and (0, -3) gives (-0.48, 0), so
// the heading's length has no effect. Depth follows y at a tenth, hence -0.048.
TEST_F(DruidTempleTest, ASpaceHoleOpensUnderAMiddleLaneEnemyAndBesideASideLaneOne) {
  struct Case {
    Map::WayPoint::LANE lane;
    engine::Vec3 heading;
    engine::Vec3 offset;
  } cases[] = {
      {Map::WayPoint::LANE::MID, {1, 0, 0}, {0, 0, 0}},
      {Map::WayPoint::LANE::LEFT, {2, 0, 0}, {0, -0.48f, -0.048f}},
      {Map::WayPoint::LANE::RIGHT, {2, 0, 0}, {0, 0.48f, 0.048f}},
      {Map::WayPoint::LANE::LEFT, {0, -3, 0}, {-0.48f, 0, 0}},
  };
  for (const Case& c : cases) {
    Map::WayPoint lane(c.lane);
    engine::GameObject& o = engine().CreateObject("walker");
    o.transform().SetPosition({1, 2, 0.2f});
    BaseEnemy& enemy = o.AddComponent<BaseEnemy>();
    enemy.path = &lane;
    enemy.SetDirection(c.heading);
    const engine::Vec3 p = VoodooMaster::SpaceHolePoint(enemy);
    EXPECT_NEAR(p.x, 1 + c.offset.x, 1e-4);
    EXPECT_NEAR(p.y, 2 + c.offset.y, 1e-4);
    EXPECT_NEAR(p.z, 0.2f + c.offset.z, 1e-4);
    // The lane dies at the end of this pass while the enemy object lives on in the engine, so the
    // pointer must be cleared first.
    enemy.path = nullptr;
  }
}

TEST_F(DruidTempleTest, ALearntSpaceHoleOpensUnderAGroundEnemyOnlyAndWaitsItsCooldown) {
  struct Case {
    const char* name;
    bool learnt, flying;
    int holes;
  } cases[] = {
      {"learnt, ground", true, false, 1},
      {"learnt, flyer", true, true, 0},
      {"not learnt", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* temple = Build<DruidTemple>(2, 3, 1);
    ASSERT_NE(temple, nullptr);
    if (c.learnt) temple->OnUpgradeSkill(1);
    Map::WayPoint lane;
    lane.AddPoint(1, 0, 0);
    // Two points 0.001 apart give the lane a direction but almost no length. With the speed set to
    // zero as well, the enemy stays at x = 1, where the hole is expected.
    lane.AddPoint(1.001f, 0, 0);
    engine::GameObject& o = engine().CreateObject("enemy");
    o.SetLayer(8);
    o.transform().SetPosition({1, 0, 0});
    o.AddComponent<engine::CircleCollider2D>(0.2f);
    auto& enemy = o.AddComponent<BaseEnemy>();
    enemy.maxHealth = 1e6f;
    if (c.flying) enemy.myType = {UnitType::FLY};
    enemy.Init(lane);
    enemy.moveSpeed = 0;
    // The recorder keeps the shots of earlier cases, so only the difference counts. One hole
    // within 5 s also shows that the cooldown holds back a second.
    const int before = shots.Count("spacehole");
    Seconds(5);  // the hole's cooldown is 20 s
    EXPECT_EQ(shots.Count("spacehole") - before, c.holes);
    for (const Shot& s : shots.shots) {
      if (s.kind != "spacehole") continue;
      EXPECT_NEAR(s.at.x, 1, 1e-4);  // a middle-lane enemy: right under it
      EXPECT_FLOAT_EQ(s.extra, 2);   // the level-0 duration
    }
    // The lane is local to this case, so the enemy lets go of it before any further frame runs.
    // Switching the enemy off and selling the temple keep both out of the next case.
    enemy.path = nullptr;
    o.SetActive(false);
    temple->OnSell();
    Frames(2);
  }
}

TEST_F(DruidTempleTest, AnEggLeavesAfterTheSummonDelayAndHatchesAtTheRallyPoint) {
  auto* temple = Build<DruidTemple>(2, 3, 1);
  ASSERT_NE(temple, nullptr);
  temple->HandleOnRallyDone({1.5f, -1, 0}, true);
  temple->OnUpgradeSkill(0);
  // The summon's 0.1 s delay ends between the third and the sixth frame, so the two checks enclose
  // it.
  Frames(3);
  EXPECT_EQ(temple->myDragon.Get(), nullptr);
  Frames(3);
  MageDragon* dragon = DragonOf(temple);
  ASSERT_TRUE(Egg(dragon));
  EXPECT_EQ(dragon->gameObject().layer(), 0);
  EXPECT_FLOAT_EQ(dragon->maxHealth, 400);
  Seconds(4);
  EXPECT_EQ(dragon->myAIState(), State::IDLE);
  EXPECT_EQ(dragon->gameObject().layer(), MageDragon::kBodyLayer);
  const engine::Vec3 p = dragon->Position();
  EXPECT_NEAR(p.x, 1.5f, 1e-4);
  EXPECT_NEAR(p.y, -1, 1e-4);
  // The rally was given with z = 0, yet the dragon stands at -0.1: depth is derived from y, here
  // -1 / 10.
  EXPECT_NEAR(p.z, -0.1f, 1e-4);
  EXPECT_EQ(dragon->GetUnitTagKey(), "tower/dragon_tag_0");
  // A lookup that merely handed back the key would still contain "tower/".
  EXPECT_EQ(dragon->GetUnitTag().find("tower/"), std::string::npos);
}

TEST_F(DruidTempleTest, AKilledDragonComesBackOneSecondLaterWhenTheSummonIsReadyElseAtItsCooldown) {
  struct Case {
    const char* name;
    double liveFor;    // seconds after hatching before the kill
    double backAfter;  // seconds from the kill to the new egg
  } cases[] = {
      {"cooldown over", 30, 1.1},             // 1 s, then the summon's 0.1 s
      {"cooldown running", 2, 30 - 6 + 0.1},  // the 30 s cooldown began at the purchase, 4 s before hatching
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DruidTemple* temple = TempleWithDragon();
    MageDragon* dragon = DragonOf(temple);
    ASSERT_NE(dragon, nullptr);
    Seconds(c.liveFor);
    Kill(*dragon);
    EXPECT_EQ(dragon->myAIState(), State::DIE);
    Seconds(0.7);
    EXPECT_FALSE(dragon->gameObject().activeSelf());
    // The two checks lie 0.1 s either side of the expected moment. For 1.1 s there is no egg 1.0 s
    // after the kill and there is one at 1.2 s; for 24.1 s the checks fall at 24.0 and 24.2 s.
    Seconds(c.backAfter - 0.7 - 0.1);
    EXPECT_FALSE(Egg(dragon));
    Seconds(0.2);
    // The same pointer is tested after the death, so the old dragon object itself must return as
    // the egg, with full health.
    EXPECT_TRUE(Egg(dragon));
    EXPECT_FLOAT_EQ(dragon->health, dragon->maxHealth);
    temple->OnSell();
  }
}

TEST_F(DruidTempleTest, ALevelWhileTheDragonLivesHealsItAndOneWhileItIsDeadUpgradesNothing) {
  DruidTemple* temple = TempleWithDragon();
  MageDragon* dragon = DragonOf(temple);
  ASSERT_NE(dragon, nullptr);
  dragon->EventGetAttacked(300, DamageType::DIRECT, AttackType::RANGED, nullptr, dragon);
  temple->OnUpgradeSkill(0);
  EXPECT_FLOAT_EQ(dragon->maxHealth, 650);
  // The new level fills the health up. Adding only the 250 gained in maximum would leave the
  // wounded dragon short of 650.
  EXPECT_FLOAT_EQ(dragon->health, 650);
  EXPECT_EQ(dragon->myAIState(), State::IDLE);
  Seconds(1);
  EXPECT_FALSE(Egg(dragon));

  // Bought in the moment between its death and its removal: it stays dead,
  // is cleared away and the summon brings it back with the new level.
  Kill(*dragon);
  // The body is cleared within 0.7 s of the kill, so 0.3 s falls while the dragon is dead but
  // still present.
  Seconds(0.3);
  temple->OnUpgradeSkill(0);
  EXPECT_TRUE(dragon->isDead);
  EXPECT_FLOAT_EQ(dragon->maxHealth, 650);
  Seconds(0.5);
  EXPECT_FALSE(dragon->gameObject().activeSelf());
  // By now 5.8 s have passed since the first purchase: 4 to hatch, 1 alive and 0.8 since the kill.
  // Another 26 s reach 31.8 s, just beyond the 30 s cooldown and the 0.1 s delay.
  Seconds(26);  // the first summon's 30 s cooldown runs out; the summon takes the level bought last
  ASSERT_TRUE(dragon->gameObject().activeSelf());
  EXPECT_FALSE(dragon->isDead);
  EXPECT_FLOAT_EQ(dragon->maxHealth, 900);
}

TEST_F(DruidTempleTest, TheFireStreamGoesOnlyAtGroundTargetsAndEndsOnSilenceOrRally) {
  enum class Then { Wait, Silence, Rally };
  struct Case {
    const char* name;
    bool flying;
    Then then;
    State expected;
    bool streaming;
  } cases[] = {
      {"ground target", false, Then::Wait, State::SKILL, true},
      {"flying target", true, Then::Wait, State::ATTACK, false},
      {"silenced", false, Then::Silence, State::IDLE, false},
      {"rallied", false, Then::Rally, State::MOVE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DruidTemple* temple = TempleWithDragon();
    MageDragon* dragon = DragonOf(temple);
    ASSERT_NE(dragon, nullptr);
    ASSERT_NE(dragon->currentFire, nullptr);
    // Shots from earlier cases stay in the list, so the search for a ball starts at this index.
    const size_t before = shots.shots.size();
    const int starts = StreamOf(dragon)->starts;  // the dragon and its stream serve every case
    Walker& enemy = Enemy({1.5f, -0.5f, 0}, c.flying);
    Seconds(0.5);
    if (c.then == Then::Silence) dragon->SetSilent(true);
    if (c.then == Then::Rally) temple->HandleOnRallyDone({-2, -2, 0}, true);
    // One frame is enough for the order to show: silence drops the dragon to IDLE, a rally sets it
    // moving, and both must end the stream.
    Frames(1);
    EXPECT_EQ(dragon->myAIState(), c.expected);
    EXPECT_EQ(StreamOf(dragon)->shown, c.streaming);
    if (c.flying) {
      EXPECT_EQ(StreamOf(dragon)->starts, starts);
      bool ball = false;
      for (size_t i = before; i < shots.shots.size(); ++i)
        ball = ball ||
               (shots.shots[i].kind == "ball" && shots.shots[i].shooter == dragon && shots.shots[i].target == &enemy);
      EXPECT_TRUE(ball);
    } else {
      // The count rises in the silenced and rallied cases too, which proves that the stream had
      // begun and was cut short, not that it never started.
      EXPECT_EQ(StreamOf(dragon)->starts, starts + 1);
      EXPECT_NEAR(StreamOf(dragon)->to.x, 1.5f, 1e-4);
      EXPECT_FLOAT_EQ(StreamOf(dragon)->damage, 20);
    }
    // The next case gets the same dragon back, so the silence must not carry over.
    dragon->SetSilent(false);
    enemy.gameObject().SetActive(false);
    temple->OnSell();
    Frames(2);
  }
}

// The temples stand 6 apart with one enemy beside each dragon, so a stream shared between them
// could not satisfy both checks.
TEST_F(DruidTempleTest, TwoTemplesBreatheTwoStreams) {
  DruidTemple* a = TempleWithDragon({-3, 0, 0}, {-3, -1, 0});
  DruidTemple* b = TempleWithDragon({3, 0, 0}, {3, -1, 0});
  ASSERT_NE(DragonOf(a), nullptr);
  ASSERT_NE(DragonOf(b), nullptr);
  EXPECT_NE(DragonOf(a), DragonOf(b));
  EXPECT_NE(DragonOf(a)->currentFire, DragonOf(b)->currentFire);
  Enemy({-3, -0.5f, 0});
  Enemy({3, -0.5f, 0});
  Seconds(0.5);
  EXPECT_TRUE(StreamOf(DragonOf(a))->shown);
  EXPECT_TRUE(StreamOf(DragonOf(b))->shown);
}

TEST_F(DruidTempleTest, ASaleRemovesTheDragonAndTheRebuiltTempleStartsUnlearnt) {
  DruidTemple* temple = TempleWithDragon();
  MageDragon* dragon = DragonOf(temple);
  ASSERT_NE(dragon, nullptr);
  Enemy({1, -0.5f, 0});
  Seconds(0.5);
  ASSERT_TRUE(StreamOf(dragon)->shown);
  temple->OnSell();
  EXPECT_FALSE(dragon->gameObject().activeSelf());
  EXPECT_FALSE(StreamOf(dragon)->shown);
  auto* again = Build<DruidTemple>(2, 3, 1);
  // The rebuilt temple is the very object that was sold, so its bought levels have to be reset,
  // both in the tower and in the voodoo master.
  ASSERT_EQ(again, temple);
  EXPECT_EQ(again->SkillLevel(0), -1);
  EXPECT_EQ(again->Voodoo()->mySkill[0].level, -1);
  // 35 s outlast the 30 s summon cooldown, so a summon left pending by the sale would have brought
  // the dragon back by now.
  Seconds(35);
  EXPECT_FALSE(dragon->gameObject().activeSelf());
}

TEST_F(DruidTempleTest, WithoutItsDragonTemplateTheSummonDoesNothingAndTheTempleStillStands) {
  auto* temple = Build<DruidTemple>(2, 3, 1);
  ASSERT_NE(temple, nullptr);
  // The name is changed on the built temple before the purchase, because the summon looks the
  // template up only once the skill is bought.
  temple->Voodoo()->myDragonSample = "Towers/no_such_dragon";
  temple->OnUpgradeSkill(0);
  Seconds(1);
  EXPECT_EQ(temple->myDragon.Get(), nullptr);
  EXPECT_EQ(Logged("no dragon template"), 1);
  Enemy({1, 0, 0});
  Seconds(1);
  EXPECT_GE(shots.Count("lightball"), 2);
  temple->OnSell();
}

// Through the real bullet pool: each dragon keeps a fire stream of its own that burns the ground.
class DruidTempleBulletTest : public DruidTempleTest {
 protected:
  DruidTempleBulletTest() {
    BattleBullets::RegisterComponents(engine());
    engine().CreateObject("BulletSpawner").AddComponent<BulletSpawner>();
    // The recorder is unhooked and the pool-backed shots take its place. The destructor undoes the
    // installation before the base fixture is torn down.
    TowerHooks::shots = nullptr;
    TowerBulletShots::Install();
  }
  ~DruidTempleBulletTest() override { TowerBulletShots::Uninstall(); }
  // The dragon holds its fire through an interface, so this casts across to the component behind
  // it and looks for the DragonFire on the same object. It gives null for a missing dragon or a
  // stream that is no component.
  static Bullet::DragonFire* FireOf(MageDragon* d) {
    auto* link = d ? dynamic_cast<engine::Component*>(d->currentFire) : nullptr;
    return link ? link->gameObject().GetComponent<Bullet::DragonFire>() : nullptr;
  }
  // Builds an enemy that stands still and has health enough to survive the burning. Its child on
  // layer 16 carries a UnitBody that leads back to the enemy.
  BaseEnemy& GroundEnemy(engine::Vec3 at) {
    engine::GameObject& o = engine().CreateObject("enemy");
    auto& enemy = o.AddComponent<BaseEnemy>();
    enemy.maxHealth = 100000;
    lanes_.emplace_back();
    lanes_.back().AddPoint(at.x, at.y, at.y / 10);
    lanes_.back().AddPoint(at.x + 0.001f, at.y, at.y / 10);
    enemy.Init(lanes_.back());
    enemy.moveSpeed = 0;
    o.AddComponent<engine::CircleCollider2D>(0.25f);
    engine::GameObject& body = engine().CreateObject("body", &o);
    body.SetLayer(16);
    body.AddComponent<UnitBody>().myUnit = &enemy;
    body.AddComponent<engine::CircleCollider2D>(0.3f);
    return enemy;
  }
  // A deque, because adding a lane at the end leaves the earlier ones in place for the enemies
  // that refer to them.
  std::deque<Map::WayPoint> lanes_;
};

TEST_F(DruidTempleBulletTest, EachDragonBurnsWithItsOwnStreamAndASaleSwitchesItOff) {
  DruidTemple* a = TempleWithDragon({-3, 0, 0}, {-3, -1, 0});
  DruidTemple* b = TempleWithDragon({3, 0, 0}, {3, -1, 0});
  Bullet::DragonFire* fireA = FireOf(DragonOf(a));
  Bullet::DragonFire* fireB = FireOf(DragonOf(b));
  ASSERT_NE(fireA, nullptr);
  ASSERT_NE(fireB, nullptr);
  EXPECT_NE(fireA, fireB);
  // The stream is already assigned once the dragon has hatched, but stays switched off until there
  // is something to burn.
  EXPECT_FALSE(fireA->gameObject().activeSelf());
  BaseEnemy& enemy = GroundEnemy({-3, -0.4f, 0});
  Seconds(1.2);
  ASSERT_EQ(DragonOf(a)->myAIState(), State::SKILL);
  EXPECT_TRUE(fireA->gameObject().activeSelf());
  EXPECT_FALSE(fireB->gameObject().activeSelf());
  EXPECT_LT(enemy.health, enemy.maxHealth);
  a->OnSell();
  EXPECT_FALSE(fireA->gameObject().activeSelf());
  EXPECT_FALSE(DragonOf(a)->gameObject().activeSelf());
  Seconds(1.2);  // bolts already in flight land
  // Health is read only after the flying bolts have landed, so any further loss would come from a
  // fire or a temple still at work after the sale.
  const float after = enemy.health;
  Seconds(1);
  EXPECT_FLOAT_EQ(enemy.health, after);
}

}  // namespace
}  // namespace towers_test
