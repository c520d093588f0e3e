// Shipped heroes placed with a skill level of their own for each skill, and
// the hero's own kills.
#pragma once

#include <string>
#include <vector>

#include "ShippedHeroes.h"

namespace heroes_test {

class ShippedHeroFixture : public ShippedHeroes {
 protected:
  // The hero of that id from its shipped template, with its skills at these
  // levels (button skill, then the automatic list; 0 = not learnt), placed
  // and initialised as the battle does.
  template <class T>
  T& Place(int id, std::vector<int> levels, engine::Vec3 at = {}) {
    std::vector<int> passives(levels.begin() + 1, levels.end());
    Record(id, 1, 0, {levels.front()}, passives);
    BaseHero* hero = pool->GetHeroUnit(id);
    EXPECT_NE(hero, nullptr);
    hero->SetPosition({at.x, at.y, at.y / 10});
    hero->SetActive(true);
    hero->InitHero(true);
    T* typed = dynamic_cast<T*>(hero);
    EXPECT_NE(typed, nullptr);
    return *typed;
  }

  // Gives the skill that table (one level) at level 0.
  template <class T>
  void Use(BaseSkillHero& skill, const std::string& csv) {
    Give<T>(skill, csv);
  }

  // The hero kills this enemy with one hit.
  void KillBy(BaseUnit& hero, BaseUnit& enemy) {
    enemy.EventGetAttacked(1e6f, DamageType::DIRECT, AttackType::MELEE, &hero, &enemy);
  }
};

}  // namespace heroes_test
