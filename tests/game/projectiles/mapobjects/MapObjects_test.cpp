// The boss map's meteor caller, the map guards and the creatures, on the
// area fixture with the shipped tables and animator controllers.
#include <algorithm>
#include <set>

#include "areas/AreaFixture.h"
#include "engine/anim/Animator.h"
#include "game/battle/state/StartGameData.h"
#include "game/foundation/events/EventManager.h"
#include "game/projectiles/items/PowerUpItems.h"
#include "game/projectiles/mapobjects/Creatures.h"
#include "game/projectiles/mapobjects/Guards.h"
#include "game/projectiles/mapobjects/MeteorCaller.h"
#include "game/projectiles/mapobjects/Tappables.h"

namespace {

using namespace Environments;

// The warning mark: records where each cast marked a spot.
class WarningMark : public engine::ComponentT<WarningMark, BaseEffect> {
 public:
  static inline std::vector<engine::Vec3> marked;
  void Init() override {
    marked.push_back(transform().position());
    BaseEffect::Init();
  }
};

// Stands in for the boss map's script: arms the figure when the first wave
// starts and sends it away when the boss enters the battle.
struct FakeBossMapScript {
  explicit FakeBossMapScript(BossNotaria& f) : figure(&f) {
    EventManager::NewWaveStarted.Add(Delegate<int>(this, MethodId::Named("wave"), [this](int wave) {
      if (wave == 0) figure->Init();
    }));
    EventManager::NewEnemySpawned.Add(Delegate<BaseEnemy*>(this, MethodId::Named("boss"), [this](BaseEnemy* e) {
      if (e->HasType(UnitType::BOSS)) figure->StartJumpDown();
    }));
  }
  // The events are static and the handlers hold this object, so both must be taken off before it
  // goes. Remove gets a null function: a delegate is matched by its object and method name, so the
  // names here must equal those used in the constructor.
  ~FakeBossMapScript() {
    EventManager::NewWaveStarted.Remove(Delegate<int>(this, MethodId::Named("wave"), nullptr));
    EventManager::NewEnemySpawned.Remove(Delegate<BaseEnemy*>(this, MethodId::Named("boss"), nullptr));
  }
  BossNotaria* figure;
};

class MapObjectsTest : public AreaFixture {
 protected:
  MapObjectsTest() {
    PowerUp::BattleItems::RegisterComponents(engine());
    Template<StunEffect>(54, DynamicEffect::EFFECT_TYPE::STUN);
    // Effect 134 is built as a WarningMark, so the figure's casts can be counted without looking
    // at its inner state.
    engine().templates().Register(PrefabPathUtils::Effect(134), [](engine::Engine&, engine::GameObject& root) {
      auto& e = root.AddComponent<WarningMark>();
      e.id = 134;
    });
    WarningMark::marked.clear();
  }
  // The selected difficulty is static; a test that chose another must not pass it on to the next.
  ~MapObjectsTest() override { Gameplay::StartGameData::SetSelectedDifficulty(Gameplay::DifficultyType::NORMAL); }

