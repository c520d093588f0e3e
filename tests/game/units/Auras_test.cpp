/*
 * Runs auras against fake towers in a small physics world and checks who holds the bonus at which
 * moment. An aura taken from the spawner finds towers by overlap and gives a tower an effect
 * instance, which raises crit and range for the tower, its mounted archers and its attack circle.
 * When a second aura covers the same tower, it puts the tower on its black list and takes over
 * once the first instance is removed. Destroyed auras go back to the spawner's pool after a short
 * delay, so the tests advance time between an action and its check.
 */
#include <string>
#include <vector>

#include "EffectFixture.h"
#include "engine/physics/Collider2D.h"
#include "game/units/PhysicsLayers.h"
#include "game/units/UnitKinds.h"
#include "game/units/auras/AuraSpawner.h"
#include "game/units/auras/TrueshotAura.h"

namespace {

// The instance id differs from the aura's own, so Instances can count the effect on a unit. The
// path ties the two templates together: the aura names it and the spawned instance is registered
// under it.
constexpr int kAuraId = 0;
constexpr int kInstanceId = 70;
constexpr const char* kInstancePath = "Aura/test_instance";

// A tower with the units that shoot for it and its attack circle.
class FakeTower : public engine::ComponentT<FakeTower, BaseUnit>, public ITowerUnit {
 public:
  int MountedUnitCount() const override { return static_cast<int>(mounted.size()); }
  BaseUnit* MountedUnit(int i) const override { return mounted[static_cast<size_t>(i)]; }
  engine::CircleCollider2D* AttackRangeCircle() const override { return circle; }
  // Plain pointers; the engine objects created in Tower own the archers and the circle.
  std::vector<BaseUnit*> mounted;
  engine::CircleCollider2D* circle = nullptr;
};

class AuraTest : public EffectFixture {
 protected:
  // The layer rules are applied before any collider exists, and both templates are registered
  // before a test asks the spawner for an aura.
  AuraTest() {
    std::string error;
    EXPECT_TRUE(PhysicsLayers::Apply(engine(), error)) << error;
    spawner = &engine().CreateObject("AuraSpawner").AddComponent<AuraSpawner>();
    engine().templates().Register(PrefabPathUtils::Aura(kAuraId), [](engine::Engine&, engine::GameObject& root) {
      auto& aura = root.AddComponent<TrueshotAura>();
      aura.id = kAuraId;
      aura.myLayer = 12;
      aura.myAuraInstance = kInstancePath;
      aura.myCollider = &root.AddComponent<engine::CircleCollider2D>(1.0f);
    });
    engine().templates().Register(kInstancePath, [](engine::Engine&, engine::GameObject& root) {
      auto& instance = root.AddComponent<TrueshotAuraInstance>();
      instance.id = kInstanceId;
      instance.myType = DynamicEffect::EFFECT_TYPE::BUFF;
      // Marked as stackable, yet the tests expect one instance per tower even under two auras.
      instance.isStackable = true;
    });
  }
  // A tower on layer 9 with base crit 10 and range 4, with two archers and its attack circle.
  FakeTower& Tower(engine::Vec3 at) {
    engine::GameObject& o = engine().CreateObject("tower");
    o.SetLayer(9);
    o.transform().SetPosition(at);
    o.AddComponent<engine::CircleCollider2D>(0.3f);
    FakeTower& t = o.AddComponent<FakeTower>();
    // The maximums are set before Init, which takes the current crit and range from them. The
    // archers below don't go through Init, so their current crit is set directly.
    t.maxCritChance = 10;
    t.maxAttackRange = 4;
    t.maxHealth = 1;
    t.Init();
    for (int i = 0; i < 2; ++i) {
      TestUnit& archer = engine().CreateObject("archer", &o).AddComponent<TestUnit>();
      archer.critChance = 10;
      t.mounted.push_back(&archer);
    }
    // The attack circle sits on a child with its own layer, apart from the tower's small body
    // circle of 0.3.
    engine::GameObject& range = engine().CreateObject("range", &o);
    range.SetLayer(11);
    t.circle = &range.AddComponent<engine::CircleCollider2D>(4.0f);
    return t;
  }
  TrueshotAura& Aura(engine::Vec3 at, int level, int crit = 15, float rangePercent = 25) {
    auto* aura = dynamic_cast<TrueshotAura*>(spawner->GetAura(kAuraId));
    EXPECT_NE(aura, nullptr);
    aura->transform().SetPosition(at);
    aura->Init(nullptr, 3, level, crit, rangePercent);
    return *aura;
  }
  static int Instances(const BaseUnit& u) {
    int n = 0;
    // Adds the comparison's result, 1 for a match and 0 otherwise.
    for (const DynamicEffect* e : u.myEffects) n += e->id == kInstanceId;
    return n;
  }
  // The bonus has to show in all four places: the tower's crit and range, its archers' crit, and
  // the radius of the real collider.
  static void ExpectShared(const FakeTower& t, int crit, float range) {
    EXPECT_EQ(t.critChance, crit);
    EXPECT_FLOAT_EQ(t.attackRange, range);
    for (BaseUnit* archer : t.mounted) EXPECT_EQ(archer->critChance, crit);
    EXPECT_FLOAT_EQ(t.circle->radius(), range);
  }

