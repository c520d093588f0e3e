/*
 * Draws small scenes through the real window and reads single pixels back to check where each kind
 * of item lands and in which colour. A drawing test writes its pictures and manifest first, then
 * opens the window, builds objects, steps the engine and draws; only then do the pixels mean
 * anything. Other tests read the shipped manifest and templates as plain JSON and check that the
 * names in them lead to pictures, without drawing. World positions turn into pixels at 18 a unit
 * with y upwards, while pixel rows count downwards.
 */
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "BattleScreenSprites.h"
#include "WindowFixture.h"
#include "engine/json/Json.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteFrames.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/window/ArtManifest.h"

using namespace windowtest;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Alpha is not compared. The default tolerance of 0.08 is about 20 steps of 255, enough for
// rounding and blending but far less than the gaps between the colours the tests use.
void ExpectColor(Color got, Color want, const char* where, float tolerance = 0.08f) {
  SCOPED_TRACE(where);
  EXPECT_NEAR(got.r, want.r, tolerance);
  EXPECT_NEAR(got.g, want.g, tolerance);
  EXPECT_NEAR(got.b, want.b, tolerance);
}

// A plain mean of the channels: pure red gives 0.33, so a threshold of 0.7 lets through only
// pixels near white.
float Brightness(Color c) { return (c.r + c.g + c.b) / 3; }

}  // namespace

// The helpers place things in two coordinate systems: sprites in world units from the origin,
// widgets in pixels from the screen's centre. Both have y pointing up.
class ScreenshotTest : public WindowTest {
 protected:
  // A camera 10 world units high over a 320 x 180 screen: 18 pixels a unit,
  // the world's origin at pixel (160, 90).
  void MakeCamera(Color background) {
    GameObject& o = engine().CreateObject("Camera");
    o.SetTag("MainCamera");
    o.transform().SetPosition(Vec3{0, 0, -10});
    auto& camera = o.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(5);
    camera.SetBackgroundColor(background);
  }
  // A size of {0, 0} leaves the size to the picture's manifest row.
  engine::SpriteRenderer& MakeSprite(const std::string& path, Vec2 at, Vec2 size) {
    GameObject& o = engine().CreateObject(path);
    o.transform().SetPosition(Vec3{at.x, at.y, 0});
    auto& sprite = o.AddComponent<engine::SpriteRenderer>();
    sprite.SetSpritePath(path);
    sprite.SetSize(size);
    return sprite;
  }
  GameObject& MakeWidget(engine::Canvas& canvas, Vec2 at, Vec2 size) {
    GameObject& o = engine::CreateUiObject(engine(), "widget", &canvas.gameObject(), size);
    // Offsets count from the screen's centre: {-100, 60} puts a widget's middle at pixel (60, 30).
    o.GetComponent<engine::RectTransform>()->SetAnchoredPosition(at);
    return o;
  }
};

