/*
 * Drives the two range sensors by moving colliders about and stepping the engine. The range sensor
 * reports to a host object through its callbacks, while the melee sensor raises an event and keeps
 * a list. What a sensor noticed is read after a Frame, since the checks rely on the physics step
 * to find who overlaps.
 */
#include <vector>

#include "UnitFixture.h"
#include "engine/physics/Collider2D.h"
#include "game/units/sensors/RangeUnit.h"

namespace {

// Writes down arrivals and departures separately, so a test can check both the count and the unit.
class Host : public engine::ComponentT<Host, BaseUnit>, public Unit::HasRangeUnit {
 public:
  void OnDetectEnemyInRange(BaseUnit* unit) override { seen.push_back(unit); }
  void OnEnemyGetOutRange(BaseUnit* unit) override { left.push_back(unit); }
  std::vector<BaseUnit*> seen, left;
};

class SensorTest : public UnitFixture {
 protected:
  TestUnit& Walker(engine::Vec3 at, bool flying = false) {
    TestUnit& u = MakeUnit();
    u.transform().SetPosition(at);
    u.gameObject().AddComponent<engine::CircleCollider2D>(0.2f);
    if (flying) u.myType = {UnitType::FLY};
    return u;
  }
  // One step of 0.02 s; a moved unit is expected to be noticed within it.
  void Frame() { engine().Step(0.02); }
};

TEST_F(SensorTest, ARangeTellsItsHostWhoComesAndGoes) {
  Host& host = engine().CreateObject("tower").AddComponent<Host>();
  engine::GameObject& sensor = engine().CreateObject("range", &host.gameObject());
  auto& circle = sensor.AddComponent<engine::CircleCollider2D>(2.0f);
  auto& r = sensor.AddComponent<Unit::range>();
  r.myHost = &host;
  r.myCircle = &circle;
  r.Awake();  // the host was set after the component woke
  // The sensor's radius is 2 and the walker's 0.2, so they touch up to a distance of 2.2: x = 5
  // and x = 6 are outside, x = 1 is inside.
  TestUnit& enemy = Walker({5, 0, 0});
  Frame();
  EXPECT_TRUE(host.seen.empty());
  enemy.transform().SetPosition({1, 0, 0});
  Frame();
  ASSERT_EQ(host.seen.size(), 1u);
  EXPECT_EQ(host.seen[0], &enemy);
  enemy.transform().SetPosition({6, 0, 0});
  Frame();
  ASSERT_EQ(host.left.size(), 1u);
  EXPECT_EQ(host.left[0], &enemy);
}

TEST_F(SensorTest, AMeleeSensorKeepsFlyersOutAndListsTheRestInEntryOrder) {
  engine::GameObject& hero = engine().CreateObject("hero");
  hero.AddComponent<engine::CircleCollider2D>(1.5f);
  auto& sensor = hero.AddComponent<RangeMelleAttackUnit>();
  std::vector<BaseUnit*> in;
  sensor.EnemyInRange.Add(Delegate<BaseUnit*>(&in, MethodId::Named("in"), [&](BaseUnit* u) { in.push_back(u); }));
  TestUnit& a = Walker({0.5f, 0, 0});
  // This frame lets a enter alone. Were a and b to arrive in the same step, the order checked
  // below would rest on how the physics reports them.
  Frame();
  TestUnit& bird = Walker({0, 0.5f, 0}, true);
  TestUnit& b = Walker({-0.5f, 0, 0});
  Frame();
  EXPECT_EQ(sensor.list, (std::vector<BaseUnit*>{&a, &b}));
  EXPECT_EQ(in, (std::vector<BaseUnit*>{&a, &b}));
  (void)bird;
  // Switching a unit off counts as leaving, though it has not moved; b keeps its place in the
  // list.
  a.gameObject().SetActive(false);
  Frame();
  EXPECT_EQ(sensor.list, (std::vector<BaseUnit*>{&b}));
}

}  // namespace