  // Builds a figure that has not read its table yet. The table path goes in as text, and reading
  // happens once frames run, so a test can pass a path that does not give a row.
  BossNotaria& Figure(const std::string& table = "config/tables/meteor_caller.csv") {
    engine::GameObject& o = engine().CreateObject("figure");
    o.AddComponent<engine::CircleCollider2D>(4.0f);
    auto& anim = o.AddComponent<engine::Animator>();
    anim.SetControllerPath("boss_notaria.json");
    auto& figure = o.AddComponent<BossNotaria>();
    figure.myAnim = &anim;
    figure.text = table;
    return figure;
  }
  // A sensor child on the enemy-only layer reporting to `host`.
  template <class G>
  void Sensor(G& host, float radius) {
    engine::GameObject& o = engine().CreateObject("range", &host.gameObject());
    o.SetLayer(11);
    auto& s = o.AddComponent<Unit::range>();
    s.myCircle = &o.AddComponent<engine::CircleCollider2D>(radius);
    s.myHost = &host;
    // Awake is called by hand because the circle and the host are set only after the component was
    // added.
    s.Awake();
  }
  // The sensor has a radius of 2.5 around the guard, so an enemy's distance from the origin
  // decides whether the guard sees it.
  template <class G>
  G& Guard(const char* controller) {
    engine::GameObject& o = engine().CreateObject("guard");
    auto& anim = o.AddComponent<engine::Animator>();
    anim.SetControllerPath(controller);
    G& g = o.AddComponent<G>();
    g.myAnim = &anim;
    Sensor(g, 2.5f);
    return g;
  }
  // The row is read on the first frame, so a caller may still change the text or the difficulty
  // before stepping.
  Catapult& MakeCatapult() {
    Catapult& c = Guard<Catapult>("catapult.json");
    c.text = "config/tables/catapult.csv";
    c.readyToAttack = true;
    return c;
  }
};

// With at least as many units as meteors, no unit is drawn twice. With fewer units, each gets one
// first, in order, and the rest repeat: for 5 meteors on 2 units the list starts 0, 1 and ends
// with three more indices from 0 to 1. A count or range of zero gives an empty list.
TEST_F(MapObjectsTest, GetTargetsCoversEveryUnitOnceBeforeRepeatingAndNeverRepeatsWhenThereAreMore) {
  struct Case {
    int count, range;
  } cases[] = {{3, 5}, {5, 2}, {2, 2}, {1, 1}, {3, 0}, {0, 3}};
  for (const Case& c : cases) {
    // Repeated draws, since one lucky draw would not prove that the indices are distinct and in
    // range.
    for (int draw = 0; draw < 20; ++draw) {
      const std::vector<int> got = BossNotaria::GetTargets(c.count, c.range);
      if (c.range <= 0 || c.count <= 0) {
        EXPECT_TRUE(got.empty()) << c.count << "/" << c.range;
        continue;
      }
      ASSERT_EQ(static_cast<int>(got.size()), c.count) << c.count << "/" << c.range;
      for (int i : got) EXPECT_TRUE(i >= 0 && i < c.range) << i;
      if (c.count <= c.range) {
        EXPECT_EQ(std::set<int>(got.begin(), got.end()).size(), got.size()) << "distinct";
      } else {
        for (int i = 0; i < c.range; ++i) EXPECT_EQ(got[static_cast<size_t>(i)], i) << "each unit once first, in order";
      }
    }
  }
  EXPECT_EQ(BossNotaria::GetTargets(2, 2), (std::vector<int>{0, 1}));
}

// The script arms the figure at wave 0. Casts then come 20 s apart and mark 3 spots each, until a
// boss enters and the figure jumps down for good.
TEST_F(MapObjectsTest, TheFigureCastsOnItsCadenceOnceArmedAndNeverAfterJumpingDown) {
  BossNotaria& figure = Figure();
  FakeBossMapScript script(figure);
  std::vector<TestUnit*> allies;
  // Five allies for three meteors leave the choice open, 5000 health lets them survive the
  // meteors, and their different x values let a set of x count the units that were marked.
  for (float x : {-1.5f, -0.5f, 0.5f, 1.5f, 2.5f}) allies.push_back(&Ally(x, -1, 5000));
  Seconds(3);
  ASSERT_TRUE(figure.tableRead());
  EXPECT_FLOAT_EQ(figure.cooldown, 20);
  EXPECT_EQ(figure.numOfMeteors, 3);
  EXPECT_TRUE(WarningMark::marked.empty()) << "no cast before the map's script arms it";

  EventManager::OnNewWaveStarted(0);
  Seconds(0.8f);  // the cast animation opens the dialog at 0.6 s, the gathering takes 0.2 s
  EXPECT_EQ(figure.gameObject().layer(), 13) << "meets the player's units while casting";
  Seconds(1.2f);
  ASSERT_EQ(WarningMark::marked.size(), 3u);
  std::set<float> spots;
  for (const engine::Vec3& p : WarningMark::marked) spots.insert(p.x);
  EXPECT_EQ(spots.size(), 3u) << "three different units";
  Seconds(4);
  EXPECT_EQ(figure.gameObject().layer(), 0) << "back once its meteors are called";
  // Which allies are hit varies from run to run, so the losses are added up.
  float lost = 0;
  for (TestUnit* a : allies) lost += Lost(*a);
  EXPECT_GT(lost, 0) << "the meteors fell on the marked spots";

  // 22 s after arming, the second cast has marked its three spots as well, which makes 6.
  Seconds(16);  // 20 s after the first cast
  EXPECT_EQ(WarningMark::marked.size(), 6u);
  BaseEnemy& boss = Walker(8, road);
  boss.myType = {UnitType::BOSS};
  EventManager::OnNewEnemySpawned(&boss);
  // Long enough for two more cooldowns of 20 s, so a cast that was still pending would show up.
  Seconds(45);
  EXPECT_EQ(WarningMark::marked.size(), 6u) << "no cast after the jump-down, though Ready was due";
}

// A failed read is logged once and not on every frame, and arming the figure afterwards has no
// effect.
TEST_F(MapObjectsTest, AFigureWithoutItsTableRowStaysInertWithOneLogLine) {
  Gameplay::StartGameData::SetSelectedDifficulty(Gameplay::DifficultyType::HELL);
  BossNotaria& figure = Figure("config/tables/catapult_missing.csv");
  Ally(0, -1, 5000);
  Frames(2);
  figure.Init();
  // Longer than the 2 s in which an armed figure has marked its spots.
  Seconds(3);
  EXPECT_FALSE(figure.tableRead());
  EXPECT_TRUE(WarningMark::marked.empty());
  EXPECT_EQ(CountLines(engine::LogLevel::Error, "[BossNotaria]"), 1);
}

TEST_F(MapObjectsTest, CatapultReadsItsRowPerDifficultyAndThrowsOnlyAtGroundEnemies) {
  struct Case {
    Gameplay::DifficultyType difficulty;
    float cooldown, minDamage, maxDamage, radius;
  } cases[] = {{Gameplay::DifficultyType::NORMAL, 4, 30, 60, 1},
               {Gameplay::DifficultyType::NIGHTMARE, 3.6f, 40, 80, 1.1f},
               {Gameplay::DifficultyType::HELL, 3.2f, 55, 105, 1.2f}};
  // A new catapult is made for each difficulty because the row is read on its first frame. It is
  // destroyed at once so that it does not take part in the rest of the test.
  for (const Case& c : cases) {
    Gameplay::StartGameData::SetSelectedDifficulty(c.difficulty);
    Catapult& catapult = MakeCatapult();
    Frames(1);
    ASSERT_TRUE(catapult.armed());
    EXPECT_FLOAT_EQ(catapult.attackSpeed, c.cooldown);
    EXPECT_FLOAT_EQ(catapult.minRangedDamage, c.minDamage);
    EXPECT_FLOAT_EQ(catapult.maxRangedDamage, c.maxDamage);
    EXPECT_FLOAT_EQ(catapult.radius, c.radius);
    engine().DestroyImmediate(catapult.gameObject());
  }
  Gameplay::StartGameData::SetSelectedDifficulty(Gameplay::DifficultyType::NORMAL);
  Catapult& catapult = MakeCatapult();
  BaseEnemy& flyer = Walker(0, road, 0, 1000);
  // At distance 2 the flyer is well inside the sensor's 2.5, so it is ignored for its type and not
  // for its place.
  flyer.transform().SetPosition({0, -2, 0});
  flyer.myType = {UnitType::FLY};
  Seconds(2);
  EXPECT_EQ(catapult.target, nullptr) << "flyers are neither listed nor targeted";
  EXPECT_EQ(catapult.AIState, Catapult::AI_STATE::NONE);

  // Both enemies stand 1.5 from the catapult and the one listed first is chosen. Their 1000 health
  // outlasts the rocks of 30 to 60 damage, so the target changes only because one of them leaves.
  BaseEnemy& first = Walker(1.5f, road, 0, 1000);
  BaseEnemy& second = Walker(-1.5f, road, 0, 1000);
  Seconds(3);
  EXPECT_EQ(catapult.target, &first);
  EXPECT_GT(Lost(first), 0) << "a rock landed";
  first.transform().SetPosition({30, 0, 0});
  Frames(2);
  EXPECT_EQ(catapult.target, &second) << "the next listed enemy at once";
  second.transform().SetPosition({-30, 0, 0});
  Frames(2);
  EXPECT_EQ(catapult.target, nullptr);
  EXPECT_EQ(catapult.AIState, Catapult::AI_STATE::NONE);
  EXPECT_FLOAT_EQ(Lost(flyer), 0);
}

// A table that exists but lacks a needed column counts as a failed read: one error, no arming and
// no throw at an enemy in range for 3 s.
TEST_F(MapObjectsTest, ABrokenCatapultTableLeavesItInert) {
  Catapult& catapult = MakeCatapult();
  catapult.text = "config/tables/meteor_caller.csv";  // no "min_damage" column
  BaseEnemy& enemy = Walker(1, road, 0, 1000);
  Seconds(3);
  EXPECT_FALSE(catapult.armed());
  EXPECT_FLOAT_EQ(Lost(enemy), 0);
  EXPECT_EQ(CountLines(engine::LogLevel::Error, "[Catapult]"), 1);
}

TEST_F(MapObjectsTest, TheArcherAimsDownUnlessItsTargetStandsHigherAndShootsFlyers) {
  struct Case {
    float y;
    // A target at the archer's own height counts as low, so y 0 gives down and only y 1 clears it.
    bool down;
  } cases[] = {{-1, true}, {0, true}, {1, false}};
  for (const Case& c : cases) {
    Unit::ElfArcher& archer = Guard<Unit::ElfArcher>("elf_archer.json");
    archer.attackSpeed = 1;
    archer.minRangedDamage = archer.maxRangedDamage = 10;
    BaseEnemy& enemy = BulletFixture::Enemy({1, c.y, 0}, 1000);
    enemy.myType = {UnitType::FLY};
    Frames(3);
    EXPECT_EQ(archer.myAnim->GetBool("down"), c.down) << c.y;
    Seconds(1.5f);
    EXPECT_GT(Lost(enemy), 0) << c.y;
    engine().DestroyImmediate(archer.gameObject());
    // The old enemy must be out of the way before the next archer arrives, or that archer could
    // aim at it and set the flag for the wrong height.
    enemy.gameObject().SetActive(false);
    Frames(1);
  }
}

TEST_F(MapObjectsTest, HawkFlightLastsItsStepsPlusOneFrame) {
  struct Case {
    float timeFly, step;
    // The steps are the flight time over the frame step: 1 / 0.02 = 50. A step of 0 falls back to
    // the frame rate, 1 * 50 = 50. The result is at least 1, also for 0.01 / 0.02 and when all
    // three values are 0.
    int rate, steps;
  } cases[] = {{1, 0.02f, 60, 50}, {1, 0, 50, 50}, {0.01f, 0.02f, 60, 1}, {0, 0, 0, 1}};
  for (const Case& c : cases) EXPECT_EQ(Hawk::StepsFor(c.timeFly, c.step, c.rate), c.steps) << c.timeFly;

  engine::GameObject& o = engine().CreateObject("hawk");
  auto& hawk = o.AddComponent<Hawk>();
  auto point = [&](const char* name, engine::Vec3 at) {
    engine::GameObject& p = engine().CreateObject(name);
    p.transform().SetPosition(at);
    return engine::Handle<engine::GameObject>(&p);
  };
  hawk.startPoint = point("start", {-5, 0, 0});
  hawk.tempPoint = point("bend", {0, 5, 0});
  hawk.endPoint = point("end", {5, 0, 0});
  hawk.timeFly = 0.2f;
  // Waits of 100 s are far longer than the test, so the flight measured is the one started by Fly.
  hawk.minTime = hawk.maxTime = 100;
  Frames(1);  // the first frame's step: 0.02 s, so ten steps
  EXPECT_EQ(hawk.numOfStep, 10);
  hawk.Fly();
  int frames = 0;
  while (hawk.isFlying && frames < 100) {
    Frames(1);
    ++frames;
  }
  // Ten steps along the curve and one more frame that ends the flight and puts the hawk back at
  // its start.
  EXPECT_EQ(frames, 11);
  EXPECT_FLOAT_EQ(o.transform().position().x, -5) << "back at its start";
}

class GriffinTest : public MapObjectsTest {
 protected:
  // Builds a griffin whose root, with the circle that notices enemies, stays in place while the
  // body child moves. The prey point hangs on the body, so it travels along when the body flies.
  // The second return point has the same position as the body's start, so a returning griffin ends
  // on its perch.
  Griffin& MakeGriffin() {
    engine::GameObject& root = engine().CreateObject("griffin");
    root.SetLayer(11);
    root.AddComponent<engine::CircleCollider2D>(0.8f);
    auto child = [&](const char* name, engine::GameObject* parent, engine::Vec3 at) -> engine::GameObject& {
      engine::GameObject& o = engine().CreateObject(name, parent);
      o.transform().SetPosition(at);
      return o;
    };
    engine::GameObject& body = child("body", &root, {1, 1.5f, 0});
    auto& rb = body.AddComponent<engine::Rigidbody2D>();
    rb.SetGravityScale(1);
    Griffin& g = root.AddComponent<Griffin>();
    g.myTransform = &body;
    g.myRigidbody = &rb;
    g.preyPoint = &child("prey", &body, {1, 1, 0});
    g.flyOutPoint = &child("out", &root, {-6, 6, 0});
    g.returnPoint1 = &child("return", &root, {-5, 5, 0});
    g.returnPoint2 = &child("perch", &root, {1, 1.5f, 0});
    g.flySpeed = 10;
    g.cooldown = 3;
    return g;
  }
};

// Follows one hunt through its states: IDLE while the prey is pinned, JUMP, FLY to the fly-out
// point, RETURN, then IDLE again with the cooldown still running. One hunt runs at a time, and
// canAttack stays false from the catch until the rest is over.
TEST_F(GriffinTest, PinsLeapsCarriesOffAndKillsThenRestsItsCooldown) {
  Griffin& griffin = MakeGriffin();
  BaseEnemy& boss = Walker(0.2f, road, 0, 100);
  boss.myType = {UnitType::BOSS};
  BaseEnemy& flyer = Walker(-0.2f, road, 0, 100);
  flyer.myType = {UnitType::FLY};
  Frames(3);
  EXPECT_FALSE(griffin.target) << "bosses and flyers are ignored";
  boss.transform().SetPosition({8, 0, 0});
  flyer.transform().SetPosition({8, 3, 0});

  // The prey starts at x -3, outside the circle of 0.8, and is moved in so that it enters while
  // the griffin is ready.
  BaseEnemy& prey = Walker(-3, road, 0, 100);
  Frames(2);
  prey.transform().SetPosition({0, 0, 0});
  Frames(2);
  ASSERT_EQ(griffin.target.Get(), &prey);
  EXPECT_EQ(prey.gameObject().layer(), 2);
  EXPECT_TRUE(Has(prey, EFFECT_TYPE::STUN));
  EXPECT_FALSE(griffin.canAttack);
  Seconds(0.7f);
  EXPECT_EQ(griffin.myAIState, Griffin::AIState::IDLE) << "pinned for 0.8 s";
  // The first check came at about 0.7 s of the pin and this one comes at about 0.9 s, on either
  // side of the 0.8 s.
  Seconds(0.2f);
  EXPECT_EQ(griffin.myAIState, Griffin::AIState::JUMP);
  Seconds(1.5f);
  EXPECT_EQ(griffin.myAIState, Griffin::AIState::FLY);
  EXPECT_FALSE(prey.enabled()) << "carried: its own update is off";
  EXPECT_FALSE(Has(prey, EFFECT_TYPE::STUN));
  EXPECT_FALSE(prey.isDead);

  BaseEnemy& late = Walker(-3, road, 0, 100);
  Frames(1);
  late.transform().SetPosition({0, 0, 0});
  // The flight has no fixed length here, so the loop waits for the state to change and gives up
  // after 200 frames.
  for (int i = 0; i < 200 && griffin.myAIState == Griffin::AIState::FLY; ++i) Frames(1);
  EXPECT_TRUE(prey.isDead) << "killed at the fly-out point";
  // The prey's own update is switched on again with its death, so the unit is not left disabled.
  EXPECT_TRUE(prey.enabled());
  EXPECT_FALSE(griffin.target);
  EXPECT_FALSE(late.isDead) << "ignored while a hunt runs";
  // The griffin moves its prey to layer 2; a layer still at 8 shows that the late enemy was never
  // taken.
  EXPECT_EQ(late.gameObject().layer(), 8);
  for (int i = 0; i < 200 && griffin.myAIState == Griffin::AIState::RETURN; ++i) Frames(1);
  EXPECT_EQ(griffin.myAIState, Griffin::AIState::IDLE);
  EXPECT_FALSE(griffin.canAttack) << "resting";
  Seconds(3);
  EXPECT_TRUE(griffin.canAttack);
}

// A prey that dies while pinned ends the hunt without a leap and without the rest: after 1 s, past
// the pin of 0.8 s but well short of the cooldown of 3 s, the griffin can attack again.
TEST_F(GriffinTest, APreyKilledDuringThePinLeavesTheGriffinReadyOnItsPerch) {
  Griffin& griffin = MakeGriffin();
  BaseEnemy& prey = Walker(-3, road, 0, 100);
  Frames(2);
  prey.transform().SetPosition({0, 0, 0});
  Frames(2);
  ASSERT_EQ(griffin.target.Get(), &prey);
  // Direct damage of 1000 against 100 health kills the prey at once.
  prey.EventGetAttacked(1000, DamageType::DIRECT, AttackType::MELEE, nullptr, &prey);
  Seconds(1);
  EXPECT_EQ(griffin.myAIState, Griffin::AIState::IDLE);
  EXPECT_TRUE(griffin.canAttack);
  EXPECT_FALSE(griffin.target);
}

// The finish event reaches the skirmish in both cases, but only a victory makes the enemy fighter
// play its death. A lost game leaves both fighting.
TEST_F(MapObjectsTest, TheSkirmishStopsOnAVictoryOnlyAndTheSheepButtsWhenTapped) {
  struct Case {
    bool victory;
  } cases[] = {{false}, {true}};
  for (const Case& c : cases) {
    engine::GameObject& o = engine().CreateObject("combat");
    o.transform().SetPosition({0, 3, 0});
    auto& soldier = engine().CreateObject("soldier", &o).AddComponent<engine::Animator>();
    soldier.SetControllerPath("combat_fighter.json");
    auto& enemy = engine().CreateObject("enemy", &o).AddComponent<engine::Animator>();
    enemy.SetControllerPath("combat_fighter.json");
    auto& combat = o.AddComponent<Combat>();
    combat.soldierAnim = &soldier;
    combat.enemyAnim = &enemy;
    Frames(1);
    // At y 3 the skirmish gets z 0.3, a tenth of its height, on its first frame.
    EXPECT_FLOAT_EQ(o.transform().position().z, 0.3f);
    EventManager::OnFinishGame(c.victory);
    Seconds(3);
    EXPECT_EQ(enemy.GetCurrentAnimatorStateInfo().IsName("dead"), c.victory) << c.victory;
    // Destroyed before the next case, so only one skirmish hears the next finish event.
    engine().DestroyImmediate(o);
  }
  engine::GameObject& s = engine().CreateObject("sheep");
  auto& anim = s.AddComponent<engine::Animator>();
  anim.SetControllerPath("sheep.json");
  auto& sheep = s.AddComponent<Sheep>();
  sheep.myAnim = &anim;
  Frames(1);
  MapObjectTaps taps;
  // OnTap returns true when the tapped object has taken the tap; the sheep's animator then needs a
  // frame or two to enter the attack state.
  EXPECT_TRUE(taps.OnTap(s));
  Frames(2);
  EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo().IsName("attack"));
}

}  // namespace