TEST_F(ScreenshotTest, KnownSceneShowsSpritePlaceholderTextAndHalfFilledImage) {
  WritePng(root_ / "pictures" / "red.png", 16, 16, {230, 20, 20, 255});
  engine::Window& window = Open();
  const Color background{0.1f, 0.1f, 0.1f, 1};
  MakeCamera(background);
  MakeSprite("red", {0, 0}, {2, 2});            // pixels 142..178 x 72..108
  MakeSprite("Enemies/ghost", {5, 1}, {3, 3});  // no file: a placeholder at 223..277 x 46..100
  engine::Canvas& canvas = engine::CreateCanvas(engine(), "HUD");
  // Over the red sprite: blue, cut to its left half.
  auto& fill = MakeWidget(canvas, {0, 0}, {36, 36}).AddComponent<engine::Image>();
  fill.SetColor({0.1f, 0.2f, 0.9f, 1});
  fill.SetType(engine::ImageType::Filled);
  fill.SetFillMethod(engine::FillMethod::Horizontal);
  // The widget covers columns 142 to 178, as the sprite does. Half of it ends at column 160, so
  // column 150 must be blue and column 172 must still show the red sprite.
  fill.SetFillAmount(0.5f);
  auto& label = MakeWidget(canvas, {-100, 60}, {100, 40}).AddComponent<engine::Text>();
  label.SetText("HELLO");
  label.SetFontSize(24);
  label.SetAlignment(engine::TextAnchor::MiddleCenter);
  engine().Step(1.0 / 60);
  window.Draw();

  ExpectColor(window.PixelAt(150, 90), {0.1f, 0.2f, 0.9f, 1}, "left half of the sprite, under the fill");
  ExpectColor(window.PixelAt(172, 90), {230 / 255.0f, 20 / 255.0f, 20 / 255.0f, 1}, "right half, uncovered");
  ExpectColor(window.PixelAt(40, 150), background, "camera background");
  const Color tint = engine::PlaceholderTint("Enemies/ghost");
  ExpectColor(window.PixelAt(250, 54), tint, "placeholder body");
  int bright = 0;
  // The label's box spans columns 10 to 110 and its middle is row 30. Counting bright pixels
  // instead of naming them keeps the check independent of the font's exact shapes.
  for (int y = 20; y < 60; ++y)
    for (int x = 10; x < 110; ++x) bright += Brightness(window.PixelAt(x, y)) > 0.7f;
  EXPECT_GT(bright, 40) << "the text's glyphs are drawn";
  EXPECT_TRUE(window.SaveScreenshot(root_ / "shot.png"));
  // The file is read back by SDL_image, so the check covers a decodable PNG of the window's size
  // and not just the returned flag.
  SDL_Surface* png = IMG_Load((root_ / "shot.png").c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 320);
  EXPECT_EQ(png->h, 180);
  SDL_FreeSurface(png);
}

TEST_F(ScreenshotTest, BadPicturesDrawAsPlaceholdersWithOneLineEach) {
  // One pixel over the limit in width; a height of 2 keeps the file small.
  WritePng(root_ / "pictures" / "huge.png", engine::TextureCache::kMaxSide + 1, 2, {0, 255, 0, 255});
  WriteText(root_ / "pictures" / "broken.png", "not a picture at all");
  engine::Window& window = Open();
  MakeCamera({0, 0, 0, 1});
  MakeSprite("huge", {-4, 0}, {2, 2});
  MakeSprite("broken", {4, 0}, {2, 2});
  // Three frames, because the log must hold one line for each bad picture: a load tried again in
  // each draw would write three.
  for (int frame = 0; frame < 3; ++frame) {
    engine().Step(1.0 / 60);
    window.Draw();
  }
  // Four units are 72 pixels, so the two sprites stand at columns 88 and 232.
  ExpectColor(window.PixelAt(160 - 72, 84), engine::PlaceholderTint("huge"), "oversized picture");
  ExpectColor(window.PixelAt(160 + 72, 84), engine::PlaceholderTint("broken"), "unreadable picture");
  EXPECT_EQ(LinesWith("over the limit"), 1);
  EXPECT_EQ(LinesWith("unreadable picture"), 1);
}

