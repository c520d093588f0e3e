// Heroes built from their shipped templates (data/templates/Heros) on the
// shipped rows, with the bullet and effect pools, the area hits, the battle
// loop and, when asked, a real skill button bound to the hero. (Named apart
// from ShippedHeroFixture: both live in the same test program.)
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "HeroFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/hud/HeroButton.h"
#include "game/config/tables/CSVReader.h"
#include "game/heroes/HeroClasses.h"
#include "game/heroes/skills/BaseHeroSkillModule.h"
#include "game/projectiles/BattleBullets.h"
#include "game/projectiles/BulletSpawner.h"
#include "game/projectiles/areas/AreaBullets.h"

namespace heroes_test {

class ShippedHeroBattle : public HeroFixture {
 protected:
  ShippedHeroBattle() {
    HeroClasses::RegisterComponents(engine());
    BattleBullets::RegisterComponents(engine());
    AreaBullets::Install();
    engine().Service<engine::PhysicsWorld>().SetGravity({0, -9.81f});
    bullets = &engine().CreateObject("BulletSpawner").AddComponent<BulletSpawner>();
  }
  ~ShippedHeroBattle() override { AreaBullets::Uninstall(); }

  // The shipped hero `id`, recorded at level 1 with these skill levels (the
  // table's row, -1 not learned), taken from the pool, placed and
  // initialised as the battle does.
  template <class T>
  T& Shipped(int id, engine::Vec3 at, std::vector<int> actives, std::vector<int> passives) {
    for (int& l : actives) ++l;  // the profile counts learned levels from 1
    for (int& l : passives) ++l;
    Record(id, 1, 0, std::move(actives), std::move(passives));
    BaseHero* hero = pool->GetHeroUnit(id);
    EXPECT_NE(hero, nullptr);
    hero->SetPosition({at.x, at.y, at.y / 10});
    hero->SetActive(true);
    hero->InitHero(true);
    // A few frames for the animator to settle in its first state.
    Seconds(0.1);
    T* typed = dynamic_cast<T*>(hero);
    EXPECT_NE(typed, nullptr);
    return *typed;
  }

  // A skill button bound to the hero, as the battle's portrait does.
  Gameplay::SkillButton& Button(BaseHero& hero) {
    auto& button = engine().CreateObject("skill_button").AddComponent<Gameplay::SkillButton>();
    hero.BindButtons(nullptr, &button);
    button.Init(&hero, hero.GetInfoSkillsActive().at(0));
    return button;
  }
  // The player taps the map while the button waits for a target.
  void TapTarget(engine::Vec3 point) { EventManager::OnTargetDone(point, true); }

  static bool InTag(BaseHero& hero, const char* tag) {
    return hero.animationModule->InfoIsTagHash(engine::AnimatorHash(tag));
  }
  template <class S>
  static S& SkillOf(BaseHero& hero) {
    return *hero.gameObject().GetComponent<S>();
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
  template <class E>
  static int EffectsOn(const BaseUnit& unit) {
    int n = 0;
    for (const auto& effect : unit.myEffects) n += dynamic_cast<const E*>(effect) ? 1 : 0;
    return n;
  }

  BulletSpawner* bullets = nullptr;
};

}  // namespace heroes_test
