/*
 * Feeds hand-made SDL events and small tap scripts into an engine and checks what a game would
 * read from InputSystem. SdlInput::Handle and TapScript::Apply run before Engine::Step, and the
 * step makes their events visible as that frame's presses, text and wheel movement. Positions go
 * in counted from the top of the window and come out counted from the bottom. The remaining cases
 * check the key tables alone, with no frame stepped.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/window/SdlInput.h"
#include "engine/window/TapScript.h"

using engine::InputSystem;
using engine::KeyCode;
using engine::Vec2;

namespace {

engine::EngineConfig Manual() {
  engine::EngineConfig config;
  config.manualClock = true;
  return config;
}

SDL_Event MouseButton(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

}  // namespace

TEST(SdlInputTest, MouseReachesTheEngineFlippedAndScaledForHighDpi) {
  engine::Engine engine(Manual());
  engine::SdlInput input(engine);
  input.SetScale(1280, 720, 2, 2);  // a 640 x 360 window on a 2x display
  auto& in = engine.Service<InputSystem>();
  input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 30));
  engine.Step(1.0 / 60);
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  // Scaled first, then flipped: x is 100 * 2 = 200 and y is 720 - 30 * 2 = 660.
  EXPECT_EQ(in.mousePosition(), (Vec2{200, 660}));
  input.Handle(MouseButton(SDL_MOUSEBUTTONUP, 100, 30));
  engine.Step(1.0 / 60);
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  EXPECT_EQ(engine.app().screenWidth, 1280);
}

TEST(SdlInputTest, KeysTextWheelAndClosing) {
  engine::Engine engine(Manual());
  engine::SdlInput input(engine);
  input.SetScale(1280, 720, 1, 1);
  auto& in = engine.Service<InputSystem>();
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  input.Handle(key);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "hé", sizeof(text.text.text));
  input.Handle(text);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // Only the precise field is set; the whole-number wheel field stays 0, so the expected -1.5
  // cannot come from there.
  wheel.wheel.preciseY = -1.5f;
  input.Handle(wheel);
  engine.Step(1.0 / 60);
  EXPECT_TRUE(in.GetKeyDown(engine::kBackKey));
  EXPECT_EQ(in.inputString(), "hé");
  EXPECT_EQ(in.mouseScrollDelta(), (Vec2{0, -1.5f}));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  input.Handle(quit);
  // Closing shows at once, without another step.
  EXPECT_TRUE(engine.app().quitRequested());
}

TEST(SdlInputTest, KeyCodesOfTheKeysTheGameReads) {
  const struct {
    SDL_Keycode sdl;
    KeyCode key;
  } cases[] = {{SDLK_ESCAPE, KeyCode::Escape},
               {SDLK_AC_BACK, KeyCode::Escape},
               {SDLK_RETURN, KeyCode::Return},
               {SDLK_a, KeyCode::A},
               {SDLK_z, KeyCode::Z},
               {SDLK_0, KeyCode::Alpha0},
               {SDLK_9, KeyCode::Alpha9},
               {SDLK_F12, KeyCode::F12},
               {SDLK_LEFT, KeyCode::LeftArrow},
               {SDLK_CAPSLOCK, KeyCode::None}};
  for (const auto& c : cases) EXPECT_EQ(engine::SdlInput::ToKeyCode(c.sdl), c.key) << c.sdl;
}

TEST(TapScriptTest, EventsLandAtTheirFramesInScreenPixels) {
  engine::Engine engine(Manual());
  engine.app().screenHeight = 720;
  const engine::TapScript script = engine::TapScript::Parse(
      "# taps for a screenshot\n"
      "1 tap 100 20\n"
      "2 key Escape\n"
      "2 text abc\n"
      "x tap 1 1\n"
      "3 tap 5\n"
      "4 key NoSuchKey\n"
      "5 wiggle\n",
      engine.log());
  // The tap, the key and the text remain. The comment line gives no event, and neither do a frame
  // that is no number, a tap with one coordinate, an unknown key and an unknown action.
  ASSERT_EQ(script.events().size(), 3u);
  auto& in = engine.Service<InputSystem>();
  // The checks inside the loop run only if an event arrives, so these flags make a lost event fail
  // the test.
  bool tapped = false, backed = false;
  for (long frame = 0; frame < 4; ++frame) {
    // Apply comes before the step, so an event of frame 1 is seen in frame 1. The script's y of 20
    // becomes 720 - 20 = 700.
    script.Apply(frame, in, 720);
    engine.Step(1.0 / 60);
    if (in.GetMouseButtonDown(0)) {
      tapped = true;
      EXPECT_EQ(in.mousePosition(), (Vec2{100, 700}));
    }
    if (in.GetKeyDown(KeyCode::Escape)) {
      backed = true;
      EXPECT_EQ(in.inputString(), "abc");
    }
  }
  EXPECT_TRUE(tapped);
  EXPECT_TRUE(backed);
}

TEST(TapScriptTest, FunctionKeysAreF1ToF12AndLongerNumbersNameNoKey) {
  // The last name holds 2^64 + 1, which wraps to 1 in 64-bit arithmetic and would then pass for
  // F1. The parser has to refuse it, not wrap.
  const struct {
    const char* name;
    std::optional<KeyCode> key;
  } cases[] = {{"F1", KeyCode::F1},        {"F12", KeyCode::F12},     {"F0", std::nullopt},
               {"F13", std::nullopt},      {"F1x", std::nullopt},     {"F99999999999", std::nullopt},
               {"F18446744073709551617", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(engine::TapScript::KeyByName(c.name), c.key) << c.name;
  engine::Engine engine(Manual());
  EXPECT_TRUE(engine::TapScript::Parse("5 key F99999999999\n", engine.log()).events().empty());
}
