// Stuns with something of their own: frozen in ice, tied by a rope, wrapped
// in silk, bound by a soul beam. Each is a stun first (the arrival decides,
// the stun holds the bearer) and undoes its own part before the stun's end.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/units/UnitKinds.h"
#include "game/units/effects/StatusEffects.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

// Frozen in ice: a unit shows the ice material and stops its animation; a
// tower only stops its animation. The effect's own picture is spr[0] on a
// unit, spr[1] on a tower.
class FrozenEffect : public engine::ComponentT<FrozenEffect, StunEffect> {
 public:
  std::string iceColor;    // material name
  std::string defaultMat;  // the bearer's own material while frozen
  std::vector<std::string> spr;

  void Init() override;
  void Expire() override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  bool onTower_ = false;
  bool iced_ = false;
  float animSpeed_ = 1;  // the bearer's animator speed before the freeze
};

// A corrupted ent's rope: it holds while its caster keeps the skill going and
// breaks early (within 0.2 s) once the caster is interrupted.
class RopeEffect : public engine::ComponentT<RopeEffect, StunEffect> {
 public:
  static constexpr int kBreakEffect = 101;
  static constexpr float kWatchPeriod = 0.2f;

  LifeHandle<BaseUnit> shooter;  // only a unit that can hold a rope
  bool isPush = false;

  using StunEffect::SetData;
  void SetData(float time, engine::Vec3 position, bool isFlip, BaseUnit* unit, BaseUnit* caster, float size);
  void Init() override;
  void Expire() override;
  void PushEffect() override;

 private:
  void WatchCaster();
  void WatchStep();
  int watchSteps_ = 0;
};

// Wrapped in spider silk: the bearer's picture is hidden while it lasts.
class SilkSpiderEffect : public engine::ComponentT<SilkSpiderEffect, StunEffect> {
 public:
  static constexpr int kBreakEffect = 103;

  void Init() override;
  void Expire() override;

 private:
  bool hidden_ = false;
};

// A soul beam from the caster's point to the bearer. It stays where it was
// drawn, and leaves once the bearer is no longer active.
class SoulBindEffect : public engine::ComponentT<SoulBindEffect, StunEffect> {
 public:
  static constexpr float kBeamWidth = 0.2f;

  engine::Handle<engine::GameObject> light;
  engine::Handle<engine::SpriteRenderer> lightRender;

  void Init(engine::Vec3 startPoint, BaseUnit* unit);
  void UpdateManually() override;
  void Expire() override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  using StunEffect::Init;
};

// A two-part aura picture (above and under the unit); it changes nothing.
class AboutUnderEffect : public engine::ComponentT<AboutUnderEffect, DynamicEffect> {
 public:
  engine::Handle<engine::GameObject> aboutGo, underGo;
  bool isUnderTiny = false;

  void SetEffectSize(float aboutSize, float underSize, bool underTiny);
  void Init() override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};
