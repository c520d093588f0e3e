// What clips show: the sprite a renderer holds at given times, frame lists by
// name from the library, curves on the sprite's object, and bad visual data.
#include "AnimFixture.h"

#include "engine/anim/AnimComponents.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteFrames.h"
#include "engine/render/SpriteRenderer.h"

using namespace animtest;
using engine::Animator;
using engine::GameObject;
using engine::SpriteRenderer;

namespace {

// The tests build units from templates, play them frame by frame and read back what the child's
// renderer shows.
class ClipVisualTest : public AnimTest {
 protected:
  // The component types must be registered before a template can name them in its JSON. The
  // sprites give the clips real paths to resolve: walk0 to walk3 and attack0 to attack3 under
  // "orc/".
  ClipVisualTest() {
    engine::RegisterAnimComponents(engine_.components());
    engine::RegisterRenderComponents(engine_.components());
    for (const char* clip : {"walk", "attack"})
      for (int i = 0; i < 4; ++i) Sprite("orc/" + std::string(clip) + std::to_string(i));
  }
  // Inside this class the method's name hides the engine's type, which is why the type is written
  // in full.
  void Sprite(const std::string& path) {
    engine::Sprite s;
    s.path = path;
    engine_.resources().RegisterSprite(s);
  }
  engine::SpriteFrameLibrary& library() { return engine_.Service<engine::SpriteFrameLibrary>(); }

  // A unit from a template: a sprite body below the animator's root.
  GameObject& Unit(std::string_view controller, std::string_view clipFrames = "[]") {
    // The controller is loaded first because the template refers to it by name and the copy looks
    // it up as it wakes.
    system().LoadControllerFromText("orc", controller);
    const std::string json = R"({ "name": "orc", "components": [
        { "type": "Animator", "controller": "orc", "clipFrames": )" + std::string(clipFrames) + R"( } ],
      "children": [ { "name": "Body", "components": [ { "type": "SpriteRenderer" } ] } ] })";
    // The counter gives each unit a template path of its own, so a second call in one test doesn't
    // meet the first one's template.
    GameObject* t = engine_.templates().LoadFromJson("Enemies/orc" + std::to_string(++units_), json);
    EXPECT_NE(t, nullptr);
    GameObject& unit = engine_.Instantiate(*t);
    unit.AddComponent<EventLog>(&received_, &frame_);
    return unit;
  }
  // A renderer without a sprite gives an empty string, which lets a test check that nothing is
  // shown. The unit must have a Body child with a renderer.
  static std::string Shown(GameObject& unit) {
    const auto& sprite = unit.Find("Body")->GetComponent<SpriteRenderer>()->sprite();
    return sprite ? sprite->path : "";
  }

  int units_ = 0;
};

constexpr const char* kOrc = R"({
  "parameters": { "attack": "trigger" },
  "states": [
    { "name": "walk", "length": 0.4, "loop": true,
      "frames": ["orc/walk0", "orc/walk1", "orc/walk2", "orc/walk3"] },
    { "name": "attack", "length": 0.5, "then": "walk", "frameTimes": [0, 0.1, 0.35] } ],
  "transitions": [ { "from": "walk", "to": "attack", "when": ["attack"] } ] })";

// The state "attack" has frame times but no frames; the template's clipFrames pair supplies the
// list for it. That way units can share a controller and differ in their pictures.
TEST_F(ClipVisualTest, TheRendererHoldsTheFrameOfTheClipTime) {
  library().RegisterPaths("orc_grunt/attack", {"orc/attack0", "orc/attack1", "orc/attack2"});
  GameObject& unit = Unit(kOrc, R"(["attack", "orc_grunt/attack"])");
  Animator& a = *unit.GetComponent<Animator>();
  EXPECT_EQ(Shown(unit), "orc/walk0") << "shown from the enable on";
  // The walk's four frames share its 0.4 s and start again as it loops.
  const char* walk[] = {"orc/walk1", "orc/walk2", "orc/walk3", "orc/walk0", "orc/walk1"};
  for (const char* expected : walk) {
    Frame(0.1);
    EXPECT_EQ(Shown(unit), expected) << "at " << a.GetCurrentAnimatorStateInfo().normalizedTime;
  }
  a.SetTrigger("attack");
  // The template's list with the clip's own frame times, then back to walking.
  const char* attack[] = {"orc/attack0", "orc/attack1", "orc/attack1", "orc/attack2", "orc/attack2", "orc/walk0"};
  double t = 0;
  for (const char* expected : attack) {
    // Checks fall at 0.05, 0.15, 0.25, 0.35, 0.45 and 0.55 s. With frames starting at 0, 0.1 and
    // 0.35, that gives one look at the first and two each at the second and third, where 0.35
    // already shows the new frame. Attack ends at 0.5 s, so the last check finds walk at 0.05 s.
    Frame(0.05);
    t += 0.05;
    EXPECT_EQ(Shown(unit), expected) << "at " << t;
    Frame(0.05);
    t += 0.05;
  }
}