TEST_F(ScreenshotTest, ManifestPicturesDrawAndItsBadRowsAreRefused) {
  WritePng(root_ / "art" / "own" / "green.png", 8, 8, {20, 200, 40, 255});
  // The raw string is closed and reopened to splice in the test's own folder as the root "pkg".
  // Nothing creates that folder, so the second row names no file, while the third is refused
  // because its path climbs out of the art folder.
  WriteText(root_ / "art" / "manifest.json", R"({
    "roots": {"pkg": ")" + (root_ / "package").string() +
                                                 R"("},
    "pictures": {
      "Towers/tower_0_0": {"file": "own/green.png", "size": [2, 2]},
      "Towers/missing": {"file": "pkg:nothing/here.png"},
      "Towers/escape": {"file": "../pictures/red.png"}
    }})");
  engine::Window& window = Open();
  EXPECT_NE(window.art().FindPicture("Towers/tower_0_0"), nullptr);
  EXPECT_EQ(window.art().FindPicture("Towers/missing"), nullptr);
  EXPECT_EQ(window.art().FindPicture("Towers/escape"), nullptr);
  // One line of each kind shows that the refused path is not also reported as a file not found.
  EXPECT_EQ(LinesWith("unsafe path"), 1);
  EXPECT_EQ(LinesWith("name no file"), 1);
  MakeCamera({0, 0, 0, 1});
  auto& tower = MakeSprite("Towers/tower_0_0", {0, 0}, {0, 0});  // the manifest's size
  engine().Step(1.0 / 60);
  window.Draw();
  ASSERT_NE(tower.sprite(), nullptr);
  EXPECT_EQ(tower.drawnSize(), (Vec2{2, 2}));
  ExpectColor(window.PixelAt(160, 90), {20 / 255.0f, 200 / 255.0f, 40 / 255.0f, 1}, "manifest picture");
}

// A word row has no file: its letters come from the window's font, in its
// colour, and keep their shape inside the sprite's box.
TEST_F(ScreenshotTest, AWordPictureDrawsItsLettersInItsColourKeepingTheirShape) {
  // The second row's word is a number, not a string, and has to be refused without harming the row
  // before it.
  WriteText(root_ / "art" / "manifest.json", R"({
    "pictures": {
      "effects/text/hit": {"word": "POW!", "color": [1, 0.9, 0.2], "size": [6, 6]},
      "effects/text/broken": {"word": 7}
    }})");
  engine::Window& window = Open();
  ASSERT_NE(window.art().FindPicture("effects/text/hit"), nullptr);
  EXPECT_EQ(window.art().FindPicture("effects/text/broken"), nullptr);
  MakeCamera({0, 0, 0, 1});
  MakeSprite("effects/text/hit", {0, 0}, {0, 0});
  engine().Step(1.0 / 60);
  window.Draw();
  // The word is wider than high: it fills the box's width, and the box's top
  // and bottom rows (3 units = 54 pixels from the centre) stay background.
  int lit = 0, yellow = 0;
  // Six units make a box of 108 pixels, columns 106 to 214. The scan takes the middle 20 rows. The
  // lit count accepts the letters' soft edges too, while the yellow count wants the row's own
  // colour, {1, 0.9, 0.2}, nearly at full strength.
  for (int x = 110; x < 210; ++x) {
    for (int y = 80; y < 100; ++y) {
      const Color c = window.PixelAt(x, y);
      lit += Brightness(c) > 0.2f ? 1 : 0;
      yellow += c.r > 0.8f && c.g > 0.7f && c.b < 0.4f ? 1 : 0;
    }
  }
  EXPECT_GT(lit, 100);
  EXPECT_GT(yellow, 40);
  // Row 40 lies 4 pixels inside the box, whose top is row 36. Letters stretched to the box's
  // height would light it.
  for (int x = 110; x < 210; x += 5) EXPECT_LT(Brightness(window.PixelAt(x, 90 - 50)), 0.05f) << x;
}

TEST_F(ScreenshotTest, UnknownFontFallsBackToDejaVu) {
  // The window still opens with a font path that does not exist: it logs the problem once and ends
  // up with a usable font.
  engine::Window& window = Open(320, 180, "/no/such/font.ttf");
  EXPECT_EQ(LinesWith("unknown font"), 1);
  EXPECT_TRUE(window.renderer().texts().hasFont());
}

