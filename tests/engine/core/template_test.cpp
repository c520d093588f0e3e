/*
 * Loads object templates from JSON or from builder functions, instantiates them and checks that
 * values and references arrive where they should. A component type must be registered by name
 * before JSON can use it, and its `VisitFields` ties JSON keys to members. A template stays
 * inactive and is shared by its path; copies of it wake and have their own objects. The remaining
 * tests cover handles, which must tell a destroyed object from a new one in the same slot, and
 * pooled objects that are used again without being destroyed.
 */
#include "CoreFixture.h"

using namespace coretest;
using engine::GameObject;
using engine::Handle;

namespace {

// A component with settings and references, as data-driven templates use them.
struct Mover : engine::ComponentT<Mover> {
  // A field that can't be read keeps this value, which the ill-typed "fast" in the JSON relies on.
  float speed = 1;
  int gate = 0;
  std::string clip;
  std::vector<int> path;
  // Given in JSON as a path from the template's root, such as "Body/Shadow".
  Handle<GameObject> shadow;
  // For a component the path names the object that holds it: "Body" gives the `Recorder` on
  // `Body`.
  Handle<Recorder> recorder;

  // The names must equal the JSON keys, as they are what a value in the file is matched by.
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("speed", speed);
    v.Field("gate", gate);
    v.Field("clip", clip);
    v.Field("path", path);
    v.Field("shadow", shadow);
    v.Field("recorder", recorder);
  }
};

// Holds two faults on purpose, an unknown type and a text where a number belongs. The first
// `Mover` refers to children that stand further down in the text, so its references can be
// resolved only once the whole tree is built.
constexpr const char* kEnemyJson = R"({
  "name": "enemy_3", "tag": "Enemy", "layer": 8,
  "components": [
    { "type": "Mover", "speed": 2.5, "gate": 1, "clip": "walk", "path": [1, 2, 3],
      "shadow": "Body/Shadow", "recorder": "Body" },
    { "type": "Nope" },
    { "type": "Mover", "speed": "fast" }
  ],
  "children": [
    { "name": "Body", "position": [0, 0.5],
      "components": [ { "type": "Recorder" } ],
      "children": [ { "name": "Shadow", "active": false } ] }
  ]
})";

}  // namespace

class TemplateTest : public CoreTest {
 protected:
  TemplateTest() {
    // Has to come before the loads in the tests, since an unregistered type name is an error.
    engine_.components().Register<Mover>("Mover");
    engine_.components().Register<Recorder>("Recorder");
  }
};