// The list's own rate sets the pace: at 10 per second its three frames change at 0.1 and 0.2 s,
// rather than being spread over the 1 s clip.
TEST_F(ClipVisualTest, AClipThatEndsHoldsItsLastFrameAndListsComeFromTheProvider) {
  int asked = 0;
  library().SetProvider([&](std::string_view name, engine::SpriteFrameList& out) {
    ++asked;
    // Returning false tells the library that the provider has no list of that name.
    if (name != "orc_grunt/die") return false;
    for (int i = 0; i < 3; ++i) out.frames.push_back(engine_.resources().LoadSprite("orc/attack" + std::to_string(i)));
    out.frameRate = 10;
    return true;
  });
  GameObject& unit = Unit(R"({ "states": [ { "name": "die", "length": 1.0, "frames": "orc_grunt/die" } ] })");
  const char* expected[] = {"orc/attack0", "orc/attack1", "orc/attack2", "orc/attack2", "orc/attack2"};
  for (const char* path : expected) {
    EXPECT_EQ(Shown(unit), path);
    Frame(0.1);
  }
  // This runs to 2.5 s, well past the clip's end, where the last frame must still hold.
  Frames(20, 0.1);
  EXPECT_EQ(Shown(unit), "orc/attack2");
  // A second unit asks for the same list, and the count shows that the provider wasn't called
  // again.
  Unit(R"({ "states": [ { "name": "die", "length": 1.0, "frames": "orc_grunt/die" } ] })");
  EXPECT_EQ(asked, 1) << "the provider's answer is kept";
}

// Curves are offsets on top of what the game sets, so the animator has to take off its last offset
// before adding the next. Otherwise the offsets would pile up, or the game's own moves would be
// lost.
TEST_F(ClipVisualTest, CurvesMoveTurnScaleAndTintTheSpritesObjectOnTopOfTheGames) {
  GameObject& unit = Unit(R"({ "states": [ { "name": "hop", "length": 1.0, "loop": true,
    "curves": { "position": [[0, 0, 0], [0.5, 0, 1], [1, 0, 0]], "rotation": [[0, 0], [1, 90]],
                "scale": [[0, 1, 1], [1, 2, 3]], "alpha": [[0, 1], [1, 0]], "color": [[0, 1, 0.5, 1, 1]] } } ] })");
  GameObject& body = *unit.Find("Body");
  auto& sprite = *body.GetComponent<SpriteRenderer>();
  body.transform().SetLocalPosition({2, 0, 0});  // the game's own placement
  // At a quarter of the clip the hop is halfway to its key at 0.5 s, so y is 0.5. Rotation is 90 x
  // 0.25 = 22.5, scale is 1.25 by 1.5, and alpha has dropped to 0.75. The colour curve has a
  // single key and stays constant.
  Frames(5, 0.05);                                // 0.25 s
  EXPECT_NEAR(body.transform().localPosition().x, 2, 1e-5);
  EXPECT_NEAR(body.transform().localPosition().y, 0.5f, 1e-4);
  EXPECT_NEAR(body.transform().localRotation(), 22.5f, 1e-3);
  EXPECT_NEAR(body.transform().localScale().x, 1.25f, 1e-4);
  EXPECT_NEAR(body.transform().localScale().y, 1.5f, 1e-4);
  EXPECT_NEAR(sprite.color().a, 0.75f, 1e-4);
  EXPECT_NEAR(sprite.color().g, 0.5f, 1e-5);
  // The position read here already holds the hop's 0.5, and the game writes it back with 1 added
  // to x. At 0.5 s y must be 1, not 1.5, while x keeps the game's 3.
  body.transform().SetLocalPosition(body.transform().localPosition() + engine::Vec3{1, 0, 0});  // the game moves it
  Frames(5, 0.05);  // 0.5 s
  EXPECT_NEAR(body.transform().localPosition().x, 3, 1e-5);
  EXPECT_NEAR(body.transform().localPosition().y, 1, 1e-4);
  Frames(10, 0.05);  // a whole loop: back to the start of the curves
  EXPECT_NEAR(body.transform().localPosition().y, 0, 1e-4);
  EXPECT_NEAR(body.transform().localRotation(), 0, 1e-3);
  EXPECT_NEAR(body.transform().localScale().x, 1, 1e-4);
  EXPECT_NEAR(sprite.color().a, 1, 1e-4);
}

