/*
 * Runs the battle items from their data rows to the bullets they leave on the map. A test makes an
 * item, hands it a row with SetData and calls Init with a spot; the item then takes its bullets
 * from the spawner's pool, and the test steps time and reads effects, health and the number of
 * parked bullets. The installed item bag and the guardian source are shared static state, so they
 * are cleared again after use. The land mine tests run twice, once for each creation order of its
 * circles.
 */
#include <memory>
#include <vector>

#include "areas/AreaFixture.h"
#include "engine/ui/Image.h"
#include "game/battle/hud/InventoryButton.h"
#include "game/config/units/PowerUpData.h"
#include "game/projectiles/areas/AreaHits.h"
#include "game/projectiles/items/GuardianHooks.h"
#include "game/projectiles/items/PowerUpAreas.h"
#include "game/projectiles/items/PowerUpItems.h"
#include "game/projectiles/meteor/Meteor.h"
#include "game/units/effects/BuffEffects.h"
#include "game/units/sensors/RangeUnit.h"

namespace {

using namespace Bullet;
using namespace PowerUp;

class PowerUpsTest : public AreaFixture {
 protected:
  PowerUpsTest() {
    BattleItems::RegisterComponents(engine());
    Template<HealingEffect>(80, DynamicEffect::EFFECT_TYPE::PURIFY, 1);
    Template<ImmortalEffect>(112, DynamicEffect::EFFECT_TYPE::IMMORTAL, 1);
    Template<PoisonEffect>(21, DynamicEffect::EFFECT_TYPE::DOT, 1);
  }
  // Runs after tests that never called Install as well, so the bag set by one test does not reach
  // the next.
  ~PowerUpsTest() override { BattleItems::Uninstall(); }

