/*
 * Checks the list that the render system builds for drawing: which renderers enter it, in what
 * order, and what each item carries. A test sets up objects, then BuildDrawList fills the list
 * with one view per enabled camera, each view being a range in a shared array of items. Most tests
 * read the result as object names through DrawnNames, which rebuilds the list on each call. Others
 * look at single items, at the warnings for unknown sorting layers or at a sprite's bounds.
 */
#include "RenderFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

using namespace rendertest;
using engine::Camera;
using engine::DrawList;
using engine::GameObject;
using engine::SortingLayer;
using engine::SpriteRenderer;
using engine::Vec3;

// Starts each test with one camera at depth 10 from the z 0 plane, so view 0 exists until a test
// adds a camera that draws earlier.
class DrawListTest : public RenderTest {
 protected:
  DrawListTest() : sprite_(MakeSprite("units/body")) {
    GameObject& cam = engine_.CreateObject("Camera");
    cam.transform().SetPosition({0, 0, -10});
    camera_ = &cam.AddComponent<Camera>();
  }

  SpriteRenderer& AddSprite(const std::string& name, std::string_view layer, int order, Vec3 position = {}) {
    GameObject& o = engine_.CreateObject(name);
    o.transform().SetPosition(position);
    auto& r = o.AddComponent<SpriteRenderer>();
    r.SetSprite(sprite_);
    r.SetSortingLayerName(layer);
    r.SetSortingOrder(order);
    return r;
  }

  // Rebuilds list_ on each call, so changes made since the last call show up and old references
  // into the list must not be kept. A view that does not exist gives no names, the same result as
  // a view with nothing in it.
  std::vector<std::string> DrawnNames(size_t view = 0) {
    render().BuildDrawList(list_);
    std::vector<std::string> names;
    if (view >= list_.views.size()) return names;
    const auto& v = list_.views[view];
    // The items of all views share one array, so the indices start at the view's first item and
    // not at 0.
    for (size_t i = v.firstItem; i < v.firstItem + v.itemCount; ++i)
      names.push_back(list_.items[i].renderer->gameObject().name());
    return names;
  }

  engine::SpriteRef sprite_;
  Camera* camera_ = nullptr;
  DrawList list_;
};

TEST(SortingLayerTest, NamesMapToIdsInDrawingOrder) {
  const char* names[] = {"map", "unit", "bullet", "default", "UI", "Effect"};
  // The position in the array is the expected id, so the array needs a name for every id below
  // kCount.
  for (int i = 0; i < SortingLayer::kCount; ++i) {
    EXPECT_EQ(SortingLayer::NameToID(names[i]), i) << names[i];
    EXPECT_EQ(SortingLayer::IDToName(i), names[i]);
  }
  EXPECT_EQ(SortingLayer::NameToID("Default"), -1);  // names are exact
  EXPECT_EQ(SortingLayer::NameToID(""), -1);
  // An id that is out of range reads as "default", while an unknown name above gives -1 and leaves
  // the fallback to the caller.
  EXPECT_EQ(SortingLayer::IDToName(17), "default");
}

TEST_F(DrawListTest, SortsByLayerThenOrderThenDepthThenCreation) {
  // The layer outranks the order: this draws last despite order -5, and "map" draws first despite
  // order 100.
  AddSprite("effect", "Effect", -5);
  // The camera stands at z -10, so z 0.2 is 10.2 away and draws before z -0.2 at 9.8. The order
  // outranks this depth: unit_front is the farthest of the three but has order 1 and draws after
  // both.
  AddSprite("unit_far", "unit", 0, {0, 2, 0.2f});
  AddSprite("unit_near", "unit", 0, {0, -2, -0.2f});
  AddSprite("unit_front", "unit", 1, {0, 5, 0.5f});
  AddSprite("map", "map", 100);
  // Equal in layer, order and depth, so the one made first draws first.
  AddSprite("tie_a", "bullet", 0);
  AddSprite("tie_b", "bullet", 0);
  AddSprite("ui", "UI", 0);
  AddSprite("plain", "default", 0);
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"map", "unit_far", "unit_near", "unit_front", "tie_a", "tie_b",
                                                    "plain", "ui", "effect"}));
}

