// The battle screen as the window draws it, on the game's own wiring: the
// reach circles' pixels (build preview, built tower, upgrade preview, hero,
// hero skill), the wave preview's rows, and every HUD button inside the
// window and taking taps at four window sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BattleWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/hud/StartWaveButton.h"
#include "game/battle/hud/WaveInfoManager.h"
#include "game/battle/ui/range.h"
#include "game/foundation/PathUtils.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

float Brightness(Color c) { return (c.r + c.g + c.b) / 3; }

class BattleHudTest : public BattleWindow {
 protected:
  Gameplay::range& Circle(const char* name) {
    engine::GameObject* o = engine().scenes().Find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o->GetComponent<Gameplay::range>();
  }
  // The circle's radius on screen by the 3.3174 rule: its world radius at the camera's scale.
  float ScreenRadius(Gameplay::range& circle) {
    const Vec3 c = circle.transform().position();
    const float world = circle.transform().localScale().x * Gameplay::range::kPictureRadius;
    return ScreenOf({c.x + world, c.y, c.z}).x - ScreenOf(c).x;
  }
  struct Rim {
    float distance = 0;  // from the centre, where the drawing changed most
    Color added;         // the change there
  };
  // Along a direction from the centre, from `from` to `reach` pixels: where the second picture
  // differs most from the first.
  static Rim RimAlong(const Picture& before, const Picture& after, Vec2 centre, Vec2 direction, float from,
                      float reach) {
    Rim best;
    float most = -1;
    for (float d = from; d < reach; d += 1) {
      const Vec2 p{centre.x + direction.x * d, centre.y + direction.y * d};
      const Color a = before.At(p), b = after.At(p);
      const float change = Brightness(b) - Brightness(a);
      if (change > most) {
        most = change;
        best = {d, {b.r - a.r, b.g - a.g, b.b - a.b, 1}};
      }
    }
    return best;
  }
  // The circle shows where its rule puts it: the rim lies at its radius in the
  // directions given (they avoid the menu and the panels), and it brightened the ground there.
  void ExpectCircleDrawn(const Picture& before, const Picture& after, Gameplay::range& circle,
                         const std::vector<Vec2>& directions, const char* what) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(circle.IsShown());
    const Vec3 c = circle.transform().position();
    const Vec2 centre = ScreenOf(c);
    const float radius = ScreenRadius(circle);
    ASSERT_GT(radius, 40);
    for (Vec2 d : directions) {
      const float length = std::hypot(d.x, d.y);
      const Vec2 unit{d.x / length, d.y / length};
      // From beyond what stands on the point (a tower, a hero) to past the rim.
      const Rim rim = RimAlong(before, after, centre, unit, radius * 0.6f, radius * 1.3f);
      EXPECT_NEAR(rim.distance, radius * 0.97f, radius * 0.06f) << "direction " << d.x << "," << d.y;
      EXPECT_GT(Brightness(rim.added), 0.15f) << "direction " << d.x << "," << d.y;
      // Just outside the rim the ground is as it was.
      const Vec2 outside{centre.x + unit.x * radius * 1.12f, centre.y + unit.y * radius * 1.12f};
      EXPECT_LT(std::abs(Brightness(after.At(outside)) - Brightness(before.At(outside))), 0.05f);
    }
  }
};

