// Thraldin, Leon and Lyna in a wired campaign battle, driven by taps on their
// portraits, skill buttons and the ground: placed, sent onto the road, casting
// their button skill, their automatic and passive skills firing in the waves,
// dying and rising again.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "HeroTaps.h"
#include "game/battle/map/MapController.h"
#include "game/battle/map/WayPoint.h"
#include "game/heroes/leon/Leon.h"
#include "game/heroes/lyna/Lyna.h"
#include "game/heroes/thraldin/Thraldin.h"
#include "game/profile/sections/Info.h"

namespace {

class ThreeHeroesBattleTest : public HeroTaps {
 protected:
  // The player owns these heroes with every skill learnt at level 1.
  void Own(const std::vector<int>& ids) {
    for (int id : ids) OwnHero(id, 1, 1, 1);
  }
  // A point on the first road, a share of the way along it.
  static engine::Vec3 OnRoad(float share) {
    const Map::WayPoint& lane = Map::MapController::Instance->GetWayPoint(0, 0);
    const size_t i = static_cast<size_t>(share * static_cast<float>(lane.points.size() - 1));
    return lane.points[i];
  }
  static float Distance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
  // Waves called as their buttons show until `done` holds (at most `seconds`).
  bool PlayUntil(const std::function<bool()>& done, double seconds) {
    for (int s = 0; s < static_cast<int>(seconds * 4); ++s) {
      if (done()) return true;
      Seconds(0.25);
      if (s % 4 == 0) StartNextWave();
    }
    return done();
  }
  void KillHero(BaseHero& hero) {
    hero.RemoveAllEffect();  // no blessing or shield keeps it standing
    hero.EventGetAttacked(1e7f, DamageType::DIRECT, AttackType::MELEE, nullptr, &hero);
  }
};

struct HeroCase {
  const char* name;
  int id;
  std::vector<int> team;  // the chosen heroes, this one first
  std::function<bool(BaseHero&)> autoFired;  // its automatic and passive skills have fired
};

class HeroPlaythrough : public ThreeHeroesBattleTest {
 protected:
  void Play(const HeroCase& c) {
    Own(c.team);
    LoadCampaignWithHeroes(0, c.team);
    ASSERT_EQ(SlotOf(c.id), 0);
    BaseHero* hero = HeroAt(0);
    ASSERT_NE(hero, nullptr);
    EXPECT_FALSE(hero->isDead);

    // Sent onto the road by a portrait tap and a ground tap.
    const engine::Vec3 road = OnRoad(0.5f);
    MoveHero(0, road);
    EXPECT_EQ(hero->myState, StateUnit::MOVE);
    UntilStill(0, 20);
    EXPECT_LT(Distance(hero->transform().position(), road), 0.15f);

    // The button skill, aimed at the hero's feet.
    BaseSkillHero* button = hero->GetSkillCurrent();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(SkillReady(0));
    EXPECT_TRUE(CastSkill(0, hero->transform().position()));
    Seconds(1.5);
    EXPECT_FALSE(button->IsReady) << "cast and cooling down";
    EXPECT_FALSE(SkillReady(0));

    // The waves come down the road: the automatic and passive skills fire.
    EXPECT_TRUE(PlayUntil([&] { return c.autoFired(*hero); }, 90));
    EXPECT_TRUE(ends.empty()) << "the battle is still on";

    // Death, then a new life (the timed revive, or a rebirth first).
    KillHero(*hero);
    EXPECT_TRUE(hero->isDead);
    EXPECT_TRUE(PlayUntil([&] { return !hero->isDead; }, hero->timeRevive + 5));
    EXPECT_EQ(hero->health, hero->maxHealth);
  }
};

TEST_F(HeroPlaythrough, ThraldinStacksHisKillsAndStrikes) {
  Play({"Thraldin", 6, {6}, [](BaseHero& h) {
          auto* stacks = h.gameObject().GetComponent<ThraldinSkill2>();
          return stacks->numberStack >= 1 && h.attackSpeed < h.maxAttackSpeed;
        }});
}

TEST_F(HeroPlaythrough, LeonFillsHisBarAndRoars) {
  Play({"Leon", 7, {7}, [](BaseHero& h) {
          auto& leon = static_cast<Leon&>(h);
          return (leon.stack >= 1 || leon.isPowerUp) && !h.gameObject().GetComponent<LeonSkill1>()->IsReady;
        }});
}

TEST_F(HeroPlaythrough, LynaLobsHerBallAndCarriesHerAura) {
  Play({"Lyna", 9, {9, 6}, [](BaseHero& h) {
          return !h.gameObject().GetComponent<LynaSkill3>()->IsReady && h.critChance > h.maxCritChance;
        }});
}

}  // namespace
