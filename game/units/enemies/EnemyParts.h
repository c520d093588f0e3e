// The small parts an enemy is built from: the health bar above a unit, the
// hit body that ties a collider to its unit, and its sound lists. All are set
// on templates.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Resources.h"

#include <string>
#include <vector>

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

// A list of clips with the chance in percent that a request plays one.
struct EnemySounds {
  std::vector<std::string> paths;  // as the template names them
  std::vector<engine::AudioClipRef> Audios;  // those found
  float ratio = 30;

  bool HasClips() const { return !Audios.empty(); }
  // None without clips or when the chance fails (ratio 100 never fails); the
  // clip at a valid index, otherwise one of all drawn uniformly.
  engine::AudioClipRef GetClip(int index) const;
  // Finds the named clips; the missing ones are left out.
  void Load(engine::Resources& resources);
};
