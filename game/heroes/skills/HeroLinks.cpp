/*
 * Holds the skill code that needs the complete hero type, and the way of skill objects out of and
 * into the pool. Null arguments are accepted throughout: lookups answer null or -1, and actions do
 * nothing.
 */
#include "game/heroes/skills/HeroLinks.h"

#include "engine/core/GameObject.h"
#include "game/heroes/base/BaseHero.h"
#include "game/heroes/pools/SkillHeroSpawner.h"
#include "game/heroes/skills/BaseSkillHero.h"
#include "game/heroes/skills/SkillObjects.h"

namespace HeroLinks {
BaseHero* AsHero(BaseUnit* unit) { return dynamic_cast<BaseHero*>(unit); }
BaseUnit* AsUnit(BaseHero* hero) { return hero; }
engine::GameObject* ObjectOf(BaseHero* hero) { return hero ? &hero->gameObject() : nullptr; }
int HeroId(BaseHero* hero) { return hero ? hero->id : -1; }
void FinishSkillState(BaseHero* hero) {
  // A hero that has left SKILL in the meantime, by dying for instance, keeps its new state.
  if (!hero || hero->myState != StateUnit::SKILL) return;
  hero->canAttack = true;
  hero->myState = StateUnit::IDLE;
}
}  // namespace HeroLinks

BaseHero* BaseSkillHero::Hero() const { return myHero.Get(); }

namespace SkillObjects {
BaseSkillHero* Take(int id) {
  SkillHeroSpawner* pool = SkillHeroSpawner::Instance;
  return pool ? pool->GetSkillHero(id) : nullptr;
}

void Push(BaseSkillHero* skill) {
  if (!skill) return;
  if (SkillHeroSpawner* pool = SkillHeroSpawner::Instance) {
    pool->PushSkill(skill);
  } else {
    // Without a pool the object is only switched off and joins no queue.
    skill->gameObject().SetActive(false);
  }
}
}  // namespace SkillObjects