TEST_F(BattleHudTest, RangeCirclesDrawTheirRuleSizedRimForTowersHeroesAndAimedSkills) {
  OwnHero(0, 1, 1, 1);
  OwnHero(2, 1, 1, 1);
  OpenWindow();
  LoadCampaignWithHeroes(0, {0, 2});
  Gameplay::GameData::Instance().SetGold(2000);
  const std::vector<Gameplay::TowerPointController*> points = PointsByLane();
  Gameplay::TowerPointController& point = *points.front();
  // The two lower diagonals: clear of the ring's buttons and prices and of the panels beside it.
  const std::vector<Vec2> vertical = {{1, -1}, {-1, -1}};
  // The heroes stand low on the screen: their circles are read upwards.
  const std::vector<Vec2> upwards = {{0, 1}, {1, 1}, {-1, 1}};

  Picture ground = Draw();
  TapPoint(point);
  TapSlot(0);  // the archer post's build preview
  Gameplay::range& selection = Circle("RangeSelection");
  Gameplay::range& preview = Circle("RangePreview");
  ExpectCircleDrawn(ground, Draw(), selection, vertical, "build preview");
  EXPECT_EQ(selection.myRenderer->color(), selection.rangeColor);

  TapSlot(0);  // built
  ASSERT_NE(point.myTower, nullptr);
  ground = Draw();
  TapPoint(point);  // selected: its menu and its circle
  ExpectCircleDrawn(ground, Draw(), selection, vertical, "built tower");
  TapSlot(4);  // the next level's range around the point
  ASSERT_TRUE(preview.IsShown());
  EXPECT_GT(ScreenRadius(preview), ScreenRadius(selection));
  Tap({640, 400});  // closes the menu: both circles go
  EXPECT_FALSE(selection.IsShown());
  EXPECT_FALSE(preview.IsShown());

  // A hero selected by its portrait: the circle around it, in the range colour (the archer hero's:
  // a hero that fights at close range has a range of 0, so no circle).
  UntilUnlocked();
  ground = Draw();
  SelectHero(1);
  ASSERT_NE(HeroAt(1), nullptr);
  ExpectCircleDrawn(ground, Draw(), selection, upwards, "hero");
  EXPECT_NEAR(selection.transform().position().x, HeroAt(1)->transform().position().x, 1e-3);
  Tap({900, 420});  // the move order ends the aim
  UntilStill(1, 6);
  UntilUnlocked();

  // The hero's skill being aimed: its reach in the rally colour, bluer than the ground.
  ground = Draw();
  Gameplay::SkillButton* skill = Portrait(0)->mySkill.Get();
  ASSERT_NE(skill, nullptr);
  TapButton(skill->btn.Get());
  ASSERT_TRUE(skill->isSelected);
  const Picture aimed = Draw();
  ExpectCircleDrawn(ground, aimed, selection, upwards, "hero skill");
  EXPECT_EQ(selection.myRenderer->color(), selection.rallyColor);
  const float radius = ScreenRadius(selection);
  const Rim rim =
      RimAlong(ground, aimed, ScreenOf(selection.transform().position()), {0, 1}, radius * 0.6f, radius * 1.3f);
  EXPECT_GT(rim.added.b, rim.added.r);
}

TEST_F(BattleHudTest, TheWavePreviewListsEachKindOfTheComingWaveWithItsPictureAndCount) {
  OpenWindow();
  LoadCampaign(0);
  Map::StartWaveButton* button = nullptr;
  for (Map::StartWaveButton* b : Gameplay::StartButtonManager::Instance->btnInUsed)
    if (b->gameObject().activeSelf()) button = b;
  ASSERT_NE(button, nullptr);
  Tap(button->ScreenPosition());
  Gameplay::WaveInfoManager& panel = *Gameplay::UIManager::Instance->waveInfo;
  ASSERT_TRUE(panel.gameObject().activeInHierarchy());
  const Picture shown = Draw();

  // The rows the wave file gives for the first wave at this gate, in order of first appearance.
  const Gameplay::GameData& data = Gameplay::GameData::Instance();
  std::vector<std::pair<int, int>> expected;
  for (int id : data.enemyID) {
    int count = 0;
    if (const auto* entries = data.GetListEnemyStartInfoByWave(0, button->id))
      for (const auto& e : *entries) count += e.id == id ? 1 : 0;
    if (count > 0) expected.emplace_back(id, count);
  }
  ASSERT_FALSE(expected.empty());
  const auto rows = panel.ShownRows();
  ASSERT_EQ(rows.size(), expected.size());
  const engine::Rect box = panel.GetComponent<engine::RectTransform>()->worldRect();
  EXPECT_GE(box.x, 0);
  EXPECT_GE(box.y, 0);
  EXPECT_LE(box.x + box.width, static_cast<float>(Width()));
  EXPECT_LE(box.y + box.height, static_cast<float>(Height()));
  float above = box.y + box.height;
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    EXPECT_EQ(rows[i]->id, expected[i].first);
    EXPECT_EQ(rows[i]->quantity->text(), "x " + std::to_string(expected[i].second));
    EXPECT_EQ(rows[i]->icon->spritePath(), PathUtils::EnemyMiniIcon(expected[i].first));
    // Inside the panel, each under the one before.
    const engine::Rect r = rows[i]->GetComponent<engine::RectTransform>()->worldRect();
    EXPECT_GE(r.x, box.x);
    EXPECT_LE(r.x + r.width, box.x + box.width);
    EXPECT_LE(r.y + r.height, above + 0.5f);
    EXPECT_GE(r.y, box.y);
    above = r.y;
    // The picture is drawn: the icon's middle is not the panel's dark body.
    const Vec2 middle = rows[i]->icon->GetComponent<engine::RectTransform>()->worldCenter();
    const Color c = shown.At(middle);
    const Color body = shown.At({box.x + 8, box.y + box.height / 2});
    EXPECT_GT(std::abs(c.r - body.r) + std::abs(c.g - body.g) + std::abs(c.b - body.b), 0.1f);
  }
}

