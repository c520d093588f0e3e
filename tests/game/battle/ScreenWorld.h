// The battle world with the battle screen's services: a player session,
// videos, analytics, power-up items and a popup stack that really opens the
// pause and result popups. Buttons are pressed by taps at their centres.
#pragma once

#include <string_view>

#include "BattleWorld.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/flow/GamePlayScene.h"
#include "game/battle/hud/InventoryButton.h"
#include "game/foundation/platform/LockScene.h"
#include "support/battle/FakePopupStack.h"
#include "support/battle/FakeScreenServices.h"

class ScreenWorld : public BattleWorld {
 protected:
  ScreenWorld() { LockScene::Instance = &lock; }
  ~ScreenWorld() override { LockScene::Instance = nullptr; }

  Gameplay::GamePlayScene& Screen() { return *Gameplay::GamePlayScene::Instance; }
  Gameplay::InventoryButton& Bag() { return *Gameplay::InventoryButton::Instance; }
  // The centre of a live object of that name, in screen pixels.
  engine::Vec2 CentreOf(std::string_view name) {
    engine::GameObject* object = engine().scenes().Find(name);
    EXPECT_NE(object, nullptr) << name;
    return object ? CentreOf(*object) : engine::Vec2{};
  }
  static engine::Vec2 CentreOf(engine::GameObject& object) {
    return object.GetComponent<engine::RectTransform>()->worldCenter();
  }
  void Press(std::string_view name) { Tap(CentreOf(name)); }
  void Key(engine::KeyCode key) {
    engine().Service<engine::InputSystem>().PressKey(key);
    Frames(3);
  }
  // A point on the walkable ground and one off it.
  engine::Vec3 Road() { return Map().path[0].wayPoint[0].points[1]; }
  engine::Vec3 OffGround() { return {Road().x, Road().y + 400, 0}; }
  float TimeScale() { return engine().time().timeScale(); }

  LockScene lock;
  battle_fakes::FakeSession session;
  battle_fakes::FakeAds ads;
  battle_fakes::FakeAnalytics analytics;
  battle_fakes::FakeItems items;
  battle_fakes::FakePopupStack stack{engine()};
};
