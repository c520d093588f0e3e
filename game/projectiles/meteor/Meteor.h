// A meteor falls in a straight line onto a point, moved by the battle loop at
// game speed, and scorches its circle for 0.5 s after landing: every unit of
// the chosen side that is in it or walks in is hit once, straight and
// uncredited; the power-up's meteor may also leave a burn.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/LazyResource.h"
#include "engine/physics/Collider2D.h"
#include "game/projectiles/BaseBullet.h"

namespace engine {
class SpriteRenderer;
}

namespace Bullet {

class Meteor : public engine::ComponentT<Meteor, MovingBullet>, public engine::TriggerListener {
 public:
  static constexpr float kScorchTime = 0.5f;

  int myEffect = -1;
  float speed = 12;
  engine::Handle<engine::CircleCollider2D> myCollider;
  engine::Handle<engine::SpriteRenderer> myRenderer;
  engine::LazyResource<engine::SpriteRef> originSprite;
  int poisonEffectPrefab = -1;
  bool isFlying = false;
  engine::Vec3 des{};
  int layer = 0;
  double lastFlying = 0;
  float ignoreResistance = 0;
  float damagePercent = 0;
  float damagePercentTime = 0;

  // `direction` is the offset of the start from the landing point.
  void Init(engine::Vec3 des, engine::Vec3 direction, float damage, float radius, int layer);
  void Init(engine::Vec3 des, engine::Vec3 direction, float damage, float radius, int layer, float ignoreResistance,
            float damagePercent, float damagePercentTime);
  void UpdateManually() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void Land();
};

}  // namespace Bullet
