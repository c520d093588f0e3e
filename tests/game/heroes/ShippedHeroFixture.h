// Heroes built from their shipped templates, in the hero test battle: the
// hero pool, the effect and bullet pools and the game's scheduler. Skill
// tables come from the data set or from table text of one level.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "HeroFixture.h"
#include "game/config/tables/CSVReader.h"
#include "game/heroes/HeroClasses.h"
#include "game/heroes/skills/BaseHeroSkillModule.h"
#include "game/projectiles/BattleBullets.h"
#include "game/projectiles/BulletSpawner.h"

namespace heroes_test {

class ShippedHeroFixture : public HeroFixture {
 protected:
  ShippedHeroFixture() {
    HeroClasses::RegisterComponents(engine());
    BattleBullets::RegisterComponents(engine());
    engine().CreateObject("BulletSpawner").AddComponent<BulletSpawner>();
  }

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

  template <class S>
  static S* SkillOf(BaseHero& hero) {
    return hero.gameObject().GetComponent<S>();
  }

  // A table of one level read from table text (";" between cells).
  template <class T>
  static std::shared_ptr<T> Table(const std::string& csv) {
    auto table = std::make_shared<T>();
    const TableRows rows = CSVReader::Read(std::string_view(csv), "test");
    table->ParseData(&rows);
    table->SetLevel(0);
    return table;
  }
  // Gives the skill that table at level 0.
  template <class T>
  static void Use(BaseSkillHero& skill, const std::string& csv) {
    skill.SetDataAllLevel(Table<T>(csv));
    skill.SetData(0);
  }

  // The hero kills this enemy with one hit.
  void KillBy(BaseUnit& hero, BaseUnit& enemy) {
    enemy.EventGetAttacked(1e6f, DamageType::DIRECT, AttackType::MELEE, &hero, &enemy);
  }
};

}  // namespace heroes_test
