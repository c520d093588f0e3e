/*
 * Turns SDL events into calls on the engine's input service. Pump first refreshes the window
 * scale, then drains the queue through Handle, which converts each position from SDL's y-down
 * coordinates to the engine's y-up pixels using that scale. A quit event sets a flag that is not
 * cleared again, so each later Pump also returns false.
 */
#include "engine/window/SdlInput.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

// SDL numbers the middle button before the right one; here right is 1 and middle 2. Other buttons
// give -1, which Handle drops.
int MouseButtonIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

KeyCode SdlInput::ToKeyCode(SDL_Keycode key) {
  // Relies on KeyCode listing its letters, digits and function keys without gaps, as SDL does:
  // SDLK_c lies 2 past SDLK_a and gives A + 2.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_ESCAPE:
    // Android's back button arrives as this key.
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return KeyCode::LeftShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return KeyCode::LeftControl;
    default:
      return KeyCode::None;
  }
}

void SdlInput::SetScale(int pixelWidth, int pixelHeight, float scaleX, float scaleY) {
  pixelWidth_ = pixelWidth;
  pixelHeight_ = pixelHeight;
  scaleX_ = scaleX;
  scaleY_ = scaleY;
  engine_.app().screenWidth = pixelWidth;
  engine_.app().screenHeight = pixelHeight;
}

void SdlInput::UpdateScale(SDL_Window* window, SDL_Renderer* renderer) {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GetRendererOutputSize(renderer, &pw, &ph);
  // A window 800 points wide with 1600 pixels of output scales by 2; a size of zero falls back to
  // 1 and avoids the division.
  SetScale(pw, ph, ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1,
           wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1);
  Application& app = engine_.app();
  float ddpi = 0;
  // When the display gives no usable DPI the application keeps the value it had.
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
    app.screenDpi = ddpi;
}

bool SdlInput::Pump(SDL_Window* window, SDL_Renderer* renderer) {
  UpdateScale(window, renderer);
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
  return !closed_;
}

void SdlInput::Handle(const SDL_Event& event) {
  InputSystem& input = engine_.Service<InputSystem>();
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      engine_.app().Quit();
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // the finger events carry it
      input.MouseMove({ToX(static_cast<float>(event.motion.x)), ToY(static_cast<float>(event.motion.y))});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      const int button = MouseButtonIndex(event.button.button);
      if (button < 0) break;
      // The pointer is moved first so that the press or release lands where the click happened,
      // even if no motion event came before it.
      input.MouseMove({ToX(static_cast<float>(event.button.x)), ToY(static_cast<float>(event.button.y))});
      input.MouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL:
      input.MouseScroll({event.wheel.preciseX, event.wheel.preciseY});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions run from 0 to 1 over the window, so they scale by pixels directly: y 0.25
      // on an 800 pixel screen becomes 600 from the bottom.
      const Vec2 p{event.tfinger.x * static_cast<float>(pixelWidth_),
                   static_cast<float>(pixelHeight_) * (1 - event.tfinger.y)};
      // Keeps the low 31 bits of SDL's 64-bit id, so the result fits an int and is not negative.
      const int finger = static_cast<int>(event.tfinger.fingerId & 0x7fffffff);
      if (event.type == SDL_FINGERDOWN)
        input.TouchDown(finger, p);
      else if (event.type == SDL_FINGERMOTION)
        input.TouchMove(finger, p);
      else
        input.TouchUp(finger, p);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is dropped, so a held key is one press.
      if (event.key.repeat) break;
      const KeyCode key = ToKeyCode(event.key.keysym.sym);
      if (key != KeyCode::None) input.Key(key, event.type == SDL_KEYDOWN);
      // Editing keys reach focused text fields as typed text too.
      if (event.type == SDL_KEYDOWN && key == KeyCode::Backspace) input.TypeText("\b");
      // SDL sends no text event for Return, so the newline is made here.
      if (event.type == SDL_KEYDOWN && key == KeyCode::Return) input.TypeText("\n");
      break;
    }
    case SDL_TEXTINPUT:
      input.TypeText(event.text.text);
      break;
    case SDL_WINDOWEVENT:
      // Releases may go to another window once focus is lost, so input does not wait for them.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.Reset();
      break;
    default:
      break;
  }
}

}  // namespace engine
