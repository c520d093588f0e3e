// The archer kind (tower 0): two archers on the tower shoot in turn at the
// first enemy that came into range and is still inside. The level-3 branches:
// the high elf tower (piercing shot, combo shot) and the night elf tower
// (sleep shot, trueshot aura). The watch tower is a plain arrow tower a map
// layout places, outside the player's hands.
#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/towers/BaseTower.h"

class Archer;
class ITowerAura;

enum class TowerAIState { NONE = 0, ATTACK = 1, SKILL = 2 };

// Target keeping shared by the towers and their units: first in, kept while inside.
struct TargetKeeping {
  // Appends; takes the unit as target when there is none. True when it became the target.
  static bool Enter(BaseUnit& self, BaseUnit* unit);
  // Removes; a leaving target gives way to the first left inside. True when the target changed.
  static bool Leave(BaseUnit& self, BaseUnit* unit);
};

class ArcherTower : public engine::ComponentT<ArcherTower, BaseTower>,
                    public Unit::HasRangeUnit,
                    public ModuleUpdateManager::IUpdatable {
 public:
  std::vector<engine::Handle<Archer>> myArchers;
  TowerAIState AIState = TowerAIState::NONE;
  engine::Handle<Unit::range> myRange;
  bool readyToAttack = false;
  int currentArcher = 0;

  void OnEnable() override;
  void OnDisable() override;
  void SetData(const BaseUnitData* data) override;
  void InitTower(Gameplay::TowerPointController& point) override;
  void InitData() override;
  void OnUpgrade(int branch) override { ReplaceByNextLevel(branch); }
  void OnUpgradeSkill(int id) override;
  void OnInactive() override;
  void OnDetectEnemyInRange(BaseUnit* unit) override;
  void OnEnemyGetOutRange(BaseUnit* unit) override;
  void UpdateManually() override;
  void ReadyToAttack() { readyToAttack = true; }
  BaseUnit* FindTarget() const { return enemyInSight.empty() ? nullptr : enemyInSight.front(); }
  Archer* ArcherAt(int index) const;
  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  // One normal shot by the current archer, then the interval.
  void Shoot();
};

class HighElfTower : public engine::ComponentT<HighElfTower, ArcherTower> {
 public:
  void OnDetectEnemyInRange(BaseUnit* unit) override;
  void OnEnemyGetOutRange(BaseUnit* unit) override;
  void UpdateManually() override;
  void StopSkill();
  void ReadyToSkill();
};

class NightElfTower : public engine::ComponentT<NightElfTower, ArcherTower> {
 public:
  int myAura = 0;  // aura pool id
  ITowerAura* currentAura = nullptr;

  NightElfTower() = default;
  // A copy places no aura of its own yet.
  NightElfTower(const NightElfTower& other) : engine::ComponentT<NightElfTower, ArcherTower>(other), myAura(other.myAura) {}

  void InitTower(Gameplay::TowerPointController& point) override;
  void OnUpgradeSkill(int id) override;
  void OnSell() override;
  // The aura goes with the tower, whichever way it leaves.
  void OnInactive() override;
  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  engine::Routine PlaceAura();
  void RemoveAura();
  engine::RoutineId auraRoutine_ = 0;
};

class Archer : public engine::ComponentT<Archer, BaseUnit> {
 public:
  enum class ElfRace { WOOD_ELF = 0, HIGH_ELF = 1, NIGHT_ELF = 2 };
  static constexpr float kFlight = 0.4f;
  static constexpr int kSleepArrow = 21, kQuickArrow = 23, kExplodeArrow = 28, kPiercingArrow = 41;
  static constexpr int kPiercingEffect = 44;

  engine::Handle<engine::GameObject> firePoint;
  int myArrow = 0;
  BaseTower* myTower = nullptr;
  float armorPenetrate = 0;
  engine::Vec3 a_d_point, a_u_point;
  ElfRace myRace = ElfRace::WOOD_ELF;
  float timeFly = 0.4f;

  void Init() override;
  void BeginAttack(BaseUnit* unit);
  void Attack() override;
  void SleepAttack();
  void DeadAttack();
  void QuickAttack();
  void ExplodeAttack();
  void HandleOnAttack(float damage, DamageType type, AttackType attack, BaseUnit* attacker, BaseUnit* victim) override;
  bool HandleMessage(engine::MessageId id, const engine::MessageArg& arg) override;
  void VisitFields(engine::FieldVisitor& visitor) override;

  bool mirrored() const { return mirrored_; }
  void SetMirrored(bool mirrored);
  bool downPose() const { return down_; }

 private:
  // Places the fire point at a local point, mirrored with the picture; its world position.
  engine::Vec3 PlaceFirePoint(engine::Vec3 local);
  float DrawDamage() const;
  engine::Routine ShowPiercingMark(engine::Handle<BaseUnit> unit);
  bool mirrored_ = false, down_ = false;
};

class WatchTower : public engine::ComponentT<WatchTower, BaseTower>,
                   public Unit::HasRangeUnit,
                   public ModuleUpdateManager::IUpdatable {
 public:
  static constexpr float kFlight = 0.2f;
  int myArrow = 0;
  std::vector<engine::Handle<engine::GameObject>> firePoint;  // 0 left, 1 right
  bool readyToAttack = true;
  int dir = 0;
  engine::Handle<Unit::range> myRange;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDetectEnemyInRange(BaseUnit* unit) override { TargetKeeping::Enter(*this, unit); }
  void OnEnemyGetOutRange(BaseUnit* unit) override { TargetKeeping::Leave(*this, unit); }
  BaseUnit* FindTarget() const { return enemyInSight.empty() ? nullptr : enemyInSight.front(); }
  void UpdateManually() override;
  void ReadyToAttack() { readyToAttack = true; }
  void Attack() override;
  void SelectUnit() override {}
  bool Unsellable() const override { return true; }
  void VisitFields(engine::FieldVisitor& visitor) override;
};