TEST_F(DrawListTest, UnknownLayerDrawsOnDefaultAndWarnsOncePerName) {
  SpriteRenderer& a = AddSprite("a", "Units", 0);
  AddSprite("b", "Units", 0);
  EXPECT_EQ(a.sortingLayerID(), SortingLayer::kDefault);
  EXPECT_EQ(a.sortingLayerName(), "default");
  // Two renderers use the wrong name but it is reported once, which keeps a repeated mistake from
  // filling the log.
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_NE(Warnings()[0].find("\"Units\""), std::string::npos);
}

TEST_F(DrawListTest, ItemsCarryTheWorldTransformAndLook) {
  GameObject& parent = engine_.CreateObject("parent");
  parent.transform().SetPosition({1, 2, 0});
  parent.transform().SetLocalScale(2);
  GameObject& child = engine_.CreateObject("child", &parent);
  // The parent's scale applies to the offset as well: x is 1 + 2 * 1 = 3 and y stays 2.
  child.transform().SetLocalPosition({1, 0, 0.3f});
  child.transform().SetLocalRotation(30);
  auto& r = child.AddComponent<SpriteRenderer>();
  r.SetSprite(MakeSprite("fx/ring", {0.5f, 0.25f}));
  r.SetColor({1, 0, 0, 0.5f});
  r.SetFlipX(true);
  render().BuildDrawList(list_);
  ASSERT_EQ(list_.items.size(), 1u);
  const auto& item = list_.items[0];
  EXPECT_EQ(item.kind, engine::DrawKind::Sprite);
  EXPECT_EQ(item.sprite->path, "fx/ring");
  EXPECT_FLOAT_EQ(item.position.x, 3);
  EXPECT_FLOAT_EQ(item.position.y, 2);
  EXPECT_FLOAT_EQ(item.rotation, 30);
  EXPECT_FLOAT_EQ(item.scale.x, 2);
  // The size is the sprite's own and is not yet scaled. The scale of 2 travels beside it, so a
  // backend has to multiply the two.
  EXPECT_FLOAT_EQ(item.size.x, 0.5f);
  EXPECT_EQ(item.color, (engine::Color{1, 0, 0, 0.5f}));
  EXPECT_TRUE(item.flipX);
  EXPECT_FALSE(item.flipY);
}

TEST_F(DrawListTest, OnlyActiveEnabledRenderersWithSomethingToDrawAppear) {
  AddSprite("shown", "unit", 0);
  AddSprite("disabled", "unit", 0).SetEnabled(false);
  AddSprite("inactive", "unit", 0).gameObject().SetActive(false);
  AddSprite("no_sprite", "unit", 0).SetSprite(nullptr);
  AddSprite("missing_file", "unit", 0).SetSpritePath("nowhere/none");
  GameObject& dead = AddSprite("destroyed", "unit", 0).gameObject();
  engine_.Destroy(dead);
  // A step runs after Destroy so that the removal is finished before the list is built.
  Frame();
  engine_.templates().Register("Units/ghost", [this](engine::Engine&, GameObject& root) {
    root.AddComponent<SpriteRenderer>().SetSprite(sprite_);
  });
  ASSERT_NE(engine_.templates().Load("Units/ghost"), nullptr);  // templates never draw
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"shown"}));
}

TEST_F(DrawListTest, CamerasDrawInDepthOrderAndSeeTheirLayers) {
  camera_->SetDepth(5);
  // The mask has one bit per object layer. New objects are on layer 0, so this camera sees "world"
  // but not "hud".
  camera_->SetCullingMask(1u << 0);
  GameObject& uiCam = engine_.CreateObject("UICamera");
  auto& ui = uiCam.AddComponent<Camera>();
  ui.SetDepth(-1);
  ui.SetCullingMask(1u << 5);
  ui.SetClearFlags(engine::CameraClearFlags::Depth);
  AddSprite("world", "unit", 0);
  // The object's layer 5 decides which camera sees it. The sorting layer "UI" decides just the
  // drawing order within a view.
  AddSprite("hud", "UI", 0).gameObject().SetLayer(5);
  render().BuildDrawList(list_);
  ASSERT_EQ(list_.views.size(), 2u);
  // Depth -1 comes before 5, although this camera was made later.
  EXPECT_EQ(list_.views[0].camera, &ui);
  EXPECT_EQ(list_.views[0].clearFlags, engine::CameraClearFlags::Depth);
  EXPECT_EQ(DrawnNames(0), (std::vector<std::string>{"hud"}));
  EXPECT_EQ(DrawnNames(1), (std::vector<std::string>{"world"}));
  ui.SetEnabled(false);
  render().BuildDrawList(list_);
  EXPECT_EQ(list_.views.size(), 1u);
}

