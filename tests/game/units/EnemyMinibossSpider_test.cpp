// The Broodmother on its shipped template and clips: its frame decisions,
// the walk stopped by the eggs, the web, the egg timeline and landing
// segments, the hatchlings, the poison, and the victory its eggs hold.
#include <string>
#include <vector>

#include "PooledEnemyFixture.h"
#include "engine/anim/Animator.h"
#include "game/battle/flow/GameController.h"
#include "game/units/enemies/EnemyMinibossSpider.h"
#include "game/units/enemies/MeleeEnemies.h"

namespace {

using Unit::EnemyMinibossSpider;
using AI = BaseEnemy::AI_STATE;
using Silk = Skill::EnemyMinibossSpiderSkill0;
using Eggs = Skill::EnemyMinibossSpiderSkill1;

// The web carries this time in its damage argument, so the default of 2.5 is what the web test
// expects to find on the shot.
LocalData::SkillData SilkRow(float cooldown = 9, float time = 2.5f) {
  LocalData::SkillData row;
  row.cooldown = cooldown;
  row.time = time;
  return row;
}

// For this skill value is the number of eggs and ratio the chance in a hundred that a hit poisons.
// The default of 0 keeps poison out of the tests that do not ask for it. Time and value_per_time
// are the 3 and 15 that the poison test also passes by hand.
LocalData::SkillData EggRow(float cooldown = 15, float value = 3, float ratio = 0) {
  LocalData::SkillData row;
  row.cooldown = cooldown;
  row.value = value;
  row.ratio = ratio;
  row.time = 3;
  row.value_per_time = 15;
  return row;
}

class EnemyMinibossSpiderTest : public PooledEnemyFixture {
 protected:
  EnemyMinibossSpiderTest() {
    Template<PoisonEffect>(21, DynamicEffect::EFFECT_TYPE::DOT, 0, true);
    Template<TestEffect>(104, DynamicEffect::EFFECT_TYPE::NONE, 0, true, 2);
    Template<TestEffect>(105, DynamicEffect::EFFECT_TYPE::NONE, 0, true, 1);
    // Collects the enemies announced through the event. Taking the spider itself from the pool
    // adds nothing here, so the tests can read the size of the list as the number of hatchlings.
    EventManager::NewEnemySpawned.Add(
        Delegate<BaseEnemy*>(this, MethodId::Named("spawned"), [this](BaseEnemy* e) { spawned.push_back(e); }));
  }
  // Rows go to the skills by position: the web is skill 0 and the eggs skill 1, matching SilkOf
  // and EggsOf. Setting the rows also starts the wait for the first eggs, so a long egg cooldown
  // keeps the spider from casting them by itself during a test.
  EnemyMinibossSpider& Spider(float increase = 0, LocalData::SkillData eggs = EggRow(),
                              const Map::WayPoint* on = nullptr) {
    auto* s = dynamic_cast<EnemyMinibossSpider*>(spawner->GetEnemy(21, increase, 0));
    EXPECT_NE(s, nullptr);
    s->SetSkillData(std::vector<LocalData::SkillData>{SilkRow(), eggs});
    s->Init(on ? *on : lane);
    return *s;
  }
  static Silk& SilkOf(EnemyMinibossSpider& s) { return *dynamic_cast<Silk*>(s.skills.at(0)); }
  static Eggs& EggsOf(EnemyMinibossSpider& s) { return *dynamic_cast<Eggs*>(s.skills.at(1)); }
  static bool Set(const BaseEnemy& e, const char* trigger) { return e.myAnim->IsTriggerSet(engine::AnimatorHash(trigger)); }
  // Wipes what earlier frames asked of the animator, so a trigger found afterwards stems from the
  // decision under test.
  static void ClearTriggers(BaseEnemy& e) {
    for (const char* t : {"idle", "move", "attack", "skill0", "skill1"}) e.myAnim->ResetTrigger(t);
  }
  // Puts the spider standing at x on the test lane, between points `current` and current + 1.
  static void Stand(EnemyMinibossSpider& s, float x, int current) {
    s.transform().SetPosition({x, 0, 0});
    s.currentPoint = current;
    s.nextPoint = current + 1;
  }

