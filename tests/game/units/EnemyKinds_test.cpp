// The enemy skills and the regular melee kinds, played on their shipped
// templates with effect templates built here: what each kind decides, case by case.
#include <memory>
#include <string>
#include <vector>

#include "EffectFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Collider2D.h"
#include "game/config/units/UnitData.h"
#include "game/foundation/SoundManager.h"
#include "game/units/BattleUnits.h"
#include "game/units/PhysicsLayers.h"
#include "game/units/UnitKinds.h"
#include "game/units/effects/BuffEffects.h"
#include "game/units/enemies/BaseSkillEnemy.h"
#include "game/units/enemies/EnemySkills.h"
#include "game/units/enemies/MeleeEnemies.h"
#include "game/units/sensors/RangeUnit.h"

namespace {

// Adds the soldier interface to a bare unit. The cry test depends on it: kinds 17 and 19 are heard
// when their target is one of these, while 19 stays quiet with a MakeUnit() target.
class TestSoldier : public engine::ComponentT<TestSoldier, BaseUnit>, public ISoldierUnit {};

// An active skill that only counts its casts.
class CountingSkill : public engine::ComponentT<CountingSkill, BaseSkillEnemy> {
 public:
  // The base call comes first and must stay: it clears isReady and starts the cooldown, which the
  // cooldown test reads back through this class. The counter then tells a cast made by the enemy's
  // frame from none.
  void PlaySkill() override {
    BaseSkillEnemy::PlaySkill();
    ++casts;
  }
  int casts = 0;
};

// Arguments left out stay zero, so a case names only what its skill reads. Row(8, 2, 0, 0, 1.5f)
// is a cooldown of 8, a time of 2 and a region of 1.5.
LocalData::SkillData Row(float cooldown, float time, float value = 0, float valuePerTime = 0, float region = 0,
                         float ratio = 0) {
  LocalData::SkillData row;
  row.cooldown = cooldown;
  row.time = time;
  row.value = value;
  row.value_per_time = valuePerTime;
  row.region = region;
  row.ratio = ratio;
  return row;
}

class EnemyKindsTest : public EffectFixture {
 protected:
  EnemyKindsTest() {
    BattleUnits::RegisterComponents(engine());
    std::string error;
    EXPECT_TRUE(PhysicsLayers::Apply(engine(), error)) << error;
    lane.AddPoint(0, 0, 0);
    lane.AddPoint(20, 0, 0);
    // The ids tie these templates to the tests: 21 is the poison and 36 the bleed that are counted
    // on the victims of the warg and the spiders.
    Template<StunEffect>(12, DynamicEffect::EFFECT_TYPE::STUN, 0, true);
    Template<TestEffect>(60, DynamicEffect::EFFECT_TYPE::NONE, 0, true, 0.5f);
    Template<PoisonEffect>(21, DynamicEffect::EFFECT_TYPE::DOT, 0, true);
    Template<BleedEffect>(36, DynamicEffect::EFFECT_TYPE::BLEED, 0, true);
    Template<TestEffect>(59, DynamicEffect::EFFECT_TYPE::STUN, 0, true);
  }