TEST_F(ScreenshotTest, InstalledArtPackageGivesASpriteThroughTheShippedManifest) {
  const std::filesystem::path shipped = std::filesystem::path(TD_DATA_DIR) / "art" / "manifest.json";
  // With an error code passed in, a path that cannot be examined counts as absent and skips the
  // test instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_directory("/usr/share/games/wesnoth/1.16/data/core/images", ec))
    GTEST_SKIP() << "the art package is not installed (./play installs it)";
  std::ifstream in(shipped);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The shipped rows are copied into the test's art folder, so the window reads them as its own
  // manifest.
  WriteText(root_ / "art" / "manifest.json", text);
  engine::Window& window = Open();
  const engine::ArtPicture* hero = window.art().FindPicture("Heros/hero_0");
  ASSERT_NE(hero, nullptr);
  engine::SpriteRef sprite = engine().resources().LoadSprite("Heros/hero_0");
  ASSERT_NE(sprite, nullptr);
  ASSERT_FALSE(sprite->file.empty());
  const engine::PictureTextures* textures = window.renderer().textures().Get(*sprite);
  ASSERT_NE(textures, nullptr);
  // A row and a sprite can exist while the picture itself does not load; this last check proves
  // the file was decoded.
  EXPECT_FALSE(textures->failed());
}

namespace {

// Every "sprite" member of a template, at any depth.
void CollectSprites(const nlohmann::json& node, std::set<std::string>& named) {
  // Walks objects and arrays and stops at plain values. A "sprite" member counts only as a
  // non-empty string, and the set keeps one copy of a name used by several templates.
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it) {
      if (it.key() == "sprite" && it->is_string() && !it->get<std::string>().empty()) {
        named.insert(it->get<std::string>());
      }
      CollectSprites(*it, named);
    }
  } else if (node.is_array()) {
    for (const nlohmann::json& value : node) CollectSprites(value, named);
  }
}

}  // namespace

TEST_F(ScreenshotTest, EverySpriteAShippedTemplateNamesIsMapped) {
  // Nothing a battle shows is left to a placeholder square.
  const std::filesystem::path data(TD_DATA_DIR);
  // The manifest's rows, read as written: whether the package is installed here does not matter.
  std::ifstream in(data / "art" / "manifest.json");
  // With exceptions turned off, bad JSON gives a discarded value, which is no object, so the next
  // assertion catches it.
  const nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(manifest.is_object() && manifest.contains("pictures"));
  std::set<std::string> named;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data / "templates")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream file(entry.path());
    const nlohmann::json json = nlohmann::json::parse(file, nullptr, false);
    // A template that does not parse is reported and the walk goes on: a discarded value is
    // neither object nor array, so it adds no names.
    EXPECT_FALSE(json.is_discarded()) << entry.path();
    CollectSprites(json, named);
  }
  // Without this, a folder with no sprite names would let the loop below pass having checked
  // nothing.
  ASSERT_FALSE(named.empty());
  for (const std::string& path : named) {
    if (path.empty()) continue;  // a renderer whose picture the code sets
    EXPECT_TRUE(manifest["pictures"].contains(path)) << path << " has no picture";
  }
  // The HUD's and the battle popups' own pictures, named in code: every one mapped, none left out, and no
  // widget drawn as a bare white box.
  const BattleScreenSprites battle = GatherBattleScreenSprites();
  EXPECT_TRUE(battle.missed.empty()) << "the walk did not reach: " << ::testing::PrintToString(battle.missed);
  // A lower bound for the same reason: a walk that gathers few or no paths must not pass as
  // complete.
  EXPECT_GT(battle.paths.size(), 60u);
  for (const std::string& path : battle.paths)
    EXPECT_TRUE(manifest["pictures"].contains(path)) << path << " on a battle screen has no picture";
  EXPECT_TRUE(battle.whiteBoxes.empty()) << ::testing::PrintToString(battle.whiteBoxes);
}

