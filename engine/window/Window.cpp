/*
 * Opens the SDL target, connects the engine's asset lookups to the art manifest and carries out
 * the per-frame steps of input, drawing and presenting. Open builds a Window and lets Create fill
 * it in stages: target and renderer, then the manifest, then the drawer that uses both, then
 * sound. Offscreen runs set surface_ and windowed runs set window_, and later methods branch on
 * those. The destructor also runs after a Create that stopped halfway, so it checks what exists.
 */
#include "engine/window/Window.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLength.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteFrames.h"
#include "engine/window/SdlAudioOutput.h"

namespace engine {

void InstallArtSources(Engine& engine, const ArtManifest& art) {
  Logger& log = engine.log();
  // The lookup runs after this function has returned and holds the logger by reference as well as
  // the manifest.
  engine.resources().SetSpriteSource([&art, &log](std::string_view path) -> SpriteRef {
    auto sprite = std::make_shared<Sprite>();
    sprite->path = std::string(path);
    if (const ArtPicture* picture = art.FindPicture(path)) {
      sprite->file = picture->file;
      sprite->word = picture->word;
      sprite->wordColor = picture->color;
      sprite->size = picture->size;
      sprite->pivot = picture->pivot;
      std::copy(std::begin(picture->border), std::end(picture->border), sprite->border);
    } else {
      sprite->tint = PlaceholderTint(path);
      log.Info("[Art] no picture for \"" + sprite->path + "\"; drawn as a placeholder");
    }
    return sprite;
  });
  engine.resources().SetClipSource([&art](std::string_view path) -> AudioClipRef {
    const std::filesystem::path* file = art.FindSound(path);
    if (!file) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->path = std::string(path);
    clip->file = *file;
    clip->length = ReadClipLength(*file);
    return clip;
  });
  // Named frame lists ("Enemies/enemy_3/attack") are the manifest's frames,
  // each a picture of its own, at the manifest's rate.
  engine.Service<SpriteFrameLibrary>().SetProvider([&art](std::string_view name, SpriteFrameList& out) {
    const ArtPicture* picture = art.FindPicture(name);
    if (!picture) return false;
    const auto add = [&](const std::filesystem::path& file, size_t index) {
      auto sprite = std::make_shared<Sprite>();
      // The suffix gives each frame its own path, such as "Enemies/enemy_3/attack#0". TextureCache
      // looks up animations by path, so under the bare name a single frame could bring back the
      // whole animation.
      sprite->path = std::string(name) + "#" + std::to_string(index);
      sprite->file = file;
      sprite->size = picture->size;
      sprite->pivot = picture->pivot;
      out.frames.push_back(std::move(sprite));
    };
    // A picture without frames becomes a list of one. Three frames at 8 a second give #0 to #2 and
    // a rate of 8; a single one gives rate 0.
    if (picture->frames.empty()) add(picture->file, 0);
    for (size_t i = 0; i < picture->frames.size(); ++i) add(picture->frames[i], i);
    out.frameRate = picture->frames.size() > 1 ? picture->fps : 0;
    return true;
  });
}

void ClearArtSources(Engine& engine) {
  engine.resources().SetSpriteSource(nullptr);
  engine.resources().SetClipSource(nullptr);
  if (auto* library = engine.FindService<SpriteFrameLibrary>()) library->SetProvider(nullptr);
}

Window::Window(Engine& engine, const WindowSettings&) : engine_(engine), input_(engine) {}

std::unique_ptr<Window> Window::Open(Engine& engine, const WindowSettings& settings, std::string* whyNot) {
  // The constructor is private, out of make_unique's reach, hence the plain new. When Create
  // fails, returning null destroys the half-made window through its destructor.
  std::unique_ptr<Window> window(new Window(engine, settings));
  std::string reason;
  if (window->Create(settings, reason)) return window;
  if (whyNot) {
    *whyNot = reason;
  } else {
    engine.log().Warning("[Window] " + reason);
  }
  return nullptr;
}

bool Window::Create(const WindowSettings& settings, std::string& reason) {
  Logger& log = engine_.log();
  const auto Fail = [&reason](std::string why) {
    reason = std::move(why);
    return false;
  };
  if (settings.offscreen) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, settings.width, settings.height, 32, SDL_PIXELFORMAT_ARGB8888);
    sdlRenderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!sdlRenderer_) return Fail(std::string("no offscreen target: ") + SDL_GetError());
    // PumpEvents does nothing offscreen, so the engine is told the size here.
    engine_.app().screenWidth = settings.width;
    engine_.app().screenHeight = settings.height;
  } else {
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!asked && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"))
      return Fail("no DISPLAY or WAYLAND_DISPLAY set");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail(SDL_GetError());
    // With no display SDL falls back to drivers that show nothing: that is no window.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // A driver asked for by name is kept: SDL_VIDEODRIVER=dummy goes on with "dummy", while the
    // same driver picked by SDL itself is refused.
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(asked && driver == asked)) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return Fail("only SDL's " + driver + " video driver started");
    }
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                               settings.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return Fail(std::string("no window: ") + SDL_GetError());
    const Uint32 sync = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | sync);
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | sync);
    if (!sdlRenderer_) return Fail(std::string("no renderer: ") + SDL_GetError());
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdlRenderer_, &info) == 0) {
      // Asking for vsync does not guarantee it, so the flag is read back from the renderer that
      // was made.
      vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
      log.Info(std::string("[Window] drawing with ") + info.name + (vsync_ ? ", vsync" : ""));
    }
    SDL_StartTextInput();
  }
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  // The installed lookups and the drawer both point at this manifest, so it is made first.
  art_ = std::make_unique<ArtManifest>(engine_.resources().root(), log);
  InstallArtSources(engine_, *art_);
  drawer_ = std::make_unique<SdlRenderer>(engine_, sdlRenderer_, art_.get(), settings.fontFile);
  if (!settings.offscreen && settings.sound) {
    // A missing audio device is not a failure: Create still returns true, and soundOpen_ stays
    // false so the destructor leaves the engine's output alone.
    if (auto output = SdlAudioOutput::Open(log)) {
      engine_.Service<AudioSystem>().SetOutput(std::move(output));
      soundOpen_ = true;
    }
  }
  return true;
}

