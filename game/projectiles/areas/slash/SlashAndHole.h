// Two bullets with behaviour of their own: the burning slash that travels a
// straight line for a computed time and hits every enemy it crosses, and the
// space hole that sends an enemy walking into it back along its lane.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/projectiles/BaseBullet.h"

class BaseEnemy;

namespace Bullet {

// Moves itself in the battle loop (no physics body) for timeFly seconds,
// hits each living enemy it meets once per entry (no crit) and reports every
// enemy met, dead or alive, to OnDetechEnemy.
class BurningSlashBullet : public engine::ComponentT<BurningSlashBullet, MovingBullet>,
                           public engine::TriggerListener {
 public:
  std::vector<std::string> OtherSprites, UpSprites, LeftSprites, OtherBuffSprites, UpBuffSprites, LeftBuffSprites;
  engine::Handle<engine::SpriteRenderer> mySprite;
  engine::Handle<engine::GameObject> spriteTf;
  engine::Handle<engine::Animator> myAnim;
  engine::Vec3 direction{};
  float time = 0;
  float timeFly = 0;
  float speed = 15;
  float minRegion = 0;
  bool isFade = false;
  std::function<void(BaseEnemy*)> OnDetechEnemy;
  DirectionType directionType = DirectionType::OTHER;

  void SetData(float damage, DamageType damageType, DirectionType directionType, float size, float minRegion,
               bool isBuff, engine::Vec3 targetPoint, engine::Vec3 position, int spriteIndex, BaseUnit* shooter,
               std::function<void(BaseEnemy*)> onDetechEnemy);
  // max(x, minX) / speed x 1.7, and 0.8 of that for a mostly vertical direction.
  static float GetTimeFly(float x, float minX, float speed, engine::Vec3 direction);
  // The picture's path by kind, look and index (index mod 3 from 3 on); null when the kind has none.
  const std::string* GetSprite(DirectionType kind, bool isBuff, int index) const;
  void SetDirectionSprite(DirectionType kind);

  void UpdateManually() override;
  void PushBulletToPool() override;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void VisitFields(engine::FieldVisitor& visitor) override;
};

// A portal on a lane: its animation opens it and calls SetLayer to start and
// stop meeting enemies. A ground enemy that is not a boss walking in vanishes
// for 0.8 s (untouchable), loses its effects and walks its lane again from
// its second point (its first on a two-point lane).
class SpaceHole : public engine::ComponentT<SpaceHole, BaseBullet>, public engine::TriggerListener {
 public:
  static constexpr const char* kTag = "teleport";
  static constexpr float kVanish = 0.8f;
  int disappearEffect = -1;  // effect id shown where an enemy vanishes; -1 none
  engine::Handle<engine::Animator> myAnim;

  void Init(float duration);
  void SetLayer(int layer);
  void CloseHole();

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnDestroy() override;
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

  // The enemy's trip, on the scheduler under kTag: it outlives the hole's return.
  static engine::Routine TeleportEnemy(LifeHandle<BaseEnemy> enemy, int effectId);
};

}  // namespace Bullet