TEST_F(ScreenshotTest, EachHeroSkillPowerUpAndGolemShowsAPictureOfItsOwn) {
  const std::filesystem::path data(TD_DATA_DIR);
  std::ifstream in(data / "art" / "manifest.json");
  const nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(manifest.is_object() && manifest.contains("pictures"));
  const nlohmann::json& pictures = manifest["pictures"];
  auto fileOf = [&](const std::string& path) -> std::string {
    // Both lookups check that the key exists before indexing, since indexing a const JSON object
    // with an absent key is undefined. A row without a "file", such as one made of frames or a
    // word, gives an empty string just as an absent row does.
    return pictures.contains(path) && pictures[path].contains("file") ? pictures[path]["file"].get<std::string>() : "";
  };
  // Hero skills: the battle's skill button and the hero room's cells; no two skills share a picture.
  std::map<std::string, std::string> skillOf;
  for (int hero = 0; hero < 10; ++hero)
    for (int skill = 0; skill < 4; ++skill) {
      // Hero 2's skill 1 gives "HerosIcons/Hero_2/hero_skill_icon1_2": the skill comes before the
      // hero in the file part.
      const std::string path = "HerosIcons/Hero_" + std::to_string(hero) + "/hero_skill_icon" + std::to_string(skill) +
                               "_" + std::to_string(hero);
      const std::string file = fileOf(path);
      EXPECT_FALSE(file.empty()) << path << " has no picture";
      if (file.empty()) continue;
      // emplace keeps the entry already there, so on a clash `at` names the first skill that used
      // the file and the message can show both.
      const auto [at, fresh] = skillOf.emplace(file, path);
      EXPECT_TRUE(fresh) << path << " shows the picture of " << at->second << ": " << file;
    }
  // Power-ups: the bag's button (the item template's icon) and the research and shop cells show the same
  // picture, and no two power-ups share one.
  std::set<std::string> powerUps;
  for (int id = 0; id < 5; ++id) {
    std::ifstream file(data / "templates" / "Items" / ("item_" + std::to_string(id) + ".json"));
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The icon is cut out of the raw text: find the quoted key, the colon after it, the quote that
    // opens the value, then the text up to the next quote. This relies on the value being a string
    // with no escaped quotes.
    const size_t key = text.find("\"myIcon\"");
    ASSERT_NE(key, std::string::npos) << "item " << id;
    const size_t open = text.find('"', text.find(':', key)) + 1;
    const std::string icon = text.substr(open, text.find('"', open) - open);
    const std::string cell = fileOf("Shop/power_up_" + std::to_string(id));
    // Checked before the comparison, because two unmapped names both give an empty string and
    // would count as equal.
    EXPECT_FALSE(cell.empty()) << "power-up " << id;
    EXPECT_EQ(fileOf(icon), cell) << "power-up " << id << ": the bag shows " << icon;
    powerUps.insert(cell);
  }
  // Five ids must leave five different files in the set; a shared picture would make it smaller.
  EXPECT_EQ(powerUps.size(), 5u);
  // Golems: the menu's, the guide's and the map's picture is no dwarf (dwarves are soldiers and a hero).
  for (int row = 0; row < 5; ++row)
    for (const std::string prefix : {"TowerIcons/tower_3_", "GuideTowers/tower_3_", "towers/tower_3_"}) {
      const std::string file = fileOf(prefix + std::to_string(row));
      EXPECT_FALSE(file.empty()) << prefix << row;
      EXPECT_EQ(file.find("units/dwarves/"), std::string::npos) << prefix << row << " shows " << file;
    }
}

