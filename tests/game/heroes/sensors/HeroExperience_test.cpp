/*
 * Checks how deaths near a hero turn into experience and levels, and how a hero's own death and
 * revival run. The fixture collects the level carried by each level-up event in posted, while
 * HeroAt writes a record, spawns the hero from it and counts its experience changes in changes. A
 * test places its heroes before the enemy dies, since a kill pays those whose sensor holds the
 * enemy at that moment. Heroes return to the pool between the cases of a loop, so that none is
 * left to share the next death.
 */
#include <vector>

#include "HeroFixture.h"
#include "game/battle/flow/HeroUtils.h"
#include "game/foundation/events/EventDispatcher.h"

namespace heroes_test {
namespace {

class HeroExperience : public HeroFixture {
 protected:
  HeroExperience() {
    auto& bus = engine().CreateObject("Managers").AddComponent<EventDispatcher>();
    bus.RegisterListener(EventID::HERO_LEVEL_UP,
                         EventDispatcher::Listener(&posted, MethodId::Named("levelUp"),
                                                   [this](engine::Component*, const std::any& p) {
                                                     // The cast is by exact type: an event with another
                                                     // payload would throw here instead of adding a wrong
                                                     // level.
                                                     posted.push_back(std::any_cast<Data::HeroItem>(p).Level);
                                                   }));
  }
  // A hero of that level with no experience beyond it, standing at `at`.
  BaseHero& HeroAt(int level, engine::Vec3 at = {}, int id = 0) {
    // Level 1 starts from entry 0 of the thresholds, so the hero begins exactly where its level
    // begins.
    Record(id, level, static_cast<float>(HeroUtils::GetExpHeroUpLevel(level - 1)));
    BaseHero& hero = Spawn(id, at);
    hero.OnExpChange().Add(Delegate<>(&changes, MethodId::Named("exp"), [this] { ++changes; }));
    return hero;
  }
  // An enemy standing inside the sensors, killed a frame later.
  void KillNear(engine::Vec3 at, int expGain) {
    BaseEnemy& enemy = Enemy(at, 0, 10, expGain);
    // The sensor needs this frame to take the enemy in; killed at once, it would pay nobody.
    Frames(1);
    Kill(enemy);
  }
  std::vector<int> posted;
  int changes = 0;
};

TEST_F(HeroExperience, LevelsRiseOnlyPastTheThreshold) {
  BaseHero& hero = HeroAt(1);
  const float start = hero.exp;
  const float up = hero.exp_up_level;
  // The cast to int drops a fraction, so the total of up + 1 below holds only for whole
  // thresholds.
  KillNear({0.5f, 0, 0}, static_cast<int>(up - start));  // exactly the threshold
  EXPECT_EQ(hero.level, 1);
  EXPECT_TRUE(posted.empty());
  KillNear({0.5f, 0, 0}, 1);
  EXPECT_EQ(hero.level, 2);
  EXPECT_EQ(posted, std::vector<int>{2});
  EXPECT_FLOAT_EQ(hero.exp, up + 1);  // a running total
}

TEST_F(HeroExperience, TwoThresholdsInOneKillPostTwiceWithTheFinalLevel) {
  BaseHero& hero = HeroAt(1);
  // Nearly dead, so that full health at the end can only come from the level-ups.
  hero.health = 1;
  const int gain = static_cast<int>(HeroUtils::GetExpHeroUpLevel(2)) + 10;
  KillNear({0.5f, 0, 0}, gain);
  EXPECT_EQ(hero.level, 3);
  // Both events carry 3, not 2 and 3: the level has its final value before the first event is
  // read.
  EXPECT_EQ(posted, (std::vector<int>{3, 3}));
  EXPECT_EQ(changes, 2);
  EXPECT_FLOAT_EQ(hero.health, hero.maxHealth);
}

TEST_F(HeroExperience, WhoGainsFromADeath) {
  struct Case {
    const char* name;
    bool dead;
    bool ended;
    bool walkedOff;
    bool gains;
  };
  const Case cases[] = {
      {"near and alive", false, false, false, true},
      {"dead", true, false, false, false},
      {"after the battle's end", false, true, false, false},
      {"the enemy left the sensor first", false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This switch belongs to the class, so a battle ended in one case would otherwise leave the
    // next hero without experience for the wrong reason.
    BaseHero::SetExpClosed(false);
    BaseHero& hero = HeroAt(1);
    const float before = hero.exp;
    if (c.dead) Kill(hero);
    if (c.ended) EventManager::OnFinishGame(true);
    BaseEnemy& enemy = Enemy({0.5f, 0, 0}, 0, 10, 5);
    Frames(1);
    if (c.walkedOff) {
      enemy.transform().SetPosition({8, 0, 0});
      Frames(1);
    }
    Kill(enemy);
    EXPECT_FLOAT_EQ(hero.exp, before + (c.gains ? 5 : 0));
    pool->PushHeroUnit(&hero);
    Frames(1);
  }
}

TEST_F(HeroExperience, TwoHeroesNearOneDeathBothGainItAll) {
  // The enemy dies 0.5 from each hero, and each gets the full 7, not 3.5.
  BaseHero& a = HeroAt(1, {0, 0, 0}, 0);
  BaseHero& b = HeroAt(1, {1, 0, 0}, 2);
  const float ea = a.exp, eb = b.exp;
  KillNear({0.5f, 0, 0}, 7);
  EXPECT_FLOAT_EQ(a.exp, ea + 7);
  EXPECT_FLOAT_EQ(b.exp, eb + 7);
}

TEST_F(HeroExperience, NoLevelPastTheLimitAndTheSensorSwitchesOffThere) {
  const int cap = build_.LimitMaxLevelHero;
  BaseHero& hero = HeroAt(cap - 1);
  engine::GameObject* sensor = hero.gameObject().Find("exp");
  ASSERT_NE(sensor, nullptr);
  EXPECT_TRUE(sensor->activeSelf());
  KillNear({0.5f, 0, 0}, 1000000);
  EXPECT_EQ(hero.level, cap);
  EXPECT_EQ(posted, std::vector<int>{cap});
  Frames(1);
  EXPECT_FALSE(sensor->activeSelf());
  const float exp = hero.exp;
  // At the limit the call changes nothing, even with a null enemy.
  hero.SetExpEnemyKill(nullptr, true);
  EXPECT_EQ(hero.level, cap);
  EXPECT_FLOAT_EQ(hero.exp, exp);
  pool->PushHeroUnit(&hero);

  // A hero that spawns at the limit has no level-up to switch the sensor off, yet it is off after
  // one frame.
  Record(2, cap);
  BaseHero& top = Spawn(2);
  Frames(1);
  EXPECT_FALSE(top.gameObject().Find("exp")->activeSelf());
}

TEST_F(HeroExperience, DeathShowsTheGraveAfterThreeSecondsAndRevivalRestoresTheHero) {
  struct Case {
    float revive;
    bool graveShown;
  };
  // The grave is due at 3 s: a revival at 5 s leaves time for it, one at 2 s comes first and it
  // never shows.
  for (const Case c : {Case{5, true}, Case{2, false}}) {
    SCOPED_TRACE(c.revive);
    BaseHero& hero = Spawn(0);
    hero.timeRevive = c.revive;
    engine::GameObject& grave = *hero.graveGo.Get();
    engine::GameObject& aura = *hero.aura.Get();
    Kill(hero);
    EXPECT_EQ(hero.myState, StateUnit::DIE);
    EXPECT_EQ(hero.gameObject().layer(), BaseHero::kLayerGone);
    EXPECT_FALSE(aura.activeSelf());
    EXPECT_FALSE(hero.movementModule.Get()->CanControl);
    hero.HandleOnSelectPosition({2, 0, 0});  // ignored while dead
    EXPECT_EQ(hero.myState, StateUnit::DIE);
    Seconds(2.9);
    EXPECT_FALSE(grave.activeSelf());
    Seconds(0.2);
    EXPECT_EQ(grave.activeSelf(), c.graveShown);
    // 3.1 s have passed. For 5 this waits 2 s more, to 5.1 s; for 2 it comes to -1, as the hero is
    // already back.
    Seconds(c.revive - 3.1 + 0.1);
    EXPECT_FALSE(hero.isDead);
    EXPECT_EQ(hero.myState, StateUnit::IDLE);
    EXPECT_FLOAT_EQ(hero.health, hero.maxHealth);
    EXPECT_EQ(hero.gameObject().layer(), BaseHero::kLayerAlive);
    EXPECT_FALSE(grave.activeSelf());
    EXPECT_TRUE(aura.activeSelf());
    pool->PushHeroUnit(&hero);
  }
}

}  // namespace
}  // namespace heroes_test