  // A shipped enemy on a lane from (0, 0), hitting for 10 every second.
  template <class Kind = BaseEnemy>
  Kind& Spawn(int id, std::vector<LocalData::SkillData> rows = {}, engine::Vec3 at = {}) {
    engine::GameObject* prefab = engine().templates().Load(PrefabPathUtils::Enemy(id));
    EXPECT_NE(prefab, nullptr) << id;
    engine::GameObject& object = engine().Instantiate(*prefab);
    object.SetActive(true);
    auto* enemy = object.GetComponent<Kind>();
    EXPECT_NE(enemy, nullptr) << id;
    enemy->maxHealth = 100;
    enemy->maxMoveSpeed = 1;
    // Equal bounds leave one possible roll, so the tests can compare lost health exactly: one full
    // blow is 10 and two are 20.
    enemy->minDamage = enemy->maxDamage = 10;
    enemy->maxAttackSpeed = 1;
    enemy->SetSkillData(rows);
    enemy->Init(lane);
    enemy->transform().SetPosition(at);
    return *enemy;
  }
  // A soldier standing at a point, met by ally-only circles.
  template <class Kind = TestSoldier>
  Kind& Ally(engine::Vec3 at, bool flying = false, float health = 100) {
    engine::GameObject& o = engine().CreateObject("ally");
    // The layer and the collider together make the ally visible to the enemies' range circles. The
    // collider is small, 0.2, so that a unit's position decides whether it is inside a circle.
    o.SetLayer(10);
    o.transform().SetPosition(at);
    o.AddComponent<engine::CircleCollider2D>(0.2f);
    Kind& u = o.AddComponent<Kind>();
    u.maxHealth = health;
    // Replaces the type list instead of adding to it, so a flying ally counts as a flyer alone. It
    // is set before Init, like the health.
    if (flying) u.myType = {UnitType::FLY};
    u.Init();
    return u;
  }
  // The challenger has come close: the enemy fights it from the next frame.
  static void Engage(BaseEnemy& enemy, BaseUnit& challenger) {
    enemy.GetChallenged(&challenger);
    enemy.OnTargetComeClose(&challenger);
  }
  static bool Triggered(BaseEnemy& enemy, const char* trigger) {
    return enemy.myAnim->IsTriggerSet(engine::AnimatorHash(trigger));
  }
  // Counts instead of merely looking for the id, so an effect applied twice shows up as 2 and
  // fails a check for 1.
  static int CountEffects(const BaseUnit& unit, int id) {
    int n = 0;
    for (const DynamicEffect* e : unit.myEffects) n += e->id == id ? 1 : 0;
    return n;
  }

