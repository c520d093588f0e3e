// Every registered component type keeps every setting VisitFields lists when a
// template is instantiated: a setting that a hand-written copy constructor
// forgot would be silently lost by Instantiate.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "support/EngineFixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Object;
using engine::Vec2;
using engine::Vec3;

// Gives every field a value unlike its default. References point at the first
// object of the tree that has what they refer to.
class Changer final : public engine::FieldVisitor {
 public:
  // Targets are tried in the order given. The pointers are borrowed, so the objects must outlive
  // the visit.
  explicit Changer(std::vector<GameObject*> targets) : targets_(std::move(targets)) {}
  void Field(std::string_view, bool& v) override { v = !v; }
  void Field(std::string_view, int& v) override { v += 1; }
  // 0.75 is exact in binary and coarse enough to show in the six significant digits Recorder
  // prints: 2 becomes 2.75 in its text too.
  void Field(std::string_view, float& v) override { v += 0.75f; }
  void Field(std::string_view, double& v) override { v += 0.375; }
  void Field(std::string_view, std::string& v) override { v += "_changed"; }
  void Field(std::string_view, Vec2& v) override { v = Vec2{v.x + 1.5f, v.y - 2.5f}; }
  void Field(std::string_view, Vec3& v) override { v = Vec3{v.x + 1.5f, v.y - 2.5f, v.z + 3.5f}; }
  // Scaling keeps a channel within 0 to 1, and red, green and blue get different factors so that
  // swapped ones show: opaque white becomes 0.5, 0.25, 0.75, 0.5.
  void Field(std::string_view, Color& v) override { v = Color{v.r * 0.5f, v.g * 0.25f, v.b * 0.75f, v.a * 0.5f}; }
  void Field(std::string_view, std::vector<int>& v) override { v.push_back(7); }
  void Field(std::string_view, std::vector<float>& v) override { v.push_back(0.75f); }
  void Field(std::string_view, std::vector<std::string>& v) override { v.push_back("added"); }
  void Field(std::string_view, std::vector<Vec3>& v) override { v.push_back(Vec3{1.5f, -2.5f, 3.5f}); }

 protected:
  void Ref(std::string_view, engine::HandleBase& ref, Resolver resolve) override { Set(ref, First(resolve)); }
  // Grows the list by one and fills the new last slot: with two entries it is resized to three and
  // slot 2 is set. Without a target it returns before the resize, so no empty entry is added.
  void RefList(std::string_view, RefListView list, Resolver resolve) override {
    Object* target = First(resolve);
    if (!target) return;
    list.resize(list.list, list.size(list.list) + 1);
    Set(list.at(list.list, list.size(list.list) - 1), target);
  }

 private:
  // Asks the resolver about each target in turn and takes the first non-null answer; null means no
  // target has what the reference needs.
  Object* First(Resolver resolve) const {
    for (GameObject* o : targets_)
      if (Object* found = resolve(*o)) return found;
    return nullptr;
  }
  std::vector<GameObject*> targets_;
};

// Writes every field as text; a reference as the name of the object it leads
// to and whether that object lies inside `tree`.
class Recorder final : public engine::FieldVisitor {
 public:
  explicit Recorder(const GameObject& tree) : tree_(tree) {}
  // Sorted by field name, so comparing two recordings does not depend on visiting order. A name
  // used twice keeps the value visited last.
  std::map<std::string, std::string> fields;

  void Field(std::string_view n, bool& v) override { Put(n, v ? "true" : "false"); }
  void Field(std::string_view n, int& v) override { Put(n, std::to_string(v)); }
  void Field(std::string_view n, float& v) override { Put(n, Text(v)); }
  void Field(std::string_view n, double& v) override { Put(n, Text(v)); }
  void Field(std::string_view n, std::string& v) override { Put(n, "\"" + v + "\""); }
  void Field(std::string_view n, Vec2& v) override { Put(n, Text(v.x, v.y)); }
  void Field(std::string_view n, Vec3& v) override { Put(n, Text(v.x, v.y, v.z)); }
  void Field(std::string_view n, Color& v) override { Put(n, Text(v.r, v.g, v.b, v.a)); }
  void Field(std::string_view n, std::vector<int>& v) override { Put(n, List(v)); }
  void Field(std::string_view n, std::vector<float>& v) override { Put(n, List(v)); }
  void Field(std::string_view n, std::vector<std::string>& v) override { Put(n, List(v)); }
  void Field(std::string_view n, std::vector<Vec3>& v) override {
    std::string text;
    for (const Vec3& p : v) text += Text(p.x, p.y, p.z) + ";";
    Put(n, text);
  }

