// Stand-ins for the skill module and its skills: they record what the hero
// core and the data module hand them, and cast at a fixed range.
#pragma once

#include <cmath>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/heroes/base/HeroModuleBases.h"

namespace heroes_test {

// A skill as the data module sees it: which table and level it was given.
class FakeSkill final : public engine::ComponentT<FakeSkill>, public IHeroSkill {
 public:
  LocalData::ISkillDataRef table;
  int level = 99;  // "never set"
  BaseSkillHero* AsSkillHero() override { return nullptr; }
  engine::Component& SkillComponent() override { return *this; }
  int SkillObjectId() const override { return -1; }
  bool SkillIsReady() const override { return level >= 0; }
  int SkillLevel() const override { return level; }
  float SkillRange() const override { return 0; }
  void SetDataAllLevel(LocalData::ISkillDataRef data) override { table = std::move(data); }
  void SetData(int l) override { level = l; }
  void PlaySkill(engine::Vec3 p, const std::vector<BaseUnit*>&) override { casts.push_back(p); }
  void PlaySkill() override { ++autoCasts; }
  std::vector<engine::Vec3> casts;
  int autoCasts = 0;
  float range = 0;
  Gameplay::SkillButtonData GetSkillButtonData() const override { return {}; }
};

class FakeSkillModule final : public engine::ComponentT<FakeSkillModule, HeroSkillModuleBase> {
 public:
  std::vector<FakeSkill*> actives, passives;
  void LoadSkill() override {}
  size_t ActiveCount() const override { return actives.size(); }
  IHeroSkill* Active(size_t i) const override { return actives[i]; }
  size_t PassiveCount() const override { return passives.size(); }
  IHeroSkill* Passive(size_t i) const override { return passives[i]; }
  BaseSkillHero* GetSkillCurrent() const override { return nullptr; }
  IHeroSkill* CurrentSkill() const override { return actives.empty() ? nullptr : actives[0]; }
  IHeroSkill* GetSkillReadyAuto() const override { return nullptr; }
  // The cast range rule of the skill module: within `range` (0: anywhere); else walk to `range` short.
  bool CheckUseSkillInRange(engine::Vec3 p) const override {
    const float r = actives.empty() ? 0 : actives[0]->range;
    const engine::Vec3 h = transform().position();
    const float dx = p.x - h.x, dy = p.y - h.y, dz = p.z - h.z;
    return r == 0 || dx * dx + dy * dy + dz * dz <= r * r;
  }
  engine::Vec3 GetPointSkill(engine::Vec3 p) const override {
    const float r = actives.empty() ? 0 : actives[0]->range;
    const engine::Vec3 h = transform().position();
    const float dx = p.x - h.x, dy = p.y - h.y, dz = p.z - h.z;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (d <= 0) return h;
    const float k = (d - r) / d;
    return {h.x + dx * k, h.y + dy * k, h.z + dz * k};
  }
  std::vector<Gameplay::SkillButtonData> GetInfoSkillsActive() const override { return {}; }
};

}  // namespace heroes_test
