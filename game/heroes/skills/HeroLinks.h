// The few things the skill base asks of its hero unit, kept apart so the
// skill classes' headers need not include the hero's.
#pragma once

class BaseHero;
class BaseUnit;
namespace engine {
class GameObject;
}

namespace HeroLinks {
BaseHero* AsHero(BaseUnit* unit);
BaseUnit* AsUnit(BaseHero* hero);
engine::GameObject* ObjectOf(BaseHero* hero);
int HeroId(BaseHero* hero);
// The skill animation is over: a hero still in SKILL may attack again and idles.
void FinishSkillState(BaseHero* hero);
}  // namespace HeroLinks
