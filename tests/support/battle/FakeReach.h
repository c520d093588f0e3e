// Ranges of the fake towers, heroes and hero skills, registered as the
// battle's reach view for the life of the object.
#pragma once

#include <unordered_map>

#include "game/battle/hooks/ReachHooks.h"
#include "support/battle/FakeUnits.h"

namespace battle_fakes {

// Serves ranges and positions from two tables the test fills, one for units and one for hero
// skills. Only unit positions come from elsewhere: they are read live from the fakes in FakeUnits,
// so moving a fake is enough.
class FakeReach final : public Gameplay::IUnitReach {
 public:
  struct Reach {
    float attack = 0, max = 0, rally = 0;
  };
  struct SkillReach {
    float range = 0;
    engine::Vec3 position;
    BaseUnit* hero = nullptr;
  };
  explicit FakeReach(FakeUnits& units) : units_(units) { Gameplay::ReachHooks::reach = this; }
  ~FakeReach() override {
    if (Gameplay::ReachHooks::reach == this) Gameplay::ReachHooks::reach = nullptr;
  }
  FakeReach(const FakeReach&) = delete;

  // Keyed by bare address. The fakes' keys are their own addresses cast to another type, so a
  // tower asked for as BaseUnit* or as BaseTower* reaches the same entry.
  std::unordered_map<const void*, Reach> of;
  std::unordered_map<const void*, SkillReach> skills;

  float AttackRange(BaseUnit* unit) const override { return Get(unit).attack; }
  float MaxAttackRange(BaseUnit* unit) const override { return Get(unit).max; }
  engine::Vec3 Position(BaseUnit* unit) const override {
    if (auto* hero = units_.Hero(unit)) return static_cast<FakeHero*>(hero)->position;
    // AsTower gives null for anything but a known tower, and Tower accepts null, so units that are
    // neither hero nor tower fall through to the default position.
    if (auto* tower = units_.Tower(units_.AsTower(unit))) return static_cast<FakeTower*>(tower)->position;
    return {};
  }
  float TemplateMaxAttackRange(BaseTower* tower) const override { return Get(tower).max; }
  float RallyRange(BaseTower* tower) const override { return Get(tower).rally; }
  float SkillRange(BaseSkillHero* skill) const override { return Skill(skill).range; }
  engine::Vec3 SkillPosition(BaseSkillHero* skill) const override { return Skill(skill).position; }
  BaseUnit* SkillHero(BaseSkillHero* skill) const override { return Skill(skill).hero; }

 private:
  // Returns a copy and uses find, so asking about an unlisted unit gives zeros without adding an
  // entry. A tower listed with only attack = 3 has a rally range of 0.
  Reach Get(const void* key) const {
    auto it = of.find(key);
    return it == of.end() ? Reach{} : it->second;
  }
  SkillReach Skill(const void* key) const {
    auto it = skills.find(key);
    return it == skills.end() ? SkillReach{} : it->second;
  }
  // Must outlive this object, since Position looks units up through it.
  FakeUnits& units_;
};

}  // namespace battle_fakes
