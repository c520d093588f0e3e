// The Broodmother: a melee miniboss that lays a binding web in front of
// what fights it, throws eggs onto its lane that hatch red and green spiders,
// and may poison whatever it hurts. Walking, it stops as soon as the eggs
// are ready.
//
// Every egg holds the battle's victory open from its throw until it hatches
// or is lost (the spider back in its pool before the hatch), so a battle is
// never won while hatchlings are still to come.
#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/units/enemies/BaseEnemy.h"
#include "game/units/enemies/BaseSkillEnemy.h"

namespace Gameplay {
class GameController;
}

namespace Unit {

class EnemyMinibossSpider : public engine::ComponentT<EnemyMinibossSpider, BaseEnemy> {
 public:
  EnemySounds eggSound;
  EnemySounds eggExplodeSound;

  void Awake() override;
  // Drawn in front of what it bites, then the plain hit.
  void Attack() override;
  void UpdateManually() override;
  void Init(const Map::WayPoint& lane) override;
  using BaseEnemy::Init;
  void ShowHealthBar() override;
  // Only while it fights a soldier.
  void PlayTakeDamageSound() override;
  // Depth y / 11, so it is drawn before the unit it bites.
  void SetPosition();
  void PlaySkillSpawnEggSound();
  void PlayEggExplodeSound();
  void VisitFields(engine::FieldVisitor& visitor) override;
};

}  // namespace Unit

namespace Skill {

// The silk shot: against a unit fighting the spider, a web laid in front of it.
class EnemyMinibossSpiderSkill0 : public engine::ComponentT<EnemyMinibossSpiderSkill0, BaseSkillEnemy> {
 public:
  static constexpr float DISTANCE_ENEMY = 1.67f;  // the web's distance in front of the spider
  static constexpr float TIME_SKILL = 1.667f;     // from the web to the spider's next decision
  static constexpr int kSilkBullet = 49;

  bool CheckCondition() override;
  void PlaySkill() override;
  // The clip's release: the web, and the next decision after TIME_SKILL.
  void IReadySkill0();
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
};

// The eggs, and the poison of every hit the spider deals.
class EnemyMinibossSpiderSkill1 : public engine::ComponentT<EnemyMinibossSpiderSkill1, BaseSkillEnemy> {
 public:
  static constexpr int kEggBullet = 50;
  static constexpr int kPoisonEffect = 21;
  static constexpr int kThrowEffect = 104;
  static constexpr int kHatchEffect = 105;
  static constexpr int kRedSpider = 17;
  static constexpr int kGreenSpider = 18;
  static constexpr float kFirstEgg = 0.5f;     // from the cast to the first throw
  static constexpr float kEggInterval = 0.2f;  // between throws

  // The eggs' start offsets from the spider, for the unmirrored sprite; the
  // last is never used while there are two or more.
  std::vector<engine::Vec3> points;
  float TIME_FLY_EGG = 0.5f;
  float TIME_DELAY_SPAWN_ENEMY = 0;
  float PROGRESS_RATE = 0.3f;
  float DISTANCE_SPAWN_ENEMY = 2;
  float TIME_DELAY_MOVE = 0.5f;
  float progress = 0;    // the spider's share of its segment at the cast
  int currentPoint = 0;  // the lane point that starts the eggs' segment

  void Awake() override;
  void OnDisable() override;
  // Also hooks the spider's dealt damage (once) and starts the cooldown:
  // the first eggs come one cooldown after the spider is set up.
  void SetData(const LocalData::SkillData& row) override;
  void PlaySkill() override;
  // The latest segment behind the spider whose start lies more than
  // DISTANCE_SPAWN_ENEMY from it; its own segment near the lane's start or
  // when none does.
  int GetCurrentPointRandom() const;
  // Throws one egg.
  void IReadySkill1();
  // A start point: one of `points` but the last, mirrored with the spider.
  engine::Vec3 GetRandomPoint() const;
  void ApplyPoison(BaseUnit* target, float time, float damage);
  // Eggs thrown and not yet hatched (or lost).
  size_t EggsPending() const { return pending_.size(); }
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  struct Egg {
    int token = 0;
    engine::Vec3 landing{};
    int segment = 0;
    int gate = 0;
    bool landed = false;
    engine::Handle<Gameplay::GameController> holder;  // the battle whose victory it holds
  };
  engine::Routine IEReadySkill1();
  engine::Routine IESpawnEnemy(int token, float delay);
  void HandleOnDealDamage(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim);
  void OnEggLanded(int token);
  void Hatch(const Egg& egg);
  Egg* Find(int token);
  // Drops the egg and gives back the victory it held.
  void Forget(int token);

  std::vector<Egg> pending_;
  int nextToken_ = 0;
};

}  // namespace Skill
