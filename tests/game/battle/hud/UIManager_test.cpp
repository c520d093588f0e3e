// The HUD's input state by taps on the battlefield, its short lock, the wave
// preview's placement and the shown unit's panel.
#include <gtest/gtest.h>

#include "BattleWorld.h"
#include "engine/ui/Text.h"

namespace {

using Gameplay::UI_STATE;

// A panel that counts its calls.
class CountingPanel final : public Gameplay::UIGameplay {
 public:
  explicit CountingPanel(UI_STATE type) : type_(type) {}
  void Open() override { ++opened; }
  void Close() override { ++closed; }
  UI_STATE GetUIType() const override { return type_; }
  int opened = 0, closed = 0;

 private:
  UI_STATE type_;
};

class UIManagerTest : public BattleWorld {
 protected:
  void SetUp() override {
    Play(0);
    ASSERT_TRUE(Controller()->IsSetUp());
    EventManager::RallyDone.Add(Delegate<engine::Vec3, bool>(this, MethodId::Named("r"), [this](engine::Vec3, bool ok) {
      posted.push_back(ok ? "rally ok" : "rally refused");
    }));
    EventManager::TargetDone.Add(Delegate<engine::Vec3, bool>(this, MethodId::Named("t"), [this](engine::Vec3, bool ok) {
      posted.push_back(ok ? "target ok" : "target refused");
    }));
    EventManager::DeselectUnit.Add(
        Delegate<BaseUnit*>(this, MethodId::Named("d"), [this](BaseUnit*) { posted.push_back("deselect"); }));
  }
  std::vector<std::string> posted;
};

TEST_F(UIManagerTest, EveryTapEndsFreeAndDoesWhatTheStateSays) {
  const engine::Vec2 road = ScreenOf(Map().path[0].wayPoint[0].points[1]);
  struct Case {
    UI_STATE state;
    int closes;
    const char* posted;  // "" for nothing
    bool lock;
  };
  const Case cases[] = {
      {UI_STATE::FREE, 0, "", false},        {UI_STATE::SOFT, 1, "", false},
      {UI_STATE::NORMAL, 1, "", false},      {UI_STATE::HARD, 0, "", false},
      {UI_STATE::RALLY, 0, "rally ok", true}, {UI_STATE::SELECT, 0, "deselect", false},
      {UI_STATE::TARGET, 0, "target ok", true},
  };
  for (const Case& c : cases) {
    CountingPanel panel(UI_STATE::SOFT);
    Hud().currentUI = &panel;
    Hud().SetUIState(c.state);
    posted.clear();
    Tap(road);
    EXPECT_EQ(panel.closed, c.closes) << static_cast<int>(c.state);
    EXPECT_EQ(posted, std::string(c.posted).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.posted})
        << static_cast<int>(c.state);
    EXPECT_EQ(Hud().isLock, c.lock) << static_cast<int>(c.state);
    EXPECT_EQ(Hud().myUIState(), UI_STATE::FREE);
    Seconds(0.2);
    EXPECT_FALSE(Hud().isLock);
    Hud().currentUI = nullptr;
  }
}

TEST_F(UIManagerTest, TheLockAfterATargetTapKeepsPanelsAndPointsShut) {
  Hud().SetUIState(UI_STATE::TARGET);
  const engine::Vec3 point = Map().BuildPoints().front()->transform().position();
  Tap(ScreenOf(point));  // on a build point: the aim lands, the point does not open
  EXPECT_EQ(posted, std::vector<std::string>{"target ok"});
  EXPECT_FALSE(Gameplay::TowerOption::Instance->gameObject().activeSelf());
  CountingPanel panel(UI_STATE::NORMAL);
  Hud().TryOpenUI(&panel);
  EXPECT_EQ(panel.opened, 0);
  Seconds(0.06);
  Hud().TryOpenUI(&panel);
  EXPECT_EQ(panel.opened, 1);
  EXPECT_EQ(Hud().myUIState(), UI_STATE::NORMAL);
  // Opening another closes this one first; closing twice is harmless.
  CountingPanel other(UI_STATE::SOFT);
  Hud().TryOpenUI(&other);
  EXPECT_EQ(panel.closed, 1);
  Hud().CloseCurrentUI(true);
  Hud().CloseCurrentUI(true);
  EXPECT_EQ(other.closed, 1);
}

TEST_F(UIManagerTest, ThePreviewHangsInsideTheScreen) {
  struct Case {
    float x, y;
    float px, py;   // pivot
    float ax, ay;   // where it goes
  };
  const Case cases[] = {
      {1200, 30, 1, 0, 1177.6f, 72},     {1200, 360, 1, 0.5f, 1177.6f, 360}, {1200, 700, 1, 1, 1177.6f, 648},
      {640, 100, 0.5f, 0, 640, 172},     {640, 500, 0.5f, 1, 640, 428},      {50, 30, 0, 0, 102.4f, 72},
      {50, 360, 0, 0.5f, 102.4f, 360},   {50, 700, 0, 1, 102.4f, 648},
  };
  for (const Case& c : cases) {
    Hud().ShowWaveInfo({c.x, c.y, 0}, {0});
    EXPECT_FLOAT_EQ(Hud().waveInfoPivot.x, c.px) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(Hud().waveInfoPivot.y, c.py) << c.x << "," << c.y;
    EXPECT_NEAR(Hud().waveInfoPosition.x, c.ax, 0.01) << c.x << "," << c.y;
    EXPECT_NEAR(Hud().waveInfoPosition.y, c.ay, 0.01) << c.x << "," << c.y;
  }
  EXPECT_TRUE(Hud().waveInfo->gameObject().activeSelf());
  Hud().HideWaveInfo();
  EXPECT_FALSE(Hud().waveInfo->gameObject().activeSelf());
}

TEST_F(UIManagerTest, ShowingAnotherUnitLeavesTheFirstSoItsDeathKeepsThePanel) {
  BaseUnit* first = units.AddHero(7).key();
  BaseUnit* second = units.AddHero(8).key();
  EventManager::OnSelectUnit(first);
  EventManager::OnSelectUnit(second);
  EXPECT_EQ(units.WatcherCount(), 1u);
  units.Killed(first);
  EXPECT_TRUE(Hud().unitInfo->activeSelf());
  EXPECT_EQ(Hud().currentUnit, second);
  units.Killed(second);
  EXPECT_FALSE(Hud().unitInfo->activeSelf());
  EXPECT_EQ(Hud().currentUnit, nullptr);
  EXPECT_EQ(units.WatcherCount(), 0u);
}

TEST_F(UIManagerTest, ReadOutsFollowTheBattleState) {
  Data().SetGold(345);
  Data().SetCurrentHealth(12);
  EXPECT_EQ(Hud().textGold->text(), "345");
  EXPECT_EQ(Hud().textHealthStatus->text(), "12");
  EXPECT_EQ(Hud().textWaveStatus->text(), "1/6");
  StartByTwoTaps();
  Data().SetCurrentWave(3);
  EXPECT_EQ(Hud().textWaveStatus->text(), "3/6");
}

}  // namespace
