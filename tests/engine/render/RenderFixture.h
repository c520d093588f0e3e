// A fresh engine on a manual clock with a 1280 x 720 screen, the render
// components registered and the log captured.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "support/EngineFixture.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"

namespace rendertest {

// Base of the render tests. The engine exists once the base constructor has run, so derived
// fixtures can make objects and sprites in their own initializer lists.
class RenderTest : public test_support::EngineFixture {
 protected:
  RenderTest() : EngineFixture(TD_DATA_DIR) {
    engine_.app().screenWidth = 1280;
    engine_.app().screenHeight = 720;
    // Must come before a template is loaded that names these components by type in its JSON.
    engine::RegisterRenderComponents(engine_.components());
  }

  void Frame(double dt = 0.02) { engine_.Step(dt); }
  void Frames(int count, double dt = 0.02) { engine_.RunFrames(count, dt); }

  // Registers the sprite under its path first, then loads it by that path, so a template naming
  // the same path gets an equal reference.
  engine::SpriteRef MakeSprite(const std::string& path, engine::Vec2 size = {1, 1}) {
    engine::Sprite s;
    s.path = path;
    s.size = size;
    engine_.resources().RegisterSprite(s);
    return engine_.resources().LoadSprite(path);
  }

  std::vector<std::string> Warnings() const { return LinesAtLeast(engine::LogLevel::Warning); }

  engine::RenderSystem& render() { return engine_.Service<engine::RenderSystem>(); }
};

}  // namespace rendertest
