// The plain pictures and sounds of the effect pool: floating combat words,
// gem and gold pick-ups, speech bubbles, the final-wave banner, units blown
// away, rebirth sparkles, impact sounds and explosions. None changes the game;
// each ends by the base rule (fade or back to the pool after its lifetime).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/LazyResource.h"
#include "game/units/UnitTypes.h"
#include "game/units/effects/BaseEffect.h"
#include "game/units/effects/DynamicEffect.h"

class BaseUnit;
namespace engine {
class GameObject;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

// A picture with no behaviour of its own (templates name it "BaseEffect").
class PlainEffect : public engine::ComponentT<PlainEffect, BaseEffect> {};

// The same, attached to a unit and following it ("DynamicEffect").
class AttachedEffect : public engine::ComponentT<AttachedEffect, DynamicEffect> {};

// Sprite paths from data, resolved once on first use so that showing one
// later only swaps a shared picture.
class SpriteList {
 public:
  std::vector<std::string> paths;
  // Shows a picture of the list, chosen at random; false for an empty list.
  bool ShowOne(engine::Engine& engine, engine::SpriteRenderer& renderer);
  // Looks the pictures up once (ShowOne does it on first use).
  void Resolve(engine::Engine& engine);

 private:
  std::vector<engine::SpriteRef> loaded_;
  bool resolved_ = false;
};

// A combat word (effect 14): a random picture of its kind, tilted by up to 20 degrees.
class TextEffect : public engine::ComponentT<TextEffect, BaseEffect> {
 public:
  using TEXT_TYPE = ::TEXT_TYPE;
  static constexpr int kMaxTilt = 20;

  SpriteList explodeText, magicText, bowText, meleeText, critText, headshotText;
  std::string atkSpeedText;

  // The pictures are looked up as the pool makes it, not at its first word in
  // battle, and its renderer given room for the longest path among them: a
  // pooled word switching to a longer one mid-battle allocated.
  void Awake() override;
  using BaseEffect::Init;
  // Starts it; it goes back to the pool after liveTime and never fades.
  void Init(TEXT_TYPE type);
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  SpriteList* ListOf(TEXT_TYPE type);
};

// The gems a kill dropped or the gold an early call paid (effect 18): "+ n".
class GemEffect : public engine::ComponentT<GemEffect, BaseEffect> {
 public:
  enum class TYPE { GEM = 0, GOLD = 1 };

  engine::Handle<engine::TextRenderer> textUI;
  engine::Handle<engine::SpriteRenderer> unit;
  std::string gemImage, goldImage;

  using BaseEffect::Init;
  void Init(int number, TYPE type);
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// A speech bubble (effect 78); a lifetime of 0 keeps it until it is returned.
class DialogEffect : public engine::ComponentT<DialogEffect, BaseEffect> {
 public:
  enum class DIALOG_POSITION { UP_LEFT = 0, UP_RIGHT = 1, BOTTOM_LEFT = 2, BOTTOM_RIGHT = 3 };

  engine::Color dialogColor = engine::Color::White();
  engine::Color textColor = engine::Color::Black();
  engine::Handle<engine::TextRenderer> myText;
  std::string content;

  using BaseEffect::Init;
  void Init(const std::string& text);
  void Init(const std::string& text, engine::Color bubble, engine::Color words, DIALOG_POSITION pos);
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// The last wave's banner, with its sound.
class FinalWaveEffect : public engine::ComponentT<FinalWaveEffect, BaseEffect> {
 public:
  engine::LazyResource<engine::AudioClipRef> finalWave;

  void Init() override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// A unit's picture thrown away by a blast, falling under the template's gravity.
class FlyAwayEffect : public engine::ComponentT<FlyAwayEffect, BaseEffect> {
 public:
  engine::Handle<engine::Rigidbody2D> myRigidbody;
  engine::Handle<engine::GameObject> go;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;

  using BaseEffect::Init;
  // direction: -1 to the left, 1 to the right.
  void Init(int direction, BaseUnit* unit);
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// A hero's rebirth sparkles.
class HeroRebornEffect : public engine::ComponentT<HeroRebornEffect, BaseEffect> {
 public:
  engine::Handle<engine::ParticleSystem> particle;
  float timeDelay = 0;

  using BaseEffect::SetData;
  void SetData(float time) { timeDelay = time; }
  void Init() override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

class ThraldinRebornEffect : public engine::ComponentT<ThraldinRebornEffect, BaseEffect> {
 public:
  engine::Handle<engine::ParticleSystem> particle;

  void Init() override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// An impact with one sound of a unit sound set (a child whose first
// component is the set); the set may give none.
class ImpactEffect : public engine::ComponentT<ImpactEffect, BaseEffect> {
 public:
  engine::Handle<engine::Component> impactSound;

  void Init() override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// An area hit's explosion, in two parts: where it lands and on the body hit.
class MagicExplodeEffect : public engine::ComponentT<MagicExplodeEffect, BaseEffect> {
 public:
  engine::Handle<engine::GameObject> positionGo, bodyPositionGo;
  engine::Vec3 position{}, bodyPosition{};

  using BaseEffect::SetData;
  void SetData(engine::Vec3 at, engine::Vec3 body);
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// Several animated parts started together; "StopEffect" (an animation event) ends it at once.
class SpreadEffect : public engine::ComponentT<SpreadEffect, BaseEffect> {
 public:
  std::vector<engine::Handle<engine::Animator>> list;

  void Init() override;
  void StopEffect();
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// An explosion drawn above and under the units; the base behaviour.
class ExplodeEffect : public engine::ComponentT<ExplodeEffect, BaseEffect> {
 public:
  engine::Handle<engine::GameObject> aboveTf, underTf;

  void VisitFields(engine::FieldVisitor& visitor) override;
};