  template <class Item>
  Item& MakeItem(int id) {
    Item& item = engine().CreateObject("item").AddComponent<Item>();
    item.id = id;
    return item;
  }
  // A standing enemy with 20 armor and 20 resistance. The maxima and types are set before Init,
  // and the position after it, because Walker takes only x and a test may want another y.
  BaseEnemy& Standing(float x, float y = 0, float health = 100, std::vector<UnitType> types = {}) {
    BaseEnemy& e = Walker(x, road, 0, health);
    e.maxArmor = e.maxResistance = 20;
    e.myType = std::move(types);
    e.Init(road);
    e.transform().SetPosition({x, y, 0});
    return e;
  }
  // Active bullets of that class under the pool.
  template <class T>
  std::vector<T*> Active() {
    std::vector<T*> out;
    spawner->gameObject().GetComponentsInChildren<T>(out);
    return out;
  }
};

TEST_F(PowerUpsTest, TheTemplatesBuildTheirClassesAndTheBagFindsEveryItem) {
  EXPECT_TRUE(spawner->GetBullet<HealingWard>(3) && spawner->GetBullet<HealingWard>(3)->myCollider);
  auto* nova = spawner->GetBullet<FrostNova>(4);
  ASSERT_NE(nova, nullptr);
  EXPECT_TRUE(nova->myAnim && nova->myParticle);
  auto* mine = spawner->GetBullet<LandMineBullet>(5);
  ASSERT_NE(mine, nullptr);
  EXPECT_TRUE(mine->myRange && mine->myRange->myCircle);
  auto* meteor = spawner->GetBullet<Meteor>(16);
  ASSERT_NE(meteor, nullptr);
  EXPECT_EQ(meteor->poisonEffectPrefab, 21);
  for (int id : {80, 81, 82}) EXPECT_NE(EffectSpawner::Instance->GetEffect(id), nullptr) << id;

  BattleItems::Install(engine());
  auto* items = Gameplay::ItemHooks::items;
  ASSERT_NE(items, nullptr);
  EXPECT_NE(dynamic_cast<MeteorItem*>(items->Item(0)), nullptr);
  EXPECT_NE(dynamic_cast<FrozenItem*>(items->Item(1)), nullptr);
  EXPECT_NE(dynamic_cast<HealingWardItem*>(items->Item(2)), nullptr);
  EXPECT_NE(dynamic_cast<GalioItem*>(items->Item(3)), nullptr);
  EXPECT_NE(dynamic_cast<LandMineItem*>(items->Item(4)), nullptr);
  // Asking twice gives the same item, so the bag does not build a new one for a repeated lookup.
  EXPECT_EQ(items->Item(4), items->Item(4));
  // The bag knows ids 0 to 4; the first id past them gives null.
  EXPECT_EQ(items->Item(5), nullptr);
  for (int id = 0; id < 5; ++id) {
    EXPECT_EQ(items->Item(id)->Id(), id);
    EXPECT_FALSE(items->Item(id)->Icon().empty());
  }
  Seconds(0.2f);
  // Installing the bag and running a few frames must not log a warning or anything worse.
  for (const auto& line : lines_) EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
}

// SetData with a row of the wrong type still takes the common cooldown, but leaves the item's own
// row null and logs one error. Init then spawns nothing. The same item works again once it gets a
// row of its own kind.
TEST_F(PowerUpsTest, ARowOfAnotherKindLeavesTheItemDoingNothing) {
  auto& frozen = MakeItem<FrozenItem>(1);
  LocalData::MeteorItemData wrong;
  wrong.cooldown = 12;
  frozen.SetData(wrong);
  EXPECT_EQ(frozen.frozenItemData, nullptr);
  EXPECT_FLOAT_EQ(frozen.Cooldown(), 12);
  EXPECT_EQ(CountLines(engine::LogLevel::Error, "row of another kind"), 1);
  frozen.Init({0, 0, 0});
  EXPECT_TRUE(Active<FrostNova>().empty());

  LocalData::FrozenItemData row;
  row.SlowTime = 2;
  row.AreaOfEffect = 1.5f;
  frozen.SetData(row);
  frozen.Init({1, 2, 0.2f});
  auto novas = Active<FrostNova>();
  ASSERT_EQ(novas.size(), 1u);
  // AreaOfEffect becomes the scale of the nova, and the z of the given spot is kept.
  EXPECT_FLOAT_EQ(novas[0]->transform().localScale().x, 1.5f);
  EXPECT_FLOAT_EQ(novas[0]->transform().position().z, 0.2f);
}

TEST_F(PowerUpsTest, AShowerDropsItsMeteorsApartInsideTheSquare) {
  auto& item = MakeItem<MeteorItem>(0);
  LocalData::MeteorItemData row;
  row.NumOfMeteor = 5;
  row.AreaOfEffect = 1;
  row.Damage = 30;
  row.Radius = 1;
  item.SetData(row);
  item.Init({2, 3, 0.3f});
  EXPECT_EQ(Active<Meteor>().size(), 1u);
  // The seconds are added to the time already run, so the counts are read at 0.1, 0.2, 0.4 and
  // 0.64 s. The first meteor falls at once and the rest follow one after another; none has landed
  // by the last reading.
  struct Step {
    float seconds;
    size_t falling;
  } steps[] = {{0.1f, 1}, {0.1f, 2}, {0.2f, 3}, {0.24f, 5}};
  for (const Step& s : steps) {
    Seconds(s.seconds);
    EXPECT_EQ(Active<Meteor>().size(), s.falling);
  }
  for (Meteor* m : Active<Meteor>()) {
    // AreaOfEffect is half the side of the square: around {2, 3} the end points lie between 1 and
    // 3 in x and between 2 and 4 in y.
    EXPECT_LE(std::abs(m->des.x - 2), 1.0f);
    EXPECT_LE(std::abs(m->des.y - 3), 1.0f);
    EXPECT_EQ(m->layer, 11);
  }
  Seconds(1.5f);
  EXPECT_EQ(Active<Meteor>().size(), 0u);
}

// The freeze applies to whoever enters while the nova lasts, but the armor cut and the poison go
// only to those inside at its start. The late enemy waits at x 6, out of reach, until it is moved
// in.
TEST_F(PowerUpsTest, TheNovaFreezesAllButWeakensAndPoisonsOnlyWhomItCaughtFirst) {
  auto& item = MakeItem<FrozenItem>(1);
  LocalData::FrozenItemData row;
  row.SlowTime = 2;
  row.AreaOfEffect = 1;
  row.ReduceArmor = 5;
  row.DamagePerSec = 4;
  item.SetData(row);
  BaseEnemy& caught = Standing(0);
  BaseEnemy& boss = Standing(0.3f, 0, 100, {UnitType::GROUND, UnitType::BOSS});
  BaseEnemy& late = Standing(6);
  item.Init({0, 0, 0});
  Seconds(0.2f);
  EXPECT_TRUE(Has(caught, EFFECT_TYPE::STUN));
  EXPECT_TRUE(Has(boss, EFFECT_TYPE::STUN));
  // 20 armor less the 5 of ReduceArmor.
  EXPECT_FLOAT_EQ(caught.armor, 15);
  EXPECT_TRUE(Has(caught, EFFECT_TYPE::DOT));

  Seconds(0.8f);  // one second in
  late.transform().SetPosition({0.2f, 0, 0});
  Frames(2);
  EXPECT_TRUE(Has(late, EFFECT_TYPE::STUN));
  EXPECT_FALSE(Has(boss, EFFECT_TYPE::STUN)) << "a boss stays frozen half the time";
  EXPECT_FLOAT_EQ(late.armor, 20);
  EXPECT_FALSE(Has(late, EFFECT_TYPE::DOT));
  // About 2.84 s have passed. The first enemy's freeze of 2 s is over, while the late one came in
  // at about 1 s and is frozen until about 3 s.
  Seconds(1.8f);  // the nova is gone; the late one keeps a full freeze from its entry
  EXPECT_TRUE(Has(late, EFFECT_TYPE::STUN));
  EXPECT_FALSE(Has(caught, EFFECT_TYPE::STUN));
  Seconds(0.3f);
  EXPECT_FALSE(Has(late, EFFECT_TYPE::STUN));
  // The nova is back in the pool, so it can be taken again.
  EXPECT_EQ(spawner->Parked(4), 1u);
}

// The first unit stands in the ward from the start and carries a debuff; the later one enters
// after a second. Both are healed, but only the first gets the cleansing and the shield of
// ImmortalTime.
TEST_F(PowerUpsTest, TheWardCleansesAndShieldsOnlyAtItsStartAndHealsWhileInside) {
  auto& item = MakeItem<HealingWardItem>(2);
  LocalData::HealingWardItemData row;
  row.AreaOfEffect = 1;
  row.Duration = 5;
  row.HealPerSecond = 10;
  row.ImmortalTime = 3;
  item.SetData(row);
  TestUnit& first = Ally(0, 0, 100);
  TestUnit& later = Ally(5, 0, 100);
  // The debuff must be on the unit before the ward starts, since the cleansing happens only then.
  Put(71, first, 10);
  first.health = later.health = 50;
  item.Init({0, 0, 0});
  Frames(3);
  EXPECT_FALSE(Has(first, EFFECT_TYPE::DEBUFF));
  EXPECT_TRUE(Has(first, EFFECT_TYPE::IMMORTAL));
  Seconds(1);
  later.transform().SetPosition({0.3f, 0, 0});
  Frames(2);
  EXPECT_FALSE(Has(later, EFFECT_TYPE::IMMORTAL));
  EXPECT_TRUE(Has(later, EFFECT_TYPE::PURIFY));
  Seconds(1.1f);
  EXPECT_GT(first.health, 50);
  EXPECT_GT(later.health, 50);

  later.transform().SetPosition({5, 0, 0});  // out: no more healing, at once
  Frames(2);
  EXPECT_FALSE(Has(later, EFFECT_TYPE::PURIFY));
  // Healed from 50 for little more than a second at 10 per second, the unit is still far from its
  // 100, so a steady value here means that healing stopped and not that its health is full.
  const float left = later.health;
  Seconds(1.5f);
  EXPECT_FLOAT_EQ(later.health, left);
  later.transform().SetPosition({0.3f, 0, 0});  // back: a new healing
  Frames(2);
  EXPECT_TRUE(Has(later, EFFECT_TYPE::PURIFY));

  // By now about 5.8 s have passed since Init, more than the Duration of 5.
  Seconds(2);  // past its life: everyone loses the healing, the ward goes back
  EXPECT_FALSE(Has(first, EFFECT_TYPE::PURIFY));
  EXPECT_EQ(spawner->Parked(3), 1u);
}

TEST_F(PowerUpsTest, LeavingOneOfTwoWardsKeepsTheHealingOfTheOtherInEitherOrder) {
  struct Case {
    const char* name;
    float to;  // where the unit goes: inside one ward only
  };
  for (const Case& c : {Case{"leaves the older", 1.6f}, Case{"leaves the newer", 0.2f}}) {
    SCOPED_TRACE(c.name);
    TestUnit& unit = Ally(0.9f, 0, 100);
    auto& older = Take<HealingWard>(3);
    older.transform().SetPosition({0, 0, 0});
    older.healPerSec = 10;
    older.Init(1, 10, 0);
    Frames(2);
    auto& newer = Take<HealingWard>(3);
    newer.transform().SetPosition({1.8f, 0, 0});
    newer.healPerSec = 10;
    newer.Init(1, 10, 0);
    Frames(2);  // the newer's healing takes over from the older's
    unit.transform().SetPosition({c.to, 0, 0});
    Frames(2);
    EXPECT_TRUE(Has(unit, EFFECT_TYPE::PURIFY));
    // Set back to 50 so that the check sees only healing from the ward the unit is still in.
    unit.health = 50;
    Seconds(1.1f);
    EXPECT_GT(unit.health, 50);
    unit.transform().SetPosition({8, 0, 0});  // out of both: no healing left
    Frames(2);
    EXPECT_FALSE(Has(unit, EFFECT_TYPE::PURIFY));
    older.Fade();
    newer.Fade();
    Seconds(0.6f);
    unit.gameObject().SetActive(false);
  }
  // Both cases together leave two wards parked, so the second case reused those of the first.
  EXPECT_EQ(spawner->Parked(3), 2u);
}

// The unit does not move here, so the healing changes hands because the newer ward ends and not
// because the unit left it.
TEST_F(PowerUpsTest, AWardFadingHandsTheHealingToAnotherTheUnitStandsIn) {
  TestUnit& unit = Ally(0.9f, 0, 100);
  auto& older = Take<HealingWard>(3);
  older.transform().SetPosition({0, 0, 0});
  older.healPerSec = 10;
  older.Init(1, 10, 0);
  Frames(2);
  auto& newer = Take<HealingWard>(3);
  newer.transform().SetPosition({1.8f, 0, 0});
  newer.healPerSec = 10;
  newer.Init(1, 1, 0);  // the newer ends first
  Seconds(1.6f);
  EXPECT_TRUE(Has(unit, EFFECT_TYPE::PURIFY)) << "the older ward heals on";
  unit.health = 50;
  Seconds(1.1f);
  EXPECT_GT(unit.health, 50);
}

// The land mine in either creation order of its circles: the pool's first
// made circle reports first in a step.
class LandMineTest : public PowerUpsTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Bullets 57 and 37 are preloaded before an item is used, so their circles already exist, in the
  // order the parameter picks. The outcome must not depend on which circle reports first.
  LandMineTest() {
    if (GetParam()) {
      spawner->PreloadBullet(57);
      spawner->PreloadBullet(37);
    } else {
      spawner->PreloadBullet(37);
      spawner->PreloadBullet(57);
    }
    LocalData::LandMineItemData row;
    row.Region = 1;
    row.Range = 0.5f;
    row.Damage = 70;
    row.DamageType = static_cast<int>(DamageType::DIRECT);
    row.StunTime = 2;
    row.BonusDamageHp = 0.1f;
    row.HPPercentInstantDead = 0.25f;
    item = &MakeItem<LandMineItem>(4);
    item->SetData(row);
  }
  LandMineItem* item = nullptr;
};

