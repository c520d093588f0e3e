// Heroes from their shipped templates on the hero pools, with the bullet
// pool, the skill levels given by the player's record, and a real skill
// button to bind when a case wants one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "HeroFixture.h"
#include "engine/ui/Image.h"
#include "game/battle/hud/HeroButton.h"
#include "game/config/tables/CSVReader.h"
#include "game/heroes/HeroClasses.h"
#include "game/heroes/skills/BaseHeroSkillModule.h"
#include "game/heroes/skills/BaseSkillHero.h"
#include "game/projectiles/BattleBullets.h"
#include "game/projectiles/BulletSpawner.h"

namespace heroes_test {

class ShippedHeroes : public HeroFixture {
 protected:
  ShippedHeroes() {
    HeroClasses::RegisterComponents(engine());
    BattleBullets::RegisterComponents(engine());
    engine().CreateObject("BulletSpawner").AddComponent<BulletSpawner>();
  }

  // A shipped hero with every skill at `skillLevel` (stored levels: 1 to 3).
  BaseHero& Shipped(int id, engine::Vec3 at = {}, int skillLevel = 1) {
    shaped_.insert(id);
    Record(id, 1, 0, {skillLevel}, {skillLevel, skillLevel, skillLevel});
    return Spawn(id, at);
  }
  template <class T>
  T* SkillOf(BaseHero& hero) {
    return hero.gameObject().GetComponent<T>();
  }
  // A table of one level read from table text (";" between cells).
  template <class T>
  std::shared_ptr<T> Table(const std::string& csv) {
    auto table = std::make_shared<T>();
    const TableRows rows = CSVReader::Read(std::string_view(csv), "test");
    table->ParseData(&rows);
    return table;
  }
  template <class T>
  void Give(BaseSkillHero& skill, const std::string& csv) {
    skill.SetDataAllLevel(Table<T>(csv));
    skill.SetData(0);
  }

  // A real skill button with its overlay, bound to the hero.
  Gameplay::SkillButton& Button(BaseHero& hero) {
    engine::GameObject& buttonGo = engine().CreateObject("skill_button");
    auto& button = buttonGo.AddComponent<Gameplay::SkillButton>();
    engine::GameObject& overlayGo = engine().CreateObject("cooldown", &buttonGo);
    auto& overlay = overlayGo.AddComponent<Gameplay::SkillCooldown>();
    overlay.img = &overlayGo.AddComponent<engine::Image>();
    button.skillCooldown = &overlay;
    hero.BindButtons(nullptr, &button);
    const std::vector<Gameplay::SkillButtonData> rows = hero.GetInfoSkillsActive();
    if (!rows.empty()) button.Init(&hero, rows.front());
    return button;
  }
};

}  // namespace heroes_test
