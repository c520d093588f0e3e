/*
 * Checks how an object's local position, rotation and scale combine with those of its parents, and
 * how that holds when the tree is changed. World values are cached, so several tests move a parent
 * and then read the child to see the change arrive. Reparenting is tried with world values kept
 * and with local values kept, and its effect on activation, cycles and child order is checked as
 * well.
 */
#include "CoreFixture.h"

using namespace coretest;
using engine::GameObject;
using engine::Vec3;

namespace {

// Compares with a tolerance, since turning by an angle leaves small rounding errors in values like
// 0 and 1.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST_F(CoreTest, WorldValuesComposeRotationAndScale) {
  GameObject& parent = engine_.CreateObject("p");
  GameObject& child = engine_.CreateObject("c", &parent);
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalRotation(90);
  parent.transform().SetLocalScale(Vec3{2, 3, 1});
  child.transform().SetLocalPosition({1, 1, 0});
  // (1,1) scaled to (2,3), rotated 90 degrees to (-3,2), moved by (10,0).
  ExpectNear(child.transform().position(), {7, 2, 0});
  EXPECT_FLOAT_EQ(child.transform().rotation(), 90);
  ExpectNear(child.transform().lossyScale(), {2, 3, 1});
  // The way back: the world position in the parent's space is the child's local position again.
  ExpectNear(parent.transform().InverseTransformPoint(child.transform().position()), {1, 1, 0});

  parent.transform().SetLocalPosition({0, 0, 0});  // a parent move reaches the cached child
  ExpectNear(child.transform().position(), {-3, 2, 0});
  // Sets a world position, which has to be converted through the parent's rotation and scale to
  // read back the same.
  child.transform().SetPosition({5, 5, 0});
  ExpectNear(child.transform().position(), {5, 5, 0});
}

TEST_F(CoreTest, ReparentingKeepsWorldValuesOrLocalValues) {
  GameObject& a = engine_.CreateObject("a");
  GameObject& b = engine_.CreateObject("b");
  GameObject& item = engine_.CreateObject("item", &a);
  a.transform().SetLocalPosition({1, 2, 0});
  b.transform().SetLocalPosition({-4, 0, 0});
  b.transform().SetLocalScale(2);
  item.transform().SetLocalPosition({1, 0, 0});

  // The item stands at (1, 2) + (1, 0) = (2, 2). To stay there under `b`, its local position
  // becomes ((2 + 4) / 2, 2 / 2) = (3, 1) and its scale 1 / 2.
  item.transform().SetParent(&b.transform(), true);
  ExpectNear(item.transform().position(), {2, 2, 0});
  ExpectNear(item.transform().localScale(), {0.5f, 0.5f, 0.5f});
  EXPECT_EQ(item.parent(), &b);

  // Now the local (3, 1) is kept, so the item moves in the world to (1, 2) + (3, 1) = (4, 3). The
  // last step below detaches it without moving it.
  item.transform().SetParent(&a.transform(), false);
  ExpectNear(item.transform().localPosition(), {3, 1, 0});  // local values kept as they were
  EXPECT_EQ(a.childCount(), 1u);
  EXPECT_EQ(b.childCount(), 0u);

  item.transform().SetParent(nullptr, true);
  EXPECT_EQ(item.parent(), nullptr);
  ExpectNear(item.transform().position(), {4, 3, 0});
}

TEST_F(CoreTest, ReparentingUnderAnInactiveParentDeactivates) {
  GameObject& inactive = engine_.CreateObject("inactive");
  inactive.SetActive(false);
  GameObject& o = engine_.CreateObject("o");
  AddRecorder(o, "o");
  Take();
  o.transform().SetParent(&inactive.transform());
  EXPECT_FALSE(o.activeInHierarchy());
  // The object's own active flag is untouched, so it gets `OnDisable` alone, and `OnEnable`
  // without a second `Awake` once it leaves the parent.
  EXPECT_EQ(Take(), (Journal{"o.OnDisable"}));
  o.transform().SetParent(nullptr);
  EXPECT_EQ(Take(), (Journal{"o.OnEnable"}));
}

TEST_F(CoreTest, ParentingRefusesCycles) {
  GameObject& a = engine_.CreateObject("a");
  GameObject& b = engine_.CreateObject("b", &a);
  // `b` is already a child of `a`, so this would close a loop. The call is ignored and both
  // parents stay as they were.
  a.transform().SetParent(&b.transform());
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
}

TEST_F(CoreTest, SiblingIndexOrdersChildren) {
  GameObject& p = engine_.CreateObject("p");
  GameObject& a = engine_.CreateObject("a", &p);
  GameObject& b = engine_.CreateObject("b", &p);
  GameObject& c = engine_.CreateObject("c", &p);
  // The order goes from a, b, c to c, a, b, and with the next call to c, b, a.
  c.transform().SetAsFirstSibling();
  a.transform().SetAsLastSibling();
  EXPECT_EQ(&p.child(0), &c);
  EXPECT_EQ(&p.child(1), &b);
  EXPECT_EQ(&p.child(2), &a);
  EXPECT_EQ(a.transform().GetSiblingIndex(), 2);
}

// Caches of world values (collider shapes) are kept while the version stands, so it must
// change with every real move and only then.
TEST_F(CoreTest, TheWorldVersionChangesWithTheWorldValuesOnly) {
  GameObject& parent = engine_.CreateObject("p");
  GameObject& child = engine_.CreateObject("c", &parent);
  child.transform().SetLocalPosition({1, 0, 0});
  const uint32_t first = child.transform().worldVersion();

  child.transform().SetLocalPosition({1, 0, 0});
  EXPECT_EQ(child.transform().worldVersion(), first) << "set to where it stands";
  // Two real changes that cancel out. The version is settled when it is read, by comparing world
  // values, not by counting calls to the setters.
  parent.transform().SetLocalPosition({3, 0, 0});
  parent.transform().SetLocalPosition({0, 0, 0});
  EXPECT_EQ(child.transform().worldVersion(), first) << "the parent moved and back before anyone looked";

  parent.transform().SetLocalRotation(90);
  const uint32_t turned = child.transform().worldVersion();
  EXPECT_NE(turned, first);
  // The quarter turn takes the child's (1, 0) to (0, 1); the scale of 2 set below doubles that to
  // (0, 2).
  ExpectNear(child.transform().position(), {0, 1, 0});
  ExpectNear(child.transform().right(), {0, 1, 0});
  parent.transform().SetLocalScale(Vec3{2, 2, 1});
  EXPECT_NE(child.transform().worldVersion(), turned);
  ExpectNear(child.transform().position(), {0, 2, 0});
}
