// The skill-object pool as the hero skills use it.
#pragma once

class BaseSkillHero;

namespace SkillObjects {
// A ready skill object of the pool queue `id`; null when the pool has none
// and no template to make one.
BaseSkillHero* Take(int id);
// Back to the pool (switched off); away outside a battle.
void Push(BaseSkillHero* skill);
}  // namespace SkillObjects