  std::vector<BaseEnemy*> spawned;
};

TEST_F(EnemyMinibossSpiderTest, ItsFrameCastsTheFirstReadySkillElseBitesOrWalksOn) {
  struct Case {
    const char* name;
    bool canAttack, silkReady, eggsReady, silenced, stunned, anim, ready, hasTarget;
    const char* trigger;  // the one trigger set, or null
    AI after;
    bool interval;  // the attack interval started
  };
  // The first six cases get as far as a decision, and each starts the attack interval, even the
  // one that finds nothing to do and walks on. In the last four something blocks the decision, so
  // the state, the triggers and the interval stay as they were.
  const Case cases[] = {
      {"the web comes before the eggs", true, true, true, false, false, false, true, true, "skill0", AI::ATTACK,
       true},
      {"the eggs while it fights", true, false, true, false, false, false, true, true, "skill1", AI::ATTACK, true},
      {"the eggs with nobody to fight", true, false, true, false, false, false, true, false, "skill1", AI::ATTACK,
       true},
      {"no skill: the bite", true, false, false, false, false, false, true, true, "attack", AI::ATTACK, true},
      {"silenced: the bite", true, true, true, true, false, false, true, true, "attack", AI::ATTACK, true},
      {"no skill, nobody: it walks on", true, false, false, false, false, false, true, false, nullptr, AI::MOVE,
       true},
      {"in a special animation", true, true, true, false, false, true, true, true, nullptr, AI::ATTACK, false},
      {"stunned", true, true, true, false, true, false, true, true, nullptr, AI::ATTACK, false},
      {"between attacks", true, true, true, false, false, false, false, true, nullptr, AI::ATTACK, false},
      {"not yet met", false, true, true, false, false, false, true, true, nullptr, AI::ATTACK, false},
  };
  // Stands far off the lane so that no spider meets it by walking. It takes part only where a case
  // assigns it as the target.
  LaneSoldier& soldier = Soldier({30, 30, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyMinibossSpider& s = Spider();
    // Lets the first frame after set-up pass, so that nothing it does can overwrite the state
    // forced below.
    Advance(0.1f);
    s.AIState = AI::ATTACK;
    s.canAttack = c.canAttack;
    SilkOf(s).isReady = c.silkReady;
    EggsOf(s).isReady = c.eggsReady;
    s.SetSilent(c.silenced);
    s.SetStun(c.stunned);
    s.isAnim = c.anim;
    s.target = c.hasTarget ? &soldier : nullptr;
    s.readyToAttack = c.ready;
    ClearTriggers(s);
    // Runs exactly one decision by hand, with no time passing, so its outcome cannot be mixed with
    // that of a later frame.
    s.UpdateManually();
    for (const char* t : {"attack", "skill0", "skill1"})
      EXPECT_EQ(Set(s, t), c.trigger && std::string(c.trigger) == t) << t;
    EXPECT_EQ(s.AIState, c.after);
    // In the case between attacks the flag is false from the start. The second half of the
    // condition keeps that from being taken for an interval begun by this decision.
    EXPECT_EQ(!s.readyToAttack && c.ready, c.interval);
    s.SetStun(false);
    // Switched off, the spider takes no part in the frames of the following cases.
    s.gameObject().SetActive(false);
  }
}

TEST_F(EnemyMinibossSpiderTest, TheFirstEggsComeOneCooldownAfterSetUpAndStopTheWalk) {
  // Two eggs with a cooldown of 3 s. At 2.9 s the spider still walks and at 3.1 s it has stopped;
  // the throws follow about 0.5 and 0.7 s after the cast, so the next second holds both.
  EnemyMinibossSpider& s = Spider(0, EggRow(3, 2));
  EXPECT_FALSE(EggsOf(s).isReady) << "never at once";
  EXPECT_FALSE(SilkOf(s).CheckCondition()) << "the web needs a fight";
  Advance(2.9f);
  EXPECT_EQ(s.AIState, AI::MOVE);
  EXPECT_EQ(recorder.Count(Shot::Egg), 0u);
  Advance(0.2f);
  EXPECT_EQ(s.AIState, AI::ATTACK) << "the eggs became ready at 3 s";
  const float stopped = s.Position().x;
  Advance(1);
  EXPECT_EQ(recorder.Count(Shot::Egg), 2u);
  EXPECT_FALSE(EggsOf(s).isReady);
  Advance(2);
  EXPECT_EQ(s.AIState, AI::MOVE) << "with nobody near, it walks on";
  EXPECT_GT(s.Position().x, stopped + 0.2f);
}

TEST_F(EnemyMinibossSpiderTest, SilencedItWalksOnPastReadyEggsAndStopsForThemOnceItMayCast) {
  // The eggs are ready after 1 s, inside the silence. Readiness alone must not stop the walk, or a
  // silenced spider would stand still with nothing it may cast.
  EnemyMinibossSpider& s = Spider(0, EggRow(1, 2));
  s.SetSilent(true);
  Advance(1.2f);
  ASSERT_TRUE(EggsOf(s).isReady);
  const float x = s.Position().x;
  Advance(1);
  EXPECT_EQ(s.AIState, AI::MOVE);
  EXPECT_GT(s.Position().x, x + 0.5f) << "it kept walking";
  EXPECT_EQ(recorder.Count(Shot::Egg), 0u);
  s.SetSilent(false);
  Advance(0.2f);
  EXPECT_EQ(s.AIState, AI::ATTACK);
  Advance(1);
  EXPECT_EQ(recorder.Count(Shot::Egg), 2u);
}

TEST_F(EnemyMinibossSpiderTest, EggsLeaveHalfASecondAfterTheCastAFifthApartAndFlyHalfASecond) {
  EnemyMinibossSpider& s = Spider(0, EggRow(30, 3));
  Advance(0.1f);
  Stand(s, 5, 2);
  // Cast by hand at a known moment. The 30 s cooldown keeps the spider's own eggs out of the 1.2 s
  // watched here.
  EggsOf(s).PlaySkill();
  std::vector<int> thrownAt;  // tenths of a second after the cast
  for (int tenth = 1; tenth <= 12; ++tenth) {
    // Comparing the count before and after each tenth gives every throw the number of the step in
    // which it happened.
    const size_t before = recorder.Count(Shot::Egg);
    Advance(0.1f);
    for (size_t n = before; n < recorder.Count(Shot::Egg); ++n) thrownAt.push_back(tenth);
  }
  // Thrown at 0.5, 0.7 and 0.9 s: seen at the end of the frame holding that moment.
  EXPECT_EQ(thrownAt, (std::vector<int>{5, 7, 9}));
  for (const auto& shot : recorder.shots) {
    if (shot.kind != Shot::Egg) continue;
    EXPECT_EQ(shot.bulletId, 50);
    EXPECT_FLOAT_EQ(shot.timeFly, 0.5f);
  }
  // The flight time of the first egg is already over, yet all three are pending: an egg counts
  // until it has landed and hatched, and the recorder lands one only when a test calls Land.
  EXPECT_EQ(EggsOf(s).EggsPending(), 3u);
}

TEST_F(EnemyMinibossSpiderTest, EggsLandOnTheLatestSegmentStartingFarEnoughBehindIt) {
  // Test lane: 0, 2, 4, ..., 14; a short one with points half a unit apart.
  LaneHolder shortLane;
  for (int i = 0; i <= 8; ++i) shortLane.lane.AddPoint(0.5f * static_cast<float>(i), 0, 0);
  struct Case {
    const char* name;
    bool onShort;
    float x;
    int current;
    int segment;
  };
  // Distances are measured from the spider back to the start of a segment. At x = 7 its own start
  // is 1 away, too near, and the one before is 3 away, so segment 2 is taken. At 8.1 the starts
  // lie 0.1 and 2.1 away, which gives segment 3. On the short lane even the first point is only
  // 1.6 away, so its own is kept. In the second case segment 1 stays although the lane's start is
  // 3 behind.
  const Case cases[] = {
      {"at the lane's start", false, 1, 0, 0},
      {"on the second segment", false, 3, 1, 1},
      {"its own start too near: the one before", false, 7, 3, 2},
      {"its own start just too near", false, 8.1f, 4, 3},
      {"its own start far enough", false, 10.5f, 4, 4},
      {"none far enough: its own", true, 1.6f, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyMinibossSpider& s = Spider(0, EggRow(30, 1), c.onShort ? &shortLane.lane : nullptr);
    const Map::WayPoint& on = c.onShort ? shortLane.lane : lane;
    Advance(0.1f);
    s.transform().SetPosition({c.x, 0, 0});
    s.currentPoint = c.current;
    s.nextPoint = c.current + 1;
    // Emptied for each case, so that index 0 is the single egg this spider throws.
    recorder.eggs.clear();
    EggsOf(s).PlaySkill();
    EXPECT_EQ(EggsOf(s).currentPoint, c.segment);
    Advance(0.6f);
    ASSERT_EQ(recorder.eggs.size(), 1u);
    // At the spider's share of its own segment, give or take 0.3 of the landing one.
    const float from = on.points[static_cast<size_t>(c.current)].x;
    const float share = (c.x - from) / (on.points[static_cast<size_t>(c.current) + 1].x - from);
    const float start = on.points[static_cast<size_t>(c.segment)].x;
    const float length = on.points[static_cast<size_t>(c.segment) + 1].x - start;
    // For x = 7 on the segment from 6 to 8 the share is 0.5. Segment 2 runs from 4 to 6, so the
    // landing is expected at 5, give or take 0.3 of its length, 0.6.
    EXPECT_NEAR(recorder.eggs[0].landing.x, start + share * length, 0.3f * length + 1e-4f);
    EXPECT_FLOAT_EQ(recorder.eggs[0].landing.y, 0);
    s.gameObject().SetActive(false);
  }
}

TEST_F(EnemyMinibossSpiderTest, EggsStartFromAnyOffsetButTheLastMirroredWithTheSpider) {
  EnemyMinibossSpider& s = Spider();
  Advance(0.1f);
  s.transform().SetPosition({4, 0, 0});
  s.SetFacing({-1, 0, 0});  // unmirrored: it faces left
  auto& eggs = EggsOf(s);
  // The spider is at x = 4. Unmirrored, the first two offsets give 3 and 5; mirrored, their x
  // changes sign and gives 5 and 3, while y stays. The last entry would put an egg at height 5 and
  // must not turn up.
  eggs.points = {{-1, 1, 0}, {1, 2, 0}, {5, 5, 0}};
  std::vector<bool> seen(2, false);
  // Each of the two offsets is as good as certain to appear in 200 draws, so a missing one means
  // that it is never chosen.
  for (int i = 0; i < 200; ++i) {
    const engine::Vec3 p = eggs.GetRandomPoint();
    ASSERT_TRUE(p == (engine::Vec3{3, 1, 0}) || p == (engine::Vec3{5, 2, 0})) << p.x << " " << p.y;
    seen[p.x < 4 ? 0 : 1] = true;
  }
  EXPECT_EQ(seen, (std::vector<bool>{true, true}));
  s.SetFacing({1, 0, 0});  // mirrored: it faces right
  for (int i = 0; i < 20; ++i) {
    const engine::Vec3 p = eggs.GetRandomPoint();
    EXPECT_TRUE(p == (engine::Vec3{5, 1, 0}) || p == (engine::Vec3{3, 2, 0})) << p.x << " " << p.y;
  }
  // Leaving out the last entry would leave nothing to draw from here, so a lone entry has to be
  // used. The spider is still mirrored, hence 4 - 0.5 = 3.5.
  eggs.points = {{0.5f, 1, 0}};
  EXPECT_EQ(eggs.GetRandomPoint(), (engine::Vec3{3.5f, 1, 0})) << "a single entry is used";
}

TEST_F(EnemyMinibossSpiderTest, HatchlingsTakeItsIncreaseGateAndSegmentStandStillAndAreAnnounced) {
  EnemyMinibossSpider& s = Spider(0.5f, EggRow(30, 2));
  s.SetGate(2);
  Advance(0.1f);
  // Point 4 starts at x = 8, only 1 behind the spider, so the eggs go to segment 3, whose start at
  // 6 is 3 behind. The hatchlings must take over that segment and not the spider's own.
  Stand(s, 9, 4);
  EggsOf(s).PlaySkill();
  Advance(0.8f);
  ASSERT_EQ(recorder.eggs.size(), 2u);
  const int segment = EggsOf(s).currentPoint;
  ASSERT_EQ(segment, 3);
  recorder.Land(0);
  recorder.Land(1);
  recorder.Land(1);  // a second call for one egg hatches nothing more
  EXPECT_TRUE(spawned.empty()) << "the hatch waits a frame";
  Advance(0.1f);
  ASSERT_EQ(spawned.size(), 2u);
  for (size_t i = 0; i < spawned.size(); ++i) {
    BaseEnemy* h = spawned[i];
    EXPECT_TRUE(h->id == 17 || h->id == 18) << h->id;
    EXPECT_NE(dynamic_cast<IEnemyDelayMove*>(h), nullptr);
    EXPECT_FLOAT_EQ(h->maxHealth, 150) << "the spider's increase";
    EXPECT_EQ(h->gate, 2);
    EXPECT_EQ(h->currentPoint, segment) << "on the segment it landed on";
    EXPECT_EQ(h->nextPoint, segment + 1);
    EXPECT_FLOAT_EQ(h->Position().x, recorder.eggs[i].landing.x);
  }
  EXPECT_EQ(EggsOf(s).EggsPending(), 0u);
  // A tenth of a second has gone by since the landing, so the next 0.4 s stay within the half
  // second of standing. The full second after that leaves time to walk.
  const float x = spawned[0]->Position().x;
  Advance(0.4f);
  EXPECT_FLOAT_EQ(spawned[0]->Position().x, x) << "held for half a second";
  Advance(1.0f);
  EXPECT_GT(spawned[0]->Position().x, x);
}

TEST_F(EnemyMinibossSpiderTest, HatchlingsComeRedAndGreenWithEqualOdds) {
  EnemyMinibossSpider& s = Spider(0, EggRow(300, 40));
  Advance(0.1f);
  Stand(s, 3, 1);
  EggsOf(s).PlaySkill();
  // The last of 40 eggs leaves at 0.5 + 39 * 0.2 = 8.3 s. The recorder keeps them all in the air
  // until Land is called, so they hatch together.
  Advance(9);
  ASSERT_EQ(recorder.eggs.size(), 40u);
  for (size_t i = 0; i < recorder.eggs.size(); ++i) recorder.Land(i);
  Advance(0.1f);
  ASSERT_EQ(spawned.size(), 40u);
  int green = 0;
  for (BaseEnemy* h : spawned) green += h->id == 18;
  // With equal odds about 20 are green. The limits are more than three standard deviations away,
  // each about 3.2, so a fair draw rarely fails.
  EXPECT_GT(green, 8);
  EXPECT_LT(green, 32);
}

TEST_F(EnemyMinibossSpiderTest, AboutRatioInAHundredOfItsHitsPoisonAndThePoisonsKillsAreNobodys) {
  EnemyMinibossSpider& s = Spider(0, EggRow(300, 3, 30));
  s.critChance = 0;
  Advance(0.1f);
  int poisoned = 0;
  for (int i = 0; i < 200; ++i) {
    // A fresh victim for every hit, so poison left by an earlier one cannot be counted again. At
    // 30 in a hundred some 60 of the 200 hits should poison, and the limits are nearly four
    // standard deviations from that.
    LaneSoldier& victim = Soldier({30, 30, 0});
    s.EventAttack(1, DamageType::PHYSICS, AttackType::MELEE, &s, &victim);
    for (DynamicEffect* e : victim.myEffects) poisoned += dynamic_cast<PoisonEffect*>(e) != nullptr;
  }
  EXPECT_GT(poisoned, 35);
  EXPECT_LT(poisoned, 85);

  LaneSoldier& weak = Soldier({30, 30, 0});
  weak.health = 10;
  // Starts as a unit that is not null, so the null found at the end proves that the listener ran
  // and was given no killer.
  BaseUnit* killer = &weak;
  weak.OnGetKilled.Add(CombatEvent::Listener(this, MethodId::Named("killer"),
                                             [&killer](float, DamageType, AttackType, BaseUnit* by, BaseUnit*) {
                                               killer = by;
                                             }));
  EggsOf(s).ApplyPoison(&weak, 3, 15);
  EggsOf(s).ApplyPoison(nullptr, 3, 15);  // nothing for no target
  Advance(0.1f);
  ASSERT_TRUE(weak.isDead);
  EXPECT_EQ(killer, nullptr);
}

TEST_F(EnemyMinibossSpiderTest, TheWebIsLaidInFrontOfAFighterAndTheNextDecisionWaitsForIt) {
  EnemyMinibossSpider& s = Spider();
  s.attackSpeed = 1;
  Advance(0.1f);
  LaneSoldier& soldier = Soldier({s.Position().x + 0.5f, 0, 0});
  // The web needs both the fight and someone in it. This check fails for want of a fight, the one
  // further down for want of a target while the state is already right.
  EXPECT_FALSE(SilkOf(s).CheckCondition()) << "walking";
  s.GetChallenged(&soldier);
  s.OnTargetComeClose(&soldier);
  EXPECT_TRUE(SilkOf(s).CheckCondition());
  s.target = nullptr;
  EXPECT_FALSE(SilkOf(s).CheckCondition()) << "nobody to fight";
  s.target = &soldier;

  s.UpdateManually();  // the decision: the web, the interval armed for 1 s
  ASSERT_FALSE(s.readyToAttack);
  EXPECT_TRUE(Set(s, "skill0"));
  EXPECT_FALSE(SilkOf(s).isReady);
  // The release is called by hand below; no clip and no further decision meanwhile.
  ClearTriggers(s);
  s.canAttack = false;
  s.SetFacing({1, 0, 0});  // faces right: the web goes right
  const engine::Vec3 p = s.Position();
  SilkOf(s).IReadySkill0();
  ASSERT_EQ(recorder.Count(Shot::Silk), 1u);
  const auto& web = recorder.shots.back();
  EXPECT_EQ(web.bulletId, 49);
  // Only the 1.67 follows the facing: it is added to the right and taken away to the left, as the
  // last part of the test shows. The effect point's own x is added unchanged both times.
  EXPECT_FLOAT_EQ(web.from.x, p.x + s.effectPoint.x + 1.67f);
  EXPECT_FLOAT_EQ(web.from.y, p.y + s.effectPoint.y);
  EXPECT_FLOAT_EQ(web.from.z, p.z + 0.01f);
  EXPECT_TRUE(web.freeze) << "drawn mirrored with the spider";
  EXPECT_FLOAT_EQ(web.damage, 2.5f) << "the row's time";
  // The decision had armed a wait of 1 s. Still unready at 1.2 s and ready at 1.8 s, the spider
  // must be on a new wait that began with the release.
  Advance(1.2f);
  EXPECT_FALSE(s.readyToAttack) << "the 1 s wait was replaced";
  Advance(0.6f);
  EXPECT_TRUE(s.readyToAttack);

  s.SetFacing({-1, 0, 0});
  SilkOf(s).IReadySkill0();
  EXPECT_FLOAT_EQ(recorder.shots.back().from.x, s.Position().x + s.effectPoint.x - 1.67f);
  EXPECT_FALSE(recorder.shots.back().freeze);
}

TEST_F(EnemyMinibossSpiderTest, ADeadSpiderThrowsNoMoreButItsThrownEggsStillHatch) {
  EnemyMinibossSpider& s = Spider(0, EggRow(30, 4));
  Advance(0.1f);
  Stand(s, 5, 2);
  EggsOf(s).PlaySkill();
  // At 0.6 s the first egg is out and the second, due at 0.7 s, is not. Death falls between the
  // two, so the three eggs left must never be thrown although their times pass in the following
  // second.
  Advance(0.6f);
  ASSERT_EQ(recorder.eggs.size(), 1u);
  s.EventGetAttacked(1e6f, DamageType::DIRECT, AttackType::MELEE, nullptr, &s);
  ASSERT_TRUE(s.isDead);
  Advance(1);
  EXPECT_EQ(recorder.eggs.size(), 1u);
  recorder.Land(0);
  Advance(0.1f);
  EXPECT_EQ(spawned.size(), 1u);
}

TEST_F(EnemyMinibossSpiderTest, EggsStillToHatchWhenItGoesBackToThePoolAreLostAndAReusedSpiderIgnoresThem) {
  EnemyMinibossSpider& s = Spider(0, EggRow(30, 2));
  Advance(0.1f);
  Stand(s, 5, 2);
  EggsOf(s).PlaySkill();
  Advance(0.8f);
  ASSERT_EQ(recorder.eggs.size(), 2u);
  // The two eggs are now in different states, one landed and about to hatch, the other still
  // flying. Going back to the pool has to drop both.
  recorder.Land(0);  // landed, its hatch a frame away
  s.EventGetAttacked(1e6f, DamageType::DIRECT, AttackType::MELEE, nullptr, &s);
  spawner->PushEnemy(&s);
  EXPECT_EQ(EggsOf(s).EggsPending(), 0u);
  EnemyMinibossSpider& again = Spider();
  // The pool must hand out the very same object, or the late landing below would prove nothing
  // about a reused spider.
  ASSERT_EQ(&again, &s);
  recorder.Land(1);
  Advance(0.3f);
  EXPECT_TRUE(spawned.empty());
  EXPECT_EQ(EggsOf(again).EggsPending(), 0u);
}

TEST_F(EnemyMinibossSpiderTest, EachEggHoldsTheVictoryFromItsThrowUntilItHatchesOrIsLost) {
  // The battle drives the frame here: its update runs the battle loop, its
  // late update tests the victory.
  auto& battle = engine().CreateObject("GameController").AddComponent<Gameplay::GameController>();
  ASSERT_EQ(Gameplay::GameController::Instance, &battle);
  auto frames = [this](int n) {
    for (int i = 0; i < n; ++i) engine().Step(0.1);
  };
  EnemyMinibossSpider& s = Spider(0, EggRow(30, 3));
  frames(1);
  Stand(s, 5, 2);
  EggsOf(s).PlaySkill();
  recorder.refuseEggs = true;  // no egg in the pool for the first throw: it holds nothing
  // Throws fall due at 0.5, 0.7 and 0.9 s after the cast. These 0.6 s cover the refused one and
  // the next 0.4 s the other two, so two eggs are recorded and not three.
  frames(6);
  recorder.refuseEggs = false;
  frames(4);
  ASSERT_EQ(recorder.eggs.size(), 2u);
  // The spider is dead and counted out, the last wave is out: only the eggs are to come.
  s.EventGetAttacked(1e6f, DamageType::DIRECT, AttackType::MELEE, nullptr, &s);
  // Both conditions besides the eggs are now met, so from here on an unfinished battle can only be
  // due to eggs still to come.
  battle.SetLastEnemy();
  frames(2);
  EXPECT_FALSE(battle.IsEndGame()) << "two eggs in flight";
  recorder.Land(0);
  frames(1);
  ASSERT_EQ(spawned.size(), 1u);
  frames(1);
  EXPECT_FALSE(battle.IsEndGame()) << "one egg still in flight (its hatchling not counted here)";
  // Thirty frames of 0.1 s on top of the four since the death make 3.4 s, past the 3 s after which
  // the spider returns to the pool. If losing the egg there did not also release its hold, the
  // battle could never end.
  frames(30);  // back in the pool 3 s after its death: the other egg is lost
  EXPECT_EQ(EggsOf(s).EggsPending(), 0u);
  EXPECT_TRUE(battle.IsEndGame()) << "nothing holds the victory any more";
}

}  // namespace
