/*
 * Collects the skills on this object into two lists and answers from them; both are empty until
 * LoadSkill runs. The front of the button list is the current skill, and its range decides both
 * range questions. Distances use a z of a tenth of y at both ends, so the z a caller passes is
 * ignored.
 */
#include "game/heroes/skills/BaseHeroSkillModule.h"

#include <cmath>

#include "engine/core/GameObject.h"

void BaseHeroSkillModule::LoadSkill() {
  std::vector<BaseSkillHero*> skills;
  gameObject().GetComponents(skills);
  // Cleared first, so loading again does not list a skill twice.
  lists_.listActive.clear();
  lists_.listPassive.clear();
  for (BaseSkillHero* skill : skills) {
    if (skill->typeSkill == SkillType::CONTROL) {
      lists_.listActive.push_back(skill);
    } else if (skill->typeSkill == SkillType::AUTO) {
      lists_.listPassive.push_back(skill);
    }
  }
}

BaseSkillHero* BaseHeroSkillModule::GetSkill(int index) const {
  if (index == 0) return GetSkillCurrent();
  if (index < 0 || static_cast<size_t>(index - 1) >= lists_.listPassive.size()) return nullptr;
  return lists_.listPassive[static_cast<size_t>(index - 1)];
}

BaseSkillHero* BaseHeroSkillModule::GetSkillReady(SkillType type) const {
  if (type != SkillType::AUTO) return nullptr;
  // List order is the priority: an earlier ready skill hides the later ones.
  for (BaseSkillHero* skill : lists_.listPassive)
    if (skill->myType == AutoSkillType::ACTIVE && skill->CheckCondition()) return skill;
  return nullptr;
}

engine::Vec3 BaseHeroSkillModule::HeroPosition() const {
  engine::Vec3 p = transform().position();
  p.z = p.y / 10;
  return p;
}

bool BaseHeroSkillModule::CheckUseSkillInRange(engine::Vec3 position) const {
  const BaseSkillHero* skill = GetSkillCurrent();
  if (!skill || skill->range == 0) return true;
  position.z = position.y / 10;
  const engine::Vec3 d = position - HeroPosition();
  // Squares are compared, which saves the root. The derived z counts too: with range 5, an offset
  // of 3 and 4 has z 0.4 and gives 25.16 against 25, so it is out of range.
  return d.x * d.x + d.y * d.y + d.z * d.z <= skill->range * skill->range;
}

engine::Vec3 BaseHeroSkillModule::GetPointSkill(engine::Vec3 position) const {
  const engine::Vec3 from = HeroPosition();
  const BaseSkillHero* skill = GetSkillCurrent();
  if (!skill) return from;
  position.z = position.y / 10;
  const engine::Vec3 d = position - from;
  const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  if (distance <= 0) return from;
  // The point on the line to the target that is `range` short of it: at distance 8 with range 3
  // the hero walks 5.
  const float walk = distance - skill->range;
  return {from.x + d.x / distance * walk, from.y + d.y / distance * walk, from.z + d.z / distance * walk};
}

std::vector<Gameplay::SkillButtonData> BaseHeroSkillModule::GetInfoSkillsActive() const {
  std::vector<Gameplay::SkillButtonData> out;
  out.reserve(lists_.listActive.size());
  for (const BaseSkillHero* skill : lists_.listActive) out.push_back(skill->GetSkillButtonData());
  return out;
}