TEST_F(ScreenshotTest, SlicedImageKeepsItsBorderAndTiledImageRepeats) {
  // 30 x 30: a red frame 10 pixels wide round a green middle.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 220, 0, 0, 255));
  // The values are x, y, width and height: the green square starts 10 pixels in and leaves 10 on
  // each side.
  const SDL_Rect middle{10, 10, 10, 10};
  SDL_FillRect(s, &middle, SDL_MapRGBA(s->format, 0, 220, 0, 255));
  std::filesystem::create_directories(root_ / "art");
  ASSERT_EQ(IMG_SavePNG(s, (root_ / "art" / "frame.png").c_str()), 0);
  SDL_FreeSurface(s);
  WriteText(root_ / "art" / "manifest.json",
            R"({"pictures": {"UI/frame": {"file": "frame.png", "border": [10, 10, 10, 10]}}})");
  engine::Window& window = Open();
  engine::Canvas& canvas = engine::CreateCanvas(engine(), "HUD");
  // Sliced, 120 x 60 centred at (80, 90) top-left based: pixels 20..140 x 60..120.
  auto& sliced = MakeWidget(canvas, {-80, 0}, {120, 60}).AddComponent<engine::Image>();
  sliced.SetSpritePath("UI/frame");
  sliced.SetType(engine::ImageType::Sliced);
  // Tiled, 60 x 30 at pixels 200..260 x 75..105: two copies side by side.
  auto& tiled = MakeWidget(canvas, {70, 0}, {60, 30}).AddComponent<engine::Image>();
  tiled.SetSpritePath("UI/frame");
  tiled.SetType(engine::ImageType::Tiled);
  engine().Step(1.0 / 60);
  window.Draw();
  const Color red{220 / 255.0f, 0, 0, 1}, green{0, 220 / 255.0f, 0, 1};
  // Stretched as a whole, the picture would grow four times in width and its red border would
  // reach column 60. Red at column 25 with green at 35 shows that the border kept its 10 pixels
  // and only the middle grew.
  ExpectColor(window.PixelAt(25, 90), red, "left border keeps 10 pixels");
  ExpectColor(window.PixelAt(35, 90), green, "middle stretches");
  ExpectColor(window.PixelAt(134, 90), red, "right border");
  ExpectColor(window.PixelAt(80, 64), red, "top border");
  ExpectColor(window.PixelAt(215, 90), green, "first tile's middle");
  ExpectColor(window.PixelAt(228, 90), red, "second tile's left border");
  // Column 245 is 45 pixels into the widget. Repeated every 30 pixels, that is source column 15,
  // green; one copy stretched to 60 would show column 22, which is red.
  ExpectColor(window.PixelAt(245, 90), green, "second tile's middle");
}

TEST_F(ScreenshotTest, ATurnedImageDrawsItsPictureTurnedNotSquashedIntoItsBounds) {
  // 40 x 10: red tail on the left, green head on the right, as the start button's arrow.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 10, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 220, 0, 0, 255));
  const SDL_Rect head{20, 0, 20, 10};
  SDL_FillRect(s, &head, SDL_MapRGBA(s->format, 0, 220, 0, 255));
  std::filesystem::create_directories(root_ / "art");
  ASSERT_EQ(IMG_SavePNG(s, (root_ / "art" / "arrow.png").c_str()), 0);
  SDL_FreeSurface(s);
  WriteText(root_ / "art" / "manifest.json", R"({"pictures": {"UI/arrow": {"file": "arrow.png"}}})");
  engine::Window& window = Open();
  // Blue appears nowhere in the picture, so blue pixels can only be places the image does not
  // cover.
  MakeCamera({0, 0, 1, 1});
  engine::Canvas& canvas = engine::CreateCanvas(engine(), "HUD");
  // 80 x 20 at the screen's centre (160, 90), turned a quarter counter-clockwise: pointing up.
  GameObject& widget = MakeWidget(canvas, {0, 0}, {80, 20});
  widget.AddComponent<engine::Image>().SetSpritePath("UI/arrow");
  // Turned, the 80 x 20 widget covers columns 150 to 170 and rows 50 to 130, and the picture's
  // right end points up.
  widget.transform().SetLocalRotation(90);
  engine().Step(1.0 / 60);
  window.Draw();
  const Color red{220 / 255.0f, 0, 0, 1}, green{0, 220 / 255.0f, 0, 1}, blue{0, 0, 1, 1};
  // Three columns across the narrow side. An unturned picture squeezed into the same bounds would
  // be red at 153 and green at 167 in both rows.
  for (const int x : {153, 160, 167}) {
    ExpectColor(window.PixelAt(x, 60), green, "the head above the centre");
    ExpectColor(window.PixelAt(x, 120), red, "the tail below it");
  }
  ExpectColor(window.PixelAt(190, 90), blue, "nothing where the unturned picture would reach");
  ExpectColor(window.PixelAt(130, 90), blue, "nor on its other side");
}