// Covers the mine's whole life: unarmed, armed under a flyer, set off by ground enemies, then
// parked. The walker and the boss are created far away and moved in after arming, so they enter an
// armed mine.
TEST_P(LandMineTest, ArmsAfterTwoSecondsIgnoresFlyersAndExecutesAllButBosses) {
  BaseEnemy& flyer = Standing(0, 0, 100, {UnitType::FLY});
  item->Init({0, 0, 0});
  Seconds(2.1f);
  EXPECT_FLOAT_EQ(Lost(flyer), 0) << "a flyer over the mine does not set it off";
  EXPECT_EQ(Active<LandMineBullet>().size(), 1u);
  flyer.transform().SetPosition({8, 0, 0});

  BaseEnemy& walker = Standing(4);
  BaseEnemy& boss = Standing(4.3f, 0, 100, {UnitType::GROUND, UnitType::BOSS});
  boss.transform().SetPosition({0.4f, 0, 0});
  walker.transform().SetPosition({0.1f, 0, 0});
  Frames(2);
  EXPECT_FLOAT_EQ(Lost(walker), 0) << "the blast waits for its fuse";
  Seconds(0.2f);
  Frames(3);
  // 70 direct damage and a tenth of its health as magic, 10 * 100 / 120 = 8.33, leave 21.67 of
  // 100. That is under the 25 set by HPPercentInstantDead, so the walker dies; the boss ends at
  // the same health and lives.
  EXPECT_TRUE(walker.isDead) << "left below a quarter of its health";
  EXPECT_FALSE(boss.isDead);
  EXPECT_NEAR(boss.health, 100 - 70 - 10 * 100 / 120.0f, 1e-3f) << "the share is magic, cut by resistance";
  Seconds(0.1f);
  EXPECT_TRUE(Has(boss, EFFECT_TYPE::STUN));
  EXPECT_EQ(spawner->Parked(5), 1u);
}

