// The towers at work on the shipped templates, animations and rows: whom they
// shoot, in what turn and cadence, their skills, their life in the pool, and
// the faults of routines that would outlive a tower.
#include <cmath>
#include <deque>
#include <optional>

#include "TowerFixture.h"
#include "engine/core/Templates.h"
#include "game/foundation/PathUtils.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/projectiles/BattleBullets.h"
#include "game/projectiles/BulletSpawner.h"
#include "game/projectiles/ballistic/Arrow.h"
#include "game/towers/TowerBulletShots.h"
#include "game/towers/archer/ArcherTower.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/enemies/EnemyParts.h"
#include "game/towers/golem/GolemTower.h"
#include "game/towers/golem/TreeMinion.h"
#include "game/towers/mage/MageTower.h"
#include "game/towers/skills/TowerSkills.h"
#include "game/units/effects/EffectSpawner.h"
#include "game/units/effects/StatusEffects.h"

namespace towers_test {
namespace {

// Every helper here reads the recorder's log by index. A test stores shots.shots.size() as a
// bookmark and passes it back as `from`, so it judges only what was fired after that moment. The
// log keeps the shots of every tower in the scene, in firing order.
class TowerBehaviourTest : public TowerFixture {
 protected:
  // Returns one entry per matching shot, so a target hit five times appears five times. The result
  // is empty when nothing matches, and a loop of expectations over it then passes without checking
  // anything; callers assert a shot count first.
  std::vector<BaseUnit*> Targets(const std::string& kind, size_t from = 0) const {
    std::vector<BaseUnit*> t;
    for (size_t i = from; i < shots.shots.size(); ++i)
      if (shots.shots[i].kind == kind) t.push_back(shots.shots[i].target);
    return t;
  }
  // Matches both kind and bullet id, because a plain arrow and a skill's arrow share the kind
  // "arrow" and differ only in id.
  int CountFrom(size_t from, const std::string& kind, int id) const {
    int n = 0;
    for (size_t i = from; i < shots.shots.size(); ++i)
      n += shots.shots[i].kind == kind && shots.shots[i].id == id ? 1 : 0;
    return n;
  }
};

TEST_F(TowerBehaviourTest, AnArcherTowerKeepsItsFirstTargetAndItsArchersTakeTurns) {
  auto* tower = Build<ArcherTower>(0, 0, 0);
  ASSERT_NE(tower, nullptr);
  Walker& first = Enemy({1, 0, 0});
  // Two frames alone with the first enemy let the tower take it as its target before the other two
  // exist; otherwise which one it picks would be open.
  Frames(2);
  Walker& second = Enemy({0, 1, 0});
  Walker& third = Enemy({-1, 0, 0});
  Seconds(4);
  ASSERT_GE(shots.Count("arrow"), 4);
  for (BaseUnit* t : Targets("arrow")) EXPECT_EQ(t, &first);
  // The turn order can be read from the bare index because this is the only tower and arrows are
  // its only shots: shot 0 belongs to archer 0, shot 1 to archer 1, shot 2 to archer 0 again.
  for (size_t i = 0; i < shots.shots.size(); ++i)
    EXPECT_EQ(shots.shots[i].shooter, tower->ArcherAt(static_cast<int>(i % 2))) << "shot " << i;
  const size_t before = shots.shots.size();
  first.transform().SetPosition({20, 0, 0});
  Seconds(3);
  // At least two new shots are needed for the next loop to check anything. With 5 shots before,
  // index 5 is the one allowed to go to the first enemy, and index 6 must exist to prove the
  // switch.
  ASSERT_GT(shots.shots.size(), before + 1);
  // The arrow already drawn may still leave at the first; every later one goes to the second.
  for (BaseUnit* t : Targets("arrow", before + 1)) EXPECT_EQ(t, &second);
  (void)third;
}

// The build and sale at the start put a used tower into the pool, so the preview is a recycled
// object and the test also covers senses left over from an earlier life.
TEST_F(TowerBehaviourTest, APreviewSensesNothingAndTheBuildSeesTheEnemiesAlreadyInside) {
  BaseTower* first = Build(0, 0, 0);
  first->OnSell();
  Enemy({1, 0, 0});
  auto* preview = dynamic_cast<ArcherTower*>(pool->GetTower(0, 0, 0));
  ASSERT_EQ(preview, first);
  Seconds(1);
  EXPECT_EQ(preview->target, nullptr);
  EXPECT_TRUE(shots.shots.empty());
  // The enemy has been standing in range since before this call and never moves, so the tower must
  // pick up units already inside rather than wait for one to enter.
  preview->InitTower(Point());
  Seconds(1);
  EXPECT_FALSE(shots.shots.empty());
}

TEST_F(TowerBehaviourTest, AStunnedArcherTowerHoldsItsFireAndTheIntervalFollowsTheTimeScale) {
  auto* tower = Build<ArcherTower>(0, 0, 0);
  tower->SetStun(true);
  Enemy({1, 0, 0});
  Seconds(3);
  EXPECT_EQ(shots.Count("arrow"), 0);
  tower->SetStun(false);
  // Starts the measurement with the attack rhythm already running, so the delay before the first
  // arrow does not eat into the first counted window.
  Seconds(1);  // past the first release
  struct Case {
    float scale;
    int minShots, maxShots;
  } cases[] = {{0, 0, 0}, {1, 4, 6}, {2, 9, 11}};  // 4 s of frames at an interval of 0.8 s
  // Scaled time sets the count: 4 s at scale 1 holds 4 / 0.8 = 5 intervals, and at scale 2 it
  // holds 8 / 0.8 = 10. Each bound allows one shot either way, since the window can open anywhere
  // within an interval. At scale 0 no interval ever ends.
  for (const Case& c : cases) {
    engine().time().SetTimeScale(c.scale);
    const size_t before = shots.shots.size();
    Seconds(4);
    const int fired = static_cast<int>(shots.shots.size() - before);
    EXPECT_GE(fired, c.minShots) << "scale " << c.scale;
    EXPECT_LE(fired, c.maxShots) << "scale " << c.scale;
  }
  engine().time().SetTimeScale(1);
}

TEST_F(TowerBehaviourTest, TheComboShotPreemptsTheIntervalAndSilenceHoldsOnlyTheSkill) {
  auto* tower = Build<HighElfTower>(0, 3, 0);
  ASSERT_NE(tower, nullptr);
  Enemy({1, 0, 0});
  // Lets the normal attack get under way, so the skill bought next has to break into a running
  // interval instead of finding the tower idle.
  Seconds(0.5);
  tower->OnUpgradeSkill(1);
  Frames(1);
  EXPECT_EQ(tower->AIState, TowerAIState::SKILL);
  EXPECT_FALSE(tower->mySkills[1].isReady);
  const size_t start = shots.shots.size();
  Seconds(1.3);  // within the 1.5 s of the first level
  EXPECT_GT(CountFrom(start, "arrow", Archer::kQuickArrow), 3);
  // Index `start` itself is left out because a plain arrow already drawn may still leave after the
  // skill begins. From the next shot on, no plain arrow may mix into the combo.
  EXPECT_EQ(CountFrom(start + 1, "arrow", 0), 0);
  Seconds(0.5);
  EXPECT_EQ(tower->AIState, TowerAIState::ATTACK);

  auto* silenced = Build<HighElfTower>(0, 3, 0, {10, 0, 0});
  Enemy({11, 0, 0});
  Frames(2);
  silenced->SetSilent(true);
  silenced->OnUpgradeSkill(1);
  const size_t before = shots.shots.size();
  Seconds(2);
  EXPECT_NE(silenced->AIState, TowerAIState::SKILL);
  // The first tower is still shooting into the same log, so the silenced tower's plain arrows are
  // told apart by their shooter. At least two of them show that silence stops the skill and not
  // the attack.
  int normal = 0;
  for (size_t i = before; i < shots.shots.size(); ++i)
    normal += shots.shots[i].id == 0 && (shots.shots[i].shooter == silenced->ArcherAt(0) ||
                                        shots.shots[i].shooter == silenced->ArcherAt(1));
  EXPECT_GE(normal, 2);
}

TEST_F(TowerBehaviourTest, ThePiercingShotDealsAShareOfTheTargetsResistanceAndPenetrationScalesTheHit) {
  auto* tower = Build<HighElfTower>(0, 3, 0);
  Archer* archer = tower->ArcherAt(0);
  Walker& enemy = Enemy({1, 0, 0});
  // The target is set by hand and the shot is called directly, with no frames run between, so the
  // last log entry is certain to be this shot.
  archer->target = &enemy;
  archer->DeadAttack();
  ASSERT_EQ(shots.Count("arrow"), 1);
  EXPECT_FLOAT_EQ(shots.shots.back().damage, 0);  // unbought and no resistance: nothing
  tower->OnUpgradeSkill(0);
  enemy.maxResistance = 50;
  archer->DeadAttack();
  auto* skill = tower->SkillOf<Skill::DamageIgnoreAmor>(0);
  // The damage is a percentage of the target's maxResistance, not of the archer's own attack. With
  // a share of 20, for example, a resistance of 50 would give 20 / 100 * 50 = 10.
  EXPECT_FLOAT_EQ(shots.shots.back().damage, skill->resistancePercent[0] / 100 * 50);
  EXPECT_EQ(shots.shots.back().id, Archer::kPiercingArrow);
  // Armour penetration before the crit roll: 0.5 against armour 100 turns 100 into 133.3, then the armour rule.
  struct Case {
    float penetrate;
    float expectedLoss;
  } cases[] = {{0, 50}, {0.5f, 100.0f * 200 / 150 * 100 / 200}};
  // Armour 100 halves a hit: 100 * 100 / 200 = 50. Penetration 0.5 first scales the hit by 200 /
  // 150 to 133.3, and the armour rule then leaves 66.7. The 200 cancels out, so this equals 100 *
  // 100 / 150, as if armour were 50.
  for (const Case& c : cases) {
    Walker& target = Enemy({5, 5, 0}, false, 1000);
    target.maxArmor = target.armor = 100;
    archer->armorPenetrate = c.penetrate;
    // With no chance of a crit the loss depends only on armour and penetration, so it can be
    // compared with an exact number.
    archer->critChance = 0;
    archer->EventAttack(100, DamageType::PHYSICS, AttackType::RANGED, archer, &target);
    EXPECT_NEAR(1000 - target.health, c.expectedLoss, 0.01) << c.penetrate;
  }
}

TEST_F(TowerBehaviourTest, SpecialShotsComeOnlyFromABoughtSlotAndByItsChance) {
  struct Case {
    int branch;
    int arrow;  // the special shot's bullet
  } cases[] = {{0, Archer::kPiercingArrow}, {1, Archer::kSleepArrow}};
  for (const Case& c : cases) {
    // Each branch gets its own spot, x = 0 and x = 20, because the tower of the first case is
    // never sold and keeps standing. The counts below also filter by target, so shots at another
    // enemy are ignored.
    auto* tower = Build<ArcherTower>(0, 3, c.branch, {20.0f * c.branch, 0, 0});
    Walker& enemy = Enemy({20.0f * c.branch + 1, 0, 0});
    size_t start = shots.shots.size();
    Seconds(20);
    int special = 0, all = 0;
    for (size_t i = start; i < shots.shots.size(); ++i) {
      if (shots.shots[i].target != &enemy) continue;
      ++all;
      special += shots.shots[i].id == c.arrow ? 1 : 0;
    }
    EXPECT_GT(all, 20);
    EXPECT_EQ(special, 0) << "unbought, branch " << c.branch;
    // A slot starts at level -1, so three purchases bring it to level 2, the highest.
    for (int i = 0; i < 3; ++i) tower->OnUpgradeSkill(0);  // the top level: 20 % and 16 %
    start = shots.shots.size();
    Seconds(60);
    special = all = 0;
    for (size_t i = start; i < shots.shots.size(); ++i) {
      if (shots.shots[i].target != &enemy) continue;
      ++all;
      special += shots.shots[i].id == c.arrow ? 1 : 0;
    }
    // The bounds are wide because the shots are rolled by chance. If 75 shots were fired, 20 %
    // would be about 15 and 16 % about 12, while the test accepts 4 to 24. Both divisions are
    // integer divisions.
    EXPECT_GT(special, all / 20) << "branch " << c.branch;
    EXPECT_LT(special, all / 3) << "branch " << c.branch;
    // Moves the enemy far from both spots so that the next case's tower cannot choose it.
    enemy.transform().SetPosition({-100, -100, 0});
  }
}

TEST_F(TowerBehaviourTest, ANightElfAuraNeverOutlivesItsTowerAndABuyReplacesIt) {
  auto* sold = Build<NightElfTower>(0, 3, 1);
  ASSERT_NE(sold, nullptr);
  sold->OnUpgradeSkill(1);
  // The aura is not placed at the moment of purchase but a little later. Selling after 0.2 s falls
  // inside that delay, and the second that follows is long enough for a leftover routine to place
  // it by mistake.
  Seconds(0.2);
  sold->OnSell();
  Seconds(1);
  EXPECT_TRUE(auras.placed.empty());

  auto* tower = Build<NightElfTower>(0, 3, 1);
  EXPECT_EQ(tower, sold);  // the pool gave the same object back
  tower->OnUpgradeSkill(1);
  Seconds(0.6);
  ASSERT_EQ(auras.placed.size(), 1u);
  auto* skill = tower->SkillOf<Skill::TrueshotAuraSkill>(1);
  EXPECT_FLOAT_EQ(auras.placed[0]->radius, tower->maxAttackRange * (1 + skill->rangePercentBonus[0] / 100));
  tower->OnUpgradeSkill(1);
  // The old aura goes at the purchase itself, with no frame in between, while its replacement
  // comes only after the delay. The list keeps destroyed auras too, so a size of 2 below counts
  // placements and not living auras.
  EXPECT_TRUE(auras.placed[0]->destroyed);
  Seconds(0.6);
  ASSERT_EQ(auras.placed.size(), 2u);
  EXPECT_EQ(auras.placed[1]->crit, skill->critChanceBonus[1]);
  tower->OnSell();
  EXPECT_TRUE(auras.placed[1]->destroyed);
}

TEST_F(TowerBehaviourTest, GolemsLetFlyersPassAndThrowAtTheGroundEnemyBehindThem) {
  auto* golem = Build<GolemTower>(3, 0, 0);
  ASSERT_NE(golem, nullptr);
  Enemy({1, 0, 0}, true);
  Seconds(1);
  // With only a flyer in range the golem must not merely hold its fire but stay out of the attack
  // state altogether.
  EXPECT_EQ(golem->AIState, TowerAIState::NONE);
  EXPECT_EQ(shots.Count("rock"), 0);
  Walker& ground = Enemy({0, 1, 0});
  Seconds(1.5);
  ASSERT_GE(shots.Count("rock"), 1);
  for (BaseUnit* t : Targets("rock")) EXPECT_EQ(t, &ground);
  EXPECT_FLOAT_EQ(shots.shots.back().extra, 0);
}

TEST_F(TowerBehaviourTest, AMagneticGolemSlamsAtOnceEvenSilencedAndItsCooldownDiesWithItsLife) {
  auto* golem = Build<MagneticGolemTower>(3, 3, 0);
  ASSERT_NE(golem, nullptr);
  Enemy({1, 0, 0});
  Seconds(0.2);  // a first throw is under way: mid-interval
  EXPECT_FALSE(golem->readyToAttack);
  golem->SetSilent(true);
  golem->OnUpgradeSkill(1);
  // One frame is enough to see that the slam does not wait for the running interval: the slot is
  // spent and the normal attack flag is down.
  Frames(1);
  EXPECT_FALSE(golem->mySkills[1].isReady);
  EXPECT_FALSE(golem->isNormalAttack);
  Seconds(1.2);
  EXPECT_EQ(shots.Count("wave"), 1);
  // Taken after the wave, so any further spike proves that normal attacks resumed once the slam
  // had ended.
  const int spikes = shots.Count("spike");
  Seconds(1.5);
  EXPECT_GT(shots.Count("spike"), spikes);  // the slam's clip re-armed the attack

  // Sold 0.1 s after the slam and built again from the pool: the old cooldown must not ready the new slam.
  golem->OnSell();
  auto* again = Build<MagneticGolemTower>(3, 3, 0, {0, 0, 0});
  ASSERT_EQ(again, golem);
  EXPECT_EQ(again->mySkills[1].level, -1);
  Enemy({0.5f, 0, 0});
  Seconds(3);
  again->OnUpgradeSkill(1);
  Frames(2);
  ASSERT_FALSE(again->mySkills[1].isReady);
  // The wave leaves some time after the cast. Two frames into the new slam the slot is already
  // spent, but the log still holds only the wave from the tower's earlier life.
  EXPECT_EQ(shots.Count("wave"), 1);
  // Counted from the first cast, the sale comes at about 2.7 s, the second cast at 5.7 s and this
  // wait ends at 18.7 s. The first cooldown would be over at 16 s, the second only at about 21.7
  // s, so a ready slot here could come only from the earlier life.
  Seconds(13);  // the first slam's 16 s cooldown would have ended here
  EXPECT_FALSE(again->mySkills[1].isReady);
  EXPECT_EQ(shots.Count("wave"), 2);
  Seconds(4);  // its own cooldown is over: it slams again
  EXPECT_EQ(shots.Count("wave"), 3);
}

class TreeGolemTest : public TowerBehaviourTest {
 protected:
  // The slow effect is registered as a template built in code. Its id must equal kSlowEffect, the
  // same constant that forms its path, so that the effect can be found by either.
  TreeGolemTest() {
    engine().CreateObject("EffectSpawner").AddComponent<EffectSpawner>();
    engine().templates().Register(PrefabPathUtils::Effect(TreeMinion::kSlowEffect),
                                  [](engine::Engine&, engine::GameObject& root) {
                                    root.AddComponent<SlowEffect>().id = TreeMinion::kSlowEffect;
                                  });
  }
  // Builds the tower by hand instead of through Build because the rally point has to be chosen.
  // defaultPos is set before InitTower, so it is in place whenever the tower first reads it.
  TreeGolemTower* BuildTree(engine::Vec3 rally) {
    BaseTower* t = pool->GetTower(3, 3, 1);
    Gameplay::TowerPointController& p = Point({0, 0, 0});
    p.defaultPos = rally;
    t->InitTower(p);
    p.myTower = t;
    return dynamic_cast<TreeGolemTower*>(t);
  }
};

TEST_F(TreeGolemTest, MinionsWaitNearTheRallyPointThenChaseExplodeAndSlowAllInSight) {
  TreeGolemTower* tree = BuildTree({2, 0, 0});
  ASSERT_NE(tree, nullptr);
  tree->OnUpgradeSkill(0);
  Seconds(0.6);  // the seed leaves half way through the throw
  ASSERT_EQ(tree->activeMinion.size(), 1u);
  TreeMinion* minion = tree->activeMinion[0];
  Seconds(0.3);
  EXPECT_EQ(minion->myAIState(), TreeMinion::AIState::RALLY);
  // While the minion walks to its rally spot its sight sits on the blind layer, so enemies on the
  // way cannot draw it off. It moves to the seeing layer once the minion is idle.
  EXPECT_EQ(minion->mySight->gameObject().layer(), TreeMinion::kBlindLayer);
  Seconds(3);
  ASSERT_EQ(minion->myAIState(), TreeMinion::AIState::IDLE);
  const engine::Vec3 spot = minion->Position();
  // The minion stops somewhere within 0.5 of the rally point on each axis, not exactly on it, so
  // the enemies below are placed relative to the spot it really took. The extra 1e-4 absorbs float
  // rounding.
  EXPECT_LE(std::fabs(spot.x - 2), 0.5f + 1e-4f);
  EXPECT_LE(std::fabs(spot.y), 0.5f + 1e-4f);
  EXPECT_FLOAT_EQ(spot.z, spot.y / 10);
  EXPECT_EQ(minion->mySight->gameObject().layer(), TreeMinion::kSeeingLayer);

  Walker& a = Enemy(spot + engine::Vec3{0.4f, 0, 0});
  Walker& b = Enemy(spot + engine::Vec3{-0.4f, 0.2f, 0}, false, 10);  // dies in the blast
  Walker& c = Enemy(spot + engine::Vec3{0, -0.4f, 0});
  Enemy(spot + engine::Vec3{0, 0.3f, 0}, true);  // never chased nor hit
  Seconds(2);
  EXPECT_FALSE(minion->gameObject().activeSelf());
  EXPECT_EQ(tree->inactiveMinion.size(), 1u);
  auto* seed = tree->SkillOf<Skill::SeedThrowSkill>(0);
  for (Walker* w : {&a, &c}) EXPECT_FLOAT_EQ(w->maxHealth - w->health, seed->damage[0]);
  EXPECT_TRUE(b.isDead);
  // The enemy killed by the blast carries the slow effect as well, so the effect is given to
  // everyone hit and not only to survivors.
  for (Walker* w : {&a, &b, &c}) EXPECT_EQ(w->myEffects.size(), 1u);
}

TEST_F(TreeGolemTest, ARallyEndsAChaseAndASaleDeactivatesEveryMinion) {
  TreeGolemTower* tree = BuildTree({2, 0, 0});
  tree->OnUpgradeSkill(0);
  Seconds(4);
  ASSERT_EQ(tree->activeMinion.size(), 1u);
  TreeMinion* minion = tree->activeMinion[0];
  ASSERT_EQ(minion->myAIState(), TreeMinion::AIState::IDLE);
  // Placed 0.7 away: near enough to be seen, yet too far for the minion to reach and explode
  // within the two frames before the state is checked.
  Enemy(minion->Position() + engine::Vec3{0.7f, 0, 0}, false);
  Frames(2);
  ASSERT_EQ(minion->myAIState(), TreeMinion::AIState::CHASE);
  tree->HandleOnRallyDone({-2, 1, 0}, false);  // a tap off the ground changes nothing
  EXPECT_EQ(minion->myAIState(), TreeMinion::AIState::CHASE);
  tree->HandleOnRallyDone({-2, 1, 0}, true);
  EXPECT_EQ(minion->myAIState(), TreeMinion::AIState::RALLY);
  // The target has to be dropped together with the state, or the minion would still hold the enemy
  // it was told to leave.
  EXPECT_EQ(minion->target, nullptr);
  Seconds(6);
  EXPECT_EQ(minion->myAIState(), TreeMinion::AIState::IDLE);
  EXPECT_LE(std::fabs(minion->Position().x + 2), 0.5f + 1e-4f);
  tree->OnSell();
  EXPECT_FALSE(minion->gameObject().activeSelf());
  EXPECT_TRUE(tree->activeMinion.empty());
}

TEST_F(TowerBehaviourTest, AMageKeepsItsFirstTargetAndFollowsItsTowersStun) {
  auto* tower = Build<MageTower>(2, 0, 0);
  ASSERT_NE(tower, nullptr);
  Mage* mage = tower->myMage.Get();
  ASSERT_NE(mage, nullptr);
  EXPECT_FLOAT_EQ(mage->maxAttackRange, tower->maxAttackRange);
  Walker& first = Enemy({1, 0, 0}, true);  // flyers too
  Frames(2);
  Enemy({0, 1, 0});
  Seconds(3);
  ASSERT_GE(shots.Count("ball"), 2);
  // The mage keeps the flyer it saw first even with a ground enemy in range, unlike golems, which
  // ignore flyers.
  for (BaseUnit* t : Targets("ball")) EXPECT_EQ(t, &first);
  tower->SetStun(true);
  EXPECT_TRUE(mage->isStun());
  const size_t before = shots.shots.size();
  Seconds(3);
  EXPECT_LE(shots.shots.size(), before + 1);  // at most the ball already under way
  tower->SetStun(false);
  Seconds(2);
  // One ball beyond the bookmark may date from before the stun, so only a second one proves that
  // the mage fires again.
  EXPECT_GT(shots.shots.size(), before + 1);
}

TEST_F(TowerBehaviourTest, AMagesPoseAndItsResistancePenetration) {
  struct Case {
    float angle;
    bool left, down;
  } cases[] = {{90, false, false}, {-90, true, true}, {180, true, false}, {45, false, false}, {-45, false, true}};
  // The cases fix the edges as well as the quadrants: straight up (90) counts as right, straight
  // down (-90) as left, and exactly left (180) as not down.
  for (const Case& c : cases) {
    bool left = false, down = false;
    Mage::Pose(c.angle, left, down);
    EXPECT_EQ(left, c.left) << c.angle;
    EXPECT_EQ(down, c.down) << c.angle;
  }
  auto* tower = Build<MageTower>(2, 0, 0);
  Mage* mage = tower->myMage.Get();
  Walker& target = Enemy({5, 5, 0}, false, 1000);
  target.maxResistance = target.resistance = 100;
  mage->resistPenetrate = 0.25f;
  mage->critChance = 0;
  mage->EventAttack(100, DamageType::MAGIC, AttackType::RANGED, mage, &target);
  // Penetration 0.25 leaves 75 of the 100 resistance, so the hit of 100 becomes 100 * 100 / 175,
  // about 57.1. It is the same rule as for armour penetration.
  EXPECT_NEAR(1000 - target.health, 100.0f * 100 / 175, 0.01);
}

TEST_F(TowerBehaviourTest, TheFireMastersMageTurnsToABossAndCastsItsSkillsInOrder) {
  auto* temple = Build<FireMasterTemple>(2, 3, 0);
  ASSERT_NE(temple, nullptr);
  auto* doctor = dynamic_cast<DrStrange*>(temple->myMage.Get());
  ASSERT_NE(doctor, nullptr);
  Walker& plain = Enemy({1, 0, 0});
  Frames(2);
  Walker& boss = Enemy({0, 1, 0});
  boss.myType = {UnitType::BOSS};
  Frames(2);
  // A boss takes over from a plain enemy already targeted, but the second boss added below must
  // not take over from the first.
  EXPECT_EQ(doctor->target, &boss);
  Walker& boss2 = Enemy({-1, 0, 0});
  boss2.myType = {UnitType::BOSS};
  Frames(2);
  EXPECT_EQ(doctor->target, &boss);
  (void)plain;
  temple->OnUpgradeSkill(0);
  temple->OnUpgradeSkill(1);
  // The purchase is made on the temple while the mage does the casting, so the levels have to show
  // up in the mage's own slots.
  EXPECT_EQ(doctor->mySkills[0].level, 0);
  EXPECT_EQ(doctor->mySkills[1].level, 0);
  Seconds(2);
  EXPECT_EQ(shots.Count("bigfireball"), 1);
  EXPECT_FALSE(doctor->mySkills[0].isReady);
  Seconds(2);
  EXPECT_FALSE(doctor->mySkills[1].isReady);  // the silence followed, at the boss
  EXPECT_GE(shots.Count("fireball"), 1);       // and the plain attack came back after each clip
  // Sold and built again: both skills unlearnt.
  temple->OnSell();
  auto* again = Build<FireMasterTemple>(2, 3, 0);
  auto* doctor2 = dynamic_cast<DrStrange*>(again->myMage.Get());
  EXPECT_EQ(doctor2->mySkills[0].level, -1);
  EXPECT_EQ(doctor2->mySkills[1].level, -1);
  // The slot was spent in the earlier life, so it must come back ready as well as unlearnt;
  // otherwise the next purchase would wait for a cooldown it never started.
  EXPECT_TRUE(doctor2->mySkills[0].isReady);
}

TEST_F(TowerBehaviourTest, AFireMasterTakenAgainFromThePoolWaitsItsOwnCooldownNotItsEarlierLifes) {
  auto* temple = Build<FireMasterTemple>(2, 3, 0);
  ASSERT_NE(temple, nullptr);
  auto* doctor = dynamic_cast<DrStrange*>(temple->myMage.Get());
  ASSERT_NE(doctor, nullptr);
  Enemy({1, 0, 0});
  // The moment the big fire ball is cast: its slot stops being ready.
  auto cast = [&] {
    // The slot is checked before each frame is run, so a cast that has already happened is
    // reported without delay. After 500 frames without a cast the result is -1, which the caller's
    // assertion catches.
    for (int i = 0; i < 500; ++i, Frames(1))
      if (!doctor->mySkills[0].isReady) return engine().time().time();
    return -1.0;
  };
  temple->OnUpgradeSkill(0);
  const double first = cast();
  ASSERT_GE(first, 0);
  const float cooldown = doctor->mySkills[0].Cooldown();
  // The sale, the rebuild and the second purchase take about 2 s. A cooldown above 3 s guarantees
  // that the first one is still running by then, which is the situation under test.
  ASSERT_GT(cooldown, 3);
  Seconds(1);
  temple->OnSell();
  ASSERT_EQ(Build<FireMasterTemple>(2, 3, 0), temple);
  Seconds(1);
  temple->OnUpgradeSkill(0);
  const double second = cast();
  ASSERT_GT(second, first);
  // Waits to a moment counted from the first cast. With a cooldown of 10, casts at 1 and 3 s would
  // put this check at 11.2 s, when the first cooldown is over and the second still runs until 13
  // s.
  Seconds(first + cooldown + 0.2 - engine().time().time());  // the earlier cast's cooldown is over
  EXPECT_FALSE(doctor->mySkills[0].isReady);
  EXPECT_EQ(shots.Count("bigfireball"), 2);
  // Two seconds past the second cooldown leave time for the third ball to leave, and since the
  // cooldown is above 3 s a fourth cast cannot fall into that time.
  Seconds(second + cooldown + 2 - engine().time().time());  // its own is over: it casts again
  EXPECT_EQ(shots.Count("bigfireball"), 3);
}

TEST_F(TowerBehaviourTest, AnUpgradeParksTheOldTowerUnderItsLevelAndTheNewOneStartsUnlearnt) {
  auto* tower = Build<ArcherTower>(0, 2, 0);
  Gameplay::TowerPointController* point = tower->myPoint;
  tower->OnUpgrade(1);
  auto* night = dynamic_cast<NightElfTower*>(point->myTower);
  ASSERT_NE(night, nullptr);
  EXPECT_EQ(night->myPoint, point);
  EXPECT_FALSE(tower->gameObject().activeSelf());
  // The pool files a tower by type, level and branch, so the replaced one must be found under the
  // level it had and not under that of its successor.
  EXPECT_EQ(pool->Parked(0, 2, 0), 1u);
  night->OnUpgradeSkill(0);
  night->OnUpgradeSkill(0);
  night->OnUpgradeSkill(0);
  night->OnUpgradeSkill(0);  // past the top: refused, stays at 2
  EXPECT_EQ(night->mySkills[0].level, 2);
  EXPECT_EQ(Logged("cannot rise"), 1);
  night->OnSell();
  BaseTower* reused = Build(0, 3, 1);
  EXPECT_EQ(reused, night);
  EXPECT_EQ(reused->mySkills[0].level, -1);
  EXPECT_EQ(Build(0, 2, 0), tower);
}

}  // namespace
}  // namespace towers_test