  Map::WayPoint lane;
};

TEST_F(EnemyKindsTest, TheGoblinHitsForHalfItsRollBeforeArmour) {
  struct Case {
    float minDamage, maxDamage, armor, lost;
  };
  // The roll is halved first, then armour works on the half. A roll of 10 gives 5, and armour 100
  // brings that to 2.5; a roll of 8 gives 4, and armour -50 doubles it to 8. These figures fit a
  // factor of 100 / (100 + armour). A negative roll must cost nothing instead of healing the
  // victim.
  for (const Case c : {Case{10, 10, 0, 5}, Case{10, 10, 100, 2.5f}, Case{-4, -4, 0, 0}, Case{8, 8, -50, 8}}) {
    auto& goblin = Spawn<EnemyGoblin>(0);
    goblin.minDamage = c.minDamage;
    goblin.maxDamage = c.maxDamage;
    TestUnit& victim = MakeUnit(100, c.armor);
    // The target is assigned and Attack called directly, so neither the frame's decision nor an
    // animation stands between the roll and the damage.
    goblin.target = &victim;
    goblin.Attack();
    EXPECT_FLOAT_EQ(100 - victim.health, c.lost) << c.minDamage << " against armour " << c.armor;
  }
}

TEST_F(EnemyKindsTest, TheIceTrollsBlowFreezesByItsChanceWhateverTheSilence) {
  struct Case {
    float chance;
    bool silenced;
    const char* trigger;
    const char* notTrigger;
  };
  // Chances of 0 and 100 take the luck out of the roll. The third case differs from the second by
  // the silence alone, which shows that the freezing blow is part of the attack and not a cast
  // that silence could stop.
  for (const Case c : {Case{0, false, "attack", "skill0"}, Case{100, false, "skill0", "attack"},
                       Case{100, true, "skill0", "attack"}}) {
    // The troll takes its freeze from the skill row: ratio becomes the chance in a hundred and
    // time the duration.
    auto& troll = Spawn<Icetroll>(15, {Row(9, 2.5f, 0, 0, 0, c.chance)});
    EXPECT_FLOAT_EQ(troll.freezeChance, c.chance);
    EXPECT_FLOAT_EQ(troll.freezeDuration, 2.5f);
    EXPECT_FALSE(troll.skills.front()->isReady);  // never cast
    TestSoldier& soldier = Ally({0.3f, 0, 0});
    Engage(troll, soldier);
    troll.SetSilent(c.silenced);
    Advance(0.1f);
    EXPECT_TRUE(Triggered(troll, c.trigger)) << c.chance;
    EXPECT_FALSE(Triggered(troll, c.notTrigger)) << c.chance;
    // Together with the first 0.1 s this makes 0.9 s: long enough for the blow to land, yet short
    // of the 1 s attack interval, so one blow at most has struck. That is why the plain case ends
    // at exactly 90.
    Advance(0.8f);
    EXPECT_EQ(CountEffects(soldier, Icetroll::kFrozenEffect), c.chance > 0 ? 1 : 0) << c.chance;
    EXPECT_FLOAT_EQ(soldier.health, c.chance > 0 ? 100 : 90) << "the freezing blow deals nothing";
  }
}

TEST_F(EnemyKindsTest, TheTrollsSlamStunsTheGroundUnitsInItsCircleForItsTime) {
  // In this row time is the length of the stun, 2 s, and region the radius of the circle, 1.5.
  auto& troll = Spawn<EnemyTroll>(11, {Row(8, 2, 0, 0, 1.5f)}, {5, 0, 0});
  auto* slam = troll.gameObject().GetComponent<EnemyTrollSkill0>();
  ASSERT_NE(slam, nullptr);
  EXPECT_FALSE(slam->range->gameObject().activeSelf());
  // Measured from the troll at x = 5, the blocker is 0.3 away and the one beside it 1.2, both
  // within 1.5. The flyer at 0.8 would be inside too, so only its type can spare it, and the far
  // one at 3 is out of reach.
  TestSoldier& blocker = Ally({5.3f, 0, 0});
  TestSoldier& flyer = Ally({4.2f, 0, 0}, true);
  TestSoldier& beside = Ally({5, 1.2f, 0});
  TestSoldier& far = Ally({8, 0, 0});
  Engage(troll, blocker);
  Advance(0.1f);
  EXPECT_TRUE(Triggered(troll, "skill0"));
  EXPECT_FALSE(slam->isReady);
  Advance(1.0f);  // impact at 0.6 s
  EXPECT_TRUE(blocker.isStun());
  EXPECT_TRUE(beside.isStun());
  EXPECT_FALSE(flyer.isStun());
  EXPECT_FALSE(far.isStun());
  EXPECT_FALSE(troll.isAnim);
  EXPECT_TRUE(troll.gameObject().Find("slam_range")->activeSelf());
  // The clock now reads about 2.9 s. The stun began near 0.6 s and lasted 2 s, so it is over,
  // while the 8 s cooldown still runs. Two blows of 10 explain the 80 health below, which also
  // shows that the slam itself deals no damage.
  Advance(1.8f);
  EXPECT_FALSE(blocker.isStun());
  // Cooling down: the next two blows are plain attacks.
  EXPECT_FLOAT_EQ(blocker.health, 80);
}

TEST_F(EnemyKindsTest, TheWargBleedsOnlyMeleeVictimsAndThenCoolsDown) {
  auto& warg = Spawn<EnemyWarg>(7, {Row(3, 10, 4)});
  Advance(0.1f);  // the bite hooks the warg on its first frame
  struct Case {
    AttackType attack;
    float wait;
    int bleeds;
  };
  // The order matters because the cases share one warg and one clock. The ranged and area hits
  // come first and must not start the cooldown, or the first melee hit would not bleed. That hit
  // starts the 3 s: after 1 s the next one does nothing, and after 1 + 2.2 = 3.2 s the last one
  // bleeds again.
  const Case cases[] = {{AttackType::RANGED, 0, 0}, {AttackType::AOE, 0, 0}, {AttackType::MELEE, 0, 1},
                        {AttackType::MELEE, 1, 0},  {AttackType::MELEE, 2.2f, 1}};
  for (const Case& c : cases) {
    Advance(c.wait);
    TestUnit& victim = MakeUnit(1000);
    warg.EventAttack(10, DamageType::PHYSICS, c.attack, &warg, &victim);
    EXPECT_EQ(CountEffects(victim, 36), c.bleeds) << static_cast<int>(c.attack) << " after " << c.wait;
    // A victim without a bleed may have no effects at all, and front() on an empty list is
    // undefined, so the damage check is skipped for it.
    if (c.bleeds == 0) continue;
    auto* bleed = dynamic_cast<BleedEffect*>(victim.myEffects.front());
    ASSERT_NE(bleed, nullptr);
    EXPECT_FLOAT_EQ(bleed->damageBleed, 4);
  }
}

TEST_F(EnemyKindsTest, TheSpidersPoisonOrBleedTheLivingOnceACooldown) {
  struct Case {
    int id;
    int effect;
  };
  for (const Case c : {Case{18, 21}, Case{17, 36}}) {
    // The damage of the affliction comes from value_per_time here, 5, whereas the warg's bleed
    // reads value.
    auto& spider = Spawn(c.id, {Row(2, 3, 0, 5)});
    spider.SetSkillData(std::vector<LocalData::SkillData>{Row(2, 3, 0, 5)});  // set again: still one hook
    TestUnit& first = MakeUnit(100);
    spider.EventAttack(10, DamageType::PHYSICS, AttackType::RANGED, &spider, &first);
    ASSERT_EQ(first.myEffects.size(), 1u) << c.id;
    EXPECT_EQ(first.myEffects.front()->id, c.effect);
    // Only one of the two casts succeeds for each spider, so each kind is checked by the field its
    // own effect carries.
    if (auto* poison = dynamic_cast<PoisonEffect*>(first.myEffects.front())) {
      EXPECT_FLOAT_EQ(poison->damagePerSec, 5);
    }
    if (auto* bleed = dynamic_cast<BleedEffect*>(first.myEffects.front())) {
      EXPECT_FLOAT_EQ(bleed->damageBleed, 5);
    }
    TestUnit& second = MakeUnit(100);
    spider.EventAttack(10, DamageType::PHYSICS, AttackType::MELEE, &spider, &second);
    EXPECT_EQ(CountEffects(second, c.effect), 0) << c.id << " cooling down";
    Advance(2.1f);
    // The hit of 10 kills a unit with 5 health. No time passes before the following hit on the
    // second unit, so that hit can only afflict if the kill left the skill ready.
    TestUnit& weak = MakeUnit(5);
    spider.EventAttack(10, DamageType::DIRECT, AttackType::MELEE, &spider, &weak);
    EXPECT_TRUE(weak.isDead);
    EXPECT_EQ(CountEffects(weak, c.effect), 0) << c.id << ": a killing hit afflicts nobody";
    spider.EventAttack(10, DamageType::PHYSICS, AttackType::MELEE, &spider, &second);
    EXPECT_EQ(CountEffects(second, c.effect), 1) << c.id << ": the kill did not start the cooldown";
  }
}

TEST_F(EnemyKindsTest, AHatchedSpiderStandsForItsDelayThenWalks) {
  auto& spider = Spawn<EnemyGreenSpider>(18);
  spider.DelayMove(1);
  // 0.9 s is still within the 1 s delay, so the spider must not have moved at all. At 1.4 s it has
  // had about 0.4 s to walk, and the limit of 0.1 leaves room for the frame in which it starts.
  Advance(0.9f);
  EXPECT_FLOAT_EQ(spider.Position().x, 0);
  Advance(0.5f);
  EXPECT_GT(spider.Position().x, 0.1f);
}

TEST_F(EnemyKindsTest, SpidersCryOutOnlyWhileTheyFightASoldier) {
  engine::GameObject& root = engine().CreateObject("SoundManager");
  // The sound objects are built under an inactive root and switched on last, so the manager
  // already has its controller when it becomes active.
  root.SetActive(false);
  auto& effects = engine().CreateObject("Effects", &root).AddComponent<MultipleAudioSourceController>();
  effects.audioSources.emplace_back(&engine().CreateObject("effect", &root).AddComponent<engine::AudioSource>());
  auto& sound = root.AddComponent<SoundManager>();
  sound.multipleAudioSourceController = &effects;
  root.SetActive(true);
  // This has to come before any enemy is spawned: sound lists are hooked at set-up, and only when
  // their clips can be found.
  engine().resources().RegisterClip(engine::AudioClip{"Sounds/hit", {}, 0.2f});
  auto& output = static_cast<engine::NullAudioOutput&>(engine().Service<engine::AudioSystem>().output());
  struct Case {
    int id;
    const char* fighting;  // "soldier", "unit" or "nobody"
    bool cries;
  };
  // Kind 1 is the control: it cries whoever it fights, and with nobody too. The spiders need a
  // soldier as target, so another unit is as good as nobody to them.
  const Case cases[] = {{19, "soldier", true}, {19, "unit", false}, {19, "nobody", false}, {17, "soldier", true},
                        {18, "unit", false},   {1, "unit", true},    {1, "nobody", true}};
  for (const Case& c : cases) {
    BaseEnemy& enemy = Spawn(c.id);
    enemy.TakeDamageSound.ratio = 100;
    const std::string fighting = c.fighting;
    if (fighting == "soldier") enemy.target = &Ally({1, 0, 0});
    if (fighting == "unit") enemy.target = &MakeUnit();
    // The output keeps every clip started since the test began, so each case looks at the growth
    // and not at the total.
    const size_t before = output.StartedClips().size();
    enemy.EventGetAttacked(1, DamageType::DIRECT, AttackType::RANGED, nullptr, &enemy);
    Advance(0.1f);
    EXPECT_EQ(output.StartedClips().size() - before, c.cries ? 1u : 0u) << c.id << " fighting " << c.fighting;
  }
  // Instance is static and would go on pointing at this test's manager after the fixture has been
  // torn down.
  SoundManager::Instance = nullptr;
}

class EnemySkillBaseTest : public EnemyKindsTest {
 protected:
  // A plain enemy with two skill components: an active one and a passive one.
  BaseEnemy& SkilledEnemy() {
    // Each call builds a new enemy and repoints active and passive to its skills, so checks must
    // be made before the next call. The active skill is added first because rows are handed out in
    // component order, and the enemy links are set by hand since no template supplies them.
    engine::GameObject& o = engine().CreateObject("skilled");
    auto& anim = o.AddComponent<engine::Animator>();
    anim.SetControllerPath("enemy_melee.json");
    active = &o.AddComponent<CountingSkill>();
    passive = &o.AddComponent<CountingSkill>();
    passive->skillType = Skill::SKILL_TYPE::PASSIVE;
    BaseEnemy& e = o.AddComponent<BaseEnemy>();
    active->enemy = passive->enemy = &e;
    e.myAnim = &anim;
    e.maxHealth = 100;
    e.maxAttackSpeed = 1;
    e.Init(lane);
    return e;
  }
  CountingSkill* active = nullptr;
  CountingSkill* passive = nullptr;
};

TEST_F(EnemySkillBaseTest, TheFrameCastsTheFirstReadyActiveSkillInPlaceOfAnAttack) {
  struct Case {
    const char* name;
    int rows;  // skills given a row, in component order
    bool silenced;
    int casts;
    bool attacks;
  };
  // With two rows the passive skill is ready as well, yet it is never cast by the frame. Silence
  // leaves readiness alone and only blocks the cast, so the plain attack takes its place.
  const Case cases[] = {{"ready", 2, false, 1, false},
                        {"silenced", 2, true, 0, true},
                        {"no row", 0, false, 0, true},
                        {"only the first has a row", 1, false, 1, false}};
  for (const Case& c : cases) {
    BaseEnemy& e = SkilledEnemy();
    std::vector<LocalData::SkillData> rows(static_cast<size_t>(c.rows), Row(5, 0));
    e.SetSkillData(rows);
    EXPECT_EQ(active->isReady, c.rows > 0) << c.name;
    EXPECT_EQ(passive->isReady, c.rows > 1) << c.name;
    e.SetSilent(c.silenced);
    Engage(e, MakeUnit());
    Advance(0.1f);
    EXPECT_EQ(active->casts, c.casts) << c.name;
    EXPECT_EQ(passive->casts, 0) << c.name;
    EXPECT_EQ(Triggered(e, "attack"), c.attacks) << c.name;
    EXPECT_FALSE(e.readyToAttack) << c.name << ": a cast is the attack of its interval";
  }
}

// Both cooldowns last 1 s and are still running when the rows change. The end of a cooldown must
// therefore look at the rows of that moment: after 1.2 s the skill that lost its row stays
// unready.
TEST_F(EnemySkillBaseTest, ACooldownEndsInReadinessUnlessTheRowWentMeanwhile) {
  BaseEnemy& e = SkilledEnemy();
  e.SetSkillData(std::vector<LocalData::SkillData>{Row(1, 0), Row(1, 0)});
  active->PlaySkill();
  passive->PlaySkill();
  EXPECT_FALSE(active->isReady);
  e.SetSkillData(std::vector<LocalData::SkillData>{Row(1, 0)});  // the next life has no row for the second
  Advance(1.2f);
  EXPECT_TRUE(active->isReady);
  EXPECT_FALSE(passive->isReady);
  BaseUnitData plain;  // not an enemy row: no skill is ready
  e.SetData(&plain);
  EXPECT_FALSE(active->isReady);
}

TEST_F(EnemySkillBaseTest, SoundListsGiveByTheirChanceAndOnlyFilledOnesAreHooked) {
  EnemySounds sounds;
  EXPECT_EQ(sounds.GetClip(-1), nullptr);
  for (int i = 0; i < 3; ++i) sounds.Audios.push_back(std::make_shared<engine::AudioClip>());
  struct Case {
    float ratio;
    int index;
    int lowest, highest;  // of 300 requests, how many give a clip
  };
  // Index -1 asks for a random clip, any other index for that very one. At a ratio of 30 about 90
  // of 300 requests give a clip; the band from 50 to 130 is some five standard deviations wide on
  // each side, so chance hardly ever fails it.
  for (const Case c : {Case{100, -1, 300, 300}, Case{100, 1, 300, 300}, Case{0, -1, 0, 0}, Case{30, -1, 50, 130}}) {
    sounds.ratio = c.ratio;
    int given = 0;
    std::vector<int> each(3, 0);
    for (int i = 0; i < 300; ++i) {
      auto clip = sounds.GetClip(c.index);
      if (!clip) continue;
      ++given;
      for (size_t k = 0; k < 3; ++k) each[k] += sounds.Audios[k] == clip ? 1 : 0;
    }
    EXPECT_GE(given, c.lowest) << c.ratio;
    EXPECT_LE(given, c.highest) << c.ratio;
    if (c.index >= 0) {
      EXPECT_EQ(each[static_cast<size_t>(c.index)], given);
    } else if (c.ratio == 100) {
      // With three clips each should come about 100 times, and more than 60 is again nearly five
      // standard deviations of room.
      for (int n : each) EXPECT_GT(n, 60);
    }
  }
  // The shipped lists name clips this data set lacks: nothing to play, nothing hooked.
  BaseEnemy& silent = Spawn(0);
  EXPECT_EQ(silent.OnAttack.Count(), 1u);
  // The clip is registered between two spawns of the same kind, so the one hook more on the second
  // enemy can only come from its now filled sound list.
  engine().resources().RegisterClip(engine::AudioClip{"Sounds/sword", {}, 0.2f});
  BaseEnemy& loud = Spawn(0);
  EXPECT_EQ(loud.OnAttack.Count(), 2u);
  EXPECT_EQ(loud.OnTakeDamage.Count(), 1u);
}

TEST_F(EnemySkillBaseTest, PlacingOnALaneKeepsToTheSegmentAndFacesTheNextPoint) {
  Map::WayPoint bend;
  bend.AddPoint(0, 0, 0);
  bend.AddPoint(4, 0, 0);
  bend.AddPoint(4, 4, 0);
  BaseEnemy& e = SkilledEnemy();
  e.SetPath(bend);
  struct Case {
    int current;
    float progress;
    engine::Vec3 at;
    int next;
    engine::Vec3 facing;
  };
  // The first case lies a quarter of the way from (0, 0) to (4, 0), hence x = 1. Depth follows
  // height at a tenth: y = 2 gives z = 0.2 and y = 4 gives 0.4.
  const Case cases[] = {{0, 0.25f, {1, 0, 0}, 1, {1, 0, 0}},
                        {1, 0.5f, {4, 2, 0.2f}, 2, {0, 1, 0}},
                        {2, 0.5f, {4, 4, 0.4f}, 2, {0, 0, 0}},   // the last point: nowhere further
                        {7, 0.5f, {4, 4, 0.4f}, 2, {0, 0, 0}}};  // off the lane: stays, faces the last point
  for (const Case& c : cases) {
    e.FindPoint(c.current, c.progress, 0);
    EXPECT_EQ(e.currentPoint, c.current);
    EXPECT_EQ(e.nextPoint, c.next);
    EXPECT_NEAR(e.Position().x, c.at.x, 1e-4f) << c.current;
    EXPECT_NEAR(e.Position().y, c.at.y, 1e-4f) << c.current;
    EXPECT_NEAR(e.Position().z, c.at.z, 1e-4f) << c.current;
    EXPECT_NEAR(e.direction().x, c.facing.x, 1e-4f) << c.current;
    EXPECT_NEAR(e.direction().y, c.facing.y, 1e-4f) << c.current;
  }
  for (int i = 0; i < 200; ++i) {
    // The offset moves the progress of 0.9 by up to 0.5 either way. The lowest share, 0.4, gives x
    // = 1.6 on this segment of length 4; a share past 1 is dropped for 0.9 itself, x = 3.6, so the
    // end point at 4 is never reached.
    const engine::Vec3 p = e.GetRandomPoint(0, 0.9f, 0.5f);
    EXPECT_LT(p.x, 4.0f);  // an offset past the segment falls back to the progress alone
    EXPECT_GE(p.x, 1.6f);
  }
  e.UpdateRandomPoint(0, {2, 0, 0});
  EXPECT_EQ(e.nextPoint, 1);
  EXPECT_NEAR(e.direction().x, 1, 1e-4f);
}

TEST_F(EnemySkillBaseTest, ATemplatePreparedForUseFindsItsPartsAndForgetsTheRest) {
  engine::GameObject& o = engine().CreateObject("new_enemy");
  auto& anim = o.AddComponent<engine::Animator>();
  auto& skill = o.AddComponent<CountingSkill>();
  // Everything is given a wrong value first, here and on the enemy below, so that a field the
  // preparation failed to reset would show.
  skill.isReady = true;
  skill.skillType = Skill::SKILL_TYPE::PASSIVE;
  BaseEnemy& e = o.AddComponent<BaseEnemy>();
  // The body and the health bar sit on child objects, so the preparation has to search below the
  // enemy's own object to link them.
  engine::GameObject& body = engine().CreateObject("body", &o);
  auto& hit = body.AddComponent<UnitBody>();
  engine::GameObject& bar = engine().CreateObject("bar", &o);
  auto& module = bar.AddComponent<HealthBarModule>();
  e.goldDrop = 9;
  e.gate = 2;
  e.isDead = true;
  e.SetPath(lane);
  e.SetReferentNewEnemy();
  EXPECT_EQ(e.myAnim.Get(), &anim);
  EXPECT_EQ(e.healthBarModule.Get(), &module);
  EXPECT_EQ(hit.myUnit.Get(), &e);
  ASSERT_EQ(e.skills.size(), 1u);
  EXPECT_EQ(skill.enemy.Get(), &e);
  EXPECT_FALSE(skill.isReady);
  EXPECT_EQ(skill.skillType, Skill::SKILL_TYPE::ACTIVE);
  EXPECT_EQ(e.goldDrop, 0);
  EXPECT_EQ(e.gate, 0);
  EXPECT_FALSE(e.isDead);
  EXPECT_EQ(e.path, nullptr);
  EXPECT_EQ(e.AIState, BaseEnemy::AI_STATE::NONE);
  EXPECT_NEAR(e.effectHeadPoint.y, 0.6f, 1e-6f);
}

}  // namespace
