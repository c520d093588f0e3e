/*
 * Checks UI widgets through their data alone: fill polygons, sprite paths, rich text, estimated
 * text sizes and loading from JSON. The plain TEST cases call free functions and need no scene,
 * while the UiTest cases build a canvas on the fixture's engine_ and read widgets back. Several
 * tests change one widget step by step, so later checks depend on the state that earlier calls
 * left.
 */
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace uitest;
using engine::FillMethod;
using engine::ImageType;

namespace {

// Order counts: the same polygon listed from another start fails. The size is asserted first
// because a shorter list would be indexed past its end; the assert leaves only this helper, so the
// caller goes on to its next case.
void ExpectFan(const std::vector<Vec2>& got, const std::vector<Vec2>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(got[i].x, want[i].x, 1e-3f);
    EXPECT_NEAR(got[i].y, want[i].y, 1e-3f);
  }
}

}  // namespace

TEST(ImageFill, ShapesFollowMethodOriginAndAmount) {
  struct Case {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    std::vector<Vec2> fan;
  };
  using engine::Origin360;
  // The rect is 100 by 100 with y pointing up. A 30% fill from the right starts at 100 - 30 = 70.
  // Radial fills list the pivot, the point where the sweep starts, the corners it passes and the
  // point where it ends. Half of a 90 degree sweep is 45 degrees, which ends on the opposite
  // corner, and a full circle repeats its start point (50, 0) to close.
  const std::vector<Case> cases = {
      {"left 30%", FillMethod::Horizontal, 0, true, 0.3f, {{0, 0}, {30, 0}, {30, 100}, {0, 100}}},
      {"right 30%", FillMethod::Horizontal, 1, true, 0.3f, {{70, 0}, {100, 0}, {100, 100}, {70, 100}}},
      {"top half", FillMethod::Vertical, 1, true, 0.5f, {{0, 50}, {100, 50}, {100, 100}, {0, 100}}},
      {"quarter clockwise from the bottom", FillMethod::Radial360, static_cast<int>(Origin360::Bottom), true, 0.25f,
       {{50, 50}, {50, 0}, {0, 0}, {0, 50}}},
      {"half anticlockwise from the top", FillMethod::Radial360, static_cast<int>(Origin360::Top), false, 0.5f,
       {{50, 50}, {50, 100}, {0, 100}, {0, 0}, {50, 0}}},
      {"full circle", FillMethod::Radial360, 0, true, 1,
       {{50, 50}, {50, 0}, {0, 0}, {0, 100}, {100, 100}, {100, 0}, {50, 0}}},
      {"corner sweep", FillMethod::Radial90, 0, true, 0.5f, {{0, 0}, {0, 100}, {100, 100}}},
      {"edge sweep", FillMethod::Radial180, 0, true, 0.5f, {{50, 0}, {0, 0}, {0, 100}, {50, 100}}},
      {"empty", FillMethod::Radial360, 0, true, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Vec2> fan;
    engine::ComputeFillShape({0, 0, 100, 100}, c.method, c.origin, c.amount, c.clockwise, fan);
    ExpectFan(fan, c.fan);
  }
}

TEST_F(UiTest, ImagesClampFillAndResolveSpritesByPath) {
  engine::Canvas& canvas = MakeCanvas("Screen");
  engine::Image& image = MakeImage("Icon", canvas.gameObject(), {0, 0}, {100, 100});
  image.SetFillAmount(1.5f);
  EXPECT_EQ(image.fillAmount(), 1);
  image.SetFillAmount(-1);
  EXPECT_EQ(image.fillAmount(), 0);
  std::vector<Vec2> fan;
  image.FillShape({0, 0, 10, 10}, fan);  // not a filled image: all of it shows
  EXPECT_EQ(fan.size(), 4u);
  // The amount is still 0 from the clamp above, so the change of type alone turns four corners
  // into none. The vector still holds the earlier points, so FillShape must also clear it.
  image.SetType(ImageType::Filled);
  image.FillShape({0, 0, 10, 10}, fan);
  EXPECT_TRUE(fan.empty());

  engine::Sprite sprite;
  sprite.path = "UI/coin";
  engine_.resources().RegisterSprite(sprite);
  image.SetSpritePath("UI/coin");
  ASSERT_NE(image.sprite(), nullptr);
  EXPECT_EQ(image.sprite()->path, "UI/coin");
  // An unknown path gives no sprite but is kept as written; setting a sprite directly then
  // replaces it with that sprite's own path.
  image.SetSpritePath("UI/missing");
  EXPECT_EQ(image.sprite(), nullptr);
  EXPECT_EQ(image.spritePath(), "UI/missing");
  image.SetSprite(engine_.resources().LoadSprite("UI/coin"));
  EXPECT_EQ(image.spritePath(), "UI/coin");
}

TEST(RichText, TagsAreStrippedOnlyWhenWellFormed) {
  struct Case {
    const char* text;
    const char* stripped;
  };
  // Tags that can't be honoured stay as text: a closing tag with no opening one, a colour that
  // doesn't parse, a tag with no end.
  const Case cases[] = {
      {"<color=#ff0000>Red</color> and <b>bold</b>", "Red and bold"},
      {"<size=30><i>big</i></size> x2", "big x2"},
      {"<color=\"yellow\">y</color>", "y"},
      {"a < b > c", "a < b > c"},
      {"</b>stray", "</b>stray"},
      {"<color=nonsense>x</color>", "<color=nonsense>x</color>"},
      {"open <b", "open <b"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::StripRichText(c.text), c.stripped) << c.text;
}

TEST(RichText, RunsCarryTheirStyle) {
  std::vector<engine::RichTextRun> runs;
  // The text splits where the style changes, and the two adjacent opening tags add no empty run.
  // The last two hex digits are alpha: 0x80 is 128, hence 128 / 255.
  engine::ParseRichText("Hi <color=#00ff0080><b>there</b></color>!", engine::Color::White(), 14,
                        engine::FontStyle::Normal, runs);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, "Hi ");
  EXPECT_EQ(runs[0].color, engine::Color::White());
  EXPECT_EQ(runs[1].text, "there");
  EXPECT_TRUE(runs[1].bold);
  EXPECT_NEAR(runs[1].color.g, 1, 1e-6f);
  EXPECT_NEAR(runs[1].color.a, 128.0f / 255, 1e-6f);
  EXPECT_EQ(runs[2].color, engine::Color::White());
  EXPECT_FALSE(runs[2].bold);

  engine::Color c;
  EXPECT_TRUE(engine::ParseHtmlColor("#F00", c));
  EXPECT_EQ(c, (engine::Color{1, 0, 0, 1}));
  EXPECT_FALSE(engine::ParseHtmlColor("#12345", c));
  EXPECT_FALSE(engine::ParseHtmlColor("nope", c));
  EXPECT_EQ(engine::Utf8Length("héllo"), 5u);
}

TEST_F(UiTest, TextsEstimateTheirSizeWithoutTags) {
  engine::Canvas& canvas = MakeCanvas("Screen");
  auto& text = engine::CreateUiObject(engine_, "Label", &canvas.gameObject()).AddComponent<engine::Text>();
  text.SetFontSize(10);
  // The width comes from the longest line, the four letters of the second, and the height from
  // both lines.
  text.SetText("ab\n<color=red>abcd</color>");
  EXPECT_FLOAT_EQ(text.preferredWidth(), 4 * 10 * engine::Text::kGlyphWidth);
  EXPECT_FLOAT_EQ(text.preferredHeight(), 2 * 10 * engine::Text::kLineHeight);
  text.SetText("<size=20>ab</size>cd");
  EXPECT_FLOAT_EQ(text.preferredWidth(), (2 * 20 + 2 * 10) * engine::Text::kGlyphWidth);
  // With rich text off the tags are measured too: 9 + 2 + 7 + 2 = 20 letters, all at size 10.
  text.SetRichText(false);
  EXPECT_FLOAT_EQ(text.preferredWidth(), 20 * 10 * engine::Text::kGlyphWidth);
  EXPECT_EQ(text.text(), "<size=20>ab</size>cd");  // the tags stay in the string

  // Outlines are shadows, so "every shadow" includes them.
  text.gameObject().AddComponent<engine::Shadow>();
  text.gameObject().AddComponent<engine::Outline>();
  std::vector<engine::Shadow*> shadows;
  text.gameObject().GetComponents<engine::Shadow>(shadows);
  EXPECT_EQ(shadows.size(), 2u);
}

TEST_F(UiTest, WidgetsLoadFromDataTemplates) {
  engine::RegisterUiComponents(engine_.components());
  const char* json = R"({
    "name": "Popup",
    "components": [
      { "type": "RectTransform", "sizeDelta": [400, 300] },
      { "type": "Canvas", "sortingOrder": 21, "overrideSorting": true },
      { "type": "GraphicRaycaster" },
      { "type": "ToggleGroup", "allowSwitchOff": true }
    ],
    "children": [
      { "name": "Ok", "components": [
          { "type": "RectTransform", "anchoredPosition": [0, -100], "sizeDelta": [160, 60] },
          { "type": "Image", "color": [0, 1, 0, 1], "imageType": 3, "fillAmount": 0.5 },
          { "type": "Button", "interactable": false, "onClickTargets": [""], "onClickMessages": ["OnClickOk"] } ] },
      { "name": "Sound", "components": [
          { "type": "RectTransform" },
          { "type": "Image" },
          { "type": "Toggle", "isOn": true, "group": "" } ] }
    ]
  })";
  GameObject* templ = engine_.templates().LoadFromJson("UI/popup", json);
  ASSERT_NE(templ, nullptr);
  // The streamed part runs only when the check fails, so front() isn't called on an empty list.
  EXPECT_TRUE(Errors().empty()) << Errors().front();
  engine::Canvas& screen = MakeCanvas("Screen");
  GameObject& popup = engine_.Instantiate(*templ, &screen.gameObject());
  auto* canvas = popup.GetComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->renderOrder(), 21);
  GameObject* ok = popup.Find("Ok");
  ASSERT_NE(ok, nullptr);
  EXPECT_FALSE(ok->GetComponent<engine::Button>()->interactable());
  EXPECT_EQ(ok->GetComponent<engine::Image>()->fillAmount(), 0.5f);
  EXPECT_EQ(ok->GetComponent<engine::Image>()->color(), (engine::Color{0, 1, 0, 1}));
  // The centre is (560 + 80, 230 + 30) = (640, 260), 100 below the popup's centre at (640, 360).
  ExpectRectNear(RectOf(*ok).worldRect(), {560, 230, 160, 60});
  auto* toggle = popup.Find("Sound")->GetComponent<engine::Toggle>();
  EXPECT_TRUE(toggle->isOn());
  // The group must be the one on this instance, not the template's, and the count shows that the
  // toggle joined it.
  EXPECT_EQ(toggle->group(), popup.GetComponent<engine::ToggleGroup>());
  EXPECT_EQ(toggle->group()->toggleCount(), 1u);
}
