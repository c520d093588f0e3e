// The battle's pool of skill objects (what hero skills leave in the world:
// projectiles, areas, companions) by skill-object id, made from
// "SkillHeros/skillhero_<id>". Objects come out inactive, under the pool;
// returned ones go out again first-returned first.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Component.h"

class BaseSkillHero;
class IHeroSkill;

class SkillHeroSpawner : public engine::ComponentT<SkillHeroSpawner> {
 public:
  static inline SkillHeroSpawner* Instance = nullptr;

  std::map<int, std::vector<IHeroSkill*>> map;

  SkillHeroSpawner() = default;
  // A copy is a new, empty pool.
  SkillHeroSpawner(const SkillHeroSpawner& other) : engine::ComponentT<SkillHeroSpawner>(other) {}

  void Awake() override;
  void OnDestroy() override;

  // Null for a negative id or a missing template.
  IHeroSkill* GetSkill(int id);
  BaseSkillHero* GetSkillHero(int id);
  void PushSkill(IHeroSkill* skill);
  IHeroSkill* InstantiateSkill(int id);
};
