// The selection ring (effect 2): one object for the whole battle, made by the
// battle controller at set-up. It answers the selection events by itself:
// under an enemy, an ally or a hero (tinted with the hero's colour) it shows
// and follows the unit; a tower leaves it as it was; a deselection hides it.
// It has no lifetime and never goes back to the pool.
#pragma once

#include <string>
#include <vector>

#include "game/foundation/events/UpdateManager.h"
#include "game/units/LifeHandle.h"
#include "game/units/effects/BaseEffect.h"

class BaseUnit;

class SelectUnitEffect : public engine::ComponentT<SelectUnitEffect, BaseEffect>,
                         public ModuleUpdateManager::IUpdatable {
 public:
  engine::Color enemyColor = engine::Color::White();
  engine::Color allyColor = engine::Color::White();
  std::string normalSprite, heroSprite;
  std::vector<engine::Vec3> unitSize;  // drawn size (x, y) by UnitSize

  BaseUnit* target() const { return target_.Get(); }

  void Init() override;
  void Show();
  void Hide();
  void HandleOnSelectUnit(BaseUnit* unit);
  void HandleOnDeselectUnit(BaseUnit* unit);
  void UpdateManually() override;

  void Start() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  LifeHandle<BaseUnit> target_;
  bool subscribed_ = false;
};
