// Component lookups by kind number: a class is found as itself, as each of
// its bases and as each interface it implements, with the pointer adjusted to
// that part, exactly where dynamic_cast would find it.
#include <string>
#include <vector>

#include "CoreFixture.h"

using namespace coretest;
using engine::Component;
using engine::GameObject;

namespace {

// Interfaces that are not components; the second one sits at an offset.
class Named {
 public:
  virtual std::string Label() const = 0;

 protected:
  ~Named() = default;
};
class Counted {
 public:
  virtual int Count() const = 0;

 protected:
  ~Counted() = default;
};

// An abstract base outside any ComponentT, a ComponentT chain above it, an
// interface pair, a final class and a class derived without a ComponentT of
// its own.
class Unit : public Component {
 public:
  int hp = 10;
};
class Enemy : public engine::ComponentT<Enemy, Unit>, public Named {
 public:
  std::string Label() const override { return "enemy"; }
};
class Boss : public engine::ComponentT<Boss, Enemy>, public Counted {
 public:
  std::string Label() const override { return "boss"; }
  int Count() const override { return 3; }
};
class Seal final : public engine::ComponentT<Seal, Unit> {};
class Ward : public engine::ComponentT<Ward>, public Counted, public Named {
 public:
  int Count() const override { return 7; }
  std::string Label() const override { return "ward"; }
};
class LateWard : public Ward {
 public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<LateWard>(*this); }
  std::string Label() const override { return "late ward"; }
};
class Loner : public engine::ComponentT<Loner> {};

template <class T>
void ExpectAsDynamicCast(Component& c, const char* what) {
  EXPECT_EQ(c.As<T>(), dynamic_cast<T*>(&c)) << what;
}

}  // namespace

TEST_F(CoreTest, EveryClassIsFoundAsItselfItsBasesAndItsInterfacesWhereDynamicCastFindsThem) {
  GameObject& o = engine_.CreateObject("o");
  Component* all[] = {&o.AddComponent<Enemy>(), &o.AddComponent<Boss>(), &o.AddComponent<Seal>(),
                      &o.AddComponent<Ward>(), &o.AddComponent<LateWard>(), &o.AddComponent<Loner>(),
                      &o.AddComponent<Recorder>()};
  for (Component* c : all) {
    const std::string name = typeid(*c).name();
    ExpectAsDynamicCast<Component>(*c, name.c_str());
    ExpectAsDynamicCast<Unit>(*c, name.c_str());
    ExpectAsDynamicCast<Enemy>(*c, name.c_str());
    ExpectAsDynamicCast<Boss>(*c, name.c_str());
    ExpectAsDynamicCast<Seal>(*c, name.c_str());
    ExpectAsDynamicCast<Ward>(*c, name.c_str());
    ExpectAsDynamicCast<LateWard>(*c, name.c_str());
    ExpectAsDynamicCast<Loner>(*c, name.c_str());
    ExpectAsDynamicCast<Named>(*c, name.c_str());
    ExpectAsDynamicCast<Counted>(*c, name.c_str());
    ExpectAsDynamicCast<Recorder>(*c, name.c_str());
  }
  // The adjusted pointers work: each interface answers for its own object.
  Boss& boss = *static_cast<Boss*>(all[1]);
  EXPECT_EQ(boss.As<Counted>()->Count(), 3);
  EXPECT_EQ(boss.As<Named>()->Label(), "boss");
  const Component& constWard = *all[3];
  EXPECT_EQ(constWard.As<Named>()->Label(), "ward");
  EXPECT_EQ(all[4]->As<Named>()->Label(), "late ward");
}