  AuraSpawner* spawner = nullptr;
};

TEST_F(AuraTest, ATowerInsideGetsTheBonusOnceAndEverythingBackWhenTheAuraGoes) {
  FakeTower& inside = Tower({1, 0, 0});
  FakeTower& outside = Tower({9, 0, 0});
  TrueshotAura& aura = Aura({0, 0, 0}, 1);
  Advance(0.2f);
  EXPECT_EQ(Instances(inside), 1);
  ExpectShared(inside, 25, 5);  // 10 + 15; 4 + 25 % of 4
  ExpectShared(outside, 10, 4);

  aura.DestroyAura();
  Advance(0.1f);
  EXPECT_EQ(Instances(inside), 0);
  ExpectShared(inside, 10, 4);
  // The bonus is gone after 0.1 s, but the aura isn't available for reuse yet.
  EXPECT_EQ(spawner->Parked(kAuraId), 0u);
  Advance(0.2f);  // back in the pool 0.2 s after it was switched off
  EXPECT_EQ(spawner->Parked(kAuraId), 1u);
  // Queuing one aura twice would let two later GetAura calls share the same object.
  spawner->PushAura(&aura);
  EXPECT_EQ(spawner->Parked(kAuraId), 1u);  // a second return queues it once
  EXPECT_EQ(spawner->GetAura(kAuraId), &aura);
}

TEST_F(AuraTest, OfTwoOverlappingAurasOneActsAndTheOtherTakesOverAtOnceWhenItGoes) {
  FakeTower& tower = Tower({0, 0, 0});
  TrueshotAura& first = Aura({-1, 0, 0}, 0);
  Advance(0.1f);
  // Its different bonuses show which aura is acting. The tower keeps 25 and 5 from the first one:
  // the stronger newcomer neither replaces it (40 and 6) nor adds to it (55 crit).
  TrueshotAura& second = Aura({1, 0, 0}, 2, 30, 50);
  Advance(0.1f);
  EXPECT_EQ(Instances(tower), 1);
  ExpectShared(tower, 25, 5);
  ASSERT_EQ(second.blackList().size(), 1u);
  EXPECT_EQ(second.blackList()[0].Get(), &tower);
  EXPECT_TRUE(first.blackList().empty());

  // Removing the first instance is what wakes the waiting aura, with no new overlap needed.
  first.DestroyAura();
  Advance(0.1f);
  EXPECT_EQ(Instances(tower), 1);
  ExpectShared(tower, 40, 6);  // the second aura's own bonuses
  EXPECT_TRUE(second.blackList().empty());
  EXPECT_TRUE(tower.OnEffectRemoved.IsEmpty());  // no aura waits on it any more
  second.DestroyAura();
  Advance(0.4f);
  EXPECT_EQ(Instances(tower), 0);
  ExpectShared(tower, 10, 4);
  EXPECT_EQ(spawner->Parked(kAuraId), 2u);
}

TEST_F(AuraTest, AUnitThatWalksOutLosesItsInstanceOrItsPlaceOnTheBlackList) {
  FakeTower& tower = Tower({0, 0, 0});
  // Both auras start together at the same spot, so either may win. The check therefore adds up the
  // two black lists instead of naming a loser.
  TrueshotAura& first = Aura({0, 0, 0}, 0);
  TrueshotAura& second = Aura({0, 0, 0}, 0);
  Advance(0.1f);
  EXPECT_EQ(Instances(tower), 1);
  EXPECT_EQ(first.blackList().size() + second.blackList().size(), 1u);
  // Leaving ends one aura's instance, and that removal must not prompt the waiting aura to give
  // its bonus to a tower that has walked out of it too.
  tower.transform().SetPosition({10, 0, 0});
  Advance(0.1f);
  EXPECT_EQ(Instances(tower), 0);
  EXPECT_TRUE(first.blackList().empty() && second.blackList().empty());
  ExpectShared(tower, 10, 4);
}

TEST_F(AuraTest, BadAuraTemplatesNeverIndexAQueue) {
  // The template carries id 12 but is registered under 5. The spawner must stamp the requested id
  // on it, or the return would go to queue 12.
  engine().templates().Register(PrefabPathUtils::Aura(5), [](engine::Engine&, engine::GameObject& root) {
    root.AddComponent<TrueshotAura>().id = 12;
  });
  BaseAura* wrong = spawner->GetAura(5);
  ASSERT_NE(wrong, nullptr);
  EXPECT_EQ(wrong->id, 5);
  spawner->PushAura(wrong);
  EXPECT_EQ(spawner->Parked(5), 1u);
  EXPECT_EQ(spawner->Parked(12), 0u);
  EXPECT_EQ(spawner->GetAura(-1), nullptr);
  EXPECT_EQ(spawner->GetAura(7), nullptr);  // no template
  // An aura whose instance template is missing gives nothing and breaks nothing.
  wrong->myAuraInstance = "Aura/none";
  TestUnit& unit = MakeUnit();
  // Called directly, without an overlap, to reach the instance lookup that finds no template.
  wrong->ApplyAura(&unit);
  EXPECT_TRUE(unit.myEffects.empty());
}

}  // namespace