Window::~Window() {
  // The mixer closes with its output: hand the engine a silent one first.
  if (soundOpen_) engine_.Service<AudioSystem>().SetOutput(std::make_unique<NullAudioOutput>());
  // The lookups refer to art_, which is destroyed once this body ends, so they are dropped first.
  ClearArtSources(engine_);
  // The drawer uses the renderer and the offscreen renderer draws into the surface, so they go in
  // that order.
  drawer_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (surface_) SDL_FreeSurface(surface_);
  TTF_Quit();
  IMG_Quit();
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_Quit();
  }
}

bool Window::PumpEvents() {
  if (!window_) return true;
  // Some drivers lose what textures held (a lost device, a resized target).
  SDL_PumpEvents();
  // SDL_HasEvents looks without removing, so the reset events stay queued for input_.Pump. The two
  // types are neighbours, which lets them serve as a range.
  if (SDL_HasEvents(SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET)) drawer_->InvalidateBackdrops();
  return input_.Pump(window_, sdlRenderer_);
}

void Window::Draw() { drawer_->DrawFrame(); }

void Window::Show() {
  if (window_) SDL_RenderPresent(sdlRenderer_);
}

bool Window::SaveScreenshot(const std::filesystem::path& file) {
  // Offscreen, the target surface is the picture itself. A window's pixels have to be read back,
  // and before Show, because presenting leaves the back buffer undefined.
  SDL_Surface* shot = surface_;
  if (!shot) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shot && SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
      SDL_FreeSurface(shot);
      shot = nullptr;
    }
  }
  const bool saved = shot && IMG_SavePNG(shot, file.c_str()) == 0;
  if (!saved) engine_.log().Error("[Window] screenshot \"" + file.string() + "\" not written: " + SDL_GetError());
  // Frees the copy only; surface_ is still the render target.
  if (shot && shot != surface_) SDL_FreeSurface(shot);
  return saved;
}

}  // namespace engine

namespace engine {

Color Window::PixelAt(int x, int y) const {
  Uint32 pixel = 0;
  const SDL_Rect one{x, y, 1, 1};
  if (SDL_RenderReadPixels(sdlRenderer_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return Color::Clear();
  // ARGB8888 holds alpha in the top byte, then red, green and blue: 0xFF336699 gives red 0x33 /
  // 255 = 0.2, green 0.4, blue 0.6 and alpha 1.
  auto channel = [pixel](int shift) { return static_cast<float>((pixel >> shift) & 0xffu) / 255.0f; };
  return {channel(16), channel(8), channel(0), channel(24)};
}

}  // namespace engine
