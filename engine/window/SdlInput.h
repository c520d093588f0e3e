// Window events into the engine: mouse (a press and release is a tap, moves
// while held drag, the wheel zooms as a pinch would), touch fingers, keys
// (Escape is the back key), typed text for input fields, window size and
// high-DPI scale (the engine's screen is the drawable's pixels), focus loss
// and closing the window (a quit request).
#pragma once

#include <SDL.h>

namespace engine {

class Engine;
enum class KeyCode;

class SdlInput {
 public:
  explicit SdlInput(Engine& engine) : engine_(engine) {}

  // Handles every waiting event; false once the window was closed.
  bool Pump(SDL_Window* window, SDL_Renderer* renderer);
  void Handle(const SDL_Event& event);
  // The drawable's size in pixels and pixels per window point (high DPI).
  void SetScale(int pixelWidth, int pixelHeight, float scaleX, float scaleY);

  static KeyCode ToKeyCode(SDL_Keycode key);

 private:
  void UpdateScale(SDL_Window* window, SDL_Renderer* renderer);
  // Window coordinates (y down) to engine screen pixels (y up).
  float ToX(float x) const { return x * scaleX_; }
  float ToY(float y) const { return static_cast<float>(pixelHeight_) - y * scaleY_; }

  Engine& engine_;
  float scaleX_ = 1, scaleY_ = 1;
  int pixelWidth_ = 0, pixelHeight_ = 0;
  bool closed_ = false;
};

}  // namespace engine