TEST_F(TemplateTest, DataTemplateReadsFieldsAndResolvesReferences) {
  GameObject* t = engine_.templates().LoadFromJson("Enemies/enemy_3", kEnemyJson);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(Errors().size(), 2u);  // the unknown type and the ill-typed speed
  EXPECT_FALSE(t->activeInHierarchy());
  EXPECT_EQ(t->layer(), 8);
  EXPECT_EQ(t->tag(), "Enemy");
  std::vector<Mover*> movers;
  t->GetComponents(movers);
  // The unknown component is dropped, while the one with the bad field is kept.
  ASSERT_EQ(movers.size(), 2u);
  EXPECT_FLOAT_EQ(movers[1]->speed, 1);  // the bad field kept its default
  Mover& m = *movers[0];
  EXPECT_FLOAT_EQ(m.speed, 2.5f);
  EXPECT_EQ(m.gate, 1);
  EXPECT_EQ(m.clip, "walk");
  EXPECT_EQ(m.path, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(m.shadow.Get(), t->Find("Body/Shadow"));
  EXPECT_EQ(m.recorder.Get(), t->Find("Body")->GetComponent<Recorder>());
  EXPECT_FALSE(m.recorder->isActiveAndEnabled());  // templates never wake
}

TEST_F(TemplateTest, InstantiationDeepCopiesWithReferencesIntoTheCopy) {
  GameObject* t = engine_.templates().LoadFromJson("Enemies/enemy_3", kEnemyJson);
  ASSERT_NE(t, nullptr);
  // `GetComponent` gives the first `Mover`, so this replaces the 2.5 read from the JSON.
  t->GetComponent<Mover>()->speed = 7;  // writing into the template reaches later copies
  GameObject& copy = engine_.Instantiate(*t);
  EXPECT_TRUE(copy.activeInHierarchy());
  EXPECT_NE(&copy, t);
  Mover* m = copy.GetComponent<Mover>();
  ASSERT_NE(m, nullptr);
  EXPECT_FLOAT_EQ(m->speed, 7);
  EXPECT_EQ(m->shadow.Get(), copy.Find("Body/Shadow"));
  // The reference was moved over to the copy's own child; otherwise the copy would steer the
  // template's shadow.
  EXPECT_NE(m->shadow.Get(), t->Find("Body/Shadow"));
  EXPECT_EQ(m->recorder.Get(), copy.Find("Body")->GetComponent<Recorder>());
  EXPECT_TRUE(m->recorder->isActiveAndEnabled());
  // The copy as a whole is active, but the child's own inactive flag was copied with it.
  EXPECT_FALSE(copy.Find("Body/Shadow")->activeSelf());
  EXPECT_FLOAT_EQ(copy.Find("Body")->transform().localPosition().y, 0.5f);
}

TEST_F(TemplateTest, ReferencesOutsideTheTreeAreKept) {
  GameObject& outside = engine_.CreateObject("outside");
  // The builder is handed a root object and only fills it; the root takes its name from the last
  // part of the path.
  engine_.templates().Register("Things/thing", [&](engine::Engine&, GameObject& root) {
    root.AddComponent<Mover>().shadow = &outside;
  });
  GameObject* t = engine_.templates().Load("Things/thing");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->name(), "thing");
  EXPECT_EQ(engine_.templates().Load("Things/thing"), t);  // same path, same template
  GameObject& copy = engine_.Instantiate(*t, {3, 4, 0}, 0);
  // The target isn't part of the copied tree, so there is no counterpart to move the reference to.
  EXPECT_EQ(copy.GetComponent<Mover>()->shadow.Get(), &outside);
  EXPECT_FLOAT_EQ(copy.transform().position().x, 3);
}

TEST_F(TemplateTest, MissingTemplateIsNullAndLoggedOnce) {
  EXPECT_EQ(engine_.templates().Load("Enemies/none"), nullptr);
  EXPECT_EQ(engine_.templates().Load("Enemies/none"), nullptr);
  // The second load finds the remembered miss and logs nothing more.
  EXPECT_EQ(Errors().size(), 1u);
  EXPECT_EQ(engine_.templates().LoadFromJson("Bad/json", "{ not json"), nullptr);
}

// Each level is a recursion of the reader (and of cloning and destroying): a
// file thousands of levels deep overflowed the stack.
TEST_F(TemplateTest, ObjectsNestedTooDeepAreRefusedWithTheFileNamed) {
  // Builds `levels` nested objects with one leaf inside the innermost, so the tree is `levels` + 1
  // objects deep.
  auto nested = [](int levels) {
    std::string json;
    for (int i = 0; i < levels; ++i) json += R"({"name":"n","children":[)";
    json += R"({"name":"leaf"})";
    for (int i = 0; i < levels; ++i) json += "]}";
    return json;
  };
  GameObject* deep = engine_.templates().LoadFromJson("Deep/tower", nested(3000));
  EXPECT_EQ(deep, nullptr);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("Deep/tower"), std::string::npos) << Errors()[0];
  // A refused file leaves no template behind under its path.
  EXPECT_FALSE(engine_.templates().Exists("Deep/tower"));

  // These two mark the exact limit: 64 levels around the leaf are read, 65 are refused.
  EXPECT_EQ(engine_.templates().LoadFromJson("Deep/over", nested(65)), nullptr);
  GameObject* fits = engine_.templates().LoadFromJson("Deep/fits", nested(64));
  ASSERT_NE(fits, nullptr);
  std::string leaf;
  // Starts at 1 because the outermost "n" is the template itself and isn't part of the search
  // path. That leaves 63 steps before the leaf.
  for (int i = 1; i < 64; ++i) leaf += "n/";
  EXPECT_NE(fits->Find(leaf + "leaf"), nullptr);
  // One error for "Deep/tower" and one for "Deep/over"; the file that fits adds none.
  EXPECT_EQ(Errors().size(), 2u);
}

