// Every shipped layout (25 campaign maps and the tournament's) in the battle's start view at 1280 x 720, against the
// live HUD: each build point has room for a tower, none hides under a HUD
// widget or off the screen, no hero starts on one, and the map's objects
// stand in sight and clear of the HUD too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ScreenWorld.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/map/TowerPointController.h"

namespace {

struct Box {
  float left, bottom, right, top;  // screen pixels, y up
  bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
  bool Contains(engine::Vec2 p) const { return left <= p.x && p.x <= right && bottom <= p.y && p.y <= top; }
};

class LayoutRoomTest : public ScreenWorld {
 protected:
  // The layouts' pictures are read only where the renderers are known, as in the game.
  LayoutRoomTest() {
    if (!engine().components().IsRegistered("SpriteRenderer")) engine::RegisterRenderComponents(engine().components());
  }
  // What the HUD draws at the battle's start: every visible widget of the battle's canvases
  // (whole-screen layers such as an overlay's shade are not a place a point could hide under).
  std::vector<Box> HudBoxes() {
    std::vector<Box> boxes;
    auto& ui = engine().Service<engine::UiSystem>();
    const engine::Vec2 screen = ui.screenSize();
    for (const engine::UiDrawItem& item : ui.BuildDrawList()) {
      if (item.color.a < 0.05f || item.rect.width <= 0 || item.rect.height <= 0) continue;
      if (item.rect.width * item.rect.height > screen.x * screen.y / 4) continue;
      boxes.push_back({item.rect.x, item.rect.y, item.rect.x + item.rect.width, item.rect.y + item.rect.height});
    }
    return boxes;
  }
  // The box a point's plot covers on the screen, and its width in world units.
  Box PlotBox(Gameplay::TowerPointController& point, float& width) {
    engine::GameObject* plot = point.gameObject().Find("plot");
    auto* sprite = plot ? plot->GetComponent<engine::SpriteRenderer>() : nullptr;
    EXPECT_NE(sprite, nullptr) << point.gameObject().name() << " has no plot picture";
    const engine::Vec2 size = sprite ? sprite->drawnSize() : engine::Vec2{1, 1};
    width = size.x;
    const engine::Vec3 at = point.transform().position();
    const engine::Vec2 low = ScreenOf({at.x - size.x / 2, at.y - size.y / 2, 0});
    const engine::Vec2 high = ScreenOf({at.x + size.x / 2, at.y + size.y / 2, 0});
    return {low.x, low.y, high.x, high.y};
  }
};

// The map's own objects that a player sees and may tap: every picture below the anchors that
// walks or stands on the ground (flyers on the effect layer pass over the HUD by design).
void GroundPictures(engine::GameObject& object, std::vector<engine::GameObject*>& out) {
  if (!object.activeSelf()) return;
  if (auto* sprite = object.GetComponent<engine::SpriteRenderer>(); sprite && sprite->sortingLayerName() != "Effect")
    out.push_back(&object);
  for (size_t i = 0; i < object.childCount(); ++i) GroundPictures(object.child(i), out);
}

TEST_F(LayoutRoomTest, EveryLayoutGivesItsPointsAndObjectsRoomInTheStartView) {
  // The 25 campaign maps, then the tournament's.
  for (int m = 0; m <= 25; ++m) {
    SCOPED_TRACE("layout " + std::to_string(m));
    const bool tournament = m == 25;
    Play(tournament ? 0 : m, tournament ? Gameplay::GameMode::TOURNAMENT : Gameplay::GameMode::CAMPAIGN, {0, 2});
    ASSERT_TRUE(Controller() && Controller()->IsSetUp());
    ASSERT_EQ(Map().gameObject().name().find("tournament") != std::string::npos, tournament);
    const std::vector<Box> hud = HudBoxes();
    ASSERT_GT(hud.size(), 8u) << "the HUD is not drawn";
    const Box screen{0, 0, 1280, 720};
    std::vector<Gameplay::TowerPointController*> points = Map().BuildPoints();
    std::vector<Box> plots;
    float footprint = 0;
    for (auto* point : points) {
      float width = 0;
      const Box plot = PlotBox(*point, width);
      footprint = std::max(footprint, width);
      plots.push_back(plot);
      const std::string name = point->gameObject().name();
      EXPECT_TRUE(plot.left >= screen.left && plot.right <= screen.right && plot.bottom >= screen.bottom &&
                  plot.top <= screen.top)
          << name << " is not wholly on the screen";
      for (const Box& h : hud) EXPECT_FALSE(plot.Overlaps(h)) << name << " lies under a HUD widget";
    }
    ASSERT_GT(footprint, 1.0f) << "a plot is smaller than a tower";
    for (size_t i = 0; i < points.size(); ++i) {
      const engine::Vec3 a = points[i]->transform().position();
      for (size_t j = i + 1; j < points.size(); ++j) {
        const engine::Vec3 b = points[j]->transform().position();
        EXPECT_GE(std::hypot(a.x - b.x, a.y - b.y), footprint)
            << points[i]->gameObject().name() << " and " << points[j]->gameObject().name() << " overlap";
      }
    }
    for (const char* spot : {"hero_point_0", "hero_point_1"}) {
      engine::GameObject* hero = Map().gameObject().Find(spot);
      ASSERT_NE(hero, nullptr) << spot;
      const engine::Vec3 h = hero->transform().position();
      for (auto* point : points) {
        const engine::Vec3 p = point->transform().position();
        EXPECT_GE(std::hypot(h.x - p.x, h.y - p.y), footprint / 2 + 0.5f)
            << spot << " starts on " << point->gameObject().name();
      }
    }
    std::vector<engine::GameObject*> objects;
    if (engine::GameObject* anchors = Map().gameObject().Find("anchors")) GroundPictures(*anchors, objects);
    for (engine::GameObject* object : objects) {
      const engine::Vec2 at = ScreenOf(object->transform().position());
      EXPECT_TRUE(screen.Contains(at)) << object->name() << " stands off the screen";
      for (const Box& h : hud) EXPECT_FALSE(h.Contains(at)) << object->name() << " lies under a HUD widget";
      for (const Box& plot : plots) EXPECT_FALSE(plot.Contains(at)) << object->name() << " stands on a build point";
    }
  }
}

}  // namespace
