// The game in a window: SDL2's accelerated renderer (the software one when
// there is none) with vsync, the art manifest and placeholders behind the
// engine's picture and sound lookups, sound through SDL_mixer, window input
// into the engine. Offscreen, it draws with the software renderer into
// memory, needs no display and no sound device, and is what screenshots and
// the screenshot test use.
//
// Per frame: PumpEvents (input for the coming frame), engine.RunFrame(), Draw,
// optionally SaveScreenshot, then Show.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/window/ArtManifest.h"
#include "engine/window/SdlInput.h"
#include "engine/window/SdlRenderer.h"

namespace engine {

class Engine;

struct WindowSettings {
  std::string title = "Lane Defence";
  int width = 1280;
  int height = 720;
  bool offscreen = false;
  bool vsync = true;
  bool sound = true;
  // A font file to use instead of DejaVu Sans.
  std::string fontFile;
};

class Window {
 public:
  // Null when no window (or target) opens: why goes to whyNot when given,
  // else into one log line. No display is a DISPLAY or WAYLAND_DISPLAY unset
  // (unless SDL_VIDEODRIVER names a driver), or only SDL's invisible drivers.
  static std::unique_ptr<Window> Open(Engine& engine, const WindowSettings& settings, std::string* whyNot = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Window events into the engine; false once the window was closed.
  bool PumpEvents();
  void Draw();
  void Show();
  // Writes what Draw drew as a PNG; false (logged) when it cannot.
  bool SaveScreenshot(const std::filesystem::path& file);
  // The colour Draw left at a pixel (origin top-left, as in the PNG).
  Color PixelAt(int x, int y) const;

  bool offscreen() const { return surface_ != nullptr; }
  // Whether Show waits for the display's refresh.
  bool vsync() const { return vsync_; }
  SdlRenderer& renderer() { return *drawer_; }
  const ArtManifest& art() const { return *art_; }

 private:
  Window(Engine& engine, const WindowSettings& settings);
  bool Create(const WindowSettings& settings, std::string& reason);

  Engine& engine_;
  std::unique_ptr<ArtManifest> art_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the offscreen target
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<SdlRenderer> drawer_;
  SdlInput input_;
  bool vsync_ = false;
  bool soundOpen_ = false;
};

// Lets the engine's picture and sound lookups fall back to the art manifest,
// and pictures that no source has to placeholders (a generated sprite with
// the path's tint); the sprite frame library's named lists come from the
// manifest's frames. The manifest must outlive the engine's use of it; clear
// with ClearArtSources.
void InstallArtSources(Engine& engine, const ArtManifest& art);
void ClearArtSources(Engine& engine);

}  // namespace engine