TEST_F(ScreenshotTest, AnimatedPictureCyclesItsFramesOnScaledTime) {
  WritePng(root_ / "art" / "a.png", 8, 8, {230, 20, 20, 255});
  WritePng(root_ / "art" / "b.png", 8, 8, {20, 20, 230, 255});
  WriteText(root_ / "art" / "manifest.json",
            R"({"pictures": {"Enemies/enemy_0": {"frames": ["a.png", "b.png"], "fps": 2, "size": [2, 2]}}})");
  engine::Window& window = Open();
  MakeCamera({0, 0, 0, 1});
  MakeSprite("Enemies/enemy_0", {0, 0}, {0, 0});
  const Color red{230 / 255.0f, 20 / 255.0f, 20 / 255.0f, 1}, blue{20 / 255.0f, 20 / 255.0f, 230 / 255.0f, 1};
  // At 2 frames a second each picture lasts half a second: 0.1 s shows the first, and 0.1 + 0.5 =
  // 0.6 s shows the second.
  engine().Step(0.1);
  window.Draw();
  ExpectColor(window.PixelAt(160, 90), red, "first frame");
  engine().Step(0.25);
  engine().Step(0.25);
  window.Draw();
  ExpectColor(window.PixelAt(160, 90), blue, "second frame after half a second");
  // Without the pause these two steps would bring the clock to 1.1 s, where the cycle is back at
  // the red frame.
  engine().time().SetTimeScale(0);
  engine().Step(0.25);
  engine().Step(0.25);
  window.Draw();
  ExpectColor(window.PixelAt(160, 90), blue, "paused time holds the frame");

  // The same frames as a named list for animation clips: each a still picture.
  auto list = engine().Service<engine::SpriteFrameLibrary>().Find("Enemies/enemy_0");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->frames.size(), 2u);
  EXPECT_EQ(list->frameRate, 2);
  const engine::PictureTextures* first = window.renderer().textures().Get(*list->frames[0]);
  ASSERT_NE(first, nullptr);
  // The library splits the animation: its first entry has one texture frame of its own instead of
  // cycling through both.
  EXPECT_EQ(first->frames.size(), 1u);
}

TEST_F(ScreenshotTest, TrailDrawsFromTailToHead) {
  engine::Window& window = Open();
  MakeCamera({0, 0, 0, 1});
  GameObject& bullet = engine().CreateObject("bullet");
  bullet.transform().SetPosition(Vec3{-6, 0, 0});
  auto& trail = bullet.AddComponent<engine::TrailRenderer>();
  trail.SetStartWidth(1);
  trail.SetEndWidth(1);
  trail.SetStartColor({1, 1, 0, 1});
  trail.SetEndColor({1, 1, 0, 1});
  // Thirteen positions from -6 to 6 lay the trail from pixel 52 to 268, so the sampled columns all
  // lie inside it. Equal widths and colours at both ends make each of them plain yellow.
  for (int i = 0; i <= 12; ++i) {
    bullet.transform().SetPosition(Vec3{-6.0f + static_cast<float>(i), 0, 0});
    engine().Step(1.0 / 60);
  }
  window.Draw();
  for (int x : {70, 120, 160, 200, 250}) ExpectColor(window.PixelAt(x, 90), {1, 1, 0, 1}, "along the trail");
  // The trail is one unit wide and reaches 9 pixels to either side of row 90; row 60 is well clear
  // of it.
  ExpectColor(window.PixelAt(160, 60), {0, 0, 0, 1}, "beside it");
}