// The enemy is inside before the mine arms and never crosses its edge afterwards, so arming itself
// has to report those already there.
TEST_P(LandMineTest, AnEnemyStandingOnTheMineWhenItArmsSetsItOff) {
  BaseEnemy& standing = Standing(0.1f);
  item->Init({0, 0, 0});
  Seconds(1.9f);
  EXPECT_EQ(Active<LandMineBullet>().size(), 1u);
  Seconds(0.2f);  // armed: reported as it switches on
  Seconds(0.3f);
  EXPECT_TRUE(standing.isDead);
}

INSTANTIATE_TEST_SUITE_P(CircleOrder, LandMineTest, ::testing::Bool());

// The guardian hero as the heroes part would give it.
class FakeGuardian : public IGuardianHero, public IGuardianSource {
 public:
  // Null stands for a hero that is not the guardian, which the item must accept.
  IGuardianHero* TakeGuardian() override { return isGuardian ? this : nullptr; }
  void SetCooldown(float s) override { cooldown = s; }
  void Activate() override { ++activated; }
  void Show(engine::Vec3 p, const LocalData::GalioItemData&) override { shownAt.push_back(p); }
  MulticastDelegate<>& OnHeroBeginAttack() override { return beginAttack; }

  bool isGuardian = true;
  float cooldown = 0;
  int activated = 0;
  std::vector<engine::Vec3> shownAt;
  MulticastDelegate<> beginAttack;
};

