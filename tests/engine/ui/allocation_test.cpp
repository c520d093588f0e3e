#include "support/AllocationCounter.h"
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace uitest;

namespace {

// A label drawn every frame, like the frame counter.
class Label : public engine::ComponentT<Label>, public engine::IImmediateGui {
 public:
  void OnEnable() override { engine().Service<engine::UiSystem>().RegisterImmediateGui(*this); }
  void OnDisable() override { engine().Service<engine::UiSystem>().UnregisterImmediateGui(*this); }
  void OnGui(engine::UiSystem& ui) override { ui.DrawLabel({0, 700, 1280, 20}, "16.7 ms (60 fps)"); }
};

}  // namespace

// A battle HUD: buttons in a grid, a scroll view dragged by a finger, a label
// each frame, the draw list and hit tests. Once warm, a frame allocates nothing.
TEST_F(UiTest, ASteadyHudFrameAllocatesNothing) {
  engine::Canvas& hud = MakeCanvas("Hud", 5);
  GameObject& bar = engine::CreateUiObject(engine_, "Bar", &hud.gameObject(), {600, 100});
  auto& grid = bar.AddComponent<engine::GridLayoutGroup>();
  grid.SetCellSize({100, 100});
  for (int i = 0; i < 6; ++i) {
    engine::Image& icon = MakeImage("Slot", bar, {0, 0}, {100, 100});
    icon.gameObject().AddComponent<engine::Button>();
    engine::CreateUiObject(engine_, "Count", &icon.gameObject()).AddComponent<engine::Text>().SetText("x3");
  }
  engine::Image& view = MakeImage("List", hud.gameObject(), {0, 200}, {300, 200});
  view.gameObject().AddComponent<engine::RectMask>();
  auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
  GameObject& content = engine::CreateUiObject(engine_, "Content", &view.gameObject(), {300, 1000});
  scroll.SetContent(&RectOf(content));
  scroll.SetHorizontal(false);
  engine_.CreateObject("Counter").AddComponent<Label>();
  auto& raycaster = *hud.GetComponent<engine::GraphicRaycaster>();

  auto cycle = [&] {
    input().Drag({640, 520}, {640, 600}, 8);
    for (int f = 0; f < 12; ++f) {
      Frame();
      ui().BuildDrawList();
      raycaster.HitsAnything({640, 360});
      events().IsPointerOverGameObject(0);
    }
    input().Tap({390, 360});  // a slot button
    Frames(3);
  };
  cycle();
  cycle();
  alloctest::Count count;
  cycle();
  EXPECT_EQ(count.made(), 0);
}