namespace towers_test {
namespace {

// The shots through the real bullet pool: an archer's arrows fly and hurt.
class TowerBulletTest : public TowerBehaviourTest {
 protected:
  // The arrow template is assembled in code and needs its rigidbody linked by hand. The recording
  // hook is cleared before the real shots are installed, so that bullets fly instead of only being
  // logged.
  TowerBulletTest() {
    BattleBullets::RegisterComponents(engine());
    engine().Service<engine::PhysicsWorld>().SetGravity({0, -9.81f});
    engine().CreateObject("BulletSpawner").AddComponent<BulletSpawner>();
    engine().templates().Register(PrefabPathUtils::Bullet(0), [](engine::Engine&, engine::GameObject& root) {
      auto& body = root.AddComponent<engine::Rigidbody2D>();
      root.AddComponent<engine::CircleCollider2D>(0.1f);
      auto& arrow = root.AddComponent<Bullet::Arrow>();
      arrow.id = 0;
      arrow.myRigidbody = &body;
    });
    TowerHooks::shots = nullptr;
    TowerBulletShots::Install();
  }
  ~TowerBulletTest() override { TowerBulletShots::Uninstall(); }
  Map::WayPoint lane;
  // A deque, since adding a lane at its end leaves references to the earlier ones valid, where a
  // vector could move them while enemies set up on them still exist.
  std::deque<Map::WayPoint> lanes_;
  // Empty by default, so shots fly. A test that needs exact positions fills it to record them
  // instead.
  std::optional<RecordingShots> shots_;
};

TEST_F(TowerBulletTest, AnArchersArrowsFromTheBulletPoolHurtTheTarget) {
  Build<ArcherTower>(0, 0, 0);
  engine::GameObject& o = engine().CreateObject("enemy");
  auto& enemy = o.AddComponent<BaseEnemy>();
  enemy.maxHealth = 1000;
  lane.AddPoint(1.5f, 0, 0);
  lane.AddPoint(-50, 0, 0);
  enemy.Init(lane);
  o.AddComponent<engine::CircleCollider2D>(0.25f);
  engine::GameObject& body = engine().CreateObject("body", &o);
  // The body is a child object with its own collider on its own layer, and UnitBody leads from it
  // back to the enemy that loses the health.
  body.SetLayer(16);
  body.AddComponent<UnitBody>().myUnit = &enemy;
  body.AddComponent<engine::CircleCollider2D>(0.3f);
  Seconds(3);
  EXPECT_LT(enemy.health, enemy.maxHealth);
}

TEST_F(TowerBulletTest, AMagneticGolemsSpikesFromTheBulletPoolHurtTheTarget) {
  Build<MagneticGolemTower>(3, 3, 0);
  engine::GameObject& o = engine().CreateObject("enemy");
  o.SetLayer(8);
  o.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
  auto& enemy = o.AddComponent<BaseEnemy>();
  enemy.maxHealth = 1e6f;
  lane.AddPoint(1.0f, 0, 0);
  lane.AddPoint(-50, 0, 0);
  enemy.Init(lane);
  o.AddComponent<engine::CircleCollider2D>(0.25f);
  Seconds(4);
  EXPECT_LT(enemy.health, enemy.maxHealth);
}

}  // namespace
}  // namespace towers_test