TEST_F(TemplateTest, InstantiateUnderAParentKeepsLocalValues) {
  GameObject* t = engine_.templates().LoadFromJson("Enemies/enemy_3", kEnemyJson);
  GameObject& parent = engine_.CreateObject("parent");
  parent.transform().SetPosition({10, 0, 0});
  // Copies just the `Body` branch. Its local (0, 0.5) is kept, so under a parent at (10, 0) it
  // stands at (10, 0.5).
  GameObject& copy = engine_.Instantiate(*t->Find("Body"), &parent);
  EXPECT_EQ(copy.parent(), &parent);
  EXPECT_FLOAT_EQ(copy.transform().position().x, 10);
  EXPECT_FLOAT_EQ(copy.transform().position().y, 0.5f);
}

TEST_F(CoreTest, HandlesDieWithTheirObjectAndNeverComeBackWhenSlotsAreReused) {
  GameObject& a = engine_.CreateObject("a");
  Recorder& r = a.AddComponent<Recorder>();
  Handle<GameObject> ha(&a);
  Handle<Recorder> hr(&r);
  Handle<engine::Component> hc = hr;  // upcast keeps the identity
  EXPECT_EQ(hc.Get(), &r);
  engine_.Destroy(a);
  Frame();
  EXPECT_FALSE(ha);
  EXPECT_FALSE(hr);
  EXPECT_FALSE(hc);
  // A handle whose object died is not the same as one that was never set, though both test false.
  EXPECT_FALSE(ha.IsEmpty());
  // New objects reuse the freed slots; the old handles must stay dead.
  std::vector<GameObject*> fresh;
  for (int i = 0; i < 8; ++i) fresh.push_back(&engine_.CreateObject("n"));
  EXPECT_FALSE(ha);
  EXPECT_FALSE(hr);
  // The eight new objects alone; the destroyed one is no longer counted.
  EXPECT_EQ(engine_.liveObjectCount(), 8u);
}

TEST_F(CoreTest, PooledObjectsTellTheirLivesApart) {
  GameObject& unit = engine_.CreateObject("unit");
  uint32_t firstLife = unit.life();
  unit.SetActive(false);  // back to the pool
  // This call changes the life number, so code that noted the old one can see that the unit now
  // serves another purpose.
  unit.BeginNewLife();    // handed out again
  unit.SetActive(true);
  EXPECT_NE(unit.life(), firstLife);
  EXPECT_TRUE(Handle<GameObject>(&unit));  // the object itself lives on
}

namespace {
struct Lane : engine::ComponentT<Lane> {
  // The default point is a marker: if it is still there after a load, the list from the file was
  // refused as a whole.
  std::vector<engine::Vec3> points{{9, 9, 9}};
  void VisitFields(engine::FieldVisitor& v) override { v.Field("points", points); }
};
}  // namespace

TEST_F(TemplateTest, PointListsTakeTwoOrThreeNumbersAndRefuseTheRestWhole) {
  engine_.components().Register<Lane>("Lane");
  struct Case {
    const char* points;
    std::vector<engine::Vec3> expected;
    size_t errors;
  };
  // A point with two numbers gets z = 0, and an empty list is valid and clears the default. In
  // "[[1, 2], [3]]" the good first point is dropped along with the bad second.
  const Case cases[] = {
      {"[[1, 2], [3, 4, 5]]", {{1, 2, 0}, {3, 4, 5}}, 0},
      {"[]", {}, 0},
      {"[[1, 2], [3]]", {{9, 9, 9}}, 1},
      {"[[1, \"a\"]]", {{9, 9, 9}}, 1},
      {"7", {{9, 9, 9}}, 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Errors pile up over the cases, so each case is judged by what it added.
    const size_t before = Errors().size();
    const std::string json = std::string(R"({"name": "l", "components": [{"type": "Lane", "points": )") + c.points + "}]}";
    // The counter gives each case a path of its own, so no case meets the template of another.
    GameObject* t = engine_.templates().LoadFromJson("Lanes/l" + std::to_string(n++), json);
    ASSERT_NE(t, nullptr);
    const auto& got = t->GetComponent<Lane>()->points;
    // Stops here on a wrong size, as the loop below indexes both lists by the same `i`.
    ASSERT_EQ(got.size(), c.expected.size()) << c.points;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].x, c.expected[i].x);
      EXPECT_EQ(got[i].y, c.expected[i].y);
      EXPECT_EQ(got[i].z, c.expected[i].z);
    }
    EXPECT_EQ(Errors().size() - before, c.errors) << c.points;
  }
}