TEST_F(ScreenshotTest, TextsWrapAndTakeTheirRichTextColours) {
  engine::Window& window = Open();
  engine::SdlText& texts = window.renderer().texts();
  engine::TextStyle style;
  style.size = 20;
  const Vec2 oneLine = texts.Measure("one two three four", style, 1000);
  const Vec2 wrapped = texts.Measure("one two three four", style, 70);
  // Compared with the one-line height, so the test needs no knowledge of the font: more than 1.5
  // times means at least a second line. The extra pixel allowed in the width leaves room for
  // rounding.
  EXPECT_GT(wrapped.y, oneLine.y * 1.5f);
  EXPECT_LT(wrapped.x, 71);
  style.wrap = false;
  // With wrapping off the limit of 70 must not add a line.
  EXPECT_EQ(texts.Measure("one two three four", style, 70).y, oneLine.y);

  engine::Canvas& canvas = engine::CreateCanvas(engine(), "HUD");
  auto& label = MakeWidget(canvas, {0, 0}, {300, 60}).AddComponent<engine::Text>();
  // Only the first word carries a colour tag, so the second must return to the label's own white.
  // Tags drawn as text or a colour that runs on would change the counts below.
  label.SetText("<color=#ff0000>RED</color> <size=40>big</size>");
  label.SetFontSize(30);
  engine().Step(1.0 / 60);
  window.Draw();
  int red = 0, white = 0;
  for (int y = 60; y < 120; ++y)
    for (int x = 10; x < 310; ++x) {
      const Color c = window.PixelAt(x, y);
      red += c.r > 0.8f && c.g < 0.2f && c.b < 0.2f;
      white += c.r > 0.8f && c.g > 0.8f && c.b > 0.8f;
    }
  EXPECT_GT(red, 30);
  EXPECT_GT(white, 30);
}

TEST_F(ScreenshotTest, WorldTextAndParticlesDrawWhereTheirObjectsAre) {
  engine::Window& window = Open();
  MakeCamera({0, 0, 0, 1});
  GameObject& boss = engine().CreateObject("boss");
  boss.transform().SetPosition(Vec3{-4, 2, 0});
  auto& text = boss.AddComponent<engine::TextRenderer>();
  text.SetText("BOSS");
  text.SetFontSize(1.5f);  // 27 pixels a line
  text.SetColor({1, 1, 1, 1});
  GameObject& fire = engine().CreateObject("fire");
  fire.transform().SetPosition(Vec3{4, 0, 0});
  auto& particles = fire.AddComponent<engine::ParticleSystem>();
  particles.SetColor({1, 0.5f, 0, 1});
  // With no speed the particles stay where they are emitted, which makes the pixel to check
  // predictable.
  particles.SetStartSpeed(0);
  particles.SetStartSize(1);
  particles.SetEmissionRate(30);
  // Ten steps are a sixth of a second, time for about 5 particles at 30 a second.
  for (int i = 0; i < 10; ++i) engine().Step(1.0 / 60);
  ASSERT_FALSE(particles.particles().empty());
  window.Draw();
  // The text's box is centred on (-4, 2): pixels round (88, 54).
  int bright = 0;
  for (int y = 40; y < 70; ++y)
    for (int x = 60; x < 120; ++x) bright += Brightness(window.PixelAt(x, y)) > 0.7f;
  EXPECT_GT(bright, 20);
  // Four units right of the origin is column 160 + 72 = 232. A particle one unit wide covers rows
  // 81 to 99, so row 130 must stay black.
  ExpectColor(window.PixelAt(232, 90), {1, 0.5f, 0, 1}, "a particle still on its emitter");
  ExpectColor(window.PixelAt(232, 130), {0, 0, 0, 1}, "below the particles");
}