// Five entries are bad, and each is logged and dropped by itself: frames that aren't a list or
// name, a negative rate, times that run backwards, a position key without y, and an unknown curve.
// The alpha curve and the event beside them still load.
TEST_F(ClipVisualTest, BadVisualDataIsLoggedAndTheRestOfTheStateLoads) {
  auto controller = system().LoadControllerFromText("bad", R"({ "states": [
    { "name": "a", "length": 1, "frames": 7, "frameRate": -2, "frameTimes": [0.5, 0.1],
      "curves": { "position": [[0, 1]], "wobble": [[0, 1]], "alpha": [[0, 1], [1, 0]] },
      "events": [ { "time": 0.5, "name": "Hit" } ] } ] })");
  ASSERT_NE(controller, nullptr);
  const engine::AnimatorState& s = controller->states()[0];
  EXPECT_FALSE(s.visual.HasFrames());
  EXPECT_EQ(s.visual.frameRate, 0);
  EXPECT_TRUE(s.visual.frameTimes.empty());
  EXPECT_TRUE(s.visual.position.empty());
  EXPECT_FALSE(s.visual.alpha.empty());
  EXPECT_EQ(s.events.size(), 1u);
  EXPECT_EQ(LinesAtLeast(engine::LogLevel::Error).size(), 5u);
}

// Two separate mistakes: the state's list doesn't exist, and the template gives frames to a state
// the controller doesn't have. Three frames are played, yet each is reported once.
TEST_F(ClipVisualTest, AMissingListOrStateIsReportedAndShowsNothing) {
  GameObject& unit = Unit(R"({ "states": [ { "name": "walk", "length": 1, "frames": "nobody/walk" } ] })",
                          R"(["run", "orc_grunt/run"])");
  Frames(3, 0.1);
  EXPECT_EQ(Shown(unit), "");
  const auto warnings = LinesAtLeast(engine::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("nobody/walk"), std::string::npos);
  EXPECT_NE(warnings[1].find("\"run\""), std::string::npos);
}

}  // namespace

namespace {

// The root has a renderer of its own, which the animator would otherwise have to choose between.
// Two frames share 0.4 s, so at 0.3 s the named child shows the second, and the root's sprite is
// left alone.
TEST_F(ClipVisualTest, TheTemplateNamesTheRendererWhenTheObjectHasSeveral) {
  system().LoadControllerFromText("named", R"({ "states": [ { "name": "walk", "length": 0.4, "loop": true,
    "frames": ["orc/walk0", "orc/walk1"] } ] })");
  GameObject* t = engine_.templates().LoadFromJson("Enemies/named", R"({ "name": "named", "components": [
      { "type": "SpriteRenderer", "sprite": "orc/attack3" },
      { "type": "Animator", "controller": "named", "spriteRenderer": "Body" } ],
    "children": [ { "name": "Body", "components": [ { "type": "SpriteRenderer" } ] } ] })");
  ASSERT_NE(t, nullptr);
  GameObject& unit = engine_.Instantiate(*t);
  Frames(3, 0.1);
  EXPECT_EQ(Shown(unit), "orc/walk1");
  EXPECT_EQ(unit.GetComponent<SpriteRenderer>()->sprite()->path, "orc/attack3") << "the shadow keeps its sprite";
}

}  // namespace