TEST_F(CoreTest, ALookupReturnsTheFirstComponentOfTheKindInTheOrderAdded) {
  GameObject& o = engine_.CreateObject("o");
  o.AddComponent<Loner>();
  Ward& ward = o.AddComponent<Ward>();
  Boss& boss = o.AddComponent<Boss>();
  Enemy& enemy = o.AddComponent<Enemy>();
  Seal& seal = o.AddComponent<Seal>();
  LateWard& late = o.AddComponent<LateWard>();

  EXPECT_EQ(o.GetComponent<Unit>(), &boss);
  EXPECT_EQ(o.GetComponent<Enemy>(), &boss);
  EXPECT_EQ(o.GetComponent<const Enemy>(), &boss);
  EXPECT_EQ(o.GetComponent<Boss>(), &boss);
  EXPECT_EQ(o.GetComponent<Seal>(), &seal);
  EXPECT_EQ(o.GetComponent<Ward>(), &ward);
  EXPECT_EQ(o.GetComponent<LateWard>(), &late);
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(o.GetComponent<Counted>(), static_cast<Counted*>(&ward));
  EXPECT_EQ(o.GetComponent<Named>(), static_cast<Named*>(&ward));

  std::vector<Named*> named;
  o.GetComponents(named);
  EXPECT_EQ(named, (std::vector<Named*>{&ward, &boss, &enemy, &late}));
  std::vector<Counted*> counted;
  o.GetComponents(counted);
  ASSERT_EQ(counted.size(), 3u);
  EXPECT_EQ((std::vector<int>{counted[0]->Count(), counted[1]->Count(), counted[2]->Count()}),
            (std::vector<int>{7, 3, 7}));
  std::vector<Unit*> units;
  o.GetComponents(units);
  EXPECT_EQ(units, (std::vector<Unit*>{&boss, &enemy, &seal}));
}

// A final kind is its own class only: a component of its base is not it, and
// a destroyed one is gone after the frame; the base finds both.
TEST_F(CoreTest, AFinalKindIsFoundByItsExactTypeOnly) {
  struct Kind : engine::ComponentT<Kind> {};
  struct Sealed final : engine::ComponentT<Sealed, Kind> {};
  GameObject& o = engine_.CreateObject("o");
  Kind& base = o.AddComponent<Kind>();
  Sealed& sealed = o.AddComponent<Sealed>();
  EXPECT_EQ(o.GetComponent<Sealed>(), &sealed);
  EXPECT_EQ(o.GetComponent<Kind>(), &base);
  engine_.Destroy(base);
  engine_.RunFrames(1, 1.0 / 60);
  EXPECT_EQ(o.GetComponent<Kind>(), &sealed);
  engine_.Destroy(sealed);
  engine_.RunFrames(1, 1.0 / 60);
  EXPECT_EQ(o.GetComponent<Sealed>(), nullptr);
  EXPECT_EQ(engine_.CreateObject("empty").GetComponent<Sealed>(), nullptr);
}

// While an object goes, a destroy hook no longer finds the components
// destroyed before it, though they are still listed.
TEST_F(CoreTest, DestroyedComponentsAreNotFoundByTheirKinds) {
  struct Seen {
    bool unit = true, named = true;
    size_t all = 99;
  };
  struct Watcher : engine::ComponentT<Watcher> {
    void OnDestroy() override {
      seen->unit = gameObject().GetComponent<Unit>() != nullptr;
      seen->named = gameObject().GetComponent<Named>() != nullptr;
      std::vector<Named*> all;
      gameObject().GetComponents(all);
      seen->all = all.size();
    }
    Seen* seen = nullptr;
  };
  Seen seen;
  GameObject& o = engine_.CreateObject("o");
  o.AddComponent<Boss>();
  o.AddComponent<Ward>();
  o.AddComponent<Watcher>().seen = &seen;  // its hook runs after the others were destroyed
  engine_.Destroy(o);
  ASSERT_NE(o.GetComponent<Named>(), nullptr);  // still there until the frame ends
  engine_.RunFrames(1, 1.0 / 60);
  EXPECT_FALSE(seen.unit);
  EXPECT_FALSE(seen.named);
  EXPECT_EQ(seen.all, 0u);
}

// A copy's lookups find the copy's own parts, through the same class lists.
TEST_F(CoreTest, CopiesAreFoundByTheirKindsLikeTheirOriginals) {
  GameObject& original = engine_.CreateObject("o");
  original.AddComponent<Loner>();
  original.AddComponent<LateWard>();
  GameObject& child = engine_.CreateObject("child", &original);
  Boss& childBoss = child.AddComponent<Boss>();
  GameObject& copy = engine_.Instantiate(original);
  Counted* counted = copy.GetComponent<Counted>();
  ASSERT_NE(counted, nullptr);
  EXPECT_NE(counted, original.GetComponent<Counted>());
  EXPECT_EQ(counted, dynamic_cast<Counted*>(copy.GetComponent<LateWard>()));
  EXPECT_EQ(copy.GetComponent<Named>()->Label(), "late ward");
  Unit* unit = copy.GetComponentInChildren<Unit>();
  ASSERT_NE(unit, nullptr);
  EXPECT_NE(unit, &childBoss);
  EXPECT_EQ(unit->As<Counted>()->Count(), 3);
  EXPECT_EQ(copy.Find("child")->GetComponentInParent<Ward>(), copy.GetComponent<LateWard>());
}
