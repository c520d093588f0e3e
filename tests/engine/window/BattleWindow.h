// A battle of the game's own wiring drawn into an offscreen window of the
// size asked for, with the shipped art manifest: taps reach the HUD as a
// player gives them, and the test reads the pixels the window drew.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/wiring/HeroTaps.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/window/Window.h"
#include "game/battle/flow/GamePlayScene.h"

class BattleWindow : public HeroTaps {
 protected:
  ~BattleWindow() override { window_.reset(); }

  // The window first: the HUD lays itself out for the screen it wakes on.
  engine::Window& OpenWindow(int width = 1280, int height = 720) {
    engine::WindowSettings settings;
    settings.offscreen = true;
    settings.sound = false;
    settings.width = width;
    settings.height = height;
    window_ = engine::Window::Open(engine(), settings);
    EXPECT_NE(window_, nullptr);
    return *window_;
  }
  engine::Window& window() { return *window_; }
  int Width() { return engine().app().screenWidth; }
  int Height() { return engine().app().screenHeight; }

  // A frame's picture, read at screen points (origin bottom-left, as the HUD places things).
  struct Picture {
    int width = 0, height = 0;
    std::vector<engine::Color> pixels;
    engine::Color At(engine::Vec2 screen) const {
      const int x = static_cast<int>(screen.x), y = height - 1 - static_cast<int>(screen.y);
      if (x < 0 || y < 0 || x >= width || y >= height) return {};
      return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
  };
  Picture Draw() {
    window_->Draw();
    Picture p;
    p.width = Width();
    p.height = Height();
    p.pixels.reserve(static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) p.pixels.push_back(window_->PixelAt(x, y));
    return p;
  }

  // Every object below the scene's roots, the inactive ones included.
  static void Walk(engine::GameObject& object, std::vector<engine::GameObject*>& out) {
    out.push_back(&object);
    for (size_t i = 0; i < object.childCount(); ++i) Walk(object.child(i), out);
  }
  // The objects of the HUD's canvas and of the battle screen's.
  std::vector<engine::GameObject*> HudObjects() {
    std::vector<engine::GameObject*> out;
    if (auto* hud = Gameplay::UIManager::Instance) Walk(hud->gameObject(), out);
    if (auto* screen = Gameplay::GamePlayScene::Instance) Walk(screen->gameObject(), out);
    return out;
  }
  // The HUD's and the battle screen's buttons that show now.
  std::vector<engine::Button*> ShownHudButtons() {
    std::vector<engine::Button*> out;
    for (engine::GameObject* o : HudObjects())
      if (auto* b = o->GetComponent<engine::Button>(); b && o->activeInHierarchy()) out.push_back(b);
    return out;
  }
  // Whether a tap at the button's middle lands on it (not on something drawn over it).
  bool TakesATapAtItsMiddle(engine::Button& button) {
    const engine::Vec2 middle = button.GetComponent<engine::RectTransform>()->worldCenter();
    engine::GameObject* hit = engine().Service<engine::EventSystem>().ObjectAt(middle);
    return hit && hit->GetComponentInParent<engine::Button>() == &button;
  }

  std::unique_ptr<engine::Window> window_;
};