// Using the item twice must not subscribe twice, or one attack would cut the cooldown by 6 instead
// of 3.
TEST_F(PowerUpsTest, EachGuardianAttackCutsTheButtonsCooldownWithOneSubscription) {
  FakeGuardian hero;
  GuardianHooks::source = &hero;
  engine::GameObject& bagObject = engine().CreateObject("bag");
  auto& bag = bagObject.AddComponent<Gameplay::InventoryButton>();
  engine::GameObject& slotObject = engine().CreateObject("slot", &bagObject);
  auto& slot = slotObject.AddComponent<Gameplay::ItemButton>();
  slot.id = 3;
  slot.mask = &engine().CreateObject("mask", &slotObject).AddComponent<engine::Image>();
  bag.myItemButton.push_back(&slot);
  Frames(1);

  auto& item = MakeItem<GalioItem>(3);
  LocalData::GalioItemData row;
  row.cooldown = 10;
  row.ReduceCooldown = 3;
  item.SetData(row);
  slot.SetItem(&item);
  item.Init({1, 2, 0.2f});
  item.Init({1, 2, 0.2f});
  slot.UseItem();
  EXPECT_EQ(hero.beginAttack.Count(), 1u);
  EXPECT_FLOAT_EQ(hero.cooldown, 10);
  EXPECT_EQ(hero.activated, 2);
  ASSERT_EQ(hero.shownAt.size(), 2u);
  // The cooldown of 10 loses 3 for each attack: 7, then 4, still waiting; the third leaves 1 and
  // the fourth ends it.
  hero.beginAttack.Invoke();
  hero.beginAttack.Invoke();
  EXPECT_FALSE(slot.isAvailable) << "4 s left";
  hero.beginAttack.Invoke();
  hero.beginAttack.Invoke();
  EXPECT_TRUE(slot.isAvailable);

  hero.isGuardian = false;  // hero 1 is not the guardian: nothing happens
  item.Init({0, 0, 0});
  EXPECT_EQ(hero.activated, 2);
  // The hero lives on this test's stack, so the shared pointer must not outlast it.
  GuardianHooks::source = nullptr;
}

}  // namespace
