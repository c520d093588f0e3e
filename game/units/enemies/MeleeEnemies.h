// The regular melee enemies. Most are a BaseEnemy with a template of their
// own; these few differ in an override or two: the goblin hits for half its
// roll, the spiders stand still for a while when hatched and only cry out
// against soldiers, and the ice troll's blows may freeze.
#pragma once

#include "game/units/enemies/BaseEnemy.h"
#include "game/units/enemies/BaseFlyEnemy.h"

// A freshly hatched enemy that stands for a while before it walks.
class IEnemyDelayMove {
 public:
  virtual ~IEnemyDelayMove() = default;
  virtual void DelayMove(float time) = 0;
};

// Half the rolled damage per hit.
class EnemyGoblin : public engine::ComponentT<EnemyGoblin, BaseEnemy> {
 public:
  void Attack() override;
};

// The hurt cry only plays while it fights a soldier.
class EnemyBabySpider : public engine::ComponentT<EnemyBabySpider, BaseEnemy> {
 public:
  void PlayTakeDamageSound() override;
};

// What the green and the red spider share.
class EnemyHatchSpider : public engine::ComponentT<EnemyHatchSpider, BaseEnemy>, public IEnemyDelayMove {
 public:
  // Drawn in front of what it bites (depth y / 11), then the plain hit.
  void Attack() override;
  void DelayMove(float time) override;
  void SetControl();
  void PlayTakeDamageSound() override;
};

class EnemyGreenSpider : public engine::ComponentT<EnemyGreenSpider, EnemyHatchSpider> {};
class EnemyRedSpider : public engine::ComponentT<EnemyRedSpider, EnemyHatchSpider> {};

// A melee troll whose blows may freeze its target; it never casts its skills,
// its first skill's row only gives the chance and the length of the freeze.
class Icetroll : public engine::ComponentT<Icetroll, BaseEnemy> {
 public:
  static constexpr int kFrozenEffect = 59;

  float freezeChance = 0;  // percent
  float freezeDuration = 0;

  void Init(const Map::WayPoint& lane) override;
  using BaseEnemy::Init;
  // Called by the freezing blow's animation; it deals no damage itself.
  void FreezeAttack();
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;

 protected:
  void UpdateAttack() override;
};

// Kinds with no code of their own; the template and its skills make them.
class EnemyTroll : public engine::ComponentT<EnemyTroll, BaseEnemy> {};
class EnemyWarg : public engine::ComponentT<EnemyWarg, BaseEnemy> {};
class EnemyDarkwings : public engine::ComponentT<EnemyDarkwings, BaseFlyEnemy> {};