 protected:
  // Compares by description because a correct copy refers to a different object than its original
  // does: the pointers differ while the text must match.
  void Ref(std::string_view n, engine::HandleBase& ref, Resolver) override { Put(n, Describe(ref.GetObject())); }
  void RefList(std::string_view n, RefListView list, Resolver) override {
    std::string text;
    for (size_t i = 0; i < list.size(list.list); ++i) text += Describe(list.at(list.list, i).GetObject()) + ";";
    Put(n, text);
  }

 private:
  // Each value is followed by a space, so Text(1.5f, -2.5f) gives "1.5 -2.5 ".
  template <class... T>
  static std::string Text(T... values) {
    std::ostringstream out;
    ((out << values << ' '), ...);
    return out.str();
  }
  template <class T>
  static std::string List(const std::vector<T>& values) {
    std::ostringstream out;
    for (const T& v : values) out << v << ';';
    return out.str();
  }
  void Put(std::string_view name, std::string value) { fields[std::string(name)] = std::move(value); }
  std::string Describe(Object* object) const {
    if (!object) return "null";
    auto* o = dynamic_cast<GameObject*>(object);
    // A reference to a component is described by the object that owns it.
    if (auto* c = dynamic_cast<engine::Component*>(object)) o = &c->gameObject();
    if (!o) return "unknown";
    bool inside = false;
    // The walk starts at the object itself, so a reference to the root of the tree also counts as
    // inside.
    for (const GameObject* a = o; a; a = a->parent()) inside |= a == &tree_;
    return o->name() + (inside ? " (inside)" : " (outside)");
  }
  const GameObject& tree_;
};

class ComponentCopyTest : public test_support::EngineFixture {
 protected:
  // The types must be registered before the test asks the registry for their names or creates
  // them.
  ComponentCopyTest() : EngineFixture(TD_DATA_DIR) {
    engine::ComponentRegistry& registry = engine_.components();
    engine::RegisterUiComponents(registry);
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterAnimComponents(registry);
    engine::RegisterAudioComponents(registry);
    engine::RegisterRenderComponents(registry);
    engine::RegisterNavComponents(registry);
  }
};

TEST_F(ComponentCopyTest, EveryRegisteredTypeKeepsEveryFieldThroughInstantiate) {
  const std::vector<std::string> types = engine_.components().TypeNames();
  // With no types the loops below would check nothing and the test would still pass.
  ASSERT_FALSE(types.empty());
  // A template tree with one child per type, so references of any type find a target.
  GameObject& root = engine_.CreateObject("Root");
  // Inactive before any component is added, so Awake and OnEnable do not run on the template and
  // cannot change the settings under test.
  root.SetActive(false);
  std::vector<GameObject*> targets{&root};
  for (const std::string& type : types) {
    GameObject& holder = engine_.CreateObject("Target" + type, &root);
    holder.AddComponent(engine_.components().Create(type));
    targets.push_back(&holder);
  }
  GameObject& shelf = engine_.CreateObject("Shelf");
  shelf.SetActive(false);

  for (const std::string& type : types) {
    SCOPED_TRACE(type);
    // The subject sits inside the tree that is copied, as do all its possible targets. A reference
    // recorded here as "TargetX (inside)" must therefore lead into the new tree after copying; one
    // still pointing at the template would read "(outside)" and fail the comparison.
    GameObject& original = engine_.CreateObject("Subject", &root);
    engine::Component& component = original.AddComponent(engine_.components().Create(type));
    Changer changer(targets);
    component.VisitFields(changer);
    // Recorded after the changes, so the copy is compared with the altered values; a setting that
    // fell back to its default would show as a difference.
    Recorder before(root);
    component.VisitFields(before);

    // The parent is inactive as well, which keeps the copy's hooks from running before its fields
    // are read.
    GameObject& copyRoot = engine_.Instantiate(root, &shelf);
    GameObject* copy = copyRoot.Find("Subject");
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->componentCount(), original.componentCount());
    // The component was added to the subject last, and the counts were just found equal, so the
    // last one in the copy is its counterpart.
    engine::Component& copied = copy->componentAt(copy->componentCount() - 1);
    Recorder after(copyRoot);
    copied.VisitFields(after);

    EXPECT_EQ(after.fields, before.fields);
    engine_.Destroy(copyRoot);
    engine_.Destroy(original);
    // Destroy takes effect at the end of a frame. Without this step the old subject would still
    // hang under the root, be copied along with the next one and share its name in the lookup.
    engine_.Step(1.0 / 60);
  }
}

}  // namespace
