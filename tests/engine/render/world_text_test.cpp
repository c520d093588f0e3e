// World texts: drawn where their object is, sorted with sprites, read from
// templates.
#include "RenderFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

using namespace rendertest;
using engine::DrawKind;
using engine::GameObject;
using engine::TextRenderer;

namespace {

// The fixture puts one camera into the engine, and each test then builds a small scene of named
// objects. Both helpers rebuild the shared list_ from the scene as it stands at the call, so a
// change shows up only after another call to one of them.
class WorldTextTest : public RenderTest {
 protected:
  WorldTextTest() {
    GameObject& cam = engine_.CreateObject("Camera");
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<engine::Camera>();
  }

  // Returns a pointer into list_, which the next Find or DrawnNames rebuilds, so fetch the item
  // again after changing the scene. Null means that no item belongs to an object of that name; of
  // several, the first in draw order is returned.
  const engine::DrawItem* Find(const std::string& name) {
    render().BuildDrawList(list_);
    for (const auto& item : list_.items)
      if (item.renderer->gameObject().name() == name) return &item;
    return nullptr;
  }
  std::vector<std::string> DrawnNames() {
    render().BuildDrawList(list_);
    std::vector<std::string> names;
    for (const auto& item : list_.items) names.push_back(item.renderer->gameObject().name());
    return names;
  }

  engine::DrawList list_;
};

TEST_F(WorldTextTest, FollowsItsObjectAndCarriesItsLook) {
  GameObject& boss = engine_.CreateObject("boss");
  GameObject& label = engine_.CreateObject("health", &boss);
  label.transform().SetLocalPosition({0, 1.5f, 0});
  auto& text = label.AddComponent<TextRenderer>();
  text.SetText("1200/1500");
  text.SetFontSize(0.4f);
  text.SetColor({1, 0, 0, 1});
  text.SetAnchor({0.5f, 0});
  text.SetBold(true);
  // The parent is moved and scaled only after the text is set up, so the item has to reflect the
  // parent's later values.
  boss.transform().SetPosition({3, -2, 0});
  boss.transform().SetLocalScale(2);

  const engine::DrawItem* item = Find("health");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->kind, DrawKind::Text);
  EXPECT_EQ(item->text, "1200/1500");
  EXPECT_EQ(item->sprite, nullptr);
  EXPECT_FLOAT_EQ(item->position.x, 3);
  EXPECT_FLOAT_EQ(item->position.y, 1);  // -2 + 1.5 x 2
  EXPECT_FLOAT_EQ(item->scale.x, 2);
  // The height is the plain font size. The parent's scale of 2 travels apart from it in
  // item->scale and is not multiplied in.
  EXPECT_FLOAT_EQ(item->size.y, 0.4f);
  EXPECT_EQ(item->pivot, (engine::Vec2{0.5f, 0}));
  EXPECT_EQ(item->color, (engine::Color{1, 0, 0, 1}));
  EXPECT_TRUE(item->bold);

  boss.transform().SetPosition({-4, 0, 0});
  item = Find("health");
  ASSERT_NE(item, nullptr);
  EXPECT_FLOAT_EQ(item->position.x, -4);
  text.SetText("");
  EXPECT_EQ(Find("health"), nullptr) << "an empty text draws nothing";
}

TEST_F(WorldTextTest, SortsWithSpritesByLayerAndOrder) {
  engine::SpriteRef sprite = MakeSprite("fx/bubble");
  auto add = [&](const std::string& name, bool isText, std::string_view layer, int order) -> engine::Renderer& {
    GameObject& o = engine_.CreateObject(name);
    if (isText) {
      auto& t = o.AddComponent<TextRenderer>();
      // A text shows its object's name, so it is not empty; an empty one would be absent from the
      // draw list.
      t.SetText(name);
      t.SetSortingLayerName(layer);
      t.SetSortingOrder(order);
      return t;
    }
    auto& s = o.AddComponent<engine::SpriteRenderer>();
    s.SetSprite(sprite);
    s.SetSortingLayerName(layer);
    s.SetSortingOrder(order);
    return s;
  };
  // The objects are created out of draw order, so creation order alone cannot give the expected
  // result.
  add("bubble_text", true, "Effect", 2);
  add("bubble", false, "Effect", 1);
  add("unit", false, "unit", 0);
  add("unit_label", true, "unit", 1);
  add("banner", false, "Effect", 3);
  // The layer decides before the order: unit_label with order 1 comes before bubble with order 1,
  // because "unit" draws ahead of "Effect". Within "Effect", the text with order 2 lands between
  // the sprites with 1 and 3.
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"unit", "unit_label", "bubble", "bubble_text", "banner"}));
  // A sprite item after a text carries no text look.
  EXPECT_TRUE(list_.items[2].text.empty());
  // Index 2 is bubble, which directly follows the text item of unit_label.
  EXPECT_FALSE(list_.items[2].bold);
}

TEST_F(WorldTextTest, TemplateFieldsAreReadAndBadValuesKeepDefaults) {
  GameObject* t = engine_.templates().LoadFromJson("Effects/dialog", R"({
    "name": "dialog",
    "components": [ { "type": "TextRenderer", "text": "Run!", "fontSize": 0.25, "color": [0, 0, 0, 1],
                      "anchor": [0, 1], "bold": true, "sortingLayer": "Effect", "sortingOrder": 5 } ],
    "children": [ { "name": "bad", "components": [ { "type": "TextRenderer", "fontSize": -1, "anchor": [3, -2] } ] } ]
  })");
  ASSERT_NE(t, nullptr);
  // The fields are read from the instance and not from the template, so both the parsing and the
  // copying of the component are covered.
  GameObject& copy = engine_.Instantiate(*t);
  auto* text = copy.GetComponent<TextRenderer>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "Run!");
  EXPECT_FLOAT_EQ(text->fontSize(), 0.25f);
  EXPECT_EQ(text->color(), (engine::Color{0, 0, 0, 1}));
  EXPECT_EQ(text->anchor(), (engine::Vec2{0, 1}));
  EXPECT_TRUE(text->bold());
  EXPECT_EQ(text->sortingLayerName(), "Effect");
  EXPECT_EQ(text->sortingOrder(), 5);
  auto* bad = copy.Find("bad")->GetComponent<TextRenderer>();
  // A font size of -1 is refused and leaves 0.3.
  EXPECT_FLOAT_EQ(bad->fontSize(), 0.3f);
  // The anchor ends up within 0 to 1 on each axis: 3 becomes 1 and -2 becomes 0.
  EXPECT_EQ(bad->anchor(), (engine::Vec2{1, 0}));
}

}  // namespace