TEST_F(BattleHudTest, EveryHudButtonIsInsideTheWindowAndTakesTapsAtFourSizes) {
  const struct { int width, height; } sizes[] = {{800, 600}, {960, 540}, {1280, 720}, {1920, 1080}};
  OwnHero(0, 1, 1, 1);
  OwnHero(2, 1, 1, 1);
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    OpenWindow(size.width, size.height);
    LoadCampaignWithHeroes(0, {0, 2});
    Frames(2);
    const std::vector<engine::Button*> buttons = ShownHudButtons();
    // Two portraits and their skills, the bag, speed, pause and the start button at least.
    EXPECT_GE(buttons.size(), 8u);
    for (engine::Button* b : buttons) {
      SCOPED_TRACE(b->gameObject().name());
      const engine::Rect r = b->GetComponent<engine::RectTransform>()->worldRect();
      EXPECT_GE(r.x, 0);
      EXPECT_GE(r.y, 0);
      EXPECT_LE(r.x + r.width, static_cast<float>(size.width) + 0.5f);
      EXPECT_LE(r.y + r.height, static_cast<float>(size.height) + 0.5f);
      // Sized with the screen: as wide as at 1280 x 720, scaled.
      EXPECT_GT(r.width, 40 * static_cast<float>(size.height) / 720);
      EXPECT_TRUE(TakesATapAtItsMiddle(*b));
    }
    // And a real tap acts: the speed button doubles the battle's pace.
    engine::GameObject* speed = Gameplay::GamePlayScene::Instance->gameObject().Find("ButtonSpeed");
    ASSERT_NE(speed, nullptr);
    Tap(speed->GetComponent<engine::RectTransform>()->worldCenter());
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 2);
    // Back to x1, through x3 in a test build.
    for (int tap = 0; tap < 2 && engine().time().timeScale() != 1; ++tap)
      Tap(speed->GetComponent<engine::RectTransform>()->worldCenter());
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 1);
    // A tower menu opened on every build point stays on screen too.
    for (Gameplay::TowerPointController* p : Map::MapController::Instance->BuildPoints()) {
      TapPoint(*p);
      if (!Gameplay::TowerOption::Instance->gameObject().activeInHierarchy()) continue;
      for (Gameplay::TowerButton* t : Gameplay::TowerOption::Instance->myButton) {
        if (!t->gameObject().activeInHierarchy()) continue;
        const engine::Rect r = t->GetComponent<engine::RectTransform>()->worldRect();
        EXPECT_GE(r.x, 0) << "point at " << p->transform().position().x;
        EXPECT_GE(r.y, 0) << "point at " << p->transform().position().x;
        EXPECT_LE(r.x + r.width, static_cast<float>(size.width) + 0.5f);
        EXPECT_LE(r.y + r.height, static_cast<float>(size.height) + 0.5f);
      }
      Tap({static_cast<float>(size.width) / 2, static_cast<float>(size.height) * 0.45f});
    }
    window_.reset();
  }
}

}  // namespace
