// Physics components from data templates: settings read by name, copied by
// instantiation, and working in the copy.
#include "PhysicsFixture.h"

namespace phystest {
namespace {

using engine::GameObject;

class TemplateTest : public PhysicsTest {
 protected:
  // The loader looks components up by their type name, so the registration has to come before a
  // template is loaded.
  TemplateTest() { engine::RegisterPhysicsComponents(engine_.components()); }
};

TEST_F(TemplateTest, SettingsComeFromDataAndSurviveInstantiation) {
  GameObject* aura = engine_.templates().LoadFromJson("Effects/aura", R"({
    "name": "aura", "layer": 14,
    "components": [
      { "type": "CircleCollider2D", "radius": 2.5, "offset": [0.5, 0] },
      { "type": "BoxCollider2D", "enabled": false, "size": [3, 1], "offset": [0, 1] },
      { "type": "PolygonCollider2D", "points": [0, 0, 2, 0, 0, 2] },
      { "type": "Rigidbody2D", "gravityScale": 0, "mass": 2, "drag": 0.5, "simulated": false }
    ]})");
  ASSERT_NE(aura, nullptr);
  // The same checks run on the template and on its instance: the first proves that the data was
  // read, the second that each setting was copied. The polygon's flat list is read as x, y pairs,
  // so its six numbers make three points.
  for (const GameObject* o : {aura, &engine_.Instantiate(*aura)}) {
    auto* circle = o->GetComponent<engine::CircleCollider2D>();
    auto* box = o->GetComponent<engine::BoxCollider2D>();
    auto* polygon = o->GetComponent<engine::PolygonCollider2D>();
    auto* body = o->GetComponent<engine::Rigidbody2D>();
    ASSERT_TRUE(circle && box && polygon && body);
    EXPECT_EQ(circle->radius(), 2.5f);
    EXPECT_EQ(circle->offset(), (engine::Vec2{0.5f, 0}));
    EXPECT_EQ(box->size(), (engine::Vec2{3, 1}));
    EXPECT_FALSE(box->enabled());
    EXPECT_EQ(polygon->pointCount(), 3u);
    EXPECT_EQ(polygon->point(1), (engine::Vec2{2, 0}));
    EXPECT_EQ(body->gravityScale(), 0);
    EXPECT_EQ(body->mass(), 2);
    EXPECT_EQ(body->drag(), 0.5f);
    EXPECT_FALSE(body->simulated());
  }
  // Usable settings have to load without a log line.
  EXPECT_TRUE(lines_.empty());
}

TEST_F(TemplateTest, InstanceMeetsWhatItLandsOn) {
  GameObject* unit = engine_.templates().LoadFromJson("Enemies/probe", R"({
    "name": "b", "components": [ { "type": "CircleCollider2D", "radius": 0.3 } ]})");
  ASSERT_NE(unit, nullptr);
  // The listener is put on the template, so the instance's line in the journal shows that the copy
  // has a listener writing to the same journal.
  unit->AddComponent<Listener>(&journal_);
  Circle("a", {0, 0}, 1);
  // The template must stay out of the world: an enter by it in this step would show up as extra
  // lines in the journal taken at the end.
  StepPhysics();
  engine_.Instantiate(*unit, engine::Vec3{0.5f, 0, 0}, 0);
  StepPhysics();
  EXPECT_EQ(TakeJournal(), (Journal{"enter a b", "enter b a"}));
}

TEST_F(TemplateTest, UnusableBodySettingsAreLoggedAndDefaulted) {
  GameObject* bad = engine_.templates().LoadFromJson("Bullets/bad", R"({
    "name": "bad", "components": [ { "type": "Rigidbody2D", "mass": 0, "drag": -3 } ]})");
  ASSERT_NE(bad, nullptr);
  auto& body = *engine_.Instantiate(*bad).GetComponent<engine::Rigidbody2D>();
  EXPECT_EQ(body.mass(), 1);
  EXPECT_EQ(body.drag(), 0);
  // One line for each bad setting, mass before drag; making the instance must not log them again.
  ASSERT_EQ(lines_.size(), 2u);
  EXPECT_NE(lines_[0].text.find("mass"), std::string::npos);
  EXPECT_NE(lines_[1].text.find("drag"), std::string::npos);
  // Shows that the default mass of 1 is the one the simulation uses, and not just what the getter
  // returns.
  body.AddForce({2, 0}, engine::ForceMode2D::Impulse);
  EXPECT_EQ(body.velocity(), (engine::Vec2{2, 0}));
}

TEST_F(TemplateTest, CrossingPolygonIsLoggedAndStillCoversItsPoints) {
  GameObject& zone = Object("a", {0, 0});
  // A bow tie: its edges cross.
  zone.AddComponent<engine::PolygonCollider2D>(std::vector<engine::Vec2>{{0, 0}, {2, 2}, {2, 0}, {0, 2}});
  // Switching off and on makes the collider join the world again with the same crossing outline;
  // the log must still end with the complaint.
  zone.GetComponent<engine::PolygonCollider2D>()->SetEnabled(false);
  zone.GetComponent<engine::PolygonCollider2D>()->SetEnabled(true);
  ASSERT_FALSE(lines_.empty());
  EXPECT_NE(lines_.back().text.find("simple polygon"), std::string::npos);
  // The edges cross at (1, 1). The point lies in the right half of the tie, the triangle (1, 1),
  // (2, 2), (2, 0), so the outline still has to give some shape to hit.
  EXPECT_NE(world_.OverlapPoint({1.9f, 1.0f}), nullptr);
}

}  // namespace
}  // namespace phystest
