// The player's tower: a unit with a level (0 to 3) and a branch (0 or 1,
// level 3 only), prices, the templates of its next level and the skill slots
// of its last level. Its life: template (receives InitData) -> created by the
// pool -> preview on a build point (never attacks) -> built (InitTower:
// layer 9, skills unlearnt) -> pooled again (OnInactive: layer 0, parked
// under its own id, level and branch). The kinds add the attack.
//
// Templates are shared: InitData writes into the template the pool loads by
// path, so every tower made afterwards carries the stats and prices the menu
// shows. References to other templates (nextLevelTower) are resource paths.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/foundation/events/UpdateManager.h"
#include "game/towers/skills/BaseSkill.h"
#include "game/units/BaseUnit.h"
#include "game/units/sensors/RangeUnit.h"

class BaseTowerData;

namespace Gameplay {
class TowerPointController;
}

enum class TowerType { Archer = 0, Barrack = 1, Mage = 2, Golem = 3, ElfBarrack = 4 };

// A voice set: clip paths and the percent chance that a request gives one.
struct TowerSound {
  std::vector<std::string> Audios;
  float ratio = 100;

  // The clip's index in Audios, or -1 for none. An index outside the list
  // draws one from 0 to count - 1 (maximum excluded), so a random request
  // never gives the last clip of two or more.
  int GetClipIndex(int index) const;
  // The clip itself (loaded by path), or null.
  engine::AudioClipRef GetClip(int index) const;
};

// Towers whose units take rally points (the tower menu shows them a rally button).
class HasUnitTower {
 public:
  virtual ~HasUnitTower() = default;
  virtual void HandleOnRallyDone(engine::Vec3 point, bool isSuccess) = 0;
  virtual void HandleOnRallyCancel() = 0;
};

class BaseTower : public BaseUnit, public Gameplay::IBattleTower {
 public:
  static constexpr int kBuiltLayer = 9;
  static constexpr int kPooledLayer = 0;
  static constexpr int kBuildEffect = 7;

  int branch = 0, level = 0;
  std::vector<std::string> nextLevelTower;  // template paths, one per branch
  int sellValue = 0;
  bool unsellable = false;
  float rallyRange = 0, maxRallyRange = 0;
  Gameplay::TowerPointController* myPoint = nullptr;
  // The point a sold tower stood on, until it is taken again: the sale's
  // listeners run after OnSell and read what the tower took there.
  Gameplay::TowerPointController* soldFrom = nullptr;
  std::vector<Skill::Skills> mySkills;
  std::vector<std::string> skillNames;  // the slots' skill objects in the skill holder
  TowerSound BuildTowerVoices, UpgradeSkill0, UpgradeSkill1;
  std::string myIcon;

  void Awake() override;

  // Builds the tower on a point (the base steps; kinds arm their attack after).
  virtual void InitTower(Gameplay::TowerPointController& point) override;
  // Reads the kind's data row into the template; nothing here.
  virtual void InitData() {}
  virtual void SubInitTower() {}
  virtual void OnUpgrade(int branch) override;
  virtual void OnUpgradeSkill(int id) override;
  virtual void OnSell() override;
  virtual void OnInactive();
  void SelectUnit() override;
  std::string GetUnitTagKey() const override;

  // Copies the row's totals at the research level; nothing for a missing row.
  void InitBaseTowerData(BaseTowerData* data, int levelUpgrade);
  int GetID() const { return id * 5 + level + branch; }
  void PlayBuildVoice();
  void PlayUpgradeSkillVoice(int id);
  // Restores each slot's skill prices and cuts them by `cut` (a fraction): p - trunc(p * cut).
  void CutSkillPrices(float cut);
  // The slot's skill of type T, or null.
  template <class T>
  T* SkillOf(int slot) const {
    return slot >= 0 && static_cast<size_t>(slot) < mySkills.size() ? dynamic_cast<T*>(mySkills[slot].skill) : nullptr;
  }
  int SlotLevel(int slot) const {
    return slot >= 0 && static_cast<size_t>(slot) < mySkills.size() ? mySkills[slot].level : -1;
  }
  // Puts a sensor on its layer and radius (layer 0 meets nothing).
  static void ArmSensor(Unit::range* sensor, float radius, int layer);
  // Fills the slots' skill objects from skillNames (once per object).
  void ResolveSkills();

  // The battle's view.
  int Id() const override { return id; }
  int Level() const override { return level; }
  int Branch() const override { return branch; }
  int Cost() const override { return cost; }
  int SellValue() const override { return sellValue; }
  bool Unsellable() const override { return unsellable; }
  void SetUnsellable(bool value) override { unsellable = value; }
  bool CanAttack() const override { return canAttack; }
  bool HasTroops() const override { return dynamic_cast<const HasUnitTower*>(this) != nullptr; }
  std::string Icon() const override { return myIcon; }
  void SetName(const std::string& name) override { myName = name; }
  std::vector<BaseTower*> NextLevelTowers() const override;
  int SkillCount() const override;
  int SkillLevel(int index) const override { return SlotLevel(index); }
  int SkillPrice(int index, int level) const override;
  std::string SkillIcon(int index) const override;
  Skill::BaseSkill* SkillAt(int index) const override;
  Gameplay::TowerPointController* Point() const override { return myPoint ? myPoint : soldFrom; }
  void SetPosition(engine::Vec3 position) override;
  void HandleOnRallyDone(engine::Vec3, bool) override {}
  void HandleOnRallyCancel() override {}

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  // The upgrade shared by the pooled kinds: the next level from the pool takes the point.
  void ReplaceByNextLevel(int branch);
  // The purchase shared by the kinds: the voice, then the slot one level up. A slot
  // that does not exist or is at level 2 is logged and left as it is.
  bool RaiseSkillLevel(int slot);
  // The research level the player bought for a kind (UpgradeType number).
  static int ResearchLevel(int upgradeType);

 private:
  bool skillsResolved_ = false;
};
