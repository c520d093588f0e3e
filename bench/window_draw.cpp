// Drawing cost per frame of the lane scenario in the window backend: the 500
// walking enemies and 100 towers get sprites (half of them placeholders, half
// pictures), each tower a range ring (100 ranges), every tenth tower a fire
// of particles, five enemies a name, and a HUD canvas (bars, icons, texts
// with outlines) sits on top; everything goes through SDL's software renderer
// into an offscreen 1280 x 720 target. Timed: Window::Draw alone, after the
// engine's frame; the simulation's own cost is the lane_scenario benchmark's.
// The towers and their rings lie still on the map layer, so they come from
// the view's backdrop; argument 0 draws every item each frame instead.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/window/Window.h"
#include "tests/engine/physics/LaneScenario.h"

namespace {

// Pictures for half of the sprites, written once into the scenario's data root.
void WritePictures(const std::filesystem::path& root) {
  std::filesystem::create_directories(root / "pictures");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 180, 60, 60, 255));
  IMG_SavePNG(s, (root / "pictures" / "enemy.png").c_str());
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 60, 60, 180, 255));
  IMG_SavePNG(s, (root / "pictures" / "tower.png").c_str());
  SDL_FreeSurface(s);
  // A range ring: a soft disc with a brighter rim.
  SDL_Surface* ring = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* pixels = static_cast<Uint32*>(ring->pixels);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const float d = std::hypot(x - 63.5f, y - 63.5f) / 63.5f;
      const int alpha = d > 1 ? 0 : (d > 0.94f ? 200 : 40);
      pixels[y * (ring->pitch / 4) + x] = SDL_MapRGBA(ring->format, 255, 255, 255, static_cast<Uint8>(alpha));
    }
  IMG_SavePNG(ring, (root / "pictures" / "range.png").c_str());
  SDL_FreeSurface(ring);
}

void Dress(engine::Engine& e) {
  engine::GameObject& cam = e.CreateObject("Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition(engine::Vec3{0, 0, -10});
  cam.AddComponent<engine::Camera>().SetOrthographicSize(14);
  engine::Scene& scene = e.scenes().activeScene();
  int enemies = 0, towers = 0;
  const size_t roots = scene.rootCount();
  for (size_t i = 0; i < roots; ++i) {
    engine::GameObject& o = scene.root(i);
    const bool enemy = o.name() == "enemy";
    if (!enemy && o.name() != "tower") continue;
    const int n = enemy ? enemies++ : towers++;
    auto& sprite = o.AddComponent<engine::SpriteRenderer>();
    sprite.SetSpritePath(n % 2 ? (enemy ? "enemy" : "tower") : (enemy ? "Enemies/enemy_3" : "Towers/tower_1_0_0"));
    sprite.SetSize(enemy ? engine::Vec2{0.8f, 0.8f} : engine::Vec2{1.2f, 1.2f});
    sprite.SetSortingLayerName(enemy ? "unit" : "map");
    if (enemy) {
      if (n % 100 == 0) {  // a few named enemies carry their name above them
        auto& name = e.CreateObject("name", &o).AddComponent<engine::TextRenderer>();
        name.SetText("Boss " + std::to_string(n / 100));
        name.transform().SetLocalPosition(engine::Vec3{0, 0.7f, 0});
      }
      continue;
    }
    if (n % 10 == 0) {  // every tenth tower burns
      auto& fire = e.CreateObject("fire", &o).AddComponent<engine::ParticleSystem>();
      fire.SetColor({1, 0.6f, 0.1f, 0.8f});
      fire.SetColorOverLifetime({1, 0.2f, 0, 0});
      fire.SetStartLifetime(1);
      fire.SetEmissionRate(30);
    }
    auto& range = e.CreateObject("range", &o).AddComponent<engine::SpriteRenderer>();
    range.SetSpritePath("range");
    range.SetSize({5, 5});
    range.SetColor({0.6f, 0.9f, 1, 0.5f});
    range.SetSortingLayerName("map");
  }
  engine::Canvas& hud = engine::CreateCanvas(e, "HUD", 10);
  hud.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  for (int i = 0; i < 8; ++i) {
    engine::GameObject& icon = engine::CreateUiObject(e, "icon", &hud.gameObject(), {64, 64});
    icon.GetComponent<engine::RectTransform>()->SetAnchoredPosition({-560.0f + 80.0f * i, -300});
    auto& image = icon.AddComponent<engine::Image>();
    image.SetSpritePath("PowerIcons/power_" + std::to_string(i));
    auto& cooldown = engine::CreateUiObject(e, "cooldown", &icon, {64, 64}).AddComponent<engine::Image>();
    cooldown.SetColor({0, 0, 0, 0.6f});
    cooldown.SetType(engine::ImageType::Filled);
    cooldown.SetFillAmount(0.125f * i);
  }
  const char* labels[] = {"Wave <color=#ffd700>7</color> / 20", "Gold 1250", "Lives 18", "x2 speed"};
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& label = engine::CreateUiObject(e, "label", &hud.gameObject(), {240, 40});
    label.GetComponent<engine::RectTransform>()->SetAnchoredPosition({-500.0f + 300.0f * i, 320});
    auto& text = label.AddComponent<engine::Text>();
    text.SetText(labels[i]);
    text.SetFontSize(24);
    label.AddComponent<engine::Outline>();
  }
}

void BM_LaneScenarioDraw(benchmark::State& state) {
  const auto root = std::filesystem::temp_directory_path() / "td-bench-window";
  WritePictures(root);
  lane::LaneScenario scenario;
  engine::Engine& e = scenario.engine();
  e.resources();  // the scenario's engine reads the default data root; pictures come from ours
  Dress(e);
  engine::WindowSettings settings;
  settings.offscreen = true;
  auto window = engine::Window::Open(e, settings);
  e.resources().RegisterSprite({"enemy", root / "pictures" / "enemy.png", {0.8f, 0.8f}});
  e.resources().RegisterSprite({"tower", root / "pictures" / "tower.png", {1.2f, 1.2f}});
  e.resources().RegisterSprite({"range", root / "pictures" / "range.png", {5, 5}});
  window->renderer().SetBackdrops(state.range(0) != 0);
  scenario.Run(10);
  double seconds = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    scenario.Run(1);
    const auto start = std::chrono::steady_clock::now();
    window->Draw();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++frames;
  }
  state.counters["draw_ms_per_frame"] = seconds * 1000.0 / static_cast<double>(frames);
  state.counters["textures"] = static_cast<double>(window->renderer().textures().size());
  state.counters["from_backdrop"] = static_cast<double>(window->renderer().backdropItems());
  // TD_BENCH_SCREENSHOT=FILE.png keeps a picture of the last frame drawn.
  if (const char* shot = std::getenv("TD_BENCH_SCREENSHOT")) window->SaveScreenshot(shot);
  window.reset();
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_LaneScenarioDraw)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
