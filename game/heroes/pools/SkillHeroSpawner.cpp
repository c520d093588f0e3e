/*
 * Keeps one queue of parked skill objects per id. A get takes the front of the id's queue, or
 * copies the prefab under this object when the queue is empty; a push appends to the queue of the
 * skill's own id. Objects that are out are not tracked here, so each one returns only when its
 * user pushes it.
 */
#include "game/heroes/pools/SkillHeroSpawner.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/foundation/Log.h"
#include "game/foundation/PathUtils.h"
#include "game/heroes/base/HeroModuleBases.h"

namespace {
IHeroSkill* SkillOn(engine::GameObject& object) { return object.GetComponent<IHeroSkill>(); }
}  // namespace

void SkillHeroSpawner::Awake() {
  // The first spawner awake keeps the slot, and OnDestroy clears it only for that owner.
  if (!Instance) Instance = this;
}

void SkillHeroSpawner::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

IHeroSkill* SkillHeroSpawner::InstantiateSkill(int id) {
  const std::string path = PrefabPathUtils::SkillHero(id);
  engine::GameObject* original = engine().templates().Exists(path) ? engine().templates().Load(path) : nullptr;
  // The component is checked on the template, before copying, so a bad prefab leaves no stray
  // object under the pool.
  if (!original || !SkillOn(*original)) {
    Log::Error("[SkillHeroSpawner] no skill object template at " + path);
    return nullptr;
  }
  engine::GameObject& copy = engine().Instantiate(*original, &gameObject(), true);
  copy.SetActive(false);
  return SkillOn(copy);
}

IHeroSkill* SkillHeroSpawner::GetSkill(int id) {
  if (id < 0) return nullptr;
  // Looking up a new id creates its empty queue.
  std::vector<IHeroSkill*>& list = map[id];
  if (list.empty()) return InstantiateSkill(id);
  IHeroSkill* skill = list.front();
  list.erase(list.begin());
  return skill;
}

BaseSkillHero* SkillHeroSpawner::GetSkillHero(int id) {
  IHeroSkill* skill = GetSkill(id);
  return skill ? skill->AsSkillHero() : nullptr;
}

void SkillHeroSpawner::PushSkill(IHeroSkill* skill) {
  if (!skill) return;
  std::vector<IHeroSkill*>& list = map[skill->SkillObjectId()];
  engine::GameObject& object = skill->SkillComponent().gameObject();
  object.transform().SetParent(&transform(), true);
  object.SetLayer(0);
  object.SetActive(false);
  list.push_back(skill);
}
