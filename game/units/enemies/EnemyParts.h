// The small parts an enemy is built from: the health bar above a unit and
// the hit body that ties a collider to its unit. Both are set on templates.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
}
class BaseUnit;

// The bar over a unit; at full health, dead or without a maximum it is hidden.
class HealthBarModule : public engine::ComponentT<HealthBarModule> {
 public:
  engine::Handle<engine::GameObject> healthBarFrame;
  engine::Handle<engine::GameObject> healthBar;  // the filled part, scaled along x
  engine::Handle<engine::Text> hpText;           // boss bars only
  float hpScale = 1;

  void Show();
  void Hide();
  void SetMinionHp(float hp, float maxHp);
  // Writes the whole health into the text and scales the bar; never shows it.
  void SetBossHp(float hp, float maxHp);

  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void SetScale(float scale);
};

// On a unit's hit collider: bullets compare its unit with their target.
class UnitBody : public engine::ComponentT<UnitBody> {
 public:
  engine::Handle<BaseUnit> myUnit;

  void VisitFields(engine::FieldVisitor& visitor) override { visitor.Field("myUnit", myUnit); }
};