namespace towers_test {
namespace {

TEST_F(TowerBulletTest, ASpikeRisesUnderAMiddleLaneTargetAndBesideASideLaneOne) {
  shots_.emplace();  // recorded, not flown
  auto* golem = Build<MagneticGolemTower>(3, 3, 0);
  struct Case {
    Map::WayPoint::LANE lane;
    engine::Vec3 offset;
  } cases[] = {{Map::WayPoint::LANE::MID, {0, 0, 0}},
               {Map::WayPoint::LANE::RIGHT, {0, -0.48f, -0.048f}},
               {Map::WayPoint::LANE::LEFT, {0, 0.48f, 0.048f}}};
  // The enemy walks towards negative x, so the spike for a RIGHT lane rises 0.48 to the walker's
  // left and the one for a LEFT lane 0.48 to its right. The z offset is a tenth of the y offset.
  for (const Case& c : cases) {
    Map::WayPoint& path = lanes_.emplace_back(c.lane);
    path.AddPoint(1, 0.5f, 0.05f);
    path.AddPoint(-50, 0.5f, 0.05f);  // walking left
    auto& enemy = engine().CreateObject("enemy").AddComponent<BaseEnemy>();
    enemy.maxHealth = 100;
    enemy.Init(path);
    // Target and attack are set off by hand with no frames run, so the enemy has not moved and the
    // offset can be compared exactly.
    golem->tempTarget = &enemy;
    golem->Attack();
    ASSERT_FALSE(shots_->shots.empty());
    const engine::Vec3 at = shots_->shots.back().at, p = enemy.Position();
    EXPECT_NEAR(at.x - p.x, c.offset.x, 1e-4) << static_cast<int>(c.lane);
    EXPECT_NEAR(at.y - p.y, c.offset.y, 1e-4) << static_cast<int>(c.lane);
    EXPECT_NEAR(at.z - p.z, c.offset.z, 1e-4) << static_cast<int>(c.lane);
  }
  golem->attackRange = golem->maxAttackRange * 1.2f;
  golem->GroundSlam();
  // The wave's extra value is attackRange over maxAttackRange, here 1.2, so a larger range also
  // enlarges the wave.
  EXPECT_NEAR(shots_->shots.back().extra, 1.2f, 1e-5);
}

TEST_F(TowerBehaviourTest, AWatchTowerShootsFromTheSideOfItsTargetAndATapOpensNothing) {
  engine::GameObject* tmpl = engine().templates().Load("Towers/watch_tower");
  ASSERT_NE(tmpl, nullptr);
  // This tower is instantiated straight from its template, without pool, build point or InitTower,
  // and must still find targets and shoot.
  auto* watch = engine().Instantiate(*tmpl).GetComponent<WatchTower>();
  ASSERT_NE(watch, nullptr);
  Walker& right = Enemy({1, 0, 0});
  Seconds(0.5);
  ASSERT_EQ(shots.Count("arrow"), 1);
  EXPECT_EQ(watch->dir, 1);
  EXPECT_EQ(shots.shots[0].target, &right);
  right.transform().SetPosition({30, 0, 0});
  Enemy({-1, 0, 0});
  Seconds(1.5);
  EXPECT_EQ(watch->dir, 0);
  // The arrow has to start left of the tower's centre too, so the direction moves the point of
  // fire and is not just a flag.
  EXPECT_LT(shots.shots.back().at.x, watch->Position().x);
  watch->SelectUnit();
  EXPECT_TRUE(watch->Unsellable());
}

TEST_F(TreeGolemTest, ASilencedTreeGolemThrowsNoSeedsButStillThrowsRocks) {
  TreeGolemTower* tree = BuildTree({2, 0, 0});
  tree->SetSilent(true);
  tree->OnUpgradeSkill(0);
  Enemy({1, 0, 0});
  Seconds(3);
  EXPECT_TRUE(tree->activeMinion.empty());
  EXPECT_GE(shots.Count("rock"), 1);
  tree->SetSilent(false);
  Seconds(1);
  // The purchase made under silence is kept: once silence is lifted the seed is thrown without
  // buying again.
  EXPECT_EQ(tree->activeMinion.size(), 1u);
}

TEST_F(TowerBehaviourTest, ASlotIsReadyToCastOnlyWhenActiveBoughtAndReady) {
  BaseTower* high = pool->Template(0, 3, 0);
  // The fields are the skill, whether it is ready, and its level. This slot is ready and at level
  // 2, so being passive is all that can hold it back; the active one starts at -1, unbought, and
  // level 0 is the first bought level.
  Skill::Skills passive{high->SkillAt(0), true, 2};  // the piercing shot is passive
  Skill::Skills active{high->SkillAt(1), true, -1};
  EXPECT_FALSE(passive.IsReadyToCast());
  EXPECT_FALSE(active.IsReadyToCast());
  active.level = 0;
  EXPECT_TRUE(active.IsReadyToCast());
  active.isReady = false;
  EXPECT_FALSE(active.IsReadyToCast());
}

}  // namespace
}  // namespace towers_test
