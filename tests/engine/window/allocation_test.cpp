/*
 * Builds a scene with many kinds of drawable, warms it up, then checks that further draws neither
 * allocate memory nor make textures. Labels adds immediate text to the mix. The order is
 * essential: what is made once, on first use, has to be made before counting starts.
 */
#include "WindowFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "support/AllocationCounter.h"

using namespace windowtest;

namespace {

// Registered by reference, so it must unregister when disabled, or the UI system would keep
// calling it. The text is the same each frame, so nothing new has to be prepared for it.
class Labels final : public engine::ComponentT<Labels>, public engine::IImmediateGui {
 public:
  void OnEnable() override { engine().Service<engine::UiSystem>().RegisterImmediateGui(*this); }
  void OnDisable() override { engine().Service<engine::UiSystem>().UnregisterImmediateGui(*this); }
  void OnGui(engine::UiSystem& ui) override { ui.DrawLabel({10, 10, 200, 20}, "16.7 ms (60 fps)"); }
};

}  // namespace

TEST_F(WindowTest, SteadyFrameDrawsWithoutAllocating) {
  WritePng(root_ / "pictures" / "unit.png", 16, 16, {200, 200, 50, 255});
  engine::Window& window = Open();
  engine::GameObject& cam = engine().CreateObject("Camera");
  cam.transform().SetPosition(engine::Vec3{0, 0, -10});
  cam.AddComponent<engine::Camera>();
  // A grid of 5 by 4: i = 7 lands at (0, -1). Odd units use the written picture, even ones a path
  // with no file, so both cases are drawn.
  for (int i = 0; i < 20; ++i) {
    engine::GameObject& o = engine().CreateObject("unit");
    o.transform().SetPosition(engine::Vec3{static_cast<float>(i % 5) - 2, static_cast<float>(i / 5) - 2, 0});
    o.AddComponent<engine::SpriteRenderer>().SetSpritePath(i % 2 ? "unit" : "Enemies/missing");
  }
  // A map whose back is copied from a backdrop, and one map sprite that walks.
  engine::SpriteRenderer* walker = nullptr;
  // After the loop walker points at the last sprite, i = 5, which has the real picture.
  for (int i = 0; i < 6; ++i) {
    engine::GameObject& o = engine().CreateObject("ground");
    o.transform().SetPosition(engine::Vec3{static_cast<float>(i) - 3, -1, 0});
    walker = &o.AddComponent<engine::SpriteRenderer>();
    walker->SetSpritePath(i % 2 ? "unit" : "MapObjects/missing");
    walker->SetSortingLayerName("map");
  }
  engine().CreateObject("trail").AddComponent<engine::TrailRenderer>();
  engine::Canvas& canvas = engine::CreateCanvas(engine(), "HUD");
  engine::GameObject& bar = engine::CreateUiObject(engine(), "bar", &canvas.gameObject(), {100, 20});
  auto& image = bar.AddComponent<engine::Image>();
  image.SetType(engine::ImageType::Filled);
  image.SetFillAmount(0.3f);
  engine::GameObject& label = engine::CreateUiObject(engine(), "label", &canvas.gameObject(), {200, 60});
  label.AddComponent<engine::Text>().SetText("Wave <color=#ff0>3</color> of 10, gold 250");
  label.AddComponent<engine::Outline>();
  canvas.gameObject().AddComponent<Labels>();
  // These frames fill the caches; without them first-use allocations would be counted below.
  for (int frame = 0; frame < 5; ++frame) {
    engine().Step(1.0 / 60);
    window.Draw();
  }
  const uint64_t textures = window.renderer().textures().texturesMade() + window.renderer().texts().texturesMade();
  alloctest::Count count;
  for (int frame = 0; frame < 5; ++frame) {
    // Moving one map sprite keeps the frames from being identical. Step isn't called here, so only
    // drawing is measured.
    walker->transform().SetPosition(engine::Vec3{0.1f * static_cast<float>(frame), 1, 0});
    window.Draw();
  }
  EXPECT_EQ(count.made(), 0);
  EXPECT_GT(window.renderer().backdropItems(), 0u);
  EXPECT_EQ(window.renderer().textures().texturesMade() + window.renderer().texts().texturesMade(), textures);
}
