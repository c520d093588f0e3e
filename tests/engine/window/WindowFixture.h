// Shared helpers for the window tests: a fresh engine on a manual clock whose
// data root is a scratch folder the test writes pictures and a manifest into,
// an offscreen window over it, and the log lines it wrote.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/window/Window.h"

namespace windowtest {

inline std::filesystem::path ScratchRoot() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  auto root = std::filesystem::temp_directory_path() / ("td-window-" + std::string(info->test_suite_name()) + "-" +
                                                        info->name() + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "pictures");
  std::filesystem::create_directories(root / "art");
  return root;
}

// A PNG of one colour.
inline void WritePng(const std::filesystem::path& file, int w, int h, SDL_Color c) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
  std::filesystem::create_directories(file.parent_path());
  ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
  SDL_FreeSurface(s);
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

inline engine::EngineConfig ConfigAt(const std::filesystem::path& root) {
  engine::EngineConfig config;
  config.dataRoot = root;
  config.manualClock = true;
  return config;
}

class WindowTest : public ::testing::Test {
 protected:
  WindowTest() : root_(ScratchRoot()) {}
  ~WindowTest() override {
    window_.reset();
    engine_.reset();
    std::filesystem::remove_all(root_);
  }

  // The engine and an offscreen window of w x h pixels (files written first).
  engine::Window& Open(int w = 320, int h = 180, const std::string& fontFile = "") {
    engine_ = std::make_unique<engine::Engine>(ConfigAt(root_));
    engine_->log().AddSink([this](const engine::LogLine& l) { lines_.push_back(l.text); });
    engine::WindowSettings settings;
    settings.offscreen = true;
    settings.width = w;
    settings.height = h;
    settings.fontFile = fontFile;
    window_ = engine::Window::Open(*engine_, settings);
    EXPECT_NE(window_, nullptr);
    return *window_;
  }
  engine::Engine& engine() { return *engine_; }
  // Lines that contain the fragment.
  int LinesWith(const std::string& fragment) const {
    int n = 0;
    for (const auto& l : lines_) n += l.find(fragment) != std::string::npos;
    return n;
  }

  std::filesystem::path root_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::Window> window_;
  std::vector<std::string> lines_;
};

}  // namespace windowtest