TEST_F(DrawListTest, ParticlesAndTrailsAppearOnlyWhileTheyHaveSomething) {
  GameObject& fx = engine_.CreateObject("fx");
  auto& ps = fx.AddComponent<engine::ParticleSystem>();
  ps.SetSortingLayerName("Effect");
  // The object is already active, so the system may have started on being added. Clearing it gives
  // the test an empty start.
  ps.Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
  GameObject& bullet = engine_.CreateObject("bullet");
  auto& trail = bullet.AddComponent<engine::TrailRenderer>();
  EXPECT_TRUE(DrawnNames().empty());
  ps.Play();
  // The step gives the trail its first point, which is enough for it to be listed.
  Frame();
  // The trail was given no layer and is on "default", which draws before "Effect".
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"bullet", "fx"}));
  EXPECT_EQ(list_.items[0].kind, engine::DrawKind::Trail);
  EXPECT_EQ(list_.items[1].kind, engine::DrawKind::Particles);
  trail.Clear();
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"fx"}));
}

TEST_F(DrawListTest, TemplateFieldsAreReadAndCopied) {
  // "bullet" is a known sorting layer and "Bullets" is not, so the trail is the one that falls
  // back to "default" and warns.
  constexpr const char* kJson = R"({
    "name": "arrow",
    "components": [
      { "type": "SpriteRenderer", "sprite": "units/body", "color": [1, 1, 1, 0.25],
        "flipY": true, "sortingLayer": "bullet", "sortingOrder": 3 },
      { "type": "TrailRenderer", "time": 0.5, "sortingLayer": "Bullets" }
    ]
  })";
  GameObject* t = engine_.templates().LoadFromJson("Bullets/arrow", kJson);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(Warnings().empty());  // a template never wakes, so nothing is reported yet
  GameObject& copy = engine_.Instantiate(*t);
  auto* r = copy.GetComponent<SpriteRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->sprite(), sprite_);
  // 0.25 has an exact float value, so an exact comparison works here.
  EXPECT_EQ(r->color().a, 0.25f);
  EXPECT_TRUE(r->flipY());
  EXPECT_EQ(r->sortingLayerName(), "bullet");
  EXPECT_EQ(r->sortingOrder(), 3);
  auto* trail = copy.GetComponent<engine::TrailRenderer>();
  ASSERT_NE(trail, nullptr);
  EXPECT_FLOAT_EQ(trail->time(), 0.5f);
  EXPECT_EQ(trail->sortingLayerName(), "default");
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_NE(Warnings()[0].find("\"Bullets\""), std::string::npos);
  // The second copy has the same unknown layer, but that name was already reported.
  engine_.Instantiate(*t);
  EXPECT_EQ(Warnings().size(), 1u);
}

TEST_F(DrawListTest, BoundsFollowPivotFlipAndScale) {
  engine::Sprite s;
  s.path = "units/pivot";
  s.size = {2, 1};
  s.pivot = {0.25f, 0};
  engine_.resources().RegisterSprite(s);
  SpriteRenderer& r = AddSprite("p", "unit", 0, {10, 0, 0});
  r.SetSpritePath("units/pivot");
  r.gameObject().transform().SetLocalScale(2);
  // Size 2 x 1 at scale 2 is 4 x 2. The pivot lies a quarter of the width from the left, so the
  // left edge is 10 - 0.25 * 4 = 9.
  EXPECT_EQ(r.bounds(), (engine::Rect{9, 0, 4, 2}));
  r.SetFlipX(true);
  // Flipping mirrors the sprite about its pivot, so three quarters of the width now lie to the
  // left: 10 - 3 = 7.
  EXPECT_EQ(r.bounds(), (engine::Rect{7, 0, 4, 2}));
  r.SetSize({1, 1});
  // The set size replaces the sprite's own but is still scaled: 2 x 2, with the left edge at 10 -
  // 0.75 * 2 = 8.5.
  EXPECT_EQ(r.bounds(), (engine::Rect{8.5f, 0, 2, 2}));
}
